// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/report/ReportDialog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/report/TLReportDesktop.h"
#include "engine/report/TLReportTesting.h"
#include "platform/dialog/dialog.h"
#include "platform/folders/folders.h"
#include "platform/profile/profile.h"

namespace {

TLReportScriptedDialog scriptedDialog;
TLREPORTDESKTOP* desktop = nullptr;

// The dialog's texts are made in a buffer of 1024 characters: longer ones are cut.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return text;
}

const char* Text(const char* text) { return text ? text : ""; }

// Every byte but letters, digits and "-._~@" is escaped, so that no text can end the field it is
// in or add fields to the link.
std::string PercentEncode(const std::string& text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : platform::ToUtf8(text)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("-._~@", c)) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += digits[c >> 4];
      encoded += digits[c & 15];
    }
  }
  return encoded;
}

// The configuration files (see TLReportUseConfigFiles).
std::string shippedConfig = "./TLConfig.ini", userConfig = "./TLConfig.ini";

// Where "Send Error by Email" sends reports: key MailAddress of section TLReport in the
// configuration file; without one the mail program opens with no recipient.
std::string MailAddress() {
  char address[256];
  platform::GetProfileString("TLReport", "MailAddress", "", address, sizeof address,
                             platform::FileToRead(userConfig, shippedConfig).c_str());
  return address;
}

// The caller's stack, starting at the report site; empty without a desktop.
std::vector<std::string> ReportSiteStack() {
  if (!desktop) return {};
  std::vector<std::string> rows = desktop->CallStack();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].rfind("TLREPORT::Process(", 0) == 0) return {rows.begin() + i + 1, rows.end()};
  return rows;
}

// The dialog's logic: what it shows of the current report and what its controls do.
class ReportDialog final : public platform::ReportDialogOwner {
 public:
  ReportDialog(const TLREPORT& report, TLTemplateList<TLREPORT>* ignoreList)
      : report(report), ignoreList(ignoreList) {}

  platform::ReportDialogContent Content() const {
    platform::ReportDialogContent content;
    content.colour = report.level >= 0 && report.level <= 2 ? report.level : 2;
    content.levelName = ReportLevelName(report.level);
    content.message = Text(report.message);
    content.test = Format("Test: %s", Text(report.condition));
    content.file = Format("File: %s", Text(report.file));
    content.line = Format("Line: %d", report.line);
    content.ignoreAllGreen = TLREPORT::IgnoreAllGreen;
    content.ignoreAllYellow = TLREPORT::IgnoreAllYellow;
    content.ignoreList = IgnoreListRows();
    content.callStack = ReportSiteStack();
    return content;
  }

  void ToggleIgnoreAllGreen() override { TLREPORT::IgnoreAllGreen = !TLREPORT::IgnoreAllGreen; }
  void ToggleIgnoreAllYellow() override { TLREPORT::IgnoreAllYellow = !TLREPORT::IgnoreAllYellow; }

  std::vector<std::string> ReEnableIgnored(int row) override {
    if (ignoreList && row >= 0 && row < ignoreList->Count) {
      auto* node = ignoreList->GetNext(nullptr);
      while (row-- > 0) node = ignoreList->GetNext(node);
      TLREPORT* site = node->object;
      site->ignored = false;
      ignoreList->Remove(site);
    }
    return IgnoreListRows();
  }

  std::string ClipboardText() override {
    return Format("[%s] Condition: %s\n%s(%d): %s", ReportLevelName(report.level), Text(report.condition),
                  Text(report.file), report.line, Text(report.message));
  }

  std::string MailLink() override {
    std::string subject = Format("TLREPORT [%s]", ReportLevelName(report.level));
    std::string body = Format("Condition: %s\n\n%s(%d): %s", Text(report.condition), Text(report.file),
                              report.line, Text(report.message));
    return "mailto:" + PercentEncode(MailAddress()) + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
  }

 private:
  std::vector<std::string> IgnoreListRows() const {
    std::vector<std::string> rows;
    if (!ignoreList) return rows;
    for (auto* node = ignoreList->GetNext(nullptr); node; node = ignoreList->GetNext(node))
      rows.push_back(Format("%s: \t%d", Text(node->object->file), node->object->line));
    return rows;
  }

  const TLREPORT& report;
  TLTemplateList<TLREPORT>* ignoreList;
};

}  // namespace

const char* ReportLevelName(int level) {
  switch (level) {
    case 0: return "Warning";
    case 1: return "Error";
    case 2: return "Fatal Error";
    default: return "Priority";  // what the dialog shows before it knows a level
  }
}

int ShowReportDialog(const TLREPORT& report, TLTemplateList<TLREPORT>* ignoreList) {
  if (!scriptedDialog && !(desktop && desktop->CanShowDialog())) return platform::kReportNotShown;
  ReportDialog dialog(report, ignoreList);
  platform::ReportDialogContent content = dialog.Content();
  if (scriptedDialog) return scriptedDialog(content, dialog);
  return desktop->ShowDialog(content, dialog);
}

void ReportBeep(int level) {
  if (desktop) desktop->Beep(level);
}

void TLReportUseDesktop(TLREPORTDESKTOP* newDesktop) { desktop = newDesktop; }

void TLReportSetScriptedDialog(TLReportScriptedDialog dialog) { scriptedDialog = std::move(dialog); }

void TLReportUseConfigFiles(const char* shippedFile, const char* userFile) {
  shippedConfig = shippedFile;
  userConfig = userFile;
}
