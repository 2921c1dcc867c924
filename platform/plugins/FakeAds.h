#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/plugins/Ads.h"

namespace platform::plugins {

// Test stand-in: records the calls, in order overall and per unit; fires nothing by itself.
class FakeAds : public AdsBackend {
public:
    void init() override { calls.push_back("init"); }
    void cache(const std::string& unit) override { record("cache", unit); }
    void show(const std::string& unit) override { record("show", unit); }
    void hide(const std::string& unit) override { record("hide", unit); }

    void fire(std::function<void(AdsListener&)> callback) { Ads::instance().deliver(std::move(callback)); }

    std::vector<std::string> calls;                          // "cache bannerad", ...
    std::map<std::string, std::vector<std::string>> byUnit;  // "bannerad" -> {"cache", "show"}

private:
    void record(const char* what, const std::string& unit) {
        calls.push_back(std::string(what) + " " + unit);
        byUnit[unit].push_back(what);
    }
};

}  // namespace platform::plugins
