/*
 * Runs the lobby screen as a small state machine driven by a timer. Each tick of update does the
 * first thing still due (loading data, notices, gifts, review, tutorial, ads) and mostly returns
 * after it, so one popup or request is started at a time. Busy stops the ticks while something is
 * open, and results come back as number codes to LobbyNotification, which clears it. Touches reach
 * Dispatch through the button table, or the tutorial while one is running. The progress of all
 * this lives in CGlobalData, which the popups and the network calls share.
 */
#include "scenes/CLobby.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/Log.h"
#include "engine/base/StringValue.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "inventory/CPopupInven.h"
#include "inventory/CPopupTutoResult.h"
#include "inventory/CPopupTutoSkip.h"
#include "network/CallNetwork.h"
#include "platform/Settings.h"
#include "platform/plugins/Ads.h"
#include "play/entry/CPopupSelMode.h"
#include "scenes/CPopupGameExit.h"
#include "scenes/CPopupGameOption.h"
#include "scenes/CPopupNoti.h"
#include "social/CPopupFriendMain.h"
#include "social/CPopupGiftRank.h"
#include "play/golf/CPopupGolfStart.h"
#include "social/CPopupRank.h"
#include "social/CPopupTouchOldRank.h"
#include "social/CPopupTouchRank.h"
#include "scenes/lobby/IMListener.h"
#include "events/CPopupAdReward.h"
#include "events/CPopupAttend.h"
#include "events/CPopupFirstGift.h"
#include "events/CPopupPreminumRoulette.h"
#include "events/CPopupQuest.h"
#include "shop/CPopupSelStore.h"
#include "social/CPopupCS.h"
#include "social/CPopupPost.h"
#include "social/CPopupReview.h"
#include "social/CPopupWebview.h"
#include "shop/CPopupStoreMain.h"

namespace {

using platform::plugins::Ads;

// The side columns slide between these two places.
const engine::Vec2 kPanelIn(0, 67);
// Only x differs between the two places, so a column moves 80 units sideways and keeps its height.
const engine::Vec2 kPanelOut(-80, 67);
constexpr float kPanelSlide = 0.1f;

void SetShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// A null parent gives a null result, so lookups can be nested and a missing panel ends in a null
// label that SetShown and SetNumber ignore.
engine::Node* ChildOf(engine::Node* node, const char* name) {
    return node ? node->childByName(name) : nullptr;
}

engine::DigitLabel* DigitsIn(engine::Node* node, const char* name) {
    return dynamic_cast<engine::DigitLabel*>(ChildOf(node, name));
}

void SetNumber(engine::DigitLabel* label, int value) {
    if (label) label->setText(std::to_string(value));
}

}  // namespace

// The position in this table is the button's index everywhere: in Buttons, in the wiring lists of
// First and in the cases of Dispatch. Moving or inserting a name shifts what the later buttons do,
// so all three have to change together.
const char* const CLobby::kButtonNames[kButtonCount] = {
    "Btn_Stfishing", "Btn_myfishing", "Btn_prfishing", "Btn_elfishing", "Btn_trapfishing", "Btn_BBfishing",
    "Btn_SPfishing", "Btn_Golf",      "Btn_Reefstorm", "Btn_roul",      "Btn_Aqua",        "Btn_Store",
    "Btn_QNA",       "Btn_Cou",       "Btn_Mail",      "Btn_Cal",       "Btn_Set",         "Btn_Quest",
    "Btn_Rank",      "Btn_add",       "Btn_Friend",    "Btn_cafe",      "Btn_shrimp",      "Btn_gold",
    "Btn_ticket",    "Btn_Pearl",     "Btn_panel1",    "Btn_panel2",    "Btn_LV",          "Btn_back",
};

CLobby* CLobby::create() {
    return engine::createObject<CLobby>();
}

CLobby* CLobby::createScene(engine::Scene* scene) {
    CLobby* layer = create();
    if (layer && scene) scene->addChild(layer);
    return layer;
}

// The observer is registered in init with this object and name; it is withdrawn here so that no
// later notification reaches a destroyed lobby.
CLobby::~CLobby() {
    engine::Notifications::instance().unobserve(this, kNotiName);
}

engine::Button* CLobby::GetButton(int index) const {
    return index >= 0 && index < kButtonCount ? Buttons[index] : nullptr;
}

