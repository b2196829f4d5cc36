/*
 * Helpers for tests that need files or the log: a self-removing temp folder, a capture of log
 * lines, a pattern check and whole-file reading and writing. TempFolder and LogCapture do their
 * work in constructor and destructor, so their scope sets how long the folder exists and the log
 * is diverted.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace sy::test {

// A folder of its own under the temp folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp replaces the X's in place with a unique name, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "sy-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Collects the log's lines (and keeps them off stderr) while alive.
class LogCapture {
  public:
    LogCapture() {
        Log::SetQuiet(true);
        // The sink captures this object. The old sink is kept for the destructor to put back, so
        // nested captures must end in reverse order.
        previous_ =
            Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() {
        Log::SetSink(std::move(previous_));
        Log::SetQuiet(false);
    }
    const std::vector<std::string>& lines() const { return lines_; }
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    int Count(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : lines_)
            n += l.find(fragment) != std::string::npos;
        return n;
    }
    std::string All() const {
        std::string all;
        for (const auto& l : lines_)
            all += l + "\n";
        return all;
    }

  private:
    Log::Sink previous_;
    std::vector<std::string> lines_;
};

// True when `text` has the shape: 'd' stands for any digit, every other character for itself.
inline bool HasShape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces existing content but does not create parent folders. The stream closes on return, so
// the bytes can be read back at once.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace sy::test
