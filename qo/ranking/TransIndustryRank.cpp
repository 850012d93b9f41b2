/*
 * Shows the industries of the chosen market as a list in which one industry at a time can be
 * opened, with its members listed below it. Binding picks the rank key, PollRankData takes in its
 * updates, RebuildRows turns them into m_Industries, and RecalcLayout then places the scroll bars
 * from the new row counts. Drawing records m_RowsRect, which the mouse handlers test against, so
 * input follows what was last painted. Open and hot rows are kept per market under m_RankType.
 * m_RowCount[1] must change together with m_ExpandedRow, because layout, drawing and hit tests
 * count lines with both.
 */
#include "qo/ranking/TransIndustryRank.h"

#include <algorithm>

#include "feed/BoardRankRecords.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/ranking/RankListParts.h"
#include "qo/tick/TickHtmlSinkBaseWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoUI/ResourceBitmap.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTransIndustryRank, CRankBase)

namespace {

constexpr int kTiSlotBack = 20;
constexpr int kTiSlotText = 27;
constexpr int kTiSlotEven = 433;
constexpr int kTiSlotExpanded = 432;
constexpr int kTiSlotBlockFrame = 431;
constexpr int kTiSlotAmount = 402;
constexpr int kTiSlotHeaderBack = 50;
constexpr int kTiSlotHeaderText = 56;
constexpr UINT kTiExpandedMark = 12000;
constexpr UINT kTiCollapsedMark = 12001;
constexpr int kTiMarkInset = 2;
constexpr int kTiCellInset = 2;
constexpr int kTiCaptionInset = 4;
// Pixels by which RecalcLayout moves the scroll bars, right for the vertical one and down for the
// horizontal one, when the frame is in display mode two.
constexpr int kTiDispModeShift = 17;
constexpr int kTiFirstDataType = 3;
constexpr int kTiLastDataType = 6;
constexpr int kTiInfoNotice = 11;
constexpr char kTiNameTemplate[] = "國國國國國國(888888)";
constexpr int kTiIndustryColumns[] = {CTransIndustryRank::kRankColumn,
                                      CTransIndustryRank::kIndustryColumn,
                                      CTransIndustryRank::kAmountColumn};
// Matches kTiIndustryColumns position by position. Both lists are drawn with the same
// m_ColumnWidths, so a column added or moved in one array needs the same change in the other.
constexpr int kTiMemberColumns[] = {CTransIndustryRank::kRankColumn,
                                    CTransIndustryRank::kNameColumn,
                                    CTransIndustryRank::kAmountColumn};

// Drops the padding at the end of a key cut to a fixed length, so that it can equal a key of the
// name table. A text of blanks only becomes empty.
std::string RightTrimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

}  // namespace

// The sentinel makes a row without data show "--" through AmountText, where a zero would look like
// a real amount.
IndustryMemberRow::IndustryMemberRow() : value(FIELD_NO_VALUE) {}
IndustryRankRow::IndustryRankRow() : value(FIELD_NO_VALUE) {}

CTransIndustryRank::CTransIndustryRank() : m_RankSymbolIDs{"02A.SH", "02B.SH"} {
  m_ColumnCount[0] = static_cast<int>(std::size(kTiIndustryColumns));
  m_ColumnCount[1] = static_cast<int>(std::size(kTiMemberColumns));
  for (int c = 0; c < m_ColumnCount[0]; ++c) m_ColumnIds[0][c] = kTiIndustryColumns[c];
  for (int c = 0; c < m_ColumnCount[1]; ++c) m_ColumnIds[1][c] = kTiMemberColumns[c];
  m_Stacked = TRUE;
  m_RowCount[0] = m_RowCount[1] = 0;
}

// Withdraws the request that BindRankSymbols made for the industry names. m_RankKey is cleared
// before the pool is emptied so that it is not left pointing at a pool key.
CTransIndustryRank::~CTransIndustryRank() {
  CStockKey::RemoveInfoData(INFO_RANK_INDUSTRIES);
  m_RankKey = nullptr;
  m_KeyPool.ClearPoolStockKey();
  m_Industries.clear();
}

// Column ids double as string resource ids, so a new column needs a string under its own number as
// well as a case here. An unknown id gives an empty title.
std::string CTransIndustryRank::GetColumnTitle(int nColumnId) {
  switch (nColumnId) {
    case kRankColumn:
    case kNameColumn:
    case kCodeColumn:
    case kIndustryColumn:
    case kAmountColumn:
      return win::LoadStringText(static_cast<UINT>(nColumnId));
    default:
      return std::string();
  }
}

