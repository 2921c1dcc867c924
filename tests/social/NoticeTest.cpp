// The notices of the day: one hidden for the day stays hidden after the game starts again and is
// back the next day (against the local server); a notice's page fetched here and shown as its
// picture or its paragraph, a failed fetch, the link behind the panel, and what each close leaves.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"
#include "server/Clock.h"
#include "social/CPopupWebview.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

// Two fixtures drive the same popup from different ends. Notices runs the start-up requests
// against the server, so it can check what a close writes to disk and what the next start makes of
// it. NoticePage has no server: a test queues an entry, opens the popup on it, then hands over
// each reply itself, the page first and then the picture the page names. In both, NoticeIndex
// picks the entry and has to be set before the popup is created, and a close moves it on by one.
constexpr std::int64_t kDayMs = 86400000;

// Reads in binary so PNG bytes and line ends arrive unchanged. A file that cannot be opened gives
// an empty string, not an error, so a missing file shows up only in the caller's comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Notices : public StoreFixture {
protected:
    // The game started again: a new game state that reads its files, then the title's start-up.
    bool Restart() {
        // The state object is fetched again after the reset, and the player, package and host are
        // filled in before startUp() sends its requests. The temp directory is left alone, so what
        // the popup saved is still there to be read.
        CGlobalData::resetForTests();
        CGlobalData* data = G();
        data->PlayerID = network_test::kPlayerId;
        data->PackageName = "com.quorvix.mlw";
        data->ServerHost = "127.0.0.1";
        return startUp();
    }
    CPopupWebview* OpenNotice() {
        G()->NoticeIndex = 0;
        return Open<CPopupWebview>(0);
    }
};

TEST_F(Notices, ANoticeHiddenForTheDayStaysHiddenAfterARestartAndComesBackTheNextDay) {
    ASSERT_EQ(G()->NoticeCount(), 1);
    ASSERT_EQ(G()->NoticeQueue.begin()->first, "notice_welcome");
    // Taken before the popup opens, as the day number that both the map and the saved file must
    // hold.
    const long today = CPopupWebview::Today();
    auto* notice = OpenNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetTitle(), "notice_welcome");
    Tap(notice->GetHideBox());
    EXPECT_TRUE(notice->GetHideBox()->isSelected());
    Tap(notice->GetOkButton());
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupWebview::kTag), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
    EXPECT_EQ(G()->NoticeIndex, 1);
    EXPECT_EQ(G()->WebViewClose.at("notice_welcome"), today);
    // The saved form is the number of entries, then a name line and a day line for each, here one
    // entry.
    EXPECT_EQ(ReadFile(tempDir() + "/close"), "1\nnotice_welcome\n" + std::to_string(today) + "\n");

    // The same day after a restart: not due.
    ASSERT_TRUE(Restart());
    // The reset dropped the map, so finding the day in it again proves that it was read back.
    EXPECT_EQ(G()->WebViewClose.at("notice_welcome"), today);
    EXPECT_EQ(G()->NoticeCount(), 0);

    // The next day it is due again.
    std::int64_t now = 0;
    ASSERT_TRUE(server::parseTimestamp("2024-05-21 09:30:00", now));
    serverClock().set(now);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(G()->NoticeCount(), 1);
}

TEST_F(Notices, ANoticeClosedWithoutTheBoxIsDueAgainAfterARestart) {
    auto* notice = OpenNotice();
    ASSERT_NE(notice, nullptr);
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupWebview::kTag), nullptr);
    EXPECT_EQ(G()->NoticeIndex, 1);
    // Closing without the box still leaves an entry for the notice, but with day 0, which matches
    // no current day and so keeps it due.
    EXPECT_EQ(G()->WebViewClose.at("notice_welcome"), 0);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(G()->NoticeCount(), 1);
}

// The page fetch with the web's replies given by hand.
class NoticePage : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        scene = startScene();
        g = G_Data();
        tick();
    }
    // Queuing a title that is already there overwrites these three fields only; a picture or text
    // the entry holds stays. Link "0" stands for no link.
    void Queue(const std::string& title, const std::string& url, const std::string& link = "0") {
        tagNotiData& entry = g->NoticeQueue[title];
        entry.title = title;
        entry.url = url;
        entry.link = link;
    }
    CPopupWebview* OpenNotice(int index) {
        g->NoticeIndex = index;
        CPopupWebview* popup = CPopupWebview::createScene();
        if (popup == nullptr) return nullptr;
        popup->SetBKColor(CPopupFrame::Dim());
        popup->SetCreate("", 2, CPopupWebview::kTag);
        scene->addChild(popup, CPopupFrame::kPopupZ, CPopupWebview::kTag);
        // Time for the popup to open and send its page request, which Answer() then looks for.
        advance(0.3);
        return popup;
    }
    // The request out for the address answered, then the popup's next look at it.
    void Answer(const std::string& url, int status, const std::string& body) {
        // Requests are matched by address, not by position. The loop returns right after
        // completing one, since a completed request leaves the pending list and the index would no
        // longer fit. An address nobody asked for fails the test without stopping it.
        for (std::size_t i = 0; i < http().pending(); ++i)
            if (http().request(i).url == url) {
                http().complete(i, status, body);
                advance(0.2);
                return;
            }
        ADD_FAILURE() << "no request for " << url;
    }
    static std::string Picture() { return ReadFile(sourceDir() + "/server/fixtures/web/welcome.png"); }

    engine::Scene* scene = nullptr;
    CGlobalData* g = nullptr;
};

