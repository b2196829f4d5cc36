/*
 * Entering and leaving the trigger run the same tag-matched pass, which overwrites materials with
 * one of the rule's two and saves nothing of what was there.
 */
#include "player/TransparentController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace sy {

void TransparentController::OnTriggerEnter(Collider& other) {
    Swap(other.gameObject(), true);
}

void TransparentController::OnTriggerExit(Collider& other) {
    Swap(other.gameObject(), false);
}

void TransparentController::Swap(GameObject& object, bool seeThrough) {
    // Rules sharing a tag all run, so the last one's material stays.
    for (const TransparencyComponent& rule : itemsToMakeTransparent) {
        if (!object.CompareTag(rule.TagFilter)) continue;
        const MaterialPtr& material = seeThrough ? rule.transparencyMaterial : rule.defaultMaterial;
        object.GetComponentsInChildren(renderers_, true);
        for (MeshRenderer* renderer : renderers_) {
            // Three entries stay three, all the same material, while an empty list grows to one.
            if (renderer->materials.size() < 2)
                renderer->materials.assign(1, material);
            else
                std::fill(renderer->materials.begin(), renderer->materials.end(), material);
        }
    }
}

}  // namespace sy
