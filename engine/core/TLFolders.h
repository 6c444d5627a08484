// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The folders of the running program: where it reads the files it ships and where its user's
// files go (the rules are in platform/folders/folders.h). A program names its folders once, at
// the start of main: TLUseFolders("cantovar"). Until then the current folder serves as all of
// them, as a portable folder.
#pragma once
#include <string>
#include <system_error>

#include "platform/folders/folders.h"

// Finds the folders of this program under that name and uses them (see TLSetFolders). False, after
// one line on standard error naming what is missing (a home folder), when they cannot be found:
// the program then ends.
bool TLUseFolders(const char* name);
// Uses these folders from now on; the configuration store and the report dialog take their
// TLConfig.ini from them.
void TLSetFolders(const platform::Folders& folders);
// From now on the user's files are written to folder, the user's own folders left as they are: a
// replayed run's saved games, settings, screenshots and traces. Reads look in folder first, then
// where they looked before.
void TLWriteInto(const std::string& folder);

// A shipped file by its path under the shipped folder ("images/lock.tga").
std::string TLShippedFile(const std::string& path);
// The user's data file name: where the program writes it.
std::string TLUserDataFile(const std::string& name);
// Where the data file name is read: the user's data folder when the file is there, else the
// shipped data/ folder. While a recorded or replayed run starts, the file joins the journal's
// fingerprint of the run's data (TLJournalDataFile).
std::string TLFindDataFile(const std::string& name);
// The configuration file that reads take.
std::string TLSettingsFile();

// Where the user's pictures of the program go (screenshots); "" when there is no such folder.
std::string TLPicturesFolder();

// Writes a user's file whole or not at all (platform/files/files.h): the old file stays whole when
// the new one cannot be written, and the error says why.
std::error_code TLWriteFile(const std::string& path, const std::string& bytes);

// The folders in use, one line each, for a program's help text: "Shipped files: ...", "Your
// files: ...", "Your settings: ..." (the configuration file).
std::string TLDescribeFolders();
