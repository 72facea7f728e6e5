#!/usr/bin/env python3
"""Derives expected results for the number conversion tests.

An exact model of the x87 extended type (64-bit significand, round to
nearest with ties to even, gradual underflow) on Python fractions, and of the
two conversions step by step as the program defines them. It shares no code
with the C++ implementation; its output is pasted into the tests as literals.

    python3 tests/numbers/derive_expected.py
"""
from fractions import Fraction as F
import math

INF = "inf"
EMIN = -16382          # exponent of the smallest normal, 1.0 * 2^EMIN
EMAX = 16383           # largest exponent of a finite value
PREC = 64


def ext(x):
    """Rounds the exact rational x to the extended type (or INF / -INF)."""
    if x == 0:
        return F(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    # exponent e with 2^e <= a < 2^(e+1)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a:
        e -= 1
    q = max(e, EMIN) - (PREC - 1)      # weight of the last significand bit
    scaled = a / F(2) ** q
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > F(1, 2) or (rest == F(1, 2) and m % 2 == 1):
        m += 1
    r = m * F(2) ** q
    if r >= F(2) ** (EMAX + 1):
        return INF if sign > 0 else "-inf"
    return sign * r


def hexlit(x):
    """A C++ hex-float long double literal for an extended value."""
    if x == 0:
        return "0.0L"
    sign = "-" if x < 0 else ""
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a:
        e -= 1
    m = a / F(2) ** (e - 63)
    assert m.denominator == 1
    frac = (int(m) - (1 << 63)) << 1
    digits = ("%016x" % frac).rstrip("0")
    return "%s0x1%s%sp%+dL" % (sign, "." if digits else "", digits, e)


def pow10_table_value(n):
    return ext(F(10) ** n)


def scale(v, p):
    """The three-step power-of-ten scaling."""
    if p == 0:
        return v
    if p >= 5120:
        return INF
    if p <= -5120:
        return F(0)
    k = abs(p)
    steps = [k % 32]
    if (k // 32) % 16:
        steps.append(32 * ((k // 32) % 16))
    if k // 512:
        steps.append(512 * (k // 512))
    for n in steps:
        if v in (INF, "-inf"):
            return v
        t = pow10_table_value(n)
        v = ext(v * t) if p > 0 else ext(v / t)
    return v


def str_to_float(text, sep="."):
    """Returns the extended value, or None when the text is invalid."""
    i, n = 0, len(text)
    while i < n and text[i] == " ":
        i += 1
    neg = False
    if i < n and text[i] in "+-":
        neg = text[i] == "-"
        i += 1
    acc = F(0)
    any_, frac, infrac = False, 0, False
    while i < n:
        c = text[i]
        if "0" <= c <= "9":
            if acc != INF:
                acc = ext(acc * 10)
                if acc != INF:
                    acc = ext(acc + int(c))
            if infrac:
                frac += 1
            any_ = True
        elif c == sep and not infrac:
            infrac, any_ = True, True
        else:
            break
        i += 1
    if not any_ or acc == INF:
        return None
    ex = 0
    if i < n and text[i] in "eE":
        i += 1
        eneg = False
        if i < n and text[i] in "+-":
            eneg = text[i] == "-"
            i += 1
        while i < n and "0" <= text[i] <= "9" and ex < 500:
            ex = ex * 10 + int(text[i])
            i += 1
        if eneg:
            ex = -ex
    while i < n and text[i] == " ":
        i += 1
    if i != n:
        return None
    v = scale(acc, ex - frac)
    if v == INF:
        return None
    return ("-", v) if neg else ("+", v)


def float_to_str(x, sep="."):
    """x: an extended value (Fraction). Returns the text."""
    if x == 0:
        return "0"
    a = abs(x)
    e2 = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e2 > a:
        e2 -= 1
    if e2 < EMIN:
        return "0"  # denormal
    E = math.floor(F(e2 * 19728, 65536)) + 1
    s = scale(a, 18 - E)
    s = round_half_even(s)
    if s >= 10**18:
        s = round_half_even(ext(F(s) / 10))
        E += 1
    d = "%018d" % s
    assert len(d) == 18
    digits = list(d[:15])
    if d[15] >= "5":
        i = 14
        while i >= 0 and digits[i] == "9":
            digits[i] = "0"
            i -= 1
        if i >= 0:
            digits[i] = str(int(digits[i]) + 1)
        else:
            digits = ["1"]
            E += 1
    ds = "".join(digits).rstrip("0") or "0"
    out = "-" if x < 0 else ""
    if -3 <= E <= 15:
        if E >= 1:
            ip = ds[:E].ljust(E, "0")
            out += ip + (sep + ds[E:] if len(ds) > E else "")
        else:
            out += "0" + sep + "0" * (-E) + ds
    else:
        out += ds[0] + (sep + ds[1:] if len(ds) > 1 else "") + "E" + str(E - 1)
    return out


def round_half_even(x):
    fl = math.floor(x)
    r = x - fl
    if r > F(1, 2) or (r == F(1, 2) and fl % 2 == 1):
        fl += 1
    return int(fl)


def decimal_nearest(text):
    """The extended value nearest to a decimal text (exact parse + one rounding)."""
    return ext(F(text))


def raw18(x):
    """The 18-digit intermediate, for the comments in the tests."""
    a = abs(x)
    e2 = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e2 > a:
        e2 -= 1
    E = math.floor(F(e2 * 19728, 65536)) + 1
    s = round_half_even(scale(a, 18 - E))
    if s >= 10**18:
        s = round_half_even(ext(F(s) / 10))
        E += 1
    return "%018d" % s, E


if __name__ == "__main__":
    import sys
    print("== FloatToStr of extended values nearest to decimal texts ==")
    for t in sys.argv[1:] or ["20.02388916015625"]:
        v = decimal_nearest(t)
        print(t, hexlit(v), raw18(v), float_to_str(v))
