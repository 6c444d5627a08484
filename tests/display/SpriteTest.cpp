// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Pictures and sprites on the recording device.
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/display/TLDisplayDevice.h"
#include "tests/display/DisplayTestSupport.h"

namespace gpu = platform::gpu;
using testing::IsEmpty;

namespace {

// Counts exact matches of one logged call.
int Count(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Every pixel is the same opaque grey.
uint32_t Opaque(int, int) { return 0xFF808080u; }

class SpriteTest : public RecordingDisplayTest {
 protected:
  std::string Picture(const std::string& name, int width, int height) {
    return WriteTga(folder.Path() + "/" + name, width, height, Opaque);
  }
};

// The picture's size becomes both the image size and the drawn size, and the texture is created at
// that size.
TEST_F(SpriteTest, PictureGivesItsSizeToImageAndDrawnSize) {
  struct Case {
    int width, height;
  };
  for (Case c : {Case{64, 32}, Case{32, 64}}) {
    std::string path = Picture("picture.tga", c.width, c.height);
    TLSPRITE* sprite = TLSPRITE::Create("%s", path.c_str());
    EXPECT_TRUE(sprite->IsLoaded());
    EXPECT_EQ(sprite->GetImageWidth(), c.width);
    EXPECT_EQ(sprite->GetImageHeight(), c.height);
    EXPECT_EQ(sprite->GetWidth(), c.width);
    EXPECT_EQ(sprite->GetHeight(), c.height);
    EXPECT_EQ(device->calls.back(), "CreateTexture " + std::to_string(c.width) + "x" + std::to_string(c.height) + " 4");
    delete sprite;
  }
  EXPECT_THAT(recorder.reports, IsEmpty());
}

TEST_F(SpriteTest, NameIsFormattedFromItsValues) {
  Picture("man03.tga", 8, 8);
  // The name is formatted like printf: "%s/%s0%d.tga" with "man" and 3 gives ".../man03.tga".
  TLSPRITE* sprite = TLSPRITE::Create("%s/%s0%d.tga", folder.Path().c_str(), "man", 3);
  EXPECT_TRUE(sprite->IsLoaded());
  delete sprite;
}

// There are 150 formatted creates, 149 CreateFromFile and one point sprite, 300 holders in all.
// Reaching the file through "/./" still finds the same texture, so the file is loaded once and one
// texture lives.
TEST_F(SpriteTest, SpritesAndPointSpritesOfOneFileShareOneTextureUntilTheLastLetsGo) {
  std::string path = Picture("shared.tga", 8, 8);
  std::string load = "CreateTextureFromFile " + path + " 4";
  std::vector<TLSPRITE*> sprites;
  for (int i = 0; i < 150; ++i) sprites.push_back(TLSPRITE::Create("%s", path.c_str()));
  for (int i = 0; i < 149; ++i) sprites.push_back(TLSPRITE::CreateFromFile(path.c_str()));
  // The same file under another name of it.
  TLPOINTSPRITE* last = TLPOINTSPRITE::CreateFromFile((folder.Path() + "/./shared.tga").c_str());
  EXPECT_EQ(Count(device->calls, load), 1);
  EXPECT_EQ(device->liveTextures, 1);
  for (TLSPRITE* sprite : sprites) {
    EXPECT_TRUE(sprite->IsLoaded());
    EXPECT_EQ(sprite->GetImageWidth(), 8);
    EXPECT_EQ(sprite->GetWidth(), 8);
  }
  EXPECT_EQ(last->GetImageWidth(), 8);

  // Unload releases only this sprite's hold; the others stay loaded.
  sprites[0]->Unload();
  EXPECT_FALSE(sprites[0]->IsLoaded());
  EXPECT_TRUE(sprites[1]->IsLoaded());
  for (TLSPRITE* sprite : sprites) delete sprite;
  // After all 299 sprites are deleted, the point sprite still holds the texture, so it stays alive
  // and still draws.
  EXPECT_EQ(device->liveTextures, 1);
  display->BeginScene();
  last->Draw(true);
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_NE(device->draws[0].state.textures[0], nullptr);
  delete last;
  EXPECT_EQ(device->liveTextures, 0);

  // Once freed, the next sprite of the file loads it again.
  TLSPRITE* again = TLSPRITE::CreateFromFile(path.c_str());
  EXPECT_TRUE(again->IsLoaded());
  EXPECT_EQ(Count(device->calls, load), 2);
  delete again;
  EXPECT_THAT(recorder.reports, IsEmpty());
}

// The old sprite keeps its picture after its display is deleted. The new display loads the file
// afresh instead of reusing it, and deleting the old sprite leaves the new one's texture alone.
TEST_F(SpriteTest, PictureHeldBeyondItsDisplayIsNotHandedToTheNext) {
  std::string path = Picture("kept.tga", 8, 8);
  TLSPRITE* old = TLSPRITE::CreateFromFile(path.c_str());
  delete display;
  // The fixture's display and device pointers and the global TLDisplay are all switched to the new
  // display so that later calls reach it.
  display = TLDISPLAY::Create(TestWindow(), nullptr);
  TLDisplay = display;
  device = static_cast<gpu::RecordingDevice*>(TLDisplayDevice());
  TLSPRITE* fresh = TLSPRITE::CreateFromFile(path.c_str());
  EXPECT_EQ(Count(device->calls, "CreateTextureFromFile " + path + " 4"), 1);
  EXPECT_EQ(device->liveTextures, 1);
  delete old;
  EXPECT_EQ(device->liveTextures, 1);
  EXPECT_TRUE(fresh->IsLoaded());
  delete fresh;
  EXPECT_EQ(device->liveTextures, 0);
}

// CreateFromFile takes the name as written, so a '%' in it is never treated as a format.
TEST_F(SpriteTest, FileNameIsTakenAsItIsByCreateFromFile) {
  struct Case {
    const char* name;
    int width;
  };
  // "100%d.tga" as a format would name "1000.tga" (with a stray value), "%s" would read nothing.
  Picture("1000.tga", 8, 8);
  for (Case c : {Case{"100%d.tga", 16}, Case{"%s%%.tga", 24}}) {
    std::string path = Picture(c.name, c.width, 8);
    TLSPRITE* sprite = TLSPRITE::CreateFromFile(path.c_str());
    TLPOINTSPRITE* pointSprite = TLPOINTSPRITE::CreateFromFile(path.c_str());
    EXPECT_TRUE(sprite->IsLoaded()) << c.name;
    EXPECT_EQ(sprite->GetImageWidth(), c.width) << c.name;
    EXPECT_EQ(pointSprite->GetImageWidth(), c.width) << c.name;
    // The scale follows the picture's shape: 8 / 16 = 0.5 for the first case and 8 / 24 for the
    // second.
    EXPECT_EQ(pointSprite->GetScaleY(), 8.0f / static_cast<float>(c.width)) << c.name;
    delete sprite;
    delete pointSprite;
  }
  EXPECT_THAT(recorder.reports, IsEmpty());
  // A null name gives a plain, unloaded sprite one pixel wide.
  TLSPRITE* plain = TLSPRITE::CreateFromFile(nullptr);
  EXPECT_FALSE(plain->IsLoaded());
  EXPECT_EQ(plain->GetWidth(), 1);
  delete plain;
}

// Pictures from memory are not shared: each sprite creates its own texture of the picture's size,
// and each texture goes with its sprite.
TEST_F(SpriteTest, PictureBytesInMemoryMakeASpriteOrAPointSprite) {
  std::string bytes = ReadFile(Picture("memory.tga", 16, 8));
  TLSPRITE* sprite = TLSPRITE::CreateFromMemory(bytes.data(), bytes.size());
  TLPOINTSPRITE* pointSprite = TLPOINTSPRITE::CreateFromMemory(bytes.data(), bytes.size());
  EXPECT_TRUE(sprite->IsLoaded());
  EXPECT_EQ(sprite->GetImageWidth(), 16);
  EXPECT_EQ(sprite->GetHeight(), 8);
  EXPECT_EQ(pointSprite->GetScaleY(), 0.5f);
  EXPECT_EQ(Count(device->calls, "CreateTexture 16x8 4"), 2);
  EXPECT_EQ(device->liveTextures, 2);
  EXPECT_THAT(recorder.reports, IsEmpty());
  delete sprite;
  delete pointSprite;
  EXPECT_EQ(device->liveTextures, 0);
}

// Text, zero bytes and a null pointer each give exactly one level-1 report; the sprite stays
// unloaded and its draw reaches no device.
TEST_F(SpriteTest, BytesThatAreNoPictureAreATextureCreationProblem) {
  struct Case {
    const char* what;
    const void* bytes;
    size_t size;
  };
  std::string text = "this is not a picture\n";
  for (const Case& c : {Case{"text", text.data(), text.size()}, Case{"no bytes", text.data(), 0},
                        Case{"nullptr", nullptr, 0}}) {
    recorder.reports.clear();
    TLSPRITE* sprite = TLSPRITE::CreateFromMemory(c.bytes, c.size);
    ASSERT_EQ(recorder.reports.size(), 1u) << c.what;
    EXPECT_EQ(recorder.reports[0].level, 1);
    EXPECT_EQ(recorder.reports[0].message, "Texture Creation Problem") << c.what;
    EXPECT_FALSE(sprite->IsLoaded());
    sprite->Draw(10, 10);
    EXPECT_THAT(device->draws, IsEmpty()) << c.what;
    delete sprite;
  }
}

// A file that failed to load is not remembered, so each sprite of it tries again and reports it
// again.
TEST_F(SpriteTest, EverySpriteOfAMissingFileReportsIt) {
  std::string path = folder.Path() + "/missing.tga";
  TLSPRITE* first = TLSPRITE::CreateFromFile(path.c_str());
  TLSPRITE* second = TLSPRITE::CreateFromFile(path.c_str());
  ASSERT_EQ(recorder.reports.size(), 2u);
  for (const auto& report : recorder.reports) EXPECT_EQ(report.message, "File not found: " + path);
  EXPECT_FALSE(second->IsLoaded());
  delete first;
  delete second;
}

// The unloaded sprite keeps a 32 x 32 default size. Each draw skips the device and adds a level-0
// report of its own.
TEST_F(SpriteTest, MissingFileIsReportedAndTheSpriteNeverDraws) {
  std::string path = folder.Path() + "/missing.tga";
  TLSPRITE* sprite = TLSPRITE::Create("%s", path.c_str());
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].level, 1);
  EXPECT_EQ(recorder.reports[0].condition, "true");
  EXPECT_EQ(recorder.reports[0].message, "File not found: " + path);
  EXPECT_FALSE(sprite->IsLoaded());
  EXPECT_EQ(sprite->GetImageWidth(), 32);
  EXPECT_EQ(sprite->GetHeight(), 32);
  sprite->Draw(10, 10);
  sprite->Draw(10, 10);
  EXPECT_THAT(device->draws, IsEmpty());
  ASSERT_EQ(recorder.reports.size(), 3u);
  for (int i : {1, 2}) {
    EXPECT_EQ(recorder.reports[i].level, 0);
    EXPECT_EQ(recorder.reports[i].condition, "true");
    EXPECT_EQ(recorder.reports[i].message, "[TLSprite] TLSprite not properly created");
  }
  delete sprite;
}

