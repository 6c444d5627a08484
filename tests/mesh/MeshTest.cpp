// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// 3D objects on the recording device: D3U files of every version range written by the tests,
// loaded and drawn; the files that are refused; the placement; the draw's states and device calls.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

#include "tests/display/DisplayTestSupport.h"
#include "tools/d3u/D3UWriter.h"

namespace gpu = platform::gpu;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Used to give quarter turns in the world matrix cases.
constexpr float Pi = 3.14159265358979f;

// One red triangle: three vertices with distinct positions, texture coordinates and normals.
D3USubObject RedTriangle() {
  D3USubObject triangle;
  triangle.red = 255;
  // With red 255 and the others 0, the drawn diffuse colour is 0xFFFF0000, with opaque alpha on
  // top.
  triangle.green = triangle.blue = 0;
  triangle.indices = {0, 1, 2};
  // Each vertex lists x, y, z, u, v and then the normal. The second normal is (0, 0, 0), which the
  // load turns to (0, 1, 0), and v is read back as 1 − v, so 0.25, 0.5 and 1.0 come back as 0.75,
  // 0.5 and 0.
  triangle.vertices = {{0, 0, 0, 0.0f, 0.25f, 0, 0, -1}, {1, 0, 0, 1.0f, 0.5f, 0, 0, 0}, {0, 1, 0, 0.5f, 1.0f, 1, 0, 0}};
  return triangle;
}

// Copies the triangle with another colour, so several sub-objects' draws can be told apart by
// their diffuse colour.
D3USubObject Coloured(uint8_t red, uint8_t green, uint8_t blue) {
  D3USubObject subObject = RedTriangle();
  subObject.red = red;
  subObject.green = green;
  subObject.blue = blue;
  return subObject;
}

// Joins every report's message with a trailing newline; comparisons therefore include the final
// newline, and failed assertions print the whole list.
std::string Messages(const ReportRecorder& recorder) {
  std::string text;
  for (const auto& report : recorder.reports) text += report.message + "\n";
  return text;
}

// Each test gets a fresh object on the recording device, and the destructor deletes it. Tests that
// delete it early set it to nullptr, and deleting a null pointer does nothing.
class MeshTest : public RecordingDisplayTest {
 protected:
  MeshTest() { object = TLOBJECT3D::Create(); }
  ~MeshTest() override { delete object; }

  // Writes into the test's folder, under mesh.d3u by default, and only expects success, so the
  // test goes on to loading even after a failed save.
  std::string Save(const D3UWriter& writer, const std::string& name = "mesh.d3u") {
    std::string path = folder.Path() + "/" + name;
    EXPECT_TRUE(writer.Save(path));
    return path;
  }

  // Loads a file made by write, which gets a writer of this version.
  void Load(float version, const std::function<void(D3UWriter&)>& write) {
    D3UWriter writer(version);
    write(writer);
    // Load returns true even for files it refuses, as the old-version cases show, so this check
    // does not mean the sub-objects were read.
    EXPECT_TRUE(object->Load(Save(writer).c_str()));
  }

  // The draws of one Draw of the object.
  const std::vector<gpu::RecordingDevice::Draw>& DrawOnce() {
    // Clearing both logs first leaves only this Draw's draws and calls. The returned reference is
    // to the device's own list, which the next DrawOnce clears, so callers that keep vertices
    // across draws copy them.
    device->draws.clear();
    device->calls.clear();
    object->Draw();
    return device->draws;
  }

  TLOBJECT3D* object = nullptr;
};

// Versions of every range, each with a list or strip of indices and what it draws.
struct VersionCase {
  float version;
  std::vector<uint16_t> indices;
  gpu::Primitive primitive;
  uint32_t primitives;
  // The expected byte count of the writer's output for this case.
  size_t fileSize;  // header, one sub-object, end
};

// Lets gtest name each parameter by its version in failure output.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << "version " << c.version; }

// 4 version + 4 chunk + 1 has texture + 3 colour + 1 second texture + 4 index count + 4 vertex
// count + 4 animation + 4 end, the indices, 2 leading bytes from 8.0, 3 vertices of 32 or 38 bytes.
constexpr size_t Fixed = 29;

// Runs the one version test body over each VersionCase below.
class MeshVersionTest : public MeshTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(MeshVersionTest, ReadsItsLayoutAndDrawsItsPrimitives) {
  const VersionCase& c = GetParam();
  D3UWriter writer(c.version);
  D3USubObject triangle = RedTriangle();
  triangle.indices = c.indices;
  writer.SubObject(triangle);
  writer.End();
  // Worked size for 6.0: 29 fixed bytes, plus 3 indices × 2 = 6, plus 3 vertices × 32 = 96, gives
  // 131.
  EXPECT_EQ(writer.Bytes().size(), c.fileSize);
  object->Load(Save(writer).c_str());
  const auto& draws = DrawOnce();
  ASSERT_EQ(draws.size(), 1u) << Messages(recorder);
  EXPECT_EQ(draws[0].primitive, c.primitive);
  EXPECT_EQ(draws[0].primitiveCount, c.primitives);
  // A list draws 3 custom vertices per triangle and a strip draws the triangle count plus 2. So
  // 7.99 with 7 indices makes 7 / 3 = 2 triangles and 6 vertices, and 9.99 with 5 strip indices
  // makes 3 triangles and 5 vertices.
  ASSERT_EQ(draws[0].custom.size(), c.primitive == gpu::Primitive::TriangleList ? 3 * c.primitives : c.primitives + 2);
  const gpu::CustomVertex& second = draws[0].custom[1];
  EXPECT_EQ(second.x, 1);
  // The second vertex keeps u 1.0, and its file v of 0.5 reads back as 1 − 0.5.
  EXPECT_EQ(second.tu, 1.0f);
  EXPECT_EQ(second.tv, 0.5f);
  EXPECT_EQ(second.diffuse, 0xFFFF0000u);
  EXPECT_THAT(recorder.reports, IsEmpty());
}

