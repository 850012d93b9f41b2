// The option board's columns (the field lists, the titles and widths of both grids, the
// transposed layout's columns), its computed arbitrage fields with their flash, the option
// calculation tables of the two sides, and the board's activation.

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <ctime>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/marketdata/DataNotice.h"
#include "server/MVProxy2/MVProxy.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/QovCommands.h"
#include "qo/document/qoDoc.h"
#include "qo/pane/PaneFrame.h"
#include "qo/optionboard/OptionBoardColumns.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionCalcTable.h"
#include "qo/optionboard/OptCallPutContractWnd.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/services/SysParam.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "win/Dc.h"

namespace {

using optioncolumns::kMissing;
// The option products' group type (the settings' own).
constexpr int16_t kOptionGroupType = 5;
// The login state a settings notice of kind 18 carries.
constexpr int kLoggedOut = 0;
// A state that is neither constant, 1 for example, leaves the board's clock listening as it was.
constexpr int kLoggedIn = 2;

// A null key reads as kMissing, so the callers can pass on a pool lookup without testing it first.
// Both the raw value and the text the key fills in go to PriceOf, which makes the price from them.
double ReadPrice(CStockKey* key, int field) {
  if (!key) return kMissing;
  std::string text;
  const int32_t value = key->GetFieldString(field, text);
  return optioncolumns::PriceOf(value, text);
}

// The put row's flash state of a column (its slots are the row's per-field arrays).
optioncolumns::FlashCell FlashOf(OptionContract& row, int column) {
  // The cell holds pointers into the row, so what is noted or ticked through it lands in the row
  // itself. The column indexes the arrays directly: callers must have checked that it lies from 0
  // to below kFieldSlots.
  return {&row.values[column], &row.flashes[column], &row.states[column]};
}

}  // namespace

// ---- Field lists and columns ----

void COptionPaneWnd::SetFieldList(const std::vector<int>& fields, BOOL bAutoFit,
                                  BOOL bResetScroll) {
  // A sort on a field the new list lacks ends (the settings keep theirs).
  if (m_SortState && std::find(fields.begin(), fields.end(), m_SortColumn) == fields.end()) {
    // State 0 together with column -1 stands for no sort. Sorting by field 7 and then setting a
    // list without 7 ends here; a list that still holds 7 keeps the sort, wherever the field now
    // stands.
    m_SortState = 0;
    m_SortColumn = -1;
  }
  // The two lists serve different readers. The calculation tables are filled from m_TitleIDs,
  // while the arbitrage loops walk m_ShownTitleIDs, where the ids from kFirstArbitrageField up are
  // the computed fields. An index into one list is therefore not in general an index into the
  // other.
  const optioncolumns::FieldLists lists = optioncolumns::SplitFieldList(fields);
  m_TitleIDs = lists.quote;
  m_ShownTitleIDs = lists.shown;
  // A new field list lays the grids out from the left again.
  if (COptionModeData* settings = GetOptionModeData()) settings->SetGridAlign(1);
  // Outside show type 4 the pointer stays null even if a spread grid exists, and the steps below
  // skip it.
  COptionSpreadGridWnd* spread = m_ShowType == 4 ? m_SpreadGrid.get() : nullptr;
  for (COptionGridWnd* grid : {&m_CallGrid, &m_PutGrid, static_cast<COptionGridWnd*>(spread)})
    if (grid) grid->SetLayoutMode(1);
  if (bResetScroll) {
    SetCallFirstColumn(0);
    m_CallGrid.ResetColumnScroll();
    m_PutGrid.ResetColumnScroll();
    if (spread) spread->ResetColumnScroll();
  }
  // Here the choice is only recorded, on the pane and on both grids. The columns themselves are
  // laid out by RebuildColumns or BuildColumns, which read m_AutoFitWidths and the two lists set
  // above.
  m_AutoFitWidths = bAutoFit;
  m_CallGrid.SetUseFitWidths(bAutoFit ? 1 : 0);
  m_PutGrid.SetUseFitWidths(bAutoFit ? 1 : 0);
}

// The row counts of both sides go in beside the field counts because a column of the transposed
// layout is a contract, not a field. Without a series the row counts keep their defaults and
// hasSeries tells the counting so.
int COptionPaneWnd::ColumnCount() const {
  optioncolumns::CountInputs in;
  in.hasSeries = m_Series != nullptr;
  in.transposed = m_Transposed;
  in.showType = m_ShowType;
  in.shownCount = static_cast<int>(m_ShownTitleIDs.size());
  in.quoteCount = static_cast<int>(m_TitleIDs.size());
  if (m_Series) {
    in.callRows = static_cast<int>(m_Series->calls.size());
    in.putRows = static_cast<int>(m_Series->puts.size());
  }
  return optioncolumns::ColumnCount(in);
}

