"""The figures of `zemplor-data chance`, computed again from the data files with SciPy and
statsmodels, and compared: to a relative 1e-9, simulated p-values within the simulation's error,
the scorecard's picks by a walk of its own.

usage: reference.py ZEMPLOR_DATA SOURCE_DIR SCRATCH_DIR
"""
import json
import math
import os
import subprocess
import sys
from fractions import Fraction

import numpy as np
from scipy import stats
from statsmodels.sandbox.stats.runs import runstest_1samp
from statsmodels.stats.diagnostic import acorr_ljungbox
from statsmodels.stats.multitest import multipletests

TOOL, SOURCE, SCRATCH = sys.argv[1:4]

# id: (data file, R, B, drawings a week on the current schedule)
GAMES = {
    "powerball-1992": ("data/draws-1992-1997.txt", 45, 45, 2),
    "powerball-2015": ("data/games/powerball-2015.txt", 69, 26, 3),
    "megamillions-2025": ("data/games/megamillions-2025.txt", 70, 24, 2),
}
WEEKS = {"2y": 104, "1y": 52, "6m": 26, "3m": 13, "6w": 6}
PERIODS = ["2y", "1y", "6m", "3m", "6w", "all"]
failures = []


def fail(where, what):
    failures.append(f"{where}: {what}")


def close(where, name, mine, theirs, rel=1e-9):
    if mine is None or theirs is None or not math.isfinite(theirs):
        if mine != theirs and not (mine is None and theirs is not None and not math.isfinite(theirs)):
            fail(where, f"{name}: {mine} against {theirs}")
        return
    if abs(mine - theirs) > rel * max(abs(mine), abs(theirs)) + 1e-14:
        fail(where, f"{name}: {mine!r} against {theirs!r}")


def draws_of(game):
    path, R, B, dpw = GAMES[game]
    regular, bonus = [], []
    with open(os.path.join(SOURCE, path)) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            cells = [int(x) for x in line.split()[1:]]
            regular.append(cells[:5])
            bonus.append(cells[5:6])
    return np.array(regular), np.array(bonus)