std::string CTransIndustryRank::GetListTitle(int nList) {
  return win::LoadStringText(kFirstListTitle + static_cast<UINT>(nList == 1 ? 1 : 0));
}

// Values are held in hundredths: 1234567 is handed to the formatter as 12345.67. The sentinel is
// tested first, since it would otherwise be scaled and shown as a number.
std::string CTransIndustryRank::AmountText(int value) {
  std::string text = "--";
  if (value != FIELD_NO_VALUE) FormatThousands2(value * 0.01, text);
  return text;
}

// ---- Binding and rows ----

void CTransIndustryRank::BindRankSymbols() {
  // The key follows m_RankType, so this has to run again after the market changes. The fresh flag
  // makes the next PollRankData report data even if the key has no update pending.
  m_RankKey = RebindPoolKey(m_RankSymbolIDs[m_RankType]);
  CStockKey::AddInfoData(INFO_RANK_INDUSTRIES);
  m_bFreshKey = TRUE;
}

// Merges the names into the map, so names read earlier stay and a repeated key takes the later
// name. Records with fewer than two fields are skipped. The result is FALSE while the table is
// absent or empty, which lets the notice handler skip a pointless rebuild.
BOOL CTransIndustryRank::ReadIndustryNames() {
  const StockInfoArray* rows = CStockKey::GetInfoArray(INFO_RANK_INDUSTRIES);
  if (!rows) return FALSE;
  for (const StockInfoRecord& r : *rows)
    if (r.size() > 1) m_IndustryNames[r[0]] = r[1];
  return rows->empty() ? FALSE : TRUE;
}

void CTransIndustryRank::OnSymbolChanged() {
  // The bars may not have been created yet, hence the handle tests. Binding comes before Refresh
  // so that the refresh works on the new key.
  if (m_VScroll.GetSafeHwnd()) m_VScroll.SetScrollPos(0, TRUE);
  if (m_HScroll.GetSafeHwnd()) m_HScroll.SetScrollPos(0, TRUE);
  BindRankSymbols();
  ReadIndustryNames();
  Refresh();
}

BOOL CTransIndustryRank::PollRankData() {
  if (!m_RankKey) return FALSE;
  // The flag is taken and cleared at once, so a new binding forces one read only. After that a
  // poll with no quote, industry or member update returns FALSE and leaves the rows alone.
  const BOOL fresh = m_bFreshKey;
  m_bFreshKey = FALSE;
  if (!fresh && !m_RankKey->IsQuoteUpdated() && !m_RankKey->IsTickUpdated(TICK_RANK_ROWS) &&
      !m_RankKey->IsTickUpdated(TICK_RANK_MEMBERS))
    return FALSE;
  m_RankKey->UpdateQuote();
  m_RankKey->UpdateTick(TICK_RANK_ROWS, 0, 0);
  m_RankKey->UpdateTick(TICK_RANK_MEMBERS, 0, 0);
  return TRUE;
}

