/*
 * Ties game code to one SDK object per world: the accessor returns the current world's system or
 * adds one with defaults. Design events are counted and logged, then appended to the events file
 * if there is one. Stepping drives the advertisement bridge in the physics stage and the
 * unasked-key report at frame end.
 */
#include "platform/sdk/MernixSdk.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/log/Log.h"
#include "platform/sdk/EventsFile.h"
#include "platform/sdk/Mernix.h"

namespace sy {

void MernixSdk::TrackDesignEvent(const std::string& name, std::optional<float> value) {
    ++designEvents_;
    EventField fields[] = {{"name", name}, {"value", 0.0}};
    if (value) {
        Log::Info("design event {} {}", name, *value);
        // Through the float's shortest text, so that 0.1f is written as 0.1.
        fmt::basic_memory_buffer<char, 32> text;
        fmt::format_to(std::back_inserter(text), "{}", *value);
        // The widened float, 0.10000000149011612 for 0.1f, stays only if the parse fails.
        double shortest = *value;
        std::from_chars(text.data(), text.data() + text.size(), shortest);
        fields[1].value = shortest;
    } else {
        Log::Info("design event {}", name);
    }
    // Without a value the span stops after the name, so the placeholder 0.0 is not written.
    if (EventsFile* file = EventsFile::Current())
        file->Append("design", std::span(fields, value ? 2 : 1));
}

void MernixSdk::Step(FrameStage stage, World& world) {
    if (stage == FrameStage::Physics) bridge_.Step(world.time().unscaledDeltaTime);
    if (stage == FrameStage::FrameEnd && remote_.anyAsked()) remote_.ReportUnaskedKeys();
}

MernixSdk& Mernix::Instance() {
    World& world = World::Current();
    if (MernixSdk* s = world.GetSystem<MernixSdk>()) return *s;
    return world.AddSystem<MernixSdk>();
}

}  // namespace sy
