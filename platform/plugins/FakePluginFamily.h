/*
 * Lets a test check what was passed to the plug-in family. Each init appends one record of copied
 * arguments, so the list's order is the call order and its size the number of calls.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/plugins/PluginFamily.h"

namespace platform::plugins {

// Test stand-in: records the arguments of every init.
class FakePluginFamily : public PluginFamily::Backend {
public:
    struct Init {
        std::string appKey;
        std::string appSecret;
        std::string store;
        bool flag = false;
    };
    void init(const std::string& appKey, const std::string& appSecret, const std::string& store,
              bool flag) override {
        inits.push_back({appKey, appSecret, store, flag});
    }
    std::vector<Init> inits;
};

}  // namespace platform::plugins
