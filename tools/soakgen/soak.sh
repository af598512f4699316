#!/usr/bin/env bash
# The soak runner: random play for many seeds, in parallel, each seed's
# script from zelmaris-soakgen replayed from the repo root. Every run must
# end by a close request or the stop time after the whole script, exit 0
# and write nothing on standard error (so no sanitizer report). The first
# --detailed seeds run with full traces, scanned by zelmaris-tracecheck
# for the record lists' sizes and lifecycles; the others run --quiet.
#
#   soak.sh --bin DIR [--seeds N] [--minutes M] [--detailed D]
#           [--first-seed S] [--jobs J]
#
# DIR is a build tree (build-asan for the sanitizers). Prints one line per
# seed, then the virtual hours soaked, the list maxima, the platform's
# channel table at its largest (every seed, --sizes) and the real time.
set -euo pipefail

bin="" seeds=4 minutes=15 detailed=1 first=1 jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin=$2 ;;
    --seeds) seeds=$2 ;;
    --minutes) minutes=$2 ;;
    --detailed) detailed=$2 ;;
    --first-seed) first=$2 ;;
    --jobs) jobs=$2 ;;
    *) echo "soak.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
  shift 2
done
[ -n "$bin" ] || { echo "soak.sh: --bin DIR is needed" >&2; exit 2; }
bin=$(cd "$bin" && pwd)
cd "$(dirname "$0")/../.."

work=$(mktemp -d "${TMPDIR:-/tmp}/zelmaris-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# One seed: writes $work/SEED.result ("ok ..." or "FAIL ...").
run_seed() {
  local seed=$1 quiet=--quiet status
  local base=$work/$seed min_us=$((minutes * 60000000))
  local label=quiet
  if [ "$seed" -lt $((first + detailed)) ]; then quiet="" label=traced; fi
  "$bin/tools/soakgen/zelmaris-soakgen" --seed "$seed" --minutes "$minutes" \
    > "$base.script"
  set +e
  "$bin/tools/replay/zelmaris-replay" $quiet --sizes "$base.sizes" \
    "$base.script" 2> "$base.err" |
    "$bin/tools/soakgen/zelmaris-tracecheck" --min-us "$min_us" \
      > "$base.out" 2> "$base.problems"
  status=("${PIPESTATUS[@]}")
  set -e
  if [ "${status[0]}" -ne 0 ] || [ "${status[1]}" -ne 0 ] ||
     [ -s "$base.err" ]; then
    { echo "FAIL seed $seed: replay exit ${status[0]}, check exit ${status[1]}"
      head -c 4000 "$base.err" "$base.problems"; } > "$base.result"
  else
    echo "ok seed $seed ($label) $(cat "$base.out") $(cat "$base.sizes")" \
      > "$base.result"
  fi
}
export -f run_seed
export bin work minutes first detailed

start=$(date +%s)
seq "$first" $((first + seeds - 1)) |
  xargs -P "$jobs" -I{} bash -c 'run_seed {}'
elapsed=$(($(date +%s) - start))

cat "$work"/*.result
failed=$(cat "$work"/*.result | grep -c '^FAIL' || true)
awk -v real="$elapsed" '
  /^ok/ { for (i = 1; i <= NF; i++) if (split($i, kv, "=") == 2) {
            if (kv[1] == "end_us") us += kv[2];
            else if (kv[2] > most[kv[1]]) most[kv[1]] = kv[2]; } }
  END { printf "soaked %.2f virtual hours in %d s real time\n", us / 3.6e9, real;
        printf "list maxima over the traced seeds: alien %d, player1bullet %d, " \
               "alienbullet %d, particle %d\n", most["alien"],
               most["player1bullet"], most["alienbullet"], most["particle"];
        printf "channel table over all seeds: at most %d at once, at most %d " \
               "at the end of a run\n", most["channels_most"], most["channels"] }
' "$work"/*.result
if [ "$failed" -ne 0 ]; then
  echo "soak.sh: $failed of $seeds seeds failed" >&2
  exit 1
fi
