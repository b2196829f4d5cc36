/*
 * Derives world position, rotation, scale and matrix lazily from local values: a local write marks
 * the transform and its subtree stale, and a later read pulls fresh values down from the root.
 * World setters convert into the parent's space and store the result as local values. The caching
 * rests on one rule: everything below a dirty transform is dirty, so a clean one has only clean
 * ancestors.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace sy {

glm::quat EulerToQuat(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

// Angles come back in [0, 360), but not always as the triple put in: asin keeps X within 90
// degrees of level, so (120, 0, 0) returns as (60, 180, 180), the same rotation.
glm::vec3 QuatToEuler(glm::quat q) {
    // Inverse of qy * qx * qz: the rotation matrix is R = Ry Rx Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With X at 90 degrees up or down, Y and Z turn about the same axis and cannot be told
        // apart, so Z is set to 0 and Y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        // A tiny negative angle plus 360 rounds to exactly 360 in a float; this takes it back to
        // 0.
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotationNormalized(EulerToQuat(degrees));
}

void Transform::Refresh() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    if (const Transform* p = parent()) {
        const WorldValues& up = p->World();
        world_.matrix = up.matrix * local;
        world_.position = glm::vec3(up.matrix * glm::vec4(localPosition_, 1.0f));
        world_.rotation = glm::normalize(up.rotation * localRotation_);
        // Multiplied per axis, apart from the matrix: under a parent scaled (2, 1, 1), a child
        // turned 90 degrees about Z still reports 2 on X, though its X axis lies along the
        // parent's unscaled Y.
        world_.scale = up.scale * localScale_;
    } else {
        world_ = {local, localPosition_, localRotation_, localScale_};
    }
    dirty_ = false;
}

glm::vec3 Transform::RefreshPosition() const {
    const Transform* p = parent();
    world_.position =
        p ? glm::vec3(p->World().matrix * glm::vec4(localPosition_, 1.0f)) : localPosition_;
    // dirty_ stays set because the matrix is still stale. World() has just cleaned the ancestors,
    // so a later change above walks down and clears this bit.
    fresh_ |= kPosition;
    return world_.position;
}

glm::quat Transform::RefreshRotation() const {
    const Transform* p = parent();
    world_.rotation = p ? glm::normalize(p->World().rotation * localRotation_) : localRotation_;
    fresh_ |= kRotation;
    return world_.rotation;
}

glm::vec3 Transform::RefreshScale() const {
    const Transform* p = parent();
    world_.scale = p ? p->World().scale * localScale_ : localScale_;
    fresh_ |= kScale;
    return world_.scale;
}

void Transform::Changed(Part part) {
    ++changes_;
    // Done before the dirty check, so a watch set on an already stale transform still fires.
    if (watchList_) EndWatch();
    inverseDirty_ = true;
    if (dirty_) {
        fresh_ &= std::uint8_t(~part);
        return;
    }
    dirty_ = true;
    // A move of a clean transform leaves 7 & ~1 = 6, rotation and scale; a rotation after that
    // leaves 4.
    fresh_ = std::uint8_t(kAllParts & ~part);
    for (int i = 0; i < owner_.childCount(); ++i)
        owner_.child(i).transform().Changed();
}

void Transform::Changed() {
    ++changes_;
    if (watchList_) EndWatch();
    inverseDirty_ = true;
    fresh_ = 0;
    if (dirty_) return;
    dirty_ = true;
    for (int i = 0; i < owner_.childCount(); ++i)
        owner_.child(i).transform().Changed();
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    // Reading the forward matrix clears dirty_ but not the inverse, hence the second flag. A zero
    // scale here or above leaves no inverse to compute.
    if (dirty_ || inverseDirty_) {
        inverse_ = glm::inverse(localToWorldMatrix());
        inverseDirty_ = false;
    }
    return inverse_;
}

void Transform::setPosition(glm::vec3 world) {
    Transform* p = parent();
    setLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::setRotation(glm::quat q) {
    Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::setEulerAngles(glm::vec3 degrees) {
    setRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::Rotate(glm::vec3 localEulerDegrees) {
    setLocalRotation(localRotation_ * EulerToQuat(localEulerDegrees));
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A direction of zero length cannot be normalized, so the rotation is left as it is.
    if (glm::length(dir) < 1e-6f) return;
    // quatLookAtLH looks down +Z, the engine's forward.
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner_.SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return owner_.childCount();
}
Transform& Transform::GetChild(int index) const {
    return owner_.child(index).transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner_.FindChild(path);
    return found ? &found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return owner_.siblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    owner_.SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    owner_.SetSiblingIndex(-1);
}

}  // namespace sy
