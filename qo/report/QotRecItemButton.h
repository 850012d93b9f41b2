#pragma once
// The button cells of order, holding and quick-trade rows: a row of small buttons, one per
// action the row allows, built by the view as an action list that the cell takes over. The grid
// feeds the cells its mouse codes (QOT_MOUSE_BUTTON_DOWN on the focused row's cell, _UP to all its
// cells after the click); a click on a pressed button tells the grid's parent the action (1376).
//
// - CQuickRecItemButton: image buttons of one width from the left (tooltips per button).
// - CQuickRecItemTextButton, CQuickRecItemTextButton2: buttons with captions in a 12-pixel font.
// - CQuickRecItemStateButton: image buttons that can be switched off one by one.
// - CQuickRecItemPushButton: one push button with a caption and a command id.
// - CQuickRecItemIconButton, CQuickRecItemIconButton2: image buttons pressed by the mouse-down
//   point; they ask the owner before drawing (1379) and pass the click point with 1376.
// - CQuickRecItemCheck: a check-box text cell that asks the owner before drawing and only
//   reports clicks (the owner sets the state).
//
// The toolkit draws no images: a button whose image is not drawn shows its action's name (the
// text of the string with the action's id) instead.

#include <memory>
#include <string>
#include <vector>

#include "qo/report/QotRecItem.h"
#include "win/Gdi.h"

class CXTPReportPaintManager;

// One button of an action list.
struct QuickButtonAction {
  int nActionID = 0;       // reported on a click; also the id of the tooltip string
  int nImageID = -1;       // image of the grid's image list, -1 none
  std::string strCaption;  // the caption of the text-button cells
  int bFramed = 1;
  int bPressed = 0;
  CRect rc;          // where the button was last drawn, or laid out for a click
  int bEnabled = 1;  // state buttons: the button exists; icon buttons: it may be pressed
};

// An owning list of actions (the order-entry views build one per row).
class CQuickButtonArray {
 public:
  CQuickButtonArray() = default;
  CQuickButtonArray(const CQuickButtonArray&) = delete;
  CQuickButtonArray& operator=(const CQuickButtonArray&) = delete;

  QuickButtonAction* Add(int nActionID, int nImageID, int bFramed = 1);
  QuickButtonAction* AddText(int nActionID, const std::string& strCaption, int bFramed = 1);
  int GetSize() const { return static_cast<int>(m_actions.size()); }
  QuickButtonAction* GetAt(int n) const;
  void RemoveAll() { m_actions.clear(); }

 private:
  std::vector<std::unique_ptr<QuickButtonAction>> m_actions;
};

class CQuickRecItemButton : public CQotBaseRecItem {
  DECLARE_DYNCREATE(CQuickRecItemButton)

 public:
  CQuickRecItemButton() : CQuickRecItemButton(nullptr) {}
  explicit CQuickRecItemButton(CQuickButtonArray* pActions, int nButtonWidth = 38);
  ~CQuickRecItemButton() override;

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) override;
  // The image (or, without images, the caption) of a button into rc; the width it took.
  virtual int DrawButtonImage(CXTPReportPaintManager* pPaintManager, CDC* pDC,
                              CXTPReportControl* pControl, CRect rc, int nImage,
                              const std::string& strCaption);
  // The tooltip of the button under the point when the cell is rc: the text of the action's
  // string, rc becomes that button's part. Empty when no button is hit.
  std::string GetButtonTooltip(CPoint point, CRect& rc) const;

  CQuickButtonArray* GetActions() const { return m_pActions.get(); }
  int GetButtonWidth() const { return m_nButtonWidth; }

 protected:
  // Sends 1376 with (action id, 0) for each pressed action (cleared), stopping at the first
  // non-zero answer.
  void ReportPressed(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs, BOOL bEnabledOnly);
  // The cell's background and clip; FALSE without what drawing needs.
  static BOOL BeginCell(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs);
  static void FillMetricsBack(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs);

  std::unique_ptr<CQuickButtonArray> m_pActions;
  int m_nButtonWidth;
};

// The 3D frame of a framed button (pressed or raised); the rectangle left inside it.
CRect DrawQuickButtonFrame(CDC* pDC, const CRect& rc, BOOL bPressed);

class CQuickRecItemTextButton : public CQotBaseRecItem {
 public:
  explicit CQuickRecItemTextButton(CQuickButtonArray* pActions, int nButtonWidth = 76);
  ~CQuickRecItemTextButton() override;

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) override;
  virtual int DrawButtonImage(CXTPReportPaintManager* pPaintManager, CDC* pDC,
                              CXTPReportControl* pControl, CRect rc, int nImage,
                              const std::string& strCaption);
  CQuickButtonArray* GetActions() const { return m_pActions.get(); }

 protected:
  std::unique_ptr<CQuickButtonArray> m_pActions;
  int m_nButtonWidth;
};

