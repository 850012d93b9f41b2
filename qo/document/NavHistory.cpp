#include "qo/document/NavHistory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "qo/base/AppLog.h"
#include "qo/document/ModuleStateView.h"
#include "qo/document/PageDbStore.h"
#include "qo/document/RecentPageList.h"
#include "qo/document/UserFolders.h"
#include "qo/document/qoDoc.h"
#include "qo/base/MainFrameHost.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

// Option of the main frame's open by address text that the history uses.
constexpr int kOpenFromHistory = 13;

std::string WithoutHelpMarker(const std::string& text) {
  std::string out;
  CqoDoc::StripHelpMarker(text, false, out);
  return out;
}

}  // namespace

// ---- CNavRecord ----

CNavRecord& CNavRecord::operator=(const CNavRecord& other) {
  if (this != &other) {
    m_url = other.m_url;
    m_strTitle = other.m_strTitle;
  }
  return *this;
}

CNavRecord::~CNavRecord() {
  if (m_strSnapshot.empty()) return;
  // Snapshots live in the page store; a file of the same name is only there when something
  // else made it, and it goes too.
  if (PathFileExists(m_strSnapshot.c_str()) && !DeleteFile(m_strSnapshot.c_str())) {
    QoLog().Write(QOLOG_INFO, "CNavRecord(): %s", std::strerror(errno));
    return;
  }
  std::string message;
  if (!GetPageDbStore()->Delete(m_strSnapshot, message))
    QoLog().Write(QOLOG_INFO, "CNavRecord::~CNavRecord() --> DeleteFile Fail!!, ErrMsg = %s",
                  message.c_str());
}

// ---- CNavHistory ----

CNavHistory::~CNavHistory() { RemoveAll(); }

int CNavHistory::Init(CqoDoc* pDoc, int nCapacity, int nMenuCount) {
  if (nCapacity <= 0) return 0;
  RemoveAll();
  m_pDoc = pDoc;
  m_records.clear();
  m_records.resize(static_cast<size_t>(nCapacity));
  m_nCurrent = -1;
  m_nGoing = -1;
  m_nCapacity = nCapacity;
  m_nMenuCount = nMenuCount;
  return 1;
}

void CNavHistory::RemoveAll() {
  for (std::unique_ptr<CNavRecord>& record : m_records) record.reset();
  m_nCurrent = -1;
}

CNavRecord* CNavHistory::GetRecord(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_records.size())) return nullptr;
  return m_records[static_cast<size_t>(nIndex)].get();
}

CDocUrl CNavHistory::AddressOf(CqoDoc* pDoc) {
  CDocUrl url = pDoc->GetUrl();
  if (pDoc->GetHelpFlag()) {
    std::string text;
    CqoDoc::StripHelpMarker(url.GetText(), true, text);
    url.Parse(text);
  }
  return url;
}

BOOL CNavHistory::IsGoing(CqoDoc* pDoc) const {
  const CNavRecord* record = GetRecord(m_nGoing);
  if (!pDoc || !record) return FALSE;
  const std::string docText = WithoutHelpMarker(pDoc->GetUrl().GetText());
  const std::string recordText = WithoutHelpMarker(record->GetDocUrl().GetText());
  if (!docText.empty() && !recordText.empty() && win::EqualNoCase(docText, recordText)) return TRUE;
  return record->GetSnapshotName() == pDoc->GetUrlPath() ? TRUE : FALSE;
}

BOOL CNavHistory::AddCurrent(CqoDoc* pDoc) {
  if (!pDoc) return FALSE;
  const CDocUrl url = AddressOf(pDoc);
  if (IsGoing(pDoc)) return TRUE;
  if (m_records.empty()) return FALSE;
  ++m_nCurrent;
  // A new address drops the forward history.
  for (size_t i = static_cast<size_t>(m_nCurrent); i < m_records.size(); ++i) m_records[i].reset();
  if (m_nCurrent >= m_nCapacity) {
    m_records.erase(m_records.begin());
    m_records.resize(static_cast<size_t>(m_nCapacity));
    m_nCurrent = m_nCapacity - 1;
  }
  m_records[static_cast<size_t>(m_nCurrent)] = std::make_unique<CNavRecord>(url, pDoc->GetTitle());
  return TRUE;
}

BOOL CNavHistory::UpdateCurrent(CqoDoc* pDoc) {
  if (!pDoc) return FALSE;
  const CDocUrl url = AddressOf(pDoc);
  if (IsGoing(pDoc)) return TRUE;
  CNavRecord* record = GetRecord(m_nCurrent);
  if (!record) return FALSE;
  record->SetDocUrl(url);
  record->SetTitle(pDoc->GetTitle());
  return TRUE;
}

