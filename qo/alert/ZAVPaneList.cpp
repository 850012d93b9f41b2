/*
 * Shows alert trades in a rolling list that spans several column windows. OnAlertTSEvent filters
 * and queues events, then asks for a notice; OnDataNotify answers it through ProcessPending, which
 * moves the queue into the row store m_rows and places each store index in the ring of visible
 * slots. Layout and RebuildRows refit ring and store when the windows change size. The queues, the
 * symbol set and the pause flag each have their own lock, and no two are held together. Create
 * makes the windows, but their columns come from Reset, which needs SetSymbols to have been
 * called.
 */
#include "qo/alert/ZAVPaneList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "qo/base/AppLog.h"
#include "qo/base/FontRef.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/tick/ZAVModeData.h"
#include "qo/tick/ZAVPaneWnd.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"
#include "win/Wnd.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

// ---- The ring of row slots ----

void CZAVAlertRing::Reset(int nWindows, int nRowsPerWindow) {
  m_nWindows = std::max(0, nWindows);
  m_nRows = std::max(0, nRowsPerWindow);
  // Slots are numbered window after window, so slot / rows is the window and slot % rows the row
  // in it. All start as gaps.
  m_slots.assign(static_cast<size_t>(m_nWindows * m_nRows), kGap);
  m_nWritePos = 0;
}

// The result is strictly above the visible count: 0 and 99 give 100, while 100 gives 200. The
// store therefore never reuses a row that the ring still shows, and the capacity is never zero as
// a divisor.
int CZAVAlertRing::StoreCapacity(int nVisibleRows) {
  return (std::max(0, nVisibleRows) / kStoreStep + 1) * kStoreStep;
}

// With one window of 4 rows the first index goes to slot 0 and the gap to slot 1, the next to slot
// 1 and the gap to slot 2. The fourth goes to slot 3 and the gap wraps to slot 0, removing the
// oldest row from view, so 3 rows show at most. With 3 rows or fewer per window there is no gap
// and the new index simply replaces the oldest. An empty ring answers -1.
int CZAVAlertRing::Place(int nStoreIndex) {
  const int size = GetSize();
  if (size == 0) return -1;
  const bool gapped = m_nRows > 3;
  m_nWritePos %= size;
  const int slot = m_nWritePos;
  m_slots[static_cast<size_t>(slot)] = nStoreIndex;
  // With a gap the position sits on it: the row takes the gap's place and the gap moves on.
  if (!gapped) ++m_nWritePos;
  m_nWritePos %= size;
  if (gapped) {
    m_nWritePos = (m_nWritePos + 1) % size;
    m_slots[static_cast<size_t>(m_nWritePos)] = kGap;
  }
  return slot;
}

// ---- The list ----

namespace {

// The program's column windows: the ticker's rolling list window, made by its class name.
std::unique_ptr<ITSRollingListWnd> MakeRollingListWnd() {
  CObject* object = CRuntimeClass::CreateObject(kRollingListWndClass);
  auto* wnd = dynamic_cast<ITSRollingListWnd*>(object);
  // An object of another type is deleted here, since the returned pointer would not own it.
  if (object && !wnd) delete object;
  if (!wnd) QoLog().Write(QOLOG_INFO, "ZAVPaneList: the column windows are not available");
  return std::unique_ptr<ITSRollingListWnd>(wnd);
}

// A local static is built on first use, so the factory is ready whenever it is first asked for.
ZAVPaneList::ColumnWndFactory& ColumnWndFactoryRef() {
  static ZAVPaneList::ColumnWndFactory factory = &MakeRollingListWnd;
  return factory;
}

}  // namespace

ZAVPaneList::ZAVPaneList() = default;

ZAVPaneList::~ZAVPaneList() { Destroy(); }

