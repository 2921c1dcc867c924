/*
 * Keeps the player's item choices in step between the check boxes and the flags in CGlobalData,
 * which remain after the popup has gone. A touch on a box goes through BoxTouched, which sets the
 * flag or opens the store; code 1 then settles boxes and flags against what is held. Starting
 * sends the request, its reply closes the popup through OnNotiCode, and CloseEndAction tells the
 * scene. During a tutorial, touches go to TutorialTouch instead, and update puts the tutorial page
 * up.
 */
#include "play/golf/CPopupGolfItem.h"

#include <cstdio>
#include <string>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "shop/CPopupStoreMain.h"

// Returns a reference so that callers can write the shared flag directly. Any index other than 0
// and 1 lands on GolfItemNoWind, so callers must stay within 0 to 2.
int& CPopupGolfItem::Flag(int i) {
    CGlobalData* data = G_Data();
    switch (i) {
        case 0:
            return data->GolfItemZone;
        case 1:
            return data->GolfItemBigTarget;
        default:
            return data->GolfItemNoWind;
    }
}

bool CPopupGolfItem::init() {
    if (!InitFrame(kLayout, false)) return false;
    SetBackKey(BackKey::None);
    CGlobalData* data = G_Data();
    BtnStart = BasicUtil.KvButton(BaseNode, "Btn_start", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    char name[16];
    for (int i = 0; i < kItems; ++i) {
        // Panel names count from 1 and items from kFirstItem: i = 2 gives "Image_Item3" and item
        // 1140. A missing panel leaves its array entries null, which the later loops check for.
        std::snprintf(name, sizeof name, "Image_Item%d", i + 1);
        engine::Node* panel = BaseNode->childByName(name);
        if (panel == nullptr) continue;
        Bars[i] = panel->childByName("Image_bar");
        Counts[i] = Bars[i] ? dynamic_cast<engine::Label*>(Bars[i]->childByName("Label_Icount")) : nullptr;
        // The count label may sit inside the bar or directly on the panel, so both places are
        // tried.
        if (Counts[i] == nullptr)
            Counts[i] = dynamic_cast<engine::Label*>(panel->childByName("Label_Icount"));
        if (Counts[i] != nullptr)
            Counts[i]->setInputString(std::to_string(data->GetHoldItem(kFirstItem + i)));
        // The item's own picture and name, from the item table.
        if (auto* icon = dynamic_cast<engine::ImageView*>(panel->childByName("Image_icon")))
            CBasicUtil::spriteChange(icon, data->GetItemImage(kFirstItem + i));
        auto info = data->ItemInfo.find(kFirstItem + i);
        if (auto* label = dynamic_cast<engine::Label*>(panel->childByName("Label_name"));
            label != nullptr && info != data->ItemInfo.end())
            label->setInputString(info->second.name);
        if (auto* label = dynamic_cast<engine::Label*>(panel->childByName("Label_exp"));
            label != nullptr && info != data->ItemInfo.end())
            label->setInputString(info->second.explain);
        Boxes[i] = BasicUtil.KvCheckBox(panel, "CB_use", Listener());
        if (Boxes[i] != nullptr) Boxes[i]->setSelected(false);
    }
    // The boxes were just unticked, so the flags are cleared with them; otherwise a choice from an
    // earlier hole would still count.
    data->GolfItemZone = data->GolfItemBigTarget = data->GolfItemNoWind = 0;
    ObserveNoti(kNotiName);
    Busy = 1;
    schedule(engine::tickHandler(&CPopupGolfItem::update), 0.03f);
    popBoing();
    return true;
}

void CPopupGolfItem::update(float) {
    CGlobalData* data = G_Data();
    // TutoOn is set only once Show has succeeded, so a failed attempt is repeated on the next tick
    // and a successful one is not.
    if (data->TutoKind == kTutorialChapter && data->TutoOn == 0 && data->TutoPhase == kTutorialPhase) {
        if (Tutorial.Show(this, BasicUtil, Listener())) data->TutoOn = 1;
    }
    for (int i = 0; i < kItems; ++i)
        if (Counts[i] != nullptr)
            Counts[i]->setInputString(std::to_string(data->GetHoldItem(kFirstItem + i)));
}

void CPopupGolfItem::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    CGlobalData* data = G_Data();
    // While a tutorial runs, the ordinary buttons and boxes below are never reached, even before
    // its page is up.
    if (data->TutoKind >= 1) {
        if (data->TutoOn == 1) TutorialTouch(sender);
        return;
    }
    if (BtnStart != nullptr && sender == BtnStart) {
        // Also with nothing ticked: the request then only saves the quests.
        CallNetwork(kItemsRequest, kOpenerId);
        return;
    }
    if (BtnExit != nullptr && sender == BtnExit) {
        // The run is abandoned after its tickets were taken.
        data->ShowFullAd = 1;
        Closing = true;
        data->SceneChange(1);
        return;
    }
    for (int i = 0; i < kItems; ++i) {
        if (Boxes[i] != nullptr && sender == Boxes[i]) {
            BoxTouched(i);
            return;
        }
    }
}

void CPopupGolfItem::BoxTouched(int i) {
    CGlobalData* data = G_Data();
    // The box flips after this: it is being ticked when it is not ticked yet.
    if (Boxes[i]->isSelected()) {
        Flag(i) = 0;
        return;
    }
    if (data->GetHoldItem(kFirstItem + i) >= 1) {
        Flag(i) = 1;
        return;
    }
    // The box still flips to ticked after this, while the flag stays 0 until code 1 finds the item
    // held. For i = 1 with none held, the store is sent to row 2.
    Flag(i) = 0;
    data->StoreTab = kStoreTab;
    data->StoreJump = kStoreRows[i];
    Pop_Store();
}

void CPopupGolfItem::TutorialTouch(engine::RefCounted* sender) {
    CGlobalData* data = G_Data();
    Tutorial.Next(sender);
    // Steps count from 0, so with a TutoStepMax of 4 the start button works only at step 3. Next
    // has already run by then, so the step tested is the one it left behind.
    if (data->TutoStep == data->TutoStepMax - 1 && data->TutoKind == kTutorialChapter &&
        data->TutoPhase == kTutorialPhase && BtnStart != nullptr && sender == BtnStart) {
        Tutorial.EndPhase();
        CallNetwork(kItemsRequest, kOpenerId);
    }
}

void CPopupGolfItem::Pop_Store() {
    // The store gets this popup's own notification name, so its answer arrives in OnNotiCode here
    // and not in the scene.
    OpenOwn<CPopupStoreMain>(CPopupStoreMain::kTag, kNotiName, kOpenerId);
}

void CPopupGolfItem::OnNotiCode(int code) {
    CGlobalData* data = G_Data();
    switch (code) {
        case 1:
            Busy = 0;
            // Back from the store: a box stays ticked only for an item now held.
            for (int i = 0; i < kItems; ++i) {
                if (Boxes[i] == nullptr) continue;
                const bool held = data->GetHoldItem(kFirstItem + i) >= 1;
                // A box ticked on the way to the store gets its flag only here, once the item is
                // held. An item held but not ticked keeps its flag unchanged.
                if (held && Boxes[i]->isSelected()) Flag(i) = 1;
                if (!held) Boxes[i]->setSelected(false);
            }
            break;
        case 50:
            Busy = 0;
            if (data->NetKind == kItemsRequest) CloseBoing();
            break;
        default:
            break;
    }
}

void CPopupGolfItem::CloseEndAction(engine::Node*) {
    PostAndGo(10);
}
