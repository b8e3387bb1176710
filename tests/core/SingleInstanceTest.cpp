/*
 * Checks that a launch hands its arguments to an instance already listening under the same name,
 * and that this name depends on both the user and the storage directory. Both ends live in one
 * process: one object listens, then others forward to it.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

TEST(SingleInstance, ASecondLaunchHandsItsArgumentsToTheRunningOne)
{
    // A fresh UUID keeps this run from meeting a listener left by another run.
    const QString name = QStringLiteral("brevanta-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance running(name);
    ASSERT_FALSE(running.forwardToRunning({"first"})); // nobody runs yet
    ASSERT_TRUE(running.listen());
    QSignalSpy invoked(&running, &SingleInstance::invoked);

    SingleInstance second(name);
    EXPECT_TRUE(second.forwardToRunning({"brevanta", "brevanta://indicator/252"}));

    // The wait counts only emissions made while it runs the event loop, so the signal must not
    // fire earlier, inside forwardToRunning.
    ASSERT_TRUE(invoked.wait(5000));
    EXPECT_EQ(invoked.at(0).at(0).toStringList(), QStringList({"brevanta", "brevanta://indicator/252"}));
}

TEST(SingleInstance, TheNameTellsUsersAndStorageDirectoriesApart)
{
    const QString name = SingleInstance::nameFor("ann", "/home/ann/.local/share/Brevanta/Brevanta");
    // A trailing slash or a ".." step spells the same directory, so the name must not change.
    EXPECT_EQ(SingleInstance::nameFor("ann", "/home/ann/.local/share/Brevanta/Brevanta/"), name);
    EXPECT_EQ(SingleInstance::nameFor("ann", "/home/ann/.local/share/../share/Brevanta/Brevanta"), name);
    EXPECT_NE(SingleInstance::nameFor("bob", "/home/ann/.local/share/Brevanta/Brevanta"), name);
    EXPECT_NE(SingleInstance::nameFor("ann", "/tmp/other-data/Brevanta/Brevanta"), name);
    EXPECT_FALSE(name.contains('/'));
}

TEST(SingleInstance, ALaunchWithOtherStorageIsNotHandedToTheRunningOne)
{
    // The storage paths below are fixed, so the random user makes the names unique.
    const QString user = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance running(SingleInstance::nameFor(user, "/tmp/storage-a"));
    ASSERT_TRUE(running.listen());

    SingleInstance otherStorage(SingleInstance::nameFor(user, "/tmp/storage-b"));
    EXPECT_FALSE(otherStorage.forwardToRunning({"brevanta"}));
    SingleInstance sameStorage(SingleInstance::nameFor(user, "/tmp/storage-a/"));
    EXPECT_TRUE(sameStorage.forwardToRunning({"brevanta"}));
}

TEST(SingleInstance, StorageReachedThroughALinkIsTheSameStorage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("data/Brevanta/Brevanta"));
    // The link replaces a parent directory, not the last path component.
    ASSERT_TRUE(QFile::link(dir.filePath("data"), dir.filePath("linked")));
    EXPECT_EQ(SingleInstance::nameFor("ann", dir.filePath("linked/Brevanta/Brevanta")),
        SingleInstance::nameFor("ann", dir.filePath("data/Brevanta/Brevanta")));
}
