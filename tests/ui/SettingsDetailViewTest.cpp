/*
 * Runs the notification settings screen inside the launched application, offline, and drives it
 * with real mouse and key events. SetUp writes the indicators and their releases to the store
 * first and then launches, so every test starts on the dashboard over the same data. A test
 * reaches a state either by tapping through the settings screen or by dispatching the navigation
 * event, then compares three things: the items on screen, the presentation model behind them, and
 * the shared account and settings models.
 */
#include "ShellFixture.h"
#include "components/PopupView.h"
#include "events/NavigationEvent.h"
#include "model/AccountModel.h"
#include "model/vo/ScheduleVO.h"
#include "presentation/SettingsDetailPresentationModel.h"

// The notification settings screen in the whole window, in its three states, over stored
// indicators of two sources with release dates for some (no network).
namespace {

class SettingsDetailViewTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        goOffline();
        // The ASSERT checks inside the lambda return from the lambda alone. The wrapper makes a
        // failed write end SetUp too, before the launch.
        ASSERT_NO_FATAL_FAILURE(writeStore([](DBDelegate &store) {
            QList<QSharedPointer<IndicatorVO>> list;
            for (int i = 1; i <= 6; ++i) {
                auto vo = QSharedPointer<IndicatorVO>::create();
                vo->setDbId(i);
                vo->setTitle(i == 1 ? QStringLiteral("Advance Monthly Retail and Food Services Sales")
                                    : QStringLiteral("Indicator %1").arg(i));
                // Indicators 1 to 4 belong to one source, 5 and 6 to the other. The e-mail state
                // is expected to list the first four and nothing else.
                vo->setSource(i <= 4 ? QStringLiteral("quorvel") : QStringLiteral("bea"));
                vo->setDeliveryCode(QStringLiteral("CODE_%1").arg(i));
                // Each indicator is a minute older than the one before it, so newest first gives
                // 1, 2, 3 and so on, and row n of the e-mail list is indicator n + 1.
                vo->setPubDate(QDateTime::fromMSecsSinceEpoch(1378000000000 - i * 60000));
                list.append(vo);
            }
            ASSERT_TRUE(store.replaceAll(list));
            QList<QSharedPointer<ScheduleVO>> releases;
            // The dated indicators span both sources and leave gaps in each, so a list filtered by
            // release date cannot be mistaken for one filtered by source.
            for (int dbId : {2, 3, 5}) {
                auto release = QSharedPointer<ScheduleVO>::create();
                release->setDbId(dbId);
                release->setReleaseDate(QDateTime::fromMSecsSinceEpoch(1379000000000));
                releases.append(release);
            }
            ASSERT_TRUE(store.replaceAll(releases));
        }));
        ASSERT_NO_FATAL_FAILURE(launchToDashboard());
    }

    // Goes straight to a state by event, without the taps through the settings screen. Both the
    // event dispatch and the layout have to settle before items are looked up or clicked, as
    // clicks are aimed at their positions.
    void openState(const QString &state)
    {
        bus().dispatchEvent(NavigationEvent(NavigationEvent::NAVIGATE_SETTINGS_DETAIL, state));
        settle();
        settleLayout(window()->contentItem());
        ASSERT_EQ(viewManager()->currentViewName(), "SettingsDetailView");
        ASSERT_EQ(screen()->state(), state);
    }
    SimpleView *screen() const { return viewManager()->currentView(); }
    SettingsDetailPresentationModel *model() const
    {
        return screen()->property("model").value<SettingsDetailPresentationModel *>();
    }
    QQuickItem *list() const { return item("settingsList"); }
    // Calls the list's itemAtIndex by name, since the item is known here only as a QQuickItem. A
    // list view gives null for a row that has no item at the moment, so callers need rows that are
    // laid out.
    QQuickItem *rowAt(int index) const
    {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(list(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
        return row;
    }
    // Reads the titles from the row items and not from the model, so it checks what is drawn.
    // Every row must have its item, which the short lists here allow.
    QStringList rowTitles() const
    {
        QStringList titles;
        for (int i = 0; i < list()->property("count").toInt(); ++i)
            titles.append(rowAt(i)->findChild<QQuickItem *>("titleField")->property("text").toString());
        return titles;
    }
    bool shown(const char *objectName) const { return item(objectName) && item(objectName)->isVisible(); }
    // Sends the click to the window at the item's centre in scene coordinates, so whatever lies on
    // top there receives it, as with a real tap.
    void clickAt(QQuickItem *target)
    {
        QTest::mouseClick(
            window(), Qt::LeftButton, {}, target->mapToScene({target->width() / 2, target->height() / 2}).toPoint());
        QCoreApplication::processEvents();
    }
    // The keys go to the window and reach the item that has the focus, so click the input first.
    // Only Latin-1 characters can be typed this way.
    void typeText(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }
};

} // namespace

