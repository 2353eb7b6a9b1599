/*
 * Drives the decoder, network address, capture device and desktop dialogs through their own child
 * widgets, found by object name, and checks exit codes, getters, sizes and texts. Where an exit
 * code matters, ModalDialogs::ExecWith runs the dialog with a lambda that presses its buttons and
 * returns the code. The capture device dialog takes its devices from a source shared by the whole
 * process, so a test that needs a known list installs it before building the dialog. Label and
 * button texts depend on the catalogues loaded when a dialog is built.
 */
#include "HCollectingDeviceDialog.h"
#include "HDesktopEditDialog.h"
#include "HNetWorkMediaDialog.h"
#include "HVideoEditDialog.h"

#include "ChineseCatalogues.h"
#include "ModalDialogs.h"

#include <QCamera>
#include <QCameraInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

template<class T>
T *Child(QWidget &dialog, const char *name)
{
    // The search goes through all descendants and matches both type and object name. A miss is
    // recorded with the name but does not stop the test, and callers use the pointer at once, so
    // these names must match the dialogs' widgets.
    T *child = dialog.findChild<T *>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void Click(QWidget &dialog, const char *button)
{
    Child<QPushButton>(dialog, button)->click();
}

// Types the address and finishes editing as Return does.
void TypeAddress(HNetWorkMediaDialog &dialog, const QString &address)
{
    QLineEdit *edit = Child<QLineEdit>(dialog, "lineEdit");
    edit->setText(address);
    // setText does not emit editingFinished, so the signal is raised by hand; otherwise the label
    // would not react before OK is pressed.
    emit edit->editingFinished();
}

// The close button is a QToolButton, which Click would not find. Closing this way gives 0, while
// Cancel gives -1 in the network and capture device dialogs.
void CloseByTitleBar(QDialog &dialog)
{
    Child<QToolButton>(dialog, "closeBtn")->click();
}

// Replaces the device source for the lifetime of the object. Declare it before the dialog, so that
// the list is there during construction and is withdrawn after the dialog is gone.
class DeviceList
{
public:
    explicit DeviceList(QList<HCollectingDeviceDialog::Device> devices)
    {
        // The lambda keeps its own copy of the list, because the constructor's parameter is gone
        // by the time the dialog asks.
        HCollectingDeviceDialog::SetDeviceSource([devices] { return devices; });
    }
    ~DeviceList() { HCollectingDeviceDialog::SetDeviceSource({}); }
};

} // namespace

TEST(HVideoEditDialog, TheBoxEnablesTheChoiceWithoutChangingIt)
{
    HVideoEditDialog dialog(nullptr);
    dialog.SetEnableVideoDecoder(false);
    dialog.SetHardwareAcceleration(true);
    QRadioButton *hardware = Child<QRadioButton>(dialog, "hardwareAcceleration");
    QRadioButton *software = Child<QRadioButton>(dialog, "softwareAcceleration");
    EXPECT_FALSE(hardware->isEnabled());
    EXPECT_FALSE(software->isEnabled());
    // The disabled pair still holds its choice: hardware was set while the box was off.
    EXPECT_TRUE(hardware->isChecked());

    Child<QCheckBox>(dialog, "enableVideoDecoder")->click();
    EXPECT_TRUE(hardware->isEnabled());
    EXPECT_TRUE(software->isEnabled());
    EXPECT_TRUE(dialog.IsEnableVideoDecoder());
}

TEST(HVideoEditDialog, ResultsOfItsButtons)
{
    HVideoEditDialog dialog(nullptr);
    dialog.SetEnableVideoDecoder(false);
    dialog.SetHardwareAcceleration(false);
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { Click(dialog, "pushButtonOk"); }), 1);
    EXPECT_FALSE(dialog.IsEnableVideoDecoder());
    EXPECT_FALSE(dialog.IsHardwareAcceleration());
    // The same dialog is run a second time, so an earlier accept must not affect the later result.
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { Click(dialog, "pushButtonCancel"); }), 0);
}

TEST(VideoSourceDialogs, SizesOfTheDecoderAndCaptureDeviceDialogs)
{
    DeviceList none({});
    HVideoEditDialog decoder(nullptr);
    EXPECT_EQ(decoder.size(), QSize(470, 166));
    EXPECT_EQ(decoder.minimumSize(), QSize(470, 166));
    // Equal minimum and maximum fix the decoder dialog's size, while the capture device dialog is
    // only bounded from below.
    EXPECT_EQ(decoder.maximumSize(), QSize(470, 166));
    HCollectingDeviceDialog device(nullptr);
    EXPECT_EQ(device.minimumSize(), QSize(634, 495));
    device.resize(300, 200);
    EXPECT_EQ(device.size(), QSize(634, 495)) << "no smaller than its minimum";
}

