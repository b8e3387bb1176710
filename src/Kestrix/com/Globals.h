#pragma once

class QTimer;

struct Globals
{
    // How long a notice stays open, in milliseconds.
    static constexpr double NOTICE_TIMEOUT = 4000;

    // One 250 ms one-shot timer for the whole run: every chart restarts it on a redraw
    // request and draws when it runs out. Made on first use.
    static QTimer &redrawTimer();
};
