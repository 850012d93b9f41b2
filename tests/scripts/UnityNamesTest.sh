#!/usr/bin/env bash
# cmake/unity-names.py over small sources: names that would meet in one batch fail the check,
# names that cannot meet pass.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# case <expected exit status> <what> <source a> <source b> [<a header of the library>]
case_() {
  local want=$1 what=$2 got headers=()
  printf '%s\n' "$3" >"$work/a.cpp"
  printf '%s\n' "$4" >"$work/b.cpp"
  if [ $# -ge 5 ]; then
    printf '%s\n' "$5" >"$work/lib.h"
    headers=("$work/lib.h")
  fi
  python3 "$root/cmake/unity-names.py" --program t "$work/a.cpp" "$work/b.cpp" "${headers[@]}" \
    >"$work/out" 2>&1
  got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAILED: $what: exit status $got, expected $want"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

# Helpers of one name and other parameters become overloads of each other.
case_ 1 "two file-local functions" \
  'namespace { int Row(int i) { return i; } }  // namespace' \
  'namespace { int Row(double d) { return 2; } }
TEST(B, Row) { EXPECT_EQ(Row(1.0), 2); }'
case_ 1 "a static function and one with external linkage" \
  'static std::string Text(int v) { return "a"; }' \
  'std::string Text(const char* s) { return s; }'
case_ 1 "types and aliases" \
  'namespace { struct Account { int id; }; }' \
  'using Account = std::pair<int, int>;'
case_ 1 "variables" \
  'namespace { constexpr int kVolume = 2001; }' \
  'namespace { const std::vector<int> kVolume{1, 2}; }'
case_ 1 "a macro left defined" \
  '#define AT(i) rows[i]' \
  '#define AT(i) cells.at(i)'
# An inner namespace's name hides the outer one for code that the other source writes there.
case_ 1 "a name hidden in a shared namespace" \
  'namespace qo { namespace { int Width() { return 1; } } }' \
  'namespace { int Width() { return 2; } }
namespace qo { int Twice() { return 2 * Width(); } }'
case_ 1 "a function template" \
  'namespace { template <typename T> T Pick(T a, T b) { return a; } }' \
  'namespace { int Pick(int a) { return a; } }'
case_ 1 "an unscoped enumeration's enumerators" \
  'namespace { enum : unsigned { IDC_FIRST_ROW = 1116 }; }' \
  'namespace { enum { IDC_FIRST_ROW = 1116, IDC_LAST_ROW }; }'
case_ 1 "every declarator of a declaration" \
  'namespace { constexpr int kSearchX = 608, kBarY = 15; }' \
  'namespace { constexpr int kBarY = 16; }'
case_ 1 "a name brought in by a using-declaration and another source's own" \
  'using ta::detail::kSlotText;' \
  'namespace { constexpr int kSlotText = 21; }'
# A library's source may define a helper of a name its headers declare: in a batch the helper
# hides the declared function for the code after it.
case_ 1 "a file-local helper of a name a header declares" \
  'int FitText(int* p) { return 1; }' \
  'namespace { int FitText(double d) { return 2; } }' \
  'int FitText(int* p);'

# Names that cannot meet.
case_ 0 "overloads that a header of the library declares" \
  'int FitText(int* p) { return 1; }' \
  'int FitText(int& r) { return 2; }' \
  'int FitText(int* p);
int FitText(int& r);'
case_ 0 "one name brought in by two sources, and beside its definition" \
  'using ta::detail::kSlotText;
namespace ta::detail { int Lookup(int h) { return h; } }' \
  'namespace { using ta::detail::kSlotText; }
using ta::detail::Lookup;'
case_ 0 "scoped enumerations, template arguments and static members" \
  'enum class Side { kBuy };
namespace { std::map<int, std::string> kNames; }
int CExportDlg::s_nSource = 0;' \
  'enum class Kind { kBuy };
namespace { std::map<int, std::string> kTexts; }
int CNewPageDlg::s_nSource = 0;'
case_ 0 "names inside a namespace of one source's own" \
  'namespace a_test { int Row(int i) { return i; } }' \
  'namespace { int Row(double d) { return 2; } }'
case_ 0 "members, locals and parameters" \
  'struct A { int Row(int i) { int kVolume = i; return kVolume; } };
void Fa(int Row) {}' \
  'struct B { int Row(double d); };
int B::Row(double d) { return 1; }
void Fb() { auto Row = [] { return 0; }; }'
case_ 0 "a class's nested type defined outside it" \
  'struct CWnd::Job { int n; };' \
  'class CWnd { struct Job; };'
case_ 0 "an undefined macro, declarations only" \
  '#define AT(i) rows[i]
int Count(int);
struct Later;
#undef AT' \
  '#define AT(i) cells.at(i)
int Count(int);
struct Later;'
case_ 0 "test cases and fixtures of gtest" \
  'TEST(Rows, Sorts) { EXPECT_TRUE(true); }
class RowsTest : public ::testing::Test {};' \
  'TEST(Cells, Sorts) { EXPECT_TRUE(true); }
TEST_F(CellsTest, Sorts) {}'
case_ 0 "words in comments and strings" \
  '// int Row(int i)
const char* kA = "int Row(int) {}";' \
  '/* int Row(double d) { } */
const char* kB = R"(int Row(double) {})";'

[ "$failures" -eq 0 ] && echo "unity-names: all cases passed"
exit $((failures > 0))
