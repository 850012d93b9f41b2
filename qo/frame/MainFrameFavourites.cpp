// The main frame's watch on the user's favourites folder: a change below it marks the favourites
// menu out of date, so that it reads the folder again the next time it opens.

#include <memory>
#include <string>

#include "qo/document/UserFolders.h"
#include "qo/frame/FolderWatcher.h"
#include "qo/frame/MainFrame.h"

void CMainFrame::StartFavoriteWatcher() {
  if (!m_pFavoriteWatcher) m_pFavoriteWatcher = std::make_unique<CFolderWatcher>();
  const std::string folder = GetUserFolders()->GetFavoriteFolder();
  if (folder != m_pFavoriteWatcher->GetFolder()) {
    m_pFavoriteWatcher->SetFolder(folder);
    m_bFavouritesBuilt = FALSE;
  }
  m_pFavoriteWatcher->SetSink(this);
  m_pFavoriteWatcher->Start();
}

void CMainFrame::OnFolderChanged() { m_bFavouritesBuilt = FALSE; }
