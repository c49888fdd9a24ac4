/*
 * Checks how box colliders, materials, textures and 3D texts behave once they hang on game
 * objects. Each engine-based test builds a private Engine, adds components through it, changes
 * them through the public interface and reads the result back. The materials and textures made
 * directly belong to the test itself, while the renderers only refer to them, which lets the tests
 * tell a shared material from a renderer's own copy by comparing pointers. The last test goes
 * through SceneLoader instead, so its components get their values from JSON.
 */
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RichText3D.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace furrow {
namespace {

TEST(BoxFit, FitsTheRenderersOfTheObjectAndItsChildren) {
    Engine engine;
    GameObject* crate = engine.CreateGameObject("Crate");
    // The crate stands away from the origin so that a box measured in world space would show up as
    // a centre with x 10 instead of 0.
    crate->transform().setPosition({10, 0, 0});
    auto* own = crate->AddComponent<MeshRenderer>();
    own->boundsSize = {2, 2, 2};
    GameObject* lid = engine.CreateGameObject("Lid", &crate->transform());
    lid->transform().setLocalPosition({0, 2, 0});
    lid->transform().setLocalScale({1, 2, 1});
    lid->AddComponent<MeshRenderer>()->boundsSize = {1, 1, 1}; // 1 high scaled to 2: y 1..3
    auto* box = crate->AddComponent<BoxCollider>();
    box->FitToRenderers();
    // The crate spans y -1..1 and the lid 1..3, together -1..3: the centre is 1 and the height 4.
    // The lid is only 1 wide, so x and z stay at the crate's 2.
    EXPECT_EQ(box->center, Vec3(0, 1, 0));
    EXPECT_EQ(box->size, Vec3(2, 4, 2));
}

TEST(BoxFit, KeepsTheBoxWithoutRenderers) {
    Engine engine;
    auto* box = engine.CreateGameObject("Bare")->AddComponent<BoxCollider>();
    box->size = {3, 3, 3};
    // With no renderer to enclose, the fit must leave the size as it was set and not shrink it to
    // nothing.
    box->FitToRenderers();
    EXPECT_EQ(box->size, Vec3(3, 3, 3));
}

TEST(Materials, ASharedMaterialIsChangedForEveryRendererOnIt) {
    Engine engine;
    auto material = std::make_unique<Material>();
    // Two pixels by one at four bytes each make the 8 bytes; another count would leave the texture
    // empty.
    auto texture = std::make_unique<Texture>(2, 1, std::vector<std::uint8_t>(8, 255));
    material->mainTexture = texture.get();
    auto* renderer = engine.CreateGameObject("Orange")->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = material.get();
    // Writing through sharedMaterial changes the material object itself, so no copy is made and
    // the test's own pointer sees the new offset.
    renderer->sharedMaterial->mainTextureOffset = {0.5f, 0};
    EXPECT_EQ(material->mainTextureOffset, Vec2(0.5f, 0));
    EXPECT_EQ(renderer->sharedMaterial->mainTexture->width(), 2);
    texture.reset();
    EXPECT_EQ(material->mainTexture.get(), nullptr); // a removed picture reads as none
}

TEST(Materials, ARendererWritesToItsOwnCopyFromItsFirstUse) {
    Engine engine;
    Material water;
    water.setName("Water");
    water.mainTextureOffset = {0.25f, 0};
    auto* river = engine.CreateGameObject("River")->AddComponent<MeshRenderer>();
    auto* pond = engine.CreateGameObject("Pond")->AddComponent<MeshRenderer>();
    river->sharedMaterial = &water;
    pond->sharedMaterial = &water;

    // The first call to material() copies the shared material, puts the copy in sharedMaterial and
    // returns it.
    Material* own = river->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &water);
    EXPECT_EQ(own->name(), "Water (Instance)");
    EXPECT_EQ(own->mainTextureOffset, Vec2(0.25f, 0)); // a copy of the shared one
    own->mainTextureOffset = {0.5f, 0.5f};
    EXPECT_EQ(river->material(), own); // copied once
    EXPECT_EQ(river->sharedMaterial.get(), own);
    EXPECT_EQ(water.mainTextureOffset, Vec2(0.25f, 0));
    // The pond never asked for its own material, so it must still refer to the original after the
    // river has split off.
    EXPECT_EQ(pond->sharedMaterial.get(), &water);

    Material mud;
    mud.setName("Mud");
    river->setMaterial(&mud); // put on as it is; the copy is kept aside
    EXPECT_EQ(river->sharedMaterial.get(), &mud);
    EXPECT_EQ(own->mainTextureOffset, Vec2(0.5f, 0.5f));
    // Mud is not a copy made for this renderer, so material() has to make one again, just as it
    // did for the water.
    Material* ownMud = river->material();
    EXPECT_EQ(ownMud->name(), "Mud (Instance)");
    river->setMaterial(own); // the first copy put back is still the renderer's own
    EXPECT_EQ(river->material(), own);
    EXPECT_EQ(own->mainTextureOffset, Vec2(0.5f, 0.5f));
    // Without a shared material there is nothing to copy, and material() answers null instead of
    // inventing one.
    auto* bare = engine.CreateGameObject("Bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->material(), nullptr);
}

TEST(Materials, ACopiedRendererKeepsItsMaterialWhenTheOriginalGoes) {
    Engine engine;
    Material water;
    water.setName("Water");
    auto* river = engine.CreateGameObject("River")->AddComponent<MeshRenderer>();
    river->sharedMaterial = &water;
    // This makes the river own a copy before it is instantiated, which is the case under test.
    river->material()->mainTextureOffset = {0.5f, 0};
    auto* copy = Instantiate(*river);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->sharedMaterial.get(), nullptr);
    EXPECT_NE(copy->sharedMaterial.get(), river->sharedMaterial.get());
    // The suffix appears once: the clone's material is not renamed a second time to "Water
    // (Instance) (Instance)".
    EXPECT_EQ(copy->sharedMaterial->name(), "Water (Instance)");
    EXPECT_EQ(copy->sharedMaterial->mainTextureOffset, Vec2(0.5f, 0));
    EXPECT_EQ(copy->material(), copy->sharedMaterial.get()); // already its own
    // A frame is run after Destroy so that the river is gone before the copy is asked for its
    // material, which must not have depended on the river.
    engine.Destroy(&river->gameObject());
    engine.runFrame();
    ASSERT_NE(copy->material(), nullptr);
    EXPECT_EQ(copy->material()->mainTextureOffset, Vec2(0.5f, 0));
}

TEST(Materials, PictureWithTheWrongByteCountStaysEmpty) {
    // A 4 by 4 picture needs 64 bytes at four per pixel. Given 10, the texture reports width 0 and
    // holds no pixels, so nobody can read past the end.
    const Texture texture(4, 4, std::vector<std::uint8_t>(10));
    EXPECT_EQ(texture.width(), 0);
    EXPECT_TRUE(texture.pixels().empty());
}

TEST(Texts3D, BothKindsTakeTheirTextColourAndSizeFromTheScene) {
    Engine engine;
    SceneLoader loader(engine, {});
    BuiltScene built;
    std::vector<std::string> problems;
    const auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Billboard", "children": [
        {"name": "Headline", "components": [{"class": "TextMesh", "text": "Harvest more", "fontSize": 48}]},
        {"name": "Body", "components": [{"class": "RichText3D", "text": "<b>Free</b> to play",
                                          "color": "#FF0000", "enableWordWrapping": false}]}]}]})");
    // The streamed problem is evaluated only when the assertion fails, so front() is not called on
    // the empty list of a good build.
    ASSERT_TRUE(loader.build(SceneFile{"billboard.json", doc}, built, problems)) << problems.front();
    const auto* headline = engine.findByPath("Billboard/Headline")->GetComponent<TextMesh>();
    const auto* body = engine.findByPath("Billboard/Body")->GetComponent<RichText3D>();
    ASSERT_NE(headline, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(headline->text, "Harvest more");
    EXPECT_FLOAT_EQ(headline->fontSize, 48);
    EXPECT_EQ(body->text, "<b>Free</b> to play");
    EXPECT_FLOAT_EQ(body->color.g, 0);
    // The scene text does not mention richText, so this checks the component's default.
    EXPECT_TRUE(body->richText);
    EXPECT_FALSE(body->enableWordWrapping);
    // Game code that fills either kind reaches both through what they share.
    EXPECT_NE(engine.findByPath("Billboard/Body")->GetComponent<Text3D>(), nullptr);
}

} // namespace
} // namespace furrow
