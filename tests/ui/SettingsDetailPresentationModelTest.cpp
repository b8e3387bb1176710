/*
 * Runs the application core against in-process HTTP services and checks what saving e-mail, text
 * message and push alert settings does to the database, the service's subscribers, the popup view
 * and the event bus. start() boots a Context on the temporary storage directory and registers
 * listeners that record events; open() creates a presentation model in one state, select() ticks
 * rows and saveAndGoBack() starts the save. Subscription answers come asynchronously, so tests
 * wait on saveEnds() or for pendingCount() to reach zero before they check the outcome. The
 * recorded events stay in the fixture between steps, so a step that counts them resets what
 * earlier steps may have left.
 */
#include "presentation/SettingsDetailPresentationModel.h"
#include "../core/RecordingExtensionContext.h"
#include "AgencySite.h"
#include "LogCapture.h"
#include "RecordingPopupView.h"
#include "SampleServices.h"
#include "SqliteFile.h"
#include "TempStorage.h"
#include "configuration/Context.h"
#include "controllers/ApplicationController.h"
#include "events/HeaderBarEvent.h"
#include "events/NavigationEvent.h"
#include "events/NotificationEvent.h"
#include "events/PopupAlertEvent.h"
#include "events/StartUpEvent.h"
#include "model/types/ServiceSource.h"
#include "vo/PopupAlertVO.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTest>

// The notification settings model with the whole core against the in-process sample
// services: subscriptions over loopback, push alerts through a recording extension.
namespace {

class SettingsDetailTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        // An ASSERT inside a helper only returns from that helper. The wrapper makes SetUp() stop
        // too, so the core is not started without its services.
        ASSERT_NO_FATAL_FAILURE(useSampleServices(peer));
        peer.setDateShiftMonths(0);
        start();
    }

    // A run of the app on the storage directory, up to "startUpComplete" and the
    // subscription client's set-up.
    void start(bool online = true)
    {
        // The old core is destroyed before the new one is built. Assigning directly would build
        // the second while the first still held the same storage directory.
        context.reset();
        context = std::make_unique<Context>(&popup);
        bool complete = false;
        EventDispatcher &bus = context->bus();
        bus.addEventListener(StartUpEvent::START_UP_COMPLETE, [&complete](const Event &) { complete = true; });
        for (const QString &type : {QString(PopupAlertEvent::SHOW_POPUP_ALERT),
                 QString(PopupAlertEvent::SHOW_POPUP_ALERT_WITH_LOADER), QString(PopupAlertEvent::HIDE_POPUP_ALERT)})
            bus.addEventListener(type, [this](const Event &e) {
                // The cast relies on the three types in the loop being dispatched as
                // PopupAlertEvent. An alert without a value object is recorded as its type and a
                // bare colon, hence "hidePopupAlert:" in the tests.
                const auto &alert = static_cast<const PopupAlertEvent &>(e);
                alerts.append(e.type() + ':' + (alert.popupAlertVO ? alert.popupAlertVO->message : QString()));
            });
        bus.addEventListener(NavigationEvent::NAVIGATE_BACK, [this](const Event &) { ++backs; });
        bus.addEventListener(HeaderBarEvent::SET_CUSTOM_STATE, [this](const Event &e) {
            headers.append(static_cast<const HeaderBarEvent &>(e).data.value<HeaderBarModel>());
        });
        bus.addEventListener(
            SettingsDetailPresentationModel::SET_SELECTED_LIST, [this](const Event &) { ++selectedListEvents; });
        // Dispatched only after all listeners are registered, so nothing that start-up sends is
        // missed.
        bus.dispatchEvent(Event(ApplicationController::APPLICATION_COMPLETE));
        ASSERT_TRUE(QTest::qWaitFor([&complete] { return complete; }, 30000));
        // The subscribe URL is waited for separately, because the completion event does not
        // promise that it is there. A run without a network skips this wait.
        if (online) {
            ASSERT_TRUE(
                QTest::qWaitFor([this] { return !beans().subscriptionServiceController->subscribeURL().isEmpty(); }));
        }
        // Drops what start-up itself recorded. The counts of Back and selection events and the
        // header list are not touched here, so a test that restarts the core resets those it uses.
        alerts.clear();
        popup.calls.clear();
    }

    Beans &beans() { return context->beans(); }
    std::unique_ptr<SettingsDetailPresentationModel> open(const QString &state)
    {
        // The state is set before loading because it decides which records are listed and which
        // flag gives the selection. Loading dispatches SET_SELECTED_LIST once before it returns.
        // In "emailType" with a stored subscriber key it also sends a request for the topic list,
        // which is then still pending.
        auto model = context->create<SettingsDetailPresentationModel>();
        model->setCurrentState(state);
        model->loadSettings();
        return model;
    }
    // Selects the listed records of these indicators, as taps on their rows do.
    static void select(SettingsDetailPresentationModel &model, const QList<int> &dbIds)
    {
        // Toggles only the rows whose state differs from the wanted one, so the result is exactly
        // the given set. With A and B ticked and B and C wanted, A and C are toggled and B is left
        // alone. An empty list clears the selection, and ids that are not listed are ignored.
        IndicatorSettingsListModel *list = model.indicatorSettings();
        for (int row = 0; row < list->count(); ++row)
            if (list->isSelected(row) != dbIds.contains(list->records().at(row)->dbId()))
                list->toggleSelected(row);
        model.onIndicatorSelected();
    }
    static QList<int> ids(const IndicatorSettingsListModel::SettingsList &records)
    {
        QList<int> out;
        for (const auto &r : records)
            out.append(r->dbId());
        return out;
    }
    // The ids come in the indicator model's order, which need not be ascending. Tests therefore
    // sort before comparing with flagged(), and they index up to the fourth entry.
    QList<int> quorvelIds()
    {
        QList<int> out;
        for (const auto &i : beans().indicatorModel->indicators())
            if (i->source() == ServiceSource::QUORVEL)
                out.append(i->dbId());
        return out;
    }
    // The codes keep the order of the given ids. Each id has to be one the indicator model holds,
    // as the lookup result is used directly.
    QStringList deliveryCodes(const QList<int> &dbIds)
    {
        QStringList out;
        for (int id : dbIds)
            out.append(beans().indicatorModel->getIndicatorByDbId(id)->deliveryCode());
        return out;
    }
    // The indicators whose stored flag of this kind is set, by indicator number.
    QList<int> flagged(const char *column)
    {
        // Reads the database file and not the model, so a flag that was only changed in memory
        // does not count. The column name goes into the SQL text, and the result is in ascending
        // order.
        QList<int> out;
        for (const QStringList &row : SqliteFile::query(storagePath("Brevanta.db"),
                 QStringLiteral("SELECT dbId FROM IndicatorSettingsVO WHERE %1 = 1 ORDER BY dbId").arg(column)))
            out.append(row.first().toInt());
        return out;
    }
    // A save ends with a Back on success or with a call to the popup view on failure. Both must be
    // reset beforehand, or a leftover from an earlier save ends the wait at once. A rejected
    // address produces neither, so tests for that case do not wait here.
    bool saveEnds()
    {
        return QTest::qWaitFor([this] { return backs > 0 || !popup.calls.isEmpty(); }, 10000);
    }
    // E-mail alerts for these indicators, saved through a screen that is then closed.
    void saveEmailAlerts(const QList<int> &dbIds)
    {
        // Leaves the Back count above zero, so a caller that waits for another save has to reset
        // it first.
        auto model = open("emailType");
        select(*model, dbIds);
        model->saveAndGoBack("reader@example.com");
        ASSERT_TRUE(saveEnds());
    }
    // Sets the stored e-mail flag of one indicator, behind the service's back.
    void storeEmailFlag(int dbId)
    {
        // Goes through the settings model only: both the record in memory and the stored row
        // change, and no request is sent.
        auto record = beans().settingsModel->getSettingsForIndicator(dbId);
        record->setEmailNotifications(true);
        beans().settingsModel->saveSettingsForIndicator(record);
    }

    SampleServices peer;
    RecordingPopupView popup;
    ExtensionFixture ext;
    // Declared after the services, the popup view and the extension fixture, so the core is
    // destroyed while they still exist.
    std::unique_ptr<Context> context;
    QStringList alerts;
    QList<HeaderBarModel> headers;
    int backs = 0;
    int selectedListEvents = 0;
};

} // namespace

