/*
 * Keeps ImGui's font atlas in step with the characters the game shows. The constructor picks a
 * font file and builds the Latin range; Update collects code points from each frame's texts and
 * calls Rebuild only when a new one turns up.
 */
#include "render/FontAtlas.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <fstream>

#include "platform/log/Log.h"
#include "render/UiLayout.h"

namespace sy {

static_assert(sizeof(ImWchar) == sizeof(unsigned short), "ImGui built with 16-bit characters");

std::vector<std::string> FontAtlas::DefaultFontFiles() {
    return {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

FontAtlas::FontAtlas(std::vector<std::string> fontFiles, float pixelSize) : pixelSize_(pixelSize) {
    for (const std::string& f : fontFiles)
        if (std::ifstream(f, std::ios::binary).good()) {
            fontFile_ = f;
            break;
        }
    if (fontFile_.empty()) {
        std::string tried;
        for (const std::string& f : fontFiles)
            tried += (tried.empty() ? "" : ", ") + f;
        Log::Warn(
            "no font file found (tried {}); texts beyond Latin letters will not show; "
            "install fonts-wqy-microhei",
            tried);
    }
    glyphs_.AddRange(0x20, 0xFF);
    Rebuild();
}

void FontAtlas::Update(const std::vector<UiDrawItem>& items) {
    bool added = false;
    for (const UiDrawItem& item : items)
        if (item.text) added |= glyphs_.Add(item.text->text);
    // The built-in font cannot gain glyphs, so new code points cause no rebuild without a font
    // file.
    if (added && !fontFile_.empty()) Rebuild();
}

bool FontAtlas::Covers(char32_t cp) const {
    // ImWchar has 16 bits here; a larger code point would be cut down to an unrelated character,
    // so it is refused first.
    return font_ && cp < 0x10000 && font_->FindGlyphNoFallback(ImWchar(cp)) != nullptr;
}

void FontAtlas::Rebuild() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // Frees the old fonts, so an ImFont pointer taken from font() before a rebuild must not be
    // used afterwards.
    atlas.Clear();
    ranges_.clear();
    if (fontFile_.empty()) {
        ImFontConfig config;
        config.SizePixels = pixelSize_;
        font_ = atlas.AddFontDefault(&config);
    } else {
        // Consecutive code points become one range; the list ends with 0.
        for (char32_t cp : glyphs_.points()) {
            // Needs the points in ascending order: 0x41, 0x42, 0x43, 0x50 become the pairs
            // 0x41-0x43 and 0x50-0x50.
            if (!ranges_.empty() && char32_t(ranges_.back()) + 1 == cp) {
                ranges_.back() = static_cast<unsigned short>(cp);
            } else {
                ranges_.push_back(static_cast<unsigned short>(cp));
                ranges_.push_back(static_cast<unsigned short>(cp));
            }
        }
        ranges_.push_back(0);
        ImFontConfig config;
        config.OversampleH = 1;  // large glyphs need no oversampling, and CJK ones are many
        config.OversampleV = 1;
        font_ = atlas.AddFontFromFileTTF(fontFile_.c_str(), pixelSize_, &config, ranges_.data());
    }
    atlas.Build();
    // The texture still holds the previous atlas, so it is replaced before anything is drawn with
    // the new glyph positions.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    ++builds_;
}

}  // namespace sy
