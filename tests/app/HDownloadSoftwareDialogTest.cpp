/*
 * Checks the update dialog from version check to installer start. The dialog polls a helper for
 * its status and turns each status into a message, a state of the OK button and, in automatic
 * mode, a done or fail signal. The upper tests script the helper and trigger each poll themselves;
 * the install tests run the real helper against a local service. An install goes from OK through
 * CloseSoftwareSignal to StartInstaller, which starts the package only during that signal and only
 * if the file is still unchanged.
 */
#include "HDownloadSoftwareDialog.h"
#include "HSoftwareDownloadHelper.h"

#include "ChineseCatalogues.h"
#include "EditDialogChecks.h"
#include "ModalDialogs.h"
#include "UpdateServiceFixtures.h"
#include "TestPatience.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

using Lumo::HSoftwareDownloadHelper;

namespace {

// A helper whose status, check result and local package the test scripts.
class ScriptedHelper : public HSoftwareDownloadHelper
{
public:
    int GetDownloadState() const override { return status; }
    void SetDownloadStatus(int value) override { status = value; }
    int GetProgress() const override { return progress; }
    bool GetNeedUpdateSoftware() const override { return needUpdate; }
    bool checkLocalExistLatestSoftware() const override { return local; }
    QString GetSoftwareFileName() const override { return "pkg.run"; }
    // Only counts the call, so a test can tell whether the dialog asked for a download and how
    // often.
    void StartDownloadSoftware() override
    {
        ++downloadsStarted;
        // The failure is set inside the call, so the status already reads DownloadFailed when the
        // dialog gets control back.
        if (failsAtOnce)
            status = DownloadFailed;
    }

    int status = NothingYet;
    int progress = 0;
    bool needUpdate = true;
    bool local = false;
    int downloadsStarted = 0;
    bool failsAtOnce = false;
};

// A dialog with a scripted helper, already checking. The dialog is declared before the two spies
// because they attach to it, and members are built in the order of their declaration.
class DialogUnderTest
{
public:
    explicit DialogUnderTest(bool automatic)
        : helper(new ScriptedHelper), done(&dialog, &HDownloadSoftwareDialogBase::UpdateSoftwareDoneSignal),
          fail(&dialog, &HDownloadSoftwareDialogBase::UpdateSoftwareFailSignal)
    {
        // Helper and mode are set before StartCheck, so the check begins with both known. The
        // helper is handed over and not deleted here.
        dialog.SetDownloadHelper(helper);
        dialog.SetAutoUpdate(automatic);
        dialog.StartCheck();
    }

    // One poll with the helper at that status.
    void Poll(int status)
    {
        helper->status = status;
        // Calls the timer's slot by name and in this thread, so its effects are in place when Poll
        // returns and no test has to wait for the timer.
        QMetaObject::invokeMethod(&dialog, "onTimerOutCheckDownload");
    }
    QString Message() { return dialog.findChild<QLabel *>("downloadStateLabel")->text(); }
    QPushButton *Ok() { return dialog.findChild<QPushButton *>("pushButtonOk"); }

    HDownloadSoftwareDialog dialog{nullptr};
    ScriptedHelper *helper;
    QSignalSpy done;
    QSignalSpy fail;
};

} // namespace

TEST(HDownloadSoftwareDialog, WithoutAHelperItStaysAtDetecting)
{
    HDownloadSoftwareDialog dialog(nullptr);
    dialog.StartCheck();
    // A poll without a helper has to pass without touching the message or enabling OK.
    QMetaObject::invokeMethod(&dialog, "onTimerOutCheckDownload");
    EXPECT_EQ(dialog.findChild<QLabel *>("downloadStateLabel")->text(), "Detecting...");
    EXPECT_FALSE(dialog.findChild<QPushButton *>("pushButtonOk")->isEnabled());
}

