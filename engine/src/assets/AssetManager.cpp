#include "engine/assets/AssetManager.h"

#include "engine/assets/AtlasDecoding.h"
#include "engine/assets/DecodedAtlas.h"
#include "engine/assets/PixelImage.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/core/FrameTasks.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace fs = std::filesystem;

namespace {
AssetManager::MissingNames& defaultPolicy() {
    static AssetManager::MissingNames s_policy = AssetManager::MissingNames::Throw;
    return s_policy;
}

AssetManager::Pictures& defaultPicturesPolicy() {
    static AssetManager::Pictures s_policy = AssetManager::Pictures::WaitInStep;
    return s_policy;
}

/// The size a PNG's header states; false for anything else (or a file too short to tell).
bool pngSize(const fs::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature, kSignature + 8, head) || !std::equal(head + 12, head + 16, "IHDR"))
        return false;
    auto be32 = [&](int at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]);
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool isSoundFile(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".wav" || ext == ".ogg" || ext == ".mp3" || ext == ".flac";
}
} // namespace

/// A page handed out before its picture was decoded: the decoding still runs, and a frame
/// task looks for it every frame until it can upload the pixels.
struct AssetManager::LatePage {
    std::shared_ptr<Texture> page;
    std::unique_ptr<AtlasDecoding> decoding;
    std::string label;
    Failure onFailure;
};

struct AssetManager::Load {
    struct Step {
        enum class Kind { Atlas, Sounds, Nothing } kind;
        fs::path path;
        std::string label; ///< "<folder>/<file>" for errors
    };
    std::vector<Step> steps;
    std::size_t next = 0;
    Progress onProgress;
    Failure onFailure;
    /// The next atlas, read and decoded on a thread of its own while the frames before its step
    /// run; its step only makes the texture (waiting for the decoding if it is not done yet, so
    /// a load takes the same frames however fast the machine is). An abandoned load lets go of
    /// it without waiting.
    std::unique_ptr<AtlasDecoding> ahead;
    std::size_t aheadStep = 0;

    void readAhead(std::size_t from) {
        ahead.reset();
        for (std::size_t i = from; i < steps.size(); ++i) {
            if (steps[i].kind != Step::Kind::Atlas)
                continue;
            aheadStep = i;
            ahead = std::make_unique<AtlasDecoding>(steps[i].path, steps[i].label);
            return;
        }
    }
};

void AssetManager::setDefaultMissingNames(MissingNames policy) {
    defaultPolicy() = policy;
}
AssetManager::MissingNames AssetManager::defaultMissingNames() {
    return defaultPolicy();
}

AssetManager::AssetManager(std::shared_ptr<RenderBackend> render, std::shared_ptr<AudioBackend> audio,
                           float scale, fs::path installDir, FrameTasks& tasks)
    : _render(std::move(render)), _audio(std::move(audio)), _scale(scale), _installDir(std::move(installDir)),
      _tasks(tasks), _missing(defaultPolicy()), _pictures(defaultPicturesPolicy()) {}

AssetManager::~AssetManager() = default;

void AssetManager::setDefaultPictures(Pictures policy) {
    defaultPicturesPolicy() = policy;
}
AssetManager::Pictures AssetManager::defaultPictures() {
    return defaultPicturesPolicy();
}

void AssetManager::enqueue(const std::string& folder) {
    _queue.push_back(folder);
}

void AssetManager::loadQueue(Progress onProgress, Failure onFailure) {
    if (!onFailure)
        return loadQueue(std::move(onProgress));
    try {
        loadQueue(std::move(onProgress));
    } catch (const std::logic_error&) {
        throw; // a second load while one runs is the caller's fault, not the art's
    } catch (const std::exception& e) {
        _queue.clear();
        auto failed = std::make_shared<Load>(); // stands for the load that never started
        _load = failed;
        std::weak_ptr<Load> weak = failed;
        _tasks.post([this, weak, what = std::string(e.what()), onFailure] {
            auto l = weak.lock();
            if (!l || l != _load)
                return; // purged meanwhile
            _load.reset();
            onFailure(what);
        });
        return;
    }
    _load->onFailure = std::move(onFailure);
}

