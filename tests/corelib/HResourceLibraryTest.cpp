#include "HResourceManager.h"

#include <gtest/gtest.h>

using namespace Lumo;

namespace {

// A folder with one file and one nested folder holding another file.
HResourceFolder *NestedFolder()
{
    auto *inner = new HResourceFolder("Inner", "2");
    inner->addItem(new HResourceFile("/r/inner.lmpr"));
    auto *outer = new HResourceFolder("Outer", "1");
    outer->addItem(new HResourceFile("/r/outer.lmpr"));
    outer->addItem(inner);
    return outer;
}

} // namespace

TEST(HResourceLibrary, NestedFoldersRoundTrip)
{
    HResourceManager library;
    library.copyResourceList({NestedFolder(), new HResourceFile("/r/top.lmpr")});

    HResourceManager read;
    ASSERT_TRUE(read.FromJson(library.Serialize()));
    ASSERT_EQ(read.resourceList().size(), 2);
    ASSERT_EQ(read.resourceList()[0]->itemType(), HResourceItem::FolderItem);
    const auto *outer = static_cast<HResourceFolder *>(read.resourceList()[0]);
    EXPECT_EQ(outer->Name(), "Outer");
    EXPECT_EQ(outer->RandNum(), "1");
    EXPECT_EQ(read.getAllFilePaths(), QList<QString>({"/r/outer.lmpr", "/r/inner.lmpr", "/r/top.lmpr"}));
}

TEST(HResourceLibrary, EntriesOfUnknownKindAreSkipped)
{
    HResourceManager read;
    ASSERT_TRUE(read.FromJson(R"({"resourceList": [{"itemType": 9}, "text", {"itemType": 2, "file": "/r/a.lmpr"}]})"));
    EXPECT_EQ(read.getAllFilePaths(), QList<QString>({"/r/a.lmpr"}));
}

TEST(HResourceLibrary, DeepCopyIsIndependent)
{
    std::unique_ptr<HResourceFolder> original(NestedFolder());
    std::unique_ptr<HResourceItem> copy(original->deepCopy());
    original->addItem(new HResourceFile("/r/later.lmpr"));
    static_cast<HResourceFile *>(original->resourceList()[0])->setFile("/r/renamed.lmpr");

    const auto *copied = static_cast<HResourceFolder *>(copy.get());
    EXPECT_EQ(copied->AllFilePaths(), QStringList({"/r/outer.lmpr", "/r/inner.lmpr"}));
}

TEST(HResourceLibrary, ReorderKeepsEntriesAndRemoveHandsBack)
{
    HResourceFolder folder("F", "1");
    auto *first = new HResourceFile("/r/1.lmpr");
    auto *second = new HResourceFile("/r/2.lmpr");
    folder.copyResourceList({first, second});
    folder.copyResourceList({second, first});
    EXPECT_EQ(folder.AllFilePaths(), QStringList({"/r/2.lmpr", "/r/1.lmpr"}));

    std::unique_ptr<HResourceItem> removed(folder.removeItem(0));
    EXPECT_EQ(removed.get(), second);
    EXPECT_EQ(folder.removeItem(5), nullptr);
    EXPECT_EQ(folder.AllFilePaths(), QStringList({"/r/1.lmpr"}));
}

TEST(HResourceLibrary, ReplacingWithCopiesDropsTheOldEntries)
{
    HResourceManager library;
    library.copyResourceList({NestedFolder()});
    QList<HResourceItem *> copies;
    for (HResourceItem *item : library.resourceList())
        copies.append(item->deepCopy());
    copies.append(new HResourceFile("/r/new.lmpr"));
    library.copyResourceList(copies);
    EXPECT_EQ(library.getAllFilePaths(), QList<QString>({"/r/outer.lmpr", "/r/inner.lmpr", "/r/new.lmpr"}));
}
