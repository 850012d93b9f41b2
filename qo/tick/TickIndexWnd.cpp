/*
 * Draws a single quote line for one entry chosen from three symbol lists. OnActivate(TRUE)
 * rebuilds the lists through ReloadLists, feed notices pass through HandleListNotify, and painting
 * turns the selected number into a key with GetSelectedKey and gives it to DrawQuoteLine. The
 * counts are stored beside the lists and must change with them, because Locate works from the
 * counts alone. m_arrFiltered holds bare pointers to keys of the filter list, so it has to be
 * emptied whenever that list is replaced. OnActivate(FALSE) drops the lists but keeps the
 * selection.
 */
#include "qo/tick/TickIndexWnd.h"

#include <algorithm>

#include "feed/Fields.h"
#include "server/MVProxy2/MVProxy.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "toolkit/CommandBars.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CTickIndexWnd, CTickNoToolChildWnd)
IMPLEMENT_DYNCREATE(CTickIndustryWnd, CTickIndexWnd)

namespace {

constexpr char kIndexGroupListData[] = "G03010,G13010010";
constexpr char kIndexFilterListData[] = "G03010,G13010015";
constexpr int kIndexGroupListType = 2;
constexpr int kIndexRelatedKind = 6;
constexpr int kIndexButtonSize = 16;
constexpr int kIndexSideInset = 3;
constexpr int kIndexButtonLeft = 4;
constexpr int kIndexSlotBack = 20;
constexpr int kIndexSlotName = 21;
constexpr COLORREF kIndexButtonMask = RGB(127, 127, 127);
// The line: name, price, change, percentage change.
constexpr int kIndexLineFields[] = {FIELD_SYMBOL_NAME, FIELD_LAST_PRICE, FIELD_CHANGE,
                                    FIELD_CHANGE_RATIO};
// Index into kIndexLineFields: texts before it are drawn even when cut short, from it on a text
// must fit whole.
constexpr int kIndexFirstFittedField = 3;

CStockMgr* IndexHub() { return g_pStockMgr; }

// Keys, quotes and the key index of a list just made.
void PrepareIndexList(CStockList* list) {
  if (!list) return;
  list->BuildKeyIndex();
  list->SubscribeRows(nullptr, 1);
  list->LoadQuotes(nullptr, 1);
}

}  // namespace

// Subtracts the size of each list it passes. With counts 20, 5 and 8, entry 22 is not below 20,
// becomes 2, is below 5 and so gives list 1, index 2; entry 33 equals the total and gives -1.
// pIndex may be null and is left untouched on -1.
int TickIndexEntries::Locate(int nEntry, int* pIndex) const {
  if (nEntry < 0 || nEntry >= Total()) return -1;
  const int counts[] = {nGroup, nFiltered, nRelated};
  for (int list = 0; list < 3; ++list) {
    if (nEntry < counts[list]) {
      if (pIndex) *pIndex = nEntry;
      return list;
    }
    nEntry -= counts[list];
  }
  return -1;
}

// The gap after a text does not count against nRight, and a text ending exactly there fits. With
// widths 50, 40, 30 and 60 from 0 to 200, gap 15 and nFirstChecked 3, the fourth would start at
// 165 and end at 225, so the answer is 3.
int FitQuoteLine(const std::vector<int>& widths, int nLeft, int nRight, int nGap,
                 int nFirstChecked) {
  int x = nLeft;
  int drawn = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    if (static_cast<int>(i) >= nFirstChecked && x + widths[i] > nRight) break;
    x += widths[i] + nGap;
    ++drawn;
  }
  return drawn;
}

// Gives up the list's reference through Release; a plain delete would ignore other holders.
void CTickIndexWnd::ListDeleter::operator()(CStockList* p) const {
  if (p) p->Release();
}

CTickIndexWnd::CTickIndexWnd() = default;

CTickIndexWnd::~CTickIndexWnd() { DeleteLists(); }

// The filtered keys go before the list they belong to. m_nSelected stays as it is, so hiding and
// showing the window keeps the chosen entry.
void CTickIndexWnd::DeleteLists() {
  m_arrFiltered.clear();
  m_nFilteredCount = 0;
  m_pFilterList.reset();
  m_pGroupList.reset();
  m_nGroupCount = 0;
  m_pRelatedList.reset();
  m_nRelatedCount = 0;
}

// ---- Window ----

BOOL CTickIndexWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

int CTickIndexWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickNoToolChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The button starts without a size; OnSize places it.
  const CRect empty(0, 0, 0, 0);
  if (!m_btnMenu.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, empty, this,
                        kButtonId))
    return -1;
  // The platform draws the bitmap's first cell where the icons would be.
  m_btnMenu.SetBitmap(kButtonBitmap, kIndexButtonSize, kIndexButtonSize, 0, kIndexButtonMask);
  m_btnMenu.SetStyle(2);
  m_btnMenu.SetUseActiveIcon(TRUE);
  m_btnMenu.ShowWindow(SW_SHOW);
  return 0;
}

void CTickIndexWnd::OnSize(UINT nType, int cx, int cy) {
  CTickNoToolChildWnd::OnSize(nType, cx, cy);
  CRect client(0, 0, cx, cy);
  client.DeflateRect(kIndexSideInset, 0);
  // Centres the button, or shrinks it when the window is lower than 16. A height of 30 gives top 7
  // and height 16, a height of 12 gives top 0 and height 12. Horizontally it covers 7 to 23, and
  // the text begins at 3 + 24 = 27. The rectangle is kept as a member because the menu and
  // FillBackground position by it too.
  const int top = client.Height() > kIndexButtonSize ? (client.Height() - kIndexButtonSize) / 2 : 0;
  const int height = client.Height() > kIndexButtonSize ? kIndexButtonSize : client.Height();
  m_rcButton = CRect(client.left + kIndexButtonLeft, top, client.left + kIndexButtonLeft + kIndexButtonSize,
                     top + height);
  if (m_btnMenu.GetSafeHwnd())
    m_btnMenu.MoveWindow(m_rcButton.left, m_rcButton.top, m_rcButton.Width(),
                         m_rcButton.Height());
}

BOOL CTickIndexWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTickIndexWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void CTickIndexWnd::OnLButtonDown(UINT nFlags, CPoint point) { CWnd::OnLButtonDown(nFlags, point); }

void CTickIndexWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDblClk(nFlags, point);
}

// ---- The tick-child protocol ----

void CTickIndexWnd::OnSymbolChanged() { OnActivate(TRUE); }

void CTickIndexWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL /*bCurrent*/) {
  // Each list is asked: a reload of one may replace the others.
  BOOL changed = HandleListNotify(m_pRelatedList.get(), nType, pRecord);
  // The call stands left of the || so that it runs even when an earlier list has changed. The
  // pointers are fetched anew for each call, since a reload inside one call releases the lists.
  changed = HandleListNotify(m_pGroupList.get(), nType, pRecord) || changed;
  changed = HandleListNotify(m_pFilterList.get(), nType, pRecord) || changed;
  if (changed && GetSafeHwnd()) Invalidate(TRUE);
}

