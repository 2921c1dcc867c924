// The aquarium, catch-keeping and inventory jobs.

#include "network/JobBodies.h"

bool Job_TrapFishing(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TicketUse27(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_InvenEffect(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_CatchKeep(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_CatchSell(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_AquaBuy(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FishSell(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_CatchGift(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_LevelUpReward(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FishFeed(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_InvenSell(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_AquaEnter(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_AquaSave(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_UpgradeCommit(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_UpgradeStockRead(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_AquaFeedAll(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_AquaSellAll(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FishnetResult(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}
