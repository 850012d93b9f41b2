/*
 * Holds a docking layout as plain data and moves it to and from the application's profile. Save
 * writes the counts first and then one numbered subsection per pane, row, float and hidden group;
 * Load reads the counts back and uses them to drive its loops. Load treats the stored values as
 * untrusted input: counts and sizes are bounded, sides and places checked, and the pane ids are
 * collected first so that the later groups can be checked against them. One bad value discards the
 * whole layout, so a caller gets a complete layout or an empty one.
 */
#include "toolkit/DockingPaneLayout.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>

#include "win/WinApp.h"

namespace {

constexpr int kVersion = 1;
// A saved layout is the user's file: bound what it can make us build.
constexpr int kMaxCount = 1024;
// Far larger than real screen coordinates, yet small enough that sums and differences of a few
// such values cannot overflow an int.
constexpr int kMaxExtent = 100000;

std::string Sub(LPCSTR section, const char* kind, int i) {
  return std::string(section) + "\\" + kind + "-" + std::to_string(i);
}

// Both signs are kept because a floating frame can lie left of or above the primary monitor, where
// screen coordinates are negative.
int Clamp(int v) { return std::clamp(v, -kMaxExtent, kMaxExtent); }
// A size, unlike a position, has no use for a negative number: -5 becomes 0.
CSize ClampSize(int cx, int cy) {
  return CSize(std::clamp(cx, 0, kMaxExtent), std::clamp(cy, 0, kMaxExtent));
}

std::string Join(const std::vector<int>& ids) {
  std::string s;
  for (int id : ids) {
    if (!s.empty()) s += ' ';
    s += std::to_string(id);
  }
  return s;
}

// Whole numbers separated by blanks; false when anything else is there.
bool ParseInts(const std::string& text, std::vector<int>& out) {
  // Blank text leaves an empty list and counts as success, so a caller that needs a minimum of
  // numbers must test the size itself, as ParseContainer does.
  out.clear();
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    try {
      size_t used = 0;
      long v = std::stol(token, &used);
      // The used count rejects tokens such as "12x", of which stol reads only the 12. The range
      // test matters where long is 64 bits wide and the cast to int would change the value.
      if (used != token.size() || v < INT32_MIN || v > INT32_MAX) return false;
      out.push_back(static_cast<int>(v));
    } catch (...) {
      return false;
    }
    // The extra 3 leaves room for the selected id, cx and cy that stand before up to kMaxCount
    // pane ids in a container's text.
    if (out.size() > static_cast<size_t>(kMaxCount) + 3) return false;
  }
  return true;
}

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string ContainerText(const CXTPDockingPaneLayout::ContainerInfo& c) {
  // Selected pane 5, size 200 by 150 and tabs 5 and 7 give "5 200 150 5 7". With no tabs the text
  // ends after the size, without a trailing blank.
  return std::to_string(c.selected) + " " + std::to_string(c.docking.cx) + " " +
         std::to_string(c.docking.cy) + (c.panes.empty() ? "" : " " + Join(c.panes));
}
#pragma GCC diagnostic pop

// The first three numbers are required and the rest are pane ids in tab order, so "0 200 150" is a
// valid container without panes.
bool ParseContainer(const std::string& text, CXTPDockingPaneLayout::ContainerInfo& c) {
  std::vector<int> v;
  if (!ParseInts(text, v) || v.size() < 3) return false;
  c.selected = v[0];
  c.docking = ClampSize(v[1], v[2]);
  c.panes.assign(v.begin() + 3, v.end());
  return true;
}

bool ValidSide(int side) { return side >= xtpPaneDockLeft && side <= xtpPaneDockBottom; }

}  // namespace

CXTPDockingPaneLayout::CXTPDockingPaneLayout(CXTPDockingPaneManager* pManager)
    : m_pManager(pManager) {}

CXTPDockingPaneLayout::~CXTPDockingPaneLayout() = default;

// Copies the contents only; m_pManager stays that of the target. A null or the layout itself
// leaves the target as it is.
void CXTPDockingPaneLayout::Copy(const CXTPDockingPaneLayout* pLayout) {
  if (!pLayout || pLayout == this) return;
  m_panes = pLayout->m_panes;
  m_rows = pLayout->m_rows;
  m_floats = pLayout->m_floats;
  m_hidden = pLayout->m_hidden;
}

void CXTPDockingPaneLayout::Clear() {
  m_panes.clear();
  m_rows.clear();
  m_floats.clear();
  m_hidden.clear();
}

const CXTPDockingPaneLayout::PaneInfo* CXTPDockingPaneLayout::FindPaneInfo(int nID) const {
  for (const PaneInfo& p : m_panes)
    if (p.id == nID) return &p;
  return nullptr;
}

