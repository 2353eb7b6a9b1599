#include "DocumentFixtures.h"

#include "TestPatience.h"

#include <QFile>
#include <QFont>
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
        if (page > 1)
            writer.newPage();
        painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignCenter, QString::number(page));
    }
    return path;
}

QString WriteTwoPageDocx(const QString &folder)
{
    const QString fodt = folder + "/two.fodt";
    QFile file(fodt);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:automatic-styles>
  <style:style style:name="Break" style:family="paragraph"><style:paragraph-properties fo:break-before="page"/></style:style>
 </office:automatic-styles>
 <office:body><office:text>
  <text:p>First page</text:p>
  <text:p text:style-name="Break">Second page</text:p>
 </office:text></office:body>
</office:document>
)");
    file.close();
    QProcess office;
    office.start("soffice", {"-env:UserInstallation=file://" + folder + "/docx-profile", "--headless", "--convert-to",
                             "docx", "--outdir", folder, fodt});
    office.waitForFinished(TestPatience::EffectMs);
    return folder + "/two.docx";
}

} // namespace DocumentFixtures
