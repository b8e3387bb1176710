/*
 * Loads the header bar component on its own, hands its presenter an event bus and two models on a
 * temporary database, and checks what the bar shows and which events it sends. Tests drive the bar
 * through its currentViewName property, through events on the bus or through the skin's own
 * properties, then find elements by object name. What the bar raises comes back over the same bus
 * and is kept as a list of event types. Layout has to be settled before geometry is read or a tap
 * is aimed.
 */
#include "HeaderModels.h"
#include "HeaderSettle.h"
#include "components/HeaderBarLogo.h"
#include "events/StartUpEvent.h"
#include "presentation/HeaderBarPresenter.h"
#include "support/UiTestRig.h"

namespace {

class HeaderBarTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(storage.isValid());
        // The order matters: the directory is set on top of the defaults, and the database is
        // opened after that because open() passes only a file name.
        Device::instance().resetToDefaults();
        Device::instance().setStorageDirectory(storage.path());
        models.open();
        // Set before the bar is loaded, so its first elements are already chosen for this
        // platform. "IOS" is stored as "IOS 7,0,4"; a key that the table in setOS() lacks would
        // give an empty text.
        HeaderModels::setOS("IOS");
        bar = load(QUrl(QStringLiteral("qrc:/Brevanta/components/HeaderBar.qml")), {640, 200});
        // A fatal failure here makes GoogleTest skip the test body, but TearDown() still runs.
        ASSERT_TRUE(bar);
        bar->setWidth(640);
        presenter = bar->property("presenter").value<HeaderBarPresenter *>();
        ASSERT_TRUE(presenter);
        // The presenter belongs to the loaded bar, so it can be attached only now. The bar's
        // height is taken from its implicit height afterwards, replacing the 200 it was loaded
        // with.
        presenter->attach(bus, models.indicatorModel, models.scheduleModel);
        bar->setHeight(bar->implicitHeight());
        // Just these two types are recorded, so an empty list says nothing about other events.
        bus.addEventListener("updateRemoteIndicators", [this](const Event &e) { raised.append(e.type()); });
        bus.addEventListener("navigateAbout", [this](const Event &e) { raised.append(e.type()); });
    }
    void TearDown() override
    {
        UiTest::TearDown();
        Device::instance().resetToDefaults();
    }
    QQuickItem *skinPart(const char *name) const { return find(QString::fromLatin1(name)); }
    QQuickItem *element(const char *name) const { return find(QString::fromLatin1(name)); }
    void settle() { settleLayout(bar); }
    void tap(QQuickItem *item)
    {
        // The click goes to where the item lies at that moment, so pending layout is run first.
        settle();
        click(item);
    }
    bool inArea(const char *elementName, const char *area)
    {
        settle();
        QQuickItem *e = element(elementName);
        // The element must be a direct child of the area. isVisible() also covers hidden
        // ancestors, and a missing element gives false instead of a null access.
        return e && e->parentItem() == skinPart(area) && e->isVisible();
    }

    QTemporaryDir storage;
    QQuickItem *bar = nullptr;
    HeaderModels models;
    // Refers into models, so it has to be declared after it.
    EventDispatcher &bus = models.bus;
    HeaderBarPresenter *presenter = nullptr;
    QStringList raised;
};

} // namespace

TEST_F(HeaderBarTest, TheDashboardsHeaderShowsTheLogoBetweenInfoAndRefresh)
{
    bar->setProperty("currentViewName", "HomeView");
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
    settle();
    saveScreenshot(QStringLiteral("header-home"));
}

TEST_F(HeaderBarTest, TheTitleStaysCentredWhateverStandsLeftAndRight)
{
    bar->setProperty("currentViewName", "IndicatorDetailView");
    QQuickItem *back = element("backButtoniOS");
    ASSERT_TRUE(inArea("backButtoniOS", "navigationGroup"));
    settle();
    // In the skin's design units; equal bar paddings on both sides.
    QQuickItem *skin = bar->property("skin").value<QQuickItem *>();
    const double W = skin->width();
    const double padding = skin->property("paddingLeft").toDouble();
    // The width formula below counts one padding twice, which holds only if both sides are equal.
    ASSERT_EQ(padding, skin->property("paddingRight").toDouble());
    QQuickItem *group = skinPart("titleGroup");
    const double N = back->width();
    // The width of the back button is kept free on the right as well. With W = 640, N = 100 and
    // padding 10, the group starts at 110 and is 420 wide, so its centre is 110 + 210 = 320, half
    // of W.
    EXPECT_EQ(group->x(), padding + N);
    EXPECT_EQ(group->width(), W - 2 * N - 2 * padding);
    QQuickItem *label = element("headerTitleLabel");
    EXPECT_EQ(label->property("text").toString(), "Details");
    const double labelCentre = label->mapToItem(skin, QPointF(label->width() / 2, 0)).x();
    EXPECT_NEAR(labelCentre, W / 2, 1);
    // The same centre in the bar's coordinates, which covers a scale between skin and bar too.
    EXPECT_NEAR(label->mapToItem(bar, QPointF(label->width() / 2, 0)).x(), bar->width() / 2, 1);

    // The platform changes before the view, so the elements picked for the new view are the
    // Android ones.
    HeaderModels::setOS("ANDROID");
    bar->setProperty("currentViewName", "IndicatorDefinitionView");
    EXPECT_TRUE(inArea("backButton", "navigationGroup"));
    EXPECT_FALSE(element("backButtoniOS")->isVisible());

    HeaderModels::setOS("IOS");
    bar->setProperty("currentViewName", "SettingsDetailView");
    settle();
    saveScreenshot(QStringLiteral("header-notifications"));
}

