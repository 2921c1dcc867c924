/*
 * Keeps a map of callable methods keyed by class, name and signature, and runs them synchronously
 * on the caller's thread. The two call functions share the lookup and differ in what they report
 * back.
 */
#include "platform/JavaBridge.h"

namespace platform {

JavaBridge& JavaBridge::instance() {
    // Allocated once and never deleted, so it stays usable while other static objects are being
    // destroyed.
    static auto* bridge = new JavaBridge();
    return *bridge;
}

void JavaBridge::registerMethod(const std::string& cls, const std::string& name, const std::string& signature,
                                Method method) {
    if (!method) {
        m_methods.erase({cls, name, signature});
        return;
    }
    m_methods[{cls, name, signature}] = std::move(method);
}

void JavaBridge::unregisterAll() {
    m_methods.clear();
}

bool JavaBridge::hasMethod(const std::string& cls, const std::string& name,
                           const std::string& signature) const {
    return m_methods.count({cls, name, signature}) != 0;
}

// True means the method was found and run; its own result is discarded, so a failure inside it is
// not visible here.
bool JavaBridge::callVoid(const std::string& cls, const std::string& name, const std::string& signature,
                          const std::vector<std::string>& args) {
    auto it = m_methods.find({cls, name, signature});
    if (it == m_methods.end()) return false;
    // A copy: the method may register or remove methods while it runs.
    Method method = it->second;
    method(args);
    return true;
}

// nullopt covers both a missing method and one that returned nothing; hasMethod tells them apart.
std::optional<std::string> JavaBridge::callText(const std::string& cls, const std::string& name,
                                                const std::string& signature,
                                                const std::vector<std::string>& args) {
    auto it = m_methods.find({cls, name, signature});
    if (it == m_methods.end()) return std::nullopt;
    // Copied for the same reason as in callVoid: erasing the entry during the call would destroy
    // the function being run.
    Method method = it->second;
    return method(args);
}

}  // namespace platform
