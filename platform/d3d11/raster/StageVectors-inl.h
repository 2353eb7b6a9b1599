// Vector types and helpers shared by the span stages' per-target code
// (SpanStages.cpp, YuvStages.cpp), included once per instruction set.
#if defined(LUMO_STAGE_VECTORS_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef LUMO_STAGE_VECTORS_INL_H_
#undef LUMO_STAGE_VECTORS_INL_H_
#else
#define LUMO_STAGE_VECTORS_INL_H_
#endif

#include <hwy/highway.h>

#include "SpanStages.h"

HWY_BEFORE_NAMESPACE();
namespace D3D11Soft::Raster::Stages {
namespace HWY_NAMESPACE {

// One lane is no vector: the HWY_SCALAR target runs the scalar stages.
#if HWY_TARGET != HWY_SCALAR

namespace hn = hwy::HWY_NAMESPACE;

static_assert(HWY_MAX_BYTES / 4 <= Padding, "a vector of pixels fits in a run buffer's padding");

using D32 = hn::ScalableTag<uint32_t>;
using DI32 = hn::ScalableTag<int32_t>;
using D16 = hn::Repartition<uint16_t, D32>;
using D8 = hn::Repartition<uint8_t, D32>;
using D64 = hn::Repartition<uint64_t, D32>;
using DI64 = hn::Repartition<int64_t, D32>;
using V32 = hn::Vec<D32>;
using VI32 = hn::Vec<DI32>;
using V16 = hn::Vec<D16>;
using V8 = hn::Vec<D8>;

HWY_INLINE int Lanes() { return int(hn::Lanes(D32())); }
#endif // HWY_TARGET != HWY_SCALAR

} // namespace HWY_NAMESPACE
} // namespace D3D11Soft::Raster::Stages
HWY_AFTER_NAMESPACE();

#endif
