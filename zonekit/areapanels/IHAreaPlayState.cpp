#include "IHAreaPlayState.h"

#include <QLabel>
#include <QPainter>
#include <QtDebug>

#include <algorithm>

namespace {

bool IsBuiltInIcon(const QString &path)
{
    return path.startsWith(QLatin1String("./images/")) || path.startsWith(QLatin1String(":/images/"));
}

// The box the image is fitted into, keeping its aspect ratio.
QSize ImageBox(const QSize &size, bool builtInIcon)
{
    if (builtInIcon) {
        const int side = std::max(36, int(std::min(size.width(), size.height()) * 0.85));
        return QSize(side, side);
    }
    return QSize(size.width(), std::min(size.height(), size.width() * 9 / 16));
}

} // namespace

IHAreaPlayState::IHAreaPlayState(QWidget *parent)
    : QWidget(parent)
{
}

IHAreaPlayState::~IHAreaPlayState() = default;

void IHAreaPlayState::Init(QString lmprFile, QSize, QSize, int areaId, QString uniqId)
{
    m_resourceLmprFile = lmprFile;
    m_areaId = areaId;
    m_uniqId = uniqId;
}

QPixmap IHAreaPlayState::GetThumbnail(const QString &path, const QSize &size, const QColor &background)
{
    const bool builtInIcon = IsBuiltInIcon(path);
    QPixmap thumbnail(size);
    thumbnail.fill(builtInIcon ? background : QColor(Qt::transparent));

    QPixmap image;
    if (!image.load(path)) {
        qWarning().noquote() << "Failed to load image:" << path;
        return thumbnail;
    }
    const QPixmap fitted = image.scaled(ImageBox(size, builtInIcon), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&thumbnail);
    painter.drawPixmap((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, fitted);
    return thumbnail;
}

void IHAreaPlayState::SetSvgThumbnail(const QString &path, QLabel *label, const QSize &size, int margin,
                                      bool darkBackground)
{
    if (!label)
        return;
    QString sheet = QStringLiteral("min-width:%1px;max-width:%1px;min-height:%2px;max-height:%2px;"
                                   "margin:%3px;image:url(\"%4\");")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(margin)
                        .arg(path);
    if (darkBackground)
        sheet += QStringLiteral("background:#262B36;");
    label->setStyleSheet(sheet);
}
