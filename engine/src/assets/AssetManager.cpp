#include "engine/assets/AssetManager.h"

#include "engine/assets/AtlasDecoding.h"
#include "engine/assets/DecodedAtlas.h"
#include "engine/assets/PixelImage.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/core/FrameTasks.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <deque>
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

/// Pictures of one load decoded side by side: the global art's pages (the boot's wait) all at
/// once, and the decoded pixels of no more pages than that held at a time.
constexpr std::size_t kPicturesAhead = 4;

/// A page of up to this many pixels (256 x 256, 256 KiB to upload) is no heavy work.
constexpr std::size_t kLightUploadPixels = 256 * 256;

bool isSoundFile(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".wav" || ext == ".ogg" || ext == ".mp3" || ext == ".flac";
}
} // namespace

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
    /// The next atlases, each read and decoded on a thread of its own while the frames before
    /// its step run; a step only makes the texture, from the frame its picture is there (see
    /// Pictures). An abandoned load lets go of them without waiting.
    struct Ahead {
        std::size_t step;
        std::unique_ptr<AtlasDecoding> decoding;
    };
    std::deque<Ahead> ahead;

    /// Keeps the next kPicturesAhead atlases of the load, from step `next` on, decoding.
    void readAhead() {
        for (std::size_t i = ahead.empty() ? next : ahead.back().step + 1;
             i < steps.size() && ahead.size() < kPicturesAhead; ++i) {
            if (steps[i].kind == Step::Kind::Atlas)
                ahead.push_back({i, std::make_unique<AtlasDecoding>(steps[i].path, steps[i].label)});
        }
    }
    /// The decoding of the atlas of step `next`, or nullptr.
    AtlasDecoding* nextPicture() const {
        return !ahead.empty() && ahead.front().step == next ? ahead.front().decoding.get() : nullptr;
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
    // Folders of sounds first: they are read on this thread while the pictures decode on theirs.
    std::stable_partition(load->steps.begin(), load->steps.end(),
                          [](const Load::Step& s) { return s.kind == Load::Step::Kind::Sounds; });
    if (load->steps.empty())
        load->steps.push_back({Load::Step::Kind::Nothing, {}, {}});
    _load = load;
    load->readAhead();
    postStep(load);
}

void AssetManager::postStep(const std::shared_ptr<Load>& load) {
    std::weak_ptr<Load> weak = load;
    _tasks.post([this, weak] {
        if (auto l = weak.lock())
            step(l);
    });
}

bool AssetManager::pictureDue(const AtlasDecoding& decoding) {
    if (decoding.failed())
        return true; // the damage is this step's error, whatever else the frame does
    if (_pictures == Pictures::WaitInStep) {
        _tasks.claimHeavyWork(); // taken whether or not it was free: stepped frames are not timed
        return true;
    }
    if (!decoding.ready())
        return false;
    // One big picture's upload a frame (of every manager on these frame tasks): the others wait.
    // A small one (an avatar) costs next to nothing and never holds a planet's page back.
    return decoding.pixels() <= kLightUploadPixels || _tasks.claimHeavyWork();
}

void AssetManager::step(const std::shared_ptr<Load>& load) {
    if (load != _load)
        return; // abandoned by a purge
    const Load::Step& s = load->steps[load->next];
    try {
        switch (s.kind) {
        case Load::Step::Kind::Atlas: {
            AtlasDecoding* picture = load->nextPicture();
            if (!picture) // the next atlas of the load is always among those decoding ahead
                throw std::logic_error(s.label + ": its picture was never started");
            if (!pictureDue(*picture))
                return postStep(load);              // the same step next frame; nothing reported
            DecodedAtlas decoded = picture->take(); // its error, if any, is this step's
            load->ahead.pop_front();
            addAtlas(decoded, s.label);
            break;
        }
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
    load->readAhead();
    const bool done = load->next == load->steps.size();
    const double ratio = done ? 1.0 : double(load->next) / double(load->steps.size());
    Progress callback = load->onProgress; // the callback may purge or even destroy this manager
    if (done)
        _load.reset();
    else
        postStep(load);
    if (callback)
        callback(ratio);
}

void AssetManager::addAtlas(const DecodedAtlas& decoded, const std::string& label) {
    const PixelImage& image = decoded.image;
    auto page = Texture::fromPixels(_render, image.width, image.height, image.rgba.data(), _scale);
    // Every region is checked against the page, and every name against the others, before any
    // of the page's textures is handed out.
    auto textures = decoded.atlas.makeTextures(page, image.width, image.height);
    for (const auto& [name, texture] : textures) {
        if (_textures.find(name) != _textures.end()) {
            throw std::runtime_error(label + ": texture '" + name +
                                     "' is already in another atlas of this manager");
        }
    }
    for (auto& [name, texture] : textures)
        _textures.emplace(name, std::move(texture));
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
    _queue.clear();
    _folders.clear();
    _textures.clear();
    _sounds.clear();
    _loggedMissing.clear();
}

} // namespace engine