TEST_F(SpriteTest, LongMissingNameIsCutToTheMessageBuffer) {
  std::string name = folder.Path() + "/" + std::string(200, 'n');
  delete TLSPRITE::Create("%s", name.c_str());
  ASSERT_EQ(recorder.reports.size(), 1u);
  // The message is cut to its first 127 characters.
  EXPECT_EQ(recorder.reports[0].message, ("File not found: " + name).substr(0, 127));
}

TEST_F(SpriteTest, FileThatIsNotAPictureIsATextureCreationProblem) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // A TGA header claiming 65535 x 65535 pixels, followed by almost nothing.
  std::string huge = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\xff', '\xff', '\xff', '\xff', 32, 0x28, 1, 2, 3, 4};
  // A JPEG Huffman table listing 300 codes, where a table holds 256.
  std::string table = std::string("\xff\xd8\xff\xc4\x01\x3f\x00", 7) + std::string(14, '\0') + "\xff\x2d" +
                      std::string(300, '\x01') + "\xff\xd9";
  // The same after fill bytes before the start marker, which the decoder skips.
  std::string filled = "\xff\xff\xff" + table.substr(1);
  // Each case is written to a .tga file and loaded from it; every case must give exactly one
  // level-1 report.
  for (const Case& c : {Case{"text", "this is not a picture\n"}, Case{"empty", ""}, Case{"huge", huge},
                        Case{"huffman", table}, Case{"huffman after fill bytes", filled}}) {
    recorder.reports.clear();
    std::string path = folder.Write(std::string(c.what) + ".tga", c.bytes);
    TLSPRITE* sprite = TLSPRITE::Create("%s", path.c_str());
    ASSERT_EQ(recorder.reports.size(), 1u) << c.what;
    EXPECT_EQ(recorder.reports[0].level, 1);
    EXPECT_EQ(recorder.reports[0].message, "Texture Creation Problem") << c.what;
    EXPECT_FALSE(sprite->IsLoaded());
    delete sprite;
  }
}

