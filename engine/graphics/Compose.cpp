/*
 * Lays rows of RGBA pixels over ARGB words, with loops of eight, four or one pixel that are meant
 * to agree bit for bit. One atomic selects the loop: it starts as the widest the processor offers,
 * useKernel may replace it, and the row functions that have a vector version read it on entry.
 * Straight-alpha sources go through blendRows and premultiplied ones through overRow, while
 * sampleRow fetches texels without changing their byte order. Both blends rest on the same rounded
 * division by 255, so a change to div255, blendPixel or over1 has to be repeated in the vector
 * code.
 */
#include "engine/graphics/Compose.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
// The GNU condition is needed for the target attribute and the processor query below. Elsewhere
// the macro is undefined, which #if reads as 0.
#define MARLOWIND_X86 1
#include <immintrin.h>
#endif

namespace engine::compose {
namespace {

// x / 255 rounded, exact for every x up to 255 * 255 (and a little beyond).
constexpr unsigned div255(unsigned x) {
    // Adding 128 rounds to nearest, and x + x / 256 stands in for the division: 127 gives 0, 128
    // gives 1, and 65025 becomes 65153, then 65407, then 255.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Such a tint multiplies each channel by one, so callers can skip the multiplication and take
// shortcuts for opaque pixels.
constexpr bool plain(Color4B t) {
    return t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
}

// Copying the bytes avoids any alignment demand on the source. On a little-endian machine the
// first byte, red, lands in the low bits, where tinted looks for it.
std::uint32_t load(const std::uint8_t* p) {
    std::uint32_t c;
    std::memcpy(&c, p, 4);
    return c;
}

// The source pixel tinted, as ARGB.
std::uint32_t tinted(std::uint32_t rgba, Color4B t) {
    unsigned r = rgba & 0xFF, g = (rgba >> 8) & 0xFF, b = (rgba >> 16) & 0xFF, a = rgba >> 24;
    if (!plain(t)) r = div255(r * t.r), g = div255(g * t.g), b = div255(b * t.b), a = div255(a * t.a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Starts at `from` so that sse2Rows can hand over the pixels left after its last block of four;
// the index counts from the row's start in both buffers.
void scalarRow(std::uint32_t* dst, const std::uint8_t* src, int from, int n, Color4B tint) {
    for (int i = from; i < n; ++i) dst[i] = blendPixel(dst[i], load(src + std::size_t(i) * 4), tint);
}

void scalarRows(std::uint32_t* dst, std::ptrdiff_t dstPitch, const std::uint8_t* src, std::ptrdiff_t srcPitch,
                int width, int height, Color4B tint) {
    for (int y = 0; y < height; ++y) scalarRow(dst + y * dstPitch, src + y * srcPitch, 0, width, tint);
}

// Scales all four premultiplied channels by the opacity, then adds what shows through of d. With o
// = 255, s = 0x80800000 over white has ia = 127: red gives 128 + 127 = 255, green and blue 127,
// alpha 255, so the result is 0xFFFF7F7F.
inline std::uint32_t over1(std::uint32_t d, std::uint32_t s, unsigned o) {
    if (o != 255) {
        s = div255((s & 0xFF) * o) | div255(((s >> 8) & 0xFF) * o) << 8 |
            div255(((s >> 16) & 0xFF) * o) << 16 | div255((s >> 24) * o) << 24;
    }
    const unsigned a = s >> 24;
    // Tested after scaling, because a faint pixel can round to clear: alpha 1 at opacity 127
    // becomes 0.
    if (a == 0) return d;
    if (a == 255) return s;
    const unsigned ia = 255 - a;
    auto mix = [&](int shift) {
        // The sum stays within 255 as long as no colour exceeds its alpha. The limit keeps a
        // source that breaks this from carrying into the neighbouring channel.
        return std::min(255u, ((s >> shift) & 0xFF) + div255(((d >> shift) & 0xFF) * ia)) << shift;
    };
    return mix(0) | mix(8) | mix(16) | mix(24);
}

void scalarOver(std::uint32_t* dst, const std::uint32_t* src, int from, int n, std::uint8_t opacity) {
    for (int i = from; i < n; ++i) dst[i] = over1(dst[i], src[i], opacity);
}

#if MARLOWIND_X86
// --- Four pixels at a time (every x86-64 has SSE2) -----------------------------------------------

inline __m128i div255x8(__m128i x) {
    // The largest product, 65025, grows to 65153 and then 65407, which still fits an unsigned
    // 16-bit lane; the shifts must therefore be logical, not arithmetic.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// RGBA bytes to ARGB words: red and blue change places.
inline __m128i toArgb(__m128i s) {
    // Only red and blue are isolated and moved by 16 bits; green and alpha already sit where ARGB
    // wants them.
    const __m128i rb = _mm_and_si128(s, _mm_set1_epi32(0x00FF00FF));
    const __m128i swapped = _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16));
    return _mm_or_si128(_mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xFF00FF00u))), swapped);
}

// Two pixels widened to 16-bit lanes (B G R A B G R A): s over d.
inline __m128i over(__m128i s, __m128i d) {
    // Copies each pixel's alpha, lane 3 of its half, into all four of its lanes.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The alpha lane takes 255 * a, so that out_a = a + out_a * (1 - a).
    const __m128i full = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    // Both products are summed before the one rounding, as in blendPixel. Their weights add up to
    // 255, so the sum is at most 65025 and the lanes cannot overflow. Alpha 0 gives back d exactly
    // and alpha 255 gives s, so mixed blocks need no special case.
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(full, a), _mm_mullo_epi16(d, ia)));
}

