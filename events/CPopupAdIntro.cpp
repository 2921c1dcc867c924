/*
 * Opens an intro panel that asks for the page of one event and then polls on a 0.1 s timer, taking
 * a picture address out of the page once it is there. HttpState in the global data joins the two
 * halves: the poll acts on 1 and leaves 3 behind, so one page is parsed once. Busy holds the poll
 * back until the opening animation ends; the cross works regardless of it.
 */
#include "events/CPopupAdIntro.h"

#include "core/CGlobalData.h"
#include "engine/base/StringValue.h"
#include "engine/ui/Button.h"
#include "scenes/CPopupNoti.h"

bool CPopupAdIntro::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::None);
    BtnShare = BasicUtil.KvButton(BaseNode, "Btn_share", Listener());
    if (BtnShare != nullptr) BtnShare->setVisible(true);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    Text.clear();
    CGlobalData* g = G_Data();
    auto intro = g->EventMap.find("FBIntroURL");
    // With no such event no fetch starts, and 3 keeps the poll idle, since it waits for 1.
    if (intro == g->EventMap.end())
        g->HttpState = 3;
    else
        g->GetHtml(intro->second.url);
    for (int i = 0; i < 3; ++i) g->CaptureFlags[i] = 0;
    Busy = 1;
    ObserveNoti(kNotiName);
    schedule(engine::tickHandler(&CPopupAdIntro::update), 0.1f);
    popBoing();
    return true;
}

void CPopupAdIntro::boingEndAction(engine::Node*) {
    Busy = 0;
}

void CPopupAdIntro::update(float) {
    CGlobalData* g = G_Data();
    if (Busy || g->HttpState != 1) return;
    CBasicUtil::FindPictureAddress(g->HttpHtml, PictureUrl);
    g->HttpState = 3;
}

void CPopupAdIntro::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnExit) CloseBoing();
}

void CPopupAdIntro::CloseEndAction(engine::Node*) {
    // Holds a reference so the panel outlives removeFromParent, which may drop the last other one.
    engine::Retained<CPopupAdIntro> keep(this);
    PostResult(1);
    removeFromParent(true);
}

void CPopupAdIntro::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
    } else if (code == 50) {
        Busy = 0;
        CloseBoing();
    }
}

void CPopupAdIntro::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}

void CPopupAdIntro::Pop_Noti(int textId) {
    Busy = 1;
    NotiMessage(engine::StringValue::create("0"));
    CPopupNoti* box = CPopupNoti::createScene();
    if (box == nullptr) {
        NotiMessage(engine::StringValue::create("1"));
        return;
    }
    box->SetBKColor(Dim());
    box->SetCreate(kNotiName, kOpenerId, CPopupNoti::kTag);
    box->SetMessage(textId);
    addChild(box, kPopupZ, CPopupNoti::kTag);
}
