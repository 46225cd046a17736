#!/usr/bin/env bash
# Runs each libFuzzer target of fuzz/ for the given number of seconds (default 60), starting from
# its seed corpus in fuzz/corpus/<target>/. Builds the clang preset's fuzz targets first. New
# inputs that reach new code go to build/clang/fuzz-corpus/<target>/ (the seeds are left as
# they are); a crash leaves its input in build/clang/fuzz-crashes/ and the script fails.
# Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || (( seconds < 1 )); then
  echo "usage: scripts/fuzz.sh [seconds] [target...]" >&2
  exit 2
fi
targets=("$@")
if (( ${#targets[@]} == 0 )); then
  targets=(fuzz_script fuzz_update_file fuzz_protected_value fuzz_level fuzz_store)
fi
if [[ ! -f build/clang/build.ninja ]]; then cmake --preset clang >/dev/null; fi
cmake --build --preset clang --target "${targets[@]}"
crashes=build/clang/fuzz-crashes
mkdir -p "$crashes"
failed=()
for t in "${targets[@]}"; do
  work=build/clang/fuzz-corpus/$t
  mkdir -p "$work"
  echo "== $t: ${seconds} s"
  # One process, no forks; -timeout catches an input that hangs, -rss_limit_mb one that eats
  # memory. The summary lines of libFuzzer are kept, the progress lines dropped.
  if ! build/clang/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$crashes/$t-" "$work" "fuzz/corpus/$t" \
      > "build/clang/fuzz-$t.log" 2>&1; then
    tail -n 60 "build/clang/fuzz-$t.log"
    failed+=("$t")
  else
    grep -E '^(stat::number_of_executed_units|Done)' "build/clang/fuzz-$t.log" || true
  fi
done
if (( ${#failed[@]} > 0 )); then
  echo "fuzz: FAILED: ${failed[*]} (inputs in $crashes)" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, no crash"
