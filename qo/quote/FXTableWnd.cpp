/*
 * Loads a key for each configured symbol, builds a rate matrix from the keys and paints it as a
 * grid whose geometry comes from the fxtable functions. Data notices recompute one symbol in the
 * matrix and invalidate its row and column strips; clock ticks later clear the highlight of
 * changed cells. Painting uses m_layout, a snapshot that RecalcLayout takes from GetMetrics, so
 * column width, symbol count and first row and column must be set before it runs. The view window
 * owns the table, stretches it over its client area and forwards activation and printing to it.
 */
#include "qo/quote/FXTableWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/MenuModuleList.h"
#include "qo/document/MenuRights.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/quote/TileBitBlt.h"
#include "qoStock/StockKey.h"
#include "win/CmdTarget.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Print.h"
#include "win/Time.h"

IMPLEMENT_DYNAMIC(CFXTableWnd, CWnd)
IMPLEMENT_DYNCREATE(CFXTableViewWnd, CChildViewWnd)

namespace {

constexpr UINT IDS_FX_TITLE = 40561;
constexpr UINT IDS_FX_BASE = 40562;
constexpr UINT IDS_FX_PAGE = 47021;
constexpr UINT ID_FONT_SIZE_DEFAULT = 6107;
constexpr UINT ID_PAGE_REFRESH = 6203;

// Colour slots of the scheme.
constexpr int kBackSlot = 20;
constexpr int kTitleSlot = 21;
constexpr int kPrintTextSlot = 46;
constexpr int kGridSlot = 338;
constexpr int kHeaderTextSlot = 339;
constexpr int kHeaderSlot = 340;
constexpr int kEvenRowSlot = 342;
constexpr int kOddRowSlot = 343;
constexpr int kCellTextSlot = 344;
constexpr int kDiagonalSlot = 345;
constexpr int kChangedSlot = 346;

// Font kinds of the setting.
constexpr int kTextFont = 0;
constexpr int kDigitFont = 2;

constexpr UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// The shared off-screen context of the foreign-exchange windows.
CMemDCBuffer& FXBuffer() {
  // Painting and printing share this buffer, so its content lasts no longer than the next GetDC;
  // each user redraws the part it copies.
  static CMemDCBuffer buffer;
  return buffer;
}

// With a null font the text is measured in whatever font the context already holds.
int TextWidth(CDC& dc, CFont* font, const char* text) {
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int cx = dc.GetTextExtent(text).cx;
  if (old) dc.SelectObject(old);
  return cx;
}

}  // namespace

// ---- The corner square ----

void CFXCornerWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* scheme = GetFrameColorTable(this);
  dc.FillSolidRect(&rc, scheme ? scheme->GetColor(kBackSlot) : RGB(0, 0, 0));
}

// ---- The table ----

CFXTableWnd::CFXTableWnd() = default;

// Destroy runs before the unique_ptr deletes the matrix, the same order as in RebuildMatrix.
CFXTableWnd::~CFXTableWnd() {
  if (m_pMatrix) m_pMatrix->Destroy();
}

COLORREF CFXTableWnd::Color(int nSlot) const {
  CColorScheme* scheme = GetFrameColorTable(const_cast<CFXTableWnd*>(this));
  return scheme ? scheme->GetColor(nSlot) : RGB(0, 0, 0);
}

// Zero steps gives the setting's own size; the title row asks for one step. The result is null
// without a font reference, and callers then leave the context's font selected.
CFont* CFXTableWnd::FontOf(int nKind, int nSteps) {
  CFontRef* ref = nSteps > 0 ? m_font.GetScaledFont(nSteps, nKind) : m_font.GetFont(nKind);
  return ref ? ref->GetFont() : nullptr;
}

int CFXTableWnd::GetRowHeight() const {
  auto* self = const_cast<CFXTableWnd*>(this);
  CFont* font = self->FontOf(kTextFont);
  // Before the window exists there is no context to measure with, so a fixed height of 24 stands
  // in.
  if (!m_hWnd) return 2 * 12;
  CClientDC dc(self);
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  if (old) dc.SelectObject(old);
  // A row is twice the text font's height: a tmHeight of 16 gives 32 pixels.
  return std::max(2, 2 * static_cast<int>(tm.tmHeight));
}

fxtable::Metrics CFXTableWnd::GetMetrics() const {
  fxtable::Metrics m;
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  m.cx = rc.Width();
  m.cy = rc.Height();
  m.rowHeight = GetRowHeight();
  // Never below one pixel: OnSize steps across the columns by this width and would loop forever on
  // zero.
  m.colWidth = std::max(1, m_nColumnWidth);
  m.count = m_nSymbolCount;
  m.firstRow = m_nFirstRow;
  m.firstCol = m_nFirstCol;
  return m;
}

