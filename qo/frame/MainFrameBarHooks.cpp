// What the page, settings and notice code of the main frame asks of the frame's menus, key maps,
// command bars, display modes and bookmark bar, in the least form each caller needs until
// those give it: the key maps of the favourites and the trade user ids number their entries, and
// every bar change the owners of the bars make is logged as not available here.

#include "qo/base/AppLog.h"
#include "qo/frame/MainFrame.h"

namespace {
constexpr UINT kFavouriteFirst = 20001;
constexpr UINT kFavouriteLast = 24000;
constexpr UINT kUserIdFirst = 24001;
constexpr UINT kUserIdLast = 25000;
}  // namespace

void CMainFrame::SetDisplayMode(int nMode) {
  if (nMode == m_nDisplayMode) return;
  if (nMode == 0) {
    m_nDisplayMode = 0;
    return;
  }
  // Full screen and the bar-less mode hide the bars; they come with the command bars.
  QoLog().Write(QOLOG_INFO, "CMainFrame::SetDisplayMode(%d) not available", nMode);
}

void CMainFrame::OnPageTabChanged(int) {
  // The bars of the home-page and module tabs come with the command bars; the ordinary and the
  // trade tabs keep the bars they have.
}

void CMainFrame::ApplyBarVisibility() {
  // The saved visibility of the trade bars comes with the trade panes and the command bars.
}

void CMainFrame::UpdateListControls(BOOL) {
  // The toolbars' symbol-list controls come with the application toolbars.
}

void CMainFrame::RebuildMenus() {
  QoLog().Write(QOLOG_INFO,
                "CMainFrame::RebuildMenus() menus from the menu definitions not "
                "available");
}

void CMainFrame::RebuildBookmarkBar() {
  QoLog().Write(QOLOG_INFO, "CMainFrame::RebuildBookmarkBar() the bookmark bar is not available");
}

BOOL CMainFrame::PostKeyCommand(int nCode, const std::string&) {
  QoLog().Write(QOLOG_INFO, "CMainFrame::PostKeyCommand(%d) key commands not available", nCode);
  return FALSE;
}

UINT CMainFrame::MapFavouriteKey(const std::string& key, const std::string&) {
  if (m_arrFavouriteKeys.size() > kFavouriteLast - kFavouriteFirst) return 0;
  m_arrFavouriteKeys.push_back(key);
  return kFavouriteFirst + static_cast<UINT>(m_arrFavouriteKeys.size() - 1);
}

void CMainFrame::ClearFavouriteKeys() { m_arrFavouriteKeys.clear(); }

std::string CMainFrame::GetFavouriteKey(UINT nId) const {
  if (nId < kFavouriteFirst || nId - kFavouriteFirst >= m_arrFavouriteKeys.size()) return {};
  return m_arrFavouriteKeys[nId - kFavouriteFirst];
}

UINT CMainFrame::MapUserIdKey(const std::string& key, const std::string&) {
  if (m_arrUserIdKeys.size() > kUserIdLast - kUserIdFirst) return 0;
  m_arrUserIdKeys.push_back(key);
  return kUserIdFirst + static_cast<UINT>(m_arrUserIdKeys.size() - 1);
}

void CMainFrame::ClearUserIdKeys() { m_arrUserIdKeys.clear(); }
