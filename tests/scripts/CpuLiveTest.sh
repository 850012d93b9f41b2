#!/usr/bin/env bash
# scripts/cpu-live over a stand-in of qosnap that works as hard as each case says before the
# market's run (start-up and login), during it and after it (the pictures and the logout), and
# makes the pictures' folder and the pictures when qosnap does. Only work inside the run may count.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/bin"
cat >"$work/build/bin/qosnap" <<'EOF'
#!/usr/bin/env bash
# FAKE_SNAP="<before> <during> <after>": each busy or idle; "fail" ends before the run.
set -u
out= seconds=5
while [ $# -gt 0 ]; do
  case $1 in
    --out) out=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) shift 2 ;;
  esac
done
read -r before during after <<<"$FAKE_SNAP"
# spend <busy|idle> <seconds>: one processor's worth of work, or none, for that long.
spend() {
  local end=$((${EPOCHREALTIME/./} + $2 * 1000000))
  if [ "$1" = busy ]; then
    while [ "${EPOCHREALTIME/./}" -lt "$end" ]; do :; done
  else
    sleep "$2"
  fi
}
spend "$before" 2
[ "$during" = fail ] && { echo "the login did not finish" >&2; exit 1; }
mkdir -p "$out"
spend "$during" "$seconds"
: >"$out/QOZMainWnd.png"
: >"$out/windows.json"
spend "$after" 2
EOF
chmod +x "$work/build/bin/qosnap"

failures=0
# run <expected exit status> <FAKE_SNAP>: the output is left in $work/out.
run() {
  local want=$1 got
  FAKE_SNAP=$2 QO_RUN_BUILD_DIR="$work/build" \
    "$root/scripts/cpu-live" --no-build --cores "" --seconds 3 --target 10 >"$work/out" 2>&1
  got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAILED: '$2': exit status $got, expected $want"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

# A busy start-up and a busy end around a quiet run: the run is what is measured.
run 0 "busy idle busy"
# ... over the whole run (3 s; the samples are 0.1 s apart).
span=$(sed -n 's/.*: \([0-9.]*\) s measured$/\1/p' "$work/out")
if ! awk -v s="${span:-0}" 'BEGIN { exit !(s >= 2.5) }'; then
  echo "FAILED: measured '${span}' s of a 3 s run"
  cat "$work/out"
  failures=$((failures + 1))
fi
# The market's run itself costs a processor: a real regression.
run 1 "idle busy idle"
run 1 "busy busy busy"
# No run, no figure.
run 2 "busy fail idle"

[ "$failures" -eq 0 ] && echo "cpu-live: all cases passed"
exit $((failures > 0))
