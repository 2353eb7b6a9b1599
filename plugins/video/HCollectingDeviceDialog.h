#pragma once

#include "HBaseDialog.h"

#include <QList>

#include <functional>
#include <memory>

class QCamera;
class QCameraViewfinder;

namespace Ui {
class HCollectingDeviceDialog;
}

// Picks the capture device of a new capture-device resource and previews it.
// With exactly one device the name is taken without showing the dialog.
// Results: OK 1, Cancel -1, the title bar's close 0.
class HCollectingDeviceDialog : public HBaseDialog
{
    Q_OBJECT

public:
    // A capture device as the machine lists it: the text the operator sees and
    // the device the camera opens.
    struct Device {
        QString description;
        QByteArray deviceName;
    };
    using DeviceSource = std::function<QList<Device>()>;

    explicit HCollectingDeviceDialog(QWidget *parent);
    ~HCollectingDeviceDialog() override;

    int GetDeviceCount() const;
    QString GetDeviceName() const;

    // Tests list devices of their own; an empty source restores the machine's.
    static void SetDeviceSource(DeviceSource source);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_comboBox_currentTextChanged(const QString &text);
    void on_pushButtonCancel_clicked();
    void on_pushButtonOk_clicked();

private:
    void StartPreview(const QString &description);

    std::unique_ptr<Ui::HCollectingDeviceDialog> ui;
    QString deviceName;
    QCamera *camera = nullptr;
    QCameraViewfinder *viewfinder = nullptr;
};
