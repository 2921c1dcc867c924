#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/JavaBridge.h"

namespace platform {

// Test stand-in for the Java side: every method of the activity and cipher classes, each recording
// its call. The cipher is a reversible transform whose result depends on which argument is the key:
// upper-case hex of the text's bytes XORed with the key's (cycled). Copies share one record, so the
// methods stay valid however long the bridge keeps them.
class FakeJavaSide {
public:
    struct Call {
        std::string cls;
        std::string name;
        std::string signature;
        std::vector<std::string> args;
    };

    FakeJavaSide();
    void install(JavaBridge& bridge = JavaBridge::instance());

    const std::vector<Call>& calls() const;
    std::vector<Call> callsOf(const std::string& name) const;
    void clear();

    // Both give empty text for an empty key; decrypt also for a text that is not hex pairs.
    static std::string encrypt(const std::string& key, const std::string& text);
    static std::string decrypt(const std::string& key, const std::string& hexText);

private:
    std::shared_ptr<std::vector<Call>> m_calls;
};

}  // namespace platform
