/*
 * Gives each shared setting its single definition and start value; as plain statics, they have no
 * locking of their own.
 */
#include "kesto/KestoConfig.h"

#include "platform/JavaClasses.h"

namespace Kesto {

std::string KestoConfig::serverHost = "127.0.0.1";
int KestoConfig::serverPort = 8080;
int KestoConfig::connectTimeout = 20000;
int KestoConfig::secretLevel = 0;
std::string KestoConfig::gameID;
std::string KestoConfig::secretKey;
bool KestoConfig::isDebugMode = false;
std::string KestoConfig::jniPackage = platform::kCipherClass;

}  // namespace Kesto