// The boundaries tested: below 8.0 there are no leading bytes, from 8.0 each sub-object starts
// with 2 of them, from 9.5 indices form a strip instead of a list, and from 10.0 vertices take 38
// bytes instead of 32.
INSTANTIATE_TEST_SUITE_P(
    EveryRange, MeshVersionTest,
    testing::Values(VersionCase{6.0f, {0, 1, 2}, gpu::Primitive::TriangleList, 1, Fixed + 6 + 3 * 32},
                    VersionCase{7.99f, {0, 1, 2, 2, 1, 0, 1}, gpu::Primitive::TriangleList, 2, Fixed + 14 + 3 * 32},
                    VersionCase{8.0f, {0, 1, 2}, gpu::Primitive::TriangleList, 1, Fixed + 2 + 6 + 3 * 32},
                    VersionCase{9.49f, {0, 1, 2}, gpu::Primitive::TriangleList, 1, Fixed + 2 + 6 + 3 * 32},
                    VersionCase{9.5f, {0, 1, 2}, gpu::Primitive::TriangleStrip, 1, Fixed + 2 + 6 + 3 * 32},
                    VersionCase{9.99f, {0, 1, 2, 0, 1}, gpu::Primitive::TriangleStrip, 3, Fixed + 2 + 10 + 3 * 32},
                    VersionCase{10.0f, {0, 1, 2}, gpu::Primitive::TriangleStrip, 1, Fixed + 2 + 6 + 3 * 38},
                    VersionCase{17.25f, {0, 1, 2, 1}, gpu::Primitive::TriangleStrip, 2, Fixed + 2 + 8 + 3 * 38}));

TEST_F(MeshTest, Version10FileLaidOutByHandIsRead) {
  // Field by field, without the writer's sub-object layout.
  Load(10.0f, [](D3UWriter& file) {
    // Chunk 0 starts a sub-object.
    file.Int32(0);
    // The two bytes that lead a sub-object from version 8.0 on.
    file.Byte(7);
    file.Byte(9);  // ignored
    // Has-texture flag 0, so three colour bytes follow and make the diffuse 0xFF010203.
    file.Byte(0);
    file.Byte(1);
    file.Byte(2);
    file.Byte(3);  // colour
    file.Byte(0);  // no second texture
    // Index count 3, each index written as two little-endian bytes.
    file.Int32(3);
    for (uint8_t byte : {2, 0, 1, 0, 0, 0}) file.Byte(byte);  // indices 2, 1, 0
    // Vertex count 3.
    file.Int32(3);
    for (int vertex = 0; vertex < 3; ++vertex) {
      // Eight floats per vertex; the v of 0.125 reads back as 0.875.
      for (float value : {float(vertex), 10.0f, 20.0f, 0.5f, 0.125f, 0.0f, 0.0f, 1.0f}) file.Float(value);
      // The extra 6 bytes per vertex in the 38-byte layout leave no trace in the draw.
      for (int i = 0; i < 6; ++i) file.Byte(0xEE);
    }
    // Animation value 0, which produces no report.
    file.Int32(0);
    // Chunk 99 ends the file's chunks, as the EarlyEnd case also shows.
    file.Int32(99);
  });
  const auto& draws = DrawOnce();
  ASSERT_EQ(draws.size(), 1u) << Messages(recorder);
  ASSERT_EQ(draws[0].custom.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const gpu::CustomVertex& vertex = draws[0].custom[static_cast<size_t>(i)];
    // The indices 2, 1, 0 reverse the file's vertex order, so x runs 2, 1, 0.
    EXPECT_EQ(vertex.x, 2 - i);  // drawn in index order
    EXPECT_EQ(vertex.y, 10);
    EXPECT_EQ(vertex.z, 20);
    EXPECT_EQ(vertex.tu, 0.5f);
    EXPECT_EQ(vertex.tv, 0.875f);
    EXPECT_EQ(vertex.nz, 1);
    EXPECT_EQ(vertex.diffuse, 0xFF010203u);
  }
}

TEST_F(MeshTest, MissingNormalPointsUpAndVIsTurnedOver) {
  Load(6.0f, [](D3UWriter& file) {
    file.SubObject(RedTriangle());
    file.End();
  });
  const auto& vertices = DrawOnce().at(0).custom;
  // 1 − 0.25 from the file.
  EXPECT_EQ(vertices[0].tv, 0.75f);
  EXPECT_EQ(vertices[0].nz, -1);
  EXPECT_EQ(vertices[0].ny, 0);
  EXPECT_EQ(vertices[1].nx, 0);
  EXPECT_EQ(vertices[1].ny, 1);  // (0, 0, 0) in the file
  EXPECT_EQ(vertices[1].nz, 0);
  EXPECT_EQ(vertices[2].nx, 1);
  EXPECT_EQ(vertices[2].tv, 0);
}