TEST_F(SettingsDetailViewTest, TheEmailRowOpensTheEmailStateWhoseSaveWaitsForAWellFormedAddress)
{
    tapSettled("settingsBtn");
    tapSettled("emailType");
    ASSERT_EQ(viewManager()->currentViewName(), "SettingsDetailView");
    EXPECT_EQ(screen()->state(), "emailType");
    EXPECT_EQ(model()->currentState(), "emailType");
    EXPECT_EQ(header()->titleText(), "Notifications");
    EXPECT_EQ(header()->navigationElement(), "cancelButton");
    EXPECT_EQ(header()->actionElement(), "saveButton");
    EXPECT_EQ(item("captionLabel")->property("text").toString(), "Email Address:");
    EXPECT_TRUE(shown("emailInputField"));
    EXPECT_FALSE(shown("phoneInputField"));
    // Only the agency's own indicators.
    EXPECT_EQ(rowTitles(),
        (QStringList {"Advance Monthly Retail and Food Services Sales", "Indicator 2", "Indicator 3", "Indicator 4"}));
    EXPECT_FALSE(header()->saveEnabled());
    EXPECT_FALSE(list()->isEnabled());

    clickAt(item("emailInput"));
    ASSERT_TRUE(item("emailInput")->hasActiveFocus());
    // Nothing has left the field yet: saving and the list are enabled by the text while it is
    // being typed, not by its capture.
    typeText("reader@my-company.com");
    EXPECT_TRUE(header()->saveEnabled());
    EXPECT_TRUE(list()->isEnabled());
    // Enter only drops the focus, which captures the text.
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_FALSE(item("emailInput")->hasActiveFocus());
    EXPECT_EQ(model()->currentEmailInput(), "reader@my-company.com");
    EXPECT_EQ(viewManager()->currentViewName(), "SettingsDetailView");

    // Rows 0 and 2 are indicators 1 and 3. Row 1 between them stays unticked, which shows that a
    // click reaches its own row only.
    clickAt(rowAt(0));
    clickAt(rowAt(2));
    EXPECT_TRUE(rowAt(0)->findChild<QQuickItem *>("checkMark")->isVisible());
    EXPECT_FALSE(rowAt(1)->findChild<QQuickItem *>("checkMark")->isVisible());
    EXPECT_EQ(model()->selectedIndicators().size(), 2);
    screenshot("SettingsDetailView-emailType");

    clickAt(rowAt(0));
    EXPECT_FALSE(rowAt(0)->findChild<QQuickItem *>("checkMark")->isVisible());
    EXPECT_EQ(model()->selectedIndicators().size(), 1);

    tapSettled("cancelButton");
    EXPECT_EQ(viewManager()->currentViewName(), "SettingsView");
    // Indicator 3 was still ticked when the screen was cancelled, so its unchanged flag shows that
    // ticks do not reach the record without a save.
    EXPECT_TRUE(beans().settingsModel->getSettingsForIndicator(3)->emailNotifications() == false);
}