void CTickIndexWnd::OnFontChanged() {
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickIndexWnd::OnColorChanged() {
  CTickNoToolChildWnd::OnColorChanged();
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickIndexWnd::OnActivate(BOOL bShown) {
  if (!bShown) {
    // A hidden window holds no subscriptions.
    DeleteLists();
    return;
  }
  // The rebuild below serves a reload that was put off while the window was hidden.
  m_bReloadPending = FALSE;
  ReloadLists();
  if (GetSafeHwnd()) Invalidate(TRUE);
}

// Takes the filter list whole, including symbols whose names do not match, so positions here are
// not entry numbers. EntryKeys gives those.
std::vector<CStockKey*> CTickIndexWnd::AllKeys() const {
  std::vector<CStockKey*> keys;
  for (CStockList* list : {m_pGroupList.get(), m_pFilterList.get(), m_pRelatedList.get()}) {
    for (int i = 0; list && i < list->GetCount(); ++i) keys.push_back(list->GetStockKey(i));
  }
  return keys;
}

// Must keep the order that Locate assumes, because a menu item's position becomes m_nSelected.
std::vector<CStockKey*> CTickIndexWnd::EntryKeys() const {
  std::vector<CStockKey*> keys;
  for (int i = 0; m_pGroupList && i < m_pGroupList->GetCount(); ++i)
    keys.push_back(m_pGroupList->GetStockKey(i));
  keys.insert(keys.end(), m_arrFiltered.begin(), m_arrFiltered.end());
  for (int i = 0; m_pRelatedList && i < m_pRelatedList->GetCount(); ++i)
    keys.push_back(m_pRelatedList->GetStockKey(i));
  return keys;
}

void CTickIndexWnd::TrackEntryMenu(const std::vector<CStockKey*>& keys, UINT nFlags) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  UINT command = kFirstEntryCommand;
  for (CStockKey* key : keys) {
    if (!key) return;  // a symbol without its key: no menu
    std::string name;
    key->GetFieldString(FIELD_SYMBOL_NAME, name);
    menu.AppendMenu(MF_STRING, command++, name.c_str());
  }
  const int count = static_cast<int>(keys.size());
  // A selection outside the list only moves the check mark to the first item; m_nSelected itself
  // is not changed. Entry 19 has command 11001 + 19 = 11020.
  const UINT checked =
      kFirstEntryCommand + static_cast<UINT>(m_nSelected >= 0 && m_nSelected < count ? m_nSelected : 0);
  menu.CheckMenuItem(checked, MF_BYCOMMAND | MF_CHECKED);
  CPoint corner(m_rcButton.left, m_rcButton.top);
  ClientToScreen(&corner);
  // With the flags CTickIndustryWnd passes, the choice comes back as a command and reaches
  // SelectEntryCommand through its OnCommand.
  CXTPCommandBars::TrackPopupMenu(&menu, nFlags, corner.x, corner.y, this);
  Invalidate(TRUE);
}

// Accepts 11001 to 11030 and maps them to entries 0 to 29. FALSE lets the caller pass other
// commands on to its base class.
BOOL CTickIndexWnd::SelectEntryCommand(UINT nId) {
  if (nId < kFirstEntryCommand || nId >= kFirstEntryCommand + kEntryCommands) return FALSE;
  m_nSelected = static_cast<int>(nId - kFirstEntryCommand);
  Invalidate(TRUE);
  return TRUE;
}

void CTickIndexWnd::OnDataReload() {
  for (CStockKey* key : AllKeys()) {
    if (!key) continue;
    key->ClearBuffer(1);
    key->UpdateQuote();
    key->UpdateTick(1, 0, 0);
    key->UpdateData(1);
    key->UpdateOtherQuote();
  }
  // Follows the loop because it releases the lists the keys above were taken from.
  OnActivate(TRUE);
  if (GetSafeHwnd()) UpdateWindow();
}

void CTickIndexWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), kIndexSlotBack));
  DrawSelected(pDC);
  if (m_btnMenu.GetSafeHwnd()) {
    const int scale = std::max(nOffsetFactor, 1);
    const CPoint at(m_rcButton.left * scale, m_rcButton.top * scale);
    // Printing takes no position, so the viewport origin is moved to the button's place and put
    // back afterwards. The offset is multiplied by the factor, with 1 as the least: a button at 7,
    // 7 with factor 4 shifts the origin by 28, 28.
    const CPoint old = pDC->SetViewportOrg(pDC->GetViewportOrg() + at);
    m_btnMenu.Printing(pDC, kButtonBitmap, kIndexButtonSize, kIndexButtonSize, 0);
    pDC->SetViewportOrg(old);
  }
}

// ---- Lists ----

BOOL CTickIndexWnd::ReloadLists() {
  // The builders run one by one into variables, as a || of the calls would stop at the first
  // success. The filter list is judged by its pointer, since BuildFilteredList can return FALSE
  // and still keep a list.
  const BOOL group = BuildGroupList();
  const BOOL related = BuildRelatedList();
  BuildFilteredList();
  return group || related || m_pFilterList ? TRUE : FALSE;
}

// The old list is let go before the new one is requested. On failure the count stays 0 and the
// entries of the later lists move up: with 20 group symbols gone, entry 22 becomes entry 2.
BOOL CTickIndexWnd::BuildGroupList() {
  CListID id(kIndexGroupListType, kIndexGroupListData);
  m_pGroupList.reset();
  m_nGroupCount = 0;
  IStockMgrService* service = IndexHub() ? IndexHub()->GetService() : nullptr;
  CStockList* list = nullptr;
  if (!service || !service->CreateStockList(&id, &list, 1) || !list) {
    // m_pGroupList does not own the list yet, so one delivered by a failed call has to be released
    // by hand.
    if (list) list->Release();
    return FALSE;
  }
  m_pGroupList.reset(list);
  PrepareIndexList(list);
  m_nGroupCount = list->GetCount();
  return TRUE;
}

