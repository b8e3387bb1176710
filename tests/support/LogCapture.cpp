/*
 * Diverts Qt messages of the category "brevanta" into the line list of the innermost living
 * LogCapture and passes the rest to the handler installed before. Captures form a stack through
 * m_previous, so they must be destroyed in reverse order of creation.
 */
#include "LogCapture.h"

#include <QtGlobal>

namespace {
LogCapture *g_current = nullptr;
QtMessageHandler g_previousHandler = nullptr;
QStringList *g_sink = nullptr;

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_sink && context.category && qstrcmp(context.category, "brevanta") == 0) {
        g_sink->append(message);
        return;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
} // namespace

LogCapture::LogCapture()
    : m_previous(g_current)
{
    // Only the outermost capture installs the handler: a nested one would save handler as its own
    // predecessor, which would then call itself without end.
    if (!g_current)
        g_previousHandler = qInstallMessageHandler(handler);
    g_current = this;
    g_sink = &m_lines;
}

LogCapture::~LogCapture()
{
    g_current = m_previous;
    g_sink = m_previous ? &m_previous->m_lines : nullptr;
    if (!g_current)
        qInstallMessageHandler(g_previousHandler);
}

bool LogCapture::contains(const QString &text) const
{
    for (const QString &l : m_lines)
        if (l.contains(text))
            return true;
    return false;
}

int LogCapture::count(const QString &line) const
{
    return int(m_lines.count(line));
}
