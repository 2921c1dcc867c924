#pragma once

#include <string>

#include "server/Call.h"

namespace server {

// The per-account store of saved objects: objectinfo lists, objectdata creates, replaces and deletes.
class ObjectMethods {
public:
    explicit ObjectMethods(ServerContext& context) : m_context(context) {}

    int objectInfo(Call& call);
    // Each row succeeds or fails alone (the row's own error); the packet error stays 0.
    int objectData(Call& call);

    // Type 1-99 (fixed objects), 101-109 (fish records) or 1000-1010 (kept fish).
    static bool storableType(int type);
    // The shape rules of the list objects the client reads by count (friend lists, referrals, point
    // lists): a count that disagrees with the entries would make a reader loop over absent keys.
    static bool acceptableShape(int type, const std::string& data);

private:
    int create(const Call& call, const Attributes& row, int64_t& idx);
    int replace(const Call& call, const Attributes& row, int64_t idx);
    int remove(const Call& call, int64_t idx, std::string& name);
    // Whether the account's objects stay within their bounds with this many more objects and bytes.
    bool withinBounds(const Call& call, int64_t addedObjects, int64_t addedBytes);
    int64_t storedBytes(int64_t idx);

    ServerContext& m_context;
};

}  // namespace server
