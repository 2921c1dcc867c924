/*
 * Drives the card of one caught fish. InitCard loads the layout and keeps the widget pointers,
 * FillCard writes the global CatchFish into them, and update rereads its GP while no child popup
 * is up. Keep and Sell change the global data and start request 29 or 30; KeptOrSold does what
 * remains when that request ends. InitCard has to succeed before FillCard, because the stored
 * buttons are null until then and SetShown silently passes over null.
 */
#include "aquarium/CCatchCard.h"

#include "aquarium/CAquaRules.h"
#include "aquarium/CAquaTankView.h"
#include "aquarium/CCatchRules.h"
#include "core/CGlobalData.h"
#include "engine/base/StringValue.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "events/CPopupGPChance.h"
#include "events/CPopupRouletteResult.h"
#include "scenes/CPopupNoti.h"

namespace {

// Reads a number of the fish that is held as an encrypted cell; such fields go through here before
// they are shown or added up.
int ValueOf(const _ENUMBER& cell) {
    return CGlobalData::G_Data()->Encrypt->GetValue(&cell);
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// The prize displays' layers and sounds of the three grades; nothing for any other effect.
const char* CCatchCard::ResultLayout(int effect) {
    return effect >= 1 && effect <= 3 ? CPopupRouletteResult::GradeLayout(effect) : nullptr;
}

const char* CCatchCard::ResultSound(int effect) {
    return effect >= 1 && effect <= 3 ? CPopupRouletteResult::GradeSound(effect) : nullptr;
}

engine::Node* CCatchCard::Find(const char* name) const {
    return BaseNode ? BaseNode->childByName(name) : nullptr;
}

bool CCatchCard::InitCard() {
    if (!InitFrame(kLayout, false, kBase)) return false;
    // The timeline is optional: without one the card still loads and gets its buttons.
    if (engine::Timeline* once = BasicUtil.GetSCBTimeline(kLayout)) {
        RootNode->runTimeline(once);
        once->playFrom(0, false);
    }
    Btn1 = BasicUtil.KvButton(BaseNode, "Button_1", Listener());
    Btn2 = BasicUtil.KvButton(BaseNode, "Button_2", Listener());
    Btn3 = BasicUtil.KvButton(BaseNode, "Button_3", Listener());
    BtnChance = BasicUtil.KvButton(BaseNode, "Btn_Chance", Listener());
    BasicUtil.KvButton(BaseNode, "Btn_face", Listener());
    ImageNewscore = Find("Image_Newscore");
    ImageFace = Find("Image_face");
    PanelBonus = Find("Panel_Bonus");
    return true;
}

void CCatchCard::FillCard() {
    CGlobalData* g = G_Data();
    const tagFishData& fish = g->CatchFish;
    RefreshGp();
    CAquaTankView::SetText(Find("Label_fish"), CAquaTankView::FishName(fish));
    CAquaTankView::SetPicture(Find("fish_image"), CAquaTankView::FishPicture(fish.imageNum));
    CAquaTankView::SetText(Find("Label_count"), CAquaRules::SizeText(fish.size, g->LanguageCode));
    CAquaTankView::SetText(Find("Label_cm"), CAquaRules::UnitText(g->LanguageCode));
    engine::Node* rank = Find("Spr_Rank_A");
    if (CCatchRules::IsFish(fish.grade)) {
        CAquaTankView::SetPicture(rank, CAquaTankView::GradePicture(fish.grade));
        SetShown(rank, true);
    } else {
        SetShown(rank, false);
    }
    CAquaTankView::SetText(Find("Label_Ecount"), CAquaTankView::Money(ValueOf(fish.expvalue)));
    CAquaTankView::SetText(Find("Label_Gcount"), CAquaTankView::Money(ValueOf(fish.salevalue)));
    CAquaTankView::SetText(Find("Label_Ccount"), CAquaTankView::Money(g->CatchPoint));
    // Slot 0 is a filler so that the effect indexes directly: effect 2 picks tuCA_L3.png. An
    // effect outside 1 to 3 leaves the picture as it was.
    static const char* const kCat[4] = {nullptr, "Tutorial/tuCA_L.png", "Tutorial/tuCA_L3.png",
                                        "Tutorial/tuCA_L5.png"};
    const int effect = CCatchRules::EffectOf(*g, fish.code);
    if (effect >= 1 && effect <= 3) CAquaTankView::SetPicture(Find("Image_tr"), kCat[effect]);
    ShowChance();
    // A sell-only catch loses the keep button and its size but still shows its gold. A special one
    // loses the sell button and the gold too, leaving the take button.
    if (fish.grade == CCatchRules::kSellOnly) {
        SetShown(Btn1, false);
        SetShown(Find("Label_count"), false);
        SetShown(Find("Label_cm"), false);
    } else if (fish.grade == CCatchRules::kSpecial) {
        SetShown(Btn1, false);
        SetShown(Btn2, false);
        SetShown(Find("Label_Gcount"), false);
        SetShown(Find("Label_gold"), false);
        SetShown(Find("Label_count"), false);
        SetShown(Find("Label_cm"), false);
        SetShown(Btn3, true);
    } else {
        SetShown(Btn3, false);
    }
    // The sell button shares its place with the take button, so the card starts with both hidden.
    SetShown(Btn2, fish.grade != CCatchRules::kSpecial);
    SetShown(ImageFace, false);
}

// All three must hold; a catch whose GpChanceKind is already set gets no second offer.
bool CCatchCard::ChanceOffered() {
    const CGlobalData* g = G_Data();
    return g->GPChanceOn == 1 && g->GetChanceItem(g->CatchFish.code) >= 1 && g->CatchFish.GpChanceKind == 0;
}

void CCatchCard::ShowChance() {
    SetShown(BtnChance, ChanceOffered());
}

void CCatchCard::RefreshGp() {
    CAquaTankView::SetText(Find("Label_Gpount"), CAquaTankView::Money(ValueOf(G_Data()->CatchFish.gp)));
}

void CCatchCard::update(float dt) {
    GpClock += dt;
    // The tolerance accepts summed frame times that fall just short of the interval: 0.09995 +
    // 0.0001 passes 0.1. Time beyond the interval is dropped by the reset to 0, not carried over.
    if (GpClock + 1e-4f < kGpRefresh) return;
    GpClock = 0;
    if (!Busy) RefreshGp();
}

void CCatchCard::PlayResult(const char* layout, const char* sound) {
    // ResultLayout gives null for an effect outside 1 to 3; such a catch gets neither layer nor
    // sound.
    if (layout == nullptr) return;
    // A repeated call replaces the earlier layer, so that they don't pile up over the card.
    if (ResultLayer) ResultLayer->removeFromParent(true);
    ResultLayer = BasicUtil.SCBAction(this, layout, true, false, [] {});
    if (sound) G_Data()->SetEffectSound(sound, false);
}

void CCatchCard::Keep(int ownId) {
    CGlobalData* g = G_Data();
    const int tank = CAquaRules::FirstTankWithRoom(g->AquaOpen, g->AquaFish);
    if (tank < 0) {
        Pop_Noti(kNoRoomText, kNoRoomClose, ownId);
        return;
    }
    // Set before the request starts, because KeptOrSold later reads it to find the tank. The fish
    // joins AquaFish only there, so the tank's list doesn't grow while the request runs.
    g->CatchFish.aquaidx = tank;
    Working = 1;
    CPopupFrame::CallNetwork(29, ownId);
}

// Credits everything before request 30 starts. A sale of 500 passes 500 to the gold, to
// QuestProcess(1) and to RecordGold, while QuestProcess(13) gets 1. The level is read after
// SetExp, so that a level gained by this sale is the one reported.
void CCatchCard::Sell(int ownId) {
    CGlobalData* g = G_Data();
    const int sale = ValueOf(g->CatchFish.salevalue);
    g->AddHoldItem(CAquaRules::kGold, sale);
    g->MyCats->SetExp(ValueOf(g->CatchFish.expvalue));
    g->QuestProcess(13, 0, 1);
    g->QuestProcess(1, 0, sale);
    g->QuestProcess(0, 0, g->MyCats->GetLv());
    CBasicUtil::AddClamped(g->RecordGold, sale);
    Working = 1;
    CPopupFrame::CallNetwork(30, ownId);
}

void CCatchCard::KeptOrSold(int netKind) {
    CGlobalData* g = G_Data();
    if (netKind == 29) {
        const tagFishData& fish = g->CatchFish;
        // The range check protects the array index; with a tank outside it nothing is stored,
        // though the sound still plays.
        if (fish.aquaidx >= 0 && fish.aquaidx < CAquaRules::kTanks) g->AquaFish[fish.aquaidx].push_back(fish);
        g->SetEffectSound(kKeptSound, false);
    } else if (netKind == 30) {
        // Sell has already credited the sale, so only the sound is left.
        g->SetEffectSound(kSoldSound, false);
    }
}

void CCatchCard::OpenChance() {
    Busy = 1;
    NotiMessage(engine::StringValue::create("0"));
    // Busy and "0" go out before the popup exists. If it can't be created, "1" is sent from here,
    // as there is no child to report its closing.
    CPopupGPChance* chance = CPopupGPChance::createScene();
    if (chance == nullptr) {
        NotiMessage(engine::StringValue::create("1"));
        return;
    }
    chance->SetBKColor(Dim());
    chance->SetCreate(NotiName, ChanceOpenerId, CPopupGPChance::kTag);
    addChild(chance, kPopupZ, CPopupGPChance::kTag);
}

void CCatchCard::Pop_Noti(int textId, int closeKind, int ownId) {
    (void)ownId;
    // The box of a full aquarium posts nothing back: the card is not made busy by it, so that the
    // catch can still be sold.
    if (closeKind != kNoRoomClose) {
        Busy = 1;
        NotiMessage(engine::StringValue::create("0"));
    }
    CPopupNoti* box = CPopupNoti::createScene();
    if (box == nullptr) {
        // Sent only where "0" was sent above, so the two messages stay paired.
        if (closeKind != kNoRoomClose) NotiMessage(engine::StringValue::create("1"));
        return;
    }
    box->SetBKColor(Dim());
    box->SetCreate(NotiName, ownId, CPopupNoti::kTag);
    box->SetMessage(textId);
    box->SetCloseKind(closeKind);
    addChild(box, kPopupZ, CPopupNoti::kTag);
}
