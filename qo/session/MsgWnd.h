#pragma once
// The pane notice window: a plain child that covers a pane with a one-line notice instead of its
// content (the page view shows it over linked panes whose shared list cannot be shown, and hides
// it when a list arrives). It paints with the colour table of its main frame (slot 20 the
// background, slot 21 the text) and the normal font of a font setting of its own.

#include <string>

#include "qo/document/FontSizeSetting.h"
#include "win/Wnd.h"

class CDC;

// The pane frame that owns the notice, as the notice window tells it its notice went off.
class IMsgWndOwner {
 public:
  virtual void OnMsgWndHidden() = 0;

 protected:
  ~IMsgWndOwner() = default;
};

class CMsgWnd : public CWnd {
  DECLARE_DYNCREATE(CMsgWnd)

 public:
  static constexpr int kBackColorSlot = 20;
  static constexpr int kTextColorSlot = 21;

  CMsgWnd();

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Paints the notice into pDC over the window's client size (a printed pane frame whose notice
  // text is not empty prints this instead of the pane). Nothing without a colour table or font.
  virtual void Print(CDC* pDC);

  void SetOwner(IMsgWndOwner* pOwner) { m_pOwner = pOwner; }
  IMsgWndOwner* GetOwnerFrame() const { return m_pOwner; }
  void SetText(const std::string& text);
  const std::string& GetText() const { return m_strText; }
  BOOL IsTextEmpty() const { return m_strText.empty(); }
  // Shows or hides the window and remembers it.
  void Show(BOOL bShow);
  BOOL IsShown() const { return m_bShown; }
  // Hides the window, clears the flag and tells the owner that its notice is off.
  void HideAndRelease();
  CFontSizeSetting& GetFontSetting() { return m_fontSetting; }

 protected:
  void OnPaint() override;
  void PostNcDestroy() override;

 private:
  IMsgWndOwner* m_pOwner = nullptr;  // not owned
  std::string m_strText;
  BOOL m_bShown = FALSE;
  CFontSizeSetting m_fontSetting;
};
