#include "game/model/AssetModel.h"

AssetModel& AssetModel::getInstance() {
    static AssetModel instance;
    return instance;
}

void AssetModel::initializeFontTexture() {}
void AssetModel::initializeMinecraftiaTexture() {}
