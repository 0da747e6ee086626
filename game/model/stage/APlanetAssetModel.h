#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class AssetManager;
}

/// What every per-planet asset model shares: making the planet's asset manager for its art
/// folder at the screen's scale factor. The planet models themselves are stores of static
/// members (`AssetModel_Earth` ...), one per planet, each with its `AM` and its pools.
class APlanetAssetModel {
public:
    /// 1 when the screen's shorter side is below 920 pixels, else 2.
    static int scaleFactor();
    /// "textures-<planet>/<factor>x", e.g. "textures-earth/1x".
    static std::string folderFor(const std::string& planet);
    /// A new asset manager with the planet's folder queued (not loaded yet).
    static std::shared_ptr<engine::AssetManager> createManager(const std::string& planet);
    /// The install folder the planet art is read from: the shell's, or `installDirOverride`
    /// where no shell runs (tests, tools).
    static std::filesystem::path installDir();
    inline static std::filesystem::path installDirOverride;
};
