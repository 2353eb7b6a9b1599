// Renders the attribute panel of a moved, rotated, cropped, partly transparent
// document area with the dark style into PNG files, to be looked at:
// area_panels_look <output folder>. LUMO_APP_DIR names the application folder.
#include "IHAreaStateModel.h"
#include "areapanels/IHAreaAttribute.h"

#include <LookSession.h>

#include <QApplication>
#include <QTimer>

namespace {

Lumo::IHAreaStateModel DocumentArea()
{
    Lumo::IHAreaStateModel state;
    state.areaId = 3;
    state.name = "Quarterly results presentation for the lobby screens";
    state.offsetX = 300 + 480;
    state.offsetY = 300 + 120;
    state.width = 960;
    state.height = 540;
    state.angle = 15.0f;
    state.clip = {40, 20, 40, 60};
    state.alpha = 40; // 60 % opacity
    state.luminance = 10;
    state.contrast = -5;
    state.feather = 8;
    state.playMode = 1;
    state.duration = 90000;
    state.pageSwitchEnabled = true;
    state.pageNumEnabled = true;
    state.pageCount = 12;
    state.showPageNum = true;
    state.selected = true;
    state.currentSelected = true;
    return state;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LookSession look(argc, argv);
    if (!look.ApplyDarkStyle())
        return 1;

    Lumo::IHAreaStateModel state = DocumentArea();
    IHAreaAttribute panel;
    panel.RefreshInfo(state.name, &state, &state);
    panel.resize(400, panel.sizeHint().height());
    panel.show();

    QTimer::singleShot(400, [&] {
        look.Save(panel, "attribute-panel.png");
        app.quit();
    });
    app.exec();
    return look.ExitCode();
}
