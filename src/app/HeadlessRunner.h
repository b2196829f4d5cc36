#pragma once

#include "app/CommandLine.h"

namespace sy {

class World;

// Steps a world at the fixed 1/60 s frame for the asked simulated time and reports on it.
class HeadlessRunner {
  public:
    explicit HeadlessRunner(const CommandLine& options) : options_(options) {}
    // Returns the process exit code.
    int Run();

  private:
    void PrintStatus(World& world);
    void PrintSummary(World& world);

    CommandLine options_;
};

}  // namespace sy
