#!/usr/bin/env python3
"""Writes the golden builds from reference_model.py.

cases/<name>.txt: the hand-made cases and the first random boards. A first
line "# ..." says what the case pins; the next line holds the nine field texts
(Edit1 .. Edit9); the rest are the expected output lines.

boards.txt: many random boards in one compact file, one board a line:
name, the nine field texts, the number of output lines, the 64-bit FNV-1a hash
of the output (each line followed by "\\n", UTF-8) and the last output line,
separated by tabs.

    python3 tests/golden/make_golden.py            # everything
    python3 tests/golden/make_golden.py --cases    # only cases/*.txt
    python3 tests/golden/make_golden.py --boards   # only boards.txt
"""
import math
import os
import random
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = os.path.join(HERE, "reference_model.py")
NAMES = ["xs", "xn", "yw", "ye", "xa", "ya", "xb", "yb", "scale"]
DEFAULTS = ["6260000", "6265000", "4550000", "4555000", "6255000", "4540000", "6254000", "4545000", "10000"]


def fields(**change):
    return [change.get(n, d) for n, d in zip(NAMES, DEFAULTS)]


# name: (what the case pins, field texts)
CASES = {
    "defaults": ("the default fields, line for line", fields()),
    "straddling_left_point": (
        "corner directions straddle +-90 degrees: no quadrant correction, |Ta - Tb| not reduced modulo 180",
        fields(xa="6262500")),
    "north_east_left_point": (
        "Tmax comes from the north-west corner: the pairwise maximum over all four corners",
        fields(xa="6270000", ya="4565000", xb="6272000", yb="4562000")),
    "equally_near_corners": (
        "equally near (far) corners: the later corner in the order sw, nw, ne, se decides",
        fields(ya="4550000", yb="4555000")),
    "base_exchanged": (
        "base points exchanged: every solved point lies behind the base, only curve ends",
        fields(xa="6254000", ya="4545000", xb="6255000", yb="4540000")),
    "north_below_south": (
        "north edge below the south edge: the width is negative, no point is on the board",
        fields(xs="6265000", xn="6260000")),
    "scale_zero": (
        "scale 0: the fallback steps, then division by zero at the first point on the board",
        fields(scale="0")),
    "fine_scale": ("scale 1:2000: direction step 1, many curves and points", fields(scale="2000")),
    "fractional_coordinates": (
        "decimal coordinates rounded to single where stored; scale 12500.5",
        fields(xa="6255000.125", ya="4540000.7", scale="12500.5")),
    "rounding_of_t2_a": (
        "T2 = (180 - T1) - U in one extended expression: rounding 180 - T1 to single first shows",
        fields(xa="6252194.755", ya="4542661.422", xb="6249399.070", yb="4549737.968", scale="5000")),
    "rounding_of_t2_b": (
        "T2 = (180 - T1) - U in one extended expression: rounding 180 - T1 to single first shows",
        fields(xa="6253470.588", ya="4537122.244", xb="6251177.490", yb="4538628.537", scale="2000")),
    "direction_on_tmax": (
        "Tmin + 15 dT lands exactly on Tmax = 0: the sweep stops before it (T < Tmax), no extra east-edge points",
        fields(xa="6255000", ya="4555000", xb="6256000", yb="4563000", scale="20000")),
    "angle_step_tie": (
        "dU = Round(-4.5) = -4, ties to even (away from zero steps by -5)",
        fields(xs="6260000", xn="6260480", yw="4550000", ye="4550640", xa="6259000", ya="4549000",
               xb="6258800", yb="4549800", scale="12000")),
    "scale_25000_1": (
        "scale 25000.1 is not a single: c = single(25000.1 / 100) from the extended scale",
        fields(scale="25000.1")),
    "scale_9876_54321": (
        "scale 9876.54321 is not a single: c = single(9876.54321 / 100) from the extended scale",
        fields(scale="9876.54321")),
    "overflow_before_later_bad_text": (
        "Xs = 1e39 overflows at its store, before Ye (read later) is converted",
        fields(xs="1e39", ye="abc")),
    "largest_single_then_bad_text": (
        "Xs = 3.40282356e38 stores the largest single without overflow; then Ye fails to convert",
        fields(xs="3.40282356e38", ye="abc")),
    # The south-west corner's coordinates are chosen so that the extended
    # product atan(dy / dx) * 180/pi for Tasw = Tmin is exactly halfway
    # between two singles; Tab = 0 keeps T1 = -T exact.
    "degree_factor_last_bit_up": (
        "Tasw = Tmin is exactly a single midpoint in extended: 180/pi one ulp higher rounds it the other way",
        ["0.37500653", "300", "0.3749928", "200", "-222.12532", "385.75677", "77.87468", "385.75677", "1000"]),
    "degree_factor_last_bit_down": (
        "Tasw = Tmin is exactly a single midpoint in extended: 180/pi one ulp lower rounds it the other way",
        ["0.37499237", "300", "0.37499797", "200", "-232.09692", "403.02814", "67.903076", "403.02814", "1000"]),
}

# The first random boards, around the default board.
_first = random.Random(20261215)
for _i in range(8):
    _xa = 6255000 + _first.uniform(-3000, 3000)
    _ya = 4540000 + _first.uniform(-3000, 3000)
    CASES["random_%d" % _i] = ("random board near the defaults (seed 20261215)", fields(
        xa="%.3f" % _xa, ya="%.3f" % _ya, xb="%.3f" % (_xa + _first.uniform(-3000, -100)),
        yb="%.3f" % (_ya + _first.uniform(1000, 8000)), scale=_first.choice(["10000", "5000", "2000", "25000"])))