TEST_F(SettingsDetailTest, EachStateListsItsRelevantRecordsInOrderNumberOrder)
{
    auto email = open("emailType");
    const QList<int> agency = quorvelIds();
    ASSERT_FALSE(agency.isEmpty());
    ASSERT_LT(agency.size(), beans().indicatorModel->count()); // other sources are held too
    // Built by filtering the full settings list, so the comparison checks the order of the records
    // as well as which ones are listed.
    QList<int> expected;
    for (const auto &record : beans().settingsModel->getAllSettings())
        if (agency.contains(record->dbId()))
            expected.append(record->dbId());
    EXPECT_EQ(ids(email->indicatorSettings()->records()), expected);
    EXPECT_EQ(ids(open("smsType")->indicatorSettings()->records()), expected);

    // Push alerts: only indicators with a release date stored.
    QList<int> scheduled;
    for (const auto &record : beans().settingsModel->getAllSettings()) {
        // An indicator may have no schedule at all or an empty one; neither makes it eligible for
        // push alerts.
        const auto releases = beans().scheduleModel->getScheduleByDbId(record->dbId());
        if (releases && !releases->isEmpty())
            scheduled.append(record->dbId());
    }
    ASSERT_FALSE(scheduled.isEmpty());
    EXPECT_EQ(ids(open("pushType")->indicatorSettings()->records()), scheduled);
    // With no release dates left, a newly opened push screen has nothing to list, which shows that
    // the filter looks at the current schedule on each opening.
    beans().scheduleModel->clear();
    EXPECT_TRUE(open("pushType")->indicatorSettings()->records().isEmpty());
}

TEST_F(SettingsDetailTest, TheSaveCheckAcceptsWellFormedAddressesOnly)
{
    // The text is judged exactly as given, so a leading blank fails here although the screen's own
    // check strips it first. The last label needs at least two letters and no digit: "c" and "c0m"
    // fail, "museum" passes. Hyphens may stand inside a label but not at its ends. The rows with a
    // line break matter because the end anchor of a regular expression can also match just before
    // a final newline.
    const QList<std::pair<const char *, bool>> cases = {
        {"", false},
        {"user@example.com", true},
        {"first.last@mail.example.org", true},
        {"under_score-dash@x.io", true},
        {"user@my-company.com", true},
        {"user@a--b.example.com", true},
        {"user@-company.com", false},
        {"user@company-.com", false},
        {"user@example.c", false},
        {"user@example", false},
        {"user@example.c0m", false},
        {".user@example.com", false},
        {"us..er@example.com", false},
        {"us er@example.com", false},
        {"user@@example.com", false},
        {" user@example.com", false},
        {"user@example.museum", true},
        {"user@example.com\n", false},
        {"user@example.com\nx", false},
    };
    for (const auto &[text, wellFormed] : cases)
        EXPECT_EQ(SettingsDetailPresentationModel::isWellFormedEmail(text), wellFormed) << text;

    auto email = open("emailType");
    EXPECT_FALSE(email->checkEmailEnabled(""));
    EXPECT_TRUE(email->checkEmailEnabled("user@my-company.com"));
    auto sms = open("smsType");
    // The address check applies to the e-mail state only; in the text message state an empty
    // string still enables Save.
    EXPECT_TRUE(sms->checkEmailEnabled(""));
    // Each check dispatches one header event, and start-up and opening add none, so the three
    // entries match the three calls in order.
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers[0].actionContent, QStringList {"disabledSaveButton"});
    EXPECT_EQ(headers[1].actionContent, QStringList {"enabledSaveButton"});
    EXPECT_EQ(headers[2].actionContent, QStringList {"enabledSaveButton"});
    for (const HeaderBarModel &h : headers)
        EXPECT_TRUE(h.navigationContent.isEmpty()); // the header keeps its Cancel
}

