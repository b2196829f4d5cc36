/*
 * Writes and reads recordings as JSON lines, and names scene objects by text paths. The writer
 * leaves out each frame that can be foretold from the one before it, and Load puts those frames
 * back, so both sides must agree on what a repeated frame is and on the input that comes before
 * the first. Helpers in pairs turn the start, the input and the store rows into JSON and back; a
 * key changed in one must change in the other. The path functions are such a pair too: one builds
 * the text that the other walks down from the scene's roots.
 */
#include "app/Recording.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace sy {
namespace {

using nlohmann::json;

constexpr const char* kFormat = "snackyard-recording";
constexpr int kFormatVersion = 1;
// Compared exactly when writing, so a frame time that differs even by rounding gets its own line
// with a "dt". Load fills in this value where "dt" is absent.
constexpr double kNominalFrame = 1.0 / 60.0;

// What a frame without a line of its own holds: the input before it, nothing pressed anew.
InputFrame Repeated(InputFrame f) {
    // Held buttons, held keys, positions and the stick carry over; only the one-frame events are
    // cleared. Applying it twice gives the same as once, which lets the reader repeat from the
    // last written line over a long gap.
    f.pressed = false;
    f.released = false;
    f.keysDown = 0;
    return f;
}

json Vec(glm::vec2 v) {
    return json::array({v.x, v.y});
}

glm::vec2 ToVec(const json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>()};
}

// "keys" holds the keys that went down in this frame, "held_keys" those being held.
json InputJson(const InputFrame& f) {
    return json{{"held", f.held},
                {"pressed", f.pressed},
                {"released", f.released},
                {"pos", Vec(f.position)},
                {"down", Vec(f.downPosition)},
                {"stick", Vec(f.stick)},
                {"screen", Vec(f.screenSize)},
                {"keys", f.keysDown},
                {"held_keys", f.keysHeld}};
}

// All fields are required: at() throws on a missing one, and Load turns that into an error with
// the line number.
InputFrame InputFromJson(const json& j) {
    InputFrame f;
    f.held = j.at("held").get<bool>();
    f.pressed = j.at("pressed").get<bool>();
    f.released = j.at("released").get<bool>();
    f.position = ToVec(j.at("pos"));
    f.downPosition = ToVec(j.at("down"));
    f.stick = ToVec(j.at("stick"));
    f.screenSize = ToVec(j.at("screen"));
    f.keysDown = j.at("keys").get<unsigned long>();
    f.keysHeld = j.at("held_keys").get<unsigned long>();
    return f;
}

const char* AdsName(AdsMode mode) {
    return mode == AdsMode::None ? "none" : mode == AdsMode::Flaky ? "flaky" : "ready";
}

// Any name other than "none" and "flaky" reads as Ready.
AdsMode AdsFrom(const std::string& name) {
    return name == "none" ? AdsMode::None : name == "flaky" ? AdsMode::Flaky : AdsMode::Ready;
}

// Each row becomes [key, type, value], such as ["k", "int", 5]. The type is written out so that
// the value goes back into the store as the same type, which a bare JSON number would not settle.
json StoreJson(const std::vector<std::pair<std::string, PrefsValue>>& rows) {
    json out = json::array();
    for (const auto& [key, value] : rows) {
        if (const int* i = std::get_if<int>(&value)) out.push_back({key, "int", *i});
        if (const float* f = std::get_if<float>(&value)) out.push_back({key, "float", *f});
        if (const auto* s = std::get_if<std::string>(&value)) out.push_back({key, "string", *s});
    }
    return out;
}

// A row with a type other than these three is skipped without an error.
std::vector<std::pair<std::string, PrefsValue>> StoreFrom(const json& rows) {
    std::vector<std::pair<std::string, PrefsValue>> out;
    for (const json& row : rows) {
        std::string key = row.at(0), type = row.at(1);
        if (type == "int") out.emplace_back(key, row.at(2).get<int>());
        if (type == "float") out.emplace_back(key, row.at(2).get<float>());
        if (type == "string") out.emplace_back(key, row.at(2).get<std::string>());
    }
    return out;
}

json StartJson(const RecordingStart& s) {
    json j;
    j["format"] = kFormat;
    j["format_version"] = kFormatVersion;
    j["version"] = s.version;
    j["seed"] = s.seed;
    j["level_file"] = s.levelFile;
    j["level"] = s.levelName;
    j["ads"] = AdsName(s.ads);
    j["window"] = s.window;
    j["dev"] = s.dev;
    j["clock_start_ns"] = s.clockStartNs;
    // A null means there was no config file, which is different from a file whose text is empty.
    j["remote_config"] = s.remoteConfig ? json(*s.remoteConfig) : json(nullptr);
    j["store"] = StoreJson(s.store);
    return j;
}