// An empty factory brings the default back. The previous one is returned so that a caller can
// restore it; windows that already exist are not affected.
ZAVPaneList::ColumnWndFactory ZAVPaneList::SetColumnWndFactory(ColumnWndFactory factory) {
  ColumnWndFactory old = std::move(ColumnWndFactoryRef());
  ColumnWndFactoryRef() = factory ? std::move(factory) : ColumnWndFactory(&MakeRollingListWnd);
  return old;
}

// The queues are made before the listener is added, because events may arrive on the other thread
// from then on. When a window cannot be made, the ones before it are kept, laid out and listened
// for, and the answer is FALSE.
BOOL ZAVPaneList::Create(CWnd* pOwner, const CRect& rcPane, const CRect& rcTitle, int nCount) {
  {
    std::lock_guard<std::mutex> guard(m_pendingLock);
    m_pFilling = std::make_shared<Pending>();
    m_pSpare = std::make_shared<Pending>();
    if (!m_pFilling || !m_pSpare) return FALSE;
    m_pFilling->reserve(kPendingCapacity);
    m_pSpare->reserve(kPendingCapacity);
  }
  m_pOwner = pOwner;
  m_rows.clear();
  m_nNextStore = 0;
  m_nNewestSlot = m_nPreviousSlot = -1;
  m_windows.clear();
  BOOL all = TRUE;
  // A count of 0 becomes 1 and 9 becomes 5; the window ids run upward from kFirstColumnWndId.
  const int count = std::clamp(nCount, 1, kMaxColumnWnds);
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<ITSRollingListWnd> wnd = ColumnWndFactoryRef()();
    if (!wnd || !wnd->CreateList(pOwner, kFirstColumnWndId + static_cast<UINT>(i))) {
      all = FALSE;
      break;
    }
    m_windows.push_back(std::move(wnd));
  }
  Layout(rcPane, rcTitle, kLayoutResize);
  m_bCreated = TRUE;
  GetAlertTSEventRegistry()->AddListener(this);
  return all;
}

// Listening stops before the queues go, and OnAlertTSEvent also checks for a missing queue under
// the lock. A window that refuses to close does not stop the others from being closed. A second
// call, such as the destructor's, finds nothing left to do.
BOOL ZAVPaneList::Destroy() {
  if (m_bCreated) GetAlertTSEventRegistry()->RemoveListener(this);
  m_bCreated = FALSE;
  {
    std::lock_guard<std::mutex> guard(m_pendingLock);
    m_pFilling.reset();
    m_pSpare.reset();
  }
  BOOL closed = TRUE;
  for (auto& wnd : m_windows)
    if (!wnd->CloseList()) closed = FALSE;
  m_windows.clear();
  m_rows.clear();
  m_ring.Reset(0, 0);
  m_nNextStore = 0;
  m_nNewestSlot = m_nPreviousSlot = -1;
  return closed;
}

// The store, its write index, the ring and the highlight slots are emptied together, because the
// slots hold indexes into the store. The metrics are measured before SetupColumns, which computes
// the column widths from them.
void ZAVPaneList::Reset(BOOL bFlag, BOOL bFlag2) {
  if (!bFlag || !bFlag2 || !m_bHasList) return;
  {
    std::lock_guard<std::mutex> guard(m_pendingLock);
    if (m_pFilling) m_pFilling->reserve(kPendingCapacity);
  }
  m_nStoreCapacity = CZAVAlertRing::StoreCapacity(m_ring.GetSize());
  MeasureMetrics();
  m_rows.clear();
  m_nNextStore = 0;
  m_ring.Reset(m_ring.GetWindows(), m_ring.GetRowsPerWindow());
  m_nNewestSlot = m_nPreviousSlot = -1;
  SetupColumns();
}

