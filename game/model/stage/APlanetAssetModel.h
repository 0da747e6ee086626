#pragma once

#include "game/model/stage/PlanetPool.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetManager;
}

/// What every per-planet asset model shares: making the planet's asset manager for its art
/// folder at the screen's scale factor, and the work on a kind table (build, size, purge) that
/// `PlanetAssetModel` offers each planet's model.
class APlanetAssetModel {
public:
    /// 1 when the screen's shorter side is below 920 pixels, else 2.
    static int scaleFactor();
    /// "textures-<planet>/<factor>x", e.g. "textures-earth/1x".
    static std::string folderFor(const std::string& planet);
    /// A new asset manager with the planet's folder queued (not loaded yet).
    static std::shared_ptr<engine::AssetManager> createManager(const std::string& planet);
    /// The install folder the planet art is read from: `installDirOverride` where it is set
    /// (tests, tools), else the shell's (`shellInstallDir`); empty where neither is known.
    static std::filesystem::path installDir();
    inline static std::filesystem::path installDirOverride;
    /// The install folder the shell handed in, given by the game root with its services.
    inline static std::filesystem::path shellInstallDir;

protected:
    using Kinds = std::vector<PlanetKind>;
    static const PlanetKind* kindOf(const Kinds& kinds, const std::string& kind);
    static bool isBuiltIn(const Kinds& kinds, const std::string& kind);
    /// Builds the pool of `kind`: std::invalid_argument for a kind not in the table,
    /// std::logic_error while `manager` is unset (the objects take their textures from it).
    static void buildIn(const Kinds& kinds, const std::shared_ptr<engine::AssetManager>& manager,
                        const std::string& model, const std::string& planet, const std::string& kind,
                        unsigned int n);
    static unsigned int sizeIn(const Kinds& kinds, const std::string& kind);
    /// Releases every pool in table order and clears its flag, then purges the manager (which
    /// abandons a load in flight) and clears it. Safe without a manager and when called again.
    static void purgeIn(const Kinds& kinds, std::shared_ptr<engine::AssetManager>& manager);
};
