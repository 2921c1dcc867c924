#include "play/golf/CPopupGolfResultTwo.h"

#include <cstdint>
#include <string>

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "play/golf/GolfRules.h"
#include "play/result/CPopupClearLH.h"
#include "play/result/CPopupClearLHQuestion.h"
#include "play/result/CPopupClearRoulette.h"
#include "play/result/RunEndRules.h"

bool CPopupGolfResultTwo::init() {
    if (!InitFrame(kLayout, true, "Image_Base")) return false;
    SetBackKey(BackKey::None);
    CGlobalData* data = G_Data();
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    if (BtnOk != nullptr) BtnOk->setVisible(false);

    if (engine::Node* course = BaseNode->childByName("Image_base2")) {
        ShowText(course, "Label_name2_0_0", CBasicUtil::GetLangText(kCourseNameText + data->GolfCourse));
        const char* types[Golf::kPlayTypes] = {"Image_Basic", "Image_Pro", "Image_Hc"};
        for (int t = 0; t < Golf::kPlayTypes; ++t)
            if (engine::Node* badge = course->childByName(types[t]))
                badge->setVisible(data->GolfPlayType == t);
    }
    const std::optional<tagGolfReward> row =
        Golf::RewardRow(data->GolfRewards, data->GolfCourse, data->GolfHole);
    auto* picture = dynamic_cast<engine::ImageView*>(BaseNode->childByName("Image_normal"));
    if (!row) {
        // No reward for the last hole: nothing to show for it.
        for (const char* name : {"Image_normal", "Label_x_0", "Label_name2"})
            if (engine::Node* node = BaseNode->childByName(name)) node->setVisible(false);
    } else {
        if (picture != nullptr) CBasicUtil::spriteChange(picture, data->GetItemImage(row->itemid));
        const int times = Golf::RewardMultiplier(data->GolfPlayType);
        if (times > 0) ShowNumber(BaseNode, "Label_x_0", static_cast<std::int64_t>(row->count) * times);
        auto info = data->ItemInfo.find(row->itemid);
        if (info != data->ItemInfo.end()) ShowText(BaseNode, "Label_name2", info->second.name);
    }
    ShowNumber(BaseNode, "Label_count2", data->Encrypt->GetValue(&data->RunGold));

    ObserveNoti(kNotiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupGolfResultTwo::boingEndAction(engine::Node*) {
    // On the popup's own actions, so that a "0" pause of the screen holds the wait too.
    run(engine::Sequence::create({
        engine::DelayTime::create(kBoxClaimDelay),
        engine::Call::create([this] { ClaimBox(); }),
    }));
}

void CPopupGolfResultTwo::ClaimBox() {
    CGlobalData* data = G_Data();
    data->BoxKey = RunEnd::BoxKey(kBoxPrefix, data->PlayMode);
    data->BoxDrawCount = 1;
    CallNetwork(kBoxRequest, kOpenerId);
}

void CPopupGolfResultTwo::ShowOk() {
    if (BtnOk != nullptr) BtnOk->setVisible(true);
}

void CPopupGolfResultTwo::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    if (BtnOk != nullptr && sender == BtnOk && BtnOk->isVisible()) CallNetwork(kConfirmRequest, kOpenerId);
}

void CPopupGolfResultTwo::OnNotiCode(int code) {
    CGlobalData* data = G_Data();
    switch (code) {
        case 1:
            Busy = 0;
            // The box claim ended without its contents: no wheel comes, so the result can still be
            // confirmed.
            if (data->NetKind == kBoxRequest) ShowOk();
            break;
        case 50:
            if (data->NetKind == kBoxRequest) {
                Pop_ClearRoulette();
            } else if (data->NetKind == kConfirmRequest) {
                data->ShowFullAd = 1;
                data->SceneChange(1);
            }
            break;
        case 60:
            Busy = 0;
            if (data->HiLowCheck(data->PlayMode) == 1) {
                Pop_HiLowQuestion();
            } else {
                ShowOk();
            }
            break;
        case 70:
            Busy = 0;
            RunEnd::StartDoubleUp(*data, RunEnd::kStageShownMin);
            Pop_HiLow();
            break;
        case 71:
            Busy = 0;
            ShowOk();
            break;
        default:
            break;
    }
}

void CPopupGolfResultTwo::Pop_ClearRoulette() {
    OpenChild([] { return CPopupClearRoulette::createScene(); }, kOpenerId, CPopupClearRoulette::kTag,
              kPopupZ, true);
}

void CPopupGolfResultTwo::Pop_HiLowQuestion() {
    OpenChild([] { return CPopupClearLHQuestion::createScene(); }, kOpenerId, CPopupClearLHQuestion::kTag,
              kPopupZ, true);
}

void CPopupGolfResultTwo::Pop_HiLow() {
    OpenChild([] { return CPopupClearLH::createScene(); }, kOpenerId, CPopupClearLH::kTag, kPopupZ, true);
}