BOOL CTickIndexWnd::BuildRelatedList() {
  // Read afresh at each build, since the pane's symbol may have changed. Without a key there is no
  // related list and its count is 0.
  m_pRelatedKey = GetStockKey();
  m_pRelatedList.reset();
  m_nRelatedCount = 0;
  CStockList* list = nullptr;
  if (!m_pRelatedKey || !IndexHub() || !IndexHub()->CreateRelatedList(m_pRelatedKey, kIndexRelatedKind, &list) ||
      !list) {
    if (list) list->Release();
    return FALSE;
  }
  m_pRelatedList.reset(list);
  PrepareIndexList(list);
  m_nRelatedCount = list->GetCount();
  return TRUE;
}

BOOL CTickIndexWnd::BuildFilteredList() {
  CListID id(kIndexGroupListType, kIndexFilterListData);
  m_pFilterList.reset();
  m_arrFiltered.clear();
  m_nFilteredCount = 0;
  IStockMgrService* service = IndexHub() ? IndexHub()->GetService() : nullptr;
  CStockList* list = nullptr;
  const std::string filter = win::LoadStringText(kFilterTextId);
  // An empty filter text counts as failure, because find would report it in every name and let the
  // whole list through.
  if (!service || !service->CreateStockList(&id, &list, 1) || !list || filter.empty()) {
    if (list) list->Release();
    return FALSE;
  }
  m_pFilterList.reset(list);
  PrepareIndexList(list);
  for (int i = 0; i < list->GetCount(); ++i) {
    CStockKey* key = list->GetStockKey(i);
    // A row without a key ends the scan. The matches found so far stay usable and are counted, and
    // the list is kept because they point into it.
    if (!key) {
      m_nFilteredCount = static_cast<int>(m_arrFiltered.size());
      return FALSE;
    }
    std::string name;
    key->GetFieldString(FIELD_SYMBOL_NAME, name);
    if (name.find(filter) != std::string::npos) m_arrFiltered.push_back(key);
  }
  m_nFilteredCount = static_cast<int>(m_arrFiltered.size());
  return TRUE;
}

// Changes the selection as a side effect when the entry is gone: that paint draws no line, and the
// next one starts from entry 0.
CStockKey* CTickIndexWnd::GetSelectedKey(int nIndex) {
  const TickIndexEntries entries = GetEntries();
  int at = 0;
  const int list = entries.Locate(nIndex, &at);
  if (list < 0) {
    m_nSelected = 0;
    return nullptr;
  }
  if (list == 0) return m_pGroupList ? m_pGroupList->GetStockKey(at) : nullptr;
  // In range because m_nFilteredCount is set from the size of this array.
  if (list == 1) return m_arrFiltered[static_cast<size_t>(at)];
  return m_pRelatedList ? m_pRelatedList->GetStockKey(at) : nullptr;
}

