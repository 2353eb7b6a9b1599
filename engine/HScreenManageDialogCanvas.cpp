// The screen management dialog's canvases: the tool bars, move mode, fitting,
// and the selection kept in step with the lists.
#include "HScreenManageDialog.h"

#include "HD3DMainScrollArea.h"
#include "HD3dWidget.h"
#include "HScreenSplitWidget.h"
#include "ui_HScreenManageDialog.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>

#include <cfloat>

using namespace Lumo;

namespace {

// Directions for ScalValueChangeSlot; FitTo repeats them to move by several steps.
constexpr int kZoomIn = 1;
constexpr int kZoomOut = -1;

// Grows the box to hold the units, reading all four corners so that a rotated unit is covered too.
// The caller sets the starting values, and an empty list leaves them as they are.
template<typename Units>
void Extend(const Units &units, float &minX, float &minY, float &maxX, float &maxY)
{
    for (IHD3DAreaUnitBase *unit : units) {
        const DirectX::XMFLOAT4X4 corners = unit->GetVertex();
        for (int k = 0; k < 4; ++k) {
            minX = std::min(minX, corners.m[k][0]);
            minY = std::min(minY, corners.m[k][1]);
            maxX = std::max(maxX, corners.m[k][0]);
            maxY = std::max(maxY, corners.m[k][1]);
        }
    }
}

// Converting a float outside the range of int is undefined, so such values never reach the cast.
// float(INT_MAX) rounds up to 2147483648, which no longer fits an int, and that is why the
// comparison includes equality.
void ScrollTo(QScrollBar *bar, float value)
{
    // A box of no unit starts at the largest float: such a canvas scrolls to its start.
    if (value >= float(INT_MAX) || value <= float(INT_MIN))
        bar->setValue(bar->minimum());
    else
        bar->setValue(int(value));
}

} // namespace

