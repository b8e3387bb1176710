/*
 * Drives the detail screen of one indicator, from the moment creationComplete() receives it until
 * teardown. startProcessing() places the indicator in the dashboard order, then takes its chart
 * points from the indicator model's cache or has a processor work them out, whose callback may
 * come later. Points from either source pass through showPoints(), which settles the defaults,
 * then the regions and variant in use, and last the heading. Settings stored for the indicator
 * come before the defaults read from its history. The user's actions leave through the bus, the
 * device or the sharing object, and do nothing once destroy() has cleared the bus pointer.
 */
#include "IndicatorDetailPresentationModel.h"

#include "Brevanta.h"
#include "configuration/beans/Beans.h"
#include "events/NavigationEvent.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/SettingsModel.h"
#include "model/types/IndicatorHistoryDataTypes.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/Diagnostics.h"
#include "sharing/SocialSharing.h"
#include "style/Density.h"
#include "utils/CommonFunctions.h"
#include "utils/HtmlText.h"
#include "utils/IndicatorDataPointProcessor.h"
#include "utils/IndicatorDisplayFormat.h"
#include "utils/RegionMapper.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

// A history processing held by the indicator model rather than by the screen that asked
// for it: it goes when it completes, or with the indicator model whose lists it reads.
// A new indicator list ends it unfinished: the lookup lists it reads and the cache it fills
// belong to the old list, so its points would be stale or broken for the new one.
class HistoryProcessing : public QObject
{
public:
    // The indicator model becomes the Qt parent and so deletes this object with itself. A null
    // runner is resolved to the shared one for the later stop() call, while the processor receives
    // the argument as it was passed.
    HistoryProcessing(GreenThread *runner, IndicatorModel *parent)
        : QObject(parent)
        , processor(true, runner)
        , runner(runner ? runner : &GreenThread::shared())
    {
        // With this object as the context, Qt drops the connection when the holder goes. A
        // processor that is not running has nothing to stop.
        connect(parent, &IndicatorModel::indicatorsChanged, this, [this] {
            if (!processor.isRunning())
                return;
            this->runner->stop(&processor);
            // Deferred, so that the object outlives the lambda that is running on its behalf.
            deleteLater();
        });
    }
    IndicatorDataPointProcessor processor;
    GreenThread *runner;
};

IndicatorDetailPresentationModel::IndicatorDetailPresentationModel(Beans &beans, QObject *parent)
    : IndicatorDetailPresentationModel(
        beans.bus, *beans.indicatorModel, *beans.scheduleModel, *beans.settingsModel, parent)
{
}

// The three models are held through QPointer and read as null once deleted, which the methods test
// for. The bus is a plain pointer: it must stay valid until destroy() is called or this object is
// gone.
IndicatorDetailPresentationModel::IndicatorDetailPresentationModel(EventDispatcher &bus, IndicatorModel &indicatorModel,
    ScheduleModel &scheduleModel, SettingsModel &settingsModel, QObject *parent)
    : QObject(parent)
    , m_bus(&bus)
    , m_indicatorModel(&indicatorModel)
    , m_scheduleModel(&scheduleModel)
    , m_settingsModel(&settingsModel)
{
}

IndicatorDetailPresentationModel::~IndicatorDetailPresentationModel()
{
    // A running holder is left to its parent model so that it can complete. An idle one goes now,
    // and Qt discards any deleteLater() still pending for it.
    if (m_processing && !m_processing->processor.isRunning())
        delete m_processing.data();
}

void IndicatorDetailPresentationModel::setIndicator(IndicatorVO *indicator)
{
    if (m_indicator == indicator)
        return;
    // The old connection has to go first, or the former indicator's deletion would signal a change
    // here. Qt clears QPointers before it emits destroyed(), so a binding that reads the indicator
    // on that signal already gets null.
    disconnect(m_indicatorGone);
    m_indicator = indicator;
    // A refresh may delete the record while the screen shows it: the bindings then see none.
    if (indicator)
        m_indicatorGone
            = connect(indicator, &QObject::destroyed, this, &IndicatorDetailPresentationModel::indicatorChanged);
    emit indicatorChanged();
}

