// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The store behind TLConfig (private to the library).
#pragma once
#include "engine/config/TLConfig.h"

// Each Get and Save reads or writes the section selected last; the buffers below are reused by
// every call.
class TLCONFIGPRIVATE : public TLCONFIG {
 public:
  bool GetBool(const char* key, bool defaultValue) override;
  int GetLong(const char* key, int defaultValue) override;
  float GetFloat(const char* key, float defaultValue) override;
  char* GetChar(const char* key, const char* defaultValue) override;
  void Save(const char* key, const char* value) override;
  void Save(const char* key, float value) override;
  void Save(const char* key, int value) override;
  void Save(const char* key, bool value) override;
  bool SetMeUp(const char* section, void (*callback)(const char* key, const char* value)) override;
  void SetSection(const char* section) override;

 private:
  void CheckSection();

  // Text of the last Get or formatted number, returned by GetChar.
  char value[1024] = {};
  // Key names of a section, filled by SetMeUp.
  char keyList[1024] = {};
  // False until a SetSection succeeds.
  bool sectionSet = false;
  char section[260] = {};
};
