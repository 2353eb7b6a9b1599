#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Qt and the C library are not built with ThreadSanitizer, so the tool cannot
// see their hand-overs (Qt's event queue and reference counts, the C library's
// own locks); what they do through its interceptors (copies, frees) is not
// reported. Races between accesses in our own code still are. Only a
// ThreadSanitizer build reads this.
extern "C" __attribute__((visibility("default"))) const char *__tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}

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
    QApplication::setOrganizationName("LumoTest");
    QApplication::setApplicationName("LumarisTest");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
