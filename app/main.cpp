// ostrevane: the desktop program. Flags are listed by --help (see Options.cpp).
#include "GameLoop.h"
#include "Options.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // One malloc arena for every thread: pictures decoded on the loader's thread are freed by the
    // frame's, and a second arena would keep their pages (several MiB of peak memory).
    mallopt(M_ARENA_MAX, 1);
    // Large blocks (a decoded picture's pixels) always map pages of their own, given back when
    // freed. glibc otherwise raises the threshold to the size of each such block freed, up to
    // 32 MiB, and keeps the next planet's decoded pictures in the arena after they are freed:
    // a whole session peaked some 6 MiB higher.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    app::Options options;
    try {
        char* base = SDL_GetBasePath();
        const std::filesystem::path programDir = base ? base : ".";
        SDL_free(base);
        options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), programDir);
    } catch (const app::OptionError& e) {
        std::fprintf(stderr, "ostrevane: %s\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(app::helpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("ostrevane %s\n", OSTREVANE_VERSION);
        return 0;
    }
    try {
        const int code = app::runGame(options);
        SDL_Quit();
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ostrevane: %s\n", e.what());
        SDL_Quit();
        return 1;
    }
}
