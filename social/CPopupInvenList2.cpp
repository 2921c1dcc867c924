/*
 * Shows the referral statement and keeps it current by rewriting its labels on a timer. Opening
 * sets Busy, and the end of the pop-in clears it and sends request 95; update then copies the
 * figures from the shared Recommend data whenever Busy is 0. Tier 1 is summed over the individual
 * users, while tier 2 comes as ready totals.
 */
#include "social/CPopupInvenList2.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "social/CPopupCreditShop.h"

namespace {

// The figures are stored as _ENUMBER cells, so each one has to be read through the shared Encrypt
// object before any arithmetic.
int Value(const _ENUMBER& cell) {
    return CBasicUtil::G_Data()->Encrypt->GetValue(&cell);
}

}  // namespace

// Whole percent, rounded down for positive shares: a share of 1250 on a base of 10000 gives 125000
// / 10000, so "12%". The base check also prevents a division by zero.
std::string CPopupInvenList2::Percent(std::int64_t share, std::int64_t base) {
    if (base < 1) return "0%";
    return std::to_string(share * 100 / base) + "%";
}

bool CPopupInvenList2::init() {
    if (!InitFrame(kLayout, false, "Image_invenB")) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnChange = BasicUtil.KvButton(BaseNode, "Btn_Change", Listener());
    // The timer fires every 0.1 seconds from here on, but update returns at once until
    // boingEndAction clears Busy.
    schedule(engine::tickHandler(&CPopupInvenList2::update), 0.1f);
    popBoing();
    ObserveShop(kNotiName);
    Busy = 1;
    return true;
}

void CPopupInvenList2::boingEndAction(engine::Node*) {
    // Cleared before the request, so that a Busy set during the call is not overwritten.
    Busy = 0;
    CallNetwork(95);
}

// Every figure is worked out in 64 bits: shares times 100 times 100 pass the int range early.
void CPopupInvenList2::update(float) {
    if (Busy) return;
    CGlobalData* g = G_Data();
    const tagRecommend& r = g->Recommend;
    auto set = [this](const char* name, const std::string& text) {
        if (auto* label = dynamic_cast<engine::Label*>(BaseNode->childByName(name))) label->setText(text);
    };
    // Drops the last two digits, since the figures are held times 100: 12345 becomes "123".
    auto money = [](std::int64_t v) { return std::to_string(v / 100); };
    const std::int64_t tier2Count = Value(r.Tier2Count);
    set("Label_Ftotal", std::to_string((r.Users.empty() ? 0 : 1) + (tier2Count > 0 ? 1 : 0)));
    set("Label_1Frend", std::to_string(r.Users.size()));
    set("Label_2Friend", std::to_string(tier2Count));
    const std::int64_t c2 = Value(r.Tier2Cash);
    const std::int64_t cp2 = Value(r.Tier2CashPer);
    const std::int64_t g2 = Value(r.Tier2Gift);
    const std::int64_t gp2 = Value(r.Tier2GiftPer);
    // The first operand is widened to 64 bits, which makes the whole chain of additions run in 64
    // bits.
    const std::int64_t total = std::int64_t{Value(r.Tier1CashPer)} + Value(r.Tier1GiftPer) + cp2 + gp2;
    // Credits used are not stored but derived as total minus held. Each label is cut to whole
    // units separately, so with 300 in total and 150 held they read 3, 1 and 1.
    const std::int64_t held = g->GetHoldItem(kCredits);
    set("Label_Total", money(total));
    set("Label_UseCount", money(total - held));
    set("Label_Remaind", money(held));
    std::int64_t c1 = 0, cp1 = 0, g1 = 0, gp1 = 0;
    for (const auto& [id, user] : r.Users) {
        c1 += Value(user.Cash);
        cp1 += Value(user.CashPer);
        g1 += Value(user.Gift);
        gp1 += Value(user.GiftPer);
    }
    set("Label_Cash1", money(c1));
    set("Label_Gift1", money(g1));
    set("Label_Per1", Percent(cp1 + gp1, c1 + g1));
    set("Label_Total1", money(cp1 + gp1));
    set("Label_Cash2", money(c2));
    set("Label_Gift2", money(g2));
    set("Label_Per2", Percent(cp2 + gp2, c2 + g2));
    set("Label_Total2", money(cp2 + gp2));
    set("Label_CashTotal", money(c2 + c1));
    set("Label_GiftTotal", money(g2 + g1));
    set("Label_PerTotal", Percent(cp1 + gp1 + cp2 + gp2, c2 + c1 + g1 + g2));
    set("Label_AllTotal", money(cp1 + gp1 + cp2 + gp2));
}

void CPopupInvenList2::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnExit) {
        // Closing is allowed even while Busy; only the exchange button waits for it to clear.
        CloseBoing();
    } else if (sender == BtnChange && Busy == 0) {
        G_Data()->StoreTab = 8;
        Pop_CreditShop();
    }
}

void CPopupInvenList2::OnNotiCode(int code) {
    if (code == 1 || code == 50) Busy = 0;
}

void CPopupInvenList2::CloseEndAction(engine::Node*) {
    // Holds a reference until the function returns, so the popup outlives its removal from the
    // parent.
    engine::Retained<CPopupInvenList2> keep(this);
    PostResult(1);
    removeFromParent(true);
}

void CPopupInvenList2::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}

void CPopupInvenList2::Pop_CreditShop() {
    OpenChild<CPopupCreditShop>(kNotiName, kOpenerId, CPopupCreditShop::kTag);
}
