/*
 * Drives a Context from outside, by events on its bus, and checks what it has wired up: commands
 * mapped to events, prototypes made by create and the popup that shows errors. The helper types
 * record what was done to them, so the tests need no look inside the Context.
 */
#include "configuration/Context.h"
#include "RecordingPopupView.h"
#include "events/CommandEvent.h"
#include "events/ErrorEvent.h"

#include <gtest/gtest.h>

namespace {
struct CountingCommand : Command
{
    // Static, because the command map makes the commands itself and the test never holds one; for
    // the same reason the test clears both before it dispatches.
    static inline int constructed = 0;
    static inline QList<QVariant> payloads;
    CountingCommand() { ++constructed; }
    void execute(const Event &event) override { payloads.append(static_cast<const CommandEvent &>(event).data); }
};

struct Prototype
{
    explicit Prototype(Beans &b)
        : beans(&b)
    {
    }
    void init() { initialised = true; }
    Beans *beans;
    bool initialised = false;
};
} // namespace

TEST(Context, CommandMapRunsANewCommandForEveryEvent)
{
    Context context;
    CountingCommand::constructed = 0;
    CountingCommand::payloads.clear();
    context.beans().eiCommandMap->mapEvent("testCommand", [] { return std::make_unique<CountingCommand>(); });

    context.bus().dispatchEvent(CommandEvent("testCommand", true));
    context.bus().dispatchEvent(CommandEvent("testCommand", false));

    EXPECT_EQ(CountingCommand::constructed, 2);
    EXPECT_EQ(CountingCommand::payloads, QList<QVariant>({true, false}));
}

TEST(Context, PrototypesAreNewInstancesInitialisedWithTheBeans)
{
    Context context;
    auto a = context.create<Prototype>();
    // Both are held at once, so equal addresses could only mean a shared instance.
    auto b = context.create<Prototype>();
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(a->initialised);
    EXPECT_EQ(a->beans, &context.beans());
}

TEST(Context, ErrorControllerIsWiredToTheOverlay)
{
    RecordingPopupView popup;
    Context context(&popup);
    context.bus().dispatchEvent(ErrorEvent(ErrorEvent::FATAL_ERROR_DOWNLOADING_DATA));
    ASSERT_EQ(popup.calls.size(), 1);
    EXPECT_EQ(popup.calls[0].text, "There was an error downloading data");
}
