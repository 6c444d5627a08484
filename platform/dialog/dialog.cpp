// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The report dialog: a modal GTK dialog built in code, its level colour and decoration drawn.
#include <gtk/gtk.h>

#include "platform/dialog/desktop.h"
#include "platform/dialog/dialog.h"

namespace platform {

namespace {

// Shared by every signal handler of one dialog. It lives on ShowReportDialog's stack, which holds
// because gtk_dialog_run does not return until a response and the dialog is destroyed before the
// state goes away. ignoreRows is the ignore list's store, kept here so ReEnable can refill it in
// place.
struct DialogState {
  ReportDialogOwner& owner;
  GtkListStore* ignoreRows;
};

// Replaces the store's rows with rows, each turned to UTF-8 for GTK and put in column 0, the one
// column the views show; position -1 appends, so the given order is kept.
void FillRows(GtkListStore* store, const std::vector<std::string>& rows) {
  gtk_list_store_clear(store);
  for (const std::string& row : rows)
    gtk_list_store_insert_with_values(store, nullptr, -1, 0, ToUtf8(row).c_str(), -1);
}

// A bordered list of text rows that scrolls; the caller keeps the store.
GtkWidget* RowList(GtkListStore* store, GtkWidget** view) {
  *view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
  // Each list has one untitled column, so no header row is shown.
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(*view), FALSE);
  // Column 0 of the store is shown as plain text; nullptr ends the attribute list.
  gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(*view), -1, nullptr,
                                              gtk_cell_renderer_text_new(), "text", 0, nullptr);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
  // Scroll bars appear only when rows or text outgrow the space; vexpand lets the list take the
  // height its box grants.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_widget_set_vexpand(scrolled, TRUE);
  gtk_container_add(GTK_CONTAINER(scrolled), *view);
  return scrolled;
}

// A single-line field the user can select and copy from but not change; the text is converted to
// UTF-8 first.
GtkWidget* ReadOnlyField(const std::string& text) {
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), ToUtf8(text).c_str());
  gtk_editable_set_editable(GTK_EDITABLE(entry), FALSE);
  gtk_widget_set_hexpand(entry, TRUE);
  return entry;
}

GtkWidget* Label(const char* text) {
  GtkWidget* label = gtk_label_new(text);
  // Left-aligned, since GTK otherwise centres a label's text in its space.
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  return label;
}

GtkWidget* Row(int spacing) { return gtk_box_new(GTK_ORIENTATION_HORIZONTAL, spacing); }

// With expand true the child's slot both grows and is filled; false keeps the child at its natural
// size.
void Pack(GtkWidget* box, GtkWidget* child, bool expand = false) {
  gtk_box_pack_start(GTK_BOX(box), child, expand, expand, 0);
}

// The level's colour as a lamp: green, yellow or red.
gboolean DrawLevelColour(GtkWidget* widget, cairo_t* cairo, gpointer colour) {
  // Indexed by the colour number; Header clamps that number to 0..2 before passing it, so the
  // index stays in range.
  static const double rgb[3][3] = {{0.1, 0.75, 0.1}, {0.95, 0.85, 0.05}, {0.85, 0.1, 0.1}};
  const double* c = rgb[GPOINTER_TO_INT(colour)];
  // The circle fits the smaller side: for the 16 by 16 lamp, size is 16, centre (8, 8) and radius
  // 7, which leaves room for the one-pixel outline inside the area.
  double size = MIN(gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
  cairo_arc(cairo, size / 2, size / 2, size / 2 - 1, 0, 2 * G_PI);
  cairo_set_source_rgb(cairo, c[0], c[1], c[2]);
  // fill_preserve keeps the arc as the current path, so the dark outline is stroked on the same
  // circle.
  cairo_fill_preserve(cairo);
  cairo_set_source_rgb(cairo, 0.2, 0.2, 0.2);
  cairo_set_line_width(cairo, 1);
  cairo_stroke(cairo);
  // FALSE lets other draw handlers run after this one.
  return FALSE;
}

// The grey panel at the dialog's top-left corner: a vertical gradient with a bevelled edge.
gboolean DrawDecoration(GtkWidget* widget, cairo_t* cairo, gpointer) {
  double width = gtk_widget_get_allocated_width(widget), height = gtk_widget_get_allocated_height(widget);
  // Light grey at the top to darker grey at the bottom, over the whole height.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.85, 0.85, 0.85);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.5, 0.5, 0.5);
  cairo_rectangle(cairo, 0, 0, width, height);
  cairo_set_source(cairo, gradient);
  cairo_fill(cairo);
  cairo_pattern_destroy(gradient);
  // The bevel is made of two-pixel lines, light along the left and top edges and dark along the
  // right and bottom, so the panel looks raised.
  cairo_set_line_width(cairo, 2);
  cairo_set_source_rgb(cairo, 0.95, 0.95, 0.95);
  cairo_move_to(cairo, 1, height);
  cairo_line_to(cairo, 1, 1);
  cairo_line_to(cairo, width, 1);
  cairo_stroke(cairo);
  cairo_set_source_rgb(cairo, 0.35, 0.35, 0.35);
  cairo_move_to(cairo, width - 1, 0);
  cairo_line_to(cairo, width - 1, height - 1);
  cairo_line_to(cairo, 0, height - 1);
  cairo_stroke(cairo);
  return FALSE;
}

// A drawing area with a fixed requested size, kept at the top of its row so it does not stretch
// vertically; draw gets data each time the area paints.
GtkWidget* Picture(int width, int height, GCallback draw, gpointer data) {
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_set_size_request(area, width, height);
  gtk_widget_set_valign(area, GTK_ALIGN_START);
  g_signal_connect(area, "draw", draw, data);
  return area;
}

// Each check box only tells the owner; the box's own state is kept by GTK and never read back.
void ToggleGreen(GtkToggleButton*, gpointer state) {
  static_cast<DialogState*>(state)->owner.ToggleIgnoreAllGreen();
}

void ToggleYellow(GtkToggleButton*, gpointer state) {
  static_cast<DialogState*>(state)->owner.ToggleIgnoreAllYellow();
}

// The initial state is set before the handler is connected, so setting it does not call the owner.
GtkWidget* CheckBox(const char* text, bool checked, GCallback toggled, DialogState* state) {
  GtkWidget* box = gtk_check_button_new_with_mnemonic(text);
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box), checked);
  g_signal_connect(box, "toggled", toggled, state);
  return box;
}