// A 300-character name overflows the 256-character buffer. The overflow is reported, and the load
// is attempted with the name cut to its first 255 characters.
TEST_F(SpriteTest, NameLongerThanItsBufferIsReportedCutAndStillLoaded) {
  std::string name(300, 'a');
  TLSPRITE* sprite = TLSPRITE::Create("%s", name.c_str());
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[0].level, 1);
  EXPECT_EQ(recorder.reports[0].condition, "_vsnprintf(buffer, 256, filename, args) == -1");
  EXPECT_EQ(recorder.reports[0].message, "[TLSprite] Internal Buffer Exceeded");
  EXPECT_TRUE(std::count(device->calls.begin(), device->calls.end(), "CreateTextureFromFile " + name.substr(0, 255) + " 4"));
  delete sprite;
}

// A sprite created while no display exists stays unloaded without a report; the report comes when
// it is drawn.
TEST_F(SpriteTest, SpriteMadeBeforeTheDisplayStaysBroken) {
  std::string path = Picture("early.tga", 8, 8);
  delete display;
  display = nullptr;
  TLSPRITE* sprite = TLSPRITE::Create("%s", path.c_str());
  EXPECT_FALSE(sprite->IsLoaded());
  EXPECT_THAT(recorder.reports, IsEmpty());
  sprite->Draw(0, 0);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].message, "[TLSprite] TLSprite not properly created");
  delete sprite;
}

