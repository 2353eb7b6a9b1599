/*
 * Checks which commands HExternalCommand accepts as JSON text from another process and that
 * nothing is lost on the way. Sample commands are serialized, read back with FromJson and compared
 * by class and text; a sweep over type codes then holds Passes and FromJson to the same fixed
 * list, and malformed texts must give null. The samples and the list of codes both have eleven
 * entries, so admitting a further command means extending both.
 */
#include "HExternalCommand.h"

#include "HCheckResourceInuse.h"
#include "HInitialWndId.h"
#include "HLanguageSet.h"
#include "HProgramLoad.h"
#include "HProgramSave.h"
#include "HProgramSaveAs.h"
#include "HProjectLoad.h"
#include "HResourceAdd.h"
#include "HResourceRefresh.h"
#include "HShortcutKeyEvt.h"
#include "HSysSettingLoad.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Lumo;

namespace {

struct Passing
{
    const char *name;
    std::function<std::unique_ptr<HBaseCmdType>()> sent; // as another process builds it
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Entries hold factories instead of finished commands, because a brace-initialized
// vector copies its elements and a unique_ptr cannot be copied.
const std::vector<Passing> &PassingCommands()
{
    static const std::vector<Passing> commands = {
        {"initial window id", [] { return std::make_unique<HInitialWndId>(); }},
        {"resource add", [] { return std::make_unique<HResourceAdd>("/r/a.lmpr", HQPoint(10, 20)); }},
        {"resource refresh", [] { return std::make_unique<HResourceRefresh>("id-4", "/r/c.lmpr", "composite"); }},
        {"program load", [] { return std::make_unique<HProgramLoad>("p-8", "Morning", "/p/8.lmp"); }},
        {"program save", [] { return std::make_unique<HProgramSave>("/p/9.lmp"); }},
        {"project load", [] { return std::make_unique<HProjectLoad>("/x/a.lmpp", "/c/sysconfig.json"); }},
        {"language", [] { return std::make_unique<HLanguageSet>("en"); }},
        {"settings load", [] { return std::make_unique<HSysSettingLoad>("/c/sysconfig.json"); }},
        {"save or save as", [] { return std::make_unique<HProgramSaveAs>(1); }},
        {"resource in use", [] { return std::make_unique<HCheckResourceInuse>(QStringList{"/p/1.lmp"}, "/r/f.lmpr"); }},
        {"shortcut key", [] { return std::make_unique<HShortcutKeyEvt>("Ctrl+C"); }},
    };
    return commands;
}

// Gives well-formed JSON with a type code and a file path but no other fields, so a listed code
// has to produce a command even when the rest of its fields are absent.
QString CodeOnly(int code)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"type", code}, {"filePath", "/r/a.lmpr"}}).toJson());
}

} // namespace

TEST(HExternalCommand, PassingCommandsArriveAsTheirClassWithEveryField)
{
    for (const Passing &c : PassingCommands()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<HBaseCmdType> sent = c.sent();
        const std::unique_ptr<HBaseCmdType> received = HExternalCommand::FromJson(sent->Serialize());
        ASSERT_NE(received, nullptr);
        // Both pointers have the base type, so the class is compared through the meta object;
        // comparing the serialized texts then covers the fields.
        EXPECT_STREQ(received->metaObject()->className(), sent->metaObject()->className());
        EXPECT_EQ(received->Serialize(), sent->Serialize());
    }
}

TEST(HExternalCommand, OnlyTheListedCodesPass)
{
    const QSet<int> passing{1, 2, 4, 8, 9, 11, 13, 15, 16, 18, 29};
    // The sweep starts below zero and runs past 29, the highest listed code, so gaps such as 0 and
    // 3 and codes beyond the list are tried too.
    for (int code = -1; code <= 40; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(HExternalCommand::Passes(code), passing.contains(code));
        EXPECT_EQ(HExternalCommand::FromJson(CodeOnly(code)) != nullptr, passing.contains(code));
    }
}

TEST(HExternalCommand, TextThatIsNoCommandGivesNothing)
{
    // Besides plain garbage these are a JSON array, an object without a type, an object cut off
    // before its brace, and bytes that are not valid UTF-8.
    const char *texts[] = {"", "not json", "[2]", "{}", "{\"type\": 2", "\xff\xfe{"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HExternalCommand::FromJson(QString::fromUtf8(text)), nullptr);
    }
}
