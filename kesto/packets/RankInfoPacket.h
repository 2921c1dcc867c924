#pragma once

#include <memory>

#include "kesto/packets/BasePacket.h"
#include "kesto/records/Rank.h"

namespace Kesto {

// "ranksinfo" of the Rank service. Request: "authid" and the typed setters.
class RankInfoPacket : public BasePacket {
public:
    RankInfoPacket();
    ~RankInfoPacket() override;

    void setCategory(int category);  // "category"
    void setRankID(int id);          // "type"
    void setPos(int pos);            // "pos"
    void setCount(int count);        // "count"

    int getRankMaxCount() const;  // "MAXCOUNT"
    // Row n as a record of the caller's; null when the row is missing or empty.
    std::unique_ptr<Rank> getResult(int n) const;
};

}  // namespace Kesto
