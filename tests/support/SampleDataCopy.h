#pragma once

#include "SampleServices.h"

#include <QDir>
#include <QFile>

// Copies the sample services' standard data set into a directory (to change one file of it).
inline bool copySampleData(const QString &to)
{
    const QDir standard(SampleServices::defaultDataDirectory());
    for (const char *sub : {"feed", "history", "calendar"}) {
        const QString dir = QString::fromLatin1(sub);
        if (!QDir(to).mkpath(dir))
            return false;
        for (const QString &name : QDir(standard.filePath(dir)).entryList(QDir::Files))
            if (!QFile::copy(standard.filePath(dir + u'/' + name), QDir(to).filePath(dir + u'/' + name)))
                return false;
    }
    return QFile::copy(standard.filePath(QStringLiteral("mapping.json")), QDir(to).filePath("mapping.json"));
}
