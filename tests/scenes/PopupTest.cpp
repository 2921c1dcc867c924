#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/CPopupFrame.h"
#include "core/SpriteSheets.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/StringValue.h"
#include "engine/input/Input.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "scenes/CPopupNetErr.h"
#include "scenes/CPopupNoti.h"
#include "shop/CPopupStoreMain.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::KeyCode;

// A screen as the game's screens are: one notification name, a busy flag, what it paused, a
// moving picture behind its popups, and a button of its own under where the popup lies.
class TestScreen : public engine::Layer, public CPopupOpener {
public:
    static constexpr const char* kName = "TestScreenNoti";
    static constexpr int kOpenerId = 2;

    static TestScreen* create() { return engine::createObject<TestScreen>(); }

    bool init() override {
        if (!Layer::init()) return false;
        setTouchInput(true);
        setKeyInput(true);
        engine::Notifications::instance().observe(this, engine::handler(&TestScreen::NotiMessage), kName);
        mover = engine::Node::create();
        addChild(mover);
        mover->run(engine::MoveBy::create(100.0f, engine::Vec2(1000, 0)));
        button = engine::Button::create();
        button->setSize(800, 480);
        button->setPosition(400, 240);
        button->onTouch(
            [this](engine::RefCounted*, engine::TouchStage stage) { buttonStages.push_back(stage); });
        addChild(button);
        return true;
    }

    void NotiMessage(engine::Object* value) {
        auto* text = dynamic_cast<engine::StringValue*>(value);
        int code = text ? text->toInt() : 0;
        kept.OnResult(code);
        if (code != 0) {
            results.push_back(code);
            busy = 0;
            if (removeOnResult) removeChildByTag(CPopupNoti::kTag, true);
        }
    }

    // The opener's steps: busy, "0" to itself, then the popup over it.
    template <class P>
    P* Open(int tag, const std::string& name = kName) {
        busy = 1;
        NotiMessage(engine::StringValue::create("0"));
        P* popup = P::createScene();
        popup->SetBKColor(CPopupFrame::Dim());
        popup->SetCreate(name, kOpenerId, tag);
        return popup;
    }
    void Add(CPopupFrame* popup) { addChild(popup, CPopupFrame::kPopupZ, popup->GetPopupTag()); }

    void ClosePopup(int kind) override { closePopups.push_back(kind); }

    // Called inside the box's post: what a screen that closes a popup of its own would do.
    bool removeOnResult = false;

    engine::Node* mover = nullptr;
    engine::Button* button = nullptr;
    std::vector<engine::TouchStage> buttonStages;
    std::vector<int> results;
    std::vector<int> closePopups;
    CPausedTargets kept;
    int busy = 0;
};

class Popup : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        LoadStartupSpriteSheets();
        scene = startScene();
        g = G_Data();
        g->LangText.clear();
        g->LangText[1140] = "A network error occurred. Code";
        g->LangText[1248] = "Update the game.";
        g->LangText[2222] = "[Notice]";
        g->LangText[2224] = "Maintenance tonight.";
        g->LangText[1264] = "You received %d pearls.";
        g->LangText[1110] = "Not enough tickets.";
        g->LangText[1126] =
            "There is no room in your tanks, so buy a new tank or sell one of the fish you keep there.";
        g->LangText[2225] =
            "A word much longer than any line could ever be: "
            "SupercalifragilisticexpialidociousSupercalifragilistic";
        screen = TestScreen::create();
        scene->addChild(screen);
    }

    engine::Scene* scene = nullptr;
    CGlobalData* g = nullptr;
    TestScreen* screen = nullptr;
};

float moverX(TestScreen* s) {
    return s->mover->position().x;
}

// ---- Bounce, modal claim, back key, result, pause and resume ------------------------------------