void IndicatorDetailPresentationModel::creationComplete(QObject *data)
{
    auto *indicator = qobject_cast<IndicatorVO *>(data);
    // Without a main application the id is simply not recorded, and the screen is filled all the
    // same.
    if (indicator && Brevanta::instance())
        Brevanta::instance()->setIndicatorDBid(QString::number(indicator->dbId()));
    setIndicator(indicator);
    if (!indicator) {
        // Nothing to show (the record went away before Back rebuilt the screen).
        setShowChart(false);
        setArrows(false, false);
        // Unlike the two setters above, this signal goes out even if the flag was already false.
        m_showScheduleData = false;
        emit showScheduleDataChanged();
        return;
    }
    startProcessing();
    // With cached points these two calls repeat what setDefaults() has just done and find nothing
    // changed. When the points are still to come, they fill in regions and variant from the stored
    // settings or, failing those, from the defaults held so far.
    setCurrentChartLocations();
    setCurrentChartAdjusted();
}

void IndicatorDetailPresentationModel::startProcessing()
{
    IndicatorVO *indicator = m_indicator;
    if (!indicator || !m_indicatorModel)
        return;
    const int dbId = indicator->dbId();

    m_indicators = m_indicatorModel;
    emit indicatorsChanged();
    const int position = m_indicatorModel->positionOf(indicator);
    m_indicatorModel->setCurrentIndicatorIndex(position);
    // In a list of five, position 0 gives next without previous, position 4 gives previous without
    // next, and the rest give both. A single indicator gets neither arrow.
    setArrows(position != m_indicatorModel->count() - 1, position != 0);

    const QString icon = QStringLiteral("indicatorIcon_%1.png").arg(dbId);
    // The keys are the density numbers as text, the form in which iconSource() looks them up. For
    // id 7 each path ends in "indicatorIcon_7.png".
    m_indicatorIcon.clear();
    for (const int densityClass : {160, 240, 320})
        m_indicatorIcon.insert(QString::number(densityClass),
            QStringLiteral("assets/images/%1/%2").arg(Density::folderFor(densityClass), icon));
    emit indicatorIconChanged();

    const std::optional<IndicatorDataPoints> cached = m_indicatorModel->getDataPointsForIndicator(dbId);
    IndicatorVO &history = m_indicatorModel->recordForHistory(*indicator);
    // An empty cached set counts as no cache, so the history is then looked at again.
    if (cached && !cached->isEmpty()) {
        showPoints(*cached);
    } else if (!history.hasHistory()) { // a long one stays in its row for the processor
        setShowChart(false);
    } else {
        // The chart is shown before it has points; historyProcessed() hides it again if no result
        // comes out.
        setShowChart(true);
        // A holder that is still alive is used again. The indicator model owns it as parent, and
        // m_processing merely observes it.
        if (!m_processing)
            m_processing = new HistoryProcessing(m_runner, m_indicatorModel);
        // The callback captures guarded pointers instead of this, because the screen or the holder
        // may be deleted before the result arrives.
        QPointer<IndicatorDetailPresentationModel> self(this);
        QPointer<HistoryProcessing> processing(m_processing);
        m_processing->processor.processIndicator(
            history, *m_indicatorModel, [self, processing](const std::optional<IndicatorDataPoints> &points) {
                // The processor is a member of the holder, so an immediate delete would destroy it
                // in the middle of its own callback.
                if (processing)
                    processing->deleteLater();
                // The screen may have left meanwhile: then only the cache keeps the points.
                if (self && !self->isDestroyed())
                    self->historyProcessed(points);
            });
    }

    const auto schedule = m_scheduleModel ? m_scheduleModel->getScheduleByDbId(dbId) : std::nullopt;
    // At least one date is needed: a missing schedule model, no schedule for the id and an empty
    // schedule all give false.
    const bool hasDates = schedule && !schedule->isEmpty();
    if (m_showScheduleData != hasDates) {
        m_showScheduleData = hasDates;
        emit showScheduleDataChanged();
    }
}

