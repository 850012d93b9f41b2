#pragma once
// The number, text, amount and sort cells of the trade records, and the linked number cell.
//
// - CReportRecordItemNumber: a number shown through the trading model's number text
//   (COrderUtil::ConvertNumber with its number kind) between a prefix and a suffix, optionally
//   blank when 0; made from a text, it shows the text and sorts by its leading number.
// - CQuickRecordItemNumber: the quick-trade lists' number, optionally without trailing zeros.
// - CReportRecordItemProdID: the product text; sorts by the rows' order symbols (by its own sort
//   key in rows without orders).
// - CQuickRecordItemType, CReportRecordTypeSortItem: texts that sort by the orders' trade type,
//   credit kind and side.
// - CReportRecordItemAmount: the cell of a total row, which stays last in both directions.
// - CRecordItemVirtualText: a text its owner sets just before it is drawn (1379), whose points
//   its link window judges (1380): a link click tells the grid's parent (-54).
// - CQTReportItemText: the cell of the quick-trade price ladders, with its own back colour,
//   hover and mark frames, gradient and highlight.
// - CReportRecordItemLinkNumber: a number cell that underlines each of its hyperlinks.
//
// Cells reach their row's order through their record (CStockTradeRec::GetOrder); a cell outside
// a trade record has none, and every comparison by order then answers 0 (equal).

#include <string>

#include "qo/report/QotRecItem.h"

class COrder;
class CXTPReportControl;

// The order of the record the cell belongs to; null outside a trade record or without one.
COrder* QotItemOrder(const CXTPReportRecordItem* pItem);

class CReportRecordItemNumber : public CQotBaseRecItemNumber {
  DECLARE_DYNAMIC(CReportRecordItemNumber)

 public:
  CReportRecordItemNumber(double dValue, int nNumberKind, const std::string& strSuffix,
                          const std::string& strPrefix, int nUserValue = 0);
  CReportRecordItemNumber(double dValue, const std::string& strFormat, int nNumberKind,
                          const std::string& strSuffix, const std::string& strPrefix,
                          int nUserValue = 0);
  // The text is shown as it stands; the value is its leading number (0 without one).
  CReportRecordItemNumber(const std::string& strNumberText, int nNumberKind,
                          const std::string& strSuffix, const std::string& strPrefix,
                          int nUserValue = 0);

  std::string GetCaption(CXTPReportColumn* pColumn) override;

  void SetBlankIfZero(BOOL bBlank) { m_bBlankIfZero = bBlank; }
  BOOL IsBlankIfZero() const { return m_bBlankIfZero; }
  void SetSuffix(const std::string& strSuffix) { m_strSuffix = strSuffix; }
  const std::string& GetSuffix() const { return m_strSuffix; }
  const std::string& GetPrefix() const { return m_strPrefix; }
  int GetNumberKind() const { return m_nNumberKind; }
  int GetUserValue() const { return m_nUserValue; }

 protected:
  int m_nNumberKind;
  std::string m_strSuffix;
  std::string m_strPrefix;
  BOOL m_bBlankIfZero = FALSE;
  int m_nUserValue;
};

// A number cell whose hyperlinks are underlined, so a clickable number looks like a link. It
// answers the run-time class of CReportRecordItemNumber.
class CReportRecordItemLinkNumber : public CReportRecordItemNumber {
 public:
  CReportRecordItemLinkNumber();
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  // Adds one hyperlink over the whole caption as it stands now.
  void LinkWholeCaption();
};

class CQuickRecordItemNumber : public CQotBaseRecItemNumber {
  DECLARE_DYNAMIC(CQuickRecordItemNumber)

 public:
  CQuickRecordItemNumber(double dValue, BOOL bTrimZeros);
  std::string GetCaption(CXTPReportColumn* pColumn) override;
  void SetTrimZeros(BOOL bTrim) { m_bTrimZeros = bTrim ? 1 : 0; }

 protected:
  BYTE m_bTrimZeros;
};

class CReportRecordItemProdID : public CQotBaseRecItemText {
  DECLARE_DYNAMIC(CReportRecordItemProdID)

