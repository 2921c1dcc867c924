#pragma once

#include "network/CallNetwork.h"

struct GameOverFamily;

// How a play scene's run clock takes a pause.
enum class PlayClock {
    // The pause moment is kept; the resume moves the run's start on by the time paused.
    MovedStart,
    // The seconds played are kept; the resume starts the clock again from them.
    PlayedSeconds,
    // No run clock: the resume only lets the scene go on.
    None,
};

// When the back key asks for the pause popup.
enum class BackKeyPause {
    UnlessBusyOrTutorial,  // not while busy, nor while a tutorial chapter runs
    UnlessBusy,
    Never,
};

// When the scene's pause button asks for it.
enum class PauseButtonGate {
    Always,         // also while busy: a popup in front swallows its touches anyway
    UnlessBusy,
    WhileRunning,   // only while play runs and nothing is in front
};

// The values in which the four play scenes differ: one row per mode, read by the shared frame.
struct PlayModeTable {
    const char* sceneClass;
    int gameState;            // CGlobalData::GameState of the scene
    const char* notiName;     // the scene's notification channel
    int openerId;             // passed to every popup and job the scene opens
    PlayClock clock;
    BackKeyPause backKey;
    PauseButtonGate pauseButton;
    NetPause netPause;        // how CallNetwork holds the scene still
    bool banners;             // the start, clear and defeat banners and their effect layers
    const char* gameOverSound;  // played before the game-over popup opens; null: none
    const GameOverFamily* gameOver;  // the popup of a lost run or stage; null: the mode opens its own
    int itemsChosenCode;      // the item picker's answer that starts play
    int resultRequest;        // the request at the end of a run whose "50" opens the final result
    float windInterval;       // seconds between the mode's extra timer; 0 none
};

extern const PlayModeTable kCatchPlay;
extern const PlayModeTable kBombPlay;
extern const PlayModeTable kReefstormPlay;
extern const PlayModeTable kGolfPlay;
