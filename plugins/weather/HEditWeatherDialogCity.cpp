// The city search of the weather dialog: the local city lists, the completer on
// the search field, the signed online search and picking a city.
#include "HEditWeatherDialog.h"

#include "HCityLists.h"
#include "HCitySearch.h"
#include "HInstallationId.h"
#include "HMessageBox.h"
#include "ui_HEditWeatherDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDateTime>
#include <QHeaderView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtDebug>

namespace {

const int completerRows = 600;

QStandardItemModel *CityModel(const QList<CityEntry> &entries, QObject *parent)
{
    auto *model = new QStandardItemModel(0, 2, parent);
    for (const CityEntry &entry : entries) {
        auto *name = new QStandardItem(entry.name);
        name->setData(entry.id, Qt::UserRole);
        model->appendRow({name, new QStandardItem(entry.regionPath)});
    }
    return model;
}

} // namespace

void HEditWeatherDialog::LoadCityLists()
{
    localCities = HCityLists::Load();
}

void HEditWeatherDialog::BuildCityCompleter(const QList<CityEntry> &onlineEntries)
{
    auto *built = new QCompleter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    built->setModel(CityModel(onlineEntries + localCities, built));
    QApplication::restoreOverrideCursor();
    built->setCompletionMode(QCompleter::PopupCompletion);
    built->setCaseSensitivity(Qt::CaseInsensitive);
    built->setFilterMode(Qt::MatchContains);
    built->setWrapAround(true);
    built->setMaxVisibleItems(completerRows);
    auto *popup = new QTreeView;
    built->setPopup(popup);
    popup->setRootIsDecorated(false);
    popup->header()->hide();
    popup->header()->setStretchLastSection(false);
    popup->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    popup->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(popup, &QTreeView::pressed, this, &HEditWeatherDialog::TreeViewPressedSlot);
    // Enter, Return and a double click on a row activate it, as a click does:
    // the city is taken however the operator chose it.
    connect(built, QOverload<const QModelIndex &>::of(&QCompleter::activated), this,
            &HEditWeatherDialog::TreeViewPressedSlot);
    ui->lineEditSearchKeyWord->setCompleter(built);
    delete completer;
    completer = built;
}

QString HEditWeatherDialog::GetMacAddresses()
{
    return HInstallationId::Get();
}

void HEditWeatherDialog::SearchCityOnline(const QString &keyword)
{
    if (searchReply) {
        // Cancelled on purpose: its end is neither a result nor an error.
        searchReply->disconnect(this);
        searchReply->abort();
        searchReply->deleteLater();
    }
    const QString missing = service.MissingForCitySearch();
    if (!missing.isEmpty()) {
        qDebug("city search not sent: the setting \"Weather/%s\" is empty", qPrintable(missing));
        return;
    }
    const qint64 timestamp = QDateTime::currentMSecsSinceEpoch() / 1000;
    searchReply = network->get(QNetworkRequest(HCitySearch::RequestUrl(service, keyword, GetMacAddresses(), timestamp)));
    connect(searchReply, &QNetworkReply::finished, this, &HEditWeatherDialog::RequestV3Finish);
    connect(searchReply, &QNetworkReply::errorOccurred, this, &HEditWeatherDialog::RequestGetError);
}

void HEditWeatherDialog::on_toolButtonSearch_clicked()
{
    SearchTyped();
}

void HEditWeatherDialog::on_lineEditSearchKeyWord_returnPressed()
{
    // The field sees Return before its drop-down does: on a highlighted row the
    // key takes that city (the completer's activation) and searches nothing.
    if (RowHighlighted())
        return;
    SearchTyped();
}

bool HEditWeatherDialog::RowHighlighted() const
{
    const QAbstractItemView *popup = completer ? completer->popup() : nullptr;
    return popup && popup->isVisible() && popup->currentIndex().isValid();
}

void HEditWeatherDialog::SearchTyped()
{
    const QString keyword = ui->lineEditSearchKeyWord->text();
    if (keyword.trimmed().isEmpty())
        return;
    const QString missing = service.MissingForCitySearch();
    if (!missing.isEmpty()) {
        TellSearchCannotRun(missing);
        return;
    }
    SearchCityOnline(keyword);
}

void HEditWeatherDialog::TellSearchCannotRun(const QString &missingSetting)
{
    const QString text = tr("The online city search cannot run: the weather service setting \"%1\" is not set.")
                             .arg(QStringLiteral("Weather/") + missingSetting);
    HMessageBox box(this, tr("Weather"), text, tr("OK"), QString(), QString());
    box.setObjectName(QStringLiteral("citySearchCannotRun"));
    box.exec();
}

void HEditWeatherDialog::RequestV3Finish()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    const QList<CityEntry> entries = HCitySearch::ParseReply(reply->readAll());
    if (entries.isEmpty())
        return;
    BuildCityCompleter(entries);
    QLineEdit *field = ui->lineEditSearchKeyWord;
    field->clear();
    field->undo();
    field->end(true);
}

// The reply's error text names the address, and with it the client
// identifier: only the error's code and the text without the query are logged.
void HEditWeatherDialog::RequestGetError()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    QString text = reply->errorString();
    text.replace(reply->url().toString(), reply->url().toString(QUrl::RemoveQuery));
    text.replace(reply->url().toString(QUrl::FullyEncoded), reply->url().toString(QUrl::RemoveQuery));
    qDebug("error[%s][%d]", text.toLocal8Bit().constData(), int(reply->error()));
}

void HEditWeatherDialog::TreeViewPressedSlot(const QModelIndex &index)
{
    const QModelIndex nameIndex = index.sibling(index.row(), 0);
    const QString name = nameIndex.data(Qt::DisplayRole).toString();
    const QString id = nameIndex.data(Qt::UserRole).toString();
    ui->CustomName->setText(name);
    if (name.isEmpty() || id.isEmpty())
        return;
    // The last reply was the old city's: the new one is asked at once, and
    // again on every refresh check until it answers.
    if (working.data.AreaId != id) {
        working.data.LastUpdateTime = QDateTime();
        working.data.UpdateTime = QDateTime();
    }
    working.data.AreaId = id;
    working.data.AreaName = name;
    RestartPreview();
}
