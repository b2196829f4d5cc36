#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace sy {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    bool transparent = false;  // blended with color.a when true
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace sy
