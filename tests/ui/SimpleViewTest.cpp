/*
 * Loads a scene through the QML engine and checks that a Rectangle and a Timer declared inside the
 * view both become its children, while its data property stays free for a value set from C++.
 */
#include "views/SimpleView.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(BrevantaPlugin)

TEST(SimpleView, DataIsAFreeValueAndChildrenStillLand)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick
import Brevanta
SimpleView {
    id: v
    property string shown: v.data ? v.data.objectName : ""
    Rectangle { objectName: "child" }
    Timer { objectName: "timer" }
})",
        QUrl());
    std::unique_ptr<QObject> obj(component.create());
    ASSERT_TRUE(obj) << component.errorString().toStdString();
    auto view = qobject_cast<SimpleView *>(obj.get());
    ASSERT_TRUE(view);
    // The Timer is no visual item, so childItems() counts the Rectangle alone.
    EXPECT_EQ(view->childItems().size(), 1);
    EXPECT_TRUE(view->findChild<QObject *>("timer"));
    QObject record;
    record.setObjectName("CPI");
    view->setData(QVariant::fromValue(&record));
    EXPECT_EQ(view->property("shown").toString(), "CPI");
}