// Chapters 1 and 2 have their own folder form. Chapter 1 with "TutoLayer1.csb" gives
// "Tutorial/Tutorial01_1.6/TutoLayer1.csb", while chapter 3 would give
// "Tutorial/Tutorial03/TutoLayer1.csb".
std::string CLobby::TutorialFile(int chapter, const std::string& name) {
    char folder[48];
    std::snprintf(folder, sizeof folder,
                  chapter == 1 || chapter == 2 ? "Tutorial/Tutorial%02d_1.6/" : "Tutorial/Tutorial%02d/",
                  chapter);
    return folder + name;
}

// ---- Set-up -------------------------------------------------------------------------------------

bool CLobby::init() {
    // Set-up is in two parts. This one loads the three layouts and wires only the fishing places;
    // the other buttons and the labels wait for First, which update calls once the lobby's data
    // has been loaded. A missing layout fails the whole set-up.
    if (!initColor(engine::Color4B(0, 0, 255, 0))) return false;
    setTouchInput(true);
    setTouchMode(engine::TouchMode::Single);
    setKeyInput(true);

    SceneRoot = BasicUtil.SCBAction(this, kSceneLayout, true);
    ButtonRoot = BasicUtil.SCBAction(this, kButtonLayout, true);
    CloudRoot = BasicUtil.SCBAction(this, kCloudLayout, true);
    if (SceneRoot == nullptr || ButtonRoot == nullptr || CloudRoot == nullptr) return false;

    const CBasicUtil::TouchListener listener = [this](engine::RefCounted* sender, engine::TouchStage type) {
        touch_MapSelect(sender, type);
    };
    for (int i = kStfishing; i <= kReefstorm; ++i)
        Buttons[i] = BasicUtil.KvButton(ButtonRoot, kButtonNames[i], listener);
    for (const char* name : {"Image_Close1", "Image_Close3", "Image_Close4"})
        SetShown(ChildOf(ButtonRoot, name), false);

    TutoNext = nullptr;
    // From here the result codes of popups and network calls arrive at LobbyNotification under
    // this name, the same one that CallNetwork and OpenPopup hand out.
    engine::Notifications::instance().observe(this, engine::handler(&CLobby::LobbyNotification), kNotiName);
    CGlobalData* data = G_Data();
    // Clearing this makes the first free tick of update ask for the lobby data again, on each new
    // lobby.
    data->LobbyLoaded = 0;
    schedule(engine::tickHandler(&CLobby::update), 0.01f);
    Busy = 0;
    Wired = 0;
    Updated = 0;
    Tutorial = nullptr;
    Banner = 0;
    // With 2 here, the answer to network kind 42 opens the ranking; with another value
    // LobbyNotification only sets it to 1.
    data->RankLoadState = 2;

    // Owned here: the plug-in forgets it when the lobby goes.
    AdListener = std::make_unique<IMListener>();
    Ads::instance().setListener(AdListener.get());
    return true;
}

