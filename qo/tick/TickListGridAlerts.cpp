// The list grid's symbol-alert marks: a square after a symbol's name that the symbol-alert
// manager draws while the symbol has alerts; the grid tells the manager where each mark is.
#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/tick/TickListGrid.h"
#include "qo/tick/TickModeData.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Dc.h"

namespace {
// An empty rectangle stands for a hidden mark, so pairing each registered symbol with one lets a
// single manager call hide them all.
std::vector<SymbolAlertInfo> AllHidden(const std::vector<CTickListGrid::SymbolAlertMark>& marks) {
  std::vector<SymbolAlertInfo> infos;
  for (const auto& mark : marks) infos.push_back(SymbolAlertInfo{mark.strSymbol, CRect()});
  return infos;
}
}  // namespace

// Registration is lazy: a symbol becomes known to the manager the first time its mark is drawn.
// The result is FALSE without a manager, a device context or a live bar window, because the bar is
// needed for registering.
BOOL CTickListGrid::DrawSymbolAlertMark(const std::string& id, const CRect& markArea, CDC* pDC) {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  if (!mgr || !UsesSymbolAlerts() || !pDC) return FALSE;
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  CWnd* bar = frame ? frame->GetExtraBarWnd() : nullptr;
  if (!bar || !bar->GetSafeHwnd()) return FALSE;
  if (CTickModeData* mode = GetOwnerModeData())
    if (CFontRef* font = mode->GetFont(0)) mgr->SetFont(this, font->GetFont());
  auto mark = std::find_if(m_vecAlertMarks.begin(), m_vecAlertMarks.end(),
                           [&](const SymbolAlertMark& m) { return m.strSymbol == id; });
  // An area 12 wide and 16 high cannot hold a 16 by 16 square. The entry stays in the list with an
  // empty rectangle, so a wider area later moves the mark instead of registering it again.
  if (id.empty() || markArea.Width() < markArea.Height()) {
    if (mark != m_vecAlertMarks.end()) {
      mgr->HideSymbols(this, {SymbolAlertInfo{id, CRect()}}, 1, 0);
      mark->rect = CRect();
    }
    return FALSE;
  }
  // For an area from x 100 to 160 and y 20 to 36 the height is 16, so the square runs from x 144
  // to 160.
  const CRect square(markArea.right - markArea.Height(), markArea.top, markArea.right,
                     markArea.bottom);
  // Each symbol must be registered once only; after that the manager hears of it just when its
  // square changes, so repainting an unmoved mark costs no move call.
  if (mark == m_vecAlertMarks.end()) {
    mgr->RegisterSymbols(this, {SymbolAlertInfo{id, square}}, 0, bar, nullptr);
    m_vecAlertMarks.push_back(SymbolAlertMark{id, square});
  } else if (mark->rect != square) {
    // Also a mark hidden by a scroll shows again where it is drawn now.
    mark->rect = square;
    mgr->MoveSymbols(this, {SymbolAlertInfo{id, square}}, 1, 0);
  }
  return mgr->DrawSymbols(this, pDC, {SymbolAlertInfo{id, square}}, 0);
}

// The entries are emptied, not removed: the next draw finds the symbol, sees that its square
// differs and moves the mark back into view.
void CTickListGrid::HideSymbolAlertMarks() {
  if (m_vecAlertMarks.empty()) return;
  for (SymbolAlertMark& mark : m_vecAlertMarks) mark.rect = CRect();
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr())
    mgr->MoveSymbols(this, AllHidden(m_vecAlertMarks), 0, 0);
}

// Both sides must forget together. A symbol left in the list would be taken as registered by the
// next draw and never be registered again.
void CTickListGrid::ClearSymbolAlerts() {
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) mgr->ResetWindow(this, std::string());
  m_vecAlertMarks.clear();
}

BOOL CTickListGrid::IsPointOnAlertMark(const std::string& id, CPoint point) const {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  if (!mgr || !UsesSymbolAlerts() || !mgr->HasAlert(id)) return FALSE;
  // A hidden mark can't be hit, since no point lies in an empty rectangle.
  for (const SymbolAlertMark& mark : m_vecAlertMarks)
    if (mark.strSymbol == id && mark.rect.PtInRect(point)) return TRUE;
  return FALSE;
}
