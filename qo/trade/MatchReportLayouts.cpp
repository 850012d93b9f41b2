/*
 * Builds, fills and refreshes the pages of the match report, with a traits record per page naming
 * its title, column keys, column table and colours. MakeMatchPageLayout picks the layout class;
 * SetupPaintManager and SetupColumns prepare the control, and FillRows turns the order helper's
 * list into records. Pages 0, 2 and 3 show one record per order, while pages 4 and 5 show groups
 * of orders followed by subtotal rows. Later quote updates rewrite cells in place. The column
 * tables are shared by all layouts of a page and are changed while columns are set up.
 */
#include "qo/trade/MatchReportLayouts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "feed/Fields.h"
#include "qo/base/ValueFormat.h"
#include "qo/report/QotReportCol.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/MatchReportRecs.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportFontSetting.h"
#include "qo/trade/ReportPriceHelpers.h"
#include "qo/trade/ReportQueryData.h"
#include "qo/trade/ReportViews.h"
#include "qo/trade/ReportWndHelper.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/OrderHelper.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/ReportOrders.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Dc.h"

namespace {

// Marks a cell that has no number. It is a power of two and so exact as a double, which lets the
// limit checks compare against it with !=.
constexpr double kNoNumber = -2147483648.0;

// A column of a page's table by position: its caption and alignment. Every column is a
// CQotReportCol 80 wide, without icon, not editable, shown and fitted; the pages that keep a
// sort make their columns sortable.
struct MatchColumn {
  UINT nCaption;
  int nAlignment;
};

// Each column's index is the table's size before it is added, so the first gets 0 and the list
// order is the column order.
std::vector<ReportColumnDef> MatchColumnTable(std::initializer_list<MatchColumn> columns,
                                              BYTE bSortable) {
  std::vector<ReportColumnDef> defs;
  for (const MatchColumn& column : columns)
    defs.push_back({RUNTIME_CLASS(CQotReportCol), static_cast<int>(defs.size()), column.nCaption,
                    80, -1, bSortable, column.nAlignment, 0, 1, 1});
  return defs;
}

// The tables change their volume captions and shown flags at every build of their page.
// clang-format off
std::vector<ReportColumnDef> g_columns0 = MatchColumnTable(
    {{50032, 1}, {50033, 1}, {50034, 0}, {50035, 1}, {50036, 1}, {50037, 2}, {50052, 2},
     {50039, 1}, {50040, 2}, {50053, 2}, {50042, 2}, {50043, 2}, {50044, 1}},
    1);
std::vector<ReportColumnDef> g_columns2 = MatchColumnTable(
    {{50065, 1}, {50066, 0}, {50067, 1}, {50053, 2}, {50069, 2}, {50070, 2}, {50071, 1},
     {50072, 2}, {50073, 2}, {50074, 2}, {50075, 1}},
    1);
// Caption 50051 stands at positions 3 and 6, and both follow the sales menu kind together.
std::vector<ReportColumnDef> g_columns3 = MatchColumnTable(
    {{50090, 1}, {50091, 0}, {50092, 1}, {50051, 2}, {50094, 2}, {50095, 2}, {50051, 2},
     {50097, 2}, {50054, 2}, {50099, 2}, {50100, 2}, {50101, 2}, {50102, 1}},
    1);
// These columns are not sortable, in line with the false given for keeping a sort in this page's
// traits. Sorting would also pull the subtotal rows away from their groups.
std::vector<ReportColumnDef> g_columns4 = MatchColumnTable(
    {{58330, 0}, {58331, 0}, {58332, 0}, {58333, 2}, {50053, 2}, {58335, 2}, {58336, 2}}, 0);
std::vector<ReportColumnDef> g_columns5 = MatchColumnTable(
    {{58360, 0}, {58361, 0}, {58362, 2}, {50053, 2}, {58364, 2}, {58365, 2}}, 0);

// The traits keep the addresses of these objects. On pages 4 and 5 the keys are read by column
// number, so a key list needs at least as many entries as its column table, in the same order.
const CMatchSortData g_keys0;
const CMatchQueryData g_keys2;
const CMatchTradeMergerData g_keys3;
const CMatchArrangeByAuthNoData g_keys4;
const CMatchStatisticsByBSData g_keys5;

// Pages 4 and 5 take the match query's colours.
// Header text, gradient, divider, even and odd rows; summary cells 50011-50014, 50015, 50016.
constexpr MatchPageColors kSortColors{
    17, 15, 16, 18, 19, 20, {7, 8, 9, 10},     {11, 12}, {13, 14}};
constexpr MatchPageColors kQueryColors{
    54, 52, 53, 55, 56, 57, {44, 45, 46, 47}, {48, 49}, {50, 51}};
constexpr MatchPageColors kMergerColors{
    75, 73, 74, 76, 77, 78, {65, 66, 67, 68}, {69, 70}, {71, 72}};
// clang-format on

MatchPageTraits MatchPage(int nPage, UINT nTitle, const CReportQueryData& keys,
                          std::vector<ReportColumnDef>& columns, bool bKeepsSort,
                          const MatchPageColors& colors) {
  // Stores a pointer into the vector, so a table must be defined before its traits and must not
  // grow afterwards; changing entries in place is fine.
  return {nPage,      nTitle, &keys, columns.data(), static_cast<int>(columns.size()),
          bKeepsSort, colors};
}

const MatchPageTraits kPage0 = MatchPage(0, 50031, g_keys0, g_columns0, true, kSortColors);
const MatchPageTraits kPage2 = MatchPage(2, 50060, g_keys2, g_columns2, true, kQueryColors);
const MatchPageTraits kPage3 = MatchPage(3, 50080, g_keys3, g_columns3, true, kMergerColors);
const MatchPageTraits kPage4 = MatchPage(4, 58320, g_keys4, g_columns4, false, kQueryColors);
const MatchPageTraits kPage5 = MatchPage(5, 58321, g_keys5, g_columns5, false, kQueryColors);

constexpr CMatchGroupLayoutBase::Colors kColors4{101, 102, 103, 104, 107, 108, 109, 110, 111, 112};
constexpr CMatchGroupLayoutBase::Colors kColors5{-1, 116, 117, 118, 121, 122, 123, 124, 125, 126};

// Orders of these two deal types are passed over by the quote refresh and by the symbol search of
// the order pages.
bool IsMatchTwoLeg(const COrder& order) { return order.m_nDealType == 3 || order.m_nDealType == 6; }

// The key's field text, "--" when it holds no value.
std::string MatchFieldText(const CStockKey* pKey, int nField) {
  // The smallest 32-bit integer as return value and an empty text both count as no value. Callers
  // that run the result through atof get 0 for the dashes.
  std::string text;
  if (!pKey || pKey->GetFieldString(nField, text, 0) == static_cast<int32_t>(0x80000000) ||
      text.empty())
    return "--";
  return text;
}

// Output longer than 63 characters is cut to the buffer.
std::string MatchPrintf(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string MatchGrouped(const std::string& text) { return COrderUtil::ConvertNumber(text, -1); }

CMainFrameHost* MatchLayoutFrameOf(CWnd* pWnd) {
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pWnd));
}

}  // namespace

