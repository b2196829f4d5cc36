#include "platform/clock/Clock.h"

#include <cstdio>
#include <ctime>

namespace sy {

void ClockSystem::Step(FrameStage stage, World& world) {
    if (stage != FrameStage::Physics) return;
    if (auto* sim = dynamic_cast<SimulatedClock*>(clock_.get()))
        sim->Advance(world.time().unscaledDeltaTime);
}

DateTime GameClock::Now() {
    World& world = World::Current();
    if (ClockSystem* s = world.GetSystem<ClockSystem>()) return s->clock().Now();
    return world.AddSystem<ClockSystem>(std::make_unique<SystemClock>()).clock().Now();
}

std::string DateText::Format(DateTime moment) {
    std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::seconds>(moment));
    // to_time_t may round; floor explicitly so that the fraction is dropped, never rounded up.
    if (std::chrono::system_clock::from_time_t(t) > moment) --t;
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

std::optional<DateTime> DateText::Parse(std::string_view text) {
    std::tm local{};
    int consumed = 0;
    std::string s(text);
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &local.tm_year, &local.tm_mon,
                    &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) != 6 ||
        consumed != int(s.size()))
        return std::nullopt;
    if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 ||
        local.tm_hour > 23 || local.tm_min > 59 || local.tm_sec > 60)
        return std::nullopt;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    if (t == std::time_t(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

}  // namespace sy