// Called once from update, guarded by Wired. It wires the remaining buttons, places the side
// columns and finds the labels, then fills them through UpdateScore. A missing parent leaves its
// button null, which the code using Buttons checks for.
void CLobby::First() {
    const CBasicUtil::TouchListener listener = [this](engine::RefCounted* sender, engine::TouchStage type) {
        touch_MapSelect(sender, type);
    };
    auto wire = [&](engine::Node* parent, int index) {
        if (parent) Buttons[index] = BasicUtil.KvButton(parent, kButtonNames[index], listener);
    };
    wire(ButtonRoot, kLV);
    Panel1 = ChildOf(ButtonRoot, "Panel_1");
    Panel2 = ChildOf(ButtonRoot, "Panel_2");
    // These buttons sit inside the sliding columns, so the two panels must be found before their
    // buttons can be looked up.
    for (int index : {11, 10, 17, 9, 20}) wire(Panel1, index);
    for (int index : {15, 14, 12, 13, 16, 18}) wire(Panel2, index);
    for (int index : {int{kPanel1}, int{kPanel2}, 19, 21}) wire(ButtonRoot, index);
    const char* bars[4] = {"Image_shrimpbar", "Image_goldbar", "Image_ticketbar", "Image_Pearlbar"};
    // The bars follow the order of the table from index 22: shrimp 22, gold 23, ticket 24, pearl
    // 25. Changing one order without the other would look for a button in the wrong bar.
    for (int i = 0; i < 4; ++i) wire(ChildOf(ButtonRoot, bars[i]), 22 + i);
    wire(ButtonRoot, kBack);

    // Restores the column that was in view, without a slide. For panel 0 the first column stands
    // at x 0 and the second at x -80; any value other than 0 or 1 leaves the layout as it was
    // loaded.
    const int panel = G_Data()->LobbyPanel;
    if (panel == 0 || panel == 1) {
        SetShown(Buttons[kPanel1], panel == 0);
        SetShown(Buttons[kPanel2], panel == 1);
        if (Panel1) Panel1->setPosition(panel == 0 ? kPanelIn : kPanelOut);
        if (Panel2) Panel2->setPosition(panel == 0 ? kPanelOut : kPanelIn);
    }

    // The particle node has to be found before SetAdButton runs, or its effect would not follow
    // the button's state. The button starts off and is turned on only while fewer than 7 rewards
    // have been counted today.
    ParticleAds = dynamic_cast<engine::ParticleSystem*>(ChildOf(Buttons[19], "Particle_ads"));
    SetAdButton(false);
    if (G_Data()->AdRewardToday < 7) SetAdButton(true);

    engine::Node* level = Buttons[kLV];
    LabelLevel = DigitsIn(level, "ALabel_count");
    engine::Node* shrimp = ChildOf(ButtonRoot, "Image_shrimpbar");
    LabelShrimp = DigitsIn(shrimp, "ALabel_count2");
    LabelShrimpMax = DigitsIn(shrimp, "ALabel_count3");
    LabelGold = DigitsIn(ChildOf(ButtonRoot, "Image_goldbar"), "ALabel_count");
    LabelTicket = DigitsIn(ChildOf(ButtonRoot, "Image_ticketbar"), "ALabel_count");
    LabelPearl = DigitsIn(ChildOf(ButtonRoot, "Image_Pearlbar"), "ALabel_count");
    Text14 = dynamic_cast<engine::Label*>(ChildOf(shrimp, "Text_14"));
    ImageTimebar = dynamic_cast<engine::ImageView*>(ChildOf(ButtonRoot, "Image_timebar"));
    ImageTimebar2 = dynamic_cast<engine::ImageView*>(ChildOf(ButtonRoot, "Image_timebar2"));
    SetShown(ImageTimebar, false);
    SetShown(ImageTimebar2, false);
    UpdateScore();
}

// Keeps the effect and the button in step: on restarts the particles from the beginning, off stops
// and hides them and disables the button. Each half works without the other.
void CLobby::SetAdButton(bool on) {
    if (ParticleAds) {
        if (on) {
            ParticleAds->restart();
        } else {
            ParticleAds->stop();
        }
        ParticleAds->setVisible(on);
    }
    if (Buttons[19]) Buttons[19]->setEnabled(on);
}

// Copies the current amounts into the labels. It runs from First and again on every tick that gets
// past the popups, so a changed amount shows without a separate call. Without MyCats the level
// reads 1 and the shrimp maximum 0.
void CLobby::UpdateScore() {
    const CGlobalData* data = G_Data();
    SetNumber(LabelLevel, data->MyCats ? data->MyCats->GetLv() : 1);
    SetNumber(LabelShrimp, data->GetHoldItem(2001));
    SetNumber(LabelShrimpMax, data->MyCats ? data->MyCats->shrimpMax : 0);
    SetNumber(LabelGold, data->GetHoldItem(1001));
    SetNumber(LabelTicket, data->GetHoldItem(1141));
    SetNumber(LabelPearl, data->GetHoldItem(1002));
    for (int i = 0; i < 4; ++i) SetShown(ChildOf(Buttons[i], "Image_event"), false);
    SetShown(ChildOf(Buttons[20], "Image_new"), data->FriendBadge != 0);
}

// ---- The update ---------------------------------------------------------------------------------