// The two ranges lie five apart: 50053 becomes 50058 for a non-zero kind and goes back to 50053
// for kind 0. A caption already in the wanted range is returned unchanged, so repeated calls on
// the same stored table do not drift.
UINT MatchVolumeCaption(UINT nCaption, int nSalesMenuKind) {
  if (nSalesMenuKind != 0 && nCaption >= 50051 && nCaption <= 50054) return nCaption + 5;
  if (nSalesMenuKind == 0 && nCaption >= 50056 && nCaption <= 50059) return nCaption - 5;
  return nCaption;
}

// ---- What the pages share ----

CMatchReportLayoutBase::CMatchReportLayoutBase(CAuthMatchReportCtrl& control,
                                               CReportFontSetting& fonts,
                                               const MatchPageTraits& traits)
    : CReportLayout(control, fonts), m_traits(traits) {}

bool CMatchReportLayoutBase::IsOwningView(CWnd* pView) const {
  return DYNAMIC_DOWNCAST(CReportView, pView) != nullptr;
}

void CMatchReportLayoutBase::SaveLayout() { SaveLayoutOf(*m_traits.pKeys); }

std::string CMatchReportLayoutBase::GetTitle() {
  return ReportText(static_cast<int>(m_traits.nTitle));
}

// Works only on the paint manager type that SetupPaintManager installs; with another one, or
// without a window or colour table, it leaves the control alone.
void CMatchReportLayoutBase::ApplyColors(ReportColorTablePtr pColors) {
  if (!m_control.m_hWnd || !pColors) return;
  auto* pPaint = dynamic_cast<CQozReportPaintManager*>(m_control.GetPaintManager());
  if (!pPaint) return;
  pPaint->m_clrCaptionText.SetCustomValue(pColors->GetColor(m_traits.colors.nHeaderText));
  pPaint->SetHeaderColors(pColors->GetColor(m_traits.colors.nGradientStart),
                          pColors->GetColor(m_traits.colors.nGradientEnd));
  pPaint->SetHeaderSeparatorColor(pColors->GetColor(m_traits.colors.nDivider));
  pPaint->SetRowBackColors(pColors->GetColor(m_traits.colors.nEvenRow),
                           pColors->GetColor(m_traits.colors.nOddRow));
}

int CMatchReportLayoutBase::SummaryColorIndex(int nCellId, int nFlag) const {
  // The id is an offset into the page's four colours: 50013 gives entry 2, which is colour index 9
  // on page 0.
  if (nCellId >= 50011 && nCellId <= 50014) return m_traits.colors.nSummary[nCellId - 50011];
  // Flag 1 takes the first colour of the pair and any other flag the second.
  if (nCellId == 50015) return m_traits.colors.nSummary15[nFlag == 1 ? 0 : 1];
  if (nCellId == 50016) return m_traits.colors.nSummary16[nFlag == 1 ? 0 : 1];
  return CReportColorTable::kText;
}

COLORREF CMatchReportLayoutBase::GetSummaryColor(int nCellId, ReportColorTablePtr pColors,
                                                 int nFlag) {
  return pColors ? pColors->GetColor(SummaryColorIndex(nCellId, nFlag)) : 0;
}

std::vector<std::string> CMatchReportLayoutBase::GetColumnKeys() {
  return m_traits.pKeys->m_columnKeys;
}