TEST_F(MeshTest, UntexturedSubObjectDrawsWithItsStatesAndCalls) {
  Load(6.0f, [](D3UWriter& file) {
    file.SubObject(RedTriangle());
    file.End();
  });
  // Setting alpha blending on and depth writes off before the draw shows that Draw sets both
  // itself.
  device->SetRenderState(gpu::RenderState::AlphaBlend, 1);
  device->SetRenderState(gpu::RenderState::DepthWrite, 0);
  const auto& draws = DrawOnce();
  ASSERT_EQ(draws.size(), 1u);
  const gpu::DeviceState& state = draws[0].state;
  EXPECT_EQ(state.Get(gpu::RenderState::DepthTest), 1u);
  EXPECT_EQ(state.Get(gpu::RenderState::DepthWrite), 1u);
  EXPECT_EQ(state.Get(gpu::RenderState::DepthFunction), gpu::compare::LessEqual);
  EXPECT_EQ(state.Get(gpu::RenderState::Dither), 1u);
  EXPECT_EQ(state.Get(gpu::RenderState::CullMode), gpu::cull::None);
  EXPECT_EQ(state.Get(gpu::RenderState::Lighting), 1u);
  EXPECT_EQ(state.Get(gpu::RenderState::AlphaBlend), 0u);
  EXPECT_EQ(state.textures[0], nullptr);
  EXPECT_EQ(state.Get(0, gpu::StageState::MipFilter), gpu::filter::None);
  EXPECT_EQ(state.Get(0, gpu::StageState::ColorOp), gpu::op::SelectArg1);
  EXPECT_EQ(state.Get(0, gpu::StageState::ColorArg1), gpu::arg::Diffuse);
  EXPECT_EQ(state.Get(0, gpu::StageState::AlphaOp), gpu::op::Disable);
  // Only stage 0 is in use, so stages 1 and 2 are both disabled.
  for (uint32_t stage : {1u, 2u}) {
    EXPECT_EQ(state.Get(stage, gpu::StageState::ColorOp), gpu::op::Disable);
    EXPECT_EQ(state.Get(stage, gpu::StageState::AlphaOp), gpu::op::Disable);
  }
  // The buffers are filled and drawn from in this order, the index buffer for 3 indices.
  std::vector<std::string> bufferCalls;
  // rfind(prefix, 0) == 0 keeps only the calls that start with one of these names.
  for (const std::string& call : device->calls)
    if (call.rfind("Lock", 0) == 0 || call.rfind("Unlock", 0) == 0 || call.rfind("SetStream", 0) == 0 ||
        call.rfind("SetVertexFormat", 0) == 0 || call.rfind("SetIndices", 0) == 0 || call.rfind("Draw", 0) == 0)
      bufferCalls.push_back(call);
  // The vertex buffer is locked whole (0, 0), and the index buffer for 3 indices × 2 bytes = 6.
  // The draw gets 3 vertices and 3 / 3 = 1 triangle.
  EXPECT_THAT(bufferCalls, ElementsAre("Lock 0 0", "Unlock", "SetStreamSource 36", "SetVertexFormat Custom", "Lock 0 6",
                                       "Unlock", "SetIndices 0", "DrawIndexedPrimitive TriangleList 0 3 0 1"));
  // Afterwards: back faces culled again, no texture, depth on.
  EXPECT_EQ(device->calls.back(), "SetRenderState DepthWrite 1");
  EXPECT_EQ(device->State().Get(gpu::RenderState::CullMode), gpu::cull::CounterClockwise);
  EXPECT_EQ(device->State().Get(gpu::RenderState::DepthTest), 1u);
  EXPECT_EQ(device->State().textures[0], nullptr);
}

TEST_F(MeshTest, TexturedSubObjectModulatesItsPictureByWhite) {
  // An 8 × 8 picture of a single colour; WriteTga returns its path.
  std::string picture = WriteTga(folder.Path() + "/quarters.tga", 8, 8, [](int, int) { return 0xFF336699u; });
  Load(9.0f, [&](D3UWriter& file) {
    D3USubObject textured = RedTriangle();
    textured.texture = picture;
    file.SubObject(textured);
    file.End();
  });
  // The texture is created while loading, not on the first draw.
  EXPECT_EQ(device->liveTextures, 1);
  const auto& draws = DrawOnce();
  ASSERT_EQ(draws.size(), 1u) << Messages(recorder);
  const gpu::DeviceState& state = draws[0].state;
  EXPECT_NE(state.textures[0], nullptr);
  EXPECT_EQ(draws[0].custom[0].diffuse, 0xFFFFFFFFu);  // the file gives no colour
  EXPECT_EQ(state.Get(0, gpu::StageState::MipFilter), gpu::filter::Point);
  EXPECT_EQ(state.Get(0, gpu::StageState::MinFilter), gpu::filter::Linear);
  EXPECT_EQ(state.Get(0, gpu::StageState::MagFilter), gpu::filter::Linear);
  EXPECT_EQ(state.Get(0, gpu::StageState::ColorOp), gpu::op::Modulate);
  EXPECT_EQ(state.Get(0, gpu::StageState::ColorArg1), gpu::arg::Diffuse);
  EXPECT_EQ(state.Get(0, gpu::StageState::ColorArg2), gpu::arg::Texture);
  EXPECT_EQ(state.Get(0, gpu::StageState::AlphaOp), gpu::op::Modulate);
  EXPECT_EQ(state.Get(0, gpu::StageState::AlphaArg1), gpu::arg::Diffuse);
  EXPECT_EQ(state.Get(0, gpu::StageState::AlphaArg2), gpu::arg::Texture);
  // After the draw the device holds no texture in stage 0.
  EXPECT_EQ(device->State().textures[0], nullptr);
  EXPECT_THAT(recorder.reports, IsEmpty());
  // Deleting the object releases its texture, and setting it to nullptr keeps the fixture from
  // deleting it again.
  delete object;
  object = nullptr;
  EXPECT_EQ(device->liveTextures, 0);
}

