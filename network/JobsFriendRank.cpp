// The friend and ranking jobs.

#include "network/JobBodies.h"

bool Job_RankBoard(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_RankCat1(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FriendRequest(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FriendListLoad(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FriendRemove(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FriendMainLoad(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FriendAccept(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FriendAquaVisit(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FriendRequestCancel(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FriendAcceptRefuse(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FriendGift(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FriendGiftAll(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_RecommendLoad(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_RecommendLoad2(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_RecommendReward(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TouchRankLoad(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TouchRankReward(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}