CRect CFXTableWnd::ContentRect() const {
  CRect rc;
  GetClientRect(&rc);
  rc.right -= fxtable::kScrollStrip;
  rc.bottom -= fxtable::kScrollStrip;
  return rc;
}

// Borrowed pointers in the order of m_keys, good until LoadSymbols or ReleaseKeys clears that
// list. The key at position k belongs to matrix index k + 1, because index 0 is the base currency.
CFXRateMatrix::Keys CFXTableWnd::KeyPointers() const {
  CFXRateMatrix::Keys keys;
  keys.reserve(m_keys.size());
  for (const auto& key : m_keys) keys.push_back(key.get());
  return keys;
}

// ---- Configuration and keys ----

void CFXTableWnd::LoadConfig(std::vector<std::string>& names,
                             std::vector<std::string>& flags) const {
  auto* view = dynamic_cast<CChildViewWnd*>(GetParent());
  CqoDoc* doc = view ? view->GetDocument() : nullptr;
  CMenuRights* rights = GetMenuRights();
  if (!doc || !rights) return;
  // A query of "12" selects group 12; atoi gives 0 when the query does not start with a number.
  const int id = std::atoi(doc->GetUrl().GetQuery().c_str());
  CMenuModuleList* list = rights->GetGroupForId(id);
  CMenuModuleGroup group;
  if (!list || !list->GetGroup(id, group)) return;
  // Names and flags are pushed in pairs, so the same position in both vectors describes the same
  // entry.
  for (const CMenuModuleItem& entry : group.entries) {
    names.push_back(entry.name);
    flags.push_back(entry.link);
  }
}

void CFXTableWnd::LoadSymbols() {
  std::vector<std::string> names;
  std::vector<std::string> flags;
  LoadConfig(names, flags);
  // The grid's size follows the configured names, not the keys the service manages to create, so
  // it is set even when there is no service.
  m_nSymbolCount = static_cast<int>(names.size());
  ReleaseKeys();
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  if (!service) return;
  for (const std::string& name : names) {
    CStockKey* created = nullptr;
    if (!service->NewStockKey(name.c_str(), &created, 1) || !created) continue;
    // Ownership passes to the unique_ptr at once, and m_keys then decides how long the key lives.
    std::unique_ptr<CStockKey> key(created);
    key->UpdateQuote();
    key->UpdateTick(2, 0, 0);
    m_keys.push_back(std::move(key));
  }
}

// The matrix stays in place. Without keys, OnDataNotice returns early and HeaderLabel is empty for
// every header but the base currency.
void CFXTableWnd::ReleaseKeys() { m_keys.clear(); }

// Run this after LoadSymbols, since it reads m_keys and m_nSymbolCount. The extra one is the base
// currency: three symbols give a size of 4.
void CFXTableWnd::RebuildMatrix() {
  if (m_pMatrix) m_pMatrix->Destroy();
  m_pMatrix.reset();
  std::vector<std::string> names;
  std::vector<std::string> flags;
  LoadConfig(names, flags);
  m_pMatrix = std::make_unique<CFXRateMatrix>();
  m_pMatrix->Build(KeyPointers(), flags, m_nSymbolCount + 1);
}

void CFXTableWnd::CalcColumnWidth() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  // The width of ten zeros in the digit font makes columns depend on the font size alone, not on
  // the rates shown. Callers recompute the layout afterwards.
  m_nColumnWidth = std::max(1, TextWidth(dc, FontOf(kDigitFont), "0000000000"));
}

void CFXTableWnd::RecalcLayout() { m_layout = fxtable::ComputeLayout(GetMetrics()); }

