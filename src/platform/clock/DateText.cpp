#include "platform/clock/DateText.h"

#include <cstdlib>

#include <algorithm>
#include <ctime>

#include "platform/clock/Clock.h"
#include "platform/log/Log.h"

namespace sy {
namespace {

constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";

bool Digits(std::string_view text, size_t from, size_t count, int* out) {
    int v = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    *out = v;
    return true;
}

bool HasShape(std::string_view text) {
    if (text.size() != kShape.size()) return false;
    for (size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != 'd' && text[i] != kShape[i]) return false;
    return true;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<std::tm> Fields(std::string_view text) {
    if (!HasShape(text)) return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!Digits(text, 0, 4, &y) || !Digits(text, 5, 2, &mo) || !Digits(text, 8, 2, &d) ||
        !Digits(text, 11, 2, &h) || !Digits(text, 14, 2, &mi) || !Digits(text, 17, 2, &s))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

bool SameLocalFields(std::time_t t, const std::tm& want) {
    std::tm got{};
    if (!localtime_r(&t, &got)) return false;
    return got.tm_year == want.tm_year && got.tm_mon == want.tm_mon &&
           got.tm_mday == want.tm_mday && got.tm_hour == want.tm_hour &&
           got.tm_min == want.tm_min && got.tm_sec == want.tm_sec;
}

// Every moment whose local time shows these fields: none in a skipped hour, two in a
// repeated one.
struct Candidates {
    std::array<std::time_t, 3> moments{};
    std::size_t count = 0;
};

Candidates MomentsShowing(const std::tm& fields) {
    Candidates out;
    for (int dst : {-1, 0, 1}) {
        std::tm t = fields;
        t.tm_isdst = dst;
        std::time_t m = std::mktime(&t);
        if (m == std::time_t(-1) || !SameLocalFields(m, fields)) continue;
        auto end = out.moments.begin() + long(out.count);
        if (std::find(out.moments.begin(), end, m) == end) out.moments[out.count++] = m;
    }
    return out;
}

// The earliest moment, or with `near` the latest one not after it: a date is read after it was
// written, so of two occurrences the later one that has already happened is the one written
// (exact for any read within the hour after the first occurrence, and for every read after the
// second). Nearest-to-now would take the second occurrence half an hour early.
std::optional<DateTime> Choose(const Candidates& candidates, std::optional<DateTime> near) {
    if (candidates.count == 0) return std::nullopt;
    // A loop, not a sorted copy: this runs several times a frame.
    DateTime earliest = std::chrono::system_clock::from_time_t(candidates.moments[0]);
    std::optional<DateTime> latestDone;
    for (std::size_t i = 0; i < candidates.count; ++i) {
        DateTime m = std::chrono::system_clock::from_time_t(candidates.moments[i]);
        earliest = std::min(earliest, m);
        if (near && m <= std::chrono::floor<std::chrono::seconds>(*near) &&
            (!latestDone || m > *latestDone))
            latestDone = m;
    }
    return latestDone ? *latestDone : earliest;
}

// The game reads the same stored dates every frame and the candidates depend on the text and
// the zone alone; the time-zone lookups behind them cost more than the rest of a frame, so the
// last few answers are kept (a pure memo: it changes no result). Its slots are reused in place,
// so a new text costs no allocation.
const std::optional<Candidates>& CandidatesOf(std::string_view text) {
    struct Memo {
        DateText::Chars text{};
        std::size_t size = 0;
        std::string zone;
        std::optional<Candidates> candidates;
        std::string_view Text() const { return {text.data(), size}; }
    };
    constexpr size_t kKept = 4;  // the play clock reads two dates; a little room for others
    thread_local std::array<Memo, kKept> memos;
    thread_local size_t used = 0;
    thread_local size_t next = 0;
    // Only texts of the one form's 19 letters parse; a longer one is not worth a slot.
    static const std::optional<Candidates> kNone;
    if (text.size() > DateText::Chars{}.size()) return kNone;
    const char* zoneVar = std::getenv("TZ");
    std::string_view zone = zoneVar ? zoneVar : "";
    for (size_t i = 0; i < used; ++i)
        if (memos[i].Text() == text && memos[i].zone == zone) return memos[i].candidates;
    std::optional<std::tm> fields = Fields(text);
    Memo& memo = used < kKept ? memos[used++] : memos[next++ % kKept];
    memo.size = text.copy(memo.text.data(), memo.text.size());
    memo.zone.assign(zone);
    memo.candidates = fields ? std::optional(MomentsShowing(*fields)) : std::nullopt;
    return memo.candidates;
}

}  // namespace

std::string_view DateText::Format(DateTime moment, Chars& out) {
    std::time_t t =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(moment));
    std::tm local{};
    localtime_r(&t, &local);
    return {out.data(), std::strftime(out.data(), out.size(), "%Y-%m-%d %H:%M:%S", &local)};
}

std::string DateText::Format(DateTime moment) {
    Chars out;
    return std::string(Format(moment, out));
}

std::optional<DateTime> DateText::Parse(std::string_view text) {
    const auto& candidates = CandidatesOf(text);
    return candidates ? Choose(*candidates, std::nullopt) : std::nullopt;
}

std::optional<DateTime> DateText::Parse(std::string_view text, DateTime near) {
    const auto& candidates = CandidatesOf(text);
    return candidates ? Choose(*candidates, near) : std::nullopt;
}

DateTime DateText::ReadOrNow(std::string_view text) {
    DateTime now = GameClock::Now();
    if (std::optional<DateTime> parsed = Parse(text, now)) return *parsed;
    if (GameClock::System().FirstReportOf(std::string(text)))
        Log::Warn("date \"{}\" is not in the form YYYY-MM-DD HH:MM:SS; reading it as now ({})",
                  text, Format(now));
    return now;
}

}  // namespace sy
