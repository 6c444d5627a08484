// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The library's entry points: its load and unload lines, the factory, the public destructors and
// the global socket pointer; and the report formatter the other files use.
#include <cstdarg>
#include <cstdio>

#include "engine/common/TLLibraryMain.h"
#include "engine/network/TLNetwork_Private.h"
#include "engine/report/TLReport.h"

__attribute__((constructor)) static void Attach() { TLLibraryAttach("TLNetwork"); }
__attribute__((destructor)) static void Detach() { TLLibraryDetach("TLNetwork"); }

TLNETWORK* TLNetwork = nullptr;

TLNETWORKCONNECTION::~TLNETWORKCONNECTION() = default;
TLNETWORK::~TLNETWORK() = default;

const char* FormatReport(const char* format, ...) {
  static char message[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  return message;
}

TLNETWORK* TLNETWORK::CreateNetInterface(ENUM_TLSOCKETYPE type, bool server) {
  if (server) {
    if (type == UDP) return new TLNetServerUDP;
    if (type == TCP) return new TLNetServerTCP;
    TL_REPORT(1, "true", "[TLNetwork] Error CreateAndReturnSocket server, enum_type invalid");
    return nullptr;
  }
  if (type == UDP) return new TLNetClientUDP;
  if (type == TCP) return new TLNetClientTCP;
  TL_REPORT(1, "true", "[TLNetwork] Error CreateAndReturnSocket client, enum_type invalid");
  return nullptr;
}
