/*
 * Turns navigation requests from the bus into one screen at a time in the content area, with a
 * history for the way back. navigateTo() and navigateBack() first bring a running transition to
 * its end, then choose the screen, give it its data and call beginTransition(). From there m_phase
 * normally goes through Pending, Sliding (only with a slide), WaitingCreation and Fading back to
 * Idle, driven by a timer, two animations and the screen's creationComplete. start() must come
 * first, as it supplies the context and registry that the other steps read.
 */
#include "ViewManager.h"

#include "configuration/Context.h"
#include "events/NavigationEvent.h"
#include "events/StartUpEvent.h"
#include "navigation/Snapshot.h"
#include "platform/Diagnostics.h"
#include "views/SimpleView.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>

namespace {
// One row per request type that makes a screen (Back has its own road).
struct Route
{
    QLatin1String type;
    QLatin1String kind;
    bool ignoredOnItself; // ignored while its own kind is the current view name
    std::initializer_list<QLatin1String> backFrom; // current view names that turn the slide back
};

const Route *routeOf(const QString &type)
{
    using N = NavigationEvent;
    using V = ViewManager;
    // Static because the function returns a pointer into the table.
    static const Route routes[] = {
        {N::NAVIGATE_HOME, V::VIEW_HOME, false, {}},
        {N::NAVIGATE_ABOUT, V::VIEW_ABOUT, true, {}},
        {N::NAVIGATE_TO_INDICATOR_DETAIL, V::VIEW_INDICATOR_DETAIL, false, {}},
        {N::NAVIGATE_TO_INDICATOR_TREND, V::VIEW_INDICATOR_TREND, true, {}},
        {N::NAVIGATE_TO_INDICATOR_TREND_OPTIONS, V::VIEW_INDICATOR_TREND_OPTIONS, true, {}},
        {N::NAVIGATE_TO_INDICATOR_DEFINITION, V::VIEW_INDICATOR_DEFINITION, true, {}},
        {N::NAVIGATE_SCHEDULE, V::VIEW_RELEASE_CALENDAR, true,
            {V::VIEW_SETTINGS, V::VIEW_SETTINGS_CUSTOM_ORDER, V::VIEW_SETTINGS_DETAIL,
                V::VIEW_INDICATOR_RELEASE_SCHEDULE}},
        {N::NAVIGATE_TO_INDICATOR_SCHEDULE, V::VIEW_INDICATOR_RELEASE_SCHEDULE, true, {}},
        {N::NAVIGATE_SETTINGS, V::VIEW_SETTINGS, true, {V::VIEW_SETTINGS_CUSTOM_ORDER, V::VIEW_SETTINGS_DETAIL}},
        {N::NAVIGATE_SETTINGS_CUSTOM_ORDER, V::VIEW_SETTINGS_CUSTOM_ORDER, true, {}},
        {N::NAVIGATE_SETTINGS_DETAIL, V::VIEW_SETTINGS_DETAIL, true, {}},
    };
    for (const Route &r : routes) {
        if (r.type == type)
            return &r;
    }
    return nullptr;
}

// Lets init() and cleanUp() be optional in a screen; invoking a missing method would log a
// warning.
bool hasMethod(QObject *object, const char *signature)
{
    return object->metaObject()->indexOfMethod(signature) >= 0;
}
} // namespace

// A list shorter than the array still compiles and leaves empty names at its end, so the size must
// follow the list.
std::array<QLatin1String, 11> ViewManager::viewNames()
{
    return {VIEW_HOME, VIEW_ABOUT, VIEW_INDICATOR_DETAIL, VIEW_INDICATOR_TREND, VIEW_INDICATOR_TREND_OPTIONS,
        VIEW_INDICATOR_RELEASE_SCHEDULE, VIEW_INDICATOR_DEFINITION, VIEW_RELEASE_CALENDAR, VIEW_SETTINGS,
        VIEW_SETTINGS_CUSTOM_ORDER, VIEW_SETTINGS_DETAIL};
}

