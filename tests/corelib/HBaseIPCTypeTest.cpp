/*
 * Checks the messages exchanged between a host and its web plug-in as JSON text. As with the
 * commands, one table drives most tests, but each row also lists the exact keys on the wire,
 * because the two ends have to agree on them. Messages are built, serialized and read back into
 * their own class or into either of the two base types, one for each side of the link. Further
 * tests cover default records, broken text, and messages that lack keys, which still have to be
 * readable.
 */
#include "HBaseIPCType.h"
#include "HBaseIPCWebType.h"
#include "HIPCWebShow.h"
#include "HUpdateWebTextureHandle.h"
#include "HWebCallExit.h"
#include "HWebCallHeartbeatSetting.h"
#include "HWebCallLoadAgain.h"
#include "HWebOnClose.h"
#include "HWebOnOk.h"
#include "HWebsiteIPCHType.h"
#include "HWebsiteWebPageSizeType.h"

#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Lumo;

namespace {

// One row of the table. The filled factory feeds the key, code and round-trip tests; the empty one
// also serves to check what a record holds before anything was read.
struct Case
{
    const char *name;
    int code;
    QStringList keys;                                         // the wire keys both ends must share
    std::function<std::unique_ptr<HBaseIPCWebType>()> filled; // a message as a sender builds it
    std::function<std::unique_ptr<HBaseIPCWebType>()> empty;  // what a receiver reads it into
};

// As T is given explicitly, a lambda or a plain function such as FilledResource can be passed for
// the last parameter.
template <class T>
Case Make(const char *name, int code, const QStringList &keys, std::function<std::unique_ptr<T>()> filled)
{
    return Case{name, code, keys, filled, [] { return std::make_unique<T>(); }};
}

// A message without content of its own, so the type is the only key it may write.
template <class T>
Case MakeEmpty(const char *name, int code)
{
    return Make<T>(name, code, {"type"}, [] { return std::make_unique<T>(); });
}

// Every field gets a value different from the others, so two fields swapped while writing or
// reading show up as a difference. For example, the width is 1922 while the resolution width is
// 1920.
std::unique_ptr<HWebsiteIPCHType> FilledResource()
{
    auto record = std::make_unique<HWebsiteIPCHType>();
    record->name = "Weather";
    record->url = "https://example.org/weather";
    record->faviconPath = "/r/website/a.ico";
    record->thumbnailPath = "/r/website/a.png";
    record->resolutionWidth = 1920;
    record->resolutionHeight = 1080;
    record->winId = 77;
    record->width = 1922;
    record->height = 1167;
    record->askedUrl = "https://example.org/weather?city=2";
    return record;
}

// Built once on first use. A field added to a message needs its key added here too, or the key
// test fails.
const std::vector<Case> &AllCodes()
{
    static const std::vector<Case> cases = {
        Make<HUpdateWebTextureHandle>("texture handle", 1, {"type", "accelerated", "textureHandle"},
                                      [] { return std::make_unique<HUpdateWebTextureHandle>(true, 0x40000042); }),
        Make<HWebsiteIPCHType>("website resource", 2,
                               {"type", "name", "url", "faviconPath", "thumbnailPath", "resolutionWidth", "resolutionHeight",
                                "winId", "width", "height", "askedUrl"},
                               FilledResource),
        Make<HWebsiteWebPageSizeType>("page size", 3, {"type", "width", "height"},
                                      [] { return std::make_unique<HWebsiteWebPageSizeType>(1280, 720); }),
        Make<HIPCWebShow>("show", 4,
                          {"type", "show", "openerX", "openerY", "openerWidth", "openerHeight", "openerWindow"},
                          [] { return std::make_unique<HIPCWebShow>(true, QRect(-1500, 40, 1280, 800), 0x3a00007); }),
        Make<HWebCallHeartbeatSetting>("heartbeat setting", 5, {"type", "enabled", "millisecond"},
                                       [] { return std::make_unique<HWebCallHeartbeatSetting>(true, 10000); }),
        MakeEmpty<HWebCallExit>("exit", 6),
        MakeEmpty<HWebOnClose>("close", 7),
        MakeEmpty<HWebOnOk>("ok", 8),
        MakeEmpty<HWebCallLoadAgain>("load again", 9),
    };
    return cases;
}

// Text that does not parse, or is not an object, gives an empty object, so a caller then sees no
// keys at all.
QJsonObject Parsed(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// QJsonValue compares by type as well as value, so null, a list or a nested object does not count
// as neutral; only false, zero and the empty string do.
bool IsNeutral(const QJsonValue &value)
{
    return value == QJsonValue(false) || value == QJsonValue(0) || value == QJsonValue(QString());
}

// Text a receiver may meet that holds no readable message.
const char *const malformedTexts[] = {"", "not json", "{\"type\": 3", "[3]", "{\"type\": \"three\"}"};

} // namespace

TEST(HBaseIPCType, CodesAreDistinctPerClass)
{
    QSet<int> codes;
    for (const Case &c : AllCodes())
        codes.insert(c.code);
    EXPECT_EQ(size_t(codes.size()), AllCodes().size());
    // NoType marks an object that has read no message, so no row may use it.
    EXPECT_FALSE(codes.contains(HBaseIPCType::NoType));
}

TEST(HBaseIPCType, DefaultRecordCarriesItsCodeAndNeutralFields)
{
    for (const Case &c : AllCodes()) {
        SCOPED_TRACE(c.name);
        QJsonObject json = c.empty()->SerializeToObj();
        EXPECT_EQ(json.value("type").toInt(), c.code);
        // The code itself is not zero and would fail the neutral check below.
        json.remove("type");
        for (const QString &key : json.keys())
            EXPECT_TRUE(IsNeutral(json.value(key))) << key.toStdString();
    }
}

TEST(HBaseIPCType, EveryMessageWritesItsKeys)
{
    for (const Case &c : AllCodes()) {
        SCOPED_TRACE(c.name);
        const QString text = c.filled()->Serialize();
        EXPECT_TRUE(text.endsWith("}")) << "the link's framing relies on it";
        QStringList keys = Parsed(text).keys();
        QStringList expected = c.keys;
        // The table lists keys in reading order, so both lists are sorted first. Comparing whole
        // lists catches a surplus key as well as a missing one.
        keys.sort();
        expected.sort();
        EXPECT_EQ(keys, expected);
    }
}

// A show from a plug-in that names no opener keeps its meaning: no place is asked for.
TEST(HBaseIPCType, AShowWithoutItsOpenerNamesNone)
{
    HIPCWebShow show;
    ASSERT_TRUE(show.FromJson(QStringLiteral("{\"type\":4,\"show\":true}")));
    EXPECT_TRUE(show.show);
    // With the four opener numbers absent, the rectangle has to come out empty, which stands for
    // no opener.
    EXPECT_TRUE(show.Opener().isEmpty());
    EXPECT_EQ(show.openerWindow, 0);
    // The negative x has to survive; an opener may stand left of the origin.
    EXPECT_EQ(HIPCWebShow(true, QRect(-1500, 40, 1280, 800)).Opener(), QRect(-1500, 40, 1280, 800));
}

TEST(HBaseIPCType, EveryMessageRoundTripsToItsClass)
{
    for (const Case &c : AllCodes()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<HBaseIPCWebType> sent = c.filled();
        const std::unique_ptr<HBaseIPCWebType> received = c.empty();
        ASSERT_TRUE(received->FromJson(sent->Serialize()));
        EXPECT_EQ(received->type, c.code);
        EXPECT_TRUE(*received == *sent) << sent->Serialize().toStdString() << " vs " << received->Serialize().toStdString();
    }
}

// Each side reads the code through its own base type before it picks a class, so both have to
// understand the same text.
TEST(HBaseIPCType, BothBasesReadTheCodeOfAnyMessage)
{
    for (const Case &c : AllCodes()) {
        SCOPED_TRACE(c.name);
        const QString text = c.filled()->Serialize();
        HBaseIPCType pluginSide;
        HBaseIPCWebType hostSide;
        ASSERT_TRUE(pluginSide.FromJson(text));
        ASSERT_TRUE(hostSide.FromJson(text));
        EXPECT_EQ(pluginSide.type, c.code);
        EXPECT_EQ(hostSide.type, c.code);
    }
}

// A plain base stays at NoType, while a concrete record keeps the code it was built with. For the
// page size message, a type given as text must leave 3 in place and not turn it into 0.
TEST(HBaseIPCType, MalformedTextKeepsTheDefaultCode)
{
    for (const char *text : malformedTexts) {
        SCOPED_TRACE(text);
        HBaseIPCType pluginSide;
        HBaseIPCWebType hostSide;
        pluginSide.FromJson(text);
        hostSide.FromJson(text);
        EXPECT_EQ(pluginSide.type, HBaseIPCType::NoType);
        EXPECT_EQ(hostSide.type, HBaseIPCType::NoType);
        for (const Case &c : AllCodes()) {
            SCOPED_TRACE(c.name);
            const std::unique_ptr<HBaseIPCWebType> record = c.empty();
            record->FromJson(text);
            EXPECT_EQ(record->type, c.code);
        }
    }
}

TEST(HBaseIPCType, WebsiteResourceCopiesWhole)
{
    HWebsiteIPCHType copy;
    // The temporary record lives until the end of the statement, long enough to be copied from.
    // The next line compares with a newly built one.
    copy = *FilledResource();
    EXPECT_TRUE(copy == *FilledResource());
    // Checked apart from the comparison, which could itself overlook a field.
    EXPECT_EQ(copy.winId, 77);
    EXPECT_EQ(copy.resolutionWidth, 1920);
}

// An absent askedUrl must not fail the read or disturb the other fields; it simply stays empty.
TEST(HBaseIPCType, AResourceMessageOfAnEarlierHostReadsAsNothingAsked)
{
    QJsonObject earlier = FilledResource()->SerializeToObj();
    earlier.remove("askedUrl");
    HWebsiteIPCHType received;
    ASSERT_TRUE(received.FromJson(QString::fromUtf8(QJsonDocument(earlier).toJson())));
    EXPECT_EQ(received.name, "Weather");
    EXPECT_EQ(received.resolutionWidth, 1920);
    EXPECT_TRUE(received.askedUrl.isEmpty());
}
