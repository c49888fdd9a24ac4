// The pictures `furrow view` sends its page: each texture with pixels copied once per picture it
// holds, scaled down to the page's largest side by nearest pixels, and the oldest leaving the shelf
// when it is full.
#include "ViewSnapshot.h"

#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using furrow::PagePicture;
using furrow::PictureShelf;
using furrow::Texture;

/// A picture whose pixel (x, y) is (x mod 256, y mod 256, x / 256, 255).
std::vector<std::uint8_t> coordinates(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
                                     static_cast<std::uint8_t>(x / 256), 255});
        }
    }
    return rgba;
}

std::vector<int> pixel(const PagePicture& picture, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
    return {static_cast<unsigned char>(picture.rgba[at]), static_cast<unsigned char>(picture.rgba[at + 1]),
            static_cast<unsigned char>(picture.rgba[at + 2]),
            static_cast<unsigned char>(picture.rgba[at + 3])};
}

TEST(ViewPictures, ALargePictureIsSentScaledDownByNearestPixels) {
    const Texture texture(1024, 256, coordinates(1024, 256));
    PictureShelf shelf;
    const std::string id = shelf.idOf(texture);
    const auto sent = shelf.takeNew();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->id, id);
    EXPECT_EQ(sent[0]->width, 512);
    EXPECT_EQ(sent[0]->height, 128);
    ASSERT_EQ(sent[0]->rgba.size(), 512u * 128u * 4u);
    // Page pixel (x, y) is the texture's (2x, 2y).
    EXPECT_EQ(pixel(*sent[0], 0, 0), (std::vector<int>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(*sent[0], 100, 30), (std::vector<int>{200, 60, 0, 255}));
    EXPECT_EQ(pixel(*sent[0], 300, 127), (std::vector<int>{600 % 256, 254, 2, 255}));
    EXPECT_EQ(pixel(*sent[0], 511, 64), (std::vector<int>{1022 % 256, 128, 3, 255}));
}

TEST(ViewPictures, APictureIsSentOnceUntilTheTextureHoldsANewOne) {
    Texture texture(16, 8, coordinates(16, 8));
    PictureShelf shelf;
    const std::string first = shelf.idOf(texture);
    const auto sent = shelf.takeNew();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->rgba,
              std::string(texture.pixels().begin(), texture.pixels().end())); // small: as it is
    EXPECT_EQ(shelf.idOf(texture), first);
    EXPECT_TRUE(shelf.takeNew().empty());

    ASSERT_TRUE(texture.load(4, 4, std::vector<std::uint8_t>(64, 9)));
    const std::string second = shelf.idOf(texture);
    EXPECT_NE(second, first);
    const auto again = shelf.takeNew();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]->width, 4);
    EXPECT_EQ(again[0]->rgba, std::string(64, '\x09'));
}

TEST(ViewPictures, TheOldestPictureLeavesAFullShelf) {
    std::vector<std::unique_ptr<Texture>> textures;
    PictureShelf shelf;
    std::vector<std::string> ids;
    for (std::size_t i = 0; i <= PictureShelf::kMaxPictures; ++i) {
        textures.push_back(std::make_unique<Texture>(1, 1, std::vector<std::uint8_t>(4, 1)));
        ids.push_back(shelf.idOf(*textures.back()));
    }
    EXPECT_EQ(shelf.takeNew().size(), PictureShelf::kMaxPictures + 1);
    EXPECT_EQ(shelf.takeDropped(), std::vector<std::string>{ids.front()});
    // Named again, the first is copied again; the second then leaves.
    EXPECT_EQ(shelf.idOf(*textures.front()), ids.front());
    EXPECT_EQ(shelf.takeNew().size(), 1u);
    EXPECT_EQ(shelf.takeDropped(), std::vector<std::string>{ids[1]});
}

} // namespace
