// The user's rights: authorised exchanges from "EXCHAUTH" and the per-exchange login flag, the
// exchange number of a base attribute record, the product-mode checks and the page-command check.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/session/Entitlements.h"

namespace {

// An exchange's flag works differently by number: 12 is left out with flag 0 and taken with 3,
// while 5 is taken with 0 and left out with 1. Empty items between or after commas give no entry,
// not a 0.
TEST(EntitlementsTest, AuthorizedExchangesFromTheLoginValues) {
  struct Case {
    const char* name;
    const char* exchAuth;
    std::map<std::string, int> flags;
    std::set<int> want;
  } cases[] = {
      {"empty list", "", {}, {}},
      {"no flags: 12 left out", "1,12,5", {}, {1, 5}},
      {"12 flagged, 5 flagged", "1,12,5", {{"12", 3}, {"5", 1}}, {1, 12}},
      {"duplicates and empty items", "1,,1,7,", {}, {1, 7}},
  };
  for (const Case& c : cases) {
    // An item without a flag answers 0, the value GetExchangeLoginFlag gives when the service has
    // no answer.
    auto flagOf = [&](const std::string& item) {
      auto it = c.flags.find(item);
      return it == c.flags.end() ? 0 : it->second;
    };
    EXPECT_EQ(SelectAuthorizedExchanges(c.exchAuth, flagOf), c.want) << c.name;
  }
}

// The steps build on one another: the checks without an answer must run before QOVSetUserInfo
// fills in values. -7 is a value no step sets, so it shows whether the flag was written.
TEST(EntitlementsTest, BuildReadsTheLoginService) {
  int flag = -7;
  EXPECT_FALSE(GetExchangeLoginFlag("", flag));
  EXPECT_EQ(flag, -7) << "an empty text leaves the flag alone";
  EXPECT_FALSE(GetExchangeLoginFlag("12", flag));
  EXPECT_EQ(flag, 0) << "no answer reads as 0";

  BuildAuthorizedExchangeSet();
  EXPECT_TRUE(GetAuthorizedExchangeSet().empty()) << "no EXCHAUTH: nothing authorised";
  EXPECT_FALSE(IsExchangeAuthorized(1));

  // The list ends in blanks while the flag is stored under "5". Looked up with its blanks, the
  // item would find no flag, read as 0 and be let in.
  QOVSetUserInfo(QOV_INFO_EXCH, "1,12,5  ", "");
  QOVSetUserInfo(QOV_INFO_EXCH_LEVEL, "2", "12");
  QOVSetUserInfo(QOV_INFO_EXCH_LEVEL, "1", "5");
  EXPECT_TRUE(GetExchangeLoginFlag("12", flag));
  EXPECT_EQ(flag, 2);
  BuildAuthorizedExchangeSet();
  EXPECT_EQ(GetAuthorizedExchangeSet(), (std::set<int>{1, 12}));
  EXPECT_TRUE(IsExchangeAuthorized(12));
  EXPECT_FALSE(IsExchangeAuthorized(5));

  QOVSetUserInfo(QOV_INFO_EXCH, "7", "");
  BuildAuthorizedExchangeSet();
  EXPECT_EQ(GetAuthorizedExchangeSet(), std::set<int>{7}) << "a rebuild replaces the set";
}

TEST(EntitlementsTest, ExchangeNumbersModesAndPageCommands) {
  struct Exch {
    int in, want;
  } exchanges[] = {{0, 0}, {1, 1}, {35, 35}, {36, 0}, {40, 0}, {-1, 0}};
  // Numbers from 0 to 35 come back unchanged. Outside that range the result is 0 and not the
  // nearest bound: 36 gives 0, not 35.
  for (const Exch& e : exchanges) EXPECT_EQ(ClampExchangeNumber(e.in), e.want) << e.in;
  EXPECT_EQ(GetSymbolExchangeNumber(nullptr), 0);
  EXPECT_EQ(GetSymbolExchangeNumber(""), 0);

  // Feature 14 is refused in modes 0 and 4, yet feature 13 passes in mode 0. Without an
  // application object the mode does not count and the answer is TRUE.
  struct Feature {
    int feature, mode;
    BOOL hasApp, want;
  } features[] = {
      {14, 0, TRUE, FALSE}, {14, 4, TRUE, FALSE}, {14, 1, TRUE, TRUE},
      {13, 0, TRUE, TRUE},  {14, 0, FALSE, TRUE},
  };
  for (const Feature& f : features)
    EXPECT_EQ(IsFeatureAllowedInMode(f.feature, f.mode, f.hasApp), f.want)
        << f.feature << " in mode " << f.mode;
  // Mode 4 allows these pages although it refuses feature 14, so the two checks cannot be merged
  // into one.
  struct Mode {
    int mode;
    BOOL hasApp, want;
  } modes[] = {{0, TRUE, FALSE}, {1, TRUE, TRUE}, {2, TRUE, TRUE},
               {3, TRUE, FALSE}, {4, TRUE, TRUE}, {0, FALSE, TRUE}};
  for (const Mode& m : modes) EXPECT_EQ(AllowsModePagesInMode(m.mode, m.hasApp), m.want) << m.mode;
  EXPECT_TRUE(IsFeatureAllowed(14)) << "no application object";
  EXPECT_TRUE(AllowsModePages(0)) << "no application object";

  // In the rows, -1 stands for an answer that could not be had, either the tab type or the
  // per-account setting. On tab type 3, per account, 6002 is refused and 6113 allowed.
  struct Cmd {
    const char* name;
    UINT cmd;
    int tabType, byAccount;
    BOOL want;
  } cmds[] = {
      {"no frame or status bar", 6002, -1, 0, TRUE},
      {"6002 on tab type 3, per account", 6002, 3, 1, FALSE},
      {"6001 on tab type 2, no frame manager", 6001, 2, -1, FALSE},
      {"6001 on tab type 1, no frame manager", 6001, 1, -1, TRUE},
      {"6113 on tab type 3, per account", 6113, 3, 1, TRUE},
      {"6113 on tab type 3, not per account", 6113, 3, 0, FALSE},
      {"6132 with answer 2", 6132, 1, 2, FALSE},
      {"6003 per account", 6003, 1, 1, TRUE},
      {"other command", 6200, 3, 0, TRUE},
  };
  for (const Cmd& c : cmds)
    EXPECT_EQ(IsPageCommandAllowedOnTab(c.cmd, c.tabType, c.byAccount), c.want) << c.name;
  // Two null windows take the path of the table's first row: without a tab to judge by, the
  // command is allowed.
  EXPECT_TRUE(IsPageCommandAllowed(6002, nullptr, nullptr));
}

}  // namespace
