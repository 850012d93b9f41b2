#pragma once
// The combo, edit and radio cells of the order-entry grids: each carries one editable value and
// draws its own edit affordance. The choices are the constraints of the column's edit options
// (caption and data value); the broker combo brings its own.
//
// - CQotRecItemCombo: the constraint whose data is the value, behind a drawn drop-down button;
//   editing shows the options' first in-place button over the cell (and opens the list at once
//   when the button was pressed); a typed or chosen caption sets the value. Base of the spin
//   cells (QotRecItemSpin.h).
// - CQotRecItemComboTT, ...Credit, ...Offset, ...TIF: captions from their own tables (trade type,
//   credit kind, open/close, time in force); the trade-type and credit combos sort by the rows'
//   orders.
// - CQotRecItemComboBroke: the chosen broker, kept as its text.
// - CQotRecItemEdit: a number typed in the grid's in-place edit (decimals limited, a leading
//   minus kept when allowed); every change that differs tells the grid's parent (-57).
// - CQotRecItemRadio: one radio button per constraint; a click on another option tells the
//   grid's parent (1377).

#include <memory>
#include <string>
#include <vector>

#include "qo/report/QotRecItem.h"
#include "qoTrade/TradeSetting.h"

class CDC;
class CXTPReportInplaceButton;
class CXTPReportInplaceEdit;

class CQotRecItemCombo : public CQotBaseRecItem {
  DECLARE_DYNAMIC(CQotRecItemCombo)

 public:
  explicit CQotRecItemCombo(int nValue);

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) override;
  std::string GetCaption(CXTPReportColumn* pColumn) override;
  void OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;
  // The width the cell wants for a caption of nTextWidth: at least nChars full-width characters
  // and the button. 0 without a device context or column.
  virtual int GetPreferredWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth, int nChars);

  int GetValue() const { return m_nValue; }
  void SetValue(int nValue) { m_nValue = nValue; }
  void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
  BOOL IsEnabled() const { return m_bEnabled; }
  void SetButtonShown(BOOL bShown) { m_bButtonShown = bShown; }
  BOOL IsButtonShown() const { return m_bButtonShown; }
  void SetReleaseOutside(BOOL bRelease) { m_bReleaseOutside = bRelease; }
  BOOL GetReleaseOutside() const { return m_bReleaseOutside; }
  void SetAllowNegative(BOOL bAllow) { m_bAllowNegative = bAllow; }
  int SetMaxTextLength(int nLength) { return m_nMaxTextLength = nLength; }
  BOOL IsPressed() const { return m_bPressed; }
  const CRect& GetButtonRect() const { return m_rcButton; }

 protected:
  // The combo's drawing into the edit area (or the cell): background, caption, drop-down button.
  int DrawCombo(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect rcCell);
  // Pixels kept free right of a caption that is not left-aligned.
  virtual int GetCaptionRightRoom() const { return 17; }
  // The click shared with the spin cells: nothing while disabled, pressed dropped on a cell that
  // cannot be edited, then the toolkit's click.
  void ComboClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs);
  // The caption of the constraint with that value in the column's options; null when none.
  CXTPReportRecordItemConstraint* FindColumnConstraint(CXTPReportColumn* pColumn, int nData) const;

  BOOL m_bPressed = FALSE;
  CRect m_rcButton;
  CRect m_rcEditArea;
  int m_nValue;
  BOOL m_bEnabled = TRUE;
  BOOL m_bButtonShown = TRUE;
  BOOL m_bAllowNegative = FALSE;
  BOOL m_bReleaseOutside = FALSE;
  int m_nMaxTextLength = 0;
};

// The width of one full-width (CJK) character in the DC's font.
int QotFullWidthChar(CDC* pDC);

class CQotRecItemComboTT : public CQotRecItemCombo {
  DECLARE_DYNAMIC(CQotRecItemComboTT)

