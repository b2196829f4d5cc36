/*
 * Plays a recording back into a fresh world and checks that it behaves the same. Load rewrites the
 * options before the session is made, and PutStore fills the store before the scene is built. From
 * then on the world's frameCount is the index into the recorded frames: it picks the frame time
 * and input before each step and the checksum after it. The run ends by asking the world to quit,
 * either at the first differing checksum or after the last frame.
 */
#include "app/Replayer.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>

#include "app/StateChecksum.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Mernix.h"
#include "platform/ui/Button.h"

namespace sy {

Replayer::~Replayer() {
    std::error_code ec;
    // Empty if Load did not get as far as making the folder. The error_code form keeps a failed
    // removal from throwing out of the destructor.
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
}

bool Replayer::Load(CommandLine& options, std::string* error) {
    std::optional<Recording> loaded = Recording::Load(options.replay, error);
    if (!loaded) return false;
    recording_ = std::move(*loaded);
    const RecordingStart& s = recording_.start;
    // Only a warning, as the checksums will show whether the difference matters.
    if (s.version != SNACKYARD_VERSION)
        Log::Warn("the recording {} was made by version {}, this is {}; it may diverge",
                  options.replay, s.version, SNACKYARD_VERSION);
    std::string pattern = (std::filesystem::temp_directory_path() / "snackyard-replay-XXXXXX");
    // mkdtemp replaces the X characters in the string itself, so afterwards `pattern` is the name
    // of the new folder.
    if (!mkdtemp(pattern.data())) {
        if (error) *error = "cannot make a temporary folder for the replay's store";
        return false;
    }
    scratch_ = pattern;
    options.seed = s.seed;
    options.ads = s.ads;
    options.autopilot = false;
    options.dev = s.dev;
    options.fresh = true;
    // Points saving into the temporary folder, so the replay does not write to the player's own
    // save folder.
    options.saveDir = (scratch_ / "save").string();
    if (options.level.empty()) options.level = s.levelFile;
    if (options.remoteConfig.empty()) {
        // No remote config then means none now, whatever the user's folder holds.
        std::filesystem::path config = scratch_ / "remote-config.json";
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the path is handed on.
        std::ofstream(config) << s.remoteConfig.value_or("{}");
        options.remoteConfig = config.string();
    }
    return true;
}

void Replayer::PutStore() {
    PrefsStore& store = PlayerPrefs::Store();
    for (const auto& [key, value] : recording_.start.store) {
        if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        if (const auto* t = std::get_if<std::string>(&value)) store.SetString(key, *t);
    }
}

double Replayer::FrameSeconds(World& world) const {
    long long index = world.time().frameCount;
    // Past the recorded frames it falls back to the fixed frame time.
    return index < frames() ? recording_.frames[size_t(index)].seconds : World::kFixedFrame;
}

void Replayer::BeforeStep(World& world) {
    long long index = world.time().frameCount;
    if (index >= frames()) return;
    const RecordedFrame& f = recording_.frames[size_t(index)];
    // The events come before the input and before the step, as they did when recorded.
    if (f.focus) world.SetApplicationFocus(*f.focus);
    if (f.adCardClosed) Mernix::Bridge().Close();
    for (const std::string& path : f.clicks) {
        GameObject* object = FindObjectByPath(world, path);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (button) {
            // Clicks the button found by its path and not through the pointer. A missing button is
            // only logged, and the next checksum tells whether it changed the game.
            button->Click();
        } else {
            Log::Warn("replay frame {}: the recorded button {} is not in the scene", index, path);
        }
    }
    world.input().Apply(f.input);
}

void Replayer::AfterStep(World& world) {
    // The step has already raised frameCount, so the frame just played is one below it.
    long long index = world.time().frameCount - 1;
    if (auto it = recording_.checks.find(index); it != recording_.checks.end()) {
        std::string sum = ChecksumText(StateChecksum(world));
        if (sum != it->second.sum) {
            divergedAt_ = it->second.second;
            divergence_ = fmt::format(
                "the replay diverged from its recording at simulated second {} (frame {}): "
                "state checksum {}, recorded {}",
                it->second.second, index + 1, sum, it->second.sum);
            world.Quit();
            // Leaves before finished_ can be set, so finished() is true only for a replay whose
            // checksums all matched, even if the difference falls on the last frame.
            return;
        }
    }
    // With 300 recorded frames this holds after index 299.
    if (index + 1 >= frames()) {
        finished_ = true;
        world.Quit();
    }
}

}  // namespace sy