void CFXTableWnd::UpdateScrollBars() {
  if (!m_hWnd) return;
  const fxtable::Metrics m = GetMetrics();
  const fxtable::ScrollNeed needs[2] = {fxtable::VerticalNeed(m), fxtable::HorizontalNeed(m)};
  CFlatScrollbar* bars[2] = {&m_vScroll, &m_hScroll};
  int* firsts[2] = {&m_nFirstRow, &m_nFirstCol};
  for (int k = 0; k < 2; ++k) {
    // A bar that is no longer needed cannot scroll back, so the first row or column returns to 0;
    // otherwise the cells before it would stay out of reach.
    if (!needs[k].needed && *firsts[k] != 0) {
      *firsts[k] = 0;
      RecalcLayout();
      Invalidate();
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    // Positions run from 0 to the symbol count inclusive, one for the base currency and one per
    // symbol: 0 to 3 for three symbols. An unneeded bar gets an empty range.
    info.nMax = needs[k].needed ? m_nSymbolCount : 0;
    info.nPage = needs[k].needed ? static_cast<UINT>(needs[k].page) : 0;
    info.nPos = *firsts[k];
    if (bars[k]->GetSafeHwnd()) bars[k]->SetScrollInfo(&info, TRUE);
  }
}

// Hiding the view drops the keys and showing it creates them again. The matrix is rebuilt on
// showing only if OnDataNotice had put off a reload; otherwise the existing one stays in use.
void CFXTableWnd::OnShowView(BOOL bShow) {
  if (!bShow) {
    ReleaseKeys();
  } else if (m_bReloadPending) {
    LoadSymbols();
    RebuildMatrix();
    Invalidate();
    m_bReloadPending = FALSE;
  } else {
    LoadSymbols();
  }
}

// ---- Lifecycle ----

int CFXTableWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Returning -1 makes window creation fail, so a table that cannot receive data notices is not
  // created.
  if (!g_pStockMgr || !g_pStockMgr->AddNotifyWnd(GetSafeHwnd())) return -1;
  // The flag lets OnDestroy undo this registration only if it was made; m_bClockRegistered does
  // the same for the clock.
  m_bNotifyRegistered = TRUE;
  CColorScheme* scheme = GetFrameColorTable(this);
  const int style = scheme ? scheme->GetStyle() : 0;
  // 0x301 carries SBS_VERT; the bottom bar has neither that bit nor a non-zero upright argument,
  // or it lays itself out upright.
  const DWORD bar = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  if (!m_vScroll.Create(bar | 0x301, CRect(0, 0, 0, 0), this, kVScrollId, 1, style)) return -1;
  if (!m_hScroll.Create(bar | 0x300, CRect(0, 0, 0, 0), this, kHScrollId, 0, style)) return -1;
  if (!m_corner.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                       this, kCornerId))
    return -1;
  m_font.ResetSize();
  m_fitFont.ResetSize();
  // The symbols come first because the matrix is built from them, and the column width needs the
  // font size reset above. The layout waits for OnSize, which knows the client size.
  LoadSymbols();
  RebuildMatrix();
  CalcColumnWidth();
  if (CFrameMgrHost* frames = GetFrameMgrHost()) {
    // The host is given a pointer to this window, so OnDestroy has to remove it before the object
    // goes away.
    frames->AddClockListener(this);
    m_bClockRegistered = TRUE;
  }
  return 0;
}

void CFXTableWnd::OnDestroy() {
  ReleaseKeys();
  // The window handle is still valid during OnDestroy, so the manager is given the same handle
  // that was registered.
  if (m_bNotifyRegistered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(GetSafeHwnd());
  m_bNotifyRegistered = FALSE;
  if (m_bClockRegistered)
    if (CFrameMgrHost* frames = GetFrameMgrHost()) frames->RemoveClockListener(this);
  m_bClockRegistered = FALSE;
  CWnd::OnDestroy();
}

void CFXTableWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised window reports a size of zero; skipping it keeps the last layout and the last size
  // for the next comparison.
  if (cx == 0 || cy == 0) return;
  constexpr int s = fxtable::kScrollStrip;
  if (m_vScroll.GetSafeHwnd()) m_vScroll.MoveWindow(cx - s, 0, s, cy - s);
  if (m_hScroll.GetSafeHwnd()) m_hScroll.MoveWindow(0, cy - s, cx - s, s);
  if (m_corner.GetSafeHwnd()) m_corner.MoveWindow(cx - s, cy - s, s, s);
  RecalcLayout();
  UpdateScrollBars();
  FitFont();
  // FitFont leaves the column width, layout and bars computed for its trial font. These calls
  // bring them back to m_font, the font the table is drawn with.
  CalcColumnWidth();
  RecalcLayout();
  UpdateScrollBars();
  // Paints what is already invalid at once, before the exposed strips are added.
  UpdateWindow();
  // Only what the resize exposed: the columns past the narrower width, the rows past the last.
  const int narrower = std::min(m_nLastWidth, cx) - s;
  const fxtable::Metrics m = GetMetrics();
  // Steps over whole columns that were visible before and still are. With a left edge of 0, a
  // width of 80 and a limit of 300 it stops at 240, so the column that was cut off is repainted in
  // full.
  int left = m_layout.area.left;
  while (left + m.colWidth <= narrower && left < cx) left += m.colWidth;
  CRect exposed(left, 0, cx, cy);
  // No erase is requested, because DrawTable fills the clip with the background itself.
  InvalidateRect(&exposed, FALSE);
  if (cy != m_nLastHeight) {
    const int bottom = m_layout.area.top + m_layout.visibleRows * m.rowHeight;
    // Starts at the end of the visible rows or at the shorter height's content edge, whichever is
    // higher, so a taller window also repaints the strip where the bottom bar used to be.
    CRect below(0, std::min(bottom, std::min(m_nLastHeight, cy) - s), cx, cy);
    InvalidateRect(&below, FALSE);
  }
  m_nLastWidth = cx;
  m_nLastHeight = cy;
}

