// The option board's window: creation, settings, timers, notices and destruction.

#include "qo/optionboard/OptionPaneWnd.h"

#include <algorithm>

#include "server/MVProxy2/MVProxy.h"
#include "qo/base/AppWnd.h"
#include "qo/base/ColorScheme.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/optionboard/OptionBoardColumns.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionBoardSort.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "win/Dc.h"
#include "win/Module.h"

// Runs the board window's life: it creates the child controls, applies the stored settings, moves
// the visible rows on timer, scroll bar or wheel input, and releases everything on destruction.
// OnCreate makes the windows without places; SetNeedUpdate then copies the settings into the
// running members, builds columns and series and lays the board out. Paging and scrolling both end
// in SetFirstRow, which changes m_Series->firstRow and refreshes what depends on it. Handlers that
// need a series test m_Series first, and the timer and clock handlers do nothing while a menu is
// open.
IMPLEMENT_DYNCREATE(COptionPaneWnd, CPaneWnd)

namespace {

using namespace optionlook;
constexpr UINT kBitmapCycle = 57;
constexpr UINT kBitmapArrows = 90;
constexpr UINT kTipCycle = 43671;
constexpr UINT kTipArrowRight = 43406;
constexpr UINT kTipArrowLeft = 43405;
// Parallel to m_SpreadRadios: entry i is the text of radio button kFirstRadioId + i.
constexpr UINT kRadioTexts[4] = {43401, 43402, 43409, 43410};
constexpr int kComboDropHeights[] = {200, 0, 0, 160, 160, 160};  // 1290 to 1295

std::string LoadText(UINT id) { return win::LoadStringText(id); }

// Whether the columns take measured widths: the stored ones are missing or were made for other
// columns (another column count, or the layout turned between transposed and not).
BOOL NeedsFittedWidths(const COptionModeData& settings, int seriesType, bool transposed) {
  const size_t titles = settings.GetTitleIDs().size();
  // Only the put grid carries the four computed arbitrage columns, and only in show type 1. With
  // 10 titles and arbitrage on, the stored widths fit when the call side has 10 entries and the
  // put side 14.
  const size_t computed = settings.m_nShowArbitrage > 0 && settings.m_nShowType == 1 ? 4 : 0;
  const std::vector<int>& call = settings.GetCallGridColWidth();
  const std::vector<int>& put = settings.GetPutGridColWidth();
  if (settings.m_nShowType == 4 && settings.GetSpreadQuoteGridColWidth().empty()) return TRUE;
  if (call.empty() || put.empty() || call.size() != titles || put.size() != titles + computed)
    return TRUE;
  // seriesType and transposed are the board's running state, while settings holds the state about
  // to be applied. Widths are measured again when a board by strike stays by strike but its field
  // layout turns.
  return seriesType == 2 && settings.GetType() == 2 && (settings.m_nFieldType == 2) != transposed;
}

}  // namespace

// ---- The arrow buttons ----

BOOL COptionArrowButton::PointsRight() const {
  const UINT id = GetDlgCtrlID();
  return id == COptionPaneWnd::kFirstArrowId || id == COptionPaneWnd::kFirstArrowId + 1;
}

BOOL COptionArrowButton::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, "", dwStyle, rect, pParentWnd, nID);
}

void COptionArrowButton::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc);
}

// The triangle is 4 pixels deep and 8 high around the centre, and dir mirrors it. In a 16 by 16
// face a right arrow has its corners at (6,4), (6,12) and (10,8); a left arrow has them at (10,4),
// (10,12) and (6,8).
void COptionArrowButton::Draw(CDC* pDC) {
  CDC& dc = *pDC;
  CRect r;
  GetClientRect(&r);
  CColorScheme* scheme = GetFrameColorTable(this);
  const COLORREF light = Slot(scheme, kSlotEdgeLight);
  const COLORREF dark = Slot(scheme, kSlotEdgeDark);
  dc.FillSolidRect(r, Slot(scheme, kSlotBack));
  const BOOL enabled = IsWindowEnabled();
  const int cx = (r.left + r.right) / 2;
  const int cy = (r.top + r.bottom) / 2;
  CPoint tri[3];
  const int dir = PointsRight() ? 1 : -1;
  tri[0] = CPoint(cx - 2 * dir, cy - 4);
  tri[1] = CPoint(cx - 2 * dir, cy + 4);
  tri[2] = CPoint(cx + 2 * dir, cy);
  CBrush brush(enabled ? light : dark);
  CBrush* old = dc.SelectObject(&brush);
  dc.Polygon(tri, 3);
  // The old brush goes back before the local one is destroyed, because a GDI brush must not be
  // deleted while a device context still has it selected.
  dc.SelectObject(old);
  // Swapping the two edge colours turns the raised frame into a sunken one. A disabled button gets
  // no frame, only the dark triangle.
  if (enabled) dc.Draw3dRect(r, m_Pressed ? dark : light, m_Pressed ? light : dark);
}

