/*
 * Runs two flows side by side, a ranking and a notice picture. The ranking is asked for once the
 * popup has popped in, and its end draws the shown tab; both tabs read lists kept in the global
 * data, so changing tabs needs no new request. The notice is fetched from init on and moved
 * forward by update, which polls the shared HttpState: 1 is a page arrived, 2 a picture arrived, 3
 * at rest, 99 an end without a result.
 */
#include "social/CPopupRank.h"

#include "core/CGlobalData.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "network/CNetworkLayer.h"

// The downloaded texture sits in the global data with a reference of its own. It is released and
// the pointer cleared together, so that the next user of HttpTexture doesn't meet a dangling
// pointer.
CPopupRank::~CPopupRank() {
    CGlobalData* g = G_Data();
    if (g->HttpTexture != nullptr) {
        g->HttpTexture->release();
        g->HttpTexture = nullptr;
    }
}

bool CPopupRank::init() {
    if (!InitRank(kLayout)) return false;
    const char* sel[] = {"Image_tabsel1", "Image_tabsel2"};
    const char* unsel[] = {"Image_tabunsel1", "Image_tabunsel2"};
    // Each tab is a pair of images, one for selected and one for unselected. Only the unselected
    // one listens to touches, so a touch can only ask for the tab that isn't shown.
    for (int i = 0; i < 2; ++i) {
        TabSel[i] = BaseNode->childByName(sel[i]);
        TabUnsel[i] = BasicUtil.KvImageView(BaseNode, unsel[i], Listener());
        if (TabUnsel[i] != nullptr) TabUnsel[i]->setTouchable(true);
    }
    Tab = 0;
    SelectTab(0);
    Notice = dynamic_cast<engine::Widget*>(BaseNode->childByName("Panel_notice"));
    if (Notice != nullptr) {
        Notice->setTouchable(true);
        Notice->onTouch(Listener());
    }
    CGlobalData* g = G_Data();
    // Without an entry for the notice there is nothing to fetch; state 3 keeps update from acting
    // on what an earlier fetch left in the shared state.
    auto entry = g->EventMap.find(kEventTitle);
    if (entry == g->EventMap.end())
        g->HttpState = 3;
    else
        g->GetHtml(entry->second.url);
    schedule(engine::tickHandler(&CPopupRank::update), 0.1f);
    popBoing();
    ObserveShop(kNotiName);
    // Stays busy from here until request 41 ends or "1" arrives.
    Busy = 1;
    return true;
}

void CPopupRank::boingEndAction(engine::Node*) {
    CallNetwork(41);
}

void CPopupRank::SelectTab(int tab) {
    if (tab != 0 && tab != 1) return;
    for (int i = 0; i < 2; ++i) {
        if (TabSel[i] != nullptr) TabSel[i]->setVisible(i == tab);
        if (TabUnsel[i] != nullptr) TabUnsel[i]->setVisible(i != tab);
    }
}

void CPopupRank::SetScroll() {
    CGlobalData* g = G_Data();
    // Rank categories count from 1 and the lists from 0: tab 0 is category 2 and reads
    // RankList[1], tab 1 is category 3 and reads RankList[2].
    const int category = Tab == 0 ? 2 : 3;
    BuildRows(g->RankList[category - 1], kWidth, kMinHeight, kRowX);
    ShowOwnBar(g->MyRank[category - 1]);
}

// The notice picture: the page names it, the picture follows.
void CPopupRank::update(float) {
    CGlobalData* g = G_Data();
    // A page only names the picture, so a second fetch follows; its arrival shows up as state 2 on
    // a later tick.
    if (g->HttpState == 1) {
        std::string address;
        if (CBasicUtil::FindPictureAddress(g->HttpHtml, address)) {
            g->GetHttpImage(address);
        } else {
            g->HttpState = 3;  // a page without a picture leaves the panel empty
        }
    } else if (g->HttpState == 2) {
        // Back to rest before the early returns below, otherwise each later tick would handle the
        // same picture again.
        g->HttpState = 3;
        if (g->HttpTexture == nullptr || Notice == nullptr) return;
        if (NoticePicture != nullptr) NoticePicture->removeFromParent(true);
        NoticePicture = engine::Sprite::createFromTexture(g->HttpTexture);
        if (NoticePicture == nullptr) return;
        const engine::Size size = NoticePicture->size();
        NoticePicture->setPosition(size.width / 2, size.height / 2);
        Notice->addChild(NoticePicture);
    } else if (g->HttpState == 99) {
        g->HttpState = 3;
    }
}

void CPopupRank::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnExit) {
        Close();
    } else if (sender == TabUnsel[0] && Tab == 1) {
        // Tab has to change before SetScroll, which picks the list by it.
        Tab = 0;
        SelectTab(0);
        SetScroll();
    } else if (sender == TabUnsel[1] && Tab == 0) {
        Tab = 1;
        SelectTab(1);
        SetScroll();
    } else if (sender == Notice && Notice != nullptr) {
        CGlobalData* g = G_Data();
        // The link opens only when no fetch is under way. An empty link or "0" stands for a notice
        // without one.
        if (g->HttpState != 3) return;
        auto entry = g->EventMap.find(kEventTitle);
        if (entry != g->EventMap.end() && !entry->second.link.empty() && entry->second.link != "0")
            g->ExeOpenUrl(entry->second.link);
    }
}

void CPopupRank::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupRank::CloseNetEnd() {
    Busy = 0;
    SetScroll();
}

// The job reports to the lobby's channel, not to this popup's, and nothing is paused for it.
void CPopupRank::CallNetwork(int code) {
    // The job gets the addresses of this popup's own Busy and KeptTargets, so both must outlive
    // the filling of the opener; CloseNetEnd then clears Busy.
    NetOpener opener;
    opener.node = this;
    opener.name = OpenerName;
    opener.id = kOpenerId;
    opener.busy = &Busy;
    opener.paused = &KeptTargets;
    opener.pause = NetPause::None;
    ::CallNetwork(opener, code);
}
