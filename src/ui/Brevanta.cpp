/*
 * Brings up the application and keeps the window's members for C++ and QML to reach. The
 * constructor builds the bean context. load() then creates the window, finds its members by object
 * name, connects them to the context's event bus and runs the creation-complete step before it
 * returns. The application-complete step waits for the event loop. Members are held in guarded
 * pointers, so one whose item has been destroyed reads as null.
 */
#include "Brevanta.h"

#include "Kestrix/com/Utils.h"
#include "WindowFrameClock.h"
#include "components/MainNavBar.h"
#include "components/PopupAlertController.h"
#include "components/PopupView.h"
#include "configuration/Context.h"
#include "controllers/ApplicationController.h"
#include "events/DisplayBus.h"
#include "navigation/ViewManager.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/Diagnostics.h"
#include "platform/GreenThread.h"
#include "presentation/HeaderBarPresenter.h"
#include "sharing/SocialSharing.h"
#include "style/Density.h"
#include "style/StyleManager.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

// The multiplier and the version are read once and stored in const fields, which is what allows
// their properties to be CONSTANT. The density must therefore be settled before this object is
// built.
Brevanta::Brevanta(QObject *parent)
    : QObject(parent)
    , m_multiplier(Density::instance().multiplier())
    , m_version(Utils::GetVersion())
{
    // Set before the context is built, so code that runs during the context's construction already
    // gets this object from instance().
    Q_ASSERT(!s_instance);
    s_instance = this;
    m_context = std::make_unique<Context>(this);
}

Brevanta::~Brevanta()
{
    // Both are released here rather than by member destruction, so instance() still answers while
    // QML items and beans are being torn down.
    m_engine.reset();
    m_context.reset();
    // Clears the pointer only if it is this object's own; with asserts compiled out, a later
    // instance may have replaced it.
    if (s_instance == this)
        s_instance = nullptr;
}

// The QML engine calls this to obtain the singleton. It hands out the existing object, so the C++
// side must have constructed it before any QML that names it is loaded.
Brevanta *Brevanta::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT(s_instance);
    // Without this the engine would own the singleton and delete it on its own destruction, which
    // happens inside this object's destructor.
    QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

bool Brevanta::load(const QUrl &main)
{
    StyleManager::instance(); // registers the style sheet's fonts before any text is laid out
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // The module's own qmldir, so that a file in one folder finds the types of the others.
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->load(main);
    const QList<QObject *> roots = m_engine->rootObjects();
    // A main file that failed to load leaves no roots, and a root that is not a window fails the
    // cast. Both end as null and take the same exit.
    m_window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!m_window) {
        diag(QStringLiteral("Brevanta: the window could not be created from %1").arg(main.toString()));
        return false;
    }
    // The history processing works between the window's frames.
    GreenThread::setAppFrameClock(new WindowFrameClock(m_window, this));
    // The lookups go through the setters so that QML bindings are told. A name that is not found
    // gives null: the action bar, content container and alert may be absent, the three members
    // tested below may not.
    setActionBar(m_window->findChild<QQuickItem *>(QStringLiteral("actionBar")));
    setContentContainer(m_window->findChild<QQuickItem *>(QStringLiteral("contentContainer")));
    setMainNavBar(m_window->findChild<MainNavBar *>(QStringLiteral("mainNavBar")));
    setPopupAlert(m_window->findChild<QQuickItem *>(QStringLiteral("popupAlert")));
    setPopupView(m_window->findChild<PopupView *>(QStringLiteral("popupView")));
    setViewManager(m_window->findChild<ViewManager *>(QStringLiteral("viewManager")));
    // Tested before anything is attached to the bus, since the code below uses the view manager
    // and the tab bar without further checks.
    if (!m_viewManager || !m_mainNavBar || !m_popupView) {
        diag(QStringLiteral("Brevanta: the window lacks its view manager, tab bar or overlay"));
        return false;
    }

    EventDispatcher &bus = m_context->bus();
    DisplayBus::attach(m_window, bus);
    // "startUpComplete" reaches the header bar, then the view manager, then the tab bar.
    if (auto *header = m_actionBar ? m_actionBar->property("presenter").value<HeaderBarPresenter *>() : nullptr)
        header->attach(bus, *m_context->beans().indicatorModel, *m_context->beans().scheduleModel);
    m_viewManager->start(*m_context, ViewRegistry::standard());
    m_mainNavBar->listenTo(bus);
    if (auto *alert = m_popupAlert ? m_popupAlert->property("controller").value<PopupAlertController *>() : nullptr)
        alert->attach(bus);

    // Must follow the view manager's start, because this step may set the current view name.
    creationComplete();
    // Runs once the event loop turns, so the caller has load()'s result before start-up is
    // announced. The timer is tied to this object and lapses with it.
    QTimer::singleShot(0, this, &Brevanta::applicationComplete);
    return true;
}

