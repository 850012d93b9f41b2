// The exchange-authorisation list's rows: an exchange takes the first authorisation whose
// leading number is its id and whose title is not empty; the others give no row. With nothing
// granted the dialog closes before anyone sees it.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qo/session/ExchAuthListDlg.h"
#include "support/UiTest.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

TEST(ExchAuthRowsTest, EachExchangeTakesItsFirstTitledAuthorisation) {
  const std::vector<std::pair<int, std::string>> exchanges{
      {1, "TWSE"}, {2, "TPEx"}, {12, "HKEX"}, {7, "Futures"}};
  const Rows auths{{"1", ""},              // no title: not a grant
                   {"1-RT", "Real time"},  // the leading number counts
                   {"1", "Delayed"},       // a later one of the same exchange is not taken
                   {"12", "Level 2"},
                   {"2x", ""},
                   {"X7", "Not a number"}};
  EXPECT_EQ(MatchExchAuthRows(exchanges, auths),
            (Rows{{"TWSE", "Real time"}, {"HKEX", "Level 2"}}));
  EXPECT_TRUE(MatchExchAuthRows(exchanges, {}).empty());
  EXPECT_TRUE(MatchExchAuthRows({}, auths).empty());
}

class ExchAuthListDlgTest : public UiTest {};

TEST_F(ExchAuthListDlgTest, WithNothingGrantedTheDialogClosesAtOnce) {
  CRecordingWnd owner{"frame manager"};
  ASSERT_TRUE(owner.CreateTop(0, 0, 100, 100, WS_POPUP));
  CExchAuthListDlg dlg(&owner);
  ASSERT_TRUE(dlg.Create(CExchAuthListDlg::IDD, &owner));
  EXPECT_EQ(dlg.GetList().GetItemCount(), 0);
  ASSERT_TRUE(PumpUntil([&] { return dlg.IsEnded(); }));
  if (dlg.m_hWnd) dlg.DestroyWindow();
  owner.DestroyWindow();
}

}  // namespace