// Wires the tool bars, lists, property boxes and both canvases to their handlers. The canvas
// windows are read once here and captured, so the controllers must already have them; the current
// unit is looked up at each click instead. Calling this twice would connect the handlers twice.
void HScreenManageDialog::ConnectCanvasTools()
{
    using Self = HScreenManageDialog;
    HD3DScreenWindows *mapping = mappingManagement_ ? mappingManagement_->mainControlWindow_ : nullptr;
    HD3DScreenWindows *layout = layoutManagement_.mainControlWindow_;
    connect(ui_->toolButtonAdd_2, &QToolButton::clicked, this, &Self::AddDisplayPort);
    connect(ui_->comboBox_Display, qOverload<int>(&QComboBox::activated), this, &Self::BindSelectedPort);
    connect(ui_->listWidget, &QListWidget::itemClicked, this, &Self::SelectPortFromList);
    connect(ui_->listWidget_2, &QListWidget::itemClicked, this, &Self::SelectScreenFromList);
    connect(ui_->toolButton_SortingUp, &QToolButton::clicked, this, &Self::MoveScreenRowUp);
    connect(ui_->toolButton_SortingDown, &QToolButton::clicked, this, &Self::MoveScreenRowDown);
    connect(ui_->lineEditName, &QLineEdit::editingFinished, this, &Self::RenameCurrent);
    connect(ui_->spinBoxOffsetX, qOverload<int>(&QSpinBox::valueChanged), this, &Self::SetMappingOffsetX);
    connect(ui_->spinBoxOffsetY, qOverload<int>(&QSpinBox::valueChanged), this, &Self::SetMappingOffsetY);
    connect(ui_->spinBoxWidth, qOverload<int>(&QSpinBox::valueChanged), this, &Self::SetMappingWidth);
    connect(ui_->spinBoxHeight, qOverload<int>(&QSpinBox::valueChanged), this, &Self::SetMappingHeight);
    connect(ui_->spinBox_Rotate, qOverload<int>(&QSpinBox::valueChanged), this, &Self::SetMappingRotation);
    // The five layout boxes share one handler that passes all their values, so changing one box
    // sends the other four as they stand.
    const auto layoutGeometry = [this] {
        SetLayoutGeometry(ui_->spinBoxOffsetX_2->value(), ui_->spinBoxOffsetY_2->value(), ui_->spinBoxWidth_2->value(),
                          ui_->spinBoxHeight_2->value(), ui_->spinBox_Rotate_2->value());
    };
    for (QSpinBox *box : {ui_->spinBoxOffsetX_2, ui_->spinBoxOffsetY_2, ui_->spinBoxWidth_2, ui_->spinBoxHeight_2,
                          ui_->spinBox_Rotate_2})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, layoutGeometry);
    const auto mappingCurrent = [this]() -> IHD3DAreaUnit * {
        return mappingManagement_ && mappingManagement_->mainControlWindow_
            ? mappingManagement_->mainControlWindow_->GetCurrentUnit()
            : nullptr;
    };
    // Copies the mapping unit's position into the layout boxes and leaves the rest to their
    // valueChanged handlers. Each box that really changes triggers a call of its own, so
    // SetLayoutGeometry first sees the new x with the old y, then both new values.
    connect(ui_->toolButton_AlignPos, &QToolButton::clicked, this, [this, mappingCurrent] {
        if (IHD3DAreaUnit *unit = mappingCurrent()) {
            ui_->spinBoxOffsetX_2->setValue(unit->GetState()->offsetX);
            ui_->spinBoxOffsetY_2->setValue(unit->GetState()->offsetY);
        }
    });
    connect(ui_->toolButton_AlignSize, &QToolButton::clicked, this, [this, mappingCurrent] {
        if (IHD3DAreaUnit *unit = mappingCurrent()) {
            ui_->spinBoxWidth_2->setValue(unit->GetState()->width);
            ui_->spinBoxHeight_2->setValue(unit->GetState()->height);
        }
    });
    connect(ui_->toolButton_AlignRot, &QToolButton::clicked, this, [this, mappingCurrent] {
        // The box holds whole degrees, so a fraction is cut off: 45.9 becomes 45.
        if (IHD3DAreaUnit *unit = mappingCurrent())
            ui_->spinBox_Rotate_2->setValue(int(unit->GetState()->angle));
    });
    connect(ui_->toolButton_ShowTitle, &QToolButton::clicked, this, &Self::ToggleShowTitle);
    connect(ui_->toolButton_PreviewCanvas, &QToolButton::clicked, this, [layout](bool checked) {
        if (layout)
            layout->referenceUnitsShown = checked;
    });
    connect(ui_->toolButtonAdd_9, &QToolButton::clicked, this, [this](bool checked) { ToggleFullCanvas(true, checked); });
    connect(ui_->toolButtonAdd_15, &QToolButton::clicked, this,
            [this](bool checked) { ToggleFullCanvas(false, checked); });
    connect(ui_->toolButton_ShowAll, &QToolButton::clicked, this, &Self::FitMappingToAll);
    connect(ui_->toolButton_ShowAll_2, &QToolButton::clicked, this, &Self::FitLayoutToScreens);
    connect(ui_->toolButton_BackToOrigin, &QToolButton::clicked, this, [this] {
        ui_->d3dMainScrollArea->ScrollToOrigin();
        // The split strip does not follow the scroll bars by itself, so it is placed again after
        // scrolling. The other button below needs no such step and is connected straight to its
        // scroll area.
        if (mappingManagement_)
            mappingManagement_->PlaceSplitStrip();
    });
    connect(ui_->toolButton_BackToOrigin_2, &QToolButton::clicked, ui_->d3dMainScrollArea_2,
            &HD3DMainScrollArea::ScrollToOrigin);
    // The strip is placed after the zoom, because its place depends on the new scale.
    const auto zoom = [this](HD3DDScreenManagement *management, int step) {
        if (!management)
            return;
        management->ScalValueChangeSlot(step);
        management->PlaceSplitStrip();
    };
    connect(ui_->toolButton_canvas_screen_origin, &QToolButton::clicked, this,
            [this, zoom] { zoom(mappingManagement_, kZoomIn); });
    connect(ui_->toolButton_canvas_screen_small, &QToolButton::clicked, this,
            [this, zoom] { zoom(mappingManagement_, kZoomOut); });
    connect(ui_->toolButton_canvas_screen_origin_2, &QToolButton::clicked, this,
            [this, zoom] { zoom(&layoutManagement_, kZoomIn); });
    connect(ui_->toolButton_canvas_screen_small_2, &QToolButton::clicked, this,
            [this, zoom] { zoom(&layoutManagement_, kZoomOut); });
    connect(ui_->toolButton_Move, &QToolButton::clicked, this, [this] { TogglePan(true); });
    connect(ui_->toolButton_Move_2, &QToolButton::clicked, this, [this] { TogglePan(false); });
    for (HD3dWidget *surface : {ui_->d3dMainWindow, ui_->d3dMainWindow_}) {
        // With the pointer outside, no canvas is the active one. The arrow also replaces any hand
        // cursor that move mode had set.
        connect(surface, &HD3dWidget::Signal_leaveEvent, this, [this, surface] {
            activeManagement_ = nullptr;
            surface->setCursor(Qt::ArrowCursor);
        });
    }
    if (mapping) {
        connect(mapping, &HD3DScreenWindows::changeCurrentSelected, this, &Self::OnMappingSelectionChanged);
        // A drag may move several selected screens at once, so all of them are followed. A resize,
        // connected next, follows the current unit alone.
        connect(mapping, &HD3DScreenWindows::mousePressMove, this, [this](IHD3DAreaUnit &, POINTF) { FollowDrag(true); });
        connect(mapping, &HD3DScreenWindows::AdjustAreaSize, this,
                [this](IHD3DAreaUnit &, POINTF, IHD3DAreaUnit::HBorderIndex, DirectX::XMFLOAT4X4, IHAreaStateModel) {
                    FollowDrag(false);
                });
        connect(mapping, &HD3DScreenWindows::RotationArea, this,
                [this](IHD3DAreaUnit &unit, float) { OnMappingRotation(unit); });
        // The button names read lines by columns while SplitPreset takes columns first: 1x2 is one
        // line of two columns and calls SplitPreset(2, 1), and 2x1 calls SplitPreset(1, 2).
        HScreenSplitWidget *strip = mappingManagement_->GetSplitStrip();
        connect(strip->GetSplit1x1Button(), &QToolButton::clicked, this, [this] { SplitPreset(1, 1); });
        connect(strip->GetSplit1x2Button(), &QToolButton::clicked, this, [this] { SplitPreset(2, 1); });
        connect(strip->GetSplit1x3Button(), &QToolButton::clicked, this, [this] { SplitPreset(3, 1); });
        connect(strip->GetSplit2x2Button(), &QToolButton::clicked, this, [this] { SplitPreset(2, 2); });
        connect(strip->GetSplit2x1Button(), &QToolButton::clicked, this, [this] { SplitPreset(1, 2); });
        connect(strip->GetSplit3x1Button(), &QToolButton::clicked, this, [this] { SplitPreset(1, 3); });
        connect(strip->GetCustomSplitButton(), &QToolButton::clicked, this, &Self::CustomSplit);
    }
    if (layout) {
        connect(layout, &HD3DScreenWindows::changeCurrentSelected, this, &Self::OnLayoutSelectionChanged);
        connect(layout, &HD3DScreenWindows::mousePressMove, this, [this, layout](IHD3DAreaUnit &unit, POINTF) {
            // The panel describes the current unit, so a move reported for another unit must not
            // overwrite its fields.
            if (&unit == layout->GetCurrentUnit())
                FillLayoutFields(unit.GetState());
        });
        connect(layout, &HD3DScreenWindows::RotationArea, this,
                [this](IHD3DAreaUnit &unit, float) { FillLayoutFields(unit.GetState()); });
        connect(layout, &HD3DScreenWindows::AdjustAreaSize, this,
                [this, layout](IHD3DAreaUnit &, POINTF, IHD3DAreaUnit::HBorderIndex, DirectX::XMFLOAT4X4,
                               IHAreaStateModel) {
                    if (IHD3DAreaUnit *current = layout->GetCurrentUnit())
                        FillLayoutFields(current->GetState());
                });
    }
}

