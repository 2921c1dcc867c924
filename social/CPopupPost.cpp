/*
 * Runs the mailbox: it requests the mails, builds one row per mail and acts on the row pressed.
 * Request 10 goes out after the pop-in, and notification 1 then rebuilds the list from MailRecent
 * and clears Busy. A row with items sends request 11, one without opens the mail's view, and both
 * rely on MailIndex being set first. "Btn_ok_0" sends request 12, whose end opens a result popup.
 */
#include "social/CPopupPost.h"

#include <algorithm>
#include <cstdlib>

#include "core/CGlobalData.h"
#include "engine/base/StringValue.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "events/CPopupQuestResult.h"
#include "shop/CShopText.h"
#include "social/CPopupPostView.h"

namespace {

constexpr std::int64_t kDayMs = 86400000;
constexpr std::int64_t kWeekMs = 604800000;
constexpr float kBodyWidth = 200;

// Accepts null or a node that is not a label and then does nothing, which lets callers pass
// childByName results unchecked.
void SetLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setText(text);
}

}  // namespace

// The first four characters of the text hold the code: "1068" gives 1068, while text that does not
// start with a number gives 0.
int CPopupPost::MailCode(const tagMESSAGE& mail) {
    return std::atoi(mail.text.substr(0, 4).c_str());
}

std::string CPopupPost::MailBody(const tagMESSAGE& mail) {
    // The length check matters because substr(4) throws on text shorter than four characters.
    // "9000abc" gives "abc".
    return mail.text.size() < 5 ? std::string() : mail.text.substr(4);
}

// Works in two steps: the code picks a first title and body, then the item count and the code
// range may replace them. The title is left empty for codes from 9003 on with items attached, and
// SetScroll relies on that.
void CPopupPost::MailTexts(const tagMESSAGE& mail, std::string& title, std::string& body) {
    const CGlobalData* g = G_Data();
    const int code = MailCode(mail);
    title.clear();
    if (code == 0) {
        body = MailBody(mail);
    } else if (code < 1000) {
        body.clear();
    } else if (code == 9000) {
        title = CBasicUtil::GetLangText(1486);
        std::string sender = MailBody(mail);
        // At most 99 bytes of the sender go into the text.
        if (sender.size() > 99) sender.resize(99);
        body = CBasicUtil::FillText(CBasicUtil::GetLangText(1487), sender);
    } else if (code == 9001) {
        title = CBasicUtil::GetLangText(1080);
        body = CBasicUtil::GetLangText(1880);
    } else if (code == 9002) {
        title = CBasicUtil::GetLangText(1817);
        auto info = g->ItemInfo.find(mail.itemid);
        body = info != g->ItemInfo.end() ? info->second.name : std::string();
    } else {
        body = CBasicUtil::GetLangText(code);
    }
    // A mail without items gets this fixed pair whatever its code, so its own text is not shown in
    // the list.
    if (mail.itemcount == 0 || code == 0) {
        title = CBasicUtil::GetLangText(1239);
        body = CBasicUtil::GetLangText(1240);
    } else if (code <= 8999) {
        title = CBasicUtil::GetLangText(code == 1068 ? 1067 : 1280);
    }
}

// Whole days, with the fraction dropped: 36 hours left gives 1, and 5 hours gives 0, which is
// raised to 1. A mail without an end time, stored as empty or as the word "null", ends seven days
// after it was sent, so one sent 60 hours ago has 4 days left.
int CPopupPost::DaysLeft(const tagMESSAGE& mail, std::int64_t nowMs) {
    std::int64_t left = 0;
    if (!mail.endtime.empty() && mail.endtime != "null") {
        left = (CBasicUtil::GetConvertTime(mail.endtime) - nowMs) / kDayMs;
    } else {
        left = (CBasicUtil::GetConvertTime(mail.sendtime) + kWeekMs - nowMs) / kDayMs;
    }
    return left == 0 ? 1 : static_cast<int>(left);
}

bool CPopupPost::init() {
    if (!InitFrame(kLayout, false)) return false;
    // The back key is routed to OnBackKey, which ignores it while Busy is set.
    SetBackKey(BackKey::Own);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnOk0 = BasicUtil.KvButton(BaseNode, "Btn_ok_0", Listener());
    ScrollV = dynamic_cast<engine::ScrollView*>(BaseNode->childByName("ScrollV_list"));
    // Stays set through the pop-in and request 10, until notification 1 has built the rows.
    Busy = 1;
    ObserveShop(kNotiName);
    popBoing();
    return true;
}

void CPopupPost::boingEndAction(engine::Node*) {
    CallNetwork(10);
}

// Nothing schedules it: "Btn_ok_0" keeps the layout's visibility.
void CPopupPost::update(float) {
    if (BtnOk0 != nullptr) BtnOk0->setVisible(!G_Data()->MailRecent.empty());
}

