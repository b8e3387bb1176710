#pragma once

#include "model/IndicatorSettingsListModel.h"
#include "model/serialization/SubscriptionListSerializationFilter.h"
#include "utils/Validator.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>

class AccountModel;
class AsyncToken;
class EventDispatcher;
class IndicatorModel;
class ScheduleModel;
class SettingsModel;
class SubscriptionServiceController;
struct Beans;

// The notification settings screen's logic, for its three states: the indicators that can
// have the state's alert, the selection (from the stored flags, then from the subscription
// service's topic list), the Save check of the e-mail address, and Save: a subscription for
// e-mail and text messages, the notification bridge for push alerts. A new instance for
// every screen; nothing it started reaches it after its tear-down.
class SettingsDetailPresentationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bean context for each notification settings screen")
    Q_PROPERTY(AccountModel *accountModel READ accountModel CONSTANT)
    Q_PROPERTY(IndicatorSettingsListModel *indicatorSettings READ indicatorSettings CONSTANT)
    Q_PROPERTY(QString currentState READ currentState WRITE setCurrentState NOTIFY currentStateChanged)
    // What the two inputs show when the screen opens: the stored address and number.
    Q_PROPERTY(QString storedEmail READ storedEmail CONSTANT)
    Q_PROPERTY(QString storedPhone READ storedPhone CONSTANT)
public:
    static constexpr QLatin1String EMAIL_TYPE {"emailType"};
    static constexpr QLatin1String SMS_TYPE {"smsType"};
    static constexpr QLatin1String PUSH_TYPE {"pushType"};
    static constexpr QLatin1String SET_SELECTED_LIST {"setSelectedList"};
    static constexpr QLatin1String EMAIL_INPUT {"emailInput"};
    static constexpr QLatin1String PHONE_INPUT {"phoneInput"};

    static constexpr QLatin1String SAVING_TEXT {"Saving settings..."};
    static constexpr QLatin1String SAVED_TEXT {"Settings saved successfully."};
    static constexpr QLatin1String INVALID_EMAIL_TEXT {"Please enter a valid email address."};
    // The longest address a mail system takes.
    static constexpr qsizetype MAX_EMAIL_LENGTH = 254;

    using SettingsList = IndicatorSettingsListModel::SettingsList;

    explicit SettingsDetailPresentationModel(Beans &beans, QObject *parent = nullptr);
    ~SettingsDetailPresentationModel() override;

    AccountModel *accountModel() const { return m_accountModel; }
    IndicatorSettingsListModel *indicatorSettings() { return &m_list; }
    QString currentState() const { return m_currentState; }
    void setCurrentState(const QString &state);
    QString storedEmail() const { return m_storedEmail; }
    QString storedPhone() const { return m_storedPhone; }
    const SettingsList &selectedIndicators() const { return m_selected; }
    QString currentEmailInput() const { return m_currentEmailInput; }

    // Post-construct step: listens to the settings model's loads and the bridge's answers.
    void init();
    // Stops listening; from here on the model sends, stores and shows nothing.
    void destroy();
    Q_INVOKABLE void tearDown() { destroy(); }
    bool isDestroyed() const { return m_bus == nullptr; }

    // The records listed in this state, in the given order.
    SettingsList getOnlyRelevantSettings(const SettingsList &records) const;

    Q_INVOKABLE void loadSettings();
    // The Save check: whether the list and Save are enabled for this e-mail text (always
    // outside the e-mail state); also sets the header's Save button.
    Q_INVOKABLE bool checkEmailEnabled(const QString &emailText);
    // A well-formed address for the Save check (hyphens allowed inside domain labels).
    static bool isWellFormedEmail(const QString &text);
    // An input lost the focus: the phone number goes to the account at once, the e-mail
    // text is captured for Save.
    Q_INVOKABLE void onInputFocusOut(const QString &inputId, const QString &text);
    // The list's selection changed: the selected records, in list order.
    Q_INVOKABLE void onIndicatorSelected();
    // "setSelectedList": the list shows the model's selection.
    Q_INVOKABLE void showSelectedList();
    // Header Save. The e-mail input's text as it stands, which Save uses.
    Q_INVOKABLE void saveAndGoBack(const QString &emailText = QString());

signals:
    void currentStateChanged();

private:
    bool isEmailOrSms() const;
    bool flagOf(const IndicatorSettingsVO &record) const;
    void setFlag(IndicatorSettingsVO &record, bool value) const;
    QString subscriberKey() const;
    void generateSelectedIndicatorList();
    void selectFlagged();
    void dispatchSetSelectedList();
    void listSuccess(const QVariant &result);
    void handleSettingsLoaded();
    // The topic codes of the selection; `sent` gets the records that gave one.
    QStringList topicCodes(SettingsList &sent) const;
    void saveSettings();
    // A subscription call under way; its answer ends the save also after the screen left.
    struct PendingSubscription;
    void subscribe(const QString &kind, const QString &contact, const QString &key);
    static void subscribeSuccess(PendingSubscription &pending, const QVariant &result);
    static void subscribeFailure(PendingSubscription &pending);
    static void setFlagFor(const QString &state, IndicatorSettingsVO &record, bool value);
    static void storeSelectionFlags(
        SettingsModel *settingsModel, const QString &state, const SettingsList &listed, const SettingsList &selected);
    static void saveUserHash(AccountModel *accountModel, const QString &state, const QVariant &result);
    void updateNotificationsSuccess();
    void updateNotificationsFail();
    void showAlert(const QString &message);

    EventDispatcher *m_bus;
    QPointer<SettingsModel> m_settingsModel;
    QPointer<AccountModel> m_accountModel;
    QPointer<IndicatorModel> m_indicatorModel;
    QPointer<ScheduleModel> m_scheduleModel;
    QPointer<SubscriptionServiceController> m_subscriptions;
    Validator m_validator;
    std::optional<SubscriptionListSerializationFilter> m_topicListReader;

    IndicatorSettingsListModel m_list;
    SettingsList m_selected;
    QString m_currentState;
    QString m_currentEmailInput;
    QString m_storedEmail;
    QString m_storedPhone;
    QList<quint64> m_busListeners;
    quint64 m_loadListener = 0;
    bool m_handlingLoad = false;
    // The user changed a tick or saved: from then on the selection is theirs.
    bool m_selectionChosen = false;
    bool m_pushPending = false;
};
