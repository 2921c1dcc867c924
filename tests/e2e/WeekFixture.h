#pragma once

// A new player's first week on the real game and the embedded server, step by step: each step is
// what a player does with the mouse (touches in the middle of the nodes the screens show), the
// keyboard and the passing days, and after each the server holds what the screens showed.

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "events/CPopupAttend.h"
#include "events/CPopupQuest.h"
#include "events/CPopupRouletteResult.h"
#include "inventory/CPopupFishBook.h"
#include "inventory/CPopupInven.h"
#include "play/catch/CGamePlay.h"
#include "play/reefstorm/CGameReefstorm.h"
#include "play/result/CPopupStageResult.h"
#include "play/entry/CPopupRunItems.h"
#include "play/entry/CPopupSelMode.h"
#include "play/result/CPopupClearLH.h"
#include "play/result/CPopupClearLHQuestion.h"
#include "play/result/CPopupClearLHWin.h"
#include "play/result/CPopupClearRoulette.h"
#include "play/result/CPopupLastResult.h"
#include "scenes/CLobby.h"
#include "scenes/CPopupNetErr.h"
#include "scenes/CPopupNickName.h"
#include "scenes/CPopupLanguage.h"
#include "scenes/CPopupNoti.h"
#include "scenes/CTitle.h"
#include "shop/CPopupSelStore.h"
#include "shop/CPopupStoreMain.h"
#include "shop/CPopupStoreQuestion.h"
#include "social/CPopupPost.h"
#include "tests/e2e/RoadFixture.h"
#include "tests/play/CatchBot.h"

namespace road_test {

inline constexpr int kGold = 1001;
inline constexpr int kPearl = 1002;
inline constexpr int kTicket = 1141;

class WeekFixture : public RoadFixture {
protected:
    // ---- Hands -----------------------------------------------------------------------------

    // A finger's tap in the middle of a node as the screen shows it, then a frame.
    void TapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->isShown()) << node->name();
        const engine::Vec2 at = node->toWorld(engine::Vec2(node->size().width / 2, node->size().height / 2));
        Do("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
        Frame();
    }
    // A grid's cell scrolled into view (as a drag would leave it), then its button tapped.
    void TapCell(CShopPopup* screen, int cell) {
        engine::ScrollView* view = screen->GetScrollView();
        engine::Node* node = screen->GetCell(cell);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(node, nullptr);
        const float range = view->innerSize().width - view->size().width;
        if (range > 0) {
            const float percent = (node->position().x - view->size().width / 2) / range * 100;
            view->snapToHorizontal(std::clamp(percent, 0.0f, 100.0f));
        }
        TapOn(screen->GetGridButton(cell));
    }

    // ---- What is on the screen ----------------------------------------------------------------

    template <class T>
    static T* Child(engine::Node* parent, int tag) {
        return parent ? dynamic_cast<T*>(parent->childByTag(tag)) : nullptr;
    }
    template <class T>
    static T* ChildOfType(engine::Node* parent) {
        if (parent == nullptr) return nullptr;
        for (engine::Node* child : parent->children())
            if (auto* hit = dynamic_cast<T*>(child)) return hit;
        return nullptr;
    }
    static CLobby* Lobby() { return Shown<CLobby>(); }
    static engine::Button* LobbyButton(const std::string& path) {
        CLobby* lobby = Lobby();
        return lobby ? dynamic_cast<engine::Button*>(find(lobby->GetButtonRoot(), path)) : nullptr;
    }
    bool LobbyIdle() {
        return Until([] {
            CLobby* lobby = Lobby();
            return lobby && lobby->IsBusy() == 0 && lobby->IsWired() == 1 && G()->LobbyLoaded != 0 &&
                   lobby->childByTag(CNetworkLayer::kTag) == nullptr;
        });
    }
    // Frames until no request layer stands over a node.
    bool Settled(engine::Node* over, double limit = 60) {
        return Until([over] { return over->childByTag(CNetworkLayer::kTag) == nullptr; }, limit);
    }
    // The figure a lobby bar shows ("Image_goldbar" ...).
    static long Shows(const char* bar) {
        CLobby* lobby = Lobby();
        if (lobby == nullptr) return -1;
        auto* digits = dynamic_cast<engine::DigitLabel*>(find(find(lobby->GetButtonRoot(), bar), "ALabel_count"));
        return digits ? std::atol(digits->text().c_str()) : -1;
    }

