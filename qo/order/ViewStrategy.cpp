/*
 * Shows a scrollable grid of strategy tiles, each with a button for its rule's default strategy
 * and one for a lookup dialog. The tiles are read once from a page layout, and placed again
 * whenever the width or the scroll offset changes; m_nRows from the last layout bounds the
 * scrolling. A button press is decoded into tile and action, yields a vector of packs, and posts
 * it to the main frame for the page's order view. The vector has one owner at each step, and the
 * frame takes over only when the post succeeds.
 */
#include "qo/order/ViewStrategy.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/order/StrategyLookupDlg.h"
#include "qoCommon/QoModal.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ViewMessages.h"
#include "toolkit/PaintManager.h"
#include "toolkit/PropExchange.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"

IMPLEMENT_DYNCREATE(CViewStrategy, CViewBase)

namespace {

constexpr UINT kStrategyBackColour = 5;
// The page's order-view pair of the host.
constexpr int kOrderViewPair = 1;
constexpr int kStrategyLine = 20;

}  // namespace

CViewStrategy::CViewStrategy() : CViewBase(kDefaultTemplate) {}

CViewStrategy::~CViewStrategy() { DeleteTiles(); }

CStrategyPane* CViewStrategy::GetTile(int i) const {
  return i >= 0 && i < GetTileCount() ? m_tiles[static_cast<std::size_t>(i)].get() : nullptr;
}

void CViewStrategy::DeleteTiles() { m_tiles.clear(); }

void CViewStrategy::LoadViewState(CXTPPropExchange* pPX) {
  CViewBase::LoadViewState(pPX);
  if (!pPX || !pPX->IsLoading() || m_bLoaded) return;
  // Set before reading, so a later load neither adds the tiles twice nor retries a failed one.
  m_bLoaded = true;
  try {
    for (auto& entry : pPX->GetSections("Strategy")) {
      auto tile = std::make_unique<CStrategyPane>();
      std::string ruleClass;
      PX_String(entry.get(), "Name", tile->m_strName, "");
      PX_String(entry.get(), "Description", tile->m_strDescription, "");
      PX_Int(entry.get(), "IconIndex", tile->m_nIconIndex, -1);
      PX_String(entry.get(), "ClassRule", ruleClass, "");
      CRuntimeClass* cls = CRuntimeClass::FromName(ruleClass.c_str());
      // An unknown class name, or a class that is no rule, leaves the tile without one; the tile
      // is still shown.
      if (cls && cls->IsDerivedFrom(RUNTIME_CLASS(CRuleBase)))
        tile->CreateRule(cls, m_strUnderlying.c_str());
      // The index is taken before the tile is added, so tile n gets the ids first + 2n and first +
      // 2n + 1. OnCommand reverses this.
      const UINT n = static_cast<UINT>(m_tiles.size());
      if (GetSafeHwnd()) tile->CreateButtons(this, kFirstButtonId + 2 * n, kFirstButtonId + 1 + 2 * n);
      m_tiles.push_back(std::move(tile));
    }
  } catch (...) {
    // An exception midway drops the tiles already read, so no partial set remains.
    DeleteTiles();
  }
  if (GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    LayoutTiles(rc.Width());
  }
}

void CViewStrategy::OnInitialUpdate() {
  CViewBase::OnInitialUpdate();
  CRect rc;
  GetClientRect(&rc);
  LayoutTiles(rc.Width());
}

// Fills rows from the left and wraps when a tile's right edge reaches the client width. With tiles
// of width W and a client of 2.5 W, tiles 0 and 1 share a row and tile 2 (right edge 3 W) starts
// the next. Reaching the edge exactly wraps too. The first tile never wraps, and an empty grid
// counts as one row.
BOOL CViewStrategy::LayoutTiles(int clientWidth) {
  int right = 0, top = 0, rows = 1;
  BOOL moved = FALSE;
  for (std::size_t i = 0; i < m_tiles.size(); ++i) {
    right += kTileWidth;
    if (right >= clientWidth && i > 0) {
      right = kTileWidth;
      top += kTileHeight;
      ++rows;
    }
    if (m_tiles[i]->Layout(right - kTileWidth, top, right, top + kTileHeight, m_nScrollY))
      moved = TRUE;
  }
  m_nRows = rows;
  SetScrollSizes(1, CSize(0, rows * kTileHeight));
  if (moved && GetSafeHwnd()) Invalidate(FALSE);
  return moved;
}

void CViewStrategy::OnSize(UINT nType, int cx, int cy) {
  CViewBase::OnSize(nType, cx, cy);
  ScrollTo(m_nScrollY);
  // Needed even after ScrollTo, which returns without a layout when the offset is unchanged.
  LayoutTiles(cx);
}

void CViewStrategy::ScrollTo(int y) {
  CRect rc;
  GetClientRect(&rc);
  // Held at 0 when all rows fit, which also keeps the clamp's upper bound from falling below its
  // lower one.
  const int most = std::max(0, m_nRows * kTileHeight - rc.Height());
  y = std::clamp(y, 0, most);
  if (y == m_nScrollY) return;
  m_nScrollY = y;
  LayoutTiles(rc.Width());
  Invalidate(FALSE);
}

