// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/gpu/gl_device.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/debug/debug.h"
#include "platform/gpu/device_base.h"
#include "platform/gpu/picture.h"

namespace platform::gpu {

namespace {

const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
out vec4 vertexColour;
out vec2 vertexTexCoord;
void main() {
  gl_Position = position;
  vertexColour = colour;
  vertexTexCoord = texCoord;
}
)";

// Stage 0 of the fixed-function pipeline. Each combination of operations and arguments gets a
// program of its own with the stage written out, so the GPU does no more than it asks for (a
// stage that reads no texture samples none).
const char* const fragmentHead = R"(#version 330 core
in vec4 vertexColour;
in vec2 vertexTexCoord;
uniform sampler2D picture;
out vec4 fragment;
void main() {
)";

// A stage (operation, argument 1, argument 2) in the fewest terms that give its result: it
// selects one argument or modulates two, and an argument is the texture, the diffuse colour or
// opaque white, which is what a missing texture reads (so that no draw samples a texture that
// is not there).
struct Stage {
  uint32_t operation, first, second;
  bool operator==(const Stage&) const = default;
};

constexpr uint32_t White = 3;  // an argument beside the arg:: values

Stage Normalised(uint32_t operation, uint32_t first, uint32_t second, bool textured) {
  auto argument = [textured](uint32_t which) {
    return which != arg::Texture ? arg::Diffuse : textured ? arg::Texture : White;
  };
  switch (operation) {
    case op::SelectArg1: return {op::SelectArg1, argument(first), 0};
    case op::SelectArg2: return {op::SelectArg1, argument(second), 0};
    case op::Modulate:
      // White times an argument is that argument.
      if (argument(first) == White) return {op::SelectArg1, argument(second), 0};
      if (argument(second) == White) return {op::SelectArg1, argument(first), 0};
      return {op::Modulate, argument(first), argument(second)};
    default: return {op::SelectArg1, arg::Diffuse, 0};  // the diffuse colour passes on
  }
}

Stage ColourStage(const DeviceState& state) {
  return Normalised(state.Get(0, StageState::ColorOp), state.Get(0, StageState::ColorArg1), state.Get(0, StageState::ColorArg2),
                    state.textures[0] != nullptr);
}

Stage AlphaStage(const DeviceState& state) {
  return Normalised(state.Get(0, StageState::AlphaOp), state.Get(0, StageState::AlphaArg1), state.Get(0, StageState::AlphaArg2),
                    state.textures[0] != nullptr);
}

bool ReadsTexture(const Stage& stage) { return stage.first == arg::Texture || stage.second == arg::Texture; }

// The stage as it works out when the diffuse colour of every vertex is white in the channels it
// gives (exactly 1.0 in every fragment): a draw then needs neither the colour nor its product.
Stage WithWhiteDiffuse(const Stage& stage) {
  auto argument = [](uint32_t which) { return which == arg::Diffuse ? White : which; };
  if (stage.operation != op::Modulate) return {stage.operation, argument(stage.first), 0};
  if (stage.first == arg::Diffuse) return {op::SelectArg1, argument(stage.second), 0};
  if (stage.second == arg::Diffuse) return {op::SelectArg1, argument(stage.first), 0};
  return stage;
}

std::string StageExpression(const Stage& stage) {
  auto argument = [](uint32_t which) {
    return std::string(which == arg::Texture ? "texel" : which == White ? "vec4(1.0)" : "vertexColour");
  };
  if (stage.operation == op::Modulate) return argument(stage.first) + " * " + argument(stage.second);
  return argument(stage.first);
}

// A vertex of a batch, in clip space.
struct BatchVertex {
  float x, y, z, w;
  uint32_t colour;
  float u, v;
};

// Everything the draws of one batch share.
struct Pipeline {
  GLuint texture;  // 0 when the stage reads none
  bool lines;
  Stage colourStage, alphaStage;
  uint32_t minFilter, magFilter, mipFilter;
  uint32_t blend, sourceBlend, destinationBlend;
  uint32_t depthTest, depthWrite, depthFunction, cull, dither;
  bool operator==(const Pipeline&) const = default;
};

constexpr size_t StreamCapacity = 131072;  // vertices the GPU's buffer holds (3.7 MB), unless one draw needs more

// Maps D3D-style depth (0 to 1) onto OpenGL's clip range (-w to w): z' = 2z - w.
const Matrix depthToGL = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 2, 0}, {0, 0, -1, 1}}};

