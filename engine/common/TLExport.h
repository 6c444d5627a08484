// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Marks what a library exports; everything else in a library stays hidden.
#pragma once
#define TL_API __attribute__((visibility("default")))