ViewManager::ViewManager(QQuickItem *parent)
    : QQuickItem(parent)
{
    setClip(true);
    m_deferred.setSingleShot(true);
    m_deferred.setInterval(0);
    connect(&m_deferred, &QTimer::timeout, this, &ViewManager::runTransition);

    m_snapshot = new Snapshot;
    // Ownership goes through the QObject parent, apart from the visual parent, so taking the
    // snapshot off display does not delete it.
    m_snapshot->setParent(this);

    m_slide = new QParallelAnimationGroup(this);
    m_loadingMove = new QPropertyAnimation(m_slide);
    m_loadingMove->setPropertyName("x");
    m_snapshotMove = new QPropertyAnimation(m_snapshot, "x", m_slide);
    m_slide->addAnimation(m_loadingMove);
    m_slide->addAnimation(m_snapshotMove);
    for (auto move : {m_loadingMove, m_snapshotMove})
        move->setEasingCurve(QEasingCurve::OutCubic);
    // Stopping an animation before its end does not emit finished, so the code that cuts a slide
    // or fade short has to call the next step itself.
    connect(m_slide, &QAbstractAnimation::finished, this, &ViewManager::placeScreen);

    m_fade = new QPropertyAnimation(this);
    m_fade->setPropertyName("opacity");
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setEasingCurve(QEasingCurve::Linear);
    connect(m_fade, &QAbstractAnimation::finished, this, &ViewManager::endTransition);
    setTransitionDuration(SLIDE_AND_FADE_MS);
}

ViewManager::~ViewManager()
{
    if (m_keyWindow)
        m_keyWindow->removeEventFilter(this);
    m_slide->stop();
    m_fade->stop();
    // Screens are children of this item and go with it; their models go first.
    m_displayedModel.reset();
}

void ViewManager::start(Context &context, ViewRegistry registry)
{
    m_context = &context;
    m_registry = std::move(registry);

    // Needs the context and registry set above. This home screen is kept for the manager's whole
    // life and shown again for each home request.
    m_dashboard = makeScreen(VIEW_HOME);

    QQmlComponent loading(qmlEngine(this), QUrl(QStringLiteral("qrc:/Brevanta/views/LoadingView.qml")));
    m_loadingView = qobject_cast<QQuickItem *>(loading.create(qmlContext(this)));
    // Navigation still works without a loading view; runTransition() then skips the slide.
    if (!m_loadingView) {
        diag(QStringLiteral("ViewManager: no loading view: %1").arg(loading.errorString()));
    } else {
        QQmlEngine::setObjectOwnership(m_loadingView, QQmlEngine::CppOwnership);
        m_loadingView->setParent(this);
        m_loadingView->setProperty("text", QString(STARTUP_TEXT));
        m_loadingView->setSize(size());
        m_loadingView->setParentItem(this);
    }

    EventDispatcher &bus = context.bus();
    for (const QString &type : NavigationEvent::types()) {
        // A request raised as a plain event of a navigation type counts as one with no
        // data and the default transition.
        bus.addEventListener(
            type,
            [this](const Event &event) {
                if (auto request = dynamic_cast<const NavigationEvent *>(&event))
                    navigateTo(*request);
                else
                    navigateTo(NavigationEvent(event.type()));
            },
            this);
    }
    bus.on(StartUpEvent::START_UP_COMPLETE, this, &ViewManager::navigateToFirstScreen);
}

void ViewManager::setCurrentViewName(const QString &name)
{
    if (m_currentViewName == name)
        return;
    m_currentViewName = name;
    emit currentViewNameChanged();
}

// One duration serves both stages: with 300, a transition takes 300 ms of slide, the wait for the
// screen, then 300 ms of fade.
void ViewManager::setTransitionDuration(int ms)
{
    m_duration = ms;
    m_loadingMove->setDuration(ms);
    m_snapshotMove->setDuration(ms);
    m_fade->setDuration(ms);
    emit transitionDurationChanged();
}

// Oldest first; the last entry is where Back leads.
QStringList ViewManager::historyKinds() const
{
    QStringList kinds;
    for (const HistoryEntry &e : m_history)
        kinds.append(e.kind);
    return kinds;
}

void ViewManager::navigateToFirstScreen()
{
    // The empty transition survives navigateTo() only because no screen is current yet, so the
    // first screen appears without a slide.
    navigateTo(NavigationEvent(NavigationEvent::NAVIGATE_HOME, {}, QString()));
}

