#pragma once

#include <QStringList>

// Collects the app's diagnostic lines while it lives (nests: the innermost one collects).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &lines() const { return m_lines; }
    bool contains(const QString &text) const; // some line contains the text
    int count(const QString &line) const; // lines equal to the text
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
    LogCapture *m_previous;
};
