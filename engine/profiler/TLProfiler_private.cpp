#include "engine/core/TLLibraryMain.h"

__attribute__((constructor)) static void Attach() { TLLibraryAttach("TLProfiler"); }
__attribute__((destructor)) static void Detach() { TLLibraryDetach("TLProfiler"); }
