// The value checks of market-data fields, the small text helpers and the walk over the chart
// periods in their display order.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qo/base/PeriodIterator.h"
#include "qo/base/SymbolChecks.h"
#include "qo/session/StringHelpers.h"

namespace {

constexpr int32_t kEmpty = INT32_MIN;

TEST(ValueChecksTest, FieldValuesAgainstTheEmptyMarker) {
  struct Case {
    const char* name;
    bool got;
    bool want;
  } cases[] = {
      {"positive int 0", IsValidPositiveInt(0), false},
      {"positive int empty", IsValidPositiveInt(kEmpty), false},
      {"positive int 1", IsValidPositiveInt(1), true},
      {"positive int -1", IsValidPositiveInt(-1), false},
      {"seconds 86400", IsValidSeconds(86400), true},
      {"seconds 86401", IsValidSeconds(86401), false},
      {"seconds 0", IsValidSeconds(0), false},
      {"seconds 1", IsValidSeconds(1), true},
      {"seconds empty", IsValidSeconds(kEmpty), false},
      {"price 6/1 -5", IsValidPrice(-5, 6, 1), true},
      {"price 6/1 0", IsValidPrice(0, 6, 1), true},
      {"price 6/1 empty", IsValidPrice(kEmpty, 6, 1), false},
      {"price 6/0 0", IsValidPrice(0, 6, 0), false},
      {"price 1/0 -5", IsValidPrice(-5, 1, 0), false},
      {"price 1/0 100", IsValidPrice(100, 1, 0), true},
      {"double 0.0", IsValidDouble(0.0), true},
      {"double -0.5", IsValidDouble(-0.5), false},
      {"double empty", IsValidDouble(-2147483648.0), false},
      {"double NaN", IsValidDouble(std::nan("")), false},
      {"double 12.5", IsValidDouble(12.5), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(ValueChecksTest, Splitters) {
  using Pieces = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string text;
    char sep;
    Pieces nonEmpty;  // SplitStringToArray, and SplitStringToVector skipping empties
    Pieces kept;      // SplitStringToVector keeping empties
  } cases[] = {
      {"inner and trailing empties", "a,,b,", ',', {"a", "b"}, {"a", "", "b"}},
      {"leading separator", ",a", ',', {"a"}, {"", "a"}},
      {"empty text", "", ',', {}, {}},
      {"no separator", "abc", ',', {"abc"}, {"abc"}},
      {"only separators", ";;", ';', {}, {"", ""}},
  };
  for (const Case& c : cases) {
    Pieces out = {"stale"};
    SplitStringToArray(c.text, out, c.sep);
    EXPECT_EQ(out, c.nonEmpty) << c.name;
    out = {"stale"};
    SplitStringToVector(c.text, out, c.sep, true);
    EXPECT_EQ(out, c.nonEmpty) << c.name << " (skipping)";
    out = {"stale"};
    SplitStringToVector(c.text, out, c.sep, false);
    EXPECT_EQ(out, c.kept) << c.name << " (keeping)";
  }
  std::vector<UINT> numbers = {99};
  SplitStringToUIntArray("7,x,12", numbers, ',');
  EXPECT_EQ(numbers, (std::vector<UINT>{7, 0, 12})) << "a piece that is no number reads as 0";
  SplitStringToUIntArray("1,,3,", numbers, ',');
  EXPECT_EQ(numbers, (std::vector<UINT>{1, 3})) << "empty pieces are skipped";
}

TEST(ValueChecksTest, TextHelpers) {
  EXPECT_EQ(EscapeMenuAmpersands("R&D"), "R&&D");
  EXPECT_EQ(EscapeMenuAmpersands("\xE7\xA0\x94&\xE7\x99\xBC"), "\xE7\xA0\x94&&\xE7\x99\xBC");
  EXPECT_EQ(EscapeMenuAmpersands("none"), "none");

  struct Prefix {
    const char* prefix;
    const char* text;
    bool want;
  } prefixes[] = {
      {"http", "HTTP://x", true}, {"Page", "pages", true}, {"abc", "ab", false},
      {"b", "abc", false},        {"", "abc", true},
  };
  for (const Prefix& p : prefixes)
    EXPECT_EQ(StartsWithNoCase(p.prefix, p.text), p.want) << p.prefix << " / " << p.text;

  struct Tagged {
    const char* name;
    const char* text;
    const char* key;
    bool found;
    const char* out;
  } tagged[] = {
      {"middle item", "a=1;KEY2;b", "KEY", true, "2"},
      {"last item", "a;KEYxyz", "KEY", true, "xyz"},
      {"key twice in the item", "KEYaKEYb;c", "KEY", true, "ab"},
      {"key absent", "a=1;b", "KEY", false, "unchanged"},
      {"empty text", "", "KEY", false, "unchanged"},
      {"empty key", "a;b", "", false, "unchanged"},
  };
  for (const Tagged& t : tagged) {
    std::string out = "unchanged";
    EXPECT_EQ(ExtractTaggedText(t.text, t.key, ';', out), t.found) << t.name;
    EXPECT_EQ(out, t.out) << t.name;
  }

  struct Word {
    const char* text;
    bool want;
  } words[] = {
      {"abc123", true}, {"", true},      {"a b", false},
      {"a.b", false},   {"a\tb", false}, {"\xE5\x8F\xB0\xE7\xA9\x8D", false},
  };
  for (const Word& w : words) EXPECT_EQ(IsPlainWord(w.text), w.want) << w.text;

  struct Version {
    const char* a;
    const char* b;
    BOOL later;
  } versions[] = {
      {"1.10", "1.9", TRUE},   {"1.9", "1.10", FALSE}, {"1.2.10", "1.2.3", TRUE},
      {"1.2", "1.2.0", FALSE}, {"1.2.1", "1.2", TRUE}, {"2.0", "0.00", TRUE},
  };
  for (const Version& v : versions)
    EXPECT_EQ(IsLaterVersion(v.a, v.b), v.later) << v.a << " / " << v.b;
}

TEST(ValueChecksTest, PeriodsInDisplayOrder) {
  std::vector<int> codes;
  std::vector<int> indexes;
  for (auto it = CPeriodIterator::Begin(); it != CPeriodIterator::End(); ++it) {
    codes.push_back((*it).GetCode());
    indexes.push_back(it.GetIndex());
  }
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4, 5, 17, 6, 7, 18, 19, 20, 21, 22, 8, 9, 10, 11,
                                     12, 13, 14, 15, 16}));
  for (size_t i = 0; i < indexes.size(); ++i) EXPECT_EQ(indexes[i], static_cast<int>(i));

  struct Step {
    int from;
    int next;
    int index;
  } steps[] = {
      {16, 23, 21}, {0, 23, 22}, {5, 17, 4}, {17, 6, 5}, {7, 18, 7},
      {22, 8, 12},  {8, 9, 13},  {23, 23, 22}, {-1, 23, 22},
  };
  for (const Step& s : steps) {
    CPeriodIterator it(s.from);
    EXPECT_EQ(it.GetIndex(), s.index) << s.from;
    EXPECT_EQ((++it).GetCode(), s.next) << s.from;
  }

  CPeriodIterator a(3);
  CPeriodIterator b(20);
  a.swap(b);
  EXPECT_EQ(a.GetCode(), 20);
  EXPECT_EQ(b.GetCode(), 3);
  b = a;
  EXPECT_FALSE(a != b);
}

}  // namespace
