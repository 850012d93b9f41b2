#pragma once
// The cells of the report control: one item per column of a record. An item has a caption, its
// own look (text and back colour, bold, alignment, a check box, an icon id, hyperlinks), a
// tooltip, whether it may be edited and, optionally, edit options of its own. The text, number
// and date-time items keep a value and show it through their format string.
//
// What the control calls, in this order, while it draws an item: Draw, which fills the item's
// metrics (row, then record: CXTPReportRow::GetItemMetrics), fills the back colour, draws the
// tree indent of the tree column, the check box (DrawCheckBox), and the caption
// (OnDrawCaption, through the paint manager). Clicks come as OnClick (check box, hyperlink,
// then editing); editing as OnBeginEdit, OnValidateEdit, OnEditChanged and OnCancelEdit.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/ReportDefines.h"
#include "win/CmdTarget.h"
#include "win/Geometry.h"
#include "win/Time.h"

class CFont;
class CXTPReportRecord;
class CXTPReportInplaceButton;

// One choice of an item's list: the text shown and the value it stands for.
class CXTPReportRecordItemConstraint : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPReportRecordItemConstraint)

 public:
  CXTPReportRecordItemConstraint() = default;
  // Its place in the list.
  int GetIndex() const { return m_nIndex; }

  std::string m_strConstraint;
  DWORD_PTR m_dwData = 0;
  int m_nIndex = 0;
};

class CXTPReportRecordItemConstraints {
 public:
  int GetCount() const { return static_cast<int>(m_items.size()); }
  // Null outside 0 .. count - 1.
  CXTPReportRecordItemConstraint* GetAt(int nIndex) const;
  CXTPReportRecordItemConstraint* Add(std::unique_ptr<CXTPReportRecordItemConstraint> p);
  void RemoveAll() { m_items.clear(); }

 private:
  std::vector<std::unique_ptr<CXTPReportRecordItemConstraint>> m_items;
};

// How an item (or every item of a column) is edited: free typing or only the listed choices,
// the choices, and the buttons shown beside the edit.
class CXTPReportRecordItemEditOptions : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPReportRecordItemEditOptions)

 public:
  CXTPReportRecordItemEditOptions();
  ~CXTPReportRecordItemEditOptions() override;
  CXTPReportRecordItemEditOptions(const CXTPReportRecordItemEditOptions&) = delete;
  CXTPReportRecordItemEditOptions& operator=(const CXTPReportRecordItemEditOptions&) = delete;

  CXTPReportRecordItemConstraint* AddConstraint(const std::string& strConstraint,
                                                DWORD_PTR dwData = 0);
  // The first choice with that value (or that text); null when there is none.
  CXTPReportRecordItemConstraint* FindConstraint(DWORD_PTR dwData) const;
  CXTPReportRecordItemConstraint* FindConstraint(const std::string& strConstraint) const;
  CXTPReportRecordItemConstraints* GetConstraints() { return &m_constraints; }
  const CXTPReportRecordItemConstraints* GetConstraints() const { return &m_constraints; }

  // The buttons, right to left from the item's right edge in the order added.
  CXTPReportInplaceButton* AddComboButton();
  CXTPReportInplaceButton* AddExpandButton();
  CXTPReportInplaceButton* AddSpinButton();
  int GetButtonCount() const { return static_cast<int>(arrInplaceButtons.size()); }
  CXTPReportInplaceButton* GetButton(int nIndex) const;
  void RemoveButtons();

  // Typing in the in-place edit is allowed (otherwise only the buttons and the list).
  BOOL m_bAllowEdit = TRUE;
  // Only a listed choice may be taken: typed text that is none of the choices is dropped.
  BOOL m_bConstraintEdit = FALSE;
  // The edit starts with its whole text selected.
  BOOL m_bSelectTextOnEdit = TRUE;
  // Most characters typed, 0 for the edit's default.
  int m_nMaxLength = 0;
  std::vector<std::unique_ptr<CXTPReportInplaceButton>> arrInplaceButtons;

 private:
  CXTPReportInplaceButton* AddButton(UINT nID);
  CXTPReportRecordItemConstraints m_constraints;
};

// A run of an item's caption that acts as a link: bytes [begin, begin + length) of the caption,
// and where it was last drawn.
class CXTPReportHyperlink : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPReportHyperlink)

 public:
  CXTPReportHyperlink(int nHyperTextBegin = 0, int nHyperTextLen = 0)
      : m_nHyperTextBegin(nHyperTextBegin), m_nHyperTextLen(nHyperTextLen) {}

  int m_nHyperTextBegin;
  int m_nHyperTextLen;
  CRect m_rcHyperSpot;  // client coordinates of the last paint
};

