/*
 * Shows one fish of a tank and lets the player feed or sell it, working on the tank's own list
 * entry while the popup displays a copy, Fish. SetInit must follow init, because it fills nodes
 * that init looked up. Feed and Sell change the global records first and then start a request,
 * with Working set until a feed's request ends in CloseNetEnd; a sale leaves it set and closes.
 * Feeding raises the Target figures, and the scheduled update walks the Shown figures towards
 * them. Sold decides the result posted when the popup closes.
 */
#include "aquarium/CPopupFishSell.h"

#include <algorithm>
#include <iterator>

#include "aquarium/CAquaRules.h"
#include "aquarium/CAquaTankView.h"
#include "core/CGlobalData.h"
#include "engine/base/Random.h"
#include "engine/base/StringValue.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "scenes/CPopupNoti.h"

namespace {

int ValueOf(const _ENUMBER& cell) {
    return CGlobalData::G_Data()->Encrypt->GetValue(&cell);
}

// The count-up's step for a value that grew by `increase` in one unit.
int StepOf(int increase) {
    // Large gains take about twenty updates: 100 gives a step of 5, hence 20 updates, and 50 gives
    // 2, hence 25. Below 20 the division would give 0 and the count would never move, so the step
    // is 1.
    return increase < 20 ? 1 : increase / 20;
}

}  // namespace

bool CPopupFishSell::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::Own);
    BtnSend = BasicUtil.KvButton(BaseNode, "Btn_send", Listener());
    BtnCancel = BasicUtil.KvButton(BaseNode, "Btn_cancel", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    CheckTen = BasicUtil.KvCheckBox(BaseNode, "Bar_10food", "CB_10food", Listener());
    if (CheckTen) CheckTen->setSelected(false);
    LabelFood = dynamic_cast<engine::Label*>(BtnSend ? BtnSend->childByName("Label_count") : nullptr);
    Gauge = dynamic_cast<engine::ProgressBar*>(BaseNode->childByName("PB_expgauge"));
    GaugeText = dynamic_cast<engine::Label*>(Gauge ? Gauge->childByName("Label_name") : nullptr);
    SprFish = BaseNode->childByName("Spr_fish");
    SprRank = BaseNode->childByName("Spr_Rank");
    Particles = dynamic_cast<engine::ParticleSystem*>(BaseNode->childByName("Particle_1"));
    // Silent until Feed restarts them.
    if (Particles) Particles->stop();
    PanelBonus = BaseNode->childByName("Panel_Bonus");
    CAquaTankView::SetText(BaseNode->childByName("Label_cm"), CAquaRules::UnitText(G_Data()->LanguageCode));
    ObserveNoti(kNotiName);
    schedule(engine::tickHandler(&CPopupFishSell::update), 0.01f);
    // Stays set until the bounce ends in boingEndAction, which keeps the back key from closing a
    // popup still opening.
    Busy = 1;
    popBoing();
    return true;
}

// Row is a position, not an identity: once a fish is erased, the same row names the one after it.
// The bounds are therefore tested on each call, and with three fish row 3 gives null. The pointer
// leads into the list itself, so writing through it changes the tank, and it is valid until that
// entry is erased.
tagFishData* CPopupFishSell::FishInTank() {
    CGlobalData* g = G_Data();
    if (Tank < 0 || Tank >= CAquaRules::kTanks || Row < 0) return nullptr;
    std::list<tagFishData>& tank = g->AquaFish[Tank];
    if (static_cast<std::size_t>(Row) >= tank.size()) return nullptr;
    return &*std::next(tank.begin(), Row);
}

void CPopupFishSell::SetInit(int tank, int row) {
    Tank = tank;
    Row = row;
    if (tagFishData* fish = FishInTank()) Fish = *fish;
    const int food = ValueOf(Fish.food);
    CAquaTankView::SetText(BaseNode->childByName("Label_fish"), CAquaTankView::FishName(Fish));
    CAquaTankView::SetPicture(SprFish, CAquaTankView::FishPicture(Fish.imageNum));
    if (SprFish) SprFish->setScale(CAquaRules::FoodScale(food));
    // Grades 1 to 7 have a picture; with another grade the rank sprite is hidden.
    if (Fish.grade >= 1 && Fish.grade <= 7) {
        CAquaTankView::SetPicture(SprRank, CAquaTankView::GradePicture(Fish.grade));
    } else if (SprRank) {
        SprRank->setVisible(false);
    }
    // The gauge is in per cent, ten for each unit of food, so a food value of 3 shows as 30%.
    Shown.gauge = food * 10;
    Shown.sale = ValueOf(Fish.salevalue);
    Shown.exp = ValueOf(Fish.expvalue);
    Shown.size = Fish.size;
    // Equal figures leave update nothing to count, so a newly opened popup shows its values at
    // once.
    Target = Shown;
    ShowFigures();
    ShowBonus();
    if (LabelFood) LabelFood->setInputString(std::to_string(G_Data()->GetHoldItem(CAquaRules::kFood)));
}

