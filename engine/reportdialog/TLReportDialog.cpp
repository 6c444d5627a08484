// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/reportdialog/TLReportDialog.h"

#include "engine/common/TLLibraryMain.h"
#include "engine/report/TLReportDesktop.h"
#include "platform/dialog/dialog.h"

namespace {

class GtkDesktop final : public TLREPORTDESKTOP {
 public:
  void Beep(int) override { platform::Beep(); }
  bool CanShowDialog() override { return platform::DesktopAvailable(); }
  std::vector<std::string> CallStack() override { return platform::CallStack(); }
  int ShowDialog(const platform::ReportDialogContent& content, platform::ReportDialogOwner& owner) override {
    return platform::ShowReportDialog(content, owner);
  }
};

GtkDesktop desktop;

// TLReport outlives this library: it must not reach the desktop once the library is gone.
void ForgetDesktop() { TLReportUseDesktop(nullptr); }

}  // namespace

__attribute__((constructor)) static void Attach() { TLLibraryAttach("TLReportDialog"); }
__attribute__((destructor)) static void Detach() { TLLibraryDetach("TLReportDialog", ForgetDesktop); }

void TLReportShowDialogs() { TLReportUseDesktop(&desktop); }
