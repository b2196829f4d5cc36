/*
 * Builds child objects that carry a single coloured shape, and unpacks hex colours for them.
 */
#include "platform/render/ShapeBuilder.h"

#include "platform/core/GameObject.h"

namespace sy {

glm::vec4 Rgb(unsigned hex, float alpha) {
    // 0xFF8000 gives red 255/255 = 1, green 128/255 = about 0.502 and blue 0.
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f,
            float(hex & 0xff) / 255.0f, alpha};
}

GameObject& AddShape(GameObject& parent, const std::string& name, MeshShape shape, glm::vec3 center,
                     glm::vec3 size, glm::vec4 color) {
    GameObject& o = parent.CreateChild(name);
    o.transform().setLocalPosition(center);
    auto& r = o.AddComponent<MeshRenderer>();
    r.shape = shape;
    r.size = size;
    r.setColor(color);
    // setColor has just created the first material, so material() is not null here.
    if (color.a < 1.0f) r.material()->transparent = true;
    return o;
}

}  // namespace sy
