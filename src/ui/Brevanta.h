#pragma once

#include "components/MainNavBar.h"
#include "components/PopupView.h"
#include "navigation/ViewManager.h"
#include "platform/IPopupView.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Context;
class QJSEngine;
class QQmlApplicationEngine;
class QQmlEngine;
class SocialSharing;

// The application object: the one window's members and app-wide values, reached from C++
// through instance() and from QML as the singleton `Brevanta`. Construction builds the bean
// context; load() creates the window and runs the creation-complete step, then application
// complete follows on the event loop, announced on the bus for the start-up controller.
class Brevanta : public QObject, public IPopupView
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem *actionBar READ actionBar WRITE setActionBar NOTIFY actionBarChanged)
    Q_PROPERTY(
        QQuickItem *contentContainer READ contentContainer WRITE setContentContainer NOTIFY contentContainerChanged)
    Q_PROPERTY(QString indicatorDBid READ indicatorDBid WRITE setIndicatorDBid NOTIFY indicatorDBidChanged)
    Q_PROPERTY(MainNavBar *mainNavBar READ mainNavBar WRITE setMainNavBar NOTIFY mainNavBarChanged)
    Q_PROPERTY(QQuickItem *popupAlert READ popupAlert WRITE setPopupAlert NOTIFY popupAlertChanged)
    Q_PROPERTY(PopupView *popupView READ popupView WRITE setPopupView NOTIFY popupViewChanged)
    Q_PROPERTY(bool testdata READ testdata WRITE setTestdata NOTIFY testdataChanged)
    Q_PROPERTY(ViewManager *viewManager READ viewManager WRITE setViewManager NOTIFY viewManagerChanged)
    Q_PROPERTY(double multiplier READ multiplier CONSTANT)
    Q_PROPERTY(double multiplier2 READ multiplier2 CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    static constexpr QLatin1String FACEBOOK_SUPPORT_LABEL {"SocialSharing.isFacebookSupported"};
    static constexpr int IDLE_THRESHOLD_SECONDS = 300;

    // Not default-constructible, so that QML takes the one instance through create().
    explicit Brevanta(QObject *parent);
    ~Brevanta() override;

    static Brevanta *instance() { return s_instance; }
    static Brevanta *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Creates the window and its members, then runs the creation-complete step.
    bool load(const QUrl &main = QUrl(QStringLiteral("qrc:/Brevanta/Main.qml")));

    Context &context() { return *m_context; }
    QQuickWindow *window() const { return m_window; }
    QQmlApplicationEngine *engine() const { return m_engine.get(); }
    // The social-sharing extension; none where the device does not offer it.
    SocialSharing *socialSharing() const { return m_socialSharing.get(); }

    QQuickItem *actionBar() const { return m_actionBar; }
    void setActionBar(QQuickItem *item);
    QQuickItem *contentContainer() const { return m_contentContainer; }
    void setContentContainer(QQuickItem *item);
    QString indicatorDBid() const { return m_indicatorDBid; }
    void setIndicatorDBid(const QString &dbId);
    MainNavBar *mainNavBar() const { return m_mainNavBar; }
    void setMainNavBar(MainNavBar *bar);
    QQuickItem *popupAlert() const { return m_popupAlert; }
    void setPopupAlert(QQuickItem *item);
    PopupView *popupView() const { return m_popupView; }
    void setPopupView(PopupView *view);
    bool testdata() const { return m_testdata; }
    void setTestdata(bool testdata);
    ViewManager *viewManager() const { return m_viewManager; }
    void setViewManager(ViewManager *manager);
    double multiplier() const { return m_multiplier; }
    double multiplier2() const { return m_multiplier; }
    QString version() const { return m_version; }

    // The overlay as the core reaches it.
    void open(const QString &kind, const QString &text, const QString &title = QString()) override;
    void close() override;

signals:
    void actionBarChanged();
    void contentContainerChanged();
    void indicatorDBidChanged();
    void mainNavBarChanged();
    void popupAlertChanged();
    void popupViewChanged();
    void testdataChanged();
    void viewManagerChanged();

private:
    void creationComplete();
    void applicationComplete();

    static inline Brevanta *s_instance = nullptr;

    const double m_multiplier;
    const QString m_version;
    QString m_indicatorDBid;
    bool m_testdata = false;
    std::unique_ptr<Context> m_context;
    std::unique_ptr<SocialSharing> m_socialSharing;
    // After the context, so the window and its screens go before the beans they use.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_actionBar;
    QPointer<QQuickItem> m_contentContainer;
    QPointer<MainNavBar> m_mainNavBar;
    QPointer<QQuickItem> m_popupAlert;
    QPointer<PopupView> m_popupView;
    QPointer<ViewManager> m_viewManager;
};