void CLobby::update(float) {
    // Set even when the tick stops at Busy just below, since touch_MapSelect waits only for the
    // first tick and not for the data.
    Updated = 1;
    if (Busy) return;
    CGlobalData* data = G_Data();
    // Nothing below may run before the data is there. The request is made from here and the tick
    // ends; a later tick goes on once LobbyLoaded is no longer 0.
    if (data->LobbyLoaded == 0) {
        CallNetwork(5);
        return;
    }

    data->DayQuestCheck();
    // Worked out anew on each tick: cleared, then set if a quest in any of the three lists has
    // done equal to 1. The quest button's mark further down reads it.
    data->QuestComplete = 0;
    for (int list = 0; list < 3; ++list) {
        for (const auto& [idx, quest] : data->QuestData[list]) {
            if (quest.done == 1) data->QuestComplete = 1;
        }
    }

    if (!Wired) {
        Wired = 1;
        First();
    }

    if (data->NoticeShow == 1) {
        // The unsigned comparison also turns away a negative index, since -1 becomes a very large
        // number. While the index is below the count a notice opens; past the end, NoticeShow is
        // cleared and the same tick goes on.
        if (static_cast<unsigned>(data->NoticeIndex) < static_cast<unsigned>(data->NoticeCount())) {
            Pop_WebView();
            return;
        }
        data->NoticeShow = 0;
    }

    // State 1 asks the server, state 2 opens the popup. The state moves to 3 before the popup
    // opens, so the next free tick does not open it a second time. The first gift below follows
    // the same pattern.
    if (data->AttendState == 1) {
        CallNetwork(6);
        return;
    }
    if (data->AttendState == 2) {
        data->AttendState = 3;
        data->AttendFromButton = 0;
        Pop_Attend();
        return;
    }
    if (data->FirstGiftState == 1) {
        CallNetwork(7);
        return;
    }
    if (data->FirstGiftState == 2) {
        data->FirstGiftState = 3;
        Pop_FirstGift();
        return;
    }
    // The sixth play since the last review is the first to bring this up, as 5 is not yet more
    // than 5.
    if (data->ReviewDone == 0 && data->PlaysSinceReview > 5) {
        Pop_Review();
        return;
    }

    // The fishing places stay open; the second keeps what was saved.
    for (int place : {0, 2, 3, 4}) data->MapOpen[place] = 1;

    UpdateScore();
    SetShown(ImageTimebar, false);
    SetShown(ImageTimebar2, false);
    SetShown(ChildOf(Buttons[17], "Image_new"), data->QuestComplete == 1);
    SetShown(ChildOf(Buttons[14], "Image_new"), data->NewMail == 1);

    // The tutorial waits while the attendance state is 1, 2 or 3, so the two never compete for the
    // screen. TutorialStep returns true when it opened or requested something, which ends the
    // tick.
    if ((data->AttendState == 0 || data->AttendState == 4) && data->TutoKind != 0) {
        if (TutorialStep()) return;
    }
    // With a tutorial still in progress the attendance mark and the ads below are left out.
    if (data->TutoKind != 0) return;

    SetShown(ChildOf(Buttons[15], "Image_new"), data->AttendBadge == 1);
    // The flag is cleared first, so one request shows one full-screen ad at most. That tick skips
    // the banner, which gets its turn on a later one. Banner becomes 1 even for ad-free players,
    // so this branch runs once per lobby.
    if (data->ShowFullAd == 1) {
        data->ShowFullAd = 0;
        if (!data->AdFree) {
            Ads::instance().cache(Ads::kFullScreen);
            Ads::instance().show(Ads::kFullScreen);
        }
    } else if (Banner == 0) {
        Banner = 1;
        if (!data->AdFree) ShowBanner();
    }
}

// ---- Results ------------------------------------------------------------------------------------

