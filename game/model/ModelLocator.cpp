/*
 * Works out the screen geometry, answers questions about the run and resets it. All state sits in
 * the class-wide `run`, which the names in ModelLocator refer into, so the static functions here
 * need no instance.
 */
#include "game/model/ModelLocator.h"

#include "game/model/ShopPrices.h"

#include <algorithm>

namespace {

// The galaxy shop's crystal prices, as the shop sells its items.
constexpr int PRICE_AUTOFIRE = ShopPrices::AUTOFIRE;
constexpr int PRICE_DOUBLE = ShopPrices::DOUBLE;
constexpr int PRICE_TRIPLE = ShopPrices::TRIPLE;
constexpr int PRICE_QUAD = ShopPrices::QUAD;
constexpr int PRICE_LIFE = ShopPrices::LIFE;

// A template because the card and planet arrays differ in length and so in type.
template <class List> bool listHas(const List& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

ModelLocator& ModelLocator::getInstance() {
    static ModelLocator instance;
    return instance;
}

void ModelLocator::calculateScaleRatio(int fullScreenWidth, int fullScreenHeight) {
    const int shorter = fullScreenHeight > fullScreenWidth ? fullScreenWidth : fullScreenHeight;
    // A 1080 x 1920 screen gives 1080 / 1718, about 0.629, in either orientation; dividing as
    // integers would give 0.
    scaleRatio = static_cast<double>(shorter) / static_cast<double>(GAME_ORG_WIDTH);
}

void ModelLocator::calculateLandscapeDimensions(int fullScreenWidth, int fullScreenHeight) {
    if (fullScreenHeight > fullScreenWidth) {
        landscapeWidth = fullScreenWidth;
        landscapeHeight = fullScreenHeight;
    } else {
        landscapeWidth = fullScreenHeight;
        landscapeHeight = fullScreenWidth;
    }
}

// Starts from true and each test can only turn it false, so their order does not matter. Until
// autofire is owned only its price counts, as every later test requires `upgrade_AUTOFIRE`.
bool ModelLocator::isShopReady() {
    bool ready = true;
    if (crystals < PRICE_AUTOFIRE)
        ready = false;
    if (upgrade_AUTOFIRE && upgrade_QUADFIRE && !upgrade_LIFE && crystals < PRICE_LIFE)
        ready = false;
    // With autofire, quad and life all owned the answer is false, however many crystals there are.
    if (upgrade_AUTOFIRE && upgrade_QUADFIRE && upgrade_LIFE)
        ready = false;
    if (upgrade_AUTOFIRE && crystals < PRICE_DOUBLE)
        ready = false;
    if (upgrade_AUTOFIRE && upgrade_DOUBLEFIRE && crystals < PRICE_TRIPLE)
        ready = false;
    if (upgrade_AUTOFIRE && upgrade_TRIPLEFIRE && crystals < PRICE_QUAD)
        ready = false;
    return ready;
}

bool ModelLocator::isPlanetState(const std::string& state) {
    return listHas(PLANET_STATES, state);
}

bool ModelLocator::isControlScheme(const std::string& scheme) {
    return scheme == CONTROL_TILT || scheme == CONTROL_JOYSTICK || scheme == CONTROL_FINGER;
}

bool ModelLocator::isCardKind(const std::string& card) {
    return listHas(CARDS_SINGLEPLAYER_COMMON, card) || listHas(CARDS_SINGLEPLAYER_RARE, card) ||
           listHas(CARDS_SINGLEPLAYER_EPIC, card);
}

// Assigns into the existing object, so the references bound to its members stay valid. Screen
// geometry is reset too (ratio 1.0, sizes 0), so both calculate functions must run again before it
// is used.
void ModelLocator::resetAll() {
    run = Fields{};
}