TEST_F(SettingsDetailTest, TheFirstEmailSaveStoresTheReturnedKeyAndALaterSaveUpdatesThatSubscriber)
{
    // Created before the first screen opens, so that the check at the end covers the log lines of
    // both saves.
    LogCapture log;
    const QList<int> agency = quorvelIds();
    auto first = open("emailType");
    EXPECT_EQ(first->storedEmail(), "");
    select(*first, {agency[0], agency[2]});
    // The text as it stands at Save counts, although the field never lost the focus.
    first->saveAndGoBack("Reader@Example.com");
    ASSERT_TRUE(saveEnds());
    ASSERT_EQ(backs, 1);
    EXPECT_TRUE(popup.calls.isEmpty());
    // The success message follows the loader alert directly, with no hide event between them.
    EXPECT_EQ(alerts,
        (QStringList {"showPopupAlertWithLoader:Saving settings...", "showPopupAlert:Settings saved successfully."}));

    ASSERT_EQ(peer.subscribers().size(), 1);
    const QString key = peer.subscribers().firstKey();
    EXPECT_EQ(peer.subscribers().first().email, "Reader@Example.com");
    QStringList topics = peer.subscribers().first().topics;
    // The order in which topics are sent is not part of the check, so both sides are sorted.
    topics.sort();
    QStringList expectedTopics = deliveryCodes({agency[0], agency[2]});
    expectedTopics.sort();
    EXPECT_EQ(topics, expectedTopics);
    EXPECT_EQ(beans().accountModel->account()->govDeliveryEmailHash(), key);
    EXPECT_EQ(beans().accountModel->getDecryptedEmail(), "Reader@Example.com");
    // flagged() returns ascending ids, while the agency list may not be ascending, hence the
    // minimum and maximum.
    EXPECT_EQ(
        flagged("emailNotifications"), (QList<int> {std::min(agency[0], agency[2]), std::max(agency[0], agency[2])}));
    const auto stored
        = SqliteFile::query(storagePath("Brevanta.db"), "SELECT email, govDeliveryEmailHash FROM AccountVO");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_NE(stored[0][0], "Reader@Example.com"); // enciphered
    EXPECT_EQ(stored[0][1], key);
    // Closes the first screen, so that the events counted from here on belong to the next one
    // alone.
    first.reset();

    // The next screen opens with the stored address and asks the service for its topics.
    peer.clearRequests();
    backs = 0;
    selectedListEvents = 0;
    auto later = open("emailType");
    EXPECT_EQ(later->storedEmail(), "Reader@Example.com");
    EXPECT_EQ(later->currentEmailInput(), "Reader@Example.com");
    // The first event comes from the stored flags on opening, the second from the service's reply.
    // Waiting for both makes sure the reply is in before the selection is changed below.
    ASSERT_TRUE(QTest::qWaitFor([this] { return selectedListEvents >= 2; }));
    EXPECT_EQ(ids(later->selectedIndicators()).size(), 2);
    // Unticks the two earlier indicators as well, so the update has to replace the subscriber's
    // topics and not add to them.
    select(*later, {agency[1]});
    later->saveAndGoBack("Reader@Example.com");
    ASSERT_TRUE(saveEnds());
    EXPECT_EQ(backs, 1);
    const auto requests = peer.requests(SampleServices::Route::Subscription);
    ASSERT_EQ(requests.size(), 2); // the topic list, then the update
    // The update travels as a GET whose override header names PUT, so the method alone does not
    // tell it from the topic list request before it.
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].headers.value("x-http-method-override"), "PUT");
    EXPECT_TRUE(requests[1].path.contains(key));
    EXPECT_EQ(peer.subscribers().size(), 1);
    EXPECT_EQ(peer.subscribers().first().topics, deliveryCodes({agency[1]}));
    EXPECT_EQ(flagged("emailNotifications"), QList<int> {agency[1]});
    // Neither the address nor the subscriber key reaches the log.
    ASSERT_FALSE(log.lines().isEmpty());
    for (const QString &secret : {QString("Reader@Example.com"), key})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
}

TEST_F(SettingsDetailTest, TheTopicListOnOpeningSetsTheFlagOfEveryHeldIndicator)
{
    const QList<int> agency = quorvelIds();
    ASSERT_NO_FATAL_FAILURE(saveEmailAlerts({agency[0], agency[1]}));

    // Flags that disagree with the service: one listed indicator off, one of another
    // source and one unlisted agency indicator on.
    int otherSource = -1;
    // Keeps the last match, which is as good as any; -1 is left if every indicator belongs to the
    // agency.
    for (const auto &i : beans().indicatorModel->indicators())
        if (i->source() != ServiceSource::QUORVEL)
            otherSource = i->dbId();
    ASSERT_GT(otherSource, 0);
    for (const auto &[dbId, flag] :
        QList<std::pair<int, bool>> {{agency[0], false}, {otherSource, true}, {agency[3], true}}) {
        auto record = beans().settingsModel->getSettingsForIndicator(dbId);
        record->setEmailNotifications(flag);
        beans().settingsModel->saveSettingsForIndicator(record);
    }
    selectedListEvents = 0;
    auto model = open("emailType");
    EXPECT_EQ(selectedListEvents, 1); // the stored flags first
    // At this point agency[1], flagged by the save, and agency[3], flagged in the loop, are
    // selected. The flagged indicator of the other source does not count, because the e-mail
    // screen does not list it.
    EXPECT_EQ(ids(model->selectedIndicators()).size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return selectedListEvents == 2; }));
    QList<int> expected {agency[0], agency[1]};
    std::sort(expected.begin(), expected.end());
    // The reply names agency[0] and agency[1]. It turns the first back on and clears agency[3] and
    // the indicator of the other source, which shows that flags of records outside the list are
    // corrected too.
    EXPECT_EQ(flagged("emailNotifications"), expected);
    QList<int> selected = ids(model->selectedIndicators());
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, expected);
}

TEST_F(SettingsDetailTest, WithoutAKeyNoTopicListIsAskedFor)
{
    peer.clearRequests();
    auto model = open("emailType");
    // There is no event to wait for when nothing is sent, so a short pause gives an unwanted
    // request time to arrive.
    QTest::qWait(100);
    EXPECT_TRUE(peer.requests(SampleServices::Route::Subscription).isEmpty());
    EXPECT_EQ(selectedListEvents, 1);
}

TEST_F(SettingsDetailTest, ASaveWithoutANetworkShowsTheOverlayText)
{
    // The network goes before the restart, so the new core never gets a subscribe URL;
    // start(false) leaves out the wait for it.
    goOffline();
    start(false);
    auto model = open("emailType");
    select(*model, {quorvelIds().first()});
    model->saveAndGoBack("reader@example.com");
    // Checked straight after the save without waiting: with no network, the failure is reported
    // before saveAndGoBack() returns.
    EXPECT_EQ(alerts, (QStringList {"showPopupAlertWithLoader:Saving settings...", "hidePopupAlert:"}));
    ASSERT_EQ(popup.calls.size(), 1);
    EXPECT_EQ(popup.calls[0].text, "No network connection was found. Please try again later");
    EXPECT_EQ(backs, 0);
    EXPECT_TRUE(flagged("emailNotifications").isEmpty());
}