TEST(HNetWorkMediaDialog, TypedAddressesAreCheckedBeforeOkAccepts)
{
    // One typed address: label is the text expected once editing finishes, before OK, and accepted
    // tells whether OK then closes the dialog.
    struct Case {
        const char *name;
        QString address;
        QString label;
        bool accepted;
    };
    const QString prompt = "Please enter the media address";
    const QString empty = "The name can not be empty.";
    const QString illegal = "The name can not contain these illegal characters ";
    const QString noProtocol = "The address must begin with its protocol, such as udp:// or rtsp://";
    const QString noHost = "The address names no host, nor a port to receive on";
    const Case cases[] = {
        {"stream", "rtsp://cam.local:554/live", prompt, true},
        {"quoted stream", "\"http://127.0.0.1:8080/a.ts\"", prompt, true},
        {"udp received here", "udp://@:5128", prompt, true},
        {"rtp received here", "rtp://@:5130", prompt, true},
        {"mms", "mms://10.0.0.5/live", prompt, true},
        {"empty", "", empty, false},
        {"blank", "rtsp://cam.local/a b", illegal, false},
        {"ideograph", QString("rtsp://cam.local/") + QChar(0x4E2D), illegal, false},
        {"local file", "file:///etc/passwd", "Streams of the protocol file:// cannot be played", false},
        {"concatenation", "concat:a.ts|b.ts", noProtocol, false},
        {"device option", "-f x11grab -i :0", illegal, false},
        {"bare path", "media/clip.mp4", noProtocol, false},
        {"port that is no number", "http://host:port/live", "The address is not a valid URL", false},
        {"no host", "rtsp:///live", noHost, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HNetWorkMediaDialog dialog(nullptr);
        const int result = ModalDialogs::ExecWith(dialog, [&] {
            TypeAddress(dialog, c.address);
            EXPECT_EQ(Child<QLabel>(dialog, "label")->text(), c.label);
            Click(dialog, "pushButtonOk");
            // A refused OK leaves the dialog open, so Cancel has to end it, which gives the -1
            // expected below.
            if (dialog.isVisible())
                Click(dialog, "pushButtonCancel");
        });
        EXPECT_EQ(result, c.accepted ? 1 : -1);
        // The text comes back exactly as typed, quotes included, even after a refusal and Cancel.
        EXPECT_EQ(dialog.GetMediaAddress(), c.address);
    }
}

TEST(HNetWorkMediaDialog, PromptAndWarningShowInChinese)
{
    const ChineseCatalogues chinese;
    ASSERT_TRUE(chinese.loaded);
    HNetWorkMediaDialog dialog(nullptr);
    EXPECT_EQ(Child<QLabel>(dialog, "label")->text(), QString::fromUtf8("请输入媒体地址"));
    // The address is still empty and no editing signal was sent, so the warning comes from the
    // check OK makes itself.
    Click(dialog, "pushButtonOk");
    EXPECT_EQ(Child<QLabel>(dialog, "label")->text(), QString::fromUtf8("媒体地址不能为空。"));
}

TEST(HNetWorkMediaDialog, APrefilledUnsafeAddressIsRefusedOnOk)
{
    HNetWorkMediaDialog dialog(nullptr);
    // Set by code rather than typed, so the address has had no editing check before OK.
    dialog.SetMediaAddress("file:///etc/passwd");
    const int result = ModalDialogs::ExecWith(dialog, [&] {
        Click(dialog, "pushButtonOk");
        EXPECT_TRUE(dialog.isVisible());
        CloseByTitleBar(dialog);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Child<QLabel>(dialog, "label")->styleSheet(), "color: red;");

    HNetWorkMediaDialog safe(nullptr);
    safe.SetMediaAddress("rtmp://live.example/app/key");
    EXPECT_EQ(ModalDialogs::ExecWith(safe, [&] { Click(safe, "pushButtonOk"); }), 1);
}

TEST(HCollectingDeviceDialog, TheFirstDevicePreviewsAtOnceAndAChoiceReplacesIt)
{
    DeviceList devices({{"Cam A", "/dev/no-such-video0"}, {"Cam B", "/dev/no-such-video1"}});
    HCollectingDeviceDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetDeviceCount(), 2);
    EXPECT_TRUE(dialog.GetDeviceName() == "Cam A");
    QList<QCamera *> cameras = dialog.findChildren<QCamera *>();
    ASSERT_EQ(cameras.size(), 1);
    // QPointer turns null when its object is destroyed. No event loop runs between the choice and
    // the check, so the old camera must be deleted at once, not by deleteLater.
    QPointer<QCamera> first = cameras[0];

    Child<QComboBox>(dialog, "comboBox")->setCurrentIndex(1);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(dialog.findChildren<QCamera *>().size(), 1);
    EXPECT_EQ(dialog.GetDeviceName(), "Cam B");
}

TEST(HCollectingDeviceDialog, OneDeviceIsTakenWithoutShowingTheDialog)
{
    DeviceList devices(QList<HCollectingDeviceDialog::Device>{{"Only Cam", "/dev/no-such-video0"}});
    HCollectingDeviceDialog dialog(nullptr);
    // Count and name are known right after construction, so a caller can use the single device
    // without running the dialog.
    EXPECT_EQ(dialog.GetDeviceCount(), 1);
    EXPECT_EQ(dialog.GetDeviceName(), "Only Cam");
    EXPECT_FALSE(dialog.isVisible());
}

TEST(HCollectingDeviceDialog, WithoutDevicesNothingStartsAndOkStillAccepts)
{
    DeviceList devices(QList<HCollectingDeviceDialog::Device>{});
    HCollectingDeviceDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetDeviceCount(), 0);
    EXPECT_TRUE(dialog.GetDeviceName().isEmpty());
    EXPECT_TRUE(dialog.findChildren<QCamera *>().isEmpty());
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { Click(dialog, "pushButtonOk"); }), 1);
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { Click(dialog, "pushButtonCancel"); }), -1);
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { CloseByTitleBar(dialog); }), 0);
}