GLenum BlendFactor(uint32_t factor) {
  switch (factor) {
    case blend::Zero: return GL_ZERO;
    case blend::SourceColor: return GL_SRC_COLOR;
    case blend::InverseSourceColor: return GL_ONE_MINUS_SRC_COLOR;
    case blend::SourceAlpha: return GL_SRC_ALPHA;
    case blend::InverseSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case blend::DestinationAlpha: return GL_DST_ALPHA;
    case blend::InverseDestinationAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case blend::DestinationColor: return GL_DST_COLOR;
    case blend::InverseDestinationColor: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

GLenum DepthFunction(uint32_t function) {
  switch (function) {
    case compare::Never: return GL_NEVER;
    case compare::Less: return GL_LESS;
    case compare::Equal: return GL_EQUAL;
    case compare::Greater: return GL_GREATER;
    case compare::NotEqual: return GL_NOTEQUAL;
    case compare::GreaterEqual: return GL_GEQUAL;
    case compare::Always: return GL_ALWAYS;
    default: return GL_LEQUAL;
  }
}

GLint MinFilter(uint32_t minFilter, uint32_t mipFilter) {
  bool linear = minFilter == filter::Linear;
  switch (mipFilter) {
    case filter::Point: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case filter::Linear: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default: return linear ? GL_LINEAR : GL_NEAREST;
  }
}

// Whether a render state is part of a draw's Pipeline (the others only change its vertices).
bool ShapesPipeline(RenderState renderState) {
  return renderState != RenderState::Lighting && renderState != RenderState::Ambient && renderState != RenderState::Fog;
}

// A transform that only moves: its first three rows are the identity's.
bool OnlyMoves(const Matrix& matrix) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      if (matrix.m[row][column] != (row == column ? 1.0f : 0.0f)) return false;
  return matrix.m[3][3] == 1.0f;
}

// Multiply(world, then), with the work cut to the last row when the world transform only moves
// (as every line's does): the result is the same to the bit.
Matrix Place(const Matrix& world, const Matrix& then) {
  if (!OnlyMoves(world)) return Multiply(world, then);
  Matrix product = then;
  for (int column = 0; column < 4; ++column)
    product.m[3][column] = world.m[3][0] * then.m[0][column] + world.m[3][1] * then.m[1][column] +
                           world.m[3][2] * then.m[2][column] + then.m[3][column];
  return product;
}

void Enable(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// Lit vertices: there are no lights, so only the ambient light colours the diffuse colour.
uint32_t Lit(uint32_t diffuse, uint32_t ambient) {
  uint32_t colour = diffuse & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8)
    colour |= (((diffuse >> shift) & 0xFF) * ((ambient >> shift) & 0xFF) / 255) << shift;
  return colour;
}

GLuint CompileShader(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    StandardError((std::string("[Platform] Shader not compiled: ") + log + "\n").c_str());
  }
  return shader;
}

class OpenGLDevice final : public DeviceBase {
 public:
  OpenGLDevice(WindowHandle window, SDL_GLContext context);
  ~OpenGLDevice() override;
  bool Ready() const { return program != 0; }

  int Clear(uint32_t argb, float depth) override;
  int BeginScene() override { return 0; }
  int EndScene() override;
  int Present() override;
  int SetTransform(Transform transform, const Matrix& matrix) override;
  int SetRenderState(RenderState renderState, uint32_t value) override;
  int SetTextureStageState(uint32_t stage, StageState stageState, uint32_t value) override;
  int SetTexture(uint32_t stage, Texture* texture) override;
  int CreateTexture(uint32_t width, uint32_t height, const uint8_t* rgba, int mipLevels, Texture** texture) override;
  int ReadPixels(int x, int y, int width, int height, uint32_t* argb) override;
  int GetFrameSize(int* frameWidth, int* frameHeight) override;