void CLobby::LobbyNotification(engine::Object* value) {
    auto* text = dynamic_cast<engine::StringValue*>(value);
    const int code = text ? text->toInt() : 0;
    KeptTargets.OnResult(code);
    CGlobalData* data = G_Data();
    switch (code) {
        case 2:
            KeptTargets.PauseAll();
            break;
        // Codes 1 and 3 both free the lobby and bring the banner back. Code 1 leaves it hidden
        // during a tutorial; code 3 also sets the ad button again from today's count.
        case 1:
            Busy = 0;
            if (data->TutoKind == 0 && !data->AdFree) ShowBanner();
            break;
        case 3:
            Busy = 0;
            if (!data->AdFree) ShowBanner();
            SetAdButton(data->AdRewardToday != 7);
            break;
        // A network call has finished and NetKind tells which one. Busy is cleared first because
        // the popups opened here set it again; clearing it afterwards would let update run beneath
        // them.
        case 50:
            Busy = 0;
            switch (data->NetKind) {
                case 26:
                    data->SceneChange(4);
                    break;
                case 36:
                    Pop_TutoResult();
                    break;
                case 42:
                    // In state 2 the answer opens the ranking at once. Otherwise only the state is
                    // set to 1, and nothing opens.
                    if (data->RankLoadState == 2) {
                        Pop_Rank();
                    } else {
                        data->RankLoadState = 1;
                    }
                    break;
                case 109:
                    data->TouchRankRewarded = 1;
                    break;
                case 21:
                    Pop_Roulette();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Undoes what OpenPopup did before creating its child: held targets run again and update is free
// to go on.
void CLobby::ClosePopup() {
    KeptTargets.ResumeAll();
    Busy = 0;
}

void CLobby::ClosePopup(int) {
    ClosePopup();
}

// Describes this lobby to the shared network function. It gets the addresses of Busy and
// KeptTargets, so both must outlive the request. The leading :: picks the global function; without
// it the call would look for this member instead.
void CLobby::CallNetwork(int code) {
    NetOpener opener;
    opener.node = this;
    opener.name = kNotiName;
    opener.id = kOpenerId;
    opener.busy = &Busy;
    opener.paused = &KeptTargets;
    opener.pause = NetPause::Usual;
    ::CallNetwork(opener, code);
}

void CLobby::ShowBanner() {
    Ads::instance().show(Ads::kBanner);
}

void CLobby::HideBanner() {
    Ads::instance().hide(Ads::kBanner);
}

// ---- Touches and keys ---------------------------------------------------------------------------

bool CLobby::onTouchBegan(engine::Touch*, engine::InputEvent*) {
    // Claims the touch, so it does not pass on to layers beneath the lobby.
    return true;
}

void CLobby::onKeyReleased(engine::KeyCode key, engine::InputEvent*) {
    if (key != engine::KeyCode::Back && key != engine::KeyCode::Backspace) return;
    // The back key is ignored while a popup or request is active and during a tutorial, so the
    // exit popup cannot open over either.
    if (!Busy && G_Data()->TutoKind < 1) Pop_Exit();
}

void CLobby::touch_MapSelect(engine::RefCounted* sender, engine::TouchStage type) {
    // A tap that follows the title's at once would otherwise start a place before the lobby has
    // asked for its data.
    if (type != engine::TouchStage::Ended || !Updated) return;
    CGlobalData* data = G_Data();
    // During a tutorial the normal buttons do nothing. The touch goes to the tutorial while a page
    // is up, and is dropped between pages.
    if (data->TutoKind > 0) {
        if (data->TutoOn == 1) TutorialTouch(sender);
        return;
    }
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) return;
    const int tag = node->tag();
    // The sender is matched by tag against the wired buttons, and the table index of the match,
    // not the tag, goes to Dispatch. The tags must therefore differ, or one touch would run
    // several actions.
    for (int i = 0; i < kButtonCount; ++i) {
        if (Buttons[i] != nullptr && Buttons[i]->tag() == tag) Dispatch(i);
    }
}

void CLobby::Dispatch(int index) {
    CGlobalData* data = G_Data();
    // Stored before the switch, so the chosen place is already known when the popup or request
    // below starts. Touches on the other buttons leave the last choice as it was.
    if (index >= kStfishing && index <= kReefstorm) data->FishingKind = static_cast<short>(index);
    switch (index) {
        case 0:
        case 1:
        case 2:
        case 3:
            Pop_SelFishCatch();
            break;
        // This place opens no popup. Request 26 goes out, and LobbyNotification changes the scene
        // when code 50 comes back with that kind.
        case kTrapfishing:
            ++data->RecordFishery5;
            CallNetwork(26);
            if (!data->AdFree) HideBanner();
            break;
        case 5:
            Pop_SelPullKind();
            break;
        case kSPfishing:
            Pop_SelSpecial();
            break;
        case 7:
            Pop_GolfStart();
            break;
        case kReefstorm:
            Pop_SelReefstorm();
            break;
        // The box name and draw count are set before the request. The roulette popup opens only
        // when code 50 returns with kind 21.
        case kRoul:
            data->BoxKey = "roulette";
            data->BoxDrawCount = 1;
            CallNetwork(21);
            break;
        case 10:
            break;
        case 11:
            Pop_SelStore();
            break;
        case 12:
            Pop_CS();
            break;
        case 13:
            Pop_Coupon();
            break;
        case 14:
            Pop_Post();
            break;
        case 15:
            data->AttendFromButton = 1;
            Pop_Attend();
            break;
        case 16:
            Pop_Option();
            break;
        case 17:
            Pop_Quest();
            break;
        case 18:
            data->TouchRankPage = 0;
            Pop_TouchRank();
            break;
        case 19:
            Pop_AdReward();
            break;
        case 20:
            Pop_Friend();
            break;
        case 21:
            data->ExeOpenUrl(platform::Settings::instance().text("CommunityUrl"));
            break;
        // The four bars do not open the store in their own order: indexes 22, 23, 24 and 25 go to
        // tabs 0, 3, 1 and 2.
        case 22:
            Pop_Store(0);
            break;
        case 23:
            Pop_Store(3);
            break;
        case 24:
            Pop_Store(1);
            break;
        case 25:
            Pop_Store(2);
            break;
        case kPanel1:
            SlidePanels(true);
            break;
        case kPanel2:
            SlidePanels(false);
            break;
        case kLV:
            Pop_Inven();
            break;
        case kBack:
            Pop_Exit();
            break;
        default:
            break;
    }
}

// With second true the first column moves to x -80 and the second to x 0, both in 0.1 seconds, and
// the visible arrow button changes over, so the next touch slides them back.
void CLobby::SlidePanels(bool second) {
    SetShown(Buttons[kPanel1], !second);
    SetShown(Buttons[kPanel2], second);
    if (Panel1) Panel1->run(engine::MoveTo::create(kPanelSlide, second ? kPanelOut : kPanelIn));
    if (Panel2) Panel2->run(engine::MoveTo::create(kPanelSlide, second ? kPanelIn : kPanelOut));
}

// ---- Tutorial -----------------------------------------------------------------------------------

bool CLobby::TutorialStep() {
    // Starts the step due for the chapter and phase. While TutoOn is 1 a page is already up and
    // nothing starts. Chapter 1 goes from phase 0 to 1 here, and TutorialTouch takes it to 2;
    // phase 3 opens the first gift and phase 4 sends request 36. Chapter 2 sends the same request
    // at phase 23.
    CGlobalData* data = G_Data();
    if (data->TutoOn == 1) return false;
    const int chapter = data->TutoKind;
    const int phase = data->TutoPhase;
    if ((chapter == 1 || chapter == 2) && phase == 0) {
        // The phase is raised before Pop_Tutorial, which builds the file name from it: phase 1
        // loads "TutoLayer1.csb".
        data->TutoPhase = 1;
        Pop_Tutorial();
        data->TutoOn = 1;
        return true;
    }
    if (chapter == 1 && phase == 3) {
        Pop_FirstGift();
        return true;
    }
    if ((chapter == 1 && phase == 4) || (chapter == 2 && phase == 23)) {
        CallNetwork(36);
        return true;
    }
    if (chapter == 2 && phase == 22) {
        Pop_Tutorial();
        data->TutoOn = 1;
        return true;
    }
    return false;
}

void CLobby::Pop_Tutorial() {
    HideBanner();
    CGlobalData* data = G_Data();
    const std::string file =
        TutorialFile(data->TutoKind, "TutoLayer" + std::to_string(data->TutoPhase) + ".csb");
    // An earlier page is emptied before the pointer is replaced, as it could not be reached
    // afterwards.
    if (Tutorial) CloseTutorial();
    Tutorial = BasicUtil.GetSCB(this, file);
    data->TutoStep = 0;
    data->TutoStepMax = 0;
    if (Tutorial == nullptr) return;
    BasicUtil.LayerTextChange(Tutorial);  // the pages in the player's language
    TutoTimeline = BasicUtil.GetSCBTimeline(file);
    if (TutoTimeline) {
        Tutorial->runTimeline(TutoTimeline);
        TutoTimeline->playAnimation("tuto1", true);
        // The page count is the number of animations in the timeline, named "tuto1", "tuto2" and
        // so on. Without a timeline it stays 0 and Next does nothing.
        data->TutoStepMax = TutoTimeline->animationCount();
    }
    TutoNext = BasicUtil.KvButton(
        Tutorial, "Btn_Next",
        [this](engine::RefCounted* sender, engine::TouchStage type) { touch_MapSelect(sender, type); });
}

void CLobby::TutorialTouch(engine::RefCounted* sender) {
    CGlobalData* data = G_Data();
    // TutoStep counts from 0 and the animations from 1. With 3 pages in chapter 2, phase 22, Next
    // plays "tuto2", then "tuto3"; the third touch raises the step to 3, equal to the count, and
    // closes the tutorial with phase 23. In another phase that third touch changes nothing.
    if (TutoNext != nullptr && sender == TutoNext && data->TutoStep < data->TutoStepMax) {
        // The last page stays until its own button is touched; only the closing phase's Next ends it.
        const bool lastPage = data->TutoStep >= data->TutoStepMax - 1;
        const bool nextEnds = data->TutoKind == 2 && data->TutoPhase == 22;
        if (!lastPage) {
            ++data->TutoStep;
            if (TutoTimeline) TutoTimeline->playAnimation("tuto" + std::to_string(data->TutoStep + 1), true);
        } else if (nextEnds) {
            ++data->TutoStep;
        }
        if (nextEnds && data->TutoStep == data->TutoStepMax) {
            data->TutoPhase = 23;
            data->TutoOn = 0;
            CloseTutorial();
            return;
        }
    }
    // Chapter 1's first phase ends only on its last page and only by the level button, which then
    // opens the inventory. The page is closed first, so that it does not stay with the popup.
    if (data->TutoStep == data->TutoStepMax - 1 && data->TutoKind == 1 && data->TutoPhase == 1 &&
        Buttons[kLV] != nullptr && sender == Buttons[kLV]) {
        data->TutoPhase = 2;
        data->TutoOn = 0;
        CloseTutorial();
        Pop_Inven();
    }
}

void CLobby::CloseTutorial() {
    if (Tutorial) {
        Tutorial->stopActionsAndTimeline();
        Tutorial->removeAllChildren(true);
    }
    // The button and timeline belong to the page just emptied. Clearing all three pointers keeps
    // later touches and Pop_Tutorial from using them.
    Tutorial = nullptr;
    TutoTimeline = nullptr;
    TutoNext = nullptr;
}

// ---- Openers ------------------------------------------------------------------------------------

template <class P>
P* CLobby::OpenPopup(int tag, BannerRule banner, int alpha, const std::function<void(P*)>& setup) {
    // Always hides the banner for everyone, Hide only for players who are not ad-free, and Keep
    // leaves it alone.
    if (banner == BannerRule::Always || (banner == BannerRule::Hide && !G_Data()->AdFree)) HideBanner();
    // Busy and code 0 come before the popup is created, so what the lobby has running is dealt
    // with first and the new popup's own actions are not caught up in it.
    Busy = 1;
    LobbyNotification(engine::StringValue::create("0"));
    P* popup = P::createScene();
    if (popup == nullptr) {
        // Nothing opened: the lobby must not stay frozen.
        engine::writeLog("CLobby: popup %d did not open", tag);
        ClosePopup();
        return nullptr;
    }
    popup->SetBKColor(CPopupFrame::Dim(alpha));
    popup->SetCreate(kNotiName, kOpenerId, tag);
    // The setup runs before the popup joins the lobby, so its contents, such as the message id
    // from Pop_Noti, are in place when it is added.
    if (setup) setup(popup);
    addChild(popup, CPopupFrame::kPopupZ, tag);
    return popup;
}

void CLobby::Pop_Exit() {
    OpenPopup<CPopupGameExit>(CPopupGameExit::kTag, BannerRule::Keep);
}

void CLobby::Pop_Option() {
    OpenPopup<CPopupGameOption>(CPopupGameOption::kTag, BannerRule::Keep);
}

void CLobby::Pop_CS() {
    OpenPopup<CPopupCS>(CPopupCS::kTag, BannerRule::Keep);
}

void CLobby::Pop_Preparing() {
    Pop_Noti(1047);
}

void CLobby::Pop_Noti(int id) {
    OpenPopup<CPopupNoti>(10027, BannerRule::Keep, 180, [id](CPopupNoti* box) { box->SetMessage(id); });
}

void CLobby::Pop_Roulette() {
    OpenPopup<CPopupPreminumRoulette>(CPopupPreminumRoulette::kTag, BannerRule::Hide);
}

void CLobby::Pop_Attend() {
    OpenPopup<CPopupAttend>(CPopupAttend::kTag, BannerRule::Hide);
}

void CLobby::Pop_FirstGift() {
    OpenPopup<CPopupFirstGift>(CPopupFirstGift::kTag, BannerRule::Hide);
}

void CLobby::Pop_Store(int kind) {
    // The tab and jump are written before the popup is created, so they are already set while it
    // builds itself. The jump is reset to -1 to drop a value left from an earlier visit.
    G_Data()->StoreTab = kind;
    G_Data()->StoreJump = -1;
    OpenPopup<CPopupStoreMain>(CPopupStoreMain::kTag, BannerRule::Hide);
}

void CLobby::Pop_SelStore() {
    G_Data()->StoreTab = 0;
    // Alpha 0 leaves the lobby undimmed behind this popup.
    OpenPopup<CPopupSelStore>(CPopupSelStore::kTag, BannerRule::Hide, 0);
}

void CLobby::Pop_Post() {
    OpenPopup<CPopupPost>(CPopupPost::kTag, BannerRule::Keep);
}

void CLobby::Pop_Quest() {
    OpenPopup<CPopupQuest>(CPopupQuest::kTag, BannerRule::Hide);
}

void CLobby::Pop_Inven() {
    OpenPopup<CPopupInven>(CPopupInven::kTag, BannerRule::Hide);
}

void CLobby::Pop_Rank() {
    OpenPopup<CPopupRank>(CPopupRank::kTag, BannerRule::Hide);
}

void CLobby::Pop_WebView() {
    OpenPopup<CPopupWebview>(CPopupWebview::kTag, BannerRule::Hide);
}

void CLobby::Pop_AdReward() {
    OpenPopup<CPopupAdReward>(CPopupAdReward::kTag, BannerRule::Hide);
}

void CLobby::Pop_Friend() {
    OpenPopup<CPopupFriendMain>(CPopupFriendMain::kTag, BannerRule::Hide);
}

void CLobby::Pop_Review() {
    OpenPopup<CPopupReview>(CPopupReview::kTag, BannerRule::Hide);
}

void CLobby::Pop_GiftRank() {
    OpenPopup<CPopupGiftRank>(CPopupGiftRank::kTag, BannerRule::Hide);
}

void CLobby::Pop_SelPullKind() {
    OpenPopup<CPopupSelBomb>(CPopupSelBomb::kTag, BannerRule::Hide);
}

void CLobby::Pop_GolfStart() {
    OpenPopup<CPopupGolfStart>(CPopupGolfStart::kTag, BannerRule::Hide);
}

void CLobby::Pop_TouchRank() {
    OpenPopup<CPopupTouchRank>(CPopupTouchRank::kTag, BannerRule::Hide);
}

void CLobby::Pop_OldTouchRank() {
    OpenPopup<CPopupTouchOldRank>(CPopupTouchOldRank::kTag, BannerRule::Hide);
}

void CLobby::Pop_SelReefstorm() {
    OpenPopup<CPopupSelAttack>(CPopupSelAttack::kTag, BannerRule::Hide);
}

void CLobby::Pop_SelFishCatch() {
    OpenPopup<CPopupSelCatch>(CPopupSelCatch::kTag, BannerRule::Hide);
}

void CLobby::Pop_TutoSkip(int chapter) {
    // Setting the chapter also switches the lobby into tutorial mode: update and touch_MapSelect
    // both test TutoKind.
    G_Data()->TutoKind = chapter;
    OpenPopup<CPopupTutoSkip>(CPopupTutoSkip::kTag, BannerRule::Always);
}

void CLobby::Pop_TutoResult() {
    OpenPopup<CPopupTutoResult>(CPopupTutoResult::kTag, BannerRule::Keep);
}
