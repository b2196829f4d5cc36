/*
 * Moves tightly packed RGB pixels between memory and image files through stb, and counts the
 * distinct colours among them.
 */
#include "render/PngImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace sy {

bool PngImage::Save(const std::string& path, std::string& error) const {
    // Multiplying as size_t avoids int overflow. A buffer of the wrong length is refused too, as
    // the encoder trusts the dimensions.
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3) {
        error = "the picture is empty";
        return false;
    }
    // Cleared so that an old errno is not reported when the encoder fails without a system error.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        error = errno ? std::strerror(errno) : "the PNG encoder failed";
        return false;
    }
    return true;
}

std::optional<PngImage> PngImage::Load(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 3 makes stb convert to RGB, so the copy below takes 3 bytes per pixel whatever
    // `channels` reports.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &w, &h, &channels, 3),
                                                     stbi_image_free);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "cannot read";
        return std::nullopt;
    }
    PngImage image;
    image.width = w;
    image.height = h;
    image.rgb.assign(pixels.get(), pixels.get() + size_t(w) * size_t(h) * 3);
    return image;
}

int PngImage::DistinctColors() const {
    std::unordered_set<std::uint32_t> colors;
    // Each colour packs into 24 bits: 255, 128, 0 becomes 0xFF8000.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        colors.insert(std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
    return int(colors.size());
}

}  // namespace sy
