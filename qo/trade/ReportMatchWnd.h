#pragma once
// CReportMatchWnd: the stock match report window of the match report view (fixed view 8). It
// shows the account's matches of the day, pushed by the message service for the report account,
// in one of five pages (MatchReportLayouts.h); the page number lives in the main frame so that
// every match window of one frame shows the same page. Areas from the top: title, account line,
// grid, summary. Rows come with each message query answer (1164).

#include <memory>
#include <string>

#include "QoNoteProxy/QoNoteProxy.h"
#include "qo/alert/TextGridBox.h"
#include "qo/base/Messages.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/ReportFontSetting.h"
#include "qo/trade/ReportLayout.h"
#include "qo/trade/ReportWndHelper.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/OrderHelper.h"
#include "win/Geometry.h"
#include "win/Wnd.h"

class CReportViewBase;

// The window's areas for a client rectangle.
struct MatchWndAreas {
  CRect rcTitle, rcAccount, rcGrid, rcSummary;
};

class CReportMatchWnd : public CWnd {
  DECLARE_DYNAMIC(CReportMatchWnd)

 public:
  static constexpr UINT kGridId = 9703;
  // Requery (the view's reload).
  static constexpr UINT kRequery = QOM_RELOAD_DATA;

  CReportMatchWnd();
  ~CReportMatchWnd() override;

  virtual void NextReportMode();
  virtual void StartReport();
  bool ClearReport();
  bool BuildReportPage();
  // The server and account of the report login into the query record; false without them.
  virtual bool LoadReportAccount();

  // The page after nPage: 0, 2, 3, 4, 5, then 0 again (1 and others count as 0's successor's).
  static int NextMatchPage(int nPage);
  // The areas for a client rectangle and the two line heights.
  static MatchWndAreas LayoutAreas(const CRect& client, int nTextHeight, int nTitleHeight);

  CAuthMatchReportCtrl& GetControl() { return m_control; }
  CReportLayout* GetLayout() const { return m_pLayout.get(); }
  COrderHelper& GetOrders() { return m_orders; }
  CStockkeyPoolMgr& GetPool() { return m_pool; }
  const MSGParamQuery& GetQuery() const { return m_query; }
  DWORD GetQueryHandle() const { return m_hQuery; }
  bool IsPending() const { return m_bPending != 0; }
  const MatchWndAreas& GetAreas() const { return m_areas; }
  ReportColorTablePtr GetColorTable() const { return m_pColors; }

 protected:
  MSGParamQuery m_query{};

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CReportViewBase* GetView() const;
  void Relayout();
  void BuildFonts();
  void InvalidateAreas();
  void ResetScroll();
  LRESULT OnQuoteNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnMessageNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnRequery();
  LRESULT OnAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnScrolled();
  LRESULT OnColorSet();

  CReportWndHelper m_helper;
  CAuthMatchReportCtrl m_control;
  CTextGridBox m_accountBox;
  MatchWndAreas m_areas;
  CStockkeyPoolMgr m_pool{0};
  COrderHelper m_orders;
  DWORD m_hQuery = 0;
  CReportFontSetting m_fonts;
  ReportLayoutPtr m_pLayout;
  ReportColorTablePtr m_pColors;
  UINT m_nScrollCode = SB_BOTTOM;
  int16_t m_nScrollPos = -1;
  BYTE m_bPending = 0;
};
