/*
 * Turns one indicator into the finished texts and flags of a dashboard row. The QObject overload
 * only casts and passes on to the typed one, which either clears every field or fills them all
 * through IndicatorDisplayFormat, then emits a single signal.
 */
#include "IndicatorListItemRendererValues.h"

#include "model/vo/IndicatorVO.h"
#include "platform/Clock.h"
#include "style/Density.h"
#include "utils/IndicatorDisplayFormat.h"

#include <QFile>

void IndicatorListItemRendererValues::read(QObject *indicator)
{
    read(qobject_cast<const IndicatorVO *>(indicator));
}

void IndicatorListItemRendererValues::read(const IndicatorVO *indicator)
{
    using Format = IndicatorDisplayFormat;
    // Every value is written anew, so nothing of the indicator shown before remains.
    m_hasIndicator = indicator != nullptr;
    // A failed cast arrives here as null too, so a wrong type empties the row just as no indicator
    // does.
    if (!indicator) {
        m_title = m_level = m_changeFigure = m_changeUnit = m_iconSource = QString();
        m_up = m_down = m_dash = m_asterisk = m_degree = m_new = false;
        emit changed();
        return;
    }
    m_title = indicator->title();
    m_level = Format::dashboardLevelText(indicator->rateChange(), indicator->rateChangeUnitOfMeasure());
    m_changeFigure = Format::changeFigure(indicator->percentChange(), indicator->percentChangeUnit());
    m_changeUnit = Format::dashboardChangeUnit(indicator->percentChangeUnit());
    const Format::Direction direction = Format::direction(indicator->displaySymbol(), indicator->percentChange());
    // All three flags come from one direction value, so at most one of them is true.
    m_up = direction == Format::Direction::Up;
    m_down = direction == Format::Direction::Down;
    m_dash = direction == Format::Direction::Unchanged;
    m_asterisk = indicator->isNotSignificant();
    m_degree = Format::hasDegreeMark(indicator->displaySymbol());
    m_new = Format::isNewRelease(indicator->pubDate(), Clock::now());
    const QString icon = Density::instance().image(QStringLiteral("indicatorIcon_%1.png").arg(indicator->dbId()));
    m_iconSource = QFile::exists(icon.mid(3)) ? icon : QString(); // "qrc:/…" is ":/…" to QFile
    // Emitted last because all properties share this signal; bindings would otherwise read a mix
    // of old and new values.
    emit changed();
}