// Four pixels from `from` laid over `to`; t: the tint in 16-bit lanes (identity: no tint).
inline void four(std::uint32_t* to, const std::uint8_t* from, bool identity, __m128i t) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i s = toArgb(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
    auto* out = reinterpret_cast<__m128i*>(to);
    // Most pixels of a picture are wholly opaque or wholly clear; clear ones leave the surface as
    // it is under any tint.
    const __m128i a = _mm_and_si128(s, alpha);
    // The comparison fills matching lanes with ones, so 0xFFFF means that all sixteen bytes, that
    // is all four pixels, are clear.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) return;
    // Only without a tint: a tint may change the colours or lower the alpha, and then the pixels
    // can no longer be stored as they are.
    if (identity && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
        _mm_storeu_si128(out, s);
        return;
    }
    // Interleaving with zero widens bytes to 16 bits: lo holds pixels 0 and 1, hi pixels 2 and 3,
    // and the final pack puts them back in that order.
    __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
    if (!identity) lo = div255x8(_mm_mullo_epi16(lo, t)), hi = div255x8(_mm_mullo_epi16(hi, t));
    const __m128i d = _mm_loadu_si128(out);
    _mm_storeu_si128(
        out, _mm_packus_epi16(over(lo, _mm_unpacklo_epi8(d, zero)), over(hi, _mm_unpackhi_epi8(d, zero))));
}

inline __m128i tintLanes(Color4B tint) {
    // The intrinsic lists the highest lane first, so blue ends in lane 0, matching the B G R A
    // order of the widened pixels.
    return _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
}

void sse2Rows(std::uint32_t* dst, std::ptrdiff_t dstPitch, const std::uint8_t* src, std::ptrdiff_t srcPitch,
              int width, int height, Color4B tint) {
    const bool identity = plain(tint);
    const __m128i t = tintLanes(tint);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* to = dst + y * dstPitch;
        const std::uint8_t* from = src + y * srcPitch;
        int i = 0;
        // A width of 10 makes two blocks and leaves i at 8; scalarRow then finishes pixels 8 and
        // 9, so nothing past the row is touched.
        for (; i + 4 <= width; i += 4) four(to + i, from + std::size_t(i) * 4, identity, t);
        scalarRow(to, from, i, width, tint);
    }
}

// --- Eight pixels at a time ----------------------------------------------------------------------

#define MARLOWIND_AVX2 __attribute__((target("avx2")))

