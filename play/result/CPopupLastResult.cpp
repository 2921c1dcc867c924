/*
 * Shows the final figures of a run for three modes with one class, each mode described by a
 * constant LastResultFamily. The constructor hands the box prefix, opener id and lowest shown card
 * to CFinalResultPopup, which drives the steps after the pop-in. init fills the panel by family,
 * with grade counts or a gold split and fish grid, and hides OK until a later step shows it.
 * Touches and codes are looked at here first, and what isn't settled goes on to the grid or the
 * base class.
 */
#include "play/result/CPopupLastResult.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "play/frame/CPlayScene.h"

// The values are positional and must follow the field order of LastResultFamily. The 0 at the head
// of the grid values means that no fish grid is built.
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
// Shares layout, opener id, box prizes and prefix with kBombLastResult; the name, tag, channel and
// number of grid slots differ.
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

// Takes either kind of picture node. A null node fails both casts, so a layout without the picture
// is left alone.
void ShowPicture(engine::Node* node, const std::string& frame) {
    if (auto* image = dynamic_cast<engine::ImageView*>(node)) {
        CBasicUtil::spriteChange(image, frame);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        CBasicUtil::spriteChange(sprite, frame);
    }
}

}  // namespace

CPopupLastResult* CPopupLastResult::OpenOn(CPlayScene& scene, const LastResultFamily& family) {
    // The popup keeps a reference to the family, not a copy, so pass one of the constants above
    // and never a temporary.
    return scene.OpenPopup<CPopupLastResult>(family.tag, [&family] { return create(family); });
}

CPopupLastResult::CPopupLastResult(const LastResultFamily& family)
    : CFinalResultPopup({family.boxPrefix, family.openerId, NetPause::None, family.firstShownMin}), Family(family) {}

CPopupLastResult::~CPopupLastResult() {
    // Also runs for Catch, whose grid was never built: Clear then finds no container and empty
    // lists.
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
    // Touches stay blocked after this call until something clears Busy; after init that is the end
    // of the pop-in.
    Busy = 1;
    Grid.Build(RootNode, BaseNode, Family.grid, BasicUtil, Listener());
}

void CPopupLastResult::boingEndAction(engine::Node* node) {
    Busy = 0;
    CFinalResultPopup::boingEndAction(node);
}

void CPopupLastResult::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (Busy != 0) return;
    // OK is asked first. In Catch the grid has no cells, so any other touch ends there without
    // effect.
    if (ConfirmOnOk(sender, type)) return;
    Grid.OnTouch(sender, type);
}

void CPopupLastResult::OnNotiCode(int code) {
    if (code == 50) {
        Busy = 0;
        // The scene's own result request is settled here and returns, so the base class never sees
        // that answer. Any other 50 goes on to the base class with Busy already cleared.
        if (G_Data()->NetKind == kResultRequest) {
            ShowOk();
            return;
        }
    }
    CFinalResultPopup::OnNotiCode(code);
}