TEST(HDownloadSoftwareDialog, InteractiveDownloadThenInstallOffer)
{
    DialogUnderTest t(false);
    t.Poll(HSoftwareDownloadHelper::CheckFinished);
    EXPECT_EQ(t.Message(), "Click confirmation key to download the latest software package.");
    EXPECT_TRUE(t.Ok()->isEnabled());
    EXPECT_EQ(t.Ok()->text(), "Comfirm");

    // OK means download at this stage: one click starts exactly one, and the button stays disabled
    // while it runs so that no second can be asked for.
    t.Ok()->click();
    EXPECT_EQ(t.Message(), "Please waiting, Downloading....");
    EXPECT_EQ(t.helper->downloadsStarted, 1);
    EXPECT_FALSE(t.Ok()->isEnabled());

    t.helper->progress = 40;
    t.Poll(HSoftwareDownloadHelper::Downloading);
    EXPECT_EQ(t.dialog.findChild<QProgressBar *>("progressBar")->value(), 40);

    // The package has to be found on disk when the finished download is polled; that turns OK into
    // Install.
    t.helper->local = true;
    t.Poll(HSoftwareDownloadHelper::DownloadFinished);
    EXPECT_EQ(t.Ok()->text(), "Install");
    EXPECT_TRUE(t.Ok()->isEnabled());
    // In interactive mode neither outcome is signalled while the offer still waits for an answer.
    // Counts cannot be negative, so a sum of 0 means both are 0.
    EXPECT_EQ(t.done.count() + t.fail.count(), 0);
}

// However the check or the download failed, Confirm acknowledges it by closing
// the dialog, and starts nothing.
TEST(HDownloadSoftwareDialog, ConfirmAfterAFailureClosesTheDialog)
{
    struct Case {
        const char *name;
        // A download can only fail after it was confirmed, so that case first goes through a
        // finished check and a click on OK.
        bool downloadConfirmed;
        int failure;
        const char *message;
    };
    const Case cases[] = {
        {"check failed", false, HSoftwareDownloadHelper::CheckFailed, "Detecting Version Fail, Please Check Network !!!"},
        {"timed out", false, HSoftwareDownloadHelper::TimedOut, "Link Timeout, Please Check Network !!!"},
        {"download failed", true, HSoftwareDownloadHelper::DownloadFailed, "Download Fail, Please Check Network !!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DialogUnderTest t(false);
        t.dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.dialog, TestPatience::EffectMs));
        if (c.downloadConfirmed) {
            t.Poll(HSoftwareDownloadHelper::CheckFinished);
            EditDialogChecks::ClickOnWindow(t.Ok());
            ASSERT_EQ(t.helper->downloadsStarted, 1);
        }
        // The poll goes on while the failure stands.
        t.Poll(c.failure);
        t.Poll(c.failure);
        EXPECT_EQ(t.Message(), c.message);
        EXPECT_EQ(t.Ok()->text(), "Comfirm");
        EditDialogChecks::ClickOnWindow(t.Ok());
        EXPECT_FALSE(t.dialog.isVisible());
        // The closing click must not try again: the count stays at the one download confirmed
        // earlier, or at 0 where the check itself failed.
        EXPECT_EQ(t.helper->downloadsStarted, c.downloadConfirmed ? 1 : 0);
        EXPECT_EQ(t.done.count() + t.fail.count(), 0);
    }
}