RecordingStart StartFrom(const json& j) {
    // Read with a default, so that a JSON object without a "format" gets this message and not one
    // about a missing key.
    if (j.value("format", "") != kFormat) throw std::runtime_error("not a snackyard recording");
    if (j.at("format_version").get<int>() != kFormatVersion)
        throw std::runtime_error(fmt::format("recording format {} is not known to this version",
                                             j["format_version"].dump()));
    RecordingStart s;
    s.version = j.at("version");
    s.seed = j.at("seed").get<std::uint64_t>();
    s.levelFile = j.at("level_file");
    s.levelName = j.at("level");
    s.ads = AdsFrom(j.at("ads"));
    s.window = j.at("window");
    // Optional, unlike the fields around it: a recording without it reads as a run without
    // development keys.
    s.dev = j.value("dev", false);
    s.clockStartNs = j.at("clock_start_ns");
    if (!j.at("remote_config").is_null()) s.remoteConfig = j["remote_config"].get<std::string>();
    s.store = StoreFrom(j.at("store"));
    return s;
}

}  // namespace

bool RecordingWriter::Open(const std::filesystem::path& file, const RecordingStart& start,
                           std::string* error) {
    file_.reset(std::fopen(file.c_str(), "w"));
    if (!file_) {
        if (error)
            *error = fmt::format("cannot write the recording {}: {}", file.string(),
                                 std::strerror(errno));
        return false;
    }
    // With the replace handler, bytes that are not valid UTF-8 become a replacement character; the
    // default handler would throw from dump.
    Line(StartJson(start).dump(-1, ' ', false, json::error_handler_t::replace));
    // The first frame is compared with a default input. Load begins from the same one, so a first
    // frame left out of the file comes back right.
    last_ = InputFrame{};
    return true;
}

void RecordingWriter::Frame(long long index, const RecordedFrame& frame) {
    if (!file_) return;
    // A frame is left out only if nothing happened in it. For a press held for three frames and
    // then let go, the first gets a line for "pressed", the next two match the repeated input if
    // the pointer rests, and the release gets a line again.
    bool same = frame.input == Repeated(*last_) && frame.seconds == kNominalFrame &&
                frame.clicks.empty() && !frame.focus && !frame.adCardClosed;
    last_ = frame.input;
    if (same) return;
    json j;
    j["f"] = index;
    if (frame.seconds != kNominalFrame) j["dt"] = frame.seconds;
    j["in"] = InputJson(frame.input);
    if (!frame.clicks.empty()) j["clicks"] = frame.clicks;
    if (frame.focus) j["focus"] = *frame.focus;
    if (frame.adCardClosed) j["ad_card_closed"] = true;
    Line(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

void RecordingWriter::Check(long long index, long long second, const std::string& sum) {
    if (file_) Line(json{{"f", index}, {"second", second}, {"sum", sum}}.dump());
}

// Letting go of the file makes later Frame, Check and End calls do nothing, as each tests file_
// first.
void RecordingWriter::End(long long frames) {
    if (!file_) return;
    Line(json{{"end", frames}}.dump());
    file_.reset();
}

// Has no test of its own for an open file; its callers make sure there is one.
void RecordingWriter::Line(const std::string& text) {
    std::fputs(text.c_str(), file_.get());
    std::fputc('\n', file_.get());
    // Line by line, so that a crash leaves a recording of everything up to it.
    std::fflush(file_.get());
}

std::optional<Recording> Recording::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    auto fail = [&](long long line, const std::string& why) -> std::optional<Recording> {
        if (error) *error = fmt::format("recording {}, line {}: {}", file.string(), line, why);
        return std::nullopt;
    };
    if (!in) return fail(0, "cannot be read");
    Recording r;
    std::string text;
    long long lineNo = 0;
    InputFrame last;
    bool ended = false;
    try {
        while (std::getline(in, text)) {
            ++lineNo;
            json j = json::parse(text);
            if (lineNo == 1) {
                r.start = StartFrom(j);
                continue;
            }
            if (j.contains("end")) {
                // The end line gives the total, so quiet frames at the end are restored here. With
                // the last frame line at 120 and an end of 300, frames 121 to 299 are added as
                // repeats.
                long long frames = j["end"];
                while ((long long)r.frames.size() < frames)
                    r.frames.push_back({kNominalFrame, Repeated(last), {}, {}});
                ended = true;
                break;
            }
            long long index = j.at("f");
            // A frame line must name a frame not yet in the list, while a checksum comes after its
            // frame and may name the last one there. With 61 frames read, a frame line needs index
            // 61 or more and a checksum 60 or more.
            if (index < (long long)r.frames.size() - (j.contains("sum") ? 1 : 0))
                return fail(lineNo, "frames out of order");
            if (j.contains("sum")) {
                // The index may lie beyond the frames read so far, when the frames before the
                // checksum had no lines. They are filled in by a later frame line or the end line.
                r.checks[index] = Check{j.at("second"), j.at("sum")};
                continue;
            }
            // Fills the gap up to this line's frame: with one frame read and a line for frame 10,
            // frames 1 to 9 become repeats and this one lands at index 10.
            while ((long long)r.frames.size() < index)
                r.frames.push_back({kNominalFrame, Repeated(last), {}, {}});
            RecordedFrame f;
            f.seconds = j.value("dt", kNominalFrame);
            // Written as a negated comparison so that a NaN would fail as well.
            if (!(f.seconds > 0.0) || !std::isfinite(f.seconds))
                return fail(lineNo, "a frame time must be above 0");
            f.input = InputFromJson(j.at("in"));
            if (j.contains("clicks")) f.clicks = j["clicks"].get<std::vector<std::string>>();
            if (j.contains("focus")) f.focus = j["focus"].get<bool>();
            f.adCardClosed = j.value("ad_card_closed", false);
            last = f.input;
            r.frames.push_back(std::move(f));
        }
    } catch (const std::exception& e) {
        // Broken JSON, missing keys, wrong types and the exceptions of StartFrom all end up here.
        return fail(lineNo, e.what());
    }
    if (lineNo == 0) return fail(0, "is empty");
    // A recording cut short (the recorded game crashed) still replays up to where it ends.
    (void)ended;
    return r;
}

}  // namespace sy

