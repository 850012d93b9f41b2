// The tick pane's group strip under its title: the industry and concept groups of the symbol
// (qo/tick/TickGroups.h), laid out in one row with a menu button; an entry opens the group's web
// page through the main frame.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "qo/base/MainFrameHost.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/document/MenuRights.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneWnd.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Module.h"

namespace {

using pane::shared::MainFrameOf;

// Fetches the groups of the current symbol, places their names in a strip, paints them and opens a
// group's page. BuildGroups fills m_groups, and LayoutGroupStrip then gives each group its
// rectangle and takes the strip's height off the pane's area. DrawGroupStrip and HitTestGroups
// work only from these rectangles, so a layout has to follow each build before painting or hit
// testing. HitTestGroups sets the hover flag that DrawGroupStrip shows as an underline. The menu
// numbers its entries through m_groups, and OnGroupCommand turns such a number back into the codes
// for OpenGroupLink.
constexpr int kSlotStripBack = 20;
constexpr int kSlotStripText = 21;
constexpr int kSlotStripBorder = 130;
constexpr UINT IDS_GROUP_NO_NAME = 39138;
// The URL template of a group's page among the user rights' addresses.
constexpr int kGroupUrlItem = 9;
constexpr int kButtonSize = 13;
// Measured from the same left edge as the button: 15 less its 13 pixels leaves 2 pixels between
// button and entries.
constexpr int kEntriesIndent = 15;

// A missing font counts as height 0, so the row height in LayoutGroupStrip then comes from the
// other font.
int FontTextHeight(CFontRef* font, CDC* pDC, const char* text) {
  if (!font) return 0;
  CSize size;
  font->GetTextExtent(size, pDC, text);
  return size.cy;
}

int FontTextWidth(CFontRef* font, CDC* pDC, const std::string& text) {
  if (!font) return 0;
  CSize size;
  font->GetTextExtent(size, pDC, text);
  return size.cx;
}

// "%s" twice in the template, filled in this order; the values are put in as text, never read
// as a format.
std::string FillUrlTemplate(const std::string& templ, const std::string& first,
                            const std::string& second) {
  std::string out;
  const std::string values[2] = {first, second};
  int used = 0;
  for (size_t i = 0; i < templ.size(); ++i) {
    // Only the template is scanned, so a "%s" inside a value stays text: "a=%s&b=%s" with "X" and
    // "%s" gives "a=X&b=%s". A third "%s" or a "%" at the very end is copied as it stands.
    if (used < 2 && templ[i] == '%' && i + 1 < templ.size() && templ[i + 1] == 's') {
      out += values[used++];
      ++i;
    } else {
      out += templ[i];
    }
  }
  return out;
}

}  // namespace

// Both results are cleared first, so an unknown id or a short record leaves them empty. The fields
// are read at the zero-based positions 2 and 3; a record of three fields fills only pThird.
void CTickPaneWnd::GetGroupSearchTexts(const std::string& id, std::string* pThird,
                                       std::string* pFourth) {
  pThird->clear();
  pFourth->clear();
  const StockInfoRecord* record = nullptr;
  if (!CStockKey::GetInfoStringArray(kGroupSearchInfoKind, id, &record) || !record) return;
  if (record->size() > 2) *pThird = (*record)[2];
  if (record->size() > 3) *pFourth = (*record)[3];
}

// The old groups are dropped before the id is checked, so a pane without a symbol or a search
// without a result ends with no groups. While the setting is off nothing is touched, which is why
// IsGroupStripShown tests the setting as well as the count.
void CTickPaneWnd::BuildGroups() {
  CTickModeData* settings = GetTickModeData();
  if (!settings || !settings->GetShowGroupInfo()) return;
  m_groups.Clear();
  std::string id;
  settings->GetSymbolID(id);
  if (id.empty() || !m_pStockKey) return;
  std::string third, fourth;
  GetGroupSearchTexts(id, &third, &fourth);
  void* records = nullptr;
  int count = 0;
  if (!MVFindSymbolGroup(id.c_str(), third.c_str(), fourth.c_str(), &records, &count) || !records)
    return;
  // The block is freed right after this call, so nothing in m_groups may keep a pointer into it.
  m_groups.Build(records, count, m_pStockKey->GetExchID());
  std::free(records);
}

