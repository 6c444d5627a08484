// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "bench/display/BatchedGL.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/fontface/fontface.h"
#include "platform/gpu/picture.h"

namespace {

// A stream's vertices, each as small as its kind allows: lines carry no texture coordinates,
// the figures (always white) no colour, screen quads only two coordinates.
struct LineVertex {
  float x, y, z;
  // Read by attribute 1 as four normalised bytes in BGRA order, so on a little-endian machine a
  // value 0xAARRGGBB arrives as red, green, blue, alpha.
  uint32_t colour;
};
struct FigureVertex {
  // u and v are atlas coordinates; the figure program reads position at location 0 and these at
  // location 2.
  float x, y, z, u, v;
};
struct ScreenVertex {
  // Pixels from the window's top left, turned into clip space by the screen program's toClip.
  float x, y;
  uint32_t colour;
  float u, v;
};

// Row-vector matrices: a point p becomes p * m.
struct Matrix {
  // Indexed m[row][column]; with row vectors the translation sits in the last row, as in
  // DrawFrame's view.
  float m[4][4];
};

// Applies a first, then b: p * (a * b) equals (p * a) * b, so Multiply(view, projection)
// transforms by view before projection.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      for (int k = 0; k < 4; ++k) product.m[row][column] += a.m[row][k] * b.m[k][column];
  return product;
}

Vector Subtract(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// With y up and look along +z, Cross({0, 1, 0}, look) gives +x, the camera's right in this
// left-handed setup.
Vector Cross(Vector a, Vector b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The vector must not be zero: a zero length would divide by zero.
Vector Normalize(Vector a) {
  float length = std::sqrt(Dot(a, a));
  return {a.x / length, a.y / length, a.z / length};
}

// One program per kind, each doing only what its kind needs: lines read no texture, figures no
// colour.
const char* const lineVertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
uniform mat4 transform;
out vec4 vertexColour;
void main() {
  gl_Position = transform * vec4(position, 1.0);
  vertexColour = colour;
}
)";
// Passes the interpolated vertex colour through, with no texture read.
const char* const lineFragmentSource = R"(#version 330 core
in vec4 vertexColour;
out vec4 fragment;
void main() { fragment = vertexColour; }
)";

// Texture coordinates come in at location 2, so the figure vertex array leaves location 1
// disabled.
const char* const figureVertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 texCoord;
uniform mat4 transform;
out vec2 vertexTexCoord;
void main() {
  gl_Position = transform * vec4(position, 1.0);
  vertexTexCoord = texCoord;
}
)";
// The picture's alpha is the fragment's alpha, which the blending in DrawFrame uses.
const char* const figureFragmentSource = R"(#version 330 core
in vec2 vertexTexCoord;
uniform sampler2D picture;
out vec4 fragment;
void main() { fragment = texture(picture, vertexTexCoord); }
)";

// Pixels to clip space: x * toClip.xy + toClip.zw for both coordinates at once.
const char* const screenVertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
uniform vec4 toClip;
out vec4 vertexColour;
out vec2 vertexTexCoord;
void main() {
  gl_Position = vec4(position * toClip.xy + toClip.zw, 0.0, 1.0);
  vertexColour = colour;
  vertexTexCoord = texCoord;
}
)";
// Panels sample the atlas's white texel, so their colour alone shows; glyphs carry white, so the
// glyph's coverage becomes the alpha.
const char* const screenFragmentSource = R"(#version 330 core
in vec4 vertexColour;
in vec2 vertexTexCoord;
uniform sampler2D picture;
out vec4 fragment;
void main() { fragment = texture(picture, vertexTexCoord) * vertexColour; }
)";

