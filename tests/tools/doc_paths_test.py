#!/usr/bin/env python3
"""Every path that docs/architecture.md names in backticks exists in the repository.
Usage: doc_paths_test.py REPO_ROOT"""
import pathlib, re, sys

root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
doc = root / "docs" / "architecture.md"
tops = ("src/", "tests/", "tools/", "data/", "bench/", "docs/", ".ci/")
named = set()
for token in re.findall(r"`([^`\s]+)`", doc.read_text(encoding="utf-8")):
    if any(c in token for c in "*<>"):
        continue  # a pattern, not a path
    if token.startswith(tops) or token in ("CMakeLists.txt", "build.sh", "README.md"):
        named.add(token.rstrip("/"))
missing = sorted(p for p in named if not (root / p).exists())
for p in missing:
    print(f"docs/architecture.md names {p}, which does not exist")
print(f"{len(named)} paths named, {len(missing)} missing")
sys.exit(1 if missing or not named else 0)
