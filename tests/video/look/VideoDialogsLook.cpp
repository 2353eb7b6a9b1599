// Shows the four video source dialogs (the capture device dialog with a list of
// two made-up devices) and the notice of a long media probe, and saves what the
// screen shows.
#include "HCollectingDeviceDialog.h"
#include "HDesktopEditDialog.h"
#include "HMediaProbeNotice.h"
#include "HNetWorkMediaDialog.h"
#include "HVideoEditDialog.h"

#include <LookProgram.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

void Capture(LookSession &look, QWidget &dialog, const QString &fileName)
{
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        qWarning("%s was not exposed; its picture may be empty", dialog.metaObject()->className());
    dialog.repaint(); // what changed since it was shown reaches the screen before the grab
    QApplication::processEvents();
    look.Save(LookSession::ScreenArea(dialog, QMargins(12, 12, 12, 12)), fileName);
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);

    HVideoEditDialog decoder(nullptr);
    decoder.SetEnableVideoDecoder(true);
    decoder.SetHardwareAcceleration(false);
    Capture(look, decoder, "decoder.png");

    HNetWorkMediaDialog network(nullptr);
    network.SetMediaAddress("rtsp://camera.local/live stream");
    emit network.findChild<QLineEdit *>("lineEdit")->editingFinished();
    Capture(look, network, "network_illegal.png");

    HCollectingDeviceDialog::SetDeviceSource([] {
        return QList<HCollectingDeviceDialog::Device>{{"Front door camera", "/dev/no-such-video0"},
                                                      {"Stage camera", "/dev/no-such-video1"}};
    });
    HCollectingDeviceDialog device(nullptr);
    Capture(look, device, "capture_device.png");

    HDesktopEditDialog desktop(nullptr);
    desktop.SetD3D(true);
    Capture(look, desktop, "desktop.png");

    HMediaProbeNotice notice("rtsp://viewer:secret@camera.local:554/streams/main-entrance/high-quality");
    Capture(look, notice, "probe_notice.png");
    return look.ExitCode();
}
