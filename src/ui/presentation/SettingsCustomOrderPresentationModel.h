#pragma once

#include "model/IndicatorSettingsListModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AccountModel;
class EventDispatcher;
class IndicatorModel;
class SettingsModel;
struct Beans;

// The custom order screen's logic: the rows in their current order, the edit state with
// its header buttons, and Save, which numbers the rows, turns the custom order on and
// re-sorts the dashboard. Moving rows touches no record until Save.
class SettingsCustomOrderPresentationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bean context for each custom order screen")
    Q_PROPERTY(IndicatorSettingsListModel *indicatorSettings READ indicatorSettings CONSTANT)
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
public:
    static constexpr QLatin1String NORMAL {"normal"};
    static constexpr QLatin1String EDIT_ORDER {"editOrder"};

    explicit SettingsCustomOrderPresentationModel(Beans &beans, QObject *parent = nullptr);
    SettingsCustomOrderPresentationModel(EventDispatcher &bus, IndicatorModel &indicatorModel,
        SettingsModel &settingsModel, AccountModel &accountModel, QObject *parent = nullptr);
    ~SettingsCustomOrderPresentationModel() override;

    IndicatorSettingsListModel *indicatorSettings() { return &m_rows; }
    QString currentState() const { return m_currentState; }

    // Post-construct step: listens to the settings model's loads.
    void init();
    // Stops listening; from here on the model sends and stores nothing.
    void destroy();
    Q_INVOKABLE void tearDown() { destroy(); }

    Q_INVOKABLE void loadSettings();
    Q_INVOKABLE void onEditCustomerOrderClick();
    Q_INVOKABLE void onSaveOrderOrderClick();

signals:
    void currentStateChanged();

private:
    IndicatorSettingsListModel::SettingsList getIndicatorSettingsFromSortedSettings(
        const IndicatorSettingsListModel::SettingsList &sorted);
    void handleSettingsLoaded();

    EventDispatcher *m_bus;
    QPointer<IndicatorModel> m_indicatorModel;
    QPointer<SettingsModel> m_settingsModel;
    QPointer<AccountModel> m_accountModel;
    IndicatorSettingsListModel m_rows;
    QString m_currentState {NORMAL};
    quint64 m_loadListener = 0;
    bool m_handlingLoad = false;
};