def model_lines(f):
    out = subprocess.run(["python3", MODEL] + f, capture_output=True, text=True, check=True).stdout
    return out.splitlines()


def fnv1a64(lines):
    h = 0xcbf29ce484222325
    for b in "".join(l + "\n" for l in lines).encode("utf-8"):
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


# Random boards for boards.txt: realistic settings drawn from one seed.
SCALES = ["25000.1", "9876.54321", "12500.5", "2000", "500", "1000", "5000", "10000", "25000", "50000",
          "4999.9", "33333.33"]


def coordinate(rng, v):
    """A coordinate text as a user types it: whole metres, or 1 to 3 decimals."""
    return ("%.0f", "%.1f", "%.2f", "%.3f")[rng.randrange(4)] % v


def realistic_board(rng, dense=False):
    if rng.random() < 0.8:
        x0, y0 = rng.uniform(5.4e6, 7.6e6), rng.uniform(4.3e6, 4.7e6)  # zone coordinates
    else:
        x0, y0 = rng.uniform(-30000, 30000), rng.uniform(-30000, 30000)  # a local grid
    scale = rng.choice(["500", "1000", "2000"]) if dense else rng.choice(SCALES)
    if not dense and rng.random() < 0.15:
        w = 10 ** rng.uniform(0, math.log10(20000))  # any size, 1 m .. 20 km
    else:
        # A board of 3 to 80 map centimetres (60 to 150 when dense).
        w = 10 ** (rng.uniform(1.78, 2.18) if dense else rng.uniform(0.48, 1.9)) * float(scale) / 100
    w = min(20000, max(1, w))
    h = min(20000, max(1, w * 10 ** rng.uniform(-0.3, 0.3)))
    size = math.hypot(w, h)
    # The base midpoint in any direction from the board, the base across the
    # line of sight with the left point on the left hand of an observer who
    # faces the board.
    phi = rng.uniform(0, 2 * math.pi)
    dist = size * (rng.uniform(0.6, 1.5) if dense else 10 ** rng.uniform(-0.2, 0.5))
    mx, my = x0 + dist * math.cos(phi), y0 + dist * math.sin(phi)
    fx, fy = -math.cos(phi), -math.sin(phi)
    turn = math.radians(rng.uniform(-35, 35))
    lx = fy * math.cos(turn) + fx * math.sin(turn)
    ly = fy * math.sin(turn) - fx * math.cos(turn)
    half = dist * (rng.uniform(0.5, 1) if dense else 10 ** rng.uniform(-1, 0)) / 2
    xa, ya, xb, yb = mx + lx * half, my + ly * half, mx - lx * half, my - ly * half
    texts = [coordinate(rng, v) for v in (x0 - w / 2, x0 + w / 2, y0 - h / 2, y0 + h / 2, xa, ya, xb, yb)]
    return texts + [scale]


def failing_board(rng, kind):
    f = realistic_board(rng)
    if kind == "bad text":
        i = rng.randrange(9)
        f[i] = rng.choice(["abc", f[i].replace(".", ",") + (",5" if "." not in f[i] else ""), "1e5000", "0x10"])
    elif kind == "overflow":
        i = rng.randrange(8)
        f[i] = rng.choice(["1e39", "-1e39", "4e38"])
        if rng.random() < 0.5:
            f[rng.randrange(9)] = "abc"
    elif kind == "same x":
        f[6] = f[4]
    elif kind == "same point":
        f[6], f[7] = f[4], f[5]
    elif kind == "base point on an edge line":
        f[rng.choice([4, 6])] = f[rng.choice([0, 1])]
    elif kind == "board of one point":
        f[1], f[3] = f[0], f[2]
    elif kind == "scale":
        f[8] = rng.choice(["0", "-0", "abc", "1e37", "1e41"])
    elif kind == "base exchanged":
        f[4], f[5], f[6], f[7] = f[6], f[7], f[4], f[5]
    return f


FAILING = ["bad text", "overflow", "same x", "same point", "base point on an edge line", "board of one point",
           "scale", "base exchanged"]


def random_boards():
    rng = random.Random(20260310)
    boards = []
    for i in range(140):
        boards.append(("board_%03d" % i, realistic_board(rng)))
    for i in range(10):
        boards.append(("dense_%02d" % i, realistic_board(rng, dense=True)))
    for i in range(24):
        boards.append(("failing_%02d" % i, failing_board(rng, FAILING[i % len(FAILING)])))
    return boards


def board_line(item):
    name, f = item
    lines = model_lines(f)
    return "\t".join([name, " ".join(f), str(len(lines)), fnv1a64(lines), lines[-1] if lines else ""])


def write_cases():
    os.makedirs(os.path.join(HERE, "cases"), exist_ok=True)
    for name, (reason, f) in CASES.items():
        lines = model_lines(f)
        with open(os.path.join(HERE, "cases", name + ".txt"), "w", encoding="utf-8") as fh:
            fh.write("# " + reason + "\n" + " ".join(f) + "\n" + "".join(l + "\n" for l in lines))
        print(name, len(lines), "lines")


def write_boards():
    with ProcessPoolExecutor(max_workers=2) as pool:
        rows = list(pool.map(board_line, random_boards()))
    with open(os.path.join(HERE, "boards.txt"), "w", encoding="utf-8") as fh:
        fh.write("# Random boards from make_golden.py (seed 20260310): name, the nine field texts (Edit1 .. Edit9),\n"
                 "# the number of output lines, their 64-bit FNV-1a hash, the last line. Tab-separated.\n")
        for r in rows:
            fh.write(r + "\n")
    print(len(rows), "boards")


if __name__ == "__main__":
    if "--boards" not in sys.argv:
        write_cases()
    if "--cases" not in sys.argv:
        write_boards()
