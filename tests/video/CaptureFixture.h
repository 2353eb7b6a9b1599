#pragma once

#include "DesktopDuplicationCapture.h"

#include <D3D11TestHooks.h>
#include <d3d11.h>
#include <wrl/client.h>

#include <QImage>

#include <vector>

// What the capture handed to its frame callback, one entry per call.
struct HandedFrame {
    int format = 0;
    int flag = -1;
    HANDLE handles[4] = {};
    bool reopen = false;
    bool decoderFlag = true;
};

class FrameRecorder
{
public:
    static void Callback(void *user, void *frame, bool reopen, bool decoderFlag);
    std::vector<HandedFrame> frames;
};

// Reads a capture texture through a device of its own, as the area's render
// device opens it.
class TextureReader
{
public:
    TextureReader();
    QImage Read(HANDLE handle);

private:
    Microsoft::WRL::ComPtr<ID3D11Device> device_;
};

// The capture tests' output and its desktop images.
namespace CaptureFixture {
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Declares one primary output of kWidth x kHeight with that rotation.
void DeclareOutput(DXGI_MODE_ROTATION rotation = DXGI_MODE_ROTATION_IDENTITY);
// A desktop whose every pixel differs from its neighbours (opaque).
QImage Pattern(int width = kWidth, int height = kHeight);
QImage Filled(QColor colour, int width = kWidth, int height = kHeight);
// Attaches like a capture thread on a machine whose desktop opens.
bool AttachAlways();
// Lines of the test program's log holding text.
int LogLinesWith(const QString &text);
}
