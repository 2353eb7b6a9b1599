/*
 * Chooses the canvas cursor for a mode and angle and hands it to a callback. The constructor loads
 * the images once; Update then builds a rotated cursor from the mode's image, or falls back to the
 * system shape when there is none.
 */
#include "HCanvasCursor.h"

#include "HAreaCursor.h"

namespace Lumo {

namespace {

struct CursorImage {
    int mode;
    const char *file;
};
const CursorImage kCursorImages[] = {{HAreaCursor::Move, "/images/Cursor/move_arrows.png"},
                                     {HAreaCursor::Resize, "/images/Cursor/size_arrows.png"},
                                     {HAreaCursor::Rotate, "/images/Cursor/rotate_arrows.png"}};

} // namespace

HCanvasCursor::HCanvasCursor(const QString &applicationFolder)
{
    for (const CursorImage &image : kCursorImages) {
        QImage loaded(applicationFolder + image.file);
        // An image that fails to load is left out, which makes Update use the system shape for
        // that mode.
        if (!loaded.isNull())
            images[image.mode] = loaded;
    }
}

void HCanvasCursor::SetSetter(std::function<void(const QCursor &)> cursorSetter)
{
    // Takes effect at the next Update; the current cursor is not sent again.
    setter = std::move(cursorSetter);
}

bool HCanvasCursor::Update(int mode, float angle)
{
    const float a = HAreaCursor::NormalisedAngle(angle);
    custom.reset();
    const auto image = images.find(mode);
    if (mode >= HAreaCursor::Move && mode <= HAreaCursor::Rotate && image != images.end()) {
        custom = std::make_unique<QCursor>(HAreaCursor::BuildRotatedCursor(image->second, a));
        Apply(*custom);
    } else {
        Apply(QCursor(HAreaCursor::SystemShape(mode, a)));
    }
    return true;
}

void HCanvasCursor::Apply(const QCursor &cursor)
{
    // Without a setter the cursor is still built but goes nowhere.
    if (setter)
        setter(cursor);
}

} // namespace Lumo
