/*
 * Drives the settings screen: it keeps a list of shared settings records and derives three count
 * texts from it. init() must run first; it makes sure an account is loaded, takes the records from
 * the settings model, subscribes to saves and fills the counts. After that each save arrives in
 * recordSaved, which merges the record by its dbId and counts again. Taps leave as events on the
 * bus, except the order flip, which changes the account and the indicator model directly.
 * destroy() ends both paths by dropping the subscription and the bus.
 */
#include "SettingsPresentationModel.h"

#include "Brevanta.h"
#include "Kestrix/com/Utils.h"
#include "configuration/beans/Beans.h"
#include "events/NavigationEvent.h"
#include "events/PopupAlertEvent.h"
#include "model/AccountModel.h"
#include "model/IndicatorModel.h"
#include "model/SettingsModel.h"
#include "vo/PopupAlertVO.h"

#include <algorithm>

SettingsPresentationModel::SettingsPresentationModel(Beans &beans, QObject *parent)
    : SettingsPresentationModel(beans.bus, *beans.accountModel, *beans.settingsModel, *beans.indicatorModel, parent)
{
}

SettingsPresentationModel::SettingsPresentationModel(EventDispatcher &bus, AccountModel &accountModel,
    SettingsModel &settingsModel, IndicatorModel &indicatorModel, QObject *parent)
    : QObject(parent)
    , m_bus(&bus)
    , m_accountModel(&accountModel)
    , m_settingsModel(&settingsModel)
    , m_indicatorModel(&indicatorModel)
{
}

QList<IndicatorSettingsVO *> SettingsPresentationModel::indicatorSettingsObjects() const
{
    QList<IndicatorSettingsVO *> out;
    // The raw pointers own nothing. m_indicatorSettings keeps the records alive, so a list fetched
    // earlier should be fetched again after indicatorSettingsChanged.
    for (const auto &record : m_indicatorSettings)
        out.append(record.get());
    return out;
}

QString SettingsPresentationModel::version() const
{
    return Brevanta::instance() ? Brevanta::instance()->version() : Utils::GetVersion();
}

void SettingsPresentationModel::init()
{
    if (m_accountModel && !m_accountModel->account())
        m_accountModel->loadAccount();
    if (m_settingsModel) {
        m_indicatorSettings = m_settingsModel->getAllSettings();
        emit indicatorSettingsChanged();
        // The kept connection stops a second init() from subscribing twice, which would run
        // recordSaved twice for every save.
        if (!m_savedListener)
            m_savedListener = connect(
                m_settingsModel, &SettingsModel::settingsSaved, this, &SettingsPresentationModel::recordSaved);
    }
    computeCounts();
}

void SettingsPresentationModel::recordSaved(const QSharedPointer<IndicatorSettingsVO> &record)
{
    if (!record)
        return;
    // The record saved stands for its indicator from now on, also as a new object.
    const auto held = std::find_if(m_indicatorSettings.begin(), m_indicatorSettings.end(),
        [&record](const auto &r) { return r && r->dbId() == record->dbId(); });
    // A record with an unknown dbId is appended. A known one is swapped only when the saved object
    // is a different one, so the list keeps its order and holds one entry for that dbId.
    if (held == m_indicatorSettings.end()) {
        m_indicatorSettings.append(record);
        emit indicatorSettingsChanged();
    } else if (*held != record) {
        *held = record;
        emit indicatorSettingsChanged();
    }
    // Runs even when the list did not change: a record edited in place is the same pointer, but
    // its notification flags may differ now.
    computeCounts();
}

QString SettingsPresentationModel::countText(qsizetype count)
{
    if (count == 0)
        return NONE_TEXT;
    // For example, 0 has already returned "None", 1 gives "1 indicator" and 5 gives "5
    // indicators".
    return QString::number(count) + (count == 1 ? QLatin1String(" indicator") : QLatin1String(" indicators"));
}

void SettingsPresentationModel::computeCounts()
{
    // Every stored record counts, also one of an indicator the app no longer holds.
    const auto countOf = [this](bool (IndicatorSettingsVO::*flag)() const) {
        // The flag is a pointer to a getter, so one lambda serves all three counts. get() is
        // needed because ->* works on the raw pointer, not on QSharedPointer.
        return std::count_if(m_indicatorSettings.cbegin(), m_indicatorSettings.cend(),
            [flag](const auto &record) { return record && (record.get()->*flag)(); });
    };
    m_emailCount = countText(countOf(&IndicatorSettingsVO::emailNotifications));
    m_smsCount = countText(countOf(&IndicatorSettingsVO::smsNotifications));
    m_pushCount = countText(countOf(&IndicatorSettingsVO::pushNotifications));
    emit countsChanged();
}

void SettingsPresentationModel::onNotificationTypeClick(const QString &elementId)
{
    if (!m_bus)
        return;
    // The tapped row's id travels on as the event's data, which tells the detail screen which
    // notification type to open.
    if (elementId == QLatin1String("pushType") || elementId == QLatin1String("emailType")
        || elementId == QLatin1String("smsType"))
        m_bus->dispatchEvent(NavigationEvent(NavigationEvent::NAVIGATE_SETTINGS_DETAIL, elementId));
}

void SettingsPresentationModel::onCustomOrderClick()
{
    if (m_bus)
        m_bus->dispatchEvent(NavigationEvent(NavigationEvent::NAVIGATE_SETTINGS_CUSTOM_ORDER));
}

void SettingsPresentationModel::onOrderByDateClick()
{
    if (!m_bus || !m_accountModel || !m_accountModel->account())
        return;
    const auto account = m_accountModel->account();
    // The flag is flipped before anything else, since the steps below read the new value: from
    // false to true the saved ordinals are restored first, from true to false that loop is
    // skipped.
    account->setCustomOrderIndicators(!account->customOrderIndicators());
    // Indicators delivered while the order was by date carry no numbers; the saved custom
    // order is in their settings records.
    if (account->customOrderIndicators() && m_indicatorModel && m_settingsModel)
        for (const auto &indicator : m_indicatorModel->indicators())
            if (indicator)
                if (const auto record = m_settingsModel->getSettingsForIndicator(indicator->dbId(), false);
                    record && record->ordinal() >= 0)
                    indicator->setOrdinal(record->ordinal());
    // Sorting has to follow the loop above, or a custom order would be built from indicators that
    // still lack their ordinals. A record with a negative ordinal leaves its indicator's number as
    // it was.
    if (m_indicatorModel)
        m_indicatorModel->updateIndicatorOrder(account->customOrderIndicators());
    m_accountModel->saveAccount();
}

void SettingsPresentationModel::onTwitterLogoutClick()
{
    if (m_bus)
        m_bus->dispatchEvent(PopupAlertEvent(PopupAlertEvent::SHOW_POPUP_ALERT,
            QSharedPointer<PopupAlertVO>::create(QString(TWITTER_LOGOUT_TEXT), QStringLiteral("OK")), true));
}

void SettingsPresentationModel::destroy()
{
    // With the connection gone, later saves no longer reach this object, and the null bus turns
    // every click handler into a no-op.
    disconnect(m_savedListener);
    m_bus = nullptr;
}
