#include "SettingsDetailPresentationModel.h"

#include "configuration/beans/Beans.h"
#include "controllers/SubscriptionServiceController.h"
#include "events/ErrorEvent.h"
#include "events/HeaderBarEvent.h"
#include "events/NavigationEvent.h"
#include "events/NotificationEvent.h"
#include "events/PopupAlertEvent.h"
#include "events/SettingEvent.h"
#include "model/AccountModel.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/SettingsModel.h"
#include "model/types/ServiceSource.h"
#include "vo/PopupAlertVO.h"

#include <QRegularExpression>
#include <QSet>

SettingsDetailPresentationModel::SettingsDetailPresentationModel(Beans &beans, QObject *parent)
    : QObject(parent)
    , m_bus(&beans.bus)
    , m_settingsModel(beans.settingsModel.get())
    , m_accountModel(beans.accountModel.get())
    , m_indicatorModel(beans.indicatorModel.get())
    , m_scheduleModel(beans.scheduleModel.get())
    , m_subscriptions(beans.subscriptionServiceController.get())
{
}

SettingsDetailPresentationModel::~SettingsDetailPresentationModel()
{
    destroy();
}

void SettingsDetailPresentationModel::init()
{
    m_topicListReader.emplace();
    if (m_settingsModel && !m_loadListener)
        m_loadListener = m_settingsModel->on(
            SettingEvent::SETTING_LOADED, this, &SettingsDetailPresentationModel::handleSettingsLoaded);
    if (m_bus && m_busListeners.isEmpty()) {
        m_busListeners.append(m_bus->on(NotificationEvent::UPDATE_NOTIFICATIONS_SUCCESS, this,
            &SettingsDetailPresentationModel::updateNotificationsSuccess));
        m_busListeners.append(m_bus->on(NotificationEvent::UPDATE_NOTIFICATIONS_FAIL, this,
            &SettingsDetailPresentationModel::updateNotificationsFail));
    }
    // The inputs open with what is stored, and Save without editing keeps the address.
    if (m_accountModel) {
        if (!m_accountModel->account())
            m_accountModel->loadAccount();
        m_storedEmail = m_accountModel->getDecryptedEmail();
        m_storedPhone = m_accountModel->getDecryptedPhone();
        m_currentEmailInput = m_storedEmail;
    }
}

void SettingsDetailPresentationModel::destroy()
{
    if (m_settingsModel && m_loadListener)
        m_settingsModel->removeEventListener(m_loadListener);
    m_loadListener = 0;
    if (m_bus)
        for (const quint64 id : std::as_const(m_busListeners))
            m_bus->removeEventListener(id);
    m_busListeners.clear();
    m_bus = nullptr;
}

void SettingsDetailPresentationModel::setCurrentState(const QString &state)
{
    if (state == m_currentState)
        return;
    m_currentState = state;
    emit currentStateChanged();
}

bool SettingsDetailPresentationModel::isEmailOrSms() const
{
    return m_currentState == EMAIL_TYPE || m_currentState == SMS_TYPE;
}

bool SettingsDetailPresentationModel::flagOf(const IndicatorSettingsVO &record) const
{
    if (m_currentState == EMAIL_TYPE)
        return record.emailNotifications();
    if (m_currentState == SMS_TYPE)
        return record.smsNotifications();
    return record.pushNotifications();
}

void SettingsDetailPresentationModel::setFlag(IndicatorSettingsVO &record, bool value) const
{
    setFlagFor(m_currentState, record, value);
}

void SettingsDetailPresentationModel::setFlagFor(const QString &state, IndicatorSettingsVO &record, bool value)
{
    if (state == EMAIL_TYPE)
        record.setEmailNotifications(value);
    else if (state == SMS_TYPE)
        record.setSmsNotifications(value);
    else
        record.setPushNotifications(value);
}

QString SettingsDetailPresentationModel::subscriberKey() const
{
    const auto account = m_accountModel ? m_accountModel->account() : nullptr;
    if (!account)
        return {};
    return m_currentState == EMAIL_TYPE ? account->govDeliveryEmailHash() : account->govDeliverySMSHash();
}

SettingsDetailPresentationModel::SettingsList SettingsDetailPresentationModel::getOnlyRelevantSettings(
    const SettingsList &records) const
{
    if (records.isEmpty())
        return records;
    SettingsList out;
    for (const auto &record : records) {
        if (!record)
            continue;
        bool listed = false;
        if (isEmailOrSms()) {
            const auto indicator = m_indicatorModel ? m_indicatorModel->getIndicatorByDbId(record->dbId()) : nullptr;
            listed = indicator && indicator->source() == ServiceSource::QUORVEL;
        } else if (m_currentState == PUSH_TYPE) {
            const auto releases = m_scheduleModel ? m_scheduleModel->getScheduleByDbId(record->dbId()) : std::nullopt;
            listed = releases && !releases->isEmpty();
        }
        if (listed)
            out.append(record);
    }
    return out;
}