void COptionArrowButton::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
  m_Pressed = true;
  // With the capture held, the button-up arrives here even when the pointer has left the button,
  // so m_Pressed cannot stay set after a release elsewhere.
  SetCapture();
  Invalidate(FALSE);
}

void COptionArrowButton::OnLButtonUp(UINT /*nFlags*/, CPoint point) {
  // A release without a press that began on this button is no click.
  if (!m_Pressed) return;
  m_Pressed = false;
  ReleaseCapture();
  Invalidate(FALSE);
  CRect r;
  GetClientRect(&r);
  // Only a release inside the face sends the command, so dragging off the button cancels the
  // click. The focus returns to the parent in both cases.
  if (CWnd* parent = GetParent()) {
    if (r.PtInRect(point))
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                          reinterpret_cast<LPARAM>(GetSafeHwnd()));
    parent->SetFocus();
  }
}

// ---- Construction ----

COptionPaneWnd::COptionPaneWnd()
    : m_ProductPool(std::make_unique<CStockkeyPoolMgr>()),
      m_CalcPool(std::make_unique<CStockkeyPoolMgr>()),
      m_ContractPool(std::make_unique<CStockkeyPoolMgr>()) {}

// The body runs before the members are destroyed, so both calculation tables go while the three
// key pools still exist.
COptionPaneWnd::~COptionPaneWnd() {
  m_CallCalc.reset();
  m_PutCalc.reset();
}

// Null when the pane has no mode data of this class, so callers test the result before use.
COptionModeData* COptionPaneWnd::GetOptionModeData() const {
  return DYNAMIC_DOWNCAST(COptionModeData, GetModeData(COptionModeData::kModeId));
}

CColorScheme* COptionPaneWnd::GetColors() {
  // Only a found table is kept; after a null result the next call asks the frame again.
  if (!m_Colors) m_Colors = GetFrameColorTable(this);
  return m_Colors;
}

BOOL COptionPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the board's own painting out of the areas its child windows cover.
  cs.style |= WS_CLIPCHILDREN;
  return CPaneWnd::PreCreateWindow(cs);
}