TEST_F(SettingsDetailViewTest, TheInputsOpenWithTheStoredAddressAndNumber)
{
    beans().accountModel->loadAccount();
    // Despite their names these setters are given plain text, and the inputs below show the same
    // plain text. All of this has to be in place before the state opens, because the inputs and
    // ticks are expected to start from it.
    beans().accountModel->setEncryptedEmail("kept@example.com");
    beans().accountModel->setEncryptedPhone("555 123 4567");
    beans().accountModel->saveAccount();
    auto record = beans().settingsModel->getSettingsForIndicator(2);
    record->setSmsNotifications(true);
    beans().settingsModel->saveSettingsForIndicator(record);

    openState("emailType");
    EXPECT_EQ(item("emailInput")->property("text").toString(), "kept@example.com");
    EXPECT_TRUE(header()->saveEnabled());
    tapSettled("cancelButton");

    openState("smsType");
    EXPECT_EQ(item("captionLabel")->property("text").toString(), "Phone Number:");
    EXPECT_FALSE(shown("emailInputField"));
    EXPECT_EQ(item("phoneInput")->property("text").toString(), "555 123 4567");
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(header()->saveEnabled());
    EXPECT_TRUE(rowAt(1)->findChild<QQuickItem *>("checkMark")->isVisible()); // the stored flag
    screenshot("SettingsDetailView-smsType");

    // The number is captured when the input loses the focus.
    clickAt(item("phoneInput"));
    typeText("8");
    QTest::keyClick(window(), Qt::Key_Enter);
    EXPECT_EQ(beans().accountModel->getDecryptedPhone(), "555 123 45678");
}

TEST_F(SettingsDetailViewTest, ThePushStateListsIndicatorsWithReleaseDates)
{
    openState("pushType");
    EXPECT_EQ(item("captionLabel")->property("text").toString(), "Indicators to receive Push Notifications:");
    EXPECT_FALSE(shown("emailInputField"));
    EXPECT_FALSE(shown("phoneInputField"));
    // Indicator 5 is from the other source and still listed, while 1 and 4 have no release date
    // and are left out.
    EXPECT_EQ(rowTitles(), (QStringList {"Indicator 2", "Indicator 3", "Indicator 5"}));
    EXPECT_TRUE(list()->isEnabled());
    clickAt(rowAt(1));
    EXPECT_TRUE(rowAt(1)->findChild<QQuickItem *>("checkMark")->isVisible());
    screenshot("SettingsDetailView-pushType");
}

TEST_F(SettingsDetailViewTest, SaveTakesTheAddressAsTypedWhileTheFieldStillHasTheFocus)
{
    openState("emailType");
    clickAt(item("emailInput"));
    typeText("reader@example.com");
    // The focus is checked because losing it captures the text. Without it the test would no
    // longer show that the save itself fetches what was typed.
    ASSERT_TRUE(item("emailInput")->hasActiveFocus());
    EXPECT_EQ(model()->currentEmailInput(), "");
    clickAt(rowAt(0));
    // No network here: the address is stored all the same, and the overlay says why.
    tapSettled("saveButton");
    EXPECT_EQ(beans().accountModel->getDecryptedEmail(), "reader@example.com");
    EXPECT_EQ(app->popupView()->message(), "No network connection was found. Please try again later");
    EXPECT_EQ(viewManager()->currentViewName(), "SettingsDetailView");
}

TEST_F(SettingsDetailViewTest, TheSoftKeyboardClosingCapturesTheInputThatHasTheFocus)
{
    openState("smsType");
    clickAt(item("phoneInput"));
    typeText("5551234567");
    ASSERT_TRUE(item("phoneInput")->hasActiveFocus());
    EXPECT_EQ(beans().accountModel->getDecryptedPhone(), "");
    // The keyboard goes away, the focus stays.
    QMetaObject::invokeMethod(QGuiApplication::inputMethod(), "visibleChanged");
    EXPECT_EQ(beans().accountModel->getDecryptedPhone(), "5551234567");
    EXPECT_TRUE(item("phoneInput")->hasActiveFocus());
}
