#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace sy {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent. World values are derived
// through the parent chain and kept until a local value of this object or of an ancestor
// changes, or the object changes parent: a read of an unchanged object costs a load. Angles are
// in degrees.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    // Local values.
    // A write of the value already held (to the bit) changes nothing: game code that sets the
    // same place every frame leaves the subtree's world values cached.
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) {
        if (SameBits(localPosition_, p)) return;
        localPosition_ = p;
        Changed(kPosition);
    }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) { SetLocalRotationNormalized(glm::normalize(q)); }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) {
        if (SameBits(localScale_, s)) return;
        localScale_ = s;
        Changed(kScale);
    }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    // World values.
    glm::vec3 position() const { return Fresh(kPosition) ? world_.position : RefreshPosition(); }
    void setPosition(glm::vec3 p);
    glm::quat rotation() const { return Fresh(kRotation) ? world_.rotation : RefreshRotation(); }
    void setRotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const { return Fresh(kScale) ? world_.scale : RefreshScale(); }
    const glm::mat4& localToWorldMatrix() const { return World().matrix; }
    const glm::mat4& worldToLocalMatrix() const;

    // Grows when the world values may have changed since they were last read (a local change
    // of this object or of an ancestor, or a new parent): a cache of something derived from
    // them keeps the count it read them at, and refreshes when the count moves on.
    std::uint64_t changeCount() const { return changes_; }

    // A watch lets a system that keeps something derived from many transforms visit only those
    // that changed: the next time the change count grows, `token` is appended to `list` and the
    // watch ends, so a transform changed many times is listed once. One watch at a time; the
    // list must outlive it (Unwatch ends it unannounced). A destroyed transform lists nothing.
    void Watch(std::vector<std::uint32_t>& list, std::uint32_t token) {
        watchList_ = &list;
        watchToken_ = token;
    }
    void Unwatch() { watchList_ = nullptr; }
    const std::vector<std::uint32_t>* watchList() const { return watchList_; }
    std::uint32_t watchToken() const { return watchToken_; }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(glm::vec3 local) const {
        return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
    }
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    void Translate(glm::vec3 worldDelta) { setPosition(position() + worldDelta); }
    void Rotate(glm::vec3 localEulerDegrees);
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});

    // Hierarchy (held by the GameObject; these forward to it).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int index) const;
    // Finds a direct child by name; "a/b" walks down the path. Null when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

  private:
    friend class GameObject;
    friend class World;

    // World values, each derived from the parent's exactly as a walk up the chain would.
    struct WorldValues {
        glm::mat4 matrix{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    // Bitwise, so that -0 and 0 (and equal NaNs) are told apart exactly as a write would.
    template <class V>
    static bool SameBits(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }
    void SetLocalRotationNormalized(glm::quat q) {
        if (SameBits(localRotation_, q)) return;
        localRotation_ = q;
        Changed(kRotation);
    }

    const WorldValues& World() const {
        if (dirty_) Refresh();
        return world_;
    }
    void Refresh() const;

    // An own rotation leaves the world position as it was (and so on), so after an own change
    // the parts it cannot touch stay valid, and a part read alone is derived alone, by the same
    // arithmetic as the whole refresh. A part is only ever derived from fully refreshed
    // ancestors, so a change above always walks down to it.
    enum Part : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4, kAllParts = 7 };
    bool Fresh(Part part) const { return !dirty_ || (fresh_ & part); }
    glm::vec3 RefreshPosition() const;
    glm::quat RefreshRotation() const;
    glm::vec3 RefreshScale() const;
    // A local value of this object changed: its world `part` and the whole subtree are stale.
    void Changed(Part part);
    // An ancestor changed, or the parent did: everything of this object and its subtree is
    // stale. A dirty object's descendants are dirty already, so the walk stops there.
    void Changed();
    void EndWatch() {
        watchList_->push_back(watchToken_);
        watchList_ = nullptr;
    }

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable WorldValues world_;
    mutable glm::mat4 inverse_{1.0f};
    mutable bool dirty_ = true;
    mutable std::uint8_t fresh_ = 0;  // while dirty: the parts of world_ still valid
    mutable bool inverseDirty_ = true;
    std::uint32_t watchToken_ = 0;
    std::vector<std::uint32_t>* watchList_ = nullptr;
    std::uint64_t changes_ = 0;
};

// Euler angles (degrees, applied Z, then X, then Y as the engine convention) to a rotation.
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat q);

}  // namespace sy
