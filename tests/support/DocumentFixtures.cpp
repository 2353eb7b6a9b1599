/*
 * Makes the PDF, Word and script files that document tests feed to a conversion. The PDFs are
 * drawn on the spot with QPdfWriter, the locked one by running qpdf over a plain one, and the Word
 * file is copied from the test data. The functions share no state; each writes to the path or
 * folder it is given.
 */
#include "DocumentFixtures.h"

#include "TestPatience.h"

#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

namespace DocumentFixtures {

QString WritePdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.setFont(QFont("DejaVu Sans", 48));
    for (int page = 1; page <= pages; ++page) {
        // The writer already stands on page one, so three pages need two newPage calls.
        if (page > 1)
            writer.newPage();
        painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignCenter, QString::number(page));
    }
    return path;
}

QString WritePdf(const QString &path, const QList<Page> &pages)
{
    QPdfWriter writer(path);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const auto sizeOf = [](const Page &page) {
        return QPageSize(page.points, QPageSize::Point, QString(), QPageSize::ExactMatch);
    };
    // Set before the painter begins, since the first page takes its size then. value(0) gives a
    // default Page for an empty list, where pages[0] would be out of range.
    writer.setPageSize(sizeOf(pages.value(0)));
    QPainter painter(&writer);
    for (int i = 0; i < pages.size(); ++i) {
        // A new size holds from the next page on.
        if (i > 0) {
            writer.setPageSize(sizeOf(pages[i]));
            writer.newPage();
        }
        painter.fillRect(QRect(0, 0, writer.width(), writer.height()), pages[i].colour);
    }
    return path;
}

QString WriteLockedPdf(const QString &path)
{
    const QString plain = WritePdf(path + ".unlocked.pdf", 1);
    QProcess qpdf;
    qpdf.start("qpdf", {"--encrypt", "user-secret", "owner-secret", "256", "--", plain, path});
    const bool made = qpdf.waitForFinished(TestPatience::EffectMs) && qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == 0;
    QFile::remove(plain);
    return made ? path : QString();
}

QString WriteTwoPageDocx(const QString &folder)
{
    // Made once with LibreOffice (a flat ODT with a page break before the
    // second paragraph) and kept: a fresh office profile takes minutes on a
    // loaded machine.
    const QString docx = folder + "/two.docx";
    // QFile::copy does not overwrite, so an earlier copy has to go first.
    QFile::remove(docx);
    QFile::copy(QStringLiteral(DOCUMENT_FIXTURES_DATA "/two.docx"), docx);
    return docx;
}

QString WriteOfficeStandIn(const QString &folder, const QString &pdf)
{
    const QString path = folder + "/office-stand-in.sh";
    QFile script(path);
    // After the loop "previous" holds the last argument, the document. For "--outdir /out
    // /in/two.docx" out is "/out", name is "two.docx", and the PDF lands in "/out/two.pdf".
    const QByteArray text = "#!/bin/sh\n"
                            "for arg; do\n"
                            "  [ \"$previous\" = --outdir ] && out=\"$arg\"\n"
                            "  previous=\"$arg\"\n"
                            "done\n"
                            "name=$(basename \"$previous\")\n"
                            "mkdir -p \"$out\" && cp \"" + pdf.toUtf8() + "\" \"$out/${name%.*}.pdf\"\n";
    // The flush brings out a write error here, before the path is handed on.
    if (!script.open(QIODevice::WriteOnly) || script.write(text) != text.size() || !script.flush()
        || !script.setPermissions(script.permissions() | QFile::ExeOwner))
        return QString();
    return path;
}

} // namespace DocumentFixtures
