#include "PluginFixtures.h"
#include "areapanels/IHSubAreaPlayState.h"
#include "plugin/IStagelinkPlugin.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPluginLoader>
#include <QPointer>

#include <gtest/gtest.h>

TEST(IHSubAreaPlayState, StartsWithoutDurationAndShowsItAfterInit)
{
    IHSubAreaPlayState row;
    EXPECT_EQ(row.objectName(), "IHSubAreaPlayState");
    EXPECT_EQ(row.getDurationStr_(), "-:-:-:-");
    row.Init("/library/a.lmpr", QSize(0, 40), QSize(64, 36), "item-1", 5000);
    auto *duration = row.findChild<QLabel *>("labelPlayDuration");
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(row.getDurationStr_(), "00:05");
    EXPECT_EQ(duration->text(), row.getDurationStr_());
}

TEST(IHSubAreaPlayState, RefusesDeferredDeletion)
{
    QWidget parent;
    QPointer<IHSubAreaPlayState> row = new IHSubAreaPlayState(&parent);
    row->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(row.isNull());
}

TEST(IHSubAreaPlayState, EveryPluginMakesAPlainEntryRow)
{
    const QString path =
        PluginFixtures::CopyInto(PluginFixtures::NewPluginFolder(), "FixtureAlpha", "libFixtureAlpha.so");
    QPluginLoader loader(path);
    auto *plugin = qobject_cast<IStagelinkPlugin *>(loader.instance());
    ASSERT_NE(plugin, nullptr);
    QWidget parent;
    IHSubAreaPlayState *row = plugin->CreateIHSubAreaPlayState(&parent);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parentWidget(), &parent);
    EXPECT_STREQ(row->metaObject()->className(), "IHSubAreaPlayState");
}