TEST_F(MeshTest, TextureNamesAreCheckedAndCut) {
  // 200 bytes is past the 127-byte name limit.
  std::string longName(200, 'n');
  Load(6.0f, [&](D3UWriter& file) {
    // A name too long: its first 127 bytes are tried, the rest skipped.
    file.Int32(0);
    file.Byte(1);
    // The declared length matches the 200 bytes that follow.
    file.Int32(200);
    file.Text(longName);
    // A one-byte second name: checked, not loaded.
    file.Byte(1);
    file.Int32(1);
    file.Text("x");
    // The first sub-object's 3 indices, 0, 1 and 2 in little-endian bytes.
    file.Int32(3);
    for (uint8_t byte : {0, 0, 1, 0, 2, 0}) file.Byte(byte);
    file.Int32(3);
    // 3 vertices × 8 floats, all 1, so this sub-object's first x is 1.
    for (int i = 0; i < 24; ++i) file.Float(1);
    file.Int32(0);
    // A texture of length 0: neither a name nor a colour.
    file.Int32(0);
    file.Byte(1);
    // Length 0 with the texture flag set: neither a name nor colour bytes are read.
    file.Int32(0);
    // No second texture.
    file.Byte(0);
    file.Int32(3);
    for (uint8_t byte : {0, 0, 1, 0, 2, 0}) file.Byte(byte);
    file.Int32(3);
    // All 2 here, which tells the second draw apart.
    for (int i = 0; i < 24; ++i) file.Float(2);
    file.Int32(0);
    file.End();
  });
  // Three reports in order: the over-long name, the failed load of its first 127 bytes, and the
  // one-byte second name.
  ASSERT_EQ(recorder.reports.size(), 3u);
  EXPECT_EQ(recorder.reports[0].level, 2);
  EXPECT_EQ(recorder.reports[0].condition, "len > 127");
  EXPECT_EQ(recorder.reports[0].message, "Texturefilename too long!!!");
  // The whole message is cut to 127 characters, so it keeps only part of the name.
  EXPECT_EQ(recorder.reports[1].message, ("File not found: " + longName).substr(0, 127));
  EXPECT_EQ(recorder.reports[2].level, 2);
  EXPECT_EQ(recorder.reports[2].condition, "strlen(buffer) < 2");
  EXPECT_EQ(recorder.reports[2].message, "Texturename wrong!!!");
  // Only the first name is ever loaded; the one-byte second name is never tried.
  EXPECT_EQ(std::count_if(device->calls.begin(), device->calls.end(),
                          [](const std::string& call) { return call.rfind("CreateTextureFromFile", 0) == 0; }),
            1);
  EXPECT_TRUE(std::find(device->calls.begin(), device->calls.end(), "CreateTextureFromFile " + std::string(127, 'n') + " 4") !=
              device->calls.end());
  const auto& draws = DrawOnce();
  ASSERT_EQ(draws.size(), 2u);
  // The first sub-object still draws, but with no texture, since its load failed.
  EXPECT_EQ(draws[0].custom[0].x, 1);
  EXPECT_EQ(draws[0].state.textures[0], nullptr);
  EXPECT_EQ(draws[1].custom[0].x, 2);
  // With neither texture nor colour, the second draws in opaque white.
  EXPECT_EQ(draws[1].custom[0].diffuse, 0xFFFFFFFFu);
}

TEST_F(MeshTest, ShortFirstTextureNameIsReportedAndStillTried) {
  Load(6.0f, [](D3UWriter& file) {
    D3USubObject subObject = RedTriangle();
    subObject.texture = "q";
    file.SubObject(subObject);
    file.End();
  });
  // A one-byte first name is reported as wrong yet still tried, which gives the not-found report,
  // and the sub-object still draws.
  EXPECT_EQ(Messages(recorder), "Texturename wrong!!!\nFile not found: q\n");
  EXPECT_EQ(DrawOnce().size(), 1u);
}

// Chunks between and around sub-objects, and what they leave.
struct ChunkCase {
  const char* name;
  // Writes one or more chunk numbers, with any data they take.
  std::function<void(D3UWriter&)> chunks;  // written between two sub-objects
  // How many sub-objects the loaded object then draws.
  int draws;
  std::vector<std::string> messages;  // reported while loading
};

void PrintTo(const ChunkCase& c, std::ostream* os) { *os << c.name; }

class MeshChunkTest : public MeshTest, public testing::WithParamInterface<ChunkCase> {};

// Uses version 9.5 so that both sub-objects draw as strips.
TEST_P(MeshChunkTest, LoadsAsTheChunksSay) {
  const ChunkCase& c = GetParam();
  Load(9.5f, [&](D3UWriter& file) {
    file.SubObject(Coloured(255, 0, 0));
    c.chunks(file);
    file.SubObject(Coloured(0, 255, 0));
    file.End();
  });
  std::vector<std::string> messages;
  for (const auto& report : recorder.reports) messages.push_back(report.message);
  for (std::string& message : messages) {
    size_t name = message.find(folder.Path());
    // The path plus 9 characters covers "/mesh.d3u", the default file name, which becomes NAME.
    if (name != std::string::npos) message.replace(name, folder.Path().size() + 9, "NAME");
  }
  EXPECT_EQ(messages, c.messages);
  // Clearing the load reports leaves only those the draw makes.
  recorder.reports.clear();
  EXPECT_EQ(DrawOnce().size(), static_cast<size_t>(c.draws));
  // A refused file draws nothing and reports, instead, that it was not loaded.
  if (c.draws == 0) {
    EXPECT_EQ(Messages(recorder), "Can't draw: Object3d not loaded\n");
  }
}

// Chunks 1 and 4 to 7 carry no data and are passed over. Chunk 2 takes the next 8 bytes. Chunk 3
// is reported but kept. Unknown or negative chunks refuse the whole file, and chunk 99 stops the
// load before the second sub-object.
INSTANTIATE_TEST_SUITE_P(
    Chunks, MeshChunkTest,
    testing::Values(
        ChunkCase{"Skipped", [](D3UWriter& f) { for (int chunk : {1, 4, 5, 6, 7}) f.Int32(chunk); }, 2, {}},
        // The 8 bytes after chunk 2 would otherwise read as the unknown chunk 8.
        ChunkCase{"TwoIgnoredNumbers", [](D3UWriter& f) { f.Int32(2); f.Int32(8); f.Int32(8); }, 2, {}},
        ChunkCase{"AnimationMarker", [](D3UWriter& f) { f.Int32(3); }, 2,
                  {"Animation format is not read in the submesh section"}},
        ChunkCase{"Unknown", [](D3UWriter& f) { f.Int32(8); }, 0,
                  {"[Mesh] Object NAME not correctly exported! Please reexport"}},
        ChunkCase{"Negative", [](D3UWriter& f) { f.Int32(-1); }, 0,
                  {"[Mesh] Object NAME not correctly exported! Please reexport"}},
        ChunkCase{"EarlyEnd", [](D3UWriter& f) { f.Int32(99); }, 1, {}}),
    [](const testing::TestParamInfo<ChunkCase>& info) { return info.param.name; });

