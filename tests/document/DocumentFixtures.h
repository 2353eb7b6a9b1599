#pragma once

#include "resources/HWpsResourceFile.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace DocumentFixtures {

// A file of `bytes` under the test's temporary folder.
QString WriteFile(const QString &name, const QByteArray &bytes);

// A document record as Docmod makes it: a new record's 500 x 500 page size, a
// 40 x 30 thumbnail file, a 400 x 300 resolution, `source` as file and quoted url.
Lumo::HWpsResourceFile Record(int subType, const QString &source = WriteFile("report.docx", "document"));

// Receives the URLs the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher();
    ~UrlCatcher() override;

    QList<QUrl> opened;

public slots:
    void Open(const QUrl &url);
};

} // namespace DocumentFixtures