void CopyToClipboard(GtkButton*, gpointer state) {
  SetClipboardText(static_cast<DialogState*>(state)->owner.ClipboardText());
}

// The link comes from the owner; whether OpenUri could open it is not reported.
void SendByEmail(GtkButton*, gpointer state) { OpenUri(static_cast<DialogState*>(state)->owner.MailLink()); }

// A mnemonic label: the letter after the underscore gives an Alt shortcut.
GtkWidget* Button(const char* text, GCallback clicked, DialogState* state) {
  GtkWidget* button = gtk_button_new_with_mnemonic(text);
  g_signal_connect(button, "clicked", clicked, state);
  return button;
}

// A double click (or Enter) on a row of the ignore list.
void ReEnable(GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*, gpointer data) {
  auto* state = static_cast<DialogState*>(data);
  // The row number is the path's first index, the position in the flat list; a path with no
  // indices gives -1. The owner's answer replaces the rows shown.
  int row = gtk_tree_path_get_depth(path) > 0 ? gtk_tree_path_get_indices(path)[0] : -1;
  FillRows(state->ignoreRows, state->owner.ReEnableIgnored(row));
}

// Only the four buttons end the dialog: Escape does not.
void KeepOpen(GtkDialog* dialog, gpointer) { g_signal_stop_emission_by_name(dialog, "close"); }

// Level, message and condition beside the decoration.
GtkWidget* Header(const ReportDialogContent& content, DialogState* state) {
  // First line: the lamp, the level's name taking the spare width, then the two check boxes at the
  // right.
  GtkWidget* level = Row(6);
  Pack(level, Picture(16, 16, G_CALLBACK(DrawLevelColour), GINT_TO_POINTER(CLAMP(content.colour, 0, 2))));
  Pack(level, Label(content.levelName.c_str()), true);
  Pack(level, CheckBox("Ignore All _Green Errors", content.ignoreAllGreen, G_CALLBACK(ToggleGreen), state));
  Pack(level, CheckBox("Ignore All _Yellow Errors", content.ignoreAllYellow, G_CALLBACK(ToggleYellow), state));

  GtkWidget* texts = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  Pack(texts, level);
  Pack(texts, ReadOnlyField(content.message));
  Pack(texts, ReadOnlyField(content.test));

  GtkWidget* header = Row(8);
  // The 44 by 86 decoration sits beside the level line and the read-only message and test fields.
  Pack(header, Picture(44, 86, G_CALLBACK(DrawDecoration), nullptr));
  Pack(header, texts, true);
  return header;
}

GtkWidget* FileAndLine(const ReportDialogContent& content) {
  GtkWidget* row = Row(6);
  Pack(row, ReadOnlyField(content.file), true);
  GtkWidget* line = ReadOnlyField(content.line);
  // The line field takes no spare width and is 12 characters wide, so the file name field gets the
  // rest.
  gtk_widget_set_hexpand(line, FALSE);
  gtk_entry_set_width_chars(GTK_ENTRY(line), 12);
  Pack(row, line);
  return row;
}