// Without a picture the width defaults to 1.
TEST_F(SpriteTest, RectangleDrawsItsCornersInStripOrder) {
  TLSPRITE* sprite = TLSPRITE::Create(nullptr);
  EXPECT_EQ(sprite->GetWidth(), 1);
  sprite->SetWidth(10);
  sprite->SetHeight(20);
  sprite->SetCornerColor(TLSPRITE_CORNER_TOPLEFT, TLCOLOR4(1, 0, 0, 255));
  sprite->SetCornerColor(TLSPRITE_CORNER_TOPRIGHT, TLCOLOR4(2, 0, 0, 255));
  sprite->SetCornerColor(TLSPRITE_CORNER_BOTTOMLEFT, TLCOLOR4(3, 0, 0, 255));
  sprite->SetCornerColor(TLSPRITE_CORNER_BOTTOMRIGHT, TLCOLOR4(4, 0, 0, 255));
  sprite->Draw(5, 7);
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  EXPECT_EQ(draw.primitive, gpu::Primitive::TriangleStrip);
  EXPECT_EQ(draw.primitiveCount, 2u);
  struct Expected {
    float x, y;
    uint32_t colour;
    float u, v;
  };
  // The strip runs bottom left, top left, bottom right, top right. A 10 x 20 rectangle at (5, 7)
  // spans x 5..15 and y 7..27, with a fixed depth of 0.5 and rhw 1 for screen-space vertices.
  const Expected expected[4] = {{5, 27, 0xFF030000u, 0, 1}, {5, 7, 0xFF010000u, 0, 0}, {15, 27, 0xFF040000u, 1, 1}, {15, 7, 0xFF020000u, 1, 0}};
  ASSERT_EQ(draw.screen.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(draw.screen[i].x, expected[i].x) << i;
    EXPECT_EQ(draw.screen[i].y, expected[i].y) << i;
    EXPECT_EQ(draw.screen[i].z, 0.5f);
    EXPECT_EQ(draw.screen[i].rhw, 1.0f);
    EXPECT_EQ(draw.screen[i].diffuse, expected[i].colour) << i;
    EXPECT_EQ(draw.screen[i].tu, expected[i].u) << i;
    EXPECT_EQ(draw.screen[i].tv, expected[i].v) << i;
  }
  // An untextured draw selects the diffuse colour with filtering off and blends by source opacity.
  // The depth test is off only for the draw; the device has it back on afterwards.
  const gpu::DeviceState& state = draw.state;
  EXPECT_EQ(state.textures[0], nullptr);
  EXPECT_EQ(state.Get(0, gpu::StageState::ColorOp), gpu::op::SelectArg1);
  EXPECT_EQ(state.Get(0, gpu::StageState::ColorArg1), gpu::arg::Diffuse);
  EXPECT_EQ(state.Get(0, gpu::StageState::AlphaOp), gpu::op::SelectArg1);
  EXPECT_EQ(state.Get(0, gpu::StageState::AlphaArg1), gpu::arg::Diffuse);
  EXPECT_EQ(state.Get(0, gpu::StageState::MinFilter), gpu::filter::None);
  EXPECT_EQ(state.Get(0, gpu::StageState::MagFilter), gpu::filter::None);
  EXPECT_EQ(state.Get(gpu::RenderState::AlphaBlend), 1u);
  EXPECT_EQ(state.Get(gpu::RenderState::SourceBlend), gpu::blend::SourceAlpha);
  EXPECT_EQ(state.Get(gpu::RenderState::DestinationBlend), gpu::blend::InverseSourceAlpha);
  EXPECT_EQ(state.Get(gpu::RenderState::DepthTest), 0u);
  EXPECT_EQ(state.Get(gpu::RenderState::Fog), 0u);
  EXPECT_EQ(device->State().Get(gpu::RenderState::DepthTest), 1u);
  delete sprite;
}

