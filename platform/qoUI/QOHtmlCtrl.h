#pragma once
// The UI library's browser control: a child window that shows a web page or an HTML text
// (through the embedded browser of web/), lets the page call its host through the external
// object, and tells its owner what the page does through virtual hooks.
//
// The control is cheap until it shows something real: "about:blank" and empty texts start no
// browser engine (the frames keep several hidden controls on the blank page).

#include <memory>
#include <string>
#include <vector>

#include "win/Wnd.h"

namespace web {
class CWebView;
}

// Posted to the control: lay the page out again (after a size or style change of the host).
constexpr UINT WM_QOHTML_LAYOUT = 1325;
// Sent to the parent when the page is clicked, while SetNoticeParent is on.
constexpr UINT WM_QOHTML_NOTICE = 1326;

// Navigate flags (kept for the callers; the engine keeps its own history).
constexpr DWORD navOpenInNewWindow = 0x01;
constexpr DWORD navNoHistory = 0x02;
constexpr DWORD navNoReadFromCache = 0x04;
constexpr DWORD navNoWriteToCache = 0x08;

// The host object a page talks to ("window.external" of the page). A page reaches it only from
// an origin on the bridge allow-list; see README.md for the page side.
class CHtmlExternal {
 public:
  virtual ~CHtmlExternal() = default;
  // A call of the page: its name and text arguments; result is what the page gets back.
  // FALSE when the name is not one of the host's (the page gets null).
  virtual BOOL OnExternalCall(const std::string& name, const std::vector<std::string>& args,
                              std::string& result) {
    return FALSE;
  }
  // The browser's document events, as the control's hooks below get them.
  virtual void OnDocumentComplete(LPCSTR lpszUrl) {}
  // TRUE cancels the navigation. lpszFrame is "" for the page itself, "_frame" for a frame in it.
  virtual BOOL OnBeforeNavigate(LPCSTR lpszUrl, DWORD dwFlags, LPCSTR lpszFrame) { return FALSE; }
  virtual void OnTitleChange(LPCSTR lpszTitle) {}
  virtual void OnNavigateError(LPCSTR lpszUrl, int nStatus) {}
};

class CQOHtmlCtrl : public CWnd {
  DECLARE_DYNCREATE(CQOHtmlCtrl)

 public:
  CQOHtmlCtrl();
  ~CQOHtmlCtrl() override;

