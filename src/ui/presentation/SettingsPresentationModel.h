#pragma once

#include "model/vo/IndicatorSettingsVO.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>

class AccountModel;
class EventDispatcher;
class IndicatorModel;
class SettingsModel;
struct Beans;

// The settings screen's logic: the alert counts, the order flip, the rows that open the
// alert and custom order screens, and the Twitter log-out message. A new instance for every
// visit, so the counts and check marks always reflect the stored records; while the screen
// is shown its counts follow every record saved (a save that ends after Back came here).
class SettingsPresentationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bean context for each settings screen")
    Q_PROPERTY(AccountModel *accountModel READ accountModel CONSTANT)
    Q_PROPERTY(SettingsModel *settingsModel READ settingsModel CONSTANT)
    Q_PROPERTY(
        QList<IndicatorSettingsVO *> indicatorSettings READ indicatorSettingsObjects NOTIFY indicatorSettingsChanged)
    Q_PROPERTY(QString emailCount READ emailCount NOTIFY countsChanged)
    Q_PROPERTY(QString smsCount READ smsCount NOTIFY countsChanged)
    Q_PROPERTY(QString pushCount READ pushCount NOTIFY countsChanged)
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    static constexpr QLatin1String NONE_TEXT {"None"};
    static constexpr QLatin1String TWITTER_LOGOUT_TEXT {"Logged out of twitter successfully."};

    explicit SettingsPresentationModel(Beans &beans, QObject *parent = nullptr);
    SettingsPresentationModel(EventDispatcher &bus, AccountModel &accountModel, SettingsModel &settingsModel,
        IndicatorModel &indicatorModel, QObject *parent = nullptr);

    AccountModel *accountModel() const { return m_accountModel; }
    SettingsModel *settingsModel() const { return m_settingsModel; }
    const QList<QSharedPointer<IndicatorSettingsVO>> &indicatorSettings() const { return m_indicatorSettings; }
    QList<IndicatorSettingsVO *> indicatorSettingsObjects() const;
    QString emailCount() const { return m_emailCount; }
    QString smsCount() const { return m_smsCount; }
    QString pushCount() const { return m_pushCount; }
    QString version() const;

    // Post-construct step: the account (when none is loaded yet), the records and the counts,
    // which from then on follow the records saved.
    void init();
    // "0 → None", "1 indicator", "N indicators".
    static QString countText(qsizetype count);

    // A tap on a notification row, by the row's id: opens the notification settings in that
    // state; other ids open nothing.
    Q_INVOKABLE void onNotificationTypeClick(const QString &elementId);
    Q_INVOKABLE void onCustomOrderClick();
    // Inverts the account's custom-order flag, re-sorts the indicators and stores the account.
    Q_INVOKABLE void onOrderByDateClick();
    Q_INVOKABLE void onTwitterLogoutClick();

    void destroy();
    Q_INVOKABLE void tearDown() { destroy(); }

signals:
    void indicatorSettingsChanged();
    void countsChanged();

private:
    void computeCounts();
    void recordSaved(const QSharedPointer<IndicatorSettingsVO> &record);

    EventDispatcher *m_bus;
    QPointer<AccountModel> m_accountModel;
    QPointer<SettingsModel> m_settingsModel;
    QPointer<IndicatorModel> m_indicatorModel;
    QList<QSharedPointer<IndicatorSettingsVO>> m_indicatorSettings;
    QMetaObject::Connection m_savedListener;
    QString m_emailCount {NONE_TEXT};
    QString m_smsCount {NONE_TEXT};
    QString m_pushCount {NONE_TEXT};
};
