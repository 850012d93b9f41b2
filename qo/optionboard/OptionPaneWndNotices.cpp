// The option board's notices: the hub's data notices (1124), the page's symbol (1537), the colour
// scheme (1540) and the reload (1541), and what each redraws.

#include <algorithm>
#include <cstdlib>
#include <strings.h>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "server/MVProxy2/MVProxy.h"
#include "QOVProxy/QOVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/TextUtil.h"

namespace {

using namespace optionlook;

constexpr int kUnderlyingFollowingField = 272;
// The symbol kind that a page hands the board without a reload.
constexpr int kStoreOnlyKind = 24;

// Builds the comma-separated list that the pools' UpdateStocksData is given: "A" and "B" become
// "A,B", and no ids give an empty text.
std::string JoinIds(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
  return text;
}

}  // namespace

// TRUE means the message is answered and *pResult is set; everything else is left to the base
// class and its return value.
BOOL COptionPaneWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == kRowLinkMessage) {
    *pResult = OnRowLink(static_cast<UINT>(wParam));
    return TRUE;
  }
  switch (message) {
    // Data notices are passed on only while IsUpdatePending holds, and the system status is
    // dropped. The message counts as handled in either case.
    case WM_MV_NOTIFY:
      *pResult = IsUpdatePending() && wParam != MVS_SystemStatus
                     ? OnDataNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam))
                     : 0;
      return TRUE;
    case QOM_SYMBOL_TEXT:
      *pResult = OnSetSymbolText(reinterpret_cast<const char*>(wParam));
      return TRUE;
    // The scheme and the reload notices do nothing while IsUpdatePending is false, but are still
    // answered with 0 and do not reach the base class.
    case QOM_COLOR_CHANGED:
      if (IsUpdatePending()) OnSchemeChanged();
      *pResult = 0;
      return TRUE;
    case COptionPaneWnd::kRowMenuMessage:
      *pResult = OnRowMenu(wParam, lParam);
      return TRUE;
    case QOM_RELOAD_DATA:
      if (IsUpdatePending()) OnReloadData();
      *pResult = 0;
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      *pResult = reinterpret_cast<LRESULT>(OnCtlColor(
          CDC::FromHandle(reinterpret_cast<HDC>(wParam)), reinterpret_cast<HWND>(lParam)));
      return TRUE;
    // The setting notice is read here and then goes on to the base class as well, unlike the cases
    // above.
    case QOV_NOTIFY_MESSAGE:
      if (IsUpdatePending() && wParam == QOV_NOTIFY_COMMAND && lParam)
        OnPaneSettingNotice(reinterpret_cast<const void*>(lParam));
      return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
    default:
      return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

namespace {

// Paints before it returns, so the windows in RedrawAll and RedrawGrids change one after the other
// without waiting for the message loop.
void RedrawNow(CWnd& wnd) {
  if (!wnd.GetSafeHwnd()) return;
  wnd.Invalidate(FALSE);
  wnd.UpdateWindow();
}

// Marks the window for a later repaint. A null pointer, a window not yet created and a hidden one
// are passed over, so callers need no tests of their own.
void RedrawIfVisible(CWnd* wnd) {
  if (wnd && wnd->GetSafeHwnd() && wnd->IsWindowVisible()) wnd->Invalidate(FALSE);
}

}  // namespace

// While a menu is open nothing is painted; the flag records that the board has changed in the
// meantime. Otherwise the pane is painted first and its children after it.
void COptionPaneWnd::RedrawAll() {
  if (m_InMenu) {
    m_ChangedDuringMenu = true;
    return;
  }
  RedrawNow(*this);
  RedrawRadioButtons();
  RedrawSelectors();
  RedrawNow(m_CallGrid);
  RedrawNow(m_PutGrid);
  if (m_ShowType == 4 && m_SpreadGrid) RedrawNow(*m_SpreadGrid);
  RedrawQuotePanes();
}

