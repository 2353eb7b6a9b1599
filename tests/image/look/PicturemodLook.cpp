// Shows image areas of Picturemod on a render window in a real window: a still
// picture at its own size and a GIF beside it, and under them a text of Lettermod
// written in its dialog, moving left, and a document beside them; captured once
// every picture is up and again once the document has turned to its second page
// and the GIF and the text have moved: picturemod_look <output folder>. Run it
// through look-at-picturemod.sh (Xvfb); LUMO_APP_DIR names the application folder,
// whose plugins/ holds Picturemod.so and Lettermod.so.
#include "HD3DWindows.h"
#include "area/IHD3DAreaUnitBase.h"
#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include <HSysConfigInfo.h>
#include <HTools.h>

#include <LookFrames.h>
#include <LookPicture.h>
#include <LookCanvasWindow.h>
#include <LookProgram.h>
#include <LookSurface.h>
#include <LookTextDialog.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

QImage Photo()
{
    QImage picture = DiagonalGradient(QSize(320, 200), QColor(30, 90, 200), QColor(240, 170, 60));
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawRect(picture.rect().adjusted(2, 2, -2, -2));
    painter.setFont(QFont("DejaVu Sans", 40, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, "Lobby");
    return picture;
}

// A unit of a saved record, placed with its top-left corner at (x, y) and its
// resolution times scale as its size, with its texture thread started.
Lumo::IHD3DAreaUnitBase *Place(LookCanvasWindow &window, Lumo::IHResourceFile &record, int id, float x, float y,
                               float scale)
{
    Lumo::IHD3DAreaUnitBase *unit =
        window.CreateUnitForResource(std::make_shared<Lumo::HSysConfigInfo>(), id, record.fileDes, 0);
    if (!unit)
        return nullptr;
    const auto *detail = record.Data();
    DirectX::XMFLOAT4X4 corners =
        LookCanvasWindow::Box(x, y, detail->resolutionWidth * scale, detail->resolutionHeight * scale);
    unit->UpdateAreaSize(&corners, true, false);
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    return unit;
}

QString ThreePagePdf(const QString &folder)
{
    const QString path = folder + "/notice.pdf";
    QPdfWriter writer(path);
    QPainter painter(&writer);
    const QColor colours[] = {QColor(200, 60, 60), QColor(60, 160, 80), QColor(60, 90, 200)};
    for (int page = 0; page < 3; ++page) {
        if (page > 0)
            writer.newPage();
        const QRect whole(0, 0, writer.width(), writer.height());
        painter.fillRect(whole, Qt::white);
        painter.fillRect(whole.adjusted(0, 0, 0, -whole.height() * 3 / 4), colours[page]);
        painter.setFont(QFont("DejaVu Sans", 60, QFont::Bold));
        painter.drawText(whole, Qt::AlignCenter, QString("Page %1").arg(page + 1));
    }
    return path;
}

// The document as the main window makes it a resource: converted, its pages listed.
Lumo::IHResourceFile *DocumentResource(IStagelinkPlugin &docmod, const QString &pdf)
{
    std::unique_ptr<Lumo::IHResourceFile> record(docmod.CreateIHResourceFile(nullptr, nullptr, pdf, 3));
    if (!record)
        return nullptr;
    Lumo::HTools::parseFileTask(nullptr, pdf, Lumo::HTools::AppConfigLocation() + "/outputpath/Wps/Generate",
                                record->id, QSize(500, 500), -1);
    QStringList pages;
    const bool converted =
        QTest::qWaitFor([&] { return (pages = Lumo::HTools::getImages(nullptr, record->id)).size() >= 3; }, 60000);
    if (!converted || pages.size() != 3)
        return nullptr;
    Lumo::IHResourceFileDetailData *detail = record->Data();
    detail->files = pages;
    detail->file = detail->thumbnail = pages.first();
    const QImage first(pages.first());
    detail->resolutionWidth = first.width();
    detail->resolutionHeight = first.height();
    return record->Save(record->fileDes) ? record.release() : nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    // The plug-in keeps its resource files in the configuration folder: a fresh one.
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + "/config"));
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    const QString pluginDir = LookSession::AppDir() + "/plugins/";
    if (!Photo().save(work.path() + "/lobby.png") || !QFile::copy(LUMO_RGB_GIF, work.path() + "/signal.gif")) {
        std::printf("could not prepare the working folder\n");
        return 1;
    }

    Lumo::HPluginRegistry registry(pluginDir);
    registry.Load();
    IStagelinkPlugin *picturemod = registry.PluginByType("image");
    IStagelinkPlugin *lettermod = registry.PluginByType("Text");
    if (!picturemod || !lettermod) {
        std::printf("no Picturemod or Lettermod in %s\n", qPrintable(pluginDir));
        return 1;
    }

    LookSurface surface(QSize(1100, 600));
    surface.ShowOnScreen();
    LookCanvasWindow window(surface.Handle(), surface.size(), LookSession::AppDir());
    if (FAILED(window.Start())) {
        std::printf("InitDevice failed\n");
        return 1;
    }

    // The still picture at its own size; the 16 x 16 GIF ten times as large beside it.
    const struct {
        const char *file;
        float x, y, scale;
    } drops[] = {{"lobby.png", 40, 100, 1}, {"signal.gif", 420, 100, 10}};
    Lumo::HD3DWindows::UnitList units;
    for (const auto &drop : drops) {
        std::unique_ptr<Lumo::IHResourceFile> record(
            picturemod->CreateIHResourceFile(nullptr, nullptr, work.path() + "/" + drop.file, 0));
        if (!record || !record->Save(record->fileDes)) {
            std::printf("no resource for %s\n", drop.file);
            return 1;
        }
        Lumo::IHD3DAreaUnitBase *unit = Place(window, *record, 100 + int(units.size()), drop.x, drop.y, drop.scale);
        if (!unit) {
            std::printf("no unit for %s\n", drop.file);
            return 1;
        }
        units.push_back(unit);
    }
    // A new text, as the "Text" tool adds it: the dialog opens on the new record.
    FillTextDialogWhenOpen("Welcome to the lobby\nOpen daily 8 to 18", 1);
    std::unique_ptr<Lumo::IHResourceFile> text(lettermod->CreateIHResourceFile(nullptr, nullptr, QString(), 0));
    Lumo::IHD3DAreaUnitBase *textUnit =
        text && text->Save(text->fileDes) ? Place(window, *text, 200, 40, 310, 0.5f) : nullptr;
    if (!textUnit) {
        std::printf("no text area\n");
        return 1;
    }
    units.push_back(textUnit);
    IStagelinkPlugin *docmod = registry.PluginByType("WPS");
    std::unique_ptr<Lumo::IHResourceFile> document(docmod ? DocumentResource(*docmod, ThreePagePdf(work.path())) : nullptr);
    Lumo::IHD3DAreaUnitBase *pages =
        document ? window.CreateUnitForResource(std::make_shared<Lumo::HSysConfigInfo>(), 200, document->fileDes, 0)
                 : nullptr;
    if (!pages) {
        std::printf("no document area\n");
        return 1;
    }
    DirectX::XMFLOAT4X4 corners =
        LookCanvasWindow::Box(640, 60, document->Data()->resolutionWidth, document->Data()->resolutionHeight);
    pages->UpdateAreaSize(&corners, true, false);
    pages->ShowPageNumber(true);
    pages->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    units.push_back(pages);
    window.SetUnitItems(units);

    const auto render = [&] { window.UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false); };
    // The document's band is red on its first page and green on its second.
    const QSize page(document->Data()->resolutionWidth, document->Data()->resolutionHeight);
    const QPoint band[] = {{660, 60 + page.height() / 8}, {620 + page.width(), 60 + page.height() / 8}};
    const auto bandShows = [&](const QImage &shown, int (*strong)(QRgb), int (*weak)(QRgb)) {
        return std::all_of(std::begin(band), std::end(band),
                           [&](QPoint at) { return strong(shown.pixel(at)) > 2 * weak(shown.pixel(at)); });
    };
    // First every picture, the text's included, is up and the document shows its first page.
    QImage first;
    LookFrames::ShowUntil(surface.Handle(), render, [&] {
        first = surface.Shown();
        return std::all_of(units.begin(), units.end(), [](auto *unit) { return unit->GetAreaTexSize().cx > 0; })
            && bandShows(first, qRed, qGreen);
    });
    look.Save(first, "picturemod-1.png");
    // Then the document shows its second page and the GIF and the text have moved.
    pages->SwitchPage(1);
    const QRect gifArea(420, 100, 160, 160), textArea(40, 310, 320, 90);
    QImage second;
    LookFrames::ShowUntil(surface.Handle(), render, [&] {
        second = surface.Shown();
        return bandShows(second, qGreen, qRed) && second.copy(gifArea) != first.copy(gifArea)
            && second.copy(textArea) != first.copy(textArea);
    });
    look.Save(second, "picturemod-2.png");
    look.Report(window.SaveScreenshot(look.Path("picturemod-screenshot.png")), "picturemod-screenshot.png");
    return look.ExitCode();
}
