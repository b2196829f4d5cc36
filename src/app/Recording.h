#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PrefsValue.h"

namespace sy {

// What a run started from: enough to start the same run again.
struct RecordingStart {
    std::string version;
    std::uint64_t seed = 0;
    std::string levelFile;
    std::string levelName;
    AdsMode ads = AdsMode::Ready;
    bool window = false;                      // recorded in the window: advertisement cards wait
    bool dev = false;                         // the development keys worked
    long long clockStartNs = 0;               // the game clock's start, ns since the epoch
    std::optional<std::string> remoteConfig;  // the remote config file's text, if there was one
    std::vector<std::pair<std::string, PrefsValue>> store;  // the store's rows at the start
};

// One frame's input as the world got it, with what the window did besides the pointer.
struct RecordedFrame {
    double seconds = 1.0 / 60.0;  // the frame time given to World::Step
    InputFrame input;
    std::vector<std::string> clicks;  // buttons clicked before the step, by object path
    std::optional<bool> focus;        // a focus change before the step
    bool adCardClosed = false;        // the advertisement card's close button, before the step
};

// A recording file: JSON lines. The first line is the start; then one line a frame whose input
// differs from the frame before (or whose frame time is not 1/60 s), {"f": index, ...}; a line
// {"f": index, "second": s, "sum": "…"} after the frame that reached simulated second s; and a
// last line {"end": frames}. Frames without a line repeat the input before them, with no
// keys or pointer changes pressed anew.
struct Recording {
    RecordingStart start;
    std::vector<RecordedFrame> frames;
    struct Check {
        long long second = 0;
        std::string sum;
    };
    std::map<long long, Check> checks;  // by the index of the frame after which it is taken

    static std::optional<Recording> Load(const std::filesystem::path& file, std::string* error);
};

class RecordingWriter {
  public:
    bool Open(const std::filesystem::path& file, const RecordingStart& start, std::string* error);
    void Frame(long long index, const RecordedFrame& frame);
    void Check(long long index, long long second, const std::string& sum);
    void End(long long frames);

  private:
    void Line(const std::string& text);
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::optional<InputFrame> last_;
};

}  // namespace sy

namespace sy {

class GameObject;
class World;

// An object's place in the scene as text, "Root#0/Child#2" (#k: the k-th sibling of that name),
// so that a replay finds the button a recording names.
std::string ObjectPath(const GameObject& object);
GameObject* FindObjectByPath(World& world, const std::string& path);

}  // namespace sy