void ZAVPaneList::MeasureMetrics() {
  CFontRef* text = m_pSettings ? m_pSettings->GetFont(FONT_KIND_TEXT) : nullptr;
  CFontRef* digit = m_pSettings ? m_pSettings->GetFont(FONT_KIND_DIGIT) : nullptr;
  // Without an owner window there is no device context to measure with, and the earlier metrics
  // stay.
  if (!m_pOwner || !m_pOwner->GetSafeHwnd()) return;
  CClientDC dc(m_pOwner);
  auto width = [&](CFontRef* font, const char* sample) {
    CFont* f = font ? font->GetFont() : nullptr;
    CFont* old = f ? dc.SelectObject(f) : nullptr;
    const int cx = dc.GetTextExtent(sample).cx;
    if (f) dc.SelectObject(old);
    return cx;
  };
  // The digit width falls back to the text font when there is no digit font; with neither, the
  // device context's own font is measured.
  m_metrics.nDigitWidth = width(digit ? digit : text, "8");
  m_metrics.nDbcsWidth = width(text, "國");
}

void ZAVPaneList::OnFontChanged() {
  MeasureMetrics();
  ApplyWidths();
}

void ZAVPaneList::OnColorChanged() {
  MeasureMetrics();
  ApplyWidths();
}

void ZAVPaneList::InvalidateColumns() {
  for (auto& wnd : m_windows) wnd->InvalidateList();
}

// Widths go first, so the windows already have them when Layout asks how many rows each one shows.
void ZAVPaneList::OnSize(const CRect& rcPane, const CRect& rcTitle) {
  ApplyWidths();
  Layout(rcPane, rcTitle, kLayoutResize);
}

void ZAVPaneList::PrintTo(CDC* pDC, int nOffset) {
  if (!pDC) return;
  for (auto& wnd : m_windows) {
    const CRect rc = wnd->GetListRect();
    // Only the origin is scaled: a window at left 103 with an offset of 3 prints from 309.
    wnd->PrintList(pDC, CPoint(rc.left * nOffset, rc.top * nOffset));
  }
}

void ZAVPaneList::Layout(const CRect& rcPane, const CRect& rcTitle, int /*nReason*/) {
  const int n = static_cast<int>(m_windows.size());
  if (n > 0) {
    CRect area(rcPane);
    area.top = std::max(area.top, rcTitle.bottom);
    // The n + 1 pixels are the 2 at the left and the n - 1 between windows. For a width of 304 and
    // 3 windows, (304 - 3 - 1) / 3 = 100, so they cover 2 to 102, 103 to 203 and 204 to 304.
    const int width = std::max(0, (area.Width() - n - 1) / n);
    int x = rcPane.left + 2;
    for (auto& wnd : m_windows) {
      wnd->MoveList(CRect(x, area.top, x + width, area.bottom));
      wnd->RefreshList();
      x += width + 1;
    }
  }
  RebuildRows();
}