int CNavHistory::SnapshotCurrent(CqoDoc* pDoc) {
  CNavRecord* record = GetRecord(m_nCurrent);
  if (!pDoc || !record) return 0;
  if (record->GetDocUrl().GetType() == URL_PAGE) {
    record->SetModifiedLevel(pDoc->GetModifiedLevel());
    std::string name = record->GetSnapshotName();
    if (name.empty()) name = GetUserFolders()->MakeTempFileName();
    if (name.empty() || !pDoc->SaveToStore(name)) return 0;
    pDoc->SetUrl(record->GetDocUrl());
    record->SetSnapshotName(name);
  }
  if (record->GetDocUrl().GetType() == URL_MODULE) {
    if (auto* view = dynamic_cast<IModuleStateView*>(pDoc->GetChildView())) {
      if (view->GetStateKind() == IModuleStateView::kStateInExtra) {
        std::string state;
        view->GetStateText(state);
        CDocUrl url = record->GetDocUrl();
        url.SetExtra(state);
        pDoc->SetUrl(url);
        record->SetDocUrl(pDoc->GetUrl());
      } else if (view->GetStateKind() == IModuleStateView::kSymbolInParam) {
        std::string symbol;
        if (view->GetStateSymbol(symbol) && !symbol.empty()) {
          CDocUrl url;
          if (url.SetFromParts(URL_MODULE, pDoc->GetUrl().GetPath(), symbol)) {
            pDoc->SetUrl(url);
            CMainFrameHost* frame = pDoc->GetMainFrame();
            if (CRecentPageList* recent = frame ? frame->GetRecentPageList() : nullptr)
              recent->AddDocument(pDoc);
          }
        }
      }
    }
  }
  return 1;
}

BOOL CNavHistory::IsCurrent(CqoDoc* pDoc) const {
  const CNavRecord* record = GetRecord(m_nCurrent);
  if (!pDoc || !record) return FALSE;
  return record->GetDocUrl().IsSame(pDoc->GetUrl()) ? TRUE : FALSE;
}

CNavRecord* CNavHistory::GetCurrent() const {
  return m_nGoing != -1 ? GetRecord(m_nGoing) : GetRecord(m_nCurrent);
}

BOOL CNavHistory::CanGo(int n) const {
  if (!GetRecord(m_nCurrent)) return FALSE;
  return GetRecord(m_nCurrent + n) ? TRUE : FALSE;
}

int CNavHistory::Go(int n) {
  if (m_records.empty() || !GetRecord(m_nCurrent)) return 0;
  const int target = m_nCurrent + n;
  CNavRecord* record = GetRecord(target);
  if (!record) return 0;
  m_nGoing = target;
  const BOOL opened = OpenRecord(record);
  m_nGoing = -1;
  if (opened) {
    m_nCurrent = target;
    return 1;
  }
  RemoveAt(target);
  if (target <= m_nCurrent) --m_nCurrent;
  return 0;
}

void CNavHistory::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_records.size())) return;
  m_records.erase(m_records.begin() + nIndex);
  m_records.push_back(nullptr);
}

BOOL CNavHistory::OpenRecord(CNavRecord* pRecord) {
  CMainFrameHost* frame = m_pDoc ? m_pDoc->GetMainFrame() : nullptr;
  if (!frame) return FALSE;
  const std::string snapshot = pRecord->GetSnapshotName();
  const std::string address = snapshot.empty() ? pRecord->GetDocUrl().GetText() : snapshot;
  CqoDoc* doc = frame->OpenPageByAddress(address, kOpenFromHistory);
  if (!doc) return FALSE;
  doc->SetUrl(pRecord->GetDocUrl());
  doc->SetTitleText(pRecord->GetTitle());
  if (!snapshot.empty()) doc->SetPageModified(pRecord->GetModifiedLevel(), TRUE, TRUE);
  return TRUE;
}

int CNavHistory::GetBackRecords(std::vector<CNavRecord>& records) const {
  records.clear();
  if (!GetRecord(m_nCurrent)) return 0;
  for (int i = m_nCurrent - 1; i >= 0 && static_cast<int>(records.size()) < m_nMenuCount; --i) {
    const CNavRecord* record = GetRecord(i);
    if (!record) break;
    records.push_back(*record);
  }
  std::reverse(records.begin(), records.end());
  return static_cast<int>(records.size());
}

int CNavHistory::GetForwardRecords(std::vector<CNavRecord>& records) const {
  records.clear();
  if (!GetRecord(m_nCurrent)) return 0;
  for (int i = m_nCurrent + 1;
       i < static_cast<int>(m_records.size()) && static_cast<int>(records.size()) < m_nMenuCount;
       ++i) {
    const CNavRecord* record = GetRecord(i);
    if (!record) break;
    records.push_back(*record);
  }
  return static_cast<int>(records.size());
}

void CNavHistory::RemoveCurrentIfShown(CqoDoc* pDoc) {
  const CNavRecord* record = GetRecord(m_nCurrent);
  if (!pDoc || !record || !record->GetDocUrl().IsSame(pDoc->GetUrl())) return;
  RemoveAt(m_nCurrent);
  --m_nCurrent;
}
