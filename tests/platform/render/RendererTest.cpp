#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(BoxFit, FitsTheRenderersOfTheObjectAndItsChildren) {
    Engine engine;
    GameObject* crate = engine.CreateGameObject("Crate");
    crate->transform().setPosition({10, 0, 0});
    auto* own = crate->AddComponent<MeshRenderer>();
    own->boundsSize = {2, 2, 2};
    GameObject* lid = engine.CreateGameObject("Lid", &crate->transform());
    lid->transform().localPosition = {0, 2, 0};
    lid->transform().localScale = {1, 2, 1};
    lid->AddComponent<MeshRenderer>()->boundsSize = {1, 1, 1}; // 1 high scaled to 2: y 1..3
    auto* box = crate->AddComponent<BoxCollider>();
    box->FitToRenderers();
    EXPECT_EQ(box->center, Vec3(0, 1, 0));
    EXPECT_EQ(box->size, Vec3(2, 4, 2));
}

TEST(BoxFit, KeepsTheBoxWithoutRenderers) {
    Engine engine;
    auto* box = engine.CreateGameObject("Bare")->AddComponent<BoxCollider>();
    box->size = {3, 3, 3};
    box->FitToRenderers();
    EXPECT_EQ(box->size, Vec3(3, 3, 3));
}

TEST(Materials, RendererSharesItsMaterialByReference) {
    Engine engine;
    auto material = std::make_unique<Material>();
    auto texture = std::make_unique<Texture>(2, 1, std::vector<std::uint8_t>(8, 255));
    material->mainTexture = texture.get();
    auto* renderer = engine.CreateGameObject("Orange")->AddComponent<MeshRenderer>();
    renderer->material = material.get();
    renderer->material->mainTextureOffset = {0.5f, 0};
    EXPECT_EQ(material->mainTextureOffset, Vec2(0.5f, 0));
    EXPECT_EQ(renderer->material->mainTexture->width(), 2);
    texture.reset();
    EXPECT_EQ(material->mainTexture.get(), nullptr); // a removed picture reads as none
}

TEST(Materials, PictureWithTheWrongByteCountStaysEmpty) {
    const Texture texture(4, 4, std::vector<std::uint8_t>(10));
    EXPECT_EQ(texture.width(), 0);
    EXPECT_TRUE(texture.pixels().empty());
}

} // namespace
} // namespace furrow