 public:
  CReportRecordItemProdID(const std::string& strText, const std::string& strSortKey);
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  std::string GetSortKey() const { return m_strSortKey; }
  void SetSortKey(const std::string& strKey) { m_strSortKey = strKey; }

 protected:
  std::string m_strSortKey;
};

// Sorts by the orders' trade type (0, then 2, then 1; other types before 0), then by side.
class CQuickRecordItemType : public CQotBaseRecItemText {
  DECLARE_DYNAMIC(CQuickRecordItemType)

 public:
  explicit CQuickRecordItemType(const std::string& strText);
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

// Sorts by the column's sort kind (CQotReportCol): 1 the credit kind and the side, 2 the trade
// type; other kinds by caption.
class CReportRecordTypeSortItem : public CQotBaseRecItemText {
  DECLARE_DYNAMIC(CReportRecordTypeSortItem)

 public:
  CReportRecordTypeSortItem() = default;
  explicit CReportRecordTypeSortItem(const std::string& strText);
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

// A cell of a total row: its text is the caption its record sets.
class CReportRecordItemAmount : public CQotBaseRecItem {
  DECLARE_DYNCREATE(CReportRecordItemAmount)

 public:
  CReportRecordItemAmount() = default;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

class CRecordItemVirtualText : public CXTPReportRecordItemText {
  DECLARE_DYNAMIC(CRecordItemVirtualText)

 public:
  CRecordItemVirtualText(const std::string& strText, HWND hLinkWnd);

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) override;

  void SetUnderline(BOOL bUnderline) { m_bUnderline = bUnderline; }
  BOOL GetUnderline() const { return m_bUnderline; }
  HWND GetLinkWnd() const { return m_hLinkWnd; }
  // The link window's answer for a point (non-zero: a link); 0 without a window.
  LRESULT AskLink(CPoint point);

 protected:
  HWND m_hLinkWnd;
  BOOL m_bUnderline = FALSE;
};

// A number cell of a virtual-mode grid: its text comes from the row as the grid draws it.
class CRecordItemVirtualNumber : public CXTPReportRecordItemNumber {
  DECLARE_DYNAMIC(CRecordItemVirtualNumber)

 public:
  CRecordItemVirtualNumber() = default;
};

// Codes the quick-trade ladders pass to the mouse-move slot of their cells.
constexpr UINT QOT_MOUSE_HOVER = 0x1000;
constexpr UINT QOT_MOUSE_LEAVE = 0x2000;

class CQTReportItemText : public CQotBaseRecItemText {
  DECLARE_DYNAMIC(CQTReportItemText)

 public:
  CQTReportItemText(COLORREF clrBack, COLORREF clrHover, BOOL bHoverEnabled, COLORREF clrMark,
                    BOOL bMark, const std::string& strText, BOOL bGradient);

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) override;

  // 0 none, 1 trading colour 25, -1 trading colour 26.
  void SetHighlight(int nHighlight) { m_nHighlight = nHighlight; }
  int GetHighlight() const { return m_nHighlight; }
  void SetMark(BOOL bMark) { m_bMark = bMark; }
  void SetGradientEnabled(BOOL bEnabled) { m_bGradientEnabled = bEnabled; }
  BOOL IsHot() const { return m_bHot; }
  COLORREF GetBackColor() const { return m_clrBack; }
  // The second colour of a ladder colour role: the cell's back colour.
  virtual void SetSecondColor(COLORREF clr) { m_clrBack = clr; }
  // The hover frame on the grid window outside a paint (the ladders call it as the mouse
  // moves); with bErase it is drawn in the back colour. An empty rectangle is the cell's own.
  void DrawHoverFrame(CXTPReportControl* pControl, CRect rc, BOOL bErase);
  // The gradient on the grid window outside a paint.
  void DrawGradientNow(CXTPReportControl* pControl, CRect rc);

 protected:
  void FillGradient(CDC* pDC, CRect rc) const;
  static CRect FrameRect(const CRect& rcCell);

  COLORREF m_clrBack;
  COLORREF m_clrHover;
  COLORREF m_clrMark;
  BOOL m_bHot = FALSE;
  BOOL m_bMark;
  BOOL m_bHoverEnabled;
  BOOL m_bGradientEnabled = FALSE;
  BOOL m_bGradient;
  int m_nHighlight = 0;
};
