// The website edit dialog with the fake browser host: how it ends, its
// loading indicator and what it leaves behind.
#include "DispatchGate.h"
#include "WebsiteFixtures.h"

#include "ChineseCatalogues.h"
#include "HMessageBox.h"
#include "HWebsiteEmbedDialog.h"
#include "IPCHCef.h"
#include "resources/HWebsiteResourceFile.h"

#include <HIPCWebShow.h>
#include <HWebsiteIPCHType.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace {

// GoogleTest builds a new fixture for each test, so an edit that changes the resource in one test
// cannot reach the next.
class EditDialog : public ::testing::Test
{
protected:
    // Dialogs are given a pointer to this object and a confirmed edit writes into it, so the tests
    // that loop over confirmed or cancelled cases work on a copy. The checks after a cancelled
    // edit show its saved state: the name "Lobby page" and a size of 800 by 600.
    Lumo::HWebsiteResourceFile resource = SavedResource("https://lobby.example/");
    FakeHostFolder host;
};

// Returns the code the dialog ended with: 1 for a confirmed edit, 0 for the other endings tested
// here. The call blocks in a nested event loop, so whatever is to end the edit must be set up
// before it: a scripted host line, a lost link or a timer.
int RunModal(Lumo::HWebsiteEmbedDialog &dialog)
{
    dialog.setModal(true);
    return dialog.exec();
}

// The texts of the shown messages that a page could not be opened; closes them.
QStringList TakeNotOpenedMessages()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // The message is found by its object name and not by its text, so the search works in any
        // language. Hidden widgets are skipped, so a message closed by an earlier call is not
        // counted again.
        if (widget->objectName() != "websiteNotOpened" || !widget->isVisible())
            continue;
        if (auto *label = widget->findChild<QLabel *>("messageLabel"))
            texts << label->text();
        widget->close();
    }
    // An object released with deleteLater stays alive until an event loop deletes it. Sending the
    // deferred deletions here removes such widgets before the next case looks at the top-level
    // widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return texts;
}

// The openers the host was told to show its window over, in their order.
QList<QRect> ShownOver(const FakeHostFolder &host)
{
    // A message of type 4 whose JSON does not parse is left out, so the list can be shorter than
    // CountReceived(4).
    QList<QRect> openers;
    for (const FakeHostFolder::Message &message : host.Received()) {
        Lumo::HIPCWebShow show;
        if (message.type == 4 && show.FromJson(message.json))
            openers.append(show.Opener());
    }
    return openers;
}

} // namespace

TEST_F(EditDialog, ConfirmingEndsWithOneAfterTheResourceHoldsTheHostsValues)
{
    // The script first reports that the operator asked for another page, then that page's name,
    // address and size. "wait 4" holds back "ok" until the dialog has sent its show message, so
    // the edit is confirmed with the host's window already in use.
    host.WriteScript({"asked https://other.example/", "resource Other https://other.example/ 1280 720 77", "wait 4",
                      "ok"});
    Lumo::HWebsiteEmbedDialog dialog;
    // With neither an area record nor a link, the dialog starts a host of its own, and so it also
    // has to end it: the message of type 6 checked below.
    dialog.Init(&resource, nullptr, nullptr);
    EXPECT_EQ(RunModal(dialog), 1);
    EXPECT_EQ(resource.name, "Other");
    EXPECT_EQ(resource.data.webSiteUrlStr, "https://other.example/");
    EXPECT_EQ(resource.data.resolutionWidth, 1280);
    EXPECT_EQ(resource.data.resolutionHeight, 720);
    // The host is a separate program, so the message may arrive after exec has returned; the check
    // polls instead of looking once.
    EXPECT_TRUE(Eventually([&] { return host.CountReceived(6) == 1; }));
    EXPECT_TRUE(TakeNotOpenedMessages().isEmpty());
}

