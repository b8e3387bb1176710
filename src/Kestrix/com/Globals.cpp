#include "Globals.h"

#include <QTimer>

QTimer &Globals::redrawTimer()
{
    // Never deleted: it must outlive every chart, and dies with the process.
    static QTimer *timer = [] {
        auto t = new QTimer;
        t->setInterval(250);
        t->setSingleShot(true);
        return t;
    }();
    return *timer;
}
