"""Counts ticket hits, spent, won and expected straight from the data files, for the tests.

Written apart from the program: it reads data/prizes.json and a game's history file itself,
matches every ticket against every drawing, and takes the chance of each tier from
scipy.stats.hypergeom.

    python3 independent_count.py PRIZES HISTORY ID K M R BMIN BMAX SAME_DRUM FROM TO TICKET...

TICKET is "r1,r2,..;b1,..". FROM and TO are dates or "-". One line per ticket:
    ticket N hits MATCH=COUNT ... spent X won X jackpots N expected X expected_multiplied X
and one line per tier of every table:  odds FROM MATCH P
"""
import json
import sys
from scipy.stats import hypergeom


def main():
    prizes, history, gid, k, m, R, bmin, bmax, same, first, last = sys.argv[1:12]
    k, m, R, bmin, bmax, same = int(k), int(m), int(R), int(bmin), int(bmax), same == "1"
    tickets = []
    for t in sys.argv[12:]:
        reg, _, bon = t.partition(";")
        tickets.append(({int(x) for x in reg.split(",")}, {int(x) for x in bon.split(",") if x}))
    tables = [t for t in json.load(open(prizes))["tables"] if t["game"] == gid]

    def day(s, end):
        if s is None:
            return "9999-99-99" if end else "0000-00-00"
        return s + ("-31" if end else "-01") if len(s) == 7 else s

    def table_on(date):
        for t in tables:
            if day(t.get("from"), False) <= date <= day(t.get("until"), True):
                return t
        return None

    def parse(match):
        r, _, b = match.partition("+")
        return int(r), int(b or 0)

    def best(table, r, b):
        found = None
        for tier in table["tiers"]:
            tr, tb = parse(tier["match"])
            if tr == r and b >= tb and (found is None or tb > parse(found["match"])[1]):
                found = tier
        return found

    def chance(r, b):
        p = hypergeom(R, k, k).pmf(r)
        if same:
            return p * hypergeom(R - k, m, k - r).pmf(b)
        return p * hypergeom(bmax - bmin + 1, m, m).pmf(b)

    def odds(table):
        # The chance of each tier as the best one met, summed over the exact match classes.
        out = {}
        for r in range(k + 1):
            for b in range(m + 1):
                if same and b > k - r:
                    continue
                tier = best(table, r, b)
                if tier is not None:
                    out[tier["match"]] = out.get(tier["match"], 0) + chance(r, b)
        return out

    def expected(table):
        o = odds(table)
        mult = table.get("multiplier")
        mean = 1
        if mult:
            mean = sum(x["times"] / x["one_in"] for x in mult) / sum(1 / x["one_in"] for x in mult)
        base = plus = 0
        for tier in table["tiers"]:
            value = tier.get("prize", 0) if tier["kind"] == "fixed" else table["price"] if tier["kind"] == "free-play" else 0
            base += o.get(tier["match"], 0) * value
            plus += o.get(tier["match"], 0) * value * (mean if tier.get("multiplied") else 1)
        return base, plus

    for table in tables:
        for match, p in odds(table).items():
            print("odds", day(table["from"], False) if table.get("from") else "-", match, repr(p))

    draws = []
    for line in open(history):
        cells = line.split()
        if not cells or cells[0].startswith("#"):
            continue
        if first != "-" and cells[0] < first or last != "-" and cells[0] > last:
            continue
        nums = [int(x) for x in cells[1:]]
        draws.append((cells[0], set(nums[:k]), set(nums[k:k + m])))

    per_table = [expected(t) for t in tables]

    for n, (reg, bon) in enumerate(tickets, 1):
        hits, spent, won, jackpots, exp, exp_mult = {}, 0.0, 0.0, 0, 0.0, 0.0
        for date, dreg, dbon in draws:
            table = table_on(date)
            if table is None:
                continue
            r = len(reg & dreg)
            b = len((reg if same else bon) & dbon)
            spent += table["price"] / table.get("selections", 1)
            e = per_table[tables.index(table)]
            exp += e[0]
            exp_mult += e[1]
            tier = best(table, r, b)
            if tier is None:
                continue
            hits[tier["match"]] = hits.get(tier["match"], 0) + 1
            if tier["kind"] == "fixed":
                won += tier["prize"]
            elif tier["kind"] == "free-play":
                won += table["price"]
            elif tier["kind"] == "jackpot":
                jackpots += 1
        print("ticket", n, "hits", " ".join(f"{a}={b}" for a, b in sorted(hits.items())), "spent", repr(spent), "won", repr(won),
              "jackpots", jackpots, "expected", repr(exp), "expected_multiplied", repr(exp_mult))


main()
