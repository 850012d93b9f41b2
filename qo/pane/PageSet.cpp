#include "qo/pane/PageSet.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <new>

#include "qo/base/AppWnd.h"
#include "qo/base/AppHost.h"
#include "qo/pane/PageFrameworkImpl.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PaneRecord.h"
#include "qoCommon/QoCommon.h"
#include "qoUtil/AttrSet.h"
#include "win/Module.h"

namespace {

constexpr int QOERR_OUT_OF_MEMORY = 20003;
constexpr UINT IDS_WINDOW_LIMIT = 35092;

// The local date as year, month and day without leading zeros (3 March 2024: "202433").
std::string FileDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%d%d%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

// The text of message 35092 with the limit put in its number placeholder.
std::string WindowLimitText(int nLimit) {
  std::string text = win::LoadStringText(IDS_WINDOW_LIMIT);
  const size_t pos = text.find("%d");
  if (pos != std::string::npos) text.replace(pos, 2, std::to_string(nLimit));
  return text;
}

}  // namespace

std::string ComputePageChecksum(const std::string& xml) {
  const size_t start = xml.find('>');
  if (start == std::string::npos) return {};
  uint32_t c = 0;
  int k = 0;
  for (size_t i = start + 1; i < xml.size(); ++i) {
    const char b = xml[i];
    if (b == '\t' || b == '\n' || b == '\r' || b == ' ' || b == '"' || b == '\'') continue;
    // The byte counts as signed: 0x80 to 0xFF set all upper bits.
    const uint32_t v = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(b)));
    c ^= v << (8 * k);
    k = (k + 1) % 4;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%04x", c);
  return text;
}

CPageSet::CPageSet() = default;

CPageSet::CPageSet(const CPageSet& other)
    : m_nPageNo(other.m_nPageNo),
      m_nActive(other.m_nActive),
      m_nSystem(other.m_nSystem),
      m_nSaveAsSystem(other.m_nSaveAsSystem),
      m_nLock(other.m_nLock),
      m_nShowTab(other.m_nShowTab),
      m_nSyncSymbol(other.m_nSyncSymbol),
      m_nRotate(other.m_nRotate),
      m_nRotateTimer(other.m_nRotateTimer) {
  try {
    m_pages.reserve(other.m_pages.size());
    for (const std::unique_ptr<CPageItem>& pPage : other.m_pages)
      m_pages.push_back(pPage ? std::make_unique<CPageItem>(*pPage) : nullptr);
  } catch (const std::bad_alloc&) {
    _qoSetErrCode(QOERR_OUT_OF_MEMORY);
  }
}

CPageSet::~CPageSet() { RemoveAll(TRUE); }

void CPageSet::RemoveAll(BOOL bDelete) {
  if (bDelete) {
    m_nPageNo = 0;
    m_nActive = 0;
  } else {
    // The caller holds the pages from here on.
    for (std::unique_ptr<CPageItem>& pPage : m_pages) static_cast<void>(pPage.release());
  }
  m_pages.clear();
}