bool CMatchReportLayoutBase::SetupPaintManager() {
  if (!m_control.m_hWnd) return false;
  // A new manager does not carry over colours given to an earlier one, so ApplyColors has to come
  // after this step.
  auto* pPaint = new CQozReportPaintManager();
  m_control.SetPaintManager(pPaint);
  if (CFont* pFont = m_fonts.GetTextFont()) {
    LOGFONT lf{};
    pFont->GetLogFont(&lf);
    pPaint->SetCaptionFont(lf);
    pPaint->SetTextFont(lf);
  }
  pPaint->m_nVerticalGridStyle = xtpReportGridNoLines;
  pPaint->m_nHorizontalGridStyle = xtpReportGridNoLines;
  return true;
}

// Loads the saved visibility and sort, brings the shared table up to date, then builds the columns
// from it. The sort is read early but applied last, because it needs the finished columns.
bool CMatchReportLayoutBase::SetupColumns() {
  if (!m_control.m_hWnd) return false;
  const ReportVisibility visible = LoadLayoutVisibility(*m_traits.pKeys);
  ReportLayoutSort sort;
  if (m_traits.bKeepsSort) {
    const ReportLayoutSegment segment = LoadLayoutSegment(*m_traits.pKeys);
    // Without a saved segment the sort keeps its default values, and those are what is applied at
    // the end.
    if (segment.Found()) sort = ReadLayoutSort(segment.strText, m_traits.pKeys->m_columnKeys);
  }
  // Without a main frame the table is used as the last build left it, in captions and shown flags
  // alike.
  if (CMainFrameHost* pFrame = MatchLayoutFrameOf(&m_control)) {
    const int nKind = pFrame->GetSalesMenuKind();
    for (int i = 0; i < m_traits.nColumnCount; ++i) {
      ReportColumnDef& def = m_traits.pColumns[i];
      def.nCaption = MatchVolumeCaption(def.nCaption, nKind);
      // A column is hidden only by an explicit false. With five saved flags, the column at index 6
      // lies past the list and is shown.
      def.bVisible = static_cast<std::size_t>(i) < visible.size() && !visible[i] ? 0 : 1;
    }
  }
  if (!BuildReportColumns(&m_control, m_traits.pColumns, m_traits.nColumnCount)) return false;
  CXTPReportColumns* pColumns = m_control.GetColumns();
  // Clears the ascending mark on each column first, so a direction comes only from the sort
  // applied below.
  for (int i = 0; i < pColumns->GetCount(); ++i) pColumns->GetAt(i)->SetSortIncreasing(FALSE);
  if (m_traits.bKeepsSort) ApplyLayoutSort(sort.nItemIndex, sort.nDirection);
  return true;
}

// Null entries, orders that fail to import and orders without a symbol are left out without
// stopping the rest. The result is true even when no row was added.
bool CMatchReportLayoutBase::AddOrderRows(const std::vector<COrder*>& orders,
                                          CStockkeyPoolMgr* pPool, ReportColorTablePtr pColors) {
  for (const COrder* pEntry : orders) {
    if (!pEntry) continue;
    // Rows are made from a local import, so nothing here writes to the caller's order.
    COrder order;
    if (!order.ImportOrder(pEntry) || order.m_strSymbol.empty()) continue;
    CStockKey* pKey = nullptr;
    if (pPool) {
      // The symbol joins the pool before it is looked up. Without a pool the key stays null and
      // the row is still made.
      pPool->AddPoolStockKey(order.m_strSymbol, 0, 1, 1);
      pKey = pPool->GetPoolStockKey(order.m_strSymbol);
    }
    if (CXTPReportRecord* pRow = MakeRow(order, pKey, pColors)) m_control.AddRecord(pRow);
  }
  return true;
}

