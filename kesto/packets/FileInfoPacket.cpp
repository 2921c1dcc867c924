/*
 * Names the "fileinfo" call to Info and its "file" rows.
 */
#include "kesto/packets/FileInfoPacket.h"

namespace Kesto {

FileInfoPacket::FileInfoPacket() : BasePacket("fileinfo", "file", "Info") {}

FileInfoPacket::~FileInfoPacket() = default;

}  // namespace Kesto