void AssetManager::loadQueue(Progress onProgress) {
    if (_load)
        throw std::logic_error("AssetManager: loadQueue while a load is running");
    auto load = std::make_shared<Load>();
    load->onProgress = std::move(onProgress);
    for (const std::string& folder : _queue) {
        const fs::path dir = _installDir / folder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec))
            throw std::runtime_error(dir.string() + ": no such asset folder");
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        bool sounds = false;
        for (const fs::path& f : files) {
            if (f.extension() == ".xml") {
                load->steps.push_back({Load::Step::Kind::Atlas, f, folder + "/" + f.filename().string()});
            } else if (isSoundFile(f)) {
                sounds = true;
            }
        }
        if (sounds)
            load->steps.push_back({Load::Step::Kind::Sounds, dir, folder});
        _folders.push_back(folder);
    }
    _queue.clear();
    if (load->steps.empty())
        load->steps.push_back({Load::Step::Kind::Nothing, {}, {}});
    _load = load;
    load->readAhead(0);
    std::weak_ptr<Load> weak = load;
    _tasks.post([this, weak] {
        if (auto l = weak.lock())
            step(l);
    });
}

void AssetManager::step(const std::shared_ptr<Load>& load) {
    if (load != _load)
        return; // abandoned by a purge
    const Load::Step& s = load->steps[load->next];
    try {
        switch (s.kind) {
        case Load::Step::Kind::Atlas:
            if (load->ahead && load->aheadStep == load->next) {
                // Later: a picture not decoded yet, or one whose upload would be this frame's
                // second, comes in a later frame; a damaged one is this step's error.
                const bool now = load->ahead->failed() || (load->ahead->ready() && _tasks.claimHeavyWork());
                if (!now && _pictures == Pictures::Later && addAtlasAwaitingPixels(*load, s.label))
                    break;
                DecodedAtlas decoded = load->ahead->take(); // its error, if any, is this step's
                load->readAhead(load->next + 1);
                addAtlas(decoded, s.label);
            } else {
                addAtlas(DecodedAtlas::read(s.path, s.label), s.label);
            }
            break;
        case Load::Step::Kind::Sounds:
            addSounds(s.path, s.label);
            break;
        case Load::Step::Kind::Nothing:
            break;
        }
    } catch (const std::exception& e) {
        _load.reset(); // a damaged folder ends the load
        if (!load->onFailure)
            throw;                        // the error goes on to the frame loop
        Failure report = load->onFailure; // the report may purge or even destroy this manager
        report(e.what());
        return;
    } catch (...) {
        _load.reset();
        throw;
    }
    ++load->next;
    const bool done = load->next == load->steps.size();
    const double ratio = done ? 1.0 : double(load->next) / double(load->steps.size());
    Progress callback = load->onProgress; // the callback may purge or even destroy this manager
    if (done) {
        _load.reset();
    } else {
        std::weak_ptr<Load> weak = load;
        _tasks.post([this, weak] {
            if (auto l = weak.lock())
                step(l);
        });
    }
    if (callback)
        callback(ratio);
}

bool AssetManager::addAtlasAwaitingPixels(Load& load, const std::string& label) {
    const Load::Step& s = load.steps[load.next];
    TextureAtlas atlas = TextureAtlas::parse(s.path, label);
    int width = 0, height = 0;
    if (!pngSize(s.path.parent_path() / atlas.imagePath(), width, height))
        return false;
    auto late = std::make_shared<LatePage>();
    late->page = Texture::awaitingPixels(_render, width, height, _scale);
    late->decoding = std::move(load.ahead);
    late->label = label;
    late->onFailure = load.onFailure;
    load.readAhead(load.next + 1);
    addPage(late->page, atlas, width, height, label);
    _late.push_back(late);
    postPoll(late);
    return true;
}

void AssetManager::postPoll(const std::shared_ptr<LatePage>& page) {
    std::weak_ptr<LatePage> weak = page;
    _tasks.post([this, weak] {
        if (auto p = weak.lock())
            pollLate(p);
    });
}

void AssetManager::pollLate(const std::shared_ptr<LatePage>& late) {
    // One picture's upload a frame (of every manager on these frame tasks): the others wait.
    if (!late->decoding->ready() || !_tasks.claimHeavyWork())
        return postPoll(late);
    _late.erase(std::remove(_late.begin(), _late.end(), late), _late.end());
    try {
        const DecodedAtlas decoded = late->decoding->take();
        const int width = static_cast<int>(late->page->rootWidth());
        const int height = static_cast<int>(late->page->rootHeight());
        if (decoded.image.width != width || decoded.image.height != height) {
            throw std::runtime_error(late->label + ": the picture is " + std::to_string(decoded.image.width) +
                                     "x" + std::to_string(decoded.image.height) + ", its header said " +
                                     std::to_string(width) + "x" + std::to_string(height));
        }
        late->page->upload(decoded.image.rgba.data());
    } catch (const std::exception& e) {
        // The load has reported already: the damage is reported from this frame instead.
        if (!late->onFailure)
            throw;
        Failure report = late->onFailure; // the report may purge or even destroy this manager
        report(e.what());
    }
}

