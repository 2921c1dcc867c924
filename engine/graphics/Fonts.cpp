/*
 * Turns a font name and a UTF-8 text into metrics or pixels by cutting each line into runs, each
 * set in one font file of the name's chain. loadTable fills the names and the fallback list, and
 * without them choose and measure give up at once. measure and render both go through layOut,
 * which takes the main font from choose and the rest from open, so a drawn text and its measured
 * size rest on the same runs. Open fonts, failed files, unknown names and sizes stay cached until
 * reset, which loadTable calls first.
 */
#include "engine/graphics/Fonts.h"

#include <json/value.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/base/Files.h"
#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {
namespace {

int pointsOf(float size) {
    // Halves round away from zero, so 12.5 asks for 13 points, and 0.3 is lifted from 0 to 1.
    // measure and render both convert through here, which keeps them on the same font size.
    return std::clamp(static_cast<int>(std::lround(size)), 1, 512);
}

}  // namespace

std::vector<std::uint32_t> Fonts::codePoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        // The loop relies on a length of at least 1 at every position, bad bytes included; a zero
        // would never let it end.
        const Utf8Char c = utf8At(s, i);
        out.push_back(c.code);
        i += c.length;
    }
    return out;
}

Fonts& Fonts::instance() {
    static auto* fonts = new Fonts();  // never destroyed: labels may measure at exit
    return *fonts;
}

bool Fonts::loadTable(const std::string& path) {
    // The old table goes before the new one is read, so a failed load leaves no table rather than
    // the previous one. Font pointers obtained earlier are closed by this.
    reset();
    Json::Value root;
    std::string error;
    if (!readJsonFile(path, root, error)) {
        writeLog("engine: font table \"%s\": %s; labels keep the width model", path.c_str(), error.c_str());
        return false;
    }
    // Copies one list of file names and reports failure through the captured error. Names ahead of
    // a bad entry are already in out by then, which is why the failure path below resets again.
    auto files = [&](const Json::Value& v, const std::string& where, std::vector<std::string>& out) {
        if (!v.isArray()) {
            error = where + " is not a list of files";
            return false;
        }
        for (const Json::Value& f : v) {
            if (!f.isString() || f.asString().empty()) {
                error = where + " holds something that is not a file name";
                return false;
            }
            out.push_back(f.asString());
        }
        return true;
    };
    // The test of root comes first because JsonCpp does not allow a lookup by name on a value such
    // as an array or a number.
    bool ok = root.isObject() && root["fonts"].isObject();
    if (!ok) error = "no \"fonts\" object";
    if (ok) {
        for (const std::string& name : root["fonts"].getMemberNames()) {
            // Indexing m_names creates the entry even for an empty list, so such a name counts as
            // known and goes to the fallback chain without a log line.
            ok = files(root["fonts"][name], "font \"" + name + "\"", m_names[name]);
            if (!ok) break;
        }
    }
    // The fallback list is optional. Without it a name missing from the table has an empty chain,
    // and nothing can be set in it.
    if (ok && root.isMember("fallback")) ok = files(root["fallback"], "fallback", m_fallback);
    if (!ok) {
        writeLog("engine: font table \"%s\": %s; labels keep the width model", path.c_str(), error.c_str());
        reset();
        return false;
    }
    std::size_t slash = path.rfind('/');
    // The slash is kept so that open can simply prepend the folder: "fonts/fonts.json" gives
    // "fonts/", and a bare file name gives an empty folder.
    m_folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    m_loaded = true;
    return true;
}

std::vector<std::string> Fonts::chain(const std::string& name) const {
    std::vector<std::string> out;
    auto it = m_names.find(name);
    if (it != m_names.end()) out = it->second;
    // A file is tried once even if both lists hold it: own files a, b with fallback b, c give a,
    // b, c.
    for (const std::string& f : m_fallback)
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    return out;
}

void Fonts::reset() {
    // The map holds raw pointers, so the fonts must be closed before it is cleared. The font
    // library itself stays started, and m_ttfReady stays set with it.
    for (auto& [key, font] : m_open) TTF_CloseFont(font);
    m_open.clear();
    m_names.clear();
    m_fallback.clear();
    m_failed.clear();
    m_unknown.clear();
    m_measured.clear();
    m_folder.clear();
    m_loaded = false;
}