// pRect is input and output: on return its top lies 2 pixels below the strip, ready for whatever
// is placed next. With text heights of 14 and 13 the row is 14 * 108 / 100 + 2 = 17, the strip is
// 21 high and the top moves down by 23.
void CTickPaneWnd::LayoutGroupStrip(CDC* pDC, CRect* pRect) {
  CTickModeData* settings = GetTickModeData();
  if (!pRect || pRect->IsRectEmpty() || !settings) return;
  const int row = std::max(FontTextHeight(settings->GetSmallerFont(0), pDC, "國"),
                           FontTextHeight(settings->GetSmallerFont(1), pDC, "0")) *
                      108 / 100 +
                  2;
  m_rcGroup = CRect(pRect->left + 2, pRect->top, pRect->right - 2, pRect->top + row + 4);
  CRect inner(m_rcGroup);
  inner.DeflateRect(4, 2);
  if (m_pGroupButton && m_pGroupButton->GetSafeHwnd()) {
    // The insets take 12 pixels off the width of pRect, so at 12 or less there is no room. The
    // button is then also shrunk to nothing, and OnGroupMenu refuses to open from an empty button.
    if (inner.IsRectEmpty()) {
      m_pGroupButton->MoveWindow(0, 0, 0, 0);
      m_pGroupButton->ShowWindow(SW_HIDE);
    } else {
      m_pGroupButton->MoveWindow(inner.left, inner.top + 4, kButtonSize, kButtonSize);
      m_pGroupButton->ShowWindow(SW_SHOW);
    }
  }
  const CRect entries(inner.left + kEntriesIndent, inner.top, inner.right, inner.bottom + 1);
  CFontRef* text = settings->GetSmallerFont(0);
  const int gap = FontTextWidth(text, pDC, "國");
  int x = entries.left + 2;
  for (TickGroup& group : m_groups.Groups()) {
    // Emptied first, so a group without items or without room is neither drawn nor hit.
    group.rect.SetRectEmpty();
    if (group.items.empty()) continue;
    const int width = FontTextWidth(text, pDC, group.items[0].second);
    if (x < entries.right)
      group.rect = CRect(x, entries.top, std::min(x + width, entries.right), entries.bottom);
    // x advances even when nothing fitted, so the groups after that point get no rectangle either.
    // With the right edge at 200, x at 150, a width of 70 and a gap of 12, the entry is cut to
    // 150..200 and x becomes 232.
    x += width + gap;
  }
  // A lone empty group has no name to measure, so it takes the whole row, which gives the text for
  // a missing name its room.
  if (m_groups.IsSingleEmpty()) m_groups.Groups()[0].rect = entries;
  pRect->top = m_rcGroup.bottom + 2;
}

// The groups themselves are kept; only the rectangles go, which stops painting and hit testing.
// The next LayoutGroupStrip brings the strip back without a new search.
void CTickPaneWnd::HideGroupStrip() {
  if (m_pGroupButton && m_pGroupButton->GetSafeHwnd()) {
    m_pGroupButton->MoveWindow(0, 0, 0, 0);
    m_pGroupButton->ShowWindow(SW_HIDE);
  }
  m_rcGroup.SetRectEmpty();
  for (TickGroup& group : m_groups.Groups()) group.rect.SetRectEmpty();
}

BOOL CTickPaneWnd::IsGroupStripShown() const {
  CTickModeData* settings = GetTickModeData();
  return m_pStockKey && settings && settings->GetShowGroupInfo() && m_groups.GetCount() > 0
             ? TRUE
             : FALSE;
}

void CTickPaneWnd::DrawGroupStrip(CDC* pDC) {
  CTickModeData* settings = GetTickModeData();
  CColorScheme* colors = GetPaneColorScheme();
  if (!pDC || !settings || !colors || m_rcGroup.IsRectEmpty()) return;
  CFontRef* text = settings->GetSmallerFont(0);
  // Without a usable font the DC keeps its own, and old stays null so that nothing is selected
  // back at the end.
  CFont* old = text && text->GetFont() ? pDC->SelectObject(text->GetFont()) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(colors->GetColor(kSlotStripText));
  const COLORREF oldBack = pDC->SetBkColor(colors->GetColor(kSlotStripBack));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->FillSolidRect(&m_rcGroup, colors->GetColor(kSlotStripBack));
  for (const TickGroup& group : m_groups.Groups()) {
    if (group.rect.IsRectEmpty()) continue;
    const std::string label = group.code.empty() || group.items.empty()
                                  ? win::LoadStringText(IDS_GROUP_NO_NAME)
                                  : group.items[0].second;
    CRect rc(group.rect);
    // The lowest pixel row of the entry is left to the hover underline.
    rc.bottom -= 1;
    pDC->DrawText(label, &rc,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT);
    if (group.bHover) {
      CRect under(group.rect.left, group.rect.bottom - 1, group.rect.right, group.rect.bottom);
      pDC->FillSolidRect(&under, colors->GetColor(kSlotStripText));
    }
  }
  pDC->SetBkMode(oldMode);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
  // Drawn last, because the background fill above covers the whole strip including its edges.
  DrawGroupBorder(pDC);
}

