/*
 * Runs the player's aquarium as a scene of its own, joining the tank view to the global game data,
 * the popups, the network calls and one tutorial chapter. init builds everything, and update then
 * repeats the routine work as long as Busy is 0. Button touches end in touch_Aquarium, which shows
 * another tank, opens a popup or starts a network call. Answers come back as number codes in
 * AquariumNotification or through CloseNetEnd, and both can release Busy. The view is rebuilt from
 * the fish lists in the global data, so a list is changed before the calls that show it.
 */
#include "aquarium/CAquarium.h"

#include <algorithm>

#include "aquarium/CAquaRules.h"
#include "aquarium/CPopupAllFishSell.h"
#include "aquarium/CPopupAquaBuy.h"
#include "aquarium/CPopupFishSell.h"
#include "aquarium/CPopupLevelUP.h"
#include "core/CGlobalData.h"
#include "engine/base/Log.h"
#include "engine/base/StringValue.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "inventory/CPopupInven.h"
#include "inventory/CPopupTutoResult.h"
#include "inventory/CPopupTutoSkip.h"
#include "network/CallNetwork.h"
#include "platform/plugins/Ads.h"
#include "scenes/CPopupNoti.h"
#include "shop/CPopupStoreMain.h"

namespace {

engine::Node* ChildOf(engine::Node* node, const char* name) {
    return node ? node->childByName(name) : nullptr;
}

engine::DigitLabel* DigitsIn(engine::Node* node, const char* name) {
    return dynamic_cast<engine::DigitLabel*>(ChildOf(node, name));
}

void SetNumber(engine::DigitLabel* label, int value) {
    if (label) label->setText(std::to_string(value));
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

CAquarium* CAquarium::create() {
    return engine::createObject<CAquarium>();
}

engine::Scene* CAquarium::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    CAquarium* layer = create();
    if (layer == nullptr) return nullptr;
    scene->addChild(layer);
    return scene;
}

// returnTo is kept in AquaReturn, where Leave reads it to choose the game state to go back to; 3
// also keeps update from offering the tutorial. When the scene cannot be made, nothing is pushed
// and the present scene stays.
bool CAquarium::Push(int returnTo) {
    G_Data()->AquaReturn = returnTo;
    engine::Scene* scene = createScene();
    if (scene == nullptr) {
        engine::writeLog("CAquarium: the aquarium did not open");
        return false;
    }
    engine::Runtime::instance().pushScene(scene);
    return true;
}

CAquarium::~CAquarium() {
    // Pairs with the observe call in init, so that no result is sent to a layer that no longer
    // exists.
    engine::Notifications::instance().unobserve(this, kNotiName);
}

// Searches by node name among the scene's own buttons; Btn_InOut belongs to the view and is asked
// for there. Tank and row buttons are not found this way and give null.
engine::Button* CAquarium::GetButton(const std::string& name) const {
    for (engine::Button* b : {BtnBack, BtnLV, BtnShrimp, BtnGold, BtnTicket, BtnPearl, BtnFeed, BtnAllfeed,
                              BtnAllsell, BtnFeedFree}) {
        if (b != nullptr && b->name() == name) return b;
    }
    if (name == "Btn_InOut") return View.GetInOutButton();
    return nullptr;
}

// ---- Set-up -------------------------------------------------------------------------------------

bool CAquarium::init() {
    if (!initColor(engine::Color4B(0, 0, 0, 0))) return false;
    CGlobalData* g = G_Data();
    g->SetGameState(3);
    setTouchInput(true);
    setTouchMode(engine::TouchMode::Single);
    setKeyInput(true);

    // One listener serves the scene's buttons and the view's, and touch_Aquarium tells them apart
    // by the sender.
    const CBasicUtil::TouchListener listener = [this](engine::RefCounted* sender, engine::TouchStage type) {
        touch_Aquarium(sender, type);
    };
    // The callback mirrors Btn_InOut at the layer's last frame, which matches panel state 0, where
    // SlidePanel also leaves it flipped.
    if (!View.Open(this, BasicUtil, listener, [this] {
            if (engine::Button* inOut = View.GetInOutButton()) inOut->setFlipX(true);
        })) {
        return false;
    }
    engine::Node* root = View.GetLayerRoot();
    BtnBack = BasicUtil.KvButton(root, "Btn_back", listener);
    BtnLV = BasicUtil.KvButton(root, "Btn_LV", listener);
    LabelLevel = DigitsIn(BtnLV, "ALabel_count");
    engine::Node* shrimp = ChildOf(root, "Image_shrimpbar");
    BtnShrimp = BasicUtil.KvButton(shrimp, "Btn_shrimp", listener);
    LabelShrimp = DigitsIn(shrimp, "ALabel_count2");
    LabelShrimpMax = DigitsIn(shrimp, "ALabel_count3");
    Text14 = dynamic_cast<engine::Label*>(ChildOf(shrimp, "Text_14"));
    engine::Node* gold = ChildOf(root, "Image_goldbar");
    BtnGold = BasicUtil.KvButton(gold, "Btn_gold", listener);
    LabelGold = DigitsIn(gold, "ALabel_count");
    engine::Node* ticket = ChildOf(root, "Image_ticketbar");
    BtnTicket = BasicUtil.KvButton(ticket, "Btn_ticket", listener);
    LabelTicket = DigitsIn(ticket, "ALabel_count");
    engine::Node* pearl = ChildOf(root, "Image_Pearlbar");
    BtnPearl = BasicUtil.KvButton(pearl, "Btn_Pearl", listener);
    LabelPearl = DigitsIn(pearl, "ALabel_count");
    engine::Node* feed = ChildOf(root, "Image_Feedbar");
    BtnFeed = BasicUtil.KvButton(feed, "Btn_Feed", listener);
    LabelFeed = DigitsIn(feed, "ALabel_count");
    BtnAllfeed = BasicUtil.KvButton(root, "Btn_Allfeed", listener);
    BtnAllsell = BasicUtil.KvButton(root, "Btn_Allsell", listener);
    ImageTr = dynamic_cast<engine::ImageView*>(ChildOf(root, "Image_tr"));
    SetNumber(LabelLevel, g->MyCats->GetLv());
    if (auto* nick = dynamic_cast<engine::Label*>(ChildOf(ChildOf(root, "Image_Title"), "Label_name_0")))
        nick->setInputString(g->NickName);

    // The free-feed layer is optional: init succeeds without it.
    FeedRoot = BasicUtil.SCBAction(this, kFeedLayout, false, false, nullptr, kFeedZ);
    if (FeedRoot != nullptr) {
        FeedTimeline = BasicUtil.GetSCBTimeline(kFeedLayout);
        if (FeedTimeline != nullptr) {
            FeedRoot->runTimeline(FeedTimeline);
            FeedTimeline->playFrom(0, true);
        }
        ParticleFeed = dynamic_cast<engine::ParticleSystem*>(ChildOf(FeedRoot, "Particle_feed"));
        // Kept still until CloseNetEnd restarts it after a feeding.
        if (ParticleFeed) ParticleFeed->stop();
        BtnFeedFree = BasicUtil.KvButton(FeedRoot, "Button_4", listener);
        LabelTime = dynamic_cast<engine::Label*>(ChildOf(BtnFeedFree, "Label_Time"));
        LabelPull = dynamic_cast<engine::Label*>(ChildOf(BtnFeedFree, "Label_Pull"));
    }

    UpdateScore();
    // The view's Shown starts at 0, so ring 0 can be set turning here, before SetScroll fills that
    // tank.
    SetAquaBtn();
    SetScroll(0);
    // Observed before the network call at the end, so that its answer finds a listener.
    engine::Notifications::instance().observe(this, engine::handler(&CAquarium::AquariumNotification),
                                              kNotiName);
    schedule(engine::tickHandler(&CAquarium::update), 0.01f);
    // Cleared before CallNetwork receives the address of Busy; a later reset would undo a value
    // set through it.
    Busy = 0;
    View.SetPanelState(0);
    Rebuild = 0;
    TankToBuy = 0;

    // During a tutorial the free feed is hidden, and neither the quest step nor call 58 is made.
    if (g->TutoKind != 0) {
        SetShown(FeedRoot, false);
    } else {
        g->QuestProcess(20, 0, 1);
        CallNetwork(58);
    }
    return true;
}

// ---- What the scene shows -----------------------------------------------------------------------

void CAquarium::SetAquaBtn() {
    CGlobalData* g = G_Data();
    // Three owned tanks show four buttons, the fourth being the one on offer; with all ten owned
    // the limit keeps the count at ten.
    Owned = CAquaRules::OwnedTanks(g->AquaOpen);
    // The owned tanks and the next one to buy.
    View.SetTankButtons(g->AquaOpen, g->AquaFish, std::min(Owned + 1, CAquaRules::kTanks));
    // From the sixth owned tank on, Image_tr takes another picture.
    if (Owned > 5 && ImageTr != nullptr) CAquaTankView::SetPicture(ImageTr, "Tutorial/tuCA_L5.png");
}

void CAquarium::SetScroll(int tank) {
    ShowTank(tank);
}

// Bad numbers are dropped before they index AquaFish. The row buttons report to the same touch
// handler as the rest, and selectable keeps its default of true.
void CAquarium::ShowTank(int tank) {
    if (tank < 0 || tank >= CAquaRules::kTanks) return;
    CAquaTankView::RowStyle style;
    style.listener = [this](engine::RefCounted* sender, engine::TouchStage type) {
        touch_Aquarium(sender, type);
    };
    View.ShowTank(tank, G_Data()->AquaFish[tank], style);
}

// AquaData is keyed from 1, so tank 0 is looked up under 1. Without a record the result is false
// and time is left unchanged.
bool CAquarium::FeedTimeOf(int tank, std::int64_t& time) const {
    const CGlobalData* g = G_Data();
    const auto found = g->AquaData.find(tank + 1);
    if (found == g->AquaData.end()) return false;
    time = found->second.foodtime;
    return true;
}

void CAquarium::SetFreeBtn() {
    const CGlobalData* g = G_Data();
    const int tank = View.GetShownTank();
    std::int64_t feedTime = 0;
    // A tank the server keeps no record of has nowhere to keep its feed time: no free feed there.
    if (g->AquaFish[tank].empty() || !FeedTimeOf(tank, feedTime)) {
        SetShown(FeedRoot, false);
        return;
    }
    SetShown(FeedRoot, true);
    // The button and its labels change together: during the wait the button is off and the clock
    // shows, afterwards the button is on and the pull label shows.
    const bool waits = CAquaRules::FreeFeedWaits(BasicUtil.GetNowSecondTime(), feedTime);
    if (BtnFeedFree) BtnFeedFree->setEnabled(!waits);
    SetShown(LabelPull, !waits);
    SetShown(LabelTime, waits);
}

// FreeRefreshed makes the change at the end of the wait happen once: each waiting tick writes the
// clock and clears the flag, and the first tick after the wait calls SetFreeBtn and sets it. A
// tank without a record takes the second path too.
void CAquarium::FreeFeedUpdate() {
    std::int64_t feedTime = 0;
    const bool known = FeedTimeOf(View.GetShownTank(), feedTime);
    const std::int64_t now = BasicUtil.GetNowSecondTime();
    if (known && CAquaRules::FreeFeedWaits(now, feedTime)) {
        if (LabelTime)
            LabelTime->setInputString(CAquaRules::ClockText(CAquaRules::FreeFeedLeft(now, feedTime)));
        FreeRefreshed = 0;
    } else if (!FreeRefreshed) {
        SetFreeBtn();
        FreeRefreshed = 1;
    }
}

void CAquarium::UpdateScore() {
    CGlobalData* g = G_Data();
    SetNumber(LabelShrimp, g->GetHoldItem(2001));
    SetNumber(LabelShrimpMax, g->MyCats->shrimpMax);
    SetNumber(LabelGold, g->GetHoldItem(1001));
    SetNumber(LabelTicket, g->GetHoldItem(1141));
    SetNumber(LabelPearl, g->GetHoldItem(1002));
    SetNumber(LabelFeed, g->GetHoldItem(CAquaRules::kFood));
    // A timer outside the period is put back to 0, so the time left below lies between 0 and
    // kShrimpPeriod.
    if (g->ShrimpTimer < 0 || g->ShrimpTimer > CAquaRules::kShrimpPeriod) g->ShrimpTimer = 0;
    if (Text14) Text14->setInputString(CAquaRules::MinuteText(CAquaRules::kShrimpPeriod - g->ShrimpTimer));
}

// A changed gauge or size shows at the next full update without a rebuild; a change in the number
// of fish needs ShowTank.
void CAquarium::ScrollUpdate() {
    View.RefreshRows(G_Data()->AquaFish[View.GetShownTank()]);
}

void CAquarium::MarkHungryTanks() {
    const CGlobalData* g = G_Data();
    const std::int64_t now = BasicUtil.GetNowSecondTime();
    int i = 0;
    for (const auto& [key, tank] : g->AquaData) {
        (void)key;
        if (i >= CAquaRules::kTanks) break;
        engine::Node* mark = ChildOf(View.GetTankButton(i), "Image_new");
        // In an open tank with fish the feed time decides the mark, and an empty tank hides it.
        // Fish in a tank that is not open leave the mark as it was.
        if (g->AquaOpen[i] == 1 && !g->AquaFish[i].empty()) {
            SetShown(mark, CAquaRules::Hungry(now, tank.foodtime));
        } else if (g->AquaFish[i].empty()) {
            SetShown(mark, false);
        }
        ++i;
    }
}

// ---- The update ---------------------------------------------------------------------------------

void CAquarium::update(float) {
    // OpenChild sets Busy and the network calls receive its address, so none of the steps below
    // run while a popup holds it.
    if (Busy) return;
    CGlobalData* g = G_Data();
    // The old rows go first, then the buttons are redone and the notice opens. Clearing the flag
    // keeps the notice from coming back at the next update.
    if (g->AquaResetNoti == 1) {
        View.ClearTank();
        SetAquaBtn();
        Pop_Noti(2213, 0);
        g->AquaResetNoti = 0;
        return;
    }
    // Pop_TutoSkip sets TutoKind, which makes this condition false afterwards, so the question
    // does not open again and again.
    if (g->TutoKind == 0 && g->AquaReturn != 3 && g->TutoDone[kTutoChapter] == 0 &&
        g->TutoSkipped[kTutoChapter] == 0) {
        Pop_TutoSkip(kTutoChapter);
        return;
    }
    // True only when the tutorial has just sent its network call; in its other phases the update
    // goes on as usual.
    if (TutorialStep()) return;
    // A level-up ends this update early because its popup takes over; scores and rows follow once
    // Busy is released.
    if (g->MyCats->GetLevelUpCheck() == 1) {
        g->QuestProcess(0, 0, g->MyCats->GetLv());
        // Every fishing place but the second opens with a new level.
        for (int place : {0, 2, 3, 4}) g->MapOpen[place] = 1;
        Pop_LevelUP();
        return;
    }
    g->MyCats->LvUpCheck();
    UpdateScore();
    ScrollUpdate();
    SetNumber(LabelLevel, g->MyCats->GetLv());
    View.SwimUpdate();
    MarkHungryTanks();
    FreeFeedUpdate();
}

// ---- Results ------------------------------------------------------------------------------------

void CAquarium::AquariumNotification(engine::Object* value) {
    auto* text = dynamic_cast<engine::StringValue*>(value);
    // A value that is no StringValue counts as code 0, for which the switch does nothing.
    const int code = text ? text->toInt() : 0;
    // KeptTargets gets each code before the switch, the 0 sent by OpenChild included.
    KeptTargets.OnResult(code);
    switch (code) {
        case 1:
            Busy = 0;
            // Set when the popup for buying a tank was opened: the buttons are redone on closing,
            // whether or not a tank was bought.
            if (Rebuild) {
                SetAquaBtn();
                Rebuild = 0;
            }
            break;
        case 2:
            Busy = 0;
            // Code 2 rebuilds the rows as well, which code 1 leaves as they are.
            SetAquaBtn();
            ShowTank(View.GetShownTank());
            break;
        case 50:
            Busy = 0;
            // 36 is the call TutorialStep sends in phase 4, so the result popup follows the end of
            // the chapter.
            if (G_Data()->NetKind == 36) Pop_TutoResult();
            break;
        default:
            break;
    }
}

// Resumes the kept targets and releases Busy before NetKind picks what to bring up to date: 59 is
// sent by FreeFeed, 65 by FeedAll and 58 by init.
void CAquarium::CloseNetEnd() {
    KeptTargets.ResumeAll();
    Busy = 0;
    switch (G_Data()->NetKind) {
        case 59:
            if (ParticleFeed) ParticleFeed->restart();
            if (BtnFeedFree) {
                // FreeFeed has already stored the new feed time, so the button is shown as waiting
                // at once; FreeFeedUpdate writes the clock from then on.
                BtnFeedFree->setEnabled(false);
                BtnFeedFree->setPosition(kFeedButtonX, kFeedButtonY);
            }
            SetShown(LabelPull, false);
            SetShown(LabelTime, true);
            break;
        case 65:
            if (ParticleFeed) ParticleFeed->restart();
            break;
        case 58:
            SetFreeBtn();
            break;
        default:
            break;
    }
}

// Takes the same path as a result with code 1, so closing a popup frees Busy and redoes the tank
// buttons when Rebuild asks for it.
void CAquarium::ClosePopup(int) {
    AquariumNotification(engine::StringValue::create("1"));
}

// This member hides the global function of the same name, so the last line needs its leading
// colons to reach that one. Busy and KeptTargets are handed over by address, not as copies.
void CAquarium::CallNetwork(int code) {
    NetOpener opener;
    opener.node = this;
    opener.name = kNotiName;
    opener.id = kOpenerId;
    opener.busy = &Busy;
    opener.paused = &KeptTargets;
    opener.pause = NetPause::Usual;
    ::CallNetwork(opener, code);
}

// ---- Touches and keys ---------------------------------------------------------------------------

bool CAquarium::onTouchBegan(engine::Touch* touch, engine::InputEvent*) {
    // Busy is not asked here, so fish and water react whatever the scene is waiting for.
    if (touch != nullptr) View.Touch(touch->location());
    return true;
}

void CAquarium::onKeyReleased(engine::KeyCode key, engine::InputEvent*) {
    if (key != engine::KeyCode::Back && key != engine::KeyCode::Backspace) return;
    // The back key is ignored while Busy is set and during a tutorial.
    if (!Busy && G_Data()->TutoKind < 1) Leave(false);
}

// The game state is set before the scene is popped. An unknown AquaReturn leaves the state as it
// is, but the scene closes all the same. byButton matters only for value 0, where leaving by key
// keeps LobbyLoaded.
void CAquarium::Leave(bool byButton) {
    CGlobalData* g = G_Data();
    switch (g->AquaReturn) {
        case 0:
            if (g->TutoKind == 0 && !g->AdFree)
                platform::plugins::Ads::instance().show(platform::plugins::Ads::kBanner);
            g->SetGameState(1);
            // The lobby loads its data again.
            if (byButton) g->LobbyLoaded = 0;
            break;
        case 1:
            g->SetGameState(2);
            break;
        case 2:
            g->SetGameState(4);
            break;
        case 3:
            g->SetGameState(g->PrevGameState);
            break;
        default:
            break;
    }
    engine::Runtime::instance().popScene();
}

void CAquarium::touch_Aquarium(engine::RefCounted* sender, engine::TouchStage type) {
    // Acts on the release alone; the earlier stages of a touch are ignored.
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (g->TutoKind > 0) {
        // In a tutorial the usual buttons do nothing, and touches count only while TutoOn is 1.
        if (g->TutoOn == 1) TutorialTouch(sender);
        return;
    }
    // TankButtonIndex and RowIndex give -1 for foreign senders, which then fall through to the
    // single buttons below.
    const int tank = View.TankButtonIndex(sender);
    if (tank >= 0) {
        if (g->AquaOpen[tank] != 1) {
            TankToBuy = tank;
            // Makes the closing popup redo the tank buttons, since a purchase may have opened a
            // tank.
            Rebuild = 1;
            g->AquaSel = tank;
            Pop_AquaBuy(tank);
        } else if (tank != View.GetShownTank()) {
            // With three tanks owned, rings 0 to 3 are stopped before the new one turns. ShowTank
            // must follow, as ShowRing does not record the tank.
            View.ShowRing(tank, std::min(Owned, CAquaRules::kTanks - 1));
            ShowTank(tank);
            // The wait belongs to the tank, so the free-feed button is worked out anew.
            SetFreeBtn();
        }
        return;
    }
    const int row = View.RowIndex(sender);
    if (row >= 0) {
        ChosenRow = row;
        Pop_FishSell(row);
        return;
    }
    if (sender == View.GetInOutButton()) {
        View.SlidePanel(kPanelOut, kPanelIn);
    } else if (sender == BtnLV) {
        Pop_Inven();
    } else if (sender == BtnShrimp) {
        Pop_Store(0);
    } else if (sender == BtnGold) {
        Pop_Store(3);
    } else if (sender == BtnTicket) {
        Pop_Store(1);
    } else if (sender == BtnPearl) {
        Pop_Store(2);
    } else if (sender == BtnFeed) {
        Pop_Store(1);
    } else if (sender == BtnAllfeed) {
        FeedAll();
    } else if (sender == BtnAllsell) {
        SellAll();
    } else if (sender == BtnFeedFree) {
        FreeFeed();
    } else if (sender == BtnBack) {
        Leave(true);
    }
}

// Without a record nothing happens, in line with SetFreeBtn, which hides the button then. The time
// is stored before the call, and CloseNetEnd relies on that.
void CAquarium::FreeFeed() {
    CGlobalData* g = G_Data();
    const int tank = View.GetShownTank();
    auto found = g->AquaData.find(tank + 1);
    if (found == g->AquaData.end()) return;
    // The feed time is kept in the tank record's 32 bits, as the server keeps it.
    found->second.foodtime = static_cast<int>(BasicUtil.GetNowSecondTime());
    g->AquaSel = tank;
    CallNetwork(59);
}

void CAquarium::FeedAll() {
    CGlobalData* g = G_Data();
    CEncryption& enc = *g->Encrypt;
    const int tank = View.GetShownTank();
    // Zeroed first, so that the early returns below leave a count of 0.
    enc.SetValue(&g->AllFeedCount, 0);
    g->AquaSel = tank;
    const std::list<tagFishData>& fish = g->AquaFish[tank];
    if (fish.empty()) {
        Pop_Noti(1336, 0);
        return;
    }
    const int need = CAquaRules::FeedNeed(fish);
    if (need == 0) {
        Pop_Noti(1125, 0);
        return;
    }
    const int held = g->GetHoldItem(CAquaRules::kFood);
    if (held < 1) {
        Pop_Noti(1124, 3);
        return;
    }
    // The whole stock held is stored here, while the quest and the cap below count only the part
    // that is needed.
    enc.SetValue(&g->AllFeedCount, held);
    // A need of 8 with 5 held feeds 5; a need of 5 with 8 held also feeds 5.
    const int fed = std::min(need, held);
    g->QuestProcess(23, 0, fed);
    // The sum is made in 64 bits so that it cannot overflow, then held to the int range and to the
    // limit: 95 plus 10 with a limit of 100 gives 100.
    g->CapCount[0] = std::min(CBasicUtil::ClampToInt(std::int64_t{g->CapCount[0]} + fed), g->CapLimit[0]);
    CallNetwork(65);
}

void CAquarium::SellAll() {
    CGlobalData* g = G_Data();
    CEncryption& enc = *g->Encrypt;
    const int tank = View.GetShownTank();
    g->AquaSel = tank;
    const std::list<tagFishData>& fish = g->AquaFish[tank];
    if (fish.empty()) {
        Pop_Noti(1336, 0);
        return;
    }
    enc.SetValue(&g->SellExp, 0);
    enc.SetValue(&g->SellGold, 0);
    // The popup gets no arguments, so the totals and AquaSel must be in the global data before it
    // opens.
    enc.SetValue(&g->SellExp, CAquaRules::SumExp(fish));
    enc.SetValue(&g->SellGold, CAquaRules::SumSale(fish));
    Pop_AllFishSell();
}

// ---- Tutorial chapter 7 -------------------------------------------------------------------------

bool CAquarium::TutorialStep() {
    CGlobalData* g = G_Data();
    // TutoOn at 0 means that a phase waits to be started; once its page is opened the flag is 1
    // and later updates pass by.
    if (g->TutoKind != kTutoChapter || g->TutoOn != 0) return false;
    switch (g->TutoPhase) {
        case 0: {
            // The chapter needs a fish in the first row, so an empty first tank is lent one; a
            // tank with fish is used as it is.
            if (g->AquaFish[0].empty()) {
                const auto row = g->FishData.find(kTutoFishCode);
                if (row != g->FishData.end()) {
                    CEncryption& enc = *g->Encrypt;
                    tagFishData fish = row->second;
                    // A minsize of 125 gives a size of 12.5; with an spw of 3 the weight is 37.5,
                    // cut to 37.
                    fish.size = static_cast<float>(fish.minsize) / 10.0f;
                    fish.weight = static_cast<int>(fish.size * static_cast<float>(fish.spw));
                    enc.SetValue(&fish.expvalue, fish.exp);
                    enc.SetValue(&fish.salevalue, fish.salemoney);
                    enc.SetValue(&fish.food, 0);
                    enc.SetValue(&fish.extra1, 0);
                    enc.SetValue(&fish.extra2, 0);
                    fish.aquaidx = 0;
                    g->CatchFish = fish;
                    g->AquaFish[0].push_back(fish);
                    View.ShowRing(0, std::min(Owned, CAquaRules::kTanks - 1));
                    ShowTank(0);
                    // Reads the fish count and the shown tank, so it comes after the fish is in
                    // the list and ShowTank has run.
                    SetAquaBtn();
                    // Remembers that the fish was lent, so that TutorialTouch takes it out again.
                    TutoFish = 1;
                }
            }
            // Set before Pop_Tutorial, which builds the layout's file name from the phase.
            g->TutoPhase = 1;
            Pop_Tutorial();
            g->TutoOn = 1;
            return false;
        }
        case 3:
            Pop_Tutorial();
            g->TutoOn = 1;
            return false;
        case 4:
            CallNetwork(36);
            return true;
        default:
            return false;
    }
}

void CAquarium::Pop_Tutorial() {
    CGlobalData* g = G_Data();
    CloseTutorial();
    g->TutoStep = 0;
    g->TutoStepMax = 0;
    const std::string file = CTutorialOverlay::File(g->TutoKind, g->TutoPhase);
    Tutorial = BasicUtil.GetSCB(nullptr, file);
    if (Tutorial == nullptr) return;
    addChild(Tutorial, kTutorialZ);
    TutoTimeline = BasicUtil.GetSCBTimeline(file);
    if (TutoTimeline) {
        Tutorial->runTimeline(TutoTimeline);
        TutoTimeline->playAnimation("tuto1", true);
        // Each page is one animation, tuto1, tuto2 and so on, so their number is the number of
        // pages.
        g->TutoStepMax = TutoTimeline->animationCount();
    }
    TutoNext = BasicUtil.KvButton(
        Tutorial, "Btn_Next",
        [this](engine::RefCounted* sender, engine::TouchStage type) { touch_Aquarium(sender, type); });
}

// Can be called with nothing open. The pointers are cleared so that a later touch is not compared
// with a button that is gone.
void CAquarium::CloseTutorial() {
    if (Tutorial) {
        Tutorial->stopActionsAndTimeline();
        Tutorial->removeFromParent(true);
    }
    Tutorial = nullptr;
    TutoTimeline = nullptr;
    TutoNext = nullptr;
}

void CAquarium::TutorialTouch(engine::RefCounted* sender) {
    CGlobalData* g = G_Data();
    // TutoStep counts from 0: of three pages, step 2 is the last, since 2 + 1 reaches 3.
    const bool lastPage = g->TutoStep + 1 >= g->TutoStepMax;
    if (TutoNext != nullptr && sender == TutoNext) {
        if (g->TutoStep >= g->TutoStepMax) return;
        if (!lastPage) {
            ++g->TutoStep;
            // Step 1 plays tuto2, as the names count from 1.
            if (TutoTimeline) TutoTimeline->playAnimation("tuto" + std::to_string(g->TutoStep + 1), true);
            return;
        }
        // The last page stays until its own button: in phase 3 that is Next itself.
        if (g->TutoKind == kTutoChapter && g->TutoPhase == 3) {
            ++g->TutoStep;
            // Phase 4 with TutoOn at 0 lets a following update send the closing call through
            // TutorialStep.
            g->TutoPhase = 4;
            g->TutoOn = 0;
            CloseTutorial();
            // The lent fish went into an empty tank, so the whole list is cleared, and this comes
            // before the rows are rebuilt from it.
            if (TutoFish) {
                g->AquaFish[0].clear();
                TutoFish = 0;
                ShowTank(0);
                SetAquaBtn();
            }
        }
        return;
    }
    // In phase 1 only the button of the first row leads on, and only from the last page.
    if (lastPage && g->TutoKind == kTutoChapter && g->TutoPhase == 1 && View.RowIndex(sender) == 0) {
        g->TutoPhase = 2;
        g->TutoOn = 0;
        CloseTutorial();
        ChosenRow = 0;
        Pop_FishSell(0);
    }
}

// ---- Children -----------------------------------------------------------------------------------

template <class P>
P* CAquarium::OpenChild(int tag) {
    // Busy stops the update, code 0 goes to KeptTargets, and SetCreate gives the popup the
    // notification name this scene observes. The caller gets null when no popup could be made and
    // must test for that before setting it up.
    Busy = 1;
    AquariumNotification(engine::StringValue::create("0"));
    P* popup = P::createScene();
    if (popup == nullptr) {
        // Nothing opened: the scene must not stay frozen.
        engine::writeLog("CAquarium: popup %d did not open", tag);
        AquariumNotification(engine::StringValue::create("1"));
        return nullptr;
    }
    popup->SetBKColor(CPopupFrame::Dim());
    popup->SetCreate(kNotiName, kOpenerId, tag);
    addChild(popup, CPopupFrame::kPopupZ, tag);
    return popup;
}

void CAquarium::Pop_Inven() {
    OpenChild<CPopupInven>(CPopupInven::kTag);
}

void CAquarium::Pop_FishSell(int row) {
    if (CPopupFishSell* popup = OpenChild<CPopupFishSell>(CPopupFishSell::kTag))
        popup->SetInit(View.GetShownTank(), row);
}

void CAquarium::Pop_LevelUP() {
    OpenChild<CPopupLevelUP>(CPopupLevelUP::kTag);
}

void CAquarium::Pop_AquaBuy(int tank) {
    if (CPopupAquaBuy* popup = OpenChild<CPopupAquaBuy>(CPopupAquaBuy::kTag)) popup->SetInit(tank);
}

void CAquarium::Pop_AllFishSell() {
    OpenChild<CPopupAllFishSell>(CPopupAllFishSell::kTag);
}

void CAquarium::Pop_Store(int kind) {
    // Both values are set first, because the store popup receives no arguments from here.
    G_Data()->StoreTab = kind;
    G_Data()->StoreJump = -1;
    OpenChild<CPopupStoreMain>(CPopupStoreMain::kTag);
}

// The text and the close kind are set after the box has joined the scene, and only when one was
// made.
void CAquarium::Pop_Noti(int textId, int closeKind) {
    if (CPopupNoti* box = OpenChild<CPopupNoti>(CPopupNoti::kTag)) {
        box->SetMessage(textId);
        box->SetCloseKind(closeKind);
    }
}

void CAquarium::Pop_TutoSkip(int chapter) {
    G_Data()->TutoKind = chapter;
    OpenChild<CPopupTutoSkip>(CPopupTutoSkip::kTag);
}

void CAquarium::Pop_TutoResult() {
    OpenChild<CPopupTutoResult>(CPopupTutoResult::kTag);
}
