#!/usr/bin/env python3
"""Writes cases/*.txt from reference_model.py: the first line holds the nine
field texts (Edit1 .. Edit9), the rest the expected output lines."""
import os
import random
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULTS = ["6260000", "6265000", "4550000", "4555000", "6255000", "4540000", "6254000", "4545000", "10000"]


def fields(**change):
    names = ["xs", "xn", "yw", "ye", "xa", "ya", "xb", "yb", "scale"]
    return [change.get(n, d) for n, d in zip(names, DEFAULTS)]


CASES = {
    "defaults": fields(),
    "straddling_left_point": fields(xa="6262500"),
    "north_east_left_point": fields(xa="6270000", ya="4565000", xb="6272000", yb="4562000"),
    "equally_near_corners": fields(ya="4550000", yb="4555000"),
    "base_exchanged": fields(xa="6254000", ya="4545000", xb="6255000", yb="4540000"),
    "north_below_south": fields(xs="6265000", xn="6260000"),
    "scale_zero": fields(scale="0"),
    "fine_scale": fields(scale="2000"),
    "fractional_coordinates": fields(xa="6255000.125", ya="4540000.7", scale="12500.5"),
    # Boards where rounding (180 - T1) to a single before subtracting U shows.
    "rounding_of_t2_a": fields(xa="6252194.755", ya="4542661.422", xb="6249399.070", yb="4549737.968", scale="5000"),
    "rounding_of_t2_b": fields(xa="6253470.588", ya="4537122.244", xb="6251177.490", yb="4538628.537", scale="2000"),
}

random.seed(20261215)
for i in range(8):
    xa = 6255000 + random.uniform(-3000, 3000)
    ya = 4540000 + random.uniform(-3000, 3000)
    CASES["random_%d" % i] = fields(
        xa="%.3f" % xa, ya="%.3f" % ya, xb="%.3f" % (xa + random.uniform(-3000, -100)),
        yb="%.3f" % (ya + random.uniform(1000, 8000)), scale=random.choice(["10000", "5000", "2000", "25000"]))

os.makedirs(os.path.join(HERE, "cases"), exist_ok=True)
for name, f in CASES.items():
    out = subprocess.run(["python3", os.path.join(HERE, "reference_model.py")] + f,
                         capture_output=True, text=True, check=True).stdout
    with open(os.path.join(HERE, "cases", name + ".txt"), "w", encoding="utf-8") as fh:
        fh.write(" ".join(f) + "\n" + out)
    print(name, out.count("\n"), "lines")