BOOL CTickIndexWnd::HandleListNotify(CStockList* pList, int nType, const void* pRecord) {
  if (!pList) return FALSE;
  std::vector<UINT> rows;
  // Asks the list itself whether the notice concerns it and collects the rows it touches.
  if (!pList->OnDataNotify(nType, pRecord, &rows, nullptr)) return FALSE;
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
    case MVS_GropTypeChange:
    case MVS_GroupChange:
      if (GetSafeHwnd() && IsWindowVisible()) {
        // Releases all three lists, pList among them, so nothing may use pList after this call.
        ReloadLists();
        return TRUE;
      }
      // Nothing is rebuilt while the window is out of sight; the next OnActivate(TRUE) does it.
      // FALSE spares the repaint.
      m_bReloadPending = TRUE;
      return FALSE;
    case MVS_Sunrise:
    case MVS_SymbolChange:
    case MVS_SymbolTick:
    case MVS_SymbolTickListChange: {
      if (pList->GetCount() <= 0) return TRUE;
      pList->LoadQuotes(nullptr, 0);
      const CDataNotice notice(nType, pRecord);
      for (UINT row : rows) {
        CStockKey* key = pList->GetStockKey(static_cast<int>(row));
        if (!key || !key->IsQuoteValid()) continue;
        std::string id, read;
        key->GetID(id);
        key->GetReadID(read);
        // A symbol can be named by either of its two ids. The first row that matches ends the
        // search.
        if (notice.NamesSymbol(id, true) || notice.NamesSymbol(read, true)) {
          key->UpdateOtherQuote();
          break;
        }
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// ---- Drawing ----

void CTickIndexWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetParentPane() || !GetScheme()) return;
  CRect client;
  GetClientRect(&client);
  CRect clip;
  pDC->GetClipBox(&clip);
  // An empty clip box is replaced by the whole client area. The fill and the copy from the buffer
  // are both limited to this rectangle.
  if (clip.IsRectEmpty()) clip = client;
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* target = buffer ? buffer : pDC;
  target->FillSolidRect(&clip, GetSchemeColor(GetScheme(), kIndexSlotBack));
  DrawSelected(target);
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

void CTickIndexWnd::DrawSelected(CDC* pDC) {
  // Keeps the selection while no list is loaded: GetSelectedKey would find no entries and reset it
  // to 0, losing entry 19 that CTickIndustryWnd starts with.
  if (!m_pGroupList && !m_pRelatedList && !m_pFilterList) return;
  if (CStockKey* key = GetSelectedKey(m_nSelected)) DrawQuoteLine(pDC, key);
}

void CTickIndexWnd::DrawQuoteLine(CDC* pDC, CStockKey* pKey) {
  CTickModeData* mode = GetModeData();
  if (!pDC || !pKey || !mode) return;
  CRect area;
  GetClientRect(&area);
  area.DeflateRect(kIndexSideInset, 0);
  area.left += kTextIndent;
  CColorScheme* scheme = GetScheme();
  CFont* oldFont = nullptr;
  bool selected = false;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  int x = area.left;
  for (size_t i = 0; i < std::size(kIndexLineFields); ++i) {
    const int field = kIndexLineFields[i];
    std::string text;
    const int value = pKey->GetFieldString(field, text);
    const COLORREF color = field == FIELD_SYMBOL_NAME
                               ? GetSchemeColor(scheme, kIndexSlotName)
                               : GetCellColor(this, pDC, scheme, pKey, field, value, nullptr, text);
    // Done after the colour was chosen, so GetCellColor sees the text the key delivered.
    if (text.empty()) text = "--";
    CFontRef* ref = mode->GetFont(field == FIELD_SYMBOL_NAME ? 0 : 1);
    CFont* font = ref ? ref->GetFont() : nullptr;
    if (!font) break;
    CFont* previous = pDC->SelectObject(font);
    // Only the first SelectObject returns the caller's font; later ones return a font selected by
    // this loop.
    if (!selected) oldFont = previous;
    selected = true;
    // The brackets are added before measuring, so they count towards the width.
    if (field == FIELD_CHANGE_RATIO && text != "--") text = "(" + text + ")";
    const int width = pDC->GetTextExtent(text).cx;
    // Asks about one text at a time. The last argument is 0 for the percentage change, which makes
    // FitQuoteLine check it, and 1 for the texts before it, which makes it pass them.
    if (FitQuoteLine({width}, x, area.right, 0, static_cast<int>(i) >= kIndexFirstFittedField ? 0 : 1) ==
        0)
      break;
    pDC->SetTextColor(color);
    // The rectangle runs to the right edge, so a name, price or change that is too long ends in an
    // ellipsis.
    CRect rc(x, area.top, area.right, area.bottom);
    pDC->DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    x += width + kTextGap;
  }
  pDC->SetBkMode(oldMode);
  if (selected) pDC->SelectObject(oldFont);
}

// ---- CTickIndustryWnd ----

void CTickIndustryWnd::OnSymbolChanged() {
  OnActivate(TRUE);
  // Must follow OnActivate, which brings the new counts. An entry in the related list does not
  // outlive a change of symbol: with 20 group and 5 filtered entries, 26 returns to 19 while 22
  // stays.
  if (m_nSelected >= m_nFilteredCount + m_nGroupCount) m_nSelected = kFirstEntry;
}

BOOL CTickIndustryWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kButtonId) {
    ShowEntryMenu();
    return TRUE;
  }
  if (SelectEntryCommand(id)) return TRUE;
  return CTickIndexWnd::OnCommand(wParam, lParam);
}

void CTickIndustryWnd::ShowEntryMenu() {
  // Tests the matches instead of the filter list, which may be loaded without a single matching
  // name.
  if (!m_pGroupList && !m_pRelatedList && m_arrFiltered.empty()) return;
  const std::vector<CStockKey*> keys = EntryKeys();
  if (keys.empty()) return;
  TrackEntryMenu(keys, TPM_RIGHTBUTTON);
}