void ZAVPaneList::RebuildRows() {
  const int windows = static_cast<int>(m_windows.size());
  int rows = windows > 0 ? m_windows.front()->GetRowsShown() : 0;
  // The smallest count is used for every window, as the ring needs the same number of rows in
  // each.
  for (auto& wnd : m_windows) rows = std::min(rows, wnd->GetRowsShown());
  // The store's rows in arrival order, oldest first, before the ring changes.
  std::vector<int> order;
  const int stored = static_cast<int>(m_rows.size());
  // A full store has its oldest row where the next one will be written. With 100 rows and a next
  // index of 7 the order is 7 to 99, then 0 to 6. A store still filling up starts at 0.
  const int start = stored < m_nStoreCapacity ? 0 : m_nNextStore % std::max(1, stored);
  for (int i = 0; i < stored; ++i) order.push_back((start + i) % stored);
  // The newest row's highlight goes while the slots still have their old places.
  m_nPreviousSlot = m_nNewestSlot;
  m_nNewestSlot = -1;
  MoveHighlight();
  m_ring.Reset(windows, std::max(0, rows));
  const int visible = m_ring.GetSize();
  const int need = CZAVAlertRing::StoreCapacity(visible);
  // Grows as soon as the rows shown reach it; shrinks when above 100 and twice what is needed.
  if (visible >= m_nStoreCapacity ||
      (m_nStoreCapacity > CZAVAlertRing::kStoreStep && m_nStoreCapacity > 2 * need)) {
    // The latest rows are moved to the front in arrival order. A capacity of 300 with 40 visible
    // rows needs 100 and shrinks to that; a capacity of 200 stays, as it is not more than twice
    // 100.
    std::vector<ZAVAlertRow> kept;
    const size_t keep = std::min(order.size(), static_cast<size_t>(need));
    for (size_t i = order.size() - keep; i < order.size(); ++i)
      kept.push_back(std::move(m_rows[static_cast<size_t>(order[i])]));
    m_rows = std::move(kept);
    m_nStoreCapacity = need;
    // Writing goes on after the kept rows, or wraps to 0 when they fill the new capacity.
    m_nNextStore = static_cast<int>(m_rows.size()) % need;
    order.clear();
    // The moved rows have new indexes, so the order is numbered again before they are placed.
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) order.push_back(i);
  }
  m_nNewestSlot = m_nPreviousSlot = -1;
  if (visible > 0) {
    // With a gap slot one row fewer fits.
    const int room = m_ring.GetRowsPerWindow() > 3 ? visible - 1 : visible;
    const size_t keep = std::min(order.size(), static_cast<size_t>(room));
    for (size_t i = order.size() - keep; i < order.size(); ++i)
      m_nNewestSlot = m_ring.Place(order[i]);
  }
  // Every window gets the whole ring and store along with its own number, from which it can find
  // its part of the slots.
  for (int i = 0; i < windows; ++i)
    m_windows[static_cast<size_t>(i)]->SetRows(&m_ring.GetSlots(), &m_rows, i);
  MoveHighlight();
}

void ZAVPaneList::SetupColumns() {
  m_columns = m_pSettings ? BuildColumns(*m_pSettings) : std::vector<ZAVAlertColumn>();
  const BOOL header = m_pSettings && m_pSettings->GetShowHeader();
  for (size_t i = 0; i < m_windows.size(); ++i) {
    ITSRollingListWnd& wnd = *m_windows[i];
    wnd.RemoveAllColumns();
    for (const ZAVAlertColumn& column : m_columns)
      wnd.AddColumn(column.strTitle, column.nFieldID, column.bSecondAlign);
    wnd.ShowHeader(header);
    wnd.SetFixedColumns(static_cast<int>(m_columns.size()));
    wnd.SetRows(&m_ring.GetSlots(), &m_rows, static_cast<int>(i));
  }
  ApplyWidths();
}

void ZAVPaneList::ApplyWidths() {
  // Only the rows in the ring count, so a long text that has rolled out of view no longer widens
  // its column.
  m_widths = MeasureColumns(m_columns, GetRingRows(), m_rowText, m_metrics);
  for (auto& wnd : m_windows) {
    for (size_t c = 0; c < m_widths.size(); ++c) wnd->SetColumnWidth(static_cast<int>(c), m_widths[c]);
    wnd->RefreshList();
  }
}

void ZAVPaneList::MoveHighlight() {
  const int rows = m_ring.GetRowsPerWindow();
  if (rows <= 0) return;
  auto mark = [&](int slot, BOOL on) {
    // With 10 rows per window, slot 23 is row 3 of window 2. A slot of -1 means none and is
    // skipped.
    const size_t window = static_cast<size_t>(slot / rows);
    if (slot >= 0 && window < m_windows.size()) m_windows[window]->SetHighlight(slot % rows, on);
  };
  // Off comes before on, so the newest row stays marked when both slots are the same.
  mark(m_nPreviousSlot, FALSE);
  mark(m_nNewestSlot, TRUE);
}