void CPopupPost::SetScroll() {
    CGlobalData* g = G_Data();
    auto* templ = dynamic_cast<engine::Widget*>(RootNode->childByName("Image_Coubar"));
    // Only a pattern for the rows, so it is hidden even when the list is empty.
    if (templ != nullptr) templ->setVisible(false);
    // The mailbox holds 50 rows; a longer list shows its first 50.
    const int n = std::min(static_cast<int>(g->MailRecent.size()), kRows);
    // The height never falls below kMinHeight, so a short list still fills the view and its rows
    // hang from the top.
    const float height = std::max(kRowPitch * static_cast<float>(n), kMinHeight);
    StartGrid(kWidth, height);
    if (engine::Node* empty = BaseNode->childByName("Label_name2")) empty->setVisible(n == 0);
    if (n == 0 || templ == nullptr || ScrollV == nullptr) {
        // The grid opened by StartGrid is closed on this early exit too.
        EndGrid();
        return;
    }
    // Read once, so all rows count their days from the same moment.
    const std::int64_t now = BasicUtil.GetNowTime();
    for (int i = 0; i < n; ++i) {
        const tagMESSAGE& mail = g->MailRecent[static_cast<std::size_t>(i)];
        engine::Widget* row = templ->clone();
        if (row == nullptr) continue;
        // Positions count up from the bottom: row 0 sits 36 below the top edge and each later row
        // one pitch lower.
        row->setPosition(202, height - 36 - kRowPitch * static_cast<float>(i));
        engine::Button* button = BasicUtil.KvButton(row, "Btn_ok", Listener());
        if (button != nullptr) {
            button->setTag(kRowTag + i);
            button->setVisible(true);
            if (auto* caption = dynamic_cast<engine::Label*>(button->childByName("Label_name"))) {
                caption->setOutline({186, 96, 0, 255}, 2);
                // The caption follows the same item count test that touch_Message uses to choose
                // between request 11 and the view.
                caption->setText(CBasicUtil::GetLangText(mail.itemcount != 0 ? 1082 : 1238));
            }
        }
        engine::Node* icon = row->childByName("Img_Item");
        engine::Node* count = row->childByName("Label_count");
        if (mail.itemcount != 0) {
            SetLabel(count, std::to_string(mail.itemcount));
            if (count != nullptr) count->setZOrder(10);
            CBasicUtil::spriteChange(dynamic_cast<engine::ImageView*>(icon), g->GetItemImage(mail.itemid));
        } else {
            if (icon != nullptr) icon->setVisible(false);
            if (count != nullptr) count->setVisible(false);
        }
        std::string title;
        std::string body;
        MailTexts(mail, title, body);
        // Codes from 9003 on keep the layout's title.
        if (!title.empty()) SetLabel(row->childByName("Label_title"), title);
        CShopText::Wrap(dynamic_cast<engine::Label*>(row->childByName("Label_body")), body, kBodyWidth, 2);
        SetLabel(row->childByName("Label_data"),
                 CBasicUtil::FillText(CBasicUtil::GetLangText(1148), static_cast<long long>(DaysLeft(mail, now))));
        // The pattern was hidden before it was cloned, so the copy has to be shown explicitly.
        row->setVisible(true);
        AddCell(row, button);
    }
    EndGrid();
    ScrollV->snapToTop();
}

void CPopupPost::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (sender == BtnExit) {
        Close();
    } else if (sender == BtnOk0) {
        CallNetwork(12);
    } else {
        // The limit matches the one in SetScroll, so a chosen row stays within both the shown rows
        // and MailRecent.
        const int row = ChosenCell(sender, std::min(static_cast<int>(g->MailRecent.size()), kRows));
        if (row < 0) return;
        // Neither the request nor the view is passed a row, so the choice has to be stored before
        // either starts.
        g->MailIndex = row;
        if (g->MailRecent[static_cast<std::size_t>(row)].itemcount != 0) {
            CallNetwork(11);
        } else {
            Pop_PostView();
        }
    }
}

void CPopupPost::OnBackKey() {
    if (Busy == 0) Close();
}

void CPopupPost::Close() {
    // The new mail mark is cleared only when no mail remains; closing with mails left keeps it.
    if (G_Data()->MailRecent.empty()) G_Data()->NewMail = 0;
    CloseBoing();
}

void CPopupPost::CloseEndAction(engine::Node*) {
    // The result is posted while the popup is still attached, before removal can release it.
    PostResult(1);
    removeFromParent(true);
}

void CPopupPost::OnNotiCode(int code) {
    if (code == 1) {
        SetScroll();
        Busy = 0;
    }
}

void CPopupPost::CloseNetEnd() {
    // Only the end of request 12 is handled here; for other requests Busy is left as it is.
    if (G_Data()->NetKind != 12) return;
    Busy = 0;
    OpenChild<CPopupQuestResult>(kNotiName, kOpenerId, CPopupQuestResult::kTag);
}

void CPopupPost::Pop_PostView() {
    OpenChild<CPopupPostView>(kNotiName, kOpenerId, CPopupPostView::kTag);
}

void CPopupPost::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
