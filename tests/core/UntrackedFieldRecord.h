#pragma once

#include "model/vo/RecordField.h"

#include <QObject>
#include <QString>

// A stored record with a field that reports no change (no notify signal; written straight to
// its member, as QML does for a MEMBER property).
class UntrackedFieldRecord : public StoredRecord
{
    Q_OBJECT
    Q_PROPERTY(int id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString note MEMBER m_note)

public:
    int id() const { return m_id; }
    void setId(int value) { RecordField::assign(this, m_id, value, &UntrackedFieldRecord::idChanged); }

signals:
    void idChanged();

private:
    int m_id = 0;
    QString m_note;
};
