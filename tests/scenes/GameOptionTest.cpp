/*
 * Opens the options popup from a small opener layer, taps and keys its widgets, and compares the
 * shared game data, the sound and vibration records, the option file and the widgets with tables
 * of cases. A test goes through the fixture to the opener, which creates the popup; the widget
 * helpers then search below that popup, so they need one open. The popup's result travels back as
 * a notification that the opener records. Game time moves only when a test advances it, so a wait
 * has to cover the bounce or the shrink before the next check.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/audio/Device.h"
#include "engine/base/StringValue.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/input/Input.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"
#include "network/CNetworkLayer.h"
#include "scenes/CPopupGameOption.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::KeyCode;

// The options' opener as the lobby is: its notification name, opener id 2, busy until a result,
// and a label of its own that takes the language as the lobby's labels do.
class OptionOpener : public engine::Layer, public CPopupOpener {
public:
    // The layer observes this name and hands the same one to the popup, so the two must stay equal
    // for a result to arrive in Noti.
    static constexpr const char* kName = "LobbyNoti";
    static OptionOpener* create() { return engine::createObject<OptionOpener>(); }
    bool init() override {
        if (!Layer::init()) return false;
        engine::Notifications::instance().observe(this, engine::handler(&OptionOpener::Noti), kName);
        label = engine::Label::create();
        // This label stands outside the popup, with the same widget name as the one in the popup's
        // OK button. The language test expects its text and font to follow that button's label.
        label->setName("Label_ok");
        label->setTag(1017);
        label->setText("OK");
        addChild(label);
        return true;
    }
    // Undoes the registration made in init, so that no notification is delivered to a destroyed
    // layer.
    ~OptionOpener() override { engine::Notifications::instance().unobserve(this, kName); }
    // Receives both the opener's own 0 and the popup's closing result. A value that is not a
    // StringValue counts as 0. The code 0 reaches kept alone; any other code is also recorded and
    // ends the busy state.
    void Noti(engine::Object* value) {
        auto* text = dynamic_cast<engine::StringValue*>(value);
        int code = text ? text->toInt() : 0;
        kept.OnResult(code);
        if (code != 0) {
            results.push_back(code);
            busy = 0;
        }
    }
    // The code 0 goes through Noti before the popup is created, so what kept does with it happens
    // while the popup is not yet a child. SetCreate comes before addChild, so the popup knows its
    // opener by the time it enters the tree. The tag is given twice: once for the popup itself and
    // once for childByTag.
    CPopupGameOption* Open() {
        busy = 1;
        Noti(engine::StringValue::create("0"));
        CPopupGameOption* popup = CPopupGameOption::createScene();
        if (popup == nullptr) return nullptr;
        popup->SetBKColor(CPopupFrame::Dim());
        popup->SetCreate(kName, 2, CPopupGameOption::kTag);
        addChild(popup, CPopupFrame::kPopupZ, CPopupGameOption::kTag);
        return popup;
    }
    engine::Label* label = nullptr;
    // Nonzero codes in order of arrival. Keeping them all, not just the last, lets a test notice a
    // popup that reports twice.
    std::vector<int> results;
    CPausedTargets kept;
    int busy = 0;
};

class GameOption : public game::testing::GameHarness {
protected:
    // Known start for the tests: all four switches on and English. The index and the code are
    // separate fields and are set together, before Load_Language, because the title is later
    // expected to read "Options".
    void SetUp() override {
        GameHarness::SetUp();
        // Loaded before a popup is opened; ShowsFlag also looks its frames up by name and needs
        // them registered.
        LoadStartupSpriteSheets();
        g = G_Data();
        g->OptBGM = g->OptEffect = g->OptVibrate = g->OptPush = 1;
        g->LanguageIdx = 1;
        g->LanguageCode = "en";
        g->Load_Language();
        scene = startScene();
        opener = OptionOpener::create();
        scene->addChild(opener);
    }
    // The popup opened and bounced in.
    CPopupGameOption* OpenShown() {
        // Stores the popup even when it is null, so callers assert on the result before they use a
        // helper. The 0.3 s lets the bounce finish; during it the back key is ignored, as
        // TheBackKeyWaitsForTheBounce shows.
        popup = opener->Open();
        advance(0.3);
        return popup;
    }
    // Paths may go through a parent, as in "Btn_ok/Label_ok". The popup pointer is dereferenced
    // unchecked, so this needs a popup that is still open.
    engine::Node* W(const char* path) { return find(popup->GetBase(), path); }
    engine::CheckBox* Box(const char* name) { return dynamic_cast<engine::CheckBox*>(W(name)); }
    // A missing label gives a text that names its path, so the failed comparison says which widget
    // was not found.
    std::string Text(const char* path) {
        auto* label = dynamic_cast<engine::Label*>(W(path));
        return label ? label->text() : "<no label " + std::string(path) + ">";
    }
    std::string Font(const char* path) {
        auto* label = dynamic_cast<engine::Label*>(W(path));
        return label ? label->font() : "";
    }
    // The flag shows the frame's region of the shared sheet.
    bool ShowsFlag(const std::string& frame) {
        // The lookup of the wanted frame can fail as well as that of the sprite; either one gives
        // false, so two missing things do not pass as a match.
        auto* flag = dynamic_cast<engine::Sprite*>(W("Spr_flag"));
        engine::SpriteFrame* wanted = engine::SpriteFrames::instance().find(frame);
        return flag != nullptr && wanted != nullptr && flag->textureRegion() == wanted->region();
    }
    // Read in binary because the settings are raw bytes, zeros among them. A file that cannot be
    // opened gives an empty string, which is why callers check for that before indexing.
    std::string OptionFile() {
        std::ifstream in(tempDir() + "/option", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    CGlobalData* g = nullptr;
    engine::Scene* scene = nullptr;
    OptionOpener* opener = nullptr;
    // The popup opened last, owned by its parent. Once it has closed, the pointer is stale until
    // the next OpenShown.
    CPopupGameOption* popup = nullptr;
};

// ---- Opening and closing ------------------------------------------------------------------------

TEST_F(GameOption, ShowsTheOptionsAndTheLanguageItOpensWith) {
    // The position is a place in the arrows' order, not the language index: Japanese has index 3
    // but position 2. The flag's number is the index plus one, so index 3 shows flag_4. Index 2
    // keeps its own flag_3 although its position falls back to 0.
    struct Case {
        unsigned char bgm, effect, vibrate, push;
        int language;
        const char* flag;
        int position;  // in Korean, English, Japanese
    } cases[] = {
        {1, 1, 1, 1, 0, "Popup/flag_1.png", 0},
        {0, 1, 0, 1, 1, "Popup/flag_2.png", 1},
        {1, 0, 1, 0, 3, "Popup/flag_4.png", 2},
        {0, 0, 0, 0, 2, "Popup/flag_3.png", 0},  // a language the arrows do not offer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The options are written before the popup opens, since the boxes are expected to show
        // them without a tap.
        g->OptBGM = c.bgm;
        g->OptEffect = c.effect;
        g->OptVibrate = c.vibrate;
        g->OptPush = c.push;
        g->LanguageIdx = static_cast<unsigned char>(c.language);
        ASSERT_NE(OpenShown(), nullptr);
        EXPECT_EQ(Box("CB_BGM")->isSelected(), c.bgm == 1);
        EXPECT_EQ(Box("CB_Eff")->isSelected(), c.effect == 1);
        EXPECT_EQ(Box("CB_Vib")->isSelected(), c.vibrate == 1);
        EXPECT_EQ(Box("CB_Push")->isSelected(), c.push == 1);
        EXPECT_TRUE(ShowsFlag(c.flag));
        EXPECT_EQ(popup->GetLanguagePos(), c.position);
        EXPECT_EQ(popup->GetNotiName(), "GameOptionNoti");
        popup->removeFromParent(true);
    }
}

// For each way of closing, the file starts with music on and the tap turns it off in memory. The
// first byte of the file then tells whether closing wrote it: '\0' after OK or the cross, still
// '\1' after the back key.
TEST_F(GameOption, ClosesWithOneResultAndWritesTheSettingsOnlyByOkOrTheCross) {
    struct Case {
        const char* what;
        const char* button;  // null: the back key
        bool written;
    } cases[] = {{"ok", "Btn_ok", true}, {"cross", "Btn_exit", true}, {"back", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->OptBGM = 1;
        // Puts a known 1 on disk, also undoing the 0 a previous case may have written.
        g->Save_Option();
        opener->results.clear();
        ASSERT_NE(OpenShown(), nullptr);
        tapOn(W("CB_BGM"));
        ASSERT_EQ(g->OptBGM, 0);
        if (c.button) {
            tapOn(W(c.button));
        } else {
            key(KeyCode::Back);
        }
        // A tap while it shrinks starts nothing.
        tapOn(W("Btn_logout"));
        // A logout would have added a network layer to the popup; none means the tap was ignored.
        EXPECT_EQ(popup->childByTag(CNetworkLayer::kTag), nullptr);
        advance(0.3);
        EXPECT_EQ(opener->childByTag(CPopupGameOption::kTag), nullptr);
        // The results were cleared at the start of the case, so a second report would show here as
        // {1, 1}.
        EXPECT_EQ(opener->results, std::vector<int>{1});
        EXPECT_EQ(opener->busy, 0);
        EXPECT_TRUE(opener->kept.Empty());
        // The switch stays as set for this run either way.
        EXPECT_EQ(g->OptBGM, 0);
        const std::string file = OptionFile();
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(file[0], c.written ? '\0' : '\1');
    }
}

TEST_F(GameOption, TheBackKeyWaitsForTheBounce) {
    // Calls the opener directly, because OpenShown would already wait out the bounce this test
    // needs to interrupt.
    popup = opener->Open();
    ASSERT_NE(popup, nullptr);
    advance(0.1);
    key(KeyCode::Back);
    // Far longer than a close takes, so a popup still present proves that the early key was
    // dropped and not kept for later.
    advance(0.5);
    EXPECT_EQ(opener->childByTag(CPopupGameOption::kTag), popup);
    // Backspace counts as a back key too, and it works now that the bounce is over.
    key(KeyCode::Backspace);
    advance(0.3);
    EXPECT_EQ(opener->childByTag(CPopupGameOption::kTag), nullptr);
    EXPECT_EQ(opener->results, std::vector<int>{1});
}

// ---- The switches -------------------------------------------------------------------------------

TEST_F(GameOption, EachSwitchActsAtOnceAndItsBoxShowsTheOption) {
    // The pointer to member lets one loop drive all four options. An empty music text means the
    // track must simply go on playing, and an empty effect means no sound at all, not even one for
    // the tap.
    struct Case {
        const char* box;
        unsigned char CGlobalData::*option;
        unsigned char before;
        const char* music;   // the music afterwards: "stopped", a track
        const char* effect;  // the effect played, or ""
        bool vibrates;
    } cases[] = {
        {"CB_BGM", &CGlobalData::OptBGM, 1, "stopped", "", false},
        {"CB_BGM", &CGlobalData::OptBGM, 0, "snd/s03.mp3", "", false},
        {"CB_Eff", &CGlobalData::OptEffect, 0, "", "snd/s10.wav", false},
        {"CB_Eff", &CGlobalData::OptEffect, 1, "", "", false},
        {"CB_Vib", &CGlobalData::OptVibrate, 0, "", "", true},
        {"CB_Vib", &CGlobalData::OptVibrate, 1, "", "", false},
        {"CB_Push", &CGlobalData::OptPush, 0, "", "", false},
        {"CB_Push", &CGlobalData::OptPush, 1, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.before ? " on to off" : " off to on"));
        g->GameState = 1;  // the lobby
        g->*c.option = c.before;
        ASSERT_NE(OpenShown(), nullptr);
        // Cleared after the popup has opened, so that sounds from opening it are not counted as
        // the switch's.
        audio().plays.clear();
        audio().musicPlays.clear();
        // Plays through the engine whatever OptBGM holds, so there is music to stop in the first
        // row. It also accounts for one entry in musicPlays: when the second row restarts the
        // track, the count becomes 2.
        engine::Audio::instance().playMusic("snd/s03.mp3", true);
        engine::clearVibrations();
        const bool otherBefore[4] = {g->OptBGM != 0, g->OptEffect != 0, g->OptVibrate != 0, g->OptPush != 0};

        tapOn(W(c.box));
        EXPECT_EQ(g->*c.option, c.before ? 0 : 1);
        EXPECT_EQ(Box(c.box)->isSelected(), c.before == 0);
        if (std::string(c.music) == "stopped") {
            EXPECT_EQ(audio().musicState, engine::MusicState::Stopped);
        } else if (*c.music) {
            EXPECT_EQ(audio().musicState, engine::MusicState::Playing);
            EXPECT_EQ(audio().musicFile, c.music);
            EXPECT_EQ(audio().musicPlays.size(), 2u);  // started again from its beginning
        } else {
            EXPECT_EQ(audio().musicState, engine::MusicState::Playing);
        }
        ASSERT_EQ(audio().plays.size(), *c.effect ? 1u : 0u);
        if (*c.effect) EXPECT_EQ(audio().plays[0].file, c.effect);
        // Switching vibration on gives one pulse of 1.0 as a sample; switching it off, or touching
        // another box, gives none.
        EXPECT_EQ(engine::vibrations(), c.vibrates ? std::vector<float>{1.0f} : std::vector<float>{});
        // The other switches stay as they were.
        const bool otherAfter[4] = {g->OptBGM != 0, g->OptEffect != 0, g->OptVibrate != 0, g->OptPush != 0};
        // The tapped option is already known to have flipped, so a count of exactly 1 proves the
        // other three did not move.
        int changed = 0;
        for (int i = 0; i < 4; ++i) changed += otherBefore[i] != otherAfter[i];
        EXPECT_EQ(changed, 1);
        popup->removeFromParent(true);
    }
}

// ---- The language -------------------------------------------------------------------------------

TEST_F(GameOption, TheArrowsStepThroughKoreanEnglishAndJapaneseAndWrapAround) {
    // The arrows walk the ring 0, 1, 3 and skip index 2. Right from 3 wraps to 0, and left from 0
    // wraps to 3. A start at 2 counts as position 0, so one step right lands on position 1, which
    // is English.
    struct Case {
        int from;
        const char* arrow;
        int to;
        const char* code;
    } cases[] = {
        {3, "Btn_arrow_l", 1, "en"}, {3, "Btn_arrow_r", 0, "ko"}, {0, "Btn_arrow_l", 3, "jp"},
        {0, "Btn_arrow_r", 1, "en"}, {1, "Btn_arrow_r", 3, "jp"}, {2, "Btn_arrow_r", 1, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + c.arrow);
        g->LanguageIdx = static_cast<unsigned char>(c.from);
        g->LanguageCode = CGlobalData::GetLanguageCode(c.from);
        ASSERT_NE(OpenShown(), nullptr);
        tapOn(W(c.arrow));
        EXPECT_EQ(g->LanguageIdx, c.to);
        EXPECT_EQ(g->LanguageCode, c.code);
        EXPECT_TRUE(ShowsFlag(CPopupGameOption::FlagFrame(c.to)));
        popup->removeFromParent(true);
    }
}

// Starts in English and steps right three times with the same popup, so the rows depend on their
// order: Japanese, Korean, then English again.
TEST_F(GameOption, ALanguageChangeReloadsTheTablesAndRetextsTheOpenerAndThePopup) {
    g->Load_ItemName();
    g->Load_FishData();
    g->Load_QuestData();
    // With no quests loaded, the loops over them below would check nothing and still pass.
    ASSERT_FALSE(g->QuestData[0].empty());
    ASSERT_NE(OpenShown(), nullptr);
    EXPECT_EQ(Text("Label_title"), "Options");
    struct Step {
        const char* arrow;
        const char* code;
        const char* title;
        const char* music;
        const char* name;
        const char* ok;
        const char* gold;
        const char* anchovy;
        const char* font;
    } steps[] = {
        {"Btn_arrow_r", "jp", "設定", "BGM", "日本語", "OK", "ゴールド", "カタクチイワシ", "togoshi.ttf"},
        {"Btn_arrow_r", "ko", "설정", "배경음악", "한국어", "확인", "골드", "멸치", "BareunDotumPro3.ttf"},
        {"Btn_arrow_r", "en", "Options", "Music", "English", "OK", "Gold", "Anchovy", "BareunDotumPro3.ttf"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        // Stale texts everywhere, so that every table must be read again.
        g->ItemInfo[1001].name = "stale";
        g->FishData[1001].name = "stale";
        for (auto& [key, quest] : g->QuestData[0]) quest.title = "stale";
        tapOn(W(s.arrow));
        EXPECT_EQ(g->LanguageCode, s.code);
        EXPECT_EQ(Text("Label_title"), s.title);
        EXPECT_EQ(Text("Label_bgm"), s.music);
        EXPECT_EQ(Text("Label_langname"), s.name);
        EXPECT_EQ(Text("Btn_ok/Label_ok"), s.ok);
        // Four labels from different parts of the popup must change font together. Font gives an
        // empty string for a label it cannot find, so a wrong path fails as well.
        for (const char* path :
             {"Label_title", "Label_push", "Btn_logout/Label_logout", "Btn_logout_0/Label_support"})
            EXPECT_EQ(Font(path), s.font) << path;
        // The opener's own labels take it too.
        EXPECT_EQ(opener->label->text(), s.ok);
        EXPECT_EQ(opener->label->font(), s.font);
        EXPECT_EQ(g->ItemInfo[1001].name, s.gold);
        EXPECT_EQ(g->FishData[1001].name, s.anchovy);
        for (const auto& [key, quest] : g->QuestData[0]) EXPECT_NE(quest.title, "stale") << key;
        // The title on screen and entry 1640 of the reloaded table must agree.
        EXPECT_EQ(g->LangText[1640], s.title);
    }
}

// ---- The end of a request other than logout ----------------------------------------------------

TEST_F(GameOption, TheEndOfAnyOtherRequestClosesThePopup) {
    for (int code : {49, 50}) {
        SCOPED_TRACE(code);
        opener->results.clear();
        ASSERT_NE(OpenShown(), nullptr);
        // CloseNetEnd takes no argument, so the request that is supposed to have ended is named
        // through NetKind beforehand. No request is really started here.
        g->NetKind = code;
        popup->CloseNetEnd();
        advance(0.3);
        EXPECT_EQ(opener->childByTag(CPopupGameOption::kTag), nullptr);
        EXPECT_EQ(opener->results, std::vector<int>{1});
        EXPECT_EQ(g->GameState, 0);
    }
}

}  // namespace