 protected:
  int Submit(const DrawCall& draw) override;
  void DestroyTexture(Texture& texture) override;

 private:
  void CreateObjects();
  // The frame is drawn straight into the window while the window is the frame's size; otherwise
  // into a frame buffer of its own, shown scaled to the window (which copies every pixel once
  // more). The frame's size and where it goes are chosen when a frame starts (its clear), so that
  // a frame after a resize is drawn for the window as it is.
  void ChooseTarget();
  // The frame takes the window's frame size, when that changed.
  void TakeFrameSize();
  bool CreateFrameBuffer();
  void DeleteFrameBuffer();
  void ShowFrame();
  Pipeline PipelineFor(bool lines) const;
  void AppendScreen(const DrawCall& draw, BatchVertex* out, uint32_t count);
  void AppendWorld(const DrawCall& draw, BatchVertex* out, uint32_t count);
  void Flush();
  // Maps room for a new batch of at least count vertices in the GPU's buffer; false if it fails.
  bool BeginBatch(size_t count);
  // The batch's pipeline with what its vertices' colours make needless left out.
  Pipeline DrawnPipeline() const;
  void Apply(const Pipeline& pipeline);
  void BindTexture(GLuint name);
  // The program for a stage combination, made on first use; 0 when it cannot be made.
  GLuint Program(const Stage& colour, const Stage& alpha);

  SDL_Window* window;
  WindowHandle handle;
  SDL_GLContext context;
  float width = 0, height = 0;  // the frame's size
  GLuint frameBuffer = 0, colourBuffer = 0, depthBuffer = 0;  // made when first needed
  bool noFrameBuffer = false;  // it could not be made: the frame stays unscaled in the window
  bool scaled = false;         // the frame goes into the frame buffer
  bool clipControl = false;    // rows can be drawn from the top down
  bool textureStorage = false;  // a texture's levels can be allocated at once
  bool topRowFirst = false;    // the frame being drawn holds its rows from the top
  GLuint vertexShader = 0, vertexArray = 0, vertexBuffer = 0, sampler = 0;
  std::unordered_map<uint64_t, GLuint> programs;  // by stage combination; 0 when it failed
  GLuint program = 0;  // in use
  uint32_t maxTextureSide = 0;
  Matrix viewProjection = depthToGL;  // view x projection, to OpenGL's depth range
  // The batch is written straight into the GPU's buffer, mapped from its first free vertex:
  // batchSize vertices written there, room for batchRoom (0 while nothing is mapped).
  BatchVertex* batch = nullptr;
  size_t batchSize = 0, batchRoom = 0;
  size_t streamCapacity = StreamCapacity, streamUsed = 0;  // vertices of the GPU's buffer
  uint32_t batchColours = ~0u;  // every colour of the batch, bitwise and-ed
  Pipeline batchPipeline{};
  // A state of the Pipeline changed since batchPipeline was worked out: most draws change none
  // (a line sets the same states as the line before), and then need not work it out again.
  bool pipelineStale = true;
  Pipeline applied{};
  bool appliedValid = false;
  GLuint boundTexture = 0;
};

OpenGLDevice::OpenGLDevice(WindowHandle windowHandle, SDL_GLContext glContext)
    : window(static_cast<SDL_Window*>(NativeWindow(windowHandle))), handle(windowHandle), context(glContext) {
  int frameWidth = 0, frameHeight = 0;
  platform::GetFrameSize(handle, &frameWidth, &frameHeight);
  width = static_cast<float>(frameWidth);
  height = static_cast<float>(frameHeight);
  CreateObjects();
}