void SettingsDetailPresentationModel::loadSettings()
{
    if (isDestroyed() || !m_settingsModel)
        return;
    m_list.setRecords(getOnlyRelevantSettings(m_settingsModel->getAllSettings()));
    generateSelectedIndicatorList();
}

void SettingsDetailPresentationModel::selectFlagged()
{
    m_selected.clear();
    for (const auto &record : m_list.records())
        if (flagOf(*record))
            m_selected.append(record);
}

void SettingsDetailPresentationModel::generateSelectedIndicatorList()
{
    if (m_selectionChosen) {
        // The user's choice stands; a reload only gives its records anew.
        QSet<int> chosen;
        for (const auto &record : std::as_const(m_selected))
            chosen.insert(record->dbId());
        m_selected.clear();
        for (const auto &record : m_list.records())
            if (chosen.contains(record->dbId()))
                m_selected.append(record);
        dispatchSetSelectedList();
        return;
    }
    selectFlagged();
    if (isEmailOrSms() && m_subscriptions) {
        // The service's list decides the flags; a failed call leaves the stored ones.
        if (const auto token = m_subscriptions->listSubscriptions(subscriberKey()))
            token->addResponder(this, [this](const QVariant &result, AsyncToken &) { listSuccess(result); });
    }
    dispatchSetSelectedList();
}

void SettingsDetailPresentationModel::dispatchSetSelectedList()
{
    if (m_bus)
        m_bus->dispatchEvent(Event(SET_SELECTED_LIST, true));
}

void SettingsDetailPresentationModel::showSelectedList()
{
    m_list.setSelectedRecords(m_selected);
}

void SettingsDetailPresentationModel::onIndicatorSelected()
{
    m_selected = m_list.selectedRecords();
    m_selectionChosen = true;
}

void SettingsDetailPresentationModel::listSuccess(const QVariant &result)
{
    // A list that comes after the user changed a tick or saved would undo that choice, and
    // flags stored after a Save must be the topics it sent.
    if (isDestroyed() || m_selectionChosen || !m_settingsModel || !m_indicatorModel || !m_topicListReader)
        return;
    const QVariant text
        = result.typeId() == QMetaType::QByteArray ? QVariant(QString::fromUtf8(result.toByteArray())) : result;
    const auto codes = m_topicListReader->result(QVariant(), text);
    if (!codes)
        return; // not a topic list: as a failed call
    const QSet<QString> subscribed(codes->cbegin(), codes->cend());
    for (const auto &indicator : m_indicatorModel->indicators()) {
        if (!indicator)
            continue;
        if (const auto record = m_settingsModel->getSettingsForIndicator(indicator->dbId(), true)) {
            setFlag(*record, subscribed.contains(indicator->deliveryCode()));
            m_settingsModel->saveSettingsForIndicator(record);
        }
    }
    m_list.setRecords(getOnlyRelevantSettings(m_settingsModel->getAllSettings()));
    selectFlagged();
    dispatchSetSelectedList();
}

void SettingsDetailPresentationModel::handleSettingsLoaded()
{
    // Making the list below may load the table again, which lands here once more.
    if (m_handlingLoad || isDestroyed() || !m_settingsModel)
        return;
    m_handlingLoad = true;
    if (m_indicatorModel)
        m_settingsModel->saveDefaultsForMissing(m_indicatorModel->indicators());
    m_list.setRecords(getOnlyRelevantSettings(m_settingsModel->getAllSettings()));
    generateSelectedIndicatorList();
    m_handlingLoad = false;
}

bool SettingsDetailPresentationModel::isWellFormedEmail(const QString &text)
{
    // Domain labels may hold hyphens inside (my-company.com), never at either end. Anchored
    // whole: a bare "$" would also let a trailing line break through.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        "[_A-Za-z0-9-]+(\\.[_A-Za-z0-9-]+)*@[A-Za-z0-9]+(-+[A-Za-z0-9]+)*(\\.[A-Za-z0-9]+(-+[A-Za-z0-9]+)*)*"
        "(\\.[A-Za-z]{2,})")));
    return !text.isEmpty() && pattern.match(text).hasMatch();
}

