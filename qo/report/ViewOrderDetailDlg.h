#pragma once
// The modal history of one order: a painted header (a buy/sell badge and four lines about the
// order) over a grid with the order's own row and one row per detail record the trading server
// keeps for it (its matches), the remaining volume carried from row to row. The details are
// queried asynchronously when the dialog opens and on its query button; a status link opens the
// order's error box.

#include <memory>
#include <string>

#include "qo/report/QotReportCtrl.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class COrder;
class ITSRequest;
class ITSResultRecords;

// The header: the side badge and the four texts.
class COrderSideBadge : public CStatic {
 public:
  // A side of 'N' is taken only with bClear; an empty text clears the stored one only with
  // bClear.
  void SetTexts(int nSide, const std::string& s1, const std::string& s2, const std::string& s3,
                const std::string& s4, BOOL bClear);
  int GetSide() const { return m_nSide; }
  const std::string& GetText(int n) const { return m_texts[n]; }
  // Where the texts start, right of the badge's room.
  static constexpr int kTextLeft = 32;

 protected:
  void OnPaint() override;

 private:
  int m_nSide = 'N';
  std::string m_texts[4];
};

class CViewOrderDetailDlg : public CDialog {
  DECLARE_DYNAMIC(CViewOrderDetailDlg)

 public:
  static constexpr UINT kTemplateId = 9400;
  static constexpr int kGridId = 1152;
  static constexpr int kQueryId = 1101;
  static constexpr int kCloseId = 1102;
  static constexpr int kBadgeId = 651;
  static constexpr int kPlaceholderId = 654;
  static constexpr UINT_PTR kTimeoutTimer = 1;
  static constexpr UINT kTimeoutMs = 60000;
  static constexpr int kColumnCount = 10;

  // Takes the order over.
  CViewOrderDetailDlg(COrder* pOrder, CWnd* pParent = nullptr);
  ~CViewOrderDetailDlg() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- For the owner and tests ----
  CQotReportCtrl* GetGrid() { return &m_grid; }
  COrderSideBadge* GetBadge() { return &m_badge; }
  BOOL IsBusy() const { return m_nBusy != 0; }
  int GetFirstQueryFlag() const { return m_nFirstQuery; }
  COrder* GetOrder() const { return m_pOrder; }
  // The query's time-out (ms); tests shorten it.
  void SetQueryTimeout(UINT nMs) { m_nTimeoutMs = nMs; }
  // The remaining volume shown in a row (item 3), -1 without such a cell.
  static double GetRowRemaining(CXTPReportRecord* pRecord);

  // The texts of the header and of the grid, as the order gives them.
  static int GetVolUnitOf(const COrder& order);
  static std::string GetHeaderPriceText(const COrder& order);
  static std::string GetHeaderSymbolText(const COrder& order);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void BuildColumns();
  void SetIdle(BOOL bIdle);
  void Query();
  BOOL StartRequest();
  void CancelQuery();
  void OnRequestDone();
  void OnReadResult();
  void FillGrid(ITSResultRecords* pRecords, BOOL bFutOpt);
  void ClearRows();
  void ComputeRemaining();
  void SetHeaderTexts();
  void OnStatusLink(CXTPReportRecord* pRecord);
  BOOL IsStockDetail() const;
  void ReleaseResults();

  std::unique_ptr<COrder> m_pOrderOwned;
  COrder* m_pOrder = nullptr;  // m_pOrderOwned's
  CQotReportCtrl m_grid;
  CButton m_btnQuery;
  CButton m_btnClose;
  CStatic m_placeholder;
  COrderSideBadge m_badge;
  ITSRequest* m_pPending = nullptr;             // one reference
  ITSResultRecords* m_pStockDetails = nullptr;  // one reference
  ITSResultRecords* m_pFutDetails = nullptr;    // one reference
  int m_nBusy = 0;
  int m_nFirstQuery = 1;
  UINT m_nTimeoutMs = kTimeoutMs;
};
