#pragma once
// The HTML message window as the session dialogs use it: a bordered browser window made over a
// placeholder of a dialog, showing an HTML text or a page address. The news and HTML views
// (qo/news) implement it as CHtmlMessageWnd, made here by class name; a program without them
// gets none and the dialogs go on without the message.

#include <memory>
#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CWnd;

class IHtmlMessageView {
 public:
  virtual ~IHtmlMessageView() = default;
  // The window as a visible child of the parent with the rectangle and id.
  virtual BOOL CreateView(CWnd* pParent, const RECT& rect, UINT nID) = 0;
  virtual BOOL SetHTML(const std::string& html) = 0;
  virtual BOOL Navigate(const std::string& url) = 0;
  virtual CWnd* GetViewWnd() = 0;
};

// A new CHtmlMessageWnd, or null (logged as not available) when the program has none.
std::unique_ptr<IHtmlMessageView> MakeHtmlMessageView();
// Takes the place of the dialog's placeholder control (hidden) with a new view of that id;
// null when the program has none or the view cannot be made.
std::unique_ptr<IHtmlMessageView> MakeHtmlMessageViewOver(CWnd* pDialog, UINT nPlaceholderId,
                                                          UINT nViewId);
