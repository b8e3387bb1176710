/*
 * Keeps one user's choices for one indicator as a QObject whose properties are each backed by one
 * private member. Reads return the member; writes go through RecordField::assign, which gets the
 * member, the new value and the signal that belongs to it. A new stored setting therefore needs a
 * property, getter, setter, signal and member together, and the place of its property among the
 * others matters because the declared order is the stored order.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <limits>

#include "RecordField.h"

// The user's settings for one indicator.
// Stored fields are the Q_PROPERTYs in declared order; the table mapper reads them,
// and the class infos below mark what is not stored as it stands.
class IndicatorSettingsVO : public StoredRecord
{
    Q_OBJECT
    Q_PROPERTY(int id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(int dbId READ dbId WRITE setDbId NOTIFY dbIdChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool pushNotifications READ pushNotifications WRITE setPushNotifications NOTIFY pushNotificationsChanged)
    Q_PROPERTY(bool smsNotifications READ smsNotifications WRITE setSmsNotifications NOTIFY smsNotificationsChanged)
    Q_PROPERTY(
        bool emailNotifications READ emailNotifications WRITE setEmailNotifications NOTIFY emailNotificationsChanged)
    Q_PROPERTY(int placement READ placement WRITE setPlacement NOTIFY placementChanged)
    Q_PROPERTY(bool adjusted READ adjusted WRITE setAdjusted NOTIFY adjustedChanged)
    Q_PROPERTY(QString regionsToShow READ regionsToShow WRITE setRegionsToShow NOTIFY regionsToShowChanged)
    Q_PROPERTY(double ordinal READ ordinal WRITE setOrdinal NOTIFY ordinalChanged)

public:
    // A parent, when given, owns the record and deletes it in the usual Qt way, so a record held
    // by a shared pointer should have none.
    explicit IndicatorSettingsVO(QObject *parent = nullptr)
        : StoredRecord(parent)
    {
    }

    int id() const { return m_id; }
    // The signal is passed as a member pointer. All signals here have the same type, so naming the
    // wrong one would still compile and would announce another property.
    void setId(int value) { RecordField::assign(this, m_id, value, &IndicatorSettingsVO::idChanged); }
    int dbId() const { return m_dbId; }
    void setDbId(int value) { RecordField::assign(this, m_dbId, value, &IndicatorSettingsVO::dbIdChanged); }
    QString title() const { return m_title; }
    void setTitle(const QString &value)
    {
        RecordField::assign(this, m_title, value, &IndicatorSettingsVO::titleChanged);
    }
    bool pushNotifications() const { return m_pushNotifications; }
    // The three notification flags are independent: setting one leaves the other two as they are.
    void setPushNotifications(bool value)
    {
        RecordField::assign(this, m_pushNotifications, value, &IndicatorSettingsVO::pushNotificationsChanged);
    }
    bool smsNotifications() const { return m_smsNotifications; }
    void setSmsNotifications(bool value)
    {
        RecordField::assign(this, m_smsNotifications, value, &IndicatorSettingsVO::smsNotificationsChanged);
    }
    bool emailNotifications() const { return m_emailNotifications; }
    void setEmailNotifications(bool value)
    {
        RecordField::assign(this, m_emailNotifications, value, &IndicatorSettingsVO::emailNotificationsChanged);
    }
    int placement() const { return m_placement; }
    // Takes any int; no range is checked here.
    void setPlacement(int value)
    {
        RecordField::assign(this, m_placement, value, &IndicatorSettingsVO::placementChanged);
    }
    bool adjusted() const { return m_adjusted; }
    void setAdjusted(bool value)
    {
        RecordField::assign(this, m_adjusted, value, &IndicatorSettingsVO::adjustedChanged);
    }
    QString regionsToShow() const { return m_regionsToShow; }
    // The regions are kept as one text exactly as given; nothing here splits or checks it.
    void setRegionsToShow(const QString &value)
    {
        RecordField::assign(this, m_regionsToShow, value, &IndicatorSettingsVO::regionsToShowChanged);
    }
    double ordinal() const { return m_ordinal; }
    // The value is NaN until it is set. NaN is unequal even to itself, so test for it with
    // std::isnan, and handle it before sorting with a plain less-than, which gives no valid order
    // with NaN.
    void setOrdinal(double value) { RecordField::assign(this, m_ordinal, value, &IndicatorSettingsVO::ordinalChanged); }

signals:
    // The signals carry no value, so a receiver reads the new one from the getter.
    void idChanged();
    void dbIdChanged();
    void titleChanged();
    void pushNotificationsChanged();
    void smsNotificationsChanged();
    void emailNotificationsChanged();
    void placementChanged();
    void adjustedChanged();
    void regionsToShowChanged();
    void ordinalChanged();

private:
    // A fresh record has both numbers at 0, all flags off and null texts, so a default cannot be
    // told from the same value set on purpose.
    int m_id = 0;
    int m_dbId = 0;
    QString m_title;
    bool m_pushNotifications = false;
    bool m_smsNotifications = false;
    bool m_emailNotifications = false;
    int m_placement = 0;
    bool m_adjusted = false;
    QString m_regionsToShow;
    double m_ordinal = std::numeric_limits<double>::quiet_NaN();
};
