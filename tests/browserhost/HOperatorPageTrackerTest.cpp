/*
 * Replays histories of page moves, clicks and edits on an HOperatorPageTracker and checks whose
 * page it takes the current one to be. An empty operator address means the page still belongs to
 * the file; otherwise it is the address the operator's act led to. Play turns lists of text steps
 * into tracker calls on a clock it moves by hand, so time limits are tested without sleeping.
 * SelfMovingPageClicked generates such lists for pages that move periodically, and the last test
 * calls the tracker directly.
 */
#include "HOperatorPageTracker.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Both answers are read once, after the last step, so a case sees the final state and not the ones
// between.
struct Played {
    QString operatorAddress;
    QString storedTitle;
};

// Plays steps on a tracker of the file's address "/start": "act" (the
// operator asks for a page), "begin" and "end" (the page begins and ends
// answering the operator's click or key), "wait <ms>" (the tracker's clock
// moves on), "loading" and "loaded", "title <text>", "ok", "cancel", or an
// address the main frame goes to.
Played Play(const QStringList &steps)
{
    // The tracker reads this variable through the lambda's reference, so it is declared first and
    // outlives the tracker.
    qint64 now = 1000000;
    HOperatorPageTracker pages(QStringLiteral("/start"), [&now] { return now; });
    // A step that matches no keyword is taken as an address, so a misspelt keyword becomes a page
    // move instead of an error. Text after "title " is passed on with its blanks.
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("wait ")))
            now += step.mid(5).toLongLong();
        else if (step.startsWith(QLatin1String("title ")))
            pages.TitleChanged(step.mid(6));
        else if (step == QLatin1String("loading") || step == QLatin1String("loaded"))
            pages.Loading(step == QLatin1String("loading"));
        else if (step == QLatin1String("act"))
            pages.OperatorActed();
        else if (step == QLatin1String("begin") || step == QLatin1String("end"))
            pages.AnsweringOperator(step == QLatin1String("begin"));
        else if (step == QLatin1String("ok"))
            pages.Confirmed();
        else if (step == QLatin1String("cancel"))
            pages.Abandoned();
        else
            pages.WentTo(step);
    }
    return {pages.OperatorAddress(), pages.StoredTitle()};
}

QString OperatorAddressAfter(const QStringList &steps)
{
    return Play(steps).operatorAddress;
}

// The steps of a page that moves by itself every `periodMs` after it loaded,
// by a new address in it or, with `reloads`, to a new page it loads, while
// the operator gives it one click or key at `inputAtMs` and confirms 4 s later.
QStringList SelfMovingPageClicked(qint64 periodMs, bool reloads, qint64 inputAtMs)
{
    QStringList steps{"/start", "loaded"};
    // This only limits how many moves are made. No "ok" step is added, since confirming makes the
    // page the file's and would hide whose it was before.
    const qint64 okAtMs = inputAtMs + 4000;
    qint64 now = 0;
    int move = 0;
    bool clicked = false;
    // Goes on until the click has been placed, even if several moves come first, and then until
    // the next move would fall after OK.
    for (qint64 moveAt = periodMs; !clicked || moveAt <= okAtMs; moveAt += periodMs) {
        // Input due at the same moment as a move is placed before it.
        if (!clicked && inputAtMs <= moveAt) {
            // Waits are differences from the previous event, so `now` has to follow each click and
            // move.
            steps << QStringLiteral("wait %1").arg(inputAtMs - now) << "begin" << "end";
            now = inputAtMs;
            clicked = true;
        }
        steps << QStringLiteral("wait %1").arg(moveAt - now) << QStringLiteral("/start/%1").arg(++move);
        // The new address comes before "loading", so the tracker sees the move while the old page
        // still counts as loaded.
        if (reloads)
            steps << "loading" << "loaded";
        now = moveAt;
    }
    return steps;
}

} // namespace