void ViewManager::navigateTo(const NavigationEvent &event)
{
    if (event.type() == NavigationEvent::NAVIGATE_BACK) {
        navigateBack();
        return;
    }
    // A request for the kind already on display is dropped here if its route says so, before it
    // can touch the running transition or the history.
    const Route *route = routeOf(event.type());
    if (!route || (route->ignoredOnItself && m_currentViewName == route->kind))
        return;

    QString transition = event.transition;
    // The event's own transition is only a default. A schedule request slides back from the
    // settings screens, but forward from home; a home request slides back whenever a screen is
    // current.
    if (event.type() == NavigationEvent::NAVIGATE_HOME) {
        if (m_current)
            transition = NavigationEvent::TRANSITION_BACK;
    } else if (std::find(route->backFrom.begin(), route->backFrom.end(), m_currentViewName) != route->backFrom.end()) {
        transition = NavigationEvent::TRANSITION_BACK;
    }

    // Exactly one screen stays in the content area: a running transition ends before the next.
    finishTransition();
    // Taken after the running transition has ended and before the new one can resize the window or
    // clear the content.
    m_snapshot->capture(this);

    SimpleView *screen = event.type() == NavigationEvent::NAVIGATE_HOME ? m_dashboard.data() : makeScreen(route->kind);
    if (!screen)
        return;
    setCurrentViewName(route->kind);
    if (event.type() == NavigationEvent::NAVIGATE_SETTINGS_DETAIL)
        screen->setState(event.data.toString());
    // Must come before setCurrent(), which overwrites m_currentKind, and before setData(), because
    // a repeated home request uses the same screen object and its old data would be lost.
    if (m_current)
        m_history.append({m_currentKind, m_current->screenData()});
    setCurrent(screen, route->kind);
    // The data are in place before setUp() calls init(), which happens in a later step.
    screen->setData(event.data);
    beginTransition(transition);
}

void ViewManager::navigateBack()
{
    if (m_history.isEmpty())
        return;
    finishTransition();
    m_snapshot->capture(this);

    // Taken off the history and not put back, and the screen being left is not added. After home,
    // settings, detail the history is home, settings; Back shows settings and leaves home.
    const HistoryEntry entry = m_history.takeLast();
    // Back always builds anew, the dashboard too; only the data come back.
    SimpleView *screen = makeScreen(entry.kind);
    if (!screen)
        return;
    setCurrent(screen, entry.kind);
    screen->setScreenData(entry.data);
    setCurrentViewName(entry.kind);
    beginTransition(NavigationEvent::TRANSITION_BACK);
}

void ViewManager::setCurrent(SimpleView *screen, const QString &kind)
{
    // The kind is stored even when the screen object stays the same; only a different object
    // raises the signal.
    m_currentKind = kind;
    if (m_current == screen)
        return;
    m_current = screen;
    emit currentViewChanged();
}

SimpleView *ViewManager::makeScreen(const QString &kind)
{
    const ViewKind *entry = m_registry.find(kind);
    QQmlEngine *engine = qmlEngine(this);
    if (!entry || !engine) {
        diag(QStringLiteral("ViewManager: no screen of kind %1").arg(kind));
        return nullptr;
    }
    // A reference into the map, so a component created below is stored there, and each source is
    // loaded once however many screens are made from it.
    QQmlComponent *&component = m_components[entry->source];
    if (!component)
        component = new QQmlComponent(engine, entry->source, QQmlComponent::PreferSynchronous, this);

    // Creation is split so that the registry's properties are set before the screen's completion
    // handlers run.
    QObject *object = component->beginCreate(qmlContext(this));
    if (object) {
        object->setParent(this);
        for (auto it = entry->properties.cbegin(); it != entry->properties.cend(); ++it)
            object->setProperty(it.key().toUtf8(), it.value());
        component->completeCreate();
    }
    // Covers both a failed creation, where object is null and the delete does nothing, and a root
    // of the wrong type, which is deleted.
    auto screen = qobject_cast<SimpleView *>(object);
    if (!screen) {
        diag(QStringLiteral("ViewManager: %1 is not a screen: %2").arg(kind, component->errorString()));
        delete object;
        return nullptr;
    }
    // Keeps the QML garbage collector from deleting a screen that script has touched; tearDown()
    // decides when it goes.
    QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
    return screen;
}

