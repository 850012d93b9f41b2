// The comparison chart's title line under the mouse: the symbol-alert icons after the names
// and the market tags' tips. The main symbol's icon is kept like the other charts' marks; the
// other symbols' icons go to the manager as a list, compared with the list of the paint before.
#include <algorithm>

#include "feed/Fields.h"
#include "qo/pane/MarketTag.h"
#include "qoStock/StockKey.h"
#include "win/ToolTips.h"

#include "qo/chart/ChartTagTip.h"
#include "qo/chart/EffectCompareWnd.h"
#include "qo/mode/ModeData.h"
#include "qo/base/AppWnd.h"

CWnd* CEffectCompareWnd::GetAlertBar() { return chart_tag::FrameAlertBar(*this); }

bool CEffectCompareWnd::IsDisplayModeTwo() { return IsFrameDispModeTwo(this) != FALSE; }

void CEffectCompareWnd::PlaceMainAlertIcon(CDC* pDC, CRect& line, const std::string& id,
                                           int nIconH, int nHalf, bool bDraw) {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  if (!mgr) return;
  const int e = (line.Height() - nIconH) / 2;
  const CRect icon(line.left, line.top + e, line.left + nIconH, line.bottom - e);
  const bool fits = line.left + nIconH <= line.right;
  CWnd* bar = GetAlertBar();
  if (fits && bar) {
    line.left += nHalf + nIconH;
    chart_tag::SyncAlertMark(*this, m_mainAlert, id, icon, bar, GetThreadToolTip(),
                             bDraw ? pDC : nullptr);
  } else if (!fits && !m_mainAlert.strSymbol.empty() && !m_mainAlert.rcMark.IsRectEmpty()) {
    // Out of room: the icon is hidden, not forgotten.
    m_mainAlert.rcMark.SetRectEmpty();
    // The empty mark stops this branch from running again, so the manager hears of the hiding once
    // and not at each paint without room.
    mgr->Update(this, &m_mainAlert);
  }
}

void CEffectCompareWnd::SyncOtherAlertIcons(CDC* pDC, bool bDraw) {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  CWnd* bar = GetAlertBar();
  // Returning before m_prevAlerts is touched keeps the difference pending for a later call.
  if (!mgr || !bar) return;
  auto find = [](const std::vector<SymbolAlertInfo>& list, const std::string& id) {
    return std::find_if(list.begin(), list.end(),
                        [&](const SymbolAlertInfo& a) { return a.strSymbol == id; });
  };
  // With nothing registered before, the whole new list is registered in one call and no comparison
  // is needed.
  if (m_prevAlerts.empty()) {
    m_prevAlerts = m_newAlerts;
    if (!m_newAlerts.empty()) mgr->RegisterSymbols(this, m_newAlerts, 0, bar, GetThreadToolTip());
  } else {
    // Symbols are matched by name alone; a changed rectangle makes one moved, not new, so it is
    // not registered a second time.
    std::vector<SymbolAlertInfo> added, moved;
    for (const SymbolAlertInfo& a : m_newAlerts) {
      auto it = find(m_prevAlerts, a.strSymbol);
      if (it == m_prevAlerts.end())
        added.push_back(a);
      else if (it->rcMark != a.rcMark)
        moved.push_back(a);
    }
    for (const SymbolAlertInfo& a : m_prevAlerts)
      if (find(m_newAlerts, a.strSymbol) == m_newAlerts.end())
        mgr->Unregister(this, a.strSymbol.c_str());
    if (!added.empty()) mgr->RegisterSymbols(this, added, 0, bar, GetThreadToolTip());
    if (!moved.empty()) mgr->MoveSymbols(this, moved, 1, 0);
    // Must follow the comparisons above: from here on the list stands for what the manager has
    // been told, and clicks are tested against it.
    m_prevAlerts = m_newAlerts;
  }
  if (bDraw && pDC && !m_prevAlerts.empty()) mgr->DrawSymbols(this, pDC, m_prevAlerts, 0);
}

// Clearing both lists makes the next sync register everything afresh. Without a manager the lists
// stay as they were.
void CEffectCompareWnd::RemoveAlertIcons() {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  if (!mgr) return;
  for (const auto* list : {&m_prevAlerts, &m_newAlerts})
    for (const SymbolAlertInfo& a : *list) mgr->Unregister(this, a.strSymbol.c_str());
  if (!m_mainAlert.strSymbol.empty()) mgr->Unregister(this, m_mainAlert.strSymbol.c_str());
  m_prevAlerts.clear();
  m_newAlerts.clear();
  m_mainAlert = SymbolAlertInfo();
}

// Returns an index into entries, not a slot, or -1. Entry 0 is tested last and only when its slot
// is negative, the mark of the main symbol.
int CEffectCompareWnd::TagEntryAt(const std::vector<TitleEntry>& entries, CPoint point) {
  for (size_t i = 1; i < entries.size(); ++i)
    if (!entries[i].tag.IsRectEmpty() && entries[i].tag.PtInRect(point)) return static_cast<int>(i);
  if (!entries.empty() && entries[0].slot < 0 && !entries[0].tag.IsRectEmpty() &&
      entries[0].tag.PtInRect(point))
    return 0;
  return -1;
}

std::string CEffectCompareWnd::TagTipText(const TitleEntry& entry) {
  CStockKey* key = entry.slot < 0 ? m_calc->GetMainKey() : m_calc->GetOtherKey(entry.slot);
  std::string text;
  if (key) GetMarketTagText(key->GetField(FIELD_STATUS), key->GetField(FIELD_MARKET_STATE), &text);
  return text;
}

void CEffectCompareWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // Our tip control shows whole-window tips: the window's one tool carries the tag's text
  // while the mouse is over a tag.
  const int tagged = TagEntryAt(m_title, point);
  chart_tag::UpdateTip(*this, m_pTip.get(), tagged >= 0,
                       tagged >= 0 ? TagTipText(m_title[tagged]) : std::string(), &m_bTagTipShown);
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) {
    // Windows drops a leave request once it has delivered the message, so one is asked for per
    // visit. If the call fails the flag stays false and the next move tries again.
    if (!m_bTrackingLeave) {
      TRACKMOUSEEVENT track{};
      track.cbSize = sizeof track;
      track.dwFlags = TME_LEAVE;
      track.hwndTrack = GetSafeHwnd();
      m_bTrackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    // The main icon is kept as a mark, the others as a list: both hear the pointer.
    mgr->OnMouse(this, 0, point);
    mgr->OnMouseEvent(0, this, point, 0);
  }
  CToolPaneBase::OnMouseMove(nFlags, point);
}

void CEffectCompareWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) {
    if (!m_mainAlert.rcMark.IsRectEmpty() && m_mainAlert.rcMark.PtInRect(point))
      mgr->OnMouse(this, 1, point);
    for (const SymbolAlertInfo& a : m_prevAlerts)
      if (a.rcMark.PtInRect(point)) {
        mgr->OnMouseEvent(1, this, point, 0);
        // One click goes to the manager once, even where icons overlap.
        break;
      }
  }
  CToolPaneBase::OnLButtonDown(nFlags, point);
}

void CEffectCompareWnd::OnMouseLeave() {
  // The request is used up now; clearing the flag lets the next move ask again.
  m_bTrackingLeave = false;
  chart_tag::UpdateTip(*this, m_pTip.get(), false, std::string(), &m_bTagTipShown);
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) {
    mgr->OnMouseLeave(this);
    mgr->OnWindowMouseLeave(this);
  }
  CToolPaneBase::OnMouseLeave();
}
