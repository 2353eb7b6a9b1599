// The program's windows left on a display whose output stays on top of every
// window there, on two heads side by side (scripts/two-heads): each making of
// the outputs brings them to the operator's display, and the operator is told
// why once.
#include "HBaseDialog.h"
#include "HD3DManagement.h"
#include "HMessageBox.h"
#include "OutputsFixtures.h"
#include "QtPrinters.h"
#include "TestPatience.h"
#include "XDesk.h"

#include <HProjectLoad.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

int ShownNotices()
{
    int shown = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        shown += qobject_cast<HMessageBox *>(window) && window->isVisible() ? 1 : 0;
    return shown;
}

class OperatorWindowsTest : public OutputsTest
{
protected:
    void SetUp() override
    {
        OutputsTest::SetUp();
        if (!IsSkipped() && QGuiApplication::screens().size() < 2)
            GTEST_SKIP() << "needs two heads: run it under scripts/two-heads";
    }

    // Until the server shows the window there and Qt has it there too.
    static testing::AssertionResult LiesAt(const QWidget &window, const QRect &where)
    {
        if (QTest::qWaitFor([&] { return XDesk().RootGeometry(&window) == where && window.geometry() == where; },
                            TestPatience::EffectMs))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
            << "the server has it at " << testing::PrintToString(XDesk().RootGeometry(&window)) << ", Qt at "
            << testing::PrintToString(window.geometry()) << ", not at " << testing::PrintToString(where);
    }

    static QRect Centred(const QSize &size, const QRect &area)
    {
        QRect place(QPoint(), size);
        place.moveCenter(area.center());
        return place;
    }
};

} // namespace

TEST_F(OperatorWindowsTest, WindowsUnderAnOutputOnTopGoToTheOperatorsDisplayAndTheOperatorIsToldOnce)
{
    const QRect operatorsArea = QGuiApplication::screens()[0]->availableGeometry();
    const QRect secondArea = QGuiApplication::screens()[1]->availableGeometry();
    const QSize restored(900, 700);
    OperatorsWindow main(&playList);
    main.frame.setGeometry(Centred(restored, secondArea));
    main.frame.show();
    HBaseDialog dialog(main.playout);
    dialog.SetContent(new QLabel("A dialog left open"));
    const QSize dialogSize(420, 260);
    dialog.setGeometry(Centred(dialogSize, secondArea));
    dialog.show();
    ASSERT_TRUE(LiesAt(main.frame, Centred(restored, secondArea)));
    ASSERT_TRUE(LiesAt(dialog, Centred(dialogSize, secondArea)));
    Settle();
    ASSERT_EQ(ShownNotices(), 0);

    SCOPED_TRACE("the project opens: its outputs are made");
    Lumo::HProjectLoad load(projectFile, configFile);
    main.playout->GeneralCommand(&load);
    Settle();
    EXPECT_TRUE(LiesAt(main.frame, Centred(restored, operatorsArea))) << "restored, centred, its size kept";
    EXPECT_TRUE(LiesAt(dialog, Centred(dialogSize, operatorsArea)));
    EXPECT_TRUE(QTest::qWaitFor([] { return ShownNotices() == 1; }, TestPatience::EffectMs)) << "told once";

    SCOPED_TRACE("the project opened again, the windows on the operator's display");
    main.playout->GeneralCommand(&load);
    Settle();
    EXPECT_TRUE(LiesAt(main.frame, Centred(restored, operatorsArea)));
    EXPECT_TRUE(LiesAt(dialog, Centred(dialogSize, operatorsArea)));

    EXPECT_EQ(ShownNotices(), 1) << "not told again";
}
