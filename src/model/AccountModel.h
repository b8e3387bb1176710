#pragma once

#include "model/vo/AccountVO.h"
#include "platform/EventDispatcher.h"

#include <QObject>
#include <QSharedPointer>

class DBDelegate;

// The single account record; the phone number and e-mail address are kept enciphered
// with the deployment's cipher key text. Announces each load on itself ("accountLoaded").
class AccountModel : public QObject, public EventDispatcher
{
    Q_OBJECT
    Q_PROPERTY(AccountVO *account READ accountObject NOTIFY accountChanged)

public:
    explicit AccountModel(DBDelegate &databaseProxy, QObject *parent = nullptr);

    QSharedPointer<AccountVO> account() const { return m_account; } // null until the first load
    AccountVO *accountObject() const { return m_account.get(); }

    void loadAccount();
    void saveAccount();
    void setEncryptedPhone(const QString &plain);
    QString getDecryptedPhone() const;
    void setEncryptedEmail(const QString &plain);
    QString getDecryptedEmail() const;

signals:
    void accountChanged();

private:
    void setAccount(const QSharedPointer<AccountVO> &account);
    static QString cipherKey();

    DBDelegate &m_store;
    QSharedPointer<AccountVO> m_account;
};