// Updates the panel, then passes the new corners on to the layout if screen association is on. A
// screen has the same id on both canvases, which is how its counterpart is found. The mapping
// canvas must exist; the signals leading here are connected only when it does.
void HScreenManageDialog::FollowDrag(bool selectedScreens)
{
    IHD3DAreaUnit *current = mappingManagement_->mainControlWindow_->GetCurrentUnit();
    if (!current)
        return;
    FillMappingFields(current->GetState());
    if (!ui_->toolButton_screen_association_gray->isChecked())
        return;
    // UpdateAreaSize takes a pointer, so it is given a local copy of the corners and the mapping
    // unit's own are not exposed to it.
    const auto follow = [](IHD3DAreaUnit *from, IHD3DAreaUnit *to) {
        DirectX::XMFLOAT4X4 corners = from->GetVertex();
        to->UpdateAreaSize(&corners, true, false);
    };
    if (selectedScreens) {
        for (HSimulativeAreaUnit *screen : mappingManagement_->GetAreaUnits()) {
            // An unselected screen gives null here, and so does a selected one with no counterpart
            // on the layout; both are passed over.
            HSimulativeAreaUnit *mirror = screen->GetSelected() ? layoutManagement_.FindAreaUnit(screen->GetId()) : nullptr;
            if (mirror)
                follow(screen, mirror);
        }
    }
    HD3DScreenWindows *layout = layoutManagement_.mainControlWindow_;
    IHD3DAreaUnit *mirror = layout ? layout->GetCurrentUnit() : nullptr;
    // Covers the current unit in a resize, where the loop above was skipped. After a drag it may
    // apply the same corners a second time, which changes nothing, and it refreshes the layout
    // fields once the corners are final.
    if (mirror && mirror->GetId() == current->GetId()) {
        follow(current, mirror);
        FillLayoutFields(mirror->GetState());
    }
}

