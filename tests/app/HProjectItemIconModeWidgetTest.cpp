/*
 * Shows a project card with a name, time and thumbnail, presses its parts and watches its signals.
 * The buttons report the project's folder or its record id, while a press elsewhere on the card
 * reports the list item it was given. The fixture fills and shows one card before each test; the
 * last test builds a bare card to see what happens without an item or a picture.
 */
#include "HImageButton.h"
#include "HProjectItemIconModeWidget.h"
#include "RecentProjectFiles.h"
#include "TestPatience.h"

#include <QDir>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace RecentProjectFiles;

namespace {

class ProjectCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The signal spies store their arguments as variants, which needs this pointer type to be
        // known to the meta-type system.
        qRegisterMetaType<QListWidgetItem *>();
        folder = QFileInfo(TempPath("Hall A/expo.lmpp")).absolutePath();
        card.SetProjectInfo("record-7", folder + "/expo.lmpp", "2026-03-01 09:30:00",
                            WritePicture("card/thumb.png", Qt::darkCyan));
        card.show();
        // Mouse presses need a window that is on screen and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card, TestPatience::EffectMs));
    }

    template<class T>
    T *Child(const char *name)
    {
        auto *child = card.findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Sends the thumbnail an Enter event, as if the pointer had moved onto it, and only then looks
    // for the delete button. The result may be null, so callers check it.
    QPushButton *DeleteButton()
    {
        auto *thumbnail = Child<HImageButton>("labelImg");
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(thumbnail, &enter);
        return thumbnail->findChild<QPushButton *>("ImageButtonDelBtn");
    }

    HProjectItemIconModeWidget card;
    QListWidgetItem item;
    QString folder;
};

} // namespace

TEST_F(ProjectCardTest, ShowsTheFileNameAndTimeAndOpensTheFolder)
{
    EXPECT_EQ(card.size(), QSize(280, 250));
    auto *name = Child<QLabel>("labelName");
    EXPECT_EQ(name->text(), "expo.lmpp");
    EXPECT_EQ(name->toolTip(), "expo.lmpp");
    auto *time = Child<QLabel>("labelTimeStr");
    EXPECT_EQ(time->text(), "2026-03-01 09:30:00");
    EXPECT_EQ(time->toolTip(), "2026-03-01 09:30:00");
    EXPECT_FALSE(Child<HImageButton>("labelImg")->Pixmap().isNull());

    // Both spies listen during both clicks, so a count of one each shows that neither button sets
    // off the other's signal.
    QSignalSpy open(&card, &HProjectItemIconModeWidget::openProjectFilePathSignal);
    QSignalSpy removed(&card, &HProjectItemIconModeWidget::deleteProjectFileSignal);
    Child<QToolButton>("toolButtonOpenPath")->click();
    QPushButton *del = DeleteButton();
    ASSERT_NE(del, nullptr);
    QTest::mouseClick(del, Qt::LeftButton);
    ASSERT_EQ(open.count(), 1);
    // The folder comes without the file name, and the space in "Hall A" stays as it is.
    EXPECT_EQ(open[0][0].toString(), folder);
    EXPECT_TRUE(folder.endsWith("/Hall A"));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toString(), "record-7") << "the record id, not the file";
}

TEST_F(ProjectCardTest, AnyPressOutsideItsButtonsReportsTheItem)
{
    // The card knows its list item only from this call, and passes that same pointer on with each
    // press.
    card.SetListWidgetItem(&item);
    QSignalSpy clicked(&card, &HProjectItemIconModeWidget::on_listWidgetProjectIconMode_itemClickedSignal);
    struct Case { const char *widget; Qt::MouseButton button; };
    const Case cases[] = {
        {"labelName", Qt::LeftButton}, {"labelTimeStr", Qt::RightButton},
        {"labelImg", Qt::LeftButton}, {"labelImg", Qt::MiddleButton},
    };
    for (const Case &c : cases) {
        clicked.clear();
        auto *target = card.findChild<QWidget *>(c.widget);
        ASSERT_NE(target, nullptr) << c.widget;
        // The top-left corner of the thumbnail is clear of its delete button.
        QTest::mousePress(target, c.button, {}, QPoint(2, 2));
        ASSERT_EQ(clicked.count(), 1) << c.widget;
        EXPECT_EQ(clicked[0][0].value<QListWidgetItem *>(), &item) << c.widget;
    }

    // Drops the press counted in the last case, so that zero below speaks for the buttons alone.
    clicked.clear();
    QTest::mouseClick(Child<QToolButton>("toolButtonOpenPath"), Qt::LeftButton);
    QPushButton *del = DeleteButton();
    ASSERT_NE(del, nullptr);
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0) << "the two buttons keep their presses";
}

TEST(ProjectCard, WithoutItsItemOrPictureTheCardStillWorks)
{
    qRegisterMetaType<QListWidgetItem *>();
    HProjectItemIconModeWidget card;
    // Neither path needs to exist: a picture that cannot be loaded leaves a null pixmap, and the
    // folder is taken from the text of the path.
    card.SetProjectInfo("record-1", "/nowhere/show.lmpp", "", "/nowhere/missing.png");
    auto *thumbnail = card.findChild<HImageButton *>("labelImg");
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_TRUE(thumbnail->Pixmap().isNull());
    QSignalSpy clicked(&card, &HProjectItemIconModeWidget::on_listWidgetProjectIconMode_itemClickedSignal);
    QSignalSpy open(&card, &HProjectItemIconModeWidget::openProjectFilePathSignal);
    QTest::mousePress(card.findChild<QLabel *>("labelName"), Qt::LeftButton);
    // With no item set, the press stays silent and does not report a null pointer.
    EXPECT_EQ(clicked.count(), 0);
    card.findChild<QToolButton *>("toolButtonOpenPath")->click();
    ASSERT_EQ(open.count(), 1);
    EXPECT_EQ(open[0][0].toString(), "/nowhere");
}