// Runs in two modes. With pOnly, just the rows of that symbol are rewritten and the caller has
// already refreshed the quote; with null, each row's key comes from the pool and is refreshed
// here. The result tells whether a row was rewritten.
bool CMatchReportLayoutBase::UpdateOrderRows(CStockkeyPoolMgr* pPool, CStockKey* pOnly) {
  bool bChanged = false;
  std::vector<CStockKey*> updated;
  CXTPReportRecords* pRecords = m_control.GetRecords();
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    auto* pRow = dynamic_cast<CAuthMatchReportRec*>(pRecords->GetAt(i));
    if (!pRow || IsMatchTwoLeg(*pRow->GetOrder())) continue;
    COrder& order = *pRow->GetOrder();
    CStockKey* pKey = pOnly;
    if (pOnly) {
      if (!pOnly->IsMyID(order.m_strSymbol)) continue;
    } else {
      pKey = pPool ? pPool->GetPoolStockKey(order.m_strSymbol) : nullptr;
      if (!pKey) continue;
      // Several rows may share a symbol. The list keeps UpdateQuote to one call per key, so ten
      // fills of one symbol cost one refresh.
      if (std::find(updated.begin(), updated.end(), pKey) == updated.end()) {
        pKey->UpdateQuote();
        updated.push_back(pKey);
      }
    }
    const std::string price = MatchFieldText(pKey, FIELD_LAST_PRICE);
    // A missing price arrives as dashes and is stored as 0, while the caption keeps the dashes.
    order.m_dCurPrice = std::atof(price.c_str());
    // The column differs between pages, so it is asked for; a cell of another type is left as it
    // is.
    if (auto* pCell = dynamic_cast<CXTPReportRecordItemNumber*>(pRow->GetItem(PriceCell()))) {
      pCell->SetValue(order.m_dCurPrice);
      pCell->SetCaption(price);
    }
    if (UpdatesQuoteColumns()) {
      // The row keeps the change and the volume where it put them when it was made.
      const std::string change = MatchFieldText(pKey, FIELD_CHANGE);
      const double dChange = std::atof(change.c_str());
      // Held as a double, and the volume below as an int; the row's later reads depend on the held
      // type as well as on the value.
      order.m_var1 = dChange;
      if (auto* pCell = dynamic_cast<CXTPReportRecordItemNumber*>(pRow->GetItem(8))) {
        pCell->SetValue(dChange);
        pCell->SetCaption(change);
      }
      std::string id, volume;
      pKey->GetID(id);
      double number = 0;
      FormatFieldNumber(id, pKey->GetSymbolType(), pKey->GetSubType(), &volume,
                        static_cast<double>(pKey->GetField(FIELD_TOTAL_VOLUME)), FIELD_TOTAL_VOLUME,
                        pKey->GetField(FIELD_PREV_VOLUME), pKey->GetField(FIELD_LOT_SIZE), &number,
                        FALSE);
      const int nVolume = static_cast<int>(std::atol(volume.c_str()));
      order.m_var2 = nVolume;
      if (auto* pCell = dynamic_cast<CXTPReportRecordItemNumber*>(pRow->GetItem(9))) {
        pCell->SetValue(static_cast<double>(nVolume));
        pCell->SetCaption(volume);
      }
    }
    bChanged = true;
  }
  // One redraw after the loop covers all rewritten rows, and none happens when nothing matched.
  if (bChanged) m_control.RedrawControl();
  return bChanged;
}

// Searches every record, scrolled into view or not. Rows match by exact symbol id, and two-leg
// orders are passed over as in UpdateOrderRows.
bool CMatchReportLayoutBase::HasOrderSymbol(CStockKey* pKey) {
  if (!m_control.m_hWnd || !pKey) return false;
  std::string id;
  pKey->GetID(id);
  CXTPReportRecords* pRecords = m_control.GetRecords();
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    auto* pRow = dynamic_cast<CAuthMatchReportRec*>(pRecords->GetAt(i));
    if (pRow && !IsMatchTwoLeg(*pRow->GetOrder()) && pRow->GetOrder()->m_strSymbol == id)
      return true;
  }
  return false;
}

bool CMatchReportLayoutBase::UpdateSymbol(COrderHelper*, CStockkeyPoolMgr*, CStockKey* pKey,
                                          ReportColorTablePtr) {
  if (!m_control.m_hWnd || !pKey || m_control.GetRecords()->GetCount() == 0) return false;
  // UpdateOrderRows does not refresh a key that is handed to it, so the quote is brought up to
  // date first. The pool is not needed in that mode.
  pKey->UpdateQuote();
  return UpdateOrderRows(nullptr, pKey);
}

bool CMatchReportLayoutBase::UpdateAllQuotes(COrderHelper*, CStockkeyPoolMgr* pPool,
                                             ReportColorTablePtr) {
  if (!m_control.m_hWnd || m_control.GetRecords()->GetCount() == 0) return false;
  return UpdateOrderRows(pPool, nullptr);
}

bool CMatchReportLayoutBase::HasSymbol(COrderHelper*, CStockkeyPoolMgr*, CStockKey* pKey) {
  return HasOrderSymbol(pKey);
}

// ---- Page 0 ----

CMatchSortLayout::CMatchSortLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts)
    : CMatchReportLayoutBase(control, fonts, kPage0) {}

CXTPReportRecord* CMatchSortLayout::MakeRow(const COrder& order, CStockKey* pKey,
                                            ReportColorTablePtr pColors) {
  return new CMatchSortRec(order, pKey, std::move(pColors));
}

bool CMatchSortLayout::FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                                ReportColorTablePtr pColors) {
  if (!m_control.m_hWnd || !pOrders) return false;
  CGroupOrderVector* pList = pOrders->ViewLayoutAuthMatch(3, 0, 0);
  // A missing list is a failure, whereas an empty one gives true with no rows.
  if (!pList) return false;
  // Only the pointers are copied, to suit the vector type that AddOrderRows takes; the orders stay
  // where they are.
  return AddOrderRows(std::vector<COrder*>(pList->begin(), pList->end()), pPool, pColors);
}

// ---- Page 2 ----

CMatchQueryLayout::CMatchQueryLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts)
    : CMatchReportLayoutBase(control, fonts, kPage2) {}

CXTPReportRecord* CMatchQueryLayout::MakeRow(const COrder& order, CStockKey* pKey,
                                             ReportColorTablePtr pColors) {
  return new CMatchQueryRec(order, pKey, std::move(pColors));
}

bool CMatchQueryLayout::FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                                 ReportColorTablePtr pColors) {
  if (!m_control.m_hWnd || !pOrders) return false;
  COrderVector* pList = pOrders->ViewLayoutMatch(3);
  if (!pList) return false;
  return AddOrderRows(*pList, pPool, pColors);
}

