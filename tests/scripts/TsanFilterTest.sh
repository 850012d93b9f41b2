#!/usr/bin/env bash
# scripts/tsan-filter over sample reports (tsan-filter/): a file's name says whether its report
# passes (pass-*: both racing accesses, or every stack, inside Qt or the system libraries;
# pooled-pass-*: a race on Qt's own image with a thread of Qt's pool, whose semaphore the sanitizer
# cannot see) or fails the run (fail-*: our code in it, or a stack that cannot be told). In the
# samples our binaries are test_x, libplatform_win.so and libtsRuvo.so.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
samples=$root/tests/scripts/tsan-filter
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for name in test_x libplatform_win.so libtsRuvo.so; do
  : >"$work/bin/$name"
  chmod +x "$work/bin/$name"
done
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# run <expected exit status> <what> <files...>: the output is left in $work/out.
run() {
  local want=$1 what=$2 got
  shift 2
  "$root/scripts/tsan-filter" "$work/bin" "$@" >"$work/out" 2>&1
  got=$?
  if [ "$got" -ne "$want" ]; then
    fail "$what: exit status $got, expected $want"
    cat "$work/out"
  fi
}

for sample in "$samples"/*.txt; do
  name=$(basename "$sample")
  case $name in
    pass-*)
      run 0 "$name" "$sample"
      grep -q "1 report(s) wholly inside Qt" "$work/out" || fail "$name: not counted as passed"
      ;;
    pooled-pass-*)
      run 0 "$name" "$sample"
      grep -q "1 report(s) of Qt's pooled work on its own image passed" "$work/out" ||
        fail "$name: not counted as Qt's pooled work"
      ;;
    fail-*)
      run 1 "$name" "$sample"
      # The failing report is printed whole, its summary line included.
      grep -qF "$(grep '^SUMMARY' "$sample")" "$work/out" || fail "$name: the report is not shown"
      ;;
  esac
done

# Reports are judged one by one: a passing one carries no failing one, in one file or across files.
cat "$samples/pass-qt-own-memory.txt" "$samples/fail-ours-against-qt-copy.txt" \
  "$samples/pass-web-engine-strings.txt" >"$work/tsan.test_x.1"
run 1 "mixed file" "$work/tsan.test_x.1" "$samples/pass-engine-mutex.txt"
grep -q "2 report(s) wholly inside Qt or the system libraries passed (tsan.test_x.1)" "$work/out" ||
  fail "mixed file: the passed reports are not counted"
grep -q "^scripts/tsan: 1 report(s) with our code in them, or stops" "$work/out" ||
  fail "mixed file: not exactly the one failing report"
grep -q "CQuoteFeed::OnTick" "$work/out" || fail "mixed file: the failing report is not shown"

# No report at all, or a log without reports, passes; a missing folder of binaries is a usage error.
run 0 "no reports"
printf 'ThreadSanitizer: reported 0 warnings\n' >"$work/empty"
run 0 "a log without reports" "$work/empty"
run 2 "no folder of binaries" "$work/none"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
