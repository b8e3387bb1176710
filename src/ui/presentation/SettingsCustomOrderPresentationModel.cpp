/*
 * Fills the custom order list with settings records and, on Save, writes each row's position back
 * as its ordinal. loadSettings() and the settings model's load event both fill the rows through
 * getIndicatorSettingsFromSortedSettings(), which picks the stored order or the dashboard's.
 * destroy() clears the bus pointer, which nothing sets again, so both click handlers then return
 * at once.
 */
#include "SettingsCustomOrderPresentationModel.h"

#include "configuration/beans/Beans.h"
#include "events/HeaderBarEvent.h"
#include "events/NavigationEvent.h"
#include "events/SettingEvent.h"
#include "model/AccountModel.h"
#include "model/IndicatorModel.h"
#include "model/SettingsModel.h"

#include <QSet>

SettingsCustomOrderPresentationModel::SettingsCustomOrderPresentationModel(Beans &beans, QObject *parent)
    : SettingsCustomOrderPresentationModel(
        beans.bus, *beans.indicatorModel, *beans.settingsModel, *beans.accountModel, parent)
{
}

// The bus is a plain pointer, unlike the models in QPointer, so the dispatcher must live until
// destroy() has run.
SettingsCustomOrderPresentationModel::SettingsCustomOrderPresentationModel(EventDispatcher &bus,
    IndicatorModel &indicatorModel, SettingsModel &settingsModel, AccountModel &accountModel, QObject *parent)
    : QObject(parent)
    , m_bus(&bus)
    , m_indicatorModel(&indicatorModel)
    , m_settingsModel(&settingsModel)
    , m_accountModel(&accountModel)
{
}

SettingsCustomOrderPresentationModel::~SettingsCustomOrderPresentationModel()
{
    destroy();
}

void SettingsCustomOrderPresentationModel::init()
{
    // A listener id of 0 means not listening, so a repeated init() adds no second listener.
    if (m_settingsModel && !m_loadListener)
        m_loadListener = m_settingsModel->on(
            SettingEvent::SETTING_LOADED, this, &SettingsCustomOrderPresentationModel::handleSettingsLoaded);
}

void SettingsCustomOrderPresentationModel::destroy()
{
    if (m_settingsModel && m_loadListener)
        m_settingsModel->removeEventListener(m_loadListener);
    // Zeroed so that the destructor's call after tearDown() removes nothing twice.
    m_loadListener = 0;
    m_bus = nullptr;
}

void SettingsCustomOrderPresentationModel::loadSettings()
{
    if (m_settingsModel)
        m_rows.setRecords(getIndicatorSettingsFromSortedSettings(m_settingsModel->getAllSettings()));
}

IndicatorSettingsListModel::SettingsList SettingsCustomOrderPresentationModel::getIndicatorSettingsFromSortedSettings(
    const IndicatorSettingsListModel::SettingsList &sorted)
{
    // A complete custom order: every record, those of indicators no longer delivered too.
    if (m_settingsModel->hasOrdinalSettings())
        return sorted;
    // Otherwise the dashboard's current order.
    IndicatorSettingsListModel::SettingsList rows;
    if (!m_indicatorModel)
        return rows;
    // An indicator whose lookup gives no record gets no row, so the list can be shorter than the
    // dashboard.
    for (const auto &indicator : m_indicatorModel->indicators())
        if (indicator)
            if (const auto record = m_settingsModel->getSettingsForIndicator(indicator->dbId(), true))
                rows.append(record);
    return rows;
}

void SettingsCustomOrderPresentationModel::handleSettingsLoaded()
{
    // Making the list below may load the table again, which lands here once more.
    if (m_handlingLoad || !m_settingsModel)
        return;
    m_handlingLoad = true;
    // Runs before getAllSettings(), so records added here can appear in the rows set below.
    if (m_indicatorModel)
        m_settingsModel->saveDefaultsForMissing(m_indicatorModel->indicators());
    m_rows.setRecords(getIndicatorSettingsFromSortedSettings(m_settingsModel->getAllSettings()));
    m_handlingLoad = false;
}

void SettingsCustomOrderPresentationModel::onEditCustomerOrderClick()
{
    if (!m_bus)
        return;
    // The signal goes out only on a real change, but the header buttons are sent on every click.
    if (m_currentState != EDIT_ORDER) {
        m_currentState = EDIT_ORDER;
        emit currentStateChanged();
    }
    HeaderBarModel header;
    header.navigationContent = {HeaderBarModel::CANCEL_BUTTON};
    header.actionContent = {HeaderBarModel::ENABLED_SAVE_BUTTON};
    m_bus->dispatchEvent(HeaderBarEvent(HeaderBarEvent::SET_CUSTOM_STATE, header));
}

void SettingsCustomOrderPresentationModel::onSaveOrderOrderClick()
{
    if (!m_bus || !m_settingsModel || !m_accountModel)
        return;
    // A copy of the list: a reload that replaces the rows during the saves does not disturb this
    // loop.
    const auto rows = m_rows.records();
    QSet<IndicatorSettingsVO *> shown;
    int place = 0;
    for (const auto &record : rows) {
        shown.insert(record.get());
        record->setOrdinal(place);
        if (m_indicatorModel)
            if (const auto indicator = m_indicatorModel->getIndicatorByDbId(record->dbId())) {
                // The indicator takes the same number as its record, ready for the re-sort at the
                // end.
                indicator->setOrdinal(place);
                m_indicatorModel->updateIndicator(indicator.get());
            }
        m_settingsModel->saveSettingsForIndicator(record);
        ++place;
    }
    // Records the rows do not show (indicators no longer delivered) are numbered after them:
    // start-up applies the custom order only when every record carries a number.
    for (const auto &record : m_settingsModel->getAllSettings()) {
        // Compared by object, not by dbId: a record counts as shown only if a row holds that same
        // object.
        if (!record || shown.contains(record.get()))
            continue;
        // Continues the count: with three rows numbered 0 to 2, two further records get 3 and 4.
        record->setOrdinal(place++);
        m_settingsModel->saveSettingsForIndicator(record);
    }

    if (!m_accountModel->account())
        m_accountModel->loadAccount();
    m_accountModel->account()->setCustomOrderIndicators(true);
    m_accountModel->saveAccount();
    // Comes after the loops, since the indicators must carry their new ordinals before they are
    // sorted.
    if (m_indicatorModel)
        m_indicatorModel->updateIndicatorOrder(true);
    m_bus->dispatchEvent(NavigationEvent(NavigationEvent::NAVIGATE_SETTINGS));
}