// ---- Page 3 ----

CMatchTradeMergerLayout::CMatchTradeMergerLayout(CAuthMatchReportCtrl& control,
                                                 CReportFontSetting& fonts)
    : CMatchReportLayoutBase(control, fonts, kPage3) {}

CXTPReportRecord* CMatchTradeMergerLayout::MakeRow(const COrder& order, CStockKey* pKey,
                                                   ReportColorTablePtr pColors) {
  return new CMatchTradeMergerRec(order, pKey, std::move(pColors));
}

bool CMatchTradeMergerLayout::FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                                       ReportColorTablePtr pColors) {
  if (!m_control.m_hWnd || !pOrders) return false;
  CGroupOrderVector* pList = pOrders->ViewLayoutAuthMatch(8, 0, 1);
  if (!pList) return false;
  return AddOrderRows(std::vector<COrder*>(pList->begin(), pList->end()), pPool, pColors);
}

// ---- Pages 4 and 5 ----

CMatchGroupLayoutBase::CMatchGroupLayoutBase(CAuthMatchReportCtrl& control,
                                             CReportFontSetting& fonts,
                                             const MatchPageTraits& traits, int nGroupMode,
                                             const Colors& colors)
    : CMatchReportLayoutBase(control, fonts, traits), m_nGroupMode(nGroupMode), m_colors(colors) {}