def report(game, kind, period):
    out = subprocess.run([TOOL, "--data-dir", SCRATCH, "--game", game, "chance", "--kind", kind,
                          "--period", period, "--format", "json"], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


def simulated_chi(n, N, c, S, rng):
    """The corrected statistics of S fair histories of n drawings of c of N."""
    e = c * n / N
    out = np.empty(S)
    for s in range(S):
        picks = np.argsort(rng.random((n, N)), axis=1)[:, :c]
        counts = np.bincount(picks.ravel(), minlength=N)
        out[s] = ((counts - e) ** 2 / e).sum() * (N - 1) / (N - c)
    return out


def p_any_gap(N, c, g):
    """P(some number of N is missing from g fair drawings of c): inclusion and exclusion, exactly."""
    if g == 0:
        return 1.0
    total = Fraction(0)
    whole = math.comb(N, c)
    for j in range(1, N - c + 1):
        total += (-1) ** (j + 1) * math.comb(N, j) * Fraction(math.comb(N - j, c), whole) ** g
    return float(total)


def check_period(game, kind, period, rng):
    where = f"{game} {kind} {period}"
    path, R, B, dpw = GAMES[game]
    regular, bonus = draws_of(game)
    x = regular if kind == "regular" else bonus
    N = R if kind == "regular" else B
    c = x.shape[1]
    n = len(x) if period == "all" else min(len(x), WEEKS[period] * dpw)
    x = x[len(x) - n:]
    r = report(game, kind, period)
    if r["draws"] != n:
        fail(where, f"draws {r['draws']} against {n}")
        return
    counts = np.bincount((x - 1).ravel(), minlength=N)
    share = c / N
    e = c * n / N

    # Evenness.
    ev = r["evenness"]
    if n == 0:
        if ev is not None:
            fail(where, "an evenness test without drawings")
    else:
        stat = stats.chisquare(counts, np.full(N, e)).statistic * (N - 1) / (N - c)
        close(where, "chi-square", ev["statistic"], stat)
        if e >= 5:
            close(where, "chi-square p", ev["p"], stats.chi2.sf(stat, N - 1))
        else:
            S = 20000
            theirs = (1 + (simulated_chi(n, N, c, S, rng) >= stat * (1 - 1e-12)).sum()) / (S + 1)
            mine = ev["p"]
            sd = math.sqrt(max(theirs * (1 - theirs), 1e-4) * (1 / ev["simulations"] + 1 / S))
            if not ev["simulated"] or abs(mine - theirs) > 4 * sd + 2 / ev["simulations"]:
                fail(where, f"simulated p {mine} against {theirs} (sd {sd})")

    # Each number.
    nums = r["numbers"]
    if n > 0:
        p = [stats.binomtest(int(k), n, share).pvalue for k in counts]
        holm = multipletests(p, method="holm")[1]
        bh = multipletests(p, method="fdr_bh")[1]
        for i, each in enumerate(nums["each"]):
            close(where, f"count of {i + 1}", each["count"], int(counts[i]))
            close(where, f"p of {i + 1}", each["p"], p[i])
            close(where, f"Holm p of {i + 1}", each["p_holm"], holm[i])
            close(where, f"BH p of {i + 1}", each["p_bh"], bh[i])
        band = [stats.binom.ppf(0.025, n, share), stats.binom.ppf(0.975, n, share)]
        adjusted = [stats.binom.ppf(0.025 / N, n, share), stats.binom.ppf(1 - 0.025 / N, n, share)]
        if nums["band"] != [int(v) for v in band] or nums["adjusted_band"] != [int(v) for v in adjusted]:
            fail(where, f"bands {nums['band']} {nums['adjusted_band']} against {band} {adjusted}")
        out = [i + 1 for i in range(N) if holm[i] < 0.05]
        if nums["standing_out"] != out:
            fail(where, f"standing out {nums['standing_out']} against {out}")

    # Gaps.
    gaps, last = [], [-1] * N
    for t, row in enumerate(x):
        for v in row:
            if last[v - 1] >= 0:
                gaps.append(t - last[v - 1] - 1)
            last[v - 1] = t
    # The geometric law as n drawings show it: a gap of j fits n - 1 - j places.
    G, q = len(gaps), 1 - share
    law = np.array([(n - 1 - j) * stats.geom.pmf(j + 1, share) for j in range(max(n - 1, 0))])
    law = law / law.sum() if len(law) else law
    J = 0
    while J + 1 < len(law) and G * law[J] >= 5 and G * law[J + 1:].sum() >= 5:
        J += 1
    if J >= 1:
        observed = [sum(1 for g in gaps if g == j) for j in range(J)] + [sum(1 for g in gaps if g >= J)]
        expected = [G * law[j] for j in range(J)] + [G * law[J:].sum()]
        chi = sum((o - f) ** 2 / f for o, f in zip(observed, expected))
        gt = r["gaps"]
        if gt is None or [cl["observed"] for cl in gt["classes"]] != observed:
            fail(where, f"gap classes {gt and [cl['observed'] for cl in gt['classes']]} against {observed}")
        else:
            close(where, "gap chi-square", gt["statistic"], chi)
            close(where, "gap p", gt["p"], stats.chi2.sf(chi, J))
    elif r["gaps"] is not None:
        fail(where, "a gap test with too few gaps")
    if n > 0:
        for i, each in enumerate(nums["each"]):
            g = n if last[i] < 0 else n - 1 - last[i]
            close(where, f"gap of {i + 1}", each["gap"], g)
            close(where, f"P(gap) of {i + 1}", each["p_gap"], stats.geom.sf(g, share))
            if g <= 400:
                close(where, f"P(any gap) of {i + 1}", each["p_any_gap"], p_any_gap(N, c, g), rel=1e-8)

    # Trends.
    if n >= 3:
        t_index = np.arange(1, n + 1)
        ps, slopes = [], []
        for v in range(1, N + 1):
            y = (x == v).any(axis=1).astype(float)
            if y.min() == y.max():
                slopes.append(0.0)
                ps.append(1.0)
                continue
            fit = stats.linregress(t_index, y)
            slopes.append(fit.slope)
            ps.append(fit.pvalue)
        holm = multipletests(ps, method="holm")[1]
        for i, each in enumerate(nums["each"]):
            close(where, f"slope of {i + 1}", each["trend"]["slope"], slopes[i])
            close(where, f"trend p of {i + 1}", each["trend"]["p"], ps[i], rel=1e-8)
            close(where, f"trend Holm p of {i + 1}", each["trend"]["p_holm"], holm[i], rel=1e-8)

    # Dependence, on the sums.
    sums = x.sum(axis=1).astype(float)
    if n >= 2 and sums.min() != sums.max():
        median = np.median(sums)
        kept = sums[sums != median]
        z, p = runstest_1samp(kept, cutoff=median, correction=False)
        if r["runs"] is None:
            fail(where, "no runs test")
        else:
            close(where, "runs z", r["runs"]["z"], z)
            close(where, "runs p", r["runs"]["p"], p)
        lags = min(10, n // 5)
        if lags >= 1:
            lb = acorr_ljungbox(sums, lags=[lags], return_df=True)
            close(where, "Ljung-Box Q", r["ljung_box"]["q"], float(lb["lb_stat"].iloc[0]))
            close(where, "Ljung-Box p", r["ljung_box"]["p"], float(lb["lb_pvalue"].iloc[0]), rel=1e-8)
    return r


def check_scorecard(game, kind, r):
    where = f"{game} {kind} scorecard"
    path, R, B, dpw = GAMES[game]
    regular, bonus = draws_of(game)
    x = regular if kind == "regular" else bonus
    N = R if kind == "regular" else B
    c = x.shape[1]
    W = 104 * dpw
    s = r["scorecard"]
    fair = stats.hypergeom(N, c, c)
    close(where, "chance rate", s["chance_rate"], fair.mean())
    close(where, "chance sd", s["chance_sd"], fair.std())
    if len(x) <= W:
        if s["available"] or s["needed"] != W + 1:
            fail(where, f"a scorecard for {len(x)} drawings, needing {s['needed']}")
        return
    hits = np.zeros((len(x), N), dtype=np.int64)
    for t, row in enumerate(x):
        hits[t, row - 1] = 1
    draws = [min(W, WEEKS[p] * dpw) for p in ["2y", "1y", "6m", "3m", "6w"]] + [0]
    matches = {name: [] for name in ["HOT", "COLD", "'OVERDUE'", "Trend"]}

    def top(key):
        # Larger first, ties to the lower number.
        return sorted(range(N), key=lambda v: (-key[v], v))[:c]

    rows = np.arange(1, W + 1)
    for t in range(W, len(x)):
        window = hits[t - W:t]
        count = window.sum(axis=0)
        raw = [0.0] * N
        for seg in range(1, 6):
            part = hits[t - draws[seg - 1]:t - draws[seg]].sum(axis=0)
            weeks = draws[seg - 1] / dpw
            for v in range(N):
                raw[v] -= ((float(part[v]) / weeks) - c / N) * seg
        slope = [float(((rows - rows.mean()) * window[:, v]).sum()) for v in range(N)]
        drawn = set(int(v) - 1 for v in x[t])
        for name, picks in [("HOT", top(count)), ("COLD", top(-count)), ("'OVERDUE'", top(raw)), ("Trend", top(slope))]:
            matches[name].append(sum(1 for v in picks if v in drawn))
    T = len(x) - W
    if s["tickets"] != T:
        fail(where, f"tickets {s['tickets']} against {T}")
    for rule in s["rules"]:
        if rule["rule"] in matches:
            m = np.array(matches[rule["rule"]], dtype=float)
            if rule["matches"] != int(m.sum()):
                fail(where, f"{rule['rule']} matches {rule['matches']} against {int(m.sum())}")
                continue
        else:
            # The generator's own draws are not repeated here; the figures of its matches are.
            m = None
        mean = rule["matches"] / T
        close(where, f"{rule['rule']} mean", rule["mean"], mean)
        z = (mean - fair.mean()) / (fair.std() / math.sqrt(T))
        close(where, f"{rule['rule']} z", rule["z"], z, rel=1e-8)
        close(where, f"{rule['rule']} p", rule["p"], 2 * stats.norm.sf(abs(z)), rel=1e-7)
        if m is not None:
            half = stats.norm.ppf(0.975) * m.std(ddof=1) / math.sqrt(T)
            close(where, f"{rule['rule']} low", rule["low"], mean - half, rel=1e-8)
            close(where, f"{rule['rule']} high", rule["high"], mean + half, rel=1e-8)


rng = np.random.default_rng(20261225)
for game in GAMES:
    for kind in ["regular", "bonus"]:
        last = None
        for period in PERIODS:
            last = check_period(game, kind, period, rng)
        check_scorecard(game, kind, last)

for f in failures:
    print(f)
print(f"{len(failures)} differences" if failures else "every figure agrees")
sys.exit(1 if failures else 0)
