// CGameReefstorm: the item boxes, the slots and run items, the item effects, the combo and the
// bonus mode.
#include <string>

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "play/reefstorm/CGameReefstorm.h"

using namespace Reefstorm;

namespace {

const engine::Vec2 kCentre(kTargetX, kTargetY);
// Boxes sit at 40, star shots fly at 50 and opened items lie at 60, so a shot passes over a box
// but under an item. Keep that order when changing either number.
constexpr int kBoxZ = 40;
constexpr int kItemZ = 60;
constexpr const char* kItemParticle = "Particle/Ads4/ads4.plist";
const engine::Vec2 kComboOut(-78, 363);
const engine::Vec2 kComboIn(130, 363);
constexpr int kUseQuest = 37;
constexpr int kUseQuestReefstorm = 3;

void Show(engine::Node* node, bool on) {
    if (node != nullptr) node->setVisible(on);
}

}  // namespace

// ---- Boxes --------------------------------------------------------------------------------------

bool CGameReefstorm::MakeBox(int b) {
    ItemBox& box = Boxes[b];
    if (box.box != nullptr) return true;
    if (BoxTemplate == nullptr || ItemTemplate == nullptr) return false;
    box.box = dynamic_cast<engine::ImageView*>(BoxTemplate->clone());
    box.item = dynamic_cast<engine::ImageView*>(ItemTemplate->clone());
    // Both pointers are cleared even if one clone worked. Otherwise the next call would find
    // box.box set and report success for a slot without an item.
    if (box.box == nullptr || box.item == nullptr) {
        box.box = box.item = nullptr;
        return false;
    }
    addChild(box.box, kBoxZ);
    addChild(box.item, kItemZ);
    box.particle = engine::ParticleSystem::load(kItemParticle);
    if (box.particle != nullptr) {
        // The particle is a child of the item, placed at half its size, so it stays centred on the
        // item wherever OpenBox puts it.
        box.particle->setPosition(box.item->size().width / 2, box.item->size().height / 2);
        box.item->addChild(box.particle);
    }
    return true;
}

// Starts the fall for a slot that MakeBox has already filled. Start and end share the same x, so
// the box drops straight down, and a smaller fall time means a faster box. The slot index, not a
// pointer, goes into the closing call.
void CGameReefstorm::DropBox(int b, float fall) {
    ItemBox& box = Boxes[b];
    box.box->setVisible(true);
    box.box->setOpacity(255);
    box.item->setVisible(false);
    if (box.particle != nullptr) {
        box.particle->stop();
        box.particle->setVisible(false);
    }
    // From above the screen to below it, at a place drawn along it.
    const float x = static_cast<float>(RandomInt(100, 700));
    // A call left over from an earlier run of actions would free the slot while the new box is
    // still falling.
    box.box->stopActions();
    box.box->setPosition(x, kBoxStartY);
    box.box->run(engine::Sequence::create({engine::MoveTo::create(fall, engine::Vec2(x, kBoxEndY)),
                                           engine::Call::create([this, b] { ItemMoveAniEnd(b); })}));
}

// Puts one item box into the first free slot; when all slots are taken nothing drops. State runs
// from 0 (free) to 1 (box falling) to 2 (opened, item waiting) and back to 0.
void CGameReefstorm::SetItem() {
    const int kind = DropKind(RandomInt(0, kDropDraw), Target.shieldUp != 0, BossStage != 0);
    for (int b = 0; b < kItemBoxes; ++b) {
        ItemBox& box = Boxes[b];
        if (box.State != 0) continue;
        // This comes before State is set, so a failed build leaves the slot free for a later try.
        if (!MakeBox(b)) return;
        box.State = 1;
        box.Kind = kind;
        box.Targeted = 0;
        box.Chest = 0;
        // SetBonusItem puts other pictures on the same reused nodes, so the template's picture is
        // set again for each drop.
        box.box->setPicture(BoxTemplate->picture().name, BoxTemplate->picture().source);
        box.item->setPicture(ItemPicture(kind), engine::PictureSource::File);
        DropBox(b, kBoxFall);
        return;
    }
}