bool SettingsDetailPresentationModel::checkEmailEnabled(const QString &emailText)
{
    // Blanks around the address (a phone keyboard adds one after a word) are not part of it.
    const bool enabled = m_currentState != EMAIL_TYPE || isWellFormedEmail(emailText.trimmed());
    if (m_bus) {
        HeaderBarModel header;
        header.actionContent
            = {enabled ? QString(HeaderBarModel::ENABLED_SAVE_BUTTON) : QString(HeaderBarModel::DISABLED_SAVE_BUTTON)};
        m_bus->dispatchEvent(HeaderBarEvent(HeaderBarEvent::SET_CUSTOM_STATE, header));
    }
    return enabled;
}

void SettingsDetailPresentationModel::onInputFocusOut(const QString &inputId, const QString &text)
{
    if (isDestroyed())
        return;
    if (inputId == PHONE_INPUT) {
        if (m_accountModel)
            m_accountModel->setEncryptedPhone(text); // stored with the account's next save
    } else {
        m_currentEmailInput = text.trimmed();
    }
}

void SettingsDetailPresentationModel::saveAndGoBack(const QString &emailText)
{
    if (isDestroyed())
        return;
    // The field's text as it stands, also when it still has the focus.
    if (m_currentState == EMAIL_TYPE)
        m_currentEmailInput = emailText.trimmed();
    saveSettings();
}

QStringList SettingsDetailPresentationModel::topicCodes(SettingsList &sent) const
{
    QStringList codes;
    for (const auto &record : m_selected)
        if (const auto indicator = m_indicatorModel ? m_indicatorModel->getIndicatorByDbId(record->dbId()) : nullptr) {
            codes.append(indicator->deliveryCode());
            sent.append(record);
        }
    return codes;
}

void SettingsDetailPresentationModel::saveSettings()
{
    if (!m_accountModel)
        return;
    if (!m_accountModel->account())
        m_accountModel->loadAccount();
    const auto account = m_accountModel->account();
    AccountModel *accountModel = m_accountModel; // the bridge's answer may end the screen
    m_selectionChosen = true; // what is sent now is the choice
    if (m_currentState == EMAIL_TYPE) {
        // A rejected address is not stored over the one the account holds.
        const QString address = m_currentEmailInput;
        if (address.size() <= MAX_EMAIL_LENGTH && m_validator.validate(address, Validator::TYPE_EMAIL)) {
            // A key belongs to the address it was made for: another address gets a subscriber
            // of its own, and the account keeps the old address with the old key until the
            // new key has come.
            const QString key = account->govDeliveryEmailHash();
            const bool moved = !key.isEmpty() && address != m_accountModel->getDecryptedEmail();
            if (!moved)
                m_accountModel->setEncryptedEmail(address);
            subscribe(SubscriptionServiceController::SUBSCRIBE_EMAIL,
                moved ? address : m_accountModel->getDecryptedEmail(), moved ? QString() : key);
        } else {
            showAlert(INVALID_EMAIL_TEXT);
        }
    } else if (m_currentState == SMS_TYPE) {
        // The number goes as stored, unchecked. One other than the number the screen opened
        // with gets a subscriber of its own; the account already holds the new number (taken
        // when the input lost the focus), so the old number's key goes at once, and a failed
        // create leaves no key that would update the old number's subscriber.
        const QString phone = m_accountModel->getDecryptedPhone();
        if (SubscriptionServiceController::normalisedPhone(phone)
            != SubscriptionServiceController::normalisedPhone(m_storedPhone))
            account->setGovDeliverySMSHash(QString());
        subscribe(SubscriptionServiceController::SUBSCRIBE_PHONE, phone, account->govDeliverySMSHash());
    } else if (m_currentState == PUSH_TYPE) {
        QList<QSharedPointer<IndicatorVO>> indicators;
        for (const auto &record : m_selected)
            if (const auto indicator
                = m_indicatorModel ? m_indicatorModel->getIndicatorByDbId(record->dbId()) : nullptr)
                indicators.append(indicator);
        // The bridge answers before the dispatch returns; only that answer is this screen's.
        m_pushPending = true;
        m_bus->dispatchEvent(NotificationEvent(NotificationEvent::UPDATE_NOTIFICATIONS, indicators));
        m_pushPending = false;
    }
    accountModel->saveAccount();
}

struct SettingsDetailPresentationModel::PendingSubscription
{
    QPointer<SettingsDetailPresentationModel> screen;
    EventDispatcher *bus;
    QPointer<SettingsModel> settingsModel;
    QPointer<AccountModel> accountModel;
    QString state;
    QString contact; // the address or number sent
    SettingsList listed; // as the screen showed them at Save
    SettingsList sent; // the records whose topics were sent
};