TEST_F(SettingsDetailTest, ASubscriptionFailureShowsItsTextAndChangesNoFlag)
{
    using Fault = SampleServices::Fault;
    struct Case
    {
        const char *name;
        const char *state;
        Fault fault;
        bool known; // a subscriber saved before
    };
    const QList<Case> cases = {
        {"server error", "emailType", {.serverError = true}, false},
        {"server error", "smsType", {.serverError = true}, false},
        {"HTML page for a create", "emailType", {.htmlPage = true}, false},
        {"HTML page for an update", "emailType", {.htmlPage = true}, true},
        {"HTML page for a create", "smsType", {.htmlPage = true}, false},
        {"create answered without a key", "emailType", {.noKey = true}, false},
        {"create answered with a key of blanks", "emailType", {.blankKey = true}, false},
        {"create answered with text", "smsType", {.plainText = true}, false},
        {"half a create's answer", "emailType", {.truncated = true}, false},
    };
    const QList<int> agency = quorvelIds();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.state);
        // Comparing with a QLatin1String compares the characters; two plain C strings would be
        // compared by address.
        const bool email = c.state == QLatin1String("emailType");
        const char *column = email ? "emailNotifications" : "smsNotifications";
        // Every case starts with no faults, no subscribers, no flags and no keys, so an earlier
        // case cannot decide the outcome. The phone number is set because the text message cases
        // send the stored one.
        peer.clearFaults();
        peer.forgetSubscribers();
        for (const auto &record : beans().settingsModel->getAllSettings()) {
            record->setEmailNotifications(false);
            record->setSmsNotifications(false);
            beans().settingsModel->saveSettingsForIndicator(record);
        }
        beans().accountModel->account()->setGovDeliveryEmailHash("");
        beans().accountModel->account()->setGovDeliverySMSHash("");
        beans().accountModel->setEncryptedPhone("5551234567");
        beans().accountModel->saveAccount();
        backs = 0;
        popup.calls.clear();
        // A stored key makes the next save an update, where the other cases create a subscriber.
        if (c.known) {
            ASSERT_NO_FATAL_FAILURE(saveEmailAlerts({agency[0]}));
            peer.clearRequests();
        }
        // The state before the save is recorded and not assumed empty: in the case with a known
        // subscriber, agency[0] is flagged and a key is stored, and both have to survive the
        // failure.
        const QList<int> flagsBefore = flagged(column);
        const QString emailKey = beans().accountModel->account()->govDeliveryEmailHash();
        backs = 0;
        alerts.clear();
        popup.calls.clear();
        auto model = open(c.state);
        // Opening may have sent a topic list request. It has to finish before the fault is set, so
        // that the fault meets the save.
        ASSERT_TRUE(QTest::qWaitFor([this] { return beans().manageSubscriptions->pendingCount() == 0; }, 10000));
        peer.setFault(SampleServices::Route::Subscription, c.fault);
        select(*model, {agency[1], agency[2]});
        model->saveAndGoBack("reader@example.com");
        ASSERT_TRUE(saveEnds());
        EXPECT_EQ(backs, 0);
        ASSERT_EQ(popup.calls.size(), 1);
        EXPECT_EQ(popup.calls[0].text,
            email ? "There was an error subscribing to email alerts" : "There was an error subscribing to SMS alerts");
        EXPECT_FALSE(alerts.contains("showPopupAlert:Settings saved successfully."));
        // The loader alert has to be taken down on failure as well, or it would stay over the
        // screen.
        EXPECT_EQ(alerts.last(), "hidePopupAlert:");
        EXPECT_EQ(flagged(column), flagsBefore);
        EXPECT_EQ(beans().accountModel->account()->govDeliveryEmailHash(), emailKey);
        EXPECT_EQ(beans().accountModel->account()->govDeliverySMSHash(), "");
    }
}

