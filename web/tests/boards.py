#!/usr/bin/env python3
"""The boards the page is compared on, as JSON: the fields of every golden
case and golden board, then N random boards of .ci/compare-cli's generator
with its seed (the same boards as its first N), each a list of the nine
field texts in the order Edit1 .. Edit9 with the board's name.

Usage: boards.py [N=200] [SEED=1]"""
import json
import os
import random
import sys
import types

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
path = os.path.join(root, ".ci", "compare-cli")
# The script as a module (its main() runs only when it is the program).
compare_cli = types.ModuleType("compare_cli")
compare_cli.__file__ = path
with open(path, encoding="utf-8") as f:
    exec(compile(f.read(), path, "exec"), compare_cli.__dict__)


def texts(board):
    """["--xs=6260000", …] -> ["6260000", …] in the order of the options."""
    given = {a.split("=", 1)[0][2:]: a.split("=", 1)[1] for a in board}
    return [given[o] for o in compare_cli.OPTIONS]


n = int(sys.argv[1]) if len(sys.argv) > 1 else 200
seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
rng = random.Random(seed)
boards = [{"name": f"golden {i}", "texts": texts(b)}
          for i, b in enumerate(compare_cli.golden_boards(root))]
boards += [{"name": f"random {i} (seed {seed})", "texts": texts(compare_cli.random_board(rng))}
           for i in range(n)]
json.dump(boards, sys.stdout, ensure_ascii=False)
