#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// Whose page the edit window shows: the file's, or one the operator went to.
// What the operator did decides, not the kind of navigation the browser
// reports. After an act that asks the browser for a page (an address typed,
// back or forward, a window the operator opened), the next page the main frame
// goes to is the operator's. So is the next page the main frame goes to in
// answer to the operator's click or key: while the page answers it, or for a
// short while after, as a page moves from a timer or from the answer to a
// request the click started. A move within the page (a new fragment) counts
// only while the page answers: a page that sets its own fragment every few
// seconds keeps doing so whatever the operator clicks. Nor does a later move
// count on a page that has moved by itself after standing a while (slides, a
// refresh, a clock in its address): its next move after a click is its own.
// When that shows only after such a move was taken, the move was its own too.
// The moves its server or the page itself makes after the operator's page stay
// the operator's page. Every other page is the file's: the ones the file's
// address reaches by itself, however late, and those stay the file's when the
// operator comes back to them. The title kept for the operator's page is the
// one it shows once loaded, not that of where it moved on to by itself.
//
// Not thread-safe: its owner guards it.
class HOperatorPageTracker
{
public:
    // Milliseconds on a steady clock.
    using Clock = std::function<qint64()>;
    // How long after the page answered the operator a move it begins is still
    // the answer's.
    static constexpr qint64 kAnswerWindowMs = 2000;
    // How long a page stands after its load before a move of its own shows
    // that it moves by itself; a redirect as it loads comes sooner.
    static constexpr qint64 kStoodMs = 500;

    static qint64 SteadyMs();

    explicit HOperatorPageTracker(QString fileAddress = QString(), Clock clock = &SteadyMs);

    // The operator asked the browser for a page.
    void OperatorActed();
    // The page begins or ends answering the operator's click or key.
    void AnsweringOperator(bool answering);
    // The page begins or ends loading: it stands only once loaded.
    void Loading(bool loading);
    // The main frame goes to `address`: a navigation starts or is sent on, or
    // the page changes its own address.
    void WentTo(const QString &address);
    // The address the operator asked for, the first of the operator's page;
    // empty while the file's page is shown.
    QString OperatorAddress() const { return m_operatorAddress; }
    // The page's title changed to `title`.
    void TitleChanged(const QString &title);
    // The title of the page the file is to name: of the operator's page while
    // there is one, else the one shown.
    QString StoredTitle() const;

    // The edit ended with OK: the page shown, the operator's or not, is what
    // the file names from now on.
    void Confirmed();
    // The edit ended otherwise: acts of this edit take nothing further.
    void Abandoned();

private:
    // Whether going to `address` now answers what the operator did.
    bool AnswersAct(const QString &address) const;
    // Whether the page moved now only because the operator asked it to.
    bool AnsweredForSure() const { return m_acted || m_answering; }
    void TakeOperatorPage(const QString &address);
    // A move that answered nothing, after the page stood `stoodMs`.
    void NoteOwnMove(qint64 stoodMs);
    bool IsFragmentMove(const QString &address) const;
    bool IsFilePage(const QString &address) const;
    void NoteFilePage(const QString &address);

    QString m_fileAddress;
    Clock m_clock;
    QString m_current;
    // When the page shown began to stand: loaded and not moved since.
    qint64 m_standingSince = 0;
    bool m_loading = false;
    // Where the file's address went by itself, the latest last.
    QStringList m_fileReached;
    bool m_acted = false;
    // A click or key the page took in, whose page has not come yet.
    bool m_inputPending = false;
    bool m_answering = false;
    qint64 m_answeredAt = 0;
    // The page has moved by itself after standing a while.
    bool m_movesByItself = false;
    QString m_operatorAddress;
    // The operator's page came a while after the answer, not surely from it.
    bool m_operatorPageUnsure = false;
    QString m_operatorTitle;
    QString m_title;
};
