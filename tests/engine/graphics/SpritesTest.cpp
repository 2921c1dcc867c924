/*
 * Checks that pictures decode only when whole, that sheets turn into named frames, and that
 * sprites and frame animations show those frames. Small writers first assemble PNG and JPEG bytes
 * in memory, so a test can ask for sizes and combinations that no ordinary picture file holds. The
 * later tests follow the data onward: a sheet is loaded into the shared frame store, a frame is
 * looked up by name, a sprite is made from it, and an action changes the sprite's frame as time is
 * ticked forward. The fixture sets the resource root and starts a scene before each test. Many
 * tests also count log lines, so they clear the log just before the step they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Files.h"
#include "engine/graphics/Image.h"
#include "engine/actions/InstantActions.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/graphics/Textures.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;
using Bytes = std::vector<unsigned char>;

Bytes fileBytes(const std::string& name) {
    std::vector<char> raw = Files::instance().readBytes(name);
    return Bytes(raw.begin(), raw.end());
}

// --- Building pictures byte by byte ------------------------------------------------------------

void put32(Bytes& out, std::uint32_t v) {
    // Writes the most significant byte first, so 0x01020304 becomes 01 02 03 04. PNG lengths,
    // sizes and CRCs use this order, and so does the checksum that ends a zlib stream.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// A PNG chunk with its CRC, computed bit by bit.
void pngChunk(Bytes& out, const char* type, const Bytes& data) {
    // The length counts the data alone, not the type or the CRC. An empty IEND therefore has
    // length 0 although it takes 12 bytes.
    put32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length. Taking exactly four characters
    // leaves out the string's terminating zero.
    Bytes crcPart(type, type + 4);
    crcPart.insert(crcPart.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : crcPart) {
        crc ^= byte;
        // Subtracting the low bit from 0 gives all ones or all zeros, so the polynomial is mixed
        // in only when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    out.insert(out.end(), crcPart.begin(), crcPart.end());
    put32(out, crc ^ 0xFFFFFFFFu);
}

// A zlib stream of stored (uncompressed) deflate blocks: real picture data without a compressor.
Bytes zlibStored(const Bytes& raw) {
    // Read as one big-endian number, the two header bytes must be a multiple of 31: 0x7801 is
    // 30721, or 31 x 991.
    Bytes out = {0x78, 0x01};
    std::size_t at = 0;
    // The body runs before the test, so empty input still yields one final block of length 0 and
    // the stream stays well formed.
    do {
        // A stored block has a 16-bit length, so longer input is split. The 300 x 200 grey picture
        // of 16 bits has 200 rows of 601 bytes, 120200 in all, which become blocks of 65535 and
        // 54665.
        std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        bool last = at + n == raw.size();
        // Bit 0 marks the final block and the next two bits, both 0, mean stored. The rest of the
        // byte is padding, because a stored length starts on a byte boundary.
        out.push_back(last ? 1 : 0);
        // The length and its complement go low byte first, the reverse of put32, so that helper
        // cannot be used here.
        out.insert(out.end(), {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                               static_cast<unsigned char>(~n), static_cast<unsigned char>(~n >> 8)});
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // This is the Adler-32 of the uncompressed bytes, not of the blocks. The first sum starts at
    // 1, and the second adds up its running values, so a single zero byte gives a = 1, b = 1 and
    // the checksum 0x00010001.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, b << 16 | a);
    return out;
}

// Rows of zero pixels (each with filter byte 0) for a picture the decoder can read; a dummy
// stream for sizes and types no decoder would get to.
Bytes pngData(std::uint32_t w, std::uint32_t h, unsigned depth, unsigned colorType) {
    // Samples per pixel: three for RGB, two for grey with alpha, four for RGBA, and one for grey
    // or palette indexes.
    unsigned channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    // The product is taken in 64 bits so that huge sizes cannot wrap round to a small one. It also
    // keeps 20000 x 20000 from allocating its rows here.
    if (w == 0 || h == 0 || std::uint64_t(w) * h > 1000000 || colorType == 5)
        return {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01};
    // Pixels narrower than a byte are packed and each row is rounded up to whole bytes, after its
    // filter byte. Five 4-bit palette pixels are 20 bits, so 3 bytes, and the row takes 4.
    std::size_t row = 1 + (std::size_t(w) * channels * depth + 7) / 8;
    return zlibStored(Bytes(row * h, 0));
}

// The arguments are written as given, without any check, because several tests need combinations
// that the format forbids. Each chunk still gets a correct length and CRC, so a refusal comes from
// what the chunks say and not from damage to them.
Bytes png(std::uint32_t w, std::uint32_t h, unsigned depth, unsigned colorType, bool withData = true,
          bool withPalette = false) {
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    // After depth and colour type come compression, filter method and interlacing, all 0. That
    // makes the 13 data bytes an IHDR must have.
    ihdr.insert(ihdr.end(),
                {static_cast<unsigned char>(depth), static_cast<unsigned char>(colorType), 0, 0, 0});
    pngChunk(out, "IHDR", ihdr);
    // One black entry is enough, since every pixel is 0 and so refers to entry 0. The palette has
    // to come before the picture data.
    if (withPalette) pngChunk(out, "PLTE", {0, 0, 0});
    if (withData) pngChunk(out, "IDAT", pngData(w, h, depth, colorType));
    pngChunk(out, "IEND", {});
    return out;
}

// A segment's length includes its own two bytes but not the marker, hence the + 2. The 65-byte
// table below is written with length 67.
void jpegSegment(Bytes& out, unsigned char marker, const Bytes& data) {
    out.insert(out.end(), {0xFF, marker, static_cast<unsigned char>((data.size() + 2) >> 8),
                           static_cast<unsigned char>(data.size() + 2)});
    out.insert(out.end(), data.begin(), data.end());
}

// A baseline JPEG of w x h grey pixels, with the parts a test leaves out or breaks.
struct JpegParts {
    // The tests fill these fields by position, so reordering them would silently change which part
    // each case leaves out.
    bool frame = true;
    bool scan = true;
    bool end = true;
    // Adds a scan header ahead of the frame and does not move the normal one, which still follows
    // when scan is set.
    bool scanBeforeFrame = false;
};

Bytes jpeg(unsigned w, unsigned h, JpegParts parts = {}) {
    Bytes out = {0xFF, 0xD8};
    jpegSegment(out, 0xDB, Bytes(65, 1));
    // The frame header gives the sample precision, then height before width, each high byte first.
    // A single component makes the picture grey.
    Bytes sof = {8,
                 static_cast<unsigned char>(h >> 8),
                 static_cast<unsigned char>(h),
                 static_cast<unsigned char>(w >> 8),
                 static_cast<unsigned char>(w),
                 1,
                 1,
                 0x11,
                 0};
    // One component, using Huffman tables 0 for both kinds of coefficient, with the full range 0
    // to 63 in a single pass.
    Bytes sos = {1, 1, 0x00, 0x00, 0x3F, 0x00};
    if (parts.scanBeforeFrame) jpegSegment(out, 0xDA, sos);
    if (parts.frame) jpegSegment(out, 0xC0, sof);
    // A Huffman table is one byte of class and number, then 16 counts of codes by length, then the
    // symbols. Setting the first count to 1 and adding symbol 0 gives a table with a single
    // one-bit code.
    Bytes dht(17, 0);
    dht[1] = 1;
    dht.push_back(0);
    jpegSegment(out, 0xC4, dht);
    // The upper half of the byte is the class, so 0x10 sends the same codes again as AC table 0,
    // after the DC table 0 above.
    dht[0] = 0x10;
    jpegSegment(out, 0xC4, dht);
    // The coded data is only 24 bits once the stuffed zero is dropped. A 640 x 480 grey picture
    // has 80 x 60 = 4800 blocks, and each needs at least two codes, so the scan cannot fill it.
    if (parts.scan) {
        jpegSegment(out, 0xDA, sos);
        out.insert(out.end(), {0x3F, 0xFF, 0x00, 0x12});  // coded data with a stuffed 0xFF
    }
    if (parts.end) out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

class SpritesTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        useFixtureRoot("sprites");
        // The animation tests add their nodes to the running scene, so one must exist before the
        // test body starts.
        Runtime::instance().startScene(Scene::create());
    }
    static SpriteFrames& frames() { return SpriteFrames::instance(); }
    std::size_t logCount() const { return logLines().size(); }
};

// --- Images -----------------------------------------------------------------------------------

TEST_F(SpritesTest, ImagesDecodeOnlyWholePngAndJpegFiles) {
    Bytes onePng = fileBytes("pictures/one.png");
    Bytes photo = fileBytes("pictures/photo.jpg");
    ASSERT_FALSE(onePng.empty());
    ASSERT_FALSE(photo.empty());
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    Bytes noise(512);
    for (unsigned char& b : noise) b = static_cast<unsigned char>(random());
    Bytes badCrc = onePng;
    // The stored CRC is left as it was, so changing one bit of the chunk's data is enough for a
    // mismatch.
    badCrc[20] ^= 1;  // inside the IHDR's width
    Bytes afterEnd = onePng;
    afterEnd.insert(afterEnd.end(), {1, 2, 3});

    // Refused input expects zero size and no format, so a failed decode must leave an empty image
    // and not a half-filled one.
    struct Case {
        const char* what;
        Bytes bytes;
        bool ok;
        int width, height;
        Image::Format format;
    } cases[] = {
        {"PNG signature only", Bytes(onePng.begin(), onePng.begin() + 8), false, 0, 0, Image::Format::None},
        {"valid 1x1 PNG", onePng, true, 1, 1, Image::Format::Png},
        {"random bytes", noise, false, 0, 0, Image::Format::None},
        {"sheet texture", fileBytes("Sheets/icons.png"), true, 64, 64, Image::Format::Png},
        {"PNG with bytes after the end", afterEnd, true, 1, 1, Image::Format::Png},
        {"PNG with a wrong CRC", badCrc, false, 0, 0, Image::Format::None},
        {"PNG grey 16 bit", png(300, 200, 16, 0), true, 300, 200, Image::Format::Png},
        {"PNG palette with PLTE", png(5, 7, 4, 3, true, true), true, 5, 7, Image::Format::Png},
        {"PNG palette without PLTE", png(5, 7, 4, 3), false, 0, 0, Image::Format::None},
        {"PNG of width 0", png(0, 7, 8, 6), false, 0, 0, Image::Format::None},
        // Whole in structure, but its pixels would take 1.6 GB: refused before decoding.
        {"PNG of 20000 x 20000", png(20000, 20000, 8, 6), false, 0, 0, Image::Format::None},
        {"PNG of height beyond 2^31-1", png(7, 0x80000000u, 8, 6), false, 0, 0, Image::Format::None},
        {"PNG RGB of depth 4", png(7, 7, 4, 2), false, 0, 0, Image::Format::None},
        {"PNG of colour type 5", png(7, 7, 8, 5), false, 0, 0, Image::Format::None},
        {"PNG without IDAT", png(7, 7, 8, 6, false), false, 0, 0, Image::Format::None},
        {"JPEG file", photo, true, 3, 2, Image::Format::Jpeg},
        // Every marker in place, but its scan holds no picture: the pixels do not decode.
        {"JPEG whose scan does not decode", jpeg(640, 480), false, 0, 0, Image::Format::None},
        {"JPEG without a frame header", jpeg(4, 4, {false, true, true, false}), false, 0, 0,
         Image::Format::None},
        {"JPEG without a scan", jpeg(4, 4, {true, false, true, false}), false, 0, 0, Image::Format::None},
        {"JPEG without its end", jpeg(4, 4, {true, true, false, false}), false, 0, 0, Image::Format::None},
        {"JPEG scan before the frame", jpeg(4, 4, {true, true, true, true}), false, 0, 0,
         Image::Format::None},
        {"JPEG of width 0", jpeg(0, 4), false, 0, 0, Image::Format::None},
        {"JPEG segment length 1",
         {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x01, 0xFF, 0xD9},
         false,
         0,
         0,
         Image::Format::None},
        {"JPEG start only", {0xFF, 0xD8}, false, 0, 0, Image::Format::None},
        {"empty", {}, false, 0, 0, Image::Format::None},
    };
    for (const Case& c : cases) {
        // Each case starts from a new image, so no result can be left over from the case before.
        Image image;
        EXPECT_EQ(image.decode(c.bytes.data(), c.bytes.size()), c.ok) << c.what;
        EXPECT_EQ(image.isValid(), c.ok) << c.what;
        EXPECT_EQ(image.width(), c.width) << c.what;
        EXPECT_EQ(image.height(), c.height) << c.what;
        EXPECT_EQ(image.format(), c.format) << c.what;
    }
    Image none;
    // A null pointer must be refused even when the length claims there are bytes to read.
    EXPECT_FALSE(none.decode(nullptr, 10));
}

TEST_F(SpritesTest, EveryTruncationOfAPictureIsRefused) {
    for (const char* file : {"pictures/one.png", "pictures/photo.jpg", "Sheets/more.png"}) {
        Bytes whole = fileBytes(file);
        ASSERT_FALSE(whole.empty()) << file;
        Image image;
        // The whole file has to decode first, or the refusals below would prove nothing about the
        // cut.
        ASSERT_TRUE(image.decode(whole.data(), whole.size())) << file;
        for (std::size_t n = 0; n < whole.size(); ++n) {
            // A copy of exactly n bytes, so that the sanitizer sees any read past them.
            Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_FALSE(image.decode(cut.data(), cut.size())) << file << " cut to " << n;
            // The image is reused and holds the whole picture when the loop starts, so the first
            // failure, at 0 bytes, must also clear the old size.
            EXPECT_EQ(image.width(), 0) << file << " cut to " << n;
        }
    }
}

TEST_F(SpritesTest, TexturesOfDecodedPictures) {
    Bytes photo = fileBytes("pictures/photo.jpg");
    Image image;
    ASSERT_TRUE(image.decode(photo.data(), photo.size()));
    Texture* texture = Texture::fromImage(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelWidth(), 3);
    EXPECT_EQ(texture->pixelHeight(), 2);
    // A texture made from an image in memory has no path to report, unlike one loaded through the
    // cache.
    EXPECT_EQ(texture->source(), "");
    EXPECT_FALSE(texture->isEmpty());
    Sprite* sprite = Sprite::createFromTexture(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), Size(3, 2));
    EXPECT_EQ(sprite->texture(), texture);

    // A picture that did not decode gives an empty texture.
    Image broken;
    EXPECT_FALSE(broken.decode("<html>", 6));
    // The result is an empty texture and not null, so callers have to ask isEmpty to notice the
    // failure. A null texture, by contrast, gives no sprite at all.
    Texture* empty = Texture::fromImage(broken);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_TRUE(logContains("did not decode"));
    EXPECT_EQ(Sprite::createFromTexture(nullptr), nullptr);
}

TEST_F(SpritesTest, TextureCacheLoadsEachPathOnce) {
    Textures& textures = Textures::instance();
    Texture* first = textures.load("pictures/one.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->source(), "pictures/one.png");
    EXPECT_EQ(first->size(), Size(1, 1));
    tick();  // the pool drains: the cache holds it
    // The same pointer shows that the second load found the cached texture and did not build
    // another.
    EXPECT_EQ(textures.load("pictures/one.png"), first);
    Texture* jpegTexture = textures.load("pictures/photo.jpg");
    ASSERT_NE(jpegTexture, nullptr);
    EXPECT_EQ(jpegTexture->size(), Size(3, 2));
    EXPECT_EQ(textures.count(), 2u);

    EXPECT_EQ(textures.load("pictures/none.png"), nullptr);
    EXPECT_TRUE(logContains("\"pictures/none.png\" not found"));
    // This path gets a different message from the missing one, because its bytes are there but are
    // not a picture.
    EXPECT_EQ(textures.load("pictures/text.png"), nullptr);
    EXPECT_TRUE(logContains("\"pictures/text.png\" is not a PNG or JPEG picture"));
    // Failed loads leave no entry behind, so the count stays at the two good pictures.
    EXPECT_EQ(textures.count(), 2u);
}

// --- Sheets -----------------------------------------------------------------------------------

TEST_F(SpritesTest, SheetFramesKeepTheirRegionsAndSizes) {
    ASSERT_TRUE(frames().loadSheet("Sheets/iconsPlist.plist"));
    EXPECT_EQ(frames().count(), 8u);
    // The region is where the frame lies in the sheet, and the original size is what it measures
    // upright and untrimmed. The turned frame takes 16 x 8 in the sheet but is 8 x 16, and the
    // trimmed one keeps 10 x 10 of its 16 x 16.
    struct Case {
        const char* name;
        Rect region;
        bool rotated;
        Vec2 offset;
        Size original;
    } cases[] = {
        {"walk_02.png", Rect(32, 0, 16, 16), false, Vec2(), Size(16, 16)},
        {"flag_01.png", Rect(32, 16, 32, 24), false, Vec2(), Size(32, 24)},
        {"turned.png", Rect(0, 48, 16, 8), true, Vec2(), Size(8, 16)},
        {"trimmed.png", Rect(16, 48, 10, 10), false, Vec2(1, -2), Size(16, 16)},
    };
    for (const Case& c : cases) {
        SpriteFrame* f = frames().find(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->name(), c.name);
        EXPECT_EQ(f->region(), c.region) << c.name;
        EXPECT_EQ(f->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(f->offset(), c.offset) << c.name;
        EXPECT_EQ(f->originalSize(), c.original) << c.name;
        EXPECT_EQ(f->texture()->source(), "Sheets/icons.png") << c.name;
    }
}

TEST_F(SpritesTest, FirstDefinitionWinsAndBadFramesAreLeftOut) {
    ASSERT_TRUE(frames().loadSheet("Sheets/iconsPlist.plist"));
    // Clearing here leaves only the second sheet's messages for the count further down.
    clearLog();
    ASSERT_TRUE(frames().loadSheet("Sheets/morePlist.plist"));
    EXPECT_EQ(frames().count(), 9u);  // only "badge.png" joins
    // The texture's source tells which sheet a frame came from, so it shows that the later
    // definition did not replace the first.
    EXPECT_EQ(frames().find("flag_00.png")->texture()->source(), "Sheets/icons.png");
    EXPECT_EQ(frames().find("badge.png")->texture()->source(), "Sheets/more.png");
    for (const char* name : {"outside.png", "noRect.png", "badOffset.png"})
        EXPECT_FALSE(frames().has(name)) << name;
    EXPECT_TRUE(logContains("frame \"flag_00.png\" is defined already"));
    // One line for the duplicate and one for each of the five bad frames.
    EXPECT_EQ(logCount(), 6u);

    clearLog();
    EXPECT_TRUE(frames().loadSheet("Sheets/morePlist.plist"));  // read once
    // Reading the sheet again would repeat the message about the duplicate, so silence proves that
    // the second call did no parsing.
    EXPECT_EQ(logCount(), 0u);
}

TEST_F(SpritesTest, BadSheetsLoadNothing) {
    for (const char* path : {"Sheets/missingTexturePlist.plist", "Sheets/brokenPlist.plist",
                             "Sheets/notASheetPlist.plist", "Sheets/nonePlist.plist", "pictures/one.png"}) {
        // Cleared for each path, so every refusal must log a message of its own.
        clearLog();
        EXPECT_FALSE(frames().loadSheet(path)) << path;
        EXPECT_FALSE(logLines().empty()) << path;
    }
    // No path may leave some of its frames behind, even though it was refused.
    EXPECT_EQ(frames().count(), 0u);
}

TEST_F(SpritesTest, MissingFrameGivesNullAndOneLogLine) {
    ASSERT_TRUE(frames().loadSheet("Sheets/iconsPlist.plist"));
    clearLog();
    EXPECT_EQ(frames().find("flag_99.png"), nullptr);
    ASSERT_EQ(logCount(), 1u);
    EXPECT_NE(logLines()[0].find("\"flag_99.png\" not found"), std::string::npos);
    clearLog();
    EXPECT_EQ(Sprite::createFromFrame("flag_99.png"), nullptr);
    // A sprite asked for by an unknown name logs one line in total, so the lookup and the creation
    // do not both report it.
    EXPECT_EQ(logCount(), 1u);
}

// --- Sprites ----------------------------------------------------------------------------------

TEST_F(SpritesTest, SpritesFromAFileAFrameAndATexture) {
    ASSERT_TRUE(frames().loadSheet("Sheets/iconsPlist.plist"));
    Sprite* fromFile = Sprite::createFromFile("pictures/one.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->size(), Size(1, 1));
    EXPECT_EQ(fromFile->anchor(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(fromFile->textureRegion(), Rect(0, 0, 1, 1));
    EXPECT_EQ(fromFile->frameName(), "");
    EXPECT_EQ(Sprite::createFromFile("pictures/none.png"), nullptr);

    Sprite* fromFrame = Sprite::createFromFrame("trimmed.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->frameName(), "trimmed.png");
    // The sprite takes the untrimmed size, 16 x 16, while its texture region stays at the trimmed
    // 10 x 10. Layout therefore does not shift between trimmed and whole frames.
    EXPECT_EQ(fromFrame->size(), Size(16, 16));
    EXPECT_EQ(fromFrame->textureRegion(), Rect(16, 48, 10, 10));
    // Loading the sheet's picture by path gives the very same texture, so frames and direct loads
    // share one cache entry.
    EXPECT_EQ(fromFrame->texture(), Textures::instance().load("Sheets/icons.png"));

    EXPECT_FALSE(fromFrame->isFlippedX());
    fromFrame->setFlipX(true);
    EXPECT_TRUE(fromFrame->isFlippedX());
}

TEST_F(SpritesTest, SpriteChangeToAFrameOfAnotherRectangleKeepsTheTexture) {
    ASSERT_TRUE(frames().loadSheet("Sheets/iconsPlist.plist"));
    Sprite* flag = Sprite::createFromFrame("flag_00.png");
    ASSERT_NE(flag, nullptr);
    Texture* texture = flag->texture();
    // Only the rectangle is handed over, not the frame, so the size follows it while the frame
    // name stays at the old one.
    flag->setTextureRegion(frames().find("flag_01.png")->region());
    EXPECT_EQ(flag->textureRegion(), Rect(32, 16, 32, 24));
    EXPECT_EQ(flag->texture(), texture);
    EXPECT_EQ(flag->size(), Size(32, 24));
    EXPECT_EQ(flag->frameName(), "flag_00.png");
}

TEST_F(SpritesTest, SetFrameTakesTheFramesTexture) {
    ASSERT_TRUE(frames().loadSheet("Sheets/iconsPlist.plist"));
    ASSERT_TRUE(frames().loadSheet("Sheets/morePlist.plist"));
    Sprite* sprite = Sprite::createFromFrame("walk_00.png");
    // The two frames live in different sheets, so the sprite must change its texture as well as
    // its region.
    sprite->setFrame(frames().find("badge.png"));
    EXPECT_EQ(sprite->frameName(), "badge.png");
    EXPECT_EQ(sprite->texture()->source(), "Sheets/more.png");
    EXPECT_EQ(sprite->size(), Size(8, 8));
    sprite->setFrame(frames().find("turned.png"));
    EXPECT_TRUE(sprite->isRegionRotated());
    EXPECT_EQ(sprite->size(), Size(8, 16));
    // A null frame is logged and ignored, and the sprite keeps the frame it had.
    sprite->setFrame(nullptr);
    EXPECT_EQ(sprite->frameName(), "turned.png");
    EXPECT_TRUE(logContains("null frame"));
}

// --- Frame animation --------------------------------------------------------------------------

TEST_F(SpritesTest, AnimateShowsFrameKDuringTheKthDelay) {
    ASSERT_TRUE(frames().loadSheet("Sheets/iconsPlist.plist"));
    // As the game builds its road animations: "%s_%02d.png" for 0 .. count - 1.
    std::vector<SpriteFrame*> road;
    for (int i = 0; i < 4; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_%02d.png", "walk", i);
        road.push_back(frames().find(name));
    }
    Animation* animation = Animation::create(road, 0.1f);
    EXPECT_FLOAT_EQ(animation->duration(), 0.4f);
    // Starting from a frame outside the animation makes the first recorded name proof that the
    // action has set one.
    Sprite* sprite = Sprite::createFromFrame("flag_00.png");
    Runtime::instance().runningScene()->addChild(sprite);
    sprite->run(RepeatForever::create(Animate::create(animation)));
    std::vector<std::string> shown;
    // The ticks end at 0.05, 0.10, 0.15 and so on, and a time on a boundary belongs to the next
    // frame. So 0.10 already shows walk_01, and 0.40 wraps round to walk_00.
    for (int i = 0; i < 9; ++i) {
        tick(0.05f);
        shown.push_back(sprite->frameName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"walk_00.png", "walk_01.png", "walk_01.png", "walk_02.png",
                                               "walk_02.png", "walk_03.png", "walk_03.png", "walk_00.png",
                                               "walk_00.png"}));
}

TEST_F(SpritesTest, AnimateOnceLeavesTheLastFrame) {
    ASSERT_TRUE(frames().loadSheet("Sheets/iconsPlist.plist"));
    Sprite* sprite = Sprite::createFromFrame("flag_00.png");
    Runtime::instance().runningScene()->addChild(sprite);
    int calls = 0;
    Animation* animation =
        Animation::create({frames().find("walk_00.png"), nullptr, frames().find("walk_03.png")}, 0.2f);
    // The null entry is dropped and takes no time, so two frames of 0.2 s last 0.4 s.
    EXPECT_EQ(animation->frames().size(), 2u);
    sprite->run(Sequence::create({Animate::create(animation), Call::create([&] { ++calls; })}));
    // Four steps of 0.1 s reach the end exactly, and the call that follows in the sequence must
    // run within the same span.
    advance(0.4, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sprite->frameName(), "walk_03.png");
}

TEST_F(SpritesTest, AnimateOnAPlainNodeOnlyWaits) {
    ASSERT_TRUE(frames().loadSheet("Sheets/iconsPlist.plist"));
    Node* node = Node::create();
    Runtime::instance().runningScene()->addChild(node);
    int calls = 0;
    node->run(Sequence::create({Animate::create(Animation::create({frames().find("walk_00.png")}, 0.5f)),
                                Call::create([&] { ++calls; })}));
    // The warning comes when the action is run, before any time passes. The action still takes its
    // 0.5 s, so what follows it in a sequence keeps its timing.
    EXPECT_TRUE(logContains("only on a sprite"));
    advance(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
