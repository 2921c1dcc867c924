#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "kesto/records/TextMap.h"

namespace Kesto {

// One call of the game server: the same object carries the request out and the reply back in.
// Packets are plain values; they derive from engine::Object only so that a reply can travel as a
// notification's object and be cast back.
class BasePacket : public engine::Object {
public:
    // Empty names, no parameters or rows, the current payload level, no callback.
    BasePacket();
    ~BasePacket() override;

    // "Method" = name.
    void SetMethod(const std::string& name);
    // "authid": the auth id that the login returned for the account the request is made for.
    void setAuthId(const std::string& id);
    // Inserts a parameter; a key already present keeps its first value.
    void setParam(const std::string& key, const std::string& value);
    void setParam(const std::string& key, long long value);

    // Reply parameter "time" (the server's clock); empty when absent.
    std::string getTime() const;
    // Reply parameter "error" (0 = success); 0 when absent.
    int getError() const;
    // A copy of row n; an empty map when there is no such row.
    TextMap GetItem(int n) const;

    // Fills params and rows from a reply text (ReplyReader::fill). A reply without the method's
    // element (a SOAP fault, an empty or HTML body, a payload that did not decode) leaves the packet
    // as it was, and hasMethodElement() tells the network layer so: such a reply is a failure,
    // not a success without data.
    void SetData(const std::string& data);
    bool hasMethodElement() const { return m_hasMethodElement; }

    bool hasCallback() const { return target != nullptr && selector != nullptr; }

    std::string method;      // lower case; also the root of the inner document and "Method"
    std::string rowElement;  // element name of one row; empty for "serverversion"
    std::string service;     // "Auth", "User", "Rank", "Event", "Item", "Shop", "Team", "Push", "Info"
    TextMap params;          // request parameters, or the reply's root attributes
    std::vector<TextMap> rows;
    int secretLevel;  // taken from KestoConfig::secretLevel at construction and kept
    int packetNo = 0;
    engine::Handler selector = nullptr;  // reply handler, called on target
    engine::RefCounted* target = nullptr;

protected:
    // What every packet class does: its three names, then "Method".
    BasePacket(const char* methodName, const char* rowElementName, const char* serviceName);

    // Reply parameters the typed getters read: empty text or 0 when absent.
    std::string paramText(const std::string& key) const;
    int paramInt(const std::string& key) const;
    // Row n, or null when it is missing or has no keys.
    const TextMap* filledRow(int n) const;

private:
    bool m_hasMethodElement = false;
};

}  // namespace Kesto
