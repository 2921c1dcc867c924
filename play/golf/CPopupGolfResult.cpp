/*
 * Shows the cleared hole's reward and the gold so far, then moves the shared golf state on to the
 * next hole. The button and the back key both end in Next, which updates CGlobalData and starts
 * the closing; CloseEndAction then tells the scene. No request is sent from here, so code 1, which
 * clears Busy, is the only one handled.
 */
#include "play/golf/CPopupGolfResult.h"

#include <cstdint>
#include <string>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "play/golf/GolfHoleMarks.h"

bool CPopupGolfResult::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::Own);
    CGlobalData* data = G_Data();
    BtnCancle = BasicUtil.KvButton(BaseNode, "Btn_cancle", Listener());
    if (auto* stage = dynamic_cast<engine::Label*>(BaseNode->childByName("Label_StageN")))
        stage->setInputString(std::to_string(data->GolfHole + 1));
    GolfHoleMarks::Find(BaseNode, Locks, Saves);
    if (Saves[0] != nullptr) Saves[0]->setVisible(true);
    GolfHoleMarks::Show(Locks, Saves, data->GolfHole, true);

    ImageItem = dynamic_cast<engine::ImageView*>(BaseNode->childByName("Image_Item"));
    LabelCount = dynamic_cast<engine::Label*>(BaseNode->childByName("Label_count"));
    LabelCount2 = dynamic_cast<engine::Label*>(BaseNode->childByName("Label_count2"));
    const std::optional<tagGolfReward> row =
        Golf::RewardRow(data->GolfRewards, data->GolfCourse, data->GolfHole);
    const int times = Golf::RewardMultiplier(data->GolfPlayType);
    if (!row) {
        // No reward for this hole: nothing to show for it.
        if (ImageItem != nullptr) ImageItem->setVisible(false);
        if (LabelCount != nullptr) LabelCount->setVisible(false);
    } else {
        if (ImageItem != nullptr) CBasicUtil::spriteChange(ImageItem, data->GetItemImage(row->itemid));
        // The count is widened before multiplying, so 1,500,000,000 times 2 gives 3,000,000,000
        // instead of overflowing an int. A multiplier of 0 or less leaves the label's layout text.
        if (LabelCount != nullptr && times > 0)
            LabelCount->setInputString(std::to_string(static_cast<std::int64_t>(row->count) * times));
    }
    if (LabelCount2 != nullptr)
        LabelCount2->setInputString(std::to_string(data->Encrypt->GetValue(&data->RunGold)));
    ObserveNoti(kNotiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupGolfResult::Next() {
    CGlobalData* data = G_Data();
    // Both values are set before the closing starts, so the scene finds them when it gets its
    // code. GolfHole moves only now because init shows the cleared hole: 1, shown as "2", becomes
    // 2.
    data->GolfItemPending = 1;
    data->GolfHole += 1;
    CloseBoing();
}

void CPopupGolfResult::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    if (BtnCancle != nullptr && sender == BtnCancle) Next();
}

void CPopupGolfResult::OnBackKey() {
    // During a tutorial the back key is ignored, leaving the button as the way on.
    if (G_Data()->TutoKind < 1) Next();
}

void CPopupGolfResult::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupGolfResult::CloseEndAction(engine::Node*) {
    PostAndGo(12);
}
