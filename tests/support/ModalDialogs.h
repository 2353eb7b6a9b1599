#pragma once

#include <QStringList>

#include <functional>

class QDialog;

// Driving modal dialogs from a test.
namespace ModalDialogs {

// Runs the dialog modally; `insideExec` runs once its event loop is running
// (click OK there). Returns exec()'s result.
int ExecWith(QDialog &dialog, const std::function<void()> &insideExec);

// While it lives, every modal dialog that comes up is recorded by its class
// name and handed to `handle`, or rejected when there is none.
class Closer
{
public:
    explicit Closer(std::function<void(QDialog *)> handle = {});
    ~Closer();
    QStringList Seen() const;

private:
    struct State;
    State *state;
};

} // namespace ModalDialogs
