// Puts each shell widget in a typical state and saves what it draws, so that a
// developer can look at the pictures: tab buttons, the busy indicator, the plan
// list during a drag, the thumbnail button and a tool tip.
#include "HAddListItemWidget.h"
#include "HDragListWidget.h"
#include "HImageButton.h"
#include "HLoading.h"
#include "HProgramPlan.h"
#include "HTabButton.h"
#include "HToolTip.h"

#include <LookPicture.h>
#include <LookProgram.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <memory>
#include <vector>

namespace {

const QColor Panel("#262B36");
const QColor Accent(49, 177, 190);

// A translucent widget as it looks over a panel of the main window.
QImage OverPanel(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // The fill is opaque and the grab is drawn over it, so translucent parts of the widget blend
    // with a known colour. darker(150) divides the brightness by 1.5, here from 54 to 36.
    image.fill(Panel.darker(150));
    QPainter painter(&image);
    painter.drawImage(0, 0, widget.grab().toImage());
    return image;
}

// A timeout only warns, so the caller still saves its picture and the program goes on to the next
// widget.
void ShowAndWait(QWidget &widget)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        qWarning("%s was not exposed; its picture may be empty", widget.metaObject()->className());
}

QIcon GlyphIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.5));
    painter.drawRoundedRect(QRectF(2, 3, 12, 10), 2, 2);
    painter.drawLine(QPointF(5, 7), QPointF(11, 7));
    return QIcon(pixmap);
}

// Delivers the enter event straight to the widget, and the handler has run when this returns. The
// real pointer does not move, so this suits widgets that react to the event itself.
void Hover(QWidget &widget)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&widget, &enter);
}

// One picture shows three states side by side: the first button selected, the second hovered, the
// third plain.
void TabButtons(LookSession &look)
{
    QWidget row;
    row.setAutoFillBackground(true);
    // A palette built from one colour uses it for the window background and derives the other
    // colours from it.
    row.setPalette(QPalette(Panel));
    auto *layout = new QHBoxLayout(&row);
    layout->setSpacing(0);
    std::vector<HTabButton *> buttons;
    for (const char *text : {"Resources", "Properties", "Plans"}) {
        auto *button = new HTabButton(text, &row);
        button->setColor(Accent);
        button->setIcons(GlyphIcon(Qt::gray), GlyphIcon(Accent));
        layout->addWidget(button);
        buttons.push_back(button);
    }
    buttons[0]->setSelected(true);
    row.resize(360, 40);
    ShowAndWait(row);
    Hover(*buttons[1]);
    // Scaling is unsmoothed by default, so each pixel becomes a sharp 2 x 2 block and a 360 x 40
    // row is saved as 720 x 80.
    look.Save(row.grab().toImage().scaled(row.size() * 2), "tab_buttons.png");
}

void Loading(LookSession &look)
{
    Lumo::HLoading loading;
    loading.resize(480, 480);
    ShowAndWait(loading);
    // The slot is called directly, so the picture is taken five refreshes in without waiting for
    // them.
    for (int i = 0; i < 5; ++i)
        loading.RefreshSlot();
    look.Save(OverPanel(loading), "loading.png");
    loading.hide();
}

// The entry is returned without a parent; setItemWidget in PlanList hands it to the list, which
// then owns it.
QWidget *PlanEntry(const HProgramPlan &plan, const QColor &color)
{
    auto *entry = new QWidget;
    entry->setObjectName("planEntry");
    entry->setAttribute(Qt::WA_StyledBackground);
    // The selector names the entry alone, so the background is not passed on to the two labels
    // inside it.
    entry->setStyleSheet("#planEntry { background: #323947; }");
    auto *layout = new QVBoxLayout(entry);
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap::fromImage(DiagonalGradient(QSize(170, 100), color, color.darker(250))));
    auto *name = new QLabel(plan.name);
    name->setStyleSheet("color: #E6E6E6;");
    layout->addWidget(picture);
    layout->addWidget(name);
    return entry;
}