TEST_F(Popup, BouncesInShrinksOutOnTheBackKeyAndHandsItsResultToThePausedOpener) {
    advance(0.5);
    float before = moverX(screen);
    ASSERT_GT(before, 0.0f);

    CPopupNoti* box = screen->Open<CPopupNoti>(CPopupNoti::kTag);
    ASSERT_NE(box, nullptr);
    box->SetMessage(1110);
    screen->Add(box);
    EXPECT_EQ(screen->busy, 1);
    EXPECT_EQ(screen->kept.Count(), 1u);  // the moving picture
    EXPECT_EQ(box->fill(), engine::Color4B(0, 0, 0, 180));
    EXPECT_EQ(box->size(), engine::Size(800, 480));
    engine::Node* base = box->GetBase();
    EXPECT_FLOAT_EQ(base->scale(), 0.0f);

    // 1.2 after 0.15 s, 1.0 after 0.07 s more; what runs behind stands still meanwhile, while the
    // box's own timeline plays.
    advance(0.15);
    EXPECT_NEAR(base->scale(), 1.2f, 1e-4);
    tick(0.07f);
    EXPECT_NEAR(base->scale(), 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(moverX(screen), before);
    ASSERT_NE(box->GetRoot()->timeline(), nullptr);
    EXPECT_TRUE(box->GetRoot()->timeline()->isPlaying());

    // Modal: a tap on the screen's own button under the box reaches only the box's layer.
    tap(100, 100);
    EXPECT_TRUE(screen->buttonStages.empty());

    engine::Retained<CPopupNoti> hold(box);
    key(KeyCode::Back);
    advance(0.1);
    EXPECT_EQ(box->parent(), screen);  // still shrinking
    EXPECT_TRUE(screen->results.empty());
    advance(0.06);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(screen->results, std::vector<int>{1});
    EXPECT_EQ(screen->busy, 0);
    EXPECT_TRUE(screen->kept.Empty());
    advance(0.5);
    EXPECT_GT(moverX(screen), before);  // resumed
}

// What closes the box: its two buttons and keys 6 and 7; a second close while it shrinks (a
// second tap, a key) changes nothing, so exactly one result arrives.
TEST_F(Popup, EachWayOfClosingGivesExactlyOneResult) {
    struct Case {
        const char* what;
        const char* button;  // null: a key
        KeyCode key;
    } cases[] = {
        {"ok", "Btn_ok", KeyCode::Back},
        {"exit", "Btn_exit", KeyCode::Back},
        {"back", nullptr, KeyCode::Back},
        {"backspace", nullptr, KeyCode::Backspace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen->results.clear();
        CPopupNoti* box = screen->Open<CPopupNoti>(CPopupNoti::kTag);
        box->SetMessage(1110);
        screen->Add(box);
        advance(0.3);
        auto press = [&] {
            if (c.button) {
                engine::Vec2 at = box->GetBase()->childByName(c.button)->toWorld(engine::Vec2(10, 10));
                tap(at.x, at.y);
            } else {
                key(c.key);
            }
        };
        press();
        advance(0.05);
        press();
        key(KeyCode::Back);
        advance(0.3);
        EXPECT_EQ(screen->results, std::vector<int>{1});
        EXPECT_EQ(screen->childByTag(CPopupNoti::kTag), nullptr);
    }
}

// The close kinds: a result, the store, or nothing.
TEST_F(Popup, TheMessageBoxClosesByItsCloseKind) {
    struct Case {
        int kind;
        int result;    // posted to the opener at once, 0: none
        int storeTab;  // -1: no store opens
    } cases[] = {
        {0, 1, -1},  {4, 4, -1}, {6, 2, -1}, {5, 0, -1}, {7, 0, -1}, {12, 0, -1},
        {-1, 0, -1}, {1, 0, 2},  {2, 0, 0},  {3, 0, 1},  {8, 0, 3},  {9, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        screen->results.clear();
        g->StoreTab = -5;
        CPopupNoti* box = screen->Open<CPopupNoti>(CPopupNoti::kTag);
        box->SetMessage(1110);
        box->SetCloseKind(c.kind);
        screen->Add(box);
        advance(0.3);
        key(KeyCode::Back);
        advance(0.2);
        EXPECT_EQ(screen->childByTag(CPopupNoti::kTag), nullptr);
        auto* store = dynamic_cast<CPopupStoreMain*>(screen->childByTag(CPopupStoreMain::kTag));
        if (c.storeTab < 0) {
            EXPECT_EQ(store, nullptr);
            EXPECT_EQ(g->StoreTab, -5);
            EXPECT_EQ(screen->results, c.result ? std::vector<int>{c.result} : std::vector<int>{});
            // No result: the screen stays busy and paused.
            EXPECT_EQ(screen->busy, c.result ? 0 : 1);
            screen->kept.ResumeAll();
            continue;
        }
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(g->StoreTab, c.storeTab);
        EXPECT_EQ(store->GetStoreTab(), c.storeTab);
        EXPECT_EQ(store->zOrder(), CPopupFrame::kPopupZ);
        EXPECT_EQ(store->GetOpenerName(), TestScreen::kName);
        EXPECT_EQ(store->GetOpenerId(), TestScreen::kOpenerId);
        EXPECT_EQ(store->fill(), engine::Color4B(0, 0, 0, 180));
        EXPECT_TRUE(screen->results.empty());  // nothing until the store closes
        EXPECT_FALSE(screen->kept.Empty());
        advance(0.3);
        key(KeyCode::Back);
        advance(0.2);
        EXPECT_EQ(screen->childByTag(CPopupStoreMain::kTag), nullptr);
        EXPECT_EQ(screen->results, std::vector<int>{1});
        EXPECT_TRUE(screen->kept.Empty());
    }
}

TEST_F(Popup, AMessageBoxWithoutAnOpenerNameOnlyShowsItsText) {
    for (int kind : {0, 4, 9}) {
        SCOPED_TRACE(kind);
        CPopupNoti* box = screen->Open<CPopupNoti>(CPopupNoti::kTag, "");
        box->SetMessage(1110);
        box->SetCloseKind(kind);
        screen->Add(box);
        advance(0.3);
        key(KeyCode::Back);
        advance(0.2);
        EXPECT_EQ(screen->childByTag(CPopupNoti::kTag), nullptr);
        EXPECT_EQ(screen->childByTag(CPopupStoreMain::kTag), nullptr);
        EXPECT_TRUE(screen->results.empty());
        screen->kept.ResumeAll();
    }
}

TEST_F(Popup, TheMessageBoxTexts) {
    g->PearlAmount = 30;
    struct Case {
        int id;
        const char* text;
    } cases[] = {
        {2224, "[Notice]\nMaintenance tonight."}, {2223, "[Notice]\n"},  // an id the table lacks reads empty
        {1264, "You received 30 pearls."},        {1110, "Not enough tickets."}, {2228, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CPopupNoti* box = CPopupNoti::createScene();
        ASSERT_NE(box, nullptr);
        box->SetMessage(c.id);
        EXPECT_EQ(box->GetMessageLabel()->text(), c.text);
    }
    // A long message is broken into lines within the panel, also where its writing has no blanks.
    struct Long {
        const char* code;
        int id;
    } longs[] = {{"en", 1126}, {"jp", 1852}};
    for (const Long& l : longs) {
        SCOPED_TRACE(l.code);
        g->LanguageCode = l.code;
        g->Load_Language();
        CPopupNoti* box = CPopupNoti::createScene();
        box->SetMessage(l.id);
        engine::Label* label = box->GetMessageLabel();
        EXPECT_EQ(label->text(), g->LangText[l.id]);
        EXPECT_NE(label->shownText().find('\n'), std::string::npos);
        EXPECT_LE(label->size().width, label->box().width);
        EXPECT_LE(label->size().height, label->box().height);
    }
}

// The box's own labels in every language of the game's text tables.
TEST_F(Popup, TheBoxShowsItsLabelsInEachLanguage) {
    struct Case {
        const char* code;
        const char* font;
    } cases[] = {{"ko", "BareunDotumPro3.ttf"},
                 {"en", "BareunDotumPro3.ttf"},
                 {"es", "Prototype.ttf"},
                 {"jp", "togoshi.ttf"},
                 {"cn", "bb3900.TTF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        g->LanguageCode = c.code;
        g->Load_Language();
        ASSERT_FALSE(g->LangText[1239].empty());
        CPopupNoti* box = CPopupNoti::createScene();
        box->SetMessage(1140);
        struct Label {
            const char* path;
            int id;
        } labels[] = {{"Label_title", 1239}, {"Btn_ok/Label_ok", 1017}, {"Label_name2", 1140}};
        for (const Label& l : labels) {
            SCOPED_TRACE(l.path);
            auto* label = dynamic_cast<engine::Label*>(find(box->GetBase(), l.path));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), g->LangText[l.id]);
            EXPECT_EQ(label->font(), c.font);
        }
    }
}

// ---- The network-error box ----------------------------------------------------------------------

// The network layer as the box sees it: its parent, answering ClosePopup.
class FakeNetworkLayer : public engine::ColorLayer, public CPopupOpener {
public:
    static FakeNetworkLayer* create() { return engine::createObject<FakeNetworkLayer>(); }
    void ClosePopup(int kind) override { closes.push_back(kind); }
    std::vector<int> closes;
};

TEST_F(Popup, TheNetworkErrorBoxClosesByItsMode) {
    struct Case {
        int mode;
        bool quits;
        bool removed;
    } cases[] = {{99, true, false}, {1, false, true}, {0, false, false}, {7, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        engine::Runtime::instance().reset();
        scene = startScene();
        auto* layer = FakeNetworkLayer::create();
        scene->addChild(layer, CPopupFrame::kPopupZ, 10035);
        g->NetErrCode = 30004;
        CPopupNetErr* box = CPopupNetErr::createScene();
        ASSERT_NE(box, nullptr);
        box->SetBKColor(CPopupFrame::Dim(0));
        box->SetCreate("", 16, CPopupNetErr::kTag);
        box->SetMessage(c.mode == 99 ? 1248 : 1140, c.mode);
        layer->addChild(box, CPopupFrame::kPopupZ, CPopupNetErr::kTag);
        EXPECT_EQ(box->fill(), engine::Color4B(0, 0, 0, 0));
        EXPECT_EQ(box->GetMessageLabel()->text(),
                  c.mode == 99 ? "Update the game." : "A network error occurred. Code 30004");
        // It stands still: the layout's timeline does not play.
        EXPECT_TRUE(box->GetRoot()->timeline() == nullptr || !box->GetRoot()->timeline()->isPlaying());
        advance(0.3);
        engine::Vec2 ok = box->GetBase()->childByName("Btn_ok")->toWorld(engine::Vec2(10, 10));
        tap(ok.x, ok.y);
        advance(0.05);
        tap(ok.x, ok.y);  // once closing, a second tap changes nothing
        advance(0.2);
        EXPECT_EQ(engine::Runtime::instance().quitRequested(), c.quits);
        EXPECT_EQ(layer->closes, c.quits ? std::vector<int>{} : std::vector<int>{0});
        EXPECT_EQ(layer->childByTag(CPopupNetErr::kTag) == nullptr, c.removed);
    }
}

TEST_F(Popup, TheNetworkErrorBoxTakesTheBackKeyAlwaysAndPostsNothing) {
    auto* layer = FakeNetworkLayer::create();
    scene->addChild(layer, CPopupFrame::kPopupZ, 10035);
    engine::Notifications::instance().observe(
        layer, [&](engine::Object*) { ADD_FAILURE() << "posted to an empty name"; }, "");
    CPopupNetErr* box = CPopupNetErr::createScene();
    box->SetCreate("", 16, CPopupNetErr::kTag);
    box->SetMessage(1140, 1);
    layer->addChild(box, CPopupFrame::kPopupZ, CPopupNetErr::kTag);
    key(KeyCode::Backspace);  // during the bounce too
    advance(0.2);
    EXPECT_EQ(layer->closes, std::vector<int>{0});
    EXPECT_EQ(layer->childByTag(CPopupNetErr::kTag), nullptr);
}

// ---- The frame's variants -----------------------------------------------------------------------

// A popup with a busy flag and children of its own, as the stores and choices are.
class BusyPopup : public CPopupFrame {
public:
    static BusyPopup* createScene() { return CreatePopup<BusyPopup>(); }
    bool init() override {
        if (!InitFrame("Popup/Notice/noticeLayer.csb", true)) return false;
        SetBackKey(BackKey::UnlessBusy);
        ObserveNoti("BusyPopupNoti");
        Busy = 1;
        popBoing();
        return true;
    }
    void boingEndAction(engine::Node*) override {
        Busy = 0;
        ++boingEnds;
    }
    void OnNotiCode(int code) override {
        if (code != 0) Busy = 0;
        codes.push_back(code);
    }
    void CloseEndAction(engine::Node*) override {
        PostResult(1);
        removeFromParent(true);
    }
    void SetBusy(int b) { Busy = b; }
    int boingEnds = 0;
    std::vector<int> codes;
};

TEST_F(Popup, TheBackKeyWaitsForABusyPopupToStand) {
    BusyPopup* popup = screen->Open<BusyPopup>(10003);
    screen->Add(popup);
    key(KeyCode::Back);  // still bouncing: busy
    advance(0.3);
    EXPECT_EQ(popup->boingEnds, 1);
    EXPECT_EQ(popup->parent(), screen);
    popup->SetBusy(1);
    key(KeyCode::Back);
    advance(0.3);
    EXPECT_EQ(popup->parent(), screen);
    popup->SetBusy(0);
    key(KeyCode::Back);
    advance(0.3);
    EXPECT_EQ(screen->results, std::vector<int>{1});
}

// A popup opening a message box over itself: its "0" pauses what runs, including its own
// timeline; the box's "1" resumes exactly that; and a second opening while one is open resumes
// the kept list first and keeps the new one.
TEST_F(Popup, APopupOpensAMessageBoxOverItselfAndGetsItsResult) {
    BusyPopup* popup = screen->Open<BusyPopup>(10003);
    screen->Add(popup);
    advance(0.3);
    engine::Timeline* timeline = popup->GetRoot()->timeline();
    ASSERT_TRUE(timeline->isPlaying());

    popup->SetBusy(1);
    popup->NotiMessage(engine::StringValue::create("0"));
    std::size_t firstCount = popup->Paused().Count();
    EXPECT_GE(firstCount, 1u);  // at least its own timeline
    int frame = timeline->currentFrame();
    CPopupNoti* box = CPopupNoti::createScene();
    box->SetBKColor(CPopupFrame::Dim());
    box->SetCreate(popup->GetNotiName(), 40, CPopupNoti::kTag);
    box->SetMessage(1110);
    popup->addChild(box, CPopupFrame::kPopupZ, CPopupNoti::kTag);
    advance(0.3);
    EXPECT_EQ(timeline->currentFrame(), frame);

    // A second "0" while the list is kept: resume, then pause again with a new list.
    popup->NotiMessage(engine::StringValue::create("0"));
    EXPECT_FALSE(popup->Paused().Empty());
    advance(0.1);
    EXPECT_EQ(timeline->currentFrame(), frame);

    key(KeyCode::Back);  // the box and the popup under it both hear it; the popup is busy
    advance(0.3);
    EXPECT_EQ(popup->codes, (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(popup->Paused().Empty());
    EXPECT_EQ(popup->parent(), screen);
    advance(0.2);
    EXPECT_NE(timeline->currentFrame(), frame);
    EXPECT_TRUE(screen->results.empty());
}

// The OK button of the box has the game's press look: it grows by 0.1 in 0.05 s while held and
// snaps back on release.
TEST_F(Popup, TheBoxesButtonsHaveThePressLook) {
    CPopupNoti* box = screen->Open<CPopupNoti>(CPopupNoti::kTag);
    screen->Add(box);
    advance(0.3);
    auto* ok = dynamic_cast<engine::Button*>(box->GetBase()->childByName("Btn_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->zoomsOnPress());
    EXPECT_EQ(ok->pressedPicture(), ok->normalPicture());
    engine::Vec2 at = ok->toWorld(engine::Vec2(80, 28));
    input().touchDown(1, at.x, at.y);
    advance(0.05);
    EXPECT_NEAR(ok->scale(), 1.1f, 1e-4);
    input().touchMove(1, 5, 5);  // off the button: back at once, and no close
    EXPECT_FLOAT_EQ(ok->scale(), 1.0f);
    input().touchUp(1, 5, 5);
    advance(0.3);
    EXPECT_EQ(box->parent(), screen);
    EXPECT_TRUE(screen->results.empty());
}

// The opener removes the box from inside the box's own post; the box's own removal then finds
// nothing to do.
TEST_F(Popup, AnOpenerMayRemoveTheBoxWhileItHandsOverItsResult) {
    screen->removeOnResult = true;
    CPopupNoti* box = screen->Open<CPopupNoti>(CPopupNoti::kTag);
    screen->Add(box);
    advance(0.3);
    key(KeyCode::Back);
    advance(0.2);
    EXPECT_EQ(screen->results, std::vector<int>{1});
    EXPECT_EQ(screen->childByTag(CPopupNoti::kTag), nullptr);
    advance(0.2);
}

// A scene change while a box shrinks releases it with the scene; nothing is posted afterwards.
TEST_F(Popup, ASceneChangeTakesAnOpenBoxWithIt) {
    engine::Retained<TestScreen> keep(screen);  // to read its results afterwards
    engine::Retained<CPopupNoti> box = screen->Open<CPopupNoti>(CPopupNoti::kTag);
    screen->Add(box.get());
    advance(0.3);
    key(KeyCode::Back);
    engine::Runtime::instance().switchScene(engine::Scene::create());
    advance(0.3);
    EXPECT_TRUE(screen->results.empty());
    EXPECT_FALSE(box->isRunning());
}

// The pause forms of a network job: the usual one pauses only when nothing is kept yet.
TEST_F(Popup, AJobStartedWhilePausedKeepsTheListItHas) {
    BusyPopup* popup = screen->Open<BusyPopup>(10003);
    screen->Add(popup);
    advance(0.3);
    CPausedTargets& kept = popup->Paused();
    kept.PauseIfNone();
    std::vector<engine::Retained<engine::Node>> first = kept.Targets();
    ASSERT_FALSE(first.empty());
    kept.PauseIfNone();
    EXPECT_EQ(kept.Targets(), first);
    kept.ResumeAll();
    EXPECT_TRUE(kept.Empty());
    EXPECT_TRUE(popup->GetRoot()->timeline()->isPlaying());
}

TEST_F(Popup, AResultPostedToANameNobodyObservesIsDropped) {
    CPopupNoti* box = screen->Open<CPopupNoti>(CPopupNoti::kTag, "NobodyNoti");
    screen->Add(box);
    advance(0.3);
    key(KeyCode::Back);
    advance(0.2);
    EXPECT_EQ(screen->childByTag(CPopupNoti::kTag), nullptr);
    EXPECT_TRUE(screen->results.empty());
}

}  // namespace
