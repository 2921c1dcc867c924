// The texture cache's pixels: decoded when first drawn, let go past the budget (the least recently
// drawn first, never one drawn lately), and the same pixels when decoded again.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Textures.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/engine/graphics/RenderSupport.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;
using Pixels = std::vector<std::uint8_t>;

constexpr int kW = 40, kH = 24;  // not square: rows and columns cannot be swapped unseen
// Four bytes per pixel, so one picture is 40 x 24 x 4 = 3840 bytes. The budgets below are
// multiples of this.
constexpr std::size_t kBytes = std::size_t(kW) * kH * 4;

// The same bitwise CRC that PNG chunks carry. It is needed to reseal a chunk after its data has
// been changed on purpose.
std::uint32_t crc32(const unsigned char* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

class TexturesTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        // The folder must exist before the pictures are saved into it.
        std::filesystem::create_directories(tempDir() + "/pics");
        Files::instance().setResourceRoot(tempDir());
        // Three pictures, each of its own pattern.
        for (int i = 0; i < 3; ++i) {
            // Red follows the column and green the row, while blue differs for each picture (0,
            // 100, 200), so a mix-up between pictures shows. Red may pass 255 and wrap, which does
            // no harm to the comparison.
            Texture* t = engine::testing::makeTexture(kW, kH, [i](int x, int y) {
                return Color4B(std::uint8_t(x * 6 + i * 80), std::uint8_t(y * 10), std::uint8_t(i * 100), 255);
            });
            // A copy is kept, in the same order as the file names, so originals[i] is what name(i)
            // must decode to.
            originals.push_back(*t->pixels());
            ASSERT_TRUE(engine::testing::savePng(*t, tempDir() + "/" + name(i)));
        }
    }
    static std::string name(int i) { return "pics/p" + std::to_string(i) + ".png"; }
    static Textures& textures() { return Textures::instance(); }
    // Moves the cache's frame count on without drawing, so pictures can grow old without a
    // renderer.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) textures().endFrame();
    }
    std::vector<Pixels> originals;
};

TEST_F(TexturesTest, ALoadedPictureIsDecodedWhenItsPixelsAreFirstAskedFor) {
    Texture* t = textures().load(name(1));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->size(), Size(kW, kH));
    // The size is known straight after loading although no pixels are held yet, so layout does not
    // force a decode.
    EXPECT_FALSE(t->isDecoded());
    EXPECT_EQ(textures().decodedBytes(), 0u);
    ASSERT_NE(t->pixels(), nullptr);
    EXPECT_EQ(*t->pixels(), originals[1]);
    EXPECT_TRUE(t->isDecoded());
    EXPECT_EQ(textures().decodedBytes(), kBytes);
}

TEST_F(TexturesTest, PastTheBudgetTheLeastRecentlyDrawnGoNeverOneInUse) {
    // Room for two pictures, 7680 bytes, so the third decode is the first to go over.
    textures().setPixelBudget(2 * kBytes);
    Texture* p0 = textures().load(name(0));
    Texture* p1 = textures().load(name(1));
    Texture* p2 = textures().load(name(2));
    ASSERT_TRUE(p0 && p1 && p2);
    // Asking for the pixels counts as drawing the picture in the current frame.
    ASSERT_NE(p0->pixels(), nullptr);
    // The gap makes the first picture older than the second. Without it, the two would have been
    // drawn in the same frame and neither would be the older.
    frames(50);
    ASSERT_NE(p1->pixels(), nullptr);
    frames(Textures::kKeepFrames + 10);  // neither drawn lately
    // A third over the budget of two: only the least recently drawn goes.
    ASSERT_NE(p2->pixels(), nullptr);
    EXPECT_FALSE(p0->isDecoded());
    EXPECT_TRUE(p1->isDecoded());
    EXPECT_EQ(textures().decodedBytes(), 2 * kBytes);

    // Drawn again, it comes back the same; the two others were drawn lately enough to be in use
    // (p1 now too), so the budget is exceeded rather than one of them let go.
    ASSERT_NE(p1->pixels(), nullptr);
    ASSERT_NE(p0->pixels(), nullptr);
    EXPECT_EQ(*p0->pixels(), originals[0]);
    EXPECT_TRUE(p1->isDecoded());
    EXPECT_TRUE(p2->isDecoded());
    EXPECT_EQ(textures().decodedBytes(), 3 * kBytes);

}

