// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/config/TLConfig_Private.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "engine/common/TLLibraryMain.h"
#include "engine/report/TLReport.h"
#include "platform/folders/folders.h"
#include "platform/profile/profile.h"

namespace {

// The files behind the store (see TLConfigUseFiles).
std::string shippedFile = "./TLConfig.ini", userFile = "./TLConfig.ini";

// The file reads take: the user's once there is one.
std::string FileToRead() { return platform::FileToRead(userFile, shippedFile); }

// Run from the library's load and unload hooks below, so TLConfig points at a store from load to
// unload.
void CreateStore() { TLConfig = new TLCONFIGPRIVATE; }

void DeleteStore() {
  // Set back to null so that use after unload finds no store.
  delete TLConfig;
  TLConfig = nullptr;
}

// A refusal naming the text refused, in a buffer that outlives the report that keeps it.
__attribute__((format(printf, 1, 2))) const char* Refusal(const char* format, ...) {
  // Static because the report keeps the pointer it is given; each call overwrites the previous
  // message, and the text is cut at 511 characters after the "[TL Config] " prefix.
  static char message[512];
  std::snprintf(message, sizeof message, "[TL Config] ");
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message + std::strlen(message), sizeof message - std::strlen(message), format, arguments);
  va_end(arguments);
  return message;
}

}  // namespace

// Null until the load hook creates the store.
TLCONFIG* TLConfig = nullptr;

__attribute__((constructor)) static void Attach() { TLLibraryAttach("TLConfig", CreateStore); }
__attribute__((destructor)) static void Detach() { TLLibraryDetach("TLConfig", DeleteStore); }

// The interface alone stores nothing.
TLCONFIG::~TLCONFIG() = default;
// The interface alone gives back each default, writes nothing and gives false from SetMeUp.
bool TLCONFIG::GetBool(const char*, bool defaultValue) { return defaultValue; }
int TLCONFIG::GetLong(const char*, int defaultValue) { return defaultValue; }
float TLCONFIG::GetFloat(const char*, float defaultValue) { return defaultValue; }
char* TLCONFIG::GetChar(const char*, const char* defaultValue) { return const_cast<char*>(defaultValue); }
void TLCONFIG::Save(const char*, const char*) {}
void TLCONFIG::Save(const char*, float) {}
void TLCONFIG::Save(const char*, int) {}
void TLCONFIG::Save(const char*, bool) {}
bool TLCONFIG::SetMeUp(const char*, void (*)(const char*, const char*)) { return false; }
void TLCONFIG::SetSection(const char*) {}

// Only reports: the call then goes on with the section held, empty until one is set.
void TLCONFIGPRIVATE::CheckSection() {
  if (!sectionSet)
    TL_REPORT(1, "true", "[TL Config] You must call SetSection prior to use this function");
}

bool TLCONFIGPRIVATE::GetBool(const char* key, bool defaultValue) {
  CheckSection();
  if (TL_NULL_TEXT(key, "[TL Config] NULL key refused by GetBool")) return defaultValue;
  // The default goes in as the text "true" or "false", so a missing key comes back through the
  // same comparison; "No" gives false, "2" gives true.
  platform::GetProfileString(section, key, defaultValue ? "true" : "false", value, sizeof value,
                             FileToRead().c_str());
  return strcasecmp(value, "0") != 0 && strcasecmp(value, "no") != 0 &&
         strcasecmp(value, "false") != 0;
}

int TLCONFIGPRIVATE::GetLong(const char* key, int defaultValue) {
  CheckSection();
  if (TL_NULL_TEXT(key, "[TL Config] NULL key refused by GetLong")) return defaultValue;
  return platform::GetProfileInt(section, key, defaultValue, FileToRead().c_str());
}

float TLCONFIGPRIVATE::GetFloat(const char* key, float defaultValue) {
  CheckSection();
  if (TL_NULL_TEXT(key, "[TL Config] NULL key refused by GetFloat")) return defaultValue;
  // The default is formatted as Save(float) writes it, then read back through atof, which gives 0
  // for text that is not a number.
  char defaultText[64];
  std::snprintf(defaultText, sizeof defaultText, "%.5f", defaultValue);
  platform::GetProfileString(section, key, defaultText, value, sizeof value, FileToRead().c_str());
  return static_cast<float>(std::atof(value));
}