// Brings the layout canvas, both lists and the property panel into line with the unit picked on
// the mapping canvas. The strip is placed before the early return, so it is updated when the
// selection is cleared too.
void HScreenManageDialog::OnMappingSelectionChanged(IHD3DAreaUnit *unit)
{
    mappingManagement_->PlaceSplitStrip();
    HSimulativeScreenUnit *port = unit ? mappingManagement_->FindScreenUnit(unit->GetId()) : nullptr;
    HSimulativeAreaUnit *screen = unit ? mappingManagement_->FindAreaUnit(unit->GetId()) : nullptr;
    // Null when the current unit was removed or cleared.
    if (!unit || (port != unit && screen != unit)) {
        DeselectLayout();
        HidePropertyPanel();
        return;
    }
    // The layout holds no counterpart of a port, so its selection and the screen list's current
    // row are both cleared.
    if (port == unit) {
        DeselectLayout();
        mappingManagement_->SelectUnit(unit->GetId(), true);
        ShowPortBinding(*port);
        ui_->listWidget_2->setCurrentRow(-1);
        ShowPortProperties();
    } else {
        ShowScreenProperties();
        // Only one of the two lists keeps a current row, so choosing a screen's row takes it from
        // the port list. The matching layout unit is selected here as well; a screen without a row
        // leaves the layout selection as it was.
        for (int row : RowsOf(ui_->listWidget_2, HScreenItem::Screen, unit->GetId())) {
            ui_->listWidget_2->setCurrentRow(row);
            ui_->listWidget->setCurrentRow(-1);
            layoutManagement_.SelectUnit(unit->GetId(), false);
        }
    }
    // Comes last, after the branches have decided which widgets the panel shows for this kind of
    // unit.
    FillMappingFields(unit->GetState());
}

void HScreenManageDialog::DeselectLayout()
{
    HD3DScreenWindows *layout = layoutManagement_.mainControlWindow_;
    if (!layout)
        return;
    // The layout's current unit goes too, or the mapping edits that follow
    // would reach it. Its "nothing selected" handling would undo the mapping
    // selection that this deselection serves.
    const QSignalBlocker quiet(layout);
    // -1 stands for no unit.
    layout->SelectUnit(-1, true, false);
    // With its signals blocked, the canvas tells nobody about the change, so the controller's
    // pointer to the old state is cleared by hand.
    layoutManagement_.currentState_ = nullptr;
}

// Shows the new angle and, with screen association on, turns the counterpart on the layout.
void HScreenManageDialog::OnMappingRotation(IHD3DAreaUnit &unit)
{
    FillMappingFields(unit.GetState());
    if (!ui_->toolButton_screen_association_gray->isChecked())
        return;
    HD3DScreenWindows *layout = layoutManagement_.mainControlWindow_;
    IHD3DAreaUnit *mirror = layout ? layout->GetCurrentUnit() : nullptr;
    IHD3DAreaUnit *current = mappingManagement_->mainControlWindow_->GetCurrentUnit();
    // Only the layout's copy of the rotated screen turns with it.
    if (!mirror || !current || mirror->GetId() != current->GetId() || !layoutManagement_.FindAreaUnit(unit.GetId()))
        return;
    DirectX::XMFLOAT4X4 corners = unit.GetVertex();
    mirror->UpdateAreaSize(&corners, true, false);
    FillLayoutFields(mirror->GetState());
}