TEST(HDownloadSoftwareDialog, AutomaticOutcomes)
{
    struct Case {
        const char *name;
        bool needUpdate;
        int status;
        int done;
        int fail;
        bool visible;
    };
    // Without an operator each of these ends in exactly one signal and the dialog stays hidden.
    // Having nothing to update counts as done, not as a failure.
    const Case cases[] = {
        {"up to date", false, HSoftwareDownloadHelper::CheckFinished, 1, 0, false},
        {"download failed", true, HSoftwareDownloadHelper::DownloadFailed, 0, 1, false},
        {"check failed", true, HSoftwareDownloadHelper::CheckFailed, 0, 1, false},
        {"timed out", true, HSoftwareDownloadHelper::TimedOut, 0, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so that the signal counts start at 0.
        DialogUnderTest t(true);
        t.helper->needUpdate = c.needUpdate;
        t.Poll(c.status);
        EXPECT_EQ(t.done.count(), c.done);
        EXPECT_EQ(t.fail.count(), c.fail);
        EXPECT_EQ(t.dialog.isVisible(), c.visible);
    }
}

TEST(HDownloadSoftwareDialog, AnAutomaticDownloadThatFailsAtOnceIsReported)
{
    DialogUnderTest t(true);
    t.helper->failsAtOnce = true;
    t.Poll(HSoftwareDownloadHelper::CheckFinished);
    EXPECT_EQ(t.helper->downloadsStarted, 1);
    // The poll that started the download must not write Downloading over the failure, or later
    // polls would wait for a download that has already ended.
    EXPECT_EQ(t.helper->status, HSoftwareDownloadHelper::DownloadFailed);
    // Invoked directly, as Poll would first overwrite the status the helper has set by itself.
    QMetaObject::invokeMethod(&t.dialog, "onTimerOutCheckDownload");
    EXPECT_EQ(t.fail.count(), 1);
    EXPECT_EQ(t.done.count(), 0);
    EXPECT_FALSE(t.dialog.isVisible());
    EXPECT_EQ(t.Message(), "Download Fail, Please Check Network !!!");

    // One that starts keeps the downloading status the dialog sets.
    DialogUnderTest started(true);
    started.Poll(HSoftwareDownloadHelper::CheckFinished);
    EXPECT_EQ(started.helper->status, HSoftwareDownloadHelper::Downloading);
}

TEST(HDownloadSoftwareDialog, AutomaticModeShowsItselfOnceAPackageIsReady)
{
    DialogUnderTest t(true);
    // The package is already on disk, so the poll goes straight to DownloadFinished without a
    // download.
    t.helper->local = true;
    t.Poll(HSoftwareDownloadHelper::CheckFinished);
    EXPECT_EQ(t.helper->status, HSoftwareDownloadHelper::DownloadFinished);
    EXPECT_FALSE(t.dialog.isVisible());
    // The first poll only moves the status on; it is this one that meets DownloadFinished and
    // brings up the dialog. Poll would replace the status, so the slot is called directly.
    QMetaObject::invokeMethod(&t.dialog, "onTimerOutCheckDownload");
    EXPECT_TRUE(t.dialog.isVisible());
    EXPECT_EQ(t.Message(),
              "The software has been updated, click confirmation key to exit the software and enter the installation "
              "program.");
    EXPECT_EQ(t.Ok()->text(), "Install");

    // Turning the offer down still ends the automatic run with the done signal.
    t.dialog.findChild<QPushButton *>("pushButtonCancel")->click();
    EXPECT_EQ(t.done.count(), 1);
}

namespace {

// Runs the dialog with the real helper against a local service that offers one package. The
// installer is never really run: a process starter set on the dialog class records what would have
// been started. SetUp empties the download folder, publishes the listing and sets that starter
// before a test builds its dialog.
class InstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A package from an earlier test would be found on disk and could stand in for the
        // download under test.
        QDir(HSoftwareDownloadHelper::DownloadFolder()).removeRecursively();
        // The public half of the same key that Publish is given below, so that the published
        // package can pass the check.
        UpdateServiceFixtures::Configure(service.BaseUrl(), key.PublicKeyBase64());
        UpdateServiceFixtures::Publish(service, key, listing);
        // The starter belongs to the class, not to one dialog, and it captures this fixture.
        // Returning true reports a successful start.
        HDownloadSoftwareDialog::SetProcessStarter([this](const QString &program, const QStringList &arguments) {
            started.append(program);
            startedArguments = arguments;
            return true;
        });
    }
    // Clears the starter, whose captured fixture is about to be destroyed.
    void TearDown() override { HDownloadSoftwareDialog::SetProcessStarter({}); }

    // Checks and downloads with the real helper until the dialog offers the install.
    void DownloadUntilOffered(HDownloadSoftwareDialog &dialog)
    {
        auto *helper = new HSoftwareDownloadHelper;
        helper->init();
        helper->CheckRemoteFile(QString(), {"2.1.1.0", "22551eb5", QString()});
        dialog.SetDownloadHelper(helper);
        dialog.StartCheck();
        QPushButton *ok = dialog.findChild<QPushButton *>("pushButtonOk");
        // OK becomes enabled for the first time once the check is over; the click then starts the
        // download.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ok->isEnabled(); }, TestPatience::EffectMs));
        ok->click();
        // Enabled alone is not enough: after a failed download OK is enabled too, but does not
        // read Install.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ok->isEnabled() && ok->text() == "Install"; },
                                    TestPatience::EffectMs));
    }

    UpdateServiceFixtures::SigningKey key;
    UpdateServiceFixtures::FakeUpdateService service;
    UpdateServiceFixtures::PackageListing listing;
    QStringList started;
    // Filled in advance, so an empty list afterwards proves that the starter was called, and
    // called without arguments.
    QStringList startedArguments{"unset"};
};

} // namespace