BOOL CPageSet::Load(IAttrSet* pSet, BOOL bFromSystem) {
  if (!pSet) return FALSE;
  int nVersion = 0;
  if (!pSet->GetAttrInt("Version", nVersion)) return FALSE;
  if (nVersion < kMinVersion || nVersion > kVersion) return FALSE;
  if (nVersion >= kCheckSumVersion && !VerifyCheckSum(pSet, bFromSystem)) return FALSE;

  RemoveAll(TRUE);
  try {
    CAttrSetHelper h(pSet);
    int nPageNo, nActive;
    h.GetOptionalAttr("PageNo", nPageNo, -1);
    h.GetOptionalAttr("Active", nActive, -1);
    h.GetOptionalAttr("ShowTab", m_nShowTab, 0);
    h.GetOptionalAttr("Lock", m_nLock, 0);
    h.GetOptionalAttr("System", m_nSystem, 0);
    h.GetOptionalAttr("SyncSymbol", m_nSyncSymbol, 0);
    h.GetOptionalAttr("Rotate", m_nRotate, 0);
    h.GetOptionalAttr("RotateTimer", m_nRotateTimer, 3);

    if (nPageNo == -1) {
      // The single-page form: the root element is the page.
      auto pPage = std::make_unique<CPageItem>();
      if (!pPage->Load(pSet, nVersion)) return FALSE;
      m_pages.push_back(std::move(pPage));
      m_nPageNo = 1;
      m_nActive = 0;
    } else {
      // The checksum does not vouch for the count, and every page costs a split window: a
      // file of more pages than the page tabs can hold is refused.
      if (nPageNo < 0 || nPageNo > kMaxPages) return FALSE;
      m_nActive = nActive;
      for (int i = 0; i < nPageNo; ++i) {
        CAttrSetPtr child(pSet->GetChildByKey("Pages", "Index", std::to_string(i)));
        if (!child) continue;
        auto pPage = std::make_unique<CPageItem>();
        if (!pPage->Load(child.get(), nVersion)) return FALSE;
        m_pages.push_back(std::move(pPage));
        m_nPageNo = static_cast<int>(m_pages.size());
      }
      // Pages missing from the file are skipped: the count follows the pages that loaded, and
      // an active index past them falls back to the first page.
      m_nPageNo = static_cast<int>(m_pages.size());
      if (m_nActive >= m_nPageNo) m_nActive = m_nPageNo > 0 ? 0 : -1;
    }
  } catch (const CAttrSetException&) {
    m_nPageNo = static_cast<int>(m_pages.size());
    return FALSE;
  }
  if (bFromSystem) m_nSystem = 1;
  return TRUE;
}