// The counts of both sides are renewed first, whichever layout follows. Show type 4 then sets the
// spread grid's widths, and the other types lay out the call and put grids.
void COptionPaneWnd::RebuildColumns() {
  COptionModeData* settings = GetOptionModeData();
  optioncolumns::CountInputs in;
  in.transposed = m_Transposed;
  in.showType = m_ShowType;
  in.settingsCount = settings ? static_cast<int>(settings->GetTitleIDs().size()) : 0;
  in.shownCount = static_cast<int>(m_ShownTitleIDs.size());
  in.quoteCount = static_cast<int>(m_TitleIDs.size());
  if (m_Series) {
    in.callRows = static_cast<int>(m_Series->calls.size());
    in.putRows = static_cast<int>(m_Series->puts.size());
  }
  const optioncolumns::ColumnCounts counts = optioncolumns::CountColumns(in);
  m_CallColCount = counts.call;
  m_PutColCount = counts.put;
  if (m_ShowType == 4)
    SetSpreadColumnWidths();
  else
    BuildColumns();
}

// The width is that of the sample in the text font plus 0.8 of a full-width character as margin.
// With a 20 pixel character and a 50 pixel sample it is 16 + 50 = 66; a fraction is cut off by the
// cast. Transposed, the sample is ignored and seven digits are measured instead.
int COptionPaneWnd::MeasureValueWidth(CDC* pDC, const std::string& sample) {
  COptionModeData* settings = GetOptionModeData();
  CFontRef* text = settings ? settings->GetFont(optionlook::kFontText) : nullptr;
  CFont* old = text && text->GetFont() ? pDC->SelectObject(text->GetFont()) : nullptr;
  const int width = static_cast<int>(0.8 * pDC->GetTextExtent("國").cx +
                                     pDC->GetTextExtent(m_Transposed ? "9999999" : sample).cx);
  // The font belongs to the settings, so the caller's context gets its former one back. A null old
  // font means that none was selected above.
  if (old) pDC->SelectObject(old);
  return width;
}

// The height is that of a "0" in the digit font. Without settings or font the result is 0, which
// the callers take as a sign to leave the grids' row height alone.
int COptionPaneWnd::RowHeight() {
  COptionModeData* settings = GetOptionModeData();
  CFontRef* digit = settings ? settings->GetFont(optionlook::kFontDigit) : nullptr;
  if (!digit) return 0;
  CClientDC dc(this);
  CSize size;
  digit->MeasureText(size, &dc, "0");
  return size.cy;
}