// Builds the rows from two tick tables: one row per industry, and one flat table with the members
// of all industries in sequence. Each industry's member count tells how many rows to take from the
// flat table. pExpanded is written only when expandedKey is found, so otherwise the caller's value
// stays.
std::vector<IndustryRankRow> CTransIndustryRank::ReadIndustries(
    const CStockKey* pKey, const std::map<std::string, std::string>& names,
    const std::string& expandedKey, int* pExpanded, int* pIndustryCount) {
  std::vector<IndustryRankRow> out;
  const int count = pKey ? pKey->GetTickCurrentIndex(TICK_RANK_ROWS) : 0;
  const int members = pKey ? pKey->GetTickCurrentIndex(TICK_RANK_MEMBERS) : 0;
  if (pIndustryCount) *pIndustryCount = count;
  // Next unread row of the flat member table. It runs on across industries: with counts 3 and 2
  // the first industry takes rows 0 to 2 and the second takes rows 3 and 4.
  int r = 0;
  for (int c = 0; c < count; ++c) {
    IndustryRankRow row;
    row.rank = std::to_string(c + 1);
    std::string code;
    const BOOL keyed =
        pKey->GetTickFieldString(TICK_RANK_ROWS, c, FIELD_SYMBOL_ID, code) != FIELD_NO_VALUE &&
        !code.empty();
    if (keyed) {
      // The start of the symbol code is the industry's key. It serves both for the name lookup and
      // for finding the open industry again after the order has changed.
      row.key = RightTrimmed(code.substr(0, kKeyChars));
      auto name = names.find(row.key);
      if (name != names.end()) row.name = name->second;
      if (!expandedKey.empty() && row.key == expandedKey && pExpanded) *pExpanded = c;
    }
    row.value = pKey->GetTickField(TICK_RANK_ROWS, c, FIELD_RANK_VOLUME);
    const int n = pKey->GetTickField(TICK_RANK_ROWS, c, FIELD_RANK_MEMBER_COUNT);
    if (members <= 0) continue;
    if (keyed) {
      // The second test stops at the end of the member table when the counts promise more rows
      // than have arrived.
      for (int m = 0; m < n && r < members; ++m, ++r) {
        IndustryMemberRow member;
        member.rank = std::to_string(m + 1);
        std::string memberCode;
        if (pKey->GetTickFieldString(TICK_RANK_MEMBERS, r, FIELD_SYMBOL_ID, memberCode) !=
                FIELD_NO_VALUE &&
            !memberCode.empty()) {
          // The display name is looked up by the formatted id, so the formatting has to come
          // first. A member without a code keeps its default texts but still takes its place in
          // the list.
          FormatRankSymbolID(memberCode, FALSE, member.symbolId);
          GetSymbolDisplayName(member.name, member.symbolId, std::string(), TRUE);
        }
        member.value = pKey->GetTickField(TICK_RANK_MEMBERS, r, FIELD_RANK_VOLUME);
        row.members.push_back(member);
      }
    }
    out.push_back(row);
  }
  return out;
}

// Keeps the same industry open when the ranking moves. Its key is read from the old rows before
// they are replaced: if the open industry goes from row 2 to row 0, expanded becomes 0.
void CTransIndustryRank::RebuildRows() {
  if (!m_RankKey) return;
  int& expanded = m_ExpandedRow[m_RankType];
  std::string expandedKey;
  if (expanded >= 0 && expanded < static_cast<int>(m_Industries.size()))
    expandedKey = m_Industries[static_cast<size_t>(expanded)].key;
  m_Industries = ReadIndustries(m_RankKey, m_IndustryNames, expandedKey, &expanded, &m_RowCount[0]);
  // The range test is needed because the new list can be shorter than the one the open index came
  // from.
  m_RowCount[1] = expanded >= 0 && expanded < static_cast<int>(m_Industries.size())
                      ? static_cast<int>(m_Industries[static_cast<size_t>(expanded)].members.size())
                      : 0;
}

// ---- Widths and layout ----

CRankBase::Widths CTransIndustryRank::MeasureRowWidths(int nList) {
  std::vector<int> widths(kColumns, 0);
  // Only the industry list is measured, as the member list uses its widths. For the member list,
  // or with no rows, the answer is zeros with FALSE for no change.
  if (nList != 0 || m_Industries.empty()) return {widths, FALSE};
  CClientDC dc(this);
  for (int c = 0; c < m_ColumnCount[0]; ++c) {
    const int id = m_ColumnIds[0][c];
    int& w = widths[static_cast<size_t>(c)];
    // The template sets a least width for this column, which also holds the member names. Those
    // are not measured themselves.
    if (id == kIndustryColumn) w = CalcTextWidth(&dc, 0, kTiNameTemplate, TRUE);
    for (const IndustryRankRow& row : m_Industries) {
      if (id == kRankColumn) w = std::max(w, CalcTextWidth(&dc, 1, row.rank, TRUE));
      if (id == kIndustryColumn) w = std::max(w, CalcTextWidth(&dc, 0, row.name, TRUE));
      if (id == kAmountColumn) w = std::max(w, CalcTextWidth(&dc, 1, AmountText(row.value), TRUE));
    }
  }
  return {widths, widths != m_ColumnWidths ? TRUE : FALSE};
}