GLuint MakeProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vertex = glCreateShader(GL_VERTEX_SHADER), fragment = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(vertex, 1, &vertexSource, nullptr);
  glShaderSource(fragment, 1, &fragmentSource, nullptr);
  glCompileShader(vertex);
  glCompileShader(fragment);
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting only flags the shaders; they are freed once the program that holds them is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  // A failed compile also shows up here as a failed link; 0 is what Ready() looks for.
  if (!linked) {
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Atlas coordinates from 0 to 1: u across, v down the rows in the order rgba stores them, which
// glTexImage2D uploads as t rising from 0.
struct Rect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// Pixel metrics: left is the offset from the pen, top the rise above the baseline, advance the
// pen's step to the next character.
struct Glyph {
  Rect rect;
  int width = 0, height = 0, left = 0, top = 0, advance = 0;
};

// One primitive kind: its vertex array, the buffer its vertices are written into each frame,
// how many it holds and how many the frame drew.
struct Stream {
  GLuint vertexArray = 0, buffer = 0;
  // Set once from the scene's counts; each frame maps the whole of it, so a frame must never write
  // more vertices than the scene had at construction.
  GLsizeiptr capacity = 0;  // bytes
  // Quads draw drawn / 4 * 6 indices; lines draw drawn vertices.
  GLsizei drawn = 0;        // vertices
};

// All the pictures in one texture, so that a kind takes one draw: the scene's pictures side by
// side in the top row, the font's characters in a grid below them, and a white square.
class Atlas {
 public:
  Atlas(const std::vector<std::string>& pictures, const platform::fontface::Face& face);
  Rect Place(int width, int height);  // a free place, left to right, row by row
  void Write(const Rect& rect, int width, int height, auto&& texel);
  std::vector<uint8_t> rgba;
  // Write drops texels past side, so every picture, glyph and the white square must fit in 512 by
  // 512.
  int side = 512;
  std::vector<Rect> pictures;
  // Indexed by the character's byte value.
  Glyph glyphs[256];
  Rect white;
  // The largest top among codes below 127; adding it to a text line's top gives the pen's
  // baseline.
  int baseline = 0;

 private:
  // The packing cursor: the next free column, the top of the current row and the tallest height
  // placed in it so far.
  int x = 0, y = 0, rowHeight = 0;
};

// Shelf packing: when the width does not fit in the rest of the row, the cursor drops below the
// tallest item of that row and starts again at x = 0.
Rect Atlas::Place(int width, int height) {
  if (x + width > side) {
    x = 0;
    y += rowHeight;
    rowHeight = 0;
  }
  // For example, x = 128 and width 128 on a 512 side give u0 = 0.25 and u1 = 0.5.
  Rect rect{static_cast<float>(x) / side, static_cast<float>(y) / side, static_cast<float>(x + width) / side,
            static_cast<float>(y + height) / side};
  x += width;
  rowHeight = std::max(rowHeight, height);
  return rect;
}

void Atlas::Write(const Rect& rect, int width, int height, auto&& texel) {
  // Turns the rect's corner back into pixels; u0 * side is a whole number, so lround gives it
  // exactly.
  int x0 = static_cast<int>(std::lround(rect.u0 * side)), y0 = static_cast<int>(std::lround(rect.v0 * side));
  for (int row = 0; row < height && y0 + row < side; ++row)
    for (int column = 0; column < width && x0 + column < side; ++column) {
      // texel returns the four bytes in memory order, so on a little-endian machine 0xAABBGGRR
      // lands as R, G, B, A for GL_RGBA.
      uint32_t abgr = texel(column, row);
      std::memcpy(&rgba[(static_cast<size_t>(y0 + row) * side + x0 + column) * 4], &abgr, 4);
    }
}

Atlas::Atlas(const std::vector<std::string>& files, const platform::fontface::Face& face) {
  rgba.assign(static_cast<size_t>(side) * side * 4, 0);
  for (const std::string& path : files) {
    platform::gpu::Picture picture;
    platform::gpu::LoadPicture(path.c_str(), &picture);
    // The picture's rgba is read as width * height texels of four bytes, row by row.
    int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
    pictures.push_back(Place(width, height));
    Write(pictures.back(), width, height, [&](int column, int row) {
      uint32_t abgr;
      std::memcpy(&abgr, &picture.rgba[(static_cast<size_t>(row) * width + column) * 4], 4);
      return abgr;
    });
  }
  for (int character = 0; character < 256; ++character) {
    const platform::fontface::Glyph& source = face.glyphs[character];
    // One spare column and row, left transparent, keep neighbouring glyphs apart; the rect is then
    // trimmed to the glyph's own size.
    Rect rect = Place(source.width + 1, source.height + 1);
    rect.u1 = rect.u0 + static_cast<float>(source.width) / side;
    rect.v1 = rect.v0 + static_cast<float>(source.height) / side;
    Write(rect, source.width, source.height, [&](int column, int row) {
      // Coverage becomes alpha over white: a coverage of 128 gives 0x80FFFFFF.
      return static_cast<uint32_t>(source.coverage[static_cast<size_t>(row) * source.width + column]) << 24 | 0xFFFFFFu;
    });
    glyphs[character] = {rect, source.width, source.height, source.left, source.top, source.advance};
    if (character < 127) baseline = std::max(baseline, source.top);
  }
  // Sampled at its centre only, so that its neighbours never bleed in.
  Rect square = Place(4, 4);
  Write(square, 4, 4, [](int, int) { return 0xFFFFFFFFu; });
  float middleU = (square.u0 + square.u1) / 2, middleV = (square.v0 + square.v1) / 2;
  // A rect of zero size: every corner samples the square's centre, which lies between its inner
  // texels, all white.
  white = {middleU, middleV, middleU, middleV};
}

}  // namespace

