/*
 * Checks the command classes that travel between sender and receiver as JSON text. One shared
 * table holds a row per command code, each with a factory for a command as sent and one for the
 * blank object it is read into. Most tests walk that table, serialize the sent command and read
 * the text back, either into the plain base, which has to learn the code, or into the matching
 * class, which has to compare equal. Separate tests pin single field values, broken text and the
 * outer shape of the text. A new command is covered by those loops once it has a row.
 */
#include "HCheckResourceInuse.h"
#include "HCheckResourceInuseResult.h"
#include "HD3DDeviceError.h"
#include "HDropFileCmd.h"
#include "HInitialWndId.h"
#include "HLanguageSet.h"
#include "HMainScreenChanged.h"
#include "HMousePressEvt.h"
#include "HNewPlanCreated.h"
#include "HNewProjectRequest.h"
#include "HNextPreProgram.h"
#include "HPlanInfoChanged.h"
#include "HProgramLoad.h"
#include "HProgramRename.h"
#include "HProgramSave.h"
#include "HProgramSaveAs.h"
#include "HProgramSaveResult.h"
#include "HProgramSwitch.h"
#include "HProjectInfoChanged.h"
#include "HProjectLoad.h"
#include "HRenderFPS.h"
#include "HResourceAdd.h"
#include "HResourceAddRemoveResult.h"
#include "HResourceEdit.h"
#include "HResourceInfoRefresh.h"
#include "HResourceLocate.h"
#include "HResourceRefresh.h"
#include "HResourceReload.h"
#include "HShortcutKeyEvt.h"
#include "HSysSettingLoad.h"

#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Lumo;

namespace {

// The factories give a new object on each call, so a test that reads into one command cannot
// affect a later test through the shared table.
struct Case
{
    const char *name;
    int code;
    std::function<std::unique_ptr<HBaseCmdType>()> filled; // a command as a sender builds it
    std::function<std::unique_ptr<HBaseCmdType>()> empty;  // what a receiver reads it into
};

// T has to be named by the caller, since it cannot be deduced from a lambda. The factory for T
// then converts to one for the base, because a unique_ptr to a derived class converts to a
// unique_ptr to its base. The receiving side is always a default-built T.
template <class T>
Case Make(const char *name, int code, std::function<std::unique_ptr<T>()> filled)
{
    return Case{name, code, filled, [] { return std::make_unique<T>(); }};
}

// For commands whose only content here is their code: sender and receiver both start from a
// default-built object.
template <class T>
Case MakeEmpty(const char *name, int code)
{
    return Make<T>(name, code, [] { return std::make_unique<T>(); });
}

// The table is built on the first call and shared by reference afterwards. Its codes are written
// as plain numbers rather than taken from the classes, so renumbering a command makes a test fail
// instead of passing unnoticed. The numbers run from 1 to 32 without 6, which gives 31 rows.
const std::vector<Case> &AllCodes()
{
    static const std::vector<Case> cases = {
        MakeEmpty<HInitialWndId>("initial window id", 1),
        Make<HResourceAdd>("resource add", 2, [] { return std::make_unique<HResourceAdd>("/r/a.lmpr", HQPoint(10, -20)); }),
        Make<HResourceAdd>("resource add at default point", 3, [] {
            // The same class as code 2, told apart only by the third argument. Both rows are read
            // into the same default-built object, so at least one of them passes only if the code
            // is taken from the text.
            return std::make_unique<HResourceAdd>("/r/b.lmpr", HQPoint(1, 2), HBaseCmdType::ResourceAddAtDefaultPoint);
        }),
        Make<HResourceRefresh>("resource refresh", 4, [] { return std::make_unique<HResourceRefresh>("id-4", "/r/c.lmpr", "composite"); }),
        Make<HResourceEdit>("resource edit", 5, [] { return std::make_unique<HResourceEdit>("id-5", "/r/d.lmpr"); }),
        MakeEmpty<HNewProjectRequest>("new project request", 7),
        Make<HProgramLoad>("program load", 8, [] { return std::make_unique<HProgramLoad>("p-8", "Morning", "/p/8.lmp"); }),
        Make<HProgramSave>("program save", 9, [] { return std::make_unique<HProgramSave>("/p/9.lmp"); }),
        MakeEmpty<HNewPlanCreated>("new plan created", 10),
        Make<HProjectLoad>("project load", 11, [] { return std::make_unique<HProjectLoad>("/x/a.lmpp", "/c/sysconfig.json"); }),
        Make<HProgramSaveResult>("program save result", 12, [] { return std::make_unique<HProgramSaveResult>("/p/12.lmp", true); }),
        Make<HLanguageSet>("language set", 13, [] { return std::make_unique<HLanguageSet>("en"); }),
        Make<HResourceAddRemoveResult>("add/remove result", 14, [] { return std::make_unique<HResourceAddRemoveResult>("/r/e.lmpr", true); }),
        Make<HSysSettingLoad>("settings load", 15, [] { return std::make_unique<HSysSettingLoad>("/c/sysconfig.json"); }),
        Make<HProgramSaveAs>("program save as", 16, [] { return std::make_unique<HProgramSaveAs>(1); }),
        Make<HProgramSwitch>("program switch", 17, [] { return std::make_unique<HProgramSwitch>("p-17"); }),
        Make<HCheckResourceInuse>("check in use", 18, [] {
            return std::make_unique<HCheckResourceInuse>(QStringList{"/p/1.lmp", "/p/2.lmp"}, "/r/f.lmpr");
        }),
        Make<HCheckResourceInuseResult>("check in use result", 19, [] { return std::make_unique<HCheckResourceInuseResult>("/r/f.lmpr", true); }),
        MakeEmpty<HProjectInfoChanged>("project info changed", 20),
        MakeEmpty<HPlanInfoChanged>("plan info changed", 21),
        MakeEmpty<HD3DDeviceError>("device error", 22),
        Make<HRenderFPS>("render fps", 23, [] { return std::make_unique<HRenderFPS>(3, 25); }),
        Make<HDropFileCmd>("drop file", 24, [] { return std::make_unique<HDropFileCmd>(HQPoint(300, 40), "/m/clip.mp4"); }),
        MakeEmpty<HMainScreenChanged>("main screen changed", 25),
        Make<HResourceReload>("resource reload", 26, [] { return std::make_unique<HResourceReload>("id-26", "/r/g.lmpr"); }),
        Make<HResourceLocate>("resource locate", 27, [] { return std::make_unique<HResourceLocate>("/r/h.lmpr"); }),
        Make<HNextPreProgram>("previous program", 28, [] { return std::make_unique<HNextPreProgram>(false); }),
        Make<HShortcutKeyEvt>("shortcut key", 29, [] { return std::make_unique<HShortcutKeyEvt>("Ctrl+C"); }),
        MakeEmpty<HMousePressEvt>("mouse press", 30),
        Make<HResourceInfoRefresh>("resource info refresh", 31, [] { return std::make_unique<HResourceInfoRefresh>("id-31"); }),
        Make<HProgramRename>("program rename", 32, [] { return std::make_unique<HProgramRename>("p-32", "Evening"); }),
    };
    return cases;
}

} // namespace

