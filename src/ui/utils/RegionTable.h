#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The region table for QML (the singleton `RegionTable`): abbreviations and the map icon
// of the screen's density.
class RegionTable : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static RegionTable *create(QQmlEngine *, QJSEngine *);

    // Null for a name outside the table.
    Q_INVOKABLE static QString abbreviation(const QString &region);
    // The icon for 160, 240 or 320 dpi by the screen's density class; "" outside the table.
    Q_INVOKABLE static QString iconSource(const QString &region);
};