TEST_F(MeshTest, FileWithoutEndMarkerStopsAtItsEnd) {
  // Six bytes give chunk 2 as a little-endian int32 followed by only 2 of its 8 bytes.
  for (int tail : {0, 2, 6}) {  // nothing, half a chunk number, chunk 2 cut short
    SCOPED_TRACE(tail);
    D3UWriter writer(6.0f);
    writer.SubObject(RedTriangle());
    // The first byte is 2 only in the six-byte tail, which forms the chunk number 2.
    for (int i = 0; i < tail; ++i) writer.Byte(i == 0 && tail == 6 ? 2 : 0);
    TLOBJECT3D* mesh = TLOBJECT3D::Create();
    mesh->Load(Save(writer, "open.d3u").c_str());
    device->draws.clear();
    mesh->Draw();
    // In each case the complete sub-object before the cut still draws, and nothing is reported.
    EXPECT_EQ(device->draws.size(), 1u);
    EXPECT_THAT(recorder.reports, IsEmpty());
    delete mesh;
  }
}

TEST_F(MeshTest, NonZeroAnimationIsReportedAndTheSubObjectKept) {
  Load(6.0f, [](D3UWriter& file) {
    D3USubObject animated = RedTriangle();
    // Any non-zero animation value is reported at level 1, and the sub-object still draws.
    animated.animation = 5;
    file.SubObject(animated);
    file.End();
  });
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].level, 1);
  EXPECT_EQ(recorder.reports[0].message, "no more supported");
  EXPECT_EQ(DrawOnce().size(), 1u);
}

// Files that are refused, each with its one report while loading.
struct RefusalCase {
  const char* name;
  float version;
  // Writes everything after the version, following one complete sub-object.
  std::function<void(D3UWriter&)> write;  // after the version
  int level;
  std::string condition;
  std::string message;  // NAME stands for the file's path
};

// A sub-object's fields up to its indices, at version 6.0.
void Head(D3UWriter& file) {
  // Chunk 0, no texture, three colour bytes of 255, then no second texture.
  file.Int32(0);
  file.Byte(0);
  for (int i = 0; i < 3; ++i) file.Byte(255);
  file.Byte(0);
}

void Indices(D3UWriter& file, std::initializer_list<uint16_t> indices) {
  // The count comes first, then each index as low byte and high byte.
  file.Int32(static_cast<int32_t>(indices.size()));
  for (uint16_t index : indices) {
    file.Byte(static_cast<uint8_t>(index));
    file.Byte(static_cast<uint8_t>(index >> 8));
  }
}

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class MeshRefusalTest : public MeshTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(MeshRefusalTest, IsReportedAndTheObjectDoesNotDraw) {
  const RefusalCase& c = GetParam();
  D3UWriter writer(c.version);
  writer.SubObject(Coloured(0, 0, 255));  // read, but not drawn once the file is refused
  c.write(writer);
  std::string path = Save(writer);
  object->Load(path.c_str());
  std::string message = c.message;
  // The recorded message holds the real path where the case's text says NAME.
  message.replace(message.find("NAME"), 4, path);
  ASSERT_EQ(recorder.reports.size(), 1u) << Messages(recorder);
  EXPECT_EQ(recorder.reports[0].level, c.level);
  EXPECT_EQ(recorder.reports[0].condition, c.condition);
  EXPECT_EQ(recorder.reports[0].message, message);
  recorder.reports.clear();
  // Even the complete sub-object read before the fault is not drawn.
  EXPECT_THAT(DrawOnce(), IsEmpty());
  EXPECT_EQ(Messages(recorder), "Can't draw: Object3d not loaded\n");
}

