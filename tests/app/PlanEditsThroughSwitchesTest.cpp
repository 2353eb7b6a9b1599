// The operator's edits of a plan reach its file through the switches of the
// day: a drag on the canvas marks the plan, and a plan whose file takes
// nothing at a timed switch keeps its edits while the schedule goes on.
#include "ShowFolderFixture.h"

#include "FallbackPlanFile.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HProgramPlan.h"
#include "ModalDialogs.h"
#include "PlanTimingItem.h"
#include "StagecoreWindow.h"
#include "TestPatience.h"

#include <area/IHD3DAreaUnitBase.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace ShowFolderFiles;

class PlanEditsThroughSwitchesTest : public ShowFolderTest
{
protected:
    Lumo::HD3DManagement *Engine() const { return window->Members().playoutWindow->getD3dManagement(); }
    Lumo::IHD3DAreaUnitBase *AreaOf(const QString &id) const
    {
        for (Lumo::IHD3DAreaUnitBase *unit : Engine()->GetMainCanvas()->GetUnitItems()) {
            if (unit->ResourceId() == id && unit->DelayDeletedState() == 0)
                return unit;
        }
        return nullptr;
    }
    // A press on the area's middle, moves along `steps` (window pixels from
    // there) and the release at the last, sent to the window as the pointer does.
    void Drag(const QString &id, const QList<QPoint> &steps)
    {
        // The canvas in the main window, not one of the screen manager's, which
        // the project's load makes hidden in a window of its own.
        QWidget *canvas = nullptr;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (widget->inherits("HD3dWidget") && widget->window() == window->window())
                canvas = widget;
        }
        ASSERT_NE(canvas, nullptr);
        const DirectX::XMFLOAT4X4 corners = AreaOf(id)->GetVertex();
        const float scale = Engine()->GetZoomValue();
        const QPointF middle((corners._11 + corners._31) / 2 * scale, (corners._12 + corners._32) / 2 * scale);
        QWidget *top = canvas->window();
        top->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top, TestPatience::EffectMs));
        const QPoint start = canvas->mapTo(top, middle.toPoint());
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, start);
        for (const QPoint &step : steps)
            QTest::mouseMove(top->windowHandle(), start + step);
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, start + steps.last());
        QCoreApplication::processEvents();
    }
};

// A drag on the canvas marks the plan: closing asks to save it, and the next
// switch writes the area's new place.
TEST_F(PlanEditsThroughSwitchesTest, ADragOnTheCanvasIsAskedAboutAtCloseAndSavedByTheNextSwitch)
{
    const QString show = MakeShow(root + "/show");
    const QString planB = PlanOfRow(1)->file;
    ASSERT_EQ(M().projectInfo.inUsePlanId, PlanB);
    ASSERT_NE(AreaOf("show-a-second"), nullptr);

    Drag("show-a-second", {QPoint(9, 5), QPoint(17, 11)});
    ASSERT_TRUE(QTest::qWaitFor([this] { return M().planModified; }, TestPatience::EffectMs));
    {
        ModalDialogs::Closer cancel([](QDialog *dialog) { QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape); });
        window->close();
        EXPECT_EQ(cancel.Seen(), QStringList{"HMessageBox"}) << "closing asks to save";
    }
    const QByteArray before = BytesOfFiles({planB}).value(planB);
    Play(0);
    EXPECT_NE(BytesOfFiles({planB}).value(planB), before) << "the switch wrote the moved area";
    EXPECT_FALSE(M().planModified);
}

// The plan shown has an edit and neither its file nor its place in the program
// folder takes a write (a folder lies at each path, which stops root too). The
// timed switch is carried out, a notice that stops nothing names the plan and
// its file, and the edit is written once the file takes it again.
TEST_F(PlanEditsThroughSwitchesTest, ATimedSwitchWhosePlanCannotBeSavedGoesAheadAndKeepsTheEdit)
{
    const QString show = MakeShow(root + "/show");
    const QString planB = PlanOfRow(1)->file;
    const QString fallback = FallbackPlanFile::Of(M().programFolder, show, PlanB);
    DropPicture("kept-edit");
    ASSERT_TRUE(QFile::remove(planB));
    ASSERT_TRUE(QDir().mkpath(planB) && QDir().mkpath(fallback));

    QDateTime now(QDate(2024, 3, 1), QTime(8, 0));
    projects->SetPlanTimingClock([&now] { return now; });
    PlanTimingItem timed;
    timed.planId = PlanA;
    timed.time = QTime(8, 0, 1);
    timed.enabled = true;
    M().timingList = {timed};
    now = now.addSecs(1);
    projects->OnPlanTimingTickSlot();

    EXPECT_EQ(M().projectInfo.inUsePlanId, PlanA) << "the switch was carried out";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const QString notice = NoticesAside().join("\n");
    EXPECT_TRUE(notice.contains("Plan B")) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QDir::toNativeSeparators(planB))) << notice.toStdString();
    EXPECT_TRUE(M().projectModified) << "closing asks to save";

    // Back on plan B while its file still takes nothing: the edit shows again.
    Play(1);
    EXPECT_TRUE(Showing("kept-edit"));
    EXPECT_TRUE(M().planModified);
    Play(0);

    // The medium takes writes again: the next switch writes the edit.
    ASSERT_TRUE(QDir(planB).removeRecursively() && QDir(fallback).removeRecursively());
    Play(1);
    EXPECT_TRUE(Holds(planB, "kept-edit"));
    EXPECT_TRUE(Showing("kept-edit"));
}