TTF_Font* Fonts::open(const std::string& file, int points, int outline) {
    // The outline is part of the key because TTF_SetFontOutline changes the font object itself.
    // Sharing one object between outline 0 and outline 2 would alter the fill and every width
    // measured with it.
    auto key = std::make_tuple(file, points, outline);
    auto it = m_open.find(key);
    if (it != m_open.end()) return it->second;
    // Failure is remembered by file alone, so one failed open rules the file out for further sizes
    // and outlines until reset. Sizes already open are still found above.
    if (m_failed.count(file)) return nullptr;
    if (!m_ttfReady) {
        if (TTF_Init() != 0) {
            writeLog("engine: the font library does not start: %s", TTF_GetError());
            m_failed.insert(file);
            return nullptr;
        }
        m_ttfReady = true;
    }
    // Absolute paths are installed fonts; others sit beside the table among the resources.
    std::string path = !file.empty() && file[0] == '/' ? file : Files::instance().resolve(m_folder + file);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), points);
    if (!font) {
        writeLog("engine: font file \"%s\" does not open; the next of the chain is used", file.c_str());
        m_failed.insert(file);
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    m_open.emplace(key, font);
    return font;
}

TTF_Font* Fonts::choose(const std::string& text, const std::string& name, int points, std::string* file) {
    if (!m_loaded) return nullptr;
    // insert reports true only the first time a name is added, which limits the log to one line a
    // name.
    if (!m_names.count(name) && m_unknown.insert(name).second)
        writeLog("engine: font \"%s\" is not in the font table; the fallback chain is used", name.c_str());
    std::vector<std::uint32_t> text32 = codePoints(text);
    TTF_Font* best = nullptr;
    std::size_t bestShown = 0;
    for (const std::string& f : chain(name)) {
        TTF_Font* font = open(f, points, 0);
        if (!font) continue;
        std::size_t shown = 0;
        // A line break needs no glyph, so it counts as shown; otherwise a text of several lines
        // could never reach the full count that ends the search. Repeated characters count each
        // time.
        for (std::uint32_t c : text32)
            if (c == '\n' || TTF_GlyphIsProvided32(font, c)) ++shown;
        // The first font that opens is taken even if it shows nothing, and a later one must show
        // strictly more, so ties go to the earlier file. An empty text settles on the first font
        // that opens.
        if (!best || shown > bestShown) {
            best = font;
            bestShown = shown;
            if (file) *file = f;
        }
        if (shown == text32.size()) break;
    }
    if (!best) {
        static bool logged = false;
        if (!logged) writeLog("engine: no font of the table opens; labels keep the width model");
        logged = true;
    }
    return best;
}

std::vector<std::string> Fonts::lines(const std::string& text) {
    // There is at least one line: an empty text gives one empty line, and "a\n" gives "a" and an
    // empty line. Splitting by bytes is sound because UTF-8 never uses the newline byte inside a
    // longer character.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

bool Fonts::layOut(const std::string& text, const std::string& name, int points, Layout& out) {
    std::string mainFile;
    TTF_Font* main = choose(text, name, points, &mainFile);
    if (!main) return false;
    // The fonts of the chain that open, for the characters the chosen one lacks.
    std::vector<std::pair<TTF_Font*, std::string>> others;
    // The rest of the chain is opened only when the main font first lacks a character, which
    // spares loading those files for ordinary texts.
    bool othersOpened = false;
    // The main font counts as used from the start, so even a text without characters gets a line
    // height.
    std::set<TTF_Font*> used{main};
    for (const std::string& line : lines(text)) {
        std::vector<Run>& runs = out.lines.emplace_back();
        for (std::uint32_t c : codePoints(line)) {
            TTF_Font* font = main;
            const std::string* file = &mainFile;
            if (!TTF_GlyphIsProvided32(main, c)) {
                if (!othersOpened) {
                    for (const std::string& f : chain(name))
                        if (TTF_Font* o = open(f, points, 0); o && o != main) others.emplace_back(o, f);
                    othersOpened = true;
                }
                for (const auto& [o, f] : others)
                    if (TTF_GlyphIsProvided32(o, c)) {
                        font = o;
                        file = &f;
                        break;
                    }
            }
            // A new run starts only where the font changes: "AB", an emoji from another font and
            // "C" make three runs. A character no font has stays in the main font's run.
            if (runs.empty() || runs.back().font != font) runs.push_back(Run{font, *file, {}});
            appendUtf8(runs.back().text, c);
            used.insert(font);
        }
    }
    // A line is as high as the tallest font it may use, all on one baseline.
    int descent = 0;
    // With ascents 20 and 24 and line skips 26 and 29, the ascent becomes 24, the descent 6 and
    // the skip 30, more than either font needs alone.
    for (TTF_Font* f : used) {
        out.ascent = std::max(out.ascent, TTF_FontAscent(f));
        descent = std::max(descent, TTF_FontLineSkip(f) - TTF_FontAscent(f));
    }
    out.skip = used.size() == 1 ? TTF_FontLineSkip(main) : out.ascent + descent;
    for (const std::vector<Run>& runs : out.lines) {
        int width = 0;
        for (const Run& r : runs) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h) == 0) width += w;
        }
        out.widths.push_back(width);
    }
    return true;
}