// Runs when a box reaches the bottom and frees its slot. In the bonus mode a box that was shot
// ends here too, because ShootBonusBox hides it but lets the fall go on.
void CGameReefstorm::ItemMoveAniEnd(int b) {
    ItemBox& box = Boxes[b];
    if (box.box != nullptr) {
        box.box->stopActions();
        box.box->setVisible(false);
    }
    box.State = 0;
    box.Targeted = 0;
}

void CGameReefstorm::OpenBox(int b) {
    ItemBox& box = Boxes[b];
    box.State = 2;
    // The opened box stops where it was shot: its item waits there.
    box.box->stopActions();
    box.box->setVisible(false);
    box.item->stopActions();
    box.item->setPosition(box.box->position());
    box.item->setOpacity(255);
    box.item->setVisible(true);
    if (box.particle != nullptr) {
        box.particle->setVisible(true);
        box.particle->restart();
    }
    // The item waits five seconds and blinks for one more, so the player has about six seconds
    // before ItemAniEnd takes it away and frees the slot.
    box.item->run(engine::Sequence::create({engine::DelayTime::create(5.0f), engine::Blink::create(1.0f, 5),
                                            engine::Hide::create(), engine::Call::create([this, b] { ItemAniEnd(b); })}));
}

// Reached both when the waiting time runs out and from PickUpItem. In the second case stopActions
// matters: the timer's pending call could otherwise free the slot after a new box has been put
// into it.
void CGameReefstorm::ItemAniEnd(int b) {
    ItemBox& box = Boxes[b];
    if (box.item != nullptr) {
        box.item->stopActions();
        box.item->setVisible(false);
    }
    if (box.particle != nullptr) {
        box.particle->stop();
        box.particle->setVisible(false);
    }
    box.State = 0;
    box.Targeted = 0;
}

void CGameReefstorm::PickUpItem(int b) {
    ItemBox& box = Boxes[b];
    // Kind is copied before the slot is freed, since from then on a new drop may overwrite it.
    const int kind = box.Kind;
    ItemAniEnd(b);
    const ItemRow* row = Item(kind);
    // An item marked atOnce takes effect on pickup. Others, and a kind without a row, go to the
    // slots for later use.
    if (row != nullptr && row->atOnce) {
        SetItemEffect(kind);
    } else {
        ItemAddSlot(kind);
    }
}

// Pays out a bonus box at the place where it was hit. State stays 1 and Targeted stays 1, so
// further touches pass the hidden box by until ItemMoveAniEnd frees the slot.
void CGameReefstorm::ShootBonusBox(int b) {
    ItemBox& box = Boxes[b];
    // It falls on, unseen, until it is freed.
    box.box->setVisible(false);
    const engine::Vec2 at = box.box->position();
    // RewardType 0 pays score; any other value pays gold, which is counted twice over: in the
    // stage total and in CatchGold.
    if (box.RewardType == 0) {
        SetScore(at, box.RewardValue, 0);
        Code()._ADD(&StageScore, box.RewardValue);
    } else {
        SetScore(at, box.RewardValue, 1);
        Code()._ADD(&StageGold, box.RewardValue);
        G_Data()->CatchGold += box.RewardValue;
    }
    SetExplosionEffect(at.x, at.y);
}

// ---- Slots and run items ------------------------------------------------------------------------

void CGameReefstorm::ItemAddSlot(int kind) {
    // With no slot left the item is lost and kFullSlotsScore is paid in its place.
    if (!ItemSlots.Add(kind)) Code()._ADD(&StageScore, kFullSlotsScore);
    ItemArray();
}

// Redraws every slot from ItemSlots.v, so it has to be called after each change to the slots. A
// value above zero is an item; zero or less hides the picture, whose old image may then stay as it
// is.
void CGameReefstorm::ItemArray() {
    for (int i = 0; i < kItemSlots; ++i) {
        engine::ImageView* picture = ItemPictures[i];
        if (picture == nullptr) continue;
        const int value = ItemSlots.v[i];
        if (value > 0) picture->setPicture(SlotPicture(value), engine::PictureSource::File);
        picture->setVisible(value > 0);
    }
}

void CGameReefstorm::UseItem(int slot) {
    // A negative result means that nothing may be used, whether because of the slot or the current
    // mode, and then neither effect nor text appears.
    const int kind = ItemSlots.Use(slot, BonusMode != 0, BossStage != 0);
    if (kind < 0) return;
    SetItemEffect(kind);
    ItemArray();
}

