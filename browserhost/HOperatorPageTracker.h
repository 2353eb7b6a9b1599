#pragma once

#include <QString>
#include <QStringList>

// Whose page the edit window shows: the file's, or one the operator went to.
// What the operator did decides, not the kind of navigation the browser
// reports. After an act that asks the browser for a page (an address typed,
// back or forward, a window the operator opened), the next page the main frame
// goes to is the operator's; so is a page the main frame goes to while the page
// answers the operator's click or key. The moves its server or the page itself
// makes after it stay the operator's page. Every other page is the file's: the
// ones the file's address reaches by itself, however late, and those stay the
// file's when the operator comes back to them.
//
// Not thread-safe: its owner guards it.
class HOperatorPageTracker
{
public:
    explicit HOperatorPageTracker(QString fileAddress = QString());

    // The operator asked the browser for a page.
    void OperatorActed();
    // The page begins or ends answering the operator's click or key.
    void AnsweringOperator(bool answering) { m_answering = answering; }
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
    void Abandoned();

private:
    bool IsFilePage(const QString &address) const;
    void NoteFilePage(const QString &address);

    QString m_fileAddress;
    QString m_current;
    // Where the file's address went by itself, the latest last.
    QStringList m_fileReached;
    bool m_acted = false;
    bool m_answering = false;
    QString m_operatorAddress;
};