void COptionPaneWnd::BuildColumns() {
  // Before the grid's window exists there is nothing to lay out.
  if (!m_CallGrid.GetSafeHwnd()) return;
  COptionModeData* settings = GetOptionModeData();
  // The empty list stands in for both sides' stored widths when there are no settings.
  const std::vector<int> noWidths;
  const std::vector<int>& storedCall = settings ? settings->GetCallGridColWidth() : noWidths;
  const std::vector<int>& storedPut = settings ? settings->GetPutGridColWidth() : noWidths;
  CClientDC dc(this);
  m_ColumnTitles.clear();
  if (!m_Transposed) {
    optioncolumns::PlanInputs in;
    in.shown = &m_ShownTitleIDs;
    in.showType = m_ShowType;
    in.autoFit = m_AutoFitWidths != FALSE;
    in.title = [this](int field) { return FieldTitle(field); };
    // A column is as wide as the wider of its title and its values. The function captures the
    // local device context by reference, and the plan's inputs point at local lists too, so the
    // plan has to be made within this scope.
    in.measure = [this, &dc](int field) {
      return static_cast<unsigned>(
          std::max(MeasureTitleWidth(&dc, field), MeasureColumnWidth(&dc, field)));
    };
    in.storedCall = &storedCall;
    in.storedPut = &storedPut;
    const optioncolumns::ColumnPlan plan = optioncolumns::PlanColumns(in);
    m_ColumnTitles = plan.titles;
    m_CallGrid.SetColumns(plan.callTitles, plan.callMeasured, plan.callUse);
    m_PutGrid.SetColumns(plan.putTitles, plan.putMeasured, plan.putUse);
  } else {
    // Contracts run across: each column is a series row, as wide as its label or the widest
    // value of the fields, whichever is wider.
    int widest = 0;
    // Every contract column gets the same minimum width, since each one shows all the fields below
    // one another. Outside show type 1 the measuring ends at the first arbitrage field.
    for (int field : m_ShownTitleIDs) {
      if (field >= kFirstArbitrageField && m_ShowType != 1) break;
      widest = std::max(widest, MeasureColumnWidth(&dc, field));
    }
    // The fields' titles label the rows (the middle column).
    for (int field : m_ShownTitleIDs)
      if (field < kFirstArbitrageField || m_ShowType == 1) m_ColumnTitles.push_back(FieldTitle(field));
    std::vector<std::string> titles;
    std::vector<unsigned> measured;
    const int count = ColumnCount();
    for (int i = 0; i < count && m_Series; ++i) {
      // Show type 3 takes its columns from the puts, the other types from the calls. The size
      // check that follows guards against a column count larger than the chosen side.
      const std::vector<OptionContract*>& side = m_ShowType == 3 ? m_Series->puts : m_Series->calls;
      if (i >= static_cast<int>(side.size())) break;
      const OptionContract* row = side[static_cast<size_t>(i)];
      // With one side on show a row without a contract gets no column. In the other types it keeps
      // its place, so that a call and a put of the same series row stay in the same column.
      if ((m_ShowType == 2 || m_ShowType == 3) && row->IsPlaceholder()) continue;
      const std::string label = GetMiddleText(i);
      titles.push_back(label);
      // With values of at most 60 pixels and a label of 72 the column measures 72; with a label of
      // 50 it measures 60.
      measured.push_back(static_cast<unsigned>(std::max(widest, MeasureValueWidth(&dc, label))));
    }
    const bool fit = m_AutoFitWidths != FALSE;
    // Titles and measured widths are shared by the two grids; just the stored widths differ, so
    // each side can keep its own.
    m_CallGrid.SetColumns(titles, measured, optioncolumns::WidthsToUse(measured, &storedCall, fit));
    m_PutGrid.SetColumns(titles, measured, optioncolumns::WidthsToUse(measured, &storedPut, fit));
  }
  if (const int height = RowHeight(); height > 0) {
    m_CallGrid.SetRowHeightFixed(height);
    m_PutGrid.SetRowHeightFixed(height);
  }
  PlaceArrowButtons();
  SaveColumnWidths();
}

void COptionPaneWnd::InitGrids() {
  COptionModeData* settings = GetOptionModeData();
  // The call side's columns end at its right edge, the put side's start at its left.
  m_CallGrid.m_LeftJustified = 0;
  // The justification is set before the scroll reset and the layout that follow.
  m_PutGrid.m_LeftJustified = 1;
  m_CallGrid.ResetColumnScroll();
  m_PutGrid.ResetColumnScroll();
  // No scroll reset is asked for because both grids were reset just above. The stored first column
  // is applied in the loop below, after this call.
  SetFieldList(m_ShownTitleIDs, m_AutoFitWidths, FALSE);
  const int updateBack = GetSysParam() ? GetSysParam()->GetShowDataUpdateBkClr() : 0;
  const int height = RowHeight();
  for (COptionGridWnd* grid : {&m_CallGrid, &m_PutGrid}) {
    grid->SetUpdateBackColor(updateBack);
    // Sort marks belong to field columns. Transposed, a column is a contract and carries none.
    grid->SetSortMark(!m_Transposed);
    grid->SetTransposed(m_Transposed);
    if (settings) {
      grid->SetLayoutMode(settings->GetGridAlign());
      // A negative stored column counts as the first one.
      grid->SetScrollColumn(std::max(0, settings->GetFirstCol()));
    }
    if (height > 0) grid->SetRowHeightFixed(height);
  }
  if (m_ShowType == 4 && m_SpreadGrid) {
    m_SpreadGrid->SetUpdateBackColor(updateBack);
    SetupSpreadColumns();
    m_SpreadGrid->m_LeftJustified = 1;
    m_SpreadGrid->ResetColumnScroll();
  }
}

void COptionPaneWnd::ApplyLook() {
  SetComboColours();
  SetComboFonts();
  SetSpreadControlFont();
  FillSwitchCombos();
  FillPriceGapCombo();
}

// ---- Arbitrage fields ----

CStockKey* COptionPaneWnd::ArbitrageFuture() const {
  // The chosen future's contract of the series month; where the market lists no such contract,
  // the chosen future itself (its near month).
  CStockKey* month = GetArbitrageFutureKey();
  // The related key may be null as well, so callers have to test the result before using it.
  return month && month->IsSetup() ? month : GetRelatedKey();
}

