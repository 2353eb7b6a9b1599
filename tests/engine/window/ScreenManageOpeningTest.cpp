// The screen manager's first opening after a project opens, with the outputs
// playing. Every native window of the dialog that takes a new place at a
// showing waits there on the display server, which the outputs keep busy: the
// dialog made with the load must already have its places, also in the
// language set after it.
#include "HScreenManageDialog.h"
#include "OutputsFixtures.h"
#include "TestPatience.h"

#include <HLanguageHelper.h>
#include <HLanguageSet.h>
#include <HProjectLoad.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The windows that were moved or resized while it listened.
class PlacesSpy : public QObject
{
public:
    PlacesSpy() { qApp->installEventFilter(this); }
    ~PlacesSpy() override { qApp->removeEventFilter(this); }

    QSet<QObject *> placed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->isWindowType() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            placed.insert(watched);
        return false;
    }
};

// The native windows inside the dialog's own.
QList<QWidget *> InnerWindows(QWidget &dialog)
{
    QList<QWidget *> inner;
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        if (widget->internalWinId() && !widget->isWindow())
            inner << widget;
    }
    return inner;
}

// The language the program sets after the load: the same one, as after every
// opening, or another one, as the operator switches to.
class ScreenManageOpeningTest : public OutputsTest, public ::testing::WithParamInterface<bool>
{
protected:
    void TearDown() override
    {
        Lumo::HLanguageHelper::GetInstance()->SetLanguage("en");
        OutputsTest::TearDown();
    }
};

} // namespace

TEST_P(ScreenManageOpeningTest, TheFirstOpeningAfterALoadAndALanguagePlacesNoneOfItsInnerWindows)
{
    const bool switched = GetParam();
    Lumo::HLanguageHelper *languages = Lumo::HLanguageHelper::GetInstance();
    languages->SetTranslationFolder(qEnvironmentVariable("LUMO_APP_DIR") + "/translations");
    OperatorsWindow main(&playList);
    main.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main.frame, TestPatience::EffectMs));
    Lumo::HProjectLoad load(projectFile, configFile);
    main.playout->GeneralCommand(&load);
    const QPointer<HScreenManageDialog> made = main.playout->findChild<HScreenManageDialog *>();
    Lumo::HLanguageSet language(switched ? QString("zh_CN") : languages->GetCurrentLanguage());
    main.playout->GeneralCommand(&language);
    Settle();

    PlacesSpy spy;
    QStringList placedInside;
    int innerCount = 0;
    QString cancelText;
    QTimer::singleShot(0, main.playout, [&] {
        QPointer<HScreenManageDialog> dialog = qobject_cast<HScreenManageDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog, made) << "the one made with the load";
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, TestPatience::EffectMs));
        // The server's answers to the showing, and the layouts they bring.
        Settle();
        Settle();
        const QList<QWidget *> inner = InnerWindows(*dialog);
        innerCount = inner.size();
        for (QWidget *widget : inner) {
            if (spy.placed.contains(widget->windowHandle()))
                placedInside << widget->metaObject()->className() + QString(" ") + widget->objectName();
        }
        auto *cancel = dialog->findChild<QAbstractButton *>("pushButtonCancel");
        cancelText = cancel->text();
        cancel->click();
    });
    main.playout->onShowScreenManageSlot();

    EXPECT_GT(innerCount, 0) << "the canvases have windows of their own";
    EXPECT_TRUE(placedInside.isEmpty()) << placedInside.join(", ").toStdString();
    EXPECT_EQ(cancelText, switched ? QString::fromUtf8("取消") : QString("Cancel"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenManageOpeningTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Another" : "TheSame");
                         });
