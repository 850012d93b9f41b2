#include "qo/document/UserFolders.h"

#include <string>

#include "qo/app/SharedUtil.h"

BOOL CUserFolders::SetRootFromModule(HINSTANCE hInstance) {
  m_strRoot = GetModuleFolder(hInstance);
  return m_strRoot.empty() ? FALSE : TRUE;
}

CUserFolders* GetUserFolders() {
  static CUserFolders folders;
  return &folders;
}
