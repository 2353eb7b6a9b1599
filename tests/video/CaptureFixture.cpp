/*
 * Records what a capture hands to its callback, reads shared textures back as images, and supplies
 * the output, desktop images and log counts the capture tests compare with. The callback copies
 * the values out of the handle it is given, and a test then passes one of the copied handles to a
 * reader that has a device of its own. The output has to be declared before a capture starts on
 * it.
 */
#include "CaptureFixture.h"

#include "HUpdateTextureHandle.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QFileInfo>

// user must be the recorder registered with this callback, and it has to outlive the calls.
void FrameRecorder::Callback(void *user, void *frame, bool reopen, bool decoderFlag)
{
    const auto *handle = static_cast<Lumo::HUpdateTextureHandle *>(frame);
    HandedFrame handed;
    handed.format = handle->format;
    handed.flag = handle->flag;
    for (int i = 0; i < 4; ++i)
        handed.handles[i] = handle->handles[i];
    handed.reopen = reopen;
    handed.decoderFlag = decoderFlag;
    static_cast<FrameRecorder *>(user)->frames.push_back(handed);
}

TextureReader::TextureReader()
{
    D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                      device_.GetAddressOf(), nullptr, nullptr);
}

QImage TextureReader::Read(HANDLE handle)
{
    Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
    if (!device_ || FAILED(device_->OpenSharedResource(handle, __uuidof(ID3D11Texture2D),
                                                       reinterpret_cast<void **>(texture.GetAddressOf()))))
        return QImage();
    return D3D11Test::ReadTexture(texture.Get());
}

namespace CaptureFixture {

void DeclareOutput(DXGI_MODE_ROTATION rotation)
{
    D3D11Test::Output output;
    output.deviceName = "\\\\.\\DISPLAY1";
    output.desktop = QRect(0, 0, kWidth, kHeight);
    output.primary = true;
    output.rotation = rotation;
    D3D11Test::DeclareOutputs({output});
}

QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // At (10, 20) this gives red 10, green 20 and blue 330 % 256 = 74.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
    }
    return image;
}

QImage Filled(QColor colour, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

bool AttachAlways()
{
    return true;
}

int LogLinesWith(const QString &text)
{
    const QString log = TestEnvironment::ModuleLog(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // Counts occurrences in the whole log, so callers that want only new lines subtract an earlier
    // count.
    return log.count(text);
}

} // namespace CaptureFixture
