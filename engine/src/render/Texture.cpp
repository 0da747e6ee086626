/*
 * Creates textures as views onto a shared upload. A whole page gets a Root that carries the
 * backend id and size, and a sub-texture points at the same Root with its own region and frame.
 * The backend texture is destroyed when the last view holding that Root goes away. Regions are in
 * root pixels, while width() and height() divide by the scale.
 */
#include "engine/render/Texture.h"

#include <stdexcept>
#include <string>

namespace engine {

struct Texture::Key {};

/// The uploaded backend texture every region of it shares.
struct Texture::Root {
    std::weak_ptr<RenderBackend> backend;
    TextureId id = 0;
    int width = 0;
    int height = 0;
    bool repeat = false;

    Root() = default;
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;
    ~Root() {
        // The backend is held weakly, so a texture that outlives its renderer skips the call. An
        // id of 0 means nothing was uploaded.
        if (auto b = backend.lock(); b && id != 0) {
            b->destroyTexture(id);
        }
    }
};

namespace {

/// The size and scale every whole page needs, named after the factory asked.
void checkPage(const char* factory, int width, int height, float scale) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument(std::string("Texture::") + factory + ": size " + std::to_string(width) +
                                    "x" + std::to_string(height) + " is not positive");
    }
    // The negated comparison also refuses NaN, which `scale <= 0.f` would let through.
    if (!(scale > 0.f)) {
        throw std::invalid_argument(std::string("Texture::") + factory + ": scale must be positive");
    }
}

} // namespace

std::shared_ptr<Texture> Texture::wholePage(std::shared_ptr<Root> root, float scale) {
    auto tex = std::make_shared<Texture>(Key{});
    tex->_region = Rect{0.f, 0.f, static_cast<float>(root->width), static_cast<float>(root->height)};
    tex->_root = std::move(root);
    tex->_scale = scale;
    return tex;
}

std::shared_ptr<Texture> Texture::fromPixels(const std::shared_ptr<RenderBackend>& backend, int width,
                                             int height, const std::uint8_t* rgba, float scale, bool repeat) {
    checkPage("fromPixels", width, height, scale);
    auto root = std::make_shared<Root>();
    root->backend = backend;
    root->width = width;
    root->height = height;
    root->repeat = repeat;
    // Without a backend the texture still has its size and scale; only the id stays 0.
    if (backend) {
        root->id = backend->createTexture(width, height, rgba, repeat);
    }
    return wholePage(std::move(root), scale);
}

std::shared_ptr<Texture> Texture::subTexture(const std::shared_ptr<Texture>& parent, const Rect& region,
                                             const Rect& frame) {
    if (!parent) {
        throw std::invalid_argument("Texture::subTexture: no parent texture");
    }
    // `region` is given in the root's pixels, as atlas files state it.
    auto tex = std::make_shared<Texture>(Key{});
    // Shares the root rather than the parent, so the parent may be dropped first while the upload
    // stays alive.
    tex->_root = parent->_root;
    tex->_region = region;
    tex->_frame = frame;
    tex->_scale = parent->_scale;
    return tex;
}

Texture::~Texture() = default;

float Texture::width() const {
    // An empty frame means the region's own size counts. A region 64 pixels wide at scale 2
    // reports 32; with a frame 80 wide it reports 40.
    return (_frame.isEmpty() ? _region.width : _frame.width) / _scale;
}
float Texture::height() const {
    return (_frame.isEmpty() ? _region.height : _frame.height) / _scale;
}
bool Texture::repeat() const {
    return _root && _root->repeat;
}
TextureId Texture::backendId() const {
    return _root ? _root->id : 0;
}
int Texture::rootWidth() const {
    return _root ? _root->width : 0;
}
int Texture::rootHeight() const {
    return _root ? _root->height : 0;
}

} // namespace engine