void SettingsDetailPresentationModel::subscribe(const QString &kind, const QString &contact, const QString &key)
{
    m_bus->dispatchEvent(PopupAlertEvent(PopupAlertEvent::SHOW_POPUP_ALERT_WITH_LOADER,
        QSharedPointer<PopupAlertVO>::create(QString(SAVING_TEXT)), true));
    SettingsList sent;
    const QStringList codes = topicCodes(sent);
    const auto token = m_subscriptions ? m_subscriptions->subscribe(kind, contact, codes, key) : nullptr;
    if (!token) {
        m_bus->dispatchEvent(PopupAlertEvent(PopupAlertEvent::HIDE_POPUP_ALERT, {}, true));
        m_bus->dispatchEvent(ErrorEvent(ErrorEvent::NO_NETWORK_CONNECTION, true));
        return;
    }
    // The saving alert does not hold the device back key, so the screen may leave before the
    // answer: the save still ends, with its flags, its key and its message.
    const auto pending = QSharedPointer<PendingSubscription>::create(PendingSubscription {
        this, m_bus, m_settingsModel, m_accountModel, m_currentState, contact, m_list.records(), sent});
    token->addResponder(
        m_subscriptions, [pending](const QVariant &result, AsyncToken &) { subscribeSuccess(*pending, result); },
        [pending](const Fault &, AsyncToken &) { subscribeFailure(*pending); });
}

void SettingsDetailPresentationModel::storeSelectionFlags(
    SettingsModel *settingsModel, const QString &state, const SettingsList &listed, const SettingsList &selected)
{
    if (!settingsModel)
        return;
    for (const auto &record : listed) {
        setFlagFor(state, *record, false);
        settingsModel->saveSettingsForIndicator(record);
    }
    for (const auto &record : selected) {
        setFlagFor(state, *record, true);
        settingsModel->saveSettingsForIndicator(record);
    }
}

void SettingsDetailPresentationModel::subscribeSuccess(PendingSubscription &pending, const QVariant &result)
{
    const bool onScreen = pending.screen && !pending.screen->isDestroyed();
    storeSelectionFlags(pending.settingsModel, pending.state, pending.listed, pending.sent);
    // The address that the key now belongs to is stored with it.
    if (pending.state == EMAIL_TYPE && pending.accountModel && pending.accountModel->account())
        pending.accountModel->setEncryptedEmail(pending.contact);
    saveUserHash(pending.accountModel, pending.state, result);
    // Back only from this screen; one that already left is not followed further back.
    if (onScreen)
        pending.bus->dispatchEvent(NavigationEvent(NavigationEvent::NAVIGATE_BACK));
    pending.bus->dispatchEvent(PopupAlertEvent(PopupAlertEvent::SHOW_POPUP_ALERT,
        QSharedPointer<PopupAlertVO>::create(QString(SAVED_TEXT), QStringLiteral("OK")), true));
}

void SettingsDetailPresentationModel::saveUserHash(
    AccountModel *accountModel, const QString &state, const QVariant &result)
{
    if (!accountModel || !accountModel->account())
        return;
    // A decoded subscriber document carries the key; a plain-text answer, or a document
    // without a key, leaves the stored one (only an update can end so: a create's answer
    // without a key fails the call).
    if (const QString key = SubscriptionServiceController::subscriberKeyOf(result); !key.isEmpty()) {
        if (state == EMAIL_TYPE)
            accountModel->account()->setGovDeliveryEmailHash(key);
        else
            accountModel->account()->setGovDeliverySMSHash(key);
    }
    accountModel->saveAccount();
}

void SettingsDetailPresentationModel::subscribeFailure(PendingSubscription &pending)
{
    pending.bus->dispatchEvent(PopupAlertEvent(PopupAlertEvent::HIDE_POPUP_ALERT, {}, true));
    pending.bus->dispatchEvent(ErrorEvent(
        pending.state == SMS_TYPE ? ErrorEvent::SMS_SUBSCRIPTION_FAILURE : ErrorEvent::EMAIL_SUBSCRIPTION_FAILURE,
        true));
}

void SettingsDetailPresentationModel::updateNotificationsSuccess()
{
    if (!m_pushPending || isDestroyed())
        return;
    storeSelectionFlags(m_settingsModel, m_currentState, m_list.records(), m_selected);
    m_bus->dispatchEvent(NavigationEvent(NavigationEvent::NAVIGATE_BACK));
}

void SettingsDetailPresentationModel::updateNotificationsFail()
{
    // The screen stays and no flag changes; a failed push save shows nothing.
}

void SettingsDetailPresentationModel::showAlert(const QString &message)
{
    m_bus->dispatchEvent(PopupAlertEvent(
        PopupAlertEvent::SHOW_POPUP_ALERT, QSharedPointer<PopupAlertVO>::create(message, QStringLiteral("OK")), true));
}
