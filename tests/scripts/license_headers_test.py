#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""scripts/license-headers.py on a small tree of every kind of file: the two lines go in the
file's own comment, after a shebang or an XML declaration, only where they are missing; a second
run changes nothing; data files stay as they are; --check names what lacks them."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "license-headers.py")
COPYRIGHT = "SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors"
LICENCE = "SPDX-License-Identifier: Zlib"

# (file, what it holds before, what it holds after a run)
CASES = [
    ("a.cpp", "int x;\n", f"// {COPYRIGHT}\n// {LICENCE}\nint x;\n"),
    ("sub/CMakeLists.txt", "project(A)\n", f"# {COPYRIGHT}\n# {LICENCE}\nproject(A)\n"),
    ("run.sh", "#!/bin/bash\necho\n", f"#!/bin/bash\n# {COPYRIGHT}\n# {LICENCE}\necho\n"),
    ("tool", "#!/usr/bin/env python3\npass\n", f"#!/usr/bin/env python3\n# {COPYRIGHT}\n# {LICENCE}\npass\n"),
    ("TLConfig.ini", "[A]\nb=1\n", f"; {COPYRIGHT}\n; {LICENCE}\n[A]\nb=1\n"),
    ("m.xml", '<?xml version="1.0"?>\n<a/>\n', f'<?xml version="1.0"?>\n<!-- {COPYRIGHT} -->\n<!-- {LICENCE} -->\n<a/>\n'),
    ("p.6.in", ".TH P 6\n", f'.\\" {COPYRIGHT}\n.\\" {LICENCE}\n.TH P 6\n'),
    # Only the missing line is added; a file under other terms keeps them.
    ("half.h", f"// {LICENCE}\n#pragma once\n", f"// {COPYRIGHT}\n// {LICENCE}\n#pragma once\n"),
    ("own.xml", "<!-- SPDX-License-Identifier: FSFAP -->\n<a/>\n",
     f"<!-- {COPYRIGHT} -->\n<!-- SPDX-License-Identifier: FSFAP -->\n<a/>\n"),
    # A mention of the lines further down is not a licence header.
    ("late.py", "'''\n" + "\n" * 12 + f"# {LICENCE}\n'''\n",
     f"# {COPYRIGHT}\n# {LICENCE}\n'''\n" + "\n" * 12 + f"# {LICENCE}\n'''\n"),
    # Data files.
    ("level.txt", "1;2;3\n", "1;2;3\n"),
    ("menu.csv", "a;b\n", "a;b\n"),
    ("notes", "plain text\n", "plain text\n"),
]


def run(*arguments):
    return subprocess.run([sys.executable, SCRIPT, *arguments], capture_output=True, text=True)


class LicenceHeaders(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.tree = self.folder.name
        for name, before, _ in CASES:
            path = os.path.join(self.tree, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(before)

    def tearDown(self):
        self.folder.cleanup()

    def read(self, name):
        with open(os.path.join(self.tree, name)) as f:
            return f.read()

    def test_adds_the_missing_lines_once(self):
        self.assertEqual(run(self.tree).returncode, 0)
        for name, _, after in CASES:
            self.assertEqual(self.read(name), after, name)
        self.assertEqual(run(self.tree).returncode, 0)
        for name, _, after in CASES:
            self.assertEqual(self.read(name), after, name + " changed on the second run")

    def test_check_names_the_files_that_lack_them(self):
        result = run("--check", self.tree)
        self.assertEqual(result.returncode, 1)
        named = {line.split(":")[0] for line in result.stdout.splitlines()}
        self.assertEqual(named, {name for name, before, after in CASES if before != after})
        for name, before, _ in CASES:
            self.assertEqual(self.read(name), before, "--check changed " + name)
        run(self.tree)
        self.assertEqual(run("--check", self.tree).returncode, 0)


if __name__ == "__main__":
    unittest.main()
