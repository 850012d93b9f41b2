#include "qoSymbol/ListEditors.h"

#include "QOVProxy/QOVProxy.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "win/Dialog.h"
#include "win/MessageBox.h"
#include "win/TextUtil.h"

namespace qosymbol::detail {

namespace {
// The login service's command for changed symbol lists.
constexpr int kListsChangedCall = 4;
constexpr char kNoteCaption[] = "自選清單";
}  // namespace

std::string EntryText(CSymbolTableMgr* table, const std::string& entry) {
  if (CQOSymbolListMgr::IsLabelEntry(entry)) {
    std::string label = entry;
    label.erase(label.find(':'), 1);
    return "【" + label + "】";
  }
  std::string name;
  if (table && table->LookUpSymbolGetString(SYMQ_NAME, entry, std::string(), name) && !name.empty())
    return entry + "  " + name;
  return entry;
}

BOOL ResolveSymbol(CSymbolTableMgr* table, const std::string& text, std::string& id) {
  const std::string typed = win::Trim(text);
  if (!table || typed.empty()) return FALSE;
  std::string found;
  if (!table->LookUpSymbolGetString(SYMQ_ID, typed, std::string(), found) || found.empty())
    return FALSE;
  id = found;
  return TRUE;
}

CRect DialogRect(const CDialog* dialog, int left, int top, int right, int bottom) {
  CRect rect(left, top, right, bottom);
  dialog->MapDialogRect(&rect);
  return rect;
}

void AnnounceListsChanged(const char* text) { QOVCall("", -1, kListsChangedCall, text); }

void ShowNote(CWnd* owner, const std::string& text) {
  ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text.c_str(), kNoteCaption,
               MB_OK | MB_ICONINFORMATION);
}

}  // namespace qosymbol::detail
