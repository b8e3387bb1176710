#pragma once

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QVariant>

// A screen's navigation data, as a screen and the view manager's history hold it. A stored
// record handed as data is kept alive with it: a refresh that replaces the indicators leaves
// a screen rebuilt by Back, or one still shown, with the record it was opened with. Any other
// object may be deleted meanwhile; from then on the data read as none.
class ScreenData
{
public:
    ScreenData() = default;
    explicit ScreenData(const QVariant &data);

    QVariant value() const { return m_heldObject && !m_object ? QVariant() : m_data; }
    // The object handed as data while it lives; null for other data.
    QObject *object() const { return m_object; }

private:
    QVariant m_data;
    QSharedPointer<QObject> m_record;
    QPointer<QObject> m_object;
    bool m_heldObject = false;
};
