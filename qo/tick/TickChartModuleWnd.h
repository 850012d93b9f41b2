#pragma once
// The intraday chart on a page of its own: a module page view (CTickChartBaseModuleWnd) fills
// itself with one chart pane (CTickChartPaneModuleWnd), a tick pane that keeps its own settings
// instead of a page's pane record and makes one chart child (CTickChartModuleWnd) by module
// kind. The money-market rate pages derive from all three: their views set the module kind,
// which picks their chart class and their default symbol.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/ChildViewWnd.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneWnd.h"

class CPrintInfo;

// Module kinds: the plain tick chart and the three money-market pages.
constexpr int kTickModulePlain = 0;
constexpr int kTickModuleChequeRate = 1;
constexpr int kTickModuleSymbolRate = 2;
constexpr int kTickModuleAccRate = 3;

// The chart pane's child window id in its view.
constexpr UINT kTickModulePaneId = 9285;

namespace tickmodule {

// The symbol a module pane of the kind opens on for the address's query text: the trimmed
// query when not empty, else the kind's default; kinds without a default give an empty text.
std::string DefaultSymbol(int nModuleKind, const std::string& query);

// The run-time class name of the module pane's first child by module kind.
const char* ChartClassName(int nModuleKind);

// How a view or pane is fitted onto a printed page.
struct PrintFit {
  int nScale = 1;
  int dx = 0;
  int dy = 0;
};
// The whole scale by which a w by h client fits a page of horz by vert dots, after the margins
// (vertMargin when the height decides, horzMargin when the width does), at least 1; print kinds
// 1 and 2 centre it across and move it down by top.
PrintFit FitPrint(int horz, int vert, int w, int h, int nKind, int vertMargin, int horzMargin,
                  int top);
// The fit of the client rc on the printer DC, set as the DC's isotropic mapping with the
// viewport moved by the fit's offset.
PrintFit ApplyPrintFit(CDC* pDC, const CRect& rc, int nKind, int vertMargin, int horzMargin,
                       int top);
// A scale label's text right-aligned in the label column, centred on row y, in the font and
// colours given; the DC's font and colours are restored afterwards.
void DrawLabelText(CDC* pDC, CFontRef* pFont, const std::string& text, const CRect& rcLabels,
                   int y, COLORREF textColor, COLORREF backColor);

}  // namespace tickmodule

// The chart child: the intraday chart whose drawing tools follow the main frame's tool manager
// and its active view instead of the page's active pane.
class CTickChartModuleWnd : public CTickChartWnd {
  DECLARE_DYNCREATE(CTickChartModuleWnd)

 public:
  BOOL CanUseTool(int nToolId) override;
  void OnSelect(BOOL bSelect) override;
  // The owner main frame has an active document and an active view.
  virtual BOOL HasActiveView();

 protected:
  // The main frame's tool manager outlives the page: it lets go of this chart with its window.
  void OnDestroy() override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
};

// The chart pane of a module page: a tick pane with its own settings and one chart child.
class CTickChartPaneModuleWnd : public CTickPaneWnd {
  DECLARE_DYNCREATE(CTickChartPaneModuleWnd)

 public:
  CTickChartPaneModuleWnd();
  ~CTickChartPaneModuleWnd() override;

  int GetModuleKind() const { return m_nModuleKind; }
  void SetModuleKind(int nKind) { m_nModuleKind = nKind; }

  // ---- Pane protocol ----
  CPaneRecord* GetPaneRecord() const override { return nullptr; }
  CTickModeData* GetTickModeData() const override { return &m_paneSettings; }
  void SetNeedUpdate() override;
  CWnd* GetToolChild() const override;
  void NotifyPageChanged(int nReason) override {}
  CRuntimeClass* GetChildClass(int nClassIndex) override;
  BOOL CreateChildren() override;
  // The module's charts never draw benchmarks: the list in use is emptied.
  BOOL UpdateBenchmarkLists(CTickModeData* pSettings, CStockKey* pKey, BOOL bReload) override;
  BOOL IsChildInActivePane(CWnd* pWnd) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  // ---- For the rate pages ----
  // The query of the active document's address, trimmed; else the settings' symbol; empty
  // without an active document.
  std::string GetModuleSymbolID();
  void SetPaneSymbol(const std::string& symbol);
  void RepaintLayoutChild();
  using CTickPaneWnd::PrintPane;
  void PrintPane(CDC* pDC, int nPrintKind, CPrintInfo* pInfo);

  // The settings the module starts from, then its kind's default symbol for the query.
  void ApplyModuleDefaults();
  // Commands 6118 and 6123.
  void OnAddToWatchList();
  // Title clicks hand the settings' symbol to the main frame; TRUE when one did.
  BOOL OnTitleClick(CPoint point);
  void OnModuleContextMenu(CWnd* pWnd, CPoint pos);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // The pane is a member of its view, never deleted with its window.
  void PostNcDestroy() override {}
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override { OnModuleContextMenu(pWnd, pos); }
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;

 private:
  mutable CTickModeData m_paneSettings;
  int m_nModuleKind = kTickModulePlain;
};

// The module page view: one chart pane over the whole view.
class CTickChartBaseModuleWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CTickChartBaseModuleWnd)

 public:
  CTickChartBaseModuleWnd();
  ~CTickChartBaseModuleWnd() override;

  void InitView() override;
  void PrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  virtual void PrintPage(CDC* pDC, int nPrintKind, CPrintInfo* pInfo);
  virtual BOOL GetViewSymbol(std::string& out);
  int GetActiveSymbol(std::string& text) override { return GetViewSymbol(text); }
  // A symbol typed into the main frame is not the page's.
  virtual BOOL AcceptsTypedSymbol(const std::string& symbol, int nFlag) { return FALSE; }
  BOOL AcceptsTyping() override { return AcceptsTypedSymbol(std::string(), 0); }
  // The pane's settings while its window exists.
  virtual CTickModeData* GetPaneSettings();
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  CTickChartPaneModuleWnd& GetChartPane() { return m_chartPane; }
  int GetModuleKind() const { return m_nModuleKind; }

  // Commands 6231 to 6245: tool id - 6231 (0 none, 13 the inspector).
  void OnToolCommand(UINT nID);
  void OnUpdateToolCommand(CCmdUI* pCmdUI);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CTickChartPaneModuleWnd m_chartPane;
  int m_nModuleKind = kTickModulePlain;
  BOOL m_bNotifyJoined = FALSE;
};