void CGameReefstorm::ShowRunItems() {
    CGlobalData* data = G_Data();
    // Codes of zero or less count as empty, which is also how UseExtraItem marks an item as spent.
    for (int i = 0; i < kRunItems; ++i) {
        if (ExtraPictures[i] == nullptr) continue;
        const int code = data->RunItems[i];
        if (code > 0) {
            ExtraPictures[i]->setPicture(data->GetItemImage(RunItemPictureId(code)), engine::PictureSource::Frame);
            ExtraPictures[i]->setVisible(true);
        } else {
            ExtraPictures[i]->setVisible(false);
        }
    }
}

void CGameReefstorm::UseExtraItem(int i) {
    CGlobalData* data = G_Data();
    // The index is checked before it reaches RunItems and ExtraPictures, so a bad one is ignored.
    if (i < 0 || i >= kRunItems) return;
    const int kind = UseRunItem(data->RunItems[i], BonusMode != 0, BossStage != 0);
    // A refused item leaves here before the quests, the record and the clearing below, so it stays
    // available for later.
    if (kind < 0) return;
    // One use is reported twice, first with 3 as the second argument and then with 0, so both
    // entries move on by one.
    data->QuestProcess(kUseQuest, kUseQuestReefstorm, 1);
    data->QuestProcess(kUseQuest, 0, 1);
    data->RecordFishery1 += 1;
    SetItemEffect(kind);
    // Once a run: a continue does not give it back.
    data->RunItems[i] = 0;
    if (ExtraPictures[i] != nullptr) ExtraPictures[i]->setVisible(false);
}

// ---- Item effects -------------------------------------------------------------------------------

void CGameReefstorm::ShowItemText(int kind) {
    const ItemRow* row = Item(kind);
    const std::string text = CBasicUtil::GetLangText(row ? row->textId : 0);
    Sound("snd/s43.wav");
    if (row != nullptr) Sound(row->sound);
    if (LabelItemText == nullptr) return;
    LabelItemText->setFont(CBasicUtil::GetLanguageFont());
    // The amount is filled into the text only when it is above zero; other texts are shown as they
    // are.
    LabelItemText->setInputString(row != nullptr && row->amount > 0 ? CBasicUtil::FillText(text, row->amount) : text);
    LabelItemText->setOpacity(0);
    LabelItemText->setVisible(true);
    LabelItemText->run(engine::Sequence::create({engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f),
                                                 engine::FadeOut::create(0.5f), engine::Hide::create()}));
}

