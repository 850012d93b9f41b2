#pragma once
// The tick list of the time-and-sales module: a time-and-sales list (ZAVBaseWnd) whose rows are
// the trades that pass a kind, side and range filter and a state rule, drawn in boxed cells on
// row colours by state, where a row of a linked group shows the price, volume and codes of the
// group's linked tick. Symbols of type 32 get a layout of their own with the module's five tick
// fields (220 to 224). The filter comes as a text from the module's filter panel (message 1792)
// and from the selection strip (2048, 2049).
//
// UI thread only.

#include <functional>
#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/tick/ZAVBaseWnd.h"

// The filter panel sends QOM_CHEQUE_FILTER: lParam points to a std::string "P0-P1-P2".
// Posted by the selection strip: rebuild (wParam the button index 0-5), or the side (0-2).
inline constexpr UINT QOM_TSMODULE_FILTER_REFRESH = 2048;
inline constexpr UINT QOM_TSMODULE_FILTER_SIDE = 2049;

// The filter and state rule of the module list, without a window.
struct CTSModuleFilter {
  int nSideFilter = 0;  // 0: every side
  int nRangeMin = 1;
  int nRangeMax = 180;
  unsigned bsKindMask = 63;  // bit n: kind n accepted
  BOOL bLinkedOnly = FALSE;

  // The panel's text "range-kinds-sides,linked"; FALSE for an empty text (nothing changes).
  // Parts that are missing leave their members as they are.
  BOOL ParseText(const std::string& text);
  // "%d&%d": the kind mask and the side filter.
  std::string GetStateText() const;
  // 0, 1 and 2 are kept; anything else stores 0 and answers FALSE.
  BOOL SetSideFilter(int nSide);
  BOOL PassesKind(int nKind, int nSide) const;
};

// The rows of the list: the trade indexes that pass, in trade order, and the linked ticks.
// read(i, field) answers tick i's field; nSymbolType 32 applies the kind and side filter.
struct CTSModuleRows {
  std::vector<int> rows;
  std::vector<int> linked;
};
CTSModuleRows BuildTSModuleRows(const std::function<int(int, int)>& read, int nCount,
                                int nSymbolType, const CTSModuleFilter& filter);
// The linked tick of a row's tick: the first linked tick of its group (-1 when none) and the
// state the row is drawn with (the linked tick's, else its own).
void FindTSModuleLink(const std::function<int(int, int)>& read, const std::vector<int>& linked,
                      int nTick, int* pLinked, int* pState);
// Colour slot of a row: state 0 alternates 385 (even positions) and 384 (odd), 1 is 379, 2 is
// 380, any other 20.
int TSModuleRowColor(int nState, int nRowPos);
// The price text: value x 100 / 10^decimals with four decimals; empty when not above 0.
std::string TSModulePriceText(int nValue, int nDecimals);
// The volume text: value x unit / 10^6 with two decimals; empty for 0 or no value.
std::string TSModuleVolumeText(int nValue, int nUnit);

class CTickTSModuleWnd : public ZAVBaseWnd {
  DECLARE_DYNCREATE(CTickTSModuleWnd)

 public:
  static constexpr int kModuleLayouts = 7;
  static constexpr int kModuleColumns = 9;
  static const int aryModuleLayout[kModuleLayouts][kModuleColumns];
  static const int aryModuleLayoutCount[kModuleLayouts];
  // Extra height of the header and of every row.
  static constexpr int kCellPadding = 6;

  CTickTSModuleWnd();
  ~CTickTSModuleWnd() override;

  // 0 to 5 by symbol type (5: type 32).
  static int GetModuleLayoutIndex(int nSymbolType);

  // ---- Filter state for the page history ----
  std::string GetFilterStateText() const { return m_filter.GetStateText(); }
  BOOL SetSideFilter(int nSide) { return m_filter.SetSideFilter(nSide); }
  // Accepts the stored mask and leaves the kind mask as it is.
  BOOL SetKindMask(int /*nMask*/) { return TRUE; }
  const CTSModuleFilter& GetFilter() const { return m_filter; }
  const std::vector<int>& GetLinkedIndexes() const { return aryLinkedIndex; }

  // ---- Overrides of the list base ----
  void OnFontChanged() override;
  std::string GetColumnTitle(int nField) override;
  void BuildRows(BOOL bReset) override;
  void DrawContent(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) override;
  void DrawTable(CDC* pDC, const CRect& clip, const CRect& title, const CRect& rows, int nCount,
                 const int* pFields, int nFirst, int nLast) override;
  void DrawHeader(CDC* pDC, const CRect& title, int nCount, const int* pFields) override;
  void DrawRows(CDC* pDC, const CRect& clip, const CRect& rows, int nCount, const int* pFields,
                int nFirst, int nLast) override;
  void DrawHeaderCell(CDC* pDC, CRect rect, int nField) override;
  void DrawCell(CDC* pDC, const CRect& rect, int nRow, int nField) override;
  void DrawTimeCell(CDC* pDC, const CRect& rect, int nRow, int nField) override;
  void DrawPriceCell(CDC* pDC, const CRect& rect, int nRow, int nField) override;
  void DrawVolumeCell(CDC* pDC, const CRect& rect, int nRow, int nField) override;
  std::vector<int> MeasureTitleWidths(BOOL* pWider) override;
  std::vector<int> MeasureRowWidths(BOOL* pWider) override;

  // ---- Own operations ----
  virtual int QueryModuleValue() { return 0; }
  virtual void DrawHeaderCellFrame(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                   int nField, int nRightLimit);
  virtual void DrawRowCellFrame(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                int nRowPos, int nField, int nRightLimit);
  virtual void DrawGroupKeyCell(CDC* pDC, const CRect& rect, int nRow, int nField);
  virtual void DrawSideCell(CDC* pDC, const CRect& rect, int nRow, int nField);
  virtual void DrawKindCell(CDC* pDC, const CRect& rect, int nRow, int nField);
  virtual void DrawStateCell(CDC* pDC, const CRect& rect, int nRow, int nField);
  virtual void DrawRangeCell(CDC* pDC, const CRect& rect, int nRow, int nField);

  // The column gap of the last table: (header width - widths) / columns, 10 to 70.
  static int CalcModuleGap(int nHeaderWidth, int nWidths, int nCount);
  // The state and linked tick of the row drawn last.
  int GetRowState() const { return nRowState; }
  int GetLinkedIndex() const { return nLinkedIndex; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnMouseMove(UINT nFlags, CPoint point) override {}
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  int ModuleLayout();
  void Rebuild();
  void FindLinkedTick(int nTick);
  // The tick a cell of the field reads: the linked one where it has one.
  int CellTick(int nRow, int nField);
  void DrawModuleText(CDC* pDC, CRect rect, std::string text, int nRowPos, UINT nAlign);
  std::string CellText(int nRow, int nField);

  CTSModuleFilter m_filter;
  int nRowState = 0;
  int nLinkedIndex = -1;
  std::vector<int> aryLinkedIndex;
  int m_nDrawRowPos = 0;
  int m_nRightLimit = 0;
  CRect m_rcDrawClip;
};