QString IndicatorDetailPresentationModel::iconSource(int densityClass) const
{
    // One stored path serves two notations: ":/" for the file check and "qrc:/" for the address
    // handed to QML. A density class other than the three stored ones finds no entry and gives an
    // empty string.
    const QString path = m_indicatorIcon.value(QString::number(densityClass)).toString();
    return !path.isEmpty() && QFile::exists(QStringLiteral(":/") + path) ? QStringLiteral("qrc:/") + path : QString();
}

void IndicatorDetailPresentationModel::historyProcessed(const std::optional<IndicatorDataPoints> &points)
{
    // Only an absent result hides the chart; a result that is present but has no points still goes
    // on to showPoints().
    if (!points) {
        setShowChart(false);
        return;
    }
    showPoints(*points);
}

void IndicatorDetailPresentationModel::showPoints(const IndicatorDataPoints &points)
{
    // The points are stored before the signal so that listeners read the new set. The heading
    // comes last because, without a settings record, it is built from the regions and variant that
    // setDefaults() brings up to date.
    m_chartDataPoints = points;
    emit chartDataPointsChanged();
    setDefaults();
    const QString heading = settingsHeading();
    if (heading != m_graphHeading) {
        m_graphHeading = heading;
        emit graphHeadingChanged();
    }
}

void IndicatorDetailPresentationModel::setDefaults()
{
    if (!m_indicator || !m_indicatorModel)
        return;
    const int dbId = m_indicator->dbId();
    const QString location = m_indicatorModel->getHistoryData(dbId, IndicatorHistoryDataTypes::GEO_LEVEL, 0);
    // QString treats null and empty as equal, so nullness is compared separately; a change from
    // null to empty is still signalled.
    if (location != m_defaultIndicatorLocation || location.isNull() != m_defaultIndicatorLocation.isNull()) {
        m_defaultIndicatorLocation = location;
        emit defaultIndicatorLocationChanged();
    }
    // Must follow the update of the default location, which it falls back on. The same holds for
    // the variant below.
    setCurrentChartLocations();
    const bool adjusted = IndicatorHistoryDataTypes::isAdjustedValue(
        m_indicatorModel->getHistoryData(dbId, IndicatorHistoryDataTypes::ADJUSTED, 0));
    if (adjusted != m_defaultAdjusted) {
        m_defaultAdjusted = adjusted;
        emit defaultAdjustedChanged();
    }
    setCurrentChartAdjusted();
}

QString IndicatorDetailPresentationModel::settingsHeading()
{
    const auto settings
        = m_settingsModel && m_indicator ? m_settingsModel->getSettingsForIndicator(m_indicator->dbId()) : nullptr;
    // Without a settings record the heading names what the chart draws.
    if (!settings)
        return formatSettingsHeader(m_currentChartLocations, checkAdjustedSettings(m_currentChartAdjusted));
    // Both branches pass the variant through checkAdjustedSettings(), so the label follows what
    // the history offers and can differ from the stored choice.
    return formatSettingsHeader(settings->regionsToShow(), checkAdjustedSettings(settings->adjusted()));
}

void IndicatorDetailPresentationModel::setCurrentChartLocations()
{
    const auto settings
        = m_settingsModel && m_indicator ? m_settingsModel->getSettingsForIndicator(m_indicator->dbId()) : nullptr;
    // Stored regions win only if there are some: a record with "South" gives "South", while a
    // record with empty regions, or no record at all, gives the default location.
    const QString locations
        = settings && !settings->regionsToShow().isEmpty() ? settings->regionsToShow() : m_defaultIndicatorLocation;
    if (locations == m_currentChartLocations && locations.isNull() == m_currentChartLocations.isNull())
        return;
    m_currentChartLocations = locations;
    emit currentChartLocationsChanged();
}

void IndicatorDetailPresentationModel::setCurrentChartAdjusted()
{
    const auto settings
        = m_settingsModel && m_indicator ? m_settingsModel->getSettingsForIndicator(m_indicator->dbId()) : nullptr;
    // A bool has no empty state, so a record decides here even when it says false.
    const bool adjusted = settings ? settings->adjusted() : m_defaultAdjusted;
    if (adjusted == m_currentChartAdjusted)
        return;
    m_currentChartAdjusted = adjusted;
    emit currentChartAdjustedChanged();
}

