#pragma once

#include <QQuickItem>
#include <QQuickWindow>

// Positioners lay out in the polish step before a frame; this runs that step now, twice,
// since one layout can move what another positioner measures.
inline void settleLayout(QQuickItem *root)
{
    for (int i = 0; i < 2; ++i) {
        std::function<void(QQuickItem *)> polish = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems())
                polish(child);
            item->ensurePolished();
        };
        if (root)
            polish(root->window() ? root->window()->contentItem() : root);
    }
}
