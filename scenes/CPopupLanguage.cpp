#include "scenes/CPopupLanguage.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"

bool CPopupLanguage::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::None);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BasicUtil.LayerTextChange(this);
    popBoing();
    return true;
}

void CPopupLanguage::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender != BtnOk || sender == nullptr) return;
    CGlobalData* g = G_Data();
    // The language shown is the one kept: a device language the game has no texts for falls back
    // to it, and every table follows.
    g->LanguageCode = CGlobalData::GetLanguageCode(g->LanguageIdx);
    g->Load_Language();
    g->Load_ItemName();
    g->Load_FishDataString();
    g->Load_QuestDataString();
    g->Save_Option();
    CloseBoing();
}

void CPopupLanguage::CloseEndAction(engine::Node*) {
    // The title replaces the whole logo scene, this popup with it.
    G_Data()->SceneChange(0);
}
