/*
 * Holds the indicator whose definition is on screen and builds the rich text anew at each read.
 * One signal serves both properties, on a change of indicator and on the deletion of the current
 * one. Links open only if they pass the check and destroy() has not yet cleared the bus pointer.
 */
#include "IndicatorDefinitionPresentationModel.h"

#include "configuration/beans/Beans.h"
#include "platform/Device.h"
#include "utils/HtmlText.h"

#include <QUrl>

IndicatorDefinitionPresentationModel::IndicatorDefinitionPresentationModel(Beans &beans, QObject *parent)
    : IndicatorDefinitionPresentationModel(beans.bus, parent)
{
}

IndicatorDefinitionPresentationModel::IndicatorDefinitionPresentationModel(EventDispatcher &bus, QObject *parent)
    : QObject(parent)
    , m_bus(&bus)
{
}

void IndicatorDefinitionPresentationModel::setIndicator(QObject *indicator)
{
    auto *vo = qobject_cast<IndicatorVO *>(indicator);
    if (m_indicator == vo)
        return;
    // Otherwise the deletion of the earlier indicator would still announce a change for the new
    // one.
    disconnect(m_indicatorGone);
    m_indicator = vo;
    if (vo)
        m_indicatorGone
            = connect(vo, &QObject::destroyed, this, &IndicatorDefinitionPresentationModel::indicatorChanged);
    emit indicatorChanged();
}

QString IndicatorDefinitionPresentationModel::definitionText() const
{
    return m_indicator ? HtmlText::keepLinks(m_indicator->definition()) : QString();
}

void IndicatorDefinitionPresentationModel::openLink(const QString &link)
{
    if (m_bus && HtmlText::isOpenableLink(link))
        Device::instance().openUrl(QUrl(link));
}

void IndicatorDefinitionPresentationModel::destroy()
{
    m_bus = nullptr;
}
