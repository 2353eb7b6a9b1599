#pragma once

namespace DirectX {

constexpr float XM_PI = 3.1415927f;

struct XMFLOAT2 {
    float x, y;
    XMFLOAT2() = default;
    constexpr XMFLOAT2(float x_, float y_) : x(x_), y(y_) {}
};

} // namespace DirectX