void OpenGLDevice::CreateObjects() {
  vertexShader = CompileShader(GL_VERTEX_SHADER, vertexSource);
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamCapacity * sizeof(BatchVertex)), nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, x)));
  glEnableVertexAttribArray(1);
  // The packed colour 0xAARRGGBB lies in memory as B, G, R, A.
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, colour)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, u)));

  glGenSamplers(1, &sampler);
  glBindSampler(0, sampler);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);

  // A new device's stage: without its program nothing can be drawn.
  program = Program(ColourStage(state), AlphaStage(state));
  glUseProgram(program);

  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  maxTextureSide = static_cast<uint32_t>(maxSide);
  glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  clipControl = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
  textureStorage = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
}

void OpenGLDevice::TakeFrameSize() {
  int frameWidth = 0, frameHeight = 0;
  platform::GetFrameSize(handle, &frameWidth, &frameHeight);
  // A minimized window has no size: the frame keeps the one it had.
  bool changed = frameWidth != static_cast<int>(width) || frameHeight != static_cast<int>(height);
  if (!changed || frameWidth <= 0 || frameHeight <= 0) return;
  width = static_cast<float>(frameWidth);
  height = static_cast<float>(frameHeight);
  glViewport(0, 0, frameWidth, frameHeight);
  // The frame buffer had the old size; the next one scaled is made at the new size.
  if (scaled) {
    scaled = topRowFirst = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (clipControl) glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
  }
  if (frameBuffer) DeleteFrameBuffer();
}

