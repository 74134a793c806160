"""Reads a figures table as a notebook would: with pandas when it is there, else with the csv and
json modules. Both files must give the same columns and the same values; prints what it read."""
import csv
import json
import math
import sys


def plain(value):
    if value is None or (isinstance(value, float) and math.isnan(value)):
        return None
    if hasattr(value, "strftime"):
        return value.strftime("%Y-%m-%d")
    if hasattr(value, "item"):
        value = value.item()
    if isinstance(value, float) and value.is_integer():
        return int(value)
    return value


def same(a, b):
    # pandas' own JSON number reader may be off by an ulp (precise_float is off by default).
    if isinstance(a, float) or isinstance(b, float):
        return isinstance(a, (int, float)) and isinstance(b, (int, float)) and math.isclose(a, b, rel_tol=1e-12, abs_tol=1e-300)
    return a == b


def with_pandas(csv_file, json_file):
    import pandas as pd

    def rows(frame):
        return list(frame.columns), [[plain(v) for v in row] for row in frame.itertuples(index=False)]

    return rows(pd.read_csv(csv_file)), rows(pd.read_json(json_file))


def without_pandas(csv_file, json_file):
    def number(text):
        if text == "":
            return None
        for kind in (int, float):
            try:
                return plain(kind(text))
            except ValueError:
                pass
        return text

    with open(csv_file, newline="") as f:
        reader = csv.reader(f)
        columns = next(reader)
        csv_rows = [[number(v) for v in row] for row in reader]
    with open(json_file) as f:
        records = json.load(f)
    json_columns = list(records[0].keys()) if records else columns
    json_rows = [[plain(r[c]) for c in json_columns] for r in records]
    return (columns, csv_rows), (json_columns, json_rows)


def main():
    csv_file, json_file = sys.argv[1], sys.argv[2]
    try:
        import pandas  # noqa: F401
        read = with_pandas
    except ImportError:
        read = without_pandas
    (csv_columns, csv_rows), (json_columns, json_rows) = read(csv_file, json_file)
    if csv_columns != json_columns:
        sys.exit("columns differ: %s / %s" % (csv_columns, json_columns))
    if len(csv_rows) != len(json_rows):
        sys.exit("row counts differ: %d / %d" % (len(csv_rows), len(json_rows)))
    for a, b in zip(csv_rows, json_rows):
        if len(a) != len(b) or not all(same(x, y) for x, y in zip(a, b)):
            sys.exit("rows differ: %s / %s" % (a, b))
    print("columns " + ",".join(csv_columns))
    print("rows %d" % len(csv_rows))
    for row in csv_rows:
        print(json.dumps(row))


main()
