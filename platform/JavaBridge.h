#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

// Stand-in for the phone's Java side: static methods looked up by (class, name, signature) at every
// call. A missing method gives false or an empty result and writes no log line.
// Arguments travel as texts (ints in decimal), the way the game hands them over.
class JavaBridge {
public:
    using Method = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;

    static JavaBridge& instance();

    // Replaces a method of the same (class, name, signature); a null method removes it.
    void registerMethod(const std::string& cls, const std::string& name, const std::string& signature,
                        Method method);
    void unregisterAll();
    bool hasMethod(const std::string& cls, const std::string& name, const std::string& signature) const;

    bool callVoid(const std::string& cls, const std::string& name, const std::string& signature,
                  const std::vector<std::string>& args = {});
    std::optional<std::string> callText(const std::string& cls, const std::string& name,
                                        const std::string& signature,
                                        const std::vector<std::string>& args = {});

private:
    std::map<std::tuple<std::string, std::string, std::string>, Method> m_methods;
};

}  // namespace platform