GtkWidget* IgnoreList(const ReportDialogContent& content, DialogState* state) {
  GtkWidget* labelRow = Row(6);
  Pack(labelRow, Label("Ignore List - Double click to remove from list"), true);
  Pack(labelRow, Button("Copy Error To C_lipboard", G_CALLBACK(CopyToClipboard), state));
  Pack(labelRow, Button("_Send Error by Email", G_CALLBACK(SendByEmail), state));

  GtkWidget* view = nullptr;
  // The view shares the state's store, so when ReEnable refills it the list on screen changes too.
  GtkWidget* list = RowList(state->ignoreRows, &view);
  FillRows(state->ignoreRows, content.ignoreList);
  // row-activated comes from a double click or Enter on a row.
  g_signal_connect(view, "row-activated", G_CALLBACK(ReEnable), state);

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  Pack(box, labelRow);
  Pack(box, list, true);
  return box;
}

GtkWidget* CallStackList(const ReportDialogContent& content) {
  // One string column, matching column 0 that FillRows writes and RowList shows.
  GtkListStore* rows = gtk_list_store_new(1, G_TYPE_STRING);
  FillRows(rows, content.callStack);
  GtkWidget* view = nullptr;
  GtkWidget* list = RowList(rows, &view);
  g_object_unref(rows);  // the view keeps it

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  Pack(box, Label("Call statck (works only if your code has debug info)"));
  Pack(box, list, true);
  return box;
}

GtkWidget* BuildDialog(const ReportDialogContent& content, DialogState* state) {
  GtkWidget* dialog = gtk_dialog_new();
  gtk_window_set_title(GTK_WINDOW(dialog), "TESSALOOM - TLReport - REPORT ERROR");
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_default_size(GTK_WINDOW(dialog), 760, 560);
  // North-west gravity makes the move to 0, 0 put the window's outer top-left corner at the
  // screen's corner.
  gtk_window_set_gravity(GTK_WINDOW(dialog), GDK_GRAVITY_NORTH_WEST);
  gtk_window_move(GTK_WINDOW(dialog), 0, 0);
  // On a GtkDialog, Escape emits close; KeepOpen stops that signal so the dialog stays open.
  g_signal_connect(dialog, "close", G_CALLBACK(KeepOpen), nullptr);

  GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  gtk_container_set_border_width(GTK_CONTAINER(area), 8);
  gtk_box_set_spacing(GTK_BOX(area), 8);
  Pack(area, Header(content, state));
  Pack(area, FileAndLine(content));
  // Both lists are packed to expand, so they share the extra height; the header and the file row
  // keep their natural heights.
  Pack(area, IgnoreList(content, state), true);
  Pack(area, CallStackList(content), true);

  // Each button's response id is its ReportDialogResult code, which gtk_dialog_run returns when
  // that button is pressed.
  gtk_dialog_add_button(GTK_DIALOG(dialog), "E_xit Program", kReportExitProgram);
  gtk_dialog_add_button(GTK_DIALOG(dialog), "_Debug", kReportDebug);
  gtk_dialog_add_button(GTK_DIALOG(dialog), "_Continue", kReportContinue);
  GtkWidget* ignore = gtk_dialog_add_button(GTK_DIALOG(dialog), "_Ignore And Continue", kReportIgnoreAndContinue);
  // Ignore And Continue is the default response and is styled as the suggested action; focus
  // starts on it, so Enter or Space presses it.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), kReportIgnoreAndContinue);
  gtk_style_context_add_class(gtk_widget_get_style_context(ignore), "suggested-action");
  // Shows the content; gtk_dialog_add_button has already shown the buttons.
  gtk_widget_show_all(area);
  gtk_widget_grab_focus(ignore);
  return dialog;
}

// Lets the display see the window go before the caller carries on without a GTK loop.
void FinishPendingWork() {
  // Runs after the dialog is destroyed, so the events still pending for it are handled here before
  // control returns.
  KeepClipboard();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  // Sends to the display any requests still queued after the loop.
  gdk_display_flush(gdk_display_get_default());
}

}  // namespace

int ShowReportDialog(const ReportDialogContent& content, ReportDialogOwner& owner) {
  // With no display, or with dialogs turned off, nothing is built and the caller gets 0.
  if (!DesktopAvailable()) return kReportNotShown;
  // The ignore list's store is owned here and released only after the dialog is destroyed, since
  // the view and ReEnable use it until then.
  DialogState state{owner, gtk_list_store_new(1, G_TYPE_STRING)};
  GtkWidget* dialog = BuildDialog(content, &state);
  gtk_window_present(GTK_WINDOW(dialog));
  // Blocks in a nested loop until a button gives its response or the window is closed, which gives
  // GTK's negative delete-event response; any value outside 1..4 becomes kReportContinue.
  int response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  g_object_unref(state.ignoreRows);
  FinishPendingWork();
  // Closing the window is the only other way out: it continues.
  return response >= kReportDebug && response <= kReportExitProgram ? response : kReportContinue;
}

}  // namespace platform
