/*
 * Compares the vector pixel stages with their scalar counterparts: texture fetches from 32-bit and
 * YUV planes, changes made in place and writes to a target. A test runs 300 rounds; a round draws
 * sizes, positions and settings from the fixture's generator, gives both versions equal buffers
 * and requires equal pixels. The first difference ends the test and names the round and run
 * length. Since the generator starts from a constant, a failing round comes back on a rerun as
 * long as the order of the draws is unchanged.
 */
#include "ScalarStages.h"
#include "SpanStages.h"

#include <gtest/gtest.h>
#include <hwy/tests/hwy_gtest.h>

#include <functional>
#include <random>
#include <vector>

using namespace D3D11Soft::Raster;

namespace {

// Every vector stage against its scalar reference, for every instruction set
// the machine runs: random rows of odd lengths at unaligned starts, alpha
// often exactly 0 or 255, texel positions out to the plane's last taps.
class SpanStages : public hwy::TestWithParamTarget {
protected:
    // googletest builds a new fixture for each test and instruction set, so they all start at the
    // same point of the sequence. An added or removed draw changes the rounds after it.
    std::mt19937 random{20240611};

    // Gives 0 to n - 1. n must be positive, as zero would divide by zero.
    int below(int n) { return int(random() % uint32_t(n)); }

    // A quarter of the pixels get alpha 0, a quarter alpha 255, and the rest keep a random one.
    // Colour bits stay random even at alpha 0, so a stage that treats clear pixels differently
    // from its reference is noticed.
    uint32_t pixel()
    {
        const uint32_t p = random();
        switch (below(4)) {
        case 0: return p & 0x00FFFFFFu;
        case 1: return p | 0xFF000000u;
        default: return p;
        }
    }

    std::vector<uint32_t> row(int n)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(n));
        for (uint32_t &p : pixels)
            p = pixel();
        return pixels;
    }

    // Run lengths from empty to several vectors, most of them odd.
    int length() { return below(3) == 0 ? below(8) : 1 + 2 * below(100); }
};

HWY_TARGET_INSTANTIATE_TEST_SUITE_P(SpanStages);

// The n pixels a stage must produce; stages that fill a run buffer may use
// its padding past them. Writes to the target are compared whole.
std::vector<uint32_t> Part(const std::vector<uint32_t> &pixels, int offset, int n)
{
    return {pixels.begin() + offset, pixels.begin() + offset + n};
}

// A texture with padded rows, and a run of positions whose bilinear taps (or
// nearest texels) all lie inside it.
struct Texture {
    // rowPitch counts bytes, while texels holds whole 32-bit pixels, rowPitch / 4 of them to a
    // row.
    int width, height, rowPitch;
    std::vector<uint32_t> texels;
};

constexpr int Rounds = 300;

TEST_P(SpanStages, FetchesMatchTheReference)
{
    enum Kind { Nearest, Inside, Wrapped };
    for (int round = 0; round < Rounds; ++round) {
        // At least two texels each way: with one, the range for Inside positions below would have
        // no room for a second tap.
        Texture t{2 + below(60), 2 + below(40), 0, {}};
        // Up to four spare texels follow a row. They hold random pixels as well, so reading them
        // in place of the next row gives a wrong result.
        t.rowPitch = (t.width + below(5)) * 4;
        t.texels = row(t.rowPitch / 4 * t.height);
        const uint8_t *bytes = reinterpret_cast<const uint8_t *>(t.texels.data());
        const int n = length();
        const Kind kind = Kind(below(3));
        // Tap positions (the scalar stages take the centre, half a texel on):
        // inside the plane, or for wrapping taps anywhere from two planes
        // before it to two after.
        auto position = [&](int size) {
            if (kind == Wrapped)
                return int32_t(random() % uint32_t(size * 5 << 16)) - (size * 2 << 16);
            // Positions are 16.16 fixed point. For a size of 10, Nearest ends within texel 9,
            // while Inside ends within texel 8, because its second tap is the texel after it.
            return int32_t(random() % uint32_t(((kind == Nearest ? size : size - 1) << 16) - 1));
        };
        const int32_t x0 = position(t.width), x1 = position(t.width), y0 = position(t.height), y1 = position(t.height);
        // The division drops the remainder, so the last position, n - 1 steps on, lies between the
        // two ends and the whole run keeps to the range they were drawn from. Runs of 0 or 1
        // pixels need no step and would divide by zero or less.
        const int32_t du = n > 1 ? (x1 - x0) / (n - 1) : 0, dv = n > 1 ? (y1 - y0) / (n - 1) : 0;
        const int32_t centre = kind == Nearest ? 0 : 32768;
        const int offset = below(4);
        // Padding leaves room behind the run for a stage that writes whole vectors. The offset of
        // 0 to 3 pixels moves the start off vector alignment.
        std::vector<uint32_t> expected(size_t(n + offset + Stages::Padding)), actual = expected;
        uint32_t *e = expected.data() + offset, *a = actual.data() + offset;
        const Stages::Plane32 plane{bytes, t.rowPitch, t.width, t.height};
        switch (kind) {
        case Nearest:
            Stages::Scalar::NearestInside(bytes, t.rowPitch, x0, y0, du, dv, n, e);
            Stages::NearestInside(bytes, t.rowPitch, x0, y0, du, dv, n, a);
            break;
        case Inside: // with a look-ahead that points past the plane: a hint changes nothing
            Stages::Scalar::BilinearInside(bytes, t.rowPitch, x0 + centre, y0 + centre, du, dv, n, e);
            Stages::BilinearInside(bytes, t.rowPitch, x0 + centre, y0 + centre, du, dv, n, a, t.rowPitch * 50);
            break;
        case Wrapped:
            Stages::Scalar::BilinearWrapped(plane, x0 + centre, y0 + centre, du, dv, n, e);
            Stages::BilinearWrapped(plane, x0 + centre, y0 + centre, du, dv, n, a, dv, du);
            break;
        }
        ASSERT_EQ(Part(actual, offset, n), Part(expected, offset, n)) << "kind " << kind << " round " << round << " n " << n;
    }
}