// Works out which bars are needed, the column spacing and the scroll position, counting in whole
// lines. With bKeepExpanded the list is scrolled so that the open industry and its members come
// into view. If there is no area, mode data or row height, it returns with the old bars and flags
// in place.
void CTransIndustryRank::RecalcLayout(BOOL bKeepExpanded) {
  const BOOL dispTwo = GetModeData() && IsFrameDispModeTwo(this) ? TRUE : FALSE;
  const int shift = dispTwo ? kTiDispModeShift : 0;
  const CRect area = GetListArea();
  if (area.IsRectEmpty() || !GetModeData()) return;
  m_RowHeight = CalcRowHeight();
  if (m_RowHeight <= 0) return;
  const int expanded = m_ExpandedRow[m_RankType];
  const BOOL open = expanded >= 0 ? TRUE : FALSE;
  const int fit = area.Height() / m_RowHeight;
  // Headers count as lines too: 20 industries need 21 lines when closed, and 27 when one with 5
  // members is open.
  const int needed = open ? m_RowCount[0] + m_RowCount[1] + 2 : m_RowCount[0] + 1;
  const BOOL vNeeded = fit < needed ? TRUE : FALSE;
  // The vertical bar has to be decided first, because it takes width from the columns and so
  // affects whether the horizontal bar is needed.
  m_ColumnSpacing = CalcColumnSpacing(area.Width() - (vNeeded ? kBarSize + 1 : 0));
  const int content = WidthSum() + m_ColumnSpacing * m_ColumnCount[0];
  const int visible = area.Width() - (vNeeded ? kBarSize : 0);
  const BOOL hNeeded = visible < content ? TRUE : FALSE;
  const CRect hRect(area.left, area.bottom - kBarSize - 2 + shift, area.right,
                    area.bottom - 2 + shift);
  PlaceBar(m_HScroll, hNeeded, hRect, std::max(content, visible), visible, -1);
  const int vMax = open ? m_RowCount[0] + m_RowCount[1] + 1 : m_RowCount[0];
  int pos = m_VScroll.GetSafeHwnd() ? m_VScroll.GetScrollPos() : 0;
  if (!open) {
    if (pos + fit > vMax + 1) pos = m_RowCount[0] - fit;
  } else if (bKeepExpanded) {
    const int members = m_RowCount[1];
    if (pos + fit - 1 < expanded + members + 2) pos = expanded + members - fit + 3;
    // Comes second so that it wins when the block is taller than the view. With 10 members in the
    // same case the step above gives 9, and this brings it back to 5, with the industry's own row
    // at the top.
    if (expanded + 1 < pos) pos = expanded + 1;
  }
  // The steps above go negative when more lines fit than exist: 5 closed industries with 10 lines
  // fitting give -5.
  pos = std::max(pos, 0);
  const CRect vRect(area.right - kBarSize + shift, area.top, area.right + shift,
                    area.bottom - (hNeeded ? kBarSize : 0));
  PlaceBar(m_VScroll, vNeeded, vRect, vMax, fit, pos);
  m_HScrollShown = hNeeded;
  m_VScrollShown = vNeeded;
}

// ---- Drawing ----

void CTransIndustryRank::DrawTitleExtra(CDC* pDC, int, RECT*) {
  // The list number and title rectangle are not used, which is why DrawLists can pass 0 and a null
  // pointer. The time goes into a fixed block at the top right of the client area.
  if (!pDC || !GetFontMgr2()) return;
  CFontRef* font = nullptr;
  if (!GetFontMgr2()->GetFont(GetFontMgr2()->GetDefaultFontSize(), &font) || !font ||
      !font->GetFont())
    return;
  CRect client;
  GetClientRect(&client);
  CRect block(client.right - kSelectorWidth, client.top, client.right, client.top + kStripHeight);
  std::string time;
  if (m_RankKey) m_RankKey->GetFieldString(FIELD_TIME, time);
  const std::string label = win::LoadStringText(kTimeCaption) + ": ";
  CFont* old = pDC->SelectObject(font->GetFont());
  pDC->SetTextColor(Slot(kTiSlotText));
  CRect labelRect = block;
  labelRect.left += kTiCaptionInset;
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  DrawCellText(pDC, label, labelRect, format);
  CRect timeRect = labelRect;
  // The label is measured with the font already selected, so the time starts right behind it. The
  // limit keeps the rectangle from turning inside out when the label is wider than the block.
  timeRect.left =
      std::min(labelRect.left + static_cast<int>(pDC->GetTextExtent(label).cx), block.right);
  DrawCellText(pDC, time, timeRect, format);
  pDC->SelectObject(old);
}

