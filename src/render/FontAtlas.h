#pragma once

#include <string>
#include <vector>

#include "render/GlyphSet.h"

struct ImFont;

namespace sy {

struct UiDrawItem;

// The font the widgets' texts are drawn with, in ImGui's atlas. The atlas starts with Latin
// and grows with the code points the game's texts use: when a frame shows a new one, the atlas
// and its texture are rebuilt before the frame is drawn. Needs ImGui's context and its
// OpenGL3 backend (with device objects created) for its whole life.
class FontAtlas {
  public:
    // The first readable file of `fontFiles` is used; with none, ImGui's built-in font (Latin
    // only) stands in and a warning names the files that were tried.
    explicit FontAtlas(std::vector<std::string> fontFiles = DefaultFontFiles(),
                       float pixelSize = 48.0f);

    static std::vector<std::string> DefaultFontFiles();

    // Takes the code points of the items' texts; call between ImGui frames.
    void Update(const std::vector<UiDrawItem>& items);
    // True when the atlas has a real glyph (not the fallback) for the code point.
    bool Covers(char32_t codePoint) const;

    ImFont* font() const { return font_; }
    float pixelSize() const { return pixelSize_; }
    const std::string& fontFile() const { return fontFile_; }
    int builds() const { return builds_; }

  private:
    void Rebuild();

    std::string fontFile_;  // empty: the built-in font
    float pixelSize_;
    GlyphSet glyphs_;
    std::vector<unsigned short> ranges_;  // ImWchar pairs, alive while the atlas is built
    ImFont* font_ = nullptr;
    int builds_ = 0;
};

}  // namespace sy
