/*
 * Writes pictures and record files to disk and turns a record file back into a filled tree row.
 * LoadRow loads the record, hands it to the row item and lets a RowFiller write the columns. A
 * process-wide counter tells tests how often rows were asked for.
 */
#include "ResourceTreeFixtures.h"

#include "resources/IHResourceFile.h"
#include "views/HTreeWidgetItem.h"
#include "views/IHTreeListResourceView.h"

#include <QDir>
#include <QImage>

namespace ResourceTreeFixtures {

namespace {

int loadRowCalls = 0;

class RowFiller : public Lumo::IHTreeListResourceView
{
public:
    void OnInit(QTreeWidget *, QTreeWidgetItem *item, QSize, QSize, QSize, bool) override
    {
        // Without a record or an item nothing is stored, so the view reports no row.
        if (!m_resource || !item)
            return;
        // Case does not matter, and every type other than video is shown as "Image".
        const bool video = m_resource->resourceType.compare("VIDEO", Qt::CaseInsensitive) == 0;
        const Lumo::IHResourceFileDetailData *detail = m_resource->Data();
        item->setText(1, m_resource->name);
        // For a record from WriteResource this reads "1920*1080".
        item->setText(2, QString("%1*%2").arg(detail->resolutionWidth).arg(detail->resolutionHeight));
        item->setText(3, video ? "Video" : "Image");
        m_treeItem = item;
        m_thumbnail = detail->thumbnail;
    }
};

} // namespace

QString WriteImage(const QString &folder, const QString &name, const QColor &color, int width, int height)
{
    QDir().mkpath(folder);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder + "/" + name + ".png";
    image.save(path);
    return path;
}

QString WriteResource(const QString &folder, const QString &name, const QString &resourceType,
                      const QString &thumbnail)
{
    QDir().mkpath(folder);
    Lumo::IHResourceFile record;
    record.id = name;
    record.name = name;
    record.resourceType = resourceType;
    record.fileDes = folder + "/" + name + ".lmpr";
    record.data.thumbnail = thumbnail;
    record.data.resolutionWidth = 1920;
    record.data.resolutionHeight = 1080;
    record.Save(record.fileDes);
    return record.fileDes;
}

QSharedPointer<Lumo::IHTreeListResourceView> LoadRow(void *, QTreeWidget *tree, QTreeWidgetItem *item,
                                                     QString path)
{
    // Counted before loading, so a call whose file fails to load, and which returns null, counts
    // too.
    ++loadRowCalls;
    auto record = QSharedPointer<Lumo::IHResourceFile>::create();
    if (!record->Load(path))
        return nullptr;
    record->SyncBaseData();
    // The filler below gets only a raw pointer; the shared pointer kept in the row is what holds
    // the record alive after this function returns.
    if (auto *row = dynamic_cast<Lumo::HTreeWidgetItem *>(item))
        row->setUserData(QVariant::fromValue(record));
    auto filler = QSharedPointer<RowFiller>::create();
    filler->Init(record.data(), tree, item, QSize(), QSize(), QSize(), true);
    return filler;
}

int LoadRowCalls()
{
    return loadRowCalls;
}

} // namespace ResourceTreeFixtures
