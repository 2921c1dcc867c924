// The mail, quest, store, reward and tutorial jobs.

#include "network/JobBodies.h"

bool Job_MailList(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_MailAccept(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_MailAcceptAll(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_MailResult1(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_MailViewResult(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_Coupon(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_CSInquiry(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_PointShopBuy(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_QuestReward(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_QuestRewardAll(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TutorialReward(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TutorialSkip(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TutorialSave(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TutorialExit(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_StorePurchase(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_AdReward(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_ReviewReward(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FishBookReward(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_CreditChange(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_GPChange(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_GPChance(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}