TEST(HCollectingDeviceDialog, TheMachinesOwnListIsUsedWithoutTheSeam)
{
    // No DeviceList here: this relies on the destructors in earlier tests having cleared the
    // source.
    HCollectingDeviceDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetDeviceCount(), QCameraInfo::availableCameras().size());
    // The empty results can be expected only on a machine without cameras; elsewhere just the
    // count is compared.
    if (QCameraInfo::availableCameras().isEmpty()) {
        EXPECT_TRUE(dialog.GetDeviceName().isEmpty());
        EXPECT_TRUE(dialog.findChildren<QCamera *>().isEmpty());
    }
}

TEST(HDesktopEditDialog, TheStoredChoiceIsShownAndOkReturnsOne)
{
    HDesktopEditDialog dialog(nullptr);
    // Neither button is checked until SetD3D is called, so there is no preset choice to rely on.
    EXPECT_FALSE(Child<QRadioButton>(dialog, "GDI")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dialog, "D3D")->isChecked());
    dialog.SetD3D(true);
    EXPECT_TRUE(Child<QRadioButton>(dialog, "D3D")->isChecked());
    EXPECT_TRUE(dialog.IsD3D());
    dialog.SetD3D(false);
    EXPECT_TRUE(Child<QRadioButton>(dialog, "GDI")->isChecked());
    EXPECT_FALSE(dialog.IsD3D());
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { Click(dialog, "pushButtonOk"); }), 1);
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { Click(dialog, "pushButtonCancel"); }), 0);
}

// Each of the four dialogs opened after a switch to Chinese, then after the
// switch back: its buttons in the language of the moment.
TEST(VideoSourceDialogs, ButtonsFollowTheLanguage)
{
    DeviceList devices(QList<HCollectingDeviceDialog::Device>{});
    struct Case {
        const char *name;
        // A factory rather than a dialog, because each language needs one built while that
        // language is active.
        std::function<std::unique_ptr<QDialog>()> open;
    };
    const Case cases[] = {
        {"decoder", [] { return std::make_unique<HVideoEditDialog>(nullptr); }},
        {"network media", [] { return std::make_unique<HNetWorkMediaDialog>(nullptr); }},
        {"desktop", [] { return std::make_unique<HDesktopEditDialog>(nullptr); }},
        {"capture device", [] { return std::make_unique<HCollectingDeviceDialog>(nullptr); }},
    };
    const auto buttons = [](QDialog &dialog) {
        return Child<QPushButton>(dialog, "pushButtonOk")->text() + "/"
            + Child<QPushButton>(dialog, "pushButtonCancel")->text();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The catalogues last only for this block, so the dialog opened after it shows English
            // again.
            const ChineseCatalogues chinese;
            ASSERT_TRUE(chinese.loaded);
            EXPECT_EQ(buttons(*c.open()), QString::fromUtf8("确定/取消"));
        }
        EXPECT_EQ(buttons(*c.open()), "OK/Cancel");
    }
}