// The attribute enables AVX2 for single functions, not the whole build. They may run only on a
// processor that has it, which has() checks before the kernel can be chosen.
MARLOWIND_AVX2 inline __m256i div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Eight pixels read or written whole, or the first of them through a mask at a row's end (the
// lanes past it read as zero and are not written).
MARLOWIND_AVX2 inline __m256i load8(const void* p, bool whole, __m256i mask) {
    // A masked load does not access the lanes whose mask is clear, so a row may end right at the
    // end of its buffer.
    return whole ? _mm256_loadu_si256(static_cast<const __m256i*>(p))
                 : _mm256_maskload_epi32(static_cast<const int*>(p), mask);
}
// The mask must be the one used for loading, or pixels beyond the row would be overwritten with
// blended zeros.
MARLOWIND_AVX2 inline void store8(void* p, bool whole, __m256i mask, __m256i v) {
    if (whole)
        _mm256_storeu_si256(static_cast<__m256i*>(p), v);
    else
        _mm256_maskstore_epi32(static_cast<int*>(p), mask, v);
}

// The shuffles act on each 128-bit half separately, so every pixel again receives its own alpha,
// as in over.
MARLOWIND_AVX2 inline __m256i over16(__m256i s, __m256i d) {
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    const __m256i full =
        _mm256_or_si256(s, _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
    return div255x16(_mm256_add_epi16(_mm256_mullo_epi16(full, a), _mm256_mullo_epi16(d, ia)));
}

// Gives the pixels of blendPixel for the whole block without a scalar tail.
MARLOWIND_AVX2 void avx2Rows(std::uint32_t* dst, std::ptrdiff_t dstPitch, const std::uint8_t* src,
                             std::ptrdiff_t srcPitch, int width, int height, Color4B tint) {
    const bool identity = plain(tint);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // Within each pixel: R G B A to B G R A.
    const __m256i swap = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6,
                                          5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    const __m256i t = _mm256_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a,
                                       tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* to = dst + y * dstPitch;
        const std::uint8_t* from = src + y * srcPitch;
        for (int i = 0; i < width; i += 8) {
            // For a width of 11 the second pass has left = 3; comparing it with 0 to 7 sets lanes
            // 0, 1 and 2 of the mask and clears the rest.
            const int left = width - i;
            auto* out = reinterpret_cast<__m256i*>(to + i);
            const auto* in = reinterpret_cast<const __m256i*>(from + std::size_t(i) * 4);
            // The last pixels of a row (fewer than eight) are read and written through a mask.
            const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), lanes);
            // Full blocks avoid the masked instructions; their mask is all ones anyway, since left
            // exceeds each lane number.
            const bool whole = left >= 8;
            const __m256i s = _mm256_shuffle_epi8(load8(in, whole, mask), swap);
            // The lanes past the row's end count as both opaque and clear (they read as zero).
            // Clear pixels leave the surface as it is under any tint.
            const __m256i a = _mm256_and_si256(s, alpha);
            // All 32 byte flags set read as -1 in a signed int.
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
            // The inverted mask fills the lanes past the end with ones, so a short opaque tail can
            // take the plain store as well.
            if (identity &&
                _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi32(a, alpha), ~mask)) == -1) {
                store8(out, whole, mask, s);
                continue;
            }
            // Unpacking and packing work within each half, so the pixels come back in order.
            __m256i lo = _mm256_unpacklo_epi8(s, zero), hi = _mm256_unpackhi_epi8(s, zero);
            if (!identity)
                lo = div255x16(_mm256_mullo_epi16(lo, t)), hi = div255x16(_mm256_mullo_epi16(hi, t));
            const __m256i d = load8(out, whole, mask);
            // The blended lanes are already within 0 to 255, so the saturating pack only narrows
            // them.
            const __m256i r = _mm256_packus_epi16(over16(lo, _mm256_unpacklo_epi8(d, zero)),
                                                  over16(hi, _mm256_unpackhi_epi8(d, zero)));
            store8(out, whole, mask, r);
        }
    }
}

