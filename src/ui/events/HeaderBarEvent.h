#pragma once

#include "model/HeaderBarModel.h"
#include "platform/Event.h"

#include <QVariant>

// The header bar's button events and a screen's request to replace header buttons.
class HeaderBarEvent : public Event
{
public:
    static constexpr QLatin1String EDIT_CLICK {"editClick"};
    static constexpr QLatin1String OPTIONS_CLICK {"optionsClick"};
    static constexpr QLatin1String DONE_CLICK {"doneClick"};
    static constexpr QLatin1String SAVE_CLICK {"saveClick"};
    static constexpr QLatin1String SET_CUSTOM_STATE {"setCustomState"};

    // Always bubbling and cancelable; the third argument exists for callers that pass one and is ignored.
    explicit HeaderBarEvent(const QString &type, QVariant data = {}, bool /*ignored*/ = false)
        : Event(type, true, true)
        , data(std::move(data))
    {
    }
    HeaderBarEvent(const QString &type, const HeaderBarModel &model)
        : HeaderBarEvent(type, QVariant::fromValue(model))
    {
    }

    QVariant data;
};
