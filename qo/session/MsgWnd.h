#pragma once
// The message window of warrant pages: a child that shows the session's text for the page over
// the pane area. The texts themselves come with the warrant messages of the session; until then
// the window stays empty.

#include <string>

#include "win/Wnd.h"

class CDC;

class CMsgWnd : public CWnd {
  DECLARE_DYNCREATE(CMsgWnd)

 public:
  CMsgWnd() = default;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Draws the text into pDC at (0, 0) with the window's client size.
  virtual void Print(CDC* pDC);

  void SetText(const std::string& text);
  const std::string& GetText() const { return m_strText; }
  BOOL IsTextEmpty() const { return m_strText.empty(); }

 protected:
  void OnPaint() override;
  void PostNcDestroy() override;

 private:
  std::string m_strText;
};
