/*
 * Displays one prize. Each of the Set...init methods takes an item and a count from its own source
 * and passes them to Show, which fills the widgets and adds an overlay and a sound by grade. The
 * opener also has to call SetCreate, because the stored OpenerId decides in CloseEndAction how the
 * result travels back: by a direct call on the parent, or by a posted code. While a tutorial runs,
 * the two buttons lose their normal effect and only OK on the overlay's last page closes the
 * display.
 */
#include "events/CPopupRouletteResult.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "events/CPopupPreminumRoulette.h"
#include "events/CPopupQuest.h"
#include "events/CPopupRoulette.h"

namespace {

// The tutorial chapter of the inventory, whose phases 3, 9 and 11 end on this display.
constexpr int kInventoryChapter = 8;

bool DisplayPhase(int phase) {
    return phase == 3 || phase == 9 || phase == 11;
}

}  // namespace

// Grades outside 1 to 3 give an empty name; Show checks the range first and does not ask for them.
const char* CPopupRouletteResult::GradeLayout(int grade) {
    switch (grade) {
        case 1:
            return "MainIcon/Roulette/Re1NormalLayer.csb";
        case 2:
            return "MainIcon/Roulette/Re2HiLayer.csb";
        case 3:
            return "MainIcon/Roulette/Re3JacktLayer.csb";
        default:
            return "";
    }
}

const char* CPopupRouletteResult::GradeSound(int grade) {
    switch (grade) {
        case 1:
            return "snd/s15.wav";
        case 2:
            return "snd/s16.wav";
        case 3:
            return "snd/s17.wav";
        default:
            return "";
    }
}

bool CPopupRouletteResult::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusyOrTutorial);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    LabelName2 = dynamic_cast<engine::Label*>(BaseNode->childByName("Label_name2"));
    SprItme = dynamic_cast<engine::Sprite*>(BaseNode->childByName("Spr_Itme"));
    LabelCount = dynamic_cast<engine::DigitLabel*>(BaseNode->childByName("ALabel_count"));
    LabelName3 = BaseNode->childByName("Label_name3");
    ImageFace = BaseNode->childByName("Image_face");
    // The face panel stays hidden, and its button does nothing.
    if (ImageFace != nullptr) {
        ImageFace->setVisible(false);
        BtnFace = BasicUtil.KvButton(ImageFace, "Btn_face", Listener());
    }
    ObserveNoti(kNotiName);
    popBoing();
    return true;
}

bool CPopupRouletteResult::SetCreate(const std::string& name, int openerId, int tag) {
    CPopupFrame::SetCreate(name, openerId, tag);
    if (LabelName3 != nullptr) LabelName3->setVisible(false);
    return true;
}

void CPopupRouletteResult::Show(int itemId, int count) {
    CGlobalData* g = G_Data();
    Item = itemId;
    Count = count;
    auto info = g->ItemInfo.find(itemId);
    // An item the table does not know shows no name and no grade.
    const std::string name = info != g->ItemInfo.end() ? info->second.name : std::string();
    // The grade is read from the item's effect field; values outside 1 to 3 bring neither overlay
    // nor sound.
    const int grade = info != g->ItemInfo.end() ? info->second.effect : 0;
    if (LabelName2 != nullptr) LabelName2->setText(name);
    char frame[40];
    std::snprintf(frame, sizeof frame, "Item/item_%d.png", itemId);
    CBasicUtil::spriteChange(SprItme, frame);
    if (LabelCount != nullptr) LabelCount->setText(std::to_string(count));
    if (grade >= 1 && grade <= 3) {
        // Show can run more than once on the same display, so the earlier overlay goes first and
        // they do not pile up.
        if (Overlay != nullptr) Overlay->removeFromParent(true);
        Overlay = BasicUtil.SCBAction(this, GradeLayout(grade), true, false, [] {});
        g->SetEffectSound(GradeSound(grade), false);
    }
}

