#include "game/model/stage/APlanetAssetModel.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/Main.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"

#include <stdexcept>

int APlanetAssetModel::scaleFactor() {
    return ModelLocator::landscapeWidth < 920 ? 1 : 2;
}

std::string APlanetAssetModel::folderFor(const std::string& planet) {
    return "textures-" + planet + "/" + std::to_string(scaleFactor()) + "x";
}

std::filesystem::path APlanetAssetModel::installDir() {
    if (!installDirOverride.empty())
        return installDirOverride;
    if (ModelLocator::main)
        return ModelLocator::main->installDir();
    return {};
}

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