void CTransIndustryRank::DrawLists(CDC* pDC) {
  CTickModeData* mode = GetModeData();
  if (!mode || m_RowHeight <= 0) return;
  const RankListFonts fonts = PickRankListFonts(*mode);
  CFont* header = fonts.header;
  CFont* text = fonts.text;
  CFont* digits = fonts.digits;
  COLORREF back = Slot(kTiSlotHeaderBack);
  COLORREF headText = Slot(kTiSlotHeaderText);
  CRect area = GetListArea();
  const ListOrigin origin = FirstListOrigin();
  const int w = origin.width;
  const int h = m_RowHeight;
  const int x0 = origin.x;
  const int y0 = origin.y;
  const int e = m_ExpandedRow[m_RankType];
  const BOOL open = e >= 0 && e < static_cast<int>(m_Industries.size()) ? TRUE : FALSE;
  DrawTitleExtra(pDC, 0, nullptr);
  CRect header0(x0, y0, x0 + w, y0 + h);
  DrawListHeader(pDC, header, &header0, &area, 0, &back, &headText);
  // Spans the industries and, when one is open, its member header and members as well, since these
  // lie between the industry rows.
  CRect industries(x0, y0 + h, x0 + w,
                   y0 + h + h * (m_RowCount[0] + (open ? m_RowCount[1] + 1 : 0)));
  CRect memberHeader, members, frame;
  if (open) {
    // With y0 = 0, h = 20 and e = 2, the open industry is at 60, the member header at 80 and the
    // first member at 100. The frame starts at 60, so it encloses the industry row too.
    memberHeader = CRect(x0, y0 + h * (e + 2), x0 + w, y0 + h * (e + 3));
    members = CRect(x0, memberHeader.bottom, x0 + w, memberHeader.bottom + h * m_RowCount[1]);
    frame = CRect(x0, y0 + h * (e + 1), x0 + w, members.bottom);
  }
  // Stored before the rows are drawn, because the row methods then narrow the left and right edges
  // to the name column. With no industry open the member rectangle is empty, which the hit tests
  // take as closed.
  m_RowsRect[0] = industries;
  m_RowsRect[1] = members;
  DrawFirstListRows(pDC, text, digits, &industries, &area);
  if (open) {
    DrawSecondListHeader(pDC, header, &memberHeader, &area, &back, &headText);
    DrawSecondListRows(pDC, text, digits, &members, &area);
    CRect visible = frame & area;
    if (!visible.IsRectEmpty()) {
      // A bottom below the area is cut back to the last whole row inside it.
      int bottom = frame.bottom;
      if (bottom > area.bottom) bottom = frame.top + (area.bottom - frame.top) / h * h;
      CPen pen(PS_SOLID, 1, Slot(kTiSlotBlockFrame));
      CPen* oldPen = pDC->SelectObject(&pen);
      const int top = std::max(frame.top, area.top);
      if (frame.top >= area.top) {
        pDC->MoveTo(frame.left, frame.top);
        pDC->LineTo(frame.right, frame.top);
      }
      // A block cut by the area's bottom stays open there.
      if (frame.bottom <= area.bottom && bottom > top) {
        pDC->MoveTo(frame.left, bottom);
        // LineTo leaves out its end point, so one more pixel is needed to close the corner with
        // the right side.
        pDC->LineTo(frame.right + 1, bottom);
      }
      pDC->MoveTo(frame.left, top);
      pDC->LineTo(frame.left, bottom);
      pDC->MoveTo(frame.right, top);
      pDC->LineTo(frame.right, bottom);
      pDC->SelectObject(oldPen);
    }
  }
}