TEST_F(InstallTest, AVerifiedPackageIsMadeExecutableAndStartedOnce)
{
    HDownloadSoftwareDialog dialog(nullptr);
    QSignalSpy closing(&dialog, &HDownloadSoftwareDialogBase::CloseSoftwareSignal);
    // Plays the program that agrees to quit. The second call comes within the same quit request
    // and must not start the package again.
    QObject::connect(&dialog, &HDownloadSoftwareDialogBase::CloseSoftwareSignal, [&dialog] {
        dialog.StartInstaller();
        dialog.StartInstaller();
    });
    DownloadUntilOffered(dialog);
    dialog.findChild<QPushButton *>("pushButtonOk")->click();

    const QString package = HDownloadSoftwareDialog::PackagePath(listing.fileName);
    // A single entry, although StartInstaller was called twice.
    EXPECT_EQ(started, QStringList{package});
    EXPECT_TRUE(startedArguments.isEmpty());
    // Only a package that is about to be started becomes executable; the tests with a changed file
    // check that it does not.
    EXPECT_TRUE(QFile::permissions(package) & QFileDevice::ExeOwner);
    EXPECT_EQ(closing.count(), 1);
}

// The receiver of the quit request lets the program stay (its work unsaved).
TEST_F(InstallTest, AProgramThatStaysGetsTheInstallOfferedAgain)
{
    HDownloadSoftwareDialog dialog(nullptr);
    // The spy only counts the signal. Nobody calls StartInstaller in response, which is how a
    // program that stays looks to the dialog.
    QSignalSpy closing(&dialog, &HDownloadSoftwareDialogBase::CloseSoftwareSignal);
    DownloadUntilOffered(dialog);
    QPushButton *ok = dialog.findChild<QPushButton *>("pushButtonOk");
    const QString offer = dialog.findChild<QLabel *>("downloadStateLabel")->text();
    ok->click();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(started.isEmpty());
    // OK must be usable again with the same offer, so that the operator can save and then retry.
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(ok->text(), "Install");
    EXPECT_EQ(dialog.findChild<QLabel *>("downloadStateLabel")->text(), offer);

    // Outside a quit request nothing starts.
    dialog.StartInstaller();
    EXPECT_TRUE(started.isEmpty());
}

// The quit settles for as long as the operator takes (the save prompt, a whole
// project save), while the package lies in a folder the user can write.
TEST_F(InstallTest, APackageChangedWhileTheQuitSettlesIsNotStarted)
{
    HDownloadSoftwareDialog dialog(nullptr);
    const QString package = HDownloadSoftwareDialog::PackagePath(listing.fileName);
    // Begins as true, so the false expected below can only come from StartInstaller's own answer.
    bool installerStarted = true;
    // Runs inside the click on OK, after the dialog has asked to quit. A check made only before
    // the signal would miss this change, so StartInstaller has to check the file again.
    QObject::connect(&dialog, &HDownloadSoftwareDialogBase::CloseSoftwareSignal, [&] {
        QFile file(package);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // ReadWrite keeps the existing content, so only the byte at offset 10 is overwritten.
        file.seek(10);
        file.write("X");
        // Closed first, so that the changed byte is on disk when StartInstaller reads the package.
        file.close();
        installerStarted = dialog.StartInstaller();
    });
    DownloadUntilOffered(dialog);
    QPushButton *ok = dialog.findChild<QPushButton *>("pushButtonOk");
    ok->click();

    EXPECT_FALSE(installerStarted) << "the program stays";
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(QFile::permissions(package) & QFileDevice::ExeOwner);
    EXPECT_EQ(dialog.findChild<QLabel *>("downloadStateLabel")->text(),
              "A data error has occurred in the latest software package that was just downloaded.");
    EXPECT_TRUE(ok->isEnabled());
    // OK stays usable after the refusal but no longer offers to install the damaged package.
    EXPECT_NE(ok->text(), "Install");
}

TEST_F(InstallTest, APackageChangedAfterItsDownloadIsNeverStarted)
{
    HDownloadSoftwareDialog dialog(nullptr);
    QSignalSpy closing(&dialog, &HDownloadSoftwareDialogBase::CloseSoftwareSignal);
    DownloadUntilOffered(dialog);
    const QString package = HDownloadSoftwareDialog::PackagePath(listing.fileName);
    // Here the change comes before the click, so the check made on OK has to find it.
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(10);
    file.write("X");
    file.close();

    dialog.findChild<QPushButton *>("pushButtonOk")->click();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(QFile::permissions(package) & QFileDevice::ExeOwner);
    EXPECT_EQ(dialog.findChild<QLabel *>("downloadStateLabel")->text(),
              "A data error has occurred in the latest software package that was just downloaded.");
    // The program is not even asked to quit for a package that cannot be installed.
    EXPECT_EQ(closing.count(), 0);
}

