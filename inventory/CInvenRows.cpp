/*
 * Writes item data into the widgets of list rows, which it finds by name, taking names,
 * explanations and held counts from the global data. The small helpers do nothing on a null or
 * wrongly typed node, so a lookup can be passed straight into a write without a check. Nothing is
 * remembered between calls: a changed count or bait state shows only once the row or button is
 * painted again.
 */
#include "inventory/CInvenRows.h"

#include "core/CBasicUtil.h"
#include "core/CGlobalData.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kOffPicture = "Popup/popup_btn_B_off.png";
constexpr const char* kOnPicture = "Popup/btn_30.png";

}  // namespace

engine::Node* CInvenRows::Child(engine::Node* node, const char* name) {
    return node != nullptr ? node->childByName(name) : nullptr;
}

void CInvenRows::SetText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setText(text);
}

// Empty both for a label without text and for a node that is no label; the caller cannot tell the
// two apart.
std::string CInvenRows::Text(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label != nullptr ? label->text() : std::string();
}

void CInvenRows::SetFrame(engine::Node* node, const std::string& frame) {
    if (frame.empty()) return;
    // The two widget classes need separate branches because each goes to spriteChange under its
    // own type.
    if (auto* image = dynamic_cast<engine::ImageView*>(node)) {
        CBasicUtil::spriteChange(image, frame);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        CBasicUtil::spriteChange(sprite, frame);
    }
}

// An item missing from the table blanks title and body, so a reused row does not keep the previous
// item's texts. The count and icon are set either way.
void CInvenRows::FillItemRow(engine::Node* row, int item, const std::string& icon, const char* iconName) {
    const CGlobalData* g = CBasicUtil::G_Data();
    auto info = g->ItemInfo.find(item);
    const bool known = info != g->ItemInfo.end();
    SetText(Child(row, "Label_title"), known ? info->second.name : std::string());
    SetText(Child(row, "Label_body"), known ? info->second.explain : std::string());
    SetCount(row, item);
    SetFrame(Child(row, iconName), icon);
}

void CInvenRows::SetCount(engine::Node* row, int item) {
    engine::Node* label = Child(row, "Label_count");
    const std::string count = std::to_string(CBasicUtil::G_Data()->GetHoldItem(item));
    if (auto* l = dynamic_cast<engine::Label*>(label)) l->setInputString(count);
}

void CInvenRows::PaintBaitButton(engine::Button* button, Bait state) {
    if (button == nullptr) return;
    engine::Node* label = Child(button, "Label_equip");
    auto* text = dynamic_cast<engine::Label*>(label);
    if (state == Bait::Equipped) {
        // Both pictures change together; otherwise a press would show the look of the previous
        // state.
        button->setNormalPicture(kOffPicture, engine::PictureSource::Frame);
        button->setPressedPicture(kOffPicture, engine::PictureSource::Frame);
        button->setTouchable(false);
        SetText(label, CBasicUtil::GetLangText(1093));
        if (text != nullptr) text->setOutline(engine::Color4B(77, 77, 77, 255), 2);
        return;
    }
    button->setNormalPicture(kOnPicture, engine::PictureSource::Frame);
    button->setPressedPicture(kOnPicture, engine::PictureSource::Frame);
    // Undoes the touch lock of the equipped state when the same button is painted again after
    // another bait is chosen.
    button->setTouchable(true);
    // Held and not held look alike and differ only in this text.
    SetText(label, CBasicUtil::GetLangText(state == Bait::Held ? 1092 : 1274));
    if (text != nullptr) text->setOutline(engine::Color4B(186, 96, 0, 255), 2);
}

// Null tells the caller to leave the font alone, as for index 5 or a negative one.
const char* CInvenRows::NickFont(int nickLanguage) {
    switch (nickLanguage) {
        case 0:
        case 1:
            return "BareunDotumPro3.ttf";
        case 2:
            return "Prototype.ttf";
        case 3:
            return "togoshi.ttf";
        case 4:
            return "bb3900.TTF";
        default:
            return nullptr;
    }
}
