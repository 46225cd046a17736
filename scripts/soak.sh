#!/usr/bin/env bash
# The kill soak: SIGKILLs at random moments of processes that write the saved state, and of
# games that are finishing a level, each followed by a check of the store against the last
# write that completed. Two of three kills hit a `prefs set`, one a game playing level 1 from
# its solution script (killed at a random moment or a random time after the finish). After each
# kill the store must open with no complaint and nothing moved aside, hold the last completed
# write (or the one killed, whole), and hold a finish's coins and unlock together or neither;
# coins of a finish seen 0.2 s or more before the kill must be there.
# Usage: scripts/soak.sh [kills] (default 100). RAMPDRIVE=path picks the program (default the
# release build, built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-100}
if ! [[ "$kills" =~ ^[0-9]+$ ]] || (( kills < 1 )); then
  echo "usage: scripts/soak.sh [kills]" >&2
  exit 2
fi
game=${RAMPDRIVE:-build/release/rampdrive}
if [[ -z "${RAMPDRIVE:-}" && ! -x "$game" ]]; then
  cmake --preset release -DRAMPDRIVE_TESTS=OFF -DRAMPDRIVE_BENCH=OFF >/dev/null
  cmake --build --preset release --target rampdrive
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
# Level 1's solution without its final quit: the game plays on after the finish until killed.
grep -v ' quit$' tests/e2e/solutions/1.script > "$work/level1.script"
seed=$(sed -n 's/.*--seed \([0-9]*\).*/\1/p' tests/e2e/solutions/1.script | head -n 1)

fail() {
  echo "soak: kill $1: $2" >&2
  exit 1
}
# Reads KEY with the prefs tool; fails the soak on any complaint of the store.
get() {
  local out err
  out=$("$game" prefs --data-dir "$data" get "$1" 2>"$work/err") || fail "$2" "prefs get $1 failed"
  err=$(cat "$work/err")
  [[ -z "$err" ]] || fail "$2" "the store complained: $err"
  if compgen -G "$data/*.broken-*" >/dev/null; then fail "$2" "a file was moved aside"; fi
  echo "$out"
}
now() { date +%s.%N; }
random_seconds() { printf '0.%03d' $((RANDOM % $1)); }  # 0 .. $1 ms

"$game" prefs --data-dir "$data" set soak 0 --int >/dev/null
last=0
coins=0
writer_kills=0 level_kills=0 completed=0 finishes=0
for ((k = 1; k <= kills; k++)); do
  if (( k % 3 != 0 )); then
    # A writer: one `prefs set` (open, write, flush), killed at a random moment.
    "$game" prefs --data-dir "$data" set soak "$k" --int >/dev/null 2>&1 &
    pid=$!
    sleep "$(random_seconds 40)"
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    { wait "$pid"; } 2>/dev/null || status=$?
    value=$(get soak "$k")
    if (( status == 0 )); then
      [[ "$value" == "$k" ]] || fail "$k" "a completed write of $k reads back as $value"
      completed=$((completed + 1))
    else
      [[ "$value" == "$last" || "$value" == "$k" ]] ||
        fail "$k" "after a killed write of $k the store holds $value, neither it nor $last"
    fi
    last=$value
    writer_kills=$((writer_kills + 1))
  else
    # A game finishing level 1, killed at a random moment or a random time after the finish.
    unlocked_before=$(get UnlockedLevels "$k")
    trace=$work/trace-$k.jsonl
    "$game" --headless --play 1 --seed "$seed" --script "$work/level1.script" \
      --data-dir "$data" --trace "$trace" --seconds 100000 >/dev/null 2>&1 &
    pid=$!
    finish_at=""
    if (( RANDOM % 2 )); then
      sleep "$(random_seconds 1500)"
    else
      deadline=$(( $(date +%s) + 60 ))
      while [[ -z "$finish_at" ]] && (( $(date +%s) < deadline )) && kill -0 "$pid" 2>/dev/null; do
        if grep -q '"result":"finish"' "$trace" 2>/dev/null; then finish_at=$(now); else sleep 0.01; fi
      done
      [[ -n "$finish_at" ]] || fail "$k" "level 1 did not finish"
      sleep "$(random_seconds 400)"
    fi
    killed_at=$(now)
    kill -KILL "$pid" 2>/dev/null || true
    { wait "$pid"; } 2>/dev/null || true
    now_coins=$(get CashReward "$k")
    unlocked=$(get UnlockedLevels "$k")
    if [[ "$now_coins" == "$((coins + 300))" ]]; then
      finishes=$((finishes + 1))
    elif [[ "$now_coins" != "$coins" ]]; then
      fail "$k" "coins went from $coins to $now_coins"
    fi
    if (( unlocked_before == 1 )); then
      paid=$(( now_coins != coins )); raised=$(( unlocked != 1 ))
      (( paid == raised )) || fail "$k" "coins paid: $paid but level 2 unlocked: $raised"
    fi
    if [[ -n "$finish_at" ]] && awk -v a="$finish_at" -v b="$killed_at" 'BEGIN { exit !(b - a >= 0.2) }'; then
      [[ "$now_coins" == "$((coins + 300))" ]] ||
        fail "$k" "the coins of a finish 0.2 s before the kill were lost"
    fi
    coins=$now_coins
    level_kills=$((level_kills + 1))
  fi
done
echo "soak: $kills kills ($writer_kills writers, $completed of them done first; $level_kills games, $finishes paid), every store as last written"
