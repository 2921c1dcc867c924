#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "fileinfo" of the Info service. Request: "authid", "category". Its replies are never delivered; its rows
// would be FileInfo records.
class FileInfoPacket : public BasePacket {
public:
    FileInfoPacket();
    ~FileInfoPacket() override;
};

}  // namespace Kesto
