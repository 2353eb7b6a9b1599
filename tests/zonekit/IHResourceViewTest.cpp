/*
 * Exercises the context menu of a resource card: its four base actions, the signals they emit with
 * the stored record, and the switching of its texts between languages. A small card subclass opens
 * the protected menu and adds actions of its own, a sub-menu among them. Init stores the record
 * that later triggers send. Translation works from the trKey property of an action, not from the
 * text it shows.
 */
#include "resources/IHResourceFile.h"
#include "views/IHResourceView.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// A kind's card: one action of its own, a sub-menu reached through "corvaneMenu"
// and an action that is not to be translated.
class FixtureCard : public IHResourceView
{
public:
    FixtureCard()
    {
        // Registers the pointer type so that a QSignalSpy can store it as a signal argument and
        // hand it back through value().
        qRegisterMetaType<Lumo::IHResourceFile *>();
        copyAction = m_menu->addAction("Copy");
        copyAction->setProperty("trKey", "Copy");
        QMenu *more = new QMenu(this);
        subAction = more->addAction("Rename");
        subAction->setProperty("trKey", "Rename");
        QAction *moreAction = m_menu->addAction("More");
        moreAction->setMenu(more);
        // Stored as a QObject pointer rather than a QMenu pointer, so a reader has to ask for that
        // type and cast it.
        moreAction->setProperty("corvaneMenu", QVariant::fromValue<QObject *>(more));
        fixedAction = m_menu->addAction("1920*1080");
        fixedAction->setProperty("trKey", "");
    }
    void OnInit(QSize a, QSize b, QSize c, bool flag) override
    {
        sizes = {a, b, c};
        initFlag = flag;
    }
    // The base constructor runs before the one above, so its four actions come first in the menu
    // and the card's own follow from index 4.
    QList<QAction *> baseActions() const { return m_menu->actions().mid(0, 4); }
    QAction *editAction() const { return m_editAction; }

    QAction *copyAction;
    QAction *subAction;
    QAction *fixedAction;
    QList<QSize> sizes;
    bool initFlag = false;
};

class GermanTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null result tells Qt that this translator has no text, and the source text is used;
        // unknown sources below end the same way. The entry for "1920*1080" would show up as a
        // wrong label if an action with an empty key were translated.
        if (QByteArray(context) != "IHResourceView")
            return QString();
        const QHash<QString, QString> texts = {{"Move to the top of the list", "Nach oben"},
                                               {"Move to the end of the list", "Nach unten"},
                                               {"Delete", "Löschen"},
                                               {"Edit", "Bearbeiten"},
                                               {"Copy", "Kopieren"},
                                               {"Rename", "Umbenennen"},
                                               {"1920*1080", "falsch"}};
        return texts.value(source);
    }
    // A translator without loaded data calls itself empty, and installTranslator would then report
    // failure.
    bool isEmpty() const override { return false; }
};

} // namespace

TEST(IHResourceView, MenuHoldsTheFourActionsWithTheirKeys)
{
    FixtureCard card;
    const QStringList texts = {"Move to the top of the list", "Move to the end of the list", "Delete", "Edit"};
    const QList<QAction *> actions = card.baseActions();
    ASSERT_EQ(actions.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_EQ(actions[i]->text(), texts[i]);
        EXPECT_EQ(actions[i]->property("trKey").toString(), texts[i]);
        EXPECT_TRUE(actions[i]->shortcut().isEmpty());
    }
    EXPECT_EQ(card.editAction(), actions[3]);
}

TEST(IHResourceView, MoveActionsEmitTheirTypeOnce)
{
    struct Case { const char *name; int action; int type; };
    const Case cases[] = {{"to the top", 0, 0}, {"to the end", 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh card and spy, so the count of one stands for this trigger alone.
        FixtureCard card;
        Lumo::IHResourceFile record;
        card.Init(&record, {}, {}, {}, true);
        QSignalSpy moves(&card, &IHResourceView::MoveToResourceListHeadTailSignal);
        card.baseActions()[c.action]->trigger();
        ASSERT_EQ(moves.size(), 1);
        EXPECT_EQ(moves[0][0].value<Lumo::IHResourceFile *>(), &record);
        EXPECT_EQ(moves[0][1].toInt(), c.type);
    }
}

TEST(IHResourceView, DeleteNeedsARecordAndCarriesItsFile)
{
    FixtureCard card;
    QSignalSpy deletes(&card, &IHResourceView::DeleteResourceSignal);
    // Without a record there is no file path to send, so the action stays silent.
    card.baseActions()[2]->trigger();
    EXPECT_EQ(deletes.size(), 0) << "no record set yet";

    Lumo::IHResourceFile record;
    record.fileDes = "/library/a.lmpr";
    card.Init(&record, {}, {}, {}, true);
    card.baseActions()[2]->trigger();
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes[0][0].toString(), "/library/a.lmpr");
}

TEST(IHResourceView, EditAndMoveCarryWhateverRecordIsStored)
{
    FixtureCard card;
    QSignalSpy edits(&card, &IHResourceView::EditResourceSignal);
    QSignalSpy moves(&card, &IHResourceView::MoveToResourceListHeadTailSignal);
    card.editAction()->trigger();
    card.baseActions()[0]->trigger();
    ASSERT_EQ(edits.size(), 1);
    // Unlike delete, edit and move emit even before Init, so a slot connected to them has to cope
    // with a null record.
    EXPECT_EQ(edits[0][0].value<Lumo::IHResourceFile *>(), nullptr);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][0].value<Lumo::IHResourceFile *>(), nullptr);
}

TEST(IHResourceView, InitHandsSizesAndFlagOnInOrder)
{
    FixtureCard card;
    Lumo::IHResourceFile record;
    // Six different numbers make any swapped size or swapped width and height visible.
    card.Init(&record, QSize(1, 2), QSize(3, 4), QSize(5, 6), true);
    EXPECT_EQ(card.sizes, (QList<QSize>{QSize(1, 2), QSize(3, 4), QSize(5, 6)}));
    EXPECT_TRUE(card.initFlag);
}

TEST(IHResourceView, LanguageSwitchRetranslatesEveryKeyedAction)
{
    FixtureCard card;
    GermanTranslator german;
    QCoreApplication::installTranslator(&german);
    card.UpdateUILang();
    // Removed before the checks, which read texts already set; the second UpdateUILang further
    // down depends on it being gone.
    QCoreApplication::removeTranslator(&german);

    const QList<QAction *> actions = card.baseActions();
    EXPECT_EQ(actions[0]->text(), "Nach oben");
    EXPECT_EQ(actions[1]->text(), "Nach unten");
    EXPECT_EQ(actions[2]->text(), "Löschen");
    EXPECT_EQ(actions[3]->text(), "Bearbeiten");
    EXPECT_EQ(card.copyAction->text(), "Kopieren");
    EXPECT_EQ(card.subAction->text(), "Umbenennen") << "reached through corvaneMenu";
    EXPECT_EQ(card.fixedAction->text(), "1920*1080") << "an empty trKey keeps the text";

    // The German text is no key in any catalogue, so the return from "Löschen" to "Delete" works
    // only because trKey still holds the source text.
    card.UpdateUILang();
    EXPECT_EQ(actions[2]->text(), "Delete") << "back to the source text without the translator";
}
