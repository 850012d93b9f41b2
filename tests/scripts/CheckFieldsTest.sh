#!/usr/bin/env bash
# scripts/check-fields over a copy of qo/: the tree as it stands passes; a bare field comparison,
# a field read by number, a field constant or a "no value" of a file's own, a second name of a
# field, a list of bare field ids and a switch over a field with numbered case labels each fail,
# naming the file and line; the same comparison with the field's name passes, a comparison with 0
# (is there a field?) passes, a field chosen at run time passes, lists of names and lists that are
# not of fields pass, and a file on the allowed list passes whatever it holds.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The whole of qo/ is copied once, for the first case; every other case gets a tree of hard links
# to a small copy: the files the script's own lists name (its case lists must find their files)
# and the case's probe. A scan of all of qo/ per case was most of this program's time. A case adds
# or removes files and never writes into one it did not add, so the copies stay as they were.
copy() {
  mkdir -p "$1/scripts"
  cp "$root/scripts/check-fields" "$root/scripts/field-patterns" "$1/scripts/"
  (cd "$root" && "${@:2}" | tar --null -cf - -T -) | tar -xf - -C "$1"
}
listed() { grep -oE '^  qo/[^ ]+' scripts/check-fields | sed 's/^  //' | tr '\n' '\0'; }
whole() { find qo \( -name '*.h' -o -name '*.cpp' \) -print0; }
fresh() {
  local from=${1:-listed}
  [ -d "$work/$from" ] || copy "$work/$from" "$from"
  rm -rf "$work/tree"
  cp -al "$work/$from" "$work/tree"
}

# run <expected exit status> <what> <text the output must hold, or empty> [check-fields args]
run() {
  local want=$1 what=$2 needle=$3 got
  shift 3
  "$work/tree/scripts/check-fields" "$@" >"$work/out" 2>&1
  got=$?
  if [ "$got" -ne "$want" ]; then
    fail "$what: exit status $got, expected $want"
    sed 's/^/    /' "$work/out"
  elif [ -n "$needle" ] && ! grep -qF -- "$needle" "$work/out"; then
    fail "$what: the output does not say \"$needle\""
    sed 's/^/    /' "$work/out"
  fi
}

probe=qo/tick/FieldProbe.cpp

fresh whole
run 0 "the tree as it stands" "no field numbers outside"

fresh
printf 'bool IsAsk(int nField) {\n  return nField >= 27 && nField <= 31;\n}\n' >"$work/tree/$probe"
run 1 "a bare field comparison" "$probe:2: a bare field comparison: nField >= 27"

fresh
printf 'bool Odd(int f) { return InRange(f, 226, 229); }\n' >"$work/tree/$probe"
run 1 "a bare range of fields" "$probe:1: a bare field comparison: InRange(f, 226"

fresh
printf 'bool IsAsk(int nField) {\n  return nField >= FIELD_ASK_PRICE1 && nField < FIELD_ASK_PRICE1 + 5;\n}\n' \
  >"$work/tree/$probe"
run 0 "the comparison with the field's name" ""

fresh
printf 'bool Has(int field) { return field > 0; }\nbool Less(int nField) { return nField < 0; }\n' \
  >"$work/tree/$probe"
run 0 "a comparison with 0" ""

fresh
printf 'int Unit(CStockKey* k) { return k->GetField(176); }\n' >"$work/tree/$probe"
run 1 "a field read by number" "$probe:1: a field read by number: GetField(176)"

fresh
printf 'int Side(CStockKey* k, int i) { return k->GetTickField(9, i, 71); }\n' >"$work/tree/$probe"
run 1 "a tick field read by number" "$probe:1: a tick field read by number"

fresh
printf 'int Time(CStockKey* k, int i) { return k->GetTickField(kList, i, FIELD_TIME, 0); }\n' \
  >"$work/tree/$probe"
run 0 "a tick field read by name" ""

fresh
printf 'constexpr int kSpotField = 268;\nint Spot(CStockKey* k) { return k->GetField(kSpotField); }\n' \
  >"$work/tree/$probe"
run 1 "a field constant of the file's own" "$probe:1: a field constant of its own: kSpotField"

fresh
printf 'namespace calc {\nconstexpr int kNoValue = static_cast<int>(0x80000000u);\n}\n' >"$work/tree/$probe"
run 1 "a \"no value\" of the file's own" "$probe:2: a \"no value\" of its own (FIELD_NO_VALUE is the one): kNoValue"

# A second name of a field, as a constant of any type, in a namespace or a class; a field chosen at
# run time, or one named by an expression, is not one.
fresh
printf 'namespace {\nconstexpr int kBidField = FIELD_BID;\n}\n' >"$work/tree/$probe"
run 1 "a second name of a field" "$probe:2: a second name of a field: kBidField"

fresh
printf 'struct Row {\n  static constexpr double kNone = FIELD_NO_VALUE;  // none\n};\nconst int32_t kSide = FIELD_ASK;\n' \
  >"$work/tree/$probe"
