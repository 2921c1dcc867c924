/*
 * Carries one mode choice popup for three games, with their differences read from a
 * ModeChoiceFamily. A touch on a row goes to ChooseRow, which picks the ticket to pay with,
 * records the choice in the global data and sends the entry request. The reply arrives in
 * OnNotiCode as code 50 and changes the scene, while the exit button closes the popup and leads
 * back to the lobby. Busy holds back the count refresh during the opening animation.
 */
#include "play/entry/CPopupSelMode.h"

#include <string>

#include "core/CBasicUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

// Catch has stages set to false, so ChooseRow does not read its two zero arrays.
const ModeChoiceFamily kCatchChoice = {
    "CPopupSelCatch", 10094, "GamePlay/C_ModeSelLayer.csb", false, "PopupSelCatchNoti", 87, 2,
    {1020, 1028, 1029, 1030}, false, false, {0, 0, 0, 0}, {0, 0, 0, 0},
    &CGlobalData::RecordFishery2, 1, 115, false,
};
// Each Bomb row starts at stage index 0 and differs only in the count, 3 to 15.
const ModeChoiceFamily kBombChoice = {
    "CPopupSelBomb", 10099, "GamePlay/BGbb/B_ModeLayer.csb", true, "PopupSelBombNoti", 81, 6,
    {1019, 1025, 1026, 1027}, true, true, {0, 0, 0, 0}, {3, 6, 9, 15},
    &CGlobalData::RecordFishery4, 2, 110, false,
};
// Reefstorm rows move the start as well: row 2 writes index 6 and count 9. This is the one family
// that empties RunCatch before its scene.
const ModeChoiceFamily kReefstormChoice = {
    "CPopupSelAttack", 10089, "GamePlay/Reefstorm/ModeSelLayer.csb", true, "PopupSelAttackNoti", 81, 8,
    {1021, 1031, 1032, 1033}, true, true, {0, 3, 6, 9}, {3, 6, 9, 15},
    &CGlobalData::RecordFishery3, 3, 110, true,
};

namespace {

// A null node or a widget of another type gives null, so lookups can be nested without a check at
// each step.
template <class T>
T* ChildOf(engine::Node* node, const char* name) {
    return node ? dynamic_cast<T*>(node->childByName(name)) : nullptr;
}

void SetCount(engine::Label* label, long value) {
    if (label != nullptr) label->setInputString(std::to_string(value));
}

}  // namespace

CPopupSelMode::~CPopupSelMode() = default;

bool CPopupSelMode::init() {
    if (!InitFrame(Family.layout, Family.playTimeline)) return false;
    SetBackKey(BackKey::UnlessBusyOrTutorial);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    LabelTickets = ChildOf<engine::Label>(ChildOf<engine::Node>(BaseNode, "Image_Tbar"), "Label_count");
    char rowName[16];
    for (int r = 0; r < kRows; ++r) {
        std::snprintf(rowName, sizeof rowName, "Image_mode%d", r + 1);
        engine::Node* row = ChildOf<engine::Node>(BaseNode, rowName);
        RowTickets[r] = ChildOf<engine::Label>(ChildOf<engine::Node>(row, "Image_bar3"), "Label_count_0");
        RowGo[r] = row ? BasicUtil.KvButton(row, "Btn_go", Listener()) : nullptr;
        const std::string freeText = CBasicUtil::GetLangText(kFreeText);
        auto* free = ChildOf<engine::Label>(row, "Label_free");
        // An empty text leaves the label as the layout has it; otherwise row 0 fills in 10 and row
        // 3 fills in 1.
        if (free != nullptr && !freeText.empty()) free->setInputString(CBasicUtil::FillText(freeText, kFreeCount[r]));
        if (Family.boxPrizes) {
            engine::Node* prize = ChildOf<engine::Node>(row, "Image_bar2");
            if (auto* gold = ChildOf<engine::ImageView>(prize, "Image_i"))
                CBasicUtil::spriteChange(gold, G_Data()->GetItemImage(kGold));
            if (auto* count = ChildOf<engine::Label>(prize, "Label_count"))
                count->setInputString("X " + std::to_string(kBoxPrize[r]));
        }
    }
    ShowCounts();
    ObserveNoti(Family.notiName);
    schedule(engine::tickHandler(&CPopupSelMode::update), 0.1f);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupSelMode::boingEndAction(engine::Node*) {
    Busy = 0;
}

void CPopupSelMode::update(float) {
    if (Busy) return;
    ShowCounts();
}

void CPopupSelMode::ShowCounts() {
    const CGlobalData* data = G_Data();
    SetCount(LabelTickets, data->GetHoldItem(kTicket));
    for (int r = 0; r < kRows; ++r) SetCount(RowTickets[r], data->GetHoldItem(Family.modeTickets[r]));
}

void CPopupSelMode::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    for (int r = 0; r < kRows; ++r) {
        if (RowGo[r] != nullptr && sender == RowGo[r]) {
            ChooseRow(r);
            return;
        }
    }
    if (BtnExit != nullptr && sender == BtnExit) CloseBoing();
}

void CPopupSelMode::ChooseRow(int row) {
    if (row < 0 || row >= kRows) return;
    CGlobalData* data = G_Data();
    const int own = Family.modeTickets[row];
    // The row's own ticket goes first and costs one whatever the row. Without it, row 2 needs
    // three general tickets: holding 3 passes and spends them all, holding 2 opens the message box
    // and returns before any of the choice is written.
    if (data->GetHoldItem(own) >= 1) {
        data->SpendItem = own;
        data->SpendCount = 1;
    } else if (data->GetHoldItem(kTicket) >= kGeneralCost[row]) {
        data->SpendItem = kTicket;
        data->SpendCount = kGeneralCost[row];
        // TicketsUsed counts general tickets only; paying with a row's own ticket leaves it alone.
        data->TicketsUsed += kGeneralCost[row];
    } else {
        Pop_Noti(kNotEnoughTickets, 3);
        return;
    }
    data->PlayMode = row;
    if (Family.stages) {
        data->StageIndex = Family.stageIndex[row];
        data->StageCount = Family.stageCount[row];
    }
    // The pointer to member picks the family's own counter. It rises when the request is sent, not
    // when the reply comes.
    ++(data->*Family.entryCounter);
    // The first argument follows the row, 32 for row 0 up to 35 for row 3.
    data->QuestProcess(32 + row, Family.questTarget, 1);
    // Only the server's reply changes a count held.
    CallNetwork(Family.request, Family.openerId);
}

void CPopupSelMode::Pop_Noti(int textId, int closeKind) {
    OpenOwnNoti(textId, closeKind, Family.notiName, Family.openerId);
}

void CPopupSelMode::OnNotiCode(int code) {
    switch (code) {
        case 1:
            Busy = 0;
            break;
        case 50: {
            Busy = 0;
            CGlobalData* data = G_Data();
            // The message box shares this channel, so a 50 while NetKind is another request only
            // lowers Busy and the popup stays.
            if (data->NetKind != Family.request) break;
            if (Family.emptiesRunCatch && !data->RunCatch.empty()) data->RunCatch.clear();
            // The lobby goes with this popup at the end of the frame; nothing is posted to it.
            Closing = true;
            data->SceneChange(Family.gameState);
            break;
        }
        default:
            break;
    }
}

void CPopupSelMode::CloseEndAction(engine::Node*) {
    PostAndGo(1);
}
