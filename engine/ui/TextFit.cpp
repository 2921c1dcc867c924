#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/Utf8.h"

namespace engine {
namespace {

struct Char {
    std::uint32_t code;
    std::string bytes;
};

std::vector<Char> characters(const std::string& s) {
    std::vector<Char> out;
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char c = utf8At(s, i);
        out.push_back(Char{c.code, s.substr(i, c.length)});
        i += c.length;
    }
    return out;
}

// Chinese and Japanese characters, written without blanks: a line may break beside each one.
bool breaksAround(std::uint32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that closes (no line starts with it) or opens (no line ends with it).
bool closes(std::uint32_t c) {
    static const std::u32string kClosing = U"、。，．！？）」』】〉》〕］｝：；・ー々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!),.:;?]}%";
    return kClosing.find(static_cast<char32_t>(c)) != std::u32string::npos;
}
bool opens(std::uint32_t c) {
    static const std::u32string kOpening = U"（「『【〈《〔［｛([{¿¡";
    return kOpening.find(static_cast<char32_t>(c)) != std::u32string::npos;
}

// The line cut into the pieces between which it may break; a blank stays at the end of the piece
// before it.
std::vector<std::string> pieces(const std::string& line) {
    std::vector<Char> cs = characters(line);
    std::vector<std::string> out;
    std::string current;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        current += cs[i].bytes;
        if (i + 1 == cs.size()) break;
        const std::uint32_t here = cs[i].code, next = cs[i + 1].code;
        bool cut = here == ' ' ? next != ' ' : next != ' ' && (breaksAround(here) || breaksAround(next));
        if (cut && (closes(next) || opens(here))) cut = false;
        if (cut) {
            out.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) out.push_back(current);
    return out;
}

std::string trimEnd(const std::string& s) {
    std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

bool fitsIn(const std::string& text, float fontSize, Size box, const TextMeasure& measure) {
    Size s = measure(text, fontSize);
    return s.width <= box.width && (box.height <= 0 || s.height <= box.height);
}

}  // namespace

std::string wrapText(const std::string& text, float fontSize, float width, const TextMeasure& measure) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string current;
        for (const std::string& piece : pieces(line)) {
            const std::string joined = current + piece;
            if (!trimEnd(current).empty() && measure(trimEnd(joined), fontSize).width > width) {
                out += trimEnd(current) + "\n";
                current = piece;
            } else {
                current = joined;
            }
        }
        out += trimEnd(current);
        if (end == std::string::npos) break;
        out += "\n";
        start = end + 1;
    }
    return out;
}

FittedText fitText(const std::string& text, float fontSize, Size box, const TextMeasure& measure) {
    if (box.width <= 0 || text.empty() || fitsIn(text, fontSize, box, measure)) return {text, fontSize};
    const bool mayWrap = box.height > 0;
    // The text as it is shown at a size, or empty when it does not fit at that size.
    auto at = [&](float size, std::string& shown) {
        if (fitsIn(text, size, box, measure)) {
            shown = text;
            return true;
        }
        if (!mayWrap) return false;
        shown = wrapText(text, size, box.width, measure);
        return fitsIn(shown, size, box, measure);
    };
    std::string shown;
    if (at(fontSize, shown)) return {shown, fontSize};
    // Fonts come in whole points: the largest whole size from half the label's own up that fits.
    int lo = static_cast<int>(std::ceil(fontSize / 2)), hi = static_cast<int>(std::ceil(fontSize)) - 1;
    lo = std::max(lo, 1);
    FittedText best{mayWrap ? wrapText(text, static_cast<float>(lo), box.width, measure) : text,
                    static_cast<float>(lo)};
    while (lo <= hi) {
        const int mid = (lo + hi + 1) / 2;
        if (at(static_cast<float>(mid), shown)) {
            best = {shown, static_cast<float>(mid)};
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine
