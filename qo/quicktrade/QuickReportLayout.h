#pragma once
// What the quick report pane's layouts decide of its grids by display mode: which grid a mode
// shows, the mode a pane falls back to and the mode the switch command pairs it with, and per
// market and mode the order and visibility of the grid's columns and the trimming of its number
// items. The pane's layout objects (which also lay out its controls) apply these to its grids.

#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class CQotReportCtrl;

// Modes that show the order grid (6947) and the match grid (6948).
bool IsQuickOrderGridMode(int nMode);
bool IsQuickMatchGridMode(int nMode);
// The mode laid out for a mode: a mode the pane has no layout for is laid out as 0.
int GetQuickLayoutMode(int nMode);
// The other mode of a mode's pair (the pane's command 745); the mode itself when it has none.
int GetQuickPairedMode(int nMode);
// The market a mode shows (0 stock, 1 futures/options, 2 Hong Kong); -1 for no mode of the pane.
int GetQuickModeMarket(int nMode);

// How a market's grid shows its columns in a mode.
struct QuickColumnPlan {
  BOOL bMatch = FALSE;       // the plan is the match grid's
  BOOL bHideAll = TRUE;      // every column is hidden first; the listed ones are shown
  BOOL bByTable = FALSE;     // without hiding: a listed column shows by the table's shown flag
  std::vector<int> columns;  // item indexes, in display order
  int nSimHidden = -1;       // a listed column not shown on a simulation service
};
// A mode the market does not list gets the market's plain order columns.
QuickColumnPlan GetQuickColumnPlan(int nMarket, int nMode);

// Which number items of a market's grid trim their trailing zeros in a mode.
struct QuickItemKinds {
  BOOL bMatch = FALSE;
  std::vector<int> items;
  BOOL bTrim = FALSE;
};
QuickItemKinds GetQuickItemKinds(int nMarket, int nMode);

// The plan on a grid built from the market's column table: nothing without the grid's window.
void ApplyQuickColumns(CQotReportCtrl* pGrid, int nMarket, const QuickColumnPlan& plan,
                       BOOL bSimulated);
// The trim flag on the listed number items of every record (the one record in virtual mode).
void ApplyQuickItemKinds(CQotReportCtrl* pGrid, const QuickItemKinds& kinds);

// ---- The layout objects ----

class CCtrlLayout;
class CWnd;

// What the layout objects reach of the quick report pane.
class IQuickReportLayoutHost {
 public:
  virtual CWnd* GetLayoutDialog() = 0;
  // The settings' display mode (0 without settings).
  virtual int GetDisplayMode() = 0;
  // 0 stock, 1 futures/options, 2 Hong Kong.
  virtual int GetLayoutMarket() = 0;
  virtual void SetLayoutMarket(int nMarket) = 0;
  // The order grid (6947) or the match grid (6948) and its placeholder.
  virtual CQotReportCtrl* GetLayoutGrid(BOOL bMatch) = 0;
  virtual CWnd* GetGridPlaceholder(BOOL bMatch) = 0;
  virtual CCtrlLayout& GetControlRows() = 0;
  // Virtual mode off or every record's order released, the custom header reset.
  virtual void ClearGrid(CQotReportCtrl* pGrid) = 0;
  // The query-source pair of the market over the grids, with the market's column tables.
  virtual void MakeSourcePair(int nMarket) = 0;
  // Anchors control 655 to the top, stretched from the left edge to the right one.
  virtual void AnchorBand() = 0;
  virtual BOOL IsSimulated() = 0;

 protected:
  ~IQuickReportLayoutHost() = default;
};

// The sixteen operations every layout object has; ApplyColumns and ApplyItemKinds pick the
// market's OrderColumns and SetItemKinds.
class CQuickReportLayoutBase {
 public:
  explicit CQuickReportLayoutBase(IQuickReportLayoutHost* pHost) : m_pHost(pHost) {}
  virtual ~CQuickReportLayoutBase() = default;

  virtual void Relayout() = 0;
  virtual void Paint() = 0;
  virtual void MouseDown() = 0;
  virtual void MouseMove() = 0;
  virtual BOOL CanPaint() = 0;
  virtual BOOL CanTrack() = 0;
  virtual void BuildRows() = 0;
  virtual void Init() = 0;
  // Places the band row and the mode's grid in the rectangle; the rest of it (empty once the
  // grid took it).
  virtual CRect PlaceGrids(const CRect& rc) = 0;
  virtual void OrderColumnsStock() = 0;
  virtual void OrderColumnsFutOpt() = 0;
  virtual void OrderColumnsHK() = 0;
  virtual void SetItemKindsStock() = 0;
  virtual void SetItemKindsFutOpt() = 0;
  virtual void SetItemKindsHK() = 0;

  void ApplyColumns();
  void ApplyItemKinds();
  IQuickReportLayoutHost* GetHost() const { return m_pHost; }

 protected:
  IQuickReportLayoutHost* m_pHost;  // not owned
};

class CQuickReportLayout : public CQuickReportLayoutBase {
 public:
  CQuickReportLayout(IQuickReportLayoutHost* pHost, int nMode)
      : CQuickReportLayoutBase(pHost), m_nMode(nMode) {}
  CQuickReportLayout(const CQuickReportLayout&) = default;
  CQuickReportLayout& operator=(const CQuickReportLayout&) = default;
  void swap(CQuickReportLayout& other) noexcept;

  void Relayout() override;
  void Paint() override {}
  void MouseDown() override {}
  void MouseMove() override {}
  BOOL CanPaint() override { return TRUE; }
  BOOL CanTrack() override { return TRUE; }
  void BuildRows() override;
  void Init() override;
  CRect PlaceGrids(const CRect& rc) override;
  void OrderColumnsStock() override { OrderColumns(0); }
  void OrderColumnsFutOpt() override { OrderColumns(1); }
  void OrderColumnsHK() override { OrderColumns(2); }
  void SetItemKindsStock() override { SetItemKinds(0); }
  void SetItemKindsFutOpt() override { SetItemKinds(1); }
  void SetItemKindsHK() override { SetItemKinds(2); }

  int GetMode() const { return m_nMode; }
  const CRect& GetBandRect() const { return m_rcBand; }

 private:
  void OrderColumns(int nMarket);
  void SetItemKinds(int nMarket);
  // A grid over its visible placeholder, when it has no window yet.
  void CreateMissingGrids();
  void SetCaption();

  int m_nMode;
  CRect m_rcBand;
};

// The pane's controls that the layouts arrange.
enum : int {
  kQuickCaptionId = 650,
  kQuickLabelId = 651,
  kQuickNoticeIconId = 652,
  kQuickBandId = 655,
  kQuickCancelId = 740,
  kQuickSelectMenuId = 742,
  kQuickModeButtonId = 745,
  kQuickAccountBoxId = 1290,
  kQuickQueryButtonId = 6677,
};
// The modes the pane makes a layout object for.
constexpr int kQuickLayoutModes[] = {0, 1, 16, 2, 9, 14, 10, 11, 15, 12, 17, 18};
