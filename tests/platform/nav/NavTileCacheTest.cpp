#include <gtest/gtest.h>

#include <recastnavigation/DetourAlloc.h>

#include <cstring>
#include <string>

#include "platform/nav/NavTileCache.h"

namespace sy {
namespace {

NavGeometry Floors(int count, float height) {
    NavGeometry g;
    for (int i = 0; i < count; ++i) {
        float x = float(i);
        g.floors.push_back({{glm::vec3(x, height, 0), glm::vec3(x + 1, height, 0),
                             glm::vec3(x + 1, height, 1), glm::vec3(x, height, 1)},
                            height - 1.0f});
    }
    return g;
}

BuiltTile Tile(const std::string& bytes) {
    if (bytes.empty()) return {};
    auto* data = static_cast<unsigned char*>(dtAlloc(int(bytes.size()), DT_ALLOC_PERM));
    std::memcpy(data, bytes.data(), bytes.size());
    return {NavTileData(data), int(bytes.size())};
}

// What Find hands back for this tile and geometry: "miss", "empty", or the tile's bytes.
std::string Found(NavTileCache& cache, int tx, int tz, const NavGeometry& g) {
    BuiltTile out;
    if (!cache.Find(tx, tz, g, out)) return "miss";
    if (!out.data) return "empty";
    return std::string(reinterpret_cast<const char*>(out.data.get()), size_t(out.size));
}

// A full cache writes over its least recently used entry in place; nothing of what that entry
// held (a larger geometry, longer data, or data where the new tile has none) may show through.
TEST(NavTileCache, FullCacheOverwritesTheLeastRecentlyUsedEntryWhole) {
    NavTileCache cache(2, 0);
    NavGeometry big = Floors(3, 1.0f), small = Floors(1, 1.0f), other = Floors(2, 2.0f);
    cache.Keep(0, 0, big, Tile("long tile data"));
    cache.Keep(1, 0, other, Tile("b"));
    EXPECT_EQ(Found(cache, 0, 0, big), "long tile data");  // (1,0) is now the oldest

    cache.Keep(2, 0, small, Tile(""));
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(Found(cache, 1, 0, other), "miss");
    EXPECT_EQ(Found(cache, 2, 0, small), "empty");
    EXPECT_EQ(Found(cache, 0, 0, big), "long tile data");

    cache.Keep(0, 1, small, Tile("c"));  // over (2,0), which had no data
    EXPECT_EQ(Found(cache, 2, 0, small), "miss");
    EXPECT_EQ(Found(cache, 0, 1, small), "c");
    EXPECT_EQ(Found(cache, 0, 1, big), "miss") << "the geometry must be compared whole";
    EXPECT_EQ(Found(cache, 0, 0, big), "long tile data");
}

TEST(NavTileCache, NoRoomKeepsNothing) {
    NavTileCache cache(0, 0);
    NavGeometry g = Floors(1, 1.0f);
    cache.Keep(0, 0, g, Tile("a"));
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(Found(cache, 0, 0, g), "miss");
}

}  // namespace
}  // namespace sy