// With a picture, stage 0 multiplies texture and diffuse for both colour and opacity.
TEST_F(SpriteTest, PictureIsTintedByTheCornersAndShiftedByItsOffset) {
  TLSPRITE* sprite = TLSPRITE::Create("%s", Picture("tinted.tga", 16, 16).c_str());
  sprite->SetTextureOffsetU(0.5f);
  sprite->SetTextureOffsetV(0.25f);
  sprite->Draw(0, 0);
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  EXPECT_NE(draw.state.textures[0], nullptr);
  EXPECT_EQ(draw.state.Get(0, gpu::StageState::ColorOp), gpu::op::Modulate);
  EXPECT_EQ(draw.state.Get(0, gpu::StageState::ColorArg1), gpu::arg::Texture);
  EXPECT_EQ(draw.state.Get(0, gpu::StageState::ColorArg2), gpu::arg::Diffuse);
  EXPECT_EQ(draw.state.Get(0, gpu::StageState::AlphaOp), gpu::op::Modulate);
  EXPECT_EQ(draw.state.Get(0, gpu::StageState::AlphaArg1), gpu::arg::Texture);
  EXPECT_EQ(draw.state.Get(0, gpu::StageState::AlphaArg2), gpu::arg::Diffuse);
  // The offsets are added to every texture coordinate: top left becomes (0.5, 0.25) and bottom
  // right (1.5, 1.25). Values past 1 rely on the texture wrapping.
  EXPECT_EQ(draw.screen[1].tu, 0.5f);
  EXPECT_EQ(draw.screen[1].tv, 0.25f);
  EXPECT_EQ(draw.screen[2].tu, 1.5f);
  EXPECT_EQ(draw.screen[2].tv, 1.25f);

  // Unloaded, the ready sprite draws as a rectangle of the same size.
  sprite->Unload();
  EXPECT_FALSE(sprite->IsLoaded());
  sprite->Draw(0, 0);
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[1].state.textures[0], nullptr);
  EXPECT_EQ(device->draws[1].state.Get(0, gpu::StageState::ColorOp), gpu::op::SelectArg1);
  EXPECT_EQ(device->draws[1].screen[2].x, 16);
  delete sprite;
}

