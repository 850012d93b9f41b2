#include "QoAlert/QoAlertMgr.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>

#include "QoAlert/AlertSetupDlg.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/MessageBox.h"
#include "win/Path.h"

namespace qoalert::mgr {

std::string SettingsPath(const std::string& folder) {
  std::string native = win::NativePath(folder);
  if (!native.empty() && native.back() != '/') native += '/';
  return native + CQoAlertMgr::kSettingsFile;
}

bool IsNumber(const std::string& text) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0';
}

}  // namespace qoalert::mgr

CQoAlertMgr::CQoAlertMgr(int nFlag) : m_nFlag(nFlag) {}

CQoAlertMgr::~CQoAlertMgr() = default;

BOOL CQoAlertMgr::GetNewStockKey() {
  m_pStockKey = std::make_unique<CStockKey>();
  return TRUE;
}

BOOL CQoAlertMgr::Init(const std::string& dataFolder, const std::string& appId, CWnd* pParent,
                       const std::string& soundFolder) {
  m_strDataFolder = dataFolder;
  m_strSoundFolder = soundFolder;
  m_strAppId = appId;
  m_pAlertParent = pParent;
  m_bInit = TRUE;
  return TRUE;
}

void CQoAlertMgr::Fini() {
  m_bInit = FALSE;
  m_pAlertParent = nullptr;
  m_pStockKey.reset();
}

void CQoAlertMgr::OnMVSDataNotify(WPARAM, LPARAM) {}

BOOL CQoAlertMgr::FilterAlertMsg(MSG*) { return FALSE; }

void CQoAlertMgr::AlertIdleProc() {}

void CQoAlertMgr::ResetFolder(const std::string& dataFolder, const std::string& soundFolder) {
  m_strDataFolder = dataFolder;
  m_strSoundFolder = soundFolder;
}

std::map<std::string, QoAlertItem>& CQoAlertMgr::AlertMap() {
  static std::map<std::string, QoAlertItem> s_map;
  return s_map;
}

CRWLock& CQoAlertMgr::AlertWLock() {
  static CRWLock s_lock;
  return s_lock;
}

namespace {

void PublishAlertMap(const std::vector<QoAlertCondition>& conditions) {
  std::unique_lock<CRWLock> lock(CQoAlertMgr::AlertWLock());
  auto& map = CQoAlertMgr::AlertMap();
  map.clear();
  for (const QoAlertCondition& c : conditions) map[c.symbol].conditions.push_back(c);
}

}  // namespace

BOOL CQoAlertMgr::LoadAlertSettings(const std::string& folder) {
  m_conditions.clear();
  const std::string path = qoalert::mgr::SettingsPath(folder);
  std::string bytes;
  if (folder.empty() || !win::ReadFileBytes(path, bytes)) return FALSE;
  pugi::xml_document doc;
  bool ok = static_cast<bool>(doc.load_buffer(bytes.data(), bytes.size()));
  pugi::xml_node root = doc.child("AlertSettings");
  ok = ok && root && root.attribute("Version").as_int() == 1;
  std::vector<QoAlertCondition> read;
  for (pugi::xml_node n = ok ? root.first_child() : pugi::xml_node(); ok && n;
       n = n.next_sibling()) {
    QoAlertCondition c;
    c.symbol = n.attribute("Symbol").as_string();
    c.field = n.attribute("Field").as_int();
    c.type = n.attribute("Type").as_int(-1);
    c.value = n.attribute("Value").as_string();
    c.active = n.attribute("Active").as_int(1) ? 1 : 0;
    ok = std::strcmp(n.name(), "Alert") == 0 && !c.symbol.empty() && c.field > 0 && c.type >= 0 &&
         c.type <= 2 && qoalert::mgr::IsNumber(c.value);
    read.push_back(c);
  }
  if (!ok) {
    // Keep the damaged file for recovery; never write over it.
    const std::string aside = path + ".bad";
    ::DeleteFile(aside.c_str());
    ::MoveFile(path.c_str(), aside.c_str());
    return FALSE;
  }
  m_conditions = std::move(read);
  PublishAlertMap(m_conditions);
  return TRUE;
}

BOOL CQoAlertMgr::SaveAlertSettings(const std::string& folder,
                                    const std::vector<QoAlertCondition>& list) {
  if (folder.empty()) return FALSE;
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("AlertSettings");
  root.append_attribute("Version") = 1;
  for (const QoAlertCondition& c : list) {
    pugi::xml_node n = root.append_child("Alert");
    n.append_attribute("Symbol") = c.symbol.c_str();
    n.append_attribute("Field") = c.field;
    n.append_attribute("Type") = c.type;
    n.append_attribute("Value") = c.value.c_str();
    n.append_attribute("Active") = c.active;
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  win::CreateDirectories(win::NativePath(folder));
  if (!win::WriteFileAtomic(qoalert::mgr::SettingsPath(folder), out.str())) return FALSE;
  m_conditions = list;
  PublishAlertMap(m_conditions);
  return TRUE;
}

BOOL CQoAlertMgr::SetupAlert(const std::string& folder, const std::string& symbol, CWnd* pOwner) {
  LoadAlertSettings(folder);
  CQOSymbolListMgr* lists = GetSymbolListMgr();
  CAlertSetupDlg dialog(m_conditions, lists ? lists->GetSymbolTableMgr() : nullptr, symbol, pOwner);
  if (dialog.DoModal() != IDOK || dialog.GetConditions() == m_conditions) return FALSE;
  if (!SaveAlertSettings(folder, dialog.GetConditions())) {
    ::MessageBox(pOwner ? pOwner->GetSafeHwnd() : nullptr, "警示設定無法儲存。", "警示設定",
                 MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  return TRUE;
}

BOOL CQoAlertMgr::AlertHistory(const std::string&, CWnd* pOwner) {
  ::MessageBox(pOwner ? pOwner->GetSafeHwnd() : nullptr, "警示記錄功能尚未提供。", "警示記錄",
               MB_OK | MB_ICONINFORMATION);
  return FALSE;
}
