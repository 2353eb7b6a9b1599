#include "HCollectingDeviceDialog.h"

#include "HDialogForm.h"
#include "ui_HCollectingDeviceDialog.h"

#include <QCamera>
#include <QCameraInfo>
#include <QCameraViewfinder>
#include <QDebug>
#include <QHBoxLayout>
#include <QMetaEnum>

namespace {

const QSize kMinimumSize(634, 495);

QList<HCollectingDeviceDialog::Device> MachineDevices()
{
    QList<HCollectingDeviceDialog::Device> devices;
    for (const QCameraInfo &info : QCameraInfo::availableCameras())
        devices.append({info.description(), info.deviceName().toUtf8()});
    return devices;
}

HCollectingDeviceDialog::DeviceSource &Source()
{
    static HCollectingDeviceDialog::DeviceSource source;
    return source;
}

QList<HCollectingDeviceDialog::Device> ListDevices()
{
    return Source() ? Source()() : MachineDevices();
}

void LogCameraError(QCamera::Error error)
{
    const QMetaObject &camera = QCamera::staticMetaObject;
    const QMetaEnum errors = camera.enumerator(camera.indexOfEnumerator("Error"));
    qDebug().noquote() << QStringLiteral("QCamera::") + errors.valueToKey(error);
}

} // namespace

HCollectingDeviceDialog::HCollectingDeviceDialog(QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HCollectingDeviceDialog>())
{
    InstallForm(this, *ui);
    // The form's minimum holds for the whole dialog, title bar included.
    setMinimumSize(kMinimumSize);
    SetTitle(tr("Collecting device"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->comboBox, &QComboBox::currentTextChanged, this,
            &HCollectingDeviceDialog::on_comboBox_currentTextChanged);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &HCollectingDeviceDialog::on_pushButtonOk_clicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &HCollectingDeviceDialog::on_pushButtonCancel_clicked);

    delete ui->widgetCamreaView->layout();
    auto *layout = new QHBoxLayout(ui->widgetCamreaView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    viewfinder = new QCameraViewfinder();
    viewfinder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    viewfinder->setAspectRatioMode(Qt::IgnoreAspectRatio);
    layout->addWidget(viewfinder);

    // The first item becomes current and starts its preview.
    for (const Device &device : ListDevices())
        ui->comboBox->addItem(device.description);
    if (ui->comboBox->count() == 1)
        deviceName = ui->comboBox->currentText();
}

HCollectingDeviceDialog::~HCollectingDeviceDialog()
{
    if (camera) {
        camera->stop();
        delete camera;
    }
}

int HCollectingDeviceDialog::GetDeviceCount() const
{
    return ui->comboBox->count();
}

QString HCollectingDeviceDialog::GetDeviceName() const
{
    return deviceName;
}

void HCollectingDeviceDialog::SetDeviceSource(DeviceSource source)
{
    Source() = std::move(source);
}

void HCollectingDeviceDialog::resizeEvent(QResizeEvent *event)
{
    viewfinder->resize(ui->widgetCamreaView->size());
    HBaseDialog::resizeEvent(event);
}

void HCollectingDeviceDialog::on_comboBox_currentTextChanged(const QString &text)
{
    deviceName = text;
    if (!text.isEmpty())
        StartPreview(text);
}

void HCollectingDeviceDialog::StartPreview(const QString &description)
{
    delete camera;
    camera = nullptr;
    for (const Device &device : ListDevices()) {
        if (device.description != description)
            continue;
        camera = new QCamera(device.deviceName, this);
        camera->setCaptureMode(QCamera::CaptureVideo);
        connect(camera, QOverload<QCamera::Error>::of(&QCamera::error), this, &LogCameraError);
        camera->setViewfinder(viewfinder);
        camera->start();
        return;
    }
}

void HCollectingDeviceDialog::on_pushButtonCancel_clicked()
{
    done(-1);
}

void HCollectingDeviceDialog::on_pushButtonOk_clicked()
{
    accept();
}
