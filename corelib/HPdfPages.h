#pragma once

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
    // and renamed once whole, then added to `pages` in page order. False with the
    // reason in `error` when the file cannot be read or a page not written, or
    // when `stopped` says so before a page.
    static bool Render(const QString &pdf, QSize size, const QString &folder, const QString &prefix,
                       QStringList &pages, QString &error, const std::function<bool()> &stopped = {});
};

} // namespace Lumo
