#pragma once
// The futures and options match report of the report views: the day's fills the message service
// pushes, one page, with the futures account figures of the report service ("Q011") in the
// account line and a summary box while the user sees futures financing; without it the account
// line ends in the link to the transaction view.

#include <memory>
#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "QoNoteProxy/QoNoteProxy.h"
#include "qo/alert/TextGridBox.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/ReportColorWnd.h"
#include "qo/trade/ReportFontSetting.h"
#include "qo/trade/ReportLayout.h"
#include "qo/trade/ReportWndHelper.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/OrderHelper.h"
#include "win/Geometry.h"

class CMainFrameHost;
class CReportViewBase;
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
  // The PRICE cell of the row (first leg) or of its first child row (second leg).
  static void SetPriceCell(CXTPReportRecord* pRecord, CStockKey* pKey, bool bSecondLeg);
};

class CReportMatchFutOptWnd : public CReportColorWnd {
  DECLARE_DYNCREATE(CReportMatchFutOptWnd)

 public:
  static constexpr UINT kGridId = 9706;
  static constexpr UINT kLinkText = 50218;
  static constexpr UINT kPageText = 50180;

  CReportMatchFutOptWnd();
  ~CReportMatchFutOptWnd() override;

  // One page only: nothing changes.
  virtual void NextReportMode() {}
  virtual void StartReport();
  bool StartReportQuery();
  void ClearReport();
  bool BuildReportPage();

  // ---- State, for the host and tests ----
  CAuthMatchReportCtrl& GetGrid() { return m_grid; }
  CReportLayout* GetLayout() const { return m_pLayout.get(); }
  COrderHelper& GetOrders() { return m_orders; }
  const KELParamQueryTDF& GetReportQuery() const { return m_reportQuery; }
  const MSGParamQuery& GetMsgQuery() const { return m_msgQuery; }
  const MSGParamQuery& GetNoticeKey() const { return m_noticeKey; }
  const std::vector<std::string>& GetQueryKinds() const { return m_kinds; }
  DWORD GetReportHandle() const { return m_hReport; }
  DWORD GetMsgHandle() const { return m_hMsg; }
  BYTE IsPending() const { return m_bPending; }
  const CRect& GetAccountArea() const { return m_rcAccount; }
  const CRect& GetLinkArea() const { return m_rcLink; }
  const CRect& GetSummaryArea() const { return m_rcSummary; }
  const CRect& GetGridArea() const { return m_rcGrid; }
  // The summary box's six texts and colours from the futures header.
  void FormatSummaryValues(std::vector<std::string>& texts, std::vector<COLORREF>& colors) const;
  void LayoutAreas(const CRect& rc);

 protected:
  CMainFrameHost* GetFrame();
  CReportViewBase* GetParentView();
  LRESULT OnReportAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnMsgAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnMsgNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnRequery();
  LRESULT OnQuote(WPARAM wParam, LPARAM lParam);
  void OnGridScrolled();
  void BuildFontSetting();
  void RepaintTextAreas();
  void OpenLinkAt(CPoint point);
  void DrawReport(CDC* pDC);

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  CXTPReportControl* GetReportControl() override { return &m_grid; }
  void OnReportStyleChanged() override;

  CReportWndHelper m_helper;
  CAuthMatchReportCtrl m_grid;
  CTextGridBox m_box;
  CRect m_rcTitle, m_rcAccount, m_rcGrid, m_rcSummary, m_rcLink;
  CStockkeyPoolMgr m_pool{0};
  COrderHelper m_orders;
  DWORD m_hReport = 0;
  DWORD m_hMsg = 0;
  std::vector<std::string> m_kinds;
  KELParamQueryTDF m_reportQuery{};
  MSGParamQuery m_msgQuery{};
  MSGParamQuery m_noticeKey{};
  CReportFontSetting m_fonts;
  ReportLayoutPtr m_pLayout;
  UINT m_nScrollCode = SB_BOTTOM;
  short m_nScrollPos = -1;
  BYTE m_bPending = 0;
  BYTE m_bLinkHover = 0;
};