// Common end point for items picked up at once, used from a slot or brought into the run. Instant
// effects are finished here. Lasting ones set a flag, and the defence and the star weapon also
// note their start time. A kind without a case changes nothing but still goes on to ShowItemText.
void CGameReefstorm::SetItemEffect(int kind) {
    // Without this the Hide at the end of the previous text could blank the new one halfway
    // through.
    if (LabelItemText != nullptr) LabelItemText->stopActions();
    CGlobalData* data = G_Data();
    // Undoes what a broken barrier leaves behind: ApplyHit hides ImageTarget, and DefenceBomb
    // fades ImageBarrier out and hides it. The fade must be stopped first, or it would go on to
    // hide the restored barrier.
    auto raiseBarrier = [this] {
        if (ImageTarget != nullptr) ImageTarget->setVisible(true);
        if (ImageBarrier != nullptr) {
            ImageBarrier->stopActions();
            ImageBarrier->setVisible(true);
            ImageBarrier->setOpacity(255);
        }
        // The barrier is pictured anew.
        BarrierLevel = 0;
        // DefenceState returns early when the level is the one it last drew. With 0 stored, any
        // other level counts as a change, so the picture is set again and the blinking of level 5,
        // stopped above, starts afresh.
        DefenceState();
    };
    switch (kind) {
        case kHeal10:
        case kHeal25:
        case kHealNow:
            // The barrier is raised again only if Heal reports true; the amount comes from the
            // kind itself, so the three heals share this case.
            if (Heal(Target, HealPercent(kind))) raiseBarrier();
            break;
        case kRepair:
            RepairFull(Target);
            raiseBarrier();
            break;
        case kGold:
            Code()._ADD(&StageGold, 100);
            data->BonusGold += 100;
            break;
        case kScore:
            Code()._ADD(&StageScore, 1000);
            break;
        case kBarrage:
            if (BarrageNode != nullptr) {
                BarrageNode->setVisible(true);
                if (BarrageTimeline) BarrageTimeline->playFrom(0, false);
            }
            for (int i = 0; i < kFishSlots; ++i) {
                const FishSlot& f = Fish[i];
                // Fish with a shot already on its way are left out. Each shot takes a slot from
                // the shared pool, and SetStarWeapon does nothing when that is used up, so a full
                // screen may get fewer shots than fish.
                if (f.State == 1 && !f.Targeted && f.image != nullptr)
                    SetStarWeapon(i, f.image->position().x, f.image->position().y, 1, 7);
            }
            break;
        case kDefence:
            Target.defenceOn = 1;
            DefenceStart = NowSeconds();
            if (ParticleSmoke != nullptr) {
                ParticleSmoke->restart();
                ParticleSmoke->setVisible(true);
            }
            break;
        case kLightning:
            LightningOn = 1;
            LightningX = RandomInt(200, 600);
            if (LightningNode != nullptr) {
                LightningNode->setPosition(static_cast<float>(LightningX), 240);
                LightningNode->setVisible(true);
                if (LightningTimeline) {
                    LightningTimeline->playFrom(0, false);
                } else {
                    // With no timeline there is no playing time to wait for, so the effect is
                    // closed at once.
                    LigthningAniEnd();
                }
            }
            break;
        case kShark:
            SetShark();
            break;
        case kStarWeapon:
            StarWeaponOn = 1;
            StarWeaponStart = NowSeconds();
            break;
        case kPoseidon:
            // Any phase above 0 makes PlayTouchesBegan ignore touches. The phase goes to 2 when
            // PoseidonAniEnd has paid for the fish and to 3 in PoseidonEnding.
            PoseidonPhase = 1;
            // The totals are cleared here because PoseidonAniEnd adds to them fish by fish.
            PoseidonGoldTotal = 0;
            PoseidonScoreTotal = 0;
            if (PoseidonNode != nullptr) {
                PoseidonNode->stopActions();
                if (PoseidonTimeline) PoseidonTimeline->playFrom(0, false);
                PoseidonNode->setVisible(true);
            }
            FishPause();
            if (!PoseidonTimeline) PoseidonAniEnd();
            break;
        case kDoubleGold:
            DoubleGold = 1;
            break;
        default:
            break;
    }
    ShowItemText(kind);
}

void CGameReefstorm::SetShark() {
    SharkOn = 1;
    // The lane picks the warning line, the path and the tilt, so the names in lanes and the rows
    // of kLanes must stay in the same order.
    SharkLane = RandomInt(0, 2);
    if (ImageShark == nullptr) {
        SharkAniEnd();
        return;
    }
    ImageShark->stopActions();
    ImageShark->setVisible(true);
    const char* lanes[3] = {"Sprite_Front", "Sprite_Down", "Sprite_Top"};
    // Shows the line of the drawn lane and hides the other two, which may still be visible from an
    // earlier shark.
    for (int lane = 0; lane < 3; ++lane)
        if (engine::Node* line = SharkLine ? SharkLine->findDescendant(lanes[lane]) : nullptr)
            line->setVisible(lane == SharkLane);
    struct Lane {
        float rotation;
        engine::Vec2 from, to;
    };
    // All three paths run from right to left through the middle of the field. The second goes from
    // (945, -88) to (-145, 566): its midpoint is (400, 239), and 654 up over 1090 across is a
    // slope of 0.6, or about 31 degrees, which the rotation of 30 follows. Change a path and its
    // rotation together.
    static const Lane kLanes[3] = {
        {0, {950, 240}, {-150, 240}},
        {30, {945, -88}, {-145, 566}},
        {-30, {945, 566}, {-145, -88}},
    };
    const Lane& lane = kLanes[SharkLane];
    ImageShark->setRotation(lane.rotation);
    ImageShark->setPosition(lane.from);
    ImageShark->run(engine::Sequence::create(
        {engine::MoveTo::create(2.0f, lane.to), engine::Call::create([this] { SharkAniEnd(); })}));
    if (SharkLine != nullptr) {
        SharkLine->setVisible(true);
        if (SharkTimeline) SharkTimeline->playFrom(0, false);
    }
}

