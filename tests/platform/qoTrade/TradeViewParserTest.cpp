// The rows of a broker's answer read into the columns a caller names, and the height of the
// trading model's message box.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qoTrade/AutoCalcMsgBox.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockQuota.h"
#include "qoTrade/TradeTypes.h"
#include "qoTrade/TradeViewParser.h"

namespace {

// ParseXml gets a bare pointer with no count, so the array needs an end mark. The loop runs one
// step past the names and leaves a last entry with an empty name and nColumn 0: three names give
// four entries.
std::vector<ViewFieldDef> Columns(const std::vector<const char*>& names) {
  std::vector<ViewFieldDef> columns;
  for (std::size_t i = 0; i <= names.size(); ++i) {
    ViewFieldDef f{};
    f.nIndex = static_cast<int32_t>(i);
    if (i < names.size()) {
      std::strcpy(f.szName, names[i]);
      f.nColumn = 1;
    }
    columns.push_back(f);
  }
  return columns;
}

// Rows are gathered at whatever depth they stand, here under Data and More, and attributes that no
// column names, such as Extra, are dropped.
TEST(TradeViewParser, RowsAnywhereTakeTheNamedColumnsInOrder) {
  const auto columns = Columns({"ID", "Message", "Source"});
  std::vector<std::unique_ptr<CTradeViewRow>> rows;
  std::vector<std::string> names;
  ASSERT_TRUE(CTradeViewParser::ParseXml(
      "<Result><Data><Row ID='1' Message='a' Source='S' Extra='x'/></Data>"
      "<More><Row Source='T'/></More></Result>",
      columns.data(), rows, &names));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->GetValue(0), "1");
  EXPECT_EQ(rows[0]->GetValue(1), "a");
  EXPECT_EQ(rows[0]->GetValue(2), "S");
  EXPECT_EQ(rows[1]->GetValue(0), "") << "a column the row lacks is empty";
  EXPECT_EQ(rows[1]->GetValue(2), "T");
  // An index past the three named columns reads as empty, just like a missing attribute.
  EXPECT_EQ(rows[1]->GetValue(7), "");
  EXPECT_EQ(names, (std::vector<std::string>{"ID", "Message", "Source"}));

  // Broken XML fails and also empties rows, which still held two from the call above. A
  // well-formed answer without rows succeeds with none. The names output may be null.
  EXPECT_FALSE(CTradeViewParser::ParseXml("<Result><Row", columns.data(), rows, nullptr));
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(CTradeViewParser::ParseXml("<Result/>", columns.data(), rows, nullptr));
  EXPECT_TRUE(rows.empty());
}

TEST(TradeViewParser, OrderTypeCodesAndProductCodes) {
  const struct {
    const char* code;
    int ot;
  } types[] = {{"0", NX_OT_CASH},       {"1", NX_OT_MARGIN_BUY}, {"3", NX_OT_MARGIN_BUY},
               {"2", NX_OT_SHORT_SELL}, {"4", NX_OT_SHORT_SELL}, {"16", NX_OT_DAY_TRADE},
               {"G", NX_OT_DAY_TRADE},  {"", NX_OT_CASH},        {"9", NX_OT_CASH},
               {"x1", NX_OT_CASH}};
  // The whole code must match: empty, unknown and "x1" all fall back to cash.
  for (const auto& t : types) EXPECT_EQ(CTradeViewParser::ParseOT(t.code), t.ot) << t.code;
  // The suffix is added only where it is missing, and an empty code stays empty instead of
  // becoming a bare ".TW".
  EXPECT_EQ(CTradeViewParser::GetVexaID("2330", NX_TT_NORMAL), "2330.TW");
  EXPECT_EQ(CTradeViewParser::GetVexaID("2330.TW", NX_TT_NORMAL), "2330.TW");
  EXPECT_EQ(CTradeViewParser::GetVexaID("", NX_TT_NORMAL), "");
  // The Hong Kong pages' trade type names a Hong Kong stock, not a futures contract.
  EXPECT_EQ(CTradeViewParser::GetVexaID("00700", CTradeViewParser::kHKPageTradeType), "0700.HK");
}

