#pragma once

#include <bitset>
#include <string_view>
#include <vector>

namespace sy {

// The code points of the Basic Multilingual Plane that texts have used, so that the font atlas
// holds exactly the glyphs the game shows ("等级", "免费" included).
class GlyphSet {
  public:
    // Adds the printable code points of UTF-8 text; true when any of them was new.
    bool Add(std::string_view utf8);
    void AddRange(char32_t first, char32_t last);
    bool Contains(char32_t codePoint) const;
    std::vector<char32_t> points() const;  // ascending
    size_t size() const { return count_; }

  private:
    bool Insert(char32_t codePoint);

    std::bitset<0x10000> seen_;
    size_t count_ = 0;
};

// Code points of UTF-8 text; malformed bytes come out as U+FFFD, one each.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace sy