class CXTPReportRecordItem : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPReportRecordItem)

 public:
  CXTPReportRecordItem();
  ~CXTPReportRecordItem() override;
  CXTPReportRecordItem(const CXTPReportRecordItem&) = delete;
  CXTPReportRecordItem& operator=(const CXTPReportRecordItem&) = delete;

  // ---- Drawing ----
  // Draws the item into pDrawArgs->rcItem; answers the width its caption took.
  virtual int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs);
  // Draws the caption (pMetrics->strText) with the paint manager's caption drawing.
  virtual void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                             XTP_REPORTRECORDITEM_METRICS* pMetrics);
  // Draws the check box at the left of rcItem and moves rcItem's left edge past it.
  virtual void DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem);
  // The item's own part of the metrics: its colours and font where it has them.
  virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                              XTP_REPORTRECORDITEM_METRICS* pItemMetrics);

  // ---- Content ----
  // The text shown in that column (the column may be null).
  virtual std::string GetCaption(CXTPReportColumn* pColumn);
  void SetCaption(const std::string& strCaption) { m_strCaption = strCaption; }
  const std::string& GetFormatString() const { return m_strFormatString; }
  void SetFormatString(const std::string& strFormat) { m_strFormatString = strFormat; }
  // Negative, 0 or positive as this item sorts before, with or after the other in that column
  // (ascending); the base compares the captions.
  virtual int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem);
  virtual std::string GetTooltip() const { return m_strTooltip; }
  void SetTooltip(const std::string& strTooltip) { m_strTooltip = strTooltip; }

  // ---- Look ----
  COLORREF GetTextColor() const { return m_clrText; }
  void SetTextColor(COLORREF clr) { m_clrText = clr; }
  COLORREF GetBackgroundColor() const { return m_clrBackground; }
  void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
  BOOL IsBold() const { return m_bBoldText; }
  void SetBold(BOOL bBold = TRUE) { m_bBoldText = bBold; }
  // A font of the caller's (it must outlive the item); null: the paint manager's.
  CFont* GetFont() const { return m_pFontCaption; }
  void SetFont(CFont* pFont) { m_pFontCaption = pFont; }
  // DrawText alignment of the caption; -1 follows the column.
  int GetAlignment() const { return m_nAlignment; }
  void SetAlignment(int nAlignment) { m_nAlignment = nAlignment; }
  int GetIconIndex() const { return m_nIconIndex; }
  void SetIconIndex(int nIconIndex) { m_nIconIndex = nIconIndex; }
  DWORD_PTR GetItemData() const { return m_dwData; }
  void SetItemData(DWORD_PTR dwData) { m_dwData = dwData; }

  // ---- Check box ----
  void HasCheckbox(BOOL bHasCheckbox) { m_bHasCheckbox = bHasCheckbox; }
  BOOL GetHasCheckbox() const { return m_bHasCheckbox; }
  BOOL IsChecked() const { return m_bChecked; }
  void SetChecked(BOOL bChecked) { m_bChecked = bChecked; }

  // ---- Hyperlinks ----
  CXTPReportHyperlink* AddHyperlink(int nHyperTextBegin, int nHyperTextLen);
  int GetHyperlinksCount() const { return static_cast<int>(m_hyperlinks.size()); }
  CXTPReportHyperlink* GetHyperlinkAt(int nIndex) const;
  // The link drawn at that point (client coordinates), -1 for none.
  int HitTestHyperlink(CPoint ptClient) const;

  // ---- Editing ----
  BOOL IsEditable() const { return m_bEditable; }
  void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
  // Whether the item may be the focused cell of its row (keys move over it otherwise).
  BOOL IsFocusable() const { return m_bFocusable; }
  void SetFocusable(BOOL bFocusable) { m_bFocusable = bFocusable; }
  // The options that apply in that column: the item's own, else the column's (may be null).
  virtual CXTPReportRecordItemEditOptions* GetEditOptions(CXTPReportColumn* pColumn);
  // The item's own options, made on first use.
  CXTPReportRecordItemEditOptions* GetOwnEditOptions();
  BOOL HasOwnEditOptions() const { return m_pEditOptions != nullptr; }

  // TRUE when the control, the column and the item allow editing the item now.
  virtual BOOL OnRequestEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
  // Shows the in-place buttons of the options and, when typing is allowed, the in-place edit.
  virtual void OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
  // Ends editing: bApply takes the edit's text first; otherwise the caption the item had when
  // editing began is put back.
  virtual void OnCancelEdit(CXTPReportControl* pControl, BOOL bApply);
  // Takes the in-place edit's text as the item's value when it differs from the caption (only
  // a listed choice when the options say so) and tells the parent.
  virtual void OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
  // The item's value from a text.
  virtual void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText);
  // A choice of the in-place list was taken.
  virtual void OnConstraintChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs,
                                   CXTPReportRecordItemConstraint* pConstraint);
  // An in-place button went down: the list opens, the spin steps, an expand button only tells
  // the parent.
  virtual void OnInplaceButtonDown(CXTPReportInplaceButton* pButton);

  // ---- Mouse ----
  // A click released on the item: the check box, a hyperlink, else editing; then NM_CLICK.
  virtual void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs);
  virtual void OnDblClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs);
  // The mouse moved over the item (or a code of the control's own in nFlags).
  virtual void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = nullptr);

  // ---- Place ----
  CXTPReportRecord* GetRecord() const { return m_pRecord; }
  // Its position in its record, -1 outside one.
  int GetIndex() const;
  // Where the check box was last drawn (client coordinates).
  const CRect& GetGlyphRect() const { return m_rcGlyph; }

 protected:
  friend class CXTPReportRecord;
  // Toggles the check box when the click lies on it; TRUE when it did.
  BOOL ToggleCheckAt(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs);

  CXTPReportRecord* m_pRecord = nullptr;  // not owned: the record owns its items
  std::string m_strCaption;
  std::string m_strFormatString{"%s"};
  std::string m_strTooltip;
  COLORREF m_clrText = XTP_REPORT_COLOR_DEFAULT;
  COLORREF m_clrBackground = XTP_REPORT_COLOR_DEFAULT;
  BOOL m_bBoldText = FALSE;
  CFont* m_pFontCaption = nullptr;  // not owned
  int m_nAlignment = -1;
  int m_nIconIndex = -1;
  DWORD_PTR m_dwData = 0;
  BOOL m_bEditable = TRUE;
  BOOL m_bFocusable = TRUE;
  BOOL m_bHasCheckbox = FALSE;
  BOOL m_bChecked = FALSE;
  CRect m_rcGlyph;
  std::unique_ptr<CXTPReportRecordItemEditOptions> m_pEditOptions;
  std::vector<std::unique_ptr<CXTPReportHyperlink>> m_hyperlinks;
};

