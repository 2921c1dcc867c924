#pragma once

// The store screens over a test opener, against the local server in process after the title's
// start-up requests, with the game's own jobs and a test purchase plug-in whose listing is the
// desktop's. At hand: Open<P>(kind) puts a store screen over the opener (the listing delivered),
// Tap(node) touches a node in its middle, Held(id) the server's count of an item, Settle() runs
// frames until no request is out, CloseBox(screen) closes the message box over a screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "platform/Settings.h"
#include "platform/plugins/DesktopPurchase.h"
#include "platform/plugins/Purchase.h"
#include "engine/ui/ScrollView.h"
#include "scenes/CPopupNoti.h"
#include "shop/CShopPopup.h"
#include "tests/network/JobRun.h"

namespace shop_test {

class StoreFixture : public network_test::JobRun {
protected:
    void SetUp() override {
        JobRun::SetUp();
        if (HasFatalFailure()) return;
        LoadStartupSpriteSheets();
        // The player's account as the test wants it, its mails sent at the time given.
        setServerTime(MailTime());
        writeTempFile("player/accounts.json", std::string(R"({"accounts": [{"loginId": ")") +
                                                  network_test::kPlayerId + R"(", "nickname": "Marlowe", "items": )" +
                                                  Items() + R"(, "mails": )" + Mails() + "}]}");
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(tempDir() + "/player", error)) << error;
        setServerTime("2024-05-20 09:30:00");
        ASSERT_TRUE(startUp());
        G()->LanguageCode = "en";
        G()->Load_Language();
        G()->Load_ItemName();
        ASSERT_TRUE(platform::Settings::instance().loadFile(sourceDir() + "/config/settings.json"));
        plugins().purchase().products = platform::plugins::DesktopPurchase::configuredProducts();
        ASSERT_FALSE(plugins().purchase().products.empty());
        control().requestLog().clear();
        clearReports();
        // No standing quest completes in these tests, so that the progress of each kind shows whole.
        for (auto& [idx, quest] : G()->QuestData[0]) quest.targetcount = 100000000;
    }

    // The player holds enough of every currency for the products the tests buy.
    virtual std::string Items() const {
        return R"([{"id": 1001, "count": 20000}, {"id": 1002, "count": 200}, {"id": 1061, "count": 1000}])";
    }
    virtual std::string Mails() const { return "[]"; }
    // When the account's mails were sent.
    virtual std::string MailTime() const { return "2024-05-20 09:30:00"; }

    // A store screen over the opener on a store kind, as its openers open it; the plug-in's
    // listing delivered and the bounce over.
    template <class P>
    P* Open(int kind, int jump = -1) {
        G()->StoreTab = kind;
        G()->StoreJump = jump;
        opener->busy = 1;
        P* popup = P::createScene();
        if (popup == nullptr) return nullptr;
        popup->SetBKColor(CPopupFrame::Dim());
        popup->SetCreate(network_test::kChannel, network_test::kOpenerId, P::kTag);
        opener->addChild(popup, CPopupFrame::kPopupZ, P::kTag);
        plugins().purchase().fireProducts();
        run(0.5);
        return popup;
    }

    // A touch in the middle of a node, as a player's finger gives it.
    void Tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->isShown()) << node->name();
        engine::Vec2 at = node->toWorld(engine::Vec2(node->size().width / 2, node->size().height / 2));
        tap(at.x, at.y);
        frame();
    }

    // The grid moved so that its cell stands in the middle of the view (as far as it goes), and
    // the cell's button touched.
    void TapCell(CShopPopup* screen, int cell) {
        engine::ScrollView* view = screen->GetScrollView();
        engine::Node* node = screen->GetCell(cell);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(node, nullptr);
        const float range = view->innerSize().width - view->size().width;
        if (range > 0) {
            const float percent = (node->position().x - view->size().width / 2) / range * 100;
            view->snapToHorizontal(std::clamp(percent, 0.0f, 100.0f));
        }
        Tap(screen->GetGridButton(cell));
    }

    // The message box over a screen: its text, and closing it by its OK.
    static CPopupNoti* Box(engine::Node* screen) {
        return dynamic_cast<CPopupNoti*>(screen->childByTag(CPopupNoti::kTag));
    }
    static std::string BoxText(engine::Node* screen) {
        CPopupNoti* box = Box(screen);
        std::string text = box && box->GetMessageLabel() ? box->GetMessageLabel()->text() : std::string();
        std::replace(text.begin(), text.end(), '\n', ' ');  // the box breaks long texts into lines
        return text;
    }
    void CloseBox(engine::Node* screen) {
        CPopupNoti* box = Box(screen);
        ASSERT_NE(box, nullptr);
        run(0.3);
        Tap(find(box->GetBase(), "Btn_ok"));
        run(0.3);
        ASSERT_EQ(Box(screen), nullptr);
    }

    // Frames until no network layer stands over the screen (error boxes closed, at most `boxes`).
    bool Settle(engine::Node* screen, int boxes = 0, double limit = 60) {
        boxesClosed = 0;
        engine::Node* closing = nullptr;
        const long frames = std::lround(limit / kFrame);
        for (long i = 0; i < frames; ++i) {
            engine::Node* net = screen->childByTag(CNetworkLayer::kTag);
            if (net == nullptr) return true;
            engine::Node* box = net->childByTag(CNetworkLayer::kErrorBoxTag);
            if (box != nullptr && box != closing) {
                if (boxesClosed >= boxes) return false;
                ++boxesClosed;
                closing = box;  // it may stay on while the job ends
                closeErrorBox();
                continue;
            }
            frame();
        }
        return screen->childByTag(CNetworkLayer::kTag) == nullptr;
    }

    // The server's count of an item of the player.
    int Held(int id) {
        Json::Value account;
        if (!control().inspect(control().accountOf(network_test::kPlayerId), account)) return -1;
        for (const Json::Value& item : account["items"])
            if (item["id"].asInt() == id && item["type"].asInt() == 1) return item["count"].asInt();
        return 0;
    }
    std::vector<int> HeldAll(const std::vector<int>& ids) {
        std::vector<int> out;
        for (int id : ids) out.push_back(Held(id));
        return out;
    }
    // The local counts equal the server's.
    void ExpectInStep(const std::vector<int>& ids) {
        for (int id : ids) EXPECT_EQ(G()->GetHoldItem(id), Held(id)) << "item " << id;
    }
    // The requests the server saw since the last look, as "method key".
    std::vector<std::string> Requests() {
        std::vector<std::string> out = calls(0);
        control().requestLog().clear();
        return out;
    }
    static int Count(const std::vector<std::string>& list, const std::string& what) {
        int n = 0;
        for (const std::string& s : list) n += s.rfind(what, 0) == 0 ? 1 : 0;
        return n;
    }

    platform::plugins::FakePurchase& Plugin() { return plugins().purchase(); }
};

}  // namespace shop_test