// Gives -1 for a key the page does not have. Column numbers start at 0, so in SetCellColors such a
// key simply matches no cell.
int CMatchGroupLayoutBase::Column(const char* key) const {
  const auto& keys = m_traits.pKeys->m_columnKeys;
  const auto it = std::find(keys.begin(), keys.end(), key);
  return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

std::string CMatchGroupLayoutBase::FormatMatchVolume(int nShares, const COrder& unitOrder) {
  // Trade type 1 shows the share count itself behind an "@" and does not use the volume unit.
  if (unitOrder.m_nTradeType == 1) return "@" + MatchGrouped(MatchPrintf("%.0f", nShares));
  // The lower bound of 1 prevents a division by zero. The division is between integers, so 2500
  // shares with a unit of 1000 show as 2.
  const int nUnit = std::max(1, unitOrder.GetVolUnit());
  return MatchGrouped(MatchPrintf("%.0f", nShares / nUnit));
}

// Chooses one colour index from the cell's column, side and change, then stores the resulting
// colour in both palettes of the cell. Cells of another type and a null table are skipped.
void CMatchGroupLayoutBase::SetCellColors(CXTPReportRecordItem* pItem, int nColumn, int nSide,
                                          int32_t nChange, bool bAtLimit,
                                          ReportColorTablePtr pColors) {
  auto* pCell = dynamic_cast<CAuthMatchReportRecordItemText*>(pItem);
  if (!pCell || !pColors) return;
  int nIndex = CReportColorTable::kText;
  const int no = Column("NO"), stock = Column("STOCK"), bs = Column("BSTYPE"),
            price = Column("MATCHPRICE"), vol = Column("MATCHVOL"), amount = Column("MATCHAMOUNT"),
            rt = Column("RTPRICE");
  // Any side other than 'B' or 'S' takes index 1. UpdatePriceCell passes 0, which has no effect
  // there because the last price column is coloured by change.
  const int nSideColor = nSide == 'B' ? m_colors.nBuy : nSide == 'S' ? m_colors.nSell : 1;
  // In the last branch the no-value mark is tested before the sign, since it is the most negative
  // integer and would otherwise count as a fall.
  if (nColumn == no)
    nIndex = m_colors.nNo;
  else if (nColumn == stock)
    nIndex = m_colors.nStock;
  else if (nColumn == bs || nColumn == price)
    nIndex = nSideColor;
  else if (nColumn == vol)
    nIndex = m_colors.nVol;
  else if (nColumn == amount)
    nIndex = m_colors.nAmount;
  else if (nColumn == rt)
    nIndex = nChange == static_cast<int32_t>(0x80000000) ? 1
             : nChange == 0                              ? m_colors.nFlat
             : nChange > 0                               ? m_colors.nUp
                                                         : m_colors.nDown;
  // A price at its limit already has a limit background, so its text goes back to the plain text
  // colour.
  if (bAtLimit && (nColumn == price || nColumn == rt)) nIndex = CReportColorTable::kText;
  // The loop switches both the shared table and the cell, so their settings are saved here and put
  // back afterwards; otherwise later lookups in the table would use style 1.
  const int nStyle = pColors->GetStyle();
  const int nPalette = pCell->GetPaletteIndex();
  for (int set = 0; set <= 1; ++set) {
    pColors->SetStyle(set);
    pCell->SetPaletteIndex(set);
    pCell->SetPaletteTextColor(pColors->GetColor(nIndex));
  }
  pColors->SetStyle(nStyle);
  pCell->SetPaletteIndex(nPalette);
}

bool CMatchGroupLayoutBase::AddSubtotalRow(const std::vector<std::string>& texts) {
  auto* pRecord = new CXTPReportRecord();
  // The record joins the control before it has cells, which makes it the last record, the one
  // colourRow looks for. Empty texts give a blank row.
  if (!m_control.AddRecord(pRecord)) return false;
  for (const std::string& text : texts) {
    auto* pCell = new CAuthMatchReportRecordItemText(text, std::atof(text.c_str()));
    pRecord->AddItem(pCell);
  }
  return true;
}

// Adds one row per order, then a buy subtotal, a sell subtotal and a blank separator. An order
// without a symbol ends the group early: rows added so far stay, but no subtotals follow.
bool CMatchGroupLayoutBase::AddGroupRows(const CGroupOrderMatch& group, CStockkeyPoolMgr* pPool,
                                         ReportColorTablePtr pColors) {
  bool bBuy = false, bSell = false;
  const int nColumns = m_traits.nColumnCount;
  // Taken by value because the symbol is rewritten for the pool lookup, while the group itself is
  // const.
  for (COrder order : group.m_arrOrders) {
    if (order.m_strSymbol.empty()) return false;
    order.m_strSymbol = ToVexaSymbol(order.m_strSymbol);
    CStockKey* pKey = nullptr;
    if (pPool) {
      pPool->AddPoolStockKey(order.m_strSymbol, 0, 1, 1);
      pKey = pPool->GetPoolStockKey(order.m_strSymbol);
    }
    auto* pRecord = new CXTPReportRecord();
    if (!m_control.AddRecord(pRecord)) return false;
    // The limit checks need an id even without a key, so the order's symbol stands in until the
    // key supplies its own.
    std::string symbolId = order.m_strSymbol;
    if (pKey) pKey->GetID(symbolId);
    const int32_t nChange = pKey ? pKey->GetField(FIELD_CHANGE) : static_cast<int32_t>(0x80000000);
    for (int c = 0; c < nColumns; ++c) {
      const std::string& key = m_traits.pKeys->m_columnKeys[static_cast<std::size_t>(c)];
      std::string text, tip;
      double number = kNoNumber;
      if (key == "NO") {
        text = order.m_strOrderNo;
      } else if (key == "STOCK") {
        // Later updates find rows through this cell: UpdateSymbol and HasSymbol compare the
        // caption with the key's name, and UpdateAllQuotes looks up the tip in the pool. Changing
        // either text here breaks the matching there.
        if (pKey) {
          pKey->GetName(text);
          pKey->GetID(tip);
        } else {
          text = tip = order.m_strSymbol;
        }
      } else if (key == "BSTYPE") {
        const int nCond = order.m_nOrderType;
        // The order type's text comes first and the side's text is appended: type 5 with side 'B'
        // gives text 37204 followed by 37201. Other types show the side alone.
        if (nCond == 0)
          text = ReportText(37203);
        else if (nCond == 5)
          text = ReportText(37204);
        else if (nCond == 6)
          text = ReportText(37205);
        if (order.m_nSide == 'B') {
          text += ReportText(37201);
          // Noting the side here decides whether a buy subtotal is added, so the subtotals depend
          // on the page having a BSTYPE column.
          bBuy = true;
        } else if (order.m_nSide == 'S') {
          text += ReportText(37202);
          bSell = true;
        }
      } else if (key == "MATCHPRICE") {
        number = order.m_report.dMatchPrice;
        text = FormatReportPrice(number, pKey, "%.2f");
      } else if (key == "MATCHVOL") {
        text = FormatMatchVolume(order.m_nMatchVol, order);
      } else if (key == "MATCHAMOUNT") {
        text = MatchGrouped(MatchPrintf("%.0f", order.m_report.dMatchAmount));
      } else if (key == "RTPRICE") {
        text = "--";
        std::string price;
        // Until a price is read, the dashes and the no-number mark stay, and the limit checks
        // below are skipped.
        if (pKey && pKey->GetFieldString(FIELD_LAST_PRICE, price, 0) >= 0 && !price.empty()) {
          text = price;
          number = std::atof(price.c_str());
        }
      }
      auto* pCell = new CAuthMatchReportRecordItemText(text, number);
      if (!pRecord->AddItem(pCell)) return false;
      const bool bPrice = key == "MATCHPRICE" || key == "RTPRICE";
      // Only the two price columns can be at a limit, and the upper limit is tested first, so both
      // flags are never set together.
      const bool bUp = bPrice && number != kNoNumber && IsLimitUpPrice(symbolId, number, pKey);
      const bool bDown =
          bPrice && !bUp && number != kNoNumber && IsLimitDownPrice(symbolId, number, pKey);
      if (pColors)
        pCell->SetBackgroundColor(bUp     ? pColors->GetColor2(CReportColorTable::kLimitUp)
                                  : bDown ? pColors->GetColor2(CReportColorTable::kLimitDown)
                                          : XTP_REPORT_COLOR_DEFAULT);
      // Only the STOCK column fills the tip; the other cells get an empty one.
      pCell->SetTooltip(tip);
      SetCellColors(pCell, c, order.m_nSide, nChange, bUp || bDown, pColors);
    }
  }
  // An empty group adds neither subtotals nor a separator, and the first order read below needs at
  // least one entry.
  if (group.m_arrOrders.empty()) return true;
  const COrder& first = group.m_arrOrders.front();
  // The label goes under NO, or under STOCK on a page without it, and the buy or sell word takes
  // the next column to the right.
  const int label = Column("NO") >= 0 ? Column("NO") : Column("STOCK");
  auto subtotal = [&](bool bBuyRow) {
    // The positions below index this vector directly, so a group page's keys must include
    // MATCHPRICE, MATCHVOL and MATCHAMOUNT.
    std::vector<std::string> texts(static_cast<std::size_t>(nColumns));
    texts[static_cast<std::size_t>(label)] = ReportText(58345);
    texts[static_cast<std::size_t>(label + 1)] = ReportText(bBuyRow ? 58346 : 58347);
    texts[static_cast<std::size_t>(Column("MATCHPRICE"))] =
        MatchGrouped(MatchPrintf("%.4f", bBuyRow ? group.m_dBuyPrice : group.m_dSellPrice));
    // The first order's trade type and volume unit stand for the whole group when the total is
    // formatted.
    texts[static_cast<std::size_t>(Column("MATCHVOL"))] =
        FormatMatchVolume(bBuyRow ? group.m_nBuyQty : group.m_nSellQty, first);
    texts[static_cast<std::size_t>(Column("MATCHAMOUNT"))] =
        MatchGrouped(MatchPrintf("%.0f", bBuyRow ? group.m_dBuyAmount : group.m_dSellAmount));
    return texts;
  };
  // Colours whatever record is last in the control, so it must run straight after a successful
  // AddSubtotalRow, before another record is added.
  auto colourRow = [&]() {
    CXTPReportRecords* pRecords = m_control.GetRecords();
    CXTPReportRecord* pRecord = pRecords->GetAt(pRecords->GetCount() - 1);
    for (int c = 0; c < pRecord->GetItemCount(); ++c) {
      auto* pCell = dynamic_cast<CAuthMatchReportRecordItemText*>(pRecord->GetItem(c));
      if (!pCell || !pColors) continue;
      const int nStyle = pColors->GetStyle(), nPalette = pCell->GetPaletteIndex();
      for (int set = 0; set <= 1; ++set) {
        pColors->SetStyle(set);
        pCell->SetPaletteIndex(set);
        pCell->SetPaletteTextColor(pColors->GetColor(m_colors.nSubtotal));
      }
      pColors->SetStyle(nStyle);
      pCell->SetPaletteIndex(nPalette);
    }
  };
  if (bBuy && AddSubtotalRow(subtotal(true))) colourRow();
  if (bSell && AddSubtotalRow(subtotal(false))) colourRow();
  // The blank row always closes a group that has orders, even when neither side was seen.
  if (AddSubtotalRow(std::vector<std::string>(static_cast<std::size_t>(nColumns)))) colourRow();
  return true;
}

bool CMatchGroupLayoutBase::FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                                     ReportColorTablePtr pColors) {
  if (!m_control.m_hWnd || !pOrders) return false;
  // The mode is 0 for page 4 and 1 for page 5, and it selects the grouping the helper returns.
  CGroupOrderMatchVector* pGroups = pOrders->ViewLayoutMatchPrice(m_nGroupMode);
  if (!pGroups) return false;
  // The result of a group is not looked at, so one that ends early does not keep the following
  // groups from being shown.
  for (const CGroupOrderMatch* pGroup : *pGroups)
    if (pGroup) AddGroupRows(*pGroup, pPool, pColors);
  return true;
}