// Premultiplied pixels over the surface, eight at a time.
MARLOWIND_AVX2 void avx2Over(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t opacity) {
    // Follows over1 step by step. Sources must be premultiplied, with no colour above its alpha: a
    // clear pixel in a mixed block is still added to d, and leaves it alone only because its
    // colours are zero.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i o = _mm256_set1_epi16(opacity);
    const __m256i full = _mm256_set1_epi16(255);
    // At full opacity the scaling would change nothing; only then does an opaque source pixel stay
    // opaque and qualify for the direct store.
    const bool plainOpacity = opacity == 255;
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int i = 0; i < n; i += 8) {
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        const auto* in = reinterpret_cast<const __m256i*>(src + i);
        // The last pixels of a row (fewer than eight) are read and written through a mask; the
        // lanes past the end read as clear.
        const bool whole = n - i >= 8;
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
        const __m256i s = load8(in, whole, mask);
        const __m256i a = _mm256_and_si256(s, alpha);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
        if (plainOpacity &&
            _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi32(a, alpha), ~mask)) == -1) {
            store8(out, whole, mask, s);
            continue;
        }
        __m256i lo = _mm256_unpacklo_epi8(s, zero), hi = _mm256_unpackhi_epi8(s, zero);
        // Alpha is scaled together with the colours, and this must happen before the inverse alpha
        // is taken from the lanes below.
        if (!plainOpacity)
            lo = div255x16(_mm256_mullo_epi16(lo, o)), hi = div255x16(_mm256_mullo_epi16(hi, o));
        const __m256i ialo =
            _mm256_sub_epi16(full, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lo, 0xFF), 0xFF));
        const __m256i iahi =
            _mm256_sub_epi16(full, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(hi, 0xFF), 0xFF));
        const __m256i d = load8(out, whole, mask);
        // Only the surface is multiplied and rounded here; the source already carries its alpha.
        // Using over16 instead would apply that alpha twice.
        const __m256i dlo = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ialo));
        const __m256i dhi = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), iahi));
        // Two bytes add up to at most 510, which fits the lane, and the pack then limits it to 255
        // as std::min does in over1.
        const __m256i r = _mm256_packus_epi16(_mm256_add_epi16(lo, dlo), _mm256_add_epi16(hi, dhi));
        store8(out, whole, mask, r);
    }
}

// Reorders the bytes and carries alpha over as it is, without looking at the surface.
MARLOWIND_AVX2 void avx2Copy(std::uint32_t* dst, const std::uint8_t* src, int n) {
    const __m256i swap = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6,
                                          5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(dst + i),
            _mm256_shuffle_epi8(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + std::size_t(i) * 4)), swap));
    // The remaining one to seven pixels go through a mask, so neither buffer is touched past n.
    if (i < n) {
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
        const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + std::size_t(i) * 4), mask);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), mask, _mm256_shuffle_epi8(s, swap));
    }
}

// Eight texels at a time, by gathering: coordinates in 32-bit lanes (the caller keeps them in range).
MARLOWIND_AVX2 void avx2Sample(std::uint32_t* out, const std::uint8_t* texels, std::ptrdiff_t stride,
                               const Line& line, int n) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i du = _mm256_set1_epi32(static_cast<int>(line.du)),
                  dv = _mm256_set1_epi32(static_cast<int>(line.dv));
    // Lane j starts at u + j * du, so the eight lanes hold the coordinates of the first eight
    // output pixels.
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(line.u)), _mm256_mullo_epi32(steps, du));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(line.v)), _mm256_mullo_epi32(steps, dv));
    // A shift by 3 multiplies by eight, the distance from one block to the next.
    const __m256i du8 = _mm256_slli_epi32(du, 3), dv8 = _mm256_slli_epi32(dv, 3);
    const __m256i x0 = _mm256_set1_epi32(line.x0), x1 = _mm256_set1_epi32(line.x1);
    const __m256i y0 = _mm256_set1_epi32(line.y0), y1 = _mm256_set1_epi32(line.y1);
    // Indices count 4-byte texels, not bytes, so the stride has to be a multiple of four.
    const __m256i words = _mm256_set1_epi32(static_cast<int>(stride / 4));
    const int* base = reinterpret_cast<const int*>(texels);
    // A line that steps about a texel a pixel (a ripple moving a picture a little, a picture at
    // nearly its own size) mostly reads eight texels side by side on one row: those are loaded
    // at once instead of gathered.
    const bool abreast = line.du > 57344 && line.du < 74752 && line.dv > -8192 && line.dv < 8192;
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        // The arithmetic shift rounds down, so a coordinate just left of the picture becomes -1
        // rather than 0 before it is held to the range.
        const __m256i x = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(u, 16), x0), x1);
        const __m256i y = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(v, 16), y0), y1);
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(y, words), x);
        __m256i texel;
        // The limits allow du from 0.875 to about 1.14 and dv within 0.125 of zero, in 65536ths.
        // Over the seven steps of a block the drift stays below one texel, so a side-by-side run
        // is likely but still has to be checked.
        if (abreast) {
            const __m256i first = _mm256_broadcastd_epi32(_mm256_castsi256_si128(at));
            // Compares all eight indices with first + 0 to 7. Coordinates held at an edge repeat
            // an index and fail this, so the direct load reads exactly the texels a gather would.
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(at, _mm256_add_epi32(first, steps))) == -1)
                texel = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + _mm256_cvtsi256_si32(at)));
            else
                texel = _mm256_i32gather_epi32(base, at, 4);
        } else {
            texel = _mm256_i32gather_epi32(base, at, 4);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), texel);
        u = _mm256_add_epi32(u, du8);
        v = _mm256_add_epi32(v, dv8);
    }
    // u and v have already moved on to pixel k, so the lanes hold the coordinates of the rest, at
    // most seven. The aligned stores need the 32-byte alignment.
    alignas(32) std::int32_t us[8], vs[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(us), u);
    _mm256_store_si256(reinterpret_cast<__m256i*>(vs), v);
    for (int j = 0; k < n; ++k, ++j) {
        const int x = std::clamp(us[j] >> 16, line.x0, line.x1),
                  y = std::clamp(vs[j] >> 16, line.y0, line.y1);
        std::memcpy(&out[k], texels + y * stride + std::ptrdiff_t(x) * 4, 4);
    }
}