TEST(HOperatorPageTrackerTest, WhatTheOperatorDidDecidesWhosePageItIs)
{
    struct Case {
        const char *name;
        QStringList steps;
        const char *operatorAddress;
    };
    // A page the operator reached keeps the address the act led to, even when it moves on:
    // "/other", not "/other/home". After a click's "end" a move still counts as its result at 2000
    // ms but not at 2001. A later click restarts that time, so 1500 + 1500 ms passes. A new hash
    // counts while the page is answering, but not 50 ms afterwards.
    const Case cases[] = {
        {"the file's page moved by its server and itself", {"/start", "/landed", "/landed#home", "/later"}, ""},
        {"a page after an act, moved on by its server", {"/start", "act", "/other", "/other/home"}, "/other"},
        {"a second act takes the page it leads to", {"/start", "act", "/jsnav", "act", "/result"}, "/result"},
        {"an act that went nowhere, then a move", {"/start", "act", "/start#tab"}, "/start#tab"},
        {"back to where the file's address went by itself", {"/start", "/landed", "act", "/other", "act", "/landed"},
         ""},
        {"the file's address asked for again, its server moving it", {"/start", "/landed", "act", "/other", "act",
                                                                      "/start", "/landed"}, ""},
        {"where the file's address goes when asked again is the file's too",
         {"/start", "act", "/other", "act", "/start", "/elsewhere", "act", "/other", "act", "/elsewhere"}, ""},
        {"the operator's page moving by itself stays the operator's", {"/start", "act", "/other", "/other-moved"},
         "/other"},
        {"the error page standing in for a page", {"/start", "act", "/missing", "data:text/html;base64,PGh0bWw+"},
         "/missing"},
        {"an act of a cancelled edit", {"/start", "act", "cancel", "/later"}, ""},
        {"a page the page goes to as it answers a click", {"/start", "begin", "/other", "end", "/other/home"},
         "/other"},
        {"a hash the page sets as it answers a click", {"/start", "begin", "/start#tab", "end"}, "/start#tab"},
        {"a move from a timer the click started", {"/start", "begin", "end", "wait 50", "/other"}, "/other"},
        {"a move after the answer to the click's request", {"/start", "begin", "end", "wait 2000", "/other"},
         "/other"},
        {"a path the page shows after the click's request", {"/start", "begin", "end", "wait 800", "/start/found"},
         "/start/found"},
        {"a click answered where it was, then the page's own move", {"/start", "begin", "end", "wait 2001", "/later"},
         ""},
        {"a click answered where it was, then the page's own hash", {"/start", "begin", "end", "wait 50", "/start#3"},
         ""},
        {"a second click the page answers by moving", {"/start", "begin", "end", "begin", "/other", "end"},
         "/other"},
        {"a later click is timed from its own answer",
         {"/start", "begin", "end", "wait 1500", "begin", "end", "wait 1500", "/other"}, "/other"},
        {"a click's page moving on by itself", {"/start", "begin", "end", "/other", "wait 100", "/other/home"},
         "/other"},
        {"a page answering a click when the edit was cancelled", {"/start", "begin", "cancel", "/later"}, ""},
        {"a page answering a click a moment after the edit was cancelled",
         {"/start", "begin", "end", "cancel", "wait 50", "/later"}, ""},
        {"after OK the stored page is the file's", {"/start", "act", "/other", "/other/home", "ok"}, ""},
        {"after OK the file's old page is another page",
         {"/start", "/landed", "act", "/other", "ok", "act", "/landed"}, "/landed"},
        {"after OK, back to the stored page", {"/start", "act", "/other", "/other/home", "ok", "act", "/start", "act",
                                               "/other/home"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OperatorAddressAfter(c.steps).toStdString(), c.operatorAddress);
    }
}

// Slides, a clock in the address, a refresh or a request's answer every few
// seconds: the page's next move after a click that only focused it is its
// own, once the page has moved by itself before the click or again before OK.
TEST(HOperatorPageTrackerTest, APageThatMovesByItselfKeepsTheFilesPageWhereverItIsClicked)
{
    // The periods lie below, at and above the 2000 ms within which a move can pass for a click's
    // result.
    for (const qint64 periodMs : {1000, 2000, 3000}) {
        for (const bool reloads : {false, true}) {
            // Input falls just before the first move, midway to the second, and just before the
            // second. For 3000 that is 2999, 4500 and 5999. At 2999 the page has not yet moved by
            // itself and its move at 3000 looks like an answer; only the one at 6000, before OK at
            // 6999, shows otherwise.
            for (const qint64 inputAtMs : {periodMs - 1, periodMs + periodMs / 2, 2 * periodMs - 1}) {
                SCOPED_TRACE(QStringLiteral("every %1 ms, %2, input at %3 ms")
                                 .arg(periodMs)
                                 .arg(reloads ? "loading a page" : "within the page")
                                 .arg(inputAtMs)
                                 .toStdString());
                EXPECT_EQ(OperatorAddressAfter(SelfMovingPageClicked(periodMs, reloads, inputAtMs)).toStdString(),
                          "");
            }
        }
    }
}

TEST(HOperatorPageTrackerTest, AMoveAMomentAfterTheInputIsTheOperatorsOnAPageThatStoodStill)
{
    struct Case {
        const char *name;
        QStringList steps;
        const char *operatorAddress;
    };
    // The counterpart of the test above. A redirect between "loading" and "loaded" does not mark a
    // page as moving by itself, so a move 1900 ms after the click is still the operator's. On a
    // page that does move by itself, a move between "begin" and "end" counts, and the page it
    // leads to is judged afresh.
    const Case cases[] = {
        {"the file's address redirected as it loaded", {"/start", "loading", "/landed", "loaded", "wait 5000",
                                                         "begin", "end", "wait 1900", "/other"}, "/other"},
        {"a slow server's redirect", {"/start", "loading", "wait 3000", "/landed", "loaded", "begin", "end",
                                      "wait 500", "/other"}, "/other"},
        {"a page that moved by itself, then a link", {"/start", "loaded", "wait 2000", "/start/1", "wait 500",
                                                      "begin", "/other", "end"}, "/other"},
        {"a link out of a page that moves by itself, then a click's timer there",
         {"/start", "loaded", "wait 2000", "/start/1", "begin", "/other", "end", "loading", "loaded", "wait 3000",
          "begin", "end", "wait 500", "/other/found"}, "/other/found"},
        {"the operator's page after a click moving on as it loads", {"/start", "loaded", "wait 3000", "begin", "end",
                                                                      "wait 500", "/other", "loading", "/other/home",
                                                                      "loaded"}, "/other"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OperatorAddressAfter(c.steps).toStdString(), c.operatorAddress);
    }
}

TEST(HOperatorPageTrackerTest, TheStoredTitleIsOfThePageStored)
{
    struct Case {
        const char *name;
        QStringList steps;
        const char *title;
    };
    // Titles are stored trimmed. A move straight after the operator's page brings its title along
    // ("Home"), while one 2000 ms later leaves the earlier title in place ("Slide 3"). OK takes
    // the title of the page then shown.
    const Case cases[] = {
        {"the file's page, titled as it moves", {"/start", "title Tick 1", "/start/2", "title  Tick 2 "}, "Tick 2"},
        {"the operator's page moving on by itself", {"/start", "title File", "act", "/show/3", "title Slide 3",
                                                     "wait 2000", "/show/4", "title Tick 4"}, "Slide 3"},
        {"the operator's page sent on as it loads", {"/start", "title File", "act", "/other", "title Other",
                                                      "/other/home", "title Home", "wait 2000", "/other/home#2",
                                                      "title Later"}, "Home"},
        {"after OK the page shown", {"/start", "act", "/show/3", "title Slide 3", "/show/4", "title Tick 4", "ok"},
         "Tick 4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Play(c.steps).storedTitle.toStdString(), c.title);
    }
}

TEST(HOperatorPageTrackerTest, APageThatKeepsMovingByItselfStaysTheFilesWhereverItWent)
{
    HOperatorPageTracker pages(QStringLiteral("/clock"));
    pages.WentTo(QStringLiteral("/clock"));
    // Gives the file's page 1001 addresses in all, to show that a long run of moves does not push
    // out the early ones.
    for (int second = 0; second < 1000; ++second)
        pages.WentTo(QStringLiteral("/clock#%1").arg(second));
    // The first address, the last one, and one from 49 moves before the end.
    for (const char *address : {"/clock", "/clock#999", "/clock#950"}) {
        SCOPED_TRACE(address);
        pages.OperatorActed();
        pages.WentTo(QStringLiteral("/other"));
        // Proves that the tracker had left the file's page, so the empty address below comes from
        // the return and not from an unchanged state.
        ASSERT_EQ(pages.OperatorAddress(), QStringLiteral("/other"));
        pages.OperatorActed();
        pages.WentTo(QString::fromLatin1(address));
        EXPECT_EQ(pages.OperatorAddress().toStdString(), "");
    }
}