// The automatic dialog is kept from check to check: a switch either way reaches
// its title and its buttons, OK as its state names it.
TEST(HDownloadSoftwareDialog, RetranslateUiBringsTitleAndButtonsIntoTheNewLanguage)
{
    // The catalogues apply for as long as this object lives. Holding it by pointer lets the test
    // switch the language while the dialog exists, which is first built in Chinese.
    auto chinese = std::make_unique<ChineseCatalogues>();
    ASSERT_TRUE(chinese->loaded);
    DialogUnderTest t(true);
    // With the package on disk, this poll brings the helper to DownloadFinished, the state in
    // which OK is named Install.
    t.helper->local = true;
    t.Poll(HSoftwareDownloadHelper::CheckFinished);
    // Looks the texts up anew on each call, so the same lambda serves both languages.
    const auto texts = [&t] {
        return QStringList{t.dialog.findChild<QLabel *>("titleLabel")->text(), t.Ok()->text(),
                           t.dialog.findChild<QPushButton *>("pushButtonCancel")->text()};
    };
    // Removing the catalogues alone does not fix what is expected here; RetranslateUi has to
    // follow to set title and buttons again, with OK keeping the name its state gives it.
    chinese.reset();
    t.dialog.RetranslateUi();
    EXPECT_EQ(texts(), (QStringList{"SoftwareUpdate", "Install", "Cancel"}));
    chinese = std::make_unique<ChineseCatalogues>();
    t.dialog.RetranslateUi();
    EXPECT_EQ(texts(), (QStringList{QString::fromUtf8("软件更新"), QString::fromUtf8("安装"), QString::fromUtf8("取消")}));
}

// The check with the real helper fails in ways the operator mends differently:
// no service set up (as shipped), one that cannot be reached and one whose
// answer is no manifest. Each is said in its own words, in both languages.
TEST(HDownloadSoftwareDialog, EachWayTheCheckFailsIsSaidInItsOwnWords)
{
    UpdateServiceFixtures::FakeUpdateService service;
    service.files.insert("/updates/manifest.json", "<html>not a manifest</html>");
    // A port that was just free: nothing listens there.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The port is read before close, as a server that no longer listens reports port 0.
    const QString unreachable = QString("http://127.0.0.1:%1/updates/").arg(closed.serverPort());
    closed.close();
    struct Case {
        const char *name;
        QString baseUrl;
        QString english;
    };
    const Case cases[] = {
        {"no service set up", QString(), "No update service is set up, so no newer version can be looked for."},
        {"a service that cannot be reached", unreachable, "Detecting Version Fail, Please Check Network !!!"},
        {"an answer that is no manifest", service.BaseUrl(), "The update service gave an answer that cannot be used."},
    };
    QStringList chinese;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UpdateServiceFixtures::Configure(c.baseUrl, UpdateServiceFixtures::SigningKey().PublicKeyBase64());
        QStringList said;
        // English comes first, so said[0] is the English text and said[1] the Chinese one.
        for (const bool inChinese : {false, true}) {
            // Created before the dialog, so that the dialog is built in that language, and
            // destroyed after it. The null pointer leaves the English source texts in use.
            std::unique_ptr<ChineseCatalogues> language(inChinese ? new ChineseCatalogues : nullptr);
            HDownloadSoftwareDialog dialog(nullptr);
            auto *helper = new HSoftwareDownloadHelper;
            helper->init();
            helper->CheckRemoteFile(QString(), {"2.1.1.0", "22551eb5", QString()});
            dialog.SetDownloadHelper(helper);
            dialog.StartCheck();
            // The failure shown, Confirm is offered.
            auto *ok = dialog.findChild<QPushButton *>("pushButtonOk");
            ASSERT_TRUE(QTest::qWaitFor([&] { return ok->isEnabled(); }, TestPatience::EffectMs));
            // All three causes end in the same status, so the message is the only thing that tells
            // them apart.
            EXPECT_EQ(helper->GetDownloadState(), HSoftwareDownloadHelper::CheckFailed);
            said << dialog.findChild<QLabel *>("downloadStateLabel")->text();
        }
        EXPECT_EQ(said[0], c.english);
        chinese << said[1];
    }
    // removeDuplicates returns how many entries it removed; 0 means that the three Chinese texts
    // differ from one another.
    EXPECT_EQ(chinese.removeDuplicates(), 0) << chinese.join(" | ").toStdString();
    // toLatin1 cannot represent Chinese characters, so the two encodings differ for a translated
    // text. Plain English would be identical in both.
    for (const QString &text : chinese)
        EXPECT_NE(text.toLatin1(), text.toUtf8()) << "not translated: " << text.toStdString();
}