// The limits these cases show: 0 to 20000 indices, 0 to 10000 vertices, and every index below the
// vertex count, so index 3 fails with 3 vertices. Negative name lengths, a name or vertices
// running past the end, and unknown chunks refuse the file too.
INSTANTIATE_TEST_SUITE_P(
    Refusals, MeshRefusalTest,
    testing::Values(
        RefusalCase{"NegativeIndexCount", 6.0f, [](D3UWriter& f) { Head(f); f.Int32(-3); }, 2,
                    "nbIndex < 0 || nbIndex > MaxVertexIndex",
                    "[Mesh] Object NAME has a sub-object of -3 indices (0 to 20000 can be drawn)"},
        RefusalCase{"TooManyIndices", 6.0f, [](D3UWriter& f) { Head(f); f.Int32(20001); }, 2,
                    "nbIndex < 0 || nbIndex > MaxVertexIndex",
                    "[Mesh] Object NAME has a sub-object of 20001 indices (0 to 20000 can be drawn)"},
        RefusalCase{"NegativeVertexCount", 6.0f, [](D3UWriter& f) { Head(f); Indices(f, {0, 1, 2}); f.Int32(-1); }, 2,
                    "nbVertex < 0 || nbVertex > MaxPrimitiveCount",
                    "[Mesh] Object NAME has a sub-object of -1 vertices (0 to 10000 can be drawn)"},
        RefusalCase{"TooManyVertices", 6.0f, [](D3UWriter& f) { Head(f); Indices(f, {0, 1, 2}); f.Int32(10001); }, 2,
                    "nbVertex < 0 || nbVertex > MaxPrimitiveCount",
                    "[Mesh] Object NAME has a sub-object of 10001 vertices (0 to 10000 can be drawn)"},
        RefusalCase{"IndexAtTheVertexCount", 6.0f, [](D3UWriter& f) { Head(f); Indices(f, {0, 3, 1}); f.Int32(3); }, 2,
                    "index >= nbVertex", "[Mesh] Object NAME has a sub-object whose index 3 is not below its 3 vertices"},
        RefusalCase{"NegativeNameLength", 6.0f, [](D3UWriter& f) { f.Int32(0); f.Byte(1); f.Int32(-5); }, 2, "len < 0",
                    "[Mesh] Object NAME has a texture name of negative length (-5)"},
        RefusalCase{"NameBeyondTheEnd", 6.0f, [](D3UWriter& f) { f.Int32(0); f.Byte(1); f.Int32(5); f.Text("ab"); }, 2,
                    "feof(file)", "[Mesh] Object NAME ends inside a sub-object"},
        RefusalCase{"EndInsideTheVertices", 10.0f,
                    [](D3UWriter& f) {
                      f.Int32(0);
                      for (int i = 0; i < 7; ++i) f.Byte(0);  // leading bytes, colour, no second texture
                      Indices(f, {0, 1, 2});
                      f.Int32(3);
                      // At version 10.0, 3 vertices need 3 × 38 = 114 bytes, and these 24 floats
                      // supply only 96 of them.
                      for (int i = 0; i < 24; ++i) f.Float(1);  // 96 of the 114 bytes of 3 vertices
                    },
                    2, "feof(file)", "[Mesh] Object NAME ends inside a sub-object"},
        RefusalCase{"EndAfterTheChunkNumber", 8.0f, [](D3UWriter& f) { f.Int32(0); }, 2, "feof(file)",
                    "[Mesh] Object NAME ends inside a sub-object"},
        RefusalCase{"UnknownChunk", 9.5f, [](D3UWriter& f) { f.Int32(100); }, 2, "true",
                    "[Mesh] Object NAME not correctly exported! Please reexport"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(MeshTest, FileCutInsideItsVerticesIsRefused) {
  D3UWriter writer(6.0f);
  writer.SubObject(RedTriangle());
  std::vector<uint8_t> bytes = writer.Bytes();
  // The last 4 bytes are the animation value, and 10 more come from the last 32-byte vertex, so
  // the cut falls inside the vertices.
  bytes.resize(bytes.size() - 4 - 10);  // the animation flag and part of the last vertex
  std::string path = folder.Path() + "/cut.d3u";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  object->Load(path.c_str());
  EXPECT_EQ(Messages(recorder), "[Mesh] Object " + path + " ends inside a sub-object\n");
}

TEST_F(MeshTest, OldVersionsMissingFilesAndEmptyFilesAreRefused) {
  struct Case {
    std::string name;
    std::string bytes;  // the file's content; "-" writes no file
    std::string message;
  };
  // The four bytes of the float 5.9, the version written at the start of the file.
  std::string v59(4, '\0');
  float version = 5.9f;
  std::memcpy(v59.data(), &version, 4);
  for (const Case& c : {Case{"old.d3u", v59, "D3U Format 5.900 not supported. NAME - Need to be reexported"},
                        Case{"empty.d3u", "", "D3U Format 0.000 not supported. NAME - Need to be reexported"},
                        Case{"missing.d3u", "-", "Object3D not found: NAME"}}) {
    SCOPED_TRACE(c.name);
    recorder.reports.clear();
    std::string path = folder.Path() + "/" + c.name;
    if (c.bytes != "-") folder.Write(c.name, c.bytes);
    TLOBJECT3D* mesh = TLOBJECT3D::Create();
    // Load returns true in all three cases, though each object later refuses to draw.
    EXPECT_TRUE(mesh->Load(path.c_str()));
    std::string message = c.message;
    message.replace(message.find("NAME"), 4, path);
    // Versions below 6.0 are refused with the version shown to three decimals. An empty file reads
    // as version 0.000, and a missing file gives its own message.
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].level, 1);
    EXPECT_EQ(recorder.reports[0].condition, "true");
    EXPECT_EQ(recorder.reports[0].message, message);
    mesh->Draw();
    EXPECT_EQ(recorder.reports.back().message, "Can't draw: Object3d not loaded");
    delete mesh;
  }
}

TEST_F(MeshTest, NullFileNameIsReportedAndRefused) {
  // A null name is the only shown case in which Load returns false.
  EXPECT_FALSE(object->Load(nullptr));
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].condition, "filename == NULL");
  EXPECT_EQ(recorder.reports[0].message, "[TLObject3D] NULL file name refused by Load");
  object->Draw();
  EXPECT_EQ(recorder.reports.back().message, "Can't draw: Object3d not loaded");
}

TEST_F(MeshTest, LongFileNamesAreCutInTheirMessages) {
  std::string name = "/" + std::string(300, 'd') + ".d3u";
  object->Load(name.c_str());
  ASSERT_EQ(recorder.reports.size(), 1u);
  // The name is cut to 259 characters, then the whole message to 255. Since "Object3D not found: "
  // is 20 characters, 235 characters of the name remain.
  EXPECT_EQ(recorder.reports[0].message, ("Object3D not found: " + name.substr(0, 259)).substr(0, 255));
}

