#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <QByteArrayList>

#include <dlfcn.h>
#include <link.h>
#endif

// Qt and the C library are not built with ThreadSanitizer, so the tool cannot
// see their hand-overs (Qt's event queue and reference counts, the C library's
// own locks); what they do through its interceptors (copies, frees) is not
// reported. Races between accesses in our own code still are. Only a
// ThreadSanitizer build reads this.
extern "C" __attribute__((visibility("default"))) const char *__tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}

#if defined(__SANITIZE_ADDRESS__)
namespace {

// Mesa loads its GL driver from its "dri" folder when Qt makes a GL context on
// the X server, and unloads it as the display closes, before the leak check at
// exit. A block the driver keeps would then be reported from a module without
// a name, which no suppression can tell from ours. Kept loaded to the end, its
// globals still hold what it keeps and its frames are named.
void KeepGlDriversLoaded()
{
    QByteArrayList drivers;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *found) {
            const QByteArray name(info->dlpi_name);
            if (name.contains("/dri/"))
                static_cast<QByteArrayList *>(found)->append(name);
            return 0;
        },
        &drivers);
    // Outside the iteration, which holds the loader's lock.
    for (const QByteArray &driver : drivers)
        dlopen(driver.constData(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace
#endif

// Every test process gets fresh per-user folders so that tests never touch the
// real user's files and parallel ctest runs never share state.
int main(int argc, char **argv)
{
    QTemporaryDir root(QDir::tempPath() + "/lumo-test-XXXXXX");
    const QByteArray path = root.path().toUtf8();
    qputenv("LUMO_TEST_ROOT", path);
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/config");
    qputenv("XDG_DATA_HOME", path + "/data");
    qputenv("XDG_CACHE_HOME", path + "/cache");
    qputenv("XDG_RUNTIME_DIR", path + "/runtime");
    QDir().mkpath(root.path() + "/runtime");
    QFile::setPermissions(root.path() + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Window tests get no platform from ctest: they use the X server when
    // there is one and fall back to offscreen (and skip) otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
#if defined(__SANITIZE_ADDRESS__)
    KeepGlDriversLoaded();
    // A driver a later GL context loaded, before the application closes the display.
    qAddPostRoutine(KeepGlDriversLoaded);
#endif
    QApplication::setOrganizationName("LumoTest");
    QApplication::setApplicationName("LumarisTest");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
