/*
 * Registers recording methods on a bridge so that tests can inspect what was called and with which
 * arguments. One table drives the registration, and each closure appends to the record held by
 * this object before working out its result. The cipher entries answer with a keyed XOR in hex,
 * the others with nullopt. The closures use only captured values and static functions, so they do
 * not depend on the object's lifetime.
 */
#include "platform/FakeJavaSide.h"

#include "platform/HexText.h"
#include "platform/JavaClasses.h"

namespace platform {

FakeJavaSide::FakeJavaSide() : m_calls(std::make_shared<std::vector<Call>>()) {}

void FakeJavaSide::install(JavaBridge& bridge) {
    struct Entry {
        const char* cls;
        const char* name;
        const char* signature;
    };
    // The class, name and signature must match the caller's exactly, since the bridge looks
    // methods up by all three.
    static const Entry entries[] = {
        {kActivityClass, kOpenUrl, kSignatureText},       {kActivityClass, kShowToast, kSignatureText},
        {kActivityClass, kShowAlarm, kSignatureAlarm},    {kActivityClass, kRegisterGcm, kSignatureNone},
        {kActivityClass, kUnregisterGcm, kSignatureNone}, {kActivityClass, kShowUnityAds, kSignatureNone},
        {kCipherClass, kEncrypt, kSignatureCipher},       {kCipherClass, kDecrypt, kSignatureCipher},
    };
    for (const Entry& e : entries) {
        const std::string name = e.name;
        bridge.registerMethod(
            e.cls, e.name, e.signature,
            [calls = m_calls, cls = std::string(e.cls), name, signature = std::string(e.signature)](
                const std::vector<std::string>& args) -> std::optional<std::string> {
                // Recorded before the argument count is checked, so malformed calls show up in the
                // record as well.
                calls->push_back({cls, name, signature, args});
                if (args.size() == 2 && name == kEncrypt) return encrypt(args[0], args[1]);
                if (args.size() == 2 && name == kDecrypt) return decrypt(args[0], args[1]);
                return std::nullopt;
            });
    }
}

// This is the live record, not a snapshot: later calls extend it and may move its elements, so
// references to single entries should not be kept across them.
const std::vector<FakeJavaSide::Call>& FakeJavaSide::calls() const {
    return *m_calls;
}

// Matches on the name alone, in call order, and returns copies that survive clear().
std::vector<FakeJavaSide::Call> FakeJavaSide::callsOf(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : *m_calls)
        if (c.name == name) out.push_back(c);
    return out;
}

// Empties the shared vector in place instead of replacing it, so methods already installed keep
// recording into the one calls() reads.
void FakeJavaSide::clear() {
    m_calls->clear();
}

// With key "k" (0x6B) the text "A" (0x41) becomes 0x2A, returned as "2A". The empty-key check also
// prevents a modulo by zero.
std::string FakeJavaSide::encrypt(const std::string& key, const std::string& text) {
    if (key.empty()) return {};
    std::string mixed = text;
    for (std::size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = static_cast<char>(mixed[i] ^ key[i % key.size()]);
    return toHex(mixed);
}

std::string FakeJavaSide::decrypt(const std::string& key, const std::string& hexText) {
    std::optional<std::string> bytes = fromHex(hexText);
    if (key.empty() || !bytes) return {};
    // XOR is its own inverse.
    for (std::size_t i = 0; i < bytes->size(); ++i)
        (*bytes)[i] = static_cast<char>((*bytes)[i] ^ key[i % key.size()]);
    return *bytes;
}

}  // namespace platform
