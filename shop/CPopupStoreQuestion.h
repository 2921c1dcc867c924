#pragma once

#include "core/CPopupFrame.h"
#include "core/Records.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// Asks the player to confirm a purchase paid in gold, pearls, points or credits: the record
// CGlobalData::StoreSel of the kind StoreTab. OK records the purchase in the quests and the records
// and runs request 20, with which the server charges and credits it; the message "Purchase complete"
// then goes over the opener, and its close frees the opener. Cancel posts "1" to the opener at once.
class CPopupStoreQuestion : public CPopupFrame {
public:
    static constexpr int kTag = 10023;
    static constexpr const char* kLayout = "Store/SuccesLayer.csb";
    static constexpr const char* kNotiName = "StoreResultNoti";
    static constexpr int kOpenerId = 15;

    static CPopupStoreQuestion* createScene() { return create(); }
    static CPopupStoreQuestion* create() { return CreatePopup<CPopupStoreQuestion>(); }

    // The question's text: the format 1086 filled with (name, cost, currency) in English and with
    // (cost, currency, name) in every other language.
    static std::string QuestionText(const tagStoreItem& record, const std::string& languageCode);
    // The currency's text id by buykind: 1087 gold, 1088 pearls, 1320 points, 2008 credits; 0 for
    // any other.
    static int CurrencyTextId(int buykind);

    bool init() override;
    const char* typeName() const override { return "CPopupStoreQuestion"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "StoreResultNoti": the end of request 20.
    void OnNotiCode(int code) override;
    void CallNetwork(int code);

    const tagStoreItem& GetRecord() const { return Record; }
    int GetCloseKind() const { return CloseKind; }
    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetCancelButton() const { return BtnCancel; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::Label* GetText() const { return LabelName3; }

private:
    void Buy();

    engine::Button* BtnOk = nullptr;
    engine::Button* BtnCancel = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Label* LabelName3 = nullptr;
    tagStoreItem Record;
    int CloseKind = 0;  // 0 plain close, 1 purchase done
};