TEST_F(SettingsDetailTest, ANewAddressOrNumberGetsASubscriberOfItsOwn)
{
    const QList<int> agency = quorvelIds();
    struct Case
    {
        const char *state;
        QString before, after;
    };
    const QList<Case> cases = {
        {"emailType", "bob@example.com", "alice@example.org"},
        {"smsType", "(301) 555-0100", "301 555 0199"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        const bool email = c.state == QLatin1String("emailType");
        const auto key = [this, email] {
            const auto account = beans().accountModel->account();
            return email ? account->govDeliveryEmailHash() : account->govDeliverySMSHash();
        };
        // Opens a screen, saves through it and closes it on return. The ASSERTs inside leave only
        // the lambda, so each call is wrapped to stop the test as well. Saves that are meant to
        // succeed use the default fault.
        const auto save = [&](const QString &contact, const QList<int> &dbIds,
                              const SampleServices::Fault &fault = {.remaining = 0}) {
            backs = 0;
            popup.calls.clear();
            auto model = open(c.state);
            ASSERT_TRUE(QTest::qWaitFor([this] { return beans().manageSubscriptions->pendingCount() == 0; }, 10000));
            peer.setFault(SampleServices::Route::Subscription, fault);
            // In the text message state the number is taken when the input loses the focus, not
            // from the argument of the save, so this has to come before saveAndGoBack().
            if (!email)
                model->onInputFocusOut("phoneInput", contact);
            select(*model, dbIds);
            model->saveAndGoBack(contact);
            ASSERT_TRUE(saveEnds());
        };
        peer.forgetSubscribers();
        ASSERT_NO_FATAL_FAILURE(save(c.before, {agency[0]}));
        ASSERT_EQ(backs, 1);
        const QString first = key();
        ASSERT_FALSE(first.isEmpty());

        // A failed save to the new contact leaves the old one with its key.
        ASSERT_NO_FATAL_FAILURE(save(c.after, {agency[1]}, {.htmlPage = true}));
        EXPECT_EQ(backs, 0);
        if (email) {
            EXPECT_EQ(key(), first);
            EXPECT_EQ(beans().accountModel->getDecryptedEmail(), c.before);
        } else {
            // The number is the account's from the moment the input lost the focus: the old
            // number's key would update the wrong subscriber.
            EXPECT_EQ(key(), "");
        }

        ASSERT_NO_FATAL_FAILURE(save(c.after, {agency[1]}));
        EXPECT_EQ(backs, 1);
        EXPECT_TRUE(popup.calls.isEmpty());
        // Two subscribers, one for each contact, also show that the failed save in between created
        // none.
        ASSERT_EQ(peer.subscribers().size(), 2);
        const QString second = key();
        EXPECT_NE(second, first);
        EXPECT_EQ(peer.subscribers().value(first).topics, deliveryCodes({agency[0]})); // untouched
        EXPECT_EQ(peer.subscribers().value(second).topics, deliveryCodes({agency[1]}));
        if (email) {
            EXPECT_EQ(peer.subscribers().value(second).email, c.after);
            EXPECT_EQ(beans().accountModel->getDecryptedEmail(), c.after);
        } else {
            // The spaces of "301 555 0199" are dropped on the way to the service.
            EXPECT_EQ(peer.subscribers().value(second).phone, "3015550199");
        }
        const auto stored = SqliteFile::query(
            storagePath("Brevanta.db"), "SELECT govDeliveryEmailHash, govDeliverySMSHash FROM AccountVO");
        ASSERT_EQ(stored.size(), 1);
        // The query returns the e-mail key in column 0 and the text message key in column 1.
        EXPECT_EQ(stored[0][email ? 0 : 1], second);

        // The same contact again updates that subscriber.
        ASSERT_NO_FATAL_FAILURE(save(c.after, {agency[2]}));
        // The count stays at two because the contact now matches the stored key, so the save is an
        // update.
        EXPECT_EQ(peer.subscribers().size(), 2);
        EXPECT_EQ(peer.subscribers().value(second).topics, deliveryCodes({agency[2]}));
    }
}

TEST_F(SettingsDetailTest, ASaveForASubscriberTheServiceLostCreatesItAnew)
{
    const QList<int> agency = quorvelIds();
    ASSERT_NO_FATAL_FAILURE(saveEmailAlerts({agency[0]}));
    const QString lost = beans().accountModel->account()->govDeliveryEmailHash();
    peer.forgetSubscribers(); // as a restart of the service does
    peer.setFault(SampleServices::Route::Subscription, {.symbolKeys = true}); // so that the new key differs

    for (int save = 0; save < 2; ++save) { // the first save used to block every later one
        SCOPED_TRACE(save);
        backs = 0;
        alerts.clear();
        popup.calls.clear();
        auto model = open("emailType");
        ASSERT_TRUE(QTest::qWaitFor([this] { return beans().manageSubscriptions->pendingCount() == 0; }, 10000));
        // The first pass saves agency[1] with a key the service no longer knows, which leads to a
        // new subscriber; the second saves agency[2] with the new key and updates it. Either way
        // one subscriber is left, holding only the latest topic.
        select(*model, {agency[save + 1]});
        model->saveAndGoBack("reader@example.com");
        ASSERT_TRUE(saveEnds());
        EXPECT_EQ(backs, 1);
        EXPECT_TRUE(popup.calls.isEmpty());
        // The user sees an ordinary save: that the old key was unknown must not show in the
        // alerts.
        EXPECT_EQ(alerts,
            (QStringList {
                "showPopupAlertWithLoader:Saving settings...", "showPopupAlert:Settings saved successfully."}));
        const QString key = beans().accountModel->account()->govDeliveryEmailHash();
        EXPECT_NE(key, lost);
        ASSERT_EQ(peer.subscribers().size(), 1);
        EXPECT_EQ(peer.subscribers().firstKey(), key);
        EXPECT_EQ(peer.subscribers().first().topics, deliveryCodes({agency[save + 1]}));
        EXPECT_EQ(flagged("emailNotifications"), QList<int> {agency[save + 1]});
    }
}

TEST_F(SettingsDetailTest, ATopicListThatComesLateChangesNeitherTheChoiceNorTheFlagsSaved)
{
    const QList<int> agency = quorvelIds();
    ASSERT_NO_FATAL_FAILURE(saveEmailAlerts({agency[0], agency[1]}));
    QList<int> chosen {agency[0], agency[1], agency[2]};
    std::sort(chosen.begin(), chosen.end());

    // The pass without a save goes first, because it leaves the stored flags as they are and the
    // second pass can start from the same two.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "ticked and saved" : "ticked");
        backs = 0;
        // The list asked for on opening comes after the tick, and after the Save.
        peer.setFault(SampleServices::Route::Subscription, {.delayMs = 400});
        // The topic list request goes out here and is answered 400 ms later, while the ticks below
        // are set at once. The late reply still names only agency[0] and agency[1].
        auto model = open("emailType");
        select(*model, chosen);
        if (saved)
            model->saveAndGoBack("reader@example.com");
        ASSERT_TRUE(QTest::qWaitFor([this] { return beans().manageSubscriptions->pendingCount() == 0; }, 10000));
        // Leaves time for whatever the last reply sets off before the state is read.
        QTest::qWait(50);
        if (!saved) {
            QList<int> selected = ids(model->selectedIndicators());
            std::sort(selected.begin(), selected.end());
            // Had the reply been applied, agency[2] would have lost its tick.
            EXPECT_EQ(selected, chosen);
            EXPECT_EQ(flagged("emailNotifications").size(), 2); // nothing saved yet
            continue;
        }
        EXPECT_EQ(backs, 1);
        QStringList sent = peer.subscribers().first().topics;
        sent.sort();
        QStringList expected = deliveryCodes(chosen);
        expected.sort();
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(flagged("emailNotifications"), chosen);
    }
}

