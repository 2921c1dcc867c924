// The review prompt against the local server: agreeing mails ten pearls once and opens the store
// page, and the lobby never offers it again, also after the next start; declining starts the count
// of plays again, by either button or the back key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Settings.h"
#include "scenes/CLobby.h"
#include "social/CPopupReview.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

class Review : public StoreFixture {
protected:
    std::vector<std::string> ReviewMails() {
        Json::Value account;
        std::vector<std::string> out;
        if (!control().inspect(control().accountOf(network_test::kPlayerId), account)) return out;
        for (const Json::Value& mail : account["mails"])
            if (mail["text"].asString() == "9001")
                out.push_back(std::to_string(mail["itemId"].asInt()) + " x" +
                              std::to_string(mail["itemCount"].asInt()));
        return out;
    }
};

TEST_F(Review, AgreeingMailsTheRewardOnceAndTheLobbyNeverAsksAgain) {
    G()->PlaysSinceReview = 6;
    auto* prompt = Open<CPopupReview>(0);
    ASSERT_NE(prompt, nullptr);
    javaSide().clear();
    Tap(prompt->GetOkButton());
    ASSERT_TRUE(Settle(prompt));
    run(0.3);
    EXPECT_EQ(ReviewMails(), std::vector<std::string>{"1002 x10"});
    EXPECT_EQ(G()->ReviewDone, 1);
    // The game's store page.
    const auto opened = javaSide().callsOf("openURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].args.at(0), platform::Settings::instance().text("ReviewUrl"));
    EXPECT_EQ(opener->childByTag(CPopupReview::kTag), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});

    // The next start reads it back from the server; the lobby, however many plays, asks no more.
    G()->ReviewDone = 0;
    ASSERT_TRUE(startUp());
    EXPECT_EQ(G()->ReviewDone, 1);
    G()->PlaysSinceReview = 40;
    G()->AttendState = 4;
    G()->FirstGiftState = 0;
    G()->NoticeShow = 0;
    CLobby* lobby = CLobby::createScene(scene.get());
    ASSERT_NE(lobby, nullptr);
    run(3);
    EXPECT_EQ(lobby->childByTag(CPopupReview::kTag), nullptr);
    EXPECT_EQ(lobby->IsBusy(), 0);
    EXPECT_EQ(ReviewMails().size(), 1u);
}

TEST_F(Review, DecliningStartsTheCountAgain) {
    for (const char* way : {"cancel", "cross", "back"}) {
        SCOPED_TRACE(way);
        G()->PlaysSinceReview = 6;
        opener->posts.clear();
        auto* prompt = Open<CPopupReview>(0);
        ASSERT_NE(prompt, nullptr);
        const std::size_t from = mark();
        if (std::string(way) == "cancel")
            Tap(prompt->GetCancelButton());
        else if (std::string(way) == "cross")
            Tap(prompt->GetExitButton());
        else
            key(engine::KeyCode::Back);
        run(0.3);
        EXPECT_EQ(G()->PlaysSinceReview, 0);
        EXPECT_EQ(opener->childByTag(CPopupReview::kTag), nullptr);
        EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
        EXPECT_TRUE(calls(from).empty());
    }
    EXPECT_TRUE(ReviewMails().empty());
    EXPECT_EQ(G()->ReviewDone, 0);
}

}  // namespace
}  // namespace shop_test
