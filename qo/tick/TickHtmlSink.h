#pragma once
// The HTML host window of a tick pane, shared by the pane's HTML information children
// (CTickHtmlSinkBaseWnd): the child that is shown borrows it, puts it inside itself and tells it
// its page kind; on 1537 the sink builds the page's address for the pane's symbol and shows it.
// The pane creates it, hides it around symbol changes and takes its focus away when the pane is
// deactivated.

#include <memory>
#include <string>

#include "qo/news/HtmlViewWnd.h"
#include "qoUI/QOHtmlCtrl.h"

class CColorScheme;
class CPrintInfo;
class ITickPaneHost;

class CTickHtmlSink : public CHtmlViewWnd {
  DECLARE_DYNCREATE(CTickHtmlSink)

 public:
  static constexpr UINT kControlId = 7544;
  static constexpr UINT kBrowserId = 1;
  // The address template of the information pages among the rights' URL items.
  static constexpr int kUrlItemType = 7;
  // The view's third address parameter before the first page.
  static constexpr char kFirstUrlParam3[] = "0001";

  CTickHtmlSink();
  ~CTickHtmlSink() override;

  void SetPageKind(int nKind) { m_nPageKind = nKind; }
  int GetPageKind() const { return m_nPageKind; }
  // The frame's style block the notice pages use (font sizes as placeholders).
  void SetStyleText(const std::string& text) { m_strStyle = text; }
  // The first page load switches the base view's page-title and focus behaviour off.
  BOOL IsTickHosted() const { return m_bTickHosted; }

  // The hosted page no longer takes the keyboard focus.
  void SetNoFocus();
  BOOL IsNoFocus() const;
  void SetBrowserNoFocus(BOOL bNoFocus);

  // The page of the kind for the pane's symbol (what 1537 does).
  void InitView() override;
  void LoadPage() { InitView(); }
  // The page again in the colours (1540), after a reload (1541), or in the font sizes of the
  // pane's settings.
  LRESULT OnSchemeChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnReload(WPARAM wParam, LPARAM lParam);
  // 6105 one size larger, 6106 smaller, 6107 the default; 1 when the size changed.
  int OnFontCommand(UINT nID);
  void ApplyModeFont();
  // The page's picture into a DC at a scale, from the DC's origin. The browser renders into no
  // DC of ours, so its area is the pane's background.
  void DrawPage(CDC* pDC, int nScale);
  // The page on a printer page: fitted to the paper, centred with a top margin for kinds 1
  // and 2.
  void PrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  // The scale and origin the printer page gets for a paper of h x v and a view of w x t.
  struct CPrintFit {
    int nScale = 1;
    int x = 0;
    int y = 0;
  };
  static CPrintFit FitPrintPage(int nHorzRes, int nVertRes, int nWidth, int nHeight, int nKind);
  // The page shows for the symbol only where its market is the user's (else the no-data page).
  BOOL IsPageAvailable();

  int GetActiveSymbol(std::string& text) override;
  BOOL IsKnownSymbol(const std::string&) override { return TRUE; }
  void ResizeBrowser(int cx, int cy) override;
  void ShowSymbol(const std::string& symbol) override;
  // A link the page follows becomes the view's address; FALSE without a template.
  BOOL RetargetDocument(const std::string& url, BOOL bKeepScheme, BOOL bNewEntry) override;

  // A right click in the page opens the menu of the window the sink sits in (the pane's), as
  // over every other child of the pane; a character the pane claims does not reach the page.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The page's calls: the base's, with "CSSTYPE" always the style block with the pane's font
  // sizes, "TickSubMode" kept in the settings' "HtmlSetting", and the base's page title, focus
  // and browser size only while the sink is not lent to a tick pane.
  void OnUrlTitleChange(const std::string& url, const std::string& title) override;
  void SetPageInfo(const std::string& area, const std::string& symbol,
                   const std::string& mode) override;
  void GetBrowserSize(std::string& out) override;
  void GetValue(const std::string& name, const std::string& arg, std::string& out) override;
  BOOL SetPageValue(const std::string& name, const std::string& value) override;
  BOOL GetPageValue(const std::string& name, std::string& out) override;
  void OnDocumentComplete(LPCSTR lpszUrl) override;
  // The style block the pages take, with the font sizes of the pane's settings put in.
  const std::string& GetStyleSheet() const { return m_strStyleSheet; }
  const CFontSizeSetting& GetFontSetting() const { return m_fontSize; }

  CQOHtmlCtrl* GetBrowser() const { return m_pBrowser.get(); }
  // What the sink showed last: an address it navigated to, or else a page text.
  const std::string& GetShownAddress() const { return m_strShownAddress; }
  const std::string& GetShownHtml() const { return m_strShownHtml; }
  // The user-key headers the shown address was asked for with (empty without a login).
  const std::string& GetShownHeaders() const { return m_strHeaders; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  // The pane keeps the sink: its window goes, the object stays.
  void PostNcDestroy() override {}
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  // Keys, the wheel and the focus go to the tick pane the sink is lent in.
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnPaint() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The browser goes to the address / shows the text (tests watch these).
  virtual void ShowAddress(const std::string& address);
  virtual void ShowHtml(const std::string& html);

 private:
  ITickPaneHost* FindHost() const;
  CColorScheme* Colors() const;
  // The font size and faces of the pane's settings; FALSE without settings.
  BOOL TakeModeFont();
  void ShowNotice(const std::string& text);
  // The style block again from the scheme and the font size.
  void ApplyFontSizes();
  // The shown page restyles itself ("OnSetCSS"); a notice page is made again.
  void Restyle();

  std::unique_ptr<CQOHtmlCtrl> m_pBrowser;
  int m_nPageKind = 16;
  BOOL m_bTickHosted = FALSE;
  BOOL m_bNoFocus = TRUE;
  std::string m_strStyle;
  std::string m_strShownAddress;
  std::string m_strShownHtml;
  std::string m_strHeaders;
};
