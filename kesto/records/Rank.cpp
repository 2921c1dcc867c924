/*
 * Copies one ranking row into its fields; missing keys keep their defaults.
 */
#include "kesto/records/Rank.h"

namespace Kesto {

Rank::Rank(const TextMap& row) {
    readField(row, "RANK", RANK);
    // Accepts a fraction or exponent: "1.5e3" reads as 1500, not 1.
    readTruncatedField(row, "RANK_POINT", RANK_POINT);
    readField(row, "LOGIN_ID", LOGIN_ID);
    readField(row, "IMG_URL", IMG_URL);
    readField(row, "NICK_NAME", NICK_NAME);
    readField(row, "AUTH_SEQ", AUTH_SEQ);
    readField(row, "REG_TIME", REG_TIME);
}

Rank::~Rank() = default;

}  // namespace Kesto
