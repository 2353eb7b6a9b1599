#pragma once

#include <QString>

#include <atomic>
#include <vector>

namespace Lumo {

class HD3DWindows;

// When a plan's picture may be taken: once every area the plan brought onto the
// canvas shows its first frame in full. Before then a picture would show the
// areas dimmed by their fade-in or missing, so a save keeps the plan's earlier
// picture and owes the new one. Kept on the controller's thread; only IsOwed is
// read elsewhere.
class HPlanPicture
{
public:
    // The areas of the plan just put on the canvas; what was owed for the plan
    // shown before is dropped.
    void PlanLoaded(std::vector<int> unitIds);
    // The canvas is the operator's work from now on: its picture is taken as it stands.
    void PlanEdited() { arriving.clear(); }
    // Whether every area of the plan shows its first frame or has left the canvas.
    bool Stands(HD3DWindows &canvas);

    void Owe(const QString &programPath);
    // The program file whose picture is owed; empty when none is.
    QString Owed() const { return owedFor; }
    bool IsOwed() const { return owing; }
    void Settle();

private:
    std::vector<int> arriving;
    QString owedFor;
    std::atomic<bool> owing{false};
};

} // namespace Lumo
