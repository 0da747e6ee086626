/*
 * Turns a planet name into an asset manager with its art folder queued, and runs the pool table
 * that each planet model passes in. The build, size and purge helpers share a row's flag as the
 * record of whether its pool exists. Building needs the manager to be set first, and purging lets
 * the pools go before the art.
 */
#include "game/model/stage/APlanetAssetModel.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"

#include <stdexcept>

int APlanetAssetModel::scaleFactor() {
    // A width of 919 gives 1, while 920 already gives 2.
    return ModelLocator::landscapeWidth < 920 ? 1 : 2;
}

std::string APlanetAssetModel::folderFor(const std::string& planet) {
    return "textures-" + planet + "/" + std::to_string(scaleFactor()) + "x";
}

std::filesystem::path APlanetAssetModel::installDir() {
    return installDirOverride.empty() ? shellInstallDir : installDirOverride;
}

// Both checks throw before a manager exists, so a failure leaves nothing half made. The same scale
// factor goes to the manager and into the folder name, so the two agree.
std::shared_ptr<engine::AssetManager> APlanetAssetModel::createManager(const std::string& planet) {
    auto* e = engine::Engine::current();
    if (!e)
        throw std::logic_error("planet art \"" + planet + "\": no engine to load it with");
    const std::filesystem::path dir = installDir();
    if (dir.empty())
        throw std::runtime_error("planet art \"" + planet + "\": no install folder is known");
    auto manager = std::make_shared<engine::AssetManager>(
        e->renderBackend(), e->audioBackend(), static_cast<float>(scaleFactor()), dir, e->frameTasks());
    manager->enqueue(folderFor(planet));
    return manager;
}

const PlanetKind* APlanetAssetModel::kindOf(const Kinds& kinds, const std::string& kind) {
    for (const auto& row : kinds)
        if (row.kind == kind)
            return &row;
    // Null means an unknown kind, which the callers below must test before they read the row.
    return nullptr;
}

bool APlanetAssetModel::isBuiltIn(const Kinds& kinds, const std::string& kind) {
    const PlanetKind* row = kindOf(kinds, kind);
    return row && *row->flag;
}

void APlanetAssetModel::buildIn(const Kinds& kinds, const std::shared_ptr<engine::AssetManager>& manager,
                                const std::string& model, const std::string& planet, const std::string& kind,
                                unsigned int n) {
    const PlanetKind* row = kindOf(kinds, kind);
    if (!row)
        throw std::invalid_argument(model + ": no pooled kind \"" + kind + "\"");
    if (!manager)
        throw std::logic_error(model + ": pool " + kind + " asked for before the " + planet +
                               " art (textures-" + planet + ") was loaded");
    // The flag is set only after the build returns, so a build that throws does not mark a new
    // pool as existing.
    row->build(n);
    *row->flag = true;
}

unsigned int APlanetAssetModel::sizeIn(const Kinds& kinds, const std::string& kind) {
    const PlanetKind* row = kindOf(kinds, kind);
    return row && *row->flag ? row->size() : 0;
}

void APlanetAssetModel::purgeIn(const Kinds& kinds, std::shared_ptr<engine::AssetManager>& manager) {
    for (const auto& row : kinds) {
        // Runs for every row whatever its flag says, so a release must cope with a pool that was
        // not built.
        row.release();
        *row.flag = false;
    }
    // The move empties the caller's pointer before the purge, so a second call finds null and
    // skips this step.
    if (auto art = std::move(manager))
        art->purge();
}
