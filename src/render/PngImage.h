#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sy {

// An 8-bit RGB picture, rows from the top.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // Writes the file; on failure returns false and says why in `error`.
    bool Save(const std::string& path, std::string& error) const;
    // Reads any 8-bit PNG as RGB; empty with `error` set when the file is missing or not a PNG.
    static std::optional<PngImage> Load(const std::string& path, std::string& error);

    // The number of different colours; a picture of one flat colour has 1.
    int DistinctColors() const;
};

}  // namespace sy