    // ---- The server ---------------------------------------------------------------------------

    // Every count of the player signed in on this device the server keeps, by item id (items of
    // type 1).
    std::map<int, long> ServerItems() {
        std::map<int, long> held;
        Json::Value account;
        if (!Control().inspect(Control().accountOf(m_signInId), account)) return held;
        for (const Json::Value& item : account["items"])
            if (item["type"].asInt() == 1) held[item["id"].asInt()] = static_cast<long>(item["count"].asInt64());
        return held;
    }
    // What the game holds equals what the server keeps, and the lobby's bars show it.
    void ExpectInStep(const char* step) {
        SCOPED_TRACE(step);
        const std::map<int, long> server = ServerItems();
        for (const auto& [id, count] : Holdings()) {
            if (id < 1000) continue;  // not items the server counts
            const auto at = server.find(id);
            EXPECT_EQ(count, at == server.end() ? 0 : at->second) << "item " << id;
        }
        if (Lobby() != nullptr) {
            EXPECT_EQ(Shows("Image_goldbar"), server.count(kGold) ? server.at(kGold) : 0);
            EXPECT_EQ(Shows("Image_Pearlbar"), server.count(kPearl) ? server.at(kPearl) : 0);
            EXPECT_EQ(Shows("Image_ticketbar"), server.count(kTicket) ? server.at(kTicket) : 0);
        }
    }
    // Nothing the server held `before` is less now.
    void ExpectNothingLost(const std::map<int, long>& before) {
        const std::map<int, long> now = ServerItems();
        for (const auto& [id, count] : before) EXPECT_GE(now.count(id) ? now.at(id) : 0, count) << "item " << id;
    }
    long ServerHeld(int id) {
        const std::map<int, long> held = ServerItems();
        const auto at = held.find(id);
        return at == held.end() ? 0 : at->second;
    }
    // How often each method was answered without an error and applied (a packet sent again is
    // answered from what the server kept of it, and not applied again).
    std::map<std::string, int> Answered() {
        std::map<std::string, int> answered;
        for (const server::RequestLogEntry& entry : Requests())
            if (entry.error == 0 && !entry.repeated) ++answered[entry.method];
        return answered;
    }

    // The requests the server saw since `from` (an index into its log) and the bytes of their
    // headers and bodies and of the replies' bodies, kept in the test's report under `name` (for
    // scripts/week-figures).
    void RecordTraffic(const std::string& name, std::size_t from) {
        const std::vector<server::RequestLogEntry> log = Requests();
        std::size_t sent = 0, received = 0;
        for (std::size_t i = from; i < log.size(); ++i) {
            for (const auto& [header, value] : log[i].headers) sent += header.size() + value.size() + 4;
            sent += log[i].url.size() + log[i].body.size();
            received += log[i].reply.size();
        }
        RecordProperty(name + "_requests", static_cast<int>(log.size() - std::min(from, log.size())));
        RecordProperty(name + "_request_bytes", static_cast<int>(sent));
        RecordProperty(name + "_reply_bytes", static_cast<int>(received));
    }

    // ---- Day one: the first road --------------------------------------------------------------

