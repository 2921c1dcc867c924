// The play and prize jobs: mode entries, runs and their results, the roulettes, the double-up.

#include "network/JobBodies.h"

bool Job_RandomBoxDraw(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_PremiumRoulette(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_GolfStart(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_GolfContinue(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_GolfItem(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_GolfResult(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_GameEntry(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_BoosterBuy(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_RoundResult(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_GameOverContinue(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_CatchEntry(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_ResultConfirm(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_DoubleUpLose(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_DoubleUpWin(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}