// The reverse of OnMappingSelectionChanged. Clearing the layout selection clears the mapping
// selection as well, which is why DeselectLayout blocks the signal that leads here.
void HScreenManageDialog::OnLayoutSelectionChanged(IHD3DAreaUnit *unit)
{
    HSimulativeAreaUnit *screen = unit ? layoutManagement_.FindAreaUnit(unit->GetId()) : nullptr;
    if (!screen || screen != unit) {
        if (mappingManagement_)
            mappingManagement_->SelectUnit(-1, true);
        HidePropertyPanel();
        return;
    }
    for (int row : RowsOf(ui_->listWidget_2, HScreenItem::Screen, unit->GetId())) {
        ui_->listWidget_2->setCurrentRow(row);
        // setCurrentRow does not send itemClicked, so it is emitted by hand. SelectScreenFromList
        // then runs just as it does when the operator clicks the row.
        emit ui_->listWidget_2->itemClicked(ui_->listWidget_2->item(row));
    }
    ShowScreenProperties();
    // Filled after the emit above, whose handlers may also touch the panel, so the fields end up
    // showing this unit.
    FillLayoutFields(unit->GetState());
}

void HScreenManageDialog::ShowScreenProperties()
{
    if (!HasCurrentUnit())
        return;
    for (QWidget *widget : {ui_->widget, ui_->widget_3, ui_->widget_7, ui_->widget_8, ui_->widget_4, ui_->widget_9,
                            ui_->widget_10, ui_->widget_11, ui_->widget_12})
        widget->show();
    // The cast gives the list's elements one common type, which a braced list in a range-based for
    // needs.
    for (QWidget *widget : {ui_->widget_2, static_cast<QWidget *>(ui_->label_12), ui_->widget_5, ui_->widget_6})
        widget->hide();
    // Has to be set before ShowPanelTitles, which words the titles by the kind of item shown.
    panelShowsPort_ = false;
    ShowPanelTitles();
}

// The button governs the screens on both canvases. Ports get their title whatever its state, so
// that they can still be told apart.
void HScreenManageDialog::ToggleShowTitle()
{
    const bool titles = ui_->toolButton_ShowTitle->isChecked();
    // Passing the unit its own state, with none to restore, refreshes it without changing any
    // value before the title is switched.
    const auto apply = [](IHD3DAreaUnitBase *unit, bool shown) {
        unit->UpdateAreaState(unit->GetState(), nullptr);
        unit->ShowAreaTitle(shown);
    };
    if (mappingManagement_) {
        for (HSimulativeScreenUnit *port : mappingManagement_->GetScreenUnits())
            apply(port, true);
        for (HSimulativeAreaUnit *screen : mappingManagement_->GetAreaUnits())
            apply(screen, titles);
    }
    for (HSimulativeAreaUnit *screen : layoutManagement_.GetAreaUnits())
        apply(screen, titles);
}

// Gives one canvas the whole space or brings the other back. `own` is the canvas whose button was
// clicked, `other` the one hidden or shown again.
void HScreenManageDialog::ToggleFullCanvas(bool mapping, bool checked)
{
    HD3DMainScrollArea *own = mapping ? ui_->d3dMainScrollArea : ui_->d3dMainScrollArea_2;
    HD3DMainScrollArea *other = mapping ? ui_->d3dMainScrollArea_2 : ui_->d3dMainScrollArea;
    QPoint &ownScroll = mapping ? mappingScroll_ : layoutScroll_;
    QPoint &otherScroll = mapping ? layoutScroll_ : mappingScroll_;
    const auto restore = [](HD3DMainScrollArea *area, const QPoint &at) {
        area->horizontalScrollBar()->setValue(at.x());
        area->verticalScrollBar()->setValue(at.y());
    };
    if (checked) {
        // Read before the canvas is hidden, as the position is needed when it comes back. Going
        // straight from a full mapping canvas to a full layout canvas stores the mapping's
        // position here, and restore() puts the layout back where it was when it was hidden.
        otherScroll = QPoint(other->horizontalScrollBar()->value(), other->verticalScrollBar()->value());
        other->hide();
        own->show();
        restore(own, ownScroll);
    } else {
        other->show();
        restore(other, otherScroll);
    }
    QToolButton *otherButton = mapping ? ui_->toolButtonAdd_15 : ui_->toolButtonAdd_9;
    const QSignalBlocker quiet(otherButton);
    // At most one canvas can be full, so the other button must not stay down. The blocker keeps
    // this from being reported as a change.
    otherButton->setChecked(false);
}

