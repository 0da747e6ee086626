// Stage features every level shares: the HUD row, the bonus count and the jackpot, the rampage
// reward, the force field, the bomb and the shop readiness.
#include "game/util/BackwardWalk.h"
#include "game/util/ViewKit.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/LevelHits.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/view/game/BonusScore.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BombExplosion.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/bullet/ShipBomb.h"
#include "game/view/game/enemy/AEnemy.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundChannel.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "platform/Random.h"

#include <array>

namespace {

// Only the width is given; the height follows from the texture's proportions. The image takes no
// touches, so the HUD does not catch those meant for play.
std::shared_ptr<engine::Image> hudImage(const char* texture, double widthUnits) {
    auto image = std::make_shared<engine::Image>(AssetModel::aManager->getTexture(texture));
    MathUtils::scaleProportionalByWidth(*image, ModelLocator::scaleValue(widthUnits));
    image->setTouchable(false);
    return image;
}

// The box has a fixed size whatever the text, so places in the row are worked out from the box and
// not from the digits shown.
std::shared_ptr<engine::TextField> hudText() {
    auto text =
        std::make_shared<engine::TextField>(toPx(200), toPx(200), "", "_Minecraftia", toPx(50), 0xFF0000);
    text->setHAlign(engine::HAlign::Left);
    text->setVAlign(engine::VAlign::Top);
    text->setTouchable(false);
    return text;
}

void awardSilverChest() {
    PlayFieldLinks::show_silver_chest_ready_to_open();
    SharedObjectModel::award_new_chest("silver", true);
}

} // namespace

// ---- The HUD row near the top right

void AStage::buildHud() {
    // The row is laid out from right to left, each place derived from the one before, so moving
    // the shield moves all the rest. If a unit were one pixel on a screen 2000 wide, the shield
    // (85) would stand at 2000 - 750 - 85 = 1165, the bonus icon (105) at 1000, its count at 850
    // and the bomb (50) at 650.
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const float top = toPx(145);
    _shield = hudImage("shield", 85);
    _shield->setX(W - toPx(750) - _shield->width());
    _shield->setY(top);
    // The icon is added even without armour and only hidden, so later changes of armour need no
    // more than setVisible.
    _shield->setVisible(ModelLocator::isArmor);
    wrapperTop->addChild(_shield);
    if (ModelLocator::isArmor && ModelLocator::fromSpaceMap)
        PlayFieldLinks::show_shield_up();

    // Skull and bonus icon share one place in the row. One of them is shown at a time: the skull
    // during a jackpot, the icon otherwise.
    _skull = hudImage("skull", 85);
    _skull->setX(_shield->x() - toPx(60) - _skull->width());
    _skull->setY(top);
    _bonusScore = hudImage("bonus-shell-2", 105);
    _bonusScore->setX(_shield->x() - toPx(60) - _bonusScore->width());
    _bonusScore->setY(top);
    _jackpot_seconds_text = hudText();
    _jackpot_seconds_text->setX(_bonusScore->x() - toPx(150));
    _jackpot_seconds_text->setY(top);
    _bomb = hudImage("bomb", 50);
    _bomb->setX(_jackpot_seconds_text->x() - toPx(150) - _bomb->width());
    _bomb->setY(top);
    // The bomb count ends just left of its icon, so that it reads with the bomb and not as one
    // more digit of the score further left.
    _bomb_counter_text = hudText();
    _bomb_counter_text->setHAlign(engine::HAlign::Right);
    // Uses the width of the whole box; with right alignment the last digit keeps its place and the
    // number grows to the left when 9 becomes 10.
    _bomb_counter_text->setX(_bomb->x() - toPx(20) - _bomb_counter_text->boxWidth());
    _bomb_counter_text->setY(top);
    _bomb_counter_text->setText(std::to_string(ModelLocator::bombs));
    _shield->setName("hudShield");
    _skull->setName("hudSkull");
    _bonusScore->setName("hudBonusScore");
    _jackpot_seconds_text->setName("hudBonusCount");
    _bomb->setName("hudBomb");
    _bomb_counter_text->setName("hudBombCount");
    for (const auto& node : std::array<std::shared_ptr<engine::DisplayObject>, 5>{
             _skull, _bonusScore, _jackpot_seconds_text, _bomb, _bomb_counter_text})
        wrapperTop->addChild(node);

    if (ModelLocator::isJackpot) {
        // A jackpot carried over from the last level goes on at once, quietly.
        _skull->setVisible(true);
        _bonusScore->setVisible(false);
        // Left empty until updateJackpotHud writes the seconds that remain.
        _jackpot_seconds_text->setText("");
        start_jackpot_sound_loop();
    } else {
        _skull->setVisible(false);
        _bonusScore->setVisible(true);
        _jackpot_seconds_text->setText(std::to_string(ModelLocator::bonusScoreCount));
    }
}

