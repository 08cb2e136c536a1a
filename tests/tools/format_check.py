#!/usr/bin/env python3
"""Every C++ source under src/, tests/, tools/ and bench/ is laid out as .clang-format says.
Usage: format_check.py REPO_ROOT [--fix]   (--fix rewrites the files that drift)"""
import os, pathlib, re, shutil, subprocess, sys

SKIP = 77  # ctest's SKIP_RETURN_CODE for this test

root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
fix = "--fix" in sys.argv[2:]
tool = shutil.which("clang-format")
if not tool:
    # Under CI a lost package must not turn the check off.
    print("clang-format is missing (package clang-format)")
    sys.exit(1 if os.environ.get("CI") else SKIP)

sources = sorted(str(p.relative_to(root)) for top in ("src", "tests", "tools", "bench")
                 for p in (root / top).rglob("*") if p.suffix in (".cpp", ".h") and p.is_file())
if not sources:
    print(f"no sources found under {root}")
    sys.exit(1)

if fix:
    subprocess.run([tool, "-i", "--style=file", *sources], cwd=root, check=True)
    print(f"{len(sources)} sources formatted")
    sys.exit(0)

run = subprocess.run([tool, "--dry-run", "--style=file", *sources], cwd=root, capture_output=True, text=True)
if run.returncode != 0 and "code should be clang-formatted" not in run.stderr:
    print(run.stderr)
    sys.exit(1)
drifting = {}
for m in re.finditer(r"^(.+?):(\d+):\d+: (?:warning|error): code should be clang-formatted", run.stderr, re.M):
    drifting.setdefault(m.group(1), []).append(int(m.group(2)))
for path, lines in sorted(drifting.items()):
    print(f"{path}: drifts from .clang-format at line {', '.join(map(str, sorted(set(lines))[:8]))}"
          + (" ..." if len(set(lines)) > 8 else ""))
version = subprocess.run([tool, "--version"], capture_output=True, text=True).stdout.strip()
print(f"{len(sources)} sources checked with {version}, {len(drifting)} drift")
if drifting:
    print("format them with: python3 tests/tools/format_check.py . --fix")
sys.exit(1 if drifting else 0)
