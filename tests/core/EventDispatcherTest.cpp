/*
 * Pins down how EventDispatcher delivers events: listener order, nested dispatch, typed and plain
 * bindings, and removal by id or by the owner's destruction. Most tests bind listeners that append
 * to a shared string list and then compare the whole list, so a missing, extra or misplaced call
 * shows up. Dispatch is synchronous, which is why the list can be compared as soon as
 * dispatchEvent() returns.
 */
#include "platform/EventDispatcher.h"
#include "events/AccountEvent.h"
#include "events/IndicatorEvent.h"
#include "events/SettingEvent.h"
#include "events/StartUpEvent.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Owner for the member function bindings. The log pointer must be set before an event is
// dispatched, since both handlers use it unchecked.
struct Recorder : QObject
{
    QStringList *log = nullptr;
    void onLoadConfig(const StartUpEvent &e) { log->append("typed:" + e.type()); }
    void onPlain() { log->append("plain"); }
};
} // namespace

TEST(EventDispatcher, RunsListenersInBindingOrderAndNestedDispatchFirst)
{
    EventDispatcher bus;
    QStringList log;
    bus.addEventListener("outer", [&](const Event &) {
        log << "outer-1 start";
        // The inner dispatch runs to its end before this listener goes on, so both "inner" lines
        // fall between the start and end lines, and "outer-2" waits for all of them.
        bus.dispatchEvent(Event("inner"));
        log << "outer-1 end";
    });
    bus.addEventListener("outer", [&](const Event &) { log << "outer-2"; });
    bus.addEventListener("inner", [&](const Event &) { log << "inner-1"; });
    bus.addEventListener("inner", [&](const Event &) { log << "inner-2"; });

    bus.dispatchEvent(Event("outer"));

    EXPECT_EQ(log, QStringList({"outer-1 start", "inner-1", "inner-2", "outer-1 end", "outer-2"}));
}

TEST(EventDispatcher, TypedBindingTakesTheEventOrNothing)
{
    EventDispatcher bus;
    QStringList log;
    Recorder r;
    r.log = &log;
    bus.on<StartUpEvent>(StartUpEvent::LOAD_CONFIG, &r, &Recorder::onLoadConfig);
    // The same type and owner may be bound twice: once to a handler that takes the concrete event,
    // once to one without parameters. Both run, in binding order.
    bus.on(StartUpEvent::LOAD_CONFIG, &r, &Recorder::onPlain);

    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_CONFIG));

    EXPECT_EQ(log, QStringList({"typed:loadConfig", "plain"}));
}

TEST(EventDispatcher, ListenerOfDestroyedOwnerIsSkipped)
{
    EventDispatcher bus;
    QStringList log;
    auto r = std::make_unique<Recorder>();
    r->log = &log;
    bus.on(StartUpEvent::LOAD_CONFIG, r.get(), &Recorder::onPlain);
    // Destroys the owner without removing its listener. The bus must notice this itself, or the
    // dispatch would call into a dead object.
    r.reset();

    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_CONFIG));

    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(bus.hasEventListener(StartUpEvent::LOAD_CONFIG));
}

TEST(EventDispatcher, ListenerRemovedDuringDispatchIsNotCalledAfterwards)
{
    EventDispatcher bus;
    QStringList log;
    // Declared ahead of the first listener, which captures it by reference: the id is known only
    // once the second listener has been added.
    EventDispatcher::ListenerId second = 0;
    bus.addEventListener("t", [&](const Event &) {
        log << "first";
        bus.removeEventListener(second);
    });
    second = bus.addEventListener("t", [&](const Event &) { log << "second"; });
    bus.addEventListener("t", [&](const Event &) { log << "third"; });

    bus.dispatchEvent(Event("t"));
    // The repeated dispatch shows that the removal lasts and that "third" was not disturbed by it.
    bus.dispatchEvent(Event("t"));

    EXPECT_EQ(log, QStringList({"first", "third", "first", "third"}));
}

TEST(EventDispatcher, EventsOnAModelReachOnlyItsOwnListeners)
{
    EventDispatcher bus;
    EventDispatcher model; // a model is its own dispatcher
    int busCalls = 0, modelCalls = 0;
    bus.addEventListener(SettingEvent::SETTING_LOADED, [&](const Event &) { ++busCalls; });
    bus.addEventListener(AccountEvent::ACCOUNT_LOADED, [&](const Event &) { ++busCalls; });
    model.addEventListener(SettingEvent::SETTING_LOADED, [&](const Event &) { ++modelCalls; });

    const SettingEvent loaded(SettingEvent::SETTING_LOADED);
    // Without this the zero count on the bus would prove little: even an event marked as bubbling
    // stays with the dispatcher it was sent to.
    ASSERT_TRUE(loaded.bubbles());
    model.dispatchEvent(loaded);
    // The model has no listener for this type, so the event goes nowhere and modelCalls stays at
    // 1.
    model.dispatchEvent(AccountEvent(AccountEvent::ACCOUNT_LOADED, nullptr));

    EXPECT_EQ(busCalls, 0);
    EXPECT_EQ(modelCalls, 1);
}

TEST(Events, ConstantsCarryTheirTypeStrings)
{
    // The values that differ from their constant's words.
    EXPECT_EQ(QString(IndicatorEvent::UPDATE_LOCAL_INDICATORS), "updateIndicators");
    EXPECT_EQ(QString(StartUpEvent::START_UP_COMPLETE), "startUpComplete");
    EXPECT_FALSE(IndicatorEvent(IndicatorEvent::UPDATE_REMOTE_INDICATORS).bubbles());
}