// The scene is held by reference, so the Scene passed in must outlive the BatchedGL.
struct BatchedGL::State {
  explicit State(const Scene& drawn) : scene(drawn) {}
  void MakeAtlas();
  void MakeStream(Stream& stream, GLsizeiptr capacity, auto&& attributes);
  void MakeQuadIndices(int quads);
  void WriteLines();
  void WriteFigures(Vector right, Vector up);
  void WriteScreen();

  const Scene& scene;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // quadIndices serves both the figures' and the screen's streams.
  GLuint lineProgram = 0, figureProgram = 0, screenProgram = 0, texture = 0, quadIndices = 0;
  GLint lineTransform = -1, figureTransform = -1;
  std::unique_ptr<Atlas> atlas;
  Stream lines, figures, screen;  // world lines, world quads, screen quads
};

void BatchedGL::State::MakeAtlas() {
  auto face = std::make_unique<platform::fontface::Face>();
  // The font is rasterised at FontSize * 1.2, rounded (a FontSize of 20 gives 24); the face is
  // freed on return, once the atlas holds copies of its glyphs.
  platform::fontface::Rasterise(Scene::Face, static_cast<int>(std::lround(Scene::FontSize * 1.2)), face.get());
  atlas = std::make_unique<Atlas>(scene.pictures, *face);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are read tightly packed, with no row padding assumed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas->side, atlas->side, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas->rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // One level and no mipmap filter, so the texture is complete without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

// A stream's vertex array and a buffer of capacity bytes; attributes() describes its vertex
// while the buffer is bound.
void BatchedGL::State::MakeStream(Stream& stream, GLsizeiptr capacity, auto&& attributes) {
  stream.capacity = capacity;
  glGenVertexArrays(1, &stream.vertexArray);
  glBindVertexArray(stream.vertexArray);
  glGenBuffers(1, &stream.buffer);
  glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
  // A capacity of 0 (an empty list) makes mapping fail each frame; that Write step then returns
  // early and drawn stays 0.
  glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
  // Run while the vertex array and the buffer are bound, so the attribute pointers record this
  // buffer.
  attributes();
  // The element buffer binding belongs to the vertex array, so the shared indices attach here;
  // MakeQuadIndices must therefore run before MakeStream, as the constructor does.
  if (quadIndices) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
}

// Six indices for every four vertices, made once: a quad is sent as its four corners.
void BatchedGL::State::MakeQuadIndices(int quads) {
  std::vector<uint16_t> indices;
  for (int quad = 0; quad < quads; ++quad) {
    // Quad 2 starts at vertex 8 and gives 8, 9, 10, 10, 9, 11.
    auto first = static_cast<uint16_t>(4 * quad);
    indices.insert(indices.end(), {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                   static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 1),
                                   static_cast<uint16_t>(first + 3)});
  }
  glGenBuffers(1, &quadIndices);
  // Bound at the copy target so the bound vertex array's element buffer is left untouched.
  glBindBuffer(GL_COPY_WRITE_BUFFER, quadIndices);
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
}