#include "platform/core/World.h"

namespace sy {
namespace {

// Counts the siblings of the same name that come before the object, or the roots if it has no
// parent. Among children A, B, A the second A gets 1. The number depends on the order of siblings,
// so it holds only for the scene as it stands at the call.
int SameNameIndex(const GameObject& o) {
    int k = 0;
    if (GameObject* parent = o.parent()) {
        for (int i = 0; i < parent->childCount() && &parent->child(i) != &o; ++i)
            k += parent->child(i).name() == o.name();
    } else {
        World& w = o.world();
        for (int i = 0; i < w.rootCount() && &w.root(i) != &o; ++i)
            k += w.root(i).name() == o.name();
    }
    return k;
}

}  // namespace

std::string ObjectPath(const GameObject& object) {
    std::string path = fmt::format("{}#{}", object.name(), SameNameIndex(object));
    // Goes from the object up to its root, putting each parent in front.
    for (GameObject* p = object.parent(); p; p = p->parent())
        path = fmt::format("{}#{}/{}", p->name(), SameNameIndex(*p), path);
    return path;
}

// Follows the path one segment at a time and returns null as soon as a segment has no match or no
// '#'. An empty path gives null too.
GameObject* FindObjectByPath(World& world, const std::string& path) {
    GameObject* at = nullptr;
    size_t start = 0;
    while (start < path.size()) {
        // Without a further '/', find returns npos, and min cuts it to the end of the text.
        size_t end = std::min(path.find('/', start), path.size());
        std::string segment = path.substr(start, end - start);
        // Searched from the back, so a name may itself contain '#'.
        size_t hash = segment.rfind('#');
        if (hash == std::string::npos) return nullptr;
        std::string name = segment.substr(0, hash);
        int wanted = std::atoi(segment.c_str() + hash + 1);
        int count = at ? at->childCount() : world.rootCount();
        GameObject* found = nullptr;
        for (int i = 0, k = 0; i < count && !found; ++i) {
            GameObject& c = at ? at->child(i) : world.root(i);
            // k goes up only on a matching name, since && skips the second half otherwise. It
            // therefore counts just as SameNameIndex does.
            if (c.name() == name && k++ == wanted) found = &c;
        }
        if (!found) return nullptr;
        at = found;
        start = end + 1;
    }
    return at;
}

}  // namespace sy
