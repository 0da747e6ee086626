#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetManager;
class Texture;
} // namespace engine

/// The avatar pictures of the next-record widget, read before play. As a level's first answer
/// comes, the widget hands over the address of every player it may have to beat in that level
/// (`preload`); later it asks for the current target's picture (`show`), which a picture read
/// before answers without touching the disk. An address is read once: a missing folder or a
/// damaged picture is left out with one log line and never tried again, so asking for it later
/// costs no disk access either. The pictures are kept while the shelf lives (a few small ones).
class NextRecordAvatars {
public:
    /// The picture to draw; nullptr: the picture shown turned out damaged and is gone.
    using Shown = std::function<void(const std::shared_ptr<engine::Texture>& picture)>;

    explicit NextRecordAvatars(Shown shown);
    ~NextRecordAvatars();
    NextRecordAvatars(const NextRecordAvatars&) = delete;
    NextRecordAvatars& operator=(const NextRecordAvatars&) = delete;

    /// Starts reading the picture of an avatar folder of the install folder, unless it was read
    /// or tried before. Nothing happens without an engine or an install folder.
    void preload(const std::string& address);
    /// Shows the picture of `address`, read first if it was not preloaded: `shown` is called at
    /// the start of a later frame, as a load reports, never inside this call. A new show or a
    /// `hide` drops the one still waiting.
    void show(const std::string& address);
    void hide();

    /// Whether `address` was read or is being read (tests).
    bool has(const std::string& address) const;
    /// Whether its picture is here (tests).
    bool isReady(const std::string& address) const;
    /// Whether any picture is still being read (tests).
    bool anyLoading() const;

private:
    struct Avatar {
        enum class State { Loading, Ready, Failed };
        std::string address;
        State state = State::Loading;
        std::shared_ptr<engine::AssetManager> loader; ///< holds the picture
        std::shared_ptr<engine::Texture> picture;
    };

    Avatar* find(const std::string& address) const;
    void onLoaded(Avatar& avatar);
    void onFailed(Avatar& avatar, const std::string& what);
    /// The frame task of a show whose picture was here already.
    void showWaiting(std::uint64_t ticket);

    Shown _shown;
    std::vector<std::unique_ptr<Avatar>> _avatars;
    Avatar* _wanted = nullptr; ///< the picture of the last show, until a hide
    std::uint64_t _ticket = 0; ///< the show a frame task was posted for
};
