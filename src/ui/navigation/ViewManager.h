#pragma once

#include "navigation/ViewRegistry.h"
#include "views/SimpleView.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <memory>

class Context;
class NavigationEvent;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QQmlComponent;
class Snapshot;

// The content area: one screen at a time, made from its kind when a navigation request
// arrives, with the history of the screens left for Back, the slide and the fade between two
// screens, the orientation per screen, and the loading screen until start-up completes.
class ViewManager : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentViewName READ currentViewName WRITE setCurrentViewName NOTIFY currentViewNameChanged)
    Q_PROPERTY(SimpleView *currentView READ currentView NOTIFY currentViewChanged)
    Q_PROPERTY(QString aspectRatio READ aspectRatio NOTIFY aspectRatioChanged)
    Q_PROPERTY(
        int transitionDuration READ transitionDuration WRITE setTransitionDuration NOTIFY transitionDurationChanged)
public:
    static constexpr QLatin1String VIEW_HOME {"HomeView"};
    static constexpr QLatin1String VIEW_ABOUT {"AboutView"};
    static constexpr QLatin1String VIEW_INDICATOR_DETAIL {"IndicatorDetailView"};
    static constexpr QLatin1String VIEW_INDICATOR_TREND {"IndicatorTrendView"};
    static constexpr QLatin1String VIEW_INDICATOR_TREND_OPTIONS {"IndicatorTrendOptionsView"};
    static constexpr QLatin1String VIEW_INDICATOR_RELEASE_SCHEDULE {"IndicatorReleaseSchedule"};
    static constexpr QLatin1String VIEW_INDICATOR_DEFINITION {"IndicatorDefinitionView"};
    static constexpr QLatin1String VIEW_RELEASE_CALENDAR {"ReleaseCalendar"};
    static constexpr QLatin1String VIEW_SETTINGS {"SettingsView"};
    static constexpr QLatin1String VIEW_SETTINGS_CUSTOM_ORDER {"SettingsCustomOrderView"};
    static constexpr QLatin1String VIEW_SETTINGS_DETAIL {"SettingsDetailView"};
    static std::array<QLatin1String, 11> viewNames();

    static constexpr QLatin1String STARTUP_TEXT {
        "Please wait while the app initializes.  \nThis may take a few moments."};
    static constexpr QLatin1String LOADING_TEXT {"Loading...."};
    static constexpr QLatin1String PORTRAIT {"portrait"};
    static constexpr QLatin1String LANDSCAPE {"landscape"};
    static constexpr int SLIDE_AND_FADE_MS = 300;

    explicit ViewManager(QQuickItem *parent = nullptr);
    ~ViewManager() override;

    // Made with the window: builds the dashboard and the loading view, and binds the
    // navigation handlers on the context's bus. Needs the item to come from a QML engine.
    void start(Context &context, ViewRegistry registry);

    void navigateTo(const NavigationEvent &event);
    void navigateToFirstScreen();

    QString currentViewName() const { return m_currentViewName; }
    void setCurrentViewName(const QString &name);
    SimpleView *currentView() const { return m_current; }
    QString aspectRatio() const { return m_aspectRatio; }
    int transitionDuration() const { return m_duration; }
    void setTransitionDuration(int ms);

    // The kinds on the history, oldest first.
    QStringList historyKinds() const;
    bool isTransitionRunning() const { return m_phase != Phase::Idle; }
    // Brings a running transition to its end at once: the current screen shown, alone.
    void finishTransition();
    QQuickItem *loadingView() const { return m_loadingView; }
    SimpleView *dashboard() const { return m_dashboard; }

signals:
    void currentViewNameChanged();
    void currentViewChanged();
    void aspectRatioChanged();
    void transitionDurationChanged();
    void transitionStarted(const QString &transition); // the slide's transition text, empty for none
    void transitionFinished();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Phase { Idle, Pending, Sliding, WaitingCreation, Fading };
    struct HistoryEntry
    {
        QString kind;
        ScreenData data; // keeps the record it was opened with, for the screen that Back rebuilds
    };

    void navigateBack();
    SimpleView *makeScreen(const QString &kind);
    void setCurrent(SimpleView *screen, const QString &kind);
    void beginTransition(const QString &transition);
    void runTransition();
    void placeScreen();
    void fadeIn();
    void endTransition();
    void clearContent();
    void setUp(SimpleView *screen);
    void tearDown(SimpleView *screen);
    void setAspectRatio(const QString &ratio);
    void applyAspectRatio();
    bool isBackKey(const QKeyEvent &event) const;

    Context *m_context = nullptr;
    ViewRegistry m_registry;
    QHash<QUrl, QQmlComponent *> m_components;

    QString m_currentViewName;
    QString m_currentKind;
    QPointer<SimpleView> m_current;
    QPointer<SimpleView> m_displayed; // the screen in the content area
    std::unique_ptr<QObject> m_displayedModel;
    QList<HistoryEntry> m_history;
    QPointer<SimpleView> m_dashboard;
    QPointer<QQuickItem> m_loadingView;
    Snapshot *m_snapshot = nullptr;
    QString m_aspectRatio;
    QPointer<QQuickWindow> m_keyWindow;

    Phase m_phase = Phase::Idle;
    QString m_transition;
    QTimer m_deferred;
    QParallelAnimationGroup *m_slide = nullptr;
    QPropertyAnimation *m_loadingMove = nullptr;
    QPropertyAnimation *m_snapshotMove = nullptr;
    QPropertyAnimation *m_fade = nullptr;
    int m_duration = SLIDE_AND_FADE_MS;
    QMetaObject::Connection m_creationWait;
};