  // ---- Creation ----
  using CWnd::Create;
  // nMode and nColorStyle are the two creation values of the callers (3 / 0, the frame's colour
  // scheme style 0-2); the mode is kept, the style picks the scroll-bar colours.
  BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, int nMode = 3, int nColorStyle = 0,
              DWORD dwStyle = WS_CHILD | WS_VISIBLE, CCreateContext* pContext = nullptr);
  // Takes the place of the parent's static control nID (its rectangle and id); the static goes.
  BOOL CreateFromStatic(UINT nID, CWnd* pParentWnd, int nMode = 3, int nColorStyle = 0,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE);

  // ---- Content ----
  // Extra headers: lpszHeaders when not empty, else m_strHeader and m_strHeader2. Post data makes
  // it a POST. The target frame and the flags are not used. FALSE for addresses other than
  // http, https, file and "about:blank", or without a window.
  BOOL Navigate(LPCSTR lpszURL, DWORD dwFlags = 0, LPCSTR lpszTargetFrameName = nullptr,
                LPCSTR lpszHeaders = nullptr, LPCVOID lpvPostData = nullptr,
                DWORD dwPostDataLen = 0);
  BOOL Navigate2(LPCSTR lpszURL, DWORD dwFlags = 0, LPCSTR lpszTargetFrameName = nullptr,
                 LPCSTR lpszHeaders = nullptr, LPCVOID lpvPostData = nullptr,
                 DWORD dwPostDataLen = 0);
  // Shows the text as the document (bReplace: the whole document, which is all the engine
  // does); a base address gives relative links their host and the page its origin.
  BOOL SetHTML(LPCSTR lpszHtml, BOOL bReplace = TRUE, LPCSTR lpszBaseUrl = nullptr);
  // The address and title of the document shown.
  std::string GetLocationURL() const;
  std::string GetLocationName() const;
  BOOL GetBusy() const;
  void Stop();
  void Refresh();
  // Copies the page's selection.
  BOOL Copy();

  // ---- The page's document ----
  // These wait for the page (ten seconds at most), running the message loop meanwhile.
  // The body element as HTML ("<body ...>...</body>"); "" on the blank page.
  std::string GetHtmlBody();
  // The content of the first element with the tag name: text for title, script, style and
  // textarea, HTML for the others.
  std::string GetHtmltagContent(LPCSTR lpszTag);
  // Calls the page's script function of that name with the texts as string arguments, once the
  // page has loaded; nothing happens when the page has no such function. FALSE for an empty
  // name or without a page.
  BOOL FireEvent(LPCSTR lpszEvent, const std::vector<std::string>& args = {});
  // Runs a script and waits for its value as text.
  BOOL ExecScript(LPCSTR lpszScript, std::string* pResult = nullptr);

  // ---- The host object ----
  void SetHtmlExternal(CHtmlExternal* pExternal);
  CHtmlExternal* GetHtmlExternal() const { return m_pExternal; }
  // Replaces the bridge allow-list read from the settings (for hosts that know better).
  void SetBridgeOrigins(const std::vector<std::string>& origins);

  // ---- Options ----
  void SetScroll(BOOL bScroll);
  BOOL GetScroll() const { return m_bScroll; }
  void SetMustHaveScroll(BOOL bVert, BOOL bHorz);
  void SetCustomScrollType(int nType) { m_nCustomScrollType = nType; }
  void SetScrollBarColor(int nColorStyle) { m_nColorStyle = nColorStyle; }
  // The sunken client edge (WS_EX_CLIENTEDGE); Remove3DBorder also drops WS_BORDER.
  void Set3DBorder(BOOL b3D);
  void Remove3DBorder();
  void SetContextMenu(BOOL bEnable);
  void SetSelection(BOOL bEnable);
  // The page never takes the keyboard focus.
  void SetNoFocus(BOOL bNoFocus);
  BOOL GetNoFocus() const { return m_bNoFocus; }
  // Key presses never reach the page; they go to the parent window as WM_KEYDOWN.
  void SetNoKeyDown(BOOL bNoKeyDown);
  // Kept: the host draws the browser's menus (with SetContextMenu off, the page shows none).
  void UseHostUIHander(BOOL bUse) { m_bHostUI = bUse; }
  // Keyboard filter. Off: the page has a key first; a key it leaves alone comes to this window
  // as WM_KEYDOWN (through PreTranslateMessage), so the frame still sees it. On: a key first
  // passes PreTranslateMessage (this control, its parents up to the frame, the application), so
  // the frame's accelerators and typed-key commands win; what they leave goes to the page only.
  void SetbFilterKeyboard(BOOL bFilter);
  BOOL GetbFilterKeyboard() const { return m_bFilterKeyboard; }
  void SetNoticeParent(BOOL bNotice) { m_bNoticeParent = bNotice; }
  void SetBkColor(COLORREF clr);
  // The page takes the keyboard focus (unless SetNoFocus).
  void SetFocusToDocument();
  // Kept for the callers: the host UI handler is not a separate object here.
  void ReturnHandler() {}
  // Scrolls the page as the wheel would (zDelta in wheel units of 120).
  BOOL DoMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  // Scrolls the page to the start (nPos 0) or the end along one direction.
  void MoveScrollBar(int nPos, BOOL bVert);
  void ClearScrollInfo() {}

  // Prints the page after the print dialog (the engine's own layout: header and footer are not
  // placed); FALSE when cancelled or failed. The print preview is not available: logged, FALSE.
  BOOL IEDefaultPrint(LPCSTR lpszHeader, LPCSTR lpszFooter);
  BOOL IEDefaultPrintPreview(LPCSTR lpszHeader, LPCSTR lpszFooter);

  BOOL PreTranslateMessage(MSG* pMsg) override;

  // TRUE once this control has a live page (the engine runs for it).
  BOOL HasPage() const;

  // ---- Public members the hosts set ----
  // Default extra request headers of Navigate, and a second block sent after them.
  std::string m_strHeader;
  std::string m_strHeader2;
  // The host the page was built for (informational; SetHTML takes the base itself).
  std::string m_strBaseHost;
  // Option word of the hosts (16 by all of them); kept.
  DWORD m_dwOption = 0;

 protected:
  // ---- Hooks for the owner (subclasses); the base passes them to the external object ----
  virtual void OnDocumentComplete(LPCSTR lpszUrl);
  // TRUE cancels.
  virtual BOOL OnBeforeNavigate(LPCSTR lpszUrl, LPCSTR lpszFrame);
  virtual void OnTitleChange(LPCSTR lpszTitle);
  // nStatus: the HTTP status, or the engine's negative network error code.
  virtual void OnNavigateError(LPCSTR lpszUrl, int nStatus);
  virtual void OnStatusTextChange(LPCSTR lpszText) {}

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  bool OnPageInput(MSG& msg);
  void ApplyOptions();

  std::unique_ptr<web::CWebView> m_pWeb;
  CHtmlExternal* m_pExternal = nullptr;  // not owned
  int m_nMode = 3;
  int m_nColorStyle = 0;
  int m_nCustomScrollType = 0;
  BOOL m_bScroll = TRUE;
  BOOL m_bContextMenu = TRUE;
  BOOL m_bSelection = TRUE;
  BOOL m_bNoFocus = FALSE;
  BOOL m_bNoKeyDown = FALSE;
  BOOL m_bHostUI = FALSE;
  BOOL m_bFilterKeyboard = FALSE;
  BOOL m_bNoticeParent = FALSE;
  COLORREF m_crBk;
};
