#include "play/frame/PlayModeTable.h"

#include "play/frame/CPopupGameOver.h"

// scene class, state, channel, opener id, clock, back key, pause button, job pause, banners,
// game-over sound and popup, the picker's answer, the result request, the extra timer.
const PlayModeTable kCatchPlay = {
    "CGamePlay", 2, "GamePlayNoti", 7,
    PlayClock::MovedStart, BackKeyPause::UnlessBusyOrTutorial, PauseButtonGate::Always, NetPause::Usual,
    true, nullptr, &kCatchGameOver, 6, 113, 0.0f,
};

const PlayModeTable kBombPlay = {
    "CGamePlayPull", 6, "GamePlayPullNoti", 67,
    PlayClock::PlayedSeconds, BackKeyPause::UnlessBusy, PauseButtonGate::UnlessBusy, NetPause::Handler,
    true, "snd/s46.wav", &kBombGameOver, 6, 113, 0.0f,
};

const PlayModeTable kReefstormPlay = {
    "CGameReefstorm", 8, "GameReefstormNoti", 83,
    PlayClock::PlayedSeconds, BackKeyPause::UnlessBusyOrTutorial, PauseButtonGate::WhileRunning, NetPause::Usual,
    true, "snd/s46.wav", &kReefstormGameOver, 6, 113, 0.0f,
};

// Golf pauses only through its button, keeps no run clock and has no banners; a lost hole opens
// its own continue popup.
const PlayModeTable kGolfPlay = {
    "CGameGolf", 7, "GameGolfNoti", 74,
    PlayClock::None, BackKeyPause::Never, PauseButtonGate::UnlessBusy, NetPause::Usual,
    false, nullptr, nullptr, 10, 105, 5.0f,
};
