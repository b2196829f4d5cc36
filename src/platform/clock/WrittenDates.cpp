/*
 * Remembers written texts beside their moments in a few reused slots, and falls back to the full
 * parse for other reads.
 */
#include "platform/clock/WrittenDates.h"

namespace sy {

void WrittenDates::Wrote(std::string_view text, DateTime moment) {
    if (text.size() > DateText::Chars{}.size()) return;
    Written* slot = nullptr;
    for (std::size_t i = 0; i < used_ && !slot; ++i)
        if (written_[i].Text() == text) slot = &written_[i];
    // Free slots fill first, then the slots are overwritten in turn: with four, the fifth new text
    // takes slot 0, the sixth slot 1.
    if (!slot) slot = used_ < written_.size() ? &written_[used_++] : &written_[next_++ % used_];
    slot->size = text.copy(slot->text.data(), slot->text.size());
    slot->moment = std::chrono::floor<std::chrono::seconds>(moment);
}

std::optional<DateTime> WrittenDates::Parse(std::string_view text, DateTime near) const {
    DateTime at = std::chrono::floor<std::chrono::seconds>(near);
    for (std::size_t i = 0; i < used_; ++i) {
        const Written& w = written_[i];
        if (w.Text() == text && w.moment <= at && at - w.moment < kWindow) return w.moment;
    }
    return DateText::Parse(text, near);
}

}  // namespace sy