void CFXTableWnd::FitFont() {
  // Steps a copy of the setting down while a bar is needed; the fitted size is kept apart.
  const CFontSizeSetting saved = m_font;
  // CalcColumnWidth and GetMetrics read m_font, so the trial size has to live there for the time
  // being; saved puts the user's size back at the end.
  m_font = m_fitFont;
  // Each fit starts from the default size, so the result does not depend on the previous one.
  m_font.ResetSize();
  CalcColumnWidth();
  RecalcLayout();
  UpdateScrollBars();
  auto needed = [this] {
    const fxtable::Metrics m = GetMetrics();
    return fxtable::VerticalNeed(m).needed || fxtable::HorizontalNeed(m).needed;
  };
  // Stops when both bars are gone or the font cannot shrink further, in which case a bar may still
  // be needed. The column width is measured again after each step, because needed() reads it
  // through GetMetrics.
  while (needed() && m_font.CanSizeDown() && m_font.SizeDown()) {
    CalcColumnWidth();
    RecalcLayout();
    UpdateScrollBars();
  }
  m_fitFont = m_font;
  m_font = saved;
}

// The width goes first, since both the layout and the scroll needs are computed from it.
void CFXTableWnd::AfterFontChange() {
  CalcColumnWidth();
  RecalcLayout();
  UpdateScrollBars();
  Invalidate();
}

// ---- Messages ----

