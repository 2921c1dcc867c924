/*
 * Walks one purchase from question to outcome. init copies the chosen record and writes the
 * question, touch_Message sends OK to Buy, Buy books the counts and starts request 20, and
 * OnNotiCode turns its result into a close. Busy makes touches ignored, and OnNotiCode clears it
 * when a result comes in. CloseKind carries the outcome to CloseEndAction, which either leaves a
 * message box on the opener or posts "1" to it.
 */
#include "shop/CPopupStoreQuestion.h"

#include "core/CGlobalData.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "scenes/CPopupNoti.h"
#include "shop/CPopupStoreMain.h"
#include "shop/CShopText.h"

namespace {

constexpr int kGold = 1001;
constexpr int kPearlGauge = 5;  // the capped counter "101_PearlCount"
constexpr float kTextWidth = 370;

}  // namespace

int CPopupStoreQuestion::CurrencyTextId(int buykind) {
    switch (buykind) {
        case 0:
            return 1087;
        case 1:
            return 1088;
        case 2:
            return 1320;
        case 4:
            return 2008;
        default:
            return 0;
    }
}

std::string CPopupStoreQuestion::QuestionText(const tagStoreItem& record, const std::string& languageCode) {
    const CGlobalData* g = G_Data();
    // An item code missing from the table leaves the name empty; the question is still built.
    auto info = g->ItemInfo.find(record.code);
    const std::string name = info != g->ItemInfo.end() ? info->second.name : std::string();
    std::string cost;
    CBasicUtil::GetTextMoney(record.percent, cost);
    const int currencyId = CurrencyTextId(record.buykind);
    const std::string currency = currencyId != 0 ? CBasicUtil::GetLangText(currencyId) : std::string();
    const std::string format = CBasicUtil::GetLangText(1086);
    // Fill puts the arguments in by position, so each list must follow the word order of the
    // format in that language. The result is also cut to Fill's default of 99 bytes.
    if (languageCode == "en") return CShopText::Fill(format, {name, cost, currency});
    return CShopText::Fill(format, {cost, currency, name});
}

bool CPopupStoreQuestion::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusyOrTutorial);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnCancel = BasicUtil.KvButton(BaseNode, "Btn_cancel", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    LabelName3 = dynamic_cast<engine::Label*>(BaseNode->childByName("Label_name3"));

    const CGlobalData* g = G_Data();
    const tagStoreItem* record = CPopupStoreMain::StoreRecord(g->StoreTab, g->StoreSel);
    if (record == nullptr) {
        // Nothing chosen to confirm: the opener stays as it was.
        engine::writeLog("CPopupStoreQuestion: no record %d of store kind %d", g->StoreSel, g->StoreTab);
        return false;
    }
    // A copy, so the question shown and the purchase booked in Buy stay the same record even if
    // StoreSel changes while the popup is up.
    Record = *record;
    CShopText::Wrap(LabelName3, QuestionText(Record, g->LanguageCode), kTextWidth);

    CloseKind = 0;
    popBoing();
    Busy = 0;
    ObserveNoti(kNotiName);
    return true;
}

void CPopupStoreQuestion::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy != 0) return;
    if (sender == BtnOk) {
        Buy();
    } else if (sender == BtnCancel || sender == BtnExit) {
        CloseBoing();
    }
}

void CPopupStoreQuestion::Buy() {
    CGlobalData* g = G_Data();
    // percent holds the price here, the same number QuestionText shows as the cost; count below is
    // the amount received.
    if (Record.buykind == 0) g->QuestProcess(9, 0, Record.percent);
    if (Record.code == kGold) {
        g->QuestProcess(1, 0, Record.count);
        g->RecordGold += Record.count;
    }
    if (Record.buykind == 1) {
        int& gauge = g->CapCount[kPearlGauge];
        // The price paid fills the gauge, which stops at its limit: at 95 of 100, a price of 10
        // gives 105, stored as 100.
        gauge += Record.percent;
        if (gauge > g->CapLimit[kPearlGauge]) gauge = g->CapLimit[kPearlGauge];
    }
    // Nothing is taken or given here: the counts change through the request's item reload.
    g->PointProductID = Record.idx;
    CallNetwork(20);
}

void CPopupStoreQuestion::CallNetwork(int code) {
    // This one-argument version hides the base's, so the base call has to be qualified.
    CPopupFrame::CallNetwork(code, kOpenerId);
}

void CPopupStoreQuestion::OnNotiCode(int code) {
    const CGlobalData* g = G_Data();
    if (code == 1) {
        Busy = 0;
        // A job that an error ended reports "1" with the error still set: nothing was bought, and
        // the question stays for the player to cancel.
        if (g->NetErr != 0) return;
        CloseKind = 1;
        CloseBoing();
    } else if (code == 50) {
        Busy = 0;
        // NetKind tells which request the 50 belongs to; after any other request the buttons are
        // freed but the question stays open.
        if (g->NetKind == 20) {
            CloseKind = 1;
            CloseBoing();
        }
    }
}

void CPopupStoreQuestion::CloseEndAction(engine::Node*) {
    // Removal from the parent may drop the last reference, so this one keeps the object alive to
    // the end of the method.
    engine::Retained<CPopupStoreQuestion> keep(this);
    engine::Node* opener = parent();
    if (CloseKind == 1 && opener != nullptr) {
        CPopupNoti* box = CPopupNoti::createScene();
        if (box != nullptr) {
            box->SetBKColor(Dim());
            // The box gets the opener's own channel and id, so it answers in this popup's place.
            // That is why "1" is posted here only when no box could be made; otherwise the opener
            // would get no answer.
            box->SetCreate(OpenerName, OpenerId, 10027);
            box->SetMessage(1090);
            opener->addChild(box, kPopupZ, 10027);
        } else {
            PostResult(1);
        }
    } else {
        PostResult(1);
    }
    removeFromParent(true);
}
