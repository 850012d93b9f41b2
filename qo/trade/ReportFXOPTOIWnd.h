#pragma once
// The futures and options open-interest report of the report views: a title line, the account
// line (with the futures figures and, while the user does not see futures financing, the link to
// the transaction view), the grid of the page the main frame keeps, and the margin box. Each
// page asks the report service for the futures header ("Q011") and its own records; the answers
// go to the order model and the page's layout fills the grid from it. CReportFXOPTOIWnd2 is the
// two-page form without the link.

#include <memory>
#include <set>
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

class CReportFXOPTOIWnd : public CReportColorWnd {
  DECLARE_DYNCREATE(CReportFXOPTOIWnd)

 public:
  static constexpr UINT kGridId = 9707;
  static constexpr UINT kLinkText = 50218;
  static constexpr UINT kPageText = 50180;

  CReportFXOPTOIWnd();
  ~CReportFXOPTOIWnd() override;

  virtual void NextReportMode();
  virtual void StartReport();
  void ClearReport();
  bool BuildReportPage();
  bool StartQueries();

  // ---- State, for the host and tests ----
  CAuthMatchReportCtrl& GetGrid() { return m_grid; }
  CReportLayout* GetLayout() const { return m_pLayout.get(); }
  COrderHelper& GetOrders() { return m_orders; }
  CStockkeyPoolMgr& GetPool() { return m_pool; }
  const std::vector<std::string>& GetQueryKinds() const { return m_kinds; }
  const KELParamQueryTDF& GetHeaderQuery() const { return m_headerQuery; }
  const KELParamQueryTDF& GetPageQuery() const { return m_pageQuery; }
  const MSGParamQuery& GetNoticeKey() const { return m_noticeKey; }
  DWORD GetHeaderHandle() const { return m_hHeader; }
  DWORD GetPageHandle() const { return m_hPage; }
  UINT GetScrollCode() const { return m_nScrollCode; }
  short GetScrollPos() const { return m_nScrollPos; }
  const CRect& GetTitleArea() const { return m_rcTitle; }
  const CRect& GetAccountArea() const { return m_rcAccount; }
  const CRect& GetGridArea() const { return m_rcGrid; }
  const CRect& GetMarginArea() const { return m_rcMargin; }
  const CRect& GetLinkArea() const { return m_rcLink; }
  CTextGridBox& GetBox() { return m_box; }
  // The six texts and colours of the margin box from the futures header.
  void FormatMarginValues(std::vector<std::string>& texts, std::vector<COLORREF>& colors) const;
  // The columns the column menu leaves out.
  virtual std::set<int> GetMenuExcludedColumns() const;
  void LayoutAreas(const CRect& rc);

 protected:
  // What the second window differs in.
  virtual bool HasLink() const { return true; }
  // The page's kinds and layout; false for a page the window does not have.
  virtual bool SelectPage(CMainFrameHost* pFrame);
  virtual void CleanOIData();
  // A page block by its name; false when the name is not a page kind.
  virtual bool TakePageBlock(const std::string& name, IKELTDFBlock* pBlock);
  // "Q030" and "Q050", which both windows know.
  bool TakeOIBlock(const std::string& name, IKELTDFBlock* pBlock);

  void SetQueryKinds(const std::vector<std::string>& kinds) { m_kinds = kinds; }
  void SetPageLayout(ReportLayoutPtr pLayout) { m_pLayout = std::move(pLayout); }
  CMainFrameHost* GetFrame();
  CReportViewBase* GetParentView();
  bool FillQueryParams();
  bool LoadReportAccount();
  bool PrepareRequery();
  LRESULT OnRequery();
  LRESULT OnMsgNotice(WPARAM wParam, LPARAM lParam);
  bool OnHeaderAnswer(DWORD handle, LRESULT* pResult);
  bool OnPageAnswer(DWORD handle, LRESULT* pResult);
  LRESULT OnQuote(WPARAM wParam, LPARAM lParam);
  void OnGridScrolled();
  void OnColumnMenu(LPARAM lParam, LRESULT* pResult);
  void OnFontCommand();
  void BuildFontSetting();
  void InvalidateTextAreas();

  void DrawReport(CDC* pDC);
  void DrawTitleLine(CDC* pDC);
  void DrawAccountLine(CDC* pDC);
  void DrawMarginBox(CDC* pDC);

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
  CRect m_rcTitle, m_rcAccount, m_rcGrid, m_rcMargin, m_rcLink;
  CStockkeyPoolMgr m_pool{0};
  COrderHelper m_orders;
  DWORD m_hHeader = 0;
  DWORD m_hPage = 0;
  std::vector<std::string> m_kinds;
  KELParamQueryTDF m_headerQuery{};
  KELParamQueryTDF m_pageQuery{};
  MSGParamQuery m_noticeKey{};
  CReportFontSetting m_fonts;
  ReportLayoutPtr m_pLayout;
  UINT m_nScrollCode = SB_BOTTOM;
  short m_nScrollPos = -1;
  BYTE m_bLinkHover = 0;

 private:
  void OpenLinkAt(CPoint point);
};

class CReportFXOPTOIWnd2 : public CReportFXOPTOIWnd {
  DECLARE_DYNCREATE(CReportFXOPTOIWnd2)

 public:
  CReportFXOPTOIWnd2();
  void NextReportMode() override;

 protected:
  bool HasLink() const override { return false; }
  bool SelectPage(CMainFrameHost* pFrame) override;
  void CleanOIData() override;
  bool TakePageBlock(const std::string& name, IKELTDFBlock* pBlock) override;
};
