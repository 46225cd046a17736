#!/usr/bin/env bash
# Builds the release preset and runs every benchmark of bench/, then prints each verdict: the
# measure, the floor measured in the same run, their ratio, the budget and whether it holds.
# Window measures run under Xvfb. `--verify` also times verify-levels of all levels and cars on
# two cores (budget 6 minutes; it takes minutes). Exit status 1 when a budget does not hold.
set -euo pipefail
cd "$(dirname "$0")/.."
verify=0
for a in "$@"; do
  case "$a" in
    --verify) verify=1 ;;
    *) echo "usage: scripts/bench.sh [--verify]" >&2; exit 2 ;;
  esac
done
# Benchmarks on explicitly: verify-levels.sh configures the same build folder without them.
cmake --preset release -DRAMPDRIVE_BENCH=ON >/dev/null
cmake --build --preset release -j "$(( $(nproc) < 6 ? $(nproc) : 6 ))"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
shopt -s nullglob
benches=(build/release/bench/*_bench)
if (( ${#benches[@]} == 0 )); then
  echo "no benchmarks were built in build/release/bench" >&2
  exit 1
fi
for b in "${benches[@]}"; do
  name=$(basename "$b")
  echo "running $name" >&2
  if [[ $name == startup_bench ]]; then
    xvfb-run -a -s '-screen 0 1280x720x24' "$b" --benchmark_format=json >"$out/$name.json" \
      2>"$out/$name.log" || true
  else
    "$b" --benchmark_format=json >"$out/$name.json" 2>"$out/$name.log" || true
  fi
done
if (( verify )); then
  echo "running verify-levels on two cores" >&2
  start=$(date +%s.%N)
  build/release/rampdrive verify-levels --car all --jobs 2 >"$out/verify.log" 2>&1 && ok=1 || ok=0
  end=$(date +%s.%N)
  python3 - "$start" "$end" "$ok" >"$out/verify.json" <<'EOF'
import json, sys
minutes = (float(sys.argv[2]) - float(sys.argv[1])) / 60
print(json.dumps({"benchmarks": [{"name": "verify-levels 490 x 7, 2 cores", "measure": minutes,
    "floor": 0, "ratio": 0, "budget": 6, "on_ratio": 0, "at_most": 1,
    "label": "min" + ("" if sys.argv[3] == "1" else ", some runs failed")}]}))
EOF
fi
python3 - "$out" <<'EOF'
import glob, json, os, sys
rows, failed = [], False
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.json"))):
    bench = os.path.basename(path)[:-5]
    try:
        data = json.load(open(path))
    except ValueError:
        rows.append((bench, "did not run (see its output)", "", "", "", "", "FAILS"))
        failed = True
        continue
    for b in data.get("benchmarks", []):
        name = b["name"].split("/")[0]
        if b.get("error_occurred"):
            rows.append((bench, name, "", "", "", b.get("error_message", "error"), "FAILS"))
            failed = True
            continue
        if "budget" not in b:
            continue  # a benchmark without a verdict (a plain figure)
        unit = b.get("label", "").split(",")[0]
        on_ratio, at_most = b["on_ratio"] == 1, b["at_most"] == 1
        value = b["ratio"] if on_ratio else b["measure"]
        holds = value <= b["budget"] if at_most else value >= b["budget"]
        failed = failed or not holds
        budget = ("ratio " if on_ratio else "") + ("<= " if at_most else ">= ") + f"{b['budget']:g}"
        rows.append((bench, name, f"{b['measure']:.4g} {unit}",
                     f"{b['floor']:.4g} {unit}" if b["floor"] else "-",
                     f"{b['ratio']:.3g}x" if b["floor"] else "-", budget,
                     "holds" if holds else "FAILS"))
head = ("bench", "measure", "value", "floor", "ratio", "budget", "verdict")
widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
for r in [head] + rows:
    print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)))
sys.exit(1 if failed else 0)
EOF