// Date and time come back as decimal digits, so 09:30:15 reads 93015 without its leading zero, and
// a fraction of a second is dropped.
TEST(TradeViewParser, CreateTimesGiveTheirDateAndClock) {
  const struct {
    const char* text;
    BOOL ok;
    int date, time;
  } cases[] = {{"20261218 093015", TRUE, 20261218, 93015},
               {"2026/12/18 09:30:15.250", TRUE, 20261218, 93015},
               {"20261218093015", TRUE, 20261218, 93015},
               {"20261218", TRUE, 20261218, 0},  // the date alone
               {"20261318 093015", FALSE, 0, 0},  // no 13th month
               {"2026121", FALSE, 0, 0},
               {"", FALSE, 0, 0}};
  for (const auto& c : cases) {
    // Seeded with -1 to show that a failed parse writes 0 to both outputs.
    int date = -1, time = -1;
    EXPECT_EQ(CTradeViewParser::ParseCreateDT(c.text, &date, &time), c.ok) << c.text;
    EXPECT_EQ(date, c.date) << c.text;
    EXPECT_EQ(time, c.time) << c.text;
  }
}

// The quota is read from a quota answer's values and kept; another text keeps what was kept.
TEST(DealMgrQuota, TheQuotaIsReadFromTheAnswerAndKept) {
  // A model of its own, not the shared one, so nothing is kept at the start and the first read
  // fails.
  CDealMgr model;
  StockQuotaData quota;
  EXPECT_FALSE(model.GetStockQuotaData(&quota, 0, ""));
  EXPECT_FALSE(model.GetStockQuotaData(nullptr, 1, "<Data Quota='1'/>"));
  ASSERT_TRUE(model.GetStockQuotaData(
      &quota, 1, "<Data TDate='20270104' Quota='5000000.00' Used='600000.00'/>"));
  EXPECT_EQ(quota.Get("Quota"), "5000000.00");
  EXPECT_EQ(quota.Get("Left"), "");
  // Neither a document without quota data nor broken text replaces the kept quota; the read with 0
  // and no text below still finds it.
  EXPECT_FALSE(model.GetStockQuotaData(&quota, 1, "<Result/>"));
  EXPECT_FALSE(model.GetStockQuotaData(&quota, 1, "not xml"));
  StockQuotaData kept;
  ASSERT_TRUE(model.GetStockQuotaData(&kept, 0, ""));
  EXPECT_EQ(kept.Get("Used"), "600000.00");
  // Term forgets the kept quota.
  model.Term();
  EXPECT_FALSE(model.GetStockQuotaData(&kept, 0, ""));
}

TEST(AutoCalcMsgBox, LinesWrapAtTheTextWidth) {
  const struct {
    // Each width is one line of text and takes its width divided by the text width, rounded up,
    // but at least one row. At 200, widths 100, 0 and 250 take 1, 1 and 2 rows, so 4 times 16. 400
    // still fits two rows and 401 needs three. A text width of 0 gives height 0.
    std::vector<int> widths;
    int textWidth, lineHeight, want;
  } cases[] = {{{100, 0, 250}, 200, 16, 4 * 16},
               {{}, 200, 16, 0},
               {{400}, 200, 10, 20},
               {{401}, 200, 10, 30},
               {{50}, 0, 10, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CAutoCalcMsgBox::CalcTextHeight(c.widths, c.textWidth, c.lineHeight), c.want);
  CAutoCalcMsgBox box("title", 700);
  box.AddLine("one");
  box.AddLine("two");
  // Lines are joined by a line break, with none after the last.
  EXPECT_EQ(box.GetText(), "one\ntwo");
}

}  // namespace
