#pragma once

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace sy {

// Runs with a chosen local time zone, given as a POSIX rule so that no zone files are needed.
class LocalZone {
  public:
    explicit LocalZone(const char* rule) {
        if (const char* tz = std::getenv("TZ")) previous_ = tz;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~LocalZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> previous_;
};

namespace test {

constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

// A zone, given as a POSIX rule so that no zone files are needed, and the moment in 2026 when
// its daylight saving time ends (its clocks go back by `shift`).
struct ZoneChange {
    const char* rule;
    std::chrono::system_clock::time_point change;
    std::chrono::seconds shift;
};

inline std::vector<ZoneChange> AutumnChanges() {
    using std::chrono::system_clock;
    return {
        {kBerlin, system_clock::from_time_t(1'792'890'000), std::chrono::hours(1)},
        {"EST5EDT,M3.2.0,M11.1.0", system_clock::from_time_t(1'793'512'800), std::chrono::hours(1)},
        // Half an hour, in the southern autumn.
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", system_clock::from_time_t(1'775'314'800),
         std::chrono::minutes(30)},
    };
}

}  // namespace test
}  // namespace sy
