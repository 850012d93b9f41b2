#pragma once
// What the futures and options report windows share: a title line, the account line with the
// futures figures of the report service's "Q011" header (or, while the user does not see futures
// financing, the link to the transaction view at its right end), the grid of the window's page
// layout and the box of futures figures at the bottom; the header query, the ready tokens of the
// message service's notices, live quotes, scrolling, the column menu and the font commands.

#include <algorithm>
#include <cstring>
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
class CMsgSymbol;
class CReportViewBase;

// A record's text field from its bytes (up to the first zero) and back (at most nMax bytes).
std::string ReportFieldText(const char* field, std::size_t n);
template <std::size_t N>
void CopyReportField(char (&field)[N], const std::string& text, std::size_t nMax) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min({text.size(), nMax, N - 1}));
}

class CFutOptReportWnd : public CReportColorWnd {
 public:
  static constexpr UINT kLinkText = 50218;
  static constexpr UINT kPageText = 50180;

  explicit CFutOptReportWnd(UINT nGridId) : m_nGridId(nGridId) {}

  // ---- State, for the host and tests ----
  CAuthMatchReportCtrl& GetGrid() { return m_grid; }
  CReportLayout* GetLayout() const { return m_pLayout.get(); }
  COrderHelper& GetOrders() { return m_orders; }
  CStockkeyPoolMgr& GetPool() { return m_pool; }
  CTextGridBox& GetBox() { return m_box; }
  const CReportFontSetting& GetFonts() const { return m_fonts; }
  const std::vector<std::string>& GetQueryKinds() const { return m_kinds; }
  const KELParamQueryTDF& GetHeaderQuery() const { return m_headerQuery; }
  const MSGParamQuery& GetNoticeKey() const { return m_noticeKey; }
  DWORD GetHeaderHandle() const { return m_hHeader; }
  UINT GetScrollCode() const { return m_nScrollCode; }
  short GetScrollPos() const { return m_nScrollPos; }
  const CRect& GetTitleArea() const { return m_rcTitle; }
  const CRect& GetAccountArea() const { return m_rcAccount; }
  const CRect& GetGridArea() const { return m_rcGrid; }
  const CRect& GetLinkArea() const { return m_rcLink; }
  // The columns the column menu leaves out.
  virtual std::set<int> GetMenuExcludedColumns() const { return {}; }
  void LayoutAreas(const CRect& rc);

 protected:
  // The second open-interest window has no link.
  virtual bool HasLink() const { return true; }
  // The bottom box's six texts and colours from the futures header.
  virtual void FormatBoxValues(std::vector<std::string>& texts,
                               std::vector<COLORREF>& colors) const = 0;
  // The box's six texts: h1, h7, h6 and h5 as rates, h4, h3.
  void FormatBoxTexts(std::vector<std::string>& texts) const;

  CMainFrameHost* GetFrame();
  CReportViewBase* GetParentView();
  void BuildFontSetting();
  // The header query anew (the previous handle released); false when it does not go out.
  bool SendHeaderQuery();
  // Stops a query before it is asked again: the service lets its request go too.
  static void DropQuery(DWORD& handle);
  // After an answer that failed: the view's error text when there is an answer, the handle let go.
  void DropFailedAnswer(DWORD& handle, IKELTDF* pAnswer);
  // A block's header, then its records, to the order model as the header kind of its name.
  void TakeHeaderBlock(IKELTDFBlock* pBlock);
  // The notice names the given MsgID and MsgKey.
  static bool IsNoticeOf(const CMsgSymbol& notice, const MSGParamQuery& key);
  // A ready notice ("12" and the 16-character token as its last text) to the report service.
  static LRESULT PassReadyToken(const CMsgSymbol& notice);
  LRESULT OnQuote(WPARAM wParam, LPARAM lParam);
  void OnGridScrolled();
  void OnFontCommand();
  void OpenLinkAt(CPoint point);
  // The areas from the top of rc down (m half the text line height), the box from its bottom;
  // rc keeps what remains.
  void LayoutTitleArea(CRect& rc, int m);
  void LayoutAccountArea(CRect& rc, int m);
  void LayoutMarginArea(CRect& rc, int m);

  void DrawReport(CDC* pDC);
  void DrawTitleLine(CDC* pDC);
  void DrawAccountLine(CDC* pDC);
  void DrawMarginBox(CDC* pDC);

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // The grid emptied and the header query cancelled and released (while futures financing shows).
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

  const UINT m_nGridId;
  CReportWndHelper m_helper;
  CAuthMatchReportCtrl m_grid;
  CTextGridBox m_box;
  CRect m_rcTitle, m_rcAccount, m_rcGrid, m_rcBox, m_rcLink;
  CStockkeyPoolMgr m_pool{0};
  COrderHelper m_orders;
  DWORD m_hHeader = 0;
  std::vector<std::string> m_kinds;
  KELParamQueryTDF m_headerQuery{};
  // The identity of the message service's notices for this window.
  MSGParamQuery m_noticeKey{};
  CReportFontSetting m_fonts;
  ReportLayoutPtr m_pLayout;
  UINT m_nScrollCode = SB_BOTTOM;
  short m_nScrollPos = -1;
  BYTE m_bLinkHover = 0;
};