// Follows one picture through its life: fetched in two steps, shared between popup and queue
// entry, kept by the back key, reused without the network, and dropped by OK.
TEST_F(NoticePage, APageNamingAPictureShowsThePictureAndTheNoticeKeepsIt) {
    Queue("notice_a", "http://web.example/a.html", "https://web.example/golf");
    auto* notice = OpenNotice(0);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->GetTextLabel()->isVisible() && !notice->GetTextLabel()->text().empty());
    Answer("http://web.example/a.html", 200,
           R"(<html><body><img src="http://web.example/a.png" style="width:100%"></body></html>)");
    // This request exists only because the page's reply was parsed, so answering it also proves
    // that the address was cut out correctly.
    Answer("http://web.example/a.png", 200, Picture());
    engine::Sprite* picture = notice->GetPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->parent(), notice->GetPanel());
    EXPECT_EQ(picture->position(),
              engine::Vec2(notice->GetPanel()->size().width / 2, notice->GetPanel()->size().height / 2));
    EXPECT_FALSE(notice->GetTextLabel()->isVisible());
    // The same object, not a copy: the entry holds on to the sprite that the panel shows.
    // HttpTexture must be empty again once the picture has been taken over.
    EXPECT_EQ(g->NoticeQueue.at("notice_a").picture.get(), picture);
    EXPECT_EQ(g->HttpTexture, nullptr);
    EXPECT_TRUE(notice->GetOkButton()->isVisible());

    // The panel opens the notice's link.
    javaSide().clear();
    tapOn(notice->GetPanel());
    ASSERT_EQ(javaSide().callsOf("openURL").size(), 1u);
    EXPECT_EQ(javaSide().callsOf("openURL")[0].args.at(0), "https://web.example/golf");

    // The back key leaves the picture with the notice; shown again, it needs no fetch.
    key(engine::KeyCode::Back);
    advance(0.3);
    ASSERT_NE(g->NoticeQueue.at("notice_a").picture.get(), nullptr);
    EXPECT_EQ(g->NoticeIndex, 1);
    // Counted before reopening, so that even a request already answered would be noticed.
    const std::size_t sent = http().sent().size();
    notice = OpenNotice(0);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetPicture(), g->NoticeQueue.at("notice_a").picture.get());
    EXPECT_EQ(http().sent().size(), sent);
    // Its OK lets the picture go.
    tapOn(notice->GetOkButton());
    advance(0.3);
    EXPECT_EQ(g->NoticeQueue.at("notice_a").picture.get(), nullptr);
}

TEST_F(NoticePage, APageWithoutAPictureShowsItsParagraphAndAFailedOneNothing) {
    // Each case is a reply to the same page address with the text expected from it. The second has
    // both picture marks but in reverse order, so it must fall back to the paragraph; the last has
    // a body that must not be shown, because of its status.
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::string shown;
    } cases[] = {
        {"a paragraph", 200, "<html><body><p>Golf day: double gold!</p></body></html>",
         "Golf day: double gold!"},
        {"markers the wrong way round", 200, R"(<p>Sale</p>" style src=")", "Sale"},
        {"no paragraph", 200, "<html><body>Nothing here</body></html>", ""},
        {"a failed fetch", 404, "missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one title, so without this the next case would start with the text kept
        // from the one before.
        g->NoticeQueue.clear();
        Queue("notice_b", "http://web.example/b.html");
        auto* notice = OpenNotice(0);
        ASSERT_NE(notice, nullptr);
        Answer("http://web.example/b.html", c.status, c.body);
        EXPECT_EQ(notice->GetPicture(), nullptr);
        EXPECT_EQ(notice->GetTextLabel()->text(), c.shown);
        EXPECT_EQ(g->NoticeQueue.at("notice_b").text, c.shown);
        // Nothing may be left waiting: a page without a usable picture address must not start a
        // second fetch.
        EXPECT_EQ(http().pending(), 0u);
        // A link "0" leaves the panel inert; OK still closes.
        javaSide().clear();
        tapOn(notice->GetPanel());
        EXPECT_TRUE(javaSide().callsOf("openURL").empty());
        tapOn(notice->GetOkButton());
        advance(0.3);
        EXPECT_EQ(scene->childByTag(CPopupWebview::kTag), nullptr);
    }
}

TEST_F(NoticePage, TheFindOfAPictureAddressNeedsBothMarksInOrder) {
    struct Case {
        std::string html;
        bool found;
        std::string address;
    } cases[] = {
        {R"(<img src="http://a/p.png" style="x">)", true, "http://a/p.png"},
        {R"(<img src="http://a/p.png">)", false, ""},
        {R"(<p style="x">" style</p><img src="http://a/p.png">)", false, ""},
        {R"(src="" style)", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        // Filled beforehand to show that a failed search empties the output instead of leaving the
        // old value.
        std::string address = "left over";
        EXPECT_EQ(CBasicUtil::FindPictureAddress(c.html, address), c.found);
        EXPECT_EQ(address, c.address);
    }
}

}  // namespace
}  // namespace shop_test