// The synthetic price needs the option pair's quotes and the strike alone, so the future's quotes
// are left at their defaults. A missing call or put leaves haveCallPut false and the four prices
// unread, and a strike of 0 or less is passed as kMissing.
double COptionPaneWnd::SyntheticPrice(int nField, CStockKey* pCall, CStockKey* pPut,
                                      double strike) {
  optioncolumns::ArbitrageQuotes q;
  q.trialMatch = IsTrialMatch() != FALSE;
  q.haveCallPut = pCall && pPut;
  q.strike = strike > 0 ? strike : kMissing;
  if (q.haveCallPut) {
    q.callBid = ReadPrice(pCall, FIELD_BEST_BID);
    q.callAsk = ReadPrice(pCall, FIELD_BEST_ASK);
    q.putBid = ReadPrice(pPut, FIELD_BEST_BID);
    q.putAsk = ReadPrice(pPut, FIELD_BEST_ASK);
  }
  return optioncolumns::SyntheticPrice(nField, q);
}

// Reads the best quotes of the row's call, put and future, has ArbitrageValue work out the field,
// and stores the result under contract index and field id. The row's flash slot is noted as well
// when nColumn has one; a column outside the slots still gets its value, but no flash. TRUE means
// that the computation ran, and the value itself may still be kMissing.
BOOL COptionPaneWnd::ComputeArbitrageField(int nRow, int nField, int nColumn, BOOL bFlash) {
  if (!m_Series || nRow < 0 || nRow >= static_cast<int>(m_Series->calls.size()) ||
      nRow >= static_cast<int>(m_Series->puts.size()))
    return FALSE;
  OptionContract* call = m_Series->calls[static_cast<size_t>(nRow)];
  OptionContract* put = m_Series->puts[static_cast<size_t>(nRow)];
  // The grids find a row's values by its put's contract index.
  const int key = put->IsPlaceholder() ? call->index : put->index;
  CStockKey* future = ArbitrageFuture();
  if (!future) {
    // An explicit kMissing replaces an earlier figure, which would otherwise stay on show after
    // the future is gone.
    m_ArbitrageValues[{key, nField}] = kMissing;
    return FALSE;
  }
  CStockKey* callKey =
      call->IsPlaceholder() ? nullptr : m_ContractPool->GetPoolStockKey(call->symbolId);
  CStockKey* putKey =
      put->IsPlaceholder() ? nullptr : m_ContractPool->GetPoolStockKey(put->symbolId);
  // With one leg absent no entry is written. GetArbitrageValue reads an absent entry as kMissing.
  if (!callKey || !putKey) return FALSE;
  optioncolumns::ArbitrageQuotes q;
  q.trialMatch = IsTrialMatch() != FALSE;
  q.haveCallPut = q.haveFuture = true;
  const double strike = std::atof(call->attr.strike);
  // Text that holds no number is read by atof as 0 and so ends up as kMissing too.
  q.strike = strike > 0 ? strike : kMissing;
  q.callBid = ReadPrice(callKey, FIELD_BEST_BID);
  q.callAsk = ReadPrice(callKey, FIELD_BEST_ASK);
  q.putBid = ReadPrice(putKey, FIELD_BEST_BID);
  q.putAsk = ReadPrice(putKey, FIELD_BEST_ASK);
  q.futureBid = ReadPrice(future, FIELD_BEST_BID);
  q.futureAsk = ReadPrice(future, FIELD_BEST_ASK);
  const double value = optioncolumns::ArbitrageValue(nField, q);
  m_ArbitrageValues[{key, nField}] = value;
  if (nColumn >= 0 && nColumn < OptionContract::kFieldSlots)
    optioncolumns::NoteValue(FlashOf(*put, nColumn), value, bFlash != FALSE);
  return TRUE;
}

// nRow is the contract index under which ComputeArbitrageField stored the value, not a position in
// the series. The result is scaled by 1000, so a stored 12.5 returns 12500. kMissing is tested
// first, because a scaled marker would no longer be recognised.
double COptionPaneWnd::GetArbitrageValue(int nRow, int nField) {
  const auto it = m_ArbitrageValues.find({nRow, nField});
  if (it == m_ArbitrageValues.end() || it->second == kMissing) return kMissing;
  return it->second * 1000;
}

