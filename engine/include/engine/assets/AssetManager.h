#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AtlasDecoding;
struct DecodedAtlas;
class FrameTasks;
class Texture;

/// Loads folders of the install folder ("textures-global/2x", "audio") and answers textures
/// and sounds by name. Several managers live at once; names resolve per manager.
/// Loading is step by step through FrameTasks: one atlas page (or one folder of sounds) per
/// frame, so completion is always reported in a later frame than the `loadQueue` call.
/// A page's textures exist from the frame its pixels are on its texture, and a load reports
/// completion only once every page it queued has them: whatever waits for a load shows nothing
/// whose picture has not arrived. Pictures are decoded on threads of their own (see Pictures).
/// Long sounds are decoded lazily on their first play and kept until `purge`.
class AssetManager {
public:
    /// What a name that is not there does.
    enum class MissingNames {
        Throw,       ///< std::out_of_range naming the folders and the name (tests)
        Placeholder, ///< a magenta/black checker texture (or no sound) and one log line per name (game)
    };
    /// What an atlas step does when its picture is still being decoded on its thread.
    enum class Pictures {
        /// Frames stepped, not timed (headless, tests): the step waits for its picture, so a load
        /// ends in the same frame on every run and every machine.
        WaitInStep,
        /// Frames timed (a window): no frame waits for a decoding. A step whose picture is not
        /// decoded yet, or whose upload would be the frame's second, is tried again next frame;
        /// the load's completion comes in the frame its last upload lands.
        WaitOverFrames,
    };
    using Progress = std::function<void(double ratio)>;
    /// What went wrong with a load, as a readable message.
    using Failure = std::function<void(const std::string& what)>;

    /// `scale`: the asset scale factor (1 or 2): texture points = pixels / scale.
    /// `tasks` must outlive the manager.
    AssetManager(std::shared_ptr<RenderBackend> render, std::shared_ptr<AudioBackend> audio, float scale,
                 std::filesystem::path installDir, FrameTasks& tasks);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    /// The policy new managers start with (Throw unless the program changes it).
    static void setDefaultMissingNames(MissingNames policy);
    static MissingNames defaultMissingNames();
    void setMissingNames(MissingNames policy) { _missing = policy; }
    /// The picture policy new managers start with (WaitInStep unless the program changes it).
    static void setDefaultPictures(Pictures policy);
    static Pictures defaultPictures();
    void setPictures(Pictures policy) { _pictures = policy; }

    float scale() const { return _scale; }
    /// Queues a folder, relative to the install folder, for the next `loadQueue`.
    void enqueue(const std::string& folder);
    /// Starts loading the queued folders. `onProgress` gets ratios in (0, 1], the last exactly 1.0,
    /// each from a later frame's FrameTasks::run. Throws std::runtime_error for a queued folder
    /// that does not exist and std::logic_error while a load is running. A damaged atlas throws
    /// std::runtime_error naming the file from the frame step that reads it.
    void loadQueue(Progress onProgress);
    /// The same, with every error of the load (a missing folder included) reported to
    /// `onFailure` from a later frame's FrameTasks::run instead of thrown; the load ends there
    /// and `onProgress` is not called again. A purge abandons the report with the load.
    void loadQueue(Progress onProgress, Failure onFailure);
    bool isLoading() const { return static_cast<bool>(_load); }

    /// A texture by name; see MissingNames for absent names.
    std::shared_ptr<Texture> getTexture(std::string_view name);
    /// Every texture whose name starts with `prefix`, in name order (a frame sequence).
    /// No match is a missing name (placeholder mode: one placeholder frame).
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix);
    bool hasTexture(std::string_view name) const { return _textures.find(name) != _textures.end(); }
    std::vector<std::string> textureNames(std::string_view prefix = {}) const;

    bool hasSound(std::string_view name) const { return _sounds.find(name) != _sounds.end(); }
    /// Plays a sound: from `startMs` on every play, max(loops, 1) plays in all, volume 0..1.
    /// nullptr when nothing plays (no audio, missing sound in placeholder mode).
    std::shared_ptr<SoundChannel> playSound(std::string_view name, double startMs = 0.0, int loops = 0,
                                            float volume = 1.f);
    /// Sound files up to this size are decoded when their folder loads; larger ones on their
    /// first play.
    static constexpr std::uintmax_t kPreloadedSoundBytes = 256 * 1024;
    /// The sound object (decoded with its folder when short, else on its first play);
    /// missing-name policy as for textures.
    std::shared_ptr<Sound> getSound(std::string_view name);

    /// Frees every texture and sound and abandons a load in flight (its callbacks never run);
    /// a picture still being decoded is dropped by its thread, not waited for.
    /// The queue is emptied; folders already loaded count as not loaded.
    void purge();

    /// Folders loaded (or being loaded), as given to `enqueue`.
    const std::vector<std::string>& folders() const { return _folders; }

private:
    struct Load;
    void postStep(const std::shared_ptr<Load>& load);
    void step(const std::shared_ptr<Load>& load);
    /// Whether the atlas step whose picture `decoding` is takes it in this frame.
    bool pictureDue(const AtlasDecoding& decoding);
    void addAtlas(const DecodedAtlas& decoded, const std::string& label);
    void addSounds(const std::filesystem::path& dir, const std::string& folder);
    [[noreturn]] void throwMissing(const char* kind, std::string_view name) const;
    void logMissing(const char* kind, std::string_view name);
    std::shared_ptr<Texture> placeholder();

    std::shared_ptr<RenderBackend> _render;
    std::shared_ptr<AudioBackend> _audio;
    float _scale;
    std::filesystem::path _installDir;
    FrameTasks& _tasks;
    MissingNames _missing;
    Pictures _pictures;

    std::vector<std::string> _queue;
    std::vector<std::string> _folders;
    std::shared_ptr<Load> _load; ///< the load in flight; its frame steps hold it weakly
    // Looked up by views of names (std::less<>): a name asked for in play makes no string.
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    std::map<std::string, std::shared_ptr<Sound>, std::less<>> _sounds;
    std::shared_ptr<Texture> _placeholder;
    std::set<std::string> _loggedMissing;
};

} // namespace engine
