/*
 * Folds the clock, a set of report figures and the object tree into one number, depth first from
 * the roots. The hash depends on order, so a swapped pair of siblings changes the sum, as does any
 * change to the order of the Add calls.
 */
#include "app/StateChecksum.h"

#include <cstring>

#include <fmt/format.h>

#include "app/Report.h"
#include "platform/core/World.h"

namespace sy {
namespace {

// FNV-1a, 64 bits.
class Hash {
  public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 1099511628211ull;
        }
    }
    template <class T>
    void Add(const T& v) {
        // Hashes the value's raw bytes, so 0.0 and -0.0 differ; a type with padding would bring in
        // stray bytes.
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        // The length goes first so that "ab" then "c" does not hash like "a" then "bc".
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 14695981039346656037ull;
};

void AddObject(Hash& h, const GameObject& o) {
    h.Add(o.name());
    h.Add(o.activeSelf());
    const Transform& t = o.transform();
    glm::vec3 p = t.localPosition();
    glm::quat q = t.localRotation();
    glm::vec3 s = t.localScale();
    h.Add(p.x), h.Add(p.y), h.Add(p.z);
    h.Add(q.x), h.Add(q.y), h.Add(q.z), h.Add(q.w);
    h.Add(s.x), h.Add(s.y), h.Add(s.z);
    // The child count marks where a subtree ends, so a child and a sibling give different sums.
    h.Add(o.childCount());
    for (int i = 0; i < o.childCount(); ++i)
        AddObject(h, o.child(i));
}

}  // namespace

std::uint64_t StateChecksum(World& world) {
    Hash h;
    h.Add(world.time().frameCount);
    h.Add(world.time().unscaledTime);
    // Empty facts will do: wall time differs from run to run and is not among the figures hashed.
    Report r = CollectReport(world, {});
    for (long long figure :
         {r.coins, r.coinsEarnedTotal, r.ordersCompleted, r.spotsAcquired, r.playerLevel,
          r.happinessLevel, r.assistants, r.eventsSent, r.liveCustomers})
        h.Add(figure);
    h.Add(world.rootCount());
    for (int i = 0; i < world.rootCount(); ++i)
        AddObject(h, world.root(i));
    return h.value();
}

std::string ChecksumText(std::uint64_t sum) {
    return fmt::format("{:016x}", sum);
}

}  // namespace sy
