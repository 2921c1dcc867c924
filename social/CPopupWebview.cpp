/*
 * Shows one notice of the queue as a picture or a text. init copies the entry at NoticeIndex; if
 * it has neither picture nor text but an address, the page is fetched and FetchStep, driven by
 * update, turns it into a picture or a paragraph. What arrives is also written back to the entry.
 * Closing moves NoticeIndex to the next notice and, if the box is ticked, stores today's day under
 * the title.
 */
#include "social/CPopupWebview.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/CGlobalData.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"
#include "shop/CShopText.h"

namespace {

constexpr float kTextMargin = 20;

}  // namespace

// Returns what stands between the first "<p>" and the next "</p>". For "<p>Hi</p>" start is 0 and
// end 5, so two characters are taken from position 3. The match is literal: a tag with attributes
// or capitals isn't found, and a missing tag gives an empty string.
std::string CPopupWebview::ParagraphOf(const std::string& html) {
    const std::size_t start = html.find("<p>");
    if (start == std::string::npos) return std::string();
    const std::size_t end = html.find("</p>", start + 3);
    if (end == std::string::npos) return std::string();
    return html.substr(start + 3, end - start - 3);
}

long CPopupWebview::Today() {
    CBasicUtil util;
    // Milliseconds become seconds, then whole days, both rounded down: 90,000,000 gives 90,000
    // seconds and day 1.
    return static_cast<long>(util.GetNowTime() / 1000 / 86400);
}

bool CPopupWebview::init() {
    if (!InitFrame(kLayout, true, "Image_bg")) return false;
    SetBackKey(BackKey::Own);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    CBKor = BasicUtil.KvCheckBox(BaseNode, "CB_Kor", Listener());
    Panel = dynamic_cast<engine::Widget*>(BaseNode->childByName("Panel_1"));
    if (Panel != nullptr) {
        Panel->setTouchable(true);
        Panel->onTouch(Listener());
        LabelText = dynamic_cast<engine::Label*>(Panel->childByName("Label_Text1"));
    }
    CGlobalData* g = G_Data();
    Index = g->NoticeIndex;
    // Title is still empty at this first call, so Entry goes by the index alone; later calls
    // compare the title as well.
    if (tagNotiData* entry = Entry()) {
        Title = entry->title;
        Url = entry->url;
        Link = entry->link;
        Text = entry->text;
        Picture = entry->picture;
    }
    // The button stays hidden until the first update after Shown is set.
    if (BtnOk != nullptr) BtnOk->setVisible(false);
    if (CBKor != nullptr) CBKor->setSelected(false);
    // A stored picture wins over text. Without one the text is shown even when empty, which clears
    // the label while the page is on its way.
    if (Picture) {
        ShowPicture(Picture.get());
    } else {
        ShowText(Text);
        if (Text.empty() && !Url.empty()) {
            g->GetHtml(Url);
            FetchState = kPage;
        }
    }
    Shown = 1;
    schedule(engine::tickHandler(&CPopupWebview::update), 0.1f);
    popBoing();
    return true;
}

// Finds this popup's notice in the queue again, by position. The queue may have changed since
// init, so an entry with another title gives null, and a late result isn't written into a
// different notice. Use the pointer at once and don't keep it: a change to the queue can
// invalidate it.
tagNotiData* CPopupWebview::Entry() {
    CGlobalData* g = G_Data();
    if (Index < 0 || Index >= g->NoticeCount()) return nullptr;
    auto it = std::next(g->NoticeQueue.begin(), Index);
    if (!Title.empty() && it->second.title != Title) return nullptr;
    return &it->second;
}

