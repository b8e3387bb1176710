/*
 * Marks the tapped tab and sends the matching navigation event; a tap with an unknown id does
 * nothing. The bar starts disabled, and the start-up event marks the home tab and enables it.
 */
#include "MainNavBar.h"

#include "events/DisplayBus.h"
#include "events/NavigationEvent.h"
#include "events/StartUpEvent.h"
#include "platform/EventDispatcher.h"

MainNavBar::MainNavBar(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void MainNavBar::componentComplete()
{
    QQuickItem::componentComplete();
    setEnabled(false);
}

void MainNavBar::listenTo(EventDispatcher &bus)
{
    bus.on(StartUpEvent::START_UP_COMPLETE, this, &MainNavBar::navigateToFirstScreen);
}

void MainNavBar::navigateToFirstScreen()
{
    mark(HOME_BTN);
    setEnabled(true);
}

void MainNavBar::onNavClick(const QString &buttonId)
{
    QString type;
    if (buttonId == HOME_BTN)
        type = NavigationEvent::NAVIGATE_HOME;
    else if (buttonId == SCHEDULE_BTN)
        type = NavigationEvent::NAVIGATE_SCHEDULE;
    else if (buttonId == SETTINGS_BTN)
        type = NavigationEvent::NAVIGATE_SETTINGS;
    else
        return;
    // Marked at once, before the view manager decides whether to switch.
    mark(buttonId);
    DisplayBus::dispatch(this, NavigationEvent(type));
}

void MainNavBar::mark(const QString &buttonId)
{
    // A second tap on the marked tab emits no change here, yet onNavClick still dispatches its
    // navigation event.
    if (m_marked == buttonId)
        return;
    m_marked = buttonId;
    emit markedChanged();
}
