/*
 * Flattens the object tree into two lists of shapes with world matrices, one opaque and one
 * transparent. Collect empties both and walks down from each root, and Visit multiplies matrices
 * on the way, handing renderers to AddRenderer and playing effects to AddSparks. SortTransparent
 * works on what Collect gathered, so it comes after it and before drawing.
 */
#include "render/SceneDrawList.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace sy {

namespace {

// Scale applies first, then rotation, then translation, so an object's own scale does not stretch
// its position.
glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

constexpr glm::vec4 kUncolored{0.8f, 0.8f, 0.8f, 1.0f};

// Confetti colours of the sparks an effect throws.
constexpr glm::vec4 kSparkColors[] = {{1.0f, 0.85f, 0.2f, 1.0f},
                                      {1.0f, 0.4f, 0.35f, 1.0f},
                                      {0.35f, 0.8f, 1.0f, 1.0f},
                                      {0.5f, 1.0f, 0.45f, 1.0f},
                                      {1.0f, 0.55f, 0.95f, 1.0f}};
constexpr int kSparks = 12;

}  // namespace

void SceneDrawList::Collect(const World& world) {
    opaque_.clear();
    transparent_.clear();
    for (int i = 0; i < world.rootCount(); ++i)
        Visit(world.root(i), glm::mat4(1.0f));
}

void SceneDrawList::Visit(const GameObject& object, const glm::mat4& parentToWorld) {
    // Returning here also drops the whole subtree, since children are reached only through their
    // parent.
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    glm::mat4 toWorld = parentToWorld * LocalMatrix(object.transform());
    for (int i = 0; i < object.componentCount(); ++i) {
        const Component& c = object.component(i);
        if (!c.enabled()) continue;
        if (auto* r = dynamic_cast<const MeshRenderer*>(&c)) AddRenderer(*r, toWorld);
        if (auto* p = dynamic_cast<const ParticleSystem*>(&c); p && p->isPlaying()) {
            // The floor keeps a zero duration from dividing by zero. Only the fraction of progress
            // is used, so a burst repeats while the effect plays: 2.5 s into a 2 s effect gives
            // 1.25, drawn as 0.25.
            float duration = std::max(p->duration, 0.05f);
            float progress = p->elapsed() / duration;
            AddSparks(progress - std::floor(progress), toWorld);
        }
    }
    for (int i = 0; i < object.childCount(); ++i)
        Visit(object.child(i), toWorld);
}

void SceneDrawList::AddRenderer(const MeshRenderer& renderer, const glm::mat4& objectToWorld) {
    SceneDrawItem item;
    item.shape = renderer.shape;
    // The offset is in the object's space and not scaled by size, which stretches only the shape
    // itself.
    item.model = glm::scale(glm::translate(objectToWorld, renderer.offset), renderer.size);
    if (item.shape == MeshShape::Capsule) {
        // Column lengths are the final world scales, so a parent's stretch counts too: a width of
        // 1 and a height of 3 give aspect 3. The wider of x and z serves as the diameter.
        float diameter =
            std::max(glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[2])));
        float height = glm::length(glm::vec3(item.model[1]));
        item.capsuleAspect = diameter > 1e-6f ? height / diameter : 1.0f;
    }
    MaterialPtr material = renderer.material();
    item.color = material ? material->color : kUncolored;
    item.transparent = material && material->transparent;
    // Only transparent items are dropped for zero alpha; an opaque one is still drawn.
    if (item.transparent && item.color.a <= 0.0f) return;
    (item.transparent ? transparent_ : opaque_).push_back(item);
}

// Small cubes thrown up and out from the effect's origin, shrinking as the effect ends.
void SceneDrawList::AddSparks(float progress, const glm::mat4& objectToWorld) {
    // Only the position is taken, so the object's rotation and scale do not affect the burst.
    glm::vec3 origin(objectToWorld[3]);
    float size = 0.18f * (1.0f - progress);
    if (size <= 0.01f) return;
    for (int i = 0; i < kSparks; ++i) {
        float angle = glm::two_pi<float>() * float(i) / float(kSparks);
        float reach = 1.2f + 0.4f * float(i % 3);
        glm::vec3 pos =
            origin + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * reach * progress;
        // A parabola that starts and ends at the origin's height, peaking at progress 0.5: 0.75
        // for even sparks, 0.975 for odd ones.
        pos.y += 3.0f * progress * (1.0f - progress) * (1.0f + 0.3f * float(i % 2));
        SceneDrawItem item;
        item.shape = MeshShape::Box;
        item.model = glm::scale(glm::translate(glm::mat4(1.0f), pos), glm::vec3(size));
        item.model = glm::rotate(item.model, angle + progress * 6.0f, glm::vec3(1, 1, 0));
        item.color = kSparkColors[i % std::size(kSparkColors)];
        opaque_.push_back(item);
    }
}

void SceneDrawList::SortTransparent(glm::vec3 eye) {
    auto distance = [eye](const SceneDrawItem& item) {
        glm::vec3 d = glm::vec3(item.model[3]) - eye;
        // Squared distance sorts the same without a square root. It is measured to each item's
        // origin, and the stable sort keeps ties in collected order.
        return glm::dot(d, d);
    };
    std::stable_sort(
        transparent_.begin(), transparent_.end(),
        [&](const SceneDrawItem& a, const SceneDrawItem& b) { return distance(a) > distance(b); });
}

}  // namespace sy
