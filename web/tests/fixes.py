#!/usr/bin/env python3
"""The fixes the page is compared on, as JSON: N random boards of
.ci/compare-cli's generator with its seed, each with a fix of its
generator (a point of the board, a third mark C, the angles as measured
there, in the forms a user types) and a standard error of the angles,
each {"name", "texts": the nine field texts (Edit1 .. Edit9), "xc", "yc",
"alpha", "beta", "sigma"}. Boards without a fix are left out.

Usage: fixes.py [N=50] [SEED=5]"""
import json
import os
import random
import sys
import types

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
path = os.path.join(root, ".ci", "compare-cli")
compare_cli = types.ModuleType("compare_cli")
compare_cli.__file__ = path
with open(path, encoding="utf-8") as f:
    exec(compile(f.read(), path, "exec"), compare_cli.__dict__)

n = int(sys.argv[1]) if len(sys.argv) > 1 else 50
seed = int(sys.argv[2]) if len(sys.argv) > 2 else 5
rng = random.Random(seed)
fixes = []
tries = 0
while len(fixes) < n and tries < 20 * n:
    tries += 1
    board = compare_cli.random_board(rng)
    case = compare_cli.fix_case(rng, board)
    if not case:
        continue
    given = {a.split("=", 1)[0][2:]: a.split("=", 1)[1] for a in case if a.startswith("--") and "=" in a}
    fixes.append({"name": f"fix {len(fixes)} (seed {seed})",
                  "texts": [given[o] for o in compare_cli.OPTIONS],
                  "xc": given["xc"], "yc": given["yc"],
                  "alpha": given["alpha"], "beta": given["beta"],
                  "sigma": rng.choice(["1'", "1'", "30\"", "0.005", "0 2 30", "2′"])})
json.dump(fixes, sys.stdout, ensure_ascii=False)
