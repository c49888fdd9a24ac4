// Pictures as textures: a downloaded picture becomes the engine's texture, shown by a raw image at
// its size or by an image through a sprite cut from it.

#include "platform/core/Engine.h"
#include "platform/net/LoopbackServer.h"
#include "platform/net/WebRequests.h"
#include "platform/render/Material.h"
#include "platform/render/RuntimeTextures.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiRect.h"
#include "support/EngineFixture.h"
#include "support/PngBytes.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// Four bytes per pixel, all of the same value, so pixels(24, 12, 200) is 24 * 12 * 4 = 1152 bytes
// of 200. Different shades let a test tell one picture's content from another's.
std::vector<std::uint8_t> pixels(int width, int height, std::uint8_t shade) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), shade);
}

class Pictures : public ::testing::Test, public EngineFixture {
protected:
    // By now the members below are built, so the server has its port and web is bound. Requests
    // made through web then end at the loopback server.
    Pictures() { web.settings().routeEverythingTo = "127.0.0.1:" + std::to_string(server.port()); }

    LoopbackServer server;
    // The engine comes from a base class and so exists before this reference is bound to its
    // service.
    WebRequests& web = engine.service<WebRequests>();

    std::shared_ptr<Download> fetched(const std::string& path) {
        auto download = web.getPicture(server.url(path));
        // The download advances while frames run, so the loop pumps the engine until it is done.
        // The limit of 600 frames keeps a stuck download from hanging the test; it is then
        // returned unfinished, so callers still have to look at its error or at the texture they
        // get.
        for (int frame = 0; frame < 600 && !download->isDone(); ++frame) {
            engine.runFrame();
        }
        return download;
    }
};

TEST_F(Pictures, ADownloadedPictureIsShownByARawImageWithItsSize) {
    // Width and height differ, so a mix-up of the two would show in the checks below.
    server.serve("/img/tractor-town.png", pngBytes(24, 12, pixels(24, 12, 200)), "image/png");
    GameObject* promo = engine.CreateGameObject("Promo");
    auto* rect = promo->AddComponent<UiRect>();
    auto* image = promo->AddComponent<RawImage>();

    const auto download = fetched("/img/tractor-town.png");
    ASSERT_EQ(download->error(), "");
    image->texture = textureFromDownload(engine, *download);
    // The size is taken from the texture, so this has to follow the assignment above. The result
    // lands in the UiRect of the same object, which becomes 24 x 12.
    image->SetNativeSize();

    ASSERT_NE(image->texture.get(), nullptr);
    EXPECT_EQ(image->texture->name(), server.url("/img/tractor-town.png"));
    EXPECT_EQ(image->texture->width(), 24);
    EXPECT_EQ(image->texture->height(), 12);
    EXPECT_EQ(image->texture->pixels(), pixels(24, 12, 200));
    EXPECT_EQ(rect->size, Vec2(24, 12));
    // The engine owns it, by its URL, for as long as the run lasts.
    EXPECT_EQ(engine.service<AssetLibrary>().get<Texture>(server.url("/img/tractor-town.png")),
              image->texture.get());
}

TEST_F(Pictures, ThePictureDownloadedAgainRefreshesTheSameTexture) {
    // The handler holds this counter by reference: the first request gets a 2 x 2 picture of shade
    // 10, later ones a 3 x 1 picture of shade 90.
    int served = 0;
    server.server().Get("/img/icon.png", [&](const httplib::Request&, httplib::Response& response) {
        ++served;
        response.set_content(
            served == 1 ? pngBytes(2, 2, pixels(2, 2, 10)) : pngBytes(3, 1, pixels(3, 1, 90)), "image/png");
    });
    Material board; // a 3D object's material showing the picture
    Texture* first = textureFromDownload(engine, *fetched("/img/icon.png"));
    ASSERT_NE(first, nullptr);
    board.mainTexture = first;
    // The URL is the texture's identity. The second download replaces size and pixels inside the
    // existing object, so the material set up before it shows the new picture without being
    // assigned again.
    Texture* second = textureFromDownload(engine, *fetched("/img/icon.png"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(board.mainTexture->width(), 3);
    EXPECT_EQ(board.mainTexture->pixels(), pixels(3, 1, 90));

    // Nothing is served at this path, so the download ends in failure and gives no texture.
    const auto failed = fetched("/img/missing.png");
    EXPECT_EQ(textureFromDownload(engine, *failed), nullptr);
    // No frame runs between the request and the next line, so this download is still under way and
    // must give null too, even though a texture of that URL already exists.
    const auto running = web.getPicture(server.url("/img/icon.png"));
    EXPECT_EQ(textureFromDownload(engine, *running), nullptr);
}

TEST_F(Pictures, AnImageShowsASpriteCutFromATextureKeepingItsAspect) {
    Texture* texture = textureFromPicture(engine, "https://ads.furrow.invalid/native/image0.png",
                                          Picture{8, 4, pixels(8, 4, 1)});
    ASSERT_NE(texture, nullptr);
    // The rectangle is x, y, width, height in texture pixels, here the whole 8 x 4 picture. With
    // no pivot given, the sprite gets the middle, 0.5, 0.5.
    Sprite* whole = Sprite::Create(engine, *texture, {0, 0, 8, 4});
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->texture.get(), texture);
    EXPECT_EQ(whole->size, Vec2(8, 4));
    EXPECT_EQ(whole->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(Sprite::Create(engine, *texture, {0, 0, 8, 4}), whole); // the same cut, the same sprite
    // A different rectangle makes a sprite of its own: 4 wide from x = 4 reaches the texture's
    // right edge at 8.
    Sprite* corner = Sprite::Create(engine, *texture, {4, 0, 4, 2}, {0, 0});
    ASSERT_NE(corner, whole);
    EXPECT_EQ(corner->rect, Vec4(4, 0, 4, 2));
    EXPECT_EQ(corner->pivot, Vec2(0, 0));

    auto* slot = engine.CreateGameObject("Slot")->AddComponent<Image>();
    slot->sprite = whole;
    slot->preserveAspect = true;
    EXPECT_EQ(slot->sprite->size.x, 8);
}

TEST_F(Pictures, ANameTakenByAnotherAssetIsNotMadeATexture) {
    auto material = std::make_unique<Material>();
    material->setName("https://promo.furrow.invalid/img/a.png");
    // The library takes ownership here, so the local pointer is empty afterwards. The name is now
    // held by an asset of another type, which the texture must neither replace nor be returned as.
    engine.service<AssetLibrary>().add(std::move(material));
    EXPECT_EQ(
        textureFromPicture(engine, "https://promo.furrow.invalid/img/a.png", Picture{1, 1, pixels(1, 1, 0)}),
        nullptr);
    EXPECT_EQ(
        log.count("A picture named 'https://promo.furrow.invalid/img/a.png' cannot become a texture: that "
                  "name is a Material asset"),
        1u);
    // A picture without content gives null as well, whatever its name.
    EXPECT_EQ(textureFromPicture(engine, "empty", Picture{}), nullptr);
}

} // namespace
} // namespace furrow::testing
