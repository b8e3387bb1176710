/*
 * Carries a screen request from whoever raises it to the view manager: its type picks the screen,
 * `data` goes to that screen and `transition` picks the slide.
 */
#pragma once

#include "platform/Event.h"

#include <QStringList>
#include <QVariant>

// A request for a screen. Always bubbling and cancelable; the view manager handles every type.
class NavigationEvent : public Event
{
public:
    static constexpr QLatin1String NAVIGATE_HOME {"navigateHome"};
    static constexpr QLatin1String NAVIGATE_ABOUT {"navigateAbout"};
    static constexpr QLatin1String NAVIGATE_TO_INDICATOR_DETAIL {"navigateToIndicatorDetail"};
    static constexpr QLatin1String NAVIGATE_TO_INDICATOR_TREND {"navigateToIndicatorTrend"};
    static constexpr QLatin1String NAVIGATE_TO_INDICATOR_TREND_OPTIONS {"navigateToIndicatorTrendOptions"};
    static constexpr QLatin1String NAVIGATE_TO_INDICATOR_DEFINITION {"navigateToIndicatorDefinition"};
    static constexpr QLatin1String NAVIGATE_SCHEDULE {"navigateSchedule"};
    static constexpr QLatin1String NAVIGATE_TO_INDICATOR_SCHEDULE {"navigateToIndicatorSchedule"};
    static constexpr QLatin1String NAVIGATE_SETTINGS {"navigateSettings"};
    static constexpr QLatin1String NAVIGATE_SETTINGS_CUSTOM_ORDER {"navigateSettingsCustomOrder"};
    static constexpr QLatin1String NAVIGATE_SETTINGS_DETAIL {"navigateSettingsDetail"};
    static constexpr QLatin1String NAVIGATE_BACK {"navigateBack"};

    // Slide directions, not event types, so types() leaves them out. The view manager may replace
    // the one given: a home request turns into a back slide once a screen is current.
    static constexpr QLatin1String TRANSITION_NEXT {"transitionNext"};
    static constexpr QLatin1String TRANSITION_BACK {"transitionBack"};

    // An empty transition means no slide.
    explicit NavigationEvent(const QString &type, QVariant data = {}, QString transition = TRANSITION_NEXT)
        : Event(type, true, true)
        , data(std::move(data))
        , transition(std::move(transition))
    {
    }

    // The view manager registers one bus listener for each type listed here. A new screen type
    // must be added both here and to its route table; with either one missing, the request brings
    // up no screen.
    static QStringList types()
    {
        return {NAVIGATE_HOME, NAVIGATE_ABOUT, NAVIGATE_TO_INDICATOR_DETAIL, NAVIGATE_TO_INDICATOR_TREND,
            NAVIGATE_TO_INDICATOR_TREND_OPTIONS, NAVIGATE_TO_INDICATOR_DEFINITION, NAVIGATE_SCHEDULE,
            NAVIGATE_TO_INDICATOR_SCHEDULE, NAVIGATE_SETTINGS, NAVIGATE_SETTINGS_CUSTOM_ORDER, NAVIGATE_SETTINGS_DETAIL,
            NAVIGATE_BACK};
    }

    // For NAVIGATE_SETTINGS_DETAIL the view manager also reads it as text and sets it as the
    // screen's state.
    QVariant data; // what the new screen needs (an IndicatorVO, a dbId, a notification kind)
    QString transition;
};
