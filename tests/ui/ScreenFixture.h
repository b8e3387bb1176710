#pragma once

#include "model/IndicatorModel.h"
#include "model/SettingsModel.h"
#include "model/proxies/DBDelegate.h"
#include "platform/Device.h"
#include "platform/EventDispatcher.h"
#include "support/UiTestRig.h"
#include "views/SimpleView.h"

#include <QPointer>
#include <QQmlProperty>
#include <QTemporaryDir>

// One screen on its own in the test window, its model on real shared models over a fresh
// "Brevanta.db" in a private storage directory.
class ScreenTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        Device::instance().resetToDefaults();
        Device::instance().setStorageDirectory(dir.path());
        store.initWithDatabase("Brevanta.db");
    }
    void TearDown() override
    {
        if (screen)
            QMetaObject::invokeMethod(screen, "cleanUp");
        UiTest::TearDown();
        Device::instance().resetToDefaults();
    }

    // Loads a screen of qrc:/Brevanta/views/ and places it as the view manager does, with its
    // model and data; null (and a test failure) when it cannot be created.
    template <class Model>
    SimpleView *placeScreen(const QString &file, Model *model, const QVariant &data = {}, QSize size = {360, 640})
    {
        screen = qobject_cast<SimpleView *>(load(QUrl(QStringLiteral("qrc:/Brevanta/views/") + file), size));
        if (!screen)
            return nullptr;
        screen->setSize(window()->size());
        QQmlProperty::write(screen, "model", QVariant::fromValue(model));
        if (data.isValid())
            screen->setData(data);
        screen->announceCreationComplete();
        return screen;
    }

    QTemporaryDir dir;
    EventDispatcher bus;
    DBDelegate store {bus};
    IndicatorModel indicatorModel {store};
    SettingsModel settingsModel {store, indicatorModel};
    QPointer<SimpleView> screen;
};
