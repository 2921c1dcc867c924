/*
 * Fills a popup's labels by name and starts its opening timeline. InitOnce comes first, because
 * the two figure methods look below BaseNode and RootNode; where a panel or label is absent they
 * show nothing. Numbers reach ShowText as plain decimal text.
 */
#include "play/result/CRunEndPopup.h"

#include "core/CGlobalData.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"

void CRunEndPopup::ShowText(engine::Node* parent, const char* name, const std::string& text) {
    engine::Node* node = parent ? parent->childByName(name) : nullptr;
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setInputString(text);
    } else if (auto* digits = dynamic_cast<engine::DigitLabel*>(node)) {
        digits->setText(text);
    }
}

bool CRunEndPopup::InitOnce(const std::string& layout, const std::string& baseName,
                            std::function<void()> onLastFrame) {
    if (!InitFrame(layout, false, baseName)) return false;
    // The end callback is set before playback starts. A layout without a timeline still opens, but
    // onLastFrame is then dropped and never runs.
    if (engine::Timeline* timeline = BasicUtil.GetSCBTimeline(layout)) {
        if (onLastFrame) timeline->onLastFrame(std::move(onLastFrame));
        RootNode->runTimeline(timeline);
        timeline->playFrom(0, false);
    }
    return true;
}

void CRunEndPopup::ShowRunFigures() {
    CGlobalData* data = G_Data();
    const CEncryption& code = *data->Encrypt;
    engine::Node* figures = BaseNode ? BaseNode->childByName("Image_data") : nullptr;
    ShowNumber(figures, "Label_Score", code.GetValue(&data->RunScore));
    ShowNumber(figures, "Label_Exp", code.GetValue(&data->RunExp));
    ShowNumber(figures, "Label_Gold", code.GetValue(&data->RunGold));
    ShowNumber(figures, "Label_Gp", code.GetValue(&data->RunGp));
}

void CRunEndPopup::ShowGoldSplit() {
    CGlobalData* data = G_Data();
    engine::Node* gold = RootNode ? RootNode->childByName("Panel_gold") : nullptr;
    ShowNumber(gold, "Label_CatchG", data->CatchGold);
    ShowNumber(gold, "Label_BounsG", data->BonusGold);
    // One term is widened first, so the sum is made in 64 bits: 2000000000 + 2000000000 shows
    // 4000000000.
    ShowNumber(gold, "Label_TotalG", static_cast<long long>(data->CatchGold) + data->BonusGold);
}