void ViewManager::beginTransition(const QString &transition)
{
    const bool landscape
        = m_currentViewName == VIEW_INDICATOR_TREND || m_currentViewName == VIEW_INDICATOR_TREND_OPTIONS;
    // Done before the deferred step, so a needed resize is requested before runTransition() reads
    // the width for the slide.
    setAspectRatio(landscape ? LANDSCAPE : PORTRAIT);
    m_transition = transition;
    m_phase = Phase::Pending;
    m_deferred.start(); // the transition starts at the next turn of the event loop
}

void ViewManager::runTransition()
{
    // finishTransition() also calls this directly; the pending timer must not start the same
    // transition a second time.
    m_deferred.stop();
    // The old screen is torn down here, before the new one is placed, even if both are the same
    // home screen, which then gets a fresh model.
    clearContent();

    if (m_loadingView) {
        m_loadingView->setSize(size());
        m_loadingView->setOpacity(1);
        m_loadingView->setProperty("text", QString(LOADING_TEXT));
        m_loadingView->setEnabled(false); // takes no touch input, nor do its children
        m_loadingView->setParentItem(this);
    }
    m_snapshot->setVisible(false);
    m_snapshot->setX(0);
    m_snapshot->setParentItem(this);

    const qreal w = width();
    const bool back = m_transition == NavigationEvent::TRANSITION_BACK;
    const bool next = m_transition == NavigationEvent::TRANSITION_NEXT;
    emit transitionStarted(back || next ? m_transition : QString());
    // Without a slide, or without a loading view to slide, the screen is placed at once and the
    // Sliding phase is skipped.
    if ((!back && !next) || !m_loadingView) {
        if (m_loadingView)
            m_loadingView->setX(0);
        placeScreen();
        return;
    }
    m_phase = Phase::Sliding;
    m_loadingMove->setTargetObject(m_loadingView);
    // With a width of 400, a back transition brings the loading view from -400 to 0 and a next
    // transition from 400 to 0.
    m_loadingMove->setStartValue(back ? -w : w);
    m_loadingMove->setEndValue(0.0);
    m_loadingView->setX(back ? -w : w);
    m_snapshotMove->setStartValue(0.0);
    m_snapshotMove->setEndValue(back ? m_snapshot->width() : -m_snapshot->width());
    m_slide->start();
}

// Reached when the slide ends, at once when there is none, or early from finishTransition().
void ViewManager::placeScreen()
{
    m_slide->stop();
    if (m_snapshot->parentItem() == this)
        m_snapshot->setParentItem(nullptr);
    SimpleView *screen = m_current;
    if (!screen) {
        endTransition();
        return;
    }
    // Transparent while it is being set up, so the loading view stays in sight until fadeIn().
    screen->setOpacity(0);
    screen->setSize(size());
    screen->setParentItem(this);
    m_displayed = screen;
    m_phase = Phase::WaitingCreation;
    // Connected before setUp(), because the announcement there may arrive during that very call.
    // The single-shot connection keeps the re-used home screen from gathering one connection per
    // visit.
    m_creationWait
        = connect(screen, &SimpleView::creationComplete, this, &ViewManager::fadeIn, Qt::SingleShotConnection);
    setUp(screen);
}

void ViewManager::setUp(SimpleView *screen)
{
    // The container's part: a new presentation model each time, the screen's own
    // post-construct step, then creation complete (announced again for a re-used screen).
    if (const ViewKind *kind = m_registry.find(m_currentKind); kind && kind->model && m_context) {
        m_displayedModel = kind->model(*m_context);
        QQmlProperty model(screen, QStringLiteral("model"));
        if (model.isValid())
            model.write(QVariant::fromValue(m_displayedModel.get()));
    }
    // Runs after the model is written, so that init() can already use it.
    if (hasMethod(screen, "init()"))
        QMetaObject::invokeMethod(screen, "init");
    screen->announceCreationComplete();
}

// Entered through creationComplete or from finishTransition(). The loading view leaves only now,
// when the new screen is ready to take its place.
void ViewManager::fadeIn()
{
    SimpleView *screen = m_displayed;
    if (!screen)
        return;
    m_phase = Phase::Fading;
    screen->setVisible(true);
    if (m_loadingView && m_loadingView->parentItem() == this)
        m_loadingView->setParentItem(nullptr);
    m_fade->stop();
    m_fade->setTargetObject(screen);
    m_fade->start();
}

