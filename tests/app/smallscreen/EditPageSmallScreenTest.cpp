// The edit page on the screen the test's own X server gives (see CMakeLists.txt),
// with no window manager or under openbox: after every New Project, with the
// window maximised and restored, the window lies within the screen's work area,
// and the plans and the status bar can be seen.
#include "ProjectsAndPlansFixture.h"

#include "CustomDockWidget.h"
#include "FramelessScreen.h"
#include "HDragListWidget.h"
#include "HInputProjectInfoDialog.h"
#include "HMessageBox.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "TestPatience.h"
#include "XDesk.h"

#include <D3D11TestHooks.h>

#include <QDockWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A widget's rectangle on the screen.
QRect OnScreen(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

constexpr int Openings = 10;

} // namespace

class EditPageSmallScreen : public ProjectsAndPlansTest
{
protected:
    void SetUp() override
    {
        ProjectsAndPlansTest::SetUp();
        D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QGuiApplication::primaryScreen()->geometry(), true}});
    }

    // New Project as the operator makes it: the dialog answered with a name of
    // its own, the last project left unsaved.
    std::unique_ptr<ModalDialogs::Closer> AnswerDialogs(int *opening)
    {
        return std::make_unique<ModalDialogs::Closer>([this, opening](QDialog *dialog) {
            if (auto *project = qobject_cast<HInputProjectInfoDialog *>(dialog)) {
                project->findChild<QLineEdit *>("lineEditName")->setText(QString("Show %1").arg(*opening));
                project->findChild<QLineEdit *>("lineEditSavePath")->setText(root);
                project->findChild<QPushButton *>("pushButtonOk")->click();
            } else if (auto *box = qobject_cast<HMessageBox *>(dialog)) {
                box->findChild<QPushButton *>("messageButton2")->click();
            } else {
                dialog->reject();
            }
        });
    }

    // Until the window, as Qt and as the server have it, lies within the work
    // area, the plans and status bar in sight; false when it never does.
    bool KeptToTheWorkArea(XDesk &desk, const QRect &area)
    {
        const auto inside = [&] {
            const QRect server = desk.RootGeometry(frame.get());
            return area.contains(frame->frameGeometry()) && area.contains(server)
                && area.contains(OnScreen(window->statusBar())) && area.contains(OnScreen(M().PlanListWidget));
        };
        return QTest::qWaitFor(inside, TestPatience::EffectMs) && (!desk.ManagerRuns() || desk.SyncWithManager())
            && inside();
    }

    std::string Where(XDesk &desk)
    {
        return "window " + ::testing::PrintToString(frame->frameGeometry()) + ", on the server "
            + ::testing::PrintToString(desk.RootGeometry(frame.get())) + ", status bar "
            + ::testing::PrintToString(OnScreen(window->statusBar()));
    }
};

TEST_F(EditPageSmallScreen, EveryNewProjectKeepsTheWindowMaximisedOrRestoredWithinTheWorkArea)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs the X server its test line starts";
    MakeWindow();
    window->setWindowFlags(Qt::Widget);
    frame->setCentralWidget(window.get());
    ShowMaximizedCentred(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get(), TestPatience::EffectMs));
    XDesk desk;
    const QRect area = frame->windowHandle()->screen()->availableGeometry();
    int opening = 0;
    const auto closer = AnswerDialogs(&opening);
    for (opening = 0; opening < Openings; ++opening) {
        const bool maximised = opening < Openings / 2;
        SCOPED_TRACE((maximised ? "maximised, opening " : "restored, opening ") + std::to_string(opening));
        if (!maximised && frame->isMaximized())
            frame->showNormal();
        if (opening == Openings - 1) {
            // Left by the operator reaching a little beyond the screen's bottom:
            // the start height makes it taller for a moment, and it goes back to
            // where the operator left its bottom.
            ASSERT_TRUE(KeptToTheWorkArea(desk, area)) << Where(desk);
            frame->move(frame->x(), area.bottom() + 20 - frame->frameGeometry().height());
            // As the operator's next click finds it: the server's answers taken in too.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    const QRect server = desk.RootGeometry(frame.get());
                    return server.bottom() > area.bottom() && frame->frameGeometry() == server;
                },
                TestPatience::EffectMs))
                << Where(desk);
            const QRect left = desk.RootGeometry(frame.get());
            window->NewProjectSlot();
            ASSERT_TRUE(QTest::qWaitFor([&] { return M().resourceDock->maximumHeight() > 650; }, TestPatience::EffectMs));
            EXPECT_TRUE(QTest::qWaitFor([&] { return desk.RootGeometry(frame.get()) == left; }, TestPatience::EffectMs))
                << Where(desk) << ", left at " << ::testing::PrintToString(left);
            continue;
        }
        window->NewProjectSlot();
        ASSERT_EQ(M().projectInfo.projectName, QString("Show %1").arg(opening));
        // The start size of the resource dock is released after a moment.
        ASSERT_TRUE(QTest::qWaitFor([&] { return M().resourceDock->maximumHeight() > 650; }, TestPatience::EffectMs));
        ASSERT_TRUE(KeptToTheWorkArea(desk, area)) << Where(desk) << " in " << ::testing::PrintToString(area);
        EXPECT_EQ(frame->isMaximized(), maximised);
        EXPECT_GE(M().PlanListWidget->height(), M().entrySize.height()) << "a whole row of plans";
        if (maximised) {
            // What the screen gives beyond the start sizes goes to the canvas row, not to the plans.
            const int planStart = std::max(300, M().planDock->minimumHeight());
            EXPECT_TRUE(QTest::qWaitFor([&] { return M().planDock->height() <= planStart; }, TestPatience::EffectMs))
                << "plans " << M().planDock->height() << " high, canvas " << M().canvasDock->height();
        }
    }
}