// Counts the steps first, then takes them one at a time through the slot the zoom buttons use, so
// it relies on each call moving the scale by one index.
void HScreenManageDialog::FitTo(HD3DDScreenManagement &management, float target, float x, float y)
{
    int index = int(management.GetWindowScaleIndex());
    const float scale = management.GetWindowScale();
    if (scale > target) {
        // Going out stops at the first scale not above target, or at index 0. With scales 0.25,
        // 0.5, 1 and 2, index 3 and target 0.7, g falls to 1 and two steps lead to 0.5.
        int g = index;
        while (g > 0 && management.GetScaleByIndex(g) > target)
            --g;
        for (int k = 0; k < index - g; ++k)
            management.ScalValueChangeSlot(kZoomOut);
    } else {
        int highest = INT_MAX;
        // The returned scale is not used: the call matters for `highest`, which bounds the search
        // below.
        management.GetScaleByIndex(highest);
        int g = index;
        while (g < highest && management.GetScaleByIndex(g) < target)
            ++g;
        // One step fewer than the distance to g, so the scale stays below the one that reaches
        // target. With the same scales, index 0 and target 1.5, g rises to 3 and two steps lead to
        // 1. When the current scale already equals target, the count is -1 and the loop does not
        // run.
        for (int k = 0; k < g - index - 1; ++k)
            management.ScalValueChangeSlot(kZoomIn);
    }
    // The scale is read again because the steps rarely land exactly on target. The scroll position
    // has to use the scale really in force: a left edge at 400 under a scale of 0.5 scrolls to
    // 200.
    const float now = management.GetWindowScale();
    HD3DMainScrollArea *area = &management == mappingManagement_ ? ui_->d3dMainScrollArea : ui_->d3dMainScrollArea_2;
    ScrollTo(area->horizontalScrollBar(), x * now);
    ScrollTo(area->verticalScrollBar(), y * now);
}

void HScreenManageDialog::FitMappingToAll()
{
    if (!mappingManagement_)
        return;
    // The minimum starts at the largest float so that the first corner replaces it. The maximum
    // starts at 0, so the box reaches at least to the origin on the right and at the bottom. With
    // no units the differences are negative, the target falls below any positive scale, and FitTo
    // zooms out to index 0.
    float minX = FLT_MAX, minY = FLT_MAX, maxX = 0, maxY = 0;
    Extend(mappingManagement_->GetAreaUnits(), minX, minY, maxX, maxY);
    Extend(mappingManagement_->GetScreenUnits(), minX, minY, maxX, maxY);
    const QSize view = ui_->d3dMainScrollArea->size();
    FitTo(*mappingManagement_, std::min(float(view.width()) / (maxX - minX), float(view.height()) / (maxY - minY)),
          minX, minY);
    mappingManagement_->PlaceSplitStrip();
}

// Measures the screens alone; the previewed program areas do not widen the box.
void HScreenManageDialog::FitLayoutToScreens()
{
    float minX = FLT_MAX, minY = FLT_MAX, maxX = 0, maxY = 0;
    Extend(layoutManagement_.GetAreaUnits(), minX, minY, maxX, maxY);
    const QSize view = ui_->d3dMainScrollArea_2->size();
    FitTo(layoutManagement_, std::min(float(view.width()) / (maxX - minX), float(view.height()) / (maxY - minY)),
          minX, minY);
}