void OpenGLDevice::ChooseTarget() {
  TakeFrameSize();
  int windowWidth = 0, windowHeight = 0;
  SDL_GL_GetDrawableSize(window, &windowWidth, &windowHeight);
  bool scale = windowWidth != static_cast<int>(width) || windowHeight != static_cast<int>(height);
  if (scale && !frameBuffer && (noFrameBuffer || !CreateFrameBuffer())) scale = false;
  if (scale == scaled) return;
  scaled = scale;
  glBindFramebuffer(GL_FRAMEBUFFER, scaled ? frameBuffer : 0);
  // Drawn from the top row down, the frame buffer meets the rasterizer's rules (which end pixel a
  // line keeps) as the window does, since showing it turns it upside down.
  if (clipControl) glClipControl(scaled ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
  topRowFirst = scaled && clipControl;
}

bool OpenGLDevice::CreateFrameBuffer() {
  auto storage = [this](GLuint* buffer, GLenum format) {
    glGenRenderbuffers(1, buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, *buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  };
  storage(&colourBuffer, GL_RGBA8);
  storage(&depthBuffer, GL_DEPTH_COMPONENT24);
  glGenFramebuffers(1, &frameBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (complete) return true;
  StandardError("[Platform] No frame buffer: the frame is not scaled to the window\n");
  DeleteFrameBuffer();
  noFrameBuffer = true;
  return false;
}

void OpenGLDevice::DeleteFrameBuffer() {
  glDeleteFramebuffers(1, &frameBuffer);
  GLuint buffers[] = {colourBuffer, depthBuffer};
  glDeleteRenderbuffers(2, buffers);
  frameBuffer = colourBuffer = depthBuffer = 0;
}

void OpenGLDevice::ShowFrame() {
  int windowWidth = 0, windowHeight = 0;
  SDL_GL_GetDrawableSize(window, &windowWidth, &windowHeight);
  int frameWidth = static_cast<int>(width), frameHeight = static_cast<int>(height);
  Rect shown = FitFrame(frameWidth, frameHeight, windowWidth, windowHeight);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  bool fills = shown.width == windowWidth && shown.height == windowHeight;
  if (!fills) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // The window counts rows from the bottom.
  int bottom = windowHeight - shown.y - shown.height, top = bottom + shown.height;
  bool sameSize = shown.width == frameWidth && shown.height == frameHeight;
  glBlitFramebuffer(0, 0, frameWidth, frameHeight, shown.x, topRowFirst ? top : bottom, shown.x + shown.width,
                    topRowFirst ? bottom : top, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
  SDL_GL_SwapWindow(window);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
}

OpenGLDevice::~OpenGLDevice() {
  SDL_GL_MakeCurrent(window, context);
  batchSize = 0;
  OrphanAll();
  glDeleteSamplers(1, &sampler);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
  DeleteFrameBuffer();
  for (const auto& [key, name] : programs) glDeleteProgram(name);
  glDeleteShader(vertexShader);
  SDL_GL_DeleteContext(context);
}

int OpenGLDevice::SetTransform(Transform transform, const Matrix& matrix) {
  if (DeviceBase::SetTransform(transform, matrix) != 0) return 1;
  if (transform != Transform::World)
    viewProjection = Multiply(Multiply(state.transforms[static_cast<int>(Transform::View)],
                                       state.transforms[static_cast<int>(Transform::Projection)]),
                              depthToGL);
  return 0;
}

int OpenGLDevice::SetRenderState(RenderState renderState, uint32_t value) {
  if (renderState < RenderState::Count && ShapesPipeline(renderState) && state.Get(renderState) != value) pipelineStale = true;
  return DeviceBase::SetRenderState(renderState, value);
}

int OpenGLDevice::SetTextureStageState(uint32_t stage, StageState stageState, uint32_t value) {
  if (stage == 0 && stageState < StageState::Count && state.Get(0, stageState) != value) pipelineStale = true;
  return DeviceBase::SetTextureStageState(stage, stageState, value);
}

int OpenGLDevice::SetTexture(uint32_t stage, Texture* texture) {
  if (stage == 0 && state.textures[0] != texture) pipelineStale = true;
  return DeviceBase::SetTexture(stage, texture);
}

Pipeline OpenGLDevice::PipelineFor(bool lines) const {
  Stage colour = ColourStage(state), alpha = AlphaStage(state);
  // A stage that reads no texture ignores the texture and its filters: draws differing only
  // there share a batch. A stage reads a texture only where one is bound.
  bool sampled = ReadsTexture(colour) || ReadsTexture(alpha);
  auto sampledFilter = [&](StageState stageState) { return sampled ? state.Get(0, stageState) : filter::None; };
  auto render = [this](RenderState renderState) { return state.Get(renderState); };
  return {sampled ? state.textures[0]->name : 0,
          lines,
          colour,
          alpha,
          sampledFilter(StageState::MinFilter), sampledFilter(StageState::MagFilter), sampledFilter(StageState::MipFilter),
          render(RenderState::AlphaBlend) != 0, render(RenderState::SourceBlend), render(RenderState::DestinationBlend),
          render(RenderState::DepthTest) != 0, render(RenderState::DepthWrite) != 0,
          render(RenderState::DepthFunction), render(RenderState::CullMode), render(RenderState::Dither) != 0};
}

// Position i of a draw as a list: strips become separate triangles that keep their winding.
uint32_t ListPosition(const DrawCall& draw, uint32_t i) {
  if (draw.primitive != Primitive::TriangleStrip) return i;
  uint32_t triangle = i / 3, corner = i % 3;
  if ((triangle & 1) && corner < 2) corner ^= 1;
  return triangle + corner;
}

int OpenGLDevice::Submit(const DrawCall& draw) {
  uint32_t count = draw.primitive == Primitive::TriangleStrip ? 3 * draw.primitiveCount : PositionCount(draw);
  bool lines = draw.primitive == Primitive::LineList;
  if (pipelineStale || lines != batchPipeline.lines) {
    Pipeline pipeline = PipelineFor(lines);
    if (!(pipeline == batchPipeline)) {
      Flush();
      batchPipeline = pipeline;
    }
    pipelineStale = false;
  }
  if (batchSize + count > batchRoom) {
    Flush();
    if (!BeginBatch(count)) return 1;
  }
  if (draw.format == VertexFormat::Screen)
    AppendScreen(draw, batch + batchSize, count);
  else
    AppendWorld(draw, batch + batchSize, count);
  batchSize += count;
  return 0;
}

void OpenGLDevice::AppendScreen(const DrawCall& draw, BatchVertex* out, uint32_t count) {
  // Pixel (i, j) covers [i, i + 1) x [j, j + 1); lines run through the centres of their pixels.
  float offset = draw.primitive == Primitive::LineList ? 0.5f : 0.0f;
  for (uint32_t i = 0; i < count; ++i) {
    ScreenVertex vertex;
    std::memcpy(&vertex, VertexAt(draw, ListPosition(draw, i)), sizeof vertex);
    float w = vertex.rhw != 0 ? 1.0f / vertex.rhw : 1.0f;
    out[i] = {((vertex.x + offset) / width * 2 - 1) * w, (1 - (vertex.y + offset) / height * 2) * w,
              (vertex.z * 2 - 1) * w, w, vertex.diffuse, vertex.tu, vertex.tv};
    batchColours &= vertex.diffuse;
  }
}

void OpenGLDevice::AppendWorld(const DrawCall& draw, BatchVertex* out, uint32_t count) {
  Matrix m = Place(state.transforms[static_cast<int>(Transform::World)], viewProjection);
  bool lit = state.Get(RenderState::Lighting) != 0;
  uint32_t ambient = state.Get(RenderState::Ambient);
  for (uint32_t i = 0; i < count; ++i) {
    CustomVertex vertex;
    std::memcpy(&vertex, VertexAt(draw, ListPosition(draw, i)), sizeof vertex);
    float x = vertex.x, y = vertex.y, z = vertex.z;
    uint32_t colour = lit ? Lit(vertex.diffuse, ambient) : vertex.diffuse;
    out[i] = {x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0],
              x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1],
              x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2],
              x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3],
              colour, vertex.tu, vertex.tv};
    batchColours &= colour;
  }
}

