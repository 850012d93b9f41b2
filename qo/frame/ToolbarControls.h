#pragma once
// Small controls of the application toolbars on the toolkit's controls: a combo whose drop-down
// shows a tip with an item's whole text, a combo whose drop-down is limited in rows, a popup
// button with a picture, the window buttons of the full-screen toolbar; and the utilities the
// toolbars share: the toolbar font, a combo's drop-down width fitted to its items, and reloading
// a bar from its menu resource.

#include <memory>
#include <string>

#include "toolkit/ControlButton.h"
#include "toolkit/ControlComboBox.h"
#include "toolkit/ControlPopup.h"
#include "win/ToolTips.h"

class CDC;
class CFont;
class CXTPCommandBar;

// A combo's drop-down that shows a tip with the whole text of an item wider than the list: a
// tracking tip over the item, in the highlight colours, while the mouse rests on it; a timer
// (10, 80 ms) hides it once the mouse has left the list.
class CQOControlTipComboBoxList : public CXTPControlComboBoxList {
  DECLARE_DYNCREATE(CQOControlTipComboBoxList)

 public:
  CQOControlTipComboBoxList();
  ~CQOControlTipComboBoxList() override;
  // An item's text of that width needs the tip in an item rectangle of that width.
  static BOOL NeedsTip(int nTextWidth, int nItemWidth) { return nTextWidth > nItemWidth - 3; }
  BOOL HasListWindow() const override { return TRUE; }
  CToolTipCtrl* GetTip() const { return m_pTip.get(); }
  // The text the tip shows, "" while hidden.
  const std::string& GetTipText() const { return m_strTip; }

  enum : UINT_PTR { kLeaveTimer = 10 };
  static constexpr UINT kLeaveTimerMs = 80;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  void HideTip();
  std::unique_ptr<CToolTipCtrl> m_pTip;
  TOOLINFO m_ti;  // the tip's one tool: the list
  std::string m_strTip;
};

// The drop-down of a filtered combo: at most its row limit (13 to 16) rows, in a window of its
// own that is handed to the common library's popup filter.
class CFilteredComboBoxList : public CXTPControlComboBoxList {
  DECLARE_DYNCREATE(CFilteredComboBoxList)

 public:
  int GetRowLimit() const { return m_nRowLimit; }
  void SetRowLimit(int n) { m_nRowLimit = n; }
  // Rows shown for a number of items: min(limit, items), at least 1.
  int RowsFor(int nItems) const;
  BOOL HasListWindow() const override { return TRUE; }
  int GetVisibleRows() const override;

 private:
  int m_nRowLimit = 16;
};

// A combo box of the toolbars whose drop-down takes part in the common library's popup filter.
CXTPControlComboBox* CreateFilteredCombo();
// n outside 13 to 16 changes nothing; otherwise the drop-down is replaced by one with that limit.
void SetFilteredComboRowLimit(CXTPControlComboBox* pCombo, int n);
// A combo box whose drop-down shows tips (the bookmark folders).
CXTPControlComboBox* CreateTipCombo();

// A popup button whose face is a picture of a bitmap resource: its size is the picture's plus 4
// each way (the toolkit's size without one).
class CImagePopupControl : public CXTPControlPopup {
  DECLARE_DYNCREATE(CImagePopupControl)

 public:
  CImagePopupControl() = default;
  explicit CImagePopupControl(UINT nBitmapId);
  UINT GetBitmapId() const { return m_nBitmapId; }
  CSize GetSize(CXTPPaintManager* pPaintManager, BOOL bHorz) override;

 private:
  UINT m_nBitmapId = 0;
  CSize m_szImage;
};

// A window button with one glyph of the Marlett font ("0" minimise, "2" restore, "r" close):
// right-aligned, never in a group, 16 by 15.
class CMarlettButton : public CXTPControlButton {
  DECLARE_DYNCREATE(CMarlettButton)

 public:
  CMarlettButton();
  void SetBeginGroup(BOOL bBeginGroup) override;
  CSize GetSize(CXTPPaintManager* pPaintManager, BOOL bHorz) override;
  void Draw(CDC* pDC) override;
};

// The toolbar font: string 36021's face at 9 points. 0 without a font object, else 1.
int CreateToolbarFont(CFont* pFont);
// Widens the combo's drop-down to its widest item (measured in the device context, or the bar's
// font without one), nMinWidth at least; see the toolbar groups.
void FitDropDownWidth(CXTPControlComboBox* pCombo, CDC* pDC, BOOL bScrollBar, int nMinWidth);
// The width the drop-down gets for a widest text b (caption included) and a control width.
struct CDropDownFit {
  int nDropDownWidth = 0;
  int nControlWidth = 0;
};
CDropDownFit ComputeDropDownWidth(int nWidest, int nControlWidth, int nCurrentDropDown,
                                  BOOL bScrollBar, int nThumbWidth);
// 1 when the combo's drop-down is open.
int IsDropDownOpen(CXTPControlComboBox* pCombo);
// The bar's menu resource again, its controls removed first; TRUE when the bar took it.
BOOL ReloadMenuBar(CXTPCommandBar* pBar, LPCSTR lpszTitle);