// Recomputes the computed fields of one row after a quote change and redraws just the cells whose
// value moved. pKey is merely tested for null; the quotes are read again through the row's own
// keys.
BOOL COptionPaneWnd::UpdateArbitrageCells(int nRow, CStockKey* pKey) {
  if (!m_ShowArbitrage || !pKey || !m_Series || nRow < 0 ||
      nRow >= static_cast<int>(m_Series->puts.size()) ||
      m_Series->puts[static_cast<size_t>(nRow)]->IsPlaceholder())
    return FALSE;
  OptionContract* put = m_Series->puts[static_cast<size_t>(nRow)];
  BOOL result = FALSE;
  for (size_t c = 0; c < m_ShownTitleIDs.size(); ++c) {
    const int field = m_ShownTitleIDs[c];
    if (field < kFirstArbitrageField) continue;
    const int column = static_cast<int>(c);
    // The slot is read before the computation, since that may overwrite it. A column beyond the
    // slots has no former value to compare with and does not count as changed.
    const double before = column < OptionContract::kFieldSlots ? put->values[column] : 0;
    result = ComputeArbitrageField(nRow, field, column, TRUE);
    const bool changed = column < OptionContract::kFieldSlots && put->values[column] != before;
    // While a menu is open or the grid is busy, the new value is kept but not drawn.
    // m_ChangedDuringMenu records that a redraw is owed.
    if (!changed || m_InMenu || m_GridBusy) {
      if (changed) m_ChangedDuringMenu = true;
      continue;
    }
    // Transposed, fields are the grid's rows: field 5 with first visible row 2 is drawn in row 3,
    // and the series row is the column. Otherwise series row 14 with firstRow 10 is drawn in row
    // 4.
    if (m_Transposed)
      m_PutGrid.RedrawCell(column - GetFirstVisibleRow(), nRow);
    else
      m_PutGrid.RedrawCell(nRow - m_Series->firstRow, column);
  }
  return result;
}

void COptionPaneWnd::RecomputeArbitrage(BOOL bVisibleOnly) {
  // The whole map is emptied, not just the visible part. After a visible-only run the rows out of
  // sight have no value until they are computed, and where the fields are not on show the map
  // stays empty.
  m_ArbitrageValues.clear();
  if (!m_ShowArbitrage || m_ShowType != 1 || !m_Series) return;
  // Transposed, every row of the series stands across.
  if (m_Transposed) bVisibleOnly = FALSE;
  const int calls = static_cast<int>(m_Series->calls.size());
  const int first = bVisibleOnly ? std::max(0, m_Series->firstRow) : 0;
  // With firstRow 10, 20 visible rows and 25 calls, the end is min(25, 30) = 25, so rows 10 to 24
  // are computed.
  const int end = bVisibleOnly ? std::min(calls, first + m_VisibleRows) : calls;
  for (int r = first; r < end; ++r)
    for (size_t c = 0; c < m_ShownTitleIDs.size(); ++c)
      if (m_ShownTitleIDs[c] >= kFirstArbitrageField)
        ComputeArbitrageField(r, m_ShownTitleIDs[c], static_cast<int>(c), TRUE);
}

// The order matters: rows are subscribed and their underlyings collected before the calculation,
// and the grids are painted last. UpdateWindow paints at once, so an earlier call would show the
// emptied values.
void COptionPaneWnd::RefreshArbitrageColumns() {
  m_ArbitrageValues.clear();
  SubscribeVisibleRows(TRUE);
  CollectRowUnderlyings();
  RunOptionCalc(TRUE, FALSE);
  RecomputeArbitrage(TRUE);
  m_CallGrid.Invalidate(FALSE);
  m_PutGrid.Invalidate(FALSE);
  m_CallGrid.UpdateWindow();
  m_PutGrid.UpdateWindow();
}

// ---- Calculation tables ----

void COptionPaneWnd::ComputeInnerTimeValues(const OptionContract& contract,
                                            std::pair<int32_t, int32_t>& values,
                                            std::pair<std::string, std::string>& texts) {
  // Both outputs are reset before the first early return, so a caller can use them whichever way
  // the method ends.
  values = {FIELD_NO_VALUE, FIELD_NO_VALUE};
  texts = {std::string(), std::string()};
  // Without an inner or time value field on the board, the pool lookups are spared.
  if (!optioncalc::HasInnerTimeField(m_TitleIDs)) return;
  CStockKey* key = m_ContractPool->GetPoolStockKey(contract.symbolId);
  // The contract's key comes from the contract pool, its underlying's from the calculation pool.
  CStockKey* spot =
      contract.underlyingId.empty() ? nullptr : m_CalcPool->GetPoolStockKey(contract.underlyingId);
  if (!key || !spot) return;
  double underlying = ReadPrice(spot, FIELD_LAST_PRICE);
  // An underlying without a last price is valued at its reference price.
  if (underlying == kMissing) underlying = ReadPrice(spot, FIELD_REF_PRICE);
  const optioncalc::InnerTime figures =
      optioncalc::InnerTimeValues(contract.attr.isCall, underlying, std::atof(contract.attr.strike),
                                  ReadPrice(key, FIELD_LAST_PRICE), key->GetDecimalPt());
  values = {figures.inner, figures.time};
  texts = {figures.innerText, figures.timeText};
}

