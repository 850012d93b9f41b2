#pragma once
// The web window of the user pane: the browser control filling the window, the page's host
// object (the warrant search value it keeps, the list it asks to send), and the lists it sends to
// the panes linked to its pane. Warrant pages get the extended window (UserHtmlSinkEx.h).

#include <memory>
#include <string>
#include <vector>

#include "qoUI/QOHtmlCtrl.h"
#include "win/Wnd.h"

class CUserPaneModeData;

class CUserHtmlSink : public CWnd, public CHtmlExternal {
  DECLARE_DYNAMIC(CUserHtmlSink)

 public:
  static constexpr UINT kBrowserId = 1;
  // The page's list request carries this text (string 62902).
  static constexpr UINT kListRequestText = 62902;

  CUserHtmlSink();
  ~CUserHtmlSink() override;

  // The settings the page's values go to; not owned.
  void SetModeData(CUserPaneModeData* pData) { m_pData = pData; }
  // Navigates the browser with the HTML view's user-key headers of the address.
  BOOL Navigate(const std::string& address);
  // Message 1538 to the page view with a list id of type 5 and the text: the page passes it to
  // the panes linked to this one. FALSE without a page view.
  BOOL SendList(const std::string& text);
  CQOHtmlCtrl* GetBrowser() const { return m_pBrowser.get(); }

  // The page's calls: "WarrantSearch" set and get, and the list request.
  BOOL OnExternalCall(const std::string& name, const std::vector<std::string>& args,
                      std::string& result) override;
  void OnDocumentComplete(LPCSTR lpszUrl) override;
  BOOL OnBeforeNavigate(LPCSTR, DWORD, LPCSTR) override { return FALSE; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The browser control (id 1, visible, no border, no context menu) as a child of pParent.
  BOOL CreateBrowser(CWnd* pParent, const CRect& rect);
  CUserPaneModeData* GetModeData() const { return m_pData; }

 private:
  std::unique_ptr<CQOHtmlCtrl> m_pBrowser;
  CUserPaneModeData* m_pData = nullptr;
};
