// The named Hong Kong pages' answers as the record dialogs read them: any text parsed with the
// dialogs' field tables gives rows of every field (empty when absent), and each row is either
// refused or read whole, with an account kind of 1 or 2 and a side of its three.
// Libraries: qo_report
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "qo/report/RuvoHKClinchRecordDlg.h"
#include "qo/report/RuvoHKCurrencyDetailDlg.h"
#include "qo/report/RuvoHKDetailRecordDlg.h"

namespace hkpagerowsfuzz {

bool IsSide(int side) { return side == 'B' || side == 'S' || side == 'N'; }

}  // namespace hkpagerowsfuzz

QO_FUZZ_TARGET(hkpagerows) {
  using namespace hkpagerowsfuzz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const std::vector<ViewFieldDef> detail = MakeHKFieldTable(
      {"OrderNo", "TT", "BS", "Type", "Price", "Qoriginal", "CreateTime", "ActType", "Mark",
       "MultiCurrency", "StopPrice", "ValidType", "ErrorMsg"});
  static const std::vector<ViewFieldDef> clinch = MakeHKFieldTable(
      {"OMID", "OrderNo", "AID", "CID", "CreateTime", "TT", "BS", "StockID", "StockName",
       "Price", "PriceType", "Qmatched", "TDate", "MatchTime", "Fee", "Currency", "Source", "Mark",
       "Fund", "Amt", "OtherFee", "NetAmt", "PayDate", "ActType", "MultiCurrency",
       "SettleCurrency", "Market"});
  static const std::vector<ViewFieldDef> currency =
      MakeHKFieldTable({"TDate", "ActType", "OrderNo", "SettleCurrency", "SettleAmt", "Currency",
                        "Amt", "Rate", "Divide"});
  std::vector<std::unique_ptr<CTradeViewRow>> rows;
  if (CTradeViewParser::ParseXml(text, detail.data(), rows, nullptr)) {
    for (const auto& row : rows) {
      QO_FUZZ_CHECK(row->m_values.size() == detail.size() - 1);
      HKDetailRow r;
      if (MakeHKDetailRow(*row, "0700.HK", 3, &r)) {
        QO_FUZZ_CHECK(IsSide(r.nSide));
        QO_FUZZ_CHECK(!FormatHKPrice(r.dPrice, r.nPriceDecimals).empty());
      }
    }
  } else {
    QO_FUZZ_CHECK(rows.empty());
  }
  if (CTradeViewParser::ParseXml(text, clinch.data(), rows, nullptr)) {
    const std::vector<CMarketInfo> markets = {{"HK", "Hong Kong"}};
    for (const auto& row : rows) {
      QO_FUZZ_CHECK(row->m_values.size() == clinch.size() - 1);
      HKClinchRow r;
      if (MakeHKClinchRow(*row, markets, &r)) {
        QO_FUZZ_CHECK(IsSide(r.nSide) && (r.nAccType == 1 || r.nAccType == 2));
        QO_FUZZ_CHECK(!FormatHKAmount(r.dAmount, 3).empty());
      }
    }
  }
  if (CTradeViewParser::ParseXml(text, currency.data(), rows, nullptr)) {
    for (const auto& row : rows) {
      HKCurrencyRow r;
      if (MakeHKCurrencyRow(*row, &r)) QO_FUZZ_CHECK(r.actType == 1 || r.actType == 2);
    }
  }
}