GLuint OpenGLDevice::Program(const Stage& colour, const Stage& alpha) {
  uint64_t key = 0;
  for (uint32_t part : {colour.operation, colour.first, colour.second, alpha.operation, alpha.first, alpha.second}) key = key << 8 | part;
  auto found = programs.find(key);
  if (found != programs.end()) return found->second;
  std::string sample = ReadsTexture(colour) || ReadsTexture(alpha) ? "  vec4 texel = texture(picture, vertexTexCoord);\n" : "";
  std::string source = std::string(fragmentHead) + sample + "  vec4 colour = " + StageExpression(colour) +
                       ";\n  vec4 alpha = " + StageExpression(alpha) + ";\n  fragment = vec4(colour.rgb, alpha.a);\n}\n";
  GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, source.c_str());
  GLuint made = glCreateProgram();
  glAttachShader(made, vertexShader);
  glAttachShader(made, fragment);
  glLinkProgram(made);
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(made, GL_LINK_STATUS, &linked);
  if (!linked) {
    StandardError("[Platform] Shader program not linked\n");
    glDeleteProgram(made);
    made = 0;
  } else {
    glUseProgram(made);
    glUniform1i(glGetUniformLocation(made, "picture"), 0);
    glUseProgram(program);
  }
  programs[key] = made;
  return made;
}

void OpenGLDevice::BindTexture(GLuint name) {
  if (name == boundTexture) return;
  glBindTexture(GL_TEXTURE_2D, name);
  boundTexture = name;
}

