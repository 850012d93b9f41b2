#pragma once
// The option panel above the chart of a rate module window: a centred title, a right-aligned
// date line, a note and five radio choices in a row that wraps. It lays itself out from its
// texts and keeps the height it needs in its layout rectangle (the owner moves it there), tells
// its parent the chosen radio as a command, lets Tab step through the choices, takes colours and
// fonts from its owner and prints itself. UI thread.

#include <memory>

#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/Wnd.h"

class CCtrlWnd : public CWnd {
  DECLARE_DYNCREATE(CCtrlWnd)

 public:
  static constexpr int kTitleId = 3200;
  static constexpr int kDateId = 3201;
  static constexpr int kNoteId = 3202;
  static constexpr int kFirstRadioId = 3203;
  static constexpr int kRadioCount = 5;
  static constexpr UINT kTitleText = 60201;
  static constexpr UINT kDateText = 60202;
  static constexpr UINT kNoteText = 60203;
  static constexpr UINT kFirstRadioText = 60204;
  static constexpr UINT kFontFaceText = 36021;
  // The room of the longest date.
  static constexpr const char* kWidestDate = "9999/99/99";

  CCtrlWnd();
  ~CCtrlWnd() override;

  void SetTitleFont(CFont* pFont);
  void SetBodyFont(CFont* pFont);
  void SetBkColor(COLORREF clr);
  void SetTextColor(COLORREF clr);
  void SetDateText(const std::string& text);
  // Places the children and keeps the rectangle the panel needs; repaints.
  void RecalcLayout();
  void Print(CDC* pDC);

  const CRect& GetLayoutRect() const { return m_rcLayout; }
  int GetCurChoice() const { return m_nCurChoice; }
  COLORREF GetBkColor() const { return m_clrBack; }
  COLORREF GetTextColor() const { return m_clrText; }
  CButton& GetRadio(int i) { return m_radios[i]; }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void Choose(int nIndex);
  CSize MeasureText(CFont* pFont, const std::string& text);

  CStatic m_title;
  CStatic m_date;
  CStatic m_note;
  CButton m_radios[kRadioCount];
  std::unique_ptr<CFont> m_pTitleFont;
  std::unique_ptr<CFont> m_pBodyFont;
  COLORREF m_clrBack = 0xFFFFFF;
  COLORREF m_clrText = 0;
  CBrush m_brBack;
  CRect m_rcLayout;
  int m_nCurChoice = 0;
};
