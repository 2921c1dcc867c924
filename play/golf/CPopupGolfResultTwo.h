#pragma once

#include "play/result/CFinalResultPopup.h"

// The course result after the fifth hole's request 105: the course's name and play type, the last
// hole's reward and the course's gold (coins and seagulls). Five seconds after it has popped in it
// claims the run's box ("Bar" and the course's letter, request 21) and opens the bonus wheel over
// itself; the wheel's close may offer the double-up (which ends in the lobby by itself); otherwise,
// or declined, "Btn_ok" shows, confirms the result (request 119) and leads to the lobby (these steps
// are CFinalResultPopup's). It never closes by itself and the back key does nothing; it stays busy
// until the box claim has ended, and its requests pause the screen as usual.
class CPopupGolfResultTwo : public CFinalResultPopup {
public:
    static constexpr int kTag = 10086;
    static constexpr const char* kLayout = "GamePlay/Golf/ClearLayer.csb";
    static constexpr const char* kNotiName = "PopupGolfResultTwoNoti";
    static constexpr int kOpenerId = 78;
    static constexpr const char* kBoxPrefix = "Bar";
    static constexpr int kCourseNameText = 2104;

    static CPopupGolfResultTwo* createScene() { return create(); }
    static CPopupGolfResultTwo* create() { return CreatePopup<CPopupGolfResultTwo>(); }

    CPopupGolfResultTwo();

    bool init() override;
    const char* typeName() const override { return "CPopupGolfResultTwo"; }
    void PopupGolfResultTwoNotification(engine::Object* value) { NotiMessage(value); }
};
