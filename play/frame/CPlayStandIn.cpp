#include "play/frame/CPlayStandIn.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "play/result/CPopupLastResult.h"
#include "play/result/CPopupStageResult.h"

namespace {

// The result popups of a stand-in mode, by its game state (golf has its own).
const LastResultFamily* LastResultOf(int state) {
    switch (state) {
        case 2:
            return &kCatchResult;
        case 6:
            return &kBombLastResult;
        case 8:
            return &kReefstormLastResult;
        default:
            return nullptr;
    }
}

const StageResultFamily* StageResultOf(int state) {
    switch (state) {
        case 6:
            return &kBombResult;
        case 8:
            return &kReefstormResult;
        default:
            return nullptr;
    }
}

// The fish a cleared stand-in stage yields.
constexpr int kStageFish = 10;

}  // namespace

bool CPlayStandIn::BuildScreen() {
    Screen = BasicUtil.SCBAction(this, kLayout, true);
    if (Screen == nullptr) return false;
    if (auto* name = dynamic_cast<engine::Label*>(Screen->findDescendant("Label_mode")))
        name->setInputString(CBasicUtil::GetLangText(NameTextId));
    LabelTime = dynamic_cast<engine::Label*>(Screen->findDescendant("Label_TimeCount"));
    WirePauseButton(Screen, "Btn_Exit");
    BtnGiveUp = BasicUtil.KvButton(Screen, "Btn_giveup", Listener());
    BtnClear = BasicUtil.KvButton(Screen, "Btn_clear", Listener());
    // Without banners a run has no way on: the pause popup's quit is the way out.
    for (engine::Button* button : {BtnGiveUp, BtnClear})
        if (button != nullptr && !Table.banners) button->setVisible(false);
    ShowTime();
    return GetPauseButton() != nullptr && BtnGiveUp != nullptr && BtnClear != nullptr && LabelTime != nullptr;
}

void CPlayStandIn::StartRun() {
    if (Table.banners) {
        // The picker's answer starts the run.
        Busy = 1;
        OpenItemPicker();
    } else {
        StartPlay();
    }
}

void CPlayStandIn::OnRunItemsChosen() {
    SetStart();
}

void CPlayStandIn::PlayUpdate(float) {
    ShowTime();
}

void CPlayStandIn::ShowTime() {
    if (LabelTime != nullptr) LabelTime->setInputString(std::to_string(PlayedSeconds()));
}

void CPlayStandIn::OnButton(engine::RefCounted* sender) {
    if (Busy != 0 || Running != 1) return;
    if (BtnGiveUp != nullptr && sender == BtnGiveUp) EndRun(kLost);
    if (BtnClear != nullptr && sender == BtnClear && LastResultOf(Table.gameState) != nullptr)
        EndRun(kCleared);
}

void CPlayStandIn::FreezePlay() {
    // Play still runs here: the seconds of the run or stage as it ends.
    ClearSeconds = PlayedSeconds();
}

void CPlayStandIn::OnContinue() {
    // The continue was bought: the same run again from its start banner.
    ResetRunFlags();
    SetStart();
}

void CPlayStandIn::WriteFigures(int seconds) {
    CGlobalData* data = G_Data();
    const CEncryption& code = *data->Encrypt;
    const LastResultFamily* last = LastResultOf(Table.gameState);
    const bool stages = StageResultOf(Table.gameState) != nullptr;
    data->CatchGold = seconds * 10;
    data->BonusGold = stages ? seconds * 5 : 0;
    data->BonusCount = 0;
    data->RunCatch.clear();
    data->ResultFish.clear();
    for (auto& grade : data->GradeCatch) grade.clear();
    // A spread of the fish of the table (grades 1 to 7), so that the result shows names, pictures
    // and grades.
    std::vector<const tagFishData*> fish;
    for (const auto& [fishCode, row] : data->FishData)
        if (row.grade >= 1 && row.grade <= 7) fish.push_back(&row);
    const std::size_t step = std::max<std::size_t>(1, fish.size() / kStageFish);
    int n = 0;
    for (std::size_t i = 0; i < fish.size() && n < kStageFish; i += step) {
        ++n;
        if (stages) {
            data->ResultFish[n] = *fish[i];
        } else {
            data->GradeCatch[fish[i]->grade - 1][fish[i]->code] += 1;
        }
    }
    data->RunCatchCount = stages ? n : 0;
    code.SetValue(&data->RunScore, code.GetValue(&data->RunScore) + seconds * 100);
    code.SetValue(&data->RunExp, code.GetValue(&data->RunExp) + seconds * 2);
    int gold = code.GetValue(&data->RunGold) + data->CatchGold + data->BonusGold;
    const bool lastStage = !stages || data->StageIndex + 1 >= data->StageCount;
    if (lastStage && last != nullptr) gold += std::max(0, RunEnd::BoxPrize(last->boxPrizes, data->PlayMode));
    code.SetValue(&data->RunGold, gold);
}

void CPlayStandIn::OutClearEnd() {
    CPlayScene::OutClearEnd();
    CGlobalData* data = G_Data();
    if (EndKind != kCleared) return;
    if (StagesCleared == 0) {
        // The run's figures start from nothing at its first stage.
        for (_ENUMBER* cell : {&data->RunScore, &data->RunExp, &data->RunGold, &data->RunGp})
            data->Encrypt->SetValue(cell, 0);
    }
    WriteFigures(std::max(1, ClearSeconds));
    ++StagesCleared;
    const StageResultFamily* stage = StageResultOf(Table.gameState);
    if (stage != nullptr && data->StageIndex + 1 < data->StageCount) {
        // Between stages: the stage result, no request; "3" plays the next one.
        CPopupStageResult::OpenOn(*this, *stage);
        return;
    }
    CallNetwork(Table.resultRequest);
}

void CPlayStandIn::OnNextStage() {
    G_Data()->StageIndex += 1;
    ResetRunFlags();
    SetStart();
}

void CPlayStandIn::OnResultJobEnd() {
    if (const LastResultFamily* last = LastResultOf(Table.gameState)) CPopupLastResult::OpenOn(*this, *last);
}
