#pragma once
// CReportLayout: what one account report kind does in its window (its columns, rows, colours and
// title) and how it keeps the user's column choice. The choice of every kind a view shows lives in
// one text of the view (IReportFieldLayoutStore), one segment per kind:
//   <name>,<key>,<1|0>,...,<sort marker>,<direction>_<key>,<end marker>;
// with the keys of the kind's CReportQueryData record in the grid's column order. The text-only
// steps are static so that they can be checked on their own.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "win/Types.h"

class CAuthMatchReportCtrl;
class COrderHelper;
class CReportColorTable;
class CReportFontSetting;
class CStockKey;
class CStockkeyPoolMgr;
class CWnd;
struct CReportQueryData;

using ReportColorTablePtr = std::shared_ptr<CReportColorTable>;

// The view that keeps the column-layout text of its report windows.
class IReportFieldLayoutStore {
 public:
  // FALSE (and an empty text) when the view keeps none or it is empty.
  virtual BOOL LoadReportFieldLayout(std::string& text) = 0;
  virtual void SaveReportFieldLayout(const std::string& text) = 0;

 protected:
  ~IReportFieldLayoutStore() = default;
};

// One visibility flag per column of the kind, all set by default.
using ReportVisibility = std::vector<bool>;

// Where a segment was found: its text (through the character after the end marker) and place.
struct ReportLayoutSegment {
  std::string strText;
  std::size_t nPos = std::string::npos;
  bool Found() const { return nPos != std::string::npos; }
};

// A sort read back: the column item index (-1 none) and 1 increasing, -1 decreasing, 0 none.
struct ReportLayoutSort {
  int nItemIndex = -1;
  int nDirection = 0;
};

class CReportLayout {
 public:
  CReportLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);
  CReportLayout(const CReportLayout&) = delete;
  CReportLayout& operator=(const CReportLayout&) = delete;
  virtual ~CReportLayout();

  virtual void SaveLayout() = 0;
  // Header, paint manager and columns; FALSE at the first that fails or without a grid window.
  virtual bool SetupControl();
  // Refills the grid (emptied first with bClearFirst) and scrolls it by the code (a position for
  // SB_THUMBPOSITION and SB_THUMBTRACK).
  virtual bool Refresh(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, ReportColorTablePtr pColors,
                       UINT nScrollCode, int nScrollPos, bool bClearFirst);
  virtual bool UpdateSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey,
                            ReportColorTablePtr pColors);
  virtual bool UpdateAllQuotes(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                               ReportColorTablePtr pColors);
  virtual bool HasSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey);
  virtual std::string GetTitle() = 0;
  virtual void ApplyColors(ReportColorTablePtr pColors) = 0;
  virtual COLORREF GetSummaryColor(int nCellId, ReportColorTablePtr pColors, int nFlag) = 0;
  virtual std::vector<std::string> GetColumnKeys() = 0;
  virtual bool SetupPaintManager();
  // A custom header over the grid's columns in sort cycle mode 0 (turning a column from
  // increasing to decreasing clears the sort).
  virtual bool SetupHeader();
  virtual bool SetupColumns() = 0;
  virtual bool FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                        ReportColorTablePtr pColors) = 0;

  // ---- The stored text ----
  // The segment of the grid's columns as they stand.
  std::string BuildLayoutSegment(const std::string& name, const std::string& end,
                                 const std::vector<std::string>& keys) const;
  std::string BuildLayoutSortText(const std::vector<std::string>& keys) const;
  void ApplyLayoutSort(int nItemIndex, int nDirection);

  static std::string GetLayoutSortMarker();
  static ReportLayoutSegment FindLayoutSegment(const std::string& text, const std::string& name,
                                               const std::string& end);
  static std::string ReplaceLayoutSegment(const std::string& text, const std::string& segment,
                                          const std::string& name, const std::string& end);
  // Flags of the keys found as whole items of the segment after nStart; the rest stay set.
  static ReportVisibility ReadLayoutVisibility(const std::string& segment,
                                               const std::vector<std::string>& keys,
                                               std::size_t nStart);
  static ReportLayoutSort ReadLayoutSort(const std::string& segment,
                                         const std::vector<std::string>& keys);

  CAuthMatchReportCtrl& GetControl() const { return m_control; }
  CReportFontSetting& GetFontSetting() const { return m_fonts; }

 protected:
  // The view that keeps the text: the grid's parent's parent, when IsOwningView accepts it.
  IReportFieldLayoutStore* FindOwningView() const;
  // Each kind takes only the view class of its window.
  virtual bool IsOwningView(CWnd* pView) const;
  // The save steps every kind shares, for its key record.
  void SaveLayoutOf(const CReportQueryData& data);
  // The kind's segment of the stored text (not found without a view, a text or a segment).
  ReportLayoutSegment LoadLayoutSegment(const CReportQueryData& data) const;
  // The kind's visibility from the stored text (all set without one).
  ReportVisibility LoadLayoutVisibility(const CReportQueryData& data) const;

  CAuthMatchReportCtrl& m_control;
  CReportFontSetting& m_fonts;
};

using ReportLayoutPtr = std::shared_ptr<CReportLayout>;
