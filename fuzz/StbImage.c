// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// stb_image built into the picture fuzzer, so that its branches guide the fuzzer: the functions
// defined here stand in for those of the system's library.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