std::optional<Size> Fonts::measure(const std::string& text, const std::string& font, float size, int outline) {
    if (!m_loaded) return std::nullopt;
    // The zero bytes keep text and font name apart, so "ab" in font "c" and "a" in font "bc" get
    // different keys. The rounded points go in, so sizes 19.8 and 20.2 share an entry.
    std::string key = text;
    key += '\0';
    key += font;
    key += '\0';
    key += std::to_string(pointsOf(size));
    key += '/';
    key += std::to_string(outline);
    auto known = m_measured.find(key);
    if (known != m_measured.end()) return known->second;
    // A bound on what is kept: texts that change for ever (a clock) start it again now and then.
    if (m_measured.size() >= 4096) m_measured.clear();
    // The reference stays good through layOut, which does not touch this map. Clearing the map has
    // to come before it is taken.
    std::optional<Size>& kept = m_measured[key];
    Layout layout;
    // A failure is kept as well, so a text whose chain has no usable font is not laid out again on
    // each call.
    if (!layOut(text, font, pointsOf(size), layout)) return kept = std::nullopt;
    int widest = 0;
    for (int w : layout.widths) widest = std::max(widest, w);
    float extra = outline > 0 ? 2.0f * static_cast<float>(outline) : 0.0f;
    // A widest line of 80 and two lines of skip 30 with outline 2 give 84 by 64.
    return kept = Size(static_cast<float>(widest) + extra,
                       static_cast<float>(layout.skip) * static_cast<float>(layout.lines.size()) + extra);
}

SDL_Surface* Fonts::render(const std::string& text, const std::string& font, float size, Color4B color,
                           Color4B outlineColor, int outline, Align align) {
    const int points = pointsOf(size);
    Layout layout;
    if (!layOut(text, font, points, layout)) return nullptr;
    int widest = 0;
    for (int w : layout.widths) widest = std::max(widest, w);
    const int inset = outline > 0 ? outline : 0;
    // At least one pixel each way, so an empty text still yields a surface and null keeps meaning
    // failure.
    int w = std::max(1, widest + 2 * inset);
    int h = std::max(1, layout.skip * static_cast<int>(layout.lines.size()) + 2 * inset);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    int y = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::vector<Run>& runs = layout.lines[i];
        const int spare = widest - layout.widths[i];
        const int left = align == Align::Centre ? spare / 2 : align == Align::Right ? spare : 0;
        // The outlines of the whole line first, then the fill over them, as one font would.
        for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
            int x = left;
            for (std::size_t k = 0; k < runs.size(); ++k) {
                const Run& r = runs[k];
                // Lowers a run of smaller ascent so that baselines meet: with a line ascent of 24,
                // a font of ascent 20 starts 4 pixels down.
                const int top = y + layout.ascent - TTF_FontAscent(r.font);
                TTF_Font* f = pass == 0 ? open(r.file, points, outline) : r.font;
                const Color4B& c = pass == 0 ? outlineColor : color;
                if (SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, r.text.c_str(), {c.r, c.g, c.b, c.a}) : nullptr) {
                    // An outlined image reaches further by the outline on every side, so it is
                    // placed at x itself and the fill is moved in by that amount to sit in its
                    // middle.
                    const int shift = pass == 0 ? 0 : inset;
                    SDL_Rect at{x + shift, top + shift, s->w, s->h};
                    // Copied where nothing lies under them yet (blending onto a clear surface would
                    // darken the glyphs' soft edges); the fill over an outline and a run over its
                    // neighbour's outline are blended.
                    const bool clear = pass == 0 ? k == 0 : outline == 0;
                    SDL_SetSurfaceBlendMode(s, clear ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_BlitSurface(s, nullptr, out, &at);
                    SDL_FreeSurface(s);
                }
                // Both passes advance by the width of the font without outline, even when a run
                // drew nothing, so fill and outline stay in step with the widths from layOut.
                int rw = 0, rh = 0;
                if (TTF_SizeUTF8(r.font, r.text.c_str(), &rw, &rh) == 0) x += rw;
            }
        }
        y += layout.skip;
    }
    return out;
}

bool Fonts::provides(std::uint32_t c, const std::string& font) {
    if (!m_loaded) return true;
    // Which characters a font has does not depend on its size, so one fixed size serves for the
    // question, and the fonts stay open for the next one.
    for (const std::string& f : chain(font))
        if (TTF_Font* o = open(f, 20, 0); o && TTF_GlyphIsProvided32(o, c)) return true;
    return false;
}

}  // namespace engine