BOOL CPageSet::Save(IAttrSet* pSet) {
  if (!pSet) return FALSE;
  try {
    CAttrSetHelper h(pSet);
    h.SetAttr("Version", kVersion);
    if (m_nSaveAsSystem) h.SetAttr("FileDate", FileDateText());
    h.SetAttr("PageNo", m_nPageNo);
    h.SetAttr("Active", m_nActive);
    h.SetAttr("ShowTab", m_nShowTab);
    if (m_nLock != 0) h.SetAttr("Lock", m_nLock);
    h.SetAttr("System", m_nSystem);
    h.SetAttr("SyncSymbol", m_nSyncSymbol);
    h.SetAttr("Rotate", m_nRotate);
    h.SetAttr("RotateTimer", m_nRotateTimer);

    for (int i = 0; i < m_nPageNo; ++i) {
      CAttrSetPtr child(pSet->GetChildByKey("Pages", "Index", std::to_string(i)));
      CPageItem* pPage = i < GetPageCount() ? m_pages[i].get() : nullptr;
      if (!child || !pPage) return FALSE;
      if (!m_nSaveAsSystem) {
        if (!CPageItem::SaveSymbolLists(child.get(), pPage)) return FALSE;
        if (!CPageItem::SaveTitleLists(child.get(), pPage)) return FALSE;
      }
      if (!pPage->Save(child.get(), m_nSaveAsSystem)) return FALSE;
    }

    std::string xml;
    if (!pSet->GetXml(xml)) return FALSE;
    h.SetAttr("CheckSum", ComputePageChecksum(xml));
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

BOOL CPageSet::VerifyCheckSum(IAttrSet* pSet, BOOL bFromSystem) {
  if (bFromSystem) return TRUE;
  const CAppHost* app = GetAppHost();
  if (app && !app->IsCheckSanity()) return TRUE;
  std::string xml;
  if (!pSet || !pSet->GetXml(xml)) return FALSE;
  std::string sum;
  if (!pSet->GetAttrText("CheckSum", sum) || sum.empty()) return FALSE;
  return ComputePageChecksum(xml) == sum ? TRUE : FALSE;
}

CPageItem* CPageSet::GetActivePage() const {
  if (m_nActive < 0 || m_nActive >= m_nPageNo) return nullptr;
  return GetPage(m_nActive);
}

CPageItem* CPageSet::GetPage(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nPageNo || nIndex >= GetPageCount()) return nullptr;
  return m_pages[nIndex].get();
}

BOOL CPageSet::InsertPage(int nAfter, CPageItem* pPage) {
  // The page limit is kept here too, not only by the commands that add pages.
  if (!pPage || GetPageCount() >= kMaxPages) return FALSE;
  // Emplaced: should the array fail to grow, the page stays the caller's.
  if (nAfter != -1 && nAfter >= 0 && nAfter < GetPageCount()) {
    m_pages.emplace(m_pages.begin() + nAfter + 1, pPage);
  } else {
    m_pages.emplace_back(pPage);
  }
  ++m_nPageNo;
  return TRUE;
}

void CPageSet::InsertPageAt(int nIndex, CPageItem* pPage) {
  if (!pPage) return;
  nIndex = std::clamp(nIndex, 0, GetPageCount());
  m_pages.emplace(m_pages.begin() + nIndex, pPage);
}

BOOL CPageSet::RemovePage(int nIndex) {
  if (nIndex < 0 || nIndex >= GetPageCount() || !m_pages[nIndex]) return FALSE;
  m_pages.erase(m_pages.begin() + nIndex);
  return TRUE;
}

BOOL CPageSet::IsBlank() const {
  for (const std::unique_ptr<CPageItem>& pPage : m_pages) {
    if (pPage && !pPage->IsBlank()) return FALSE;
  }
  return TRUE;
}

int CPageSet::CountWindows() const {
  int nCount = 0;
  for (const std::unique_ptr<CPageItem>& pPage : m_pages) {
    if (pPage) nCount += pPage->CountWindows();
  }
  return nCount;
}

BOOL CPageSet::HasPageName(const std::string& name) const {
  for (const std::unique_ptr<CPageItem>& pPage : m_pages) {
    if (pPage && pPage->GetName() == name) return TRUE;
  }
  return FALSE;
}

BOOL CPageSet::CheckWindowLimit(int nAdd) const {
  if (CountWindows() + nAdd <= kMaxWindows) return FALSE;
  ShowMessageBox(nullptr, WindowLimitText(kMaxWindows).c_str(), 0);
  return TRUE;
}

// ---- As the document sees the set ----

std::unique_ptr<IPageSetModel> CPageSet::Clone() const { return std::make_unique<CPageSet>(*this); }

int CPageSet::GetFlag(Flag nFlag) const {
  switch (nFlag) {
    case kSystem:
      return m_nSystem;
    case kSaveAsSystem:
      return m_nSaveAsSystem;
    case kLock:
      return m_nLock;
    case kShowTab:
      return m_nShowTab;
  }
  return 0;
}

void CPageSet::SetFlag(Flag nFlag, int nValue) {
  switch (nFlag) {
    case kSystem:
      m_nSystem = nValue;
      break;
    case kSaveAsSystem:
      m_nSaveAsSystem = nValue;
      break;
    case kLock:
      m_nLock = nValue;
      break;
    case kShowTab:
      m_nShowTab = nValue;
      break;
  }
}

std::string CPageSet::GetActivePageRule() const {
  const CPageItem* page = GetActivePage();
  return page ? page->GetPageRule() : std::string();
}

BOOL CPageSet::IsActivePageZoomed() const {
  const CPageItem* page = GetActivePage();
  return page && page->GetZoom() ? TRUE : FALSE;
}

int CPageSet::GetActivePaneMode() const {
  const CPageItem* page = GetActivePage();
  const CPaneRecord* record = page ? page->GetPaneModeData(page->GetActive()) : nullptr;
  return record ? record->GetMode() : -1;
}

int CPageSet::GetActivePaneSyncID() const {
  const CPageItem* page = GetActivePage();
  const CPaneRecord* record = page ? page->GetPaneModeData(page->GetActive()) : nullptr;
  return record ? record->GetSyncID() : -1;
}

namespace {

// The page framework as the document layer reaches it, named at start by every program that
// holds page sets.
const bool g_bPageFrameworkNamed = (SetPageFrameworkSource(&GetPageFrameworkImpl), true);

}  // namespace
