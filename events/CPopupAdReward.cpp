/*
 * Builds a list of reward steps and lets the player act on one row, the one whose index equals the
 * number of videos watched today. A touch on it notes the reward in the global data and starts a
 * video; the timer then polls for the video's end, and an end of 2 sends request 67. When that
 * request is done the prize display opens, and its closing brings code 1, which rebuilds the rows
 * from the current count. VideoPending spans the time from the touch to the end of the video and
 * bars a second start.
 */
#include "events/CPopupAdReward.h"

#include <algorithm>
#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/base/StringValue.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "events/CPopupAdIntro.h"
#include "events/CPopupRouletteResult.h"
#include "platform/plugins/VideoAds.h"
#include "shop/CShopText.h"

namespace {

constexpr float kBodyWidth = 200;

struct Look {
    bool touchable;
    const char* picture;
    engine::Color4B outline;
    int text;
};

// Indexed by ButtonState, so the order must stay received, locked, current. Locked and current
// share text 1361 and differ in picture, outline and touch.
constexpr Look kLooks[] = {
    {false, "Popup/btn_30x2.png", {0, 92, 0, 255}, 1186},
    {false, "Popup/popup_btn_B_off.png", {77, 77, 77, 255}, 1361},
    {true, "Popup/btn_30.png", {186, 96, 0, 255}, 1361},
};

void SetLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setText(text);
}

void Hide(engine::Node* node) {
    if (node != nullptr) node->setVisible(false);
}

}  // namespace

bool CPopupAdReward::init() {
    if (!InitFrame(kLayout, false)) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    ScrollV = dynamic_cast<engine::ScrollView*>(BaseNode->childByName("ScrollV_list"));
    VideoPending = 0;
    SetScroll();
    // Stays set until boingEndAction, so touches during the opening animation are dropped.
    Busy = 1;
    ObserveShop(kNotiName);
    schedule(engine::tickHandler(&CPopupAdReward::update), 0.1f);
    popBoing();
    return true;
}

void CPopupAdReward::boingEndAction(engine::Node*) {
    Busy = 0;
}

void CPopupAdReward::SetScroll() {
    const CGlobalData* g = G_Data();
    auto* templ = dynamic_cast<engine::Widget*>(RootNode->childByName("Image_Bar"));
    Hide(templ);
    Hide(RootNode->childByName("Image_Bar_0"));
    // The row table holds 50 rows; a longer ladder shows its first 50.
    const int n = std::min(static_cast<int>(g->AdRewardData.size()), kRows);
    // Rows are placed downwards from this height, so a short list is padded to stay at the top:
    // three rows need 231 and get 260, four take their own 308.
    const float height = std::max(kRowPitch * static_cast<float>(n), kMinHeight);
    StartGrid(kWidth, height);
    // The grid is closed on this way out too, so each StartGrid has its EndGrid, and the ladder
    // stays empty.
    if (templ == nullptr || ScrollV == nullptr) {
        EndGrid();
        return;
    }
    const int watched = g->AdRewardToday;
    int i = 0;
    for (const auto& [step, reward] : g->AdRewardData) {
        if (i >= n) break;
        engine::Widget* row = templ->clone();
        if (row == nullptr) continue;
        // With seven rows the height is 539, which puts row 0 at y 501 and row 6 at y 39.
        row->setPosition(256, height - 38 - kRowPitch * static_cast<float>(i));
        engine::Node* bar = row->childByName("Image_Coubar");
        if (bar != nullptr) {
            char frame[32];
            std::snprintf(frame, sizeof frame, "Item/item_%d.png", reward.itemid);
            engine::Node* icon = bar->childByName("Img_Item");
            // The icon may be a Sprite or an ImageView, so both casts are tried and the one that
            // fits changes the picture.
            if (auto* sprite = dynamic_cast<engine::Sprite*>(icon)) CBasicUtil::spriteChange(sprite, frame);
            if (auto* image = dynamic_cast<engine::ImageView*>(icon)) CBasicUtil::spriteChange(image, frame);
            SetLabel(bar->childByName("Label_count"), std::to_string(reward.count));
            // An item without an entry gets an empty title and body, which overwrites the text the
            // clone took from the template.
            auto info = g->ItemInfo.find(reward.itemid);
            SetLabel(bar->childByName("Label_title"),
                     info != g->ItemInfo.end() ? info->second.name : std::string());
            CShopText::Wrap(dynamic_cast<engine::Label*>(bar->childByName("Label_body")),
                            info != g->ItemInfo.end() ? info->second.explain : std::string(), kBodyWidth, 2);
        }
        auto* button = dynamic_cast<engine::Button*>(row->childByName("Btn_ok"));
        if (button != nullptr) {
            BasicUtil.KvButton(row, "Btn_ok", Listener());
            button->setTag(kCellTag + i);
            button->setVisible(true);
        }
        AddCell(row, button);
        // These two labels stay on the current row alone.
        if (i != watched && bar != nullptr) {
            Hide(bar->childByName("Label_name"));
            Hide(bar->childByName("Label_data"));
        }
        // Comes after AddCell because SetButton fetches the button from the grid by its row. With
        // two videos watched, rows 0 and 1 are received, row 2 is current and the rest are locked.
        SetButton(i, i < watched ? kReceived : i == watched ? kCurrent : kLocked);
        row->setVisible(true);
        (void)step;
        ++i;
    }
    EndGrid();
    ScrollV->snapToTop();
}

