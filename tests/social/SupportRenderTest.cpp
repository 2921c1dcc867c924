/*
 * Opens the social popups one at a time on the shared drawing fixture, lets each run for half a
 * second and saves the frame as a picture. The state a popup needs goes into the global game data
 * before it is shown, and each popup is removed before another opens. Only the notice test
 * compares what was drawn; the others assert that the popup exists and keep its frame for viewing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/CGlobalData.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "social/CPopupCS.h"
#include "social/CPopupGPGetList.h"
#include "social/CPopupGPShop.h"
#include "social/CPopupGPUseList.h"
#include "social/CPopupReview.h"
#include "social/CPopupWebview.h"
#include "tests/events/PopupRender.h"

namespace {

using engine::Color4B;

// The support form, the review prompt, a notice with a picture and one with a text, the GP exchange
// and its two logs drawn offscreen over a sea-blue screen. The frames are kept as
// build/test/support-*.png.
class SupportRender : public game::testing::PopupRender {
protected:
    void SetUp() override {
        PopupRender::SetUp();
        // A fatal assertion in the base returns only from the base's SetUp, so without this check
        // the code would go on to use a state that may not be ready.
        if (HasFatalFailure()) return;
        g->NickName = "Marlowe";
    }
};

TEST_F(SupportRender, TheFormAndThePrompt) {
    auto* form = Show<CPopupCS>();
    ASSERT_NE(form, nullptr);
    advance(0.5);
    Save("support-form.png");
    form->removeFromParent(true);

    auto* review = Show<CPopupReview>();
    ASSERT_NE(review, nullptr);
    advance(0.5);
    Save("support-review.png");
}

TEST_F(SupportRender, ANoticeShowsItsPictureOrItsText) {
    // The server's own notice picture (320 x 160).
    std::ifstream in(sourceDir() + "/server/fixtures/web/welcome.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Image image;
    ASSERT_TRUE(image.decode(bytes.data(), bytes.size()));
    // Row 80, column 160 is the centre of the 320 x 160 picture; at four bytes a pixel that is
    // byte (25600 + 160) * 4 = 103040. The pointer is read again after the popup is drawn, so the
    // image has to stay in scope until then.
    const std::uint8_t* mid = image.pixels()->data() + (80 * 320 + 160) * 4;
    g->NoticeQueue["notice_a"].title = "notice_a";
    g->NoticeQueue["notice_a"].picture = engine::Sprite::createFromTexture(engine::Texture::fromImage(image));
    g->NoticeQueue["notice_b"].title = "notice_b";
    g->NoticeQueue["notice_b"].text = "The golf course is open! Play a round today.";
    // Index 0 is expected to bring up the notice with the picture, index 1 below the one with the
    // text.
    g->NoticeIndex = 0;
    auto* picture = Show<CPopupWebview>();
    ASSERT_NE(picture, nullptr);
    advance(0.5);
    // The picture in the middle of the panel, OK shown.
    EXPECT_EQ(at(400, 266), Color4B(mid[0], mid[1], mid[2], 255));
    Save("support-notice-picture.png");
    picture->removeFromParent(true);

    g->NoticeIndex = 1;
    auto* text = Show<CPopupWebview>();
    ASSERT_NE(text, nullptr);
    advance(0.5);
    // Glyphs have no single colour to compare, so the text only has to leave more than 50 in the
    // strip where it should stand.
    EXPECT_GT(ink(250, 256, 550, 276), 50);
    Save("support-notice-text.png");
}

TEST_F(SupportRender, TheExchangeAndItsLogs) {
    g->SetHoldItem(4001, 25300);
    g->GetPointList = {{9999, 500, "2024/05/20", "09:30:00"},
                       {9032, 120, "2024/05/19", "18:02:11"},
                       {9997, 300, "2024/05/18", "12:00:00"},
                       {9998, 50, "2024/05/17", "08:45:10"}};
    g->UsePointList = {{3, 20000, "2024/05/20", "09:31:00"},
                       {1, 2500, "2024/05/19", "18:05:00"}};  // kind, amount
    auto* shop = Show<CPopupGPShop>();
    ASSERT_NE(shop, nullptr);
    advance(0.5);
    Save("support-gpshop.png");
    shop->removeFromParent(true);

    auto* earned = Show<CPopupGPGetList>();
    ASSERT_NE(earned, nullptr);
    advance(0.5);
    Save("support-gpget.png");
    earned->removeFromParent(true);

    auto* used = Show<CPopupGPUseList>();
    ASSERT_NE(used, nullptr);
    advance(0.5);
    Save("support-gpuse.png");
}

}  // namespace
