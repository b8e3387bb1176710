/*
 * Runs the account model on a real store in temporary storage and checks how an account is
 * created, saved, loaded and enciphered. The fixture opens the database and collects every
 * announced account, so the tests can compare the announcements with the object that the model
 * holds.
 */
#include "model/AccountModel.h"
#include "LogCapture.h"
#include "TempStorage.h"
#include "events/AccountEvent.h"
#include "model/proxies/DBDelegate.h"
#include "platform/DeploymentSettings.h"
#include "platform/EventDispatcher.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
class AccountModelTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        store.initWithDatabase("Brevanta.db");
        model.addEventListener(AccountEvent::ACCOUNT_LOADED,
            [this](const Event &e) { announced.append(static_cast<const AccountEvent &>(e).account); });
    }

    // The order matters: the store is built on the bus and the model on the store, and destruction
    // runs the other way round.
    EventDispatcher bus;
    DBDelegate store {bus};
    AccountModel model {store};
    QList<QSharedPointer<AccountVO>> announced;
};
} // namespace

TEST_F(AccountModelTest, AnEmptyTableGivesANewUnsavedAccountOnEveryLoad)
{
    EXPECT_FALSE(model.account());
    QSignalSpy changed(&model, &AccountModel::accountChanged);
    model.loadAccount();
    const auto first = model.account();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id(), 0);
    EXPECT_FALSE(first->customOrderIndicators());
    // Nothing was saved in between, so the table is still empty and the second load makes another
    // object.
    model.loadAccount();
    EXPECT_NE(model.account(), first);
    EXPECT_EQ(announced, QList<QSharedPointer<AccountVO>>({first, model.account()}));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(AccountModelTest, TheFirstSaveInsertsAndLoadsTakeTheLowestKey)
{
    model.loadAccount();
    model.account()->setCustomOrderIndicators(true);
    model.saveAccount();
    // The second save must update the row of the first. The count of 2 at the end, which includes
    // the account created directly, would otherwise be 3.
    model.saveAccount();
    AccountVO second;
    store.createEntity(&second);
    model.loadAccount();
    EXPECT_EQ(model.account()->id(), 1);
    EXPECT_TRUE(model.account()->customOrderIndicators());
    EXPECT_EQ(store.loadAll<AccountVO>()->size(), 2);
}

TEST_F(AccountModelTest, PhoneAndEmailAreStoredEncipheredUnderTheDeploymentKey)
{
    DeploymentSettings::override("cipherKeyText", "S2V5VGV4dA");
    model.loadAccount();
    model.setEncryptedPhone("+1 301 555 0100");
    model.setEncryptedEmail(QString::fromUtf8("zoë@example.org"));
    model.saveAccount();
    EXPECT_NE(model.account()->phone(), "+1 301 555 0100");

    // A second model on the same store has to load the account again, so the texts it deciphers
    // come from the database.
    AccountModel later(store);
    later.loadAccount();
    EXPECT_EQ(later.getDecryptedPhone(), "+1 301 555 0100");
    EXPECT_EQ(later.getDecryptedEmail(), QString::fromUtf8("zoë@example.org"));

    // The key changes after the account was loaded, which shows that deciphering uses the key in
    // force at the time of the call.
    DeploymentSettings::override("cipherKeyText", "T3RoZXJLZX");
    LogCapture log;
    EXPECT_TRUE(later.getDecryptedPhone().isNull()); // another key reads nothing
    EXPECT_EQ(log.lines(), QStringList({"A decryption error occured."}));
}

TEST_F(AccountModelTest, AnEmptyTextIsStoredAsAnEmptyText)
{
    model.loadAccount();
    model.setEncryptedPhone("");
    // isEmpty is true for a null QString too, so only the isNull check tells the two apart.
    EXPECT_FALSE(model.account()->phone().isNull());
    EXPECT_TRUE(model.account()->phone().isEmpty());
    EXPECT_EQ(model.getDecryptedPhone(), "");
}