// Replaces the whole set: "2330.tw, 2317.TW" becomes 2330.TW and 2317.TW. An empty text still
// counts as a list, one that lets no event through.
void ZAVPaneList::SetSymbols(const std::string& ids) {
  std::lock_guard<std::mutex> guard(m_symbolLock);
  m_symbols.clear();
  for (const std::string& item : win::Split(ids, ',', win::SplitEmpty::Drop)) {
    const std::string id = win::Trim(item);
    if (!id.empty()) m_symbols.insert(win::UpperAscii(id));
  }
  m_bHasList = true;
}

// Only the flag changes here. Events go on queueing during a pause, and after it they wait for the
// next ProcessPending call.
int ZAVPaneList::SetPaused(int nPaused) {
  std::lock_guard<std::mutex> guard(m_pauseLock);
  const int old = m_nPaused;
  m_nPaused = nPaused;
  return old;
}

size_t ZAVPaneList::GetPendingCount() {
  std::lock_guard<std::mutex> guard(m_pendingLock);
  return m_pFilling ? m_pFilling->size() : 0;
}

// Given "2330.TW" and rows for 2317.TW, 2330.TW and 2317.TW, the text becomes "2330.TW,2317.TW".
// The answer is 3, the number of rows and not of ids added.
int ZAVPaneList::AppendSymbolTexts(std::string& text) const {
  // Whole ids only: "30.TW" is not in "2330.TW", and the last id has no "," after it.
  std::set<std::string> present;
  for (const std::string& id : win::Split(text, ',', win::SplitEmpty::Drop)) present.insert(id);
  if (!text.empty() && text.back() != ',') text += ",";
  for (const ZAVAlertRow& row : m_rows) {
    if (row.strSymbol.empty() || !present.insert(row.strSymbol).second) continue;
    text += row.strSymbol + ",";
  }
  if (!text.empty() && text.back() == ',') text.pop_back();
  return static_cast<int>(m_rows.size());
}

void ZAVPaneList::OnAlertTSEvent(AlertTSEvent event) {
  const auto* record = reinterpret_cast<const unsigned char*>(event);
  if (!record) return;
  int16_t exch = 0;
  // Copied bytewise, since the record is a plain byte block with no promise of alignment.
  std::memcpy(&exch, record, sizeof exch);
  const char* text = reinterpret_cast<const char*>(record + ZAVAlertTSRecord::kSymbolOffset);
  // The length is capped at the field's size because a symbol that fills the field has no
  // terminator.
  std::string symbol(text, strnlen(text, ZAVAlertTSRecord::kSymbolBytes));
  symbol = win::TrimRight(symbol, " ");
  std::string code = m_pSymbolTable ? m_pSymbolTable->GetExchCode(exch) : std::string();
  if (code.empty()) code = "TW";
  // Symbol "2330" with code "TW" gives "2330.TW", the form of the ids in the list.
  const std::string id = symbol.empty() ? symbol : symbol + "." + code;
  {
    std::lock_guard<std::mutex> guard(m_symbolLock);
    // The set holds upper-case ids, so the lookup is made in upper case while the row keeps the id
    // as it was built.
    if (!m_bHasList || m_symbols.count(win::UpperAscii(id)) == 0) return;
  }
  ZAVAlertRow row;
  row.strSymbol = id;
  const unsigned char* data = record + ZAVAlertTSRecord::kDataOffset;
  // The row takes its own copy of the data, as it is used later on another thread.
  row.data.assign(data, data + ZAVAlertTSRecord::kDataBytes);
  {
    std::lock_guard<std::mutex> guard(m_pendingLock);
    if (!m_pFilling) return;
    m_pFilling->push_back(std::move(row));
  }
  // Asked for after the lock is released and only when a row was queued.
  MVAddMsgDataNotify(kMessageDataKind);
}

// Answers 1 for the list's own notice even when the list is paused or the queue is empty.
int ZAVPaneList::OnDataNotify(int nType, const void* pRecord) {
  if (nType != kDataNoticeType || !pRecord) return 0;
  uint16_t kind = 0;
  std::memcpy(&kind, pRecord, sizeof kind);
  if (kind != kMessageDataKind) return 0;
  ProcessPending();
  return 1;
}

void ZAVPaneList::ProcessPending() {
  {
    std::lock_guard<std::mutex> guard(m_pauseLock);
    if (m_nPaused) return;
  }
  // A shared pointer of its own keeps the buffer alive if the members are reset meanwhile.
  std::shared_ptr<Pending> events;
  {
    std::lock_guard<std::mutex> guard(m_pendingLock);
    if (!m_pFilling || m_pFilling->empty()) return;
    std::swap(m_pFilling, m_pSpare);
    events = m_pSpare;
  }
  // The events are handled outside the lock: the engine keeps filling the other buffer.
  const int newestBefore = m_nNewestSlot;
  for (ZAVAlertRow& event : *events) {
    // With no visible slots the remaining events are dropped; the buffer is still emptied below.
    if (m_ring.GetSize() == 0) break;
    const int index = m_nNextStore;
    // The write index is at most the number of rows: equal to it the store grows, below it the
    // oldest row is replaced.
    if (index < static_cast<int>(m_rows.size()))
      m_rows[static_cast<size_t>(index)] = std::move(event);
    else
      m_rows.push_back(std::move(event));
    m_nNextStore = (m_nNextStore + 1) % m_nStoreCapacity;
    m_nNewestSlot = m_ring.Place(index);
  }
  // The highlight moves from the newest row before this call to the newest now.
  if (m_nNewestSlot != newestBefore) m_nPreviousSlot = newestBefore;
  // The buffer is the spare one by now, so it is emptied without the lock. Shrinking and reserving
  // again brings a buffer that grew in a burst back to its usual room.
  events->clear();
  events->shrink_to_fit();
  events->reserve(kPendingCapacity);
  if (m_windows.empty()) return;
  // Columns that became wider are redrawn in every window.
  const std::vector<int> old = m_widths;
  m_widths = MeasureColumns(m_columns, GetRingRows(), m_rowText, m_metrics);
  for (auto& wnd : m_windows)
    for (size_t c = 0; c < m_widths.size(); ++c)
      if (c >= old.size() || m_widths[c] > old[c])
        wnd->SetColumnWidth(static_cast<int>(c), m_widths[c]);
  MoveHighlight();
  InvalidateColumns();
}

// A list of type 1 or 6 that the manager cannot name falls back to the name it carries itself. A
// missing list has type 0 and, like the types without a case of their own, gets the default list's
// title.
std::string ZAVPaneList::GetListTitle(const CListID* pList, const CQOSymbolListMgr* pMgr) {
  constexpr UINT kTextNoList = 46003;
  constexpr UINT kTextDefaultList = 40039;
  const int type = pList ? pList->GetType() : 0;
  std::string name;
  if (pList && pMgr) {
    switch (type) {
      case 1:
      case 6:
        if (!pMgr->GetQOSymbolListName(pList->GetID(), type, name)) name = pList->GetName();
        return name;
      case 2:
      case 3:
        pMgr->GetGroupName(type == 2 ? 1 : 3, pList->GetID(), name, 0);
        return name;
      default:
        break;
    }
  }
  if (type == 4 || !pMgr) return win::LoadStringText(kTextNoList);
  QOSymbolListInfo info{};
  const int index = pMgr->GetDefaultListIdx();
  if (index < 0 || !pMgr->GetQOSymbolListInfo(index, &info, 1) ||
      !pMgr->GetQOSymbolListName(info.szID, 1, name))
    return win::LoadStringText(kTextNoList);
  return win::LoadStringText(kTextDefaultList) + "(" + name + ")";
}