BOOL CFXTableWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_COLOR_CHANGED: {
      Invalidate();
      CColorScheme* scheme = GetFrameColorTable(this);
      const int style = scheme ? scheme->GetStyle() : 0;
      m_vScroll.ColorSetChange(style);
      m_hScroll.ColorSetChange(style);
      // The corner is a child window with its own painting, so invalidating the table does not
      // repaint it.
      if (m_corner.GetSafeHwnd()) m_corner.Invalidate();
      *pResult = 0;
      return TRUE;
    }
    case QOM_RELOAD_DATA:
      LoadSymbols();
      // UpdateWindow below paints synchronously, so the reset matrix is on screen while
      // RebuildMatrix works. The second Invalidate then brings in the new rates.
      if (m_pMatrix) m_pMatrix->ResetAll();
      Invalidate();
      UpdateWindow();
      RebuildMatrix();
      Invalidate();
      *pResult = 0;
      return TRUE;
    case QOM_FONT_CHANGED:
      AfterFontChange();
      *pResult = 0;
      return TRUE;
    case WM_MV_NOTIFY:
      // wParam holds the notice type and lParam the record's address. A null record names no
      // symbol, so it updates no cell.
      OnDataNotice(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
      *pResult = 0;
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

BOOL CFXTableWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == ID_FONT_SIZE_LARGER || id == ID_FONT_SIZE_SMALLER || id == ID_FONT_SIZE_DEFAULT) {
    if (id == ID_FONT_SIZE_LARGER) m_font.SizeUp();
    if (id == ID_FONT_SIZE_SMALLER) m_font.SizeDown();
    if (id == ID_FONT_SIZE_DEFAULT) m_font.ResetSize();
    // Runs whether or not the size changed, as the results of SizeUp and SizeDown are not looked
    // at.
    AfterFontChange();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CFXTableWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  if (code == CN_UPDATE_COMMAND_UI && extra) {
    auto* ui = static_cast<CCmdUI*>(extra);
    if (id == ID_FONT_SIZE_LARGER || id == ID_FONT_SIZE_SMALLER) {
      // Returning TRUE marks the update as handled. The default-size command is not caught here
      // and goes on to the base class.
      m_font.OnUpdateSizeCmd(ui);
      return TRUE;
    }
    if (id == ID_PAGE_REFRESH) {
      ui->Enable(TRUE);
      return TRUE;
    }
  }
  return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CFXTableWnd::OnDataNotice(int nType, const void* pRecord) {
  if (!m_pMatrix || m_keys.empty()) return;
  const CDataNotice notice(nType, pRecord);
  for (size_t k = 0; k < m_keys.size(); ++k) {
    CStockKey* key = m_keys[k].get();
    const int index = static_cast<int>(k) + 1;
    // Called for every notice type and before the switch, so the key has seen the record by the
    // time UpdateSymbol recomputes its rates. The result matters only to the exchange changes.
    const int concerned = key->OnMVSDataNotify(nType, pRecord);
    std::vector<std::string> names;
    std::vector<std::string> flags;
    LoadConfig(names, flags);
    // A key can be known by its ID or by its read ID, and a notice that names either one concerns
    // it.
    auto namesKey = [&] {
      if (!pRecord) return false;
      std::string id;
      std::string readId;
      key->GetID(id);
      key->GetReadID(readId);
      return notice.NamesSymbol(id, true) || notice.NamesSymbol(readId, true);
    };
    switch (nType) {
      case MVS_ExchChange:
      case MVS_ExchSymbolChage:
        if (!concerned) break;
        if (IsWindowVisible()) {
          // LoadSymbols destroys the keys this loop walks, key included, so nothing after it may
          // touch them.
          LoadSymbols();
          RebuildMatrix();
          Invalidate();
          return;  // the keys are new
        }
        // While the window is hidden the reload is put off until OnShowView.
        m_bReloadPending = TRUE;
        break;
      case MVS_Sunrise:
        if (namesKey()) UpdateSymbol(index, flags);
        break;
      case MVS_SymbolTick:
        // A tick without a field list counts as a possible trade. One that lists its fields
        // updates the cells only if TICK_TRADES is among them.
        if (namesKey() && (notice.FieldCount() == 0 || notice.Carries(TICK_TRADES)))
          UpdateSymbol(index, flags);
        break;
      default:
        break;
    }
  }
}

void CFXTableWnd::UpdateSymbol(int nIndex, const std::vector<std::string>& flags) {
  if (!m_pMatrix || nIndex >= m_nSymbolCount + 2) return;
  // A symbol takes part in one row and one column of the grid, so both strips are repainted once
  // its rates are recomputed.
  m_pMatrix->UpdateSymbol(KeyPointers(), nIndex, flags);
  if (!m_hWnd) return;
  const fxtable::Metrics m = GetMetrics();
  CRect row = fxtable::MatrixRowStrip(m_layout, m, nIndex);
  CRect col = fxtable::MatrixColStrip(m_layout, m, nIndex);
  if (!row.IsRectEmpty()) InvalidateRect(&row, FALSE);
  if (!col.IsRectEmpty()) InvalidateRect(&col, FALSE);
}

void CFXTableWnd::OnClockTick() {
  if (!m_pMatrix || !m_hWnd) return;
  // A mark that expires at 100 survives the tick at 101, where the limit is 100, and is cleared at
  // 102.
  const std::time_t limit = CTime::GetCurrentTime().GetTime() - 1;
  const fxtable::Metrics m = GetMetrics();
  const int size = m_pMatrix->GetSize();
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      if (!m_pMatrix->IsChanged(r, c) || m_pMatrix->GetChangeExpiry(r, c) >= limit) continue;
      m_pMatrix->ClearChanged(r, c);
      // Cells scrolled out of view lose their mark too but have an empty rectangle, so there is
      // nothing to repaint for them.
      CRect cell = fxtable::MatrixCellRect(m_layout, m, r, c);
      if (!cell.IsRectEmpty()) InvalidateRect(&cell, FALSE);
    }
}

// ---- Scrolling ----

void CFXTableWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const fxtable::ScrollNeed need = fxtable::VerticalNeed(GetMetrics());
  if (!need.needed) return;
  const int first = fxtable::VerticalScroll(m_nFirstRow, static_cast<int>(nSBCode),
                                            static_cast<int>(nPos), need.page, m_nSymbolCount);
  // A scroll request that does not move the first row, as at either end, causes no repaint.
  if (first == m_nFirstRow) return;
  m_nFirstRow = first;
  // Range and page are unchanged by scrolling, so only the thumb moves; the layout must follow
  // because it depends on the first row.
  m_vScroll.SetScrollPos(first, TRUE);
  RecalcLayout();
  CRect rc = ContentRect();
  InvalidateRect(&rc, FALSE);
}

