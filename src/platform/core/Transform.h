#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace sy {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent. World values are derived
// through the parent chain on every read. Angles are in degrees.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    // Local values.
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) { localPosition_ = p; }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) { localRotation_ = glm::normalize(q); }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) { localScale_ = s; }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    // World values.
    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(glm::vec3 local) const;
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
    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

// Euler angles (degrees, applied Z, then X, then Y as the engine convention) to a rotation.
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat q);

}  // namespace sy
