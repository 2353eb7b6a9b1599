/*
 * Loads real copies of a fixture plug-in and checks what the host relies on: the metadata, the
 * class names, the exported symbols, the folders set up on construction and the translated
 * register texts. Tests copy the library into a new folder first, so each works with a plug-in
 * instance of its own. The register texts are stored in the items and refreshed by
 * GetIPluginRegisterInfo, so a language change shows only after another call.
 */
#include "PluginFixtures.h"

#include "plugin/HPluginRegistry.h"
#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IPluginRegisterInfoItem.h"
#include "plugin/IStagelinkPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStandardPaths>
#include <QTranslator>

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace PluginFixtures;

namespace {

// A copy of the alpha fixture in a fresh plug-in folder.
QString AlphaCopy()
{
    return CopyInto(NewPluginFolder(), "FixtureAlpha", "libFixtureAlpha.so");
}

// Returns null when the library does not load or its object lacks the interface. The plug-in
// outlives the local loader, because destroying a QPluginLoader does not unload the library.
IStagelinkPlugin *LoadAlpha(const QString &path)
{
    QPluginLoader loader(path);
    return qobject_cast<IStagelinkPlugin *>(loader.instance());
}

// Stands in for a loaded language file.
class GermanTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string means no translation here, so Qt goes on to the next translator and at
        // last to the source text.
        if (QByteArray(context) != "GenericPlugin")
            return QString();
        if (QByteArray(source) == "Add image file")
            return "Bilddatei hinzufügen";
        if (QByteArray(source) == "Image File")
            return "Bilddatei";
        return QString();
    }
};

} // namespace

TEST(IStagelinkPlugin, LibraryCarriesTheGenericPluginMetadata)
{
    QPluginLoader loader(AlphaCopy());
    // The metadata is read from the file without creating the plug-in object.
    const QJsonObject meta = loader.metaData();
    EXPECT_EQ(meta.value("IID").toString(), "org.qt-project.Qt.QGenericPluginFactoryInterface");
    EXPECT_EQ(meta.value("className").toString(), "GenericPlugin");
    EXPECT_EQ(meta.value("MetaData").toObject(), QJsonObject({{"Keys", QJsonArray()}}));
}

TEST(IStagelinkPlugin, InstanceAnswersTheInterfaceIdAndBothClassNames)
{
    QPluginLoader loader(AlphaCopy());
    QObject *instance = loader.instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance->qt_metacast("org.qt-project.Qt.QGenericPluginFactoryInterface"), nullptr);
    EXPECT_NE(instance->qt_metacast("GenericPlugin"), nullptr);
    EXPECT_NE(instance->qt_metacast("IStagelinkPlugin"), nullptr);
    EXPECT_STREQ(instance->metaObject()->className(), "GenericPlugin");
    EXPECT_EQ(instance, loader.instance()) << "one plug-in object per library";
}

TEST(IStagelinkPlugin, LibraryExportsOnlyQtEntryPoints)
{
    const QString path = AlphaCopy();
    ASSERT_NE(LoadAlpha(path), nullptr);
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so the plug-in
    // has to be loaded first. The handle adds a reference, which dlclose gives back.
    void *handle = dlopen(QFile::encodeName(QFileInfo(path).canonicalFilePath()).constData(), RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(dlsym(handle, "qt_plugin_instance"), nullptr);
    EXPECT_NE(dlsym(handle, "qt_plugin_query_metadata"), nullptr);
    // These are the mangled names of the class's vtable and static meta object; a null lookup
    // means they are not exported.
    EXPECT_EQ(dlsym(handle, "_ZTV13GenericPlugin"), nullptr) << "the plug-in class is visible";
    EXPECT_EQ(dlsym(handle, "_ZN13GenericPlugin16staticMetaObjectE"), nullptr);
    dlclose(handle);
}

TEST(IStagelinkPlugin, ConstructorSetsUpConfigAndKindFolders)
{
    IStagelinkPlugin *plugin = LoadAlpha(AlphaCopy());
    ASSERT_NE(plugin, nullptr);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    EXPECT_EQ(plugin->configDir, config);
    EXPECT_EQ(plugin->resourceDir, config + "/resource/alpha/");
    EXPECT_EQ(plugin->thumbnailDir, config + "/resource/alpha/thumbnail/");
    // Nothing in the test creates this folder, so loading the plug-in must have done so.
    EXPECT_TRUE(QDir(plugin->thumbnailDir).exists());
}

TEST(IStagelinkPlugin, ModulePathIsTheLibraryNotTheProgram)
{
    const QString path = AlphaCopy();
    IStagelinkPlugin *plugin = LoadAlpha(path);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->modulePath, Lumo::HPluginRegistry::PluginKey(QFileInfo(path).canonicalFilePath()));
    EXPECT_EQ(plugin->modulePath, plugin->modulePath.toUpper());
}

TEST(IStagelinkPlugin, CompositeDefaultsMakeNothing)
{
    IStagelinkPlugin *plugin = LoadAlpha(AlphaCopy());
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->CreateIHCompositeResourceFile(nullptr, nullptr, "a.png", 0, {}, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(plugin->EditIHCompositeResourceFile(nullptr, nullptr, nullptr, 0, {}, nullptr, nullptr), -1);
}

TEST(IStagelinkPlugin, RegisterTextsFollowTheLanguage)
{
    IStagelinkPlugin *plugin = LoadAlpha(AlphaCopy());
    ASSERT_NE(plugin, nullptr);
    // Both pointers are kept across the later calls, so the texts must be refreshed in the same
    // item objects. A list that is too short gives null, which the assertion catches.
    const IPluginRegisterInfoItem *files = plugin->GetIPluginRegisterInfo()->items.value(0);
    const IPluginRegisterInfoItem *plain = plugin->GetIPluginRegisterInfo()->items.value(1);
    ASSERT_TRUE(files && plain);
    EXPECT_EQ(files->addTextTr, "Add image file");

    GermanTranslator german;
    QCoreApplication::installTranslator(&german);
    // Called for its effect alone: it translates the stored texts while the German translator is
    // installed.
    plugin->GetIPluginRegisterInfo();
    QCoreApplication::removeTranslator(&german);

    // The translator is already gone, yet the German text stays until the next call.
    EXPECT_EQ(files->addTextTr, "Bilddatei hinzufügen");
    EXPECT_EQ(files->filterTextTr, "Bilddatei");
    EXPECT_TRUE(plain->displayNameTr.isEmpty());
    EXPECT_TRUE(plain->addTextTr.isEmpty());

    plugin->GetIPluginRegisterInfo();
    EXPECT_EQ(files->addTextTr, "Add image file");
}
