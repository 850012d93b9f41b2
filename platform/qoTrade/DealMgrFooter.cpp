// The footers of the account views, as the services' settings give them.

#include "qoTrade/DealMgr.h"

// The out strings are written only on a hit, so on FALSE the caller still holds whatever it passed
// in.
BOOL CDealMgr::GetFooter(const std::string& tsid, unsigned nViewId, std::string& url,
                         std::string& html) const {
  auto it = m_footers.find({tsid, nViewId});
  if (it == m_footers.end()) return FALSE;
  url = it->second.url;
  html = it->second.html;
  return TRUE;
}

int CDealMgr::GetFooterHeight(unsigned nViewId) const {
  auto it = m_footerHeights.find(nViewId);
  return it == m_footerHeights.end() ? 0 : it->second;
}

void CDealMgr::SetFooter(const std::string& tsid, unsigned nViewId, const std::string& url,
                         const std::string& html, int nHeight) {
  // A second call for the same service and view replaces the footer, but heights are keyed by view
  // alone.
  m_footers[{tsid, nViewId}] = CFooter{url, html};
  m_footerHeights[nViewId] = nHeight;
}