// Fills the calculation tables of the sides on show: calls alone for show type 2, puts alone for
// type 3, otherwise both. The result is TRUE once at least one side had rows to fill. Transposed,
// bVisibleOnly is overridden, as the contracts do not follow the vertical scroll.
BOOL COptionPaneWnd::RunOptionCalc(BOOL bVisibleOnly, BOOL bRebuild) {
  if (!m_Series) return FALSE;
  const optioncalc::SideRows sides =
      optioncalc::CollectCalcRows(*m_Series, m_VisibleRows, bVisibleOnly && !m_Transposed, m_ShowType);
  BOOL filled = FALSE;
  auto fill = [&](std::unique_ptr<CQuoteFieldTable>& table, const optioncalc::CalcRows& rows,
                  const std::vector<OptionContract*>& side) {
    // The table is created even when there are no rows, so UpdateCalcRow and ExpireCellFlashes
    // find one after the first run. A rebuild drops the old table with its marks.
    if (bRebuild || !table) table = std::make_unique<CQuoteFieldTable>(nullptr);
    if (rows.ids.empty()) return;
    std::vector<QuoteValuePair> values;
    std::vector<QuoteTextPair> texts;
    if (optioncalc::HasInnerTimeField(m_TitleIDs))
      for (int r : rows.rows) {
        // Both lists get one entry for each collected row, in the order of the rows. Without such
        // a field on the board they stay empty.
        values.emplace_back();
        texts.emplace_back();
        ComputeInnerTimeValues(*side[static_cast<size_t>(r)], values.back(), texts.back());
      }
    table->FillFromSymbols(m_ContractPool.get(), m_CalcPool.get(), rows.ids, m_TitleIDs, rows.keys,
                           values, texts, bRebuild != FALSE, kMissing);
    filled = TRUE;
  };
  if (m_ShowType != 3) fill(m_CallCalc, sides.calls, m_Series->calls);
  if (m_ShowType != 2) fill(m_PutCalc, sides.puts, m_Series->puts);
  return filled;
}

void COptionPaneWnd::ExpireCellFlashes() {
  if (!m_Series) return;
  const int first = std::max(0, m_Series->firstRow);
  // A calculated cell's change mark lasts a clock tick.
  CFrameMgrHost* mgr = GetFrameMgrHost();
  // The server's clock is preferred; the local time is used only when there is no frame manager.
  const std::time_t now = mgr ? mgr->GetServerClockTime(FALSE) : std::time(nullptr);
  auto expire = [&](CQuoteFieldTable* table, const std::vector<OptionContract*>& rows,
                    COptionGridWnd& grid) {
    if (!table) return;
    const int end = std::min(static_cast<int>(rows.size()), first + m_VisibleRows);
    for (int r = first; r < end; ++r) {
      const OptionContract* c = rows[static_cast<size_t>(r)];
      // A placeholder has no contract, and a contract not yet calculated has no table row. Both
      // are skipped.
      CQuoteFieldRow* row = c->IsPlaceholder() ? nullptr : table->FindRow(c->index);
      if (!row) continue;
      for (CQuoteFieldValue& cell : row->GetCells()) {
        // A cell marked at time 100 keeps its mark while the clock reads 100 and loses it once the
        // clock reads 101.
        if (!cell.m_nChangeMark || cell.m_tTime >= now) continue;
        cell.m_nChangeMark = 0;
        // The grid column is the field's position in the list, which has to be searched because a
        // cell knows only its field id.
        const auto at = std::find(m_TitleIDs.begin(), m_TitleIDs.end(), cell.m_nFieldID);
        if (at != m_TitleIDs.end() && !m_Transposed)
          grid.RedrawCell(r - first, static_cast<int>(at - m_TitleIDs.begin()));
      }
    }
  };
  expire(m_CallCalc.get(), m_Series->calls, m_CallGrid);
  expire(m_PutCalc.get(), m_Series->puts, m_PutGrid);
  if (!m_ShowArbitrage) return;
  // The computed cells stay lit for two ticks.
  int firstColumn = 0;
  int lastColumn = static_cast<int>(m_ShownTitleIDs.size()) - 1;
  if (!m_Transposed) {
    // The range is narrowed to the put grid's columns on screen, so each tick costs no more than
    // the visible cells.
    firstColumn = std::max(0, m_PutGrid.GetFirstVisibleColumn(nullptr));
    lastColumn = std::min(lastColumn, m_PutGrid.GetLastVisibleColumnShown(nullptr));
  }
  // Transposed, the series rows run across and the fields down from the first one shown.
  const int rowCount = static_cast<int>(m_Series->puts.size());
  const int firstRow = m_Transposed ? 0 : first;
  const int end = m_Transposed ? rowCount : std::min(rowCount, first + m_VisibleRows);
  for (int r = firstRow; r < end; ++r) {
    OptionContract* put = m_Series->puts[static_cast<size_t>(r)];
    if (put->IsPlaceholder()) continue;
    for (int c = firstColumn; c <= lastColumn && c < OptionContract::kFieldSlots; ++c) {
      if (m_ShownTitleIDs[static_cast<size_t>(c)] < kFirstArbitrageField) continue;
      // TickFlash moves the flash on in the row's own slot. The cell is redrawn only when it
      // reports true.
      if (!optioncolumns::TickFlash(FlashOf(*put, c))) continue;
      if (m_Transposed)
        m_PutGrid.RedrawCell(c - first, r);
      else
        m_PutGrid.RedrawCell(r - first, c);
    }
  }
}

