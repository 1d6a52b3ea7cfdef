#!/usr/bin/env python3
"""The layer check on small fixture trees: an include down the order passes, one up the order (in a
header or a source, in app/ as well as a game folder) fails naming the file, the line and both layers."""
import os
import subprocess
import sys
import tempfile
import unittest

LAYERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "layers")


def tree(files):
    root = tempfile.mkdtemp(prefix="layers-")
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    return root


def check(root, *args):
    return subprocess.run([sys.executable, LAYERS, "--root", root, *args], capture_output=True, text=True)


class LayersCheck(unittest.TestCase):
    def test_includes_down_the_order_pass(self):
        root = tree({
            "hud/Panel.cpp": '#include "hud/Panel.h"\n#include "modes/Boss.h"\n#include "platform/Log.h"\n',
            "board/Board.h": '#pragma once\n#include "combat/units/Unit.h"\n#include <vector>\n',
            "combat/units/Unit.h": '#pragma once\n#include "foundation/Table.h"\n',
            "app/main.cpp": '#include "hud/Panel.h"\n',
            "tests/hud/AnyTest.cpp": '#include "app/main.h"\n',  # tests may include anything
        })
        r = check(root)
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_each_upward_include_is_named_with_its_line_and_layers(self):
        cases = [
            ("combat/units/Unit.cpp", '#include "combat/units/Unit.h"\n#include "board/Board.h"\n', 2, "combat", "board"),
            ("skills/Skill.h", '#pragma once\n\n  #  include "hud/UIManager.h"\n', 3, "skills", "hud"),
            ("foundation/Game.cpp", '#include "progression/Raid.h"\n', 1, "foundation", "progression"),
            ("app/sim/Runner.cpp", '#include "tools/Tool.h"\n', 1, "app", "tools"),
        ]
        for path, text, line, low, high in cases:
            with self.subTest(path=path):
                r = check(tree({path: text}))
                self.assertEqual(r.returncode, 1)
                self.assertIn(f"{path}:{line}: {low}/ includes {high}/", r.stderr)
                self.assertIn("a higher layer", r.stderr)
                self.assertIn("1 include(s) point up", r.stderr)

    def test_graph_counts_edges_and_marks_the_upward_ones(self):
        root = tree({
            "board/A.cpp": '#include "combat/X.h"\n#include "combat/Y.h"\n',
            "combat/X.h": '#include "board/A.h"\n',
        })
        r = check(root, "--graph")
        self.assertEqual(r.returncode, 0, r.stderr)
        lines = [l.split() for l in r.stdout.splitlines()]
        self.assertIn(["board", "->", "combat", "2"], lines)
        self.assertIn(["combat", "->", "board", "1", "UP"], lines)


if __name__ == "__main__":
    unittest.main()