TEST_F(SettingsDetailTest, BlanksAroundTheAddressAreNotPartOfItAndAnOverlongOneIsRejected)
{
    auto model = open("emailType");
    // The check ignores blanks at either end, but a blank inside the address still fails.
    EXPECT_TRUE(model->checkEmailEnabled("reader@example.com "));
    EXPECT_TRUE(model->checkEmailEnabled("  reader@example.com"));
    EXPECT_FALSE(model->checkEmailEnabled("reader @example.com"));
    model->onInputFocusOut("emailInput", " reader@example.com  ");
    EXPECT_EQ(model->currentEmailInput(), "reader@example.com");

    const QString domain = "@example.com";
    // The domain part has 12 characters, so 242 letters in front of it give 254 in total, the
    // longest length accepted. The last case adds one letter and is rejected at 255. The case with
    // blanks on both sides has 256 typed characters and passes, since the length counts after
    // trimming.
    const QString longest = QString(254 - domain.size(), 'a') + domain;
    struct Case
    {
        QString typed;
        QString stored; // empty: rejected
    };
    const QList<Case> cases = {
        {"reader@example.com ", "reader@example.com"},
        {" " + longest + " ", longest},
        {"a" + longest, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.size());
        backs = 0;
        alerts.clear();
        peer.clearRequests();
        peer.forgetSubscribers();
        // Without a stored key every accepted save creates a subscriber, whose address can then be
        // compared.
        beans().accountModel->account()->setGovDeliveryEmailHash("");
        auto screen = open("emailType");
        // True for the overlong address as well: the length does not disable the button, it is
        // checked on Save.
        EXPECT_TRUE(screen->checkEmailEnabled(c.typed));
        select(*screen, {quorvelIds().first()});
        screen->saveAndGoBack(c.typed);
        // A rejection is shown before saveAndGoBack() returns and without a Back or a popup view
        // call, so waiting on saveEnds() would only time out.
        if (c.stored.isEmpty()) {
            EXPECT_EQ(alerts, QStringList {"showPopupAlert:Please enter a valid email address."});
            EXPECT_TRUE(peer.requests(SampleServices::Route::Subscription).isEmpty());
            continue;
        }
        ASSERT_TRUE(saveEnds());
        EXPECT_EQ(backs, 1);
        ASSERT_EQ(peer.subscribers().size(), 1);
        EXPECT_EQ(peer.subscribers().first().email, c.stored);
        EXPECT_EQ(beans().accountModel->getDecryptedEmail(), c.stored);
    }
}

TEST_F(SettingsDetailTest, ASubscribeAnswerWithoutAKeyIsASaveThatKeepsTheStoredKey)
{
    // A service that answers an update in any of its forms; a plain read gets an empty list.
    QHttpServer service;
    // The answer handler captures these two by reference, so each case changes the reply by
    // assigning to them before it saves.
    QByteArray type;
    QByteArray body;
    int updates = 0;
    const auto answer = [&](const QHttpServerRequest &req) {
        // An update is recognised by a POST or by the PUT override header. Everything else counts
        // as a read of the topic list, so the update count stays exact.
        if (req.method() != QHttpServerRequest::Method::Post && req.value("x-http-method-override") != "PUT")
            return QHttpServerResponse("application/xml", QByteArray("<topics/>"));
        ++updates;
        return QHttpServerResponse(type, body);
    };
    service.route("/subscribers.xml", answer);
    service.route(
        "/subscribers/<arg>/topics.xml", [&](const QString &, const QHttpServerRequest &req) { return answer(req); });
    // Port 0 lets the system choose a free port; a result of 0 means that listening failed.
    const quint16 port = service.listen(QHostAddress::LocalHost, 0);
    ASSERT_NE(port, 0);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    for (const auto &entry : *beans().configModel->services) {
        if (entry->type == QLatin1String("addSubscription"))
            entry->link = base + "/subscribers.xml";
        else if (entry->type == QLatin1String("subscriberTopics"))
            entry->link = base + "/subscribers/{hash}/topics.xml";
    }
    // The links were changed after start-up had set up the subscription client, so it has to be
    // configured again to use them.
    beans().subscriptionServiceController->configureService();

    struct Case
    {
        const char *name;
        QString state;
        QByteArray type;
        QByteArray body;
        QString key; // stored afterwards
    };
    // The key is the text of the "to-param" element. Only the first reply carries one, so only
    // there does the stored key change from KEPT to NEW. All five replies count as success.
    const QList<Case> cases = {
        {"document with a new key", "emailType", "application/xml", "<subscriber><to-param>NEW</to-param></subscriber>",
            "NEW"},
        {"document without a key", "emailType", "application/xml", "<subscriber><id>9</id></subscriber>", "KEPT"},
        {"document with an empty key", "smsType", "application/xml", "<subscriber><to-param/></subscriber>", "KEPT"},
        {"plain text", "emailType", "text/plain", "Subscriber updated", "KEPT"},
        {"empty body", "smsType", "text/plain", "", "KEPT"},
    };
    const int indicator = quorvelIds().first();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backs = 0;
        alerts.clear();
        popup.calls.clear();
        type = c.type;
        body = c.body;
        const bool email = c.state == QLatin1String("emailType");
        // Only the key of the state under test is set, which makes the save an update; the other
        // one stays empty.
        beans().accountModel->account()->setGovDeliveryEmailHash(email ? "KEPT" : "");
        beans().accountModel->account()->setGovDeliverySMSHash(email ? "" : "KEPT");
        beans().accountModel->setEncryptedPhone("5551234567");
        beans().accountModel->saveAccount();
        auto model = open(c.state);
        // The topic list of the known subscriber first.
        ASSERT_TRUE(QTest::qWaitFor([this] { return beans().manageSubscriptions->pendingCount() == 0; }, 10000));
        select(*model, {indicator});
        model->saveAndGoBack("reader@example.com");
        ASSERT_TRUE(saveEnds());
        EXPECT_EQ(backs, 1);
        EXPECT_TRUE(popup.calls.isEmpty());
        EXPECT_EQ(alerts.last(), QStringLiteral("showPopupAlert:Settings saved successfully."));
        // In the e-mail cases the empty topic list on opening clears the flag left by an earlier
        // case, so a set flag comes from this save.
        EXPECT_EQ(flagged(email ? "emailNotifications" : "smsNotifications"), QList<int> {indicator});
        const auto account = beans().accountModel->account();
        EXPECT_EQ(email ? account->govDeliveryEmailHash() : account->govDeliverySMSHash(), c.key);
        const auto stored = SqliteFile::query(
            storagePath("Brevanta.db"), "SELECT govDeliveryEmailHash, govDeliverySMSHash FROM AccountVO");
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0][email ? 0 : 1], c.key);
    }
    // One update for each of the five cases: a reply without a key must not lead to a second
    // attempt.
    EXPECT_EQ(updates, cases.size());
}

