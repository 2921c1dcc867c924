#pragma once

#include "events/CAttendCard.h"

// The attendance card: a stamp for every day attended so far (up to 28, the days of its table).
// The lobby opens it after the day was credited and from its calendar button. Nothing posts to its
// channel, so it stays busy and only its cross closes it.
class CPopupAttend : public CAttendCard {
public:
    static constexpr int kTag = 10012;
    static constexpr const char* kLayout = "MainIcon/Attend/AttendLayer.csb";
    static constexpr const char* kNotiName = "AttendNoti";
    static constexpr int kDays = 28;

    static CPopupAttend* createScene() { return create(); }
    static CPopupAttend* create() { return CreatePopup<CPopupAttend>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupAttend"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "AttendNoti": "0" pauses, "1" frees it.
    void OnNotiCode(int code) override;
};
