// Shows a website area of Pagemod on a render window in a real window, drawing
// the page picture that the fake browser host publishes, and the card and the
// tree row of two website resources, one with a snapshot and one without:
// pagemod_look <output folder>. Run it through look-at-pagemod.sh (Xvfb).
#include "HWebsiteFiles.h"
#include "HWebsiteItemTreeListWidgetPlugin.h"
#include "HWebsiteItemWidgetPlugin.h"
#include "WebsiteAreaLook.h"
#include "resources/HWebsiteResourceFile.h"

#include <LookProgram.h>

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The id is whatever default construction gave the record, and both the image paths and the file
// path follow from the record, so two calls need no names of their own for their files.
Lumo::HWebsiteResourceFile Resource(const QString &name, const QString &url)
{
    Lumo::HWebsiteResourceFile resource;
    resource.name = name;
    resource.data.webSiteUrlStr = url;
    resource.data.resolutionWidth = 1280;
    resource.data.resolutionHeight = 720;
    // Has to come before Save, so that the written file holds the same image paths as the returned
    // record.
    Lumo::HWebsiteFiles::DeriveImagePaths(resource);
    resource.fileDes = Lumo::HWebsiteFiles::LmprPath(resource.id);
    resource.Save(resource.fileDes);
    return resource;
}

// A page snapshot as a host would save it: a header band and a few text lines.
void WriteSnapshot(const QString &path)
{
    QImage page(320, 180, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.fillRect(0, 0, 320, 40, QColor(30, 90, 170));
    painter.setPen(Qt::white);
    painter.setFont(QFont("DejaVu Sans", 16, QFont::Bold));
    painter.drawText(12, 28, "Lobby news");
    painter.setPen(QColor(60, 60, 60));
    painter.setFont(QFont("DejaVu Sans", 11));
    for (int line = 0; line < 4; ++line)
        painter.drawText(12, 70 + line * 24, QString("Opening hours and events, line %1").arg(line + 1));
    // The painter is still in scope here, so painting is ended by hand before the image is
    // written.
    painter.end();
    page.save(path);
}

bool LookAtArea(LookSession &look, const QString &folder)
{
    QFile script(folder + "/Browserhost/script.txt");
    script.open(QIODevice::WriteOnly);
    // The colour 40 150 110 in the texture line is the one that the probe below waits for; change
    // both together.
    script.write("resource Lobby https://lobby.example/ 1280 720 0\ntexture 40 150 110 1280 720\n");
    script.close();
    const Lumo::HWebsiteResourceFile resource = Resource("Lobby", "https://lobby.example/");

    // The probe (320, 180) is the centre of the 640 x 360 window, well inside the area, so it
    // takes the page's colour only once the page picture is drawn.
    return WebsiteAreaLook::Save(look, resource.fileDes, folder, QPoint(320, 180), QColor(40, 150, 110),
                                 "pagemod-area.png");
}

bool LookAtViews(LookSession &look)
{
    Lumo::HWebsiteResourceFile withSnapshot = Resource("Lobby news and opening hours", "https://lobby.example/");
    // Only this resource gets a picture file, which is the one difference in state that the two
    // cards and rows are meant to show.
    WriteSnapshot(withSnapshot.data.thumbnail);
    Lumo::HWebsiteResourceFile withoutSnapshot = Resource("Menu", "https://menu.example/");
    QWidget page;
    page.setStyleSheet("background-color: rgb(45, 45, 48); color: white;");
    auto *layout = new QVBoxLayout(&page);
    auto *cards = new QHBoxLayout;
    layout->addLayout(cards);
    auto *tree = new QTreeWidget;
    tree->setColumnCount(4);
    tree->setHeaderLabels({"", "Name", "Size", "Type"});
    tree->setIconSize(QSize(48, 27));
    layout->addWidget(tree);
    // The cards get pointers to the two local records. Those are declared before `page`, so they
    // outlive the widgets that it owns.
    for (Lumo::HWebsiteResourceFile *resource : {&withSnapshot, &withoutSnapshot}) {
        auto *card = new HWebsiteItemWidgetPlugin;
        card->Init(resource, QSize(180, 150), QSize(180, 120), QSize(), false);
        cards->addWidget(card);
        auto *item = new QTreeWidgetItem(tree);
        Lumo::HWebsiteItemTreeListWidgetPlugin row;
        row.Init(resource, tree, item, QSize(), QSize(48, 27), QSize(), false);
        // `row` lives for one pass only, so its thumbnail is copied into the tree item's icon
        // before the pass ends.
        item->setIcon(0, QIcon(row.GetThumbnail()));
    }
    cards->addStretch();
    page.resize(640, 300);
    page.show();
    return look.Save(page, "pagemod-views.png");
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir work;
    // Set before anything asks for a configuration path, so that what is written there lands in
    // the temporary folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + "/config"));
    LookProgram look(argc, argv);
    QDir folder(work.path());
    folder.mkpath("Browserhost");
    folder.mkpath("Effects");
    QFile::copy(LookSession::AppDir() + "/Effects/default.fx", folder.filePath("Effects/default.fx"));
    QFile::copy(LUMO_FAKE_BROWSERHOST, folder.filePath("Browserhost/Browserhost"));
    // QImage::save creates no folders, so this one has to exist before a snapshot is written.
    QDir().mkpath(Lumo::HWebsiteFiles::ThumbnailDir());
    QDir::setCurrent(work.path());
    if (!LookAtArea(look, work.path()))
        look.Report(false, "pagemod-area.png");
    LookAtViews(look);
    return look.ExitCode();
}
