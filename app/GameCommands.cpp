#include "app/GameCommands.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "aquarium/CAquarium.h"
#include "aquarium/CPopupResultFishnet.h"
#include "aquarium/CPopupResultGame.h"
#include "aquarium/CPopupResultSpecial.h"
#include "core/CGlobalData.h"
#include "core/CPopupFrame.h"
#include "engine/runner/ConsoleRunner.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

// A run's catch for the results nothing in the game opens yet: `count` fish of the fish table,
// taken a stride apart so that the grades (and a jackpot or a special prize) differ, each at the
// middle of its sizes, with its table's exp and sale value; special prizes bring 10 GP.
void StageCatch(int count) {
    CGlobalData& g = *CGlobalData::G_Data();
    std::vector<const tagFishData*> table;
    for (const auto& [code, fish] : g.FishData) table.push_back(&fish);
    g.ResultFish.clear();
    for (int i = 0; i < count && !table.empty(); ++i) {
        tagFishData fish = *table[static_cast<std::size_t>(i * 13 + 3) % table.size()];
        fish.size = static_cast<float>(fish.minsize + fish.maxsize) / 20.0f;
        fish.weight = static_cast<int>(fish.size * static_cast<float>(fish.spw));
        g.Encrypt->SetValue(&fish.expvalue, fish.exp);
        g.Encrypt->SetValue(&fish.salevalue, fish.salemoney);
        g.Encrypt->SetValue(&fish.gp, fish.grade == 9 ? 10 : 0);
        g.ResultFish[i + 1] = fish;
    }
    g.RunCatchCount = static_cast<int>(g.ResultFish.size());
    g.ResultFishCursor = 0;
    g.CatchPoint = 10;
    if (!g.ResultFish.empty()) g.CatchFish = g.ResultFish.begin()->second;
}

// A result popup over the running scene, as the run's result screen would open it.
template <class P>
bool OpenResult(int count) {
    engine::Scene* scene = engine::Runtime::instance().runningScene();
    if (scene == nullptr) return false;
    StageCatch(count);
    P* popup = P::createScene();
    if (popup == nullptr) return false;
    popup->SetBKColor(CPopupFrame::Dim());
    popup->SetCreate("", 0, P::kTag);
    scene->addChild(popup, CPopupFrame::kPopupZ, P::kTag);
    return true;
}

// What `open` knows: a name and how the screen is opened; true when it opened.
const std::map<std::string, std::function<bool()>>& Screens() {
    static const std::map<std::string, std::function<bool()>> screens = {
        // From the lobby it leads back there (reloading the lobby's data); from anywhere else back
        // to the state it was opened over.
        {"aquarium", [] { return CAquarium::Push(CGlobalData::G_Data()->GameState == 1 ? 0 : 3); }},
        // A run's results: one catch, every catch of a run, a fish-net catch.
        {"catch", [] { return OpenResult<CPopupResultGame>(1); }},
        {"catches", [] { return OpenResult<CPopupResultSpecial>(12); }},
        {"fishnet", [] { return OpenResult<CPopupResultFishnet>(16); }},
    };
    return screens;
}

std::string Names() {
    std::string names;
    for (const auto& [name, open] : Screens()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

void AddGameCommands(engine::ConsoleRunner& console) {
    console.addCommand(
        "open", "open NAME", "open a game screen over the running one (" + Names() + ")",
        [](const engine::ConsoleRunner::Args& args, std::ostream& out) {
            const auto found = args.size() == 2 ? Screens().find(args[1]) : Screens().end();
            if (found == Screens().end()) {
                out << "open: give one of " << Names() << "\n";
                return;
            }
            if (CGlobalData::G_Data()->LoginState != 1) {
                out << "open: the game is not logged in yet (reach the lobby first)\n";
                return;
            }
            out << (found->second() ? "opened " + args[1] : "open: " + args[1] + " did not open") << "\n";
        });
}
