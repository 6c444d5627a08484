#include "engine/core/TLEngine.h"

int main() {
  return WinMain(platform::CurrentInstance(), nullptr, nullptr, 0);
}
