/*
 * Checks how a device creates, fills, updates and refuses buffers. The tests write through the
 * device or its context and read the bytes back with D3D11Test::ReadBuffer, comparing them with a
 * copy kept in a vector. The fixture makes a new device for each test, so no buffer passes from
 * one test to another. The planned failure is set through a free function instead of the fixture,
 * and its test resets it at the end.
 */
#include "TestDevice.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

class Buffers : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(d.create(), S_OK); }

    TestDevice d;
};

// The three zeros are CPU access, misc flags and structure stride.
D3D11_BUFFER_DESC Desc(UINT size, UINT bind, D3D11_USAGE usage = D3D11_USAGE_DEFAULT)
{
    return {size, usage, bind, 0, 0, 0};
}

} // namespace

TEST_F(Buffers, CreateWithAndWithoutInitialData)
{
    struct Case {
        const char *name;
        D3D11_BUFFER_DESC desc;
        bool withData;
        HRESULT want;
    };
    const Case cases[] = {
        {"vertex", Desc(80, D3D11_BIND_VERTEX_BUFFER), true, S_OK},
        {"index", Desc(20, D3D11_BIND_INDEX_BUFFER), true, S_OK},
        {"constant", Desc(192, D3D11_BIND_CONSTANT_BUFFER), false, S_OK},
        {"immutable with data", Desc(80, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE_IMMUTABLE), true, S_OK},
        {"immutable without data", Desc(80, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE_IMMUTABLE), false, E_INVALIDARG},
        {"empty", Desc(0, D3D11_BIND_VERTEX_BUFFER), false, E_INVALIDARG},
        {"constant not a multiple of 16", Desc(20, D3D11_BIND_CONSTANT_BUFFER), false, E_INVALIDARG},
    };
    // 192 is the largest ByteWidth in the table, so a case with data never reads past the vector.
    // The values run from 0 to 191 without wrapping, which makes a shifted copy show.
    std::vector<std::uint8_t> bytes(192);
    std::iota(bytes.begin(), bytes.end(), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const D3D11_SUBRESOURCE_DATA data = {bytes.data(), 0, 0};
        ComPtr<ID3D11Buffer> buffer;
        EXPECT_EQ(d.device->CreateBuffer(&c.desc, c.withData ? &data : nullptr, buffer.ReleaseAndGetAddressOf()), c.want);
        // A refused case has no buffer to describe or read.
        if (c.want != S_OK)
            continue;
        D3D11_BUFFER_DESC got = {};
        buffer->GetDesc(&got);
        EXPECT_EQ(got.ByteWidth, c.desc.ByteWidth);
        EXPECT_EQ(got.BindFlags, c.desc.BindFlags);
        const std::vector<std::uint8_t> content = D3D11Test::ReadBuffer(buffer.Get());
        // A buffer created without data is expected to read as zeros.
        const std::vector<std::uint8_t> want =
            c.withData ? std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + c.desc.ByteWidth)
                       : std::vector<std::uint8_t>(c.desc.ByteWidth, 0);
        EXPECT_EQ(content, want);
    }
}

TEST_F(Buffers, UpdateWholeAndBoxedPart)
{
    const D3D11_BUFFER_DESC desc = Desc(80, D3D11_BIND_VERTEX_BUFFER);
    ComPtr<ID3D11Buffer> buffer;
    ASSERT_EQ(d.device->CreateBuffer(&desc, nullptr, buffer.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::uint8_t> whole(80, 0x11);
    d.context->UpdateSubresource(buffer.Get(), 0, nullptr, whole.data(), 0, 0);
    EXPECT_EQ(D3D11Test::ReadBuffer(buffer.Get()), whole);

    // Two vertices of 20 bytes over the start of the buffer.
    const std::vector<std::uint8_t> start(40, 0x22);
    // The members are left, top, front, right, bottom, back. For a buffer, left and right are byte
    // offsets with right exclusive, so this covers bytes 0 to 39.
    const D3D11_BOX box = {0, 0, 0, 40, 1, 1};
    d.context->UpdateSubresource(buffer.Get(), 0, &box, start.data(), 0, 0);
    std::fill(whole.begin(), whole.begin() + 40, 0x22);
    EXPECT_EQ(D3D11Test::ReadBuffer(buffer.Get()), whole);

    // Right is 81 in a buffer of 80 bytes, one too many. The whole update must be dropped, not cut
    // down to the 20 bytes that fit.
    const D3D11_BOX outside = {60, 0, 0, 81, 1, 1};
    d.context->UpdateSubresource(buffer.Get(), 0, &outside, start.data(), 0, 0);
    EXPECT_EQ(D3D11Test::ReadBuffer(buffer.Get()), whole) << "a box past the end changes nothing";
}

TEST_F(Buffers, ImmutableBufferIgnoresUpdates)
{
    const std::vector<std::uint8_t> bytes(80, 5);
    const D3D11_SUBRESOURCE_DATA data = {bytes.data(), 0, 0};
    const D3D11_BUFFER_DESC desc = Desc(80, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE_IMMUTABLE);
    ComPtr<ID3D11Buffer> buffer;
    ASSERT_EQ(d.device->CreateBuffer(&desc, &data, buffer.ReleaseAndGetAddressOf()), S_OK);
    const std::vector<std::uint8_t> other(80, 9);
    // UpdateSubresource returns nothing, so reading the buffer back is the way to see that the
    // update had no effect.
    d.context->UpdateSubresource(buffer.Get(), 0, nullptr, other.data(), 0, 0);
    EXPECT_EQ(D3D11Test::ReadBuffer(buffer.Get()), bytes);
}

TEST_F(Buffers, PlannedFailure)
{
    D3D11Test::FailNextCalls("CreateBuffer", E_OUTOFMEMORY);
    const D3D11_BUFFER_DESC desc = Desc(80, D3D11_BIND_VERTEX_BUFFER);
    ComPtr<ID3D11Buffer> buffer;
    // The plan covers one call: this one fails and leaves the pointer null, and the same request
    // succeeds right after. EXPECT is used so that a mismatch still reaches Reset().
    EXPECT_EQ(d.device->CreateBuffer(&desc, nullptr, buffer.ReleaseAndGetAddressOf()), E_OUTOFMEMORY);
    EXPECT_EQ(buffer.Get(), nullptr);
    EXPECT_EQ(d.device->CreateBuffer(&desc, nullptr, buffer.ReleaseAndGetAddressOf()), S_OK);
    D3D11Test::Reset();
}