TEST_F(MeshTest, LargestSubObjectLoadsAndDraws) {
  D3USubObject largest;
  // 10000 vertices and, below, 20000 indices: both at the largest counts the load accepts.
  largest.vertices.resize(10000);
  // Multiplying by 7 modulo 10000 keeps every index below the vertex count.
  for (int i = 0; i < 20000; ++i) largest.indices.push_back(static_cast<uint16_t>((i * 7) % 10000));
  Load(9.0f, [&](D3UWriter& file) {
    file.SubObject(largest);
    file.End();
  });
  const auto& draws = DrawOnce();
  ASSERT_EQ(draws.size(), 1u) << Messages(recorder);
  // Version 9.0 draws a list, so 20000 / 3 gives 6666 triangles, dropping the last 2 indices.
  EXPECT_EQ(draws[0].primitiveCount, 6666u);
  // The index buffer is locked for 20000 × 2 = 40000 bytes.
  EXPECT_TRUE(std::find(device->calls.begin(), device->calls.end(), "Lock 0 40000") != device->calls.end());
  EXPECT_THAT(recorder.reports, IsEmpty());
}

TEST_F(MeshTest, DrawBeforeAnyLoadIsReportedEachTime) {
  object->Draw();
  object->Draw();
  EXPECT_EQ(Messages(recorder), "Can't draw: Object3d not loaded\nCan't draw: Object3d not loaded\n");
  // Each draw of an unloaded object reports at level 1 and makes no device draw.
  EXPECT_EQ(recorder.reports[0].condition, "Loaded == false");
  EXPECT_EQ(recorder.reports[0].level, 1);
  EXPECT_THAT(device->draws, IsEmpty());
}

TEST_F(MeshTest, SecondLoadKeepsTheFirstFilesSubObjects) {
  Load(6.0f, [](D3UWriter& file) {
    file.SubObject(Coloured(255, 0, 0));
    file.End();
  });
  D3UWriter second(9.5f);
  second.SubObject(Coloured(0, 255, 0));
  second.End();
  // The second file's sub-object is added after the first's, and each keeps its own primitive: the
  // 6.0 list and the 9.5 strip.
  object->Load(Save(second, "second.d3u").c_str());
  const auto& draws = DrawOnce();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].primitive, gpu::Primitive::TriangleList);
  EXPECT_EQ(draws[0].custom[0].diffuse, 0xFFFF0000u);
  EXPECT_EQ(draws[1].primitive, gpu::Primitive::TriangleStrip);
  EXPECT_EQ(draws[1].custom[0].diffuse, 0xFF00FF00u);
}

// Where a point of the object lands: scaled, turned about z, y and x (each against the usual
// left-handed sense), then moved.
TLVECTOR3 Place(TLVECTOR3 p, TLVECTOR3 scale, TLVECTOR3 angles, TLVECTOR3 position) {
  // The order of steps is scale, then the turns about z, y and x, then the move, which the world
  // matrix must reproduce.
  p = {p.x * scale.x, p.y * scale.y, p.z * scale.z};
  float c = std::cos(angles.z), s = std::sin(angles.z);
  // Worked: a quarter turn about z takes (0, 1, 0) to (1, 0, 0).
  p = {p.x * c + p.y * s, -p.x * s + p.y * c, p.z};
  c = std::cos(angles.y), s = std::sin(angles.y);
  p = {p.x * c - p.z * s, p.y, p.x * s + p.z * c};
  c = std::cos(angles.x), s = std::sin(angles.x);
  // Worked: a quarter turn about x takes (0, 1, 0) to (0, 0, −1).
  p = {p.x, p.y * c + p.z * s, -p.y * s + p.z * c};
  return {p.x + position.x, p.y + position.y, p.z + position.z};
}

TEST_F(MeshTest, WorldMatrixScalesTurnsAndMoves) {
  Load(6.0f, [](D3UWriter& file) {
    file.SubObject(RedTriangle());
    file.End();
  });
  struct Case {
    TLVECTOR3 scale, angles, position;
    TLVECTOR3 upTo;  // where (0, 1, 0) lands
  };
  const Case cases[] = {
      {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}},
      {{1, 1, 1}, {Pi / 2, 0, 0}, {0, 0, 0}, {0, 0, -1}},  // +y turns towards -z
      {{1, 1, 1}, {0, 0, Pi / 2}, {0, 0, 0}, {1, 0, 0}},
      {{2, 3, 4}, {0.3f, -0.5f, 0.7f}, {1, 2, 3}, Place({0, 1, 0}, {2, 3, 4}, {0.3f, -0.5f, 0.7f}, {1, 2, 3})},
  };
  for (const Case& c : cases) {
    object->SetScale(c.scale.x, c.scale.y, c.scale.z);
    object->SetRotation(c.angles.x, c.angles.y, c.angles.z);
    object->SetPosition(c.position);
    // The world matrix the device held while this draw was made.
    const gpu::Matrix& world = DrawOnce().at(0).state.transforms[static_cast<int>(gpu::Transform::World)];
    const TLVECTOR3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Rows 0 to 2 are where the unit axes land after scaling and turning, so points are multiplied
    // as row vectors. Column 3 of these rows stays 0.
    for (int row = 0; row < 3; ++row) {
      TLVECTOR3 expected = Place(axes[row], c.scale, c.angles, {0, 0, 0});
      EXPECT_NEAR(world.m[row][0], expected.x, 1e-5) << row;
      EXPECT_NEAR(world.m[row][1], expected.y, 1e-5) << row;
      EXPECT_NEAR(world.m[row][2], expected.z, 1e-5) << row;
      EXPECT_EQ(world.m[row][3], 0);
    }
    // Row 1 plus the move in row 3 gives where (0, 1, 0) lands, which is checked against the
    // case's expected point.
    EXPECT_NEAR(world.m[1][0] + world.m[3][0], c.upTo.x, 1e-5);
    EXPECT_NEAR(world.m[1][1] + world.m[3][1], c.upTo.y, 1e-5);
    EXPECT_NEAR(world.m[1][2] + world.m[3][2], c.upTo.z, 1e-5);
    EXPECT_EQ(world.m[3][0], c.position.x);
    EXPECT_EQ(world.m[3][1], c.position.y);
    EXPECT_EQ(world.m[3][2], c.position.z);
    EXPECT_EQ(world.m[3][3], 1);
  }
  // This call takes three separate coordinates instead of a vector; 7 + 8 + 9 = 24.
  object->SetPosition(7, 8, 9);
  const gpu::Matrix& moved = DrawOnce().at(0).state.transforms[static_cast<int>(gpu::Transform::World)];
  EXPECT_EQ(moved.m[3][0] + moved.m[3][1] + moved.m[3][2], 24);
  // The draw leaves its world matrix set on the device.
  EXPECT_EQ(device->State().transforms[static_cast<int>(gpu::Transform::World)].m[3][0], 7);  // left set after the draw
}