// Ends the shark but leaves its warning line alone; SharkLineAniEnd hides that separately, as the
// two may last for different times.
void CGameReefstorm::SharkAniEnd() {
    SharkOn = 0;
    if (ImageShark != nullptr) {
        ImageShark->stopActions();
        ImageShark->setVisible(false);
    }
}

void CGameReefstorm::SharkLineAniEnd() {
    if (SharkLine != nullptr) SharkLine->setVisible(false);
}

void CGameReefstorm::LigthningAniEnd() {
    LightningOn = 0;
    if (LightningNode != nullptr) LightningNode->setVisible(false);
}

void CGameReefstorm::AllBombEffectAniEnd() {
    if (BarrageNode != nullptr) BarrageNode->setVisible(false);
}

// Kills every fish in state 1 and pays its score and gold kPoseidonTimes over. Fish in any other
// state are skipped, so one that is already dying isn't paid for here again.
void CGameReefstorm::PoseidonAniEnd() {
    PoseidonPhase = 2;
    for (int i = 0; i < kFishSlots; ++i) {
        FishSlot& f = Fish[i];
        if (f.State != 1 || f.image == nullptr) continue;
        f.HP = 0;
        f.image->stopActions();
        SetFishDie(i, 1);
        // Position, Score and Gold are read after SetFishDie, so that method must leave them
        // intact in the slot.
        const engine::Vec2 at = f.image->position();
        SetScore(at, f.Score * kPoseidonTimes, 0);
        Code()._ADD(&StageScore, f.Score * kPoseidonTimes);
        // Not doubled by the double gold.
        Code()._ADD(&StageGold, f.Gold * kPoseidonTimes);
        G_Data()->CatchGold += f.Gold * kPoseidonTimes;
        PoseidonGoldTotal += f.Gold * kPoseidonTimes;
        PoseidonScoreTotal += f.Score * kPoseidonTimes;
        SetExplosionEffect(at.x, at.y);
    }
    if (PoseidonGoldLabel != nullptr) PoseidonGoldLabel->setInputString(std::to_string(PoseidonGoldTotal));
    if (PoseidonScoreLabel != nullptr) PoseidonScoreLabel->setInputString(std::to_string(PoseidonScoreTotal));
}

void CGameReefstorm::PoseidonEnding() {
    PoseidonPhase = 3;
    // Shared by the path with the gold picture and the one without, so the run ends as cleared
    // either way.
    auto finish = [this] {
        // A braced list in a range-based for needs one element type, hence the cast.
        for (engine::Node* n : {PoseidonGold, static_cast<engine::Node*>(PoseidonJack), PoseidonNode}) Show(n, false);
        EndRun(kCleared);
    };
    if (PoseidonGold == nullptr) {
        finish();
        return;
    }
    PoseidonGold->stopActions();
    PoseidonGold->setScale(0);
    PoseidonGold->setVisible(true);
    // Half a second of growing and three seconds of waiting pass before finish runs, about 3.5
    // seconds in all.
    PoseidonGold->run(engine::Sequence::create({
        engine::ScaleTo::create(0.5f, 1.0f),
        engine::Call::create([this] {
            if (PoseidonJack == nullptr) return;
            PoseidonJack->setVisible(true);
            PoseidonJack->restart();
        }),
        engine::DelayTime::create(3.0f),
        engine::Call::create(finish),
    }));
}

// ---- Combo --------------------------------------------------------------------------------------

