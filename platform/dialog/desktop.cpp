// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The bell, the clipboard and opening links, through GTK on the display the process was given.
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

#include "platform/dialog/desktop.h"
#include "platform/dialog/dialog.h"

namespace platform {

bool DesktopAvailable() {
  const char* noDialog = std::getenv("TESSALOOM_NO_DIALOG");
  if (noDialog && std::strcmp(noDialog, "1") == 0) return false;
  static const bool started = [] {
    // The engine reads numbers with the C library: keep the "C" locale that GTK would replace.
    gtk_disable_setlocale();
    return gtk_init_check(nullptr, nullptr) != FALSE;
  }();
  return started;
}

void Beep() {
  if (!DesktopAvailable()) return;
  gdk_display_beep(gdk_display_get_default());
  gdk_display_flush(gdk_display_get_default());
}

bool SetClipboardText(const std::string& text) {
  if (!DesktopAvailable()) return false;
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(clipboard, ToUtf8(text).c_str(), -1);
  // Lets a clipboard manager keep the text once nobody serves it from this process.
  gtk_clipboard_set_can_store(clipboard, nullptr, 0);
  return true;
}

void KeepClipboard() { gtk_clipboard_store(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)); }

bool OpenUri(const std::string& uri) {
  if (!DesktopAvailable()) return false;
  GdkAppLaunchContext* context = gdk_display_get_app_launch_context(gdk_display_get_default());
  GError* error = nullptr;
  bool opened = g_app_info_launch_default_for_uri(uri.c_str(), G_APP_LAUNCH_CONTEXT(context), &error);
  if (error) g_error_free(error);
  g_object_unref(context);
  return opened;
}

}  // namespace platform
