#pragma once

// Private to the navigation sources.

#include <cstddef>
#include <memory>
#include <vector>

namespace sy {

// Room for what Recast and Detour allocate while a tile is built, kept from one build to the
// next so that a rebuild asks the heap for nothing but what outlives it (the tile's data, the
// floors' field kept for later). Memory handed out is given back all at once, by Reset; a
// block freed during a build stays in use until then.
//
// The libraries take one pair of allocation functions for the whole process, so those are
// set once and send a thread's allocations here only while that thread is building (Use);
// everything else, and Detour's lasting allocations, go to the heap as before.
class NavScratch {
  public:
    NavScratch() = default;
    NavScratch(const NavScratch&) = delete;
    NavScratch& operator=(const NavScratch&) = delete;

    // While alive, the calling thread's Recast and Detour allocations come from `scratch`
    // (those Detour means to last excepted); Reset follows when it ends.
    class Use {
      public:
        explicit Use(NavScratch& scratch);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

      private:
        NavScratch* outer_;
    };
    // While alive, the calling thread's allocations go to the heap again: for what must
    // outlive the build.
    class Pause {
      public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

      private:
        NavScratch* paused_;
    };

    void* Allocate(std::size_t size);
    bool Owns(const void* p) const;
    // Everything handed out is free again; the room is kept (in one block, if it took more).
    void Reset();
    std::size_t capacity() const;

  private:
    struct Block {
        std::unique_ptr<std::byte[]> data;
        std::size_t size = 0;
    };
    std::vector<Block> blocks_;
    std::size_t block_ = 0;   // the block being handed out
    std::size_t used_ = 0;    // of it
    std::size_t wanted_ = 0;  // all handed out since the last Reset
};

}  // namespace sy
