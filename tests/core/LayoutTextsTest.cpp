// Every layout the game opens, read as a player reads it: no label in English only, and in each of
// the five languages no label outside its box. The rules are in docs/layout-format.md ("Texts a
// player reads"); a new screen's layout is walked as soon as it is under res/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/CBasicUtil.h"
#include "core/CGlobalData.h"
#include "engine/base/Files.h"
#include "engine/base/Utf8.h"
#include "engine/graphics/Fonts.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr const char* kLanguages[] = {"ko", "en", "es", "jp", "cn"};

// Every layout under res/ but res/test/, a tester's own that nothing in the game opens.
std::vector<std::string> GameLayouts(const std::string& res) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(res)) {
        if (entry.path().extension() != ".csb") continue;
        std::string path = std::filesystem::relative(entry.path(), res).generic_string();
        if (path.rfind("test/", 0) == 0) continue;
        out.push_back(path);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A text a player reads as words: a letter of any script. Digits, blanks, punctuation and symbols
// ("0", "x10", "-", "%") are not.
bool HasWords(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const engine::Utf8Char c = engine::utf8At(text, i);
        i += c.length;
        const std::uint32_t u = c.code;
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
        if (u < 0x80 || (u >= 0xA0 && u <= 0xBF) || u == 0xD7 || u == 0xF7 || (u >= 0x2000 && u <= 0x2BFF) ||
            (u >= 0x3000 && u <= 0x3003) || (u >= 0xFF01 && u <= 0xFF0F))
            continue;
        return true;
    }
    return false;
}

std::string PathOf(const engine::Node* node) {
    std::string path = node->name();
    for (const engine::Node* p = node->parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

void Walk(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    for (engine::Node* child : node->children()) {
        visit(child);
        Walk(child, visit);
    }
}

// A rectangle of a node's own space as it lies on the screen.
engine::Rect OnScreen(const engine::Node* node, const engine::Rect& local) {
    const engine::Vec2 corners[4] = {
        node->toWorld(local.origin), node->toWorld(engine::Vec2(local.maxX(), local.minY())),
        node->toWorld(engine::Vec2(local.minX(), local.maxY())), node->toWorld(engine::Vec2(local.maxX(), local.maxY()))};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}
engine::Rect OnScreen(const engine::Node* node) {
    return OnScreen(node, engine::Rect(engine::Vec2(), node->size()));
}

constexpr float kSlack = 1.0f;  // a pixel of rounding

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() - kSlack && b.minX() < a.maxX() - kSlack && a.minY() < b.maxY() - kSlack &&
           b.minY() < a.maxY() - kSlack;
}
std::string Describe(const engine::Rect& r) {
    char out[96];
    std::snprintf(out, sizeof out, "(%.0f, %.0f)-(%.0f, %.0f)", r.minX(), r.minY(), r.maxX(), r.maxY());
    return out;
}

// What a label may not run under: the buttons, check boxes, fields and digits beside it. (Labels
// may lie over each other: a timeline shows the pages of a tutorial in turn at one place.)
bool Blocks(const engine::Node* n) {
    return n->isVisible() && (dynamic_cast<const engine::DigitLabel*>(n) || dynamic_cast<const engine::Button*>(n) ||
                              dynamic_cast<const engine::CheckBox*>(n) || dynamic_cast<const engine::TextField*>(n));
}

class LayoutTexts : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        res = sourceDir() + "/res";
        engine::Files::instance().addSearchDir(res);
        g = G_Data();
        for (const char* lang : kLanguages) {
            g->LanguageCode = lang;
            g->Load_Language();
            tables[lang] = g->LangText;
        }
        layouts = GameLayouts(res);
        ASSERT_GT(layouts.size(), 30u);
    }
    // The layout as a screen shows it in the language: loaded under a screen, its texts applied.
    engine::Node* Show(const std::string& layout, const char* lang) {
        g->LanguageCode = lang;
        g->LanguageIdx = static_cast<unsigned char>(CGlobalData::GetLanguageCode2(lang));
        g->LangText = tables[lang];
        engine::Node* screen = engine::Node::create();
        engine::Node* root = engine::LayoutLoader::load(layout);
        if (root == nullptr) return nullptr;
        screen->addChild(root);
        CBasicUtil().LayerTextChange(screen);
        return root;
    }
    bool InEveryTable(int id) {
        for (const char* lang : kLanguages) {
            auto text = tables[lang].find(id);
            if (text == tables[lang].end() || text->second.empty()) return false;
        }
        return true;
    }

    std::string res;
    CGlobalData* g = nullptr;
    std::map<std::string, std::map<int, std::string>> tables;
    std::vector<std::string> layouts;
};