// Works as OnVScroll does, with columns for rows; the two positions are independent.
void CFXTableWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const fxtable::ScrollNeed need = fxtable::HorizontalNeed(GetMetrics());
  if (!need.needed) return;
  const int first = fxtable::HorizontalScroll(m_nFirstCol, static_cast<int>(nSBCode),
                                              static_cast<int>(nPos), need.page, m_nSymbolCount);
  if (first == m_nFirstCol) return;
  m_nFirstCol = first;
  m_hScroll.SetScrollPos(first, TRUE);
  RecalcLayout();
  CRect rc = ContentRect();
  InvalidateRect(&rc, FALSE);
}

// ---- Painting ----

void CFXTableWnd::OnPaint() {
  // Constructed before any return, because it validates the update region; otherwise Windows would
  // keep sending paint messages.
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CRect clip;
  dc.GetClipBox(&clip);
  const CRect content = ContentRect();
  // The strips at the right and bottom belong to the scroll bars and the corner, which paint
  // themselves.
  clip.IntersectRect(&clip, &content);
  if (clip.IsRectEmpty()) return;
  // The buffer covers the whole client area, so drawing and copying use the same coordinates and
  // only the clip is copied. Without a buffer the table is drawn straight to the screen.
  CDC* mem = FXBuffer().GetDC(client.Width(), client.Height(), FALSE);
  if (!mem) {
    DrawTable(&dc, clip);
    return;
  }
  DrawTable(mem, clip);
  dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), mem, clip.left, clip.top, SRCCOPY);
}

// Header 1 is the base currency and header 2 the first key, so header 4 reads m_keys[2]. A key
// without a name shows its ID.
std::string CFXTableWnd::HeaderLabel(int nHeader) const {
  if (nHeader == 1) return win::LoadStringText(IDS_FX_BASE);
  const int k = nHeader - 2;
  if (k < 0 || k >= static_cast<int>(m_keys.size()) || !m_keys[static_cast<size_t>(k)]) return {};
  std::string name;
  m_keys[static_cast<size_t>(k)]->GetName(name);
  if (name.empty()) m_keys[static_cast<size_t>(k)]->GetID(name);
  return name;
}

