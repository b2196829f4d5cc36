/*
 * Builds small worlds in memory and checks how SceneDrawList turns them into items to draw,
 * without opening a window. Most tests create objects, attach a MeshRenderer through AddShape,
 * call Collect and then read the opaque and transparent lists; sorting is a separate step that
 * comes after Collect. The last two tests read the meshes of BuildShapeMesh as well. Those meshes
 * fill a unit box that an item's model matrix stretches to size, so the mesh bounds and the matrix
 * have to agree.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "render/SceneDrawList.h"
#include "render/ShapeMesh.h"

namespace sy {
namespace {

// Each call makes a new Material, so no two shapes share one. The returned reference lets the
// caller go on to set an offset or disable the component.
MeshRenderer& AddShape(GameObject& o, MeshShape shape, glm::vec3 size, glm::vec4 color,
                       bool transparent = false) {
    auto& r = o.AddComponent<MeshRenderer>();
    r.shape = shape;
    r.size = size;
    r.materials.push_back(std::make_shared<Material>(Material{"m", color, transparent}));
    return r;
}

// The w of 1 lets the matrix's translation count. Dropping w afterwards suits matrices without
// perspective.
glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(WindowScene, PlacesEachShapeByItsObjectSizeAndOffset) {
    World w;
    GameObject& station = w.CreateObject("Station");
    // Position, rotation and scale all differ from the identity, so composing them in the wrong
    // order would move the checked corner.
    station.transform().setPosition({10, 0, 5});
    station.transform().setEulerAngles({0, 90, 0});
    station.transform().setLocalScale({2, 2, 2});
    GameObject& item = w.CreateObject("Item", &station);
    item.transform().setLocalPosition({1, 0, 0});
    auto& r = AddShape(item, MeshShape::Box, {0.5f, 1.0f, 0.25f}, {1, 0, 0, 1});
    // The offset lies in the object's own space, so the station's scale of 2 applies to it too.
    // The box's top is at local y 0.5 + 1.0 / 2 = 1, which is 2 in the world.
    r.offset = {0, 0.5f, 0};

    SceneDrawList list;
    list.Collect(w);
    ASSERT_EQ(list.opaque().size(), 1u);
    const SceneDrawItem& d = list.opaque()[0];
    glm::mat4 expected = item.transform().localToWorldMatrix();
    // The unit box's top-right-front corner: offset plus half the size, then the object.
    ExpectNear(Apply(d.model, {0.5f, 0.5f, 0.5f}),
               Apply(expected, glm::vec3(0, 0.5f, 0) + glm::vec3(0.25f, 0.5f, 0.125f)), "corner");
    // The size cannot move the box's origin, so this point checks the offset alone.
    ExpectNear(Apply(d.model, glm::vec3(0.0f)), Apply(expected, {0, 0.5f, 0}), "centre");
    EXPECT_EQ(d.color, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(d.transparent);
}

TEST(WindowScene, DrawsOnlyWhatIsActiveAndEnabled) {
    World w;
    GameObject& shown = w.CreateObject("Shown");
    AddShape(shown, MeshShape::Sphere, glm::vec3(1), {0, 1, 0, 1});
    GameObject& parent = w.CreateObject("Off");
    GameObject& child = w.CreateObject("Child", &parent);
    AddShape(child, MeshShape::Box, glm::vec3(1), {1, 1, 1, 1});
    // Only the parent is switched off, so the child has to be hidden through its ancestor.
    parent.SetActive(false);
    GameObject& disabled = w.CreateObject("Disabled");
    AddShape(disabled, MeshShape::Box, glm::vec3(1), {1, 1, 1, 1}).setEnabled(false);
    GameObject& bare = w.CreateObject("NoMaterial");
    bare.AddComponent<MeshRenderer>();
    GameObject& gone = w.CreateObject("Gone");
    AddShape(gone, MeshShape::Box, glm::vec3(1), {1, 1, 1, 0}, true);

    SceneDrawList list;
    list.Collect(w);
    // Of the five renderers two remain, in order of creation: the sphere, then the one without a
    // material.
    ASSERT_EQ(list.opaque().size(), 2u);
    EXPECT_EQ(list.opaque()[0].shape, MeshShape::Sphere);
    EXPECT_EQ(list.opaque()[1].color.a, 1.0f) << "a renderer without material still shows";
    EXPECT_TRUE(list.transparent().empty()) << "a fully transparent material shows nothing";
}

TEST(WindowScene, SortsTransparentShapesFarToNear) {
    World w;
    // The depths are in neither rising nor falling order, so a list left unsorted fails whichever
    // end the viewer stands at.
    for (float z : {5.0f, 20.0f, 10.0f}) {
        GameObject& glass = w.CreateObject("Glass");
        glass.transform().setPosition({0, 0, z});
        AddShape(glass, MeshShape::Box, glm::vec3(1), {0.5f, 0.8f, 1, 0.4f}, true);
    }
    SceneDrawList list;
    list.Collect(w);
    list.SortTransparent({0, 0, 0});
    ASSERT_EQ(list.transparent().size(), 3u);
    EXPECT_FLOAT_EQ(list.transparent()[0].model[3].z, 20.0f);
    EXPECT_FLOAT_EQ(list.transparent()[1].model[3].z, 10.0f);
    EXPECT_FLOAT_EQ(list.transparent()[2].model[3].z, 5.0f);
    // Seen from z 30 the distances are 25, 10 and 20, so the shape at z 5 is now the farthest and
    // comes first.
    list.SortTransparent({0, 0, 30});
    EXPECT_FLOAT_EQ(list.transparent()[0].model[3].z, 5.0f);
}

TEST(WindowScene, AGlowingEffectThrowsSparksOnlyWhilePlaying) {
    World w;
    GameObject& spot = w.CreateObject("Spot");
    auto& effect = spot.AddComponent<ParticleSystem>();
    effect.duration = 1.0f;
    SceneDrawList list;
    // Stepping before Play shows that time alone makes no sparks.
    w.Step();
    list.Collect(w);
    EXPECT_TRUE(list.opaque().empty());
    effect.Play();
    w.StepFrames(20);
    list.Collect(w);
    EXPECT_FALSE(list.opaque().empty());
}

TEST(WindowScene, CapsulesKeepRoundEndsWhenStretched) {
    World w;
    GameObject& person = w.CreateObject("Customer");
    AddShape(person, MeshShape::Capsule, {0.5f, 2.0f, 0.5f}, {1, 1, 1, 1});
    SceneDrawList list;
    list.Collect(w);
    ASSERT_EQ(list.opaque().size(), 1u);
    float aspect = list.opaque()[0].capsuleAspect;
    // Height over width: 2.0 / 0.5 = 4.
    EXPECT_FLOAT_EQ(aspect, 4.0f);
    // Every surface point, stretched to that size, is one radius from the capsule's axis segment.
    MeshData mesh = BuildShapeMesh(MeshShape::Capsule, aspect);
    for (const MeshVertex& v : mesh.vertices) {
        glm::vec3 p = v.position * glm::vec3(0.5f, 2.0f, 0.5f);
        // The axis segment ends one radius short of each tip: 1.0 - 0.25 = 0.75. The top point (0,
        // 1, 0) clamps to (0, 0.75, 0), which is 0.25 away.
        glm::vec3 onAxis(0.0f, glm::clamp(p.y, -0.75f, 0.75f), 0.0f);
        ASSERT_NEAR(glm::distance(p, onAxis), 0.25f, 1e-4f) << p.x << " " << p.y << " " << p.z;
    }
}

TEST(WindowScene, EveryShapeIsClosedAroundItsUnitBoxAndFacesOutwards) {
    for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder,
                            MeshShape::Capsule, MeshShape::Cone, MeshShape::Quad}) {
        SCOPED_TRACE(int(shape));
        MeshData m = BuildShapeMesh(shape, 2.0f);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        float expectedY = shape == MeshShape::Quad ? 0.0f : 0.5f;
        ExpectNear(hi, {0.5f, expectedY, 0.5f}, "upper bound");
        ExpectNear(lo, {-0.5f, -expectedY, -0.5f}, "lower bound");
        // Every triangle winds the same way relative to its normal, and that normal points
        // away from the centre (or up, for the flat quad).
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex& a = m.vertices[m.indices[i]];
            const MeshVertex& b = m.vertices[m.indices[i + 1]];
            const MeshVertex& c = m.vertices[m.indices[i + 2]];
            glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle with no area has a zero cross product, which would fail the strict
            // comparison below although it draws nothing.
            if (glm::length(cross) < 1e-7f) continue;
            glm::vec3 n = a.normal + b.normal + c.normal;
            ASSERT_GT(glm::dot(cross, n), 0.0f) << "triangle " << i / 3;
            glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            // The other shapes surround the origin, so a triangle's centroid gives its outward
            // direction. The quad lies flat in the plane y = 0 and has no such inside.
            if (shape != MeshShape::Quad) {
                ASSERT_GT(glm::dot(n, centroid), 0.0f) << "triangle " << i / 3;
            }
        }
    }
}

}  // namespace
}  // namespace sy
