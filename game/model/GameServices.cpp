/*
 * Gives the game null-tolerant access to the shell's services and settings. The lookups build on
 * each other: signedInGames starts from supportedGames, and unlockAchievement starts from
 * signedInGames. An absent service or missing setting comes back as null, false or an empty string
 * for the caller to test.
 */
#include "game/model/GameServices.h"

#include "engine/core/Log.h"
#include "platform/AdNetwork.h"
#include "platform/GamesService.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

platform::GamesService* GameServices::supportedGames() const {
    return games && games->isSupported() ? games : nullptr;
}

platform::GamesService* GameServices::signedInGames() const {
    platform::GamesService* gs = supportedGames();
    return gs && gs->isSignedIn() ? gs : nullptr;
}

platform::AdNetwork* GameServices::supportedAds() const {
    return ads && ads->isSupported() ? ads : nullptr;
}

bool GameServices::hasTouchScreen() const {
    return runtime && runtime->hasTouchScreen();
}

const std::string* GameServices::setting(std::string_view name, std::string_view who) const {
    try {
        // The pointer refers to the string the settings hold, so it is good only while they keep
        // it.
        return &(settings ? settings->get(name) : platform::Settings::current().get(name));
    } catch (const platform::SettingsError& e) {
        engine::Log::write(std::string(who) + ": " + e.what());
        return nullptr;
    }
}

std::string GameServices::settingOrEmpty(std::string_view name, std::string_view who) const {
    const std::string* value = setting(name, who);
    return value ? *value : std::string();
}

void GameServices::unlockAchievement(std::string_view settingName, std::string_view who) const {
    platform::GamesService* gs = signedInGames();
    if (!gs)
        return;
    // Looked up only once signed in, so a signed-out player causes no log line for a missing id.
    if (const std::string* id = setting(settingName, who))
        gs->unlockAchievement(*id);
}
