#!/usr/bin/env python3
"""An independent model of the grid and its list texts, in exact rational
arithmetic: every extended step is the exact result rounded to a 64-bit
significand (ties to even), every stored quantity rounded to a 24-bit one;
arctangent and tangent come from 60-digit series, then are rounded once.

Prints, for the nine field texts given as arguments (integers or decimals
with "."), the lines goniogrid-cli prints: "x<TAB>y" per list line pair, then
the two captions, or the error text after the lines built so far.
"""
import sys
from decimal import Decimal, getcontext
from fractions import Fraction as F

getcontext().prec = 60


class Fault(Exception):
    pass


def round_bits(x, bits, emin, emax):
    """x rounded to `bits` significant bits, ties to even; subnormals below
    2^emin keep the quantum 2^(emin-bits+1); beyond 2^(emax+1) overflows."""
    if x == 0:
        return F(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a:
        e -= 1
    e = max(e, emin)
    q = F(2) ** (e - bits + 1)
    n = a / q
    r = round(n)  # Fraction rounds half to even
    v = r * q
    if v >= F(2) ** (emax + 1):
        raise Fault("Floating point overflow")
    return sign * v


def ext(x):
    return round_bits(x, 64, -16382, 16383)


def single(x):
    return round_bits(x, 24, -126, 127)


def div(a, b):
    if b == 0:
        raise Fault("Invalid floating point operation" if a == 0 else "Floating point division by zero")
    return ext(a / b)


def rnd(v):
    r = round(v)
    if r >= 2 ** 63 or r < -2 ** 63:
        raise Fault("Invalid floating point operation")
    return single(F(r))


def dec(x):
    return Decimal(x.numerator) / Decimal(x.denominator)


def atan_dec(x):
    # Halve the argument until small, then the Taylor series.
    k = 0
    while abs(x) > Decimal("0.1"):
        x = x / (1 + (1 + x * x).sqrt())
        k += 1
    s, t, n, x2 = Decimal(0), x, 1, x * x
    while True:
        term = t / n
        if abs(term) < Decimal(10) ** -58:
            break
        s += term
        t = -t * x2
        n += 2
    return s * (2 ** k)


def tan_dec(a):
    s, c, t, n = Decimal(0), Decimal(0), Decimal(1), 0
    while True:
        term = t
        if n > 4 and abs(term) < Decimal(10) ** -60:
            break
        if n % 4 == 0:
            c += term
        elif n % 4 == 1:
            s += term
        elif n % 4 == 2:
            c -= term
        else:
            s -= term
        n += 1
        t = t * a / n
    return s / c


DEG = ext(F(Decimal("57.295779513082320877")))
RAD = ext(F(Decimal("0.017453292519943295769")))


def atan_ext(q):
    return ext(F(atan_dec(dec(q))))


def direction(dy, dx):
    return single(ext(atan_ext(div(dy, dx)) * DEG))


def cot(a):
    t = ext(F(tan_dec(dec(a))))
    return single(div(F(1), t))


def hypot(a, b):
    fa, fb = abs(a), abs(b)
    m, n = max(fa, fb), min(fa, fb)
    if n == 0:
        return m
    q = ext(n / m)
    s = ext(F(1) + ext(q * q))
    r = ext(F(dec(s).sqrt()))
    return ext(m * r)


def prepare(Xn, Xs, Yw, Ye, Xa, Ya, Xb, Yb):
    g = dict(Xn=Xn, Xs=Xs, Yw=Yw, Ye=Ye, Xa=Xa, Ya=Ya, Xb=Xb, Yb=Yb)
    g["Tab"] = direction(ext(Yb - Ya), ext(Xb - Xa))
    Xp = single(ext(ext(Xa + Xb) / 2))
    Yp = single(ext(ext(Ya + Yb) / 2))
    corners = [(Xs, Yw), (Xn, Yw), (Xn, Ye), (Xs, Ye)]
    Ta = [direction(ext(Ya - y), ext(Xa - x)) for x, y in corners]
    Tb = [direction(ext(Yb - y), ext(Xb - x)) for x, y in corners]
    tmin = tmax = Ta[0]
    for t in Ta[1:]:
        tmin = tmin if tmin < t else t
        tmax = tmax if tmax > t else t
    g["Tmin"], g["Tmax"] = tmin, tmax
    D = [single(hypot(ext(x - Xp), ext(y - Yp))) for x, y in corners]
    dmin = dmax = D[0]
    for d in D[1:]:
        dmin = dmin if dmin < d else d
        dmax = dmax if dmax > d else d
    umin = umax = F(0)
    for i in range(4):
        if D[i] == dmin:
            umin = rnd(abs(ext(Ta[i] - Tb[i])))
    for i in range(4):
        if D[i] == dmax:
            umax = rnd(abs(ext(Ta[i] - Tb[i])))
    g["Umin"], g["Umax"] = umin, umax
    g["Diag"] = single(hypot(ext(Xn - Xs), ext(Ye - Yw)))
    return g


def sweep(g, S, out):
    c = single(div(S, F(100)))
    dU = rnd(div(ext(ext((g["Umax"] - g["Umin"]) * c) * 2), g["Diag"]))
    if dU == 0:
        dU = F(-1)
    dT = rnd(ext(atan_ext(div(ext(c * 2), g["Diag"])) * DEG))
    if dT == 0:
        dT = F(1)
    U = g["Umin"]
    while U > g["Umax"]:
        T = g["Tmin"]
        while T < g["Tmax"]:
            T1 = single(ext(g["Tab"] - T))
            T2 = single(ext(ext(180 - T1) - U))
            a2 = single(ext(T2 * RAD))
            a1 = single(ext(T1 * RAD))
            c2, c1 = cot(a2), cot(a1)
            den = ext(c1 + c2)
            nx = ext(ext(ext(ext(c2 * g["Xa"]) + ext(c1 * g["Xb"])) - g["Ya"]) + g["Yb"])
            x = single(ext(div(nx, den) - g["Xs"]))
            ny = ext(ext(ext(ext(c2 * g["Ya"]) + ext(c1 * g["Yb"])) + g["Xa"]) - g["Xb"])
            y = single(ext(div(ny, den) - g["Yw"]))
            if x >= 0 and x <= ext(g["Xn"] - g["Xs"]) and y >= 0 and y <= ext(g["Ye"] - g["Yw"]):
                out(("point", div(x, c), div(y, c)))
            T = single(ext(T + dT))
        out(("end", U))
        U = single(ext(U + dU))


def pow10(k):
    return ext(F(10) ** k)


def scale(v, p):
    """v scaled by 10^p in the three steps of the runtime."""
    if p == 0:
        return v
    k = abs(p)
    steps = [pow10(k % 32)]
    if (k // 32) % 16:
        steps.append(pow10(32 * ((k // 32) % 16)))
    if k // 512:
        steps.append(pow10(512 * (k // 512)))
    for s in steps:
        v = ext(v * s) if p > 0 else ext(v / s)
    return v


def float_to_str(v):
    if v == 0:
        return "0"
    a = abs(v)
    b = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** b > a:
        b -= 1
    E = (b * 19728) // 65536 + 1
    n = round(scale(a, 18 - E))
    if n >= 10 ** 18:
        n = round(ext(F(n) / 10))
        E += 1
    digits = "%018d" % n
    d = digits[:15]
    if digits[15] >= "5":
        d = str(int(d) + 1)
        if len(d) > 15:
            d = "1"
            E += 1
    d = d.rstrip("0")
    sign = "-" if v < 0 else ""
    if -3 <= E <= 15:
        if E >= 1:
            ip = (d[:E]).ljust(E, "0")
            rest = d[E:]
            return sign + ip + ("." + rest if rest else "")
        return sign + "0." + "0" * (-E) + d
    s = d[0] + ("." + d[1:] if len(d) > 1 else "") + "E"
    return sign + s + ("-" if E - 1 < 0 else "") + str(abs(E - 1))


class ConvertError(Exception):
    pass


def str_to_float(text):
    """The field text read as the runtime reads it: blanks, sign, digits with
    one ".", an exponent of at most three digits read while below 500, blanks;
    the digits accumulated with one rounding per step, then scaled by 10^P in
    the three steps of the runtime. Anything else, or an overflow, is the
    conversion error."""
    bad = ConvertError("'%s' is not a valid floating point value" % text)
    i, n = 0, len(text)
    while i < n and text[i] == " ":
        i += 1
    neg = i < n and text[i] == "-"
    if i < n and text[i] in "+-":
        i += 1
    digits, frac, seen_point, any_ = [], 0, False, False
    while i < n and (text[i].isascii() and text[i].isdigit() or (text[i] == "." and not seen_point)):
        if text[i] == ".":
            seen_point = True
        else:
            digits.append(int(text[i]))
            frac += seen_point
        any_ = True
        i += 1
    if not any_:
        raise bad
    exp = 0
    if i < n and text[i] in "eE":
        i += 1
        eneg = i < n and text[i] == "-"
        if i < n and text[i] in "+-":
            i += 1
        while i < n and text[i].isascii() and text[i].isdigit() and exp < 500:
            exp = exp * 10 + int(text[i])
            i += 1
        exp = -exp if eneg else exp
    while i < n and text[i] == " ":
        i += 1
    if i != n:
        raise bad
    try:
        v = F(0)
        for d in digits:
            v = ext(ext(v * 10) + d)
        p = exp - frac
        if p >= 5120:
            raise bad
        v = F(0) if p <= -5120 else scale(v, p)
    except Fault:
        raise bad
    return -v if neg else v


def main(argv):
    # Edit1 .. Edit9: Xs Xn Yw Ye Xa Ya Xb Yb scale
    lines = []
    try:
        stored = {}
        # Edit2, Edit1, Edit3 .. Edit8, each stored into a single at once.
        for i in (1, 0, 2, 3, 4, 5, 6, 7):
            stored[i] = single(str_to_float(argv[i]))
        Xs, Xn, Yw, Ye, Xa, Ya, Xb, Yb = [stored[i] for i in range(8)]
        g = prepare(Xn, Xs, Yw, Ye, Xa, Ya, Xb, Yb)
        S = str_to_float(argv[8])

        def out(e):
            if e[0] == "point":
                lines.append(float_to_str(e[1]) + "\t" + float_to_str(e[2]))
            else:
                t = float_to_str(e[1])
                lines.append(t + "\t" + t)

        sweep(g, S, out)
        lines.append("Начальный угол " + float_to_str(g["Umin"]))
        lines.append("Конечный угол " + float_to_str(g["Umax"]))
        err = None
    except (Fault, ConvertError) as f:
        err = str(f) + "."
    for l in lines:
        print(l)
    if err:
        print("error: " + err)


if __name__ == "__main__":
    main(sys.argv[1:])
