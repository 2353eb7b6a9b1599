#include "HPdfPages.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <poppler-qt5.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Lumo {

namespace {

constexpr double kPointsPerInch = 72.0;

// The resolution that fits a page of that size in points into size.
double FittingDpi(const QSizeF &points, QSize size)
{
    if (points.width() <= 0 || points.height() <= 0)
        return kPointsPerInch;
    return kPointsPerInch * std::min(size.width() / points.width(), size.height() / points.height());
}

} // namespace

bool HPdfPages::Render(const QString &pdf, QSize size, const QString &folder, const QString &prefix,
                       QStringList &pages, HConversionFailure &failure,
                       const std::function<bool(int done, int count)> &next)
{
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(pdf));
    if (!document) {
        failure = HConversionFailure(HConversionFailure::PdfUnreadable);
        return false;
    }
    if (document->isLocked()) {
        failure = HConversionFailure(HConversionFailure::PdfLocked);
        return false;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    QDir().mkpath(folder);
    const int count = document->numPages();
    for (int i = 0; i < count; ++i) {
        if (next && !next(i, count)) {
            failure = HConversionFailure(HConversionFailure::Stopped);
            return false;
        }
        std::unique_ptr<Poppler::Page> page(document->page(i));
        const double dpi = page ? FittingDpi(page->pageSizeF(), size) : 0.0;
        const QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
        const QString target = folder + QStringLiteral("%1-%2.png").arg(prefix).arg(i + 1, 3, 10, QLatin1Char('0'));
        const QString partial = target + QStringLiteral(".part");
        // rename() replaces a file of the same name in one step, which QFile::rename does not.
        if (image.isNull() || !image.save(partial, "PNG")
            || std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
            QFile::remove(partial);
            failure = HConversionFailure(HConversionFailure::PageNotWritten, {QString::number(i + 1), target});
            return false;
        }
        pages << target;
    }
    return true;
}

} // namespace Lumo