// ---- Activation ----

void COptionPaneWnd::OnShowStateChanged(int bHidden) {
  CPaneWnd::OnShowStateChanged(bHidden);
  // A show notice that comes before the pane is ready reaches the base class alone.
  if (m_Ready) SetActive(bHidden == 0);
}

// Deactivating releases the quote subscriptions. Activating takes one of two ways: a pane marked
// as changed while hidden asks for an update, any other reloads its contracts, subscribes,
// calculates and redraws at once. The quote panes and the contract window follow in each case.
void COptionPaneWnd::SetActive(BOOL bActive) {
  if (!bActive) {
    m_ProductPool->ClearPoolStockKey();
    m_CalcPool->ClearPoolStockKey();
    // An emptied list is dropped by the pool: the next subscription makes a new one.
    if (m_ContractList)
      m_ContractPool->UpdateQuoteListWithData(m_ContractList, std::string(), true, false);
    // The id is no longer valid after the list is dropped. Zero also keeps a second deactivation
    // from dropping it again.
    m_ContractList = 0;
  } else if (m_HiddenDirty) {
    // The mark is set by OnGroupNotice when a notice finds the window hidden.
    m_HiddenDirty = false;
    SetNeedUpdate();
  } else {
    SelectProductGroup(GetOptionModeData());
    std::vector<std::string> scratch;
    LoadContractList(scratch, TRUE, TRUE);
    SubscribeVisibleRows(TRUE);
    CollectRowUnderlyings();
    RunOptionCalc(TRUE, FALSE);
    RecomputeArbitrage(TRUE);
    RedrawAll();
  }
  // The panes expect a hidden flag, the reverse of bActive. The cast passes over null pointers and
  // windows that are not panes.
  for (CWnd* pane : {m_CallQuotePane, m_PutQuotePane})
    if (auto* quotes = dynamic_cast<CPaneWnd*>(pane); quotes && quotes->GetSafeHwnd())
      quotes->OnShowStateChanged(bActive ? 0 : 1);
  if (m_ContractWnd && m_ContractWnd->GetSafeHwnd()) m_ContractWnd->SetPoolActive(bActive != FALSE);
}

// ---- Notices ----

void COptionPaneWnd::OnArbitrageFutureNotice(const std::string& id) {
  CStockKey* future = ArbitrageFuture();
  if (!future || !m_Series || !m_ShowArbitrage) return;
  std::string futureId;
  future->GetID(futureId);
  // The notice concerns the board when the ids agree, or when the product pool resolves the
  // notice's id to the very same key object under another id.
  if (futureId != id && m_ProductPool->GetPoolStockKey(id) != future) return;
  const int first = std::max(0, m_Series->firstRow);
  const int end = std::min(static_cast<int>(m_Series->puts.size()), first + m_VisibleRows);
  // Only rows on screen are recomputed here, and UpdateArbitrageCells skips placeholders itself.
  for (int r = first; r < end; ++r) UpdateArbitrageCells(r, future);
}

