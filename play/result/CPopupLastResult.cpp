#include "play/result/CPopupLastResult.h"

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "play/frame/CPlayScene.h"
#include "play/result/CPopupClearLH.h"
#include "play/result/CPopupClearLHQuestion.h"
#include "play/result/CPopupClearRoulette.h"

const LastResultFamily kCatchResult = {
    "CPopupCatchResult",
    10097,
    "GamePlay/C_LastResultLayer.csb",
    "PopupCatchResultNoti",
    91,
    true,
    {0, 85.0f, 240.0f},
    {500, 1000, 2500, 5000},
    "Bar",
    RunEnd::kCatchShownMin,
};
const LastResultFamily kBombLastResult = {
    "CPopupBombLastResult",
    10102,
    "GamePlay/Reefstorm/LastResultLayer.csb",
    "PopupBombLastResultNoti",
    85,
    false,
    {100, 85.0f, 240.0f},
    {1000, 2000, 5000, 10000},
    "Att",
    RunEnd::kStageShownMin,
};
const LastResultFamily kReefstormLastResult = {
    "CPopupReefstormLastResult",
    10092,
    "GamePlay/Reefstorm/LastResultLayer.csb",
    "PopupReefstormLastResultNoti",
    85,
    false,
    {50, 85.0f, 240.0f},
    {1000, 2000, 5000, 10000},
    "Att",
    RunEnd::kStageShownMin,
};

namespace {

// The grade labels of Catch, grades D to SSS.
const char* const kGradeLabels[7] = {"Label_DCount", "Label_CCount",  "Label_BCount",  "Label_ACount",
                                     "Label_SCount", "Label_SSCount", "Label_SSSCount"};
constexpr const char* kBoxPicture = "Store/g.png";

void ShowPicture(engine::Node* node, const std::string& frame) {
    if (auto* image = dynamic_cast<engine::ImageView*>(node)) {
        CBasicUtil::spriteChange(image, frame);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        CBasicUtil::spriteChange(sprite, frame);
    }
}

}  // namespace

CPopupLastResult* CPopupLastResult::OpenOn(CPlayScene& scene, const LastResultFamily& family) {
    return scene.OpenPopup<CPopupLastResult>(family.tag, [&family] { return create(family); });
}

CPopupLastResult::~CPopupLastResult() {
    Grid.Clear();
}

bool CPopupLastResult::init() {
    if (!InitOnce(Family.layout, "Image_base")) return false;
    SetBackKey(BackKey::None);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());

    CGlobalData* data = G_Data();
    ShowRunFigures();
    if (Family.gradeCounts) {
        // Distinct fish of each grade, not fish caught.
        for (int grade = 0; grade < 7; ++grade)
            ShowNumber(BaseNode, kGradeLabels[grade], static_cast<long long>(data->GradeCatch[grade].size()));
        ShowNumber(BaseNode, "Label_Bonus", data->BonusCount);
    } else {
        ShowGoldSplit();
    }
    // A mode row outside 0..3 shows the box as the layout has it.
    const int prize = RunEnd::BoxPrize(Family.boxPrizes, data->PlayMode);
    if (prize >= 0) {
        ShowPicture(BaseNode->childByName("Image_i"), kBoxPicture);
        ShowNumber(BaseNode, "Label_count", prize);
    }
    if (Family.grid.cells > 0) SetScroll();

    if (BtnOk != nullptr) BtnOk->setVisible(false);
    ObserveNoti(Family.notiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupLastResult::SetScroll() {
    Busy = 1;
    Grid.Build(RootNode, BaseNode, Family.grid, BasicUtil, Listener());
}

void CPopupLastResult::boingEndAction(engine::Node*) {
    Busy = 0;
    // On the popup's own actions, so that a "0" pause of the screen holds the wait too.
    run(engine::Sequence::create({
        engine::DelayTime::create(kBoxClaimDelay),
        engine::Call::create([this] { ClaimBox(); }),
    }));
}

void CPopupLastResult::ClaimBox() {
    CGlobalData* data = G_Data();
    data->BoxKey = RunEnd::BoxKey(Family.boxPrefix, data->PlayMode);
    data->BoxDrawCount = 1;
    CallNetwork(kBoxRequest, Family.openerId, NetPause::None);
}

void CPopupLastResult::ShowOk() {
    if (BtnOk != nullptr) BtnOk->setVisible(true);
}

void CPopupLastResult::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (Busy != 0) return;
    if (type == engine::TouchStage::Ended && BtnOk != nullptr && sender == BtnOk && BtnOk->isVisible()) {
        CallNetwork(kConfirmRequest, Family.openerId, NetPause::None);
        return;
    }
    Grid.OnTouch(sender, type);
}

void CPopupLastResult::OnNotiCode(int code) {
    CGlobalData* data = G_Data();
    switch (code) {
        case 1:
            Busy = 0;
            // The box claim ended without its contents: no wheel comes, so the result can still be
            // confirmed.
            if (data->NetKind == kBoxRequest) ShowOk();
            break;
        case 50:
            Busy = 0;
            if (data->NetKind == kBoxRequest) {
                Pop_ClearRoulette();
            } else if (data->NetKind == kResultRequest) {
                ShowOk();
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
            RunEnd::StartDoubleUp(*data, Family.firstShownMin);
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

void CPopupLastResult::Pop_ClearRoulette() {
    OpenChild([] { return CPopupClearRoulette::createScene(); }, Family.openerId, CPopupClearRoulette::kTag,
              kPopupZ, true);
}

void CPopupLastResult::Pop_HiLowQuestion() {
    OpenChild([] { return CPopupClearLHQuestion::createScene(); }, Family.openerId,
              CPopupClearLHQuestion::kTag, kPopupZ, true);
}

void CPopupLastResult::Pop_HiLow() {
    OpenChild([] { return CPopupClearLH::createScene(); }, Family.openerId, CPopupClearLH::kTag, kPopupZ,
              true);
}
