#pragma once

namespace Kesto {

// Extra data of a ranking category; its reply handler fills it (REMAIN_TIME only for category 1).
class RankExtra {
public:
    RankExtra() = default;
    RankExtra(const RankExtra&) = default;
    RankExtra& operator=(const RankExtra&) = default;
    virtual ~RankExtra();

    int category = 0;
    long REMAIN_TIME = 0;
};

}  // namespace Kesto