TEST_P(SpanStages, YuvFetchesMatchTheReference)
{
    for (int round = 0; round < Rounds; ++round) {
        Stages::YuvSource s;
        // The cast needs the layouts to be numbered 0 to 2.
        s.layout = Stages::YuvLayout(below(3));
        const bool wide = s.layout == Stages::YuvLayout::P016, three = s.layout == Stages::YuvLayout::ThreePlanes;
        // Width and height are even because the chroma planes have half of each.
        const int w = 4 + 2 * below(30), h = 4 + 2 * below(20), texel = wide ? 2 : 1;
        // Pitches are in bytes. A width of 10 has 5 chroma samples a row: 5 bytes in separate
        // planes, 10 when both kinds share a plane, 20 when they are also 16 bits wide. The 0 to 8
        // extra bytes may make a pitch odd, so 16-bit samples can lie at odd addresses.
        const int lumaPitch = w * texel + below(9), chromaPitch = w / 2 * (three ? 1 : 2) * texel + below(9);
        std::vector<uint8_t> planes[3];
        planes[0].resize(size_t(lumaPitch * h));
        planes[1].resize(size_t(chromaPitch * h / 2));
        planes[2].resize(planes[1].size());
        for (std::vector<uint8_t> &plane : planes)
            for (uint8_t &byte : plane)
                byte = uint8_t(random());
        s.luma = planes[0].data();
        s.lumaPitch = lumaPitch;
        s.chroma[0] = planes[1].data();
        s.chroma[1] = planes[2].data();
        s.chromaPitch[0] = s.chromaPitch[1] = chromaPitch;
        // Any coefficients in the ranges of both video ranges' BT.709.
        s.k = {below(2) * 4096, below(19100), below(29400), below(3500), below(8800), below(34700)};
        if (below(2) == 0) // look-ahead hints past the planes change nothing
            s.ahead[0] = s.ahead[1] = s.ahead[2] = 40 * lumaPitch;
        const int n = length();
        const bool exact = below(2) == 0;
        // Luma positions whose chroma taps, at half the position, are inside too.
        auto position = [&](int size) {
            // Nearest may use the whole plane. Bilinear keeps one texel away from both ends: with
            // a size of 8, luma centres run from 1 to just below 7, so chroma centres run from 0.5
            // to just below 3.5 and their taps stay within samples 0 to 3.
            const int32_t low = exact ? 0 : 65536, high = exact ? size * 65536 : (size - 1) * 65536;
            return low + int32_t(random() % uint32_t(high - low));
        };
        int32_t x0 = position(w), x1 = position(w), y0 = position(h), y1 = position(h);
        int32_t du = n > 1 ? (x1 - x0) / (n - 1) : 0, dv = n > 1 ? (y1 - y0) / (n - 1) : 0;
        // Random ends hardly ever give a step of exactly one texel, so that case is made on
        // purpose. The run must fit the row: it starts at w - n at the latest and so ends in texel
        // w - 1 at most, whatever the fraction.
        if (exact && n <= w && below(3) == 0) { // an unscaled row
            x0 = below(w - n + 1) << 16 | below(65536);
            du = 65536;
            dv = 0;
        }
        std::vector<uint32_t> expected(size_t(n + Stages::Padding)), actual = expected;
        if (exact) {
            Stages::Scalar::YuvNearestInside(s, x0, y0, du, dv, n, expected.data());
            Stages::YuvNearestInside(s, x0, y0, du, dv, n, actual.data());
        } else {
            Stages::Scalar::YuvBilinearInside(s, x0, y0, du, dv, n, expected.data());
            Stages::YuvBilinearInside(s, x0, y0, du, dv, n, actual.data());
        }
        ASSERT_EQ(Part(actual, 0, n), Part(expected, 0, n))
            << "layout " << int(s.layout) << (exact ? " nearest" : " bilinear") << " round " << round << " n " << n;
    }
}

