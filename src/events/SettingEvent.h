/*
 * Announces by type alone that settings were loaded or that their view is to open or close; it
 * bubbles by default.
 */
#pragma once

#include "platform/Event.h"

class SettingEvent : public Event
{
public:
    static constexpr QLatin1String SETTING_LOADED {"settingLoaded"};
    static constexpr QLatin1String OPEN_SETTINGS_VIEW {"openSettingsView"};
    static constexpr QLatin1String CLOSE_SETTINGS_VIEW {"closeSettingsView"};

    explicit SettingEvent(const QString &type, bool bubbles = true, bool cancelable = false)
        : Event(type, bubbles, cancelable)
    {
    }
};
