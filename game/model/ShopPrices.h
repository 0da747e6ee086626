#pragma once

/// The galaxy shop's prices in crystals. The run model's shop-readiness rule and the shop's own
/// counter read the same numbers, so they live here, beside the model, and the shop names them.
struct ShopPrices {
    static constexpr int AUTOFIRE = 2;
    static constexpr int DOUBLE = 4;
    static constexpr int TRIPLE = 8;
    static constexpr int QUAD = 14;
    static constexpr int BOMB = 10;
    static constexpr int LIFE = 40;
};
