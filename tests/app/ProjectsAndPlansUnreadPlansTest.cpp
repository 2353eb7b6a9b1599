// Plans whose file, or one of whose resources, cannot be read: what the canvas
// shows, what the operator is told and what each kind of save writes.
#include "ShowFolderFixture.h"
#include "FileBytes.h"

#include "HProgramPlan.h"
#include "PlanSwitchGuard.h"
#include "ModalDialogs.h"
#include "StagecoreWindow.h"
#include "TestPatience.h"

#include <QDialog>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QJsonArray>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

using namespace ShowFolderFiles;

class UnreadPlansTest : public ToldShowFolderTest
{
protected:
    // Only the notices of what could not be read.
    bool Keeps(const QString &text) const override { return text.contains("could not be read"); }
};

// A show of plans A (a picture "show-a-first") and B ("show-a-second"), one
// plan's file damaged while the program was closed. However it is reached and
// however saved, the canvas never shows the other plan's area for it, the
// operator is told its name, its damaged bytes stay (in its file or beside
// it), and the good plan's file is untouched.
TEST_F(UnreadPlansTest, ADamagedPlanShowsNoOtherPlansAreasAndNoSaveLosesIt)
{
    struct SaveWay {
        const char *name;
        std::function<void(int otherRow)> run;
    };
    const SaveWay saves[] = {
        {"the Save button",
         [this](int) {
             // The tool strip takes clicks again once the switch has settled.
             ASSERT_TRUE(QTest::qWaitFor([this] { return !M().planSwitchGuard->IsBusy(); }, TestPatience::EffectMs));
             Save();
         }},
        {"a switch's save",
         [this](int otherRow) {
             DropPicture("edit-on-damaged");
             Play(otherRow);
         }},
        {"the playout window's own save",
         [this](int) { M().playoutWindow->findChild<QToolButton *>("toolButtonSave")->click(); }},
    };
    struct Damage {
        const char *name;
        std::function<QByteArray(const QByteArray &)> of;
    };
    const Damage damages[] = {
        {"cut short", [](const QByteArray &bytes) { return bytes.left(bytes.size() / 2); }},
        {"random bytes", [](const QByteArray &) { return FileBytes::Random(2000, 2026); }},
    };
    int made = 0;
    for (const int damagedRow : {0, 1}) {
        for (const Damage &damage : damages) {
            for (const SaveWay &save : saves) {
                SCOPED_TRACE(QString("plan %1, %2, %3").arg(damagedRow ? "B" : "A", damage.name, save.name).toStdString());
                const int otherRow = 1 - damagedRow;
                const QString damagedName = damagedRow ? "Plan B" : "Plan A";
                const QString damagedArea = damagedRow ? "show-a-second" : "show-a-first";
                const QString otherArea = damagedRow ? "show-a-first" : "show-a-second";
                const QString show = MakeShow(root + QString("/show-%1").arg(++made));
                const QString damagedFile = PlanOfRow(damagedRow)->file;
                const QString goodFile = PlanOfRow(otherRow)->file;
                const QByteArray damagedBytes = damage.of(FileBytes::Of(damagedFile));
                ASSERT_NO_FATAL_FAILURE(FileBytes::Overwrite(damagedFile, damagedBytes));
                const QByteArray goodBytes = FileBytes::Of(goodFile);
                told.clear();

                // Opened again as after a restart (plan B current), then switched both ways.
                ASSERT_NO_FATAL_FAILURE(Open(show));
                ASSERT_NO_FATAL_FAILURE(Play(damagedRow));
                ASSERT_NO_FATAL_FAILURE(Play(otherRow));
                EXPECT_TRUE(QTest::qWaitFor([&] { return Showing(otherArea); }, TestPatience::EffectMs));
                ASSERT_NO_FATAL_FAILURE(Play(damagedRow));
                EXPECT_FALSE(Showing(otherArea)) << "another plan's area on the damaged plan's canvas";
                EXPECT_FALSE(Showing(damagedArea));
                ExpectTold({damagedName, "could not be read"});

                save.run(otherRow);
                EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(damagedFile + ".unreadable"); },
                                            TestPatience::EffectMs));
                EXPECT_EQ(FileBytes::Of(damagedFile + ".unreadable"), damagedBytes) << "kept beside, byte for byte";
                EXPECT_EQ(FileBytes::Of(goodFile), goodBytes) << "the good plan unchanged";

                // Back on the plan, its canvas is what was saved in place of the damaged file.
                if (M().projectInfo.inUsePlanId != PlanOfRow(damagedRow)->id) {
                    ASSERT_NO_FATAL_FAILURE(Play(damagedRow));
                }
                EXPECT_FALSE(Showing(otherArea));
                EXPECT_EQ(Showing("edit-on-damaged"), QString(save.name) == "a switch's save");
            }
        }
    }
}

namespace {

// The entry of plan file `plan` for the area of `resource`; empty without one.
QJsonObject EntryOf(const QJsonObject &plan, const QString &resource)
{
    for (const QJsonValue &area : plan.value("areas").toArray()) {
        if (area.toObject().value("lmprFile").toString() == resource)
            return area.toObject();
    }
    return QJsonObject();
}

} // namespace

