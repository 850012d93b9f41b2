#pragma once
// The frame around the Hong Kong page: a header strip with the symbol's name as a link and two
// header windows (the stock index and the industry), and the page below it. It is fixed view
// 16 of a module document (module://16?<symbol>[|<list>]), and the view a tick pane's Hong
// Kong module window makes inside itself. It shows the page only for the Hong Kong symbols the
// page can show; for another symbol it paints a notice instead.
//
// For the header windows it is the tick-pane host: it hands them the page's key, settings and
// drawing buffer.
//
// UI thread only.

#include <memory>
#include <string>

#include "qo/document/ChildViewWnd.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/document/ModuleStateView.h"
#include "qo/hkpage/HKPageWnd.h"
#include "qo/tick/TickPaneHost.h"

class CFieldCodeMap;
class CListID;
class CStockList;
class CTickChildWnd;

class CHKModuleViewWnd : public CChildViewWnd, public IModuleStateView, public ITickPaneHost {
  DECLARE_DYNCREATE(CHKModuleViewWnd)

 public:
  static constexpr UINT kPageId = 9676;
  static constexpr int kHeaderCount = 2;
  static constexpr UINT kNoticeText = 35082;
  static constexpr UINT kAddToListText = 40031;

  CHKModuleViewWnd();
  ~CHKModuleViewWnd() override;

  // ---- The view ----
  void InitView() override;
  int ActivateView(BOOL bActivate) override { return OnShowView(bActivate); }
  int GetActiveSymbol(std::string& text) override;
  int OnShowView(BOOL bShow);
  // The view's image on a printed page, scaled to fit and placed as the time-and-sales module
  // places its pane: the header strip, then the header windows and the page (or the notice).
  void PrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  // The same image at a given scale, from the DC's current origin.
  void PrintInto(CDC* pDC, int nScale) override;
  // Font refresh after 6105 to 6107 and when the hosting tick pane's font changed.
  void RefreshFont() override;
  // The key of a hosting tick pane (null: a document's view).
  void SetHostKey(CStockKey* pKey) { m_pHostKey = pKey; }
  // The hosting pane's current key (its symbol can have changed since); null for a document's
  // view.
  CStockKey* GetHostKey() const;
  BOOL IsPageSymbol();
  BOOL GetDocumentListID(CListID* pOut) const;
  // A copy of the list's id in pOut, which it returns; null without a list or an out.
  static CListID* GetListID(const CStockList* pList, CListID* pOut);
  std::string GetDocumentSymbolAfterPG() const;
  void ReplaceDocumentSymbol(const std::string& symbol, BOOL bFromPG);
  CHKPageWnd* GetPageWindow() { return m_Page.GetSafeHwnd() ? &m_Page : nullptr; }
  CHKPageWnd& GetPage() { return m_Page; }
  CTickChildWnd* GetHeaderWnd(int nIndex) const;
  // Commands 6204 (previous) and 6205 (next): the neighbour in the document's list.
  void StepSymbol(BOOL bNext);
  // Commands 6231 to 6245: the drawing tool (command - 6231) for the page's chart module.
  void OnToolCommand(UINT nID);
  // The page's typed codes of the tools (select, crosshair) run the tool commands.
  int TranslateCode(const std::string& code) override;

  // The main frame's colour table; a view outside one takes its hosting pane's.
  CColorScheme* GetColorTable() const;
  // The tick pane above a hosted view (the pane of its CTickHKWnd); null for a document's view.
  ITickPaneHost* GetHostPane() const;

  // ---- Geometry ----
  int GetHeaderFontHeight();
  CRect GetHeaderRect();
  CRect GetTitleLinkRect();
  CRect GetTitleArea();

  // ---- IModuleStateView: the tabs shown travel as the address's extra text ----
  int GetStateKind() const override { return kStateInExtra; }
  void GetStateText(std::string& text) override;
  BOOL GetStateSymbol(std::string& /*symbol*/) override { return FALSE; }

  // ---- ITickPaneHost, for the header windows: the page's ----
  CWnd* GetHostWnd() override { return this; }
  CStockKey* GetStockKey() const override { return m_Page.GetStockKey(); }
  CTickModeData* GetTickModeData() const override { return m_Page.GetTickModeData(); }
  CDC* GetPaneBufferDC(int cx, int cy, BOOL bForce) override;
  int GetUpdateFlag() const override { return m_Page.GetUpdateFlag(); }
  void SetPaneState(int nState) override { m_Page.SetPaneState(nState); }
  int GetPageSplitInfo() const override { return m_Page.IsPageTracking(); }
  int IsPageTracking() const override { return m_Page.IsPageTracking(); }
  int ResolveSubchart(int nSubchart, int /*nLayout*/) override { return nSubchart; }
  BOOL HandleChildKey(int /*nVirtKey*/) override { return FALSE; }
  BOOL GetStyleCursor(HCURSOR* /*pCursor*/) override { return FALSE; }
  CWnd* GetToolChild() const override { return m_Page.GetToolChild(); }
  CColorScheme* GetPaneColorScheme() const override { return GetColorTable(); }
  CToolMgr* GetPaneToolMgr() const override { return m_Page.GetPaneToolMgr(); }
  int BroadcastPaneSymbol(const std::string& symbol, BOOL bToMainFrame, BOOL bGroup,
                          const std::string& text, int nBoxValue) override {
    return m_Page.BroadcastPaneSymbol(symbol, bToMainFrame, bGroup, text, nBoxValue);
  }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  // Over the title link: the symbol's menu of the main frame with 加入自選清單 (6118).
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void PlaceHeaders();
  void ShowPage(BOOL bShow);
  void DrawHeader(CDC* pDC);
  void DrawNotice(CDC* pDC);
  void CheckHover(CPoint point);
  // Outside the title link of a hosted view: the hosting tick pane's menu (7510).
  void TrackHostPaneMenu(CPoint pos);
  LRESULT OnSymbolText(const char* pszSymbol);
  // Font size commands 6105 to 6107.
  void OnFontCommand(UINT nID);

  mutable CHKPageWnd m_Page;
  CStockKey* m_pHostKey = nullptr;  // not owned
  CFontSizeSetting m_FontSetting;
  BOOL m_bHover = FALSE;
  BOOL m_bInitialised = FALSE;
  BOOL m_bSetSymbolToDoc = FALSE;
  std::unique_ptr<CTickChildWnd> m_pHeaderWnd[kHeaderCount];
  std::unique_ptr<CFieldCodeMap> m_pToolCodes;  // made on the first typed code
};
