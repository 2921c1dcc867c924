#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The font table (res/fonts/fonts.json): each font name the game uses mapped to installed font
// files, and a fallback chain behind them. A text is set in the first font of its chain that has
// every one of its characters (else the one that has the most), so that Korean, Japanese, Chinese
// and accented Latin all show whatever name a label asks for.
//
// Labels measure through it once a table is loaded (the game loads it at launch, headless or
// windowed alike); without a table they keep the label's width model. A name the table does not
// know, or a file that does not open, falls back along the chain with one log line.
class Fonts {
public:
    // Where each line of a text of several lines sits across the text's width.
    enum class Align { Left, Centre, Right };

    static Fonts& instance();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Reads the table (through Files). False, with a log line, when it is missing or malformed:
    // then no table is in use.
    bool loadTable(const std::string& path = "fonts/fonts.json");
    bool hasTable() const { return m_loaded; }
    // The files tried for a name, in order: its own, then the fallback chain.
    std::vector<std::string> chain(const std::string& name) const;

    // The size of a text with the real metrics: its widest line, and one line skip per line
    // ("\n" starts one); an outline adds twice its width to both. Null without a table or when
    // no font of the chain opens. Sizes are kept: labels whose text changes every frame (scores,
    // clocks) measure each of their texts once.
    //
    // A text is set in the font of its chain that shows it best; a character that font lacks is
    // taken from the first font of the chain that has it (a Korean name with an emoji), so only a
    // character no font of the chain has shows as a box.
    std::optional<Size> measure(const std::string& text, const std::string& font, float size, int outline);
    // The text as 8-bit RGBA pixels of exactly measure()'s size (rounded up), the fill over the
    // outline, its lines placed by `align`. Null where measure() is. The caller frees the surface.
    SDL_Surface* render(const std::string& text, const std::string& font, float size, Color4B color,
                        Color4B outlineColor, int outline, Align align = Align::Left);
    // Whether some font of the name's chain draws the character (a code point). True without a
    // table: then nothing is known of any font.
    bool provides(std::uint32_t c, const std::string& font);
    // The code points of UTF-8 text; a byte that starts no valid sequence counts as U+FFFD.
    static std::vector<std::uint32_t> codePoints(const std::string& s);

    // Closes every font and forgets the table (tests).
    void reset();

private:
    Fonts() = default;
    // A stretch of a line set in one font.
    struct Run {
        TTF_Font* font;
        std::string file;
        std::string text;
    };
    // A text split into lines and each line into runs, with the metrics of the fonts it uses.
    struct Layout {
        std::vector<std::vector<Run>> lines;
        std::vector<int> widths;  // of each line
        int skip = 0;             // one line's height
        int ascent = 0;           // the baseline's depth below a line's top
    };

    TTF_Font* open(const std::string& file, int points, int outline);
    // The font of the chain that shows the text best; null when none opens.
    TTF_Font* choose(const std::string& text, const std::string& name, int points, std::string* file);
    // False when no font of the chain opens.
    bool layOut(const std::string& text, const std::string& name, int points, Layout& out);
    static std::vector<std::string> lines(const std::string& text);

    bool m_loaded = false;
    bool m_ttfReady = false;
    std::string m_folder;
    std::map<std::string, std::vector<std::string>> m_names;
    std::vector<std::string> m_fallback;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_open;
    std::set<std::string> m_failed;  // files that did not open (logged once)
    std::set<std::string> m_unknown;  // names not in the table (logged once)
    std::map<std::string, std::optional<Size>> m_measured;
};

}  // namespace engine