// ---- Bonus count and jackpot

void AStage::showBonusScore(const std::shared_ptr<AEnemy>& /*enemy*/, int /*points*/) {
    // Each call counts one, whatever the enemy or its points, and only outside a jackpot. The call
    // that takes the count from 9 to 10 starts the jackpot; calls during it add nothing, and
    // jackpot_complete sets the count back to 0.
    if (!ModelLocator::isJackpot) {
        ++ModelLocator::bonusScoreCount;
        if (_jackpot_seconds_text)
            _jackpot_seconds_text->setText(std::to_string(ModelLocator::bonusScoreCount));
    }
    if (ModelLocator::bonusScoreCount >= 10 && !ModelLocator::isJackpot)
        initialize_jackpot();
}

void AStage::initialize_jackpot() {
    if (PlayFieldLinks::isSignedIn())
        PlayFieldLinks::unlockAchievement("ACHIEVEMENT_FIRST_JACKPOT");
    // Set before anything else can count a bonus, since showBonusScore reads it to decide whether
    // to count and whether to start a jackpot. The elapsed seconds are not reset here:
    // jackpot_complete leaves them at 0 for the next one.
    ModelLocator::isJackpot = true;
    if (_skull)
        _skull->setVisible(true);
    if (_bonusScore)
        _bonusScore->setVisible(false);
    if (_jackpot_seconds_text)
        _jackpot_seconds_text->setVisible(true);
    playSound("jackpot_start");
    std::weak_ptr<AStage> weakSelf = self();
    // The loop waits half a second behind the start sound. The weak reference lets the level be
    // released in the meantime.
    STAGE_JUGGLER->delayCall(
        [weakSelf] {
            if (auto stage = weakSelf.lock())
                stage->start_jackpot_sound_loop();
        },
        0.5, weakSelf, "jackpotSound");
    PlayFieldLinks::show_jackpot_start();
}

// Stops a loop already playing before its handle is replaced; otherwise that sound would go on
// with nothing left to stop it. Without an asset manager the handle is null, which the other users
// test for.
void AStage::start_jackpot_sound_loop() {
    if (_jackpot_loop_sound)
        _jackpot_loop_sound->stop();
    _jackpot_loop_sound =
        AssetModel::aManager ? AssetModel::aManager->playSound("jackpot_loop", 0.0, 1000, 0.2f) : nullptr;
}

void AStage::updateJackpotHud() {
    // Shows the time left, not the time gone: after 12 elapsed seconds the text is 30 - 12 = 18.
    if (_jackpot_seconds_text)
        _jackpot_seconds_text->setText(std::to_string(JACKPOT_TIME - ModelLocator::jackpot_seconds));
}

// Puts back all that initialize_jackpot changed, in the model as well as in the HUD. A restart
// after a lost ship ends up here too, so the count starts again from zero in both cases.
void AStage::jackpot_complete() {
    ModelLocator::isJackpot = false;
    ModelLocator::jackpot_seconds = 0;
    if (_jackpot_loop_sound) {
        _jackpot_loop_sound->stop();
        _jackpot_loop_sound.reset();
    }
    playSound("jackpot_start");
    if (_skull)
        _skull->setVisible(false);
    if (_bonusScore)
        _bonusScore->setVisible(true);
    ModelLocator::bonusScoreCount = 0;
    if (_jackpot_seconds_text)
        _jackpot_seconds_text->setText("0");
    PlayFieldLinks::show_jackpot_complete();
}