void CXTPDockingPaneLayout::Save(LPCSTR lpszSection) const {
  CWinApp* app = AfxGetApp();
  if (!app || !lpszSection || !*lpszSection) return;
  // A null entry name deletes the section, so old values do not mix with the new ones. Load goes
  // no further than the counts written next, so a subsection with a higher index is not read.
  app->WriteProfileString(lpszSection, nullptr, nullptr);
  app->WriteProfileInt(lpszSection, "Version", kVersion);
  app->WriteProfileInt(lpszSection, "Panes", static_cast<int>(m_panes.size()));
  app->WriteProfileInt(lpszSection, "Rows", static_cast<int>(m_rows.size()));
  app->WriteProfileInt(lpszSection, "Floats", static_cast<int>(m_floats.size()));
  app->WriteProfileInt(lpszSection, "Hidden", static_cast<int>(m_hidden.size()));
  for (size_t i = 0; i < m_panes.size(); ++i) {
    const PaneInfo& p = m_panes[i];
    std::string s = Sub(lpszSection, "Pane", static_cast<int>(i));
    const char* k = s.c_str();
    app->WriteProfileInt(k, "Id", p.id);
    app->WriteProfileString(k, "Title", p.title.c_str());
    app->WriteProfileString(k, "TabCaption", p.tabCaption.c_str());
    // Unsigned values go out through int and Load casts them back, which keeps all their bits.
    app->WriteProfileInt(k, "IconId", static_cast<int>(p.iconId));
    app->WriteProfileInt(k, "Options", static_cast<int>(p.options));
    app->WriteProfileInt(k, "DockCx", p.docking.cx);
    app->WriteProfileInt(k, "DockCy", p.docking.cy);
    app->WriteProfileInt(k, "MinCx", p.minTrack.cx);
    app->WriteProfileInt(k, "MinCy", p.minTrack.cy);
    app->WriteProfileInt(k, "MaxCx", p.maxTrack.cx);
    app->WriteProfileInt(k, "MaxCy", p.maxTrack.cy);
    app->WriteProfileInt(k, "Place", p.place);
    app->WriteProfileInt(k, "Side", p.side);
    app->WriteProfileInt(k, "FloatLeft", p.floatRect.left);
    app->WriteProfileInt(k, "FloatTop", p.floatRect.top);
    app->WriteProfileInt(k, "FloatRight", p.floatRect.right);
    app->WriteProfileInt(k, "FloatBottom", p.floatRect.bottom);
    app->WriteProfileInt(k, "AttachTo", p.attachTo);
  }
  for (size_t i = 0; i < m_rows.size(); ++i) {
    std::string s = Sub(lpszSection, "Row", static_cast<int>(i));
    app->WriteProfileInt(s.c_str(), "Side", m_rows[i].side);
    app->WriteProfileInt(s.c_str(), "Containers", static_cast<int>(m_rows[i].containers.size()));
    for (size_t j = 0; j < m_rows[i].containers.size(); ++j)
      app->WriteProfileString(s.c_str(), ("Container-" + std::to_string(j)).c_str(),
                              ContainerText(m_rows[i].containers[j]).c_str());
  }
  for (size_t i = 0; i < m_floats.size(); ++i) {
    std::string s = Sub(lpszSection, "Float", static_cast<int>(i));
    const FloatInfo& f = m_floats[i];
    app->WriteProfileInt(s.c_str(), "Left", f.rect.left);
    app->WriteProfileInt(s.c_str(), "Top", f.rect.top);
    app->WriteProfileInt(s.c_str(), "Right", f.rect.right);
    app->WriteProfileInt(s.c_str(), "Bottom", f.rect.bottom);
    app->WriteProfileString(s.c_str(), "Container", ContainerText(f.container).c_str());
  }
  for (size_t i = 0; i < m_hidden.size(); ++i) {
    std::string s = Sub(lpszSection, "Hidden", static_cast<int>(i));
    app->WriteProfileInt(s.c_str(), "Side", m_hidden[i].side);
    app->WriteProfileString(s.c_str(), "Panes", Join(m_hidden[i].panes).c_str());
  }
}