bool IndicatorDetailPresentationModel::checkAdjustedSettings(bool adjusted) const
{
    if (!m_indicator || !m_indicatorModel)
        return adjusted;
    const std::optional<QStringList> values
        = m_indicatorModel->getHistoryDataMappingForIndicator(m_indicator->dbId(), IndicatorHistoryDataTypes::ADJUSTED);
    if (!values)
        return adjusted;
    // One value that matches the wanted variant settles the answer. Without a match only the count
    // decides: exactly two values give true, any other number gives false. Asking for adjusted
    // when the single value is not an adjusted one therefore returns false.
    for (const QString &value : *values) {
        if (adjusted ? IndicatorHistoryDataTypes::isAdjustedValue(value)
                     : IndicatorHistoryDataTypes::isNotAdjustedValue(value))
            return adjusted;
    }
    return values->size() == 2;
}

QString IndicatorDetailPresentationModel::formatSettingsHeader(const QString &regions, bool adjusted) const
{
    // An empty region list stands for the whole country.
    const QString names = regions.isEmpty() ? QStringLiteral("United States") : regions;
    QStringList abbreviations;
    for (const QString &name : names.split(QLatin1Char(','))) {
        const QString abbreviation = RegionMapper::getAbbreviationForRegion(name.trimmed());
        // A region the table does not know is named as it is.
        abbreviations.append(abbreviation.isEmpty() ? name.trimmed() : abbreviation);
    }
    // Blank parts arrive here as empty strings, which compare equal to QString(). "South,,West"
    // splits into three parts, and without this step the middle one would leave a stray separator.
    abbreviations.removeAll(QString());
    QString heading = abbreviations.join(QStringLiteral(", "));
    // A list of nothing but blanks, such as ",", leaves no names, and the heading is then the
    // label alone.
    if (!heading.isEmpty())
        heading += QStringLiteral(", ");
    // The indicator's own labels take precedence; the fixed English ones fill in when a label is
    // empty or there is no indicator.
    const QString adjustedLabel = m_indicator ? m_indicator->adjustedHistoryLabel() : QString();
    const QString nonAdjustedLabel = m_indicator ? m_indicator->nonAdjustedHistoryLabel() : QString();
    if (adjusted)
        heading += adjustedLabel.isEmpty() ? QStringLiteral("Seasonally Adjusted") : adjustedLabel;
    else
        heading += nonAdjustedLabel.isEmpty() ? QStringLiteral("Not Seasonally Adjusted") : nonAdjustedLabel;
    return heading;
}

QString IndicatorDetailPresentationModel::rateChangeValue(IndicatorVO *indicator)
{
    return indicator
        ? IndicatorDisplayFormat::detailLevelText(indicator->rateChange(), indicator->rateChangeUnitOfMeasure())
        : QString();
}

// Despite its name this returns the text of the change, made from the percent change and its unit.
// The unit of the rate change goes into the text of rateChangeValue().
QString IndicatorDetailPresentationModel::rateChangeUnitofMeasure(IndicatorVO *indicator)
{
    return indicator
        ? IndicatorDisplayFormat::detailChangeText(indicator->percentChange(), indicator->percentChangeUnit())
        : QString();
}

bool IndicatorDetailPresentationModel::displayDash(double displaySymbol, const QString &change)
{
    // The dash rests on the same pair of values that getRotation() takes, so a layout should pass
    // both methods the same arguments.
    return IndicatorDisplayFormat::direction(displaySymbol, change) == IndicatorDisplayFormat::Direction::Unchanged;
}

int IndicatorDetailPresentationModel::getRotation(double displaySymbol, const QString &change)
{
    return IndicatorDisplayFormat::detailRotation(displaySymbol, change);
}

bool IndicatorDetailPresentationModel::showSeePressReleaseDisclaimer(IndicatorVO *indicator)
{
    // The significance flag is tested first: an indicator marked as not significant gives false
    // even if its id is in the list below.
    if (!indicator || indicator->isNotSignificant())
        return false;
    const int dbId = indicator->dbId();
    return dbId == 252 || dbId == 253 || dbId == 255;
}

