#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Shows the real report dialog of a small program on the X display and answers it with keys:
# "Continue", then "Ignore And Continue" (the site is quiet after that); for the following warning
# it copies the report to the clipboard, sends it by mail to a stand-in mail program that is the
# desktop's default for mailto links, and ends the program with "Exit Program".
set -u
program=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/common.sh"
printf '[TLReport]\nMailAddress=dev@example.org\n' > TLConfig.ini

mkdir -p config data/applications
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
printf '[Default Applications]\nx-scheme-handler/mailto=test-mail.desktop\n' > config/mimeapps.list
printf '[Desktop Entry]\nType=Application\nName=Test Mail\nExec=%s/mail.sh %%u\nMimeType=x-scheme-handler/mailto;\n' \
  "$work" > data/applications/test-mail.desktop
printf '#!/bin/sh\nprintf "%%s" "$1" > "%s/mail.txt"\n' "$work" > mail.sh
chmod +x mail.sh

fail() { echo "FAIL: $*"; echo "--- debug output:"; cat err.txt; exit 1; }

reports_written() { [ "$(complete_lines err.txt | grep -c '): \[Test\]')" -ge "$1" ]; }

title='TESSALOOM - TLReport - REPORT ERROR'

# Waits for the n-th report line on the debug output, then for its dialog: a window other than the
# dialog answered before, which the display may not have taken away yet.
window=
dialog() {
  wait_until reports_written "$1" || fail "no report line $1"
  wait_until window_shown "$title" "$window" || fail "no report dialog for report $1"
}

# Presses a key in the dialog.
press() { xdotool windowfocus --sync "$window" && xdotool key "$1"; }

prints_expected() { actual=$("$@" 2>/dev/null) && [ "$actual" = "$expected" ]; }

# Waits until the command prints the expected text.
expect_output() {  # description, expected, command...
  local description=$1 expected=$2 actual=
  shift 2
  wait_until prints_expected "$@" || fail "$description: expected '$expected', got '$actual'"
}

env -u TESSALOOM_NO_DIALOG "$program" 2> err.txt &
pid=$!

dialog 1 && press alt+c    # Continue
dialog 2 && press Return   # the default button: Ignore And Continue
dialog 3
[ "$(grep -c '): \[Test\] the same site again$' err.txt)" = 2 ] || fail "the ignored site showed its dialog again"
line=$(sed -n 's/^tests\/program\/ReportDialogProgram.cpp(\([0-9]*\)): \[Test\] #1.*/\1/p' err.txt)
[ -n "$line" ] || fail "no report line for the warning"

press alt+l                # Copy Error To Clipboard
expect_output "clipboard" \
  "$(printf '[Warning] Condition: a & b == c?\ntests/program/ReportDialogProgram.cpp(%s): [Test] #1 & 100%% sure?cc=someone@example.org' "$line")" \
  xclip -o -selection clipboard

press alt+s                # Send Error by Email
expect_output "mail link" \
  "mailto:dev@example.org?subject=TLREPORT%20%5BWarning%5D&body=Condition%3A%20a%20%26%20b%20%3D%3D%20c%3F%0A%0Atests%2Fprogram%2FReportDialogProgram.cpp%28$line%29%3A%20%5BTest%5D%20%231%20%26%20100%25%20sure%3Fcc%3Dsomeone@example.org" \
  cat mail.txt

wait_until window_shown "$title" || fail "the dialog closed after copying or mailing"
press alt+x                # Exit Program
wait_for_exit "Exit Program" 1
[ "$(grep "^Viz " err.txt | tail -n 1)" = "Viz TLReport Closed Normally" ] || fail "the library did not close normally"
echo "report dialog test passed"
