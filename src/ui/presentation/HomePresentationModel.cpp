/*
 * Backs the dashboard with the shared indicator list, the window's alert pop-up and two actions
 * that need a live bus pointer. A tap becomes a navigation event on that bus, while the update
 * goes straight to the indicator model. Once destroy() has cleared the pointer, both actions
 * return without effect.
 */
#include "HomePresentationModel.h"

#include "Brevanta.h"
#include "configuration/beans/Beans.h"
#include "events/NavigationEvent.h"
#include "model/IndicatorModel.h"
#include "model/vo/IndicatorVO.h"

HomePresentationModel::HomePresentationModel(Beans &beans, QObject *parent)
    : HomePresentationModel(beans.bus, *beans.indicatorModel, parent)
{
}

HomePresentationModel::HomePresentationModel(EventDispatcher &bus, IndicatorModel &indicatorModel, QObject *parent)
    : QObject(parent)
    , m_bus(&bus)
    , m_indicatorModel(&indicatorModel)
{
}

HomePresentationModel::~HomePresentationModel() = default;

IndicatorModel *HomePresentationModel::indicators() const
{
    return m_indicatorModel;
}

QQuickItem *HomePresentationModel::popupAlert() const
{
    return Brevanta::instance() ? Brevanta::instance()->popupAlert() : nullptr;
}

void HomePresentationModel::indicatorList_clickHandler(QObject *indicator)
{
    // The cast gives null for a null argument and for an object of another type alike.
    auto *vo = qobject_cast<IndicatorVO *>(indicator);
    if (!vo || !m_bus)
        return;
    m_bus->dispatchEvent(
        NavigationEvent(NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL, QVariant::fromValue<QObject *>(vo)));
}

void HomePresentationModel::updateAllIndicators()
{
    // The call itself does not use the bus; a null one marks the model as torn down.
    if (m_indicatorModel && m_bus)
        m_indicatorModel->updateAllIndicators();
}

void HomePresentationModel::destroy()
{
    m_bus = nullptr;
}
