#include "qo/report/RuvoHKClinchRecordDlg.h"

#include <cstdio>
#include <cstdlib>

#include "server/MVProxy2/MVProxy.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/TradeRecordTexts.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"
#include "win/Time.h"

IMPLEMENT_DYNCREATE(CRuvoHKClinchRecordRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CRuvoHKClinchRecordDlg, CRuvoHKRecordDlgBase)

namespace {

enum HKClinchField {
  kMtOMID, kMtOrderNo, kMtAID, kMtCID, kMtCreateTime, kMtTT, kMtBS, kMtStockID, kMtStockName,
  kMtPrice, kMtPriceType, kMtQmatched, kMtTDate, kMtMatchTime, kMtFee, kMtCurrency, kMtSource,
  kMtMark, kMtFund, kMtAmt, kMtOtherFee, kMtNetAmt, kMtPayDate, kMtActType, kMtMultiCurrency,
  kMtSettleCurrency, kMtMarket,
};

const std::vector<ViewFieldDef>& HKClinchFields() {
  static const std::vector<ViewFieldDef> table = MakeHKFieldTable(
      {"OMID",     "OrderNo", "AID",      "CID",   "CreateTime", "TT",      "BS",
       "StockID",  "StockName", "Price",  "PriceType", "Qmatched", "TDate", "MatchTime",
       "Fee",      "Currency", "Source",  "Mark",  "Fund",       "Amt",     "OtherFee",
       "NetAmt",   "PayDate", "ActType",  "MultiCurrency", "SettleCurrency", "Market"});
  return table;
}

// The account kinds' texts.
constexpr UINT kMtAccType1 = 61304, kMtAccType2 = 61303;
// The engine's symbol buffer.
constexpr int kMtSymbolSize = 20;

// Captions of the columns whose shared ids carry other pages' texts: the dialog's own, the
// account kind's and source's as the other Hong Kong record pages name them.
constexpr UINT kMtDateCaption = 67784, kMtMarketCaption = 67785, kMtQtyCaption = 67786,
               kMtPriceCaption = 67787, kMtAmountCaption = 67788, kMtTimeCaption = 67789,
               kMtAccTypeCaption = 61274, kMtSourceCaption = 67632;

constexpr ReportColumnDef MtCol(int index, UINT caption, int width, int alignment) {
  return {RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 0, alignment, 0, 1, 1};
}
const ReportColumnDef kMtColumns[CRuvoHKClinchRecordDlg::kColumnCount] = {
    MtCol(0, kMtDateCaption, 96, 1),
    MtCol(1, kMtMarketCaption, 110, 1),
    MtCol(2, 61021, 96, 1),
    MtCol(3, 61312, 96, 1),
    MtCol(4, kMtQtyCaption, 96, 2),
    MtCol(5, kMtPriceCaption, 96, 2),
    MtCol(6, kMtAmountCaption, 110, 2),
    MtCol(7, 61218, 110, 2),
    MtCol(8, 61318, 110, 2),
    MtCol(9, kMtTimeCaption, 110, 2),
    MtCol(10, kMtAccTypeCaption, 110, 2),
    MtCol(11, kMtSourceCaption, 110, 2)};

std::string FormatTimeValue(std::time_t t, const char* format) {
  return t ? CTime(t).Format(format) : std::string();
}

int MtInt(const std::string& text) {
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

BOOL MakeHKClinchRow(const CTradeViewRow& row, const std::vector<CMarketInfo>& markets,
                     HKClinchRow* pRow) {
  HKClinchRow r;
  if (!ReadHKInt(row.GetValue(kMtQmatched), &r.nQty) ||
      !ReadHKDouble(row.GetValue(kMtPrice), &r.dPrice) ||
      !ReadHKDouble(row.GetValue(kMtAmt), &r.dAmount) ||
      !ReadHKDouble(row.GetValue(kMtFee), &r.dFee))
    return FALSE;
  r.strMatchId = row.GetValue(kMtOMID);
  r.strTDate = row.GetValue(kMtTDate);
  r.strMarket = row.GetValue(kMtMarket);
  for (const CMarketInfo& m : markets) {
    if (m.code == r.strMarket) {
      r.strMarket = m.name;
      break;
    }
  }
  r.nSide = CTradeViewParser::ParseBS(row.GetValue(kMtBS));
  r.strStockId = row.GetValue(kMtStockID);
  r.strOrderNo = row.GetValue(kMtOrderNo);
  r.strMatchTime = row.GetValue(kMtMatchTime);
  r.nAccType = MtInt(row.GetValue(kMtActType)) == 1 ? 1 : 2;
  r.strSource = row.GetValue(kMtSource);
  *pRow = r;
  return TRUE;
}

CRuvoHKClinchRecordRec::CRuvoHKClinchRecordRec(const HKClinchRow& r) {
  const int date = MtInt(r.strTDate);
  AddItem(new CXTPReportRecordItemText(
      FormatTimeValue(COrderUtil::ConvertTime(date, 1), "%Y/%m/%d")));
  AddItem(new CXTPReportRecordItemText(r.strMarket));
  AddHKSideItem(this, r.nSide);
  // The engine's symbol of the broker's code when it knows one, cut before the exchange.
  char symbol[kMtSymbolSize] = {};
  const std::string code =
      MVGetVexaID(-1, r.strStockId.c_str(), symbol) == 1 ? std::string(symbol) : r.strStockId;
  AddItem(new CXTPReportRecordItemText(HKCodeBeforeStop(code, false, false)));
  AddItem(new CXTPReportRecordItemText(COrderUtil::ConvertNumber(std::to_string(r.nQty), -1)));
  AddItem(new CXTPReportRecordItemText(FormatHKAmount(r.dPrice, 3)));
  AddItem(new CXTPReportRecordItemText(FormatHKAmount(r.dAmount, 3)));
  AddItem(new CXTPReportRecordItemText(FormatHKAmount(r.dFee, 3)));
  AddItem(new CXTPReportRecordItemText(r.strMatchId.empty() ? r.strOrderNo
                                                            : r.strOrderNo + "-" + r.strMatchId));
  AddItem(new CXTPReportRecordItemText(
      FormatTimeValue(COrderUtil::ConvertTime(date, MtInt(r.strMatchTime)), "%H:%M")));
  AddItem(new CXTPReportRecordItemText(
      win::LoadStringText(r.nAccType == 1 ? kMtAccType1 : kMtAccType2)));
  AddItem(new CXTPReportRecordItemText(r.strSource));
}

CRuvoHKClinchRecordDlg::CRuvoHKClinchRecordDlg(const COrder* pOrder, const std::string& strTradeId,
                                               CWnd* pParent)
    : CRuvoHKRecordDlgBase(pOrder, strTradeId, pParent) {}

void CRuvoHKClinchRecordDlg::LoadMarkets() {
  m_markets.clear();
  CDealMgr* deals = DealMgr();
  const std::string service = deals ? deals->GetActServiceTSID() : std::string();
  if (service.empty()) return;
  deals->GetExtraMarket(service, m_markets);
  std::vector<CMarketInfo> supported;
  deals->GetSupportMarket(service, supported);
  m_markets.insert(m_markets.end(), supported.begin(), supported.end());
}

void CRuvoHKClinchRecordDlg::OnDestroy() {
  m_markets.clear();
  CRuvoHKRecordDlgBase::OnDestroy();
}

std::vector<HKPageParam> CRuvoHKClinchRecordDlg::GetPageParams() const {
  return {HKPageParam::Text(""), HKPageParam::Number(1),
          HKPageParam::Text(HKCodeBeforeStop(m_strTradeId, true, false)), HKPageParam::Text("01"),
          HKPageParam::Text(m_pOrder ? m_pOrder->m_strOrderNo : std::string())};
}

const ViewFieldDef* CRuvoHKClinchRecordDlg::GetFieldTable() const { return HKClinchFields().data(); }

const ReportColumnDef* CRuvoHKClinchRecordDlg::GetColumnTable(int* pCount) const {
  *pCount = kColumnCount;
  return kMtColumns;
}

BOOL CRuvoHKClinchRecordDlg::ParseRow(const CTradeViewRow& row) {
  HKClinchRow r;
  if (!MakeHKClinchRow(row, m_markets, &r)) return FALSE;
  m_rows.push_back(r);
  return TRUE;
}

void CRuvoHKClinchRecordDlg::AddRecords() {
  for (const HKClinchRow& r : m_rows) GetGrid()->AddRecord(new CRuvoHKClinchRecordRec(r));
}
