// The lines of the start-up connection dialog.

#include <gtest/gtest.h>

#include <string>

#include "qo/trade/TradeConnectDlg.h"
#include "win/Module.h"

namespace {

TEST(TradeConnectDlg, AFailedServicesLineNamesTheReasonOfItsType) {
  // The expected text comes from the same string table as the dialog's, so rewording the resource
  // does not break the test.
  const std::string reason = win::LoadStringText(37366);
  EXPECT_EQ(CTradeConnectDlg::FailureLine("Ruvo", TRUE, 2, "E1", "no library"),
            "Ruvo " + reason + "\n[E1] - no library\n");
  // With code and description both empty, the bracketed second line is dropped entirely.
  EXPECT_EQ(CTradeConnectDlg::FailureLine("Ruvo", TRUE, 2, "", ""), "Ruvo " + reason + "\n");
  EXPECT_EQ(CTradeConnectDlg::FailureLine("Ruvo", TRUE, 5, "E1", "x"), "") << "no line";
  EXPECT_EQ(CTradeConnectDlg::FailureLine("Ruvo", FALSE, 0, "", ""),
            "Ruvo " + win::LoadStringText(37367) + "\n");
}

}  // namespace
