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

namespace engine {
namespace {

// Code points of UTF-8 text; a byte that starts no valid sequence counts as U+FFFD.
std::vector<std::uint32_t> codePoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80 ? 1 : (b >= 0xC2 && b <= 0xDF) ? 2 : (b >= 0xE0 && b <= 0xEF) ? 3
                                   : (b >= 0xF0 && b <= 0xF4) ? 4 : 0;
        bool ok = n > 0 && i + n <= s.size();
        for (std::size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::uint32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
        for (std::size_t k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

int pointsOf(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 1, 512);
}

}  // namespace

Fonts& Fonts::instance() {
    static auto* fonts = new Fonts();  // never destroyed: labels may measure at exit
    return *fonts;
}

bool Fonts::loadTable(const std::string& path) {
    reset();
    Json::Value root;
    std::string error;
    if (!readJsonFile(path, root, error)) {
        writeLog("engine: font table \"%s\": %s; labels keep the width model", path.c_str(), error.c_str());
        return false;
    }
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
    bool ok = root.isObject() && root["fonts"].isObject();
    if (!ok) error = "no \"fonts\" object";
    if (ok) {
        for (const std::string& name : root["fonts"].getMemberNames()) {
            ok = files(root["fonts"][name], "font \"" + name + "\"", m_names[name]);
            if (!ok) break;
        }
    }
    if (ok && root.isMember("fallback")) ok = files(root["fallback"], "fallback", m_fallback);
    if (!ok) {
        writeLog("engine: font table \"%s\": %s; labels keep the width model", path.c_str(), error.c_str());
        reset();
        return false;
    }
    std::size_t slash = path.rfind('/');
    m_folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    m_loaded = true;
    return true;
}

std::vector<std::string> Fonts::chain(const std::string& name) const {
    std::vector<std::string> out;
    auto it = m_names.find(name);
    if (it != m_names.end()) out = it->second;
    for (const std::string& f : m_fallback)
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    return out;
}

void Fonts::reset() {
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
    auto key = std::make_tuple(file, points, outline);
    auto it = m_open.find(key);
    if (it != m_open.end()) return it->second;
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
    if (!m_names.count(name) && m_unknown.insert(name).second)
        writeLog("engine: font \"%s\" is not in the font table; the fallback chain is used", name.c_str());
    std::vector<std::uint32_t> text32 = codePoints(text);
    TTF_Font* best = nullptr;
    std::size_t bestShown = 0;
    for (const std::string& f : chain(name)) {
        TTF_Font* font = open(f, points, 0);
        if (!font) continue;
        std::size_t shown = 0;
        for (std::uint32_t c : text32)
            if (c == '\n' || TTF_GlyphIsProvided32(font, c)) ++shown;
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
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

std::optional<Size> Fonts::measure(const std::string& text, const std::string& font, float size, int outline) {
    if (!m_loaded) return std::nullopt;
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
    std::optional<Size>& kept = m_measured[key];
    TTF_Font* f = choose(text, font, pointsOf(size), nullptr);
    if (!f) return kept = std::nullopt;
    std::vector<std::string> ls = lines(text);
    int widest = 0;
    for (const std::string& l : ls) {
        int w = 0, h = 0;
        if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    float extra = outline > 0 ? 2.0f * static_cast<float>(outline) : 0.0f;
    return kept = Size(static_cast<float>(widest) + extra,
                       static_cast<float>(TTF_FontLineSkip(f)) * static_cast<float>(ls.size()) + extra);
}

SDL_Surface* Fonts::render(const std::string& text, const std::string& font, float size, Color4B color,
                           Color4B outlineColor, int outline) {
    std::optional<Size> box = measure(text, font, size, outline);
    if (!box) return nullptr;
    std::string file;
    int points = pointsOf(size);
    TTF_Font* fill = choose(text, font, points, &file);
    TTF_Font* edge = outline > 0 ? open(file, points, outline) : nullptr;
    int w = std::max(1, static_cast<int>(std::ceil(box->width)));
    int h = std::max(1, static_cast<int>(std::ceil(box->height)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    const int skip = TTF_FontLineSkip(fill);
    const int inset = outline > 0 ? outline : 0;
    int y = 0;
    for (const std::string& l : lines(text)) {
        if (!l.empty()) {
            if (edge) {
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(edge, l.c_str(),
                                                            {outlineColor.r, outlineColor.g, outlineColor.b,
                                                             outlineColor.a})) {
                    SDL_Rect at{0, y, s->w, s->h};
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(s, nullptr, out, &at);
                    SDL_FreeSurface(s);
                }
            }
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, l.c_str(), {color.r, color.g, color.b, color.a})) {
                SDL_Rect at{inset, y + inset, s->w, s->h};
                // Lines do not overlap: without an outline the glyphs are copied as they are.
                SDL_SetSurfaceBlendMode(s, edge ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_BlitSurface(s, nullptr, out, &at);
                SDL_FreeSurface(s);
            }
        }
        y += skip;
    }
    return out;
}

}  // namespace engine