namespace {

// The stream's buffer for this frame's vertices: the last frame's storage is given up, so
// writing never waits for a draw still reading it.
template <typename Vertex>
Vertex* Map(const Stream& stream) {
  glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
  // The whole capacity is mapped; a null result, on failure, makes the caller skip the frame's
  // writing.
  return static_cast<Vertex*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, stream.capacity, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
}

void Unmap(Stream& stream, GLsizei vertices) {
  glUnmapBuffer(GL_ARRAY_BUFFER);
  stream.drawn = vertices;
}

// The corners of a quad in index order: top left, top right, bottom left, bottom right.
ScreenVertex* AddScreenQuad(ScreenVertex* out, float left, float top, float right, float bottom, uint32_t colour, const Rect& rect) {
  // These four corners feed the triangles made in MakeQuadIndices.
  out[0] = {left, top, colour, rect.u0, rect.v0};
  out[1] = {right, top, colour, rect.u1, rect.v0};
  out[2] = {left, bottom, colour, rect.u0, rect.v1};
  out[3] = {right, bottom, colour, rect.u1, rect.v1};
  return out + 4;
}

// Counts only glyphs of nonzero width, as WriteScreen skips the others, so the screen buffer holds
// exactly the panels and the printed characters.
int PrintedCharacters(const Scene& scene, const Glyph (&glyphs)[256]) {
  int count = 0;
  for (const std::string& text : scene.texts)
    for (unsigned char character : text) count += glyphs[character].width > 0;
  return count;
}

}  // namespace

void BatchedGL::State::WriteLines() {
  LineVertex* out = Map<LineVertex>(lines);
  if (!out) return;
  for (const Scene::Line& line : scene.lines) {
    *out++ = {line.from.x, line.from.y, line.from.z, line.colour};
    *out++ = {line.to.x, line.to.y, line.to.z, line.colour};
  }
  // Two vertices per line.
  Unmap(lines, static_cast<GLsizei>(2 * scene.lines.size()));
}

// Each figure faces the camera: its quad lies along the camera's right and up.
void BatchedGL::State::WriteFigures(Vector right, Vector up) {
  FigureVertex* out = Map<FigureVertex>(figures);
  if (!out) return;
  // Half the quad's side: corners lie at plus and minus size along right and up.
  float size = scene.figureSize;
  for (const Scene::Figure& figure : scene.figures) {
    Vector p = figure.position;
    // figure.picture must index one of the scene's pictures.
    const Rect& rect = atlas->pictures[static_cast<size_t>(figure.picture)];
    auto corner = [&](float along, float above, float u, float v) -> FigureVertex {
      // Each corner is p + right * along + up * above.
      return {p.x + right.x * along + up.x * above, p.y + right.y * along + up.y * above, p.z + right.z * along + up.z * above, u, v};
    };
    *out++ = corner(-size, size, rect.u0, rect.v0);
    *out++ = corner(size, size, rect.u1, rect.v0);
    *out++ = corner(-size, -size, rect.u0, rect.v1);
    *out++ = corner(size, -size, rect.u1, rect.v1);
  }
  Unmap(figures, static_cast<GLsizei>(4 * scene.figures.size()));
}

void BatchedGL::State::WriteScreen() {
  ScreenVertex* first = Map<ScreenVertex>(screen);
  if (!first) return;
  ScreenVertex* out = first;
  // Panels come first, so within the one draw the text blends over them.
  for (const Scene::Panel& panel : scene.panels)
    out = AddScreenQuad(out, panel.x, panel.y, panel.x + panel.width, panel.y + panel.height, panel.colour, atlas->white);
  for (size_t line = 0; line < scene.texts.size(); ++line) {
    // For line n the baseline is TextTop + n * TextStep + the atlas's baseline; the pen starts 10
    // pixels in.
    int penX = 10, baselineY = Scene::TextTop + Scene::TextStep * static_cast<int>(line) + atlas->baseline;
    for (unsigned char character : scene.texts[line]) {
      const Glyph& glyph = atlas->glyphs[character];
      if (glyph.width > 0) {
        // The glyph's top row sits glyph.top pixels above the baseline.
        float left = static_cast<float>(penX + glyph.left), top = static_cast<float>(baselineY - glyph.top);
        out = AddScreenQuad(out, left, top, left + glyph.width, top + glyph.height, 0xFFFFFFFFu, glyph.rect);
      }
      // Zero-width glyphs, such as a space, still move the pen.
      penX += glyph.advance;
    }
  }
  Unmap(screen, static_cast<GLsizei>(out - first));
}