// The stages here change a run in place, so each gets its own copies of the input and the copies
// are compared afterwards.
TEST_P(SpanStages, PixelStagesMatchTheReference)
{
    for (int round = 0; round < Rounds; ++round) {
        const int n = length(), offset = below(4);
        const std::vector<uint32_t> input = row(n + offset + Stages::Padding);
        Stages::ColourAdjustment k;
        // A third of the rounds use exactly 4096 as scale, and a third exactly 0 as offset;
        // otherwise the offset takes either sign.
        k.scale = below(3) == 0 ? 4096 : below(4096 * 4);
        k.offset = below(3) == 0 ? 0 : int32_t(below(4096 * 512)) - 4096 * 256;
        k.reverse = below(2) == 0;
        k.saturate = below(2) == 0;
        // Entries run from -8192 to 16383, so negative contributions occur too.
        for (int32_t &m : k.matrix)
            m = below(4096 * 6) - 4096 * 2;
        const uint32_t alphaOr = below(2) == 0 ? 0xFF000000u : 0;
        // Opacity goes up to and including 256, not 255. The full value is drawn on purpose in a
        // third of the rounds, as it would otherwise be rare.
        const uint32_t opacity = uint32_t(below(3) == 0 ? 256 : below(257));

        struct Stage {
            const char *name;
            // Both versions are wrapped to the same signature, so one loop serves them all. The
            // lambdas refer to this round's settings and must not outlive it.
            std::function<void(uint32_t *, int)> vector, scalar;
        };
        const Stage stages[] = {
            {"SwapRedBlue", [](uint32_t *p, int m) { Stages::SwapRedBlue(p, m); },
             [](uint32_t *p, int m) { Stages::Scalar::SwapRedBlue(p, m); }},
            {"SetAlpha", [&](uint32_t *p, int m) { Stages::SetAlpha(p, m, alphaOr); },
             [&](uint32_t *p, int m) { Stages::Scalar::SetAlpha(p, m, alphaOr); }},
            {"Adjust", [&](uint32_t *p, int m) { Stages::Adjust(p, m, k); },
             [&](uint32_t *p, int m) { Stages::Scalar::Adjust(p, m, k); }},
            {"ScaleAlpha", [&](uint32_t *p, int m) { Stages::ScaleAlpha(p, m, opacity); },
             [&](uint32_t *p, int m) { Stages::Scalar::ScaleAlpha(p, m, opacity); }},
        };
        for (const Stage &stage : stages) {
            // Fresh copies for each stage: otherwise one stage's output would be the next one's
            // input.
            std::vector<uint32_t> expected = input, actual = input;
            stage.scalar(expected.data() + offset, n);
            stage.vector(actual.data() + offset, n);
            ASSERT_EQ(Part(actual, offset, n), Part(expected, offset, n))
                << stage.name << " round " << round << " n " << n;
        }
    }
}

TEST_P(SpanStages, WritesMatchTheReference)
{
    for (int round = 0; round < Rounds; ++round) {
        const int n = length(), offset = below(4);
        // Unlike the fetch buffers, these end with the run and have no padding: a write may touch
        // only its n pixels. The pixels before the offset are compared too.
        const std::vector<uint32_t> source = row(n + offset), target = row(n + offset);
        const uint8_t writeMask = uint8_t(below(3) == 0 ? 0xF : below(16));
        // Turns the four write bits into a mask over an ARGB pixel: 1 is red, 2 green, 4 blue and
        // 8 alpha. A writeMask of 5 gives 0x00FF00FF.
        const uint32_t mask = (writeMask & 1 ? 0x00FF0000u : 0) | (writeMask & 2 ? 0x0000FF00u : 0)
                              | (writeMask & 4 ? 0x000000FFu : 0) | (writeMask & 8 ? 0xFF000000u : 0);
        std::vector<uint32_t> expected = target, actual = target;
        Stages::Scalar::BlendOver(expected.data() + offset, source.data() + offset, n, mask);
        Stages::BlendOver(actual.data() + offset, source.data() + offset, n, mask);
        ASSERT_EQ(actual, expected) << "BlendOver round " << round << " n " << n;
        // Both targets go back to the same start, so a stage is not judged on what the one before
        // it wrote.
        expected = actual = target;
        Stages::Scalar::Replace(expected.data() + offset, source.data() + offset, n, mask);
        Stages::Replace(actual.data() + offset, source.data() + offset, n, mask);
        ASSERT_EQ(actual, expected) << "Replace round " << round << " n " << n;
        const uint32_t alphaOr = below(2) == 0 ? 0xFF000000u : 0;
        expected = actual = target;
        Stages::Scalar::CopyOpaque(expected.data() + offset, source.data() + offset, n, alphaOr);
        Stages::CopyOpaque(actual.data() + offset, source.data() + offset, n, alphaOr);
        ASSERT_EQ(actual, expected) << "CopyOpaque round " << round << " n " << n;
    }
}

} // namespace
