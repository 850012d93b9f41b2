#include "qo/frame/MenuDefBuilder.h"

#include <cstdio>

#include "qo/base/AppLog.h"
#include "qo/base/PageNoTable.h"
#include "qo/document/MenuRights.h"
#include "qo/frame/CommandKeyMap.h"
#include "qo/session/StringHelpers.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/TextCase.h"

namespace {

constexpr UINT kTradeItemText = 64901;
constexpr UINT kNewsPopupText = 36012;
constexpr UINT kAllProvidersText = 43692;
constexpr UINT kProviderTipText = 43693;
constexpr UINT kAllProvidersCode = 43696;
constexpr int kExtSymbolGroup = 1;
constexpr int kExtNewsProviders = 2;
constexpr int kGroupKind = 1;
constexpr int kListKind = 2;
constexpr int kMenuPageLimit = 500;
constexpr char kExchAuthMarker[] = "?EXCHAUTH:";
constexpr char kMenuSymbolParam[] = "&b=[QOZ.MENUSYMBOL]";
constexpr char kHelpSuffix[] = ";VexaHELP";

std::string BuilderText(UINT id) { return win::LoadStringText(id); }

void EraseAll(std::string& text, const std::string& what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

bool BeginsNoCase(const std::string& text, const char* prefix) {
  return StartsWithNoCase(prefix, text);
}

}  // namespace

BOOL CMenuDefBuilder::HasBuiltGroupKey(int nKind, const std::string& name) const {
  const std::string key = std::to_string(nKind) + "," + name;
  for (const std::string& built : m_groupKeys)
    if (built == key) return TRUE;
  return FALSE;
}

UINT CMenuDefBuilder::AppendKeyItem(CCommandKeyMap& keyMap, CMenu& menu, const std::string& key,
                                    const std::string& text, const std::string& tip) {
  const UINT id = keyMap.Add(key, text, tip);
  if (id == 0) return 0;
  menu.AppendMenu(MF_STRING, id, EscapeMenuAmpersands(text).c_str());
  if (!tip.empty()) m_context.RememberTip(key, tip);
  return id;
}

BOOL CMenuDefBuilder::BuildMenuItem2(CCommandKeyMap& keyMap, const CMenuRightsItem& definition,
                                     CMenu& menu) {
  BOOL appended = FALSE;
  for (int i = 0; i < definition.GetChildCount(); ++i) {
    const CMenuRightsItem* item = definition.GetChild(i);
    if (!item || !item->HasAttr("Text")) continue;
    std::string text = item->Text();
    if (!text.empty() && text == BuilderText(kTradeItemText) && !m_context.IsTradeItemAllowed())
      continue;

    if (item->GetChildCount() > 0) {
      CMenu popup;
      if (!popup.CreatePopupMenu()) continue;
      if (BuildMenuItem2(keyMap, *item, popup)) {
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()),
                        EscapeMenuAmpersands(text).c_str());
        appended = TRUE;
      }
      continue;
    }
    if (text.empty()) {
      menu.AppendMenu(MF_SEPARATOR);
      appended = TRUE;
      continue;
    }

    const std::string desc = item->Desc();
    std::string url = item->Url();
    const int code = item->Code();
    const int extType = item->ExtType();
    const std::string tag = item->VexaUSTag();
    if (url.empty()) continue;

    if (extType == kExtSymbolGroup) {
      AppendGroupItems(keyMap, menu, url, item->ExtParam(), appended);
      continue;
    }
    if (extType == kExtNewsProviders) {
      if (AppendNewsItems(keyMap, menu, url)) {
        m_context.SetNewsGroupFormat(url);
        appended = TRUE;
      }
      continue;
    }

    if (code >= 0 && (code < kMenuPageLimit ||
                      (m_context.GetProductMode() != 0 && CPageNoTable::IsReservedNo(code)))) {
      if (code < kMenuPageLimit) m_context.SetPageEntry(code, url, desc.empty() ? text : desc);
      char number[32];
      std::snprintf(number, sizeof(number), " [%02d]", code);
      text += number;
    }