void CPopupFishSell::ShowFigures() {
    if (Gauge) Gauge->setProgress(static_cast<float>(Shown.gauge));
    if (GaugeText) GaugeText->setInputString(std::to_string(Shown.gauge) + "%");
    CAquaTankView::SetText(BaseNode->childByName("Label_Gcount"), CAquaTankView::Money(Shown.sale));
    CAquaTankView::SetText(BaseNode->childByName("Label_Ecount"), std::to_string(Shown.exp));
    CAquaTankView::SetText(BaseNode->childByName("Label_count"),
                           CAquaRules::SizeText(Shown.size, G_Data()->LanguageCode));
}

void CPopupFishSell::ShowBonus() {
    if (PanelBonus == nullptr) return;
    const int item = ValueOf(Fish.extra1);
    // An item number below 1 means the fish carries no bonus.
    if (item < 1) {
        PanelBonus->setVisible(false);
        return;
    }
    PanelBonus->setVisible(true);
    CAquaTankView::SetPicture(PanelBonus->childByName("Image_Item"), G_Data()->GetItemImage(item));
    CAquaTankView::SetText(PanelBonus->childByName("Label_count"), std::to_string(ValueOf(Fish.extra2)));
}

// Moves each figure one step towards its target and redraws the figures only if one of them moved.
// The minimum stops the last step at the target: from 98 with step 5 and target 100 the figure
// becomes 100, not 103. Sale and exp are added in 64 bits so that a value near the int limit can't
// overflow before it is cut.
void CPopupFishSell::update(float) {
    bool changed = false;
    if (Shown.gauge < Target.gauge) {
        ++Shown.gauge;
        changed = true;
    }
    if (Shown.sale < Target.sale) {
        Shown.sale =
            static_cast<int>(std::min<std::int64_t>(std::int64_t{Shown.sale} + SaleStep, Target.sale));
        changed = true;
    }
    if (Shown.exp < Target.exp) {
        Shown.exp = static_cast<int>(std::min<std::int64_t>(std::int64_t{Shown.exp} + ExpStep, Target.exp));
        changed = true;
    }
    if (Shown.size < Target.size) {
        Shown.size = std::min(Shown.size + SizeStep, Target.size);
        changed = true;
    }
    if (changed) ShowFigures();
    if (LabelFood) LabelFood->setInputString(std::to_string(G_Data()->GetHoldItem(CAquaRules::kFood)));
    // While a request runs the fish may have left the tank (a sale): the copy stays as it was.
    if (!Working) {
        if (tagFishData* fish = FishInTank()) Fish = *fish;
    }
    ShowBonus();
}

void CPopupFishSell::boingEndAction(engine::Node*) {
    CGlobalData* g = G_Data();
    // The tutorial page opens after the bounce, and TutoOn becomes 1 here; until then
    // touch_Message ignores touches while a chapter runs.
    if (g->TutoKind == kTutoChapter && g->TutoOn == 0 && g->TutoPhase == kTutoPhase) {
        if (Tutorial.Show(this, BasicUtil, Listener())) {
            if (engine::Timeline* pages = Tutorial.Overlay()->timeline()) pages->playAnimation("tuto1", true);
        }
        g->TutoOn = 1;
    }
    Busy = 0;
}

void CPopupFishSell::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    // During a tutorial the overlay gets the touch first. What it doesn't take counts only if it
    // is the cross on the last page of this popup's own phase, so feeding and selling are out of
    // reach until the chapter ends.
    if (g->TutoKind > 0) {
        if (g->TutoOn != 1) return;
        if (Tutorial.Next(sender)) return;
        if (sender == BtnExit && CTutorialOverlay::OnLastPage() && g->TutoKind == kTutoChapter &&
            g->TutoPhase == kTutoPhase) {
            Tutorial.EndPhase();  // TutoOn 0, TutoPhase 3
            Sold = 0;
            CloseBoing();
        }
        return;
    }
    // Working bars a second feed or sale while the first one's request still runs.
    if (sender == BtnSend) {
        if (!Working) Feed();
    } else if (sender == BtnCancel) {
        if (!Working) Sell();
    } else if (sender == BtnExit) {
        Sold = 0;
        CloseBoing();
    }
}

void CPopupFishSell::OnBackKey() {
    if (Busy || G_Data()->TutoKind >= 1) return;
    Sold = 0;
    CloseBoing();
}

void CPopupFishSell::Pop_Noti(int textId, int closeKind) {
    Busy = 1;
    NotiMessage(engine::StringValue::create("0"));
    CPopupNoti* box = CPopupNoti::createScene();
    if (box == nullptr) {
        // No box will report its closing, so the popup sends itself the "1" that clears Busy.
        NotiMessage(engine::StringValue::create("1"));
        return;
    }
    box->SetBKColor(Dim());
    // The box is given this popup's own notification name, so its answer comes back here and
    // OnNotiCode can clear Busy.
    box->SetCreate(kNotiName, kOpenerId, CPopupNoti::kTag);
    box->SetMessage(textId);
    box->SetCloseKind(closeKind);
    addChild(box, kPopupZ, CPopupNoti::kTag);
}

