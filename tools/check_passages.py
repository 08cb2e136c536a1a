#!/usr/bin/env python3
"""Checks the passage sources under data/passages: the fields each record range needs,
word counts, single blanks, printable ASCII English and unique titles.
Usage: tools/check_passages.py [FILE...]   (no files: every source)"""
import pathlib, re, sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "data" / "passages"


def read(path):
    fields = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip():
            continue
        key, sep, value = line.partition(": ")
        if not sep or key not in ("name", "dataeng", "data"):
            raise ValueError(f"{path}: bad line {line[:40]!r}")
        if key in fields:
            raise ValueError(f"{path}: {key} given twice")
        fields[key] = value
    return fields


def words(text):
    return len(text.split(" ")) if text else 0


def need(table, recno):
    """(field, minimum words) pairs a record needs."""
    if table == "tmpldchindi":
        return [("data", 200)]
    if recno <= 18:
        return [("dataeng", 250), ("data", 250)]
    if recno <= 118:
        return [("dataeng", 550), ("data", 420)]
    if recno <= 165:
        return [("dataeng", 550)]
    return [("dataeng", 100)]


def check(path, problems):
    table = path.parent.name
    recno = int(path.stem)
    f = read(path)
    if "name" not in f or not f["name"].strip():
        problems.append(f"{path}: no name")
    for field, minimum in need(table, recno):
        text = f.get(field, "")
        n = words(text)
        if n < minimum:
            problems.append(f"{path}: {field} has {n} words, needs {minimum}")
    for field, text in f.items():
        if text != text.strip():
            problems.append(f"{path}: {field} has leading or trailing blanks")
        if "  " in text:
            problems.append(f"{path}: {field} has a double blank")
        if "\t" in text:
            problems.append(f"{path}: {field} has a tab")
        if field in ("name", "dataeng") and not re.fullmatch(r"[ -~]*", text):
            bad = sorted(set(c for c in text if not (" " <= c <= "~")))
            problems.append(f"{path}: {field} is not printable ASCII: {bad[:10]}")
        if field == "data":
            bad = sorted(set(c for c in text if not ("\u0900" <= c <= "\u097f" or c in " ,?-.!()")))
            if bad:
                problems.append(f"{path}: data has characters outside Devanagari: {bad[:10]}")
    return f.get("name", "").strip().upper()


def main(argv):
    files = [pathlib.Path(a) for a in argv] or sorted(ROOT.glob("*/*.txt"))
    problems, titles = [], {}
    for p in files:
        try:
            t = check(p, problems)
        except ValueError as e:
            problems.append(str(e))
            continue
        key = (p.parent.name, t)
        if key in titles:
            problems.append(f"{p}: title {t!r} also in {titles[key]}")
        titles[key] = p
    for line in problems:
        print(line)
    print(f"{len(files)} files, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