void CFXTableWnd::DrawTable(CDC* pDC, const CRect& rcClip) {
  const fxtable::Metrics m = GetMetrics();
  const fxtable::Layout& l = m_layout;
  const int n = m_nSymbolCount;
  const int stripRight = m.cx - fxtable::kScrollStrip;
  const int stripBottom = m.cy - fxtable::kScrollStrip;
  pDC->FillSolidRect(&rcClip, Color(kBackSlot));
  pDC->SetBkMode(TRANSPARENT);

  // The title row.
  CRect title = fxtable::TitleRect(l, m);
  CRect meet;
  if (meet.IntersectRect(&title, &rcClip)) {
    CFont* font = FontOf(kTextFont, 1);
    CFont* old = font ? pDC->SelectObject(font) : nullptr;
    pDC->SetTextColor(Color(kTitleSlot));
    pDC->DrawText(win::LoadStringText(IDS_FX_TITLE), &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (old) pDC->SelectObject(old);
  }

  // The grid's frame and lines.
  CRect grid(l.table.left, l.table.top + m.rowHeight, l.table.right, l.table.bottom);
  if (grid.IsRectEmpty()) return;
  CBrush frame;
  frame.CreateSolidBrush(Color(kGridSlot));
  pDC->FrameRect(&grid, &frame);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, Color(kGridSlot));
  CPen* oldPen = pDC->SelectObject(&pen);
  for (int i = 0; i <= n + 1; ++i) {
    const int x = grid.left + i * m.colWidth;
    if (x < stripRight && x < grid.right) {
      pDC->MoveTo(x, grid.top);
      pDC->LineTo(x, std::min(grid.bottom, stripBottom));
    }
    const int y = grid.top + i * m.rowHeight;
    if (y < stripBottom && y < grid.bottom) {
      pDC->MoveTo(grid.left, y);
      pDC->LineTo(std::min(grid.right, stripRight), y);
    }
  }
  // The pen must leave the context before it is destroyed at the end of this function.
  pDC->SelectObject(oldPen);

  CFont* digit = FontOf(kDigitFont);
  CFont* oldFont = digit ? pDC->SelectObject(digit) : nullptr;
  // Narrower than one wide character plus dots, a header shows just the dots; cells use one digit
  // plus dots as their limit.
  const int headerMin = pDC->GetTextExtent("國...").cx;
  const int cellMin = pDC->GetTextExtent("0...").cx;
  // Shrinking by a pixel keeps the fill off the grid lines: 80 to 160 becomes 81 to 159. The right
  // edge is then cut at the scroll-bar strip.
  auto inner = [&](CRect rc) {
    rc.DeflateRect(1, 1);
    rc.right = std::min(rc.right, stripRight);
    return rc;
  };
  auto label = [&](CRect rc, const std::string& text, int minWidth, int textSlot) {
    pDC->SetTextColor(Color(textSlot));
    pDC->DrawText(rc.Width() < minWidth ? std::string("...") : text, &rc, kCellFormat);
  };

  // The header row and the header column.
  for (int j = 0; j < l.visibleCols; ++j) {
    const CRect rc = inner(fxtable::HeaderRowCell(l, m, j));
    if (rc.left >= stripRight) break;
    if (j == 0) {
      pDC->FillSolidRect(&rc, Color(kDiagonalSlot));
      continue;
    }
    // The header cell at position 0 stays put while the others scroll: with a first column of 2,
    // position 1 shows header 3, which is m_keys[1].
    const int header = m_nFirstCol + j;
    if (header > n + 1) break;
    pDC->FillSolidRect(&rc, Color(kHeaderSlot));
    label(rc, HeaderLabel(header), headerMin, kHeaderTextSlot);
  }
  // Starts at 1 because the corner was filled with the header row; up to the bound it gives one
  // label for each row of the data loop.
  for (int i = 1; i < l.visibleRows - 1; ++i) {
    const CRect rc = inner(fxtable::HeaderColCell(l, m, i));
    const int header = m_nFirstRow + i;
    if (header > n + 1 || rc.top >= stripBottom) break;
    pDC->FillSolidRect(&rc, Color(kHeaderSlot));
    label(rc, HeaderLabel(header), headerMin, kHeaderTextSlot);
  }

  // The data cells.
  for (int i = 0; i < l.visibleRows - 2; ++i) {
    // Here row and col are matrix indexes with 0 as the base currency, one less than the header
    // numbers.
    const int row = m_nFirstRow + i;
    if (row > n) break;
    for (int j = 0; j < l.visibleCols - 1; ++j) {
      const int col = m_nFirstCol + j;
      if (col > n) break;
      CRect rc = fxtable::DataCell(l, m, i, j);
      // Tested before inner cuts the right edge, which would turn a cell beyond the strip inside
      // out.
      if (rc.top >= stripBottom || rc.left >= stripRight) break;
      rc = inner(rc);
      // The banding follows the matrix row, not the screen row, so a currency keeps its colour
      // while scrolling. The diagonal wins over the change highlight, and that wins over the
      // banding.
      int slot = row % 2 ? kOddRowSlot : kEvenRowSlot;
      if (row == col)
        slot = kDiagonalSlot;
      else if (m_pMatrix && m_pMatrix->IsChanged(row, col))
        slot = kChangedSlot;
      pDC->FillSolidRect(&rc, Color(slot));
      // The diagonal pairs a currency with itself, so its rate is 1 without asking the matrix.
      std::string text = "1";
      if (row != col && m_pMatrix) m_pMatrix->GetCell(row, col, text);
      if (row != col && !m_pMatrix) text = "--";
      label(rc, text, cellMin, kCellTextSlot);
    }
  }
  if (oldFont) pDC->SelectObject(oldFont);
}

// ---- Printing ----

