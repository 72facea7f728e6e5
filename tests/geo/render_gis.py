#!/usr/bin/env python3
"""Draws a DXF, GeoJSON or KML file of goniogrid as GDAL reads it, to PNG.

    tests/geo/render_gis.py FILE OUT.png

Every layer of FILE is read with `ogr2ogr -f CSV /vsistdout/` (geometry as
WKT); lines, polygons and points are drawn in their own colour per kind or
layer, texts (the DXF's TEXT entities) at their points with their rotation,
north up. Longitude and latitude are drawn with the east-west scale shrunk by
the cosine of the latitude. The SVG goes to PNG through rsvg-convert
(librsvg2-bin). For looking at the files; the tests measure them.
"""
import csv
import io
import math
import re
import subprocess
import sys

COLOURS = {
    "BOARD": "#000000", "board": "#000000",
    "GRID_CURVES": "#1e64b4", "curve": "#1e64b4",
    "GRID_POINTS": "#c81e1e", "point": "#c81e1e",
    "GRID_LABELS": "#1e64b4",
    "BASE": "#006400", "base": "#006400",
}


def layers(path):
    out = subprocess.run(["ogrinfo", "-ro", "-q", path], capture_output=True, text=True,
                         check=True).stdout
    return [m.group(1) for m in re.finditer(r"^\d+: (\S+)", out, re.M)]


def read(path, layer):
    out = subprocess.run(["ogr2ogr", "-f", "CSV", "/vsistdout/", path, layer,
                          "-lco", "GEOMETRY=AS_WKT", "-dim", "XY"],
                         capture_output=True, text=True, check=True).stdout
    return list(csv.DictReader(io.StringIO(out)))


def styles(path, layer):
    """The feature style strings of the layer, feature by feature (GDAL keeps
    a DXF text's angle there, and ogr2ogr's CSV leaves it out)."""
    out = subprocess.run(["ogrinfo", "-ro", "-q", path, layer], capture_output=True, text=True,
                         check=True).stdout
    blocks = re.split(r"^OGRFeature\(", out, flags=re.M)[1:]
    return [(re.search(r"^  Style = (.*)$", b, re.M) or [None, ""])[1] for b in blocks]


def coords(wkt):
    numbers = [float(n) for n in re.findall(r"[-+]?\d+(?:\.\d*)?(?:[eE][-+]?\d+)?", wkt)]
    return list(zip(numbers[0::2], numbers[1::2]))


def main(path, png):
    features = []
    for layer in layers(path):
        rows = read(path, layer)
        for row, style in zip(rows, styles(path, layer)):
            row["OGR_STYLE"] = style
            kind = row.get("kind") or row.get("Layer") or layer
            if row.get("Layer") == "GRID_LABELS" or (row.get("Layer") == "BASE" and row.get("Text")):
                kind = "text"
            features.append((kind, row.get("Layer") or layer, row["WKT"], row))
    points = [p for _, _, wkt, _ in features for p in coords(wkt)]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    geographic = max(map(abs, xs)) <= 180 and max(map(abs, ys)) <= 90
    squeeze = math.cos(math.radians(sum(ys) / len(ys))) if geographic else 1.0
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    size = 900.0
    scale = size / max((x1 - x0) * squeeze, y1 - y0)
    margin = 40

    def at(p):
        return (margin + (p[0] - x0) * squeeze * scale, margin + (y1 - p[1]) * scale)

    width = (x1 - x0) * squeeze * scale + 2 * margin
    height = (y1 - y0) * scale + 2 * margin
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:.0f}" height="{height:.0f}">',
           f'<rect width="100%" height="100%" fill="white"/>']
    for kind, layer, wkt, row in features:
        colour = COLOURS.get(kind, COLOURS.get(layer, "#808080"))
        pts = [at(p) for p in coords(wkt)]
        if kind == "text":
            style = row.get("OGR_STYLE", "")
            angle = re.search(r"a:([-\d.]+)", style)
            x, y = pts[0]
            rotate = f' transform="rotate({-float(angle.group(1)):.3f} {x:.2f} {y:.2f})"' if angle else ""
            anchor = "middle" if layer == "GRID_LABELS" else "start"
            baseline = ' dominant-baseline="central"' if layer == "GRID_LABELS" else ""
            svg.append(f'<text x="{x:.2f}" y="{y:.2f}" font-size="13" font-family="sans-serif" '
                       f'fill="{colour}" text-anchor="{anchor}"{baseline}{rotate}>{row.get("Text")}</text>')
        elif wkt.startswith("POINT"):
            r = 4 if kind in ("base", "BASE") else 2.2
            svg.append(f'<circle cx="{pts[0][0]:.2f}" cy="{pts[0][1]:.2f}" r="{r}" fill="{colour}"/>')
            name = row.get("name") or row.get("Name")
            if kind == "base" and name:
                svg.append(f'<text x="{pts[0][0] + 6:.2f}" y="{pts[0][1] - 6:.2f}" font-size="13" '
                           f'font-family="sans-serif" fill="{colour}">{name}</text>')
        else:
            line = " ".join(f"{x:.2f},{y:.2f}" for x, y in pts)
            svg.append(f'<polyline points="{line}" fill="none" stroke="{colour}" stroke-width="1.2"/>')
            if kind == "curve" and row.get("U"):
                x, y = pts[len(pts) // 2]
                svg.append(f'<text x="{x + 3:.2f}" y="{y - 3:.2f}" font-size="11" '
                           f'font-family="sans-serif" fill="{colour}">{row["U"]}°</text>')
    svg.append("</svg>")
    subprocess.run(["rsvg-convert", "-o", png], input="\n".join(svg).encode(), check=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