QString IndicatorDetailPresentationModel::replaceUrls(const QString &text)
{
    return HtmlText::linkify(text);
}

bool IndicatorDetailPresentationModel::hasPDF(IndicatorVO *indicator)
{
    return indicator && !indicator->pdfURL().isEmpty();
}

QString IndicatorDetailPresentationModel::titleText(IndicatorVO *indicator)
{
    if (!indicator)
        return QString();
    return indicator->titleLong().isEmpty() ? indicator->title() : indicator->titleLong();
}

QString IndicatorDetailPresentationModel::pubDateText(IndicatorVO *indicator)
{
    // Without a valid date the whole text is empty, so the prefix does not appear alone.
    // reportDateText() follows the same rule.
    if (!indicator || !indicator->pubDate().isValid())
        return QString();
    return QStringLiteral("Released ") + CommonFunctions::DateFormatBetter(indicator->pubDate());
}

QString IndicatorDetailPresentationModel::reportDateText(IndicatorVO *indicator)
{
    if (!indicator || indicator->infoDate().isEmpty())
        return QString();
    return QStringLiteral("Period: ") + indicator->infoDate();
}

void IndicatorDetailPresentationModel::navigate(const QString &type, const QVariant &data, const QString &transition)
{
    // Every navigation event of this class leaves here, so this one test silences
    // goToDefinition(), goToSchedule() and goToTrend() after teardown.
    if (m_bus)
        m_bus->dispatchEvent(NavigationEvent(type, data, transition));
}

void IndicatorDetailPresentationModel::goToDefinition()
{
    if (m_indicator)
        navigate(NavigationEvent::NAVIGATE_TO_INDICATOR_DEFINITION, QVariant::fromValue<QObject *>(m_indicator.data()),
            NavigationEvent::TRANSITION_NEXT);
}

void IndicatorDetailPresentationModel::goToIndicatorPDF()
{
    // The bus is not used below, but opening an address bypasses navigate(), so the teardown has
    // to be tested here.
    if (!m_bus || !hasPDF(m_indicator))
        return;
    // The address comes from the feed: only a web page goes to the system.
    const QString address = m_indicator->pdfURL();
    if (!HtmlText::isWebAddress(address)) {
        // The log names the indicator by id and leaves the address itself out.
        diag(QStringLiteral("IndicatorDetail: the report address of %1 is not a web address").arg(m_indicator->dbId()));
        return;
    }
    Device::instance().openUrl(QUrl(address));
}

void IndicatorDetailPresentationModel::goToSchedule()
{
    // This event carries the database id, where the definition and trend events carry the
    // indicator object.
    if (m_indicator && m_showScheduleData)
        navigate(
            NavigationEvent::NAVIGATE_TO_INDICATOR_SCHEDULE, m_indicator->dbId(), NavigationEvent::TRANSITION_NEXT);
}

void IndicatorDetailPresentationModel::goToQuorvelSearch()
{
    if (!m_bus || !m_indicator)
        return;
    QString site = DeploymentSettings::value(QStringLiteral("agencyWebAddress"));
    // CURRENT_DATA_PATH starts with a slash, so all trailing ones are cut: a site ending in "//"
    // loses both and is joined with exactly one.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    // The program code is the feed's: encoded so that it stays one query value.
    const QString address
        = site + CURRENT_DATA_PATH + QString::fromLatin1(QUrl::toPercentEncoding(m_indicator->programCode()));
    Device::instance().openUrl(QUrl(address));
}

void IndicatorDetailPresentationModel::goToTrend()
{
    // The condition is the chart's visibility, which also holds while the points are still being
    // processed.
    if (m_indicator && m_showChart)
        navigate(NavigationEvent::NAVIGATE_TO_INDICATOR_TREND, QVariant::fromValue<QObject *>(m_indicator.data()),
            NavigationEvent::TRANSITION_NEXT);
}

