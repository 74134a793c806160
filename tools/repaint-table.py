#!/usr/bin/env python3
"""Turns the repaint benchmarks' JSON (zemplor-bench --benchmark_format=json) into the README's
table: one row a screen, one column a game, each figure the repaint as a multiple of a plain fill
measured beside it (the median of the repetitions when there are several)."""
import json
import re
import statistics
import sys

GAMES = ["Powerball 1992", "Mega Millions since 2025", "Powerball since 2015", "Lotto 6/49", "Oz Lotto since 2022"]
GOAL = 4.0


def main(path):
    runs = json.load(open(path))["benchmarks"]
    figures = {}  # (screen name, game column) -> [x_fill]
    for b in runs:
        if b.get("run_type") == "aggregate" or "x_fill" not in b:
            continue
        m = re.match(r"BM_(Game)?ScreenRepaint/(?:game:(\d+)/)?screen:(\d+)", b["name"])
        if m:
            column = int(m.group(2)) + 1 if m.group(1) else 0
            screen = b["label"].split(", ", 1)[-1]
        else:
            m = re.match(r"BM_CheckNumbersRepaint/game:(\d+)/whole:(\d+)", b["name"])
            if not m:
                continue
            column = [2, 1][int(m.group(1))]
            screen = "Check My Numbers, ten tickets, " + ("the whole history" if m.group(2) == "1" else "past 2 years")
        figures.setdefault(screen, {}).setdefault(column, []).append(b["x_fill"])
    print("| repaint of | " + " | ".join(GAMES) + " | goal |")
    print("|---|" + "---|" * len(GAMES) + "---|")
    worst = 0.0
    for screen, columns in figures.items():
        cells = []
        for c in range(len(GAMES)):
            if c in columns:
                x = statistics.median(columns[c])
                worst = max(worst, x)
                cells.append(f"{x:.1f} x")
            else:
                cells.append("")
        print(f"| {screen} | " + " | ".join(cells) + f" | at most {GOAL:g} x fill |")
    print(f"\nworst: {worst:.2f} x", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1])
