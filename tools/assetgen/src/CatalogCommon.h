#pragma once
// Helpers shared by the folder catalogues.
#include "Painters.h"
#include "Texture.h"

#include <string>
#include <vector>

namespace assetgen {

/// The sixteen looks of a flying enemy: eight directions, two patrol banks, four boosts, two fly.
const std::vector<std::string>& allLooks();

/// Adds prefix + suffix for each suffix ("down", "patrol-left", "boost-up", "fly-left-up-1",
/// "start" = down) drawn from `look`.
void addLooks(AtlasFolder& f, const std::string& prefix, const EnemyLook& look, double w, double h,
              const std::vector<std::string>& suffixes, double res = 1.0);

/// Arrival frames prefix + 0001..n: the enemy facing down inside a fading flash.
void addSpawnFrames(AtlasFolder& f, const std::string& prefix, const EnemyLook& look, double w, double h,
                    int n, double res = 1.0);

void addExplosion(AtlasFolder& f, const std::string& prefix, int frames, double size, const Palette& pal,
                  double res);

EnemyLook lookFor(EnemyLook base, const std::string& suffix);

} // namespace assetgen