// Feeds the fish in the tank, then copies it back to Fish and AquaFishWork before request 35
// starts. Nothing is spent until both the food check and the lookup of the row have passed.
void CPopupFishSell::Feed() {
    CGlobalData* g = G_Data();
    CEncryption& enc = *g->Encrypt;
    g->AquaFishWork = Fish;
    const int food = ValueOf(Fish.food);
    const int held = g->GetHoldItem(CAquaRules::kFood);
    const int units = CAquaRules::FeedUnits(food, held, CheckTen != nullptr && CheckTen->isSelected());
    if (held < units || food >= CAquaRules::kFullFood) {
        // A full fish gets the full message even if the food has run out as well.
        if (food >= CAquaRules::kFullFood) {
            Pop_Noti(kFullText, 0);
        } else {
            Pop_Noti(kNoFoodText, 3);
        }
        return;
    }
    tagFishData* fish = FishInTank();
    if (fish == nullptr) return;  // the row is gone: nothing to feed

    if (Particles) Particles->restart();
    g->AddHoldItem(CAquaRules::kFood, -units);
    // The units are fed one by one, and each overwrites the steps. The targets end at the total
    // after the last unit, while the pace comes from that unit's gain alone.
    for (int u = 0; u < units; ++u) {
        const int sale = ValueOf(fish->salevalue);
        const int exp = ValueOf(fish->expvalue);
        const float size = fish->size;
        CAquaRules::FeedOnce(*fish);
        Target.sale = ValueOf(fish->salevalue);
        SaleStep = StepOf(Target.sale - sale);
        Target.exp = ValueOf(fish->expvalue);
        ExpStep = StepOf(Target.exp - exp);
        Target.size = fish->size;
        // Half of the unit's growth per update: a gain of 0.4 gives steps of 0.2. With no growth
        // the step falls back to 0.1, so it is never zero.
        SizeStep = (fish->size - size) * 10.0f / 20.0f;
        if (SizeStep == 0.0f) SizeStep = 0.1f;
    }
    const int fed = ValueOf(fish->food);
    Target.gauge = fed * 10;
    if (SprFish) SprFish->setScale(CAquaRules::FoodScale(fed));
    // A fish that was already full has been turned away above, so this counts the feeding that
    // filled it.
    if (fed == CAquaRules::kFullFood) g->QuestProcess(8, 0, 1);
    g->QuestProcess(23, 0, units);
    // The sum is made in 64 bits and cut to the limit: with 98 counted, 5 units and a limit of
    // 100, the count becomes 100.
    g->CapCount[0] = std::min(CBasicUtil::ClampToInt(std::int64_t{g->CapCount[0]} + units), g->CapLimit[0]);
    // The bonus is drawn only by the feeding that fills the fish, with one number from 0 to 9 as
    // the winner. A grade whose bonus item is 0 leaves the fish's extras as they were.
    if (fed == CAquaRules::kFullFood && engine::randomInt(0, 9) == CAquaRules::kBonusDraw) {
        const CAquaRules::Bonus bonus = CAquaRules::BonusOf(fish->grade);
        if (bonus.item != 0) {
            enc.SetValue(&fish->extra1, bonus.item);
            enc.SetValue(&fish->extra2, bonus.count);
        }
    }
    Fish = *fish;
    g->AquaFishWork = Fish;
    g->FeedCount = units;
    Working = 1;
    if (LabelFood) LabelFood->setInputString(std::to_string(g->GetHoldItem(CAquaRules::kFood)));
    CPopupFrame::CallNetwork(35, kOpenerId);
}

void CPopupFishSell::Sell() {
    CGlobalData* g = G_Data();
    // Set before the fish is erased, so that update stops reading the row. Selling row 1 of three
    // fish moves the third to row 1, and without this the popup would switch to showing that one.
    Working = 1;
    g->AquaFishWork = Fish;
    const int sale = ValueOf(Fish.salevalue);
    g->MyCats->SetExp(ValueOf(Fish.expvalue));
    g->AddHoldItem(CAquaRules::kGold, sale);
    if (FishInTank() != nullptr) {
        std::list<tagFishData>& tank = g->AquaFish[Tank];
        tank.erase(std::next(tank.begin(), Row));
    }
    g->QuestProcess(13, 0, 1);
    g->QuestProcess(1, 0, sale);
    // The level is read after the exp was handed over, so the quest gets the level as it stands
    // after the sale.
    g->QuestProcess(0, 0, g->MyCats->GetLv());
    CPopupFrame::CallNetwork(32, kOpenerId);
}

void CPopupFishSell::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupFishSell::CloseNetEnd() {
    KeptTargets.ResumeAll();
    CGlobalData* g = G_Data();
    // After a sale Working stays set, so the sold fish remains on show while the popup closes.
    // After a feed both flags are cleared and the buttons work again.
    if (g->NetKind == 32) {
        Sold = 1;
        g->SetEffectSound(kSoldSound, false);
        CloseBoing();
        return;
    }
    Busy = 0;
    Working = 0;
    g->SetEffectSound(kFedSound, false);
}

void CPopupFishSell::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupFishSell> keep(this);
    PostResult(Sold ? 2 : 1);
    removeFromParent(true);
}