void CPopupAdReward::SetButton(int row, int state) {
    engine::Button* button = GetGridButton(row);
    // The range check also keeps the index inside kLooks.
    if (button == nullptr || state < 0 || state > 2) return;
    const Look& look = kLooks[state];
    button->setTouchable(look.touchable);
    button->setNormalPicture(look.picture, engine::PictureSource::Frame);
    button->setPressedPicture(look.picture, engine::PictureSource::Frame);
    if (auto* caption = dynamic_cast<engine::Label*>(button->childByName("Label_name"))) {
        caption->setOutline(look.outline, 2);
        caption->setText(CBasicUtil::GetLangText(look.text));
    }
}

void CPopupAdReward::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy) return;
    CGlobalData* g = G_Data();
    if (sender == BtnExit) {
        CloseBoing();
        return;
    }
    const int watched = g->AdRewardToday;
    // The day ends at seven: with 7 watched nothing starts, even if the table has more steps.
    if (watched > kSteps - 1 || VideoPending) return;
    const int row = ChosenCell(sender, GetCellCount());
    if (row < 0 || row != watched) return;
    // Rows count from 0 and the table's keys from 1: with two watched, row 2 acts and step 3 is
    // its reward.
    auto step = g->AdRewardData.find(watched + 1);
    if (step == g->AdRewardData.end()) return;
    g->AdRewardItem = step->second.itemid;
    g->AdRewardCount = step->second.count;
    // Raised before the ad starts, so the next update already polls for its end.
    VideoPending = 1;
    g->ExeUnityAds(platform::plugins::VideoAds::kRewarded);
}

// The plug-in's finish is polled here, never called into the ladder.
void CPopupAdReward::update(float) {
    if (Busy || !VideoPending) return;
    CGlobalData* g = G_Data();
    const int end = g->GetUnityEnd();
    // 0 means the video has not ended yet, and the flag stays up for the next poll.
    if (end == 0) return;
    VideoPending = 0;
    // An end other than 2 brings no request; with the flag down, the same step can be tried again.
    if (end == 2) CallNetwork(67);
    g->SetBGSound();
}

void CPopupAdReward::CloseNetEnd() {
    Pop_Result();
}

void CPopupAdReward::Pop_Result() {
    auto* display = OpenChild<CPopupRouletteResult>(kNotiName, kOpenerId, CPopupRouletteResult::kTag);
    // The roulette opens the same display class but starts it with SetRouletteInit, so this call
    // must follow to choose the video prize.
    if (display != nullptr) display->SetUnityAdsinit();
}

// Nothing calls it: the intro panel is not reached in the game.
void CPopupAdReward::Pop_AdIntro() {
    OpenChild<CPopupAdIntro>(kNotiName, 45, CPopupAdIntro::kTag);
}

void CPopupAdReward::OnNotiCode(int code) {
    if (code != 1) return;
    // Reads today's count afresh, so after a credited video the next row becomes the current one.
    SetScroll();
    Busy = 0;
}

void CPopupAdReward::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupAdReward> keep(this);
    PostResult(3);
    removeFromParent(true);
}

void CPopupAdReward::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
