/*
 * Sets up the text query, which goes to the Item service.
 */
#include "kesto/packets/TextInfoPacket.h"

namespace Kesto {

TextInfoPacket::TextInfoPacket() : BasePacket("textinfo", "text", "Item") {}

TextInfoPacket::~TextInfoPacket() = default;

}  // namespace Kesto