TEST_F(SettingsDetailTest, ASubscriptionAnswerAfterTheScreenLeftStillEndsTheSave)
{
    // The device back key is not held by the saving alert: the screen may go before the
    // answer. The save then ends all the same, without a second Back.
    struct Case
    {
        const char *name;
        bool deleted;
        bool fails;
    };
    const QList<Case> cases = {
        {"saved, screen deleted", true, false},
        {"saved, screen torn down", false, false},
        {"failed, screen deleted", true, true},
    };
    const QList<int> agency = quorvelIds();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh core for each case also clears the recorded alerts. The storage directory stays,
        // so the key created in the first case is still there for the following ones.
        start();
        backs = 0;
        const QString key = beans().accountModel->account()->govDeliveryEmailHash();
        auto model = open("emailType");
        // The topic list of a known subscriber first.
        ASSERT_TRUE(QTest::qWaitFor([this] { return beans().manageSubscriptions->pendingCount() == 0; }, 10000));
        // The delay leaves time to take the screen down before the answer arrives. The pending
        // count checked after the save confirms that the answer is still open at that moment.
        SampleServices::Fault fault {.delayMs = 200};
        fault.serverError = c.fails;
        peer.setFault(SampleServices::Route::Subscription, fault);
        select(*model, {agency[0]});
        model->saveAndGoBack("reader@example.com");
        ASSERT_EQ(beans().manageSubscriptions->pendingCount(), 1);
        model->tearDown();
        if (c.deleted)
            model.reset();
        ASSERT_TRUE(QTest::qWaitFor([this] { return beans().manageSubscriptions->pendingCount() == 0; }, 10000));
        // The user has already left, so a Back now would close whatever screen came next.
        EXPECT_EQ(backs, 0);
        if (c.fails) {
            EXPECT_EQ(alerts, (QStringList {"showPopupAlertWithLoader:Saving settings...", "hidePopupAlert:"}));
            ASSERT_EQ(popup.calls.size(), 1);
            EXPECT_EQ(popup.calls[0].text, "There was an error subscribing to email alerts");
            // A failed save keeps the key that was stored before the case began.
            EXPECT_EQ(beans().accountModel->account()->govDeliveryEmailHash(), key);
        } else {
            EXPECT_EQ(alerts,
                (QStringList {
                    "showPopupAlertWithLoader:Saving settings...", "showPopupAlert:Settings saved successfully."}));
            EXPECT_TRUE(popup.calls.isEmpty());
            EXPECT_FALSE(beans().accountModel->account()->govDeliveryEmailHash().isEmpty());
            EXPECT_EQ(flagged("emailNotifications"), QList<int> {agency[0]});
        }
        // Removes the delay and the error before the next case starts the core again and contacts
        // the services.
        peer.clearFaults();
    }
}

TEST_F(SettingsDetailTest, TextMessageSaveSendsTheStoredNumberUncheckedAndStoresItsKey)
{
    LogCapture log;
    auto model = open("smsType");
    model->onInputFocusOut("phoneInput", "(555) 123-4567");
    EXPECT_EQ(beans().accountModel->getDecryptedPhone(), "(555) 123-4567"); // at once, unchecked
    select(*model, {quorvelIds().first()});
    // No argument is needed here: the number was stored when the input lost the focus.
    model->saveAndGoBack();
    ASSERT_TRUE(saveEnds());
    ASSERT_EQ(backs, 1);
    EXPECT_EQ(alerts.first(), "showPopupAlertWithLoader:Saving settings...");
    ASSERT_EQ(peer.subscribers().size(), 1);
    // The service gets the digits only, while the account keeps the number as it was typed.
    EXPECT_EQ(peer.subscribers().first().phone, "5551234567");
    EXPECT_EQ(beans().accountModel->account()->govDeliverySMSHash(), peer.subscribers().firstKey());
    EXPECT_EQ(beans().accountModel->account()->govDeliveryEmailHash(), "");
    EXPECT_EQ(flagged("smsNotifications"), QList<int> {quorvelIds().first()});
    // Both spellings of the number are looked for, since either could have been written to the
    // log.
    for (const QString &secret : {QString("5551234567"), QString("(555) 123-4567"), peer.subscribers().firstKey()})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
}

TEST_F(SettingsDetailTest, ARejectedAddressIsNotStoredOverTheStoredOneAndNothingIsSent)
{
    beans().accountModel->setEncryptedEmail("kept@example.com");
    beans().accountModel->saveAccount();
    peer.clearRequests();
    auto model = open("emailType");
    EXPECT_EQ(model->currentEmailInput(), "kept@example.com");
    model->onInputFocusOut("emailInput", "first@example.com");
    // Losing the focus changes only the input text for an e-mail address. A phone number is put
    // into the account at that moment.
    EXPECT_EQ(model->currentEmailInput(), "first@example.com");
    // The text handed to the save is what gets checked; the valid address typed before does not
    // stand in for it.
    model->saveAndGoBack("not an address");
    EXPECT_EQ(alerts, QStringList {"showPopupAlert:Please enter a valid email address."});
    EXPECT_TRUE(peer.requests(SampleServices::Route::Subscription).isEmpty());
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(beans().accountModel->getDecryptedEmail(), "kept@example.com");
    // Loading the account again shows that the stored row is unchanged too, not just the copy in
    // memory.
    beans().accountModel->loadAccount();
    EXPECT_EQ(beans().accountModel->getDecryptedEmail(), "kept@example.com");
}

