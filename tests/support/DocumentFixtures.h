#pragma once

#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>

// Office documents and PDF files that document tests convert.
namespace DocumentFixtures {

// A PDF at path whose pages show their numbers; returns path.
QString WritePdf(const QString &path, int pages);
// One page of a PDF: its size in points and the colour it is filled with to its edges.
struct Page {
    QSizeF points;
    QColor colour;
};
// A PDF at path of those pages, each of its own size; returns path.
QString WritePdf(const QString &path, const QList<Page> &pages);
// A one-page PDF at path that opens only with a password, as qpdf encrypts
// it; returns path, or "" when qpdf could not make it.
QString WriteLockedPdf(const QString &path);
// A two-page text document ("First page", "Second page") that LibreOffice
// made, copied to "<folder>/two.docx"; returns its path (missing when it could
// not be copied).
QString WriteTwoPageDocx(const QString &folder);
// A program in `folder` that stands in for LibreOffice's conversion to PDF: it
// takes the same arguments, makes the output folder and writes `pdf` there
// under the document's name, then ends with 0; returns its path.
QString WriteOfficeStandIn(const QString &folder, const QString &pdf);

} // namespace DocumentFixtures