// Collects the records a single-symbol update should look at: all of them when no scroll bar is
// shown, otherwise just those on screen. It fails when the scroll page size is not positive.
bool CMatchGroupLayoutBase::VisitedRows(std::vector<CXTPReportRecord*>& rows) {
  rows.clear();
  CXTPReportRecords* pRecords = m_control.GetRecords();
  if (!m_control.IsVScrollShown()) {
    for (int i = 0; i < pRecords->GetCount(); ++i) rows.push_back(pRecords->GetAt(i));
    return true;
  }
  int nPos = 0, nPage = 0, nMax = 0;
  m_control.GetVScrollInfo(nPos, nPage, nMax);
  if (nPage <= 0) return false;
  // The scroll position counts displayed rows, so the rows are walked here and not the records,
  // whose order may differ.
  CXTPReportRows* pRows = m_control.GetRows();
  // With position 20, page size 15 and 100 rows, rows 20 to 34 are taken; near the end the row
  // count cuts the range.
  const int nLast = std::min(pRows->GetCount(), nPos + nPage);
  for (int i = std::max(0, nPos); i < nLast; ++i)
    if (CXTPReportRow* pRow = pRows->GetAt(i))
      if (pRow->GetRecord()) rows.push_back(pRow->GetRecord());
  return true;
}

// Applies the same rules to the last price cell as AddGroupRows did: dashes without a price, then
// the limit background, then the text colour. The key must not be null, and its quote is read as
// it stands.
void CMatchGroupLayoutBase::UpdatePriceCell(CXTPReportRecord* pRecord, CStockKey* pKey,
                                            const std::string& symbol,
                                            ReportColorTablePtr pColors) {
  const int rt = Column("RTPRICE");
  auto* pCell = dynamic_cast<CAuthMatchReportRecordItemText*>(pRecord->GetItem(rt));
  if (!pCell) return;
  std::string price;
  const bool bRead = pKey->GetFieldString(FIELD_LAST_PRICE, price, 0) >= 0 && !price.empty();
  const std::string text = bRead ? price : "--";
  const double number = bRead ? std::atof(text.c_str()) : kNoNumber;
  pCell->SetCaption(text);
  pCell->SetDoubleValue(number);
  const bool bUp = bRead && IsLimitUpPrice(symbol, number, pKey);
  const bool bDown = bRead && !bUp && IsLimitDownPrice(symbol, number, pKey);
  if (pColors)
    pCell->SetBackgroundColor(bUp     ? pColors->GetColor2(CReportColorTable::kLimitUp)
                              : bDown ? pColors->GetColor2(CReportColorTable::kLimitDown)
                                      : XTP_REPORT_COLOR_DEFAULT);
  // Passing the limit flag along keeps the plain text colour on a limit background.
  SetCellColors(pCell, rt, 0, pKey->GetField(FIELD_CHANGE), bUp || bDown, pColors);
}