TEST_F(SettingsDetailTest, PushSaveStoresTheFlagsOnlyWhenItsOwnUpdateSucceeds)
{
    RecordingExtensionContext *extension = ext.notifications();
    ASSERT_TRUE(extension);
    auto model = open("pushType");
    const QList<int> listed = ids(model->indicatorSettings()->records());
    ASSERT_GE(listed.size(), 3);

    // Outcomes of updates that others ask for leave the screen alone.
    context->bus().dispatchEvent(NotificationEvent(NotificationEvent::UPDATE_NOTIFICATIONS_SUCCESS));
    // The success event is sent once before and once after a row is ticked. In neither case has
    // this screen asked for an update, so it must not take the event as the end of a save.
    select(*model, {listed[0]});
    context->bus().dispatchEvent(NotificationEvent(NotificationEvent::UPDATE_NOTIFICATIONS_SUCCESS));
    EXPECT_EQ(backs, 0);
    EXPECT_TRUE(flagged("pushNotifications").isEmpty());

    // Its own update failing: nothing changes and nothing is shown.
    extension->scripted["aneRemoveAllNotifications"] = {false};
    // A push save finishes before the call returns, so the checks follow without waiting.
    model->saveAndGoBack();
    EXPECT_EQ(backs, 0);
    EXPECT_TRUE(flagged("pushNotifications").isEmpty());
    EXPECT_TRUE(alerts.isEmpty());

    // Replaces the earlier choice of listed[0], which therefore must not be among the stored
    // flags.
    select(*model, {listed[1], listed[2]});
    // Drops the calls of the failed attempt, so the count below covers this save alone: one
    // notification added for each of the two indicators.
    extension->calls.clear();
    model->saveAndGoBack();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(alerts.isEmpty());
    QList<int> expected {listed[1], listed[2]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(flagged("pushNotifications"), expected);
    EXPECT_EQ(extension->callsOf("aneAddNotification").size(), 2);
}

TEST_F(SettingsDetailTest, ATopicListReplyAfterTheScreenLeftTouchesNothing)
{
    const QList<int> agency = quorvelIds();
    ASSERT_NO_FATAL_FAILURE(saveEmailAlerts({agency[0]}));

    // The screen goes before its reply comes: torn down and deleted, as the view manager
    // leaves it, or torn down and not yet deleted.
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "torn down");
        // A stored flag the service disagrees with, which a handled reply would clear.
        storeEmailFlag(agency[1]);
        // agency[0] was flagged by the save and agency[1] directly in the storage, so two flags
        // are expected. A handled reply would leave only the first.
        const QList<int> before = flagged("emailNotifications");
        ASSERT_EQ(before.size(), 2);

        peer.setFault(SampleServices::Route::Subscription, {.delayMs = 200});
        peer.clearRequests();
        selectedListEvents = 0;
        auto model = open("emailType");
        // Emptying the selection makes it visible later whether the reply ticked anything.
        select(*model, {});
        // Confirms that the reply is still on its way when the screen is torn down; otherwise the
        // case would prove nothing.
        ASSERT_EQ(beans().manageSubscriptions->pendingCount(), 1);
        model->tearDown();
        if (deleted)
            model.reset();
        // The reply comes and is handed out.
        ASSERT_TRUE(QTest::qWaitFor([this] { return beans().manageSubscriptions->pendingCount() == 0; }, 10000));
        EXPECT_EQ(flagged("emailNotifications"), before);
        // The record in memory is checked besides the database, as a handled reply could change it
        // as well.
        EXPECT_TRUE(beans().settingsModel->getSettingsForIndicator(agency[1])->emailNotifications());
        EXPECT_EQ(selectedListEvents, 1); // the opening's, none for the reply
        // In the first pass the model is already deleted and there is no selection left to look
        // at.
        if (model) {
            EXPECT_TRUE(model->selectedIndicators().isEmpty());
        }
    }
}

TEST_F(SettingsDetailTest, AFailedTopicListLeavesTheStoredSelection)
{
    const QList<int> agency = quorvelIds();
    ASSERT_NO_FATAL_FAILURE(saveEmailAlerts({agency[0]}));
    // The stored flags disagree with the service, which a handled list would change.
    storeEmailFlag(agency[1]);
    const QList<int> before = flagged("emailNotifications");
    ASSERT_EQ(before.size(), 2);

    // Covers replies that fail at different stages: the server's status, content that is not a
    // topic list, and documents refused for their depth or size. Each has to end the request
    // without touching the selection or the flags.
    const QList<std::pair<const char *, SampleServices::Fault>> cases = {
        {"server error", {.serverError = true}},
        {"not a topic list", {.malformed = true}},
        {"an HTML page", {.htmlPage = true}},
        {"nested deeper than any list", {.nestingDepth = 1000}},
        {"nested deep enough to exhaust the stack", {.nestingDepth = 60000}},
        {"larger than any real list", {.repeat = 100000}},
    };
    for (const auto &[name, fault] : cases) {
        SCOPED_TRACE(name);
        peer.setFault(SampleServices::Route::Subscription, fault);
        peer.clearRequests();
        selectedListEvents = 0;
        auto model = open("emailType");
        ASSERT_EQ(beans().manageSubscriptions->pendingCount(), 1);
        ASSERT_TRUE(QTest::qWaitFor([this] { return beans().manageSubscriptions->pendingCount() == 0; }, 10000));
        // Only the event from opening; a reply that was applied would have added a second one.
        EXPECT_EQ(selectedListEvents, 1);
        QList<int> selected = ids(model->selectedIndicators());
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, before);
        EXPECT_EQ(flagged("emailNotifications"), before);
        // The user did not ask for the topic list, so its failure is not reported.
        EXPECT_TRUE(popup.calls.isEmpty());
    }
}

TEST_F(SettingsDetailTest, ASettingsLoadGivesNewIndicatorsDefaultsAndRebuildsTheList)
{
    auto model = open("emailType");
    const int listed = model->indicatorSettings()->count();
    // A new agency indicator arrives without a settings record.
    IndicatorModel::IndicatorList indicators = beans().indicatorModel->indicators();
    auto added = QSharedPointer<IndicatorVO>::create();
    added->setDbId(4242);
    added->setTitle("New Indicator");
    added->setSource(ServiceSource::QUORVEL);
    indicators.append(added);
    beans().indicatorModel->saveIndicatorsToDatabase(indicators);
    // Saving indicators does not touch the open list by itself; the new one appears only after a
    // settings load.
    EXPECT_EQ(model->indicatorSettings()->count(), listed);

    selectedListEvents = 0;
    beans().settingsModel->getSettingsForIndicator(-7); // a miss with reload loads the table
    // Passing false keeps this lookup from loading the table, so a record found here was made by
    // the load before it.
    const auto record = beans().settingsModel->getSettingsForIndicator(4242, false);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->title(), "New Indicator");
    EXPECT_EQ(record->ordinal(), -1);
    EXPECT_EQ(model->indicatorSettings()->count(), listed + 1);
    EXPECT_EQ(selectedListEvents, 1); // the selection step ran again

    // After tearDown() the screen no longer follows the settings model: the next load leaves the
    // event count at 1 although the model object still exists.
    model->tearDown();
    beans().settingsModel->getSettingsForIndicator(-8);
    EXPECT_EQ(selectedListEvents, 1);
}
