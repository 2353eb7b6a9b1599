#pragma once

#include "HD3DWindows.h"

#include <QString>

#include <gtest/gtest.h>

namespace RenderWindowFixtures {

// The window handle test windows present to; its frames are kept in memory.
HWND TestWindowHandle();

// The engine's general log of today.
QString EngineLog();

// A render window whose protected parts a test may reach.
class TestRenderWindow : public Lumo::HD3DWindows
{
public:
    // Its application folder is the working folder the test runs in.
    explicit TestRenderWindow(float scale = 1.0f, int width = 64, int height = 48);

    using HD3DWindows::ComputeFrameConstants;
    using HD3DWindows::applicationFolder;
    using HD3DWindows::d3d;
    using HD3DWindows::delayedDeletion;
    using HD3DWindows::deviceLock;
    using HD3DWindows::frameConstantsDirty;
    using HD3DWindows::frameConstants;
    using HD3DWindows::InitDevice;
    using HD3DWindows::origin;
    using HD3DWindows::pendingDeletion;
    using HD3DWindows::pluginRegistry;
    using HD3DWindows::unitLock;
};

// Runs each test in a fresh working folder holding the shader source
// "Effects/default.fx", with the software device's hooks lifted afterwards.
class RenderWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString folder;

private:
    QString previous;
};

} // namespace RenderWindowFixtures
