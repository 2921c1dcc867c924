#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Color.h"

// Rows of pixels laid over the offscreen surface by the renderer itself. SDL's software blitter
// spends about thirteen instructions a pixel on an alpha copy; a busy screen lays over a million
// pixels a frame, so the offscreen renderer composes its pictures here, four or eight at a time.
//
// Sources are pictures as the engine keeps them: RGBA bytes, straight alpha. The output is the
// surface's own format: ARGB words. The arithmetic is SDL's "blend" with colour and alpha
// modulation, rounded rather than cut: the tint multiplies the source first, then
//   out = src * a + out * (1 - a)  on each colour,  out_a = a + out_a * (1 - a).
// Every kernel gives the same pixels as blendPixel.
namespace engine::compose {

// Lays a block of `width` x `height` source pixels over dst, each tinted first (white and opaque:
// no tint). Pitches: dst in words, src in bytes.
void blendRows(std::uint32_t* dst, std::ptrdiff_t dstPitch, const void* src, std::ptrdiff_t srcPitch,
               int width, int height, Color4B tint);

inline void blendRow(std::uint32_t* dst, const void* src, int n, Color4B tint) {
    blendRows(dst, 0, src, 0, n, 1, tint);
}

// Nearest texels along a line of a picture (RGBA bytes, `stride` bytes a row): texel k is at
// (u + k du, v + k dv) in 16.16 fixed point, each coordinate held within [x0, x1] and [y0, y1].
struct Line {
    std::int64_t u, v, du, dv;
    int x0, x1, y0, y1;
};
void sampleRow(std::uint32_t* out, const std::uint8_t* texels, std::ptrdiff_t stride, const Line& line,
               int n);

// Writes n source pixels to dst tinted, without blending (a picture made to be copied later).
void tintRow(std::uint32_t* dst, const void* src, int n, Color4B tint);

// Writes n wholly opaque source pixels to dst: what blendRow gives for them untinted, without
// looking at their alpha.
void copyRow(std::uint32_t* dst, const void* src, int n);

// One pixel of blendRows, the reference the kernels keep to.
std::uint32_t blendPixel(std::uint32_t dst, std::uint32_t rgba, Color4B tint);

// A picture composed off the surface is laid over it: blending onto a clear picture leaves its
// colours already multiplied by their alpha (ARGB words, premultiplied), so it goes over as
//   out = src * o + out * (1 - a * o)  on every channel,  o the opacity.
void overRow(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t opacity);
// One pixel of overRow, the reference.
std::uint32_t overPixel(std::uint32_t dst, std::uint32_t src, std::uint8_t opacity);

// The kernel blendRows runs: the widest this processor has, unless one is chosen (tests and
// benchmarks compare them). Choosing one the processor lacks returns false and changes nothing.
enum class Kernel { Scalar, Sse2, Avx2 };
Kernel kernel();
bool useKernel(Kernel k);

}  // namespace engine::compose
