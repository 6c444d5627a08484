// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLConfig: the configuration store, backed by an ini file TLConfig.ini (see TLConfigUseFiles).
//
// The library creates one store when it is loaded and publishes it as TLConfig. Select a section
// with SetSection first; every Get and Save then reads or writes that section of the file, on
// every call (nothing is cached). Booleans are stored as "true"/"false", longs as "%d", floats as
// "%.5f". SetMeUp walks the keys of a section in file order and hands each key and value to a
// callback.
//
// A null key or section is reported and refused: a Get gives its default, a Save writes nothing,
// SetSection keeps the section it had, SetMeUp (also with a null callback) gives false. A Save
// that the file could not give back as written (a value with a line break or longer than 1023
// characters, a key with '=' ...) is reported and writes nothing. The file is replaced in one
// step: a Save that cannot be written is reported and leaves the file as it was.
#pragma once
#include "engine/common/TLExport.h"

class TL_API TLCONFIG {
 public:
  TLCONFIG() = default;
  TLCONFIG(const TLCONFIG&) = default;
  TLCONFIG& operator=(const TLCONFIG&) = default;
  virtual ~TLCONFIG();

  // False for "0", "no" and "false" (any case), true for any other text, default when missing.
  virtual bool GetBool(const char* key, bool defaultValue);
  // The value's leading decimal integer, default when missing.
  virtual int GetLong(const char* key, int defaultValue);
  virtual float GetFloat(const char* key, float defaultValue);
  // The value (at most 1023 characters) in the store's own buffer, valid until the next call.
  virtual char* GetChar(const char* key, const char* defaultValue);
  // A null value deletes the key.
  virtual void Save(const char* key, const char* value);
  virtual void Save(const char* key, float value);
  virtual void Save(const char* key, int value);
  virtual void Save(const char* key, bool value);
  // Selects section, then calls callback(key, value) for each of its keys in file order; the
  // value is only valid during the call. Returns true.
  virtual bool SetMeUp(const char* section, void (*callback)(const char* key, const char* value));
  virtual void SetSection(const char* section);
};

// The store, from the library's load to its unload.
extern TL_API TLCONFIG* TLConfig;

// The files behind the store: reads take userFile when it exists, else shippedFile; writes go to
// userFile, which the first write makes from shippedFile's lines with the key written (and its
// folder with it). Until this is called both are "./TLConfig.ini", in the current folder.
TL_API void TLConfigUseFiles(const char* shippedFile, const char* userFile);
