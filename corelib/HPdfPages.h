#pragma once

#include "HConversionFailure.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace Lumo {

// Renders the pages of a PDF file into PNG files.
class HPdfPages
{
public:
    // Each page, fitted into size with its aspect kept, goes to
    // "<folder><prefix>-<page, three digits>.png": written under a temporary name
    // and renamed once whole, then added to `pages` in page order. Before each
    // page `next` is told the pages done and the page count. False with the
    // reason in `failure` when the file cannot be read (or asks for a password)
    // or a page not written, or when `next` answers false.
    static bool Render(const QString &pdf, QSize size, const QString &folder, const QString &prefix,
                       QStringList &pages, HConversionFailure &failure,
                       const std::function<bool(int done, int count)> &next = {});
};

} // namespace Lumo
