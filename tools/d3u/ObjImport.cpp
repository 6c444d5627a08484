// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "tools/d3u/ObjImport.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <array>
#include <map>
#include <sstream>
#include <tuple>

namespace {

// Full checks these before each triangle, allowing 3 more vertices and indices, the most a
// triangle adds.
constexpr size_t MaxVertices = 10000, MaxIndices = 20000;
// One less than the 128 bytes a D3U texture name must stay below.
constexpr size_t MaxTextureName = 127;

struct Material {
  uint8_t red = 255, green = 255, blue = 255;
  std::string texture;
};

// One corner of a face: 0-based position, texture and normal numbers (-1: none).
struct Corner {
  // Compared as a tuple so that corners can be map keys; equal numbers mean the same vertex.
  long position, texture = -1, normal = -1;
  bool operator<(const Corner& other) const {
    return std::tie(position, texture, normal) < std::tie(other.position, other.texture, other.normal);
  }
};

// The sub-objects of one material as they fill up.
struct Part {
  // Indices into the result vector; only the last sub-object still takes triangles.
  std::vector<size_t> subObjects;     // positions in the result, the last one being filled
  // Cleared whenever a new sub-object opens, so the stored numbers always index the last
  // sub-object's vertices.
  std::map<Corner, uint16_t> shared;  // corners already in the last sub-object
};

// Text from the first '#' onwards is dropped, then the rest is split on whitespace: "v 1 2 3 #
// top" gives {"v","1","2","3"}.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The trailing slash is kept so a file name can be appended directly; a bare name gives "", the
// current folder.
std::string Folder(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

class ObjReader {
 public:
  ObjReader(const std::string& objPath, std::vector<D3USubObject>* out) : path(objPath), result(out) {}

  // Reading stops at the first statement that fails, and the message is prefixed with path:line.
  bool Read(std::string* error) {
    std::ifstream file(path);
    if (!file) return Fail(error, path + ": cannot be opened");
    std::string line;
    for (lineNumber = 1; std::getline(file, line); ++lineNumber)
      if (!Statement(Words(line))) return Fail(error, path + ":" + std::to_string(lineNumber) + ": " + problem);
    // Only faces make sub-objects, so a file of vertices alone ends here.
    if (result->empty()) return Fail(error, path + ": no faces");
    return true;
  }

 private:
  static bool Fail(std::string* error, const std::string& message) {
    *error = message;
    return false;
  }

  bool Problem(const std::string& text) {
    problem = text;
    return false;
  }

  // Fills count values but needs only required of them; the others become 0, so "vt 0.5" gives
  // {0.5, 0}. A word with trailing characters, an empty word or a value that overflows to infinity
  // is refused. words[0] exists because Statement passes no empty lists.
  bool Numbers(const std::vector<std::string>& words, size_t count, size_t required, float* values) {
    if (words.size() < 1 + required) return Problem(words[0] + " needs " + std::to_string(required) + " numbers");
    for (size_t i = 0; i < count; ++i) {
      values[i] = 0;
      if (i + 1 >= words.size()) continue;
      char* end = nullptr;
      errno = 0;
      values[i] = std::strtof(words[i + 1].c_str(), &end);
      // Numbers too small for a float become 0; too large ones are refused.
      if (*end != 0 || end == words[i + 1].c_str() || (errno == ERANGE && std::isinf(values[i])))
        return Problem("not a number: " + words[i + 1]);
    }
    return true;
  }

  // Kinds not listed here are accepted and skipped. Negating z in positions and normals moves the
  // right-handed model into the engine's left-handed world.
  bool Statement(const std::vector<std::string>& words) {
    if (words.empty()) return true;
    const std::string& kind = words[0];
    float values[3];
    if (kind == "v") {
      if (!Numbers(words, 3, 3, values)) return false;
      positions.push_back({values[0], values[1], -values[2]});
    } else if (kind == "vt") {
      if (!Numbers(words, 2, 1, values)) return false;
      textures.push_back({values[0], values[1]});
    } else if (kind == "vn") {
      if (!Numbers(words, 3, 3, values)) return false;
      normals.push_back({values[0], values[1], -values[2]});
    } else if (kind == "f") {
      return Face(words);
    } else if (kind == "usemtl") {
      // The name must come from an earlier mtllib; "" is defined from the start.
      if (words.size() < 2) return Problem("usemtl needs a name");
      if (!materials.count(words[1])) return Problem("material " + words[1] + " is not defined");
      current = words[1];
    } else if (kind == "mtllib") {
      // Each file is looked for in the OBJ's folder. ReadMaterials has already set the problem
      // text when it fails.
      for (size_t i = 1; i < words.size(); ++i)
        if (!ReadMaterials(Folder(path) + words[i])) return false;
    }
    return true;
  }

  // A number of a face corner: 1-based, or negative from the end; -1 when absent.
  bool Number(const std::string& text, size_t count, bool required, long* number) {
    *number = -1;
    if (text.empty() && !required) return true;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0) return Problem("bad face corner number: " + text);
    // With 5 defined, "2" becomes 1 and "-1" becomes 4. "-6" becomes -1 and "6" becomes 5, and
    // both are refused; "0" is refused by the value check.
    long resolved = value < 0 ? static_cast<long>(count) + value : value - 1;
    if (value == 0 || resolved < 0 || resolved >= static_cast<long>(count))
      return Problem("face corner " + text + " refers to nothing (" + std::to_string(count) + " defined)");
    *number = resolved;
    return true;
  }

  // Splits "p/t/n": "3//2" has no texture, "3/4" has no normal and "3" has a position only. Absent
  // parts stay -1.
  bool ParseCorner(const std::string& word, Corner* corner) {
    size_t first = word.find('/');
    size_t second = first == std::string::npos ? std::string::npos : word.find('/', first + 1);
    std::string p = word.substr(0, first);
    std::string t = first == std::string::npos ? "" : word.substr(first + 1, second - first - 1);
    std::string n = second == std::string::npos ? "" : word.substr(second + 1);
    return Number(p, positions.size(), true, &corner->position) && Number(t, textures.size(), false, &corner->texture) &&
           Number(n, normals.size(), false, &corner->normal);
  }

  // Fans around the first corner: corners a b c d give the triangles (a c b) and (a d c).
  bool Face(const std::vector<std::string>& words) {
    if (words.size() < 4) return Problem("a face needs 3 corners");
    std::vector<Corner> corners(words.size() - 1);
    for (size_t i = 0; i < corners.size(); ++i)
      if (!ParseCorner(words[i + 1], &corners[i])) return false;
    // Mirroring z turns the winding round: the corners are taken the other way.
    for (size_t i = 1; i + 1 < corners.size(); ++i) Triangle({corners[0], corners[i + 1], corners[i]});
    return true;
  }

  // Faces of a material join its last sub-object until that one is full, and a full one starts
  // another with the material's colour and picture. Corners already seen in the sub-object reuse
  // their vertex through shared. Each vertex number fits uint16_t because Full keeps the count
  // under 10000.
  void Triangle(const std::array<Corner, 3>& corners) {
    Part& part = parts[current];
    if (part.subObjects.empty() || Full(result->at(part.subObjects.back()))) {
      part.subObjects.push_back(result->size());
      part.shared.clear();
      D3USubObject subObject;
      const Material& material = materials[current];
      subObject.red = material.red;
      subObject.green = material.green;
      subObject.blue = material.blue;
      subObject.texture = material.texture;
      result->push_back(subObject);
    }
    D3USubObject& subObject = result->at(part.subObjects.back());
    for (const Corner& corner : corners) {
      auto found = part.shared.find(corner);
      if (found == part.shared.end()) {
        found = part.shared.emplace(corner, static_cast<uint16_t>(subObject.vertices.size())).first;
        subObject.vertices.push_back(Vertex(corner));
      }
      subObject.indices.push_back(found->second);
    }
  }

  // At 9998 vertices, 9998 + 3 = 10001 > 10000, so the next triangle opens a new sub-object and
  // none passes the limits.
  static bool Full(const D3USubObject& subObject) {
    return subObject.vertices.size() + 3 > MaxVertices || subObject.indices.size() + 3 > MaxIndices;
  }

  // A corner without a texture or a normal keeps the zero defaults for it.
  D3UVertex Vertex(const Corner& corner) const {
    D3UVertex vertex;
    const auto& p = positions[static_cast<size_t>(corner.position)];
    vertex.x = p[0];
    vertex.y = p[1];
    vertex.z = p[2];
    if (corner.texture >= 0) {
      vertex.u = textures[static_cast<size_t>(corner.texture)][0];
      vertex.v = textures[static_cast<size_t>(corner.texture)][1];
    }
    if (corner.normal >= 0) {
      const auto& n = normals[static_cast<size_t>(corner.normal)];
      vertex.nx = n[0];
      vertex.ny = n[1];
      vertex.nz = n[2];
    }
    return vertex;
  }

  // NaN and values of 0 or below give 0, because !(value > 0) also holds for NaN. Values of 1 or
  // more give 255, and 0.5 gives lround(127.5) = 128.
  static uint8_t ColourByte(float value) {
    if (!(value > 0)) return 0;
    return value >= 1 ? 255 : static_cast<uint8_t>(std::lround(value * 255));
  }

  // Kd and map_Kd before any newmtl are skipped, and a repeated newmtl starts that material
  // afresh. Errors carry mtl path:line, and Read adds the OBJ's path:line in front.
  bool ReadMaterials(const std::string& mtlPath) {
    std::ifstream file(mtlPath);
    if (!file) return Problem("material file " + mtlPath + " cannot be opened");
    std::string line, name;
    for (int number = 1; std::getline(file, line); ++number) {
      std::vector<std::string> words = Words(line);
      if (words.empty()) continue;
      std::string where = mtlPath + ":" + std::to_string(number) + ": ";
      float values[3];
      if (words[0] == "newmtl") {
        if (words.size() < 2) return Problem(where + "newmtl needs a name");
        name = words[1];
        materials[name] = Material();
      } else if (words[0] == "Kd" && !name.empty()) {
        if (!Numbers(words, 3, 3, values)) return Problem(where + problem);
        materials[name].red = ColourByte(values[0]);
        materials[name].green = ColourByte(values[1]);
        materials[name].blue = ColourByte(values[2]);
      } else if (words[0] == "map_Kd" && !name.empty()) {
        // Options come first; the picture's name is the last word.
        if (words.size() < 2 || words.back().size() > MaxTextureName)
          return Problem(where + "map_Kd needs a picture name of 1 to " + std::to_string(MaxTextureName) + " bytes");
        // Only the last word is kept, so any options before it are skipped.
        materials[name].texture = words.back();
      }
    }
    return true;
  }

  std::string path;
  std::vector<D3USubObject>* result;
  int lineNumber = 0;
  std::string problem;
  std::vector<std::array<float, 3>> positions, normals;
  std::vector<std::array<float, 2>> textures;
  // Preset so that triangles before any usemtl get white and no picture.
  std::map<std::string, Material> materials = {{"", Material()}};
  // Keyed by material name, so a material used again after another keeps filling its own last
  // sub-object.
  std::map<std::string, Part> parts;
  std::string current;  // "" before any usemtl: white, no picture
};

}  // namespace

// Clears the output first, so it holds only this file's sub-objects.
bool ImportObj(const std::string& path, std::vector<D3USubObject>* subObjects, std::string* error) {
  subObjects->clear();
  return ObjReader(path, subObjects).Read(error);
}