char* TLCONFIGPRIVATE::GetChar(const char* key, const char* defaultValue) {
  CheckSection();
  // With a null key the default, or "" for a null default, is copied into the store's buffer, so
  // the caller still gets that buffer back.
  if (TL_NULL_TEXT(key, "[TL Config] NULL key refused by GetChar"))
    std::snprintf(value, sizeof value, "%s", defaultValue ? defaultValue : "");
  else
    platform::GetProfileString(section, key, defaultValue, value, sizeof value, FileToRead().c_str());
  return value;
}

void TLCONFIGPRIVATE::Save(const char* key, const char* text) {
  CheckSection();
  if (TL_NULL_TEXT(key, "[TL Config] NULL key refused by Save")) return;
  // Checks run in order (section, key, value line break, value length) and only the first failure
  // is reported; the write is tried only when all pass, and a null text skips the value checks and
  // deletes the key.
  if (!platform::CanHoldSection(section)) {
    TL_REPORT(1, "!CanHoldSection(section)", Refusal("Save refused: the section %s cannot be held in the file", section));
  } else if (!platform::CanHoldKey(key)) {
    TL_REPORT(1, "!CanHoldKey(key)", Refusal("Save refused: the key %s cannot be held in the file", key));
  } else if (text && !platform::CanHoldValue(text)) {
    TL_REPORT(1, "!CanHoldValue(value)", Refusal("Save refused: the value of %s holds a line break", key));
  } else if (text && std::strlen(text) >= sizeof value) {
    TL_REPORT(1, "strlen(value) >= 1024",
              Refusal("Save refused: the value of %s is longer than the %zu characters a read gives back", key,
                      sizeof value - 1));
  } else if (std::error_code error =
                 // The first write makes the user's file from the shipped one, so that it keeps every setting.
             platform::WriteProfileString(section, key, text, userFile.c_str(), shippedFile.c_str())) {
    TL_REPORT(1, "WriteProfileString failed",
              Refusal("Save of %s failed: %s could not be written (%s)", key, userFile.c_str(), error.message().c_str()));
  }
}

void TLCONFIGPRIVATE::Save(const char* key, float number) {
  // Formats into the store's buffer and passes it on as const char* to reach the text overload;
  // snprintf keeps it under the length limit.
  std::snprintf(value, sizeof value, "%.5f", number);
  Save(key, static_cast<const char*>(value));
}

void TLCONFIGPRIVATE::Save(const char* key, int number) {
  std::snprintf(value, sizeof value, "%d", number);
  Save(key, static_cast<const char*>(value));
}

void TLCONFIGPRIVATE::Save(const char* key, bool flag) {
  // Written as "true" or "false", which GetBool reads back as the same flag.
  Save(key, flag ? "true" : "false");
}

bool TLCONFIGPRIVATE::SetMeUp(const char* sectionName, void (*callback)(const char*, const char*)) {
  // Both checks come before SetSection, so a refused call leaves the selected section as it was.
  if (TL_NULL_TEXT(sectionName, "[TL Config] NULL section refused by SetMeUp")) return false;
  if (!callback) {
    TL_REPORT(1, "callback == NULL", "[TL Config] NULL callback refused by SetMeUp");
    return false;
  }
  TLConfig->SetSection(sectionName);
  platform::GetProfileString(section, nullptr, "", keyList, sizeof keyList, FileToRead().c_str());
  // The null key fills keyList with the names, each ended by a zero byte, with an empty name
  // ending the list; GetChar reuses the value buffer on each key, so a value lasts only for its
  // callback.
  for (const char* key = keyList; *key; key += std::strlen(key) + 1)
    callback(key, GetChar(key, "Uninitilized"));
  return true;
}

void TLConfigUseFiles(const char* shipped, const char* user) {
  // Only the names change; the next read or write uses them.
  shippedFile = shipped;
  userFile = user;
}

void TLCONFIGPRIVATE::SetSection(const char* sectionName) {
  if (TL_NULL_TEXT(sectionName, "[TL Config] NULL section refused by SetSection")) return;
  // Copied and cut to 259 characters to fit the buffer.
  std::snprintf(section, sizeof section, "%s", sectionName);
  sectionSet = true;
}