void AStage::showJackpotBonusScore(const AEnemy& enemy) {
    // Without the popup pool or the top layer there is nowhere to show the score, and the call is
    // dropped.
    if (!AssetModel::pool_getBS.built() || !wrapperTop)
        return;
    auto popup = AssetModel::getBS();
    // The point one enemy width to the right of the enemy's origin, in stage coordinates. It is
    // set before unfreeze(), so the popup has its place when it comes into play.
    popup->unfreezePoint = enemy.localToGlobal({enemy.objectWidth, 0.f});
    popup->unfreeze();
    wrapperTop->addChild(popup);
    popup->show(BonusScore::SHELL_3, 500);
}

// ---- Rampage

void AStage::assignRampage(int points) {
    // Pays one crystal for each rampage; the points only go to the message and are not added to a
    // score here.
    ++ModelLocator::rampageCount;
    ++ModelLocator::crystals;
    if (auto counter = PlayFieldLinks::crystalsCounter())
        counter->updateValue();
    PlayFieldLinks::show_rampage(points);
    // Tests for exactly 3, so a fourth rampage earns nothing by this rule. The rules add up: a
    // third rampage reached on Jupiter Level 6 gives two chests.
    if (ModelLocator::rampageCount == 3)
        awardSilverChest();
    if (LEVEL_ID == "Jupiter Level 6")
        awardSilverChest();
    if (LEVEL_ID == "Saturn Level 6" && !SharedObjectModel::is_super_weapon_after_update())
        awardSilverChest();
}

// ---- Force field

void AStage::initializeShield() {
    // A request while the field is up is ignored, so it neither restarts nor extends the running
    // one.
    if (isShieldActive)
        return;
    // From here on ramsBy takes enemies at no cost to armour or lives, until completeShield clears
    // the flag after 1.8 s, or 3.6 s with the extra force field.
    isShieldActive = true;
    if (ship) {
        _shipShield->setX(ship->x() - toPx(67));
        _shipShield->setY(ship->y() - toPx(50));
    }
    wrapperTop->addChild(_shipShield);
    std::weak_ptr<AStage> weakSelf = self();
    STAGE_JUGGLER->delayCall(
        [weakSelf] {
            if (auto stage = weakSelf.lock())
                stage->completeShield();
        },
        SharedObjectModel::is_extra_forcefield() ? 3.6 : 1.8, weakSelf, "shield");
    STAGE_JUGGLER->delayCall(
        [weakSelf] {
            if (auto stage = weakSelf.lock())
                stage->reloadShield();
        },
        5.0, weakSelf, "shield");
}

// Hides the field and ends its protection together, so the ship is not covered without the picture
// showing it. It is called more than once for a single field; when the field is already gone,
// nothing is left to change.
void AStage::completeShield() {
    if (_shipShield)
        _shipShield->removeFromParent();
    isShieldActive = false;
}

void AStage::reloadShield() {
    completeShield();
}

bool AStage::isShopReady() const {
    return ModelLocator::isShopReady();
}

// ---- Bomb

void AStage::setUpFlyingBomb(const std::shared_ptr<ShipBomb>& bomb) {
    // The level keeps the bomb until it detonates or a restart drops it. The count is lowered
    // without a floor, so the caller must have made sure that a bomb is left.
    _flyingBomb = bomb;
    --ModelLocator::bombs;
    if (_bomb_counter_text)
        _bomb_counter_text->setText(std::to_string(ModelLocator::bombs));
    ModelLocator::isFlyingBomb = true;
}

