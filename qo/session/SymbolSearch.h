#pragma once
// What windows of every kind call to turn typed text into a symbol id, to show a symbol as text,
// to open the symbol list library's search dialogs, and to keep the height of the symbol boxes'
// drop-down. They reach the market-data hub (its symbol list and table managers), the quote
// engine's text search and the system parameters' exchange order. UI thread; the dialogs are
// modal.

#include <string>

#include "qoSymbol/SymbolRecords.h"
#include "win/Types.h"

class CWnd;
class IStockMgrLink;

// The typed text as one symbol id: looked up as a code (with the exchange when the text has
// one), else, for "code name", the one engine record of that name (in any case) whose id begins
// with the code as typed and a dot;
// otherwise the search dialog opens with the text, and the id is the symbol the user chose.
// FALSE without a symbol list manager or when the dialog is cancelled.
BOOL SearchSymbolUI(HWND hParent, const std::string& text, std::string& symbolId);
// "id name"; the id without its exchange suffix for a symbol of a default exchange.
std::string FormatSymbolInfoText(const SymbolInfo& info);
// FormatSymbolInfoText of a known symbol; FALSE for an unknown one.
BOOL GetSymbolInfoText(const std::string& symbolId, std::string& text);
// SearchSymbolUI, then GetSymbolInfoText; TRUE with both only when both succeed.
BOOL ResolveSymbolText(CWnd* pParent, const std::string& text, std::string& symbolId,
                       std::string& infoText);
// As ResolveSymbolText for an edit window: an empty text is the edit's own, and on success the
// outputs are filled and the edit shows the information text. FALSE only when the edit is given
// without a window; TRUE otherwise, also when nothing was chosen (the outputs stay).
BOOL ResolveSymbolWindowText(CWnd* pEdit, CWnd* pParent, const std::string& text,
                             std::string& symbolId, std::string& infoText);
// The indicator search dialogs of the symbol list library. TRUE whenever there is a symbol list
// manager: the dialogs' own answers are not passed on (the outs tell what was chosen).
BOOL SearchFinIndicator(HWND hWnd, const std::string& text, std::string& out1, std::string& out2);
BOOL SearchCommIndicator(HWND hWnd, const std::string& text, std::string& out1, std::string& out2,
                         const std::string& text1, const std::string& text2, int nInfoKind);
BOOL SearchOptionIndicator(HWND hWnd, const std::string& text, std::string& out1, std::string& out2,
                           std::string& out3);
// The hub knows a symbol of that code (a name look-up with no exchange); FALSE for an empty code
// or no hub.
BOOL IsKnownSymbol(IStockMgrLink* pStockMgr, const std::string& code);
// A symbol's name, or with bShowName "name(id)" in the id's default-exchange form. Without an
// exchange and with bCheckExch the symbol's own exchange is used. The id unchanged when the
// symbol (or its exchange) is not found.
std::string FormatSymbolWithExchange(const std::string& symbolId, const std::string& exchange,
                                     BOOL bShowName, BOOL bCheckExch);
// The application value "SymbolWindowHeight" of the program's key; -1 when missing or without
// an application object.
void SaveSymbolWindowHeight(int nHeight);
int LoadSymbolWindowHeight();
