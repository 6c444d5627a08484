// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What the dialog needs of the desktop services beside the public ones (private to the module).
#pragma once

namespace platform {

// Hands the text this process put on the clipboard to the desktop's clipboard manager, if there
// is one, so that it stays available once the dialog no longer serves it.
void KeepClipboard();

}  // namespace platform
