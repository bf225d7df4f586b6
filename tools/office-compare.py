#!/usr/bin/env python3
"""Second half of office-compare.sh: compares the two sides' texts.

Blanks and list labels are left aside: every line loses its leading list
label (a bullet, or a number or letter with its punctuation), then all
blanks go, empty lines too, and the rest must be equal.
"""
import os
import re
import sys

work, count, side = sys.argv[1], int(sys.argv[2]), sys.argv[3]

LABEL = re.compile(
    r"^[\s\u00a0]*(?:[\u2022\u25e6\u25aa\u25ab\u25cf\u25cb\u25a0\u25a1\u2013\u2014\u2212\-\*\u00b7\u2219"
    r"\u27a2\u2794\u2713\u2714\u2717\u2606\u2605\u261e\uf000-\uf8ff\u00a7o]"
    r"|\(?(?:\d+|[a-zA-Zа-яА-Я]|[ivxlcdmIVXLCDM]+)(?:[.)](?:\d+[.)]?)*)*)[\s\u00a0]+")
BLANK = re.compile(r"[\s\u00a0\u200b\ufeff\u00ad]+")


def norm(text):
    out = []
    for line in text.replace("\ufeff", "").replace("\r", "\n").split("\n"):
        line = LABEL.sub("", line, count=1)
        line = BLANK.sub("", line)
        if line:
            out.append(line)
    return "\n".join(out)


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return None


files = [l.rstrip("\n") for l in open(os.path.join(work, "files"), encoding="utf-8")]
same, differ, failed_q, failed_lo, both_failed = [], [], [], [], []
for path in files:
    base = os.path.splitext(os.path.basename(path))[0]
    lo = read(os.path.join(work, "lo", base + ".txt"))
    q = read(os.path.join(work, side, base + ".txt"))
    if lo is None and q is None:
        both_failed.append(path)
    elif lo is None:
        failed_lo.append(path)
    elif q is None:
        failed_q.append(path)
    elif norm(lo) == norm(q):
        same.append(path)
    else:
        differ.append(path)

times = []
for line in open(os.path.join(work, "quillet.times"), encoding="utf-8"):
    ms, name = line.rstrip("\n").split("\t", 1)
    times.append((int(ms), name))
times.sort(reverse=True)
compared = len(same) + len(differ)
lo_s = float(open(os.path.join(work, "lo.seconds")).read())
q_s = float(open(os.path.join(work, "quillet.seconds")).read())

report = []
report.append(f"[{side}] files: {count}; both read: {compared}; equal text: {len(same)} "
              f"({100.0 * len(same) / max(compared, 1):.1f} %)")
report.append(f"read by LibreOffice only: {len(failed_q)}; by Quillet only: {len(failed_lo)}; "
              f"by neither: {len(both_failed)}")
report.append(f"slowest Quillet reads (ms): {times[:5]}")
report.append(f"LibreOffice conversion: {lo_s:.1f} s in all, {1000 * lo_s / count:.1f} ms a file; "
              f"Quillet: {q_s:.2f} s in all, {1000 * q_s / count:.1f} ms a file; "
              f"ratio {lo_s / max(q_s, 1e-9):.0f}x")
report.append("")
report.append("differing:")
report += ["  " + p for p in differ]
report.append("refused by Quillet, read by LibreOffice:")
for p in failed_q:
    base = os.path.splitext(os.path.basename(p))[0]
    err = read(os.path.join(work, side, base + ".err")) or ""
    report.append(f"  {p}: {err}")
open(os.path.join(work, side + ".report.txt"), "w", encoding="utf-8").write("\n".join(report) + "\n")
print("\n".join(report[:4]))