void CTickPaneWnd::DrawGroupBorder(CDC* pDC) {
  CColorScheme* colors = GetPaneColorScheme();
  if (!pDC || !colors || m_rcGroup.IsRectEmpty()) return;
  const COLORREF color = colors->GetColor(kSlotStripBorder);
  const CRect& r = m_rcGroup;
  pDC->FillSolidRect(r.left, r.top, r.Width(), 1, color);
  pDC->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, color);
  pDC->FillSolidRect(r.left, r.top, 1, r.Height(), color);
  pDC->FillSolidRect(r.right - 1, r.top, 1, r.Height(), color);
}

// Also keeps the hover flags up to date, so the loop goes on after a hit: the entry just left must
// lose its underline. On a miss code and subcode keep what the caller put in them.
BOOL CTickPaneWnd::HitTestGroups(int x, int y, std::string& code, std::string& subcode) {
  BOOL hit = FALSE;
  const CPoint point(x, y);
  for (TickGroup& group : m_groups.Groups()) {
    if (group.code.empty()) continue;
    const bool inside = !group.rect.IsRectEmpty() && group.rect.PtInRect(point);
    if (inside) {
      code = group.GroupCode();
      if (!group.items.empty()) subcode = group.items[0].first;
      hit = TRUE;
    }
    // Only an entry whose state changes is repainted, so moving the mouse within one entry costs
    // nothing.
    if ((group.bHover != 0) != inside) {
      group.bHover = inside ? 1 : 0;
      if (GetSafeHwnd()) InvalidateRect(&group.rect, FALSE);
    }
  }
  return hit;
}

void CTickPaneWnd::ClearGroupHover() {
  for (TickGroup& group : m_groups.Groups()) {
    if (!group.bHover) continue;
    group.bHover = 0;
    if (GetSafeHwnd()) InvalidateRect(&group.rect, FALSE);
  }
}

// Both codes are required, since the template has a place for each. If a code, the template or the
// main frame is missing, nothing opens.
void CTickPaneWnd::OpenGroupLink(const std::string& code, const std::string& subcode) {
  CMenuRights* rights = GetMenuRights();
  if (code.empty() || subcode.empty() || !rights) return;
  std::string templ;
  if (!rights->LookupUrlItem(kGroupUrlItem, templ)) return;
  const std::string url = FillUrlTemplate(templ, code, subcode);
  if (url.empty()) return;
  if (CMainFrameHost* frame = MainFrameOf(this)) frame->OpenLink(url, 0);
}

void CTickPaneWnd::OnGroupMenu() {
  if (m_groups.GetCount() == 0 || m_groups.IsSingleEmpty() || !m_pGroupButton ||
      !m_pGroupButton->GetSafeHwnd())
    return;
  CRect button;
  m_pGroupButton->GetWindowRect(&button);
  if (button.IsRectEmpty()) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  const auto& groups = m_groups.Groups();
  for (int i = 0; i < static_cast<int>(groups.size()); ++i)
    for (int j = 0; j < static_cast<int>(groups[static_cast<size_t>(i)].items.size()); ++j) {
      const std::string& name = groups[static_cast<size_t>(i)].items[static_cast<size_t>(j)].second;
      // The number comes from the positions i and j, so a skipped empty name does not shift the
      // others. All items of a group are listed here, while the strip shows only the first.
      if (!name.empty())
        menu.AppendMenu(MF_STRING, static_cast<UINT>(m_groups.CommandOf(i, j)),
                        DoubleAmpersands(name).c_str());
    }
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, button.right, button.bottom, this);
}

// FALSE says that the command is not one of the group entries. TRUE says only that it was one,
// even if OpenGroupLink found no page to open.
BOOL CTickPaneWnd::OnGroupCommand(UINT nId) {
  int group = 0;
  int entry = 0;
  if (!m_groups.FindCommand(static_cast<int>(nId), &group, &entry)) return FALSE;
  const TickGroup& g = m_groups.Groups()[static_cast<size_t>(group)];
  OpenGroupLink(g.GroupCode(), g.items[static_cast<size_t>(entry)].first);
  return TRUE;
}