// A label with words is a "Label" with a text id of the table (so it reads in every language) or
// tagged 5000 (the same in every language, a language's own name, the game's name; or a text its
// screen fills in); a field shows its placeholder from its text id.
TEST_F(LayoutTexts, EveryTextAPlayerReadsComesFromTheTextTable) {
    std::vector<std::string> faults;
    for (const std::string& layout : layouts) {
        engine::Node* root = Show(layout, "en");
        ASSERT_NE(root, nullptr) << layout;
        Walk(root, [&](engine::Node* n) {
            const int tag = n->tag();
            const bool textId = tag >= 1000 && tag <= 2999;
            std::string text;
            bool named = true;
            if (auto* label = dynamic_cast<engine::Label*>(n)) {
                if (tag == 5000) return;  // the same in every language, or filled in by its screen
                text = label->text();
                named = n->name().rfind("Label", 0) == 0;
            } else if (auto* field = dynamic_cast<engine::TextField*>(n)) {
                text = field->placeholder();
            } else {
                return;
            }
            if (!HasWords(text) && !(named && textId)) return;
            if (!textId)
                faults.push_back(layout + ": " + PathOf(n) + " \"" + text +
                                 "\": give it its text id as its tag (1000-2999), or 5000 when its screen fills it in "
                                 "or it is the same in every language");
            else if (!named)
                faults.push_back(layout + ": " + PathOf(n) + " \"" + text +
                                 "\": a label with a text id has a name that begins with \"Label\"");
            else if (!InEveryTable(tag))
                faults.push_back(layout + ": " + PathOf(n) + ": text " + std::to_string(tag) +
                                 " is missing in a language");
        });
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// With the game's fonts, in each language: a label's text lies inside its box when it has one,
// inside the nearest node with a size that holds its position, and under none of the buttons, check boxes,
// fields and digits beside it or beside its parent (those a screen shows in turn at one place are
// hidden in the layout until the screen shows one).
TEST_F(LayoutTexts, EveryLabelKeepsInsideItsBoxInEveryLanguage) {
    ASSERT_TRUE(engine::Fonts::instance().loadTable());
    std::vector<std::string> faults;
    for (const char* lang : kLanguages) {
        for (const std::string& layout : layouts) {
            engine::Node* root = Show(layout, lang);
            ASSERT_NE(root, nullptr) << layout;
            Walk(root, [&](engine::Node* n) {
                if (auto* field = dynamic_cast<engine::TextField*>(n)) {
                    // Its placeholder, in the language's font as the game sets it, fits the field.
                    auto text = tables[lang].find(field->tag());
                    if (text == tables[lang].end() || text->second.empty()) return;
                    std::optional<engine::Size> size = engine::Fonts::instance().measure(
                        text->second, CBasicUtil::GetLanguageFont(lang), field->fontSize(), 0);
                    if (size && size->width > field->size().width)
                        faults.push_back(std::string(lang) + " " + layout + ": " + PathOf(n) + " placeholder \"" +
                                         text->second + "\" is wider than the field");
                    return;
                }
                auto* label = dynamic_cast<engine::Label*>(n);
                if (label == nullptr || label->shownText().empty()) return;
                const std::string where = std::string(lang) + " " + layout + ": " + PathOf(n) + " \"" +
                                          label->shownText() + "\" " ;
                const engine::Rect text = OnScreen(label);
                engine::Rect bound = text;
                if (label->hasBox()) {
                    const engine::Size box = label->box(), size = label->size();
                    const engine::Vec2 a = label->anchor();
                    bound = OnScreen(label, engine::Rect(a.x * (size.width - box.width),
                                                         a.y * (size.height - box.height), box.width, box.height));
                    if (!Inside(text, bound))
                        faults.push_back(where + Describe(text) + " does not fit its box " + Describe(bound));
                }
                // A label placed outside its parent on purpose (a prompt under a banner) hangs free.
                const engine::Node* holder = label->parent();
                while (holder && holder->parent() && (holder->size().width <= 0 || holder->size().height <= 0))
                    holder = holder->parent();
                const engine::Vec2 at = label->toWorld(engine::Vec2(label->anchor().x * label->size().width,
                                                                    label->anchor().y * label->size().height));
                if (holder && holder->size().width > 0 && holder->size().height > 0 &&
                    OnScreen(holder).contains(at) && !Inside(bound, OnScreen(holder)))
                    faults.push_back(where + Describe(bound) + " is outside " + holder->name() + " " +
                                     Describe(OnScreen(holder)));
                // Beside it: what shares its parent, and what shares the parent's (a check box
                // beside the panel the label is on).
                std::vector<engine::Node*> beside = label->parent()->children();
                if (const engine::Node* up = label->parent()->parent())
                    for (engine::Node* n : up->children())
                        if (n != label->parent()) beside.push_back(n);
                for (engine::Node* other : beside) {
                    if (other == label || !Blocks(other)) continue;
                    if (Overlap(text, OnScreen(other)))
                        faults.push_back(where + Describe(text) + " runs under " + other->name() + " " +
                                         Describe(OnScreen(other)));
                }
            });
        }
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
