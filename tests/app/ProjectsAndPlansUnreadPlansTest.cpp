// Plans whose file, or one of whose resources, cannot be read: what the canvas
// shows, what the operator is told and what each kind of save writes.
#include "ShowFolderFixture.h"

#include "HProgramPlan.h"
#include "PlanSwitchGuard.h"
#include "ModalDialogs.h"
#include "StagecoreWindow.h"
#include "TestPatience.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

using namespace ShowFolderFiles;

namespace {

QByteArray BytesOfFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Overwrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray RandomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(2026);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

} // namespace

class UnreadPlansTest : public ShowFolderTest
{
protected:
    // The notices of what could not be read are kept and answered; the window
    // may show others, which are left as they are.
    void SetUp() override
    {
        ShowFolderTest::SetUp();
        closer = std::make_unique<ModalDialogs::Closer>([this](QDialog *dialog) {
            const QString text = DialogText(dialog);
            if (!text.contains("could not be read"))
                return;
            told << text;
            ClickMessageButton(dialog, 1);
        });
    }
    void TearDown() override
    {
        closer.reset();
        ShowFolderTest::TearDown();
    }

    // Waits for a message that names all of `words`.
    void ExpectTold(const QStringList &words)
    {
        const auto said = [&] {
            for (const QString &text : told) {
                if (std::all_of(words.begin(), words.end(), [&](const QString &w) { return text.contains(w); }))
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor(said, TestPatience::EffectMs)) << told.join(" | ").toStdString();
    }

    QStringList told;
    std::unique_ptr<ModalDialogs::Closer> closer;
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
        {"random bytes", [](const QByteArray &) { return RandomBytes(2000); }},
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
                const QByteArray damagedBytes = damage.of(BytesOfFile(damagedFile));
                ASSERT_NO_FATAL_FAILURE(Overwrite(damagedFile, damagedBytes));
                const QByteArray goodBytes = BytesOfFile(goodFile);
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
                EXPECT_EQ(BytesOfFile(damagedFile + ".unreadable"), damagedBytes) << "kept beside, byte for byte";
                EXPECT_EQ(BytesOfFile(goodFile), goodBytes) << "the good plan unchanged";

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

// Plan B's picture resource cut short while the program was closed: the
// operator is told which resource, and the area's entry goes on, field for
// field, through the Save button, a switch's save and Save As, until the
// record is whole again and the area is back at its place.
TEST_F(UnreadPlansTest, AnAreaWhoseResourceCannotBeReadStaysInItsPlanThroughEverySave)
{
    const QString show = MakeShow(root + "/show");
    const QString planB = PlanOfRow(1)->file;
    const QString resource = root + "/show-a-second.lmpr";
    const QJsonObject stored = EntryOf(ReadJson(planB), resource);
    ASSERT_FALSE(stored.isEmpty());
    const QByteArray record = BytesOfFile(resource);
    ASSERT_NO_FATAL_FAILURE(Overwrite(resource, record.left(record.size() / 2)));
    told.clear();

    ASSERT_NO_FATAL_FAILURE(Open(show));
    EXPECT_FALSE(Showing("show-a-second"));
    ExpectTold({"Plan B", QDir::toNativeSeparators(resource)});

    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(EntryOf(ReadJson(planB), resource), stored) << "after the Save button";
    ASSERT_NO_FATAL_FAILURE(DropPicture("edit-beside-it", QPoint(200, 20)));
    ASSERT_NO_FATAL_FAILURE(Play(0));
    EXPECT_EQ(EntryOf(ReadJson(planB), resource), stored) << "after a switch's save";
    EXPECT_FALSE(EntryOf(ReadJson(planB), ShowFolderFiles::WriteImageResource(root, "edit-beside-it")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(Play(1));

    closer.reset();
    const QString copyFolder = root + "/copy";
    ASSERT_TRUE(QDir().mkpath(copyFolder));
    SaveAsAnsweringMessages(copyFolder + "/Hall.lmpp");
    int copiesHoldingIt = 0;
    for (const QString &name : QDir(copyFolder).entryList({"*.lmp"}, QDir::Files))
        copiesHoldingIt += EntryOf(ReadJson(copyFolder + "/" + name), resource) == stored ? 1 : 0;
    EXPECT_EQ(copiesHoldingIt, 1) << "after Save As, in the copied show";

    // Whole again, the area is back where it was on the next opening.
    ASSERT_NO_FATAL_FAILURE(Overwrite(resource, record));
    ASSERT_NO_FATAL_FAILURE(Open(show));
    EXPECT_TRUE(Showing("show-a-second"));
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(EntryOf(ReadJson(planB), resource).value("vertex"), stored.value("vertex"));
}