void CFXTableWnd::PrintTable(CDC* pDC, int nOrientation, UINT nCurPage, UINT nPageCount) {
  if (!pDC || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const int w = std::max(1, client.Width());
  const int h = std::max(1, client.Height());
  const int hres = pDC->GetDeviceCaps(HORZRES);
  const int vres = pDC->GetDeviceCaps(VERTRES);
  // A whole-number scale from the tighter axis, less a margin. An 800 by 600 client on a 4800 by
  // 6600 page has ratios 6 and 11, so d is (4800 - 300) / 800 = 5, and the centring offset below
  // is 400.
  int d = hres / w <= vres / h ? (hres - 300) / w : (vres - 400) / h;
  d = std::max(1, d);
  CPoint offset(0, 0);
  if (nOrientation == 1 || nOrientation == 2) offset = CPoint((hres - w * d) / 2, 200);

  // A page count of zero, which PrintView passes without print information, leaves out header and
  // footer.
  if (nPageCount != 0) {
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(w, h);
    // One logical unit is two device pixels here, which is why the rectangles below use half the
    // resolution: 75 to (hres - 150) / 2 leaves 150 device pixels on each side. The window extent
    // has to be set before the viewport extent in this mode.
    pDC->SetViewportExt(2 * w, 2 * h);
    pDC->SetTextColor(Color(kPrintTextSlot));
    pDC->SetBkColor(RGB(255, 255, 255));
    CFontSizeSetting largest;
    largest.ResetSize();
    while (largest.CanSizeUp() && largest.SizeUp()) {
    }
    CFontRef* ref = largest.GetFontUncached(kTextFont, TRUE);
    CFont* font = ref ? ref->GetFont() : nullptr;
    CFont* old = font ? pDC->SelectObject(font) : nullptr;
    CRect header(75, 0, (hres - 150) / 2, 100);
    std::string frameText;
    if (CWnd* frame = GetOwnerMainFrame(this)) frame->GetWindowText(frameText);
    pDC->DrawText(frameText, &header, DT_LEFT | DT_SINGLELINE);
    char page[128];
    // The string resource is the format and receives two ints, the page and then the count; a
    // longer result is cut to the buffer.
    std::snprintf(page, sizeof page, win::LoadStringText(IDS_FX_PAGE).c_str(),
                  static_cast<int>(nCurPage), static_cast<int>(nPageCount));
    pDC->DrawText(page, &header, DT_RIGHT | DT_SINGLELINE);
    CRect footer(75, (vres - 100) / 2, (hres - 150) / 2, vres / 2);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    pDC->DrawText(fxtable::PrintStamp(local), &footer, DT_RIGHT | DT_SINGLELINE);
    if (old) pDC->SelectObject(old);
    // The uncached reference belongs to this function and is deleted only after its font has left
    // the context.
    delete ref;
  }

  // Replaces the header's mapping with the table's: d device pixels per client pixel, starting at
  // the offset.
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(w, h);
  pDC->SetViewportExt(d * w, d * h);
  pDC->SetViewportOrg(offset.x, offset.y);
  BOOL printFlag = FALSE;
  if (auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(this)))
    if (auto* view = dynamic_cast<CqoView*>(frame->GetActiveViewWnd()))
      printFlag = view->GetPrintFlag();
  CDC* mem = FXBuffer().GetDC(w, h, printFlag ? FALSE : TRUE);
  if (mem) {
    DrawTable(mem, client);
    TileBitBlt(pDC, mem, client, printFlag);
  } else {
    DrawTable(pDC, client);
  }
  // The bars are windows of their own: DrawTable leaves their strips blank.
  const CPoint origin = pDC->GetViewportOrg();
  for (CFlatScrollbar* bar : {&m_vScroll, &m_hScroll}) {
    if (!bar->GetSafeHwnd()) continue;
    CRect rc;
    bar->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Each bar draws from its own corner, so the origin moves there in device pixels: with an
    // origin of 400, a scale of 5 and a bar at 784, x becomes 4320.
    pDC->SetViewportOrg(origin.x + d * rc.left, origin.y + d * rc.top);
    bar->Printing(pDC);
  }
  pDC->SetViewportOrg(origin);
}

// ---- The view ----

CFXTableViewWnd::CFXTableViewWnd() = default;
CFXTableViewWnd::~CFXTableViewWnd() = default;

int CFXTableViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto table = std::make_unique<CFXTableWnd>();
  if (!table->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTableId))
    return -1;
  // Kept only once its window exists; on failure the local pointer frees the table.
  m_pTable = std::move(table);
  return 0;
}

void CFXTableViewWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  if (cx != 0 && cy != 0 && m_pTable && m_pTable->GetSafeHwnd())
    ShowAndMoveWindow(m_pTable.get(), 0, 0, cx, cy);
}

void CFXTableViewWnd::OnDestroy() {
  // The table's window goes first, while its object and this parent still exist, so its OnDestroy
  // can unregister from the stock manager and the clock.
  if (m_pTable && m_pTable->GetSafeHwnd()) m_pTable->DestroyWindow();
  m_pTable.reset();
  CChildViewWnd::OnDestroy();
}

int CFXTableViewWnd::ActivateView(BOOL bActivate) {
  if (m_pTable && m_pTable->GetSafeHwnd()) m_pTable->OnShowView(bActivate);
  return 0;
}

void CFXTableViewWnd::PrintView(CDC* pDC, int, int nOrientation, CPrintInfo* pInfo) {
  if (!m_pTable || !m_pTable->GetSafeHwnd()) return;
  const UINT page = pInfo ? pInfo->m_nCurPage : 1;
  const UINT count = pInfo && pInfo->m_pPD ? pInfo->GetMaxPage() : 0;
  m_pTable->PrintTable(pDC, nOrientation, page, count);
}