// Rewrites only the rows VisitedRows returns and matches them by name. The key is read without an
// UpdateQuote call, and the result is true even when no row matched.
bool CMatchGroupLayoutBase::UpdateSymbol(COrderHelper*, CStockkeyPoolMgr*, CStockKey* pKey,
                                         ReportColorTablePtr pColors) {
  if (!m_control.m_hWnd || !pKey || m_control.GetRecords()->GetCount() == 0) return false;
  std::vector<CXTPReportRecord*> rows;
  if (!VisitedRows(rows)) return false;
  std::string name, id;
  pKey->GetName(name);
  pKey->GetID(id);
  const int stock = Column("STOCK");
  for (CXTPReportRecord* pRecord : rows) {
    CXTPReportRecordItem* pStock = pRecord->GetItem(stock);
    // Separator rows have an empty STOCK caption, so a key with an empty name would match them;
    // such a name is ruled out.
    if (!pStock || pStock->GetCaption(nullptr) != name || name.empty()) continue;
    UpdatePriceCell(pRecord, pKey, id, pColors);
  }
  m_control.RedrawControl();
  return true;
}

// Covers every record, on screen or not, and finds each key through the pool. A row without a key
// there is left as it is.
bool CMatchGroupLayoutBase::UpdateAllQuotes(COrderHelper*, CStockkeyPoolMgr* pPool,
                                            ReportColorTablePtr pColors) {
  if (!m_control.m_hWnd || m_control.GetRecords()->GetCount() == 0) return false;
  CXTPReportRecords* pRecords = m_control.GetRecords();
  const int stock = Column("STOCK");
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    CXTPReportRecord* pRecord = pRecords->GetAt(i);
    CXTPReportRecordItem* pStock = pRecord ? pRecord->GetItem(stock) : nullptr;
    if (!pStock || !pPool) continue;
    // Match rows keep the symbol id as the STOCK cell's tip.
    std::string lookup = pStock->GetTooltip();
    // Subtotal and separator rows never set a tip, so they drop out here.
    if (lookup.empty()) continue;
    CStockKey* pKey = pPool->GetPoolStockKey(lookup);
    if (!pKey) continue;
    // The quote is refreshed before the cell is written, because UpdatePriceCell only reads the
    // key.
    pKey->UpdateQuote();
    std::string id;
    pKey->GetID(id);
    UpdatePriceCell(pRecord, pKey, id, pColors);
  }
  m_control.RedrawControl();
  return true;
}

// Answers for the same rows that UpdateSymbol would rewrite, so a symbol scrolled out of view
// gives false.
bool CMatchGroupLayoutBase::HasSymbol(COrderHelper*, CStockkeyPoolMgr*, CStockKey* pKey) {
  if (!m_control.m_hWnd || !pKey || m_control.GetRecords()->GetCount() == 0) return false;
  std::vector<CXTPReportRecord*> rows;
  if (!VisitedRows(rows)) return false;
  std::string name;
  pKey->GetName(name);
  const int stock = Column("STOCK");
  for (CXTPReportRecord* pRecord : rows) {
    CXTPReportRecordItem* pStock = pRecord->GetItem(stock);
    if (pStock && !name.empty() && pStock->GetCaption(nullptr) == name) return true;
  }
  return false;
}

CMatchArrangeByAuthNoLayout::CMatchArrangeByAuthNoLayout(CAuthMatchReportCtrl& control,
                                                         CReportFontSetting& fonts)
    : CMatchGroupLayoutBase(control, fonts, kPage4, 0, kColors4) {}

CMatchStatisticsByBSLayout::CMatchStatisticsByBSLayout(CAuthMatchReportCtrl& control,
                                                       CReportFontSetting& fonts)
    : CMatchGroupLayoutBase(control, fonts, kPage5, 1, kColors5) {}

std::shared_ptr<CReportLayout> MakeMatchPageLayout(int nPage, CAuthMatchReportCtrl& control,
                                                   CReportFontSetting& fonts) {
  switch (nPage) {
    case 0:
      return std::make_shared<CMatchSortLayout>(control, fonts);
    case 2:
      return std::make_shared<CMatchQueryLayout>(control, fonts);
    case 3:
      return std::make_shared<CMatchTradeMergerLayout>(control, fonts);
    case 4:
      return std::make_shared<CMatchArrangeByAuthNoLayout>(control, fonts);
    case 5:
      return std::make_shared<CMatchStatisticsByBSLayout>(control, fonts);
    // Any other page number has no layout here, so the caller must be ready for null.
    default:
      return nullptr;
  }
}
