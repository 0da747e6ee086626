#include "game/view/game/NextRecordAvatars.h"

#include "game/model/stage/APlanetAssetModel.h"
#include "game/view/game/Widget_NextRecord.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameTasks.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

/// The shelves alive. The frame task of a show names its shelf and a ticket, and looks for the
/// shelf here first: the task of a shelf that has gone does nothing. A ticket is never given
/// twice, so a shelf made where a gone one was does not take that one's task either. The task
/// holds nothing else, which keeps it inside its function object: posting it allocates nothing.
/// Never destroyed: a widget held by a static object may let go of its shelf as the program
/// ends, after the function-local statics made before it.
std::vector<NextRecordAvatars*>& liveShelves() {
    static auto* shelves = new std::vector<NextRecordAvatars*>();
    return *shelves;
}
std::uint64_t g_lastTicket = 0;

} // namespace

NextRecordAvatars::NextRecordAvatars(Shown shown) : _shown(std::move(shown)) {
    liveShelves().push_back(this);
}

NextRecordAvatars::~NextRecordAvatars() {
    auto& shelves = liveShelves();
    shelves.erase(std::remove(shelves.begin(), shelves.end(), this), shelves.end());
    for (const auto& avatar : _avatars)
        if (avatar->loader)
            avatar->loader->purge(); // abandons a load still running, its reports with it
}

NextRecordAvatars::Avatar* NextRecordAvatars::find(const std::string& address) const {
    for (const auto& avatar : _avatars)
        if (avatar->address == address)
            return avatar.get();
    return nullptr;
}

bool NextRecordAvatars::has(const std::string& address) const {
    return find(address) != nullptr;
}

bool NextRecordAvatars::isReady(const std::string& address) const {
    const Avatar* avatar = find(address);
    return avatar && avatar->state == Avatar::State::Ready;
}

bool NextRecordAvatars::anyLoading() const {
    for (const auto& avatar : _avatars)
        if (avatar->state == Avatar::State::Loading)
            return true;
    return false;
}

void NextRecordAvatars::preload(const std::string& address) {
    if (!Widget_NextRecord::isAvatarAddress(address) || find(address))
        return;
    engine::Engine* e = engine::Engine::current();
    const std::filesystem::path dir = APlanetAssetModel::installDir();
    if (!e || dir.empty())
        return; // nowhere to read from: no picture, as without an install folder
    _avatars.push_back(std::make_unique<Avatar>());
    Avatar* avatar = _avatars.back().get();
    avatar->address = address;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir / address, ec)) {
        onFailed(*avatar, (dir / address).string() + ": no such avatar folder");
        return;
    }
    avatar->loader = std::make_shared<engine::AssetManager>(e->renderBackend(), e->audioBackend(), 1.f, dir,
                                                            e->frameTasks());
    avatar->loader->setMissingNames(engine::AssetManager::MissingNames::Placeholder);
    avatar->loader->enqueue(address);
    // The loader lives as long as the shelf and its reports no longer than the loader.
    avatar->loader->loadQueue(
        [this, avatar](double ratio) {
            if (ratio >= 1.0)
                onLoaded(*avatar);
        },
        [this, avatar](const std::string& what) { onFailed(*avatar, what); });
}

void NextRecordAvatars::onLoaded(Avatar& avatar) {
    const std::vector<std::string> names = avatar.loader->textureNames();
    if (names.empty()) {
        onFailed(avatar, "no picture in the folder");
        return;
    }
    avatar.picture = avatar.loader->getTexture(names.front());
    avatar.state = Avatar::State::Ready;
    if (_wanted == &avatar)
        _shown(avatar.picture);
}

void NextRecordAvatars::onFailed(Avatar& avatar, const std::string& what) {
    engine::Log::write("Widget_NextRecord: no avatar from \"" + avatar.address + "\": " + what);
    const bool wasShown = avatar.state == Avatar::State::Ready && _wanted == &avatar;
    avatar.state = Avatar::State::Failed;
    avatar.picture.reset();
    if (wasShown)
        _shown(nullptr); // its pixels never came: the default look again
}

void NextRecordAvatars::show(const std::string& address) {
    hide();
    if (!find(address))
        preload(address); // not named before play: read now
    Avatar* avatar = find(address);
    if (!avatar)
        return;
    _wanted = avatar;
    if (avatar->state != Avatar::State::Ready)
        return; // a load still running shows it as it reports; a failed one shows nothing
    engine::Engine* e = engine::Engine::current();
    if (!e)
        return;
    // Shown at the start of the next frame, as a load of the picture would report it.
    _ticket = ++g_lastTicket;
    e->frameTasks().post([shelf = this, ticket = _ticket] {
        const auto& shelves = liveShelves();
        if (std::find(shelves.begin(), shelves.end(), shelf) != shelves.end())
            shelf->showWaiting(ticket);
    });
}

void NextRecordAvatars::showWaiting(std::uint64_t ticket) {
    if (ticket == _ticket && _wanted && _wanted->state == Avatar::State::Ready)
        _shown(_wanted->picture);
}

void NextRecordAvatars::hide() {
    _wanted = nullptr;
    _ticket = 0;
}
