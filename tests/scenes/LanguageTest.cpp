/*
 * Runs the first run's language popup by taps and checks the language, the consents and what OK
 * leaves behind in the tables, the settings file and the running scene. Open sets the language and
 * its texts before it creates the popup, and the widget helpers then search below that popup. The
 * popup has no opener to report to, so the tests look at the layer's children and the running
 * scene instead. OK replaces the whole scene, so a test that goes on afterwards has to build a new
 * screen first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/input/Input.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"
#include "platform/JavaClasses.h"
#include "platform/Settings.h"
#include "scenes/CPopupLanguage.h"
#include "tests/support/GameHarness.h"

namespace {

// The first run's language popup over a screen that stands where the logo does: opaque black, no
// opener name.
class Language : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        LoadStartupSpriteSheets();
        g = G_Data();
        NewScreen();
    }
    // A scene of its own for the popup; one started over a running scene takes over at the next
    // frame.
    void NewScreen() {
        startScene();
        // Without this frame a scene started over a running one would not have taken over yet, and
        // runningScene would still return the old one, so the new layer would be added to the
        // wrong scene.
        tick();
        scene = engine::Runtime::instance().runningScene();
        logo = engine::Layer::create();
        scene->addChild(logo);
    }
    // The index and the code are separate arguments because a device can give a pair that does not
    // match, such as index 0 with "fr". Load_Language runs before the popup is created so that its
    // first texts are in that language. The wait at the end covers the opening bounce.
    CPopupLanguage* Open(int languageIdx, const char* code) {
        g->LanguageIdx = static_cast<unsigned char>(languageIdx);
        g->LanguageCode = code;
        g->Load_Language();
        popup = CPopupLanguage::createScene();
        if (popup == nullptr) return nullptr;
        popup->SetBKColor(engine::Color4B(0, 0, 0, 255));
        popup->SetCreate("", 0, CPopupLanguage::kTag);
        logo->addChild(popup, CPopupFrame::kPopupZ, CPopupLanguage::kTag);
        advance(0.3);
        return popup;
    }
    engine::Node* W(const char* path) { return find(popup->GetBase(), path); }
    // A box that is missing, or is no check box, counts as unticked.
    bool Ticked(const char* name) {
        auto* box = dynamic_cast<engine::CheckBox*>(W(name));
        return box != nullptr && box->isSelected();
    }
    // The language boxes ticked, as their names.
    std::vector<std::string> LanguagesTicked() {
        // Collected in a fixed order, so results compare directly. Two boxes ticked at once would
        // give two names, which is how the tests notice a choice that is not exclusive.
        std::vector<std::string> on;
        for (const char* name : {"CB_Kor", "CB_En", "CB_Jp"})
            if (Ticked(name)) on.push_back(name);
        return on;
    }
    // The button is hidden, not removed, so finding it is not enough; a missing one counts as
    // hidden.
    bool OkShown() { return W("Btn_ok") != nullptr && W("Btn_ok")->isVisible(); }
    std::string Text(const char* path) {
        auto* label = dynamic_cast<engine::Label*>(W(path));
        return label ? label->text() : "";
    }
    std::string Font(const char* path) {
        auto* label = dynamic_cast<engine::Label*>(W(path));
        return label ? label->font() : "";
    }
    // The taps toggle, so this agrees only when both boxes start unticked. The wait gives the
    // popup's regular check time to show OK.
    void Agree() {
        tapOn(W("CB_Ser"));
        tapOn(W("CB_Private"));
        advance(0.1);
    }

    CGlobalData* g = nullptr;
    engine::Scene* scene = nullptr;
    engine::Layer* logo = nullptr;
    CPopupLanguage* popup = nullptr;
};

TEST_F(Language, OpensWithTheDeviceLanguageTickedAndNoConsent) {
    struct Case {
        int language;
        const char* code;
        std::vector<std::string> ticked;
    } cases[] = {
        {0, "ko", {"CB_Kor"}}, {1, "en", {"CB_En"}},
        {3, "jp", {"CB_Jp"}},  {2, "es", {}},  // languages without a box of their own show none
        {4, "cn", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_NE(Open(c.language, c.code), nullptr);
        EXPECT_EQ(LanguagesTicked(), c.ticked);
        EXPECT_FALSE(Ticked("CB_Ser"));
        EXPECT_FALSE(Ticked("CB_Private"));
        EXPECT_FALSE(OkShown());
        key(engine::KeyCode::Back);  // no back key
        // Long enough for a close to finish, so the popup still being there means the key did
        // nothing.
        advance(0.5);
        EXPECT_EQ(logo->childByTag(CPopupLanguage::kTag), popup);
        popup->removeFromParent(true);
    }
}

TEST_F(Language, OkShowsExactlyWhileBothConsentsAreTicked) {
    ASSERT_NE(Open(1, "en"), nullptr);
    // The taps add up on one popup. After the first two both consents are on; taps three and four
    // take the terms off and on again; five and six clear both; seven ticks privacy alone, and
    // eight completes the pair.
    struct Step {
        const char* tap;
        bool shown;
    } steps[] = {
        {"CB_Ser", false},     {"CB_Private", true}, {"CB_Ser", false},     {"CB_Ser", true},
        {"CB_Private", false}, {"CB_Ser", false},    {"CB_Private", false}, {"CB_Ser", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        tapOn(W(s.tap));
        advance(0.1);  // the popup looks every 0.1 s
        EXPECT_EQ(OkShown(), s.shown);
    }
    // Unticking one consent and tapping OK in the same moment, before OK hides: nothing happens.
    tapOn(W("CB_Private"));
    // OK is still visible from the last step, since no time has passed, so this tap does reach it.
    // The popup has to look at the consents again on the tap and not rely on the button being
    // hidden.
    tapOn(W("Btn_ok"));
    // More than enough for a close and a scene change, so the checks below would see either one.
    advance(1.0);
    EXPECT_EQ(logo->childByTag(CPopupLanguage::kTag), popup);
    EXPECT_FALSE(OkShown());
    EXPECT_EQ(g->GameState, 0);
    EXPECT_EQ(engine::Runtime::instance().runningScene(), scene);
}

TEST_F(Language, ALanguageBoxChoosesItsLanguageAndRetextsThePopup) {
    ASSERT_NE(Open(1, "en"), nullptr);
    EXPECT_EQ(Text("Label_title"), "Language");
    // One popup takes all the rows in order. The repeated Japanese row matters because an ordinary
    // check box would untick on a second tap, while this one must stay ticked and leave the
    // language as it was.
    struct Step {
        const char* box;
        int language;
        const char* code;
        const char* title;
        const char* agree;
        const char* font;
    } steps[] = {
        {"CB_Jp", 3, "jp", "言語", "利用規約に同意します。", "togoshi.ttf"},
        {"CB_Jp", 3, "jp", "言語", "利用規約に同意します。", "togoshi.ttf"},  // the ticked box again
        {"CB_Kor", 0, "ko", "언어", "이용약관에 동의합니다.", "BareunDotumPro3.ttf"},
        {"CB_En", 1, "en", "Language", "I agree to the Terms of Service.", "BareunDotumPro3.ttf"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.box);
        tapOn(W(s.box));
        EXPECT_EQ(g->LanguageIdx, s.language);
        EXPECT_EQ(g->LanguageCode, s.code);
        // Compares the full list, so the previously chosen box must have been cleared too.
        EXPECT_EQ(LanguagesTicked(), std::vector<std::string>{s.box});
        EXPECT_EQ(Text("Label_title"), s.title);
        EXPECT_EQ(Text("Label_ser"), s.agree);
        for (const char* path : {"Label_title", "Label_info", "Label_private", "Btn_ok/Label_ok"})
            EXPECT_EQ(Font(path), s.font) << path;
    }
    EXPECT_FALSE(Ticked("CB_Ser"));  // the consents are not touched by a language
}

TEST_F(Language, TheDetailButtonsOpenTheTermsAndThePrivacyPages) {
    // The two addresses differ, so swapped buttons would be noticed by the order of the recorded
    // calls.
    platform::Settings::instance().set("TermsUrl", "https://terms.example/tos");
    platform::Settings::instance().set("PrivacyUrl", "https://terms.example/privacy");
    ASSERT_NE(Open(1, "en"), nullptr);
    tapOn(W("Btn_detail1"));
    tapOn(W("Btn_detail2"));
    std::vector<std::string> opened;
    // Each recorded call carries its address as first argument; at(0) throws if there is none,
    // which fails the test.
    for (const auto& call : javaSide().callsOf(platform::kOpenUrl)) opened.push_back(call.args.at(0));
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://terms.example/tos", "https://terms.example/privacy"}));
    EXPECT_EQ(logo->childByTag(CPopupLanguage::kTag), popup);
}

// In the "fr" row nothing is tapped: Open sets index 0 with a code that has no texts, Korean is
// shown, and OK must leave "ko" as the code. The other two rows choose a language different from
// the device's before agreeing.
TEST_F(Language, OkKeepsTheLanguageShownWithAllItsTablesAndGoesOnToTheTitle) {
    struct Case {
        const char* device;  // the device's code as the popup opens
        int language;        // the index the device's code gave
        const char* box;     // tapped before OK, or null
        const char* code;
        const char* heading;
        const char* gold;
        const char* anchovy;
    } cases[] = {
        // A device language without texts of its own: the Korean shown is what is kept.
        {"fr", 0, nullptr, "ko", "언어", "골드", "멸치"},
        {"en", 1, "CB_Jp", "jp", "言語", "ゴールド", "カタクチイワシ"},
        {"ko", 0, "CB_En", "en", "Language", "Gold", "Anchovy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // A nonzero state, so that the 0 expected at the end can only come from the change of
        // scene.
        g->GameState = 5;
        g->Load_FishData();
        g->Load_QuestData();
        // Emptied item names and quest titles show that OK itself fills these tables; texts left
        // from an earlier case could otherwise pass.
        g->ItemInfo.clear();
        for (auto& [key, quest] : g->QuestData[0]) quest.title.clear();
        ASSERT_NE(Open(c.language, c.device), nullptr);
        if (c.box) tapOn(W(c.box));
        Agree();
        ASSERT_TRUE(OkShown());
        tapOn(W("Btn_ok"));
        advance(0.3);
        EXPECT_EQ(g->LanguageCode, c.code);
        EXPECT_EQ(g->LangText[1645], c.heading);
        EXPECT_EQ(g->ItemInfo[1001].name, c.gold);
        EXPECT_EQ(g->FishData[1001].name, c.anchovy);
        for (const auto& [key, quest] : g->QuestData[0]) EXPECT_FALSE(quest.title.empty()) << key;
        // The settings file holds the language, so the next start is no first run.
        std::ifstream in(tempDir() + "/option", std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The language index is the byte at offset 16, so the file needs at least 17 bytes before
        // it is read.
        ASSERT_GT(file.size(), 16u);
        EXPECT_EQ(static_cast<int>(file[16]), g->LanguageIdx);
        // On to the title, which replaces the whole screen.
        EXPECT_EQ(g->GameState, 0);
        ASSERT_NE(engine::Runtime::instance().runningScene(), scene);
        // OK has replaced the screen, so scene and logo no longer stand for what is running; the
        // next case needs both anew.
        NewScreen();
    }
}

}  // namespace
