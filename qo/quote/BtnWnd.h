#pragma once
// The radio button bar at the top of the money-market rate module windows: a centred caption,
// a date line, a title and five radio buttons that choose one of five series (the parent maps
// the choice to its symbols). Colours come from the frame's colour table (slot 20 background,
// 21 text), fonts from the parent's settings object; the layout follows the text sizes so the
// bar fits any width, wrapping the buttons. UI thread.

#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/Wnd.h"

class CModeData;

// What the bar asks of its parent window: the parent's settings object (its fonts) and the
// series choice.
class IBtnWndHost {
 public:
  virtual CModeData* GetBtnWndModeData() = 0;
  // nIndex 0 to 4.
  virtual void SelectRateSeries(int nIndex) = 0;

 protected:
  ~IBtnWndHost() = default;
};

class CbtnWnd : public CWnd {
  DECLARE_DYNCREATE(CbtnWnd)

 public:
  static constexpr int kButtonCount = 5;
  static constexpr int kFirstButtonId = 11036;
  static constexpr int kCaptionId = 11041;
  static constexpr int kDateId = 11042;
  static constexpr int kTitleId = 11043;
  static constexpr UINT kFirstButtonText = 60204;
  static constexpr UINT kTitleText = 60203;
  static constexpr UINT kLastButtonText = 60208;
  static constexpr UINT kDateText = 60323;
  static constexpr UINT kCaptionText = 60324;
  static constexpr int kBackSlot = 20;
  static constexpr int kTextSlot = 21;
  static constexpr const char* kNoDate = "--/--/--";
  static constexpr const char* kWidestDate = "9999/99/99";

  CbtnWnd();
  ~CbtnWnd() override;

  // Before creation: the index kept in the parent's settings.
  void SetSelIndex(int nIndex) { m_nSelIndex = nIndex; }
  int GetSelIndex() const { return m_nSelIndex; }
  void SetDateText(const std::string& text);
  // The rectangle the bar needs at that width (left, top, the width, the bottom it reaches);
  // with bMove the children go to their places. Empty without fonts.
  CRect Layout(int nLeft, int nTop, int nRight, int nBottom, BOOL bMove);
  void OnColorChanged();
  void PrintTo(CDC* pDC);

  CButton& GetButton(int i) { return m_buttons[i]; }
  CStatic& GetTitle() { return m_title; }
  CStatic& GetDate() { return m_date; }
  CStatic& GetCaption() { return m_caption; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnPaint() override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  COLORREF SchemeColor(int nSlot);
  CModeData* HostModeData();

  CButton m_buttons[kButtonCount];
  CRect m_rcLayout;
  CStatic m_title;
  CStatic m_date;
  CStatic m_caption;
  CBrush m_brBack;
  int m_nSelIndex = 0;
};
