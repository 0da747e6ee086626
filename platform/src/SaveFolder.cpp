/*
 * Picks the folder for saves: a non-empty flag value wins, then a non-empty environment variable,
 * then SDL's preference folder, and last "save" under the working directory. describeSource()
 * names the choice for the log and repeats the first two tests, so a change of order must be made
 * in both.
 */
#include "platform/SaveFolder.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {

namespace {
const char* envFolder() {
    const char* env = std::getenv("OSTREVANE_SAVE_DIR");
    return env && *env ? env : nullptr;
}
} // namespace

std::filesystem::path SaveFolder::resolve(const std::optional<std::string>& flagValue) {
    if (flagValue && !flagValue->empty())
        return *flagValue;
    if (const char* env = envFolder())
        return env;
    // SDL wants an empty organisation name here; it creates the folder.
    if (char* pref = SDL_GetPrefPath("", "ostrevane")) {
        // The path takes its own copy of the text, which is why SDL's buffer can be freed before
        // returning.
        std::filesystem::path path(pref);
        SDL_free(pref);
        return path;
    }
    std::filesystem::path fallback = std::filesystem::current_path() / "save";
    engine::Log::write("platform", std::string("no preference folder from SDL (") + SDL_GetError() +
                                       "); saving in " + fallback.string());
    return fallback;
}

std::string SaveFolder::describeSource(const std::optional<std::string>& flagValue) {
    if (flagValue && !flagValue->empty())
        return "--save-dir";
    if (envFolder())
        return "OSTREVANE_SAVE_DIR";
    return "SDL";
}

} // namespace platform
