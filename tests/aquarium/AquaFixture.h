#pragma once

// The aquarium over a running scene, against the local server in process after the title's
// start-up requests, with the game's own jobs (the inventory's fixture, whose helpers Tap, Box,
// BoxText, CloseBox, Settle and Held serve here too). The player's account is the test's:
// PlayerItems() names what is held before the start-up, Kept() the fish kept in the tanks (saved
// fish rows on the server), Tanks() how many tanks are owned. After the start-up the aquarium's daily
// clear-out is a day away unless a test says otherwise, and every tank was fed two hours ago.
//
// At hand besides: OpenAquarium() pushes the scene as its opener would and lets its entry request
// end, KeptOnServer(tank) the fish rows the server keeps, SavedObject(name) a saved object's data,
// Draws() the bonus draws (0..9) the next feeds get, Save(file) the screen drawn offscreen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "aquarium/CAquarium.h"
#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/base/Random.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "tests/inventory/InvenFixture.h"

namespace aquarium_test {

// One kept fish as the server saves it.
struct KeptFish {
    int tank;
    int code;
    int sizeTenths;
    int food;
    int exp;
    int sale;
    int bonusItem = 0;
    int bonusCount = 0;
};

// Numbers of a seeded generator, except the bonus draws of a feed (0..9), which come from a list
// while it has any.
class BonusDraws : public engine::RandomSource {
public:
    explicit BonusDraws(std::uint32_t seed) : m_engine(seed) {}
    int nextInt(int lo, int hi) override {
        if (lo == 0 && hi == 9 && !draws.empty()) {
            const int v = draws.front();
            draws.pop_front();
            return v;
        }
        return std::uniform_int_distribution<int>(lo, hi)(m_engine);
    }
    double nextReal(double lo, double hi) override {
        return std::uniform_real_distribution<double>(lo, hi)(m_engine);
    }
    std::deque<int> draws;

private:
    std::mt19937 m_engine;
};

class AquaFixture : public inventory_test::InvenFixture {
protected:
    void SetUp() override {
        InvenFixture::SetUp();
        if (HasFatalFailure()) return;
        auto source = std::make_unique<BonusDraws>(47);
        m_draws = source.get();
        engine::setRandomSource(std::move(source));
        // No clear-out today, every tank hungry again, and the aquarium's chapter already seen.
        const std::int64_t now = Now();
        G()->AquaResetTime = now - 600;
        for (auto& [key, tank] : G()->AquaData) tank.foodtime = static_cast<int>(now - 7200);
        G()->TutoDone[CAquarium::kTutoChapter] = 1;
        control().requestLog().clear();
        clearReports();
    }

    void TearDown() override {
        renderer.reset();
        InvenFixture::TearDown();
    }

    std::vector<inventory_test::Holding> PlayerItems() override {
        return {{1001, 500}, {1002, 40}, {1010, 30}};
    }
    virtual std::vector<KeptFish> Kept() { return {}; }
    virtual int Tanks() { return 1; }

    std::string PlayerObjects() override {
        std::string out = R"({"type": 10, "name": "AquaOpen", "data": {)";
        for (int i = 1; i <= 10; ++i) {
            if (i > 1) out += ", ";
            out += "\"slot" + std::to_string(i) + "\": \"" + (i <= Tanks() ? "1" : "0") + "\"";
        }
        out += "}}";
        for (const KeptFish& f : Kept()) {
            auto kv = [](const char* key, int value) {
                return std::string("\"") + key + "\": \"" + std::to_string(value) + "\"";
            };
            out += R"(, {"type": )" + std::to_string(1000 + f.tank) + R"(, "name": ")" +
                   std::to_string(f.code) + R"(", "data": {)" + kv("code", f.code) + ", " +
                   kv("c_aquaidx", f.tank) + ", " + kv("c_size", f.sizeTenths) + ", " + kv("c_weight", 10) +
                   ", " + kv("c_exp", f.exp) + ", " + kv("c_salemoney", f.sale) + ", " + kv("c_grade", 1) +
                   ", " + kv("c_food", f.food) + ", " + kv("c_friendly", 0) + ", " +
                   kv("c_extra1", f.bonusItem) + ", " + kv("c_extra2", f.bonusCount);
            for (int i = 3; i <= 9; ++i) out += ", " + kv(("c_extra" + std::to_string(i)).c_str(), 0);
            out += "}}";
        }
        return out;
    }

    static std::int64_t Now() {
        CBasicUtil util;
        return util.GetNowSecondTime();
    }
    static int ValueOf(const _ENUMBER& cell) { return G()->Encrypt->GetValue(&cell); }
    std::deque<int>& Draws() { return m_draws->draws; }

    // The aquarium pushed over the running scene, its entry request ended.
    CAquarium* OpenAquarium(int returnTo = 0) {
        if (!CAquarium::Push(returnTo)) return nullptr;
        frame();  // the push takes effect between frames
        auto* aqua = Running();
        if (aqua == nullptr) return nullptr;
        Settle(aqua);
        run(0.5);
        return aqua;
    }
    static CAquarium* Running() {
        engine::Scene* top = engine::Runtime::instance().runningScene();
        if (top == nullptr) return nullptr;
        for (engine::Node* child : top->children())
            if (auto* aqua = dynamic_cast<CAquarium*>(child)) return aqua;
        return nullptr;
    }

    // The kept-fish rows the server keeps in a tank, each row's data.
    std::vector<std::map<std::string, std::string>> KeptOnServer(int tank) {
        std::vector<std::map<std::string, std::string>> out;
        Json::Value account;
        if (!control().inspect(control().accountOf(network_test::kPlayerId), account)) return out;
        for (const Json::Value& o : account["objects"])
            if (o["type"].asInt() == 1000 + tank) out.push_back(ParseData(o["data"].asString()));
        return out;
    }
    // One saved object's data by name.
    std::map<std::string, std::string> SavedObject(const std::string& name) {
        std::map<std::string, std::string> data;
        Json::Value account;
        if (!control().inspect(control().accountOf(network_test::kPlayerId), account)) return data;
        for (const Json::Value& o : account["objects"])
            if (o["name"].asString() == name) data = ParseData(o["data"].asString());
        return data;
    }

    // "{a=1, b=2}" as a map.
    static std::map<std::string, std::string> ParseData(const std::string& text) {
        std::map<std::string, std::string> data;
        std::string body = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
        std::size_t at = 0;
        while (at < body.size()) {
            std::size_t end = body.find(", ", at);
            if (end == std::string::npos) end = body.size();
            const std::string piece = body.substr(at, end - at);
            const std::size_t eq = piece.find('=');
            if (eq != std::string::npos) data[piece.substr(0, eq)] = piece.substr(eq + 1);
            at = end + 2;
        }
        return data;
    }

    // The running screen drawn offscreen and kept as build/test/<file> for a person to look at.
    void Save(const char* file) {
        if (!renderer) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            ASSERT_TRUE(engine::Fonts::instance().loadTable());
            renderer = engine::SdlRenderer::createOffscreen(800, 480);
            ASSERT_NE(renderer, nullptr);
        }
        engine::Scene* top = engine::Runtime::instance().runningScene();
        ASSERT_NE(top, nullptr);
        renderer->drawScene(*top);
        EXPECT_TRUE(renderer->savePng(std::string(MARLOWIND_TEST_OUTPUT_DIR) + "/" + file));
    }

    std::unique_ptr<engine::SdlRenderer> renderer;

private:
    BonusDraws* m_draws = nullptr;
};

}  // namespace aquarium_test
