#pragma once

#include "app/CommandLine.h"
#include "app/Report.h"

namespace sy {

class World;

// Steps a world at the fixed 1/60 s frame for the asked simulated time and reports on it.
class HeadlessRunner {
  public:
    explicit HeadlessRunner(const CommandLine& options) : options_(options) {}
    // Returns the process exit code.
    int Run();
    const Report& report() const { return report_; }

  private:
    void FillReport(World& world, double wallSeconds);
    void PrintStatus(World& world);

    CommandLine options_;
    Report report_;
};

}  // namespace sy
