#include <gtest/gtest.h>

#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/nav/NavScratch.h"

namespace sy {
namespace {

// Inside a build, Recast's and Detour's passing allocations come from the scratch room, apart
// and aligned; a tile's data and what is kept past the build come from the heap and are freed
// there afterwards (a sanitizer build tells a free of room it never gave). Builds alike reuse
// the room without growing it.
TEST(NavScratch, ABuildsAllocationsUseItsRoomAndWhatOutlivesItTheHeap) {
    NavScratch scratch;
    void* outside = rcAlloc(64, RC_ALLOC_TEMP);
    EXPECT_FALSE(scratch.Owns(outside)) << "no build under way";
    size_t settled = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        void* kept = nullptr;
        void* tile = nullptr;
        {
            NavScratch::Use use(scratch);
            std::vector<unsigned char*> got;
            for (int i = 0; i < 60; ++i) {
                size_t size = 1000 + size_t(i) * 997;
                auto* p = static_cast<unsigned char*>(rcAlloc(size, RC_ALLOC_PERM));
                ASSERT_NE(p, nullptr);
                EXPECT_TRUE(scratch.Owns(p));
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
                std::memset(p, i, size);
                got.push_back(p);
                if (i % 7 == 3) rcFree(got[size_t(i / 2)]);  // freed, still held until the end
            }
            for (int i = 0; i < 60; ++i) {
                size_t size = 1000 + size_t(i) * 997;
                EXPECT_EQ(got[size_t(i)][0], i);
                EXPECT_EQ(got[size_t(i)][size - 1], i) << "allocations overlap";
            }
            void* temp = dtAlloc(256, DT_ALLOC_TEMP);
            EXPECT_TRUE(scratch.Owns(temp));
            dtFree(temp);
            tile = dtAlloc(256, DT_ALLOC_PERM);
            EXPECT_FALSE(scratch.Owns(tile)) << "the mesh keeps a tile's data";
            {
                NavScratch::Pause lasting;
                kept = rcAlloc(128, RC_ALLOC_PERM);
            }
            EXPECT_FALSE(scratch.Owns(kept));
        }
        rcFree(kept);
        dtFree(tile);
        if (round == 1) settled = scratch.capacity();
        if (round > 1) {
            EXPECT_EQ(scratch.capacity(), settled) << "the room is reused";
        }
    }
    EXPECT_GT(settled, 0u);
    rcFree(outside);
}

}  // namespace
}  // namespace sy