// Plan B's picture resource cut short and the record of a second picture moved
// away while the program was closed: the operator is told each resource by the
// name its area carries with its record's path, and both areas' entries go on,
// field for field, through the Save button, a switch's save and Save As, until
// the records are back and so are the areas.
TEST_F(UnreadPlansTest, AreasWhoseResourceIsDamagedOrMissingStayInTheirPlanThroughEverySave)
{
    const QString show = MakeShow(root + "/show");
    ASSERT_NO_FATAL_FAILURE(DropPicture("moved-away", QPoint(300, 40)));
    ASSERT_NO_FATAL_FAILURE(Save());
    const QString planB = PlanOfRow(1)->file;
    const QString cut = root + "/show-a-second.lmpr";
    const QString moved = root + "/moved-away.lmpr";
    const QStringList resources{cut, moved};
    QList<QJsonObject> stored;
    for (const QString &resource : resources) {
        stored << EntryOf(ReadJson(planB), resource);
        ASSERT_FALSE(stored.last().isEmpty()) << resource.toStdString();
    }
    const auto expectKept = [&](const QString &planFile, const char *after) {
        for (int i = 0; i < resources.size(); ++i) {
            EXPECT_EQ(EntryOf(ReadJson(planFile), resources[i]), stored[i])
                << after << ": " << resources[i].toStdString();
        }
    };
    const QByteArray record = FileBytes::Of(cut);
    ASSERT_NO_FATAL_FAILURE(FileBytes::Overwrite(cut, record.left(record.size() / 2)));
    ASSERT_TRUE(QDir().mkpath(root + "/elsewhere") && QFile::rename(moved, root + "/elsewhere/moved-away.lmpr"));
    told.clear();

    ASSERT_NO_FATAL_FAILURE(Open(show));
    EXPECT_FALSE(Showing("show-a-second"));
    EXPECT_FALSE(Showing("moved-away"));
    ExpectTold({"Plan B", "show-a-second.png: " + QDir::toNativeSeparators(cut),
                "moved-away.png: " + QDir::toNativeSeparators(moved)});

    ASSERT_NO_FATAL_FAILURE(Save());
    expectKept(planB, "after the Save button");
    ASSERT_NO_FATAL_FAILURE(DropPicture("edit-beside-it", QPoint(200, 20)));
    ASSERT_NO_FATAL_FAILURE(Play(0));
    expectKept(planB, "after a switch's save");
    EXPECT_FALSE(EntryOf(ReadJson(planB), ShowFolderFiles::WriteImageResource(root, "edit-beside-it")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(Play(1));

    closer.reset();
    const QString copyFolder = root + "/copy";
    ASSERT_TRUE(QDir().mkpath(copyFolder));
    SaveAsAnsweringMessages(copyFolder + "/Hall.lmpp");
    QStringList copiesHoldingThem;
    for (const QString &name : QDir(copyFolder).entryList({"*.lmp"}, QDir::Files)) {
        const QJsonObject copy = ReadJson(copyFolder + "/" + name);
        if (EntryOf(copy, cut) == stored[0] && EntryOf(copy, moved) == stored[1])
            copiesHoldingThem << name;
    }
    EXPECT_EQ(copiesHoldingThem.size(), 1) << "after Save As, in the copied show";

    // Back again, the areas are where they were on the next opening.
    ASSERT_NO_FATAL_FAILURE(FileBytes::Overwrite(cut, record));
    ASSERT_TRUE(QFile::rename(root + "/elsewhere/moved-away.lmpr", moved));
    ASSERT_NO_FATAL_FAILURE(Open(show));
    EXPECT_TRUE(Showing("show-a-second"));
    EXPECT_TRUE(Showing("moved-away"));
    ASSERT_NO_FATAL_FAILURE(Save());
    for (int i = 0; i < resources.size(); ++i)
        EXPECT_EQ(EntryOf(ReadJson(planB), resources[i]).value("vertex"), stored[i].value("vertex"));
}

namespace {

// The areas of plan file `plan` other than those of `resource`, in their order.
QJsonArray EntriesBesides(const QJsonObject &plan, const QString &resource)
{
    QJsonArray others;
    for (const QJsonValue &area : plan.value("areas").toArray()) {
        if (area.toObject().value("lmprFile").toString() != resource)
            others << area;
    }
    return others;
}

// The operator's click on the message's button `number`, on its window. A
// message without that button is closed, so that the test goes on to fail.
void Press(QDialog *dialog, int number)
{
    auto *button = dialog->findChild<QPushButton *>(QString("messageButton%1").arg(number));
    if (!button || !button->isVisible()) {
        ADD_FAILURE() << "the message has no button " << number;
        dialog->reject();
        return;
    }
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(dialog, button->rect().center()));
}

} // namespace

// Plan B (its picture "show-a-second" and a picture beside it) with the
// picture's record cut short: the notice asks whether its area stays. Kept (by
// its button or by Escape), the entry goes on through a save; removed, the
// next save, the Save button's or a switch's, writes the plan without it, the
// other area as it was, and the plan shown again asks no more.
TEST_F(UnreadPlansTest, TheOperatorKeepsOrRemovesTheAreasOfUnreadableResources)
{
    const QString show = root + "/show";
    MakeShow(show);
    ASSERT_NO_FATAL_FAILURE(DropPicture("beside-it", QPoint(200, 20)));
    ASSERT_NO_FATAL_FAILURE(Save());
    const QString resource = root + "/show-a-second.lmpr";
    const QJsonObject shown = ReadJson(PlanOfRow(1)->file);
    const QJsonObject stored = EntryOf(shown, resource);
    const QJsonArray others = EntriesBesides(shown, resource);
    ASSERT_FALSE(stored.isEmpty());
    ASSERT_EQ(others.size(), 1);
    const QByteArray record = FileBytes::Of(resource);
    ASSERT_NO_FATAL_FAILURE(FileBytes::Overwrite(resource, record.left(record.size() / 2)));

    struct Answer {
        const char *name;
        std::function<void(QDialog *)> give;
        bool removes;
    };
    const Answer answers[] = {
        {"Keep clicked", [](QDialog *dialog) { Press(dialog, 1); }, false},
        {"Escape", [](QDialog *dialog) { QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape); }, false},
        {"Remove clicked", [](QDialog *dialog) { Press(dialog, 2); }, true},
    };
    for (const Answer &given : answers) {
        for (const bool bySwitch : {false, true}) {
            SCOPED_TRACE(QString("%1, saved by %2").arg(given.name, bySwitch ? "a switch away and back" : "the Save button")
                             .toStdString());
            told.clear();
            answer = given.give;
            ASSERT_NO_FATAL_FAILURE(OpenNewCopy(show));
            const QString planB = PlanOfRow(1)->file;
            ExpectTold({"Plan B", QDir::toNativeSeparators(resource)});
            ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, TestPatience::EffectMs));

            if (bySwitch) {
                ASSERT_NO_FATAL_FAILURE(Play(0));
                ASSERT_NO_FATAL_FAILURE(Play(1));
            } else {
                ASSERT_NO_FATAL_FAILURE(Save());
            }
            const QJsonObject written = ReadJson(planB);
            EXPECT_EQ(EntryOf(written, resource), given.removes ? QJsonObject() : stored)
                << "the entry of the unreadable resource";
            EXPECT_EQ(EntriesBesides(written, resource), others) << "the other area";
            EXPECT_TRUE(Showing("beside-it"));
            EXPECT_FALSE(Showing("show-a-second"));
            EXPECT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        }
    }
    ASSERT_NO_FATAL_FAILURE(FileBytes::Overwrite(resource, record));
}

