/*
 * Stands in for the overlay: open appends its arguments to calls and sets isOpen, while close only
 * clears isOpen, so the record of openings stays.
 */
#pragma once

#include "platform/IPopupView.h"

#include <QList>

// Records what the core asks of the overlay.
class RecordingPopupView : public IPopupView
{
public:
    struct Call
    {
        QString kind, text, title;
    };
    void open(const QString &kind, const QString &text, const QString &title) override
    {
        calls.append({kind, text, title});
        isOpen = true;
    }
    void close() override { isOpen = false; }

    QList<Call> calls;
    bool isOpen = false;
};
