#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace sy {

class World;
struct RunFacts;

// --timeline: one JSON line of progress every `every` simulated seconds (wallet, earnings,
// orders, spots, levels, assistants, live customers), flushed line by line.
class Timeline {
  public:
    // [Limit: every > 0]. A file that cannot be written is an error message, not a crash.
    bool Open(const std::string& path, double every, std::string* error);
    bool open() const { return file_ != nullptr; }
    // After each frame: writes the lines whose moments the frame reached.
    void AfterFrame(World& world, const RunFacts& facts);

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    double every_ = 10.0;
    long long written_ = 0;
};

}  // namespace sy