// Brings one contract's table row up to date after a notice. Until RunOptionCalc has created the
// side's table there is nothing to update.
void COptionPaneWnd::UpdateCalcRow(const OptionContract& contract, CStockKey* pKey, bool bCall,
                                   int nType, const void* pRecord) {
  CQuoteFieldTable* table = bCall ? m_CallCalc.get() : m_PutCalc.get();
  if (!table || !pKey || contract.IsPlaceholder()) return;
  std::pair<int32_t, int32_t> values;
  std::pair<std::string, std::string> texts;
  ComputeInnerTimeValues(contract, values, texts);
  CStockKey* underlying =
      contract.underlyingId.empty() ? nullptr : m_CalcPool->GetPoolStockKey(contract.underlyingId);
  const CDataNotice notice(nType, pRecord);
  // The price counts as changed only for a symbol tick that carries the last price; other notices
  // refresh the row without that sign.
  const bool priceChanged = nType == MVS_SymbolTick && notice.Carries(FIELD_LAST_PRICE);
  table->UpdateRowC(pKey, underlying, nullptr, contract.index, nullptr, &values, &texts, kMissing,
                    priceChanged, 0);
}

CStockKey* COptionPaneWnd::GetStockKeyForTest(const std::string& id) const {
  return m_ContractPool->GetPoolStockKey(id);
}

void COptionPaneWnd::OnGroupNotice(const void* pRecord) {
  // Only the option products' groups concern the board.
  int16_t groupType = 0;
  // The record arrives as an untyped pointer that begins with the group type. Copying the two
  // bytes avoids relying on its alignment.
  std::memcpy(&groupType, pRecord, sizeof groupType);
  if (groupType != kOptionGroupType) return;
  if (!IsWindowVisible()) {
    // The reload is put off until the pane is shown: SetActive finds this mark and asks for an
    // update.
    m_HiddenDirty = true;
    return;
  }
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return;
  LoadUnderlyingRelations();
  std::string symbol;
  settings->GetSymbolID(symbol);
  if (symbol.empty()) return;
  std::string product;
  // A product that is still one keeps its months and strikes; another is loaded afresh.
  RestoreSpreadDefaults();
  const BOOL still = COptionModeData::IsOptionUnderlying(symbol, product);
  // For a symbol that is still an option underlying and has a series loaded, the third argument is
  // FALSE and the fourth TRUE. With no series loaded the third becomes TRUE, even though the
  // product is still valid.
  ReloadSeries(TRUE, TRUE, !still || !m_Series, still, FALSE);
  SelectProductGroup(settings);
  SendPairToQuotePanes(TRUE, TRUE);
  RedrawAll();
}

void COptionPaneWnd::OnPaneSettingNotice(const void* pRecord) {
  const auto* record = static_cast<const QOV_NOTIFY_CMD*>(pRecord);
  switch (record->nCommand) {
    case QOV_CMD_LOGIN_STATE: {
      // Logged out the board leaves the server's clock; logged in it follows it again.
      const int state = std::atoi(record->szText);
      // The state comes as text: "2" is a login, while text without a number gives 0 and is
      // treated as a logout.
      CFrameMgrHost* mgr = GetFrameMgrHost();
      if (!mgr) break;
      if (state == kLoggedOut && m_ClockListening) {
        // m_ClockListening pairs the calls, so repeated notices neither add the pane a second time
        // nor remove it when it is not registered.
        mgr->RemoveClockListener(this);
        m_ClockListening = false;
      } else if (state == kLoggedIn) {
        if (!m_ClockListening) mgr->AddClockListener(this);
        m_ClockListening = true;
        if (CPaneFrame* frame = GetPaneFrame())
          if (CqoDoc* doc = frame->GetDocument()) doc->SetPageModified(1, TRUE, FALSE);
      }
      break;
    }
    case QOV_CMD_UPDATE_HIGHLIGHT:
    case QOV_CMD_UPDATE_HIGHLIGHT_ALT: {
      // The system option of how changed cells are marked changed.
      const int updateBack = GetSysParam() ? GetSysParam()->GetShowDataUpdateBkClr() : 0;
      m_CallGrid.SetUpdateBackColor(updateBack);
      m_PutGrid.SetUpdateBackColor(updateBack);
      m_CallGrid.Invalidate(FALSE);
      m_PutGrid.Invalidate(FALSE);
      if (m_ShowType == 4 && m_SpreadGrid) {
        m_SpreadGrid->SetUpdateBackColor(updateBack);
        // The spread rows are calculated again and handed over before the repaint, so the grid
        // draws them with the new marking.
        CalcSpreadRows(TRUE);
        m_SpreadGrid->SetRows(m_SpreadRows);
        m_SpreadGrid->Invalidate(FALSE);
      }
      break;
    }
    default:
      break;
  }
}
