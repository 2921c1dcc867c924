/*
 * Checks the software blending of pixel rows. Hand-worked tables fix the results of the one-pixel
 * functions, which then serve as the reference for the row functions on each kernel the processor
 * has; SDL's own blit is a second, looser reference. Blend sources are RGBA with plain alpha,
 * destinations are ARGB, and overRow takes ARGB that is already multiplied by its alpha. The
 * chosen kernel is state outside the fixture, which therefore puts it back after each test. The
 * generators have fixed seeds, so a failure repeats.
 */
#include "engine/graphics/Compose.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;
using compose::Kernel;

// Red goes in the lowest byte, so on a little-endian machine the bytes lie in memory as r, g, b,
// a. Each channel must be at most 255, or it spills into the next.
std::uint32_t rgba(unsigned r, unsigned g, unsigned b, unsigned a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
// The same colour has red and blue swapped against rgba(): 200, 100, 50 opaque is 0xFFC86432 here
// and 0xFF3264C8 there, so a blend must reorder channels as well as mix them.
std::uint32_t argb(unsigned a, unsigned r, unsigned g, unsigned b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Source pixels as pictures have them: runs of wholly opaque and wholly clear pixels, and edges.
// Runs of 1 to 12 pixels of a kind, so that whole groups of a kernel are clear or opaque.
std::vector<std::uint32_t> picture(std::mt19937& rng, int n) {
    std::vector<std::uint32_t> px(n);
    unsigned kind = 0;
    int run = 0;
    for (auto& p : px) {
        // The test looks at run before lowering it, so a drawn 0 still covers the present pixel
        // and 11 covers twelve.
        if (run-- == 0) kind = rng() % 4, run = int(rng() % 12);
        // Kinds 2 and 3 both draw a random alpha, so about half the runs are edges, a quarter
        // clear and a quarter opaque.
        unsigned a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
        // Clear pixels keep random colours, so a kernel that lets them through is caught. The
        // order in which the arguments draw is up to the compiler, so pictures may differ between
        // builds; the tests compute their expectations from the same picture.
        p = rgba(rng() % 256, rng() % 256, rng() % 256, a);
    }
    return px;
}

const Kernel kKernels[] = {Kernel::Scalar, Kernel::Sse2, Kernel::Avx2};

std::string name(Kernel k) {
    return k == Kernel::Scalar ? "scalar" : k == Kernel::Sse2 ? "sse2" : "avx2";
}

class ComposeTest : public ::testing::Test {
protected:
    void TearDown() override { compose::useKernel(saved); }
    // Read while the fixture is built, before a test body can change the kernel.
    Kernel saved = compose::kernel();
};

TEST_F(ComposeTest, APixelLaidOverAnother) {
    const Color4B none(255, 255, 255, 255);
    // Colours are scaled by alpha over 255 and added to what the destination keeps: white at 128
    // over black gives 255 * 128 / 255 = 128. Opacity scales the source alpha first, so 200, 100,
    // 50 at 128 gives 100, 50, 25. Over a clear destination the result holds red 128, not 255,
    // because the destination stores colours multiplied by alpha.
    struct Case {
        const char* what;
        std::uint32_t dst, src;
        Color4B tint;
        std::uint32_t expected;
    } cases[] = {
        {"opaque replaces", argb(255, 10, 20, 30), rgba(200, 100, 50, 255), none, argb(255, 200, 100, 50)},
        {"clear leaves", argb(255, 10, 20, 30), rgba(200, 100, 50, 0), none, argb(255, 10, 20, 30)},
        {"half white over black", argb(255, 0, 0, 0), rgba(255, 255, 255, 128), none,
         argb(255, 128, 128, 128)},
        {"half over clear keeps its alpha", argb(0, 0, 0, 0), rgba(255, 0, 0, 128), none,
         argb(128, 128, 0, 0)},
        {"opacity halves", argb(255, 0, 0, 0), rgba(200, 100, 50, 255), Color4B(255, 255, 255, 128),
         argb(255, 100, 50, 25)},
        {"tint multiplies", argb(255, 0, 0, 0), rgba(255, 255, 255, 255), Color4B(255, 128, 0, 255),
         argb(255, 255, 128, 0)},
        {"no opacity leaves", argb(255, 1, 2, 3), rgba(255, 255, 255, 255), Color4B(255, 255, 255, 0),
         argb(255, 1, 2, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(compose::blendPixel(c.dst, c.src, c.tint), c.expected) << c.what;
}

TEST_F(ComposeTest, EveryKernelGivesTheReferencePixelsAndNothingPastTheRow) {
    std::mt19937 rng(7);
    // One tint changes nothing, one only the opacity, one only the colours, and the last changes
    // both, with an alpha close to nothing.
    const Color4B tints[] = {
        {255, 255, 255, 255}, {255, 255, 255, 100}, {90, 200, 255, 255}, {10, 250, 128, 3}};
    for (Kernel k : kKernels) {
        if (!compose::useKernel(k)) continue;  // this processor lacks it
        // SSE2 registers hold 4 pixels and AVX2 registers 8, so these widths give whole groups,
        // leftovers and both together; width 0 must write nothing.
        for (int width : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 28, 37}) {
            for (Color4B tint : tints) {
                // Each row starts two words in. At width 5 the pitch is 9 and the rows begin at
                // words 2, 11 and 20.
                const int height = 3, pitch = width + 4;  // guard words either side of each row
                std::vector<std::uint32_t> src = picture(rng, width * height);
                std::vector<std::uint32_t> dst(std::size_t(pitch) * height + 4);
                // The guard words get random values too, and as expected starts as a copy, the
                // comparison of whole buffers shows a write outside a row.
                for (auto& d : dst) d = rng();
                std::vector<std::uint32_t> expected = dst;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x) {
                        std::uint32_t& e = expected[std::size_t(y) * pitch + 2 + x];
                        e = compose::blendPixel(e, src[std::size_t(y) * width + x], tint);
                    }
                // The destination pitch counts pixels and the source pitch counts bytes, hence the
                // 4.
                compose::blendRows(dst.data() + 2, pitch, src.data(), std::ptrdiff_t(width) * 4, width,
                                   height, tint);
                EXPECT_EQ(dst, expected) << name(k) << " width " << width << " tint a " << int(tint.a);
            }
        }
    }
}

TEST_F(ComposeTest, OpaqueRowsCopyAsTheyBlendAndNothingPastTheRow) {
    std::mt19937 rng(11);
    for (Kernel k : kKernels) {
        if (!compose::useKernel(k)) continue;
        for (int width : {0, 1, 7, 8, 9, 23, 37}) {
            std::vector<std::uint32_t> src(static_cast<std::size_t>(width));
            // The alpha is 255 throughout because copyRow matches a blend only for opaque,
            // untinted pixels.
            for (auto& p : src) p = rgba(rng() % 256, rng() % 256, rng() % 256, 255);
            std::vector<std::uint32_t> dst(std::size_t(width) + 4);
            for (auto& d : dst) d = rng();
            std::vector<std::uint32_t> expected = dst;
            // The blend gives the expected row, on the same kernel as the copy.
            compose::blendRow(expected.data() + 2, src.data(), width, Color4B(255, 255, 255, 255));
            compose::copyRow(dst.data() + 2, src.data(), width);
            EXPECT_EQ(dst, expected) << name(k) << " width " << width;
        }
    }
}

// A ripple's picture, composed onto clear, goes over the frame with its colours already
// multiplied by their alpha.
TEST_F(ComposeTest, APremultipliedPictureGoesOver) {
    // The source is added as it stands and the destination keeps 255 less the source alpha: half
    // red over white has red 128 + 127 = 255, and green and blue 0 + 127. Opacity scales the
    // source's alpha along with its colours, so the destination shows through more.
    struct Case {
        const char* what;
        std::uint32_t dst, src;
        std::uint8_t opacity;
        std::uint32_t expected;
    } cases[] = {
        {"opaque replaces", argb(255, 10, 20, 30), argb(255, 200, 100, 50), 255, argb(255, 200, 100, 50)},
        {"clear leaves", argb(255, 10, 20, 30), argb(0, 0, 0, 0), 255, argb(255, 10, 20, 30)},
        {"half red over white", argb(255, 255, 255, 255), argb(128, 128, 0, 0), 255,
         argb(255, 255, 127, 127)},
        {"half opacity halves all four", argb(255, 0, 0, 0), argb(255, 200, 100, 50), 128,
         argb(255, 100, 50, 25)},
        {"onto clear keeps it", argb(0, 0, 0, 0), argb(64, 64, 32, 0), 255, argb(64, 64, 32, 0)},
        {"no opacity leaves", argb(255, 1, 2, 3), argb(255, 255, 255, 255), 0, argb(255, 1, 2, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(compose::overPixel(c.dst, c.src, c.opacity), c.expected) << c.what;

    std::mt19937 rng(5);
    for (Kernel k : kKernels) {
        if (!compose::useKernel(k)) continue;
        for (int width : {0, 1, 3, 7, 8, 9, 16, 17, 37}) {
            for (std::uint8_t opacity : {255, 200, 3}) {
                // Runs of opaque and clear pixels, and edges, premultiplied (colour at most alpha).
                std::vector<std::uint32_t> src(static_cast<std::size_t>(width));
                for (auto& p : src) {
                    unsigned kind = rng() % 4;
                    unsigned a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
                    // The limit keeps sums in range: at alpha 128 a destination of 255 leaves 127,
                    // and a colour of at most 128 brings that to 255. With alpha 0 the modulus is
                    // 1, so the colours are 0.
                    p = argb(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
                }
                std::vector<std::uint32_t> dst(static_cast<std::size_t>(width) + 4);
                for (auto& d : dst) d = rng();
                std::vector<std::uint32_t> expected = dst;
                for (int x = 0; x < width; ++x)
                    expected[std::size_t(x) + 2] =
                        compose::overPixel(expected[std::size_t(x) + 2], src[std::size_t(x)], opacity);
                compose::overRow(dst.data() + 2, src.data(), width, opacity);
                EXPECT_EQ(dst, expected) << name(k) << " width " << width << " opacity " << int(opacity);
            }
        }
    }
}

TEST_F(ComposeTest, RowsReadBottomToTopWithANegativePitch) {
    std::mt19937 rng(11);
    // Thirteen pixels make one group of eight and five left over, or three groups of four and one.
    const int w = 13, h = 4;
    std::vector<std::uint32_t> src = picture(rng, w * h);
    for (Kernel k : kKernels) {
        if (!compose::useKernel(k)) continue;
        std::vector<std::uint32_t> dst(std::size_t(w) * h, argb(255, 0, 0, 0)), expected = dst;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                expected[std::size_t(y) * w + x] =
                    compose::blendPixel(expected[std::size_t(y) * w + x], src[std::size_t(h - 1 - y) * w + x],
                                        Color4B(255, 255, 255, 255));
        // Starts at the last source row and steps back 52 bytes a row, so destination row 0 reads
        // source row 3.
        compose::blendRows(dst.data(), w, src.data() + std::size_t(h - 1) * w, -std::ptrdiff_t(w) * 4, w, h,
                           Color4B(255, 255, 255, 255));
        EXPECT_EQ(dst, expected) << name(k);
    }
}

// SDL's own blend, with colour and alpha modulation, is what a window shows: within rounding.
TEST_F(ComposeTest, TheBlendIsSdlsWithinRounding) {
    std::mt19937 rng(3);
    const int w = 64, h = 8;
    std::vector<std::uint32_t> src = picture(rng, w * h), dst(std::size_t(w) * h);
    // The destination is opaque, as a window is, so the comparison below needs only the three
    // colour channels.
    for (auto& d : dst) d = argb(255, rng() % 256, rng() % 256, rng() % 256);
    for (Color4B tint :
         {Color4B(255, 255, 255, 255), Color4B(255, 255, 255, 77), Color4B(200, 60, 255, 180)}) {
        std::vector<std::uint32_t> ours = dst, theirs = dst;
        compose::blendRows(ours.data(), w, src.data(), w * 4, w, h, tint);
        // Both surfaces wrap the vectors' memory without owning it: the blit writes straight into
        // theirs, which stays readable after the surfaces are freed.
        SDL_Surface* from =
            SDL_CreateRGBSurfaceWithFormatFrom(src.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* to =
            SDL_CreateRGBSurfaceWithFormatFrom(theirs.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(from && to);
        // Colour and alpha modulation are SDL's counterparts of the tint's two parts; the blend
        // mode is set explicitly so that the blit mixes by alpha.
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(from, tint.a);
        ASSERT_EQ(SDL_BlitSurface(from, nullptr, to, nullptr), 0);
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
        int worst = 0;
        for (std::size_t i = 0; i < ours.size(); ++i)
            for (int shift : {0, 8, 16})
                worst = std::max(worst,
                                 std::abs(int((ours[i] >> shift) & 0xFF) - int((theirs[i] >> shift) & 0xFF)));
        // Tint, opacity and blend can each round differently from SDL's arithmetic, so a channel
        // may be off by up to 3 of 255.
        EXPECT_LE(worst, 3) << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
                            << int(tint.a);
    }
}

TEST_F(ComposeTest, SampledLinesHoldToTheirRegionOnEveryKernel) {
    // A 40 x 30 picture whose every texel names itself.
    const int tw = 40, th = 30;
    // Red holds the column and green the row, both small enough for a byte, so a wrong output
    // pixel tells which texel was read.
    std::vector<std::uint32_t> texels(std::size_t(tw) * th);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) texels[std::size_t(y) * tw + x] = rgba(x, y, 0, 255);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(texels.data());
    // A line is a start u, v and a step du, dv in 16.16 fixed point, then the inclusive region x0,
    // x1, y0, y1. "Held to a region" starts at (-5, -9): it gives texel (8, 4) up to pixel 13,
    // moves diagonally to (15, 11) at pixel 20 and stays there. In "stepping down a row within
    // eight", v starts 5536 short of row 4 and gains 900 a pixel, so pixel 7 is the first on the
    // new row.
    struct Case {
        const char* what;
        compose::Line line;
        int n;
    } cases[] = {
        {"across a row", {2 << 16, 5 << 16, 1 << 16, 0, 0, 39, 0, 29}, 20},
        {"zoomed", {(3 << 16) + 1000, 7 << 16, 45000, 0, 0, 39, 0, 29}, 33},
        {"turned", {(10 << 16) + 30000, (2 << 16) + 123, 40000, 50000, 0, 39, 0, 29}, 17},
        {"backwards and upwards", {(38 << 16), (28 << 16), -70000, -33000, 0, 39, 0, 29}, 29},
        {"held to a region", {-(5 << 16), -(9 << 16), 1 << 16, 1 << 16, 8, 15, 4, 11}, 30},
        // About a texel a pixel: mostly eight side by side, now and then one read twice or
        // skipped, and a step down to the next row within eight.
        {"nearly its own size, drifting down",
         {(1 << 16) + 500, (3 << 16) + 60000, 64000, 900, 0, 39, 0, 29},
         37},
        {"nearly its own size, backwards", {(36 << 16), (20 << 16) + 100, -67000, -700, 0, 39, 0, 29}, 35},
        {"its own size, stepping down a row within eight",
         {2 << 16, (3 << 16) + 60000, 1 << 16, 900, 0, 39, 0, 29},
         20},
        {"its own size, held at a region's right edge", {30 << 16, 4 << 16, 1 << 16, 0, 0, 35, 0, 29}, 16},
        {"its own size, held at a region's bottom",
         {3 << 16, (11 << 16) + 40000, 1 << 16, 5000, 0, 39, 0, 11},
         24},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> expected(c.n);
        std::int64_t u = c.line.u, v = c.line.v;
        // u and v run on unheld, and only the texel index is clamped, so a line that starts
        // outside its region enters it at the right pixel.
        for (int k = 0; k < c.n; ++k, u += c.line.du, v += c.line.dv) {
            const int x = std::clamp(int(u >> 16), c.line.x0, c.line.x1);
            const int y = std::clamp(int(v >> 16), c.line.y0, c.line.y1);
            expected[k] = rgba(x, y, 0, 255);
        }
        for (Kernel k : kKernels) {
            if (!compose::useKernel(k)) continue;
            std::vector<std::uint32_t> out(c.n);
            // The source is passed as bytes with a pitch in bytes, 160 for 40 texels.
            compose::sampleRow(out.data(), bytes, tw * 4, c.line, c.n);
            EXPECT_EQ(out, expected) << c.what << " on " << name(k);
        }
    }
}

TEST_F(ComposeTest, AKernelThisProcessorLacksIsRefused) {
    // Scalar must be there on every processor. Choosing it first gives a known kernel that a
    // refusal has to leave in place.
    EXPECT_TRUE(compose::useKernel(Kernel::Scalar));
    EXPECT_EQ(compose::kernel(), Kernel::Scalar);
    // Where AVX2 is present the call succeeds and the inner check is skipped; TearDown then undoes
    // the switch.
    if (!compose::useKernel(Kernel::Avx2)) {
        EXPECT_EQ(compose::kernel(), Kernel::Scalar);
    }
}

}  // namespace
