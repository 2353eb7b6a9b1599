/*
 * Keeps the test settings in one process-wide State, made on first use and guarded by a single
 * mutex. Readers get copies, so nothing they hold points into State once the lock is released.
 */
#include "HookState.h"

#include <map>
#include <mutex>
#include <string>

namespace D3D11Soft {

namespace {

struct PlannedFailure {
    HRESULT result = S_OK;
    int times = 0;
};

struct State {
    std::mutex mutex;
    D3D_FEATURE_LEVEL cap = D3D_FEATURE_LEVEL(0);
    std::map<std::string, PlannedFailure> failures;
    std::vector<DeclaredOutput> outputs;
};

State &TheState()
{
    static State state;
    return state;
}

} // namespace

D3D_FEATURE_LEVEL HookState::FeatureLevelCap()
{
    std::lock_guard<std::mutex> guard(TheState().mutex);
    return TheState().cap;
}

void HookState::SetFeatureLevelCap(D3D_FEATURE_LEVEL cap)
{
    std::lock_guard<std::mutex> guard(TheState().mutex);
    TheState().cap = cap;
}

HRESULT HookState::TakeFailure(const char *call)
{
    std::lock_guard<std::mutex> guard(TheState().mutex);
    auto found = TheState().failures.find(call);
    // A used-up plan stays in the map with times at 0 and counts as none. With times = 2, two
    // calls get the planned result and the third gets S_OK.
    if (found == TheState().failures.end() || found->second.times <= 0)
        return S_OK;
    --found->second.times;
    return found->second.result;
}

void HookState::PlanFailure(const char *call, HRESULT result, int times)
{
    std::lock_guard<std::mutex> guard(TheState().mutex);
    // Replaces an earlier plan for the same call, including its remaining count; the counts are
    // not added up.
    TheState().failures[call] = {result, times};
}

std::vector<DeclaredOutput> HookState::DeclaredOutputs()
{
    std::lock_guard<std::mutex> guard(TheState().mutex);
    return TheState().outputs;
}

void HookState::SetDeclaredOutputs(const std::vector<DeclaredOutput> &outputs)
{
    std::lock_guard<std::mutex> guard(TheState().mutex);
    TheState().outputs = outputs;
}

void HookState::Reset()
{
    std::lock_guard<std::mutex> guard(TheState().mutex);
    // The fields are cleared directly because the mutex is not recursive: calling the setters here
    // would lock it twice.
    TheState().cap = D3D_FEATURE_LEVEL(0);
    TheState().failures.clear();
    TheState().outputs.clear();
}

} // namespace D3D11Soft
