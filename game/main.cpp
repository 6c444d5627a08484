#include "engine/core/TLEngine.h"
#include "engine/core/TLFolders.h"

int main() {
  TLUseFolders("cantovar");
  return WinMain(platform::CurrentInstance(), nullptr, nullptr, 0);
}