 public:
  explicit CQotRecItemComboTT(int nValue);
  std::string GetCaption(CXTPReportColumn* pColumn) override;
  // By the rows' orders' trade types: 0, then 2, then 1; others before 0.
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

class CQotRecItemComboCredit : public CQotRecItemCombo {
 public:
  explicit CQotRecItemComboCredit(int nValue);
  std::string GetCaption(CXTPReportColumn* pColumn) override;
  // By the rows' orders' credit kinds: 0, 5, 6; others before 0.
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

class CQotRecItemComboOffset : public CQotRecItemCombo {
 public:
  explicit CQotRecItemComboOffset(int nValue);
  std::string GetCaption(CXTPReportColumn* pColumn) override;
};

class CQotRecItemComboTIF : public CQotRecItemCombo {
 public:
  // The value is the character code 'R', 'F' or 'I'.
  explicit CQotRecItemComboTIF(int nValue);
  std::string GetCaption(CXTPReportColumn* pColumn) override;
};

class CQotRecItemComboBroke : public CQotRecItemCombo {
  DECLARE_DYNAMIC(CQotRecItemComboBroke)

 public:
  explicit CQotRecItemComboBroke(const std::string& strBroker);

  std::string GetCaption(CXTPReportColumn* pColumn) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;
  int GetPreferredWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth, int nChars) override;
  // The broker of the own constraint whose caption is the chosen text; null when none.
  const CBrokerInfoData* GetSelectedBroker() const;
  // One selectable broker: its caption and its data (kept by the cell).
  void AddBroker(const std::string& strCaption, const CBrokerInfoData& broker);
  const std::string& GetBrokerText() const { return m_strBroker; }

 protected:
  std::string m_strBroker;
  std::vector<std::unique_ptr<CBrokerInfoData>> m_brokers;
};

class CQotRecItemEdit : public CQotBaseRecItem {
  DECLARE_DYNAMIC(CQotRecItemEdit)

 public:
  explicit CQotRecItemEdit(double dValue);

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  std::string GetCaption(CXTPReportColumn* pColumn) override;
  void OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
  void OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;

  double GetValue() const { return m_dValue; }
  // Also the toolkit's editable flag.
  void SetEnabled(BOOL bEnabled);
  BOOL IsEnabled() const { return m_bEnabled; }
  void SetAllowNegative(BOOL bAllow) { m_bAllowNegative = bAllow; }
  void SetDecimals(int nDecimals) { m_nDecimals = nDecimals; }

 protected:
  double m_dValue;
  BOOL m_bEnabled = TRUE;
  int m_nDecimals = -1;
  BOOL m_bAllowNegative = TRUE;
};

// Every '-' but one at the start (kept when bAllowNegative) taken out of the text.
std::string QotStripMinus(const std::string& text, BOOL bAllowNegative);

// The number cells' validation of their in-place edit. The edit of pItem's cell, or null when
// the edit is another's or the column's choices are constrained (those validate as any item).
CXTPReportInplaceEdit* QotValidatingEdit(CXTPReportRecordItem* pItem,
                                         XTP_REPORTRECORDITEM_ARGS* pItemArgs);
// The edit's text without the minus signs QotStripMinus drops, written back (caret at the end)
// when that changed it.
void QotStripMinusInEdit(CXTPReportInplaceEdit* pEdit, std::string* pText, BOOL bAllowNegative);
// A changed value (or the edit's programmatic change) goes to the owner and the grid redraws.
void QotReportValueChanged(CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_ARGS* pItemArgs,
                           CXTPReportInplaceEdit* pEdit, BOOL bChanged);
// A number's text through a printf format, trailing zeros and then the point dropped.
std::string QotTrimmedNumber(const std::string& strFormat, double dValue);
// The system's frame-control radio button, 14 pixels wide at rc's left edge, centred vertically.
void QotDrawRadioGlyph(CDC* pDC, const CRect& rc, BOOL bSelected, BOOL bInactive);
// A click of the user's left mouse button where the pointer is (the right button of a desktop
// that swaps them), delivered as the desktop's own input.
void QotSendPointerClick();

class CQotRecItemRadio : public CQotBaseRecItem {
 public:
  // nStyle 0: the back colour follows the choice; 1: light yellow, buy and sell captions; other:
  // trading colour 6.
  CQotRecItemRadio(int nSelected, int nStyle);

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;

  int GetSelected() const { return m_nSelected; }
  void SetSelected(int nSelected) { m_nSelected = nSelected; }
  void SetDisabled(BOOL bDisabled) { m_bDisabled = bDisabled; }
  BOOL IsDisabled() const { return m_bDisabled; }
  void SetStyle(int nStyle) { m_nStyle = nStyle; }

 protected:
  int m_nSelected;
  BOOL m_bDisabled = FALSE;
  int m_nStyle;
};
