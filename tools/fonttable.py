#!/usr/bin/env python3
"""Turns fontprobe.exe's output (run under Wine) into hostwin/gdi32/font_table.inc.

  wine fontprobe.exe > probe.txt && tools/fonttable.py probe.txt > hostwin/gdi32/font_table.inc

Each distinct set of metrics and widths is kept once; the families' tables
name a set for each weight and height asked."""
import sys

STOCK = [10, 11, 12, 13, 14, 16, 17]
FAMILIES = [("Tahoma", "tahoma"), ("Arial", "sans")]
LOW, HIGH = -40, 48

rows = {}
for line in open(sys.argv[1]):
    f = line.split()
    if len(f) != 3 + 9 + 224:
        continue
    rows[(f[0], int(f[1]), int(f[2]))] = tuple(int(x) for x in f[3:])

sets, index = [], {}
def set_of(key):
    row = rows[key]
    if row not in index:
        index[row] = len(sets)
        sets.append(row)
    return index[row]

stock = [set_of(("stock%d" % s, 0, 0)) for s in STOCK]
families = {name: [[set_of((face, w, h)) for h in range(LOW, HIGH + 1)] for w in (400, 700)]
            for face, name in FAMILIES}

out = sys.stdout
out.write("// Made by tools/fonttable.py from tools/fontprobe.cpp's measures under Wine 8\n"
          "// with its own fonts (Tahoma, and DejaVu Sans for every other face); do not edit.\n"
          "// Each set: tmHeight, tmAscent, tmDescent, tmInternalLeading,\n"
          "// tmExternalLeading, tmAveCharWidth, tmMaxCharWidth, tmWeight,\n"
          "// tmPitchAndFamily, then the widths of characters 32 to 255.\n")
out.write("constexpr MeasuredFont measuredFonts[] = {\n")
for s in sets:
    out.write("    {%s,\n     {%s}},\n" % (", ".join(map(str, s[:9])), ", ".join(map(str, s[9:]))))
out.write("};\n\n")
out.write("constexpr int firstHeight = %d, lastHeight = %d;\n\n" % (LOW, HIGH))
out.write("// OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,\n"
          "// DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT\n")
out.write("constexpr uint16_t stockFonts[] = {%s};\n\n" % ", ".join(map(str, stock)))
for face, name in FAMILIES:
    out.write("// %s, normal and bold, for heights %d to %d\n" % (name, LOW, HIGH))
    out.write("constexpr uint16_t %sFonts[2][%d] = {\n" % (name, HIGH - LOW + 1))
    for w in families[name]:
        out.write("    {%s},\n" % ", ".join(map(str, w)))
    out.write("};\n")