TEST(HBaseCmdType, EveryClassCarriesItsCode)
{
    for (const Case &c : AllCodes()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.filled()->type, c.code);
    }
}

TEST(HBaseCmdType, CodesAreDistinctPerClass)
{
    QSet<int> codes;
    // A repeated code shrinks the set: with two rows on code 12 it would hold 30 entries against
    // 31 rows.
    for (const Case &c : AllCodes())
        codes.insert(c.code);
    EXPECT_EQ(size_t(codes.size()), AllCodes().size());
    // NoCommand is what unreadable text yields, so a real command with that value could not be
    // told from a failed read.
    EXPECT_FALSE(codes.contains(HBaseCmdType::NoCommand));
}

// A receiver can find out the code before it knows which class to build, so the base has to accept
// the text of each derived command, extra fields included.
TEST(HBaseCmdType, PlainBaseReadsTheCodeOfAnyCommand)
{
    for (const Case &c : AllCodes()) {
        SCOPED_TRACE(c.name);
        HBaseCmdType plain;
        ASSERT_TRUE(plain.FromJson(c.filled()->Serialize()));
        EXPECT_EQ(plain.type, c.code);
    }
}

TEST(HBaseCmdType, EveryCommandRoundTripsToItsClass)
{
    for (const Case &c : AllCodes()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<HBaseCmdType> sent = c.filled();
        const std::unique_ptr<HBaseCmdType> received = c.empty();
        ASSERT_TRUE(received->FromJson(sent->Serialize()));
        EXPECT_EQ(received->type, c.code);
        // Both sides are compared through the base type, and on failure both are printed as JSON,
        // which shows the field that differs.
        EXPECT_TRUE(*received == *sent) << sent->Serialize().toStdString() << " vs " << received->Serialize().toStdString();
    }
}

// Compares with literal values, because the round trip above would still pass if a field were
// missing from both the JSON and the comparison.
TEST(HBaseCmdType, FieldsArriveAsSent)
{
    HResourceAdd add;
    ASSERT_TRUE(add.FromJson(HResourceAdd("/r/a.lmpr", HQPoint(10, -20)).Serialize()));
    EXPECT_EQ(add.filePath, "/r/a.lmpr");
    EXPECT_EQ(add.point.ToQPoint(), QPoint(10, -20));

    HCheckResourceInuse check;
    ASSERT_TRUE(check.FromJson(HCheckResourceInuse({"/p/1.lmp", "/p/2.lmp"}, "/r/f.lmpr").Serialize()));
    EXPECT_EQ(check.programFiles, QStringList({"/p/1.lmp", "/p/2.lmp"}));

    HNextPreProgram previous;
    ASSERT_TRUE(previous.FromJson(HNextPreProgram(false).Serialize()));
    EXPECT_FALSE(previous.next);

    HRenderFPS fps;
    ASSERT_TRUE(fps.FromJson(HRenderFPS(3, 25).Serialize()));
    EXPECT_EQ(fps.id, 3);
    EXPECT_EQ(fps.fps, 25);
}

TEST(HBaseCmdType, MalformedTextGivesNoCommand)
{
    // In order: no text, text that is not JSON, an object without its closing brace, an array
    // instead of an object, and a code given as a string.
    const char *texts[] = {"", "not json", "{\"type\": 12", "[12]", "{\"type\": \"twelve\"}"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        HBaseCmdType plain;
        // The result is deliberately left out of the check; what counts is the code the object
        // holds afterwards.
        plain.FromJson(text);
        EXPECT_EQ(plain.type, HBaseCmdType::NoCommand);
    }
}

TEST(HBaseCmdType, SerializedTextIsOneObject)
{
    const QString text = HProgramSaveResult("/p/1.lmp", true).Serialize();
    // The closing brace has to be the very last character, so a trailing line break would fail
    // here. Parsing then rejects two objects written one after the other, since text after the
    // first makes the document invalid.
    EXPECT_TRUE(text.endsWith("}"));
    EXPECT_TRUE(QJsonDocument::fromJson(text.toUtf8()).isObject());
}
