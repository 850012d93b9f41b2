#include "qo/base/DialogNestGuard.h"

#include "qo/base/AppWnd.h"
#include "win/MessageBox.h"

namespace {
// Only the UI thread runs guarded commands.
int g_nNestCount = 0;
int g_nMessageUp = 0;
// "Another function is still open."
constexpr UINT kNestedText = 35077;
}  // namespace

CDialogNestGuard::CDialogNestGuard() { ++g_nNestCount; }

CDialogNestGuard::~CDialogNestGuard() { --g_nNestCount; }

BOOL CDialogNestGuard::CanProceed(CWnd* pOwner) {
  if (g_nNestCount <= 1) return TRUE;
  // The refusal's own message loop can bring a third command: refuse it without a second box.
  if (g_nMessageUp) return FALSE;
  g_nMessageUp = 1;
  ShowMessageBoxId(pOwner, kNestedText, MB_OK);
  --g_nMessageUp;
  return FALSE;
}

int CDialogNestGuard::GetCount() { return g_nNestCount; }

int CDialogNestGuard::Increment() { return ++g_nNestCount; }

int CDialogNestGuard::Decrement() { return --g_nNestCount; }