BatchedGL::BatchedGL(platform::WindowHandle window, const Scene& scene) : state(std::make_unique<State>(scene)) {
  State& s = *state;
  s.window = static_cast<SDL_Window*>(platform::NativeWindow(window));
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  // On success SDL makes the new context current, so the GL calls below go to it; on failure
  // Ready() stays false and the destructor does nothing.
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) return;
  // No waiting for vertical sync, so the frame rate is not capped by swapping.
  SDL_GL_SetSwapInterval(0);

  s.lineProgram = MakeProgram(lineVertexSource, lineFragmentSource);
  s.figureProgram = MakeProgram(figureVertexSource, figureFragmentSource);
  s.screenProgram = MakeProgram(screenVertexSource, screenFragmentSource);
  s.lineTransform = glGetUniformLocation(s.lineProgram, "transform");
  s.figureTransform = glGetUniformLocation(s.figureProgram, "transform");
  glUseProgram(s.screenProgram);
  // Maps x to x * 2 / Width - 1 and y to 1 - y * 2 / Height: pixel 0 gives -1 across and +1 (the
  // top) down.
  glUniform4f(glGetUniformLocation(s.screenProgram, "toClip"), 2.0f / Scene::Width, -2.0f / Scene::Height, -1, 1);

  s.MakeAtlas();
  int screenQuads = static_cast<int>(s.scene.panels.size()) + PrintedCharacters(s.scene, s.atlas->glyphs);
  // One index buffer serves both quad streams, so it is sized for the larger.
  s.MakeQuadIndices(std::max(static_cast<int>(s.scene.figures.size()), screenQuads));
  auto attribute = [](GLuint location, GLint size, GLenum type, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(location);
    // Only byte attributes are normalised: colour bytes 0 to 255 become 0 to 1.
    glVertexAttribPointer(location, size, type, type == GL_UNSIGNED_BYTE, stride, reinterpret_cast<void*>(offset));
  };
  s.MakeStream(s.lines, static_cast<GLsizeiptr>(2 * s.scene.lines.size() * sizeof(LineVertex)), [&] {
    attribute(0, 3, GL_FLOAT, sizeof(LineVertex), offsetof(LineVertex, x));
    // GL_BGRA as the size reads four bytes with red and blue swapped.
    attribute(1, GL_BGRA, GL_UNSIGNED_BYTE, sizeof(LineVertex), offsetof(LineVertex, colour));
  });
  s.MakeStream(s.figures, static_cast<GLsizeiptr>(4 * s.scene.figures.size() * sizeof(FigureVertex)), [&] {
    attribute(0, 3, GL_FLOAT, sizeof(FigureVertex), offsetof(FigureVertex, x));
    attribute(2, 2, GL_FLOAT, sizeof(FigureVertex), offsetof(FigureVertex, u));
  });
  s.MakeStream(s.screen, static_cast<GLsizeiptr>(4 * screenQuads * sizeof(ScreenVertex)), [&] {
    attribute(0, 2, GL_FLOAT, sizeof(ScreenVertex), offsetof(ScreenVertex, x));
    attribute(1, GL_BGRA, GL_UNSIGNED_BYTE, sizeof(ScreenVertex), offsetof(ScreenVertex, colour));
    attribute(2, 2, GL_FLOAT, sizeof(ScreenVertex), offsetof(ScreenVertex, u));
  });
  // Blending is set up here and enabled only for figures and the screen in DrawFrame.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
  glViewport(0, 0, Scene::Width, Scene::Height);
}

