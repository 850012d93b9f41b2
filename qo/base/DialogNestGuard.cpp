#include "qo/base/DialogNestGuard.h"

#include "qo/base/AppWnd.h"
#include "win/MessageBox.h"

namespace {
// Only the UI thread runs guarded commands.
int g_nDepth = 0;
bool g_bMessageUp = false;
constexpr UINT kNestedText = 35077;
}  // namespace

CDialogNestGuard::CDialogNestGuard() { ++g_nDepth; }

CDialogNestGuard::~CDialogNestGuard() { --g_nDepth; }

BOOL CDialogNestGuard::CanProceed() {
  if (g_nDepth < 2) return TRUE;
  if (!g_bMessageUp) {
    g_bMessageUp = true;
    ShowMessageBoxId(nullptr, kNestedText, MB_OK);
    g_bMessageUp = false;
  }
  return FALSE;
}

int CDialogNestGuard::GetDepth() { return g_nDepth; }
