/*
 * Decides what the header bar shows and turns taps on it into bus events. A new view name picks a
 * row of a fixed table for the title and both buttons; a custom state event may then replace the
 * buttons, and a changed indicator index may replace the title. Taps have no effect until attach()
 * has supplied the bus and the start-up event has enabled the bar. A manual refresh runs from the
 * refresh icon to the schedule-complete event, with flags that also cover a result arriving during
 * the starting dispatch.
 */
#include "HeaderBarPresenter.h"

#include "events/IndicatorEvent.h"
#include "events/NavigationEvent.h"
#include "events/PopupAlertEvent.h"
#include "events/ScheduleEvent.h"
#include "events/StartUpEvent.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "platform/Clock.h"
#include "style/Density.h"
#include "utils/CommonFunctions.h"

#include <QFile>
#include <QUrl>

namespace {
// Stands for the platform's back button in the layout table.
constexpr QLatin1String OS_BACK {"osBack"};

// One row of the layout table, filled by position, so the field order must match the rows below.
// The members only refer to string literals, which live as long as the program.
struct ViewLayout
{
    QLatin1String viewName;
    QLatin1String titleElement;
    QLatin1String titleText; // for the title label; empty for the logo and the indicator titles
    QLatin1String navigation;
    QLatin1String action;
};

using P = HeaderBarPresenter;
constexpr QLatin1String NONE {""};
// Markers that layOut() replaces with a title built from the current indicator. The leading
// control character keeps them distinct from any plain title in the table. A hex escape runs on
// through every following hex digit, so the letter after \x01 must not be a to f; "i" and "o" end
// it correctly.
constexpr QLatin1String INDICATOR_TITLE {"\x01indicator"};
constexpr QLatin1String INDICATOR_OPTIONS_TITLE {"\x01options"};

// The view names must equal the names set through setCurrentViewName() exactly, otherwise the bar
// keeps its former layout.
const ViewLayout LAYOUTS[] = {
    {QLatin1String("HomeView"), P::HEADER_LOGO, NONE, P::INFO_ICON, P::REFRESH_ICON},
    {QLatin1String("AboutView"), P::TITLE_LABEL, QLatin1String("About"), NONE, P::DONE_BUTTON},
    {QLatin1String("IndicatorDetailView"), P::TITLE_LABEL, QLatin1String("Details"), OS_BACK, NONE},
    {QLatin1String("IndicatorTrendView"), P::TITLE_LABEL, INDICATOR_TITLE, OS_BACK, NONE},
    {QLatin1String("IndicatorTrendOptionsView"), P::TITLE_LABEL, INDICATOR_OPTIONS_TITLE, NONE, P::DONE_BUTTON},
    {QLatin1String("IndicatorDefinitionView"), P::TITLE_LABEL, QLatin1String("Indicator Details"), OS_BACK, NONE},
    {QLatin1String("ReleaseCalendar"), P::TITLE_LABEL, QLatin1String("Release Schedule"), NONE, NONE},
    {QLatin1String("IndicatorReleaseSchedule"), P::TITLE_LABEL, QLatin1String("Release Schedule"), OS_BACK, NONE},
    {QLatin1String("SettingsView"), P::TITLE_LABEL, QLatin1String("Settings"), NONE, NONE},
    {QLatin1String("SettingsCustomOrderView"), P::TITLE_LABEL, QLatin1String("Custom Order"), OS_BACK, P::EDIT_BUTTON},
    {QLatin1String("SettingsDetailView"), P::TITLE_LABEL, QLatin1String("Notifications"), P::CANCEL_BUTTON,
        P::SAVE_BUTTON},
};
} // namespace

HeaderBarPresenter::HeaderBarPresenter(QObject *parent)
    : QObject(parent)
{
}

// May be called again with other objects: the former bus listeners and the former index connection
// are dropped first, so each handler stays bound once. The models are held by QPointer and read as
// null once destroyed, but the bus is a plain pointer and must outlive its use here.
void HeaderBarPresenter::attach(EventDispatcher &bus, IndicatorModel &indicatorModel, ScheduleModel &scheduleModel)
{
    if (m_bus)
        m_bus->removeListenersOf(this);
    m_bus = &bus;
    m_indicatorModel = &indicatorModel;
    m_scheduleModel = &scheduleModel;
    bus.on(StartUpEvent::START_UP_COMPLETE, this, &HeaderBarPresenter::navigateToFirstScreen);
    bus.on<HeaderBarEvent>(HeaderBarEvent::SET_CUSTOM_STATE, this, &HeaderBarPresenter::onSetCustomState);
    bus.on(ScheduleEvent::REMOTE_SCHEDULE_UPDATE_COMPLETE, this, &HeaderBarPresenter::showRefreshButton);
    // On the first call the connection is still empty and this does nothing. Later it stops the
    // former model from retitling the bar.
    disconnect(m_indexWatch);
    m_indexWatch = connect(
        &indicatorModel, &IndicatorModel::currentIndicatorIndexChanged, this, &HeaderBarPresenter::retitleForIndicator);
}