BatchedGL::~BatchedGL() {
  State& s = *state;
  if (!s.context) return;
  // Another context may be current on this thread, so this one is made current before its objects
  // are deleted.
  SDL_GL_MakeCurrent(s.window, s.context);
  glDeleteTextures(1, &s.texture);
  for (Stream* stream : {&s.lines, &s.figures, &s.screen}) {
    glDeleteBuffers(1, &stream->buffer);
    glDeleteVertexArrays(1, &stream->vertexArray);
  }
  glDeleteBuffers(1, &s.quadIndices);
  for (GLuint program : {s.lineProgram, s.figureProgram, s.screenProgram}) glDeleteProgram(program);
  SDL_GL_DeleteContext(s.context);
}

bool BatchedGL::Ready() const { return state->context && state->lineProgram && state->figureProgram && state->screenProgram; }

// Draws in whichever context is current; the caller must make this one current first.
void BatchedGL::DrawFrame(int frame) {
  State& s = *state;

  // The camera: a left-handed look-at and perspective, depth brought to OpenGL's range.
  Vector eye = EyeAt(frame), target{0, 0, 0};
  Vector look = Normalize(Subtract(target, eye));
  Vector right = Normalize(Cross({0, 1, 0}, look));
  Vector up = Cross(look, right);
  // Each column holds a camera axis; the last row moves the eye to the origin.
  Matrix view = {{{right.x, up.x, look.x, 0}, {right.y, up.y, look.y, 0}, {right.z, up.z, look.z, 0},
                  {-Dot(right, eye), -Dot(up, eye), -Dot(look, eye), 1}}};
  // yScale = 1 / tan(pi / 8), about 2.414, a 45-degree vertical field of view; xScale divides it
  // by Width / Height.
  float yScale = 1 / std::tan(3.14159265f / 8), xScale = yScale * Scene::Height / Scene::Width, zNear = 0.1f, zFar = 1000;
  // Maps z from zNear to zFar onto 0 to 1 after the divide by w = z: at z = 0.1 the result is 0,
  // at z = 1000 it is 1.
  Matrix projection = {{{xScale, 0, 0, 0}, {0, yScale, 0, 0}, {0, 0, zFar / (zFar - zNear), 1}, {0, 0, -zNear * zFar / (zFar - zNear), 0}}};
  // z becomes 2z - w, carrying the 0 to 1 range to OpenGL's -1 to 1.
  Matrix depth = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 2, 0}, {0, 0, -1, 1}}};
  Matrix world = Multiply(Multiply(view, projection), depth);

  s.WriteLines();
  s.WriteFigures(right, up);
  s.WriteScreen();

  glClearColor(0, 0, 0, 1);
  // glClear obeys the depth mask, which the previous frame left off.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The lines are opaque: drawn without blending, tested and written in depth.
  glEnable(GL_DEPTH_TEST);
  glUseProgram(s.lineProgram);
  // The row-major array read as column-major is the transpose, which is the column-vector matrix
  // the shader's transform * vector needs.
  glUniformMatrix4fv(s.lineTransform, 1, GL_FALSE, &world.m[0][0]);
  glBindVertexArray(s.lines.vertexArray);
  glDrawArrays(GL_LINES, 0, s.lines.drawn);
  // The figures blend over them, tested in depth but not written.
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glUseProgram(s.figureProgram);
  glUniformMatrix4fv(s.figureTransform, 1, GL_FALSE, &world.m[0][0]);
  glBindVertexArray(s.figures.vertexArray);
  // For example, 100 figures write 400 vertices and draw 600 indices.
  glDrawElements(GL_TRIANGLES, s.figures.drawn / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
  // The screen's rectangles and text, over everything.
  glDisable(GL_DEPTH_TEST);
  glUseProgram(s.screenProgram);
  glBindVertexArray(s.screen.vertexArray);
  glDrawElements(GL_TRIANGLES, s.screen.drawn / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
  // Blending off again so the next frame's lines draw without it; the depth mask stays off until
  // the next clear.
  glDisable(GL_BLEND);
  SDL_GL_SwapWindow(s.window);
}
