/*
 * Holds one account in memory, loads it from the store and writes it back. Phone and e-mail are
 * enciphered on the way into the record and deciphered on the way out. Loading has to come first:
 * until then there is no account, and saving or setting a value does nothing.
 */
#include "AccountModel.h"

#include "events/AccountEvent.h"
#include "model/proxies/DBDelegate.h"
#include "platform/DeploymentSettings.h"
#include "utils/CommonFunctions.h"

AccountModel::AccountModel(DBDelegate &databaseProxy, QObject *parent)
    : QObject(parent)
    , m_store(databaseProxy)
{
}

QString AccountModel::cipherKey()
{
    // Read afresh on each call and used in both directions, so a stored value needs the same key
    // text to be read back.
    return DeploymentSettings::value(QStringLiteral("cipherKeyText"));
}

void AccountModel::setAccount(const QSharedPointer<AccountVO> &account)
{
    // Compares pointers, not contents: editing the held account does not emit accountChanged.
    if (m_account == account)
        return;
    m_account = account;
    emit accountChanged();
}

void AccountModel::loadAccount()
{
    const auto rows = m_store.loadAll<AccountVO>();
    // An empty optional means the load failed, an empty list that nothing is stored. Only the
    // first row is used.
    if (rows && !rows->isEmpty()) {
        setAccount(rows->first());
    } else if (rows || !m_account) {
        // None stored yet: a new account, inserted by its first save. After a failed load the
        // account held (if any) stays, so a later save does not add a second row.
        auto account = QSharedPointer<AccountVO>::create();
        account->setCustomOrderIndicators(false);
        setAccount(account);
    }
    // Also sent after a failed load, so it does not prove that the store was read; the account it
    // carries is not null.
    dispatchEvent(AccountEvent(AccountEvent::ACCOUNT_LOADED, m_account));
}

void AccountModel::saveAccount()
{
    if (m_account)
        m_store.createEntity(m_account.get());
}

void AccountModel::setEncryptedPhone(const QString &plain)
{
    // Changes the record in memory only; saveAccount has to follow for the store to get it.
    if (m_account)
        m_account->setPhone(CommonFunctions::encryptValue(plain, cipherKey()));
}

QString AccountModel::getDecryptedPhone() const
{
    return CommonFunctions::decryptValue(m_account ? m_account->phone() : QString(), cipherKey());
}

void AccountModel::setEncryptedEmail(const QString &plain)
{
    if (m_account)
        m_account->setEmail(CommonFunctions::encryptValue(plain, cipherKey()));
}

QString AccountModel::getDecryptedEmail() const
{
    return CommonFunctions::decryptValue(m_account ? m_account->email() : QString(), cipherKey());
}