TEST_F(TexturesTest, ASpriteWhosePixelsWentDrawsTheSameWhenDrawnAgain) {
    // Set before the renderer is created, so that SDL needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Scene* scene = startScene();
    auto renderer = SdlRenderer::createOffscreen(800, 480);
    ASSERT_NE(renderer, nullptr);
    Sprite* sprite = Sprite::createFromFile(name(0));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(400, 240);
    scene->addChild(sprite);
    auto frame = [&] {
        renderer->drawScene(*scene);
        textures().endFrame();
        std::vector<Color4B> seen;
        // A 40 x 24 picture centred on (400, 240) spans x 380 to 419 and y 228 to 251. Every third
        // pixel each way gives 14 x 8 = 112 samples.
        for (int y = 228; y < 252; y += 3)
            for (int x = 380; x < 420; x += 3) seen.push_back(renderer->pixel(x, y));
        return seen;
    };
    const std::vector<Color4B> first = frame();
    // At least one sample must not be black, or two blank frames would pass as the same picture.
    int ink = 0;
    for (Color4B c : first) ink += engine::testing::isBlack(c) ? 0 : 1;
    ASSERT_GT(ink, 0);
    Texture* texture = textures().load(name(0));
    ASSERT_TRUE(texture->isDecoded());

    // Hidden, the sprite is not drawn while the frames go by, so its picture grows old enough to
    // be let go.
    sprite->setVisible(false);
    for (unsigned i = 0; i <= Textures::kKeepFrames; ++i) frame();
    textures().setPixelBudget(kBytes);
    // The budget holds one picture, so decoding this second one pushes the first out.
    ASSERT_NE(textures().load(name(2))->pixels(), nullptr);
    ASSERT_FALSE(texture->isDecoded());

    sprite->setVisible(true);
    const std::vector<Color4B> again = frame();
    EXPECT_TRUE(texture->isDecoded());
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].r, first[i].r) << i;
        EXPECT_EQ(again[i].g, first[i].g) << i;
        EXPECT_EQ(again[i].b, first[i].b) << i;
    }
}

TEST_F(TexturesTest, WhileTheRendererDrawsPicturesAreDecodedAhead) {
    Texture* before = textures().load(name(0));
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(before->isDecoded());  // headless: nothing draws it
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Runtime::instance().setRenderer(SdlRenderer::createOffscreen(800, 480));
    // Setting a renderer also decodes what was loaded earlier, not only what is loaded from then
    // on.
    EXPECT_TRUE(before->isDecoded());
    Texture* during = textures().load(name(1));
    ASSERT_NE(during, nullptr);
    EXPECT_TRUE(during->isDecoded());
    EXPECT_EQ(*during->pixels(), originals[1]);
    Runtime::instance().setRenderer(nullptr);
    Texture* after = textures().load(name(2));
    ASSERT_NE(after, nullptr);
    // With the renderer gone, loading goes back to leaving the pixels until they are asked for.
    EXPECT_FALSE(after->isDecoded());
}

TEST_F(TexturesTest, PixelsThatDoNotDecodeAreTriedOnceAndLeaveNoPixels) {
    // A whole PNG file, every chunk's CRC right, whose picture data is not a zlib stream.
    std::vector<char> raw = Files::instance().readBytes(name(0));
    std::vector<unsigned char> bytes(raw.begin(), raw.end());
    // The chunks start after the 8-byte signature.
    std::size_t at = 8;
    bool broken = false;
    // A chunk takes 12 bytes besides its data: 4 each for length, type and CRC. The check keeps
    // the reads of those fields inside the file.
    while (at + 12 <= bytes.size()) {
        const std::uint32_t len = std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
                                  std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) {
            std::memset(&bytes[at + 8], 0xFF, len);
            // The type's 4 bytes are part of the sum, hence len + 4 from the type onward.
            const std::uint32_t crc = crc32(&bytes[at + 4], len + 4);
            for (int k = 0; k < 4; ++k) bytes[at + 8 + len + k] = static_cast<unsigned char>(crc >> (24 - 8 * k));
            broken = true;
        }
        at += 12 + len;
    }
    ASSERT_TRUE(broken);
    writeTempFile("pics/broken.png", std::string(bytes.begin(), bytes.end()));

    Texture* t = textures().load("pics/broken.png");
    // Loading still succeeds, because the size comes from the header and the picture data is not
    // touched until the pixels are asked for.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->size(), Size(kW, kH));
    clearLog();
    EXPECT_EQ(t->pixels(), nullptr);
    // The second request must give null again without another attempt, which the single log line
    // below confirms.
    EXPECT_EQ(t->pixels(), nullptr);
    int said = 0;
    for (const std::string& line : logLines()) said += line.find("\"pics/broken.png\" does not decode") != std::string::npos;
    EXPECT_EQ(said, 1);
    // A failed decode must not be charged to the budget.
    EXPECT_EQ(textures().decodedBytes(), 0u);
}

}  // namespace
