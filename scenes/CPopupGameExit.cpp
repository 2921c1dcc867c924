/*
 * Asks before quitting and turns the game state into timed reminders on the way out. OK goes
 * through SetReminders, if push is on, and then quits without closing the popup. The other buttons
 * play the closing bounce, whose end reaches CloseEndAction and hands control back to the opener.
 */
#include "scenes/CPopupGameExit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/CGlobalData.h"
#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"

bool CPopupGameExit::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::Always);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnCancel = BasicUtil.KvButton(BaseNode, "Btn_cancel", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    popBoing();
    return true;
}

void CPopupGameExit::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnOk) {
        CGlobalData* g = G_Data();
        if (g->OptPush != 0) SetReminders(*g);
        engine::Runtime::instance().quit();
    } else if (sender == BtnCancel || sender == BtnExit) {
        CloseBoing();
    }
}

void CPopupGameExit::SetReminders(CGlobalData& data) {
    const int held = data.GetHoldItem(2001);
    // Without a cat record the maximum is 0, so no bait counts as missing.
    const int most = data.MyCats ? data.MyCats->shrimpMax : 0;
    if (held < most) {
        const std::int64_t missing = most - held;
        const std::int64_t elapsed = data.GetNowSecondTime() - data.ShrimpChargeTime;
        // The difference has 64 bits and ShrimpTimer is an int, so it is clamped before the cast.
        data.ShrimpTimer = static_cast<int>(std::clamp<std::int64_t>(elapsed, std::numeric_limits<int>::min(),
                                                                     std::numeric_limits<int>::max()));
        // The first missing bait is due 360 - elapsed seconds from now, the others 360 s apart.
        std::int64_t delay = missing * kShrimpRefillSeconds * 1000;
        // With 3 missing and 100 s elapsed: 1,080,000 - 100,000 = 980,000 ms. The deduction stays
        // below one refill.
        if (elapsed <= kShrimpRefillSeconds - 1) delay -= elapsed * 1000;
        data.ExeAlarm(0, static_cast<long>(delay));
    }
    const std::int64_t now = data.GetNowSecondTime();
    for (int slot = 0; slot < 4; ++slot) {
        const tagTrap& trap = data.Traps[slot];
        if (trap.Open != 1 || trap.State != 1) continue;
        // A kind without a duration (a saved record the game cannot read) has no time to remind of.
        if (trap.Kind < 0 || trap.Kind >= 4) {
            engine::writeLog("CPopupGameExit: trap slot %d has kind %d, no reminder", slot, trap.Kind);
            continue;
        }
        // TrapTimes counts minutes: 30 of them started 600 s ago leave 1800 - 600 = 1200 s.
        const std::int64_t seconds =
            static_cast<std::int64_t>(data.TrapTimes[trap.Kind]) * 60 - (now - trap.StartTime);
        data.ExeAlarm(slot + 1, static_cast<long>(seconds * 1000));
    }
}

void CPopupGameExit::CloseEndAction(engine::Node*) {
    // The opener may drop this popup inside ClosePopup; the extra reference keeps it alive for the
    // removal below.
    engine::Retained<CPopupGameExit> keep(this);
    if (CPopupOpener* opener = Opener()) opener->ClosePopup(0);
    removeFromParent(true);
}
