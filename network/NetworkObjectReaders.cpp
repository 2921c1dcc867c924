// Where the saved objects of a reply land. Reading each object into the game state is the cloud
// save's (the object readers); until those are built, an object reply is only acknowledged.

#include "network/CNetworkLayer.h"

void CNetworkLayer::SetObjectInfo(const Kesto::ObjectInfo&) {}

void CNetworkLayer::FriendSetObjectInfo(const Kesto::ObjectInfo&) {}
