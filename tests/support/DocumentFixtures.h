#pragma once

#include <QString>

// Office documents and PDF files that document tests convert.
namespace DocumentFixtures {

// A PDF at path whose pages show their numbers; returns path.
QString WritePdf(const QString &path, int pages);
// A two-page text document that LibreOffice makes from a flat ODT with a page
// break: "<folder>/two.docx"; returns its path (missing when LibreOffice failed).
QString WriteTwoPageDocx(const QString &folder);

} // namespace DocumentFixtures