TEST_F(HeaderBarTest, TapsDoNothingUntilStartUpCompletes)
{
    bar->setProperty("currentViewName", "HomeView");
    tap(element("refreshIcon"));
    tap(element("infoIcon"));
    EXPECT_TRUE(raised.isEmpty());
    EXPECT_FALSE(bar->isEnabled());

    bus.dispatchEvent(StartUpEvent(StartUpEvent::START_UP_COMPLETE));
    EXPECT_TRUE(bar->isEnabled());
    tap(element("refreshIcon"));
    // This second tap must add nothing: the list expected below holds updateRemoteIndicators once.
    tap(element("refreshIcon"));
    tap(element("infoIcon"));
    EXPECT_EQ(raised, (QStringList {"updateRemoteIndicators", "navigateAbout"}));
}

TEST_F(HeaderBarTest, ADisabledSaveButtonLooksDisabledAndIgnoresTaps)
{
    // Without this the whole bar would be disabled, and the ignored tap would prove nothing about
    // the button.
    bus.dispatchEvent(StartUpEvent(StartUpEvent::START_UP_COMPLETE));
    bar->setProperty("currentViewName", "SettingsDetailView");
    QStringList saves;
    bus.addEventListener("saveClick", [&](const Event &e) { saves.append(e.type()); });
    HeaderBarModel m;
    m.actionContent = QStringList {"disabledSaveButton"};
    bus.dispatchEvent(HeaderBarEvent(HeaderBarEvent::SET_CUSTOM_STATE, m));
    QQuickItem *save = element("saveButton");
    ASSERT_TRUE(inArea("saveButton", "actionGroup"));
    EXPECT_FALSE(save->isEnabled());
    tap(save);
    EXPECT_TRUE(saves.isEmpty());

    // Both content names lead to the one item called saveButton, so the pointer found above is
    // used again for the enabled state.
    m.actionContent = QStringList {"enabledSaveButton"};
    bus.dispatchEvent(HeaderBarEvent(HeaderBarEvent::SET_CUSTOM_STATE, m));
    tap(save);
    EXPECT_EQ(saves, QStringList {"saveClick"});
}

TEST_F(HeaderBarTest, APlainTitleTooLongForItsRoomEndsInDotsWithItsShadowOneUnitLower)
{
    QQuickItem *skin = bar->property("skin").value<QQuickItem *>();
    ASSERT_TRUE(skin);
    // Switches from the title label to the plain title, which titleDisplay draws.
    skin->setProperty("titleContentShown", false);
    skin->setProperty("titleAlign", "center");
    const QString title = QStringLiteral("Advance Monthly Sales for Retail and Food Services");
    skin->setProperty("title", title);
    bar->setWidth(300);
    settle();
    QQuickItem *display = skinPart("titleDisplay");
    QQuickItem *field = find("titleField");
    QQuickItem *shadow = find("titleShadow");
    ASSERT_TRUE(display && field && shadow);
    EXPECT_TRUE(display->isVisible());
    EXPECT_TRUE(display->property("isTruncated").toBool());
    EXPECT_TRUE(field->property("text").toString().endsWith("..."));
    EXPECT_EQ(shadow->property("text"), field->property("text"));
    EXPECT_EQ(shadow->y(), field->y() + 1);
    EXPECT_EQ(field->property("horizontalAlignment").toInt(), int(Qt::AlignLeft)) << "centred by position";

    // With ample room the full title must return, so shortening may not overwrite the stored
    // title.
    bar->setWidth(4000);
    settle();
    EXPECT_FALSE(display->property("isTruncated").toBool());
    EXPECT_EQ(field->property("text").toString(), title);
    EXPECT_EQ(shadow->property("text").toString(), title);
}

// An indicator's title comes from the feed: markup in it shows as the characters it is, on
// the trend and options screens and in a plain title.
TEST_F(HeaderBarTest, MarkupInAnIndicatorTitleShowsAsText)
{
    const QString title = QString::fromLatin1(MARKUP) + "Housing Starts";
    models.setTitles({title});
    models.indicatorModel.setCurrentIndicatorIndex(0);
    for (const char *view : {"IndicatorTrendView", "IndicatorTrendOptionsView"}) {
        bar->setProperty("currentViewName", view);
        settle();
        QQuickItem *label = element("headerTitleLabel");
        // Compares only the beginning, since a view may put more text after the title.
        EXPECT_TRUE(label->property("text").toString().startsWith(title)) << view;
        EXPECT_TRUE(showsMarkupAsText(label)) << view;
    }

    QQuickItem *skin = bar->property("skin").value<QQuickItem *>();
    skin->setProperty("titleContentShown", false);
    skin->setProperty("title", title);
    // Wide enough that the title is not shortened, which could cut into the markup.
    bar->setWidth(4000);
    settle();
    EXPECT_TRUE(showsMarkupAsText(find("titleField")));
    EXPECT_TRUE(showsMarkupAsText(find("titleShadow")));
}