    void FirstRoad(const std::string& name = "Marlow") {
        ASSERT_TRUE(UntilShown<CPopupLanguage>(5));
        Wait(0.6);
        Tap("CB_Ser");
        Tap("CB_Private");
        Wait(0.5);
        Tap("Btn_ok");
        ASSERT_TRUE(UntilShown<CTitle>(5));
        ASSERT_TRUE(UntilShown<CPopupNickName>(60)) << Tree();
        Wait(1);
        Tap("TField_Nickname");
        Do("type " + name);
        Frame();
        Tap("Btn_ok");
        ASSERT_TRUE(Until([] { return Shown<CPopupNickName>() == nullptr; }, 10)) << Tree();
        EnterLobby();
    }
    // The title's "Touch to start", the lobby and its day's cards.
    void EnterLobby() {
        ASSERT_TRUE(Until([] { return Shown<CTitle>() && Shown<CTitle>()->IsReady(); }, 60)) << Tree();
        Do("tap 400 240");
        ASSERT_TRUE(UntilShown<CLobby>(5)) << Tree();
        ASSERT_TRUE(Until([] { return G()->LobbyLoaded != 0; }, 30)) << Tree();
        m_cards = CloseTheDaysCards();
        ASSERT_TRUE(LobbyIdle()) << "busy " << Lobby()->IsBusy() << " wired " << Lobby()->IsWired() << " net "
                                 << (Lobby()->childByTag(CNetworkLayer::kTag) != nullptr) << "\n"
                                 << Tree();
    }

    // ---- A Catch run ------------------------------------------------------------------------

    // A mode's button in the lobby, a row of its choice (a tier), the play scene, and its run item
    // picker started with nothing chosen.
    template <class Scene>
    Scene* EnterTheMode(const std::string& button, int choiceTag, int row) {
        TapOn(LobbyButton(button));
        auto* choice = Child<CPopupSelMode>(Lobby(), choiceTag);
        EXPECT_NE(choice, nullptr) << Tree();
        if (choice == nullptr) return nullptr;
        Wait(0.3);
        TapOn(choice->GetRowButton(row));
        EXPECT_TRUE(Until([] { return Shown<Scene>() != nullptr; }, 30)) << Tree();
        Scene* play = Shown<Scene>();
        if (play == nullptr) return nullptr;
        EXPECT_TRUE(Until([&] { return ChildOfType<CPopupRunItems>(play) != nullptr; }, 5));
        Wait(0.3);
        if (auto* picker = ChildOfType<CPopupRunItems>(play)) TapOn(picker->GetStartButton());
        return play;
    }

    struct RunFigures {
        int runGold = 0;     // the run's gold as the result showed it
        int kept = 0;        // what the run left the player (after the double-up)
        int prizeItem = 0;   // the wheel's prize
        int prizeCount = 0;
        long score = 0;      // the run's score, which the result posts to the ranking
    };
    // After a run: the server holds what it held `before` plus what the run left the player and
    // the wheel's prize, each once.
    void ExpectTheRunsTakings(const std::map<int, long>& before, const RunFigures& run) {
        const auto had = [&](int id) { return before.count(id) ? before.at(id) : 0; };
        EXPECT_EQ(ServerHeld(kGold), had(kGold) + run.kept + (run.prizeItem == kGold ? run.prizeCount : 0));
        if (run.prizeItem != kGold) EXPECT_EQ(ServerHeld(run.prizeItem), had(run.prizeItem) + run.prizeCount);
    }
    // From the lobby's first fishing place: the tier, the picker, 90 s played from where the fish
    // are, the result, the wheel's prize (a slot that is not gold, drawn by the server's script),
    // the double-up offered (scripted draws) and won `doubleRounds` times, then taken, and the
    // lobby again.
    RunFigures CatchRun(int tier, int doubleRounds = 1) {
        RunFigures figures;
        G()->FishingKind = 0;
        auto* play = EnterTheMode<CGamePlay>("Btn_Stfishing", CPopupSelCatch::kTag, tier);
        if (play == nullptr) return figures;
        EXPECT_TRUE(Until([&] { return play->Running == 1; }, 10)) << Tree();

        play_test::CatchBot bot{*play, [this](double) { Frame(); }, [this](engine::Node* n) { TapOn(n); }};
        while (play->EndKind == CPlayScene::kPlaying && play->PlayedSeconds() < 95) bot.Frame();
        EXPECT_EQ(play->EndKind, CPlayScene::kCleared);
        EXPECT_TRUE(Until([&] { return play->WinShown == 1; }, 5));
        Do("tap 400 300");
        Frame();

        FinalResult(play, doubleRounds, figures);
        return figures;
    }