TEST_F(SpriteTest, OnlySpritesReachingIntoThe800By600ScreenAreDrawn) {
  struct Case {
    float x, y, width;
    bool drawn;
  };
  // A sprite is drawn only if it overlaps the 800 x 600 frame. At x -10 and width 10 its right
  // edge is at 0, so it is left out; at -9.5 the edge is at 0.5, so it is drawn. A width of 0 or
  // less is never drawn.
  const Case cases[] = {{799, 0, 10, true},  {800, 0, 10, false}, {0, 599, 10, true}, {0, 600, 10, false},
                        {-10, 0, 10, false}, {-9.5f, 0, 10, true}, {0, -10, 10, false}, {0, 0, 0, false},
                        {0, 0, -5, false}};
  TLSPRITE* sprite = TLSPRITE::Create(nullptr);
  sprite->SetHeight(10);
  for (const Case& c : cases) {
    device->draws.clear();
    sprite->SetWidth(c.width);
    sprite->Draw(c.x, c.y);
    EXPECT_EQ(device->draws.size(), c.drawn ? 1u : 0u) << c.x << ", " << c.y << " width " << c.width;
  }
  delete sprite;
}

// A display of another size culls against its own frame.
class LargeDisplaySpriteTest : public RecordingDisplayTest {
 protected:
  // The display is 1024 x 768 instead of the default size.
  LargeDisplaySpriteTest() : RecordingDisplayTest(1024, 768) {}
};

TEST_F(LargeDisplaySpriteTest, SpritesAreCulledAgainstTheDisplaysFrame) {
  struct Case {
    float x, y;
    bool drawn;
  };
  // The limits move with the frame: 1023 is drawn and 1024 is not, 767 is drawn and 768 is not.
  const Case cases[] = {{900, 0, true}, {1023, 0, true}, {1024, 0, false}, {0, 700, true}, {0, 767, true}, {0, 768, false}};
  TLSPRITE* sprite = TLSPRITE::Create(nullptr);
  sprite->SetWidth(10);
  sprite->SetHeight(10);
  for (const Case& c : cases) {
    device->draws.clear();
    sprite->Draw(c.x, c.y);
    EXPECT_EQ(device->draws.size(), c.drawn ? 1u : 0u) << c.x << ", " << c.y;
  }
  delete sprite;
}