// Returning -1 makes the creation of the whole window fail, so a missing grid, selector, arrow or
// scroll bar leaves no half-built board.
int COptionPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  if (!m_CallGrid.Create(this, none, kCallGridId) || !m_PutGrid.Create(this, none, kPutGridId))
    return -1;
  m_CallGrid.m_LeftJustified = 0;
  // The order is binding: index i gives both the control id kSeriesComboId + i and the entry of
  // kComboDropHeights. m_ProductCombo at index 3 thus gets id 1293 and the height 160.
  CQOCustomizeComboBox* combos[] = {&m_SeriesCombo,  &m_CallCombo,           &m_PutCombo,
                                    &m_ProductCombo, &m_ArbitrageFutureCombo, &m_PriceGapCombo};
  const DWORD comboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS |
                           CQOCustomizeComboBox::kOwnerDrawFixed | CBS_DROPDOWNLIST;
  for (size_t i = 0; i < std::size(combos); ++i) {
    const CRect drop(0, 0, 0, kComboDropHeights[i]);
    if (!combos[i]->Create(comboStyle, drop, this, kSeriesComboId + static_cast<UINT>(i)))
      return -1;
  }
  // Only the series and product selectors stand on the board so far.
  m_CallCombo.ShowWindow(SW_HIDE);
  m_PutCombo.ShowWindow(SW_HIDE);
  m_ArbitrageFutureCombo.ShowWindow(SW_HIDE);
  m_PriceGapCombo.ShowWindow(SW_HIDE);

  m_ToolTip.Create(this, TTS_ALWAYSTIP);
  m_CycleButton.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CHECKBOX | BS_CENTER, none,
                       this, kCycleButtonId);
  m_CycleButton.InitBitmap(kBitmapCycle, 16, 16, 6);
  m_ToolTip.AddTool(&m_CycleButton, LoadText(kTipCycle).c_str());
  for (int i = 0; i < 4; ++i) {
    if (!m_ArrowButtons[i].Create(WS_CHILD | WS_CLIPSIBLINGS, none, this, kFirstArrowId + i))
      return -1;
    // The first two arrows take the right-hand tip, in step with the ids that PointsRight tests.
    m_ToolTip.AddTool(&m_ArrowButtons[i], LoadText(i < 2 ? kTipArrowRight : kTipArrowLeft).c_str());
  }
  m_ToolTip.AddTool(&m_SeriesCombo, LoadText(kLabelByMonth).c_str());
  (void)kBitmapArrows;
  for (int i = 0; i < 4; ++i) {
    DWORD style = WS_CHILD | BS_AUTORADIOBUTTON;
    // WS_GROUP on buttons 0 and 2 makes two independent pairs, 0 with 1 and 2 with 3. Each pair
    // starts with its first button checked.
    if (i % 2 == 0) style |= WS_GROUP;
    m_SpreadRadios[i].Create(LoadText(kRadioTexts[i]).c_str(), style, none, this,
                             kFirstRadioId + i);
    if (i % 2 == 0) m_SpreadRadios[i].SetCheck(BST_CHECKED);
  }
  CColorScheme* colors = GetColors();
  // Without a colour table no scroll bar is created, which is why other methods test its handle
  // before using it. The bar's look is the scheme's style modulo 3, so style 4 gives look 1.
  if (colors) {
    if (!m_ScrollBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_VERT, none, this,
                            kScrollBarId, 1, colors->GetStyle() % 3))
      return -1;
    m_CallGrid.SetColorScheme(colors);
    m_PutGrid.SetColorScheme(colors);
  }
  return 0;
}

// ---- Settings ----

void COptionPaneWnd::SetNeedUpdate() {
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return;
  CPaneWnd::SetNeedUpdate();
  if (CColorScheme* colors = GetColors())
    if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.ColorSetChange(colors->GetStyle() % 3);
  // The pools are initialised only until the first full pass has set m_Ready; later settings
  // changes keep them as they are.
  if (!m_Ready) {
    m_ProductPool->Init("");
    m_CalcPool->Init("");
    m_ContractPool->Init("");
  }
  CStockKey::AddInfoData(kOptionInfoKind);
  // Must come before m_SeriesType and m_Transposed are overwritten below, because it compares
  // their former values with the new settings.
  m_AutoFitWidths = NeedsFittedWidths(*settings, m_SeriesType, m_Transposed);
  // Values outside 1 to 4 are pulled to the nearest end: 0 becomes 1 and 7 becomes 4.
  m_ShowType = std::clamp(settings->m_nShowType, 1, 4);
  m_ShowQuote = settings->m_nShowQuote != 0;
  CreateQuotePanes();
  SetContractWndShowType();
  m_StrikeAscending = settings->m_nPriceSortType == 1;
  m_ShowArbitrage = settings->m_nShowArbitrage > 0 && m_ShowType == 1;
  m_Transposed = settings->GetType() == 2 && settings->m_nFieldType == 2;
  // Reads m_ShowArbitrage, m_ShowType and m_AutoFitWidths, so all three have to be set by now.
  SetFieldList(optioncolumns::AppendArbitrageFields(settings->GetTitleIDs(), m_ShowArbitrage, m_ShowType),
               m_AutoFitWidths, FALSE);
  LoadUnderlyingRelations();
  m_InMenu = false;
  m_ChangedDuringMenu = false;
  settings->SetGridAlign(1);
  if (settings->GetFirstCol() < 0) {
    settings->SetFirstCol(0);
    m_CallFirstCol = 0;
  }
  // Every type other than 2 counts as 1, the series by month.
  m_SeriesType = settings->GetType() == 2 ? 2 : 1;
  m_CycleMode = settings->GetCycleMode();
  m_CycleSec = settings->GetCycleSec();
  m_SortCall = settings->GetCallSort();
  // A transposed board runs unsorted: state 0, column -1 and no sort marks in the grids, whatever
  // the settings hold.
  m_SortState = m_Transposed ? 0 : settings->GetAscending();
  m_SortColumn = m_Transposed ? -1 : settings->GetSortColumn();
  m_CallGrid.SetTransposed(m_Transposed);
  m_PutGrid.SetTransposed(m_Transposed);
  m_CallGrid.SetSortMark(!m_Transposed);
  m_PutGrid.SetSortMark(!m_Transposed);
  InitGrids();
  if (m_ToolTip.GetSafeHwnd())
    m_ToolTip.UpdateTipText(LoadText(m_SeriesType == 1 ? kLabelByMonth : kLabelByStrike).c_str(),
                            &m_SeriesCombo);
  // The spread quotes take the series by month unsorted, strikes ascending.
  RestoreSpreadDefaults();
  // The product selector lists the products of the settings' group.
  m_ProductCombo.ResetContent();
  SelectProductGroup(settings);
  ApplyLook();
  SetupColumns();
  LoadSeparator();
  ReloadSeries(TRUE, TRUE, TRUE, FALSE, FALSE);
  m_Ready = true;
  // The widths again, now that the rows shown are known.
  SetupColumns();
  ApplySpreadView();
  Relayout(FALSE);
  CentreAtTheMoney();
  ShowStoredPair();
  Invalidate(FALSE);
}

int COptionPaneWnd::IsRelatedSymbol(const std::string& symbol, int* pResult) {
  int related = 0;
  // An empty string would be found in every relation text, so it is answered with 0 without a
  // search. The match is a substring search, and pResult may be null.
  if (!symbol.empty())
    for (const auto& [product, text] : m_UnderlyingRelations)
      if (text.find(symbol) != std::string::npos) related = 1;
  if (pResult) *pResult = related;
  return 1;
}

BOOL COptionPaneWnd::PreTranslateMessage(MSG* pMsg) {
  // The tooltip sees the message before the base class, which may consume it.
  if (m_ToolTip.GetSafeHwnd()) m_ToolTip.RelayEvent(pMsg);
  return CPaneWnd::PreTranslateMessage(pMsg);
}

// ---- Timers and the clock ----

BOOL COptionPaneWnd::IsOnActivePage() const {
  auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(const_cast<COptionPaneWnd*>(this)));
  // When the owning frame is not a CMainFrameHost, being visible is enough to count as active.
  return IsWindowVisible() && (!frame || frame->IsInActivePage(const_cast<COptionPaneWnd*>(this)));
}

void COptionPaneWnd::OnTimer(UINT_PTR nIDEvent) {
  // Timers other than the board's own two belong to the base class and run even while the board is
  // hidden or a menu is open.
  if (nIDEvent != kPagingTimer && nIDEvent != kSeriesTimer) {
    CPaneWnd::OnTimer(nIDEvent);
    return;
  }
  if (!IsOnActivePage() || m_InMenu) return;
  m_ChangedDuringMenu = false;
  if (nIDEvent == kPagingTimer) PageRows();
}

BOOL COptionPaneWnd::PageRows() {
  if (m_PagingPaused || !m_Series || m_GridBusy) return FALSE;
  const int rows = GetRowCount();
  // Nothing to page when all rows fit: 12 rows with 12 visible stay put, 13 rows page.
  if (rows <= m_VisibleRows) return FALSE;
  // The rows are leaving the place centring gave them, so a later resize must not centre them
  // again.
  m_AutoCentred = false;
  SetFirstRow(optionseries::NextPageFirstRow(m_Series->firstRow, m_VisibleRows, rows));
  return TRUE;
}

void COptionPaneWnd::OnClockTick() {
  // Cell highlights end on the clock.
  if (m_InMenu) return;
  m_ChangedDuringMenu = false;
  // Highlights wait while a grid is busy or the page view splits a pane; a later tick ends them.
  if (m_GridBusy || GetPageSplitInfo()) return;
  if (m_ShowType == 4)
    ExpireSpreadMarks();
  else if (IsWindowVisible())
    ExpireCellFlashes();
}