void HeaderBarPresenter::setCurrentViewName(const QString &name)
{
    // Setting the same name again returns early, so it does not reset a custom state the screen
    // has set.
    if (name == m_currentViewName)
        return;
    m_currentViewName = name;
    // The areas are laid out before the name signal goes out, so its receivers already see the
    // elements of the new view.
    layOut(name);
    emit currentViewNameChanged();
}

// Overwrites the title and both button areas, so a custom state lasts until the next known view
// name. A screen's own custom state therefore has to arrive after its name.
void HeaderBarPresenter::layOut(const QString &viewName)
{
    const ViewLayout *layout = nullptr;
    for (const ViewLayout &l : LAYOUTS)
        if (l.viewName == viewName)
            layout = &l;
    if (!layout)
        return; // a name without a layout leaves the bar as it is

    // Only the back placeholder depends on the platform; other elements pass through unchanged.
    auto resolve = [this](QLatin1String element) { return element == OS_BACK ? osBackButton() : QString(element); };
    m_titleElement = layout->titleElement;
    if (layout->titleText == INDICATOR_TITLE || layout->titleText == INDICATOR_OPTIONS_TITLE)
        m_titleText = indicatorTitle(layout->titleText == INDICATOR_OPTIONS_TITLE);
    else
        m_titleText = layout->titleText;
    m_navigationElement = resolve(layout->navigation);
    m_actionElement = resolve(layout->action);
    // The Save button keeps the enabled flag of the last custom state.
    emit areasChanged();
}

// A trend or options screen sets the index once it has its indicator, after its view name
// came: only the title follows, the buttons keep any custom state.
void HeaderBarPresenter::retitleForIndicator()
{
    if (m_currentViewName == QLatin1String("IndicatorTrendView"))
        m_titleText = indicatorTitle(false);
    else if (m_currentViewName == QLatin1String("IndicatorTrendOptionsView"))
        m_titleText = indicatorTitle(true);
    else
        return;
    emit areasChanged();
}

QString HeaderBarPresenter::indicatorTitle(bool options) const
{
    if (!options)
        return currentIndicatorTitle();
    // Without an indicator the whole title is empty, rather than a lone " Options".
    return hasCurrentIndicator() ? currentIndicatorTitle() + QLatin1String(" Options") : QString();
}

// An index outside the list (the list was replaced while a detail screen was open) gives an empty title.
bool HeaderBarPresenter::hasCurrentIndicator() const
{
    if (!m_indicatorModel)
        return false;
    const int index = m_indicatorModel->currentIndicatorIndex();
    // With three indicators, indexes 0 to 2 pass while -1 and 3 fail; an empty list fails for
    // every index.
    return index >= 0 && index < m_indicatorModel->count();
}

QString HeaderBarPresenter::currentIndicatorTitle() const
{
    return hasCurrentIndicator() ? m_indicatorModel->indicators().at(m_indicatorModel->currentIndicatorIndex())->title()
                                 : QString();
}

QString HeaderBarPresenter::osBackButton() const
{
    return android() ? QString(BACK_BUTTON) : QString(BACK_BUTTON_IOS);
}

bool HeaderBarPresenter::android() const
{
    return CommonFunctions::getOS() == QLatin1String("ANDROID");
}

void HeaderBarPresenter::onSetCustomState(const HeaderBarEvent &event)
{
    // The two lists are handled independently: an empty list leaves its area as it is, a filled
    // one replaces it.
    const HeaderBarModel model = event.data.value<HeaderBarModel>();
    if (!model.actionContent.isEmpty()) {
        m_actionElement.clear();
        // "none" first leaves the action area empty; otherwise the last entry's element remains.
        if (model.actionContent.first() != HeaderBarModel::NONE)
            for (const QString &kind : model.actionContent)
                m_actionElement = elementForKind(kind);
    }
    if (!model.navigationContent.isEmpty()) {
        m_navigationElement.clear();
        // Each entry overwrites the one before, so the last decides: a cancel button followed by
        // "none" ends with an empty area.
        for (const QString &kind : model.navigationContent)
            m_navigationElement = elementForKind(kind);
    }
    emit areasChanged();
}

// The element of one button kind; "none" and unknown kinds give an empty element.
QString HeaderBarPresenter::elementForKind(const QString &kind)
{
    // Both save kinds give the same element and differ only in the flag set here. Since
    // saveEnabled notifies through areasChanged, the caller has to emit that signal afterwards.
    if (kind == HeaderBarModel::ENABLED_SAVE_BUTTON || kind == HeaderBarModel::DISABLED_SAVE_BUTTON) {
        m_saveEnabled = kind == HeaderBarModel::ENABLED_SAVE_BUTTON;
        return SAVE_BUTTON;
    }
    for (QLatin1String element : {BACK_BUTTON, CANCEL_BUTTON, DONE_BUTTON, EDIT_BUTTON, OPTIONS_BUTTON})
        if (kind == element)
            return element;
    return {};
}

