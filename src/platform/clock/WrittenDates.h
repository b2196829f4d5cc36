#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/clock/DateText.h"

namespace sy {

// Reads date text exactly as DateText::Parse(text, near) does, but knows the last few texts the
// game wrote and the moments they were written from. Such a text read back within a minute of
// its moment is that moment, with no calendar conversion: a later moment showing the same text
// lies a whole daylight-saving shift (half an hour at least) later. The play clock writes and
// reads its login moment every frame, and the zone lookups of a conversion cost more than the
// rest of the frame.
class WrittenDates {
  public:
    // `text` is what DateText::Format made of `moment`.
    void Wrote(std::string_view text, DateTime moment);
    std::optional<DateTime> Parse(std::string_view text, DateTime near) const;

  private:
    struct Written {
        DateText::Chars text{};
        std::size_t size = 0;
        DateTime moment{};
        std::string_view Text() const { return {text.data(), size}; }
    };
    static constexpr std::chrono::seconds kWindow{60};

    std::array<Written, 4> written_{};
    std::size_t used_ = 0;
    std::size_t next_ = 0;
};

}  // namespace sy
