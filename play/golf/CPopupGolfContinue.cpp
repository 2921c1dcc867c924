/*
 * Fills the popup once from the golf state in CGlobalData, after which a timer refreshes only the
 * ticket count. A paid continue runs from touch_Message, which records the ticket cost and sends
 * the request, to OnNotiCode, which takes the reply and starts the closing, and on to
 * CloseEndAction, which tells the scene. The other buttons skip that chain: giving up changes the
 * scene directly, and the store opens while this popup stays. Busy starts at 1 and is cleared by
 * code 1.
 */
#include "play/golf/CPopupGolfContinue.h"

#include <string>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "play/frame/PlayModeTable.h"
#include "play/golf/GolfHoleMarks.h"
#include "shop/CPopupStoreMain.h"

int CPopupGolfContinue::GetTicketCount() {
    return Golf::ContinueCost(G_Data()->GolfCourse);
}

bool CPopupGolfContinue::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::None);
    CGlobalData* data = G_Data();
    BtnCancle = BasicUtil.KvButton(BaseNode, "Btn_cancle", Listener());
    BtnTried = BasicUtil.KvButton(BaseNode, "Btn_tried", Listener());
    if (engine::Node* bar = BaseNode->childByName("Image_balllbar")) {
        BtnPearl = BasicUtil.KvButton(bar, "Btn_Pearl", Listener());
        LabelTickets = dynamic_cast<engine::DigitLabel*>(bar->childByName("ALabel_count"));
    }
    if (LabelTickets != nullptr) LabelTickets->setText(std::to_string(data->GetHoldItem(Golf::kTicket)));
    LabelStageN = dynamic_cast<engine::Label*>(BaseNode->childByName("Label_StageN"));
    if (LabelStageN != nullptr) LabelStageN->setInputString(std::to_string(data->GolfHole + 1));
    // Find has to come first because Show works on the two arrays it fills. The last argument is
    // false since this hole was not cleared; the result popup passes true.
    GolfHoleMarks::Find(BaseNode, Locks, Saves);
    GolfHoleMarks::Show(Locks, Saves, data->GolfHole, false);
    LabelCount = dynamic_cast<engine::Label*>(BaseNode->childByName("Label_count"));
    if (LabelCount != nullptr)
        LabelCount->setInputString(data->GolfContinues == -1 ? CBasicUtil::GetLangText(kUnlimitedText)
                                                             : std::to_string(data->GolfContinues));
    LabelFinish = dynamic_cast<engine::Label*>(BaseNode->childByName("Label_Finish"));
    // Exactly 0 counts as none left, so -1, the unlimited value, keeps the retry button visible.
    const bool noneLeft = data->GolfContinues == 0;
    if (LabelFinish != nullptr) LabelFinish->setVisible(noneLeft);
    if (BtnTried != nullptr) BtnTried->setVisible(!noneLeft);
    LabelPrice = BtnTried ? dynamic_cast<engine::Label*>(BtnTried->childByName("Label_price")) : nullptr;
    if (LabelPrice != nullptr) LabelPrice->setInputString(std::to_string(GetTicketCount()));
    ObserveNoti(kNotiName);
    Busy = 1;
    schedule(engine::tickHandler(&CPopupGolfContinue::update), 0.03f);
    popBoing();
    return true;
}

void CPopupGolfContinue::update(float) {
    if (LabelTickets != nullptr) LabelTickets->setText(std::to_string(G_Data()->GetHoldItem(Golf::kTicket)));
}

void CPopupGolfContinue::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    CGlobalData* data = G_Data();
    if (BtnCancle != nullptr && sender == BtnCancle) {
        data->ShowFullAd = 1;
        Closing = true;
        data->SceneChange(1);
        return;
    }
    const bool store = BtnPearl != nullptr && sender == BtnPearl;
    if (BtnTried != nullptr && sender == BtnTried) {
        const int cost = GetTicketCount();
        // With a cost of 3, holding 3 sends the request, while holding 2 drops out of this branch
        // to the store lines at the end.
        if (data->GetHoldItem(Golf::kTicket) >= cost) {
            // A limited 3 becomes 2, but -1 must stay as it is: counted down to -2 it would no
            // longer be recognised as unlimited.
            if (data->GolfContinues > 0) data->GolfContinues -= 1;
            data->TicketsUsed += cost;
            // Only the server's reply changes the tickets held.
            data->SetNetItem(2, 1, Golf::kTicket, 0, cost);
            CallNetwork(kContinueRequest, kOpenerId);
            return;
        }
    } else if (!store) {
        return;
    }
    data->StoreJump = -1;
    data->StoreTab = 0;
    Pop_Store();
}

void CPopupGolfContinue::Pop_Store() {
    // The store answers the scene: its close lets the scene go on while this stays open.
    OpenOwn<CPopupStoreMain>(CPopupStoreMain::kTag, kGolfPlay.notiName, kOpenerId);
}

void CPopupGolfContinue::OnNotiCode(int code) {
    CGlobalData* data = G_Data();
    switch (code) {
        case 1:
            Busy = 0;
            break;
        case 50:
            // Replies to other requests leave the popup open. GolfItemPending is set before the
            // closing starts, so it is in place when the scene gets its code.
            if (data->NetKind != kContinueRequest) break;
            data->GolfItemPending = 1;
            CloseBoing();
            break;
        default:
            break;
    }
}

void CPopupGolfContinue::CloseEndAction(engine::Node*) {
    PostAndGo(11);
}
