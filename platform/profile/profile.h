// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Reading and writing "key=value" lines in the sections of an ini file, with the rules of the
// classic profile functions: section and key names match without regard to case, spaces around
// names and values are dropped, a value in quotes loses them, lines starting with ';' are
// comments, the first of duplicate sections or keys wins, a line ends at a zero byte, and the
// whole file is read again on every call (a missing file reads as empty).
#pragma once
#include <cstddef>
#include <system_error>

namespace platform {

// Copies the value of key in section into buffer (size bytes, always terminated; a longer value
// is cut) and returns the number of characters copied. When the file, section or key is missing
// (or the section is null) the default is copied instead; a null default reads as "".
// With key == nullptr the buffer receives the names of the section's keys in file order, each
// ended by a zero, the list ended by one more zero; when they do not fit, the last name is cut
// and followed by two zeros.
std::size_t GetProfileString(const char* section, const char* key, const char* defaultValue,
                             char* buffer, std::size_t size, const char* file);

// The leading decimal integer of the key's value (sign allowed, 0 when there is none); the
// default when the key is missing (or null) or its value is empty.
int GetProfileInt(const char* section, const char* key, int defaultValue, const char* file);

// Sets key to value in section, creating the file (and its folder), the section or the key as
// needed; other lines are kept as they are. While the file does not exist, its other lines are
// taken from baseFile when one is given (the shipped file a user's file starts as). A value with
// blanks at its ends, or in a pair of quotes, is written in quotes so that it reads back as given.
// A null value deletes the key. The file is replaced in one step (see platform/files), so a failed
// write loses nothing; the error says why it failed, invalid_argument when a text cannot be held
// (see below), and nothing is written then.
std::error_code WriteProfileString(const char* section, const char* key, const char* value, const char* file,
                                   const char* baseFile = nullptr);

// Whether a text can be written so that it reads back as given and changes no other key: no
// line break in any of them; names without blanks at their ends; a section without ']'; a key not
// empty, without '=', not starting with ';' or '['. A null text cannot be held.
bool CanHoldSection(const char* section);
bool CanHoldKey(const char* key);
bool CanHoldValue(const char* value);

}  // namespace platform