// The lighter form of RedrawAll: of the pane itself it repaints just the row of column titles,
// then the grids. The same rule for an open menu applies.
void COptionPaneWnd::RedrawGrids() {
  if (m_InMenu) {
    m_ChangedDuringMenu = true;
    return;
  }
  if (GetSafeHwnd()) {
    InvalidateRect(&m_GridRect, FALSE);
    UpdateWindow();
  }
  RedrawNow(m_CallGrid);
  RedrawNow(m_PutGrid);
  if (m_ShowType == 4 && m_SpreadGrid) RedrawNow(*m_SpreadGrid);
}

// The call pane belongs to show types 1 and 2, the put pane to 1 and 3. The contract window is
// redrawn whenever quote panes are shown.
void COptionPaneWnd::RedrawQuotePanes() {
  if (!m_ShowQuote || m_ShowType == 4) return;
  if (m_ShowType == 1 || m_ShowType == 2) RedrawIfVisible(m_CallQuotePane);
  if (m_ShowType == 1 || m_ShowType == 3) RedrawIfVisible(m_PutQuotePane);
  RedrawIfVisible(m_ContractWnd);
}

// The series and product selectors are redrawn only while enabled; the others just need to be
// visible.
void COptionPaneWnd::RedrawSelectors() {
  for (CWnd* combo : {static_cast<CWnd*>(&m_SeriesCombo), static_cast<CWnd*>(&m_ProductCombo)})
    if (combo->GetSafeHwnd() && combo->IsWindowEnabled()) RedrawIfVisible(combo);
  for (CWnd* combo :
       {static_cast<CWnd*>(&m_CallCombo), static_cast<CWnd*>(&m_PutCombo),
        static_cast<CWnd*>(&m_ArbitrageFutureCombo), static_cast<CWnd*>(&m_PriceGapCombo)})
    RedrawIfVisible(combo);
  if (m_ShowType == 4) RedrawIfVisible(m_SpreadCombo.get());
}

void COptionPaneWnd::RedrawRadioButtons() {
  for (CButton& radio : m_SpreadRadios) RedrawIfVisible(&radio);
}

// An empty text means that there is no answer: no series, no spot key or no usable price. Series
// type 2 has an answer in the spread view alone. IsTrialMatch takes the empty text as "no".
std::string COptionPaneWnd::NearestStrikeText() const {
  if (!m_Series || (m_SeriesType == 2 && m_ShowType != 4)) return std::string();
  CStockKey* spot = GetSpotKey();
  if (!spot) return std::string();
  std::string text;
  const int32_t value = spot->GetFieldString(FIELD_LAST_PRICE, text);
  char* end = nullptr;
  const double price = std::strtod(text.c_str(), &end);
  // A price counts only if the field has a value and its text begins with a number; "--" or a text
  // from which strtod reads nothing ends the search, instead of looking for the strike nearest to
  // 0.
  if (value == FIELD_NO_VALUE || text.empty() || text == "--" || end == text.c_str())
    return std::string();
  const bool oneSide = m_ShowType == 2 || m_ShowType == 3;
  return optionseries::NearestStrikeText(m_ShowType == 3 ? m_Series->puts : m_Series->calls,
                                         m_SeriesType, price, oneSide);
}

// Finds the row whose label equals the nearest strike and judges by that contract's status alone.
// Only the first matching row is asked; a row without a contract or without a key in the pool
// gives FALSE.
BOOL COptionPaneWnd::IsTrialMatch() const {
  const std::string text = NearestStrikeText();
  if (text.empty()) return FALSE;
  const std::vector<OptionContract*>& rows = m_ShowType == 3 ? m_Series->puts : m_Series->calls;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (optionseries::RowLabel(*rows[r], m_SeriesType) != text) continue;
    // A strike with one side only: the T board asks the contract it has.
    const OptionContract* row = rows[r];
    // Calls and puts share their row numbers, so the put of the same strike stands at the same
    // index. One-sided boards keep to their own side.
    if (row->IsPlaceholder() && m_ShowType != 2 && m_ShowType != 3 && r < m_Series->puts.size())
      row = m_Series->puts[r];
    const CStockKey* key =
        row->IsPlaceholder() ? nullptr : m_ContractPool->GetPoolStockKey(row->symbolId);
    return key && optionseries::IsTrialMatchState(key->GetField(FIELD_STATUS));
  }
  return FALSE;
}

// The notice's rectangle doubles as the state on screen: non-empty means shown. If that agrees
// with the present status nothing happens, which keeps the call at the end of each data notice
// cheap.
void COptionPaneWnd::ReconcileTrialMatchNotice() {
  if (static_cast<bool>(IsTrialMatch()) == !m_NoticeRect.IsRectEmpty()) return;
  // Relayout overwrites the rectangle, so the old one is kept. The repaint has to cover both
  // places, or a notice that has gone would leave its pixels behind.
  const CRect before = m_NoticeRect;
  Relayout(TRUE);
  CRect area;
  area.UnionRect(&before, &m_NoticeRect);
  area.UnionRect(&area, &m_HeaderRect);
  InvalidateRect(&area, FALSE);
  RedrawSelectors();
}

// Draws into the rectangle that Relayout measured. The font comes from the settings with its
// weight changed to bold; if it cannot be made, the text is drawn in the font that the DC already
// holds.
void COptionPaneWnd::DrawTrialMatchNotice(CDC* pDC) {
  COptionModeData* settings = GetOptionModeData();
  if (!pDC || m_NoticeRect.IsRectEmpty() || !settings) return;
  pDC->FillSolidRect(m_NoticeRect, Slot(GetColors(), kSlotBack));
  // A bold copy of the larger text font.
  CFont bold;
  CFontRef* larger = settings->GetLargerFont(kFontText);
  if (!larger) larger = settings->GetFont(kFontText);
  LOGFONT lf{};
  if (larger && larger->GetFont() && larger->GetFont()->GetLogFont(&lf)) {
    lf.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&lf);
  }
  CFont* old = bold.GetSafeHandle() ? pDC->SelectObject(&bold) : nullptr;
  const int mode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Slot(GetColors(), kSlotTrialMatchText));
  CRect rect = m_NoticeRect;
  pDC->DrawText(win::LoadStringText(kTextTrialMatch), &rect,
                DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  pDC->SetBkMode(mode);
  // The bold font is local, so it must leave the DC before it is destroyed at the end of the
  // method.
  if (old) pDC->SelectObject(old);
}

int COptionPaneWnd::GetPageSplitInfo() const {
  CPageViewWnd* view = GetPageViewWnd();
  return view ? view->GetSplitInfo() : 0;
}

// The brush is made on first use and belongs to the pane, as Windows goes on using its handle
// after the method returns. OnSchemeChanged replaces it when the colours change.
HBRUSH COptionPaneWnd::OnCtlColor(CDC* pDC, HWND /*hControl*/) {
  CColorScheme* colors = GetColors();
  if (!m_BackBrush) m_BackBrush = std::make_unique<CBrush>(Slot(colors, kSlotBack));
  if (pDC) {
    pDC->SetBkMode(TRANSPARENT);
    if (colors) pDC->SetTextColor(Slot(colors, kSlotArbitrageText));
  }
  return *m_BackBrush;
}

// A hidden board does not load; it sets m_HiddenDirty, and OnShowWindow asks for the update when
// the board appears. Several changes while hidden thus cost one load.
void COptionPaneWnd::ReloadWhenShown() {
  if (!IsWindowVisible()) {
    m_HiddenDirty = true;
    return;
  }
  RestoreSpreadDefaults();
  ReloadSeries(TRUE, TRUE, TRUE, FALSE, FALSE);
  // Clearing the flag lets the coming data notices centre the new series, since OnDataNotify calls
  // CentreAtTheMoney as long as it is false.
  m_AtmCentred = false;
  ShowStoredPair();
  RedrawAll();
}

void COptionPaneWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  CPaneWnd::OnShowWindow(bShow, nStatus);
  // Until the board is ready the mark stays set, so a showing that comes too early does not lose
  // the reload.
  if (bShow && m_HiddenDirty && m_Ready) {
    m_HiddenDirty = false;
    SetNeedUpdate();
  }
}

// Filters the notice by type, lets the product pool take it, then handles it by kind. The result
// tells whether the board had a use for it. Centring and the trial-match notice are checked
// afterwards, because a new price can move the nearest strike.
LRESULT COptionPaneWnd::OnDataNotify(int nType, const void* pRecord) {
  if (!m_Ready || !pRecord) return 0;
  // The types the board reads; the others may carry a number in place of a record.
  const bool symbolNotice = nType >= MVS_Sunrise && nType <= MVS_SymbolTickListChange;
  if (!symbolNotice && nType != MVS_ExchChange && nType != MVS_ExchSymbolChage &&
      nType != MVS_InfoDataChange && nType != MVS_GropTypeChange && nType != MVS_GroupChange)
    return 0;
  // The product's keys first: the strips and the money are current before the rows.
  BOOL handled = symbolNotice && m_ProductPool->DoMVSDataNotify(nType, pRecord) != 0;
  // The product pool has already taken the notice at this point; only the board's own reaction
  // needs the settings.
  if (!GetOptionModeData()) return 0;
  const CDataNotice notice(nType, pRecord);
  switch (nType) {
    case MVS_ExchChange:
      ReloadWhenShown();
      handled = TRUE;
      break;
    case MVS_ExchSymbolChage: {
      const std::string text = notice.Text();
      // The notice's text is searched for each contract id of the board. One hit is enough, as the
      // reload covers the whole series, so the loop ends there.
      for (const auto& [id, same] : m_ContractSet)
        if (!text.empty() && text.find(id) != std::string::npos) {
          ReloadWhenShown();
          handled = TRUE;
          break;
        }
      break;
    }
    case MVS_InfoDataChange:
      if (notice.Kind() == optionlook::kOptionInfoKind ||
          notice.Kind() == INFO_OPTION_ARBITRAGE_FUTURES) {
        OnProductInfoNotice();
        handled = TRUE;
      } else if (OnCalcInfoNotify(notice.Kind())) {
        handled = TRUE;
      }
      break;
    case MVS_GropTypeChange:
    case MVS_GroupChange:
      OnGroupNotice(pRecord);
      break;
    case MVS_Sunrise:
    case MVS_SymbolChange:
    case MVS_SymbolTick:
    case MVS_SymbolTickListChange: {
      const std::string id = notice.Symbol();
      if (id.empty()) return handled;
      // A symbol of the product or calculation pool is dealt with here and is not looked for among
      // the contracts. Only a product key moves the strips.
      if (m_ProductPool->GetPoolStockKey(id) || m_CalcPool->GetPoolStockKey(id)) {
        handled = TRUE;
        if (m_ProductPool->GetPoolStockKey(id)) OnProductKeyNotice(nType);
        OnArbitrageFutureNotice(id);
      } else if (OnContractNotice(nType, pRecord, id)) {
        handled = TRUE;
      }
      break;
    }
    default:
      break;
  }
  // Tried again with each notice that gets this far until it succeeds, since the price needed for
  // centring may arrive after the series.
  if (!m_AtmCentred) CentreAtTheMoney();
  ReconcileTrialMatchNotice();
  return handled;
}

// Updates one contract's key and, if its row is visible, the computed values and the cells. On a
// split page only MVS_Sunrise notices are taken. A contract outside the visible rows still gets
// its new values; nothing is drawn for it.
BOOL COptionPaneWnd::OnContractNotice(int nType, const void* pRecord, const std::string& id) {
  if (!m_Series || m_Series->firstRow < 0 || (nType != MVS_Sunrise && GetPageSplitInfo()))
    return FALSE;
  CStockKey* key = m_ContractPool->GetPoolStockKey(id);
  if (!key) return FALSE;
  const BOOL changed =
      nType == MVS_Sunrise ? key->UpdateQuote() : key->OnMVSDataNotify(nType, pRecord) != 0;
  if (m_ShowType == 4) {
    if (changed) OnSpreadSymbolNotify(id);
    return changed;
  }
  std::string side;
  // The side comes from the contract's own attribute: "C" in either case is a call, and anything
  // else, a missing attribute included, is looked for among the puts.
  const bool call = key->GetExtAttrField(optionlook::kExtAttrOption, "V4", side) && strcasecmp(side.c_str(), "C") == 0;
  std::vector<OptionContract*>& rows = call ? m_Series->calls : m_Series->puts;
  const int first = m_Series->firstRow;
  // The range ends at the last strike: a first row of 10, 20 visible rows and 25 contracts give
  // rows 10 to 24.
  const int end = std::min(first + m_VisibleRows, static_cast<int>(rows.size()));
  for (int r = first; r < end; ++r) {
    const OptionContract* c = rows[static_cast<size_t>(r)];
    if (c->IsPlaceholder() || strcasecmp(c->symbolId, id.c_str()) != 0) continue;
    // The contract is on view but has no new value: the notice counts as handled, and both
    // calculation and drawing are saved.
    if (!changed) return TRUE;
    // The computed values come before the drawing, so that the row is not painted with the new
    // quote beside old results.
    UpdateCalcRow(*c, key, call, nType, pRecord);
    UpdateArbitrageCells(r, key);
    // The values are already current here; only the drawing is put off, and the flag records it.
    if (m_InMenu || m_GridBusy) {
      m_ChangedDuringMenu = true;
      return TRUE;
    }
    // A visible row's cells are drawn at once: a notice costs one row, not a repaint.
    COptionGridWnd& grid = call ? m_CallGrid : m_PutGrid;
    if (m_Transposed) {
      // The row is a column there.
      grid.Invalidate(FALSE);
      if (call && m_ShowArbitrage) m_PutGrid.Invalidate(FALSE);
      return TRUE;
    }
    // The grid counts from its top: strike 12 with a first row of 10 is its row 2.
    if (grid.IsWindowVisible()) grid.RedrawRow(r - first);
    // With arbitrage shown, a call's change also redraws the put grid's row.
    if (call && m_ShowArbitrage) m_PutGrid.RedrawRow(r - first);
    return TRUE;
  }
  return changed;
}

// Reads the product relations again, refills the selector and reloads the series. A hidden board
// puts all of it off through m_HiddenDirty.
void COptionPaneWnd::OnProductInfoNotice() {
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return;
  if (!IsWindowVisible()) {
    m_HiddenDirty = true;
    return;
  }
  LoadUnderlyingRelations();
  std::string product;
  settings->GetSymbolIDText(product);
  if (product.empty()) return;
  FillProductCombo(product);
  // If filling for the current product has left the selector without entries, the whole product
  // list is rebuilt before the reload.
  if (m_ProductCombo.GetSafeHwnd() && m_ProductCombo.GetCount() == 0) RebuildProductList();
  ReloadWhenShown();
}

// A new spot quote can change the width of its strip, so the strips are laid out again before the
// band is repainted.
void COptionPaneWnd::OnProductKeyNotice(int nType) {
  if (!m_InMenu) {
    LayoutSpotStrip();
    InvalidateRect(&m_HeaderRect, FALSE);
  }
  // Field 272 follows the underlying: its column is drawn again on a symbol notice.
  if (nType != MVS_Sunrise || !m_Series || m_Transposed) return;
  // The field's position in the list is the column's number in both grids. If the user's fields do
  // not include it, there is nothing to draw.
  const auto at = std::find(m_TitleIDs.begin(), m_TitleIDs.end(), kUnderlyingFollowingField);
  if (at == m_TitleIDs.end()) return;
  if (m_InMenu || m_GridBusy) {
    m_ChangedDuringMenu = true;
    return;
  }
  const int column = static_cast<int>(at - m_TitleIDs.begin());
  for (int r = 0; r < m_VisibleRows; ++r) {
    m_CallGrid.RedrawCell(r, column);
    m_PutGrid.RedrawCell(r, column);
  }
}

