// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The folders of the running program: where it reads the files it ships and where its user's
// files go (the rules are in platform/folders/folders.h). A program names its folders once, at
// the start of main: TLUseFolders("cantovar"). Until then the current folder serves as all of
// them, as a portable folder.
#pragma once
#include <string>

#include "platform/folders/folders.h"

// Finds the folders of this program under that name and uses them (see TLSetFolders).
void TLUseFolders(const char* name);
// Uses these folders from now on; the configuration store and the report dialog take their
// TLConfig.ini from them.
void TLSetFolders(const platform::Folders& folders);

// A shipped file by its path under the shipped folder ("images/lock.tga").
std::string TLShippedFile(const std::string& path);
// The user's data file name: where the program writes it.
std::string TLUserDataFile(const std::string& name);
// Where the data file name is read: the user's data folder when the file is there, else the
// shipped data/ folder.
std::string TLFindDataFile(const std::string& name);

// Where the user's pictures of the program go (screenshots).
std::string TLPicturesFolder();

// The folders in use, one line each, for a program's help text: "Shipped files: ...", "Your
// files: ...", "Your settings: ..." (the configuration file).
std::string TLDescribeFolders();