void CTransIndustryRank::DrawFirstListRows(CDC* pDC, CFont* pText, CFont* pDigits, RECT* pRows,
                                           RECT* pArea) {
  if (!pDC || !pRows || !pArea) return;
  const int h = m_RowHeight;
  const int bottom = pArea->bottom - (m_HScrollShown ? kBarSize : 0);
  const int e = m_ExpandedRow[m_RankType];
  const int hot = m_HotIndustryRow[m_RankType];
  int top = pRows->top;
  for (int j = 0; j < static_cast<int>(m_Industries.size()); ++j) {
    if (top >= bottom) break;
    const IndustryRankRow& row = m_Industries[static_cast<size_t>(j)];
    // Rows above the area are not painted, but top still advances past them. A row partly above
    // the edge is painted.
    if (top + h > pArea->top) {
      const COLORREF back = Slot(j == e ? kTiSlotExpanded : j % 2 == 0 ? kTiSlotEven : kTiSlotBack);
      int x = pRows->left;
      for (int c = 0; c < m_ColumnCount[0]; ++c) {
        const int id = m_ColumnIds[0][c];
        CRect cell(x, top, x + m_ColumnWidths[static_cast<size_t>(c)] + m_ColumnSpacing, top + h);
        x = cell.right;
        pDC->FillSolidRect(&cell, back);
        DrawCellFrame(pDC, cell);
        CRect inner = cell;
        inner.DeflateRect(kTiCellInset, 0);
        pDC->SetTextColor(Slot(kTiSlotText));
        if (id == kRankColumn) {
          CFont* old = pDigits ? pDC->SelectObject(pDigits) : nullptr;
          DrawCellText(pDC, row.rank, inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
          if (old) pDC->SelectObject(old);
        } else if (id == kIndustryColumn) {
          // Narrows the hit area to this column, so a click on the rank or the amount does not
          // open the industry.
          m_RowsRect[0].left = cell.left;
          m_RowsRect[0].right = cell.right;
          CBitmap mark;
          int markWidth = 0;
          if (QOLoadResourceBitmap(j == e ? kTiExpandedMark : kTiCollapsedMark, mark)) {
            BITMAP info{};
            mark.GetBitmap(&info);
            CDC mem;
            if (mem.CreateCompatibleDC(pDC)) {
              CBitmap* oldBitmap = mem.SelectObject(&mark);
              // A mark taller than the row is squeezed to the row height, and a smaller one is
              // centred. If the bitmap cannot be loaded, markWidth stays 0 and the name moves left
              // into its place.
              const int mh = std::min(static_cast<int>(info.bmHeight), h);
              const int my = cell.top + (h - mh) / 2;
              pDC->StretchBlt(cell.left + kTiMarkInset, my, info.bmWidth, mh, &mem, 0, 0,
                              info.bmWidth, info.bmHeight, SRCCOPY);
              // The mark must leave the memory DC before both are destroyed at the end of the
              // block.
              mem.SelectObject(oldBitmap);
              markWidth = info.bmWidth + kTiMarkInset;
            }
          }
          inner.left = cell.left + kTiMarkInset + markWidth;
          CFont* old = pText ? pDC->SelectObject(pText) : nullptr;
          DrawCellText(pDC, row.name, inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
          if (j == hot) DrawUnderline(pDC, pText, &inner, row.name, Slot(kTiSlotText));
          if (old) pDC->SelectObject(old);
        } else {
          pDC->SetTextColor(Slot(kTiSlotAmount));
          CFont* old = pDigits ? pDC->SelectObject(pDigits) : nullptr;
          inner.right -= 1;
          DrawCellText(pDC, AmountText(row.value), inner, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
          if (old) pDC->SelectObject(old);
        }
      }
    }
    top += h;
    // The open industry's member block follows it.
    if (j == e) top += h * (m_RowCount[1] + 1);
  }
}

void CTransIndustryRank::DrawSecondListRows(CDC* pDC, CFont* pText, CFont* pDigits, RECT* pRows,
                                            RECT* pArea) {
  const int e = m_ExpandedRow[m_RankType];
  if (!pDC || !pRows || !pArea || e < 0 || e >= static_cast<int>(m_Industries.size())) return;
  const auto& members = m_Industries[static_cast<size_t>(e)].members;
  const int h = m_RowHeight;
  const int bottom = pArea->bottom - (m_HScrollShown ? kBarSize : 0);
  const int hot = m_HotMemberRow[m_RankType];
  CClientDC measure(this);
  // Member names are set in by the width of one wide character, which puts them visibly under
  // their industry.
  const int indent = CalcTextWidth(&measure, 0, "國", TRUE);
  for (int i = 0; i < static_cast<int>(members.size()); ++i) {
    const int top = pRows->top + i * h;
    // Unlike the industry rows, members are drawn only when they fit whole, both here at the
    // bottom and in the next test at the top.
    if (top + h > bottom) break;
    if (top < pArea->top) continue;
    const IndustryMemberRow& row = members[static_cast<size_t>(i)];
    int x = pRows->left;
    for (int c = 0; c < m_ColumnCount[1]; ++c) {
      const int id = m_ColumnIds[1][c];
      CRect cell(x, top, x + m_ColumnWidths[static_cast<size_t>(c)] + m_ColumnSpacing, top + h);
      x = cell.right;
      pDC->FillSolidRect(&cell, Slot(kTiSlotExpanded));
      DrawCellFrame(pDC, cell);
      CRect inner = cell;
      inner.DeflateRect(kTiCellInset, 0);
      if (id == kRankColumn) {
        pDC->SetTextColor(Slot(kTiSlotText));
        CFont* old = pDigits ? pDC->SelectObject(pDigits) : nullptr;
        DrawCellText(pDC, row.rank, inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (old) pDC->SelectObject(old);
      } else if (id == kNameColumn) {
        m_RowsRect[1].left = cell.left;
        m_RowsRect[1].right = cell.right;
        inner.left = std::min(inner.left + indent, inner.right);
        // A row without a name has no symbol to take a colour from, so it gets the plain text
        // colour.
        const COLORREF color =
            row.name == "--" ? Slot(kTiSlotText) : RankNameColor(row.symbolId, GetScheme());
        pDC->SetTextColor(color);
        CFont* old = pText ? pDC->SelectObject(pText) : nullptr;
        DrawCellText(pDC, row.name, inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (i == hot) DrawUnderline(pDC, pText, &inner, row.name, color);
        if (old) pDC->SelectObject(old);
      } else {
        pDC->SetTextColor(Slot(kTiSlotAmount));
        CFont* old = pDigits ? pDC->SelectObject(pDigits) : nullptr;
        inner.right -= 1;
        DrawCellText(pDC, AmountText(row.value), inner, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        if (old) pDC->SelectObject(old);
      }
    }
  }
}

// ---- Input ----

CRect CTransIndustryRank::MemberBlock() const {
  // Adds the member header above the rows, so that a click on the header counts as inside the
  // block and does not toggle an industry. It stays empty when no members are shown.
  CRect block(m_RowsRect[1]);
  if (block.IsRectEmpty()) return block;
  block.top -= m_RowHeight;
  return block;
}

// Turns a point into a row of the list, or -1. For list 0 the callers must rule out MemberBlock
// first, because points inside the block are not recognised here.
int CTransIndustryRank::HitTest(CPoint point, int nList) const {
  if (nList < 0 || nList > 1 || m_RowHeight <= 0 || !GetListArea().PtInRect(point)) return -1;
  const CRect rows(m_RowsRect[nList]);
  if (!rows.PtInRect(point)) return -1;
  int row = (point.y - rows.top) / m_RowHeight;
  if (nList == 0) {
    const CRect members(m_RowsRect[1]);
    if (!members.IsRectEmpty() && point.y >= members.bottom) row -= m_RowCount[1] + 1;
  }
  return row >= 0 && row < m_RowCount[nList] ? row : -1;
}

// The pointer leads into m_Industries and holds only until RebuildRows replaces the rows. Row -1
// gives null, so a HitTest result can be passed in directly.
const IndustryMemberRow* CTransIndustryRank::ExpandedMember(int nRow) const {
  const int e = m_ExpandedRow[m_RankType];
  if (e < 0 || e >= static_cast<int>(m_Industries.size())) return nullptr;
  const auto& members = m_Industries[static_cast<size_t>(e)].members;
  return nRow >= 0 && nRow < static_cast<int>(members.size()) ? &members[static_cast<size_t>(nRow)]
                                                              : nullptr;
}

BOOL CTransIndustryRank::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint point;
  GetCursorPos(&point);
  ScreenToClient(&point);
  int& hotIndustry = m_HotIndustryRow[m_RankType];
  int& hotMember = m_HotMemberRow[m_RankType];
  const int oldIndustry = hotIndustry;
  const int oldMember = hotMember;
  // Both are cleared first, so at most one row is hot, and leaving the lists removes the
  // underline. The window is repainted only when the hot row really changed.
  hotIndustry = hotMember = -1;
  if (MemberBlock().PtInRect(point)) {
    hotMember = HitTest(point, 1);
  } else if (CRect(m_RowsRect[0]).PtInRect(point)) {
    hotIndustry = HitTest(point, 0);
  }
  if (hotIndustry != oldIndustry || hotMember != oldMember) Invalidate();
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Opens the row, or closes it if it is already open; opening one replaces the other. Row -1 from a
// missed hit test does nothing. The member count is set before RecalcLayout, which sizes the bars
// from it.
void CTransIndustryRank::ToggleIndustry(int nRow) {
  if (nRow < 0 || nRow >= static_cast<int>(m_Industries.size())) return;
  int& expanded = m_ExpandedRow[m_RankType];
  if (expanded == nRow) {
    expanded = -1;
    // The context menu works from the hot member, so it must not outlive the closed block.
    m_HotMemberRow[m_RankType] = -1;
    m_RowCount[1] = 0;
  } else {
    expanded = nRow;
    m_RowCount[1] = static_cast<int>(m_Industries[static_cast<size_t>(nRow)].members.size());
  }
  RecalcLayout(TRUE);
  Invalidate();
  UpdateWindow();
}

void CTransIndustryRank::Click(CPoint point, BOOL bDouble) {
  if (!GetParentPane() || !GetModeData()) return;
  // The block is tested before the industries because their rectangle covers it as well. A click
  // on its header finds no member and ends here.
  if (MemberBlock().PtInRect(point)) {
    if (const IndustryMemberRow* member = ExpandedMember(HitTest(point, 1)))
      if (member->symbolId != "--") LinkSymbol(member->symbolId, bDouble);
    return;
  }
  // The first press of a double click has already toggled the industry, and acting on the second
  // would undo it.
  if (bDouble) return;
  ToggleIndustry(HitTest(point, 0));
}

void CTransIndustryRank::OnLButtonDown(UINT, CPoint point) { Click(point, FALSE); }

void CTransIndustryRank::OnLButtonDblClk(UINT, CPoint point) { Click(point, TRUE); }

void CTransIndustryRank::OnContextMenu(CWnd* pWnd, CPoint pos) {
  // Uses the member last marked by OnSetCursor rather than the given position, which only places
  // the menu. Without a hot member, or when the menu reports FALSE, the default handling runs.
  if (GetParentPane() && GetModeData())
    if (const IndustryMemberRow* member = ExpandedMember(m_HotMemberRow[m_RankType])) {
      TickActivateOwnFrame(this);
      if (TrackSymbolMenu(member->symbolId, pos)) return;
    }
  CWnd::OnContextMenu(pWnd, pos);
}

LRESULT CTransIndustryRank::OnExchangeSelected(WPARAM wParam) {
  // The market being left starts closed when it is chosen again.
  m_ExpandedRow[m_RankType] = m_HotIndustryRow[m_RankType] = m_HotMemberRow[m_RankType] = -1;
  m_RowCount[1] = 0;
  // Called last, so that the resets above still index the market being left through m_RankType.
  return CRankBase::OnExchangeSelected(wParam);
}

// ---- Notices ----

void CTransIndustryRank::OnMVDataNotify(int nType, const void* pRecord, BOOL) {
  if (!m_RankKey) return;
  // The key takes in the record before anything is redrawn, so Refresh already sees the new data.
  m_RankKey->OnMVSDataNotify(nType, pRecord);
  if (nType >= kTiFirstDataType && nType <= kTiLastDataType) {
    Refresh();
  } else if (nType == kTiInfoNotice && ReadIndustryNames()) {
    // The rows hold their own copies of the names, so new names show only after a rebuild. Widths
    // come next and the layout last, because it depends on both the row counts and the widths.
    RebuildRows();
    UpdateColumnWidths(TRUE, TRUE, 0);
    UpdateColumnWidths(TRUE, TRUE, 1);
    RecalcLayout(FALSE);
    Invalidate();
    UpdateWindow();
  }
}

// Binds the key again and rebuilds everything from the top of the list. The rows are read here
// without a poll; the fresh flag set by the binding still makes the next poll report data.
void CTransIndustryRank::OnDataReload() {
  if (m_VScroll.GetSafeHwnd()) m_VScroll.SetScrollPos(0, TRUE);
  if (m_HScroll.GetSafeHwnd()) m_HScroll.SetScrollPos(0, TRUE);
  BindRankSymbols();
  RebuildRows();
  UpdateColumnWidths(TRUE, TRUE, 0);
  UpdateColumnWidths(TRUE, TRUE, 1);
  RecalcLayout(FALSE);
  Invalidate();
  UpdateWindow();
}