void ZAVPaneList::DrawEmptyNotice(CDC* pDC, const CRect& rect, CFont* pFont,
                                  const std::string& title, COLORREF crText) {
  constexpr UINT kTextEmpty = 63854;
  if (!pDC) return;
  CFont* oldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(crText);
  // DrawText takes a rectangle it may change, so it works on a copy.
  CRect rc(rect);
  pDC->DrawText(title + "  " + win::LoadStringText(kTextEmpty), &rc,
                DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  if (oldFont) pDC->SelectObject(oldFont);
}

// ---- Columns ----

std::vector<ZAVAlertColumn> ZAVPaneList::BuildColumns(const ZAVModeData& settings) {
  constexpr int kFirstNameTitleCode = 12;  // codes 12 to 15: the titles of "NameField" 1 to 4
  std::vector<int> codes;
  if (settings.GetShowSymbolIDField()) codes.push_back(0);
  if (settings.GetShowSymbolnNameField()) codes.push_back(1);
  for (const std::string& code : settings.GetCheckField()) codes.push_back(std::atoi(code.c_str()));
  const int nameField = settings.GetNameField();
  std::vector<ZAVAlertColumn> columns;
  for (int code : codes) {
    const int field = GetTSColumnFieldID(code, nameField);
    if (field == ZAVPaneWnd::kNoField) continue;
    ZAVAlertColumn column;
    column.nCode = code;
    column.nFieldID = field;
    // Only the title changes with the setting: code 1 with a name field of 2 takes title code 13,
    // while the column keeps code 1.
    const int titleCode =
        code == 1 && nameField >= 1 && nameField <= 4 ? kFirstNameTitleCode + nameField - 1 : code;
    GetTSFieldTitle(titleCode, &column.strTitle);
    column.bSecondAlign = code == 10;
    columns.push_back(std::move(column));
  }
  return columns;
}

// With a digit width of 8, the longest text "2330.TW" gives 7 * 8 + 4 = 60. A four-byte title with
// a double-byte width of 16 needs 16 * (4 / 2 + 1) = 48, so the column is 60 wide. Without rows
// the title usually decides.
std::vector<int> ZAVPaneList::MeasureColumns(const std::vector<ZAVAlertColumn>& columns,
                                             const std::vector<const ZAVAlertRow*>& rows,
                                             const RowText& textOf,
                                             const ZAVAlertMetrics& metrics) {
  constexpr int kTimeField = 47;
  constexpr int kChangeField = 78;
  static const std::string kTimeSample = "88:88:888";
  std::vector<int> widths;
  for (const ZAVAlertColumn& column : columns) {
    size_t longest = 0;
    for (const ZAVAlertRow* row : rows) {
      if (!row) continue;
      // The time column is measured by a fixed sample, so its width does not change from trade to
      // trade.
      if (column.nFieldID == kTimeField) {
        longest = std::max(longest, kTimeSample.size());
        continue;
      }
      // Counted in the characters of the system's code page: a Chinese character is two.
      const std::string text = textOf ? textOf(*row, column.nFieldID) : std::string();
      longest = std::max(longest, win::CodePageByteCount(text, win::CP_BIG5));
    }
    int width = static_cast<int>(longest) * metrics.nDigitWidth;
    width += column.nFieldID == kChangeField ? 2 * metrics.nDigitWidth : metrics.nDigitWidth / 2;
    const int titleBytes = static_cast<int>(win::CodePageByteCount(column.strTitle, win::CP_BIG5));
    widths.push_back(std::max(width, metrics.nDbcsWidth * (titleBytes / 2 + 1)));
  }
  return widths;
}

// The pointers lead into m_rows and hold only until the store next changes.
std::vector<const ZAVAlertRow*> ZAVPaneList::GetRingRows() const {
  std::vector<const ZAVAlertRow*> rows;
  for (int index : m_ring.GetSlots())
    if (index >= 0 && index < static_cast<int>(m_rows.size()))
      rows.push_back(&m_rows[static_cast<size_t>(index)]);
  return rows;
}
