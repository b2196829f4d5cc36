/*
 * Decodes UTF-8 and records which code points occur. Add passes each decoded point to Insert, the
 * one place that sets a bit and raises count_, so the two stay in step. Bad input becomes U+FFFD,
 * which Add then records like another character.
 */
#include "render/GlyphSet.h"

namespace sy {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the sequence at `i`, moving `i` past it.
char32_t Next(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) {
        ++i;
        return kReplacement;
    }
    // The mask drops the length bits of the lead byte. E7 AD 89 gives 0x7, then 0x1ED, then
    // 0x7B49.
    char32_t cp = extra == 0 ? lead : char32_t(lead & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        if (i + size_t(k) >= s.size() || (byte(i + size_t(k)) & 0xC0) != 0x80) {
            // Moving on by one byte lets decoding resume at the next: E7 41 gives U+FFFD, then
            // 'A'.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i + size_t(k)) & 0x3F);
    }
    i += size_t(extra) + 1;
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 would decode to 0, below the two-byte minimum of 0x80, so it is refused.
    bool overlong = cp < kMinimum[extra];
    bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return (overlong || surrogate || cp > 0x10FFFF) ? kReplacement : cp;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < utf8.size();)
        out.push_back(Next(utf8, i));
    return out;
}

bool GlyphSet::Insert(char32_t cp) {
    // The upper bound is checked before the lookup because bitset::test throws for 0x10000 and
    // above.
    if (cp < 0x20 || cp >= 0x10000 || seen_.test(cp)) return false;
    seen_.set(cp);
    ++count_;
    return true;
}

bool GlyphSet::Add(std::string_view utf8) {
    bool added = false;
    for (size_t i = 0; i < utf8.size();) {
        // Plain ASCII is the common case; it skips the decoder.
        char32_t cp = static_cast<unsigned char>(utf8[i]) < 0x80
                          ? char32_t(static_cast<unsigned char>(utf8[i++]))
                          : Next(utf8, i);
        // With || in place of |=, Insert would be skipped after the first new point.
        added |= Insert(cp);
    }
    return added;
}

void GlyphSet::AddRange(char32_t first, char32_t last) {
    for (char32_t cp = first; cp <= last; ++cp)
        Insert(cp);
}

bool GlyphSet::Contains(char32_t cp) const {
    return cp < 0x10000 && seen_.test(cp);
}

std::vector<char32_t> GlyphSet::points() const {
    std::vector<char32_t> out;
    out.reserve(count_);
    for (char32_t cp = 0; cp < 0x10000; ++cp)
        if (seen_.test(cp)) out.push_back(cp);
    return out;
}

}  // namespace sy