TEST_F(MeshTest, TextureOffsetsMoveTheDrawnCoordinatesOnly) {
  Load(6.0f, [](D3UWriter& file) {
    file.SubObject(RedTriangle());
    file.End();
  });
  object->SetTextureOffsetU(0.5f);
  auto shifted = DrawOnce().at(0).custom;
  // The U offset is added to u at draw time: 1.0 + 0.5 = 1.5, while v stays at 0.5.
  EXPECT_EQ(shifted[1].tu, 1.5f);
  EXPECT_EQ(shifted[1].tv, 0.5f);
  object->SetTextureOffsetV(0.25f);
  shifted = DrawOnce().at(0).custom;
  EXPECT_EQ(shifted[1].tu, 1.5f);
  // The V offset adds to the already turned v: 0.5 + 0.25 = 0.75.
  EXPECT_EQ(shifted[1].tv, 0.75f);
  object->SetTextureOffsetU(0);
  object->SetTextureOffsetV(0);
  auto plain = DrawOnce().at(0).custom;
  // The offsets never change the stored coordinates, so setting them back to 0 brings back the
  // loaded values.
  EXPECT_EQ(plain[1].tu, 1.0f);
  EXPECT_EQ(plain[1].tv, 0.5f);
}

// A failing device call, and the reports a draw of one strip sub-object then makes.
struct DeviceFailure {
  const char* call;
  std::vector<std::string> messages;
};

void PrintTo(const DeviceFailure& c, std::ostream* os) { *os << c.call; }

class MeshDeviceFailureTest : public MeshTest, public testing::WithParamInterface<DeviceFailure> {};

TEST_P(MeshDeviceFailureTest, IsReportedAndTheDrawGoesOn) {
  Load(9.5f, [](D3UWriter& file) {
    file.SubObject(RedTriangle());
    file.End();
  });
  // The recording device fails every call with this name.
  device->failing.insert(GetParam().call);
  DrawOnce();
  std::vector<std::string> messages;
  for (const auto& report : recorder.reports) {
    messages.push_back(report.message);
    EXPECT_EQ(report.level, 1);
  }
  EXPECT_EQ(messages, GetParam().messages);
  // Whatever fails, the draw still ends by turning depth writes back on.
  EXPECT_EQ(device->calls.back(), "SetRenderState DepthWrite 1");
}

// A failed Lock reports once per buffer. A failed Unlock reports twice and the draw then fails as
// well. SetVertexFormat's failure is reported under the name SetVertexShader.
INSTANTIATE_TEST_SUITE_P(
    Calls, MeshDeviceFailureTest,
    testing::Values(DeviceFailure{"Lock", {"Lock Failed on vertex buffer", "Lock Failed on index buffer"}},
                    DeviceFailure{"Unlock", {"Unlock failed", "Unlock failed", "DrawIndexedPrimitive failed"}},
                    // Without a stream source or indices set before, the draw then fails too.
                    DeviceFailure{"SetStreamSource", {"SetStreamSource failed", "DrawIndexedPrimitive failed"}},
                    DeviceFailure{"SetVertexFormat", {"SetVertexShader failed"}},
                    DeviceFailure{"SetIndices", {"SetIndices failed", "DrawIndexedPrimitive failed"}},
                    DeviceFailure{"DrawIndexedPrimitive", {"DrawIndexedPrimitive failed"}}),
    [](const testing::TestParamInfo<DeviceFailure>& info) { return std::string(info.param.call); });

TEST_F(MeshTest, FailedLocksWriteNothingAndNameTheirCalls) {
  Load(9.5f, [](D3UWriter& file) {
    file.SubObject(RedTriangle());
    file.End();
  });
  device->failing.insert("Lock");
  DrawOnce();
  // A failed Lock is never followed by an Unlock.
  EXPECT_EQ(std::count(device->calls.begin(), device->calls.end(), "Unlock"), 0);
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[0].condition,
            "TLDisplayPrivate->lpVertexBuffer->Lock( 0, 0, (BYTE**)&pVertices, D3DLOCK_DISCARD ) != 0");
  EXPECT_EQ(recorder.reports[1].condition,
            "TLDisplayPrivate->lpIndexBuffer->Lock( 0, nbIndex*sizeof(short), (BYTE**)&shortbuffer, D3DLOCK_DISCARD ) != 0");
  // The draw goes on with what the buffers held before: zeros.
  ASSERT_EQ(device->draws.size(), 1u);
  // With both locks failed, nothing is written, and the drawn vertices read as zeros.
  for (const gpu::CustomVertex& vertex : device->draws[0].custom) EXPECT_EQ(vertex.x + vertex.y + vertex.diffuse, 0);
}

TEST_F(MeshTest, ListDrawFailureNamesTheListCount) {
  Load(6.0f, [](D3UWriter& file) {
    file.SubObject(RedTriangle());
    file.End();
  });
  device->failing.insert("DrawIndexedPrimitive");
  DrawOnce();
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].condition,
            "TLDisplayPrivate->D3DDisplay->m_pd3dDevice->DrawIndexedPrimitive(DrawType, 0, nbVertex, 0, nbIndex/3) != 0");
}

}  // namespace
