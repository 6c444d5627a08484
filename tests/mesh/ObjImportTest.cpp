// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// OBJ models turned into D3U sub-objects, the ObjToD3U tool, and its files loaded by the engine.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "tests/display/DisplayTestSupport.h"
#include "tools/d3u/ObjImport.h"

using testing::HasSubstr;

namespace {

class ObjImportTest : public testing::Test {
 protected:
  // Imports an OBJ text (with an MTL text beside it as "model.mtl").
  bool Import(const std::string& obj, const std::string& mtl = "") {
    // The MTL text is written only when given; within one test a model.mtl written by an earlier
    // call stays in the folder for later calls.
    if (!mtl.empty()) folder.Write("model.mtl", mtl);
    // folder.Write hands back the path it wrote, so ImportObj reads the fresh file; subObjects and
    // error are the fixture's members, so each call's results are read from there.
    return ImportObj(folder.Write("model.obj", obj), &subObjects, &error);
  }

  TemporaryFolder folder;
  std::vector<D3USubObject> subObjects;
  std::string error;
};

// The square has no mtllib, so it lands in a single white, untextured sub-object; z and the
// normal's z are negated and each triangle's winding reversed.
TEST_F(ObjImportTest, QuadBecomesTwoTrianglesMirroredIntoTheLeftHandedWorld) {
  ASSERT_TRUE(Import("# a square\n"
                     "v 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
                     "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                     "vn 0 0 1\n"
                     "f 1/1/1 2/2/1 3/3/1 4/4/1\n"))
      << error;
  ASSERT_EQ(subObjects.size(), 1u);
  const D3USubObject& square = subObjects[0];
  EXPECT_TRUE(square.texture.empty());
  // A total of 3 * 255 is what the test takes for white, the colour used when no material is
  // named.
  EXPECT_EQ(square.red + square.green + square.blue, 3 * 255);
  ASSERT_EQ(square.vertices.size(), 4u);
  // The fan 1 2 3, 1 3 4 with each triangle taken the other way round: 1 3 2, 1 4 3.
  EXPECT_THAT(square.indices, testing::ElementsAre(0, 1, 2, 0, 3, 1));
  // Vertices are stored in order of first use in the emitted triangles 1 3 2, 1 4 3, so OBJ corner
  // 1 is vertex 0, corner 3 is vertex 1, corner 2 is vertex 2 and corner 4 is vertex 3.
  const D3UVertex& corner3 = square.vertices[1];
  EXPECT_EQ(corner3.x, 1);
  EXPECT_EQ(corner3.y, 1);
  EXPECT_EQ(corner3.z, -1);
  // Texture coordinates come through unchanged: only z is mirrored.
  EXPECT_EQ(corner3.u, 1);
  EXPECT_EQ(corner3.v, 1);
  EXPECT_EQ(corner3.nz, -1);
  EXPECT_EQ(square.vertices[3].x, 0);
  EXPECT_EQ(square.vertices[3].y, 1);
}

// Trace: f 1 2 3 makes 3 vertices, f -3 -2 -1 resolves to the same 1 2 3 and reuses them, the
// normal face adds 3 and the texture face adds 3, giving 9 vertices and 4 × 3 = 12 indices.
TEST_F(ObjImportTest, CornerFormsAndRelativeNumbersShareVertices) {
  ASSERT_TRUE(Import("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 1 0\nvt 0.5 0.5\n"
                     "f 1 2 3\n"             // positions only: shared
                     "f -3 -2 -1\n"          // the same three, counted from the end
                     "f 1//1 2//1 3//1\n"    // with a normal: new corners
                     "f 1/1 2/1 3/1\n"))     // with texture coordinates: new corners
      << error;
  ASSERT_EQ(subObjects.size(), 1u);
  EXPECT_EQ(subObjects[0].vertices.size(), 9u);
  EXPECT_EQ(subObjects[0].indices.size(), 12u);
  // Vertex 3 is the first corner of the face with a normal.
  EXPECT_EQ(subObjects[0].vertices[3].ny, 1);
  // Vertex 6 is the first corner of the face with texture coordinates.
  EXPECT_EQ(subObjects[0].vertices[6].u, 0.5f);
  EXPECT_EQ(subObjects[0].vertices[0].ny, 0);  // no normal: the engine makes it point up
}

// Sub-objects follow the first usemtl that emits a face, so stone comes first and both stone faces
// share it; brick comes second.
TEST_F(ObjImportTest, MaterialsGiveColoursAndPicturesInOrderOfUse) {
  ASSERT_TRUE(Import("mtllib model.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
                     "usemtl stone\nf 1 2 3\nusemtl brick\nf 1 2 3\nusemtl stone\nf 3 2 1\n",
                     "newmtl brick\nKd 1 0.5 0\nmap_Kd -s 1 1 1 images/brick.tga\n"
                     "newmtl stone\nKd 0.2 0.2 2\n"))
      << error;
  ASSERT_EQ(subObjects.size(), 2u);
  // Kd 0.2 gives 0.2 × 255 = 51; Kd 2 would give 510 and is held at 255; brick's 0.5 × 255 = 127.5
  // is expected as 128.
  EXPECT_EQ(subObjects[0].red, 51);
  EXPECT_EQ(subObjects[0].blue, 255);  // clamped
  EXPECT_TRUE(subObjects[0].texture.empty());
  EXPECT_EQ(subObjects[0].indices.size(), 6u);
  // The -s option and its three numbers are skipped and the picture path is kept as written.
  EXPECT_EQ(subObjects[1].texture, "images/brick.tga");
  EXPECT_EQ(subObjects[1].green, 128);
}

// Trace: 3400 triangles make 10200 corners; the first sub-object stops at 3333 triangles, 9999
// vertices, and the other 67 triangles make 201 vertices.
TEST_F(ObjImportTest, LargeMaterialIsSplitAtTheSubObjectLimits) {
  std::ostringstream obj;
  const int triangles = 3400;  // 10200 corners, none shared
  // Each vertex has its own x, so no two corners can be merged.
  for (int i = 0; i < 3 * triangles; ++i) obj << "v " << i << " 0 0\n";
  for (int i = 0; i < triangles; ++i) obj << "f " << 3 * i + 1 << " " << 3 * i + 2 << " " << 3 * i + 3 << "\n";
  ASSERT_TRUE(Import(obj.str())) << error;
  ASSERT_EQ(subObjects.size(), 2u);
  EXPECT_EQ(subObjects[0].vertices.size(), 9999u);
  EXPECT_EQ(subObjects[1].vertices.size(), 201u);
  // Indices are 16-bit and local to their sub-object, so each must stay below that sub-object's
  // vertex count.
  for (const D3USubObject& subObject : subObjects)
    for (uint16_t index : subObject.indices) ASSERT_LT(index, subObject.vertices.size());
}

TEST_F(ObjImportTest, BadModelsAreRefusedWithTheirFileAndLine) {
  struct Case {
    std::string obj, mtl, message;
  };
  // Expected texts show the file and 1-based line, the failing corner and the count of positions
  // defined; 1e39 is beyond float range and fails like a word.
  const Case cases[] = {
      {"v 0 0 0\nf 1 2 3\n", "", "model.obj:2: face corner 2 refers to nothing (1 defined)"},
      {"v 0 0 0\nv 0 0 0\nv 0 0 0\nf 1 2 0\n", "", "model.obj:4: face corner 0 refers to nothing"},
      {"v 0 0 0\nv 0 0 0\nf 1 2\n", "", "model.obj:3: a face needs 3 corners"},
      {"v 0 zero 0\n", "", "model.obj:1: not a number: zero"},
      {"v 0 1e39 0\n", "", "model.obj:1: not a number: 1e39"},
      {"v 0 0\n", "", "model.obj:1: v needs 3 numbers"},
      {"v 0 0 0\nv 0 0 0\nv 0 0 0\nf 1/x 2 3\n", "", "model.obj:4: bad face corner number: x"},
      {"usemtl nothing\n", "", "model.obj:1: material nothing is not defined"},
      {"mtllib absent.mtl\n", "", "model.obj:1: material file"},
      {"mtllib model.mtl\n", "newmtl long\nmap_Kd " + std::string(128, 'p') + "\n", "model.mtl:2: map_Kd needs a picture name"},
      {"v 0 0 0\n", "", "model.obj: no faces"},
  };
  for (const Case& c : cases) {
    // The fixture's members are reused across cases, so only the result and the error text are
    // checked.
    EXPECT_FALSE(Import(c.obj, c.mtl)) << c.obj;
    EXPECT_THAT(error, HasSubstr(c.message)) << c.obj;
  }
  EXPECT_FALSE(ImportObj(folder.Path() + "/none.obj", &subObjects, &error));
  EXPECT_THAT(error, HasSubstr("none.obj: cannot be opened"));
}

// The tool, run as a user runs it.
class ObjToD3UTool : public RecordingDisplayTest {
 protected:
  // Runs the tool through the shell with stdout and stderr both sent to out.txt; returns the exit
  // code, or -1 when the process did not exit normally.
  int Run(const std::string& arguments) {
    std::string command = std::string("'") + OBJ_TO_D3U + "' " + arguments + " > '" + folder.Path() + "/out.txt' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// The first face has no material and is white; the second uses green, giving two sub-objects of 3
// vertices each and one draw per sub-object.
TEST_F(ObjToD3UTool, WritesAMeshTheEngineDraws) {
  folder.Write("model.mtl", "newmtl green\nKd 0 1 0\n");
  std::string obj = folder.Write("model.obj",
                                 "mtllib model.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                 "f 1 2 3\nusemtl green\nf 1 3 4\n");
  std::string d3u = folder.Path() + "/model.d3u";
  ASSERT_EQ(Run("'" + obj + "' '" + d3u + "'"), 0) << ReadFile(folder.Path() + "/out.txt");
  EXPECT_EQ(ReadFile(folder.Path() + "/out.txt"), d3u + ": 2 sub-objects, 6 vertices, 2 triangles\n");

  TLOBJECT3D* object = TLOBJECT3D::Create();
  object->Load(d3u.c_str());
  object->Draw();
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[0].primitive, platform::gpu::Primitive::TriangleList);
  // 0xFFFFFFFF is the white of the material-less face; 0xFF00FF00 is Kd 0 1 0.
  EXPECT_EQ(device->draws[0].custom[0].diffuse, 0xFFFFFFFFu);
  EXPECT_EQ(device->draws[1].custom[0].diffuse, 0xFF00FF00u);
  // All z are 0, so mirroring leaves x and y as written.
  EXPECT_EQ(device->draws[1].custom[2].x, 1);  // corner 3 of the face 1 3 4
  EXPECT_EQ(device->draws[1].custom[2].y, 1);
  EXPECT_THAT(recorder.reports, testing::IsEmpty());
  delete object;
}

TEST_F(ObjToD3UTool, SaysWhatIsWrongAndWritesNothing) {
  std::string obj = folder.Write("bad.obj", "v 0 0 0\nf 1 1 7\n");
  std::string d3u = folder.Path() + "/bad.d3u";
  EXPECT_EQ(Run("'" + obj + "' '" + d3u + "'"), 1);
  // Corner 1 is defined, so the first corner reported is 7, with the tool's name in front of the
  // message.
  EXPECT_EQ(ReadFile(folder.Path() + "/out.txt"), "ObjToD3U: " + obj + ":2: face corner 7 refers to nothing (1 defined)\n");
  EXPECT_EQ(ReadFile(d3u), "");
  // Exit code 2 is kept for a wrong argument count, apart from 1 for a bad model.
  EXPECT_EQ(Run("only-one-argument"), 2);
  EXPECT_THAT(ReadFile(folder.Path() + "/out.txt"), HasSubstr("usage: ObjToD3U model.obj model.d3u"));
}

}  // namespace
