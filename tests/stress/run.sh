#!/bin/sh
# run.sh RUNS LOAD JOBS BUILD [BUILD...]: runs the whole ctest of each
# BUILD folder (the tree of `make test`; a sanitizer tree, named *asan*,
# without its nosan tests) RUNS times in a row, with ctest -jJOBS, while
# LOAD processes that do nothing but spin take CPU from the tests. Prints
# every test that failed at least once, how often, and the output of each
# of its failures; exits 1 when there was one. The spinning processes are
# ended at the end, and in any case after kLimit seconds.
set -u
runs=$1 load=$2 jobs=$3
shift 3
kLimit=14400
out=$1/stress
rm -rf "$out" && mkdir -p "$out"

spinners=""
stop() {
  [ -z "$spinners" ] || kill $spinners 2> /dev/null
  spinners=""
}
trap stop EXIT
trap 'stop; exit 130' INT TERM
i=0
while [ "$i" -lt "$load" ]; do
  timeout "$kLimit" sh -c 'while :; do :; done' &
  spinners="$spinners $!"
  i=$((i + 1))
done
echo "stress: $load spinning processes, $runs runs of: $*"

# One ctest run of the tree $1 as run $2: its log, and for each test that
# failed, its name in $out/failed and its output in $out/NAME.
run_ctest() {
  tree=$1 run=$2
  log=$out/run-$run-$(basename "$tree").log
  set -- --output-on-failure -j"$jobs"
  case $(basename "$tree") in *asan*) set -- "$@" -LE nosan ;; esac
  start=$(date +%s)
  (cd "$tree" && ctest "$@") > "$log" 2>&1
  status=$?
  summary=$(grep -E 'tests passed|tests failed' "$log" | tail -n 1)
  echo "run $run, $(basename "$tree"): ${summary:-status $status}," \
    "$(($(date +%s) - start)) s, load $(cut -d' ' -f1 /proc/loadavg)"
  failed=$tree/Testing/Temporary/LastTestsFailed.log
  [ "$status" -ne 0 ] || return 0
  [ -s "$failed" ] || { echo "ctest failed; see $log"; echo "(ctest)" >> "$out/failed"; return 0; }
  cut -d: -f2- "$failed" | while IFS= read -r name; do
    echo "$name" >> "$out/failed"
    {
      echo "=== run $run, $(basename "$tree"): $name"
      awk -v name="$name" '
        /^[0-9]+\/[0-9]+ Testing: / { keep = substr($0, index($0, ": ") + 2) == name }
        keep' "$tree/Testing/Temporary/LastTest.log"
    } >> "$out/$(echo "$name" | tr '/ ' '__')"
  done
}

run=1
while [ "$run" -le "$runs" ]; do
  for tree in "$@"; do run_ctest "$tree" "$run"; done
  run=$((run + 1))
done
stop

if [ ! -s "$out/failed" ]; then
  echo "stress: every test passed in all $runs runs"
  exit 0
fi
echo "stress: tests that failed at least once (of $runs runs):"
sort "$out/failed" | uniq -c | sort -rn
sort -u "$out/failed" | while IFS= read -r name; do
  file=$out/$(echo "$name" | tr '/ ' '__')
  [ ! -f "$file" ] || cat "$file"
done
exit 1