// Plan B of four areas shown and a plan file cut short dropped onto the canvas
// from a file manager: the canvas keeps its areas, nothing is marked changed,
// the operator is told which file, and the Save button, a switch away and back
// and a reopening all find the four areas.
TEST_F(UnreadPlansTest, ADamagedPlanFileDroppedOntoTheCanvasTakesNothingFromThePlanShown)
{
    const QString show = MakeShow(root + "/show");
    const QStringList areas{"show-a-second", "b-two", "b-three", "b-four"};
    for (int i = 1; i < areas.size(); ++i)
        ASSERT_NO_FATAL_FAILURE(DropPicture(areas[i], QPoint(100 * i, 20 * i)));
    ASSERT_NO_FATAL_FAILURE(Save());
    const QString planB = PlanOfRow(1)->file;
    const QJsonArray stored = ReadJson(planB).value("areas").toArray();
    ASSERT_EQ(stored.size(), 4);
    const QString dropped = root + "/dropped.lmp";
    const QByteArray planA = FileBytes::Of(PlanOfRow(0)->file);
    ASSERT_NO_FATAL_FAILURE(FileBytes::Overwrite(dropped, planA.left(planA.size() / 2)));
    const auto showingAll = [&] {
        return std::all_of(areas.begin(), areas.end(), [this](const QString &id) { return Showing(id); });
    };
    told.clear();

    auto *canvas = M().playoutWindow->findChild<QWidget *>("d3dMainWindow");
    ASSERT_NE(canvas, nullptr);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dropped)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Qt delivers a drop only to the target of a running drag; hand it over directly.
    static_cast<QObject *>(canvas)->event(&drop);
    ExpectTold({QDir::toNativeSeparators(dropped)});
    EXPECT_TRUE(showingAll());
    EXPECT_FALSE(M().planModified);

    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(ReadJson(planB).value("areas").toArray(), stored) << "after the Save button";
    ASSERT_NO_FATAL_FAILURE(Play(0));
    ASSERT_NO_FATAL_FAILURE(Play(1));
    EXPECT_TRUE(QTest::qWaitFor(showingAll, TestPatience::EffectMs)) << "after a switch away and back";
    ASSERT_NO_FATAL_FAILURE(Open(show));
    EXPECT_TRUE(QTest::qWaitFor(showingAll, TestPatience::EffectMs)) << "reopened";
    EXPECT_EQ(ReadJson(planB).value("areas").toArray(), stored);
    EXPECT_EQ(told.size(), 1) << told.join(" | ").toStdString();
}
