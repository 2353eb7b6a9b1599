/*
 * Integer arithmetic on 8-bit channels and packed 32-bit pixels, without floating point or
 * branches on the blend weight.
 */
#pragma once

#include <cstdint>

namespace D3D11Soft {

// a * b / 255, rounded exactly, for bytes.
inline std::uint32_t MulDiv255(std::uint32_t a, std::uint32_t b)
{
    // For 255 and 128, x is 32768, and (32768 + 128) >> 8 gives 128.
    const std::uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

// Mixes two packed 4-byte pixels: weight f (0..256) of b.
inline std::uint32_t LerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t f)
{
    const std::uint32_t g = 256 - f;
    // Two channels share one multiplication: the weights sum to 256, so a channel reaches at most
    // 255 * 256 = 65280 and cannot carry into its neighbour.
    const std::uint32_t rb = (((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag = (((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

inline std::uint32_t SwapRedBlue(std::uint32_t p)
{
    return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
}

inline int ClampByte(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

inline std::uint32_t Pack(int b, int g, int r, int a)
{
    return std::uint32_t(b) | (std::uint32_t(g) << 8) | (std::uint32_t(r) << 16) | (std::uint32_t(a) << 24);
}

} // namespace D3D11Soft