void Brevanta::creationComplete()
{
    if (!SocialSharing::isSupported())
        return;
    m_socialSharing = std::make_unique<SocialSharing>();
    const bool facebook = m_socialSharing->isFacebookSupported();
    Utils::LogError(
        FACEBOOK_SUPPORT_LABEL + QStringLiteral(" : ") + (facebook ? QStringLiteral("true") : QStringLiteral("false")));
    if (facebook)
        m_socialSharing->initFacebook(DeploymentSettings::value(QStringLiteral("facebookAppId")), QString());
    // The header shows the dashboard's header while start-up runs.
    m_viewManager->setCurrentViewName(ViewManager::VIEW_HOME);
}

// The idle settings come before the event, so its listeners already run under them. The threshold
// of 300 seconds is five minutes.
void Brevanta::applicationComplete()
{
    Device::instance().setSystemIdleMode(QStringLiteral("normal"));
    Device::instance().setIdleThreshold(IDLE_THRESHOLD_SECONDS);
    // No scaling and top-left alignment are what a desktop window does anyway.
    m_context->bus().dispatchEvent(Event(ApplicationController::APPLICATION_COMPLETE));
}

// Before load() has set the overlay, the text goes to the diagnostics instead of being dropped.
void Brevanta::open(const QString &kind, const QString &text, const QString &title)
{
    if (m_popupView)
        m_popupView->open(kind, text, title);
    else
        diag(QStringLiteral("Brevanta: no overlay yet for \"%1\"").arg(text));
}

void Brevanta::close()
{
    if (m_popupView)
        m_popupView->close();
}

// Like the setters below, it signals only a real change, so writing the same value back from a
// binding ends there. If the old item was destroyed, the guarded pointer already equals null, and
// setting null emits nothing.
void Brevanta::setActionBar(QQuickItem *item)
{
    if (m_actionBar == item)
        return;
    m_actionBar = item;
    emit actionBarChanged();
}

void Brevanta::setContentContainer(QQuickItem *item)
{
    if (m_contentContainer == item)
        return;
    m_contentContainer = item;
    emit contentContainerChanged();
}

// Chart models read this id through a callback to instance(), so they get the value current at the
// moment they ask.
void Brevanta::setIndicatorDBid(const QString &dbId)
{
    if (m_indicatorDBid == dbId)
        return;
    m_indicatorDBid = dbId;
    emit indicatorDBidChanged();
}

void Brevanta::setMainNavBar(MainNavBar *bar)
{
    if (m_mainNavBar == bar)
        return;
    m_mainNavBar = bar;
    emit mainNavBarChanged();
}

void Brevanta::setPopupAlert(QQuickItem *item)
{
    if (m_popupAlert == item)
        return;
    m_popupAlert = item;
    emit popupAlertChanged();
}

void Brevanta::setPopupView(PopupView *view)
{
    if (m_popupView == view)
        return;
    m_popupView = view;
    emit popupViewChanged();
}

void Brevanta::setTestdata(bool testdata)
{
    if (m_testdata == testdata)
        return;
    m_testdata = testdata;
    emit testdataChanged();
}

void Brevanta::setViewManager(ViewManager *manager)
{
    if (m_viewManager == manager)
        return;
    m_viewManager = manager;
    emit viewManagerChanged();
}
