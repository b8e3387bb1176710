#pragma once

class Event;

// A command run by the command map: made anew for each event, executed once, dropped.
class Command
{
public:
    virtual ~Command() = default;
    virtual void execute(const Event &event) = 0;
};