// Replaces the symbol by the first product whose relation text contains it. The match is on part
// of the text, and on FALSE the symbol keeps its value.
BOOL COptionPaneWnd::FindProductOfSymbol(std::string& symbol) const {
  for (const auto& [product, text] : m_UnderlyingRelations)
    if (!symbol.empty() && text.find(symbol) != std::string::npos) {
      symbol = product;
      return TRUE;
    }
  return FALSE;
}

// Takes a symbol from the page and switches the board to its product. A null text, the symbol
// already held, and one that is neither a product nor related to one change nothing. The result is
// 0 in all cases.
LRESULT COptionPaneWnd::OnSetSymbolText(const char* pszText) {
  COptionModeData* settings = GetOptionModeData();
  if (!pszText || !settings || strcasecmp(pszText, m_SymbolID.c_str()) == 0) return 0;
  std::string symbol = pszText;
  std::string product;
  // A symbol of kind 24 only names the board's product for the next load.
  CStaticKey attrs;
  std::string read;
  attrs.GetFieldString(symbol, SYMQ_KIND, read);
  if (TableKindOfSymbolType(attrs.GetSymbolType()) == kStoreOnlyKind) {
    settings->SetSymbolID(symbol, FALSE, FALSE);
    return 0;
  }
  // A product itself, or the underlying of one.
  if (!COptionModeData::IsOptionUnderlying(symbol, product) && !FindProductOfSymbol(symbol))
    return 0;
  if (!settings->SetSymbolID(symbol, FALSE, FALSE)) return 0;
  // The active item and the chosen month and strike belong to the former product; they are cleared
  // before the reload, so that it does not look for them in the new series.
  settings->SetActiveItem("");
  m_MonthIndex = m_StrikeIndex = -1;
  ReloadWhenShown();
  SetPageModified(1);
  return 0;
}

// The new colour table is fetched first, as the bar, the grids, the brush and the selectors all
// take their colours from it. The repaint comes last.
void COptionPaneWnd::OnSchemeChanged() {
  m_Colors = GetFrameColorTable(this);
  // The bar is given the style's remainder by 3: style 4 gives it 1.
  if (m_Colors && m_ScrollBar.GetSafeHwnd()) m_ScrollBar.ColorSetChange(m_Colors->GetStyle() % 3);
  m_CallGrid.SetColorScheme(m_Colors);
  m_PutGrid.SetColorScheme(m_Colors);
  for (COptionArrowButton& b : m_ArrowButtons)
    if (b.GetSafeHwnd()) b.Invalidate(FALSE);
  m_BackBrush = std::make_unique<CBrush>(Slot(m_Colors, kSlotBack));
  SetComboColours();
  RedrawAll();
}

// Drops the computed results and has both pools update their symbols before the panes, the spread
// rows and the screen are renewed. An empty symbol list sends no request, and a calculator that
// does not exist is passed over.
void COptionPaneWnd::OnReloadData() {
  ClearSpreadCells();
  if (!m_ProductSymbols.empty()) m_ProductPool->UpdateStocksData(1, JoinIds(m_ProductSymbols));
  if (m_CallCalc) m_CallCalc->ResetAll();
  if (m_PutCalc) m_PutCalc->ResetAll();
  if (!m_VisibleSymbols.empty()) m_ContractPool->UpdateStocksData(1, JoinIds(m_VisibleSymbols));
  ReloadQuotePanes();
  RefreshSpreadRows(TRUE);
  RedrawAll();
}
