/*
 * Writes a map as one line of text and reads such text back. Both reading modes hand their pieces
 * to addPiece, which splits them and fills the map. Nothing is escaped, so the cut mode decides
 * which values survive: "{a=x y}" gives "x y" by pairs, but "x" plus "y" under an empty key when
 * cut at blanks.
 */
#include "kesto/ObjectDataText.h"

#include <string_view>

namespace Kesto {
namespace {

void addPiece(TextMap& map, std::string_view piece) {
    // The blank after each comma yields an empty piece in the every-character mode, which is
    // dropped here.
    if (piece.empty()) return;
    std::size_t eq = piece.find('=');
    if (eq == std::string_view::npos)
        map.emplace(std::string(), std::string(piece));
    else
        map.emplace(std::string(piece.substr(0, eq)), std::string(piece.substr(eq + 1)));
}

}  // namespace

std::string writeObjectDataText(const TextMap& map) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) out += ", ";
        first = false;
        out += key;
        out += '=';
        out += value;
    }
    out += '}';
    return out;
}

TextMap readObjectDataText(const std::string& text, ObjectDataCut cut) {
    TextMap map;
    if (text.size() < 2) return map;
    std::string_view inner(text.data() + 1, text.size() - 2);
    std::size_t start = 0;
    if (cut == ObjectDataCut::EveryCommaAndBlank) {
        // Runs one step past the end so that the last piece, which has no separator after it, is
        // added too.
        for (std::size_t i = 0; i <= inner.size(); ++i) {
            if (i == inner.size() || inner[i] == ',' || inner[i] == ' ') {
                addPiece(map, inner.substr(start, i - start));
                start = i + 1;
            }
        }
    } else {
        while (start <= inner.size()) {
            std::size_t at = inner.find(", ", start);
            if (at == std::string_view::npos) {
                addPiece(map, inner.substr(start));
                break;
            }
            addPiece(map, inner.substr(start, at - start));
            start = at + 2;
        }
    }
    return map;
}

}  // namespace Kesto
