#pragma once
// The HTML host window of a tick pane, shared by the pane's HTML information children
// (CTickHtmlSinkBaseWnd): the child that is shown borrows it, puts it inside itself and tells it
// its page kind; on 1537 the sink builds the page's address for the pane's symbol and shows it.
// The pane creates it, hides it around symbol changes and takes its focus away when the pane is
// deactivated.

#include <memory>
#include <string>

#include "qoUI/QOHtmlCtrl.h"
#include "win/Wnd.h"

class CColorScheme;
class ITickPaneHost;

class CTickHtmlSink : public CWnd, public CHtmlExternal {
  DECLARE_DYNAMIC(CTickHtmlSink)

 public:
  static constexpr UINT kControlId = 7544;
  static constexpr UINT kBrowserId = 1;
  // The address template of the information pages among the rights' URL items.
  static constexpr int kUrlItemType = 7;

  CTickHtmlSink();
  ~CTickHtmlSink() override;

  void SetPageKind(int nKind) { m_nPageKind = nKind; }
  int GetPageKind() const { return m_nPageKind; }
  // The frame's style block the notice pages use (font sizes as placeholders).
  void SetStyleText(const std::string& text) { m_strStyle = text; }

  // The hosted page no longer takes the keyboard focus.
  void SetNoFocus();
  BOOL IsNoFocus() const;
  void SetBrowserNoFocus(BOOL bNoFocus);

  // The page of the kind for the pane's symbol (what 1537 does).
  void LoadPage();
  // The page again in the colours (1540) or the font sizes of the pane's settings.
  LRESULT OnSchemeChanged(WPARAM wParam, LPARAM lParam);
  void ApplyModeFont();
  // The sink keeps no HTML data items of its own: the pages' data bridge is not offered here,
  // so there is nothing to drop when the sink is lent to another window.
  void RemoveHtmlDataSubscriptions() {}
  // The sink's client area in its background colour at the place the DC's origin gives; the
  // browser's own picture is not rendered into other DCs.
  void DrawPage(CDC* pDC, int nScale);

  // A right click in the page opens the menu of the window the sink sits in (the pane's), as
  // over every other child of the pane.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The page's calls: "GetValue" of "CSSTYPE" (the style block with the pane's font sizes),
  // "SetPageValue" and "GetPageValue" of "TickSubMode" (the settings' "HtmlSetting"). Pages
  // reach them only from the origins the bridge allows.
  BOOL OnExternalCall(const std::string& name, const std::vector<std::string>& args,
                      std::string& result) override;
  // The style block the pages take, with the font sizes of the pane's settings put in.
  const std::string& GetStyleSheet() const { return m_strStyleSheet; }

  CQOHtmlCtrl* GetBrowser() const { return m_pBrowser.get(); }
  // What the sink showed last: an address it navigated to, or else a page text.
  const std::string& GetShownAddress() const { return m_strShownAddress; }
  const std::string& GetShownHtml() const { return m_strShownHtml; }
  // The user-key headers the shown address was asked for with (empty without a login).
  const std::string& GetShownHeaders() const { return m_strHeaders; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  // Keys, the wheel and the focus go to the tick pane the sink is lent in.
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The browser goes to the address / shows the text (tests watch these).
  virtual void ShowAddress(const std::string& address);
  virtual void ShowHtml(const std::string& html);

 private:
  ITickPaneHost* FindHost() const;
  CColorScheme* Colors() const;
  int FontSize() const;
  void ShowNotice(const std::string& text);
  // The style block again from the scheme and the pane's font size.
  void ApplyFontSizes();
  // The shown page restyles itself ("OnSetCSS"); a notice page is made again.
  void Restyle();

  std::unique_ptr<CQOHtmlCtrl> m_pBrowser;
  int m_nPageKind = 16;
  BOOL m_bNoFocus = FALSE;
  std::string m_strStyle;
  std::string m_strStyleSheet;
  std::string m_strShownAddress;
  std::string m_strShownHtml;
  std::string m_strHeaders;
};
