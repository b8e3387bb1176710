/*
 * Holds one account as a QObject record whose fields can be reached through typed accessors or by
 * name through Qt's property system. Both ways of writing end in the same setter, which hands the
 * member, the new value and the change signal to RecordField::assign. A further stored field needs
 * its property, getter, setter, signal and member together, and the place of its property decides
 * its place in the stored order.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <limits>

#include "RecordField.h"

// The single account record (phone and e-mail kept enciphered).
// Stored fields are the Q_PROPERTYs in declared order; the table mapper reads them,
// and the class infos below mark what is not stored as it stands.
class AccountVO : public StoredRecord
{
    Q_OBJECT
    Q_PROPERTY(int id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString govDeliveryEmailHash READ govDeliveryEmailHash WRITE setGovDeliveryEmailHash NOTIFY
            govDeliveryEmailHashChanged)
    Q_PROPERTY(
        QString govDeliverySMSHash READ govDeliverySMSHash WRITE setGovDeliverySMSHash NOTIFY govDeliverySMSHashChanged)
    Q_PROPERTY(bool customOrderIndicators READ customOrderIndicators WRITE setCustomOrderIndicators NOTIFY
            customOrderIndicatorsChanged)
    Q_PROPERTY(QString facebookToken READ facebookToken WRITE setFacebookToken NOTIFY facebookTokenChanged)
    Q_PROPERTY(QString twitterToken READ twitterToken WRITE setTwitterToken NOTIFY twitterTokenChanged)

public:
    explicit AccountVO(QObject *parent = nullptr)
        : StoredRecord(parent)
    {
    }

    int id() const { return m_id; }
    // The signal goes along as a member pointer, so one helper serves fields of different types;
    // the setters below follow the same pattern.
    void setId(int value) { RecordField::assign(this, m_id, value, &AccountVO::idChanged); }
    // Returned as held: neither this getter nor email() deciphers, so a caller that needs the
    // plain text has to do that itself.
    QString phone() const { return m_phone; }
    void setPhone(const QString &value) { RecordField::assign(this, m_phone, value, &AccountVO::phoneChanged); }
    QString email() const { return m_email; }
    void setEmail(const QString &value) { RecordField::assign(this, m_email, value, &AccountVO::emailChanged); }
    QString govDeliveryEmailHash() const { return m_govDeliveryEmailHash; }
    void setGovDeliveryEmailHash(const QString &value)
    {
        RecordField::assign(this, m_govDeliveryEmailHash, value, &AccountVO::govDeliveryEmailHashChanged);
    }
    QString govDeliverySMSHash() const { return m_govDeliverySMSHash; }
    void setGovDeliverySMSHash(const QString &value)
    {
        RecordField::assign(this, m_govDeliverySMSHash, value, &AccountVO::govDeliverySMSHashChanged);
    }
    bool customOrderIndicators() const { return m_customOrderIndicators; }
    void setCustomOrderIndicators(bool value)
    {
        RecordField::assign(this, m_customOrderIndicators, value, &AccountVO::customOrderIndicatorsChanged);
    }
    QString facebookToken() const { return m_facebookToken; }
    void setFacebookToken(const QString &value)
    {
        RecordField::assign(this, m_facebookToken, value, &AccountVO::facebookTokenChanged);
    }
    QString twitterToken() const { return m_twitterToken; }
    void setTwitterToken(const QString &value)
    {
        RecordField::assign(this, m_twitterToken, value, &AccountVO::twitterTokenChanged);
    }

signals:
    // The signals carry no value, so a listener reads the getter again. Their names must match the
    // NOTIFY entries above, or the class does not build.
    void idChanged();
    void phoneChanged();
    void emailChanged();
    void govDeliveryEmailHashChanged();
    void govDeliverySMSHashChanged();
    void customOrderIndicatorsChanged();
    void facebookTokenChanged();
    void twitterTokenChanged();

private:
    // A new record has id 0, null texts and no custom order. The number and the flag need their
    // initializers, since plain members would otherwise start with indeterminate values.
    int m_id = 0;
    QString m_phone;
    QString m_email;
    QString m_govDeliveryEmailHash;
    QString m_govDeliverySMSHash;
    bool m_customOrderIndicators = false;
    QString m_facebookToken;
    QString m_twitterToken;
};
