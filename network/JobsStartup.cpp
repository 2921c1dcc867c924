// The start-up and lobby jobs: game info, login and the start-up load, the device unbind, the nickname, the
// title corrections, the lobby load and its daily rewards.

#include "network/JobBodies.h"

bool Job_GameInfo(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_Login(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_StartupLoad(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_DeviceUnbind(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_NickName(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_LobbyRefresh(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_AttendReward(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_FirstGiftReward(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}

bool Job_TitleSync(CNetworkLayer& layer) {
    return NotBuiltJob(layer);
}
