#pragma once
// The broker edition's modal life of one order: a painted header (side badge, date and account,
// order number, symbol line, price line) over a grid with one row per step the broker's trading
// server reports for the order, the remaining quantity carried from step to step. Stock orders
// (kind 0) and futures and options orders (kind 4) are queried asynchronously through the trading
// proxy when the dialog opens and on its query button; the close button stops a running query.

#include <memory>
#include <string>

#include "qo/report/QotReportCtrl.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "qo/base/Messages.h"

class COrder;
class ITSRequest;
class ITSResultQueryOrderDetail;
class ITSResultTFXQueryOrderDetail;
class CXTPReportRecord;

// The header: a side badge and four texts (line 1 left and right, line 2, line 3).
class CDetailHeaderStatic : public CStatic {
 public:
  enum { kLine1Left, kLine1Right, kLine2, kLine3, kTextCount };
  // A side other than 'N' replaces the current one; an empty text leaves the current one
  // unless bForce. Repaints.
  void SetTexts(int nSide, const std::string& s1, const std::string& s2, const std::string& s3,
                const std::string& s4, BOOL bForce = FALSE);
  // Line 3 alone (the price line).
  void SetLine3(const std::string& text);
  int GetSide() const { return m_nSide; }
  const std::string& GetText(int n) const { return m_texts[n]; }
  // Where the texts start, right of the badge.
  static constexpr int kTextLeft = 38;
  static constexpr int kGap = 6;

 protected:
  void OnPaint() override;

 private:
  int m_nSide = 'N';
  std::string m_texts[kTextCount];
};

class CViewDRVDetailDlg : public CDialog {
  DECLARE_DYNAMIC(CViewDRVDetailDlg)

 public:
  static constexpr UINT kTemplateId = 9400;
  static constexpr int kGridId = 1152;
  static constexpr int kQueryId = 1101;
  static constexpr int kCloseId = 1102;
  static constexpr int kHeaderId = 651;
  static constexpr int kPlaceholderId = 654;
  static constexpr UINT_PTR kTimeoutTimer = 1;
  static constexpr UINT kTimeoutMs = 60000;
  static constexpr int kKindStock = 0;
  static constexpr int kKindFutOpt = 4;
  // The dialog's own message: read the pending request's answer.

  // Takes the order over.
  CViewDRVDetailDlg(int nKind, COrder* pOrder, CWnd* pParent = nullptr);
  ~CViewDRVDetailDlg() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- For the owner and tests ----
  int GetKind() const { return m_nKind; }
  CQotReportCtrl* GetGrid() { return &m_grid; }
  CDetailHeaderStatic* GetHeader() { return &m_header; }
  BOOL IsQuerying() const { return m_nUiState != 0; }
  BOOL HasPendingRequest() const { return m_pPending != nullptr; }
  int GetFirstQueryFlag() const { return m_nFirstQuery; }
  COrder* GetOrder() const { return m_pOrder.get(); }
  // The query's time-out (ms); tests shorten it.
  void SetQueryTimeout(UINT nMs) { m_nTimeoutMs = nMs; }
  // Rebuilds the rows from an answer's list (null: the answer held none).
  void BuildStockRows(ITSResultQueryOrderDetail* pList);
  void BuildFutOptRows(ITSResultTFXQueryOrderDetail* pList);
  // The remaining-quantity and marker columns of the kind.
  int GetRemainColumn() const;
  int GetMarkerColumn() const;

 protected:
  BOOL OnInitDialog() override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void BuildColumns();
  void SetUiState(int nState);
  void StartQuery();
  BOOL SendRequest();
  void StopQuery();
  void ReadAnswer();
  void ClearRows();
  void AddRow(CXTPReportRecord* pRow);
  void FinishRows();
  void ComputeRemaining();
  void NumberRows();
  void FillHeader();
  void SetPriceLine(double dPrice);
  void OnHyperlink(CXTPReportRecord* pRecord);
  void ReleasePending();

  int m_nKind = kKindStock;
  std::unique_ptr<COrder> m_pOrder;
  CQotReportCtrl m_grid;
  CButton m_btnQuery;
  CButton m_btnClose;
  CStatic m_placeholder;
  CDetailHeaderStatic m_header;
  ITSRequest* m_pPending = nullptr;                    // one reference
  ITSResultQueryOrderDetail* m_pStockList = nullptr;   // one reference
  ITSResultTFXQueryOrderDetail* m_pFutList = nullptr;  // one reference
  int m_nUiState = 0;                                  // 0 idle, 1 querying
  int m_nFirstQuery = 1;
  UINT m_nTimeoutMs = kTimeoutMs;
};
