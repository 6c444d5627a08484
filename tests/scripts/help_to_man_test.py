#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""scripts/help-to-man.py on the help of a stand-in program: the options of its usage line with
what its help says of them, its configuration keys as a list, texts that roff would misread
escaped, the lines about the copy's own folders left out; an option the help does not explain
stops it."""
import gzip
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "help-to-man.py")
TEMPLATE = ".TH T 6 \"@DATE@\" \"T @VERSION@\"\n.SH SYNOPSIS\n@SYNOPSIS@\n.SH OPTIONS\n@OPTIONS@\n" \
           ".SH CONFIGURATION\n@CONFIGURATION@\n"
HELP = """usage: Tool [-h | --help] [--version] [--record FILE | --replay FILE [--fast]] [--quiet]
Tool plays. --record FILE keeps the input in FILE; --replay FILE plays it again (--fast: at full
speed). --quiet says nothing.

The configuration file, TLConfig.ini, holds lines. Section [Main]:
  Name             the window's title, a\\b (Tool)
  Size             .5 to 2
Section [Other]:
  'Quoted          starts with a quote

Shipped files: /home/someone/build/run
Your files: /home/someone/build/run/data
"""


class HelpToMan(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def page(self, help_text):
        folder = self.folder.name
        with open(os.path.join(folder, "help.txt"), "w") as f:
            f.write(help_text)
        with open(os.path.join(folder, "t.6.in"), "w") as f:
            f.write(TEMPLATE)
        result = subprocess.run([sys.executable, SCRIPT, os.path.join(folder, "t.6.in"), os.path.join(folder, "t.6.gz"),
                                 "1.2.3", "2026-12-14", "--", "cat", os.path.join(folder, "help.txt")],
                                capture_output=True, text=True)
        if result.returncode != 0:
            return None, result.stderr
        with gzip.open(os.path.join(folder, "t.6.gz"), "rt") as f:
            return f.read(), ""

    def test_options_keys_and_escapes(self):
        page, _ = self.page(HELP)
        self.assertIn('.TH T 6 "2026-12-14" "T 1.2.3"', page)
        self.assertIn("\\fBTool\\fR [\\fB\\-h\\fR | \\fB\\-\\-help\\fR]", page)
        for item, meaning in [("\\fB\\-h\\fR, \\fB\\-\\-help\\fR", "prints the program's help, then exits"),
                              ("\\fB\\-\\-version\\fR", "prints the program's name and version, then exits"),
                              ("\\fB\\-\\-record\\fR \\fIFILE\\fR", "keeps the input in FILE"),
                              ("\\fB\\-\\-replay\\fR \\fIFILE\\fR", "plays it again"),
                              ("\\fB\\-\\-fast\\fR", "at full speed"),
                              ("\\fB\\-\\-quiet\\fR", "says nothing")]:
            self.assertIn(".TP\n" + item + "\n" + meaning + "\n", page)
        self.assertIn(".TP\n\\fBName\\fR\nthe window's title, a\\eb (Tool)\n", page)
        self.assertIn(".TP\n\\fBSize\\fR\n\\&.5 to 2\n", page)
        self.assertIn(".TP\n\\fB\\&'Quoted\\fR\nstarts with a quote", page)
        self.assertIn(".PP\nSection [Other]:\n", page)
        self.assertNotIn("someone", page)

    def test_an_option_the_help_does_not_explain_stops_it(self):
        page, error = self.page(HELP.replace(" --quiet says nothing.", ""))
        self.assertIsNone(page)
        self.assertIn("--quiet", error)

    def test_a_help_without_configuration_says_so(self):
        page, _ = self.page("usage: Tool in out\nTurns in into out.\n")
        self.assertIn(".SH CONFIGURATION\nThe program reads no configuration file.\n", page)
        self.assertIn("\\fBTool\\fR \\fIin\\fR \\fIout\\fR", page)


if __name__ == "__main__":
    unittest.main()
