// The size dialog of an image resource's optimised copy.
#include "HImageOptimization.h"

#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Gives null when no child has that name; the callers use the result unchecked, so a renamed spin
// box crashes the test instead of failing it.
QSpinBox *Box(QWidget &dialog, const char *name)
{
    return dialog.findChild<QSpinBox *>(name);
}

} // namespace

TEST(HImageOptimization, OffersTheSourceSizeDownTo20By10)
{
    HImageOptimization dialog(1920, 1080, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Image Optimization");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    QSpinBox *width = Box(dialog, "widthSpinBox");
    QSpinBox *height = Box(dialog, "heightSpinBox");
    EXPECT_EQ(width->minimum(), 20);
    EXPECT_EQ(width->maximum(), 1920);
    EXPECT_EQ(height->minimum(), 10);
    EXPECT_EQ(height->maximum(), 1080);
    EXPECT_EQ(dialog.GetWidth(), 1920);
    EXPECT_EQ(dialog.GetHeight(), 1080);

    // The spin boxes clamp to their range: 5000 becomes 1920 and 1 becomes 10.
    width->setValue(5000); // never larger than the source
    height->setValue(1);
    EXPECT_EQ(dialog.GetWidth(), 1920);
    EXPECT_EQ(dialog.GetHeight(), 10);
    width->setValue(800); // chosen independently of the height
    EXPECT_EQ(dialog.GetHeight(), 10);

    // Height is 10 at this point, so the 360 expected below shows that SetSize sets the values
    // too; new limits alone would have left 10 in place.
    dialog.SetSize(640, 360); // the kept dialog for the next picture
    EXPECT_EQ(width->maximum(), 640);
    EXPECT_EQ(height->maximum(), 360);
    EXPECT_EQ(dialog.GetWidth(), 640);
    EXPECT_EQ(dialog.GetHeight(), 360);
}

TEST(HImageOptimization, OkGivesOneAndCancelMinusOne)
{
    const struct {
        const char *button;
        // Cancel gives -1, not QDialog::Rejected, which is 0.
        int result;
    } cases[] = {{"pushButtonOK", 1}, {"pushButtonCancel", -1}};
    for (const auto &c : cases) {
        HImageOptimization dialog(1920, 1080, nullptr);
        // The timer fires once exec() runs its event loop; the click then ends that loop with the
        // result.
        QTimer::singleShot(0, &dialog, [&] {
            Box(dialog, "widthSpinBox")->setValue(800);
            Box(dialog, "heightSpinBox")->setValue(450);
            dialog.findChild<QToolButton *>(c.button)->click();
        });
        EXPECT_EQ(dialog.exec(), c.result) << c.button;
        // The chosen size stays readable after Cancel too, so only the result of exec() tells
        // whether it was confirmed.
        EXPECT_EQ(dialog.GetWidth(), 800);
        EXPECT_EQ(dialog.GetHeight(), 450);
    }
}

TEST(HImageOptimization, RetranslateUiKeepsTitleTextsAndChoice)
{
    HImageOptimization dialog(1920, 1080, nullptr);
    Box(dialog, "widthSpinBox")->setValue(800);
    dialog.RetranslateUi();
    EXPECT_EQ(dialog.windowTitle(), "Image Optimization");
    EXPECT_EQ(dialog.findChild<QLabel *>("resolutionLabel")->text(), "Resolution:");
    EXPECT_EQ(dialog.findChild<QToolButton *>("pushButtonOK")->text(), "OK");
    // New texts must not reset the spin boxes to the source size of 1920.
    EXPECT_EQ(dialog.GetWidth(), 800);
}
