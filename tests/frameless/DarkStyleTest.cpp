#include "TestEnvironment.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList warnings;

void CollectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

QString ReadStyleSheet()
{
    QFile file(TestEnvironment::AppDir() + "/assets/darkstyle.css");
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

// The program builds its palette from the seven characters at index 20.
TEST(DarkStyle, InstalledWithThePaletteColourWhereTheProgramReadsIt)
{
    const QString sheet = ReadStyleSheet();
    ASSERT_FALSE(sheet.isEmpty());
    const QColor colour(sheet.mid(20, 7));
    ASSERT_TRUE(colour.isValid());
    EXPECT_EQ(colour, QColor("#262B36"));
}

TEST(DarkStyle, ParsesWithoutWarnings)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
    qApp->setStyleSheet(ReadStyleSheet());
    QWidget window;
    new QPushButton("OK", &window);
    new QLineEdit(&window);
    new QScrollBar(&window);
    QMenu menu(&window);
    window.show();
    menu.ensurePolished();
    qApp->setStyleSheet(QString());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}
