#pragma once

#include <QString>
#include <QStringList>

// Whose page the edit window shows: the file's, or one the operator went to.
// What the operator did decides, not the kind of navigation the browser
// reports: after any act of the operator (an address typed, a click or key in
// the page, back or forward) the next page the main frame goes to, with the
// moves its server or the page itself makes after it, is the operator's.
// Before that, every page the file's address reaches by itself is the file's,
// and stays the file's when the operator comes back to it.
//
// Not thread-safe: its owner guards it.
class HOperatorPageTracker
{
public:
    explicit HOperatorPageTracker(QString fileAddress = QString());

    // The operator did something that may take the page elsewhere.
    void OperatorActed();
    // The main frame goes to `address`: a navigation starts or is sent on, or
    // the page changes its own address.
    void WentTo(const QString &address);
    // The address the operator asked for, the first of the operator's page;
    // empty while the file's page is shown.
    QString OperatorAddress() const { return m_operatorAddress; }

    // The edit ended with OK: the page shown, the operator's or not, is what
    // the file names from now on.
    void Confirmed();
    // The edit ended otherwise: acts of this edit take nothing further.
    void Abandoned() { m_acted = false; }

private:
    bool IsFilePage(const QString &address) const;
    void NoteFilePage(const QString &address);

    QString m_fileAddress;
    QString m_current;
    // Where the file's address went by itself, the latest last.
    QStringList m_fileReached;
    bool m_acted = false;
    QString m_operatorAddress;
};