QString IndicatorDetailPresentationModel::mailtoAddress(const QString &subject, const QString &body)
{
    // Line breaks of a mail body travel as CR LF.
    QString lines = body;
    // CR LF comes first in the pattern so that an existing pair counts as one break; matched
    // singly, it would turn into two. "a\nb" ends up as "a%0D%0Ab" in the address.
    lines.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("\r\n"));
    return QStringLiteral("mailto:?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject))
        + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(lines));
}

void IndicatorDetailPresentationModel::onEmailClick()
{
    if (!m_bus || !m_indicator)
        return;
    // The address is already percent-encoded, so it is parsed as encoded text. Encoding leaves
    // only ASCII, and toLatin1() loses nothing.
    Device::instance().openUrl(
        QUrl::fromEncoded(mailtoAddress(m_indicator->title(), m_indicator->emailMessage()).toLatin1()));
}

void IndicatorDetailPresentationModel::setSocialSharing(SocialSharing *sharing)
{
    m_socialSharing = sharing;
    // The flag tells a null that was set from nothing set at all: after setSocialSharing(nullptr)
    // sharing stays off instead of falling back to the application's object.
    m_sharingSet = true;
}

SocialSharing *IndicatorDetailPresentationModel::socialSharing() const
{
    if (m_sharingSet)
        return m_socialSharing;
    return Brevanta::instance() ? Brevanta::instance()->socialSharing() : nullptr;
}

void IndicatorDetailPresentationModel::onTwitterClick()
{
    if (!m_bus || !m_indicator)
        return;
    // Without the extension the picture does nothing.
    if (SocialSharing *sharing = socialSharing())
        sharing->shareWithTwitter(m_indicator->twitterPostMessage());
}

void IndicatorDetailPresentationModel::openLink(const QString &link)
{
    if (m_bus && HtmlText::isOpenableLink(link))
        Device::instance().openUrl(QUrl(link));
}

void IndicatorDetailPresentationModel::onSwipe(int offsetX, int offsetY)
{
    Q_UNUSED(offsetY);
    // Offsets other than -1 and 1 are ignored.
    if (!m_bus || !m_indicatorModel || (offsetX != -1 && offsetX != 1))
        return;
    const bool several = m_indicatorModel->indicators().size() > 1;
    if (offsetX == -1) {
        // The shared pointer keeps the neighbour alive during the dispatch, since the event
        // carries only a raw QObject pointer, the type creationComplete() casts back.
        if (const QSharedPointer<IndicatorVO> next = m_indicatorModel->getNextIndicator()) {
            navigate(NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL, QVariant::fromValue<QObject *>(next.get()),
                NavigationEvent::TRANSITION_NEXT);
            // The arrows are left alone after a successful move, as the new screen works out its
            // own in startProcessing().
            return;
        }
        // At the end of the list the next arrow goes out. With several indicators there is one to
        // go back to, so the previous arrow comes on; otherwise it keeps its state. The other end
        // mirrors this.
        setArrows(false, several ? true : m_showPrevArrow);
        return;
    }
    if (const QSharedPointer<IndicatorVO> previous = m_indicatorModel->getPreviousIndicator()) {
        navigate(NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL, QVariant::fromValue<QObject *>(previous.get()),
            NavigationEvent::TRANSITION_BACK);
        return;
    }
    setArrows(several ? true : m_showNextArrow, false);
}

void IndicatorDetailPresentationModel::setShowChart(bool value)
{
    if (m_showChart == value)
        return;
    m_showChart = value;
    emit showChartChanged();
}

void IndicatorDetailPresentationModel::setArrows(bool next, bool prev)
{
    // Each arrow is compared and signalled separately. Both start as true, so opening the first of
    // five indicators signals only the previous arrow.
    if (m_showNextArrow != next) {
        m_showNextArrow = next;
        emit showNextArrowChanged();
    }
    if (m_showPrevArrow != prev) {
        m_showPrevArrow = prev;
        emit showPrevArrowChanged();
    }
}

void IndicatorDetailPresentationModel::destroy()
{
    // Processing under way is not stopped here; its callback tests isDestroyed() and then leaves
    // this object untouched.
    m_bus = nullptr;
}
