#pragma once
// (internal) What the library's list editors share: the row text of a list entry, a typed
// symbol resolved through the table, the layout of their controls, and the notice that tells
// every program the user lists changed.

#include <string>

#include "win/Types.h"
#include "win/Wnd.h"

class CDialog;
class CSymbolTableMgr;

namespace qosymbol::detail {

// The dialogs' buttons and notes (Taiwan edition).
constexpr char kOkText[] = "確定";
constexpr char kCancelText[] = "取消";
constexpr char kInListText[] = "此商品已在清單中。";

// A label row in brackets; a symbol with its name when the table knows it.
std::string EntryText(CSymbolTableMgr* table, const std::string& entry);
// A typed code or id as the table's symbol id ("2330" gives "2330.TW"); FALSE when unknown.
BOOL ResolveSymbol(CSymbolTableMgr* table, const std::string& text, std::string& id);
// A rectangle in the dialog's units, in pixels.
CRect DialogRect(const CDialog* dialog, int left, int top, int right, int bottom);
// The user lists changed: the login service tells every program, this one too ("ListCntChange"
// when their number changed, "ListNameChange" when a name did).
void AnnounceListsChanged(const char* text);
// A note in a message box over the dialog.
void ShowNote(CWnd* owner, const std::string& text);

}  // namespace qosymbol::detail
