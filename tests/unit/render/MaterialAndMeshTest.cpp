/*
 * Checks how renderers share and copy materials, which arrays a mesh accepts, and how a renderer's
 * world bounds follow its object's transform. Each test builds its own Application before any game
 * object or mesh, so no state passes from one test to the next. The mesh test also reads that
 * application's log, because a refused array shows up there as an error while the mesh keeps its
 * earlier data.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

using platform::Color;
using platform::Material;
using platform::Vector3;

namespace {

TEST(Material, RendererInstanceLeavesTheSharedMaterialAlone) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    auto shared = std::make_shared<Material>("Unlit", "Quillibar");
    shared->SetColor(Color::Red());
    shared->SetFloat("_Glossiness", 0.5f);
    auto& a = platform::GameObject::Create("A").AddComponent<platform::MeshRenderer>();
    auto& b = platform::GameObject::Create("B").AddComponent<platform::MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // Writing through the renderer gives it a copy of the material first, so the blue lands in the
    // copy; the shared material, and b which still uses it, stay red.
    a.SetColor(Color::Blue());
    EXPECT_EQ(a.GetColor(), Color::Blue());
    EXPECT_EQ(shared->GetColor(), Color::Red());
    EXPECT_EQ(b.GetColor(), Color::Red());
    EXPECT_EQ(a.GetMaterial().Name(), "Quillibar (Instance)");
    // The value was set by name on the shared material before the copy was made, and is read here
    // by id from the copy.
    EXPECT_FLOAT_EQ(a.GetMaterial().GetFloat(Material::PropertyToID("_Glossiness")), 0.5f) << "copied";

    // Unset parameters read as neutral values; the main texture is the "_MainTex" parameter.
    EXPECT_EQ(shared->GetColor("_TintColor"), Color::White());
    EXPECT_EQ(shared->GetVector("_NoiseParams"), platform::Vector4{});
    EXPECT_FALSE(shared->HasProperty("_MainTex"));
    shared->SetMainTexture("OceanSky");
    EXPECT_EQ(shared->GetTexture("_MainTex"), "OceanSky");
    EXPECT_TRUE(shared->HasProperty("_MainTex"));

    // A new shared material replaces the instance.
    b.GetMaterial();
    // The GetMaterial call above matters only for its effect: it gives b an instance, so the check
    // below proves that the instance was dropped.
    b.SetSharedMaterial(std::make_shared<Material>());
    EXPECT_EQ(b.ActiveMaterial(), b.GetSharedMaterial().get());
}

TEST(Mesh, RefusesArraysThatDoNotFit) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::Mesh mesh("Trail");
    const Vector3 vertices[] = {{0, 0, 0}, {2, 0, 0}, {2, 4, -1}};
    mesh.SetVertices(vertices);
    // The corners span (0, 0, -1) to (2, 4, 0), hence the middle (1, 2, -0.5) and the size (2, 4,
    // 1).
    EXPECT_EQ(mesh.GetBounds().center, (Vector3{1, 2, -0.5f}));
    EXPECT_EQ(mesh.GetBounds().Size(), (Vector3{2, 4, 1}));

    const int good[] = {0, 1, 2};
    const int outOfRange[] = {0, 1, 3};
    const int partial[] = {0, 1};
    const Color twoColors[] = {Color::White(), Color::Black()};
    // The valid triangle goes in first so that there is something to keep. With three vertices the
    // highest index is 2, and a triangle list needs a multiple of three entries.
    mesh.SetTriangles(good);
    mesh.SetTriangles(outOfRange);
    mesh.SetTriangles(partial);
    mesh.SetColors(twoColors);
    EXPECT_EQ(mesh.Triangles().size(), 3u) << "refused triangles keep the old ones";
    EXPECT_TRUE(mesh.Colors().empty());
    EXPECT_TRUE(app.GetLog().Contains("triangle index 3 is out of range", platform::LogSeverityEnum::Error));
    EXPECT_TRUE(app.GetLog().Contains("2 colours for 3 vertices", platform::LogSeverityEnum::Error));

    // Fewer vertices drop the triangles that would point past them.
    mesh.SetVertices(std::span<const Vector3>(vertices, 2));
    // Two vertices leave only indices 0 and 1, but the stored triangle also uses 2.
    EXPECT_TRUE(mesh.Triangles().empty());
}

TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    auto mesh = std::make_shared<platform::Mesh>();
    const Vector3 vertices[] = {{-1, -1, -1}, {1, 1, 1}};
    mesh->SetVertices(vertices);
    platform::GameObject& object = platform::GameObject::Create("Box");
    object.AddComponent<platform::MeshFilter>().SetMesh(mesh);
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    object.GetTransform().SetPosition({10, 0, 0});
    // Scale applies before rotation: the half-sizes 1, 1, 1 become 2, 1, 1 and are then turned
    // about z, which leaves the z extent at 1.
    object.GetTransform().SetLocalScale({2, 1, 1});
    object.GetTransform().SetEulerAngles({0, 0, 45});
    const platform::Bounds b = renderer.WorldBounds();
    EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
    // A 4×2 box turned by 45°: each world half-size is (2 + 1)·cos 45°.
    EXPECT_NEAR(b.extents.x, 3.0f * 0.70710678f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 3.0f * 0.70710678f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
}

}  // namespace
