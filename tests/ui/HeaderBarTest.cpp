#include "HeaderFakeSources.h"
#include "HeaderQmlHost.h"
#include "components/HeaderBarLogo.h"
#include "events/StartUpEvent.h"

namespace {

class HeaderBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.item);
        presenter = host.item->property("presenter").value<HeaderBarPresenter *>();
        ASSERT_TRUE(presenter);
        presenter->attach(bus, sources);
        host.item->setHeight(host.item->implicitHeight());
        bus.addEventListener("updateRemoteIndicators", [this](const Event &e) { raised.append(e.type()); });
        bus.addEventListener("navigateAbout", [this](const Event &e) { raised.append(e.type()); });
    }
    QQuickItem *skinPart(const char *name) const { return host.find(QString::fromLatin1(name)); }
    QQuickItem *element(const char *name) const { return host.findItem(QString::fromLatin1(name)); }
    bool inArea(const char *elementName, const char *area)
    {
        host.settle();
        QQuickItem *e = element(elementName);
        return e && e->parentItem() == skinPart(area) && e->isVisible();
    }

    HeaderQmlHost host {QStringLiteral("components/HeaderBar.qml"), {640, 200}};
    EventDispatcher bus;
    FakeSources sources;
    HeaderBarPresenter *presenter = nullptr;
    QStringList raised;
};

} // namespace

TEST_F(HeaderBarTest, TheDashboardsHeaderShowsTheLogoBetweenInfoAndRefresh)
{
    host.item->setProperty("currentViewName", "HomeView");
    EXPECT_TRUE(inArea("infoIcon", "navigationGroup"));
    EXPECT_TRUE(inArea("refreshIcon", "actionGroup"));
    QQuickItem *logo = element("headerLogo");
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->isVisible());
    EXPECT_EQ(logo->size(), QSizeF(339, 49));
    EXPECT_TRUE(skinPart("titleGroup")->isVisible());
    EXPECT_FALSE(skinPart("titleDisplay")->isVisible());
    EXPECT_FALSE(element("doneButton")->isVisible());

    // The logo is drawn once and then taken from the cache.
    EXPECT_EQ(HeaderBarLogo::bitmap().cacheKey(), HeaderBarLogo::bitmap().cacheKey());
    EXPECT_EQ(HeaderBarLogo::bitmap().size(), QSize(339, 49));
    EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join('\n').toStdString();
    host.saveScreenshot(QStringLiteral("header-home.png"));
}

TEST_F(HeaderBarTest, TheTitleStaysCentredWhateverStandsLeftAndRight)
{
    host.item->setProperty("currentViewName", "IndicatorDetailView");
    QQuickItem *back = element("backButtoniOS");
    ASSERT_TRUE(inArea("backButtoniOS", "navigationGroup"));
    host.settle();
    QQuickItem *group = skinPart("titleGroup");
    const double N = back->width();
    EXPECT_EQ(group->x(), N);
    EXPECT_EQ(group->width(), 640 - 2 * N);
    QQuickItem *label = element("titleLabel");
    EXPECT_EQ(label->property("text").toString(), "Details");
    const double labelCentre = label->mapToItem(host.item.get(), QPointF(label->width() / 2, 0)).x();
    EXPECT_NEAR(labelCentre, 320, 1);

    sources.osText = QStringLiteral("ANDROID");
    host.item->setProperty("currentViewName", "IndicatorDefinitionView");
    EXPECT_TRUE(inArea("backButton", "navigationGroup"));
    EXPECT_FALSE(element("backButtoniOS")->isVisible());

    sources.osText = QStringLiteral("IOS");
    host.item->setProperty("currentViewName", "SettingsDetailView");
    host.settle();
    host.saveScreenshot(QStringLiteral("header-notifications.png"));
}

TEST_F(HeaderBarTest, TapsDoNothingUntilStartUpCompletes)
{
    host.item->setProperty("currentViewName", "HomeView");
    host.click(element("refreshIcon"));
    host.click(element("infoIcon"));
    EXPECT_TRUE(raised.isEmpty());
    EXPECT_FALSE(host.item->isEnabled());

    bus.dispatchEvent(StartUpEvent(StartUpEvent::START_UP_COMPLETE));
    EXPECT_TRUE(host.item->isEnabled());
    host.click(element("refreshIcon"));
    host.click(element("refreshIcon"));
    host.click(element("infoIcon"));
    EXPECT_EQ(raised, (QStringList {"updateRemoteIndicators", "navigateAbout"}));
}

TEST_F(HeaderBarTest, ADisabledSaveButtonLooksDisabledAndIgnoresTaps)
{
    bus.dispatchEvent(StartUpEvent(StartUpEvent::START_UP_COMPLETE));
    host.item->setProperty("currentViewName", "SettingsDetailView");
    QStringList saves;
    bus.addEventListener("saveClick", [&](const Event &e) { saves.append(e.type()); });
    HeaderBarModel m;
    m.actionContent = QStringList {"disabledSaveButton"};
    bus.dispatchEvent(HeaderBarEvent(HeaderBarEvent::SET_CUSTOM_STATE, m));
    QQuickItem *save = element("saveButton");
    ASSERT_TRUE(inArea("saveButton", "actionGroup"));
    EXPECT_FALSE(save->isEnabled());
    host.click(save);
    EXPECT_TRUE(saves.isEmpty());

    m.actionContent = QStringList {"enabledSaveButton"};
    bus.dispatchEvent(HeaderBarEvent(HeaderBarEvent::SET_CUSTOM_STATE, m));
    host.click(save);
    EXPECT_EQ(saves, QStringList {"saveClick"});
}

TEST_F(HeaderBarTest, APlainTitleTooLongForItsRoomEndsInDotsWithItsShadowOneUnitLower)
{
    QQuickItem *skin = host.item->property("skin").value<QQuickItem *>();
    ASSERT_TRUE(skin);
    skin->setProperty("titleContentShown", false);
    skin->setProperty("titleAlign", "center");
    const QString title = QStringLiteral("Advance Monthly Sales for Retail and Food Services");
    skin->setProperty("title", title);
    host.settle();
    QQuickItem *display = skinPart("titleDisplay");
    QQuickItem *field = host.find("titleField");
    QQuickItem *shadow = host.find("titleShadow");
    ASSERT_TRUE(display && field && shadow);
    EXPECT_TRUE(display->isVisible());
    EXPECT_TRUE(display->property("isTruncated").toBool());
    EXPECT_TRUE(field->property("text").toString().endsWith("..."));
    EXPECT_EQ(shadow->property("text"), field->property("text"));
    EXPECT_EQ(shadow->y(), field->y() + 1);
    EXPECT_EQ(field->property("horizontalAlignment").toInt(), int(Qt::AlignLeft)) << "centred by position";

    host.item->setWidth(2000);
    host.settle();
    EXPECT_FALSE(display->property("isTruncated").toBool());
    EXPECT_EQ(field->property("text").toString(), title);
    EXPECT_EQ(shadow->property("text").toString(), title);
    EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join('\n').toStdString();
}
