#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace sy {

// A moment in time (UTC-based, like the system clock); DateText shows it in local time.
using DateTime = std::chrono::system_clock::time_point;

// Date text in one fixed general form: "YYYY-MM-DD HH:MM:SS", local time, the date and then
// the time of day to the whole second (e.g. "2026-03-29 14:05:09"). Writing drops the fraction
// of a second (it is cut, never rounded), so a moment written and read back comes back
// truncated to its second.
struct DateText {
    // Room for the text of any moment the clock can hold, with its terminating zero.
    using Chars = std::array<char, 32>;

    static std::string Format(DateTime moment);
    // As Format, into `out`, without an allocation; answers the text.
    static std::string_view Format(DateTime moment, Chars& out);

    // Empty unless the text is exactly in the form above and names a real local moment. A local
    // time that occurs twice (the hour repeated when daylight saving time ends) reads as the
    // latest occurrence not after `near` (the earlier one without it, or when both are after):
    // reading back, with now as `near`, a moment written less than an hour ago gets that very
    // moment.
    static std::optional<DateTime> Parse(std::string_view text);
    static std::optional<DateTime> Parse(std::string_view text, DateTime near);

    // The game's read of a stored date: a text that does not parse reads as now (the current
    // world's clock) and is logged once per text.
    static DateTime ReadOrNow(std::string_view text);
};

}  // namespace sy