    // The final result of a run: the wheel, five seconds after it has popped in, spun to a prize that
    // is not gold (the server's draw scripted); then the double-up drawn and offered (scripted
    // draws) and won `doubleRounds` times, then taken; or with no rounds, none offered and the
    // result's OK. The lobby again.
    void FinalResult(CPlayScene* play, int doubleRounds, RunFigures& figures) {
        auto result = [play] {
            for (engine::Node* child : play->children())
                if (auto* r = dynamic_cast<CPopupLastResult*>(child)) return r;
            return static_cast<CPopupLastResult*>(nullptr);
        };
        EXPECT_TRUE(Until([&] { return result() != nullptr; }, 30)) << Tree();
        CPopupLastResult* last = result();
        if (last == nullptr) return;
        figures.runGold = G()->Encrypt->GetValue(&G()->RunGold);
        figures.score = G()->Encrypt->GetValue(&G()->RunScore);

        // The wheel, five seconds after the result has popped in.
        EXPECT_TRUE(Until([&] { return Child<CPopupClearRoulette>(last, CPopupClearRoulette::kTag) != nullptr; }, 20));
        auto* wheel = Child<CPopupClearRoulette>(last, CPopupClearRoulette::kTag);
        if (wheel == nullptr) return;
        Wait(0.5);
        int slot = 0;
        while (slot < G()->WheelSlotCount && G()->WheelSlots[slot][0] == kGold) ++slot;
        figures.prizeItem = G()->WheelSlots[slot][0];
        figures.prizeCount = G()->WheelSlots[slot][1];
        // The box the result claimed is the one the wheel draws from.
        const std::vector<server::RequestLogEntry> claims = Control().requestLog().find("randomboxresult");
        EXPECT_FALSE(claims.empty());
        if (claims.empty()) return;
        Control().scriptBox(claims.back().params.at("name"), {slot});
        TapOn(wheel->GetStartButton());
        EXPECT_TRUE(Until([&] { return wheel->childByTag(CPopupClearRoulette::kPrizeTag) != nullptr; }, 30));
        Wait(0.3);
        auto* prize = dynamic_cast<CPopupRouletteResult*>(wheel->childByTag(CPopupClearRoulette::kPrizeTag));
        if (prize == nullptr) return;
        EXPECT_EQ(prize->GetItem(), figures.prizeItem);

        if (doubleRounds == 0) {
            // No double-up drawn: the result's own OK.
            scriptedRandom().pushInt(10);
            TapOn(prize->GetOkButton());
            EXPECT_TRUE(Until([&] { return last->GetOkButton()->isShown(); }, 10)) << Tree();
            useSeededRandom(20250312);
            TapOn(last->GetOkButton());
            EXPECT_TRUE(Until([] { return G()->GameState == 1 && Lobby() != nullptr; }, 30)) << Tree();
            EXPECT_TRUE(LobbyIdle());
            figures.kept = figures.runGold;
            return;
        }
        // The double-up drawn and offered; each round's cards 4 then 9, so High wins; after the
        // last round won, the take.
        scriptedRandom().pushInt(0);
        TapOn(prize->GetOkButton());
        EXPECT_TRUE(Until([&] { return Child<CPopupClearLHQuestion>(last, CPopupClearLHQuestion::kTag); }, 5));
        auto* offer = Child<CPopupClearLHQuestion>(last, CPopupClearLHQuestion::kTag);
        if (offer == nullptr) return;
        Wait(0.4);
        scriptedRandom().pushInt(4);
        scriptedRandom().pushInt(9);
        TapOn(offer->GetYesButton());
        auto* table = Child<CPopupClearLH>(last, CPopupClearLH::kTag);
        EXPECT_NE(table, nullptr);
        if (table == nullptr) return;
        CPopupClearLHWin* won = nullptr;
        for (int round = 1; round <= doubleRounds; ++round) {
            Wait(2.1);
            TapOn(table->GetHighButton());
            Wait(2.1);
            won = Child<CPopupClearLHWin>(table, CPopupClearLHWin::kTag);
            EXPECT_NE(won, nullptr) << Tree();
            if (won == nullptr) return;
            EXPECT_EQ(G()->DoubleRound, round);
            Wait(0.3);
            if (round == doubleRounds) break;
            scriptedRandom().pushInt(4);
            scriptedRandom().pushInt(9);
            TapOn(won->GetPlayOnButton());
            Wait(0.3);
        }
        TapOn(won->GetTakeButton());
        useSeededRandom(20250311);
        EXPECT_TRUE(Until([] { return G()->GameState == 1 && Lobby() != nullptr; }, 30)) << Tree();
        EXPECT_TRUE(LobbyIdle());
        figures.kept = figures.runGold << doubleRounds;
    }

