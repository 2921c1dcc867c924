#include "play/frame/CPopupGameOver.h"

#include <string>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

const GameOverFamily kCatchGameOver = {
    "CPopupCatchGameOver", 10098, "GamePlay/C_GameOverLayer.csb", "PopupCatchGameOverNoti", 91,
};
const GameOverFamily kBombGameOver = {
    "CPopupBombGameOver", 10103, "GamePlay/Reefstorm/GameOverLayer.csb", "PopupBombGameOverNoti", 98,
};
const GameOverFamily kReefstormGameOver = {
    "CPopupReefstormGameOver", 10093, "GamePlay/Reefstorm/GameOverLayer.csb", "PopupReefstormGameOverNoti", 86,
};

int CPopupGameOver::GetTicketCount(int playMode) {
    static const int kCost[4] = {1, 1, 3, 5};
    return playMode >= 0 && playMode < 4 ? kCost[playMode] : 0;
}

int CPopupGameOver::GetTicketCount() const {
    return GetTicketCount(G_Data()->PlayMode);
}

bool CPopupGameOver::init() {
    if (!InitFrame(Family.layout, true)) return false;
    SetBackKey(BackKey::Own);
    BtnGo = BasicUtil.KvButton(BaseNode, "Btn_go", Listener());
    BtnGiveUp = BasicUtil.KvButton(BaseNode, "Btn_ok_0", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    if (BtnGo != nullptr) {
        if (auto* price = dynamic_cast<engine::Label*>(BtnGo->childByName("Label_price")))
            price->setInputString(std::to_string(GetTicketCount()));
    }
    ObserveNoti(Family.notiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupGameOver::boingEndAction(engine::Node*) {
    Busy = 0;
}

void CPopupGameOver::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (Busy != 0 || Continued || type != engine::TouchStage::Ended) return;
    if (sender == BtnGo && BtnGo != nullptr) {
        CGlobalData* data = G_Data();
        const int cost = GetTicketCount();
        // Strictly more than the cost: holding exactly the cost is not enough.
        if (data->GetHoldItem(kTicket) > cost) {
            data->TicketsUsed += cost;
            // Only the server's reply changes the count held.
            data->SetNetItem(2, 1, kTicket, 0, cost);
            CallNetwork(kContinueRequest, Family.openerId, NetPause::None);
        } else {
            data->StoreJump = -1;
            Pop_Noti(kNotEnoughTickets, 2);
        }
        return;
    }
    if ((sender == BtnGiveUp && BtnGiveUp != nullptr) || (sender == BtnExit && BtnExit != nullptr)) GiveUp();
}

void CPopupGameOver::OnBackKey() {
    if (Busy == 0 && !Continued) GiveUp();
}

void CPopupGameOver::GiveUp() {
    CGlobalData* data = G_Data();
    data->ShowFullAd = 1;
    // The scene goes with this popup at the end of the frame; the run is lost.
    data->SceneChange(1);
}

void CPopupGameOver::Pop_Noti(int textId, int closeKind) {
    // Busy while the box and the store are up, so that the back key meant for them does not also
    // give the run up; the store's "1" clears it.
    OpenOwnNoti(textId, closeKind, Family.notiName, Family.openerId);
}

void CPopupGameOver::OnNotiCode(int code) {
    switch (code) {
        case 1:
            Busy = 0;
            break;
        case 50:
            Busy = 0;
            if (G_Data()->NetKind == kContinueRequest) {
                Continued = true;
                CloseBoing();
            }
            break;
        default:
            break;
    }
}

void CPopupGameOver::CloseEndAction(engine::Node*) {
    PostAndGo(5);
}
