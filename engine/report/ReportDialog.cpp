#include "engine/report/ReportDialog.h"

// No dialog can be shown yet: every report that reaches the dialog counts as skipped.
int ShowReportDialog(const TLREPORT&, TLTemplateList<TLREPORT>*) { return 0; }

void ReportBeep(int) {}