void CPopupRouletteResult::SetRouletteInit() {
    const CGlobalData* g = G_Data();
    // A winning slot outside 0 to 99 falls back to slot 0, which keeps the table access below in
    // range.
    const int slot = g->WheelWinSlot >= 0 && g->WheelWinSlot < 100 ? g->WheelWinSlot : 0;
    // Within a slot, index 0 holds the item and index 1 the count.
    Show(g->WheelSlots[slot][0], g->WheelSlots[slot][1]);
}

void CPopupRouletteResult::SetQuestInit(int itemId, int count) {
    Show(itemId, count);
}

void CPopupRouletteResult::SetFishbookInit(int itemId, int count) {
    Show(itemId, count);
}

void CPopupRouletteResult::SetUnityAdsinit() {
    Show(G_Data()->AdRewardItem, G_Data()->AdRewardCount);
}

void CPopupRouletteResult::SetMixInit(int count) {
    // The item is fixed to the premium-roulette ticket; only the count varies.
    Show(1039, count);
}

void CPopupRouletteResult::SetPremiumRouletteInit() {
    const CGlobalData* g = G_Data();
    // The table is keyed from 1 while slots count from 0, so slot 4 reads row 5. A row that is not
    // found gives item 0, and the count shown is 1 in both cases.
    auto row = g->PremiumRouletteData.find(g->WheelWinSlot + 1);
    Show(row != g->PremiumRouletteData.end() ? row->second.itemkind : 0, 1);
}

void CPopupRouletteResult::boingEndAction(engine::Node*) {
    CGlobalData* g = G_Data();
    // TutoOn must still be 0, so an overlay that is already running is not shown a second time.
    if (g->TutoKind != kInventoryChapter || g->TutoOn != 0 || !DisplayPhase(g->TutoPhase)) return;
    // Phase 3 ends on OK alone: its Next is not wired.
    const bool withNext = g->TutoPhase != 3;
    if (!Tutorial.Show(this, BasicUtil, withNext ? Listener() : CBasicUtil::TouchListener())) return;
    // Set only after the overlay came up; touch_Message drops every tap of a tutorial until this
    // is 1.
    g->TutoOn = 1;
}

void CPopupRouletteResult::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (g->TutoKind != 0) {
        if (g->TutoOn != 1) return;
        // A tap that the overlay uses for itself ends here, so it cannot also close the display.
        if (Tutorial.Next(sender)) return;
        if (sender == BtnOk && Tutorial.IsUp() && CTutorialOverlay::OnLastPage() && g->TutoKind == kInventoryChapter &&
            DisplayPhase(g->TutoPhase)) {
            // The phase is ended before the closing starts, while the display and its overlay are
            // still in place.
            Tutorial.EndPhase();
            CloseBoing();
        }
        return;
    }
    if (sender == BtnOk || sender == BtnExit) CloseBoing();
}

void CPopupRouletteResult::CloseEndAction(engine::Node*) {
    // Holds a reference for the whole method, so the object outlives both the opener's reaction
    // and its own removal.
    engine::Retained<CPopupRouletteResult> keep(this);
    // Taken before the removal, which cuts the link to the parent.
    engine::Node* opener = parent();
    switch (OpenerId) {
        case kTicketRoulette:
            // ResultData is called directly, and only if the parent really is of the class the id
            // promises; with another parent nothing is reported, but the display is still removed.
            if (auto* roulette = dynamic_cast<CPopupRoulette*>(opener)) roulette->ResultData();
            break;
        case kPremiumRoulette:
            if (auto* roulette = dynamic_cast<CPopupPreminumRoulette*>(opener)) roulette->ResultData();
            break;
        case kQuestList:
            if (auto* quests = dynamic_cast<CPopupQuest*>(opener)) quests->ResultData();
            break;
        // These three openers get code 1, and an id without a case of its own gets 61.
        case 43:
        case 45:
        case 48:
            PostResult(1);
            break;
        default:
            PostResult(61);
            break;
    }
    removeFromParent(true);
}

void CPopupRouletteResult::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupRouletteResult::CloseNetEnd() {
    // Closes the display without a tap: Busy is cleared and the face panel hidden before the
    // closing begins.
    Busy = 0;
    if (ImageFace != nullptr) ImageFace->setVisible(false);
    CloseBoing();
}

void CPopupRouletteResult::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