// Switches a canvas between editing and move mode by exchanging the receivers of its three mouse
// signals. The stored connections are the only record of the mode: a live handles[0] means it is
// on.
void HScreenManageDialog::TogglePan(bool mapping)
{
    HD3dWidget *surface = mapping ? ui_->d3dMainWindow : ui_->d3dMainWindow_;
    HD3DDScreenManagement *management = mapping ? mappingManagement_ : &layoutManagement_;
    std::array<QMetaObject::Connection, 3> &handles = mapping ? mappingPanConnections_ : layoutPanConnections_;
    if (!management)
        return;
    if (handles[0]) {
        surface->setCursor(Qt::ArrowCursor);
        // These three must match the ones taken off below. One left connected in move mode would
        // let a drag edit units while the canvas scrolls; one not restored would leave editing
        // without that event.
        connect(surface, &HD3dWidget::MousePressSignals, management, &HD3DDScreenManagement::MousePress);
        connect(surface, &HD3dWidget::MouseReleaseSignals, management,
                qOverload<std::shared_ptr<QMouseEvent>>(&HD3DDScreenManagement::MouseRelease));
        connect(surface, &HD3dWidget::MouseMoveSignals, management, &HD3DDScreenManagement::MouseMove);
        // Taken by reference, because disconnecting empties the stored handle. The next call then
        // finds handles[0] false and switches the mode on again.
        for (QMetaObject::Connection &handle : handles)
            disconnect(handle);
        return;
    }
    disconnect(surface, &HD3dWidget::MousePressSignals, management, &HD3DDScreenManagement::MousePress);
    disconnect(surface, &HD3dWidget::MouseReleaseSignals, management,
               qOverload<std::shared_ptr<QMouseEvent>>(&HD3DDScreenManagement::MouseRelease));
    disconnect(surface, &HD3dWidget::MouseMoveSignals, management, &HD3DDScreenManagement::MouseMove);
    (mapping ? mappingPanPressed_ : layoutPanPressed_) = false;
    (mapping ? mappingPanSkip_ : layoutPanSkip_) = false;
    // The press sets the anchor itself, so a first move that scrolls has a valid starting point.
    handles[0] = connect(surface, &HD3dWidget::MousePressSignals, this, [this, mapping, surface](std::shared_ptr<QMouseEvent> event) {
        surface->setCursor(Qt::ClosedHandCursor);
        (mapping ? mappingPanLast_ : layoutPanLast_) = event->localPos();
        (mapping ? mappingPanPressed_ : layoutPanPressed_) = true;
    });
    handles[1] = connect(surface, &HD3dWidget::MouseMoveSignals, this,
                         [this, mapping](std::shared_ptr<QMouseEvent> event) { PanMove(mapping, event); });
    handles[2] = connect(surface, &HD3dWidget::MouseReleaseSignals, this, [this, mapping] { EndPan(mapping); });
    if (!mapping)
        surface->setCursor(Qt::OpenHandCursor);
}

// A move scrolls only when a button press is being held and `skip` has just turned false. Moves
// without a press flip `skip` too, so a pan can begin in either phase.
void HScreenManageDialog::PanMove(bool mapping, std::shared_ptr<QMouseEvent> event)
{
    bool &skip = mapping ? mappingPanSkip_ : layoutPanSkip_;
    QPointF &last = mapping ? mappingPanLast_ : layoutPanLast_;
    skip = !skip;
    // Every second move re-anchors, the next scrolls by what was moved since.
    if (!(mapping ? mappingPanPressed_ : layoutPanPressed_) || skip) {
        last = event->localPos();
        return;
    }
    if (mapping)
        ui_->d3dMainWindow->setCursor(Qt::ClosedHandCursor);
    HD3DMainScrollArea *area = mapping ? ui_->d3dMainScrollArea : ui_->d3dMainScrollArea_2;
    // Subtracting the movement makes the content follow the pointer: with the anchor at x = 104
    // and the pointer at 110, d is 6 and a bar at 300 goes to 294. The scroll bar limits the value
    // to its own range.
    const QPointF d = event->localPos() - last;
    area->horizontalScrollBar()->setValue(int(area->horizontalScrollBar()->value() - d.x()));
    area->verticalScrollBar()->setValue(int(area->verticalScrollBar()->value() - d.y()));
    if (mapping && mappingManagement_)
        mappingManagement_->PlaceSplitStrip();
}

// Ends the drag but not move mode: the connections stay, the open hand shows that another drag can
// start, and the next press sets a new anchor.
void HScreenManageDialog::EndPan(bool mapping)
{
    (mapping ? ui_->d3dMainWindow : ui_->d3dMainWindow_)->setCursor(Qt::OpenHandCursor);
    (mapping ? mappingPanPressed_ : layoutPanPressed_) = false;
}
