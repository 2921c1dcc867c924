#pragma once

#include "core/CPopupFrame.h"

// What the two confirmations of a multi-catch result share: they end with request 73, whose end
// ("50") puts the kept fish into their tanks and closes them with "51" (the grid closes too);
// "1" frees them; any other close posts "1".
class CCatchConfirm : public CPopupFrame {
public:
    static constexpr const char* kKeptSound = "snd/s11.wav";

    void OnNotiCode(int code) override;
    void CloseEndAction(engine::Node* node) override;
    int GetCloseResult() const { return CloseResult; }

protected:
    // Closes with "1".
    void CloseAsked();

    int CloseResult = 1;
};
