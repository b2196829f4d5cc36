/*
 * Turns a live run into a recording file. Begin writes what the run started from; after that,
 * clicks, focus changes and closed advertisement cards gather in members until the next BeforeStep
 * packs them, with the captured input, into one frame. AfterStep adds a checksum whenever a new
 * simulated second is reached, and End closes the file with the frame count. The frame numbers
 * depend on BeforeStep and AfterStep being called directly around World::Step.
 */
#include "app/Recorder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/GameSession.h"
#include "app/StateChecksum.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace sy {
namespace {

// Gives nullopt for an empty path or a file that does not exist, which the recording keeps apart
// from a file with empty text.
std::optional<std::string> FileText(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool Recorder::Begin(GameSession& session, World& world, bool window, AdsMode ads,
                     std::string* error) {
    RecordingStart start;
    start.version = SNACKYARD_VERSION;
    start.seed = session.seed();
    // Made absolute so that a replay started from another working folder still finds the level.
    start.levelFile = std::filesystem::absolute(session.levelFile()).string();
    start.levelName = session.levelName();
    start.ads = ads;
    start.window = window;
    start.clockStartNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             session.clockStart().time_since_epoch())
                             .count();
    start.remoteConfig = FileText(session.services().remoteConfig);
    PlayerPrefs::Store().ForEach([&start](const std::string& key, const PrefsValue& value) {
        start.store.emplace_back(key, value);
    });
    // Sorted by key, so the written rows do not depend on the order in which the store visits
    // them.
    std::sort(start.store.begin(), start.store.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    start.dev = world.input().devKeysEnabled();
    return writer_.Open(file_, start, error);
}

void Recorder::ButtonClicked(const Button& button) {
    clicks_.push_back(ObjectPath(button.gameObject()));
}

void Recorder::BeforeStep(World& world, double seconds) {
    RecordedFrame frame;
    frame.seconds = seconds;
    frame.input = world.input().Capture();
    frame.clicks = std::move(clicks_);
    frame.focus = focus_;
    frame.adCardClosed = adCardClosed_;
    // A moved-from vector has no promised content, so it is cleared before it gathers the next
    // frame's clicks.
    clicks_.clear();
    focus_.reset();
    adCardClosed_ = false;
    writer_.Frame(world.time().frameCount, frame);
}

void Recorder::AfterStep(World& world) {
    // Frame times are sums of sixtieths: a second counts as reached a hair before it.
    if (world.time().unscaledTime + 1e-9 < double(nextSecond_)) return;
    // The step has already raised frameCount, hence the minus one: at sixtieths, second 1 is
    // reached after 60 steps and is filed under frame 59.
    writer_.Check(world.time().frameCount - 1, nextSecond_, ChecksumText(StateChecksum(world)));
    ++nextSecond_;
}

void Recorder::End(World& world) {
    writer_.End(world.time().frameCount);
}

}  // namespace sy