// A text.
class CXTPReportRecordItemText : public CXTPReportRecordItem {
  DECLARE_DYNAMIC(CXTPReportRecordItemText)

 public:
  explicit CXTPReportRecordItemText(const std::string& strText = std::string());

  const std::string& GetValue() const { return m_strText; }
  void SetValue(const std::string& strText) { m_strText = strText; }

  // The caption when one is set, else the text.
  std::string GetCaption(CXTPReportColumn* pColumn) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;

 protected:
  std::string m_strText;
};

// A number shown through a printf format ("%0.f" unless given).
class CXTPReportRecordItemNumber : public CXTPReportRecordItem {
  DECLARE_DYNAMIC(CXTPReportRecordItemNumber)

 public:
  explicit CXTPReportRecordItemNumber(double dValue = 0.0);
  CXTPReportRecordItemNumber(double dValue, const std::string& strFormat);

  double GetValue() const { return m_dValue; }
  void SetValue(double dValue) { m_dValue = dValue; }

  // The caption when one is set, else the value formatted.
  std::string GetCaption(CXTPReportColumn* pColumn) override;
  // Another number item compares by value; anything else by caption.
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  // The leading number of the text (0 when it has none).
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;

 protected:
  double m_dValue;
};

// A point in time (seconds since 1970) shown through a strftime format
// ("%Y/%m/%d %H:%M:%S" unless given).
class CXTPReportRecordItemDateTime : public CXTPReportRecordItem {
  DECLARE_DYNAMIC(CXTPReportRecordItemDateTime)

 public:
  explicit CXTPReportRecordItemDateTime(CTime dtValue = CTime());

  CTime GetValue() const { return m_dtValue; }
  void SetValue(CTime dtValue) { m_dtValue = dtValue; }

  std::string GetCaption(CXTPReportColumn* pColumn) override;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  // Dates are not typed in place: the text is dropped.
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR) override {}

 protected:
  CTime m_dtValue;
};

// A value of one of a few kinds (an integer, a number, a text) shown as its own text: the
// number through the format string ("%g" unless given). A caption set on the item is shown
// instead.
class CXTPReportRecordItemVariant : public CXTPReportRecordItem {
  DECLARE_DYNAMIC(CXTPReportRecordItemVariant)

 public:
  using Value = std::variant<int, double, std::string>;
  explicit CXTPReportRecordItemVariant(Value value = 0);

  const Value& GetValue() const { return m_value; }
  void SetValue(Value value) { m_value = std::move(value); }

  std::string GetCaption(CXTPReportColumn* pColumn) override;
  // Two numbers (integers or not) compare by value; anything else by caption.
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  // Keeps the kind it holds: a number reads the text's leading number.
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;

 protected:
  Value m_value;
};