void OpenGLDevice::Apply(const Pipeline& p) {
  // A batch that reads no texture leaves whichever is bound.
  if (p.texture) BindTexture(p.texture);
  const Pipeline& a = applied;
  bool all = !appliedValid;
  if (all || p.minFilter != a.minFilter || p.mipFilter != a.mipFilter)
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, MinFilter(p.minFilter, p.mipFilter));
  if (all || p.magFilter != a.magFilter)
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, p.magFilter == filter::Linear ? GL_LINEAR : GL_NEAREST);
  if (all || p.blend != a.blend) Enable(GL_BLEND, p.blend);
  if (all || p.sourceBlend != a.sourceBlend || p.destinationBlend != a.destinationBlend)
    glBlendFunc(BlendFactor(p.sourceBlend), BlendFactor(p.destinationBlend));
  if (all || p.depthTest != a.depthTest) Enable(GL_DEPTH_TEST, p.depthTest);
  if (all || p.depthWrite != a.depthWrite) glDepthMask(p.depthWrite ? GL_TRUE : GL_FALSE);
  if (all || p.depthFunction != a.depthFunction) glDepthFunc(DepthFunction(p.depthFunction));
  if (all || p.cull != a.cull) {
    Enable(GL_CULL_FACE, p.cull == cull::Clockwise || p.cull == cull::CounterClockwise);
    // OpenGL's window y grows upwards, as the screen is seen: windings keep their sense.
    glFrontFace(p.cull == cull::Clockwise ? GL_CCW : GL_CW);
    glCullFace(GL_BACK);
  }
  if (all || p.dither != a.dither) Enable(GL_DITHER, p.dither);
  if (all || !(p.colourStage == a.colourStage) || !(p.alphaStage == a.alphaStage)) {
    program = Program(p.colourStage, p.alphaStage);
    glUseProgram(program);
  }
  applied = p;
  appliedValid = true;
}

Pipeline OpenGLDevice::DrawnPipeline() const {
  Pipeline drawn = batchPipeline;
  if ((batchColours & 0xFFFFFFu) == 0xFFFFFFu) drawn.colourStage = WithWhiteDiffuse(drawn.colourStage);
  if (batchColours >> 24 == 0xFFu) drawn.alphaStage = WithWhiteDiffuse(drawn.alphaStage);
  // Opaque fragments blended by their own alpha come out as they are: blending would only read
  // the frame for nothing.
  if (drawn.alphaStage == Stage{op::SelectArg1, White, 0} && drawn.sourceBlend == blend::SourceAlpha &&
      drawn.destinationBlend == blend::InverseSourceAlpha)
    drawn.blend = false;
  return drawn;
}

// The batches of a frame go one after another into one buffer, written without waiting, since
// none of them overwrites a batch still to be drawn; once it is full its storage is given up for
// new storage and the next batch starts it again. (A buffer made anew for every batch costs
// the renderer an allocation each time.)
bool OpenGLDevice::BeginBatch(size_t count) {
  GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
  if (streamUsed + count > streamCapacity) {
    if (count > streamCapacity) {
      streamCapacity = count;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamCapacity * sizeof(BatchVertex)), nullptr, GL_STREAM_DRAW);
    }
    streamUsed = 0;
    access = GL_MAP_WRITE_BIT | GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
  }
  size_t room = streamCapacity - streamUsed;
  batch = static_cast<BatchVertex*>(glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(streamUsed * sizeof(BatchVertex)),
                                                     static_cast<GLsizeiptr>(room * sizeof(BatchVertex)), access));
  batchRoom = batch ? room : 0;
  return batch != nullptr;
}

void OpenGLDevice::Flush() {
  if (!batch) return;
  Apply(DrawnPipeline());
  glFlushMappedBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(batchSize * sizeof(BatchVertex)));
  if (glUnmapBuffer(GL_ARRAY_BUFFER)) {
    glDrawArrays(batchPipeline.lines ? GL_LINES : GL_TRIANGLES, static_cast<GLint>(streamUsed), static_cast<GLsizei>(batchSize));
    ++statistics.gpuDraws;
  }
  streamUsed += batchSize;
  batch = nullptr;
  batchSize = batchRoom = 0;
  batchColours = ~0u;
}

int OpenGLDevice::Clear(uint32_t argb, float depth) {
  Flush();
  ChooseTarget();
  // Clearing writes depth whatever the depth-write state says.
  glDepthMask(GL_TRUE);
  glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f, (argb >> 24) / 255.0f);
  glClearDepth(depth);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (appliedValid && !applied.depthWrite) glDepthMask(GL_FALSE);
  return 0;
}

int OpenGLDevice::EndScene() {
  Flush();
  return 0;
}

int OpenGLDevice::Present() {
  Flush();
  if (scaled)
    ShowFrame();
  else
    SDL_GL_SwapWindow(window);
  return 0;
}