void AssetManager::addAtlas(const DecodedAtlas& decoded, const std::string& label) {
    const PixelImage& image = decoded.image;
    auto page = Texture::fromPixels(_render, image.width, image.height, image.rgba.data(), _scale);
    addPage(page, decoded.atlas, image.width, image.height, label);
}

void AssetManager::addPage(const std::shared_ptr<Texture>& page, const TextureAtlas& atlas, int width,
                           int height, const std::string& label) {
    for (auto& [name, texture] : atlas.makeTextures(page, width, height)) {
        if (!_textures.emplace(name, std::move(texture)).second) {
            throw std::runtime_error(label + ": texture '" + name +
                                     "' is already in another atlas of this manager");
        }
    }
}

void AssetManager::addSounds(const fs::path& dir, const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && isSoundFile(entry.path()))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        const std::string name = f.stem().string();
        auto sound = std::make_shared<Sound>(name, f, _audio);
        // Short sounds (shots, hits, cries, pickups) are decoded with their folder, so that no
        // frame of play reads one from the disk; music and long intros wait for their first play.
        std::error_code error;
        const auto bytes = fs::file_size(f, error);
        if (!error && bytes <= kPreloadedSoundBytes)
            sound->preload();
        if (!_sounds.emplace(name, std::move(sound)).second) {
            throw std::runtime_error(folder + "/" + f.filename().string() + ": sound '" + name +
                                     "' is already loaded by this manager");
        }
    }
}

void AssetManager::throwMissing(const char* kind, std::string_view name) const {
    std::string folders;
    for (const std::string& f : _folders)
        folders += (folders.empty() ? "" : ", ") + f;
    throw std::out_of_range("AssetManager [" + folders + "]: no " + kind + " '" + std::string(name) + "'");
}

void AssetManager::logMissing(const char* kind, std::string_view name) {
    if (!_loggedMissing.insert(std::string(kind) + ":" + std::string(name)).second)
        return;
    std::string folders;
    for (const std::string& f : _folders)
        folders += (folders.empty() ? "" : ", ") + f;
    Log::write("assets [" + folders + "]: no " + kind + " '" + std::string(name) + "'" +
               (std::string(kind) == "sound" ? "; playing nothing" : "; showing a placeholder"));
}

std::shared_ptr<Texture> AssetManager::placeholder() {
    if (!_placeholder) {
        constexpr int kSide = 32, kCell = 8;
        std::vector<std::uint8_t> px(kSide * kSide * 4);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
                std::uint8_t* p = &px[(y * kSide + x) * 4];
                p[0] = magenta ? 255 : 0;
                p[1] = 0;
                p[2] = magenta ? 255 : 0;
                p[3] = 255;
            }
        }
        _placeholder = Texture::fromPixels(_render, kSide, kSide, px.data(), _scale);
        _placeholder->setName("(missing)");
    }
    return _placeholder;
}

std::shared_ptr<Texture> AssetManager::getTexture(std::string_view name) {
    auto it = _textures.find(name);
    if (it != _textures.end())
        return it->second;
    if (_missing == MissingNames::Throw)
        throwMissing("texture", name);
    logMissing("texture", name);
    return placeholder();
}

std::vector<std::shared_ptr<Texture>> AssetManager::getTextures(std::string_view prefix) {
    std::vector<std::shared_ptr<Texture>> out;
    for (auto it = _textures.lower_bound(prefix); it != _textures.end() && it->first.starts_with(prefix);
         ++it) {
        out.push_back(it->second);
    }
    if (!out.empty())
        return out;
    if (_missing == MissingNames::Throw)
        throwMissing("texture with the prefix", prefix);
    logMissing("texture with the prefix", prefix);
    out.push_back(placeholder());
    return out;
}

std::vector<std::string> AssetManager::textureNames(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto it = _textures.lower_bound(prefix); it != _textures.end() && it->first.starts_with(prefix);
         ++it) {
        out.push_back(it->first);
    }
    return out;
}

std::shared_ptr<Sound> AssetManager::getSound(std::string_view name) {
    auto it = _sounds.find(name);
    if (it != _sounds.end())
        return it->second;
    if (_missing == MissingNames::Throw)
        throwMissing("sound", name);
    logMissing("sound", name);
    return nullptr;
}

std::shared_ptr<SoundChannel> AssetManager::playSound(std::string_view name, double startMs, int loops,
                                                      float volume) {
    auto sound = getSound(name);
    return sound ? sound->play(startMs, loops, volume) : nullptr;
}

void AssetManager::purge() {
    _load.reset();
    _late.clear();
    _queue.clear();
    _folders.clear();
    _textures.clear();
    _sounds.clear();
    _loggedMissing.clear();
}

} // namespace engine
