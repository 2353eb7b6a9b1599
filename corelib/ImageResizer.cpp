/*
 * Scales a picture on a pool thread and reports the outcome by signal. resizeImage starts Resize,
 * which checks the size, reads, scales and hands the result to WriteCopy. Only one job is tracked,
 * in work_, which has no lock, so calls must come from one thread at a time. A slot run directly
 * by the emitting thread must not call resizeImage or destroy the resizer, since either would wait
 * for the job it is running in.
 */
#include "ImageResizer.h"

#include "HLogger.h"
#include "HPictureFile.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QtConcurrent>

namespace Lumo {

namespace {

// The source's own format when Qt can write it, else PNG.
QByteArray WriteFormat(const QByteArray &sourceFormat)
{
    return QImageWriter::supportedImageFormats().contains(sourceFormat) ? sourceFormat : QByteArray("png");
}

// Through a temporary file, so that a failed write keeps an earlier copy whole.
bool WriteCopy(const QImage &image, const QString &target, const QByteArray &format, QString *error)
{
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        *error = writer.errorString();
        // Leaving without commit() discards the temporary file, so the target is untouched.
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

ImageResizer::ImageResizer(QObject *parent)
    : QObject(parent)
{
}

ImageResizer::~ImageResizer()
{
    work_.waitForFinished();
}

void ImageResizer::resizeImage(const QString &source, const QString &target, const QSize &,
                               const QSize &targetSize)
{
    // One job at a time: a second call waits for the first, and the destructor
    // then has only the latest to wait for.
    work_.waitForFinished();
    // The strings and size are captured by copy; only `this` must outlive the job, which the
    // destructor's wait ensures.
    work_ = QtConcurrent::run([this, source, target, targetSize] { Resize(source, target, targetSize); });
}

void ImageResizer::Resize(const QString &source, const QString &target, const QSize &targetSize)
{
    HLogger *logger = HLogger::Instance();
    if (targetSize.width() < 1 || targetSize.height() < 1) {
        const QString error = QStringLiteral("No picture of %1 x %2 can be made of %3")
                                  .arg(targetSize.width())
                                  .arg(targetSize.height())
                                  .arg(source);
        logger->log(HLogLevel::Error, "{}", error.toStdString());
        emit resizeFailed(error);
        return;
    }
    QImageReader reader(source);
    HPictureFile::Prepare(reader);
    // Asked before read(), because afterwards Qt may return an empty format and the copy would
    // become PNG.
    const QByteArray format = reader.format();
    const QImage picture = reader.read();
    if (picture.isNull()) {
        const QString error = QStringLiteral("Cannot read the picture %1: %2").arg(source, reader.errorString());
        logger->log(HLogLevel::Error, "{}", error.toStdString());
        emit resizeFailed(error);
        return;
    }
    // Going from 4000 x 3000 to 1920 x 1080 scales width by 0.48 and height by 0.36.
    const QImage scaled = picture.scaled(targetSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QString error;
    if (!WriteCopy(scaled, target, WriteFormat(format), &error)) {
        logger->log(HLogLevel::Error, "Cannot write the resized picture {}: {}", target.toStdString(),
                    error.toStdString());
        emit resizeFinished(false, target);
        return;
    }
    emit resizeFinished(true, target);
}

} // namespace Lumo