void CGameReefstorm::SetCombo() {
    // Add comes first because the label and the test for a first hit below read the new count.
    const bool star = Combo.Add();
    if (PanelCombo != nullptr) PanelCombo->setVisible(true);
    if (LabelCombo != nullptr) LabelCombo->setInputString(std::to_string(Combo.count));
    // The first hit slides the panel in from beyond the left edge, from x -78 to 130. Later hits
    // leave it in place and pulse the picture and the number instead.
    if (Combo.count == 1) {
        if (PanelCombo != nullptr) {
            PanelCombo->stopActions();
            PanelCombo->setPosition(kComboOut);
            PanelCombo->run(engine::MoveTo::create(0.2f, kComboIn));
        }
    } else {
        if (ImageCombo != nullptr) {
            ImageCombo->stopActions();
            ImageCombo->run(engine::Sequence::create({engine::FadeTo::create(0.1f, 150), engine::FadeTo::create(0.1f, 255)}));
        }
        if (LabelCombo != nullptr) {
            LabelCombo->stopActions();
            // A quick next hit can stop the pulse midway, so the scale goes back to 1 before it
            // grows to 1.5 again.
            LabelCombo->setScale(1.0f);
            LabelCombo->run(engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.5f), engine::ScaleTo::create(0.1f, 1.0f)}));
        }
    }
    if (!star) return;
    SetItem();
    // The star is drawn at random, so it may be one that is already showing, and then nothing new
    // appears. Boss stages still drop the item but show no star.
    if (!BossStage) Show(Stars[RandomInt(0, 2)], true);
}

void CGameReefstorm::SetComboCancle() {
    if (Combo.Cancel()) Show(PanelCombo, false);
}

// ---- The bonus mode -----------------------------------------------------------------------------

void CGameReefstorm::SetStarComplete() {
    InitGameFish();
    Busy = 1;
    Running = 0;
    if (ImageStarC != nullptr) {
        ImageStarC->stopActions();
        ImageStarC->setPosition(1100, 240);
        ImageStarC->setVisible(true);
        if (StarCTextScore != nullptr) StarCTextScore->setVisible(false);
        ImageStarC->run(engine::Sequence::create(
            {engine::MoveTo::create(0.5f, kCentre), engine::Call::create([this] { StarCompleteAniEnd(); })}));
    }
    G_Data()->StopBGSound();
    Sound("snd/s56.wav");
    // Without the picture there is no slide to call the next step, so it is called directly, after
    // the music has been stopped and the sound played.
    if (ImageStarC == nullptr) StarCompleteAniEnd();
}

void CGameReefstorm::StarCompleteAniEnd() {
    if (StarCParticle != nullptr) {
        StarCParticle->setVisible(true);
        StarCParticle->restart();
    }
    // The wait runs on the game node itself, so it also works when the picture is missing.
    run(engine::Sequence::create(
        {engine::DelayTime::create(2.0f), engine::Call::create([this] { StarCompleteAniEnd2(); })}));
}

void CGameReefstorm::StarCompleteAniEnd2() {
    if (ImageStarC != nullptr) {
        ImageStarC->stopActions();
        ImageStarC->setVisible(false);
    }
    if (StarCParticle != nullptr) StarCParticle->stop();
    // The start time is taken only now, so time measured from it leaves out the 2.5 seconds of the
    // entrance.
    RunStart = NowSeconds();
    StageTime = 30;
    Busy = 0;
    Running = 1;
    if (ImageBg != nullptr) ImageBg->setPicture(kBonusBackground, engine::PictureSource::File);
    for (engine::Node* n : {PanelStar, PanelItem, PanelExI, PanelCombo}) Show(n, false);
    for (engine::ImageView* star : Stars) Show(star, false);
    G_Data()->SetBGSound(kBonusMusic);
}

// Bonus counterpart of SetItem, using the same slots. Kind holds a row index of kBonusTable here,
// and the reward is copied into the slot, where ShootBonusBox reads it when the box is hit.
void CGameReefstorm::SetBonusItem() {
    for (int b = 0; b < kItemBoxes; ++b) {
        ItemBox& box = Boxes[b];
        if (box.State != 0) continue;
        const int choice = BonusChoice(RandomInt(0, kBonusDraw));
        const BonusRow& row = kBonusTable[choice];
        if (!MakeBox(b)) return;
        box.State = 1;
        box.Kind = choice;
        box.Targeted = 0;
        // A chest can be touched over its full size, while other boxes use a factor of 0.5.
        box.Chest = row.chest ? 1 : 0;
        box.RewardType = row.rewardType;
        box.RewardValue = row.value;
        box.box->setPicture(row.picture, engine::PictureSource::File);
        box.item->setPicture(ItemPicture(choice), engine::PictureSource::File);
        // The fall time comes from the row, so each reward can have its own speed.
        DropBox(b, row.fall);
        return;
    }
}
