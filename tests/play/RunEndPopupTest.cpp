/*
 * Opens the popups that end a run (the stage and final results, the bonus wheel, the double-up
 * card table) on a play scene and checks what they show and how they answer touches, keys and
 * time. No server takes part: each test writes fish, figures, wheel rows or cards into the shared
 * game data `g` first, because the popups read them while they are built. A server's answer is
 * played by filling `g` again and calling the popup's own handler. After that `advance` moves the
 * clock, and the checks read both the widgets and the values the popups wrote back into `g`.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "play/result/CPopupClearLH.h"
#include "play/result/CPopupClearLHWin.h"
#include "play/result/CPopupClearRoulette.h"
#include "play/result/CPopupLastResult.h"
#include "play/result/CPopupStageResult.h"
#include "tests/play/PlayFixture.h"

namespace play_test {
namespace {

// The popups hang on the scene held in `play`. The pointer is borrowed: nothing here deletes it,
// and popups taken off by hand go through removeFromParent.
class RunEndPopup : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The texts and fish names of one language.
        g->LanguageCode = "en";
        // Code and index are both set ahead of the two loads. Later tests look for English words
        // such as "3rd" in the loaded texts.
        g->LanguageIdx = 1;
        g->Load_Language();
        g->Load_FishDataString();
        play = Playing(2);
        // A fatal failure in SetUp keeps the test body from running, so the tests use `play`
        // without checking it again.
        ASSERT_NE(play, nullptr);
    }
    // A stage's fish: n fish of the table, the grades in turn from the list.
    void StageFish(int n, std::vector<int> grades, int count = -1) {
        // Clearing first lets one test call this again and again with different numbers of fish.
        // It has to run before the popup opens, since the grid is filled on opening.
        g->ResultFish.clear();
        for (int i = 0; i < n; ++i) {
            // The list wraps round: with {1, 2, 3} the fourth fish has grade 1 again. The list
            // must not be empty when n is above 0, as the remainder would then divide by zero.
            const int grade = grades[static_cast<std::size_t>(i) % grades.size()];
            // Takes the first fish of the table with that grade, so equal grades give the same
            // fish. A grade the table does not have leaves its key unfilled, and the result then
            // holds fewer than n fish.
            for (const auto& [code, fish] : g->FishData) {
                if (fish.grade != grade) continue;
                // Keys start at 1 while the grid's cells start at 0, so cell i shows the fish
                // under key i + 1.
                g->ResultFish[i + 1] = fish;
                break;
            }
        }
        // A negative count, the default, stands for n; 0 is kept as a real count.
        g->RunCatchCount = count < 0 ? n : count;
    }
    // The path starts at the given node itself, not at a popup's layout root. The result is null
    // when the path leads nowhere or to another kind of widget.
    engine::Label* LabelIn(engine::Node* node, const std::string& path) {
        return dynamic_cast<engine::Label*>(engine::testing::Harness::find(node, path));
    }
    // A label's text by its path below a popup's layout root.
    std::string TextOf(engine::Node* popup, const std::string& path) {
        // Figures may be drawn by either of two unrelated label classes, so both are tried. A
        // wrong path is recorded as a failure that does not stop the test, and the empty text lets
        // the comparison after it run on.
        engine::Node* found = In(popup, path);
        if (auto* label = dynamic_cast<engine::Label*>(found)) return label->text();
        if (auto* digits = dynamic_cast<engine::DigitLabel*>(found)) return digits->text();
        ADD_FAILURE() << "no label " << path;
        return "";
    }
    // A sprite tells only the texture region it draws, not the name of its picture, so tests
    // compare regions. The frame must already be loaded, because the result of the search is used
    // at once.
    static const engine::Rect& Region(const char* frame) {
        return engine::SpriteFrames::instance().find(frame)->region();
    }

    CPlayScene* play = nullptr;
};

// The grid of the four popups that have one: five cells a row from the top, the container at
// least the popup's height, and each twin's first column.
TEST_F(RunEndPopup, TheFishGridHasARowForEveryFiveFishBegunAndEachTwinsOwnPlaces) {
    // The opening is kept as a function because every fish count needs a fresh popup, built after
    // its fish are set. `cells` is the number of slots the twin's grid has.
    struct Twin {
        const char* name;
        std::function<CRunEndPopup*()> open;
        float firstX;
        float minHeight;
        int cells;
    } twins[] = {
        {"Bomb final", [this] { return CPopupLastResult::OpenOn(*play, kBombLastResult); }, 85, 240, 100},
        {"Reefstorm final", [this] { return CPopupLastResult::OpenOn(*play, kReefstormLastResult); }, 85, 240,
         50},
        {"Bomb stage", [this] { return CPopupStageResult::OpenOn(*play, kBombResult); }, 75, 290, 100},
        {"Reefstorm stage", [this] { return CPopupStageResult::OpenOn(*play, kReefstormResult); }, 75, 290,
         50},
    };
    // Rows are 96 high and a begun row counts whole: 11 fish need three rows, 3 * 96 = 288, and 16
    // need four, 384. Ten fish need only 192, less than either twin's least height, hence the 0.
    struct Fish {
        int n;
        int shown;
        float height;  // 0: the twin's least height
    } counts[] = {{0, 0, 0}, {1, 1, 0}, {5, 5, 0}, {10, 10, 0}, {11, 11, 288}, {16, 16, 384}, {60, 60, 1152}};
    for (const Twin& twin : twins) {
        for (const Fish& f : counts) {
            SCOPED_TRACE(testing::Message() << twin.name << " with " << f.n << " fish");
            StageFish(f.n, {1, 2, 3});
            CRunEndPopup* popup = twin.open();
            ASSERT_NE(popup, nullptr);
            // The grid is reached through the concrete class, one of two. The reference points
            // into the popup, so it must not be used once the popup has been removed at the end of
            // the round.
            const CResultFishGrid& grid = dynamic_cast<CPopupLastResult*>(popup)
                                              ? dynamic_cast<CPopupLastResult*>(popup)->GetGrid()
                                              : dynamic_cast<CPopupStageResult*>(popup)->GetGrid();
            // Beyond its slots a grid shows as many fish as it has slots.
            const int shown = f.n > twin.cells ? twin.cells : f.n;
            // Adding 4 before the whole-number division rounds up to full rows. 60 fish in a twin
            // of 50 slots are cut to 50, giving (50 + 4) / 5 = 10 rows and a height of 960; a twin
            // of 100 slots keeps the 1152 of the table.
            const float height = f.n > twin.cells ? 96.0f * static_cast<float>((twin.cells + 4) / 5)
                                                  : (f.height > 0 ? f.height : twin.minHeight);
            ASSERT_NE(grid.GetContainer(), nullptr);
            EXPECT_EQ(grid.GetContainer()->size().height, std::max(height, twin.minHeight));
            EXPECT_EQ(grid.GetContainer()->size().width, 750);
            EXPECT_EQ(static_cast<int>(grid.GetContainer()->childCount()), shown);
            // The vector has one entry per slot however few fish there are, so its size says
            // nothing about how many cells stand in the container.
            EXPECT_EQ(static_cast<int>(grid.GetCells().size()), twin.cells);
            EXPECT_FALSE(grid.GetTemplate()->isVisible());
            const float h = grid.GetContainer()->size().height;
            // Steps of four reach all five columns when there are enough fish: cells 0, 4, 8, 12
            // and 16 lie in columns 0, 4, 3, 2 and 1.
            for (int i = 0; i < shown; i += 4) {
                engine::Button* cell = grid.GetCells()[static_cast<std::size_t>(i)];
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->position().x, static_cast<float>(i % 5) * 146 + twin.firstX) << i;
                // Heights count up from the bottom, so rows are measured down from the container's
                // top to the middle of the cell. With 11 fish, cell 8 is in the second row: 288 -
                // 96 - 48 = 144.
                EXPECT_EQ(cell->position().y, h - static_cast<float>(i / 5) * 96 - 48) << i;
                EXPECT_EQ(cell->tag(), 3000 + i);
                EXPECT_TRUE(cell->isVisible());
            }
            // The list opens at its top: the first row shows at the top of the view.
            EXPECT_EQ(grid.GetScrollView()->inner()->position().y,
                      grid.GetScrollView()->size().height - grid.GetScrollView()->innerSize().height);
            // The popup is taken off directly instead of being closed by its button, so the test
            // sends the scene its notification itself before the next popup opens.
            popup->removeFromParent(true);
            play->PlayNotification(1);
        }
    }
}

// A cell shows its fish's name, picture and grade; grades 6, 7 and 9 sparkle; grades 8 and 9 have
// no grade picture.
TEST_F(RunEndPopup, ACellShowsItsFishAndTheRareOnesSparkle) {
    // One fish per grade, in the same order as the cases below, so index i means the same thing in
    // both.
    StageFish(5, {1, 6, 7, 8, 9});
    CPopupLastResult* popup = CPopupLastResult::OpenOn(*play, kBombLastResult);
    ASSERT_NE(popup, nullptr);
    const CResultFishGrid& grid = popup->GetGrid();
    struct Case {
        int grade;
        bool rank;
        bool sparkle;
    } cases[] = {{1, true, false}, {6, true, true}, {7, true, true}, {8, false, false}, {9, false, true}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(testing::Message() << "grade " << cases[i].grade);
        const tagFishData& fish = g->ResultFish[i + 1];
        // Makes sure the table had a fish of this grade; otherwise the checks below would describe
        // an unfilled entry.
        ASSERT_EQ(fish.grade, cases[i].grade);
        engine::Node* face = grid.GetCells()[static_cast<std::size_t>(i)]->childByName("Image_btn");
        EXPECT_EQ(LabelIn(face, "Label_fish")->text(), g->FishData[fish.code].name);
        EXPECT_FALSE(g->FishData[fish.code].name.empty());
        char frame[64];
        // The picture number is padded to two digits, so 7 gives fish_big07.png.
        std::snprintf(frame, sizeof frame, "GamePlay/FishBig/fish_big%02d.png", fish.imageNum);
        EXPECT_EQ(dynamic_cast<engine::ImageView*>(face->childByName("Image_Fish"))->picture().name, frame);
        auto* rank = dynamic_cast<engine::ImageView*>(face->childByName("Image_Rank"));
        EXPECT_EQ(rank->isVisible(), cases[i].rank);
        // A hidden grade picture is not asked for its name: for grades 8 and 9 only the hiding
        // matters.
        if (cases[i].rank) {
            EXPECT_EQ(rank->picture().name,
                      "GamePlay/ResultSub/grade" + std::to_string(cases[i].grade) + ".png");
        }
        // The sparkles run parallel to the cells, with null for a fish that has none.
        engine::ParticleSystem* sparkle = grid.GetSparkles()[static_cast<std::size_t>(i)];
        EXPECT_EQ(sparkle != nullptr, cases[i].sparkle);
        if (sparkle != nullptr) {
            // As a child of the cell the sparkle scrolls along with it, and its position counts in
            // the cell's own coordinates.
            EXPECT_EQ(sparkle->parent(), grid.GetCells()[static_cast<std::size_t>(i)]);
            EXPECT_EQ(sparkle->position(), engine::Vec2(87, 55));
        }
    }
}

// A fish missing from the table keeps the name it came with.
TEST_F(RunEndPopup, AFishMissingFromTheTableKeepsItsOwnName) {
    tagFishData stray;
    stray.code = 424242;
    stray.grade = 2;
    stray.name = "Stray";
    // StageFish can only pick fish from the table, so this one is entered by hand, and the catch
    // count with it.
    g->ResultFish = {{1, stray}};
    g->RunCatchCount = 1;
    CPopupStageResult* popup = CPopupStageResult::OpenOn(*play, kReefstormResult);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LabelIn(popup->GetGrid().GetCells()[0], "Image_btn/Label_fish")->text(), "Stray");
}

// A finger on a cell that drags the list cancels the press; a tap presses and releases nothing:
// both leave the cell at its scale, and nothing else happens.
TEST_F(RunEndPopup, DraggingTheGridCancelsAPressedCellAndATapDoesNothing) {
    // Twenty fish make four rows, 384 high against this popup's least height of 290, which gives
    // the list something to scroll.
    StageFish(20, {2, 3});
    CPopupStageResult* popup = CPopupStageResult::OpenOn(*play, kBombResult);
    ASSERT_NE(popup, nullptr);
    advance(0.3);
    ASSERT_EQ(popup->IsBusy(), 0);
    // A cell of the top rows, which the view shows.
    engine::Button* cell = popup->GetGrid().GetCells()[6];
    // The world position is read while the list is at rest. The moves below are all measured from
    // this point.
    const engine::Vec2 at = cell->parent()->toWorld(cell->position());
    const float innerY = popup->GetGrid().GetScrollView()->inner()->position().y;

    // Small moves stay a press; the list moves with the finger all the while.
    input().touchDown(1, at.x, at.y);
    EXPECT_TRUE(cell->isHighlighted());
    EXPECT_EQ(popup->GetGrid().GetPressedIndex(), 6);
    input().touchMove(1, at.x, at.y + 8);
    EXPECT_TRUE(cell->isHighlighted());
    // The press survives a move of 8 and is gone at 30; the test leaves open where between the two
    // the limit lies.
    input().touchMove(1, at.x, at.y + 30);
    EXPECT_FALSE(cell->isHighlighted());
    // 0.8 is the cell's scale at rest, so a cancelled press must not leave it enlarged or shrunk.
    EXPECT_FLOAT_EQ(cell->scaleX(), 0.8f);
    EXPECT_NE(popup->GetGrid().GetScrollView()->inner()->position().y, innerY);
    input().touchUp(1, at.x, at.y + 30);
    advance(0.1);
    EXPECT_FLOAT_EQ(cell->scaleX(), 0.8f);

    // The drag has moved the list, so the cell's place is worked out again; a tap at the old point
    // could land on another cell.
    const engine::Vec2 now = cell->parent()->toWorld(cell->position());
    tap(now.x, now.y);
    advance(0.3);
    EXPECT_FLOAT_EQ(cell->scaleX(), 0.8f);
    // The popup still stands, is not closing and the game state is unchanged: the tap on the cell
    // had no consequence.
    EXPECT_EQ(play->childByTag(kBombResult.tag), popup);
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_EQ(g->GameState, 2);
}

// What tells the twins apart, as the scenes open them.
TEST_F(RunEndPopup, EachTwinHasItsOwnValues) {
    // The expected values are written out rather than read from the family, so that a changed
    // family value shows up as a failure. `grades` marks the result that counts catches per grade
    // and has neither fish grid nor gold panel.
    struct Last {
        const LastResultFamily& family;
        const char* cls;
        int tag;
        const char* channel;
        int openerId;
        int prizes[4];
        const char* prefix;
        bool grades;
    } lasts[] = {
        {kCatchResult,
         "CPopupCatchResult",
         10097,
         "PopupCatchResultNoti",
         91,
         {500, 1000, 2500, 5000},
         "Bar",
         true},
        {kBombLastResult,
         "CPopupBombLastResult",
         10102,
         "PopupBombLastResultNoti",
         85,
         {1000, 2000, 5000, 10000},
         "Att",
         false},
        {kReefstormLastResult,
         "CPopupReefstormLastResult",
         10092,
         "PopupReefstormLastResultNoti",
         85,
         {1000, 2000, 5000, 10000},
         "Att",
         false},
    };
    StageFish(3, {1});
    for (const Last& c : lasts) {
        // Mode -1 stands for no mode chosen, while 0 to 3 pick one of the four prizes.
        for (int mode = -1; mode <= 3; ++mode) {
            SCOPED_TRACE(testing::Message() << c.cls << " mode " << mode);
            g->PlayMode = mode;
            CPopupLastResult* popup = CPopupLastResult::OpenOn(*play, c.family);
            ASSERT_NE(popup, nullptr);
            EXPECT_STREQ(popup->typeName(), c.cls);
            EXPECT_EQ(play->childByTag(c.tag), popup);
            EXPECT_EQ(popup->GetOpenerName(), "GamePlayNoti");
            EXPECT_EQ(popup->GetNotiName(), c.channel);
            EXPECT_EQ(c.family.openerId, c.openerId);
            EXPECT_STREQ(c.family.boxPrefix, c.prefix);
            // A grid that was not built has a null container, which is how the grade-counting
            // result is told from the other two.
            EXPECT_EQ(popup->GetGrid().GetContainer() == nullptr, c.grades);
            EXPECT_EQ(In(popup, "Panel_gold") != nullptr, !c.grades);
            // The box prize as the layout has it outside the four rows.
            const std::string shown = TextOf(popup, "Image_base/Label_count");
            // The test for a negative mode comes first because -1 would index before the array.
            // Catch in mode 2 shows "2500"; in mode -1 every twin shows "0".
            EXPECT_EQ(shown, mode < 0 ? "0" : std::to_string(c.prizes[mode]));
            // OK is still hidden right after opening, so the result cannot be left at this moment.
            EXPECT_FALSE(popup->GetOkButton()->isVisible());
            popup->removeFromParent(true);
            play->PlayNotification(1);
        }
    }
    struct Stage {
        const StageResultFamily& family;
        const char* cls;
        int tag;
        const char* channel;
    } stages[] = {
        {kBombResult, "CPopupBombResult", 10101, "PopupBombResultNoti"},
        {kReefstormResult, "CPopupReefstormResult", 10091, "PopupReefstormResultNoti"},
    };
    for (const Stage& c : stages) {
        SCOPED_TRACE(c.cls);
        CPopupStageResult* popup = CPopupStageResult::OpenOn(*play, c.family);
        ASSERT_NE(popup, nullptr);
        EXPECT_STREQ(popup->typeName(), c.cls);
        EXPECT_EQ(play->childByTag(c.tag), popup);
        EXPECT_EQ(popup->GetNotiName(), c.channel);
        EXPECT_EQ(c.family.openerId, 84);
        popup->removeFromParent(true);
        play->PlayNotification(1);
    }
}

// The figures of the run: Catch counts distinct fish per grade; the stage modes split the gold.
TEST_F(RunEndPopup, TheResultsShowTheRunsFigures) {
    // These four totals are written through Encrypt, as the popups expect to read them, while
    // CatchGold and BonusGold below are plain numbers.
    g->Encrypt->SetValue(&g->RunScore, 12345);
    g->Encrypt->SetValue(&g->RunExp, 67);
    g->Encrypt->SetValue(&g->RunGold, 1530);
    g->Encrypt->SetValue(&g->RunGp, 9);
    // The maps hold fish code and number caught. Two codes with 3 and 1 catches count as "2", not
    // 4; the single code of the last grade counts as "1" although it was caught twice.
    g->GradeCatch[0] = {{1001, 3}, {1002, 1}};
    g->GradeCatch[6] = {{7001, 2}};
    g->BonusCount = 4;
    g->CatchGold = 400;
    g->BonusGold = 130;
    g->PlayMode = 1;
    CPopupLastResult* catchResult = CPopupLastResult::OpenOn(*play, kCatchResult);
    ASSERT_NE(catchResult, nullptr);
    EXPECT_EQ(TextOf(catchResult, "Image_base/Image_data/Label_Score"), "12345");
    EXPECT_EQ(TextOf(catchResult, "Image_base/Image_data/Label_Exp"), "67");
    EXPECT_EQ(TextOf(catchResult, "Image_base/Image_data/Label_Gold"), "1530");
    EXPECT_EQ(TextOf(catchResult, "Image_base/Image_data/Label_Gp"), "9");
    const char* counts[] = {"2", "0", "0", "0", "0", "0", "1"};
    const char* names[] = {"Label_DCount", "Label_CCount",  "Label_BCount",  "Label_ACount",
                           "Label_SCount", "Label_SSCount", "Label_SSSCount"};
    for (int grade = 0; grade < 7; ++grade)
        EXPECT_EQ(TextOf(catchResult, std::string("Image_base/") + names[grade]), counts[grade])
            << names[grade];
    EXPECT_EQ(TextOf(catchResult, "Image_base/Label_Bonus"), "4");
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(In(catchResult, "Image_base/Image_i"))->picture().name,
              "Store/g.png");
    catchResult->removeFromParent(true);
    play->PlayNotification(1);

    StageFish(2, {1});
    CPopupStageResult* stage = CPopupStageResult::OpenOn(*play, kBombResult);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(TextOf(stage, "Panel_gold/Label_CatchG"), "400");
    EXPECT_EQ(TextOf(stage, "Panel_gold/Label_BounsG"), "130");
    // The total is the stage's own gold, 400 + 130 = 530. The run's gold stays at 1530 and appears
    // separately in the data panel.
    EXPECT_EQ(TextOf(stage, "Panel_gold/Label_TotalG"), "530");
    EXPECT_EQ(TextOf(stage, "Image_base/Image_data/Label_Gold"), "1530");
}

// The stage result: OK answers "3" (the stand-in plays the next stage), the back key does nothing
// during the pop-in and gives the run up after it.
TEST_F(RunEndPopup, TheStageResultGoesOnOrGivesTheRunUp) {
    // This test needs a scene in state 6, so it opens its own and leaves the fixture's `play`
    // alone.
    CPlayScene* bomb = Playing(6);
    ASSERT_NE(bomb, nullptr);
    // The first of three stages, so that OK has a next stage to go to.
    g->StageIndex = 0;
    g->StageCount = 3;
    StageFish(3, {1});
    CPopupStageResult* popup = CPopupStageResult::OpenOn(*bomb, kBombResult);
    ASSERT_NE(popup, nullptr);
    key(engine::KeyCode::Back);
    EXPECT_EQ(g->GameState, 6);
    // Lets the pop-in end; before that the popup does not react, as the back key has just shown.
    advance(0.3);
    TapOn(popup->GetOkButton());
    advance(0.3);
    EXPECT_EQ(bomb->childByTag(kBombResult.tag), nullptr);
    // The next stage comes in behind its start banner.
    EXPECT_TRUE(bomb->GetStartBanner()->isVisible());
    // The scene does not run while the banner stands. Running turns to 1 only after it has gone.
    advance(2.6);
    EXPECT_EQ(bomb->Running, 1);

    popup = CPopupStageResult::OpenOn(*bomb, kBombResult);
    ASSERT_NE(popup, nullptr);
    advance(0.3);
    // Set to 0 first so that the 1 found afterwards can only come from giving the run up.
    g->ShowFullAd = 0;
    key(engine::KeyCode::Back);
    EXPECT_EQ(g->GameState, 1);
    EXPECT_EQ(g->ShowFullAd, 1);
}

// Wherever the draw lands, the wheel turns eight turns less a slot's share and stops with that
// slot's prize under the pointer at the top.
TEST_F(RunEndPopup, TheWheelStopsWithTheDrawnSlotUnderThePointer) {
    // Three rows carry item 1001 and differ only in their count, so the winning slot must be found
    // by item and count together. Matching the item alone could not tell slots 0, 1 and 4 apart.
    const int slots[5][2] = {{1001, 100}, {1001, 300}, {1141, 1}, {1002, 1}, {1001, 1000}};
    for (int win = 0; win < 5; ++win) {
        SCOPED_TRACE(testing::Message() << "slot " << win);
        for (int i = 0; i < 5; ++i) {
            g->WheelSlots[i][0] = slots[i][0];
            g->WheelSlots[i][1] = slots[i][1];
        }
        g->WheelSlotCount = 5;
        g->BoxReplyCount = 5;
        auto* wheel = dynamic_cast<CPopupClearRoulette*>(CPopupClearRoulette::createScene());
        ASSERT_NE(wheel, nullptr);
        play->addChild(wheel, 10000, CPopupClearRoulette::kTag);
        // The opening has to be over before the draw is answered.
        advance(0.5);
        tagRandomBox prize;
        prize.itemid = slots[win][0];
        prize.itemcount = slots[win][1];
        g->DrawnPrizes = {prize};
        g->BoxReplyCount = 1;  // the draw's rows
        // Called by hand in place of the server's answer, after the prize and row count are in
        // `g`. It finds the winning slot at once and starts the turn, which takes about three
        // seconds.
        wheel->CloseRoulettNetwork();
        EXPECT_EQ(g->WheelWinSlot, win);
        // The stop angle covers several turns, so the comparison drops the whole ones: 2808
        // degrees would become 288.
        advance(1.5);
        // Half way it still turns.
        EXPECT_GT(std::fabs(wheel->GetWheel()->rotation() - std::fmod(RunEnd::WheelStopAngle(win), 360.0f)),
                  1.0f);
        advance(1.6);
        engine::Sprite* disc = wheel->GetWheel();
        // The middle of the disc stays put while it turns, so it serves as the fixed point for the
        // slot's place.
        const engine::Vec2 centre = disc->toWorld(engine::Vec2(160, 160));
        // Widget names count from 1 and slots from 0: slot 0 is "Spr_1".
        engine::Node* icon = disc->childByName("Spr_" + std::to_string(win + 1));
        const engine::Vec2 at = disc->toWorld(icon->position());
        // Both checks are needed. A slot straight below the middle would pass the sideways one
        // too, and only the height shows that it is at the top.
        EXPECT_NEAR(at.x, centre.x, 1.0f);
        EXPECT_GT(at.y, centre.y + 70);
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(icon)->textureRegion(),
                  Region(("Item/item_" + std::to_string(slots[win][0]) + ".png").c_str()));
        // A new wheel is built for each slot under the same tag, so the old one must be gone
        // first.
        wheel->removeFromParent(true);
        advance(0.1);
    }
}

// The box fills the positions it has rows for and that the wheel has widgets for; the others keep
// what the layout draws.
TEST_F(RunEndPopup, TheWheelShowsAsManyRowsAsTheBoxHasAndTheWheelHolds) {
    struct Case {
        int rows;
        int filled;
    } cases[] = {{3, 3}, {5, 5}, {8, 5}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows");
        // All eight rows are filled whatever the case says. With a box of three, rows four and
        // five hold values too, and the wheel must still not show them.
        for (int i = 0; i < 8; ++i) {
            g->WheelSlots[i][0] = i % 2 ? 1141 : 1002;
            g->WheelSlots[i][1] = 10 + i;
        }
        g->BoxReplyCount = c.rows;
        // The wheel is not put on a scene, as the slots are filled while it is created.
        auto* wheel = CPopupClearRoulette::createScene();
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->GetFilledSlots(), c.filled);
        for (int i = 1; i <= 5; ++i) {
            auto* digits = dynamic_cast<engine::DigitLabel*>(
                wheel->GetWheel()->childByName("ALabel_" + std::to_string(i)));
            auto* icon =
                dynamic_cast<engine::Sprite*>(wheel->GetWheel()->childByName("Spr_" + std::to_string(i)));
            // Position i shows row i - 1: position 3 shows row 2, that is ".12" and item 1002.
            // Positions past the filled ones keep ".100" and the picture of item 1001.
            if (i <= c.filled) {
                EXPECT_EQ(digits->text(), "." + std::to_string(10 + i - 1)) << i;
                EXPECT_EQ(icon->textureRegion(), Region(i % 2 ? "Item/item_1002.png" : "Item/item_1141.png"))
                    << i;
            } else {
                EXPECT_EQ(digits->text(), ".100") << i;
                EXPECT_EQ(icon->textureRegion(), Region("Item/item_1001.png")) << i;
            }
        }
    }
}

// The wheel takes no touch before its opening animation has ended, and never the back key.
TEST_F(RunEndPopup, TheWheelWaitsForItsOpeningAndIgnoresTheBackKey) {
    g->BoxReplyCount = 5;
    g->Encrypt->SetValue(&g->RunGold, 100);
    CPopupLastResult* result = CPopupLastResult::OpenOn(*play, kCatchResult);
    ASSERT_NE(result, nullptr);
    // Forgets the sounds played so far, so that the last one recorded belongs to the wheel.
    audio().plays.clear();
    result->Pop_ClearRoulette();
    auto* wheel = dynamic_cast<CPopupClearRoulette*>(result->childByTag(CPopupClearRoulette::kTag));
    ASSERT_NE(wheel, nullptr);
    // Its tune in place of the state's music.
    ASSERT_FALSE(audio().plays.empty());
    EXPECT_EQ(audio().plays.back().file, "snd/s50.mp3");
    EXPECT_EQ(audio().musicState, engine::MusicState::Stopped);
    EXPECT_EQ(wheel->IsBusy(), 1);
    tap(400, 58);  // where the start button stands
    EXPECT_TRUE(wheel->GetStartButton()->isVisible());
    key(engine::KeyCode::Back);
    advance(0.5);
    EXPECT_EQ(wheel->IsBusy(), 0);
    // The back key is pressed a second time now that the wheel is idle, because being busy alone
    // could explain why the first press did nothing.
    key(engine::KeyCode::Back);
    advance(0.5);
    EXPECT_EQ(result->childByTag(CPopupClearRoulette::kTag), wheel);
    EXPECT_FALSE(wheel->IsClosing());
}

// A round of the table: the shown card shows after 1 s + 1 s, then the buttons; a guess shows the
// hidden card the same way and is judged.
TEST_F(RunEndPopup, ARoundRevealsTheShownCardThenTheGuessRevealsTheHiddenOne) {
    // Rounds count from 0 here while the caption counts from 1, so 2 reads "3rd".
    g->DoubleRound = 2;
    g->Encrypt->SetValue(&g->DoubleStake, 800);
    // The hidden 9 is above the shown 4, which makes High the right guess later on. Both cards
    // must be set before the table is created, as it picks their pictures then.
    g->CardNow = 4;
    g->CardNext = 9;
    auto* table = CPopupClearLH::createScene();
    ASSERT_NE(table, nullptr);
    play->addChild(table, 10000, CPopupClearLH::kTag);
    EXPECT_EQ(table->GetShownFace()->picture().name, "GamePlay/Double/card_4.png");
    EXPECT_EQ(table->GetHiddenFace()->picture().name, "GamePlay/Double/card_9.png");
    EXPECT_EQ(TextOf(table, "Image_base/Label_Gold"), "800");
    EXPECT_EQ(TextOf(table, "Image_base/Label_name1"),
              RunEnd::RoundText(CBasicUtil::GetLangText(CPopupClearLH::kRoundText), 2));
    EXPECT_NE(TextOf(table, "Image_base/Label_name1").find("3rd"), std::string::npos);
    EXPECT_FALSE(table->GetHighButton()->isVisible());
    // The checks stand just before and just after the two seconds, at 1.9 and 2.1, to pin the
    // moment when the buttons come.
    advance(1.9);
    EXPECT_FALSE(table->GetHighButton()->isVisible());
    EXPECT_GT(table->GetShownCover()->opacity(), 0);
    advance(0.2);
    EXPECT_EQ(table->GetShownCover()->opacity(), 0);
    EXPECT_TRUE(table->GetHighButton()->isVisible());
    EXPECT_TRUE(table->GetLowButton()->isVisible());
    EXPECT_EQ(table->GetHiddenCover()->opacity(), 255);

    // Both buttons go at once, so a second guess cannot be made while the hidden card is being
    // turned.
    TapOn(table->GetHighButton());
    EXPECT_FALSE(table->GetHighButton()->isVisible());
    EXPECT_FALSE(table->GetLowButton()->isVisible());
    advance(1.9);
    EXPECT_EQ(table->childByTag(CPopupClearLHWin::kTag), nullptr);
    advance(0.2);
    EXPECT_EQ(g->DoubleRound, 3);
    auto* won = dynamic_cast<CPopupClearLHWin*>(table->childByTag(CPopupClearLHWin::kTag));
    ASSERT_NE(won, nullptr);
    // A touch on the table while the round popup stands does not reach it.
    advance(0.3);
    EXPECT_EQ(TextOf(won, "Image_base/Label_name_0"), "9");
    EXPECT_EQ(TextOf(won, "Image_base/Label_x_0"), "800");
    // The factor is 2 to the number of rounds won: three rounds give 8. The stake beside it is
    // still the 800 the table began with.
    EXPECT_EQ(TextOf(won, "Image_base/Label_x_1"), "8");
    // Play on: new cards (the shown one from 4 to 6), "60", the next round.
    scriptedRandom().pushInt(6);
    scriptedRandom().pushInt(6);
    TapOn(won->GetPlayOnButton());
    advance(0.3);
    EXPECT_EQ(table->childByTag(CPopupClearLHWin::kTag), nullptr);
    // Both draws were scripted as 6, yet the two cards come out different: 5 is shown and 6 is
    // hidden.
    EXPECT_EQ(g->CardNow, 5);
    EXPECT_EQ(g->CardNext, 6);
    EXPECT_EQ(table->GetShownFace()->picture().name, "GamePlay/Double/card_5.png");
    // The same table is used for the next round, so its cover must be fully back or the new card
    // would show at once.
    EXPECT_EQ(table->GetShownCover()->opacity(), 255);
    EXPECT_NE(TextOf(table, "Image_base/Label_name1").find("4th"), std::string::npos);
}

// After the fifth won round only the take is left, in the middle, with the take's caption.
TEST_F(RunEndPopup, AfterTheFifthWonRoundOnlyTheTakeIsLeft) {
    // Round 4 is the last that still offers a choice; it stands beside 5 to show where the change
    // happens.
    for (int round : {4, 5}) {
        SCOPED_TRACE(round);
        g->DoubleRound = round;
        g->Encrypt->SetValue(&g->DoubleStake, 100);
        auto* won = CPopupClearLHWin::createScene();
        ASSERT_NE(won, nullptr);
        EXPECT_EQ(TextOf(won, "Image_base/Label_x_1"), round == 5 ? "32" : "16");
        EXPECT_EQ(won->GetTakeButton()->isVisible(), round != 5);
        // After round 5 the play-on button takes over the take: it moves to the middle and changes
        // its caption, while the usual take button is hidden.
        if (round == 5) {
            EXPECT_EQ(won->GetPlayOnButton()->position().x, 210);
            EXPECT_EQ(TextOf(won, "Image_base/Btn_ok_0/Label_name"),
                      CBasicUtil::GetLangText(CPopupClearLHWin::kTakeText));
        } else {
            EXPECT_EQ(TextOf(won, "Image_base/Btn_ok_0/Label_name"), CBasicUtil::GetLangText(1757));
        }
    }
}

}  // namespace
}  // namespace play_test