// Only the lower bound is enforced here, so -3 becomes 0; callers have to keep the row below the
// end. The steps run from the stored position through subscription and calculation to the redraw,
// so that the grids repaint after the new rows were handled.
void COptionPaneWnd::SetFirstRow(int nRow) {
  if (!m_Series) return;
  m_Series->firstRow = std::max(0, nRow);
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.SetScrollPos(m_Series->firstRow, TRUE);
  StoreScrollPos();
  SubscribeVisibleRows(TRUE);
  CollectRowUnderlyings();
  RunOptionCalc(TRUE, FALSE);
  m_CallGrid.Invalidate(FALSE);
  m_PutGrid.Invalidate(FALSE);
  InvalidateRect(&m_MiddleRect, FALSE);
  RebuildHotAreas();
}

void COptionPaneWnd::StoreScrollPos() {
  COptionModeData* settings = GetOptionModeData();
  // A transposed board leaves the stored position alone. Otherwise the text is the series, a comma
  // and the first row, so row 12 ends it with ",12".
  if (!settings || !m_Series || m_Transposed) return;
  settings->SetScrollPosInfo(SeriesSettingText() + "," + std::to_string(m_Series->firstRow));
}

void COptionPaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Only the board's own bar scrolls the rows.
  // (The window system hands the bar as the CWnd of its handle, cast.)
  if (pScrollBar && reinterpret_cast<CWnd*>(pScrollBar) != static_cast<CWnd*>(&m_ScrollBar)) return;
  if (!m_Series) return;
  m_AtmCentred = true;
  // Cleared before the target is known, so even a scroll message that moves nothing ends the
  // centring on resize.
  m_AutoCentred = false;
  SetFocus();
  optionsort::ScrollInput in;
  in.code = static_cast<int>(nSBCode);
  in.thumb = static_cast<int>(nPos);
  in.position = m_Series->firstRow;
  in.rows = GetRowCount();
  in.visible = m_VisibleRows;
  const int first = optionsort::ScrollTarget(in);
  if (first == m_Series->firstRow) return;
  m_ArbitrageValues.clear();
  SetFirstRow(first);
  // Paints the grids at once instead of waiting for the queue to empty, so the rows keep up with a
  // dragged thumb.
  m_CallGrid.UpdateWindow();
  m_PutGrid.UpdateWindow();
}

BOOL COptionPaneWnd::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
  // A negative code means the turn asks for no scrolling, and the message is reported as not
  // handled. Otherwise the bar's own handle goes along as lParam, which lets the message pass the
  // bar check in OnVScroll.
  const int code = optionsort::WheelScrollCode(zDelta);
  if (code < 0) return FALSE;
  // One page a message, whatever the turn.
  SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(m_ScrollBar.GetSafeHwnd()));
  return TRUE;
}

BOOL COptionPaneWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The spread controls are asked first, then the selectors; the first to answer TRUE ends the
  // search, and the base class gets the rest.
  if (OnSpreadCommand(LOWORD(wParam), HIWORD(wParam))) return TRUE;
  if (OnSelectorCommand(LOWORD(wParam), HIWORD(wParam))) return TRUE;
  return CPaneWnd::OnCommand(wParam, lParam);
}

// ---- Destruction ----

void COptionPaneWnd::FreeGroups() {
  m_Series.reset();
  m_StrikeGroups.clear();
  m_MonthGroups.clear();
}

void COptionPaneWnd::OnDestroy() {
  // With m_Series gone first, paging, scrolling and storing the position return early should a
  // message still arrive during the teardown.
  FreeGroups();
  KillTimer(kPagingTimer);
  // The manager would otherwise keep calling a destroyed window. The flag limits the removal to a
  // board that did register.
  if (m_ClockListening)
    if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->RemoveClockListener(this);
  m_ClockListening = false;
  KillTimer(kSeriesTimer);
  m_CallHotAreas.clear();
  m_PutHotAreas.clear();
  m_MiddleHotAreas.clear();
  m_ProductPool->ClearPoolStockKey();
  m_CalcPool->ClearPoolStockKey();
  // Zero means no quote list is held. Resetting the handle afterwards keeps the list from being
  // removed twice.
  if (m_ContractList) m_ContractPool->RemoveQuoteListWithData(m_ContractList);
  m_ContractList = 0;
  // Child windows still exist while their parent handles its destruction, so the quote panes and
  // the spread grid are taken down here, before the base class finishes.
  DestroyQuotePanes();
  DestroySpreadGrid();
  CPaneWnd::OnDestroy();
}
