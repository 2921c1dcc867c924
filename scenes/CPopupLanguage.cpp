/*
 * Lets a first-time player choose a language and give both consents before the title. The consent
 * boxes have no branch in touch_Message: they flip themselves, and a timed update reads them to
 * show or hide OK. A language touch changes the shared game state and the visible texts at once,
 * while the remaining tables and the settings file wait for OK. OK then starts the closing bounce,
 * and CloseEndAction changes the scene.
 */
#include "scenes/CPopupLanguage.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "platform/Settings.h"

namespace {

bool Is(engine::RefCounted* sender, const engine::Node* widget) {
    return widget != nullptr && sender == widget;
}

}  // namespace

bool CPopupLanguage::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::None);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    if (BtnOk) BtnOk->setVisible(false);
    for (int i = 0; i < kSlots; ++i) {
        // Slots without a box keep a null pointer, so every later use of LanguageBoxes has to
        // allow for null.
        if (kSlotNames[i] == nullptr) continue;
        LanguageBoxes[i] = BasicUtil.KvCheckBox(BaseNode, kSlotNames[i], Listener());
        if (LanguageBoxes[i]) LanguageBoxes[i]->setSelected(false);
    }
    CBSer = BasicUtil.KvCheckBox(BaseNode, "CB_Ser", Listener());
    CBPrivate = BasicUtil.KvCheckBox(BaseNode, "CB_Private", Listener());
    if (CBSer) CBSer->setSelected(false);
    if (CBPrivate) CBPrivate->setSelected(false);
    BtnDetail1 = BasicUtil.KvButton(BaseNode, "Btn_detail1", Listener());
    BtnDetail2 = BasicUtil.KvButton(BaseNode, "Btn_detail2", Listener());

    const int language = G_Data()->LanguageIdx;
    // The current index may have no box, as with 2; then no language starts ticked.
    if (language < kSlots && LanguageBoxes[language]) LanguageBoxes[language]->setSelected(true);
    BasicUtil.LayerTextChange(this);
    // Consents are polled every 0.1 s, so OK can lag behind a box by about that long.
    schedule(engine::tickHandler(&CPopupLanguage::update), 0.1f);
    popBoing();
    return true;
}

bool CPopupLanguage::Agreed() const {
    // A consent box missing from the layout counts as not ticked, so OK stays hidden.
    return CBSer && CBPrivate && CBSer->isSelected() && CBPrivate->isSelected();
}

void CPopupLanguage::update(float) {
    if (BtnOk) BtnOk->setVisible(Agreed());
}

void CPopupLanguage::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (Is(sender, BtnOk)) {
        // Both consents are what let the player on, also in the moment before OK hides again.
        if (!Agreed()) return;
        // The language shown is the one kept: a device language the game has no texts for falls
        // back to it, and every table follows.
        g->LanguageCode = CGlobalData::GetLanguageCode(g->LanguageIdx);
        g->Load_Language();
        g->Load_ItemName();
        g->Load_FishDataString();
        g->Load_QuestDataString();
        g->Save_Option();
        CloseBoing();
    } else if (Is(sender, LanguageBoxes[0])) {
        ChooseLanguage(0, sender);
    } else if (Is(sender, LanguageBoxes[1])) {
        ChooseLanguage(1, sender);
    } else if (Is(sender, LanguageBoxes[3])) {
        ChooseLanguage(3, sender);
    } else if (Is(sender, BtnDetail1)) {
        g->ExeOpenUrl(platform::Settings::instance().text("TermsUrl"));
    } else if (Is(sender, BtnDetail2)) {
        g->ExeOpenUrl(platform::Settings::instance().text("PrivacyUrl"));
    }
}

void CPopupLanguage::ChooseLanguage(int languageIdx, engine::RefCounted* touched) {
    CGlobalData* g = G_Data();
    g->LanguageIdx = static_cast<unsigned char>(languageIdx);
    g->LanguageCode = CGlobalData::GetLanguageCode(languageIdx);
    // Only the texts this popup shows are needed now; item, fish and quest tables are loaded once,
    // on OK.
    g->Load_Language();
    BasicUtil.LayerTextChange(this);
    for (int i = 0; i < kSlots; ++i) {
        engine::CheckBox* box = LanguageBoxes[i];
        if (box == nullptr) continue;
        const bool shown = i == languageIdx;
        // Touching box 1 while box 0 is ticked sets both to false, and box 1 then flips itself to
        // ticked. Touching the box already ticked works the same way and leaves it ticked, so a
        // language cannot be deselected.
        box->setSelected(Is(touched, box) ? !shown : shown);
    }
}

void CPopupLanguage::CloseEndAction(engine::Node*) {
    // The title replaces the whole logo scene, this popup with it.
    G_Data()->SceneChange(0);
}
