#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/base/StringValue.h"
#include "engine/input/Input.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Scene.h"
#include "scenes/CPopupGameOption.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::KeyCode;

// The options' opener as the lobby is: its notification name, opener id 2, busy until a result.
class OptionOpener : public engine::Layer, public CPopupOpener {
public:
    static constexpr const char* kName = "LobbyNoti";
    static OptionOpener* create() { return engine::createObject<OptionOpener>(); }
    bool init() override {
        if (!Layer::init()) return false;
        engine::Notifications::instance().observe(this, engine::handler(&OptionOpener::Noti), kName);
        return true;
    }
    ~OptionOpener() override { engine::Notifications::instance().unobserve(this, kName); }
    void Noti(engine::Object* value) {
        auto* text = dynamic_cast<engine::StringValue*>(value);
        int code = text ? text->toInt() : 0;
        kept.OnResult(code);
        if (code != 0) {
            results.push_back(code);
            busy = 0;
        }
    }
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
    std::vector<int> results;
    CPausedTargets kept;
    int busy = 0;
};

class GameOption : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        LoadStartupSpriteSheets();
        engine::Scene* scene = startScene();
        opener = OptionOpener::create();
        scene->addChild(opener);
    }
    void TapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Vec2 at = node->toWorld(engine::Vec2(node->size().width / 2, node->size().height / 2));
        tap(at.x, at.y);
    }
    OptionOpener* opener = nullptr;
};

TEST_F(GameOption, OpensOverItsOpenerAndClosesWithOneResult) {
    struct Case {
        const char* what;
        const char* button;  // null: the back key
    } cases[] = {{"ok", "Btn_ok"}, {"cross", "Btn_exit"}, {"back", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opener->results.clear();
        CPopupGameOption* popup = opener->Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(opener->childByTag(CPopupGameOption::kTag), popup);
        advance(0.3);
        if (c.button) {
            TapOn(find(popup->GetBase(), c.button));
        } else {
            key(KeyCode::Back);
        }
        advance(0.3);
        EXPECT_EQ(opener->childByTag(CPopupGameOption::kTag), nullptr);
        EXPECT_EQ(opener->results, std::vector<int>{1});
        EXPECT_EQ(opener->busy, 0);
    }
}

TEST_F(GameOption, TheBackKeyWaitsForTheBounce) {
    CPopupGameOption* popup = opener->Open();
    ASSERT_NE(popup, nullptr);
    advance(0.1);
    key(KeyCode::Back);
    advance(0.5);
    EXPECT_EQ(opener->childByTag(CPopupGameOption::kTag), popup);
    key(KeyCode::Back);
    advance(0.3);
    EXPECT_EQ(opener->childByTag(CPopupGameOption::kTag), nullptr);
}

}  // namespace
