/*
 * Shows a dialog twice and closes it each time by a synthetic click, checking for warnings,
 * visibility and the number of rejections. A temporary Qt message handler collects warnings in one
 * static list while the dialog is being shown.
 */
#include "TitleBarChecks.h"

#include "TestPatience.h"

#include <QDialog>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace TitleBarChecks {

namespace {

// Shared through a static because a Qt message handler is a plain function and cannot carry a
// pointer to its recorder.
QStringList &Warnings()
{
    static QStringList lines;
    return lines;
}

// The offscreen platform's notices of what it cannot do are no fault of a dialog.
void RecordWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith("This plugin does not support"))
        Warnings() << text;
}

// While it lives, Qt's warnings are recorded instead of printed.
class WarningRecorder
{
public:
    WarningRecorder() : previous(qInstallMessageHandler(RecordWarning)) { Warnings().clear(); }
    ~WarningRecorder() { qInstallMessageHandler(previous); }

private:
    QtMessageHandler previous;
};

} // namespace

void ExpectQuietCloseRejectingOnce(QDialog &dialog)
{
    auto *close = dialog.findChild<QToolButton *>("closeBtn");
    ASSERT_NE(close, nullptr);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    for (int show = 1; show <= 2; ++show) {
        SCOPED_TRACE(show);
        {
            // The scope ends right after the check, so messages from the wait and the click go to
            // the previous handler again.
            WarningRecorder recorder;
            dialog.show();
            EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join("\n").toStdString();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          close->mapTo(&dialog, close->rect().center()));
        EXPECT_FALSE(dialog.isVisible());
        // The spy outlives both rounds, so the count must be 1, then 2; a click that rejected
        // twice would break it.
        EXPECT_EQ(rejected.count(), show);
    }
}

} // namespace TitleBarChecks