void CPopupWebview::ShowPicture(engine::Sprite* picture) {
    if (LabelText != nullptr) LabelText->setVisible(false);
    if (Panel == nullptr || picture == nullptr) return;
    // The sprite is shared with the queue entry and may still hang on another parent; a node can
    // have only one, so it is detached before it is added here.
    picture->removeFromParent(false);
    const engine::Size panel = Panel->size();
    const engine::Size size = picture->size();
    // A picture larger than the panel is shown whole, made smaller.
    float scale = 1;
    // A picture of 800 x 400 in a panel of 400 x 300 gives the smallest of 1, 0.5 and 0.75, so it
    // is drawn at 400 x 200. The 1 keeps small pictures from growing, and the size test avoids
    // dividing by zero.
    if (size.width > 0 && size.height > 0)
        scale = std::min({1.0f, panel.width / size.width, panel.height / size.height});
    picture->setScale(scale);
    picture->setPosition(panel.width / 2, panel.height / 2);
    Panel->addChild(picture);
}

void CPopupWebview::ShowText(const std::string& text) {
    if (LabelText == nullptr) return;
    LabelText->setVisible(true);
    // The margin counts on both sides: a panel 400 wide leaves 360 for the text. If no width is
    // left, the text is set without wrapping.
    const float width = Panel != nullptr ? Panel->size().width - 2 * kTextMargin : 0;
    if (width > 0)
        CShopText::Wrap(LabelText, text, width);
    else
        LabelText->setText(text);
}

void CPopupWebview::update(float) {
    if (BtnOk != nullptr && Shown == 1) BtnOk->setVisible(true);
    FetchStep();
}

// One fetch at a time: the page, then the picture it names; what arrives goes into the queue entry
// too, so that the notice keeps it.
void CPopupWebview::FetchStep() {
    // HttpState is shared, so it is read only while this popup has a fetch of its own running;
    // once closing has begun, nothing more is taken in.
    if (FetchState == kNone || Closing) return;
    CGlobalData* g = G_Data();
    if (g->HttpState == 99) {
        FetchState = kNone;
        g->HttpState = 3;
        return;
    }
    if (FetchState == kPage && g->HttpState == 1) {
        std::string address;
        // A picture named by the page takes precedence; the paragraph is used only when there is
        // none.
        if (CBasicUtil::FindPictureAddress(g->HttpHtml, address)) {
            g->GetHttpImage(address);
            FetchState = kImage;
            return;
        }
        Text = ParagraphOf(g->HttpHtml);
        if (tagNotiData* entry = Entry()) entry->text = Text;
        ShowText(Text);
        g->HttpState = 3;
        FetchState = kNone;
    } else if (FetchState == kImage && g->HttpState == 2) {
        // Takes the texture and its reference out of the global data, so this method alone has to
        // release it. The release waits until the sprite has been made from the texture.
        engine::Texture* texture = std::exchange(g->HttpTexture, nullptr);
        FetchState = kNone;
        g->HttpState = 3;
        if (texture == nullptr) return;
        Picture = engine::Sprite::createFromTexture(texture);
        texture->release();
        if (tagNotiData* entry = Entry()) {
            entry->picture = Picture;
            entry->text.clear();
        }
        ShowPicture(Picture.get());
    }
}

void CPopupWebview::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnOk) {
        // The notice is over: its picture goes with it.
        if (tagNotiData* entry = Entry()) entry->picture.reset();
        CloseBoing();
    } else if (Panel != nullptr && sender == Panel) {
        if (Shown == 1 && !Link.empty() && Link != "0") G_Data()->ExeOpenUrl(Link);
    }
}

void CPopupWebview::OnBackKey() {
    // Closes like OK but leaves the picture in the queue entry.
    if (Shown == 1) CloseBoing();
}

void CPopupWebview::CloseEndAction(engine::Node*) {
    // Keeps the popup alive to the end of the method, as removing it from its parent may drop the
    // last other reference.
    engine::Retained<CPopupWebview> keep(this);
    CGlobalData* g = G_Data();
    ++g->NoticeIndex;
    // The title is the key under which the day is stored, so a notice without a title can't be
    // remembered.
    if (CBKor != nullptr && CBKor->isSelected() && !Title.empty()) {
        g->WebViewClose[Title] = Today();
        g->Save_WebView();
    }
    // The picture stays with its notice (when it still has it), not with this popup.
    if (Picture) Picture->removeFromParent(false);
    PostResult(1);
    removeFromParent(true);
}
