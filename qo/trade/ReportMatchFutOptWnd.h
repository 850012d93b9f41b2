#pragma once
// The futures and options match report of the report views: the day's fills the message service
// pushes, one page, with the futures account figures of the report service ("Q011") in the
// account line and a summary box while the user sees futures financing; without it the account
// line ends in the link to the transaction view.

#include <string>
#include <vector>

#include "qo/trade/FutOptReportWnd.h"

class CXTPReportRecord;

// The page of the futures and options fills: 14 columns of CMatchFutOptQueryRec rows.
class CMatchFutOptQueryLayout : public CReportLayout {
 public:
  static constexpr int kPriceCell = 12;
  CMatchFutOptQueryLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);

  void SaveLayout() override;
  std::string GetTitle() override;
  void ApplyColors(ReportColorTablePtr pColors) override;
  COLORREF GetSummaryColor(int nCellId, ReportColorTablePtr pColors, int nFlag) override;
  std::vector<std::string> GetColumnKeys() override;
  bool SetupPaintManager() override;
  bool SetupColumns() override;
  bool FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                ReportColorTablePtr pColors) override;
  bool HasSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey) override;
  bool UpdateSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey,
                    ReportColorTablePtr pColors) override;
  bool UpdateAllQuotes(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                       ReportColorTablePtr pColors) override;

 protected:
  bool IsOwningView(CWnd* pView) const override;

 private:
  // The PRICE cell of the row (first leg) or of its first child row (second leg); false when
  // the row has no such cell.
  static bool SetPriceCell(CXTPReportRecord* pRecord, CStockKey* pKey, bool bSecondLeg);
};

class CReportMatchFutOptWnd : public CFutOptReportWnd {
  DECLARE_DYNCREATE(CReportMatchFutOptWnd)

 public:
  static constexpr UINT kGridId = 9706;

  CReportMatchFutOptWnd();
  ~CReportMatchFutOptWnd() override;

  // One page only: nothing changes.
  virtual void NextReportMode() {}
  virtual void StartReport();
  bool StartReportQuery();
  void ClearReport();
  bool BuildReportPage();

  // ---- State, for the host and tests ----
  // The report query asks for the futures header only.
  const KELParamQueryTDF& GetReportQuery() const { return m_headerQuery; }
  DWORD GetReportHandle() const { return m_hHeader; }
  const MSGParamQuery& GetMsgQuery() const { return m_msgQuery; }
  DWORD GetMsgHandle() const { return m_hMsg; }
  BYTE IsPending() const { return m_bPending; }
  const CRect& GetSummaryArea() const { return m_rcBox; }
  // The summary box's six texts and colours from the futures header.
  void FormatSummaryValues(std::vector<std::string>& texts, std::vector<COLORREF>& colors) const;

 protected:
  void FormatBoxValues(std::vector<std::string>& texts,
                       std::vector<COLORREF>& colors) const override {
    FormatSummaryValues(texts, colors);
  }
  LRESULT OnReportAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnMsgAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnMsgNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnRequery();
  void RepaintTextAreas();

  void OnDestroy() override;
  // Besides the column menu: a symbol link of a row shows that symbol in the view (1537), and a
  // new sort order is stored with the columns.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  DWORD m_hMsg = 0;
  MSGParamQuery m_msgQuery{};
  BYTE m_bPending = 0;
};
