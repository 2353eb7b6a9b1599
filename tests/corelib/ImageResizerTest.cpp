// Scaled copies of pictures written on a pool thread, each call answered by
// exactly one signal.
#include "OrientedJpeg.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "ImageResizer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using Lumo::ImageResizer;

namespace {

QString TempFile(const QString &name)
{
    return QDir(TestEnvironment::TempRoot()).filePath(name);
}

QString WritePicture(const QString &name, const QSize &size, const char *format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = TempFile(name);
    EXPECT_TRUE(picture.save(path, format));
    return path;
}

// One resize: what it signalled, waited for as it comes, then counted again
// once the resizer is gone (destroying it waits for its work, so every signal
// it will ever send has come by then).
struct Outcome {
    QList<QList<QVariant>> finished;
    QList<QList<QVariant>> failed;
    bool emittedOnAnotherThread = false;
};

Outcome Resize(const QString &source, const QString &target, const QSize &targetSize)
{
    Outcome outcome;
    auto resizer = std::make_unique<ImageResizer>();
    QSignalSpy finished(resizer.get(), &ImageResizer::resizeFinished);
    QSignalSpy failed(resizer.get(), &ImageResizer::resizeFailed);
    std::atomic<int> emitted{0};
    std::atomic<bool> anotherThread{false};
    QThread *caller = QThread::currentThread();
    const auto note = [&] {
        anotherThread = QThread::currentThread() != caller;
        ++emitted;
    };
    QObject::connect(resizer.get(), &ImageResizer::resizeFinished, note);
    QObject::connect(resizer.get(), &ImageResizer::resizeFailed, note);
    resizer->resizeImage(source, target, QImageReader(source).size(), targetSize);
    EXPECT_TRUE(QTest::qWaitFor([&] { return emitted > 0; }, TestPatience::EffectMs));
    resizer.reset();
    outcome.finished = finished;
    outcome.failed = failed;
    outcome.emittedOnAnotherThread = anotherThread;
    return outcome;
}

} // namespace

TEST(ImageResizer, WritesTheCopyAtTheAskedSizeAndSignalsOnce)
{
    const struct {
        QString source;
        QString target;
        QSize size;
        const char *format; // what the copy holds
    } cases[] = {
        {WritePicture("photo.jpg", QSize(1920, 1080), "JPG"), TempFile("A.jpg"), QSize(800, 450), "jpeg"},
        // no suffix on the target: the source's format all the same
        {WritePicture("plain", QSize(640, 480), "PNG"), TempFile("B."), QSize(20, 10), "png"},
        // stretched: the aspect is the operator's choice
        {WritePicture("wide.png", QSize(400, 100), "PNG"), TempFile("C.png"), QSize(100, 100), "png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const Outcome outcome = Resize(c.source, c.target, c.size);
        ASSERT_EQ(outcome.finished.size(), 1);
        EXPECT_EQ(outcome.failed.size(), 0);
        EXPECT_TRUE(outcome.finished.first().at(0).toBool());
        EXPECT_EQ(outcome.finished.first().at(1).toString(), c.target);
        EXPECT_TRUE(outcome.emittedOnAnotherThread) << "the work ran on a pool thread";
        QImageReader copy(c.target);
        copy.setDecideFormatFromContent(true);
        EXPECT_EQ(copy.size(), c.size);
        EXPECT_EQ(copy.format(), c.format);
    }
}

// A phone photo stored on its side with an orientation tag: the copy is upright,
// at the size asked for as shown, and needs no tag of its own.
TEST(ImageResizer, ThePhotosCopyIsUpright)
{
    const QString source = TempFile("phone.jpg");
    ASSERT_TRUE(OrientedJpeg::Write(source, QSize(90, 60), 6));
    const Outcome outcome = Resize(source, TempFile("H.jpg"), QSize(30, 45));
    ASSERT_EQ(outcome.finished.size(), 1);
    ASSERT_TRUE(outcome.finished.first().at(0).toBool());
    QImageReader copy(TempFile("H.jpg"));
    const QImage upright = copy.read();
    ASSERT_EQ(upright.size(), QSize(30, 45));
    // The stored top left (red) is seen at the top right.
    EXPECT_EQ(OrientedJpeg::CornerOf(upright.pixelColor(25, 5)), 0);
    EXPECT_EQ(OrientedJpeg::CornerOf(upright.pixelColor(5, 5)), 3);
}

TEST(ImageResizer, AFailureIsSignalledOnceAndLogged)
{
    const QString source = WritePicture("source.png", QSize(64, 48), "PNG");
    QFile blocker(TempFile("a-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const struct {
        const char *what;
        QString source;
        QString target;
        QSize size;
        bool finishedFalse; // else resizeFailed
        const char *logged;
    } cases[] = {
        {"unreadable source", TempFile("missing.png"), TempFile("D.png"), QSize(32, 24), false,
         "Cannot read the picture"},
        {"no picture at all", blocker.fileName(), TempFile("E.png"), QSize(32, 24),
         false, "Cannot read the picture"},
        {"empty target size", source, TempFile("F.png"), QSize(0, 24), false, "No picture of 0 x 24"},
        // tests run as root: a folder that is a regular file stops every write
        {"unwritable target", source, blocker.fileName() + "/G.png", QSize(32, 24), true,
         "Cannot write the resized picture"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = Resize(c.source, c.target, c.size);
        EXPECT_EQ(outcome.finished.size() + outcome.failed.size(), 1);
        if (c.finishedFalse) {
            ASSERT_EQ(outcome.finished.size(), 1);
            EXPECT_FALSE(outcome.finished.first().at(0).toBool());
            EXPECT_EQ(outcome.finished.first().at(1).toString(), c.target);
        } else {
            ASSERT_EQ(outcome.failed.size(), 1);
            EXPECT_FALSE(outcome.failed.first().at(0).toString().isEmpty());
        }
        EXPECT_FALSE(QFile::exists(c.target));
        EXPECT_TRUE(TestEnvironment::ModuleLog("Corelib").contains(c.logged));
    }
}