    const size_t marker = url.find(kExchAuthMarker);
    if (marker == std::string::npos) {
      if (AppendKeyItem(keyMap, menu, url, text, desc)) appended = TRUE;
      continue;
    }
    const size_t listStart = marker + std::string(kExchAuthMarker).size();
    const size_t listEnd = url.find(';', listStart);
    const std::string exchanges = url.substr(
        listStart, listEnd == std::string::npos ? std::string::npos : listEnd - listStart);
    const BOOL allowed = m_context.IsExchangeAllowed(exchanges);
    url.erase(marker, (listEnd == std::string::npos ? url.size() : listEnd) - marker);
    if (!tag.empty()) {
      const std::string key = MakeCompanionKey(url, TRUE);
      m_context.SetCompanionKey(key, tag);
      QoLog().Write(QOLOG_INFO, "CMainFrame:BuildMenuItem2() build VexaUS map Key:%s Tag:%s",
                    key.c_str(), tag.c_str());
    }
    if (allowed && AppendKeyItem(keyMap, menu, url, text, desc)) appended = TRUE;
  }
  return appended;
}

void CMenuDefBuilder::AppendGroupItems(CCommandKeyMap& keyMap, CMenu& menu, const std::string& url,
                                       const std::string& groupName, BOOL& bAppended) {
  m_groupKeys.push_back(std::to_string(kGroupKind) + "," + groupName);
  std::string displayName;
  std::vector<std::pair<std::string, std::string>> members;
  if (!m_context.GetSymbolGroup(groupName, displayName, members)) return;
  for (const auto& [listId, name] : members) {
    if (listId.empty() || name.empty()) continue;
    const std::string key =
        FormatMenuLink(url, std::to_string(kListKind) + "," + groupName + "," + listId);
    const std::string tip = displayName.empty() ? name : displayName + " - " + name;
    if (AppendKeyItem(keyMap, menu, key, name, tip)) bAppended = TRUE;
  }
}

BOOL CMenuDefBuilder::AppendNewsItems(CCommandKeyMap& keyMap, CMenu& menu, const std::string& url) {
  const auto providers = m_context.GetNewsProviders();
  const std::string all = BuilderText(kAllProvidersText);
  const std::string allKey = FormatMenuLink(url, BuilderText(kAllProvidersCode));
  const std::string allTip = FormatMenuLink(BuilderText(kProviderTipText), all);
  if (providers.size() == 1) {
    AppendKeyItem(keyMap, menu, allKey, all, allTip);
    menu.AppendMenu(MF_SEPARATOR);
    return TRUE;
  }
  CMenu popup;
  if (!popup.CreatePopupMenu()) return FALSE;
  AppendKeyItem(keyMap, popup, allKey, all, allTip);
  for (const auto& [code, name] : providers)
    AppendKeyItem(keyMap, popup, FormatMenuLink(url, code), name,
                  FormatMenuLink(BuilderText(kProviderTipText), name));
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()),
                  EscapeMenuAmpersands(BuilderText(kNewsPopupText)).c_str());
  menu.AppendMenu(MF_SEPARATOR);
  return TRUE;
}

std::string CMenuDefBuilder::MakeCompanionKey(const std::string& link, BOOL bMenu) {
  if (BeginsNoCase(link, "http:/")) {
    const size_t question = link.find('?');
    std::string key = question == std::string::npos ? link : link.substr(question + 1);
    EraseAll(key, kHelpSuffix);
    if (bMenu) {
      EraseAll(key, kMenuSymbolParam);
    } else if (const size_t at = key.find("&b="); at != std::string::npos) {
      const size_t next = key.find('&', at + 1);
      key.erase(at, next == std::string::npos ? std::string::npos : next - at);
    }
    return key;
  }
  if (BeginsNoCase(link, "page:/")) {
    std::string key = link.substr(0, link.find(';'));
    if (!bMenu) {
      while (!key.empty() && key.back() == '?') key.pop_back();
    }
    return key;
  }
  return link;
}