// The reported name and address are taken over only when the operator asked for a page other than
// the saved one, and a data: address is not saved even then. The size is taken over in each case.
TEST_F(EditDialog, TheResourceKeepsItsNameAndAddressUnlessTheOperatorAskedForAnotherPage)
{
    struct Case {
        const char *name;
        QStringList reports;
        QString savedName;
        QString savedUrl;
    };
    const Case cases[] = {
        {"the page as it is", {"resource Page_title https://lobby.example/ 1280 720 77"}, "Lobby page",
         "https://lobby.example/"},
        {"a page the server or the page itself moved", {"resource Page_title https://lobby.example/home 1280 720 77"},
         "Lobby page", "https://lobby.example/"},
        {"another page asked for, sent on by its server",
         {"asked https://other.example/", "resource Other_title https://other.example/landed 1280 720 77"},
         "Other_title", "https://other.example/"},
        {"the page of the resource asked for again",
         {"asked https://lobby.example/", "resource Page_title https://lobby.example/ 1280 720 77"}, "Lobby page",
         "https://lobby.example/"},
        {"the host's own error page", {"asked data:text/html;base64,PGh0bWw+",
                                       "resource Page_failed data:text/html;base64,PGh0bWw+ 1280 720 77"},
         "Lobby page", "https://lobby.example/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Lumo::HWebsiteResourceFile edited = resource;
        host.WriteScript(c.reports + QStringList{"wait 4", "ok"});
        Lumo::HWebsiteEmbedDialog dialog;
        dialog.Init(&edited, nullptr, nullptr);
        EXPECT_EQ(RunModal(dialog), 1);
        EXPECT_EQ(edited.name.toStdString(), c.savedName.toStdString());
        EXPECT_EQ(edited.data.webSiteUrlStr, c.savedUrl);
        // The width goes from 800 to 1280 in each case. This proves that the report was applied,
        // so a kept name is not just the result of a report that got lost.
        EXPECT_EQ(edited.data.resolutionWidth, 1280);
    }
}

TEST_F(EditDialog, AnEditEndedWithoutOkLeavesTheResourceAsItWas)
{
    // The visit includes a complete report of another page, so there are new values to discard
    // when the edit ends without "ok".
    const QStringList visit = {"asked https://other.example/", "resource Other https://other.example/ 1280 720 77",
                               "wait 4"};
    const struct {
        const char *name;
        const char *ending;
        int result;
    } cases[] = {{"cancelled", "close", 0}, {"the host lost", "die", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lumo::HWebsiteResourceFile edited = resource;
        host.WriteScript(visit + QStringList{c.ending});
        Lumo::HWebsiteEmbedDialog dialog;
        dialog.Init(&edited, nullptr, nullptr);
        EXPECT_EQ(RunModal(dialog), c.result);
        // A report that reaches the dialog after the end changes nothing either.
        QCoreApplication::processEvents();
        EXPECT_EQ(edited.name.toStdString(), "Lobby page");
        EXPECT_EQ(edited.data.webSiteUrlStr.toStdString(), "https://lobby.example/");
        EXPECT_EQ(edited.data.resolutionWidth, 800);
        EXPECT_EQ(edited.data.resolutionHeight, 600);
        EXPECT_EQ(edited.data.thumbnail, resource.data.thumbnail);
        EXPECT_EQ(edited.data.faviconName, resource.data.faviconName);
        // The lost host leaves its message on screen. It is closed here so that a later count of
        // messages does not include it; its text and number are checked in another test.
        TakeNotOpenedMessages();
    }
}

// No "asked" line comes first, and both edits are confirmed. The width still becomes 1280, so just
// the name and address of such a reply are refused, not the whole reply.
TEST_F(EditDialog, AReplyWithoutThePagesAddressNeverReplacesTheAddressOrName)
{
    const struct {
        const char *name;
        const char *reply;
    } cases[] = {
        {"an error page of the host", "resource Page_failed data:text/html;base64,PGh0bWw+ 1280 720 77"},
        {"a page not yet committed", R"(resource "" "" 1280 720 77)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lumo::HWebsiteResourceFile edited = resource;
        host.WriteScript({c.reply, "wait 4", "ok"});
        Lumo::HWebsiteEmbedDialog dialog;
        dialog.Init(&edited, nullptr, nullptr);
        EXPECT_EQ(RunModal(dialog), 1);
        EXPECT_EQ(edited.name.toStdString(), "Lobby page");
        EXPECT_EQ(edited.data.webSiteUrlStr.toStdString(), "https://lobby.example/");
        EXPECT_EQ(edited.data.resolutionWidth, 1280);
    }
}

TEST_F(EditDialog, AHostThatCannotShowThePageEndsTheEditWithZeroAndOneMessage)
{
    struct Case {
        const char *name;
        bool withProgram;
        QStringList script;
    };
    // The cases fail at different stages: before a host can start, right after its start, while
    // the link waits for the token, and after the window was shown. Nothing in the test ends the
    // edit, so RunModal returns only because the dialog notices each failure by itself.
    const Case cases[] = {
        {"no host program", false, {}},
        {"a host that exits at once", true, {"exit 3"}},
        {"a host that never sends its token", true, {"mute"}},
        {"a host killed during the edit", true, {"resource Lobby https://lobby.example/ 1280 720 77", "wait 4", "die"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the dialog, so that the dialog's host is looked for in this folder and not
        // in the fixture's.
        FakeHostFolder caseHost(c.withProgram);
        caseHost.WriteScript(c.script);
        Lumo::HWebsiteEmbedDialog dialog;
        dialog.Init(&resource, nullptr, nullptr);
        EXPECT_EQ(RunModal(dialog), 0);
        // Comparing with a list of one text checks the wording and also that the failure was
        // reported once, not twice.
        EXPECT_EQ(TakeNotOpenedMessages(), QStringList{"The web page could not be opened."});
    }
}

TEST_F(EditDialog, TheMessageIsInTheOperatorsLanguage)
{
    ChineseCatalogues chinese;
    // Without the catalogue the message would stay English, and the comparison below would fail
    // for a misleading reason.
    ASSERT_TRUE(chinese.loaded);
    FakeHostFolder empty(false);
    Lumo::HWebsiteEmbedDialog dialog;
    dialog.Init(&resource, nullptr, nullptr);
    EXPECT_EQ(RunModal(dialog), 0);
    EXPECT_EQ(TakeNotOpenedMessages(), QStringList{QString::fromUtf8("无法打开网页。")});
}

TEST_F(EditDialog, OnAnAreaWhoseLinkIsLostAlreadyItEndsAtOnceWithTheMessage)
{
    FakeHostFolder empty(false);
    auto areaLink = std::make_shared<Lumo::IPCHCef>(resource.id, resource.data.webSiteUrlStr, resource.data.thumbnail,
                                                    resource.data.faviconName, 800, 600);
    // The link is started before the dialog exists and with no host program to run, so the dialog
    // joins an area that has no working host.
    areaLink->StartServer();
    const Lumo::HWebsiteIPCHType areaRecord;
    Lumo::HWebsiteEmbedDialog dialog;
    dialog.Init(&resource, &areaRecord, areaLink);
    EXPECT_EQ(RunModal(dialog), 0);
    EXPECT_EQ(TakeNotOpenedMessages().size(), 1);
}

TEST_F(EditDialog, OnAnAreaWithoutALinkItEndsAtOnceWithZero)
{
    // The record alone marks the edit as one on an area. With a null link the dialog must end, not
    // fall back to starting a host of its own as it does when both are null.
    const Lumo::HWebsiteIPCHType areaRecord;
    Lumo::HWebsiteEmbedDialog dialog;
    dialog.Init(&resource, &areaRecord, nullptr);
    EXPECT_EQ(RunModal(dialog), 0);
}

TEST_F(EditDialog, AHostReadyBeforeTheDelayNeverShowsTheIndicator)
{
    host.WriteScript({"resource Lobby https://lobby.example/ 1280 720 77"});
    Lumo::HWebsiteEmbedDialog dialog;
    // Long enough for a fake on a loaded machine; the rule is the same at 500 ms.
    dialog.SetLoadingDelay(60000);
    dialog.Init(&resource, nullptr, nullptr);
    // Shown, as the edit shows it: the host's window comes only after the dialog's.
    dialog.show();
    // Checked before events are processed again, while the delay that Init started is still
    // running.
    EXPECT_TRUE(dialog.LoadingPending());
    ASSERT_TRUE(Eventually([&] { return host.CountReceived(4) == 1; }));
    // Neither pending nor shown means that the delay was cancelled when the host got ready, not
    // that it ran out.
    EXPECT_FALSE(dialog.LoadingPending());
    EXPECT_FALSE(dialog.LoadingShown());
}

// The host cannot see the program's windows: the show names the frame of the
// window the edit was opened from, the one it was made for or else the active one.
TEST_F(EditDialog, TheHostsWindowIsShownOverTheWindowTheEditWasOpenedFrom)
{
    for (const bool asParent : {true, false}) {
        SCOPED_TRACE(asParent ? "made for the window" : "the window active at the start");
        // A new folder for each pass starts with no messages, so the count of 1 below belongs to
        // this dialog.
        FakeHostFolder caseHost;
        caseHost.WriteScript({"resource Lobby https://lobby.example/ 1280 720 77"});
        QWidget opener;
        opener.setGeometry(230, 140, 900, 600);
        opener.show();
        opener.activateWindow();
        // The window system activates a window some time after the request. In the pass without a
        // parent the dialog takes the active window as its opener, so the wait must end before the
        // dialog is made.
        ASSERT_TRUE(Eventually([&] { return QApplication::activeWindow() == &opener; }));
        Lumo::HWebsiteEmbedDialog dialog(asParent ? &opener : nullptr);
        dialog.Init(&resource, nullptr, nullptr);
        dialog.show();
        ASSERT_TRUE(Eventually([&] { return caseHost.CountReceived(4) == 1; }));
        const auto received = caseHost.Received();
        const auto shown = std::find_if(received.begin(), received.end(), [](const auto &m) { return m.type == 4; });
        Lumo::HIPCWebShow show;
        ASSERT_TRUE(show.FromJson(shown->json));
        EXPECT_TRUE(show.show);
        // frameGeometry includes the title bar and borders the window manager adds, so it can be
        // larger than the 900 by 600 set above.
        EXPECT_EQ(show.Opener(), opener.frameGeometry());
        EXPECT_FALSE(show.Opener().isEmpty());
        EXPECT_EQ(show.openerWindow, int(opener.winId())) << "which the host's window is kept above";
    }
}

// Every report of the host with its window comes as this signal (the page's
// load end, a resize, a new title): the window is shown at the first only, so
// that a later one cannot take the keyboard from wherever the operator went.
// The operator's press on the program's window, which the edit blocks, brings
// it to the front; on X the program's native event filters see it.
TEST_F(EditDialog, ALaterReportOfTheHostDoesNotShowItsWindowAgainAPressOnTheProgramDoes)
{
    host.WriteScript({"resource Lobby https://lobby.example/ 1280 720 77"});
    QWidget program;
    program.setGeometry(230, 140, 900, 600);
    program.show();
    program.activateWindow();
    ASSERT_TRUE(Eventually([&] { return QApplication::activeWindow() == &program; }));
    Lumo::HWebsiteEmbedDialog dialog;
    dialog.Init(&resource, nullptr, nullptr);
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(Eventually([&] { return host.CountReceived(4) == 1; }));
    // Emitted by hand in place of a second report from the host.
    emit dialog.UpdateCefWindowsSignal();
    // If the signal is connected through the event queue, its handler would still be waiting; this
    // runs it now, before the window moves, so that a wrong second show would carry the old place.
    QCoreApplication::sendPostedEvents(&dialog);
    // The press's show is told from any other by the place it names.
    program.move(330, 240);
    // A press handled before the move is known would send the old frame, and the wait below would
    // not find the new one.
    ASSERT_TRUE(Eventually([&] { return program.pos() == QPoint(330, 240); }));
    xcb_button_press_event_t press = {};
    press.response_type = XCB_BUTTON_PRESS;
    press.event = xcb_window_t(program.winId());
    long result = 0;
    // Hands the press straight to the application's native event filters, under the type name Qt
    // uses for XCB events, so no real pointer input is needed. Just the event type and the window
    // are filled in; the other fields stay zero.
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &press, &result);
    ASSERT_TRUE(Eventually([&] { return ShownOver(host).contains(program.frameGeometry()); }));
    // One show for the first report and one for the press. A third would mean that the emitted
    // signal had shown the window again.
    EXPECT_EQ(ShownOver(host).size(), 2);
}

TEST_F(EditDialog, AHostThatIsNotReadyShowsTheIndicatorAfterTheDelay)
{
    // The host stays silent far longer than the 1 ms delay, so the delay runs out first.
    host.WriteScript({"sleep 60000"});
    Lumo::HWebsiteEmbedDialog dialog;
    dialog.SetLoadingDelay(1);
    dialog.Init(&resource, nullptr, nullptr);
    EXPECT_TRUE(Eventually([&] { return dialog.LoadingShown(); }));
}

TEST_F(EditDialog, DestroyedBeforeTheHostAnsweredItTellsItsHostToExit)
{
    host.WriteScript({"sleep 60000"});
    {
        Lumo::HWebsiteEmbedDialog dialog;
        dialog.Init(&resource, nullptr, nullptr);
        // A first message at the host proves that the link is up. Without this wait the dialog
        // could be destroyed before there was a host to tell.
        ASSERT_TRUE(Eventually([&] { return !host.Received().isEmpty(); }));
    }
    EXPECT_TRUE(Eventually([&] { return host.CountReceived(6) == 1; }));
}

TEST_F(EditDialog, OnAnAreaCancellingEndsWithZeroAndLeavesTheHostRunning)
{
    // The second close comes once the dialog is gone, after the page size the test sends then.
    host.WriteScript({"wait 4", "close", "wait 3", "close"});
    auto areaLink = std::make_shared<Lumo::IPCHCef>(resource.id, resource.data.webSiteUrlStr, resource.data.thumbnail,
                                                    resource.data.faviconName, 800, 600);
    // Atomic, so the callback may count on another thread while the test reads the value.
    std::atomic<int> closes{0};
    areaLink->SetCloseCallback([](void *cookie) { ++*static_cast<std::atomic<int> *>(cookie); }, &closes);
    areaLink->StartServer();
    const Lumo::HWebsiteIPCHType areaRecord;
    {
        Lumo::HWebsiteEmbedDialog dialog;
        dialog.Init(&resource, &areaRecord, areaLink);
        EXPECT_EQ(RunModal(dialog), 0);
    }
    areaLink->SetPageSize(800, 600);
    // The count of 2 includes the close that ended the dialog: the area's own callback is still
    // called while a dialog uses the link, and it goes on working afterwards.
    ASSERT_TRUE(Eventually([&] { return closes == 2; })) << "the second close reached the link";
    // The host sent its second close after receiving the page size, which was sent after the
    // dialog was destroyed. An exit message from the dialog would have been sent before that, so a
    // count of 0 at this point means it sent none.
    EXPECT_EQ(host.CountReceived(6), 0);
    areaLink->ExitHost(true);
    EXPECT_TRUE(Eventually([&] { return host.CountReceived(6) == 1; }));
}

TEST_F(EditDialog, AHostThatSendsItsTokenButNeverItsWindowEndsTheEditWithOneMessage)
{
    host.WriteScript({"sleep 60000"});
    Lumo::HWebsiteEmbedDialog dialog;
    // Set before Init, and short, so that the edit gives up after 300 ms while the host sleeps for
    // 60000.
    dialog.SetWindowDeadline(300);
    dialog.Init(&resource, nullptr, nullptr);
    // Only an edit that never ends meets this.
    QTimer::singleShot(20000, &dialog, [&] { dialog.done(-1); });
    EXPECT_EQ(RunModal(dialog), 0);
    // The host had opened with its token: the heartbeat setting reached it.
    EXPECT_TRUE(Eventually([&] {
        const QList<FakeHostFolder::Message> received = host.Received();
        return std::any_of(received.begin(), received.end(), [](const auto &m) { return m.type == 5; });
    }));
    EXPECT_EQ(TakeNotOpenedMessages(), QStringList{"The web page could not be opened."});
}

TEST_F(EditDialog, OnAnAreaThatStopsDuringTheEditItEndsWithZeroAndNoMessage)
{
    host.WriteScript({"sleep 60000"});
    auto areaLink = std::make_shared<Lumo::IPCHCef>(resource.id, resource.data.webSiteUrlStr, resource.data.thumbnail,
                                                    resource.data.faviconName, 800, 600);
    areaLink->StartServer();
    // The host must be running first, otherwise the edit could end because of a failed start
    // instead of the stop under test.
    ASSERT_TRUE(Eventually([&] { return !host.Received().isEmpty(); }));
    const Lumo::HWebsiteIPCHType areaRecord;
    Lumo::HWebsiteEmbedDialog dialog;
    dialog.Init(&resource, &areaRecord, areaLink);
    // The engine stops the area: its link is closed by its owner.
    QTimer::singleShot(0, &dialog, [&] { areaLink->ExitHost(true); });
    EXPECT_EQ(RunModal(dialog), 0);
    // A stop by the area's owner is no failure to open the page, unlike the killed host in the
    // test above, so the operator is told nothing.
    EXPECT_TRUE(TakeNotOpenedMessages().isEmpty());
    EXPECT_TRUE(Eventually([&] { return host.CountReceived(6) == 1; }));
}

TEST_F(EditDialog, ALossDispatchedAsTheDialogGoesNeverReachesIt)
{
    auto areaLink = std::make_shared<Lumo::IPCHCef>(resource.id, resource.data.webSiteUrlStr, resource.data.thumbnail,
                                                    resource.data.faviconName, 800, 600);
    const Lumo::HWebsiteIPCHType areaRecord;
    // The dialog lives in storage the test overwrites once it is gone, so that a
    // late call into it shows.
    alignas(Lumo::HWebsiteEmbedDialog) unsigned char storage[sizeof(Lumo::HWebsiteEmbedDialog)];
    // Built in place, so the object must be destroyed by an explicit destructor call and not by
    // delete; the storage stays valid afterwards for the check.
    auto *dialog = new (storage) Lumo::HWebsiteEmbedDialog;
    dialog->Init(&resource, &areaRecord, areaLink);
    DispatchGate gate;
    // The hook runs inside the link's dispatch and stops it there, which fixes the order of two
    // events that would otherwise race.
    areaLink->SetDispatchHook([&] { gate.Hold(); });
    // The engine stops the area as the edit ends: the loss is under way.
    std::thread stopping([&] { areaLink->ExitHost(true); });
    ASSERT_TRUE(gate.WaitHeld());
    // The gate opens only after this returns, so the destructor must cut the dialog off from the
    // link without waiting for the held dispatch; waiting would deadlock.
    dialog->~HWebsiteEmbedDialog();
    std::memset(storage, 0xA5, sizeof(storage));
    gate.Open();
    // Once joined, the held dispatch has finished, so a late write into the storage would already
    // have happened when the bytes are compared.
    stopping.join();
    EXPECT_TRUE(std::all_of(std::begin(storage), std::end(storage), [](unsigned char b) { return b == 0xA5; }));
}
