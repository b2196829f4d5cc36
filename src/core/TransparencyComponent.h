#pragma once

#include <string>

#include "platform/render/Material.h"

namespace sy {

// One rule of the see-through camera: objects with this tag swap materials while touched.
struct TransparencyComponent {
    std::string TagFilter;
    MaterialPtr transparencyMaterial;
    MaterialPtr defaultMaterial;
};

}  // namespace sy