void CViewStrategy::OnPaintView() {
  // Constructed before the early returns, because it validates the update region; otherwise
  // Windows would keep sending paint messages.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
    return;
  CBitmap* old = mem.SelectObject(&bitmap);
  CXTPPaintManager* pm = XTPPaintManager();
  mem.FillSolidRect(&rc, pm ? pm->GetXtremeColor(kStrategyBackColour) : GetSysColor(COLOR_WINDOW));
  // No tile pictures ship with the installation: the tiles draw their frames alone.
  for (auto& tile : m_tiles) tile->Draw(&mem, nullptr, 0, -m_nScrollY);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap must be out of the memory DC before it is destroyed.
  mem.SelectObject(old);
}

std::unique_ptr<CStrategyPackVector> CViewStrategy::TakeDefaultStrategy(int tile) {
  CStrategyPane* pane = GetTile(tile);
  CRuleBase* rule = pane ? pane->GetRule() : nullptr;
  // The default pack is read only after it was built; a null result tells OnCommand to do nothing.
  if (!rule || !rule->BuildDefaultPack(0)) return nullptr;
  auto packs = std::make_unique<CStrategyPackVector>();
  packs->Add(new CStrategyPack(rule->GetDefaultPack()));
  return packs;
}

BOOL CViewStrategy::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id < kFirstButtonId || id > kLastButtonId) return CViewBase::OnCommand(wParam, lParam);
  // An id of first + 5 gives tile 2 with an odd offset, the lookup button; first + 4 is the same
  // tile's default button.
  const int tile = static_cast<int>(id - kFirstButtonId) / 2;
  if (tile >= GetTileCount()) return TRUE;
  std::unique_ptr<CStrategyPackVector> packs;
  if ((id - kFirstButtonId) % 2 == 0) {
    packs = TakeDefaultStrategy(tile);
  } else if (GetTile(tile)->GetRule()) {
    packs = LookUpStrategy(tile);
  }
  // A rule that builds no default strategy, a tile without a rule and a cancelled lookup leave
  // the button without effect.
  if (packs) HandOnStrategy(std::move(packs));
  return TRUE;
}

std::unique_ptr<CStrategyPackVector> CViewStrategy::LookUpStrategy(int tile) {
  CStrategyPackVector* result = nullptr;
  CStrategyLookupDlg dialog(GetTile(tile), this);
  dialog.SetResultSlot(&result);
  const INT_PTR answer = qoDoModal(&dialog);
  // Takes ownership before the answer is looked at, so a result left by a cancelled dialog is
  // freed.
  std::unique_ptr<CStrategyPackVector> packs(result);
  if (answer != IDOK) return nullptr;
  return packs;
}

void CViewStrategy::HandOnStrategy(std::unique_ptr<CStrategyPackVector> packs) {
  PostToOrderView(std::move(packs));
}

BOOL CViewStrategy::PostToOrderView(std::unique_ptr<CStrategyPackVector> packs) {
  // The page's order view (in a strategy group the strategy order view) takes the legs through
  // the main frame, which then owns them; without such a page they are dropped here.
  IQotViewHost* host = FindOwnerQotView(this);
  CWnd* frame = GetOwnerMainFrame(this);
  if (!host || !frame || !frame->GetSafeHwnd() || !packs) return FALSE;
  int group = -1, view = -1;
  host->GetOrderWndPair(kOrderViewPair, group, view);
  // A group below the base would turn into a large number in the 16-bit word. A group of base + 2
  // with view 3 is packed as low word 2 and high word 3.
  if (group < QOM_PAGE_MODE_BASE || view < 0) return FALSE;
  const WPARAM wParam =
      MAKELONG(static_cast<WORD>(group - QOM_PAGE_MODE_BASE), static_cast<WORD>(view));
  if (!frame->PostMessage(QOM_OPEN_STRATEGY, wParam, reinterpret_cast<LPARAM>(packs.get())))
    return FALSE;
  // Let go only after a successful post; on every earlier return the pointer still frees the
  // packs.
  packs.release();
  return TRUE;
}

BOOL CViewStrategy::OnMouseWheel(UINT, short zDelta, CPoint) {
  // One notch forward (120) moves up 3 lines of 20, so 60 pixels; two notches back (-240) move
  // down 120.
  ScrollTo(m_nScrollY - zDelta / 120 * 3 * kStrategyLine);
  return TRUE;
}

BOOL CViewStrategy::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    CRect rc;
    GetClientRect(&rc);
    switch (pMsg->wParam) {
      case VK_PRIOR: ScrollTo(m_nScrollY - rc.Height()); break;
      case VK_NEXT: ScrollTo(m_nScrollY + rc.Height()); break;
      case VK_UP: ScrollTo(m_nScrollY - kStrategyLine); break;
      case VK_DOWN: ScrollTo(m_nScrollY + kStrategyLine); break;
      default: break;
    }
  }
  // The keys scroll here but are not consumed; the base still gets the message.
  return CViewBase::PreTranslateMessage(pMsg);
}

void CViewStrategy::OnDestroy() {
  // The tiles go before the base's own teardown; the destructor's later call then finds an empty
  // vector.
  DeleteTiles();
  CViewBase::OnDestroy();
}
