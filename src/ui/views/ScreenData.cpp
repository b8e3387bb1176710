#include "ScreenData.h"

#include "platform/StoredRecord.h"

ScreenData::ScreenData(const QVariant &data)
    : m_data(data)
    , m_object(data.value<QObject *>())
    , m_heldObject(m_object != nullptr)
{
    if (auto *record = dynamic_cast<StoredRecord *>(m_object.data()))
        m_record = record->sharedRecord();
}