bool has(Kernel k) {
    if (k == Kernel::Avx2) {
        // A static initialiser elsewhere may ask for the kernel early, and the query below needs
        // the processor data filled in.
        __builtin_cpu_init();  // in case this runs before the library's own start-up
        return __builtin_cpu_supports("avx2");
    }
    // Scalar code runs anywhere, and SSE2 belongs to x86-64 itself.
    return true;
}
#else
// Refusing the vector kernels here makes best() fall through to Scalar and useKernel reject them.
bool has(Kernel k) {
    return k == Kernel::Scalar;
}
#endif

Kernel best() {
    if (has(Kernel::Avx2)) return Kernel::Avx2;
    if (has(Kernel::Sse2)) return Kernel::Sse2;
    return Kernel::Scalar;
}

// The local static is set up once, on first use, even with several threads. Relaxed access is
// enough because the value guards no other data and each kernel gives the same pixels.
std::atomic<Kernel>& chosen() {
    static std::atomic<Kernel> k{best()};
    return k;
}

}  // namespace

// Half-transparent white (alpha 128) over opaque black: each colour is div255(255 * 128 + 0 * 127)
// = 128 and alpha is div255(255 * 128 + 255 * 127) = 255, giving 0xFF808080.
std::uint32_t blendPixel(std::uint32_t dst, std::uint32_t rgba, Color4B tint) {
    const std::uint32_t s = tinted(rgba, tint);
    const unsigned a = s >> 24;
    // The two early returns give what the formula would, so the vector code may blend such pixels
    // in the ordinary way.
    if (a == 0) return dst;
    if (a == 255) return s;
    const unsigned ia = 255 - a;
    auto mix = [&](int shift, unsigned from) {
        return div255(from * a + ((dst >> shift) & 0xFF) * ia) << shift;
    };
    // Alpha takes 255 in place of a source colour, which turns the shared formula into a + out_a *
    // (1 - a).
    return mix(24, 255) | mix(16, (s >> 16) & 0xFF) | mix(8, (s >> 8) & 0xFF) | mix(0, s & 0xFF);
}