class CQuickRecItemTextButton2 : public CQotBaseRecItem {
 public:
  CQuickRecItemTextButton2(CQuickButtonArray* pActions, int nButtonWidth, int nFlag);
  ~CQuickRecItemTextButton2() override;

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) override;
  virtual int DrawButtonImage(CXTPReportPaintManager* pPaintManager, CDC* pDC,
                              CXTPReportControl* pControl, CRect rc, int nImage,
                              const std::string& strCaption);
  CQuickButtonArray* GetActions() const { return m_pActions.get(); }
  int GetFlag() const { return m_nFlag; }
  CPoint GetPressedPoint() const { return m_ptPressed; }

 protected:
  std::unique_ptr<CQuickButtonArray> m_pActions;
  int m_nButtonWidth;
  CPoint m_ptPressed{-1, -1};
  int m_nFlag;
};

class CQuickRecItemStateButton : public CQotBaseRecItem {
 public:
  explicit CQuickRecItemStateButton(CQuickButtonArray* pActions);
  ~CQuickRecItemStateButton() override;

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) override;
  virtual int DrawButtonImage(CXTPReportPaintManager* pPaintManager, CDC* pDC,
                              CXTPReportControl* pControl, CRect rc, int nImage,
                              const std::string& strCaption);
  CQuickButtonArray* GetActions() const { return m_pActions.get(); }

 protected:
  std::unique_ptr<CQuickButtonArray> m_pActions;
  int m_nButtonWidth = 38;
};

class CQuickRecItemPushButton : public CQuickRecItemButton {
 public:
  CQuickRecItemPushButton(const std::string& strCaption, int nCommandID);

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) override;
  BOOL IsPressed() const { return m_bPressed; }

 protected:
  std::string m_strCaption;
  BOOL m_bPressed = FALSE;
  CRect m_rcButton;
  int m_nCommandID;
};

class CQuickRecItemIconButton : public CQotBaseRecItem {
 public:
  explicit CQuickRecItemIconButton(CQuickButtonArray* pActions, int nButtonWidth = 38,
                                   BOOL bRowColor = FALSE);
  ~CQuickRecItemIconButton() override;

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) override;
  // From the 16-pixel image list for 19-pixel buttons, else the 32-pixel one.
  virtual int DrawButtonImage(CXTPReportPaintManager* pPaintManager, CDC* pDC,
                              CXTPReportControl* pControl, CRect rc, int nImage,
                              const std::string& strCaption);
  CQuickButtonArray* GetActions() const { return m_pActions.get(); }
  CPoint GetPressedPoint() const { return m_ptPressed; }
  // The image list the buttons take their images from (16 or 32 pixels wide).
  int GetImageListWidth() const { return m_nButtonWidth == 19 ? 16 : 32; }

 protected:
  std::unique_ptr<CQuickButtonArray> m_pActions;
  int m_nButtonWidth;
  CPoint m_ptPressed{-1, -1};
  BOOL m_bRowColor;
};

class CQuickRecItemIconButton2 : public CQotBaseRecItem {
 public:
  CQuickRecItemIconButton2(CQuickButtonArray* pActions, int nValue1, int nImageList, int nValue3,
                           int nButtonWidth);
  ~CQuickRecItemIconButton2() override;

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) override;
  virtual int DrawButtonImage(CXTPReportPaintManager* pPaintManager, CDC* pDC,
                              CXTPReportControl* pControl, CRect rc, int nImage,
                              const std::string& strCaption);
  CQuickButtonArray* GetActions() const { return m_pActions.get(); }
  int GetValue1() const { return m_nValue1; }
  int GetValue3() const { return m_nValue3; }
  int GetImageListWidth() const { return m_nImageList == 16 ? 16 : 32; }

 protected:
  std::unique_ptr<CQuickButtonArray> m_pActions;
  int m_nValue1;
  int m_nImageList;
  int m_nValue3;
  int m_nButtonWidth;
  CPoint m_ptPressed{-1, -1};
};

class CQuickRecItemCheck : public CQotBaseRecItemText {
 public:
  CQuickRecItemCheck(int nChecked, const std::string& strText);

  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem) override;
};

// The name of a row's cancel button.
constexpr UINT IDS_ROW_CANCEL_BUTTON = 67566;

// A button cell of one command, or an empty cell when bShown is false. The grid draws a
// button's name in place of its image; a command without a string of its own is given the text
// of nCaption (a string id; 0 for none).
CQuickRecItemButton* MakeOneButtonCell(int nActionID, int nImageID, bool bShown,
                                       UINT nCaption = 0);
