/*
 * Drives the About screen through the running shell: opening it from the header, leaving it,
 * following its feedback link and scrolling it. SetUp launches the app and leaves two recorders
 * behind, opened for addresses handed to the device and transitions for "navigateBack" events. The
 * tests tap real header elements and then compare the current view, the header and these lists.
 */
#include "ShellFixture.h"
#include "events/HeaderBarEvent.h"
#include "events/NavigationEvent.h"
#include "navigation/ViewManager.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "views/AboutFeedback.h"

#include <QQuickItem>

namespace {

class AboutViewTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Set before the launch, so a followed link ends up in the list instead of starting a mail
        // program.
        Device::instance().setUrlOpener([this](const QUrl &url) { opened.append(url); });
        launch();
        startUpComplete();
        bus().addEventListener("navigateBack",
            [this](const Event &e) { transitions.append(static_cast<const NavigationEvent &>(e).transition); });
    }
    void tapHeader(const char *objectName)
    {
        // The tap needs the element's final position, and the header changes with each screen, so
        // the layout is settled before every tap.
        settleLayout(window()->contentItem());
        tap(objectName);
    }
    void openAbout()
    {
        tapHeader("infoIcon");
        ASSERT_EQ(viewManager()->currentViewName(), "AboutView");
    }
    // A point of the rich text that lies on its link.
    QPointF linkPoint(QQuickItem *text) const
    {
        // Tries a grid of points, 4 apart across and 2 apart down, and asks the text item's linkAt
        // at each. The first hit is returned; (-1, -1) means no link was found, which callers
        // detect by a negative x.
        for (qreal y = 1; y < text->height(); y += 2)
            for (qreal x = 1; x < text->width(); x += 4) {
                QString link;
                QMetaObject::invokeMethod(
                    text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
                if (!link.isEmpty())
                    return {x, y};
            }
        return {-1, -1};
    }

    QList<QUrl> opened;
    QStringList transitions;
};

} // namespace

TEST_F(AboutViewTest, TheInfoIconOpensAboutWithItsHeaderAndDoneGoesBackToTheDashboard)
{
    openAbout();
    EXPECT_EQ(header()->titleText(), "About");
    EXPECT_EQ(header()->navigationElement(), "");
    EXPECT_EQ(header()->actionElement(), "doneButton");

    tapHeader("doneButton");
    EXPECT_EQ(transitions, QStringList {"transitionNext"}) << "the request carries the default transition";
    EXPECT_EQ(viewManager()->currentViewName(), "HomeView");
    EXPECT_EQ(header()->titleElement(), "headerLogo");
    EXPECT_EQ(header()->actionElement(), "refreshIcon");

    // Done is only heard while the About screen is on display.
    bus().dispatchEvent(HeaderBarEvent(HeaderBarEvent::DONE_CLICK));
    EXPECT_EQ(transitions.size(), 1);
}

TEST_F(AboutViewTest, TheFeedbackLinkStartsAMailToTheFeedbackAddressWithTheSubject)
{
    EXPECT_EQ(AboutFeedback::mailToLink(), "mailto:feedback@brevanta.example?subject=Brevanta");
    // Set before About opens, so that the text is built with this address; the line above checks
    // the default one.
    DeploymentSettings::override("feedbackEmailAddress", "ideas@agency.example");
    openAbout();
    QQuickItem *text = viewManager()->currentView()->findChild<QQuickItem *>("aboutText");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->property("text").toString().contains(
        "<a href=\"mailto:ideas@agency.example?subject=Brevanta\">Tell us what you think.</a>"));
    QQuickItem *scroller = viewManager()->currentView()->findChild<QQuickItem *>("scroller");
    // Scrolls to the very end, so that the link lies inside the window and can be clicked. Content
    // 500 high in an area of 300 gives 200; content that fits gives 0 instead of a negative
    // offset.
    scroller->setProperty(
        "contentY", std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height()));

    const QPointF point = linkPoint(text);
    ASSERT_GE(point.x(), 0) << "the text holds a link";
    // mapToScene takes the scroll offset into account and turns the text's own coordinates into
    // those of the window.
    QTest::mouseClick(window(), Qt::LeftButton, {}, text->mapToScene(point).toPoint());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), "mailto:ideas@agency.example?subject=Brevanta");
    EXPECT_EQ(opened[0].scheme(), "mailto");
    EXPECT_FALSE(opened[0].query().contains("body"));
}

TEST_F(AboutViewTest, TheAboutTextScrollsWhenTallerThanTheContentArea)
{
    // A window this low makes the text overflow; the size is set before the screen opens.
    window()->resize(360, 300);
    openAbout();
    QQuickItem *scroller = viewManager()->currentView()->findChild<QQuickItem *>("scroller");
    ASSERT_TRUE(scroller);
    EXPECT_GT(scroller->property("contentHeight").toDouble(), scroller->height());
    EXPECT_TRUE(scroller->property("interactive").toBool());
}
