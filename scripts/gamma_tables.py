#!/usr/bin/env python3
"""Writes src/tone/gamma_tables16.cpp, the BT.709 transfer tables of 16-bit
samples, and prints the 8-bit inverse table held in src/tone/gamma_tables.h.

Entry i of a table with N = 2^b - 1 is N h(i / N) evaluated in double
precision (h the forward or inverse transfer, its branch chosen on the double
i / N), rounded to single precision, then to the nearest integer with ties
to even. tests/tone/gamma_tables_test.cpp checks every entry.

Usage: scripts/gamma_tables.py [output path]
"""
import math
import os
import struct
import sys


def forward(x):
    return 4.5 * x if x < 0.018 else 1.099 * math.pow(x, 0.45) - 0.099


def inverse(v):
    return v / 4.5 if v < 0.0812 else math.pow((v + 0.099) / 1.099, 1 / 0.45)


def entry(h, i, n):
    single = struct.unpack("f", struct.pack("f", n * h(i / n)))[0]
    return round(single)  # ties to even


def table(h, n):
    return [entry(h, i, n) for i in range(n + 1)]


def rows(values, per_row, width):
    for at in range(0, len(values), per_row):
        yield " " + "".join(f"{v:{width}d}," for v in values[at:at + per_row])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src", "tone", "gamma_tables16.cpp")
    lines = [
        "// The BT.709 transfer tables of 16-bit samples, written by",
        "// scripts/gamma_tables.py (see tone/gamma_tables.h for the rule).",
        '#include "tone/gamma_tables.h"',
        "",
        "namespace zorcc {",
        "",
    ]
    for name, h in (("GammaFwdTable16u", forward), ("GammaInvTable16u", inverse)):
        lines.append(f"constinit const std::array<uint16_t, 65536> {name} = {{")
        lines.extend(rows(table(h, 65535), 16, 5))
        lines.append("};")
        lines.append("")
    lines.append("}  // namespace zorcc")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("GammaInvTable8u:")
    print("\n".join(rows(table(inverse, 255), 16, 4)))


if __name__ == "__main__":
    main()
