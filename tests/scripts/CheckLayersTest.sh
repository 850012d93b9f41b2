#!/usr/bin/env bash
# scripts/check-layers over a copy of the tree's sources: the tree as it stands passes; an include
# against platform/'s order (the simulated market reaching up into the symbol keys, the old
# cycle), an include cycle between two platform folders, and a platform folder the order does not
# name each fail, naming what is wrong.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# fresh: a copy of the sources the script reads (headers, sources, CMake lists, the allow-list).
fresh() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  (cd "$root" && find platform server tsRuvo qo scripts \
     \( -name '*.h' -o -name '*.cpp' -o -name CMakeLists.txt -o -name check-layers \
        -o -name layers.allow \) -print0 | tar --null -cf - -T -) | tar -xf - -C "$work/tree"
}

# run <expected exit status> <what> <text the output must hold, or empty>
run() {
  local want=$1 what=$2 needle=$3 got
  "$work/tree/scripts/check-layers" >"$work/out" 2>&1
  got=$?
  if [ "$got" -ne "$want" ]; then
    fail "$what: exit status $got, expected $want"
    sed 's/^/    /' "$work/out"
  elif [ -n "$needle" ] && ! grep -qF -- "$needle" "$work/out"; then
    fail "$what: the output does not say \"$needle\""
    sed 's/^/    /' "$work/out"
  fi
}

fresh
run 0 "the tree as it stands" "upward pairs left, all listed"

fresh
echo '#include "qoStock/StockKey.h"' >"$work/tree/platform/MVSim/UpwardProbe.h"
run 1 "the simulated market including the symbol keys" "platform/MVSim -> platform/qoStock"

fresh
# qoUtil stands above NXProxy2; an include back down the other way closes a cycle.
echo '#include "qoUtil/AttrSet.h"' >"$work/tree/platform/NXProxy2/CycleProbe.h"
run 1 "a cycle between two platform folders" "platform/NXProxy2 -> platform/qoUtil"

fresh
mkdir "$work/tree/platform/qoNewLib"
run 1 "a platform folder without a place" "platform/qoNewLib has no place in the layer order"

fresh
echo '#include "feed/Fields.h"' >"$work/tree/platform/win/DownProbe.h"
run 1 "the window layer including the shared vocabulary above it" "platform/win -> platform/feed"

[ "$failures" -eq 0 ] && echo "check-layers: all cases passed"
exit $((failures > 0))