void AStage::onBombExplosion() {
    ModelLocator::isFlyingBomb = false;
    // Blasts of an earlier detonation vanish, their pending appearances with them.
    AssetModel::freeze_bombs_explosions();
    STAGE_JUGGLER->removeDelayedCalls(nullptr, "blast");
    // No bomb is held when a restart has already dropped it; the earlier blasts are cleared by
    // then, and no new ones are laid.
    if (!_flyingBomb)
        return;
    // The local pointer keeps the bomb alive after the member is cleared, as it is still needed
    // for its position and for the clean-up at the end.
    auto bomb = _flyingBomb;
    _flyingBomb.reset();
    const float bx = bomb->x();
    const float by = bomb->y();
    auto& rnd = platform::Random::game();
    // Column and row of each blast in steps of one blast size divided by r, r drawn in [2, 4).
    static constexpr std::array<std::array<int, 2>, 13> layout = {{
        {0, 0},
        {-1, 0},
        {-2, 0},
        {-3, 0},
        {1, 0},
        {2, 0},
        {3, 0},
        {0, -1},
        {-1, -1},
        {1, -1},
        {0, 1},
        {-1, 1},
        {1, 1},
    }};
    // Lays thirteen blasts: a row of seven through the bomb, with three above and three below.
    // Each offset draws its own r, so a step is between a quarter and half of a blast and
    // neighbours overlap unevenly. With a blast 100 wide and the bomb at x 500, the centre blast
    // starts at 450; column -2 with r 2.5 moves 80 left, to 370.
    for (const auto& cell : layout) {
        auto blast = AssetModel::getBombExplosion();
        const float w = blast->objectWidth;
        const float h = blast->objectHeight;
        float x = bx - w / 2.f;
        float y = by - h / 2.f;
        if (cell[0] != 0)
            x += static_cast<float>(cell[0]) * w / static_cast<float>(rnd.floatRange(2.0, 4.0));
        if (cell[1] != 0)
            y += static_cast<float>(cell[1]) * h / static_cast<float>(rnd.floatRange(2.0, 4.0));
        // The place is stored for unfreeze(), which runs later, after a random delay of the
        // blast's own, so the blasts go off scattered and not all at once.
        blast->unfreezePoint = {x, y};
        blast->showState("normal");
        wrapperTop->addChild(blast);
        std::weak_ptr<BombExplosion> weakBlast = blast;
        // Tagged without an owner so a new detonation or a restart cancels every pending one.
        STAGE_JUGGLER->delayCall(
            [weakBlast] {
                if (auto b = weakBlast.lock())
                    b->unfreeze();
            },
            rnd.fraction(), {}, "blast");
    }
    // The flight tween is removed before the freeze, so it cannot go on moving a bomb that is back
    // out of play.
    BULLETS_JUGGLER->removeTweens(bomb.get());
    bomb->freeze();
}

void AStage::hazardOnShip() {
    LevelHits::hazardOnShip(*this);
}

// Applies one blast to squadrons 1 and 2 and then to the bullets. The area is measured once, at
// the start. Blasts overlap, so an enemy already marked by one is skipped by the next and its kill
// is counted once.
void AStage::checkBombArea(BombExplosion& blast) {
    const engine::Rect area = blast.getBounds(nullptr);
    for (int squadron : {1, 2}) {
        walkBackward(squadronList(squadron), [&](const std::shared_ptr<AEnemy>& enemy) {
            if (enemy->isCollision)
                return;
            const engine::Rect box =
                enemy->quadBounds ? enemy->quadBounds->getBounds(nullptr) : enemy->getBounds(nullptr);
            if (!box.intersects(area))
                return;
            // When the level has dealt with the hit itself, the enemy stays in its list and no
            // kill is counted here.
            if (takeBlastHit(enemy))
                return;
            enemy->isCollision = true;
            enemy->destroy();
            removeEnemy(enemy.get());
            ++squadronKills(squadron);
            // The visit returns no value, so the walk goes on after the kill that completes the
            // level, and the bullets in the area are still cleared.
            if (checkForStageComplete())
                completeAfterKill(2.0);
        });
    }
    if (!bulletSpawner)
        return;
    walkBackward(bulletSpawner->collection, [&](const std::shared_ptr<PoolObject>& bullet) {
        if (!bullet->isCollision && bullet->getBounds(nullptr).intersects(area))
            bullet->freeze();
    });
}

// ---- Squadron chain legs

void AStage::runSquadronLeg(int squadron, const std::string& leg) {
    // Any squadron number other than 1 or 2 goes to squadron 3, and an unknown leg does nothing.
    // The base versions of these legs are empty, so a chain has an effect only in a level that
    // overrides them.
    if (leg == "start")
        squadron == 1   ? squadron_1_start_patrol()
        : squadron == 2 ? squadron_2_start_patrol()
                        : squadron_3_start_patrol();
    else if (leg == "right")
        squadron == 1   ? squadron_1_patrol_right()
        : squadron == 2 ? squadron_2_patrol_right()
                        : squadron_3_patrol_right();
    else if (leg == "left")
        squadron == 1   ? squadron_1_patrol_left()
        : squadron == 2 ? squadron_2_patrol_left()
                        : squadron_3_patrol_left();
}
