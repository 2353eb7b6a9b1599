/*
 * Takes over the caller's reference to the context by moving it.
 */
#include "Context.h"

namespace d3d11 {

Context::Context(Microsoft::WRL::ComPtr<ID3D11DeviceContext> context)
    : m_context(std::move(context))
{
}

} // namespace d3d11
