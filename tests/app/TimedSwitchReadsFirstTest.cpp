// A timed switch reads the next plan before the canvas leaves the plan on air:
// a plan that cannot be read, its share away for a while, leaves the plan on
// air playing instead of an empty canvas until the next switch.
#include "ShowFolderFixture.h"

#include "HMessageBox.h"
#include "HProgramPlan.h"
#include "PlanTimingItem.h"

#include <HLogger.h>
#include <HTools.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

#include <cerrno>
#include <cstring>

namespace {

PlanTimingItem At(const QTime &time, const QString &planId)
{
    PlanTimingItem item;
    item.planId = planId;
    item.time = time;
    item.enabled = true;
    return item;
}

// The texts of the notices shown beside the window that name `word`.
QStringList NoticesAsideNaming(const QString &word)
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<HMessageBox *>(widget);
        if (!box || !box->isVisible() || box->isModal())
            continue;
        QStringList labels;
        for (const QLabel *label : box->findChildren<QLabel *>())
            labels << label->text();
        if (labels.join('\n').contains(word))
            texts << labels.join('\n');
    }
    return texts;
}

// The plan log's lines about plan `id`, in order.
QStringList PlanLogLinesOf(const QString &id)
{
    HLogger::Instance()->flush();
    const QDir folder(Lumo::HTools::AppConfigLocation() + "/operationLogs");
    QStringList lines;
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
            if (line.contains("[operation]") && line.contains(id))
                lines << line;
        }
    }
    return lines;
}

const QDate Day(2024, 3, 1);

} // namespace

class TimedSwitchReadsFirstTest : public ToldShowFolderTest
{
protected:
    void SetUp() override
    {
        ToldShowFolderTest::SetUp();
        folder = root + "/show";
        MakeShow(folder);
        planA = PlanOfRow(0)->file;
        ASSERT_EQ(M().projectInfo.inUsePlanId, PlanB);
        ASSERT_TRUE(Showing("show-a-second"));
        projects->SetPlanTimingClock([this] { return now; });
        Tick(QTime(8, 0));
    }

    void Tick(const QTime &at)
    {
        now = QDateTime(Day, at);
        projects->OnPlanTimingTickSlot();
    }
    // Ticks every ten seconds from `from` to `to`; plan B stays on air throughout.
    void ExpectPlanBOnAirFromTo(const QTime &from, const QTime &to)
    {
        for (QTime at = from; at <= to; at = at.addSecs(10)) {
            Tick(at);
            ASSERT_EQ(M().projectInfo.inUsePlanId, PlanB) << at.toString().toStdString();
        }
        EXPECT_TRUE(Showing("show-a-second"));
        EXPECT_EQ(Loaded(), QStringList());
    }

    QString folder;
    QString planA;
    QDateTime now;
};

// The show's folder goes away over the switch to plan A: plan B plays on, the
// plan log has A begun and failed with the system's reason, one notice says
// so, and the switch is tried again a minute later: not before, and then,
// the folder back, carried out.
TEST_F(TimedSwitchReadsFirstTest, APlanThatCannotBeReadLeavesThePlanOnAirAndIsTriedAgainAMinuteLater)
{
    M().timingList = {At(QTime(8, 0, 1), PlanA)};
    ASSERT_TRUE(QDir().rename(folder, folder + "-away"));
    projects->sent.clear();

    Tick(QTime(8, 0, 1));
    EXPECT_EQ(M().projectInfo.inUsePlanId, PlanB);
    EXPECT_TRUE(Showing("show-a-second")) << "the plan on air was left";
    EXPECT_EQ(Loaded(), QStringList());
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOENT));
    const QStringList notices = NoticesAsideNaming("Plan A");
    ASSERT_EQ(notices.size(), 1);
    for (const QString &word : {QDir::toNativeSeparators(planA), reason, QString("Plan B")})
        EXPECT_TRUE(notices[0].contains(word)) << word.toStdString() << " not in: " << notices[0].toStdString();
    const QStringList log = PlanLogLinesOf(PlanA);
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log[log.size() - 2].contains("\"begin\"")) << log.join('\n').toStdString();
    EXPECT_TRUE(log.last().contains("\"fail\"") && log.last().contains(reason)) << log.join('\n').toStdString();

    ASSERT_NO_FATAL_FAILURE(ExpectPlanBOnAirFromTo(QTime(8, 0, 11), QTime(8, 0, 31)));
    ASSERT_TRUE(QDir().rename(folder + "-away", folder));
    ASSERT_NO_FATAL_FAILURE(ExpectPlanBOnAirFromTo(QTime(8, 0, 41), QTime(8, 1, 0)));
    EXPECT_EQ(NoticesAsideNaming("Plan A").size(), 1) << "the tries said it once";

    Tick(QTime(8, 1, 1));
    EXPECT_EQ(M().projectInfo.inUsePlanId, PlanA);
    EXPECT_EQ(Loaded(), QStringList{"Plan A"});
    EXPECT_TRUE(Showing("show-a-first"));
    EXPECT_FALSE(M().planModified) << "the plan was read from its file, unchanged";
    Tick(QTime(8, 2, 1));
    EXPECT_EQ(Loaded(), QStringList{"Plan A"}) << "a switch carried out is not tried again";
}

// Plan A cannot be read at its switch and the next switch falls due before a
// minute is over: that one is carried out, and plan A is not tried again.
TEST_F(TimedSwitchReadsFirstTest, TheNextSwitchDueEndsTheTriesOfOneHeld)
{
    M().timingList = {At(QTime(8, 0, 1), PlanA), At(QTime(8, 0, 30), PlanB)};
    ASSERT_TRUE(QFile::rename(planA, planA + ".away"));
    projects->sent.clear();

    Tick(QTime(8, 0, 1));
    ASSERT_EQ(M().projectInfo.inUsePlanId, PlanB);
    Tick(QTime(8, 0, 30));
    EXPECT_EQ(Loaded(), QStringList{"Plan B"});
    ASSERT_TRUE(QFile::rename(planA + ".away", planA));
    projects->sent.clear();
    ASSERT_NO_FATAL_FAILURE(ExpectPlanBOnAirFromTo(QTime(8, 0, 40), QTime(8, 2, 0)));
}
