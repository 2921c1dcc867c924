/*
 * Fills the course result from the shared golf state and leaves what follows to CFinalResultPopup,
 * which is set up through the constructor's arguments. init only reads that state: the hole number
 * is not advanced, so the reward row is the one for the hole just played. Busy is set before the
 * popup pops in and is not cleared in this class.
 */
#include "play/golf/CPopupGolfResultTwo.h"

#include <cstdint>
#include <string>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "play/golf/GolfRules.h"
#include "play/result/RunEndRules.h"

CPopupGolfResultTwo::CPopupGolfResultTwo()
    : CFinalResultPopup({kBoxPrefix, kOpenerId, NetPause::Usual, RunEnd::kStageShownMin}) {}

bool CPopupGolfResultTwo::init() {
    if (!InitFrame(kLayout, true, "Image_Base")) return false;
    SetBackKey(BackKey::None);
    CGlobalData* data = G_Data();
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    // Hidden from the start so that the result cannot be confirmed before the base class's steps
    // have reached that point.
    if (BtnOk != nullptr) BtnOk->setVisible(false);

    if (engine::Node* course = BaseNode->childByName("Image_base2")) {
        // Course names are consecutive texts, so course 2 uses text 2106.
        ShowText(course, "Label_name2_0_0", CBasicUtil::GetLangText(kCourseNameText + data->GolfCourse));
        const char* types[Golf::kPlayTypes] = {"Image_Basic", "Image_Pro", "Image_Hc"};
        // The order of the names must match the play type values: type 1 shows "Image_Pro" and
        // hides the other two. A value outside the range hides all three.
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
        // The product is computed in 64 bits, and the label keeps its layout text when the
        // multiplier is not positive.
        if (times > 0) ShowNumber(BaseNode, "Label_x_0", static_cast<std::int64_t>(row->count) * times);
        auto info = data->ItemInfo.find(row->itemid);
        // An item without an entry in ItemInfo leaves the name label as the layout has it.
        if (info != data->ItemInfo.end()) ShowText(BaseNode, "Label_name2", info->second.name);
    }
    ShowNumber(BaseNode, "Label_count2", data->Encrypt->GetValue(&data->RunGold));

    ObserveNoti(kNotiName);
    Busy = 1;
    popBoing();
    return true;
}
