#pragma once

#include <memory>
#include <string>

namespace platform::plugins {

// The plug-in package family, initialised once at launch with the application key and secret
// (secrets: never logged), the store name and a flag.
class PluginFamily {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void init(const std::string& appKey, const std::string& appSecret, const std::string& store,
                          bool flag) = 0;
    };

    static PluginFamily& instance();

    void init(const std::string& appKey, const std::string& appSecret, const std::string& store, bool flag);

    void setBackend(std::shared_ptr<Backend> backend) { m_backend = std::move(backend); }
    void reset() { m_backend.reset(); }

private:
    PluginFamily() = default;
    std::shared_ptr<Backend> m_backend;
};

}  // namespace platform::plugins
