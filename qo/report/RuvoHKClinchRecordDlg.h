#pragma once
// The Hong Kong match record dialog: the matches of one order, asked as the named page
// "eHKMatch" in its one-order form ("01" with the order number), one grid row per match with
// the market shown by its name (the service's extra markets first, then its supported ones).
// The cycle is CRuvoHKRecordDlgBase's.

#include <string>
#include <vector>

#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/TradeRecord.h"
#include "qoTrade/TradeSetting.h"

// One match of the answer.
struct HKClinchRow {
  std::string strMatchId;
  std::string strTDate;   // yyyymmdd
  std::string strMarket;  // the market's name once looked up
  int nSide = 'N';
  std::string strStockId;
  int nQty = 0;
  double dPrice = 0;
  double dAmount = 0;
  double dFee = 0;
  std::string strOrderNo;
  std::string strMatchTime;  // hhmmss
  int nAccType = 2;          // 1 when "ActType" reads as 1, else 2
  std::string strSource;
};

// The row of a parsed answer row (values in the order of the dialog's field table); the market
// text becomes the name of the first market of the list with that code. FALSE when a number
// field holds no number.
BOOL MakeHKClinchRow(const CTradeViewRow& row, const std::vector<CMarketInfo>& markets,
                     HKClinchRow* pRow);

// A grid row of the dialog: twelve cells, no order.
class CRuvoHKClinchRecordRec : public CStockTradeRec {
  DECLARE_DYNCREATE(CRuvoHKClinchRecordRec)

 public:
  static constexpr int kCellCount = 12;
  CRuvoHKClinchRecordRec() = default;
  explicit CRuvoHKClinchRecordRec(const HKClinchRow& row);
};

class CRuvoHKClinchRecordDlg : public CRuvoHKRecordDlgBase {
  DECLARE_DYNAMIC(CRuvoHKClinchRecordDlg)

 public:
  static constexpr int kColumnCount = 12;
  CRuvoHKClinchRecordDlg(const COrder* pOrder, const std::string& strTradeId, CWnd* pParent);

  // The active service's extra markets, then its supported ones; nothing without a service.
  void LoadMarkets();
  const std::vector<HKClinchRow>& GetRows() const { return m_rows; }
  const std::vector<CMarketInfo>& GetMarkets() const { return m_markets; }

 protected:
  const char* GetPageName() const override { return "eHKMatch"; }
  std::vector<HKPageParam> GetPageParams() const override;
  const ViewFieldDef* GetFieldTable() const override;
  const ReportColumnDef* GetColumnTable(int* pCount) const override;
  UINT GetTitleId() const override { return 61358; }
  BOOL ParseRow(const CTradeViewRow& row) override;
  void AddRecords() override;
  void ClearRows() override { m_rows.clear(); }
  void OnColumnsBuilt() override { LoadMarkets(); }
  void OnDestroy() override;

 private:
  std::vector<HKClinchRow> m_rows;
  std::vector<CMarketInfo> m_markets;
};