    // A tap at the middle of a node, without a frame after it (several in one frame).
    void TapAt(engine::Node* node) {
        const engine::Vec2 at = node->toWorld(engine::Vec2(node->size().width / 2, node->size().height / 2));
        Do("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
    }
    // From the lobby's Reefstorm button: the first level (three stages), its picker, each stage
    // defended by a tap on every fish that swims and no shot is after yet (and on the boss while it
    // can be hit), each stage's result and its OK, then the final result (no double-up) and the
    // lobby again.
    RunFigures ReefstormRun() {
        RunFigures figures;
        auto* reef = EnterTheMode<CGameReefstorm>("Btn_Reefstorm", CPopupSelAttack::kTag, 0);
        if (reef == nullptr) return figures;
        const int stages = G()->StageCount;
        EXPECT_EQ(stages, 3);
        for (int stage = 0; stage < stages; ++stage) {
            SCOPED_TRACE(stage);
            EXPECT_TRUE(Until([&] { return reef->Running == 1; }, 10)) << Tree();
            for (int i = 0; i < 150 * 10 && reef->EndKind == CPlayScene::kPlaying; ++i) {
                if (reef->Running == 1 && !reef->Busy) {
                    for (int f = 0; f < Reefstorm::kFishSlots; ++f) {
                        const CGameReefstorm::FishSlot& fish = reef->Fish[f];
                        if (fish.State == 1 && !fish.Targeted && fish.image != nullptr) TapAt(fish.image);
                    }
                    if (reef->BossState == 2 && reef->GetBoss() != nullptr) TapAt(reef->GetBoss());
                }
                Wait(0.1);
            }
            EXPECT_EQ(reef->EndKind, CPlayScene::kCleared);
            if (reef->EndKind != CPlayScene::kCleared) return figures;
            EXPECT_TRUE(Until([&] { return reef->WinShown == 1; }, 5));
            Do("tap 400 300");
            Frame();
            if (stage + 1 == stages) break;
            EXPECT_TRUE(Until([&] { return ChildOfType<CPopupStageResult>(reef) != nullptr; }, 10)) << Tree();
            auto* between = ChildOfType<CPopupStageResult>(reef);
            if (between == nullptr) return figures;
            Wait(0.6);
            TapOn(between->GetOkButton());
            Wait(0.3);
        }
        FinalResult(reef, 0, figures);
        return figures;
    }

    // ---- The stores, quests and mail ------------------------------------------------------------

    // The store button, the chooser's gold store and a cell (bought with gold): its question.
    CPopupStoreQuestion* AskInTheGoldStore(int cell) {
        TapOn(LobbyButton("Panel_1/Btn_Store"));
        m_chooser = Child<CPopupSelStore>(Lobby(), CPopupSelStore::kTag);
        EXPECT_NE(m_chooser, nullptr) << Tree();
        if (m_chooser == nullptr) return nullptr;
        Wait(0.5);
        TapOn(m_chooser->GetBasicButton());
        EXPECT_TRUE(Until([&] { return FindBelow<CPopupStoreMain>(Lobby()) != nullptr; }, 5)) << Tree();
        m_store = FindBelow<CPopupStoreMain>(Lobby());
        if (m_store == nullptr) return nullptr;
        Wait(0.6);
        TapCell(m_store, cell);
        auto* question = Child<CPopupStoreQuestion>(m_store, CPopupStoreQuestion::kTag);
        EXPECT_NE(question, nullptr) << Tree();
        if (question == nullptr) return nullptr;
        m_bought = question->GetRecord();
        Wait(0.3);
        return question;
    }
    // Once the question's OK has gone out: the purchase's message and its OK, the store's cross, the
    // chooser's cross and the lobby.
    void LeaveTheStoreAfterThePurchase() {
        ASSERT_TRUE(Settled(m_store)) << Tree();
        ASSERT_TRUE(Until([&] { return m_store->childByTag(CPopupNoti::kTag) != nullptr; }, 30)) << Tree();
        Wait(0.3);
        TapOn(find(Child<CPopupNoti>(m_store, CPopupNoti::kTag)->GetBase(), "Btn_ok"));
        Wait(0.3);
        TapOn(m_store->GetExitButton());
        Wait(0.5);
        ASSERT_TRUE(Until([] { return FindBelow<CPopupStoreMain>(Lobby()) == nullptr; }, 5)) << Tree();
        TapOn(m_chooser->GetExitButton());
        Wait(0.5);
        ASSERT_TRUE(LobbyIdle()) << Tree();
    }
    void BuyWithGold(int cell = 0) {
        CPopupStoreQuestion* question = AskInTheGoldStore(cell);
        ASSERT_NE(question, nullptr);
        TapOn(question->GetOkButton());
        LeaveTheStoreAfterThePurchase();
    }

    // The quest list from the lobby; the first row claimed, its prize display's OK, the cross.
    // Returns the claimed quest's rewards as the prize display showed them. `claim`, when given, is
    // the tap on the row's claim button with whatever a test arms around it.
    std::pair<int, int> ClaimFirstQuest(const std::function<void(engine::Node*)>& claim = {}) {
        std::pair<int, int> shown{0, 0};
        TapOn(LobbyButton("Panel_1/Btn_Quest"));
        auto* quests = Child<CPopupQuest>(Lobby(), CPopupQuest::kTag);
        EXPECT_NE(quests, nullptr) << Tree();
        if (quests == nullptr) return shown;
        EXPECT_TRUE(Settled(quests));
        Wait(0.6);
        if (claim)
            claim(quests->GetClaimButton(0));
        else
            TapOn(quests->GetClaimButton(0));
        EXPECT_TRUE(Settled(quests));
        EXPECT_TRUE(Until([&] { return ChildOfType<CPopupRouletteResult>(quests) != nullptr; }, 10)) << Tree();
        if (auto* prize = ChildOfType<CPopupRouletteResult>(quests)) {
            shown = {prize->GetItem(), prize->GetCount()};
            Wait(0.3);
            TapOn(prize->GetOkButton());
            Wait(0.3);
        }
        TapOn(quests->GetExitButton());
        Wait(0.5);
        EXPECT_TRUE(LobbyIdle());
        return shown;
    }

    // The mailbox from the second side panel; the first gift (the first whose text names
    // `naming`, when given) taken, the cross.
    void TakeFirstMail(const std::string& naming = "") {
        OpenSecondPanel();
        TapOn(LobbyButton("Panel_2/Btn_Mail"));
        auto* post = Child<CPopupPost>(Lobby(), CPopupPost::kTag);
        ASSERT_NE(post, nullptr) << Tree();
        Wait(0.6);  // its list is asked for once it has popped in
        ASSERT_TRUE(Settled(post));
        Wait(0.2);
        m_mailsBefore = post->GetCellCount();
        ASSERT_GT(m_mailsBefore, 0) << Tree();
        int row = 0;
        while (!naming.empty() && row < m_mailsBefore &&
               MailText(post, row, "Label_body").find(naming) == std::string::npos)
            ++row;
        ASSERT_LT(row, m_mailsBefore) << naming << "\n" << Tree();
        m_mailShown = std::atol(MailText(post, row, "Label_count").c_str());
        TapOn(post->GetGridButton(row));
        ASSERT_TRUE(Settled(post)) << Tree();
        Wait(0.3);
        // A gift that shows what came in has its display's OK.
        if (auto* prize = ChildOfType<CPopupRouletteResult>(post)) {
            TapOn(prize->GetOkButton());
            Wait(0.3);
        }
        m_mailsAfter = post->GetCellCount();
        TapOn(post->GetExitButton());
        Wait(0.5);
        ClosePanel();
        ASSERT_TRUE(LobbyIdle());
    }

    static std::string MailText(CPopupPost* post, int row, const char* label) {
        auto* text = dynamic_cast<engine::Label*>(find(post->GetCell(row), label));
        return text ? text->text() : "";
    }

    void OpenSecondPanel() {
        if (LobbyButton("Btn_panel1") && LobbyButton("Btn_panel1")->isShown()) {
            TapOn(LobbyButton("Btn_panel1"));
            Wait(1);
        }
    }
    void ClosePanel() {
        if (LobbyButton("Btn_panel2") && LobbyButton("Btn_panel2")->isShown()) {
            TapOn(LobbyButton("Btn_panel2"));
            Wait(1);
        }
    }

    // ---- Day two -------------------------------------------------------------------------------

    // The game opened again on the next morning (`laterMs` after the first): the title and the
    // lobby, whose day's cards come again.
    void NextMorning(std::int64_t laterMs = 0) {
        Restart(kFirstMorningMs + kDayMs + laterMs);
        ASSERT_TRUE(UntilShown<CTitle>(5));
        EnterLobby();
        if (HasFatalFailure()) return;
        EXPECT_EQ(m_cards, (std::vector<std::string>{"CPopupWebview", "CPopupAttend", "CPopupFirstGift"}));
    }

    // Every fish caught, as the game holds its records.
    static long FishCaught() {
        long total = 0;
        for (const auto& [code, record] : G()->FishRecord) total += record.totalcount;
        return total;
    }
    // The bag from the lobby's level button, its fish book: on each page of the first book a fish
    // shows its name and count exactly when the records hold a catch of it. The cross of each.
    // Returns how many caught fish the book's pages showed.
    int OpenTheBagAndTheFishBook() {
        TapOn(LobbyButton("Btn_LV"));
        auto* bag = Child<CPopupInven>(Lobby(), CPopupInven::kTag);
        EXPECT_NE(bag, nullptr) << Tree();
        if (bag == nullptr) return -1;
        EXPECT_TRUE(Settled(bag));
        Wait(0.5);
        TapOn(bag->GetFishButton());
        auto* book = ChildOfType<CPopupFishBook>(bag);
        EXPECT_NE(book, nullptr) << Tree();
        if (book == nullptr) return -1;
        EXPECT_TRUE(Settled(book));
        Wait(0.5);
        int shownCaught = 0;
        for (int b = 0; b < CPopupFishBook::kBooks; ++b) {
            SCOPED_TRACE(b);
            if (book->GetBook() != b) {
                TapOn(book->GetTab(b, false));
                Wait(0.3);
            }
            EXPECT_EQ(book->GetBook(), b);
            const std::vector<int> fish = CPopupFishBook::BookFish(b);
            for (int page = 1; page <= book->GetPageCount(); ++page) {
                SCOPED_TRACE(page);
                EXPECT_EQ(book->GetPage(), page);
                for (int i = 0; i < CPopupFishBook::kSlots; ++i) {
                    const std::size_t at = static_cast<std::size_t>((page - 1) * CPopupFishBook::kSlots + i);
                    if (at >= fish.size()) break;
                    const CPopupFishBook::Slot& slot = book->GetSlot(i);
                    const long caught = G()->FishRecord[fish[at]].totalcount;
                    EXPECT_EQ(slot.name->text() != "???", caught > 0) << fish[at];
                    EXPECT_EQ(slot.count->text(), std::to_string(caught)) << fish[at];
                    shownCaught += static_cast<int>(caught);
                }
                if (page < book->GetPageCount()) {
                    TapOn(book->GetRightButton());
                    Wait(0.3);
                }
            }
        }
        TapOn(book->GetExitButton());
        Wait(0.3);
        TapOn(bag->GetExitButton());
        Wait(0.3);
        EXPECT_TRUE(LobbyIdle());
        return shownCaught;
    }

    std::vector<std::string> m_cards;  // the day's cards the lobby opened by itself, in order
    CPopupSelStore* m_chooser = nullptr;
    CPopupStoreMain* m_store = nullptr;
    tagStoreItem m_bought{};
    int m_mailsBefore = 0;
    int m_mailsAfter = 0;
    long m_mailShown = 0;  // the count the taken mail's row showed
};

}  // namespace road_test
