/*
 * Holds the state that every packet shares: names, parameters and rows. Setters and callers fill
 * params and rows for the request; SetData then hands the reply text to ReplyReader, and the
 * getters read the same two containers. Getters called before a reply therefore see request data.
 */
#include "kesto/packets/BasePacket.h"

#include "kesto/KestoConfig.h"
#include "kesto/ReplyReader.h"

namespace Kesto {

BasePacket::BasePacket() : secretLevel(KestoConfig::secretLevel) {}

BasePacket::BasePacket(const char* methodName, const char* rowElementName, const char* serviceName)
    : method(methodName),
      rowElement(rowElementName),
      service(serviceName),
      secretLevel(KestoConfig::secretLevel) {
    // Runs after the members are built, as it writes into params. While this entry stays, a later
    // SetMethod changes nothing, because setParam does not overwrite.
    SetMethod(method);
}

BasePacket::~BasePacket() = default;

void BasePacket::SetMethod(const std::string& name) {
    setParam("Method", name);
}

void BasePacket::setAuthId(const std::string& id) {
    setParam("authid", id);
}

void BasePacket::setParam(const std::string& key, const std::string& value) {
    params.emplace(key, value);
}

void BasePacket::setParam(const std::string& key, long long value) {
    params.emplace(key, std::to_string(value));
}

std::string BasePacket::getTime() const {
    return paramText("time");
}

int BasePacket::getError() const {
    return paramInt("error");
}

TextMap BasePacket::GetItem(int n) const {
    if (n < 0 || static_cast<std::size_t>(n) >= rows.size()) return {};
    return rows[static_cast<std::size_t>(n)];
}

void BasePacket::SetData(const std::string& data) {
    m_hasMethodElement = ReplyReader::fill(data, *this);
}

std::string BasePacket::paramText(const std::string& key) const {
    return textAt(params, key);
}

int BasePacket::paramInt(const std::string& key) const {
    return atoiText(textAt(params, key));
}

// The pointer refers into rows, so it must not be kept across a change to rows or the packet's
// lifetime.
const TextMap* BasePacket::filledRow(int n) const {
    if (n < 0 || static_cast<std::size_t>(n) >= rows.size()) return nullptr;
    const TextMap& row = rows[static_cast<std::size_t>(n)];
    return row.empty() ? nullptr : &row;
}

}  // namespace Kesto