run 1 "a second name in a class" "$probe:2: a second name of a field: kNone"
grep -qF "$probe:4: a second name of a field: kSide" "$work/out" || fail "a const second name: not named"

fresh
printf 'int Side(bool bid) {\n  const int nField = bid ? FIELD_BID : FIELD_ASK;\n  constexpr int kSecond = FIELD_BID_PRICE1 + 1;\n  return nField + kSecond;\n}\n' \
  >"$work/tree/$probe"
run 0 "a field chosen at run time" ""

# Lists of bare field ids: an array named after fields, an array of field runs over lines, a
# range-for over a field variable.
fresh
printf 'constexpr int kTipFields[] = {FIELD_SYMBOL_ID, 3, 47};\n' >"$work/tree/$probe"
run 1 "a list of bare field ids" "$probe:1: a list of field numbers: kTipFields {3, 47}"

fresh
printf 'struct FieldRun { int first, last; };\nconstexpr FieldRun kPadded[] = {\n    {13, 16},\n    {FIELD_BID_VOLUME1, FIELD_BID_VOLUME1 + 4}};\n' \
  >"$work/tree/$probe"
run 1 "an array of field runs" "$probe:2: a list of field numbers: kPadded {13, 16}"

fresh
printf 'void Ask(CStockKey* k) {\n  for (int field : {180, 181}) k->UpdateField(field);\n}\n' >"$work/tree/$probe"
run 1 "a range-for over bare field ids" "$probe:2: a list of field numbers: field {180, 181}"

fresh
printf 'void Price(CStockKey* k, bool odd) {\n  for (int field : {odd ? 228 : FIELD_LAST_PRICE}) k->UpdateField(field);\n}\n' \
  >"$work/tree/$probe"
run 1 "a range-for over a conditional field id" "$probe:2: a list of field numbers: field {228}"

# A table of column layouts (0: no column) and a std::array of fields in a function.
fresh
printf 'constexpr int kColumnFields[2][3] = {\n    {FIELD_TIME, 48, 0}, {0, 0, 0}};\n' >"$work/tree/$probe"
run 1 "a table of column layouts" "$probe:1: a list of field numbers: kColumnFields {48}"

fresh
printf 'bool Text(int f) {\n  static constexpr std::array<int, 2> kTextFields = {FIELD_TEXT, 100};\n  return f;\n}\n' \
  >"$work/tree/$probe"
run 1 "a std::array of bare field ids" "$probe:2: a list of field numbers: kTextFields {100}"

# Not lists of bare field ids: names with arithmetic, no field (-1), numbers of other things
# (widths, record fields, tick lists), numbers in a comment or a text.
fresh
cat >"$work/tree/$probe" <<'CPP'
constexpr int kLevelFields[] = {FIELD_BID_VOLUME1 + 4, -1, FIELD_ASK_VOLUME1};
int fields[3] = {-1, -1, -1};
constexpr int kWidths[] = {36, 38, 130};
struct TextField { int offset, width; };
constexpr TextField kKeyText[] = {{0, 20}, {20, 5}};
void Lists(CStockKey* k) {
  for (int list : {24, 25}) k->UpdateTick(list, 0, 0);
}
// constexpr int kOldFields[] = {180, 181};
const char* kNoteFields = "{180, 181}";
CPP
run 0 "lists that are not of bare field ids" "no field numbers outside"

# Switches over a field: numbered labels fail with the switch's line; names, case 0, the labels of
# a nested switch over something else and a switch over a frequency (f) pass.
fresh
cat >"$work/tree/$probe" <<'CPP'
int Width(int nField) {
  switch (nField) {
    case FIELD_TIME:
      return 1;
    case 48:
    case 268:
      return 2;
  }
  return 0;
}
CPP
run 1 "numbered case labels" "$probe:2: a switch of field numbers: nField {48, 268}"

fresh
cat >"$work/tree/$probe" <<'CPP'
int Width(int field, int type) {
  switch (field) {
    case 0:
      return 0;
    case FIELD_LAST_PRICE: {
      switch (type) {
        case 2:
          return 3;
      }
      return 2;
    }
  }
  return 1;
}
const char* Frequency(int f) {
  switch (f) {
    case 2:
      return "1";
  }
  return "";
}
CPP
run 0 "named case labels, case 0, a nested switch and a frequency" "no field numbers outside"

# A file of the case lists that has no numbered labels left must leave the list.
fresh
rm "$work/tree/qo/tick/TickTSPaint.cpp"
run 1 "a case list entry with nothing left" "qo/tick/TickTSPaint.cpp: no numbered case labels left"

fresh
printf 'bool IsAsk(int nField) {\n  return nField >= 27 && nField <= 31;\n}\nconstexpr int kTipFields[] = {3, 47};\n' \
  >"$work/tree/$probe"
run 0 "an allowed file" "no field numbers outside" --allow "$probe"

[ "$failures" -eq 0 ] && echo "check-fields: all cases passed"
exit $((failures > 0))
