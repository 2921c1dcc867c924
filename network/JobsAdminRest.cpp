// The admin-stock jobs and the remaining ones.

#include "network/JobBodies.h"

bool Job_GiveawaySave(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_ShrimpRecharge(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_AdminStockRead(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_ShrimpAddOne(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_CSSteam(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_CSSteamAdmin(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_CSSteamBuy(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_PushRegister(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_PushUnregister(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_PearlToAdmin51(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_PearlToAdmin(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TicketUse54(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_CSSteamQuest(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_PearlMail(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_AdminEffect(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_AdminItemMove(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_GPUseSave(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_DailyBonus68(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_DailyBonus69(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_GiveawayFlag(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_Bonus71(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TrapCollect87(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TrapCollect88(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TrapAdmin89(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TrapAdmin90(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_ItemsSave92(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_Effect24(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_PearlSpend5(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_GPSpend500(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TouchSave106(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TouchSave107(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}
