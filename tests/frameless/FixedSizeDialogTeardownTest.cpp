#include "HBaseDialog.h"
#include "TestPatience.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>

#include <gtest/gtest.h>

// The whole life of a child run of this program: a fixed-size dialog made and
// deleted before the event loop ever ran, then the application's teardown.
TEST(FixedSizeDialog, DISABLED_MadeAndDeletedBeforeAnyEvent)
{
    auto *dialog = new HBaseDialog(nullptr);
    dialog->SetContent(new QLabel("content"));
    dialog->setFixedSize(449, 249);
    delete dialog;
}

TEST(FixedSizeDialog, DeletedBeforeAnyEventItLetsTheApplicationEndCleanly)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=FixedSizeDialog.DISABLED_MadeAndDeletedBeforeAnyEvent", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForFinished(TestPatience::EffectMs));
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
}
