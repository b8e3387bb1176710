#include "platform/SingleInstance.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

TEST(SingleInstance, ASecondLaunchHandsItsArgumentsToTheRunningOne)
{
    const QString name = QStringLiteral("brevanta-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance running(name);
    ASSERT_FALSE(running.forwardToRunning({"first"})); // nobody runs yet
    ASSERT_TRUE(running.listen());
    QSignalSpy invoked(&running, &SingleInstance::invoked);

    SingleInstance second(name);
    EXPECT_TRUE(second.forwardToRunning({"brevanta", "brevanta://indicator/252"}));

    ASSERT_TRUE(invoked.wait(5000));
    EXPECT_EQ(invoked.at(0).at(0).toStringList(), QStringList({"brevanta", "brevanta://indicator/252"}));
}