void HeaderBarPresenter::navigateToFirstScreen()
{
    // A repeated start-up event changes nothing, and nothing here disables the bar again.
    if (m_enabled)
        return;
    m_enabled = true;
    emit enabledChanged();
}

QString HeaderBarPresenter::iconSource(const QString &fileName)
{
    const QString url = Density::instance().image(fileName);
    // QFile does not read qrc URLs, so the URL's path gets a colon in front: qrc:/a/b.png has the
    // path /a/b.png and is looked up as :/a/b.png.
    return QFile::exists(QUrl(url).path().prepend(QLatin1Char(':'))) ? url : QString();
}

void HeaderBarPresenter::tap(const QString &element)
{
    // Accepts only what is on the bar at this moment, so a tap that arrives after the layout
    // changed is dropped. The separate empty check is there because an area without a button holds
    // an empty string and would compare equal.
    if (!m_enabled || !m_bus || element.isEmpty() || (element != m_navigationElement && element != m_actionElement))
        return;
    // Cancel navigates back just like the back buttons and raises no event of its own, so a screen
    // is not told that its edits were dropped.
    if (element == BACK_BUTTON || element == BACK_BUTTON_IOS || element == CANCEL_BUTTON)
        navigate(NavigationEvent::NAVIGATE_BACK);
    else if (element == INFO_ICON)
        navigate(NavigationEvent::NAVIGATE_ABOUT);
    else if (element == REFRESH_ICON)
        startRefresh();
    else if (element == OPTIONS_BUTTON)
        m_bus->dispatchEvent(HeaderBarEvent(HeaderBarEvent::OPTIONS_CLICK));
    else if (element == EDIT_BUTTON)
        m_bus->dispatchEvent(HeaderBarEvent(HeaderBarEvent::EDIT_CLICK));
    else if (element == DONE_BUTTON)
        m_bus->dispatchEvent(HeaderBarEvent(HeaderBarEvent::DONE_CLICK));
    else if (element == SAVE_BUTTON && m_saveEnabled)
        m_bus->dispatchEvent(HeaderBarEvent(HeaderBarEvent::SAVE_CLICK));
}

void HeaderBarPresenter::navigate(QLatin1String type)
{
    // Uses the bus unchecked and relies on tap() having tested it.
    m_bus->dispatchEvent(NavigationEvent(type));
}

void HeaderBarPresenter::startRefresh()
{
    // While a refresh is under way the icon ignores taps, so a second download is not started from
    // here.
    if (!m_refreshListening)
        return;
    // The loader popup must go out before the update request: that request may finish within its
    // own dispatch, and the loader would then follow the result message.
    m_bus->dispatchEvent(PopupAlertEvent(PopupAlertEvent::SHOW_POPUP_ALERT_WITH_LOADER,
        QSharedPointer<PopupAlertVO>::create(QString(UPDATING_TEXT)), true));
    // These flags let showRefreshButton() report that it ran inside the dispatch below. If it did,
    // m_resultDuringStart is true and the state it left, listening and not updating, stands. If
    // not, the flag stays false and listening is switched off until the schedule event comes.
    m_startingRefresh = true;
    m_resultDuringStart = false;
    m_bus->dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_REMOTE_INDICATORS, true));
    m_startingRefresh = false;
    // A download chain that ended inside that dispatch has shown its result already;
    // going deaf now would leave the icon dead for the rest of the run.
    if (m_resultDuringStart)
        return;
    if (m_indicatorModel)
        m_indicatorModel->setIsUpdating(true);
    setRefreshListening(false);
}

// Runs on every schedule-complete event, whether or not a tap here began the update, so the result
// popup appears in both cases.
void HeaderBarPresenter::showRefreshButton()
{
    if (m_startingRefresh)
        m_resultDuringStart = true;
    if (m_indicatorModel)
        m_indicatorModel->setIsUpdating(false);
    // Updating and listening are restored before the popup is dispatched, so its listeners find
    // the refresh already ended.
    setRefreshListening(true);
    // An error in either model gives the error text; a model that no longer exists counts as
    // having none.
    const bool failed = (m_indicatorModel && m_indicatorModel->hasDataLoadError())
        || (m_scheduleModel && m_scheduleModel->hasDataLoadError());
    const QString text = failed ? QString(ERROR_TEXT) : SUCCESS_TEXT + CommonFunctions::DateFormatBetter(Clock::now());
    if (m_bus)
        m_bus->dispatchEvent(PopupAlertEvent(
            PopupAlertEvent::SHOW_POPUP_ALERT, QSharedPointer<PopupAlertVO>::create(text, QStringLiteral("OK")), true));
}

void HeaderBarPresenter::setRefreshListening(bool listening)
{
    // Signals real changes only: a result that arrives during the start finds the flag still true
    // and emits nothing.
    if (m_refreshListening == listening)
        return;
    m_refreshListening = listening;
    emit refreshListeningChanged();
}
