#pragma once
// The time-and-sales selection strip: two captioned groups of radio buttons (six kinds, three
// sides) laid out in flowing rows under the settings' font of its parent pane. A click posts the
// chosen index to the window it was given: 2048 for the first group, 2049 for the second.
//
// UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Wnd.h"

class CBrush;
class CButton;
class CDC;
class CMemDCBuffer;
class CStatic;

class CTickChartTSSelectWnd : public CWnd {
  DECLARE_DYNCREATE(CTickChartTSSelectWnd)

 public:
  static constexpr UINT kFirstKindButton = 1101;
  static constexpr UINT kFirstSideButton = 1107;
  static constexpr UINT kKindCaption = 1151;
  static constexpr UINT kSideCaption = 1152;
  static constexpr int kKindButtons = 6;
  static constexpr int kSideButtons = 3;
  static constexpr int kItemCount = 2 + kKindButtons + kSideButtons;

  CTickChartTSSelectWnd();
  ~CTickChartTSSelectWnd() override;

  BOOL SetNotifyWnd(HWND hWnd) {
    m_hNotify = hWnd;
    return TRUE;
  }
  int GetKindIndex() const { return m_nKind; }
  int GetSideIndex() const { return m_nSide; }

  // The rows the items need across width w, with the gaps of the layout (4 between items, 2 more
  // before the second caption); an item wider than w puts every item on a row of its own.
  static int CountRows(const std::vector<int>& widths, int w);

  virtual CDC* GetBufferDC(int nWidth, int nHeight, BOOL bFlag);
  virtual void Draw(CDC* pDC);

  CButton* GetButton(UINT nID) const;
  CWnd* GetItem(int nIndex) const;  // 0 caption 1, 1-6 its buttons, 7 caption 2, 8-10 buttons

  // What every bar shares: the drawing buffer, and the brush of the last colour query (null
  // after a bar was destroyed, until the next query).
  static CMemDCBuffer& GetSharedBuffer();
  static CBrush* GetSharedBrush();

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void Layout();
  HBRUSH OnCtlColor(CDC* pDC, HWND hControl);

  std::vector<std::string> m_texts1;  // caption, then the six buttons
  std::vector<std::string> m_texts2;  // caption, then the three buttons
  std::vector<std::unique_ptr<CButton>> m_kinds;
  std::unique_ptr<CStatic> m_pCaption1;
  std::vector<std::unique_ptr<CButton>> m_sides;
  std::unique_ptr<CStatic> m_pCaption2;
  HWND m_hNotify = nullptr;
  int m_nKind = 0;
  int m_nSide = 0;
};