void PlanList(LookSession &look)
{
    const QSize entrySize(200, 163);
    // Declared before the list, so the plans outlive the items that hold raw pointers to them.
    std::vector<std::unique_ptr<HProgramPlan>> plans;
    HDragListWidget list;
    list.setFlow(QListView::LeftToRight);
    list.setWrapping(true);
    list.setSpacing(6);
    list.setStyleSheet("QListWidget { background: #1E222B; border: none; }");
    const QColor colours[] = {QColor("#E07A5F"), QColor("#3D85C6"), QColor("#81B29A")};
    int index = 0;
    for (const char *name : {"Morning", "Noon", "Evening"}) {
        plans.push_back(std::make_unique<HProgramPlan>());
        plans.back()->name = name;
        plans.back()->file = QString("/plans/%1.json").arg(name);
        auto *item = new QListWidgetItem(&list);
        item->setSizeHint(entrySize);
        // The vector may grow while items keep these pointers: only the unique_ptrs move, not the
        // plans they own.
        item->setData(Qt::UserRole, QVariant::fromValue<void *>(plans.back().get()));
        list.setItemWidget(item, PlanEntry(*plans.back(), colours[index++]));
    }
    auto *add = new QListWidgetItem(&list);
    add->setSizeHint(entrySize);
    // The add entry carries -1 where the other items carry a plan pointer, so code that reads this
    // role must tell the two apart.
    add->setData(Qt::UserRole, -1);
    auto *addEntry = new HAddListItemWidget(0, entrySize);
    addEntry->setStyleSheet("color: #E6E6E6;");
    list.setItemWidget(add, addEntry);

    // Four entries of 200 pixels with gaps of 6 need about 830, so a width of 900 keeps them in
    // one row although wrapping is on.
    list.resize(900, 220);
    list.move(100, 100);
    ShowAndWait(list);

    const QPoint press = list.visualItemRect(list.item(0)).center();
    // The offset puts the pointer a little past the centre of the third entry, so the drag spans
    // two places from the first.
    const QPoint to = list.visualItemRect(list.item(2)).center() + QPoint(30, 10);
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    // A move event names no button of its own; the held left button goes into the buttons
    // argument, which is what makes this a drag and not a plain move.
    QMouseEvent move(QEvent::MouseMove, to, list.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    // The dragged entry's preview is a window of its own: wait until the server shows it.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != &list && window->isVisible() && !QTest::qWaitForWindowExposed(window))
            qWarning("the drag preview was not exposed; its picture may be missing");
    }
    // Taken from the screen, since a grab of the list would leave out the preview window. The
    // release comes afterwards, because the picture has to show the drag still going on.
    look.Save(LookSession::ScreenArea(list, QMargins(20, 20, 20, 60)), "plan_list_drag.png");
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, to);
}

void ImageButton(LookSession &look)
{
    HImageButton button;
    button.SetPixmap(QPixmap::fromImage(DiagonalGradient(QSize(240, 135), QColor("#3D85C6"), QColor("#1B2A41"))));
    ShowAndWait(button);
    Hover(button);
    // Lets events that were posted in answer to the hover run before the picture is taken.
    QApplication::processEvents();
    look.Save(OverPanel(button).scaled(button.size() * 2), "image_button_hovered.png");
}

void ToolTip(LookSession &look)
{
    // This style sheet applies to the whole application and is not taken back, so ToolTip has to
    // run last in main; widgets shown later would be restyled wherever their object names match.
    qApp->setStyleSheet("#frame { background: #2F3541; border: 1px solid #4A5262; border-radius: 3px; }"
                        "#label { color: #E6E6E6; }");
    QWidget owner;
    owner.setToolTip("Save the plan as a new plan");
    owner.resize(300, 120);
    owner.move(400, 400);
    ShowAndWait(owner);
    HToolTip *tip = HToolTip::Instance();
    const QPoint at = owner.rect().center();
    QCursor::setPos(owner.mapToGlobal(at));
    // Asks for the tip at once, in place of the delay that a resting pointer would need.
    QHelpEvent request(QEvent::ToolTip, at, owner.mapToGlobal(at));
    QApplication::sendEvent(&owner, &request);
    // Waits for visibility first, then for exposure; if the tip never becomes visible, the second
    // wait is skipped.
    if (!QTest::qWaitFor([tip] { return tip->isVisible(); }) || !QTest::qWaitForWindowExposed(tip))
        qWarning("the tool tip was not shown; its picture may be empty");
    look.Save(OverPanel(*tip).scaled(tip->size() * 3), "tool_tip.png");
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    TabButtons(look);
    Loading(look);
    PlanList(look);
    ImageButton(look);
    ToolTip(look);
    return look.ExitCode();
}
