// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Starting another program in place of this one.
#pragma once
#include <string>
#include <vector>

namespace platform {

// Replaces this process by the program at path, given the arguments after its name. Returns only
// when it could not, with the reason.
std::string RunInstead(const std::string& path, const std::vector<std::string>& arguments);

}  // namespace platform
