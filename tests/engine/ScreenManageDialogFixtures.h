#pragma once

#include "HScreenManageDialog.h"

#include <D3D11TestHooks.h>

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

class FloatingWidget;

// The screen management dialog with its messages recorded instead of shown,
// an optional program canvas for the content preview, and its inner parts in
// reach.
class ScreenDialogProbe : public HScreenManageDialog
{
public:
    ScreenDialogProbe(const QString &projectFile, const QString &configFile, Lumo::HD3DWindows *program = nullptr);

    using HScreenManageDialog::AddDisplayPort;
    using HScreenManageDialog::AddScreen;
    using HScreenManageDialog::BindSelectedPort;
    using HScreenManageDialog::ConvertBgraToRgba;
    using HScreenManageDialog::currentState_;
    using HScreenManageDialog::CustomSplit;
    using HScreenManageDialog::floatingLabels_;
    using HScreenManageDialog::layoutManagement_;
    using HScreenManageDialog::mappingManagement_;
    using HScreenManageDialog::mappingPanConnections_;
    using HScreenManageDialog::PreviewContent;
    using HScreenManageDialog::RemoveScreenItem;
    using HScreenManageDialog::RenameCurrent;
    using HScreenManageDialog::screenAddDialog_;
    using HScreenManageDialog::screenSplitDialog_;
    using HScreenManageDialog::ShowItemProperties;
    using HScreenManageDialog::tipTimer_;

    QStringList messages;
    Lumo::HD3DWindows *program;

protected:
    void ShowMessage(const QString &text) override;
    Lumo::HD3DWindows *ProgramCanvas() const override;
};

Lumo::HXMFLOAT4X4 Quad(float left, float top, float right, float bottom);

// The label's name drawn on its screen as the X server shows it: some white of
// the text on its ground.
bool NameShows(const FloatingWidget &label);

// Each test gets a folder and a settings file of its own and runs in the
// application folder, where the form's icons lie, with the displays declared.
class ScreenDialogTest : public ::testing::Test
{
protected:
    void Prepare(const std::vector<D3D11Test::Output> &displays, const QString &folderPrefix);
    void TearDown() override;

    QString folder;
    QString configFile;
    QString previous;
};