// Each setter changes only what it names. SetOpacity 128 survives a three-component SetColor, the
// corner opacity of 7 touches only the bottom right, and the top left turns blue while keeping
// 0x80.
TEST_F(SpriteTest, ColourSettersKeepWhatTheyDoNotName) {
  TLSPRITE* sprite = TLSPRITE::Create(nullptr);
  sprite->SetWidth(4);
  sprite->SetHeight(4);
  sprite->SetOpacity(128);
  sprite->SetColor(TLCOLOR3(255, 0, 0));
  sprite->SetCornerOpacity(TLSPRITE_CORNER_BOTTOMRIGHT, 7);
  sprite->SetCornerColor(TLSPRITE_CORNER_TOPLEFT, TLCOLOR3(0, 0, 255));
  sprite->Draw(0, 0);
  const auto& vertices = device->draws.at(0).screen;
  EXPECT_EQ(vertices[0].diffuse, 0x80FF0000u);  // bottom left
  EXPECT_EQ(vertices[1].diffuse, 0x800000FFu);  // top left
  EXPECT_EQ(vertices[2].diffuse, 0x07FF0000u);  // bottom right
  EXPECT_EQ(vertices[3].diffuse, 0x80FF0000u);  // top right
  // A four-component colour replaces colour and opacity at every corner, including the earlier
  // corner changes.
  sprite->SetColor(TLCOLOR4(1, 2, 3, 4));
  sprite->Draw(0, 0);
  for (const auto& vertex : device->draws.at(1).screen) EXPECT_EQ(vertex.diffuse, 0x04010203u);
  EXPECT_THAT(recorder.reports, IsEmpty());
  delete sprite;
}

// Corners 4 and -1 fall outside the valid range. Each call is reported at level 1, and the corners
// keep their default opaque white.
TEST_F(SpriteTest, CornerOutOfRangeIsReportedAndChangesNothing) {
  TLSPRITE* sprite = TLSPRITE::Create(nullptr);
  sprite->SetCornerColor(4, TLCOLOR3(0, 0, 0));
  sprite->SetCornerColor(4, TLCOLOR4(0, 0, 0, 0));
  sprite->SetCornerOpacity(-1, 0);
  ASSERT_EQ(recorder.reports.size(), 3u);
  const char* messages[] = {"[TLSprite] Corner out of range in SetCornerColor", "[TLSprite] Corner out of range in SetCornerColor",
                            "[TLSprite] Corner out of range in SetCornerOpacity"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(recorder.reports[i].level, 1);
    EXPECT_EQ(recorder.reports[i].condition, "corner <= TLSPRITE_CORNER_INVALID || corner >= TLSPRITE_CORNER_LAST");
    EXPECT_EQ(recorder.reports[i].message, messages[i]);
  }
  sprite->SetWidth(2);
  sprite->SetHeight(2);
  sprite->Draw(0, 0);
  for (const auto& vertex : device->draws.at(0).screen) EXPECT_EQ(vertex.diffuse, 0xFFFFFFFFu);
  delete sprite;
}

// Screen sprites share one vertex buffer, created by the first draw. It outlives the first delete,
// is freed with the last sprite, and is created again by the next sprite's draw.
TEST_F(SpriteTest, SharedBufferGoesWithTheLastSpriteAndComesBackWithTheNextDraw) {
  TLSPRITE* first = TLSPRITE::Create(nullptr);
  TLSPRITE* second = TLSPRITE::Create(nullptr);
  first->Draw(0, 0);
  second->Draw(0, 0);
  EXPECT_EQ(Count(device->calls, "CreateVertexBuffer 112 Screen"), 1);
  int buffers = device->liveBuffers;
  delete first;
  EXPECT_EQ(device->liveBuffers, buffers);
  delete second;
  EXPECT_EQ(device->liveBuffers, buffers - 1);
  TLSPRITE* third = TLSPRITE::Create(nullptr);
  third->Draw(0, 0);
  EXPECT_EQ(Count(device->calls, "CreateVertexBuffer 112 Screen"), 2);
  EXPECT_EQ(device->draws.size(), 3u);
  delete third;
}

}  // namespace
