#pragma once

#include <functional>
#include <string>

#include "engine/base/Object.h"

namespace engine {
class Node;
}
class CNetworkLayer;
class CPausedTargets;

// How an opener holds still while its job runs.
enum class NetPause {
    Usual,    // pause every running action of the screen, unless the paused list is already filled
    Handler,  // pass "0" to the opener's own notification handler, as when it opens a popup
    None,     // do not pause
};

// The opener's side of a server job: the screen or popup (or a test) that asks.
struct NetOpener {
    engine::Node* node = nullptr;  // the layer's parent; it answers the end calls as a CPopupOpener
    std::string name;              // its notification name: the "1" and "50" reports go there
    int id = 0;                    // its opener id
    int* busy = nullptr;           // its busy flag, set to 1 (none when null)
    // The targets it paused (Usual); it resumes them when its handler receives the report.
    CPausedTargets* paused = nullptr;
    NetPause pause = NetPause::Usual;
    std::function<void(engine::Object*)> handler;  // its notification handler (Handler form)
};

// Writes the request block (NetKind = code, NetStep 0, NetBusy 1, NetErr 0, NetErrCode 0), pauses
// the opener in its form and adds the network layer over it (dim black 180, tag and z order as
// every opener uses). The layer, or null when it could not be made.
CNetworkLayer* CallNetwork(const NetOpener& opener, int code);
