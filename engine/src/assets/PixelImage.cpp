#include "engine/assets/PixelImage.h"

#include "PicturesAhead.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

PixelImage fromSurface(SDL_Surface* loaded, const std::string& label) {
    if (!loaded)
        throw std::runtime_error(label + ": cannot decode image (" + IMG_GetError() + ")");
    SurfacePtr owner(loaded);
    SurfacePtr rgba;
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32) {
        rgba = std::move(owner); // the usual case for RGBA PNGs: no second copy of a big page
    } else {
        rgba.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
        owner.reset();
        if (!rgba)
            throw std::runtime_error(label + ": cannot convert image to RGBA (" + SDL_GetError() + ")");
    }
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(std::size_t(image.width) * image.height * 4);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.rgba.data() + std::size_t(y) * image.width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(image.width) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}
} // namespace

PixelImage PixelImage::load(const std::filesystem::path& file, const std::string& label) {
    const std::string name = label.empty() ? file.string() : label;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw std::runtime_error(name + ": no such file");
    return fromSurface(IMG_Load(file.string().c_str()), name);
}

PixelImage PixelImage::decode(const void* data, std::size_t size, const std::string& label) {
    if (auto ahead = PicturesAhead::instance().take(data, size))
        return std::move(*ahead);
    return decodeNow(data, size, label);
}

PixelImage PixelImage::decodeNow(const void* data, std::size_t size, const std::string& label) {
    if (!data || size == 0)
        throw std::runtime_error(label + ": no image data");
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    return fromSurface(IMG_Load_RW(rw, 1), label);
}

void PixelImage::decodeAhead(const void* data, std::size_t size) {
    PicturesAhead::instance().start(data, size);
}

void PixelImage::dropDecodedAhead() {
    PicturesAhead::instance().drop();
}

void PixelImage::prepareThreads() {
    // Once, before the first decoding thread starts (the others wait here for it): SDL_image's
    // set-up and SDL's table of the processor's features are filled on first use and are not
    // safe to race. A thread that reads the table half filled can store it so for the rest of
    // the run, and every blend of the frames then takes another path, with other rounding.
    static const bool s_prepared = [] {
        IMG_Init(IMG_INIT_PNG);
        SDL_HasMMX(); // the first question fills the whole table
        return true;
    }();
    (void)s_prepared;
}

void PixelImage::releaseThreadState() {
    SDL_TLSCleanup();
}

void PixelImage::savePng(const std::filesystem::path& file) const {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                          height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        throw std::runtime_error(file.string() + ": cannot make a surface (" + SDL_GetError() + ")");
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        throw std::runtime_error(file.string() + ": cannot write PNG (" + IMG_GetError() + ")");
    }
}

std::uint32_t PixelImage::pixel(int x, int y) const {
    const std::uint8_t* p = rgba.data() + (std::size_t(y) * width + x) * 4;
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

} // namespace engine