BOOL CXTPDockingPaneLayout::Load(LPCSTR lpszSection) {
  // Clearing comes first so that the early returns below also leave an empty layout.
  Clear();
  CWinApp* app = AfxGetApp();
  if (!app || !lpszSection || !*lpszSection) return FALSE;
  auto getInt = [app](const std::string& section, const char* entry, int def) {
    return static_cast<int>(app->GetProfileInt(section.c_str(), entry, def));
  };
  const std::string base = lpszSection;
  // A missing section reads as version 0 and is refused here.
  if (getInt(base, "Version", 0) != kVersion) return FALSE;
  // The default of -1 makes a missing count fail the range check instead of passing as zero items.
  const int panes = getInt(base, "Panes", -1), rows = getInt(base, "Rows", -1);
  const int floats = getInt(base, "Floats", -1), hidden = getInt(base, "Hidden", -1);
  auto countOk = [](int n) { return n >= 0 && n <= kMaxCount; };
  if (!countOk(panes) || !countOk(rows) || !countOk(floats) || !countOk(hidden)) return FALSE;

  std::set<int> ids;
  bool ok = true;
  for (int i = 0; i < panes && ok; ++i) {
    std::string s = Sub(lpszSection, "Pane", i);
    PaneInfo p;
    p.id = getInt(s, "Id", 0);
    const int side = getInt(s, "Side", -1), place = getInt(s, "Place", -1);
    // Ids must be unique because panes are looked up by id and the first match wins. A missing
    // side or place reads as -1 and fails; places 0 to 3 are the kinds of CXTPDockingPane::Place.
    if (!ids.insert(p.id).second || !ValidSide(side) || place < 0 || place > 3) {
      ok = false;
      break;
    }
    p.title = app->GetProfileString(s.c_str(), "Title", "");
    p.tabCaption = app->GetProfileString(s.c_str(), "TabCaption", "");
    p.iconId = static_cast<UINT>(getInt(s, "IconId", 0));
    p.options = static_cast<DWORD>(getInt(s, "Options", 0));
    p.docking = ClampSize(getInt(s, "DockCx", 0), getInt(s, "DockCy", 0));
    p.minTrack = ClampSize(getInt(s, "MinCx", 0), getInt(s, "MinCy", 0));
    p.maxTrack = ClampSize(getInt(s, "MaxCx", 0), getInt(s, "MaxCy", 0));
    p.place = place;
    p.side = static_cast<XTPDockingPaneDirection>(side);
    p.floatRect = CRect(Clamp(getInt(s, "FloatLeft", 0)), Clamp(getInt(s, "FloatTop", 0)),
                        Clamp(getInt(s, "FloatRight", 0)), Clamp(getInt(s, "FloatBottom", 0)));
    // Not checked against the ids: the manager looks this pane up when it restores and falls back
    // to the saved place if it finds none.
    p.attachTo = getInt(s, "AttachTo", 0);
    m_panes.push_back(std::move(p));
  }
  // A container may only name panes of the layout.
  auto known = [&](const std::vector<int>& list) {
    // An empty list passes; the manager skips containers without panes when it applies the layout.
    return std::all_of(list.begin(), list.end(), [&](int id) { return ids.count(id) > 0; });
  };
  for (int i = 0; i < rows && ok; ++i) {
    std::string s = Sub(lpszSection, "Row", i);
    RowInfo row;
    const int side = getInt(s, "Side", -1), count = getInt(s, "Containers", -1);
    if (!ValidSide(side) || !countOk(count)) {
      ok = false;
      break;
    }
    row.side = static_cast<XTPDockingPaneDirection>(side);
    for (int j = 0; j < count && ok; ++j) {
      ContainerInfo c;
      std::string text =
          app->GetProfileString(s.c_str(), ("Container-" + std::to_string(j)).c_str(), "");
      // A failed container is still pushed, but the loops end on ok and the Clear at the bottom
      // discards everything read so far.
      ok = ParseContainer(text, c) && known(c.panes);
      row.containers.push_back(std::move(c));
    }
    m_rows.push_back(std::move(row));
  }
  for (int i = 0; i < floats && ok; ++i) {
    std::string s = Sub(lpszSection, "Float", i);
    FloatInfo f;
    f.rect = CRect(Clamp(getInt(s, "Left", 0)), Clamp(getInt(s, "Top", 0)),
                   Clamp(getInt(s, "Right", 0)), Clamp(getInt(s, "Bottom", 0)));
    ok = ParseContainer(app->GetProfileString(s.c_str(), "Container", ""), f.container) &&
         known(f.container.panes);
    m_floats.push_back(std::move(f));
  }
  for (int i = 0; i < hidden && ok; ++i) {
    std::string s = Sub(lpszSection, "Hidden", i);
    HiddenInfo h;
    const int side = getInt(s, "Side", -1);
    ok = ValidSide(side) && ParseInts(app->GetProfileString(s.c_str(), "Panes", ""), h.panes) &&
         known(h.panes);
    h.side = static_cast<XTPDockingPaneDirection>(side);
    m_hidden.push_back(std::move(h));
  }
  if (!ok) {
    Clear();
    return FALSE;
  }
  return TRUE;
}