void blendRows(std::uint32_t* dst, std::ptrdiff_t dstPitch, const void* src, std::ptrdiff_t srcPitch,
               int width, int height, Color4B tint) {
    // A tint with alpha 0 makes each source pixel clear, so the surface would stay as it is.
    if (width <= 0 || height <= 0 || tint.a == 0) return;
    const auto* from = static_cast<const std::uint8_t*>(src);
    // Read once per call, so a whole block is drawn by one kernel even if another is chosen
    // meanwhile.
    switch (chosen().load(std::memory_order_relaxed)) {
#if MARLOWIND_X86
        case Kernel::Avx2:
            avx2Rows(dst, dstPitch, from, srcPitch, width, height, tint);
            return;
        case Kernel::Sse2:
            sse2Rows(dst, dstPitch, from, srcPitch, width, height, tint);
            return;
#endif
        default:
            scalarRows(dst, dstPitch, from, srcPitch, width, height, tint);
    }
}

void sampleRow(std::uint32_t* out, const std::uint8_t* texels, std::ptrdiff_t stride, const Line& line,
               int n) {
    if (n <= 0) return;
#if MARLOWIND_X86
    // 32-bit lanes hold every coordinate of a picture under 16384 pixels a side, on the whole line.
    constexpr std::int64_t kLimit = std::int64_t(1) << 30;
    // A coordinate changes steadily along the line, so checking the start and the point after n
    // steps covers all the pixels between.
    auto fits = [&](std::int64_t a, std::int64_t d) {
        const std::int64_t b = a + d * n;
        return a > -kLimit && a < kLimit && b > -kLimit && b < kLimit;
    };
    // The size limits keep y * words below 2^28, well inside a signed 32-bit lane. Lines that do
    // not fit take the 64-bit loop below.
    if (chosen().load(std::memory_order_relaxed) == Kernel::Avx2 && stride / 4 < 16384 && line.y1 < 16384 &&
        fits(line.u, line.du) && fits(line.v, line.dv)) {
        avx2Sample(out, texels, stride, line, n);
        return;
    }
#endif
    std::int64_t u = line.u, v = line.v;
    // In 16.16 fixed point, u = 98304 is 1.5 and picks texel 1. The four bytes are copied
    // unswapped, so the output is still RGBA and can serve as a source for blendRow.
    for (int k = 0; k < n; ++k, u += line.du, v += line.dv) {
        const int x = std::clamp(static_cast<int>(u >> 16), line.x0, line.x1);
        const int y = std::clamp(static_cast<int>(v >> 16), line.y0, line.y1);
        std::memcpy(&out[k], texels + y * stride + std::ptrdiff_t(x) * 4, 4);
    }
}

std::uint32_t overPixel(std::uint32_t dst, std::uint32_t src, std::uint8_t opacity) {
    return over1(dst, src, opacity);
}

void overRow(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t opacity) {
    // Opacity 0 would scale each source pixel to clear, so the row is left alone.
    if (n <= 0 || opacity == 0) return;
#if MARLOWIND_X86
    // There is no four-pixel version of this loop: with Sse2 chosen, the scalar one runs.
    if (chosen().load(std::memory_order_relaxed) == Kernel::Avx2) {
        avx2Over(dst, src, n, opacity);
        return;
    }
#endif
    scalarOver(dst, src, 0, n, opacity);
}

void copyRow(std::uint32_t* dst, const void* src, int n) {
    if (n <= 0) return;
    const auto* from = static_cast<const std::uint8_t*>(src);
#if MARLOWIND_X86
    if (chosen().load(std::memory_order_relaxed) == Kernel::Avx2) {
        avx2Copy(dst, from, n);
        return;
    }
#endif
    // The white tint skips the multiplication, so only the channel order changes.
    for (int i = 0; i < n; ++i) dst[i] = tinted(load(from + std::size_t(i) * 4), Color4B(255, 255, 255, 255));
}

void tintRow(std::uint32_t* dst, const void* src, int n, Color4B tint) {
    const auto* from = static_cast<const std::uint8_t*>(src);
    // Clear pixels are written too, unlike in blendRow, so whatever dst held before is replaced. A
    // count of zero or less writes nothing.
    for (int i = 0; i < n; ++i) dst[i] = tinted(load(from + std::size_t(i) * 4), tint);
}

Kernel kernel() {
    return chosen().load(std::memory_order_relaxed);
}

bool useKernel(Kernel k) {
    // Checked before the store, so the atomic cannot come to hold a kernel whose instructions the
    // processor lacks.
    if (!has(k)) return false;
    chosen().store(k, std::memory_order_relaxed);
    return true;
}

}  // namespace engine::compose