void ViewManager::endTransition()
{
    // Makes transitionFinished come once per transition, however many paths lead here.
    if (m_phase == Phase::Idle)
        return;
    m_phase = Phase::Idle;
    emit transitionFinished();
}

// Runs the remaining steps without waiting. Each test reads m_phase anew because the step before
// may have advanced it: from Pending, the cleared transition places the screen at once and leaves
// WaitingCreation, or Fading if the screen has already announced itself.
void ViewManager::finishTransition()
{
    if (m_phase == Phase::Idle)
        return;
    if (m_phase == Phase::Pending) {
        m_transition.clear();
        runTransition();
    }
    if (m_phase == Phase::Sliding)
        placeScreen();
    if (m_phase == Phase::WaitingCreation) {
        // A late announcement must not start a second fade.
        disconnect(m_creationWait);
        fadeIn();
    }
    m_fade->stop();
    // Stopping the fade midway would leave the screen partly transparent.
    if (m_displayed)
        m_displayed->setOpacity(1);
    endTransition();
}

void ViewManager::clearContent()
{
    // A separate list, because taking an item out changes the children while the loop runs. Items
    // only leave the display here; their QObject parent still owns them.
    const QList<QQuickItem *> items = childItems();
    for (QQuickItem *item : items) {
        item->setParentItem(nullptr);
        if (item == m_displayed) {
            tearDown(m_displayed);
            m_displayed = nullptr;
        }
    }
}

void ViewManager::tearDown(SimpleView *screen)
{
    // cleanUp() runs while the screen still has its model.
    if (hasMethod(screen, "cleanUp()"))
        QMetaObject::invokeMethod(screen, "cleanUp");
    // Later: the screen or its model may be the caller of the request that removes them.
    if (m_displayedModel)
        m_displayedModel.release()->deleteLater();
    // A home screen rebuilt by Back is a different object from m_dashboard and is deleted like any
    // other.
    if (screen != m_dashboard)
        screen->deleteLater();
}

void ViewManager::setAspectRatio(const QString &ratio)
{
    if (m_aspectRatio != ratio) {
        m_aspectRatio = ratio;
        emit aspectRatioChanged();
    }
    // Applied even for an unchanged ratio, since the item may have entered another window.
    applyAspectRatio();
}

void ViewManager::applyAspectRatio()
{
    // A desktop window turns by swapping its width and height.
    QQuickWindow *w = window();
    if (!w || m_aspectRatio.isEmpty())
        return;
    const bool landscape = m_aspectRatio == LANDSCAPE;
    // A 480 × 800 window becomes 800 × 480 for landscape; one already wider than high is left
    // alone.
    if ((w->width() > w->height()) != landscape)
        w->resize(w->height(), w->width());
}

void ViewManager::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The loading view is resized even while off display; other screens get their size when
    // placed.
    if (m_loadingView)
        m_loadingView->setSize(newGeometry.size());
    if (m_displayed)
        m_displayed->setSize(newGeometry.size());
}

void ViewManager::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // The filter follows the item: it leaves the old window before the new one, which is null when
    // the item leaves the scene, is stored.
    if (m_keyWindow)
        m_keyWindow->removeEventFilter(this);
    m_keyWindow = value.window;
    if (m_keyWindow) {
        m_keyWindow->installEventFilter(this);
        setAspectRatio(PORTRAIT); // placed on the stage
    }
}

bool ViewManager::isBackKey(const QKeyEvent &event) const
{
    // The desktop stands in for the hardware key with Escape and Alt+Left.
    return event.key() == Qt::Key_Back || event.key() == Qt::Key_Escape
        || (event.key() == Qt::Key_Left && event.modifiers() == Qt::AltModifier);
}

bool ViewManager::eventFilter(QObject *watched, QEvent *event)
{
    // With an empty history the key passes on to the window as usual.
    if (watched == m_keyWindow && event->type() == QEvent::KeyPress && !m_history.isEmpty()
        && isBackKey(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        // Calls navigateTo() directly, so bus listeners for navigateBack are not told of the key.
        navigateTo(NavigationEvent(NavigationEvent::NAVIGATE_BACK));
        return true; // no other listener sees it
    }
    return QQuickItem::eventFilter(watched, event);
}
