#pragma once
// What the main frame's menus, keys and links ask of the running program's services: rights,
// symbol groups and names, news providers, the trading services of the docking panes. Each
// answers "none" when its service is not there.

#include <string>
#include <utility>
#include <vector>

#include "win/Types.h"

class CWnd;

// The user is entitled to one of the comma-separated exchange numbers (tried in order).
BOOL IsAnyExchangeAllowed(const std::string& exchanges);
// A symbol group of the hub's symbol-list manager by name: its display name and its members
// (list id, name). FALSE when there is no such group.
BOOL ReadSymbolGroup(int nKind, const std::string& name, std::string& groupName,
                     std::vector<std::pair<std::string, std::string>>& members);
// The providers (code, name) of the hub's news directory; none while the hub keeps no news.
std::vector<std::pair<std::string, std::string>> ReadNewsProviders();
// A typed text as a symbol id: "code.exchange" looked up as it stands, a plain code by its code
// or name. FALSE (out empty) when the hub does not know it.
BOOL ResolveSymbolText(const std::string& text, std::string& id);
// The symbol type (110) and sub type (111) of a symbol the hub knows.
BOOL LookUpSymbolKind(const std::string& id, int& nType, int& nSubType);
// The "MultiUID" setting of the trading service named by the frame's active docking pane; -1
// when there is no such service.
int GetActivePaneMultiUID(CWnd* pFrame);
// The frame manager's mini-mode hot keys (virtual-key codes); 0 without a frame manager.
int GetMiniModeHotKey(int nIndex);
// A plug-in service of the frame manager reports ready; none are loaded here.
BOOL IsFrameServiceReady(int nService);

// The sales-menu group of the account pages that the login's change-password setting picks
// (user item 24 "ChangePwd", the text after its first '>' and before the next '<'): 1500 when
// that text is "0", else 1505. The report toolbar and the change-password link both ask here.
constexpr int kAccountPagesGroup = 1500;
constexpr int kChangePasswordGroup = 1505;
int GetChangePasswordGroup();
