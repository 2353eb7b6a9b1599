#pragma once

#include "HDeletionGrace.h"

#include <chrono>
#include <vector>

// A deletion grace that ends when the test opens it, or when the deletion is cut
// short; a wait nobody ends gives up after the common patience and says so.
class GateGrace : public Lumo::HDeletionGrace
{
public:
    void Wait(std::chrono::milliseconds period) override;

    // True once `batches` batches in all have come to the gate.
    bool WaitUntilWaiting(int batches = 1);
    void Open();
    // The periods the batches asked to wait, in order.
    std::vector<std::chrono::milliseconds> Asked();
    bool GaveUp();

private:
    std::vector<std::chrono::milliseconds> asked;
    bool open = false;
    bool gaveUp = false;
};
