#!/usr/bin/env python3
"""The JSON goniogrid-cli prints, checked against the schemas it ships.

Usage: json_schema_test.py SCHEMA_FOLDER GONIOGRID_CLI [EMULATOR...]

Real answers of every kind must validate; objects that break the documented
contract (no "format", another format, a number as text, a member too many,
angles beside an error) must not, so that the schemas say something."""
import json
import subprocess
import sys

import jsonschema

schema_dir, cli = sys.argv[1], sys.argv[2:]


def schema(name):
    with open(f"{schema_dir}/{name}.schema.json", encoding="utf-8") as f:
        loaded = json.load(f)
    jsonschema.Draft202012Validator.check_schema(loaded)
    return jsonschema.Draft202012Validator(loaded)


def answers(args, stdin=None):
    run = subprocess.run(cli + args, input=stdin, capture_output=True, text=True, check=False)
    return [json.loads(line) for line in run.stdout.splitlines() if line]


grid, fix = schema("grid"), schema("fix")
marks = ["--xc", "6257000", "--yc", "4570000"]
fix_angles = ["--alpha", "17°49.8'", "--beta", "115 56.0"]
batch = "\n".join([
    '{"scale":"25000"}',
    '{"scale":"0"}',
    'not a board',
    '{"scale":"25000","scale":"1"}',
    '{"xc":"6257000","yc":"4570000"}',
]) + "\n"

good = {
    "grid": [(grid, a) for a in answers(["--json"])
             + answers(["--json", "--scale", "0"])
             + answers(["--json", "--xs", "6260000,5"])
             + answers(["--json"] + marks)
             + answers(["--batch"], batch)],
    "fix": [(fix, a) for a in answers(["fix", "--json"] + marks + fix_angles)
            + answers(["fix", "--json", "--scale", "0"] + marks + fix_angles)
            + answers(["fix", "--json"] + marks + ["--alpha", "17 61", "--beta", "115"])
            + answers(["fix", "--json", "--xc", "6265000", "--yc", "4560000"] + fix_angles)],
}
failures = []
kinds = set()
for name, cases in good.items():
    if not cases:
        failures.append(f"{name}: no answers")
    for validator, answer in cases:
        kinds.add((name, tuple(sorted(answer))))
        for error in validator.iter_errors(answer):
            failures.append(f"{name}: {json.dumps(answer, ensure_ascii=False)[:120]}: {error.message}")

# Every kind of answer was met: completed, failed, refused line; fix and its
# error; the fix without the board's centimetres.
expected_kinds = {
    ("grid", ("end", "format", "lines", "start")),
    ("grid", ("error", "format", "lines")),
    ("grid", ("error", "format")),
    ("fix", ("error", "format")),
}
for kind in expected_kinds - kinds:
    failures.append(f"no answer of the kind {kind}")
fix_answer = good["fix"][0][1]
grid_answer = good["grid"][0][1]
bad = [
    (grid, {k: v for k, v in grid_answer.items() if k != "format"}),
    (grid, dict(grid_answer, format=2)),
    (grid, dict(grid_answer, lines=[["24"]])),
    (grid, dict(grid_answer, lines=[[24, 24]])),
    (grid, {k: v for k, v in grid_answer.items() if k != "end"}),
    (grid, {"format": 1, "lines": [], "start": "24", "end": "14", "error": ""}),
    (grid, dict(grid_answer, extra=1)),
    (fix, dict(fix_answer, x=str(fix_answer["x"]))),
    (fix, dict(fix_answer, error="x")),
    (fix, {k: v for k, v in fix_answer.items() if k != "report"}),
    (fix, {k: v for k, v in fix_answer.items() if k != "y_cm"}),
]
for validator, answer in bad:
    if validator.is_valid(answer):
        failures.append(f"accepted: {json.dumps(answer, ensure_ascii=False)[:120]}")

for failure in failures:
    print(failure)
print(f"{sum(len(c) for c in good.values())} answers valid, {len(bad)} broken ones refused"
      if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