// The picture and its smaller levels, made here rather than by glGenerateMipmap: Mesa's software
// renderer makes them with a draw per level, waiting on its threads after each, which costs more
// than reading the picture. With texture storage the levels are allocated once, all of them.
void UploadLevels(Picture level, int mipLevels, bool storage) {
  int levels = 1;
  for (uint32_t side = std::max(level.width, level.height); levels < mipLevels && side > 1; side /= 2) ++levels;
  if (storage)
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, static_cast<GLsizei>(level.width), static_cast<GLsizei>(level.height));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipLevels - 1);
  for (int n = 0; n < levels; ++n) {
    if (n > 0) level = HalvePicture(level);
    auto width = static_cast<GLsizei>(level.width), height = static_cast<GLsizei>(level.height);
    if (storage)
      glTexSubImage2D(GL_TEXTURE_2D, n, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
    else
      glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
  }
}

int OpenGLDevice::CreateTexture(uint32_t textureWidth, uint32_t textureHeight, const uint8_t* rgba, int mipLevels,
                                Texture** texture) {
  if (textureWidth == 0 || textureHeight == 0 || textureWidth > maxTextureSide || textureHeight > maxTextureSide ||
      mipLevels < 1)
    return 1;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  boundTexture = name;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  UploadLevels({textureWidth, textureHeight, {rgba, rgba + static_cast<size_t>(textureWidth) * textureHeight * 4}}, mipLevels,
               textureStorage);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &name);
    boundTexture = 0;
    return 1;
  }
  *texture = AdoptTexture(textureWidth, textureHeight, mipLevels, name);
  return 0;
}

void OpenGLDevice::DestroyTexture(Texture& texture) {
  if (batchSize != 0 && batchPipeline.texture == texture.name) Flush();
  pipelineStale = true;
  glDeleteTextures(1, &texture.name);
  if (boundTexture == texture.name) boundTexture = 0;
}

int OpenGLDevice::GetFrameSize(int* frameWidth, int* frameHeight) {
  *frameWidth = static_cast<int>(width);
  *frameHeight = static_cast<int>(height);
  return 0;
}

int OpenGLDevice::ReadPixels(int x, int y, int readWidth, int readHeight, uint32_t* argb) {
  if (x < 0 || y < 0 || readWidth <= 0 || readHeight <= 0 || x + readWidth > width || y + readHeight > height) return 1;
  Flush();
  std::vector<uint32_t> rows(static_cast<size_t>(readWidth) * readHeight);
  // B, G, R, A bytes are the packed 0xAARRGGBB; a window's rows run from the bottom.
  GLint first = topRowFirst ? y : static_cast<GLint>(height) - y - readHeight;
  glReadPixels(x, first, readWidth, readHeight, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
  for (int row = 0; row < readHeight; ++row) {
    int from = topRowFirst ? row : readHeight - 1 - row;
    std::memcpy(argb + static_cast<size_t>(row) * readWidth, rows.data() + static_cast<size_t>(from) * readWidth,
                sizeof(uint32_t) * readWidth);
  }
  return glGetError() == GL_NO_ERROR ? 0 : 1;
}

}  // namespace

Device* CreateOpenGLDevice(WindowHandle handle) {
  auto* window = static_cast<SDL_Window*>(NativeWindow(handle));
  if (!window) {
    StandardError("[Platform] No window for the graphics device\n");
    return nullptr;
  }
  // The window was made with SDL's default buffers: depth of at least 16 bits and no stencil
  // (clearing a stencil buffer costs time on software renderers, and nothing uses one).
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    StandardError((std::string("[Platform] No OpenGL 3.3 context: ") + SDL_GetError() + "\n").c_str());
    return nullptr;
  }
  // Present does not wait for the screen unless the program asks (SetSwapWait). Some drivers
  // (Xvfb) cannot change this, which is fine.
  SetSwapWait(false);
  auto* device = new OpenGLDevice(handle, context);
  if (!device->Ready()) {
    delete device;
    return nullptr;
  }
  return device;
}

}  // namespace platform::gpu
