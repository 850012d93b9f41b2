/*
 * Holds one pane's settings in memory and moves them to and from page files. The class table makes
 * the settings object for a pane type, falling back to a keeping class when no usable one is
 * registered. Loading reads `Param` first, because the type found there decides which `Mode`
 * element matters; saving writes `Param` and then the settings marked as set up. Drawn tools exist
 * twice, as text and as parsed items of one section, and AddTool and RemoveTools rewrite the text
 * after changing the items.
 */
#include "qo/pane/PaneRecord.h"

#include <algorithm>
#include <vector>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/mode/KeptModeData.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PaneShared.h"
#include "qoSymbol/ListID.h"
#include "qoTitle/QOTitle.h"
#include "qoTitle/QOTitleMgr.h"
#include "qoUtil/AttrSet.h"
#include "win/MessageBox.h"
#include "win/RuntimeClass.h"

namespace {

constexpr UINT IDS_PANE_SETTINGS_FAILED = 35090;

// The pane type is the position in this table and is also the "Index" stored in page files, so the
// order must not change. Entry 0 is null because the blank type has no settings class.
constexpr const char* kClassNames[CModeDataClassTable::kMaxMode + 1] = {
    nullptr,
    "CTickModeData",
    "CBarModeData",
    "CAdvModeData",
    "CQuoteModeData",
    "ZAVModeData",
    "COptionModeData",
    "CBidAskModeData",
    "CSignalModeData",
    "CSectorModeData",
    "CKChartModeData",
    "CNewsModeData",
    "CMultiChartModeData",
    "CUserPaneModeData",
    "CMatchReportModeData",
    "CQuickReportModeData",
    "CEffectModeData",
};

// Type 0 is excluded: it is a valid mode for a record, but it has no settings.
bool IsPaneType(int nType) { return nType >= 1 && nType <= CPaneRecord::kMaxMode; }

// Pane types this edition does not offer become the blank type: the retired 16, and 14 outside
// product modes 1 and 2.
int OfferedMode(int nMode) {
  if (nMode < 0 || nMode > CPaneRecord::kMaxMode || nMode == 16) return 0;
  if (nMode == 14) {
    // Without an application host the product counts as 0, so type 14 becomes blank.
    const CAppHost* app = GetAppHost();
    const int product = app ? app->GetProductMode() : 0;
    if (product != 1 && product != 2) return 0;
  }
  return nMode;
}

// The caller owns the result, which is null when the type has no class or the created object is no
// CModeData. In the second case the smart pointer still holds the object and deletes it.
CModeData* NewModeData(int nType) {
  const CRuntimeClass* pClass = GetModeDataClassTable()->GetClass(nType);
  std::unique_ptr<CObject> pObject(pClass ? pClass->CreateObject() : nullptr);
  CModeData* pData = DYNAMIC_DOWNCAST(CModeData, pObject.get());
  // A class registered under a settings name that is no settings class is not used.
  if (pData) pObject.release();
  return pData;
}

// Type 5, for example, looks for the `Mode` child whose "Index" is "5". The caller owns the
// element returned.
CAttrSetPtr ModeElement(IAttrSet* pSet, int nType) {
  return CAttrSetPtr(pSet->GetChildByKey("Mode", "Index", std::to_string(nType)));
}

// A settings element as its settings object reads it: an attribute whose name the page files'
// code page cannot hold is left out (and logged). Settings keep the attributes they do not know
// to write them back, and the writer refuses such a name, so one stray attribute would otherwise
// keep the whole page from being saved. Children are seen the same way.
class CWritableAttrSet : public IAttrSet {
 public:
  // pInner must outlive the wrapper. nType serves only to name the pane type in the log, and is
  // handed on to wrapped children.
  CWritableAttrSet(IAttrSet* pInner, int nType) : m_pInner(pInner), m_nType(nType) {}
  ~CWritableAttrSet() override = default;
  CWritableAttrSet(const CWritableAttrSet&) = delete;
  CWritableAttrSet& operator=(const CWritableAttrSet&) = delete;

  // Deletes the wrapper and, for a child, the set held in m_pOwned. The outermost wrapper has
  // nothing there, so its inner set stays with the caller.
  void Release() override { delete this; }
  void Delete(int) override { delete this; }
  BOOL SetAttrText(const std::string& name, const std::string& text) override {
    return m_pInner->SetAttrText(name, text);
  }
  BOOL SetAttrInt(const std::string& name, int value) override {
    return m_pInner->SetAttrInt(name, value);
  }
  BOOL GetAttrText(const std::string& name, std::string& text) override {
    // A name that cannot be written reads as absent, which agrees with the list GetAttrList gives.
    return qoutil::IsWritableName(name) && m_pInner->GetAttrText(name, text) ? TRUE : FALSE;
  }
  BOOL GetAttrInt(const std::string& name, int& value) override {
    return qoutil::IsWritableName(name) && m_pInner->GetAttrInt(name, value) ? TRUE : FALSE;
  }
  IAttrSet* GetChildByKey(const std::string& child, const std::string& key,
                          const std::string& keyText) override {
    return Wrap(m_pInner->GetChildByKey(child, key, keyText));
  }
  IAttrSet* GetChild(const std::string& child) override { return Wrap(m_pInner->GetChild(child)); }
  BOOL GetXml(std::string& xml) override { return m_pInner->GetXml(xml); }
  BOOL GetSaveXml(std::string& xml) override { return m_pInner->GetSaveXml(xml); }
  BOOL IsWriteSet() const override { return m_pInner->IsWriteSet(); }

  BOOL GetAttrList(std::vector<std::pair<std::string, std::string>>& attrs) override {
    if (!m_pInner->GetAttrList(attrs)) return FALSE;
    // The test also writes the log entry, so each call of GetAttrList reports the dropped
    // attributes again.
    std::erase_if(attrs, [this](const auto& attr) {
      if (qoutil::IsWritableName(attr.first)) return false;
      QoLog().Write(QOLOG_WARNING,
                    "CPaneRecord - settings of pane type %d: attribute \"%s\" left out, the page "
                    "files' code page cannot hold its name",
                    m_nType, attr.first.c_str());
      return true;
    });
    return TRUE;
  }

 private:
  // Takes ownership of the child set. A null child stays null, so callers can still tell that an
  // element is missing. The set is held by the smart pointer before the wrapper is allocated, so
  // it is released if the allocation throws.
  IAttrSet* Wrap(IAttrSet* pChild) {
    if (!pChild) return nullptr;
    CAttrSetPtr owned(pChild);
    auto* pWrapped = new CWritableAttrSet(owned.get(), m_nType);
    pWrapped->m_pOwned = std::move(owned);
    return pWrapped;
  }

  IAttrSet* m_pInner;    // not owned for the element itself
  CAttrSetPtr m_pOwned;  // a child's set, owned
  int m_nType;
};

}  // namespace

// ---- CModeDataClassTable ----

CModeDataClassTable::CModeDataClassTable() : m_kept{} {
  for (int type = 1; type <= kMaxMode; ++type) {
    // Each type needs its own factory, because CreateObject takes no argument that could tell one
    // shared factory which type is wanted.
    m_kept[type] = CRuntimeClass{kClassNames[type],
                                 static_cast<int>(sizeof(CKeptModeData)),
                                 0xFFFF,
                                 GetKeptModeDataFactory(type),
                                 RUNTIME_CLASS(CKeptModeData),
                                 nullptr};
  }
}

CRuntimeClass* CModeDataClassTable::GetClass(int nType) const {
  if (!IsPaneType(nType)) return nullptr;
  // Looked up on every call: a library that registers the class may be loaded later.
  CRuntimeClass* pClass = CRuntimeClass::FromName(kClassNames[nType]);
  // A registered class is used only when it derives from CModeData and can create objects;
  // otherwise the record built in the constructor answers for the type.
  if (pClass && pClass->IsDerivedFrom(RUNTIME_CLASS(CModeData)) && pClass->m_pfnCreateObject)
    return pClass;
  return const_cast<CRuntimeClass*>(&m_kept[nType]);
}

int CModeDataClassTable::FindType(const std::string& className) const {
  // Starts at 1, since the null name in entry 0 must not be compared with a string.
  for (int type = 1; type <= kMaxMode; ++type) {
    if (className == kClassNames[type]) return type;
  }
  return -1;
}

std::string CModeDataClassTable::GetClassName(int nType) const {
  return IsPaneType(nType) ? kClassNames[nType] : std::string();
}

CModeDataClassTable* GetModeDataClassTable() {
  // Built on the first call, so it can be used even while other globals are still being
  // initialized.
  static CModeDataClassTable table;
  return &table;
}

// ---- CPaneRecord ----

// Never destroyed: its settings hold fonts of caches that are gone by the time globals end.
CPaneRecord& g_DefaultPaneRecord = *new CPaneRecord;

namespace {
// The mode sheets' default settings.
IModeDataStore* DefaultStore() { return &g_DefaultPaneRecord; }
// The variable exists for its initializer, which registers DefaultStore at program start; the
// comma expression then yields true. A function is registered, not the record itself, so the
// record is looked up when the function is called.
const bool g_bDefaultStoreNamed = (SetDefaultModeDataStoreSource(&DefaultStore), true);
}  // namespace

CPaneRecord::CPaneRecord() {
  // Slot 0 is a null placeholder, so settings objects get indexes from 1 and SetModeData can take
  // an index above 0 as a real object.
  m_modeData.emplace_back();
  m_modeIndex[0] = 0;
}

// The default constructor runs first, so slot 0 is in place before the clones are added.
CPaneRecord::CPaneRecord(const CPaneRecord& other) : CPaneRecord() {
  m_rect = other.m_rect;
  m_nMode = other.m_nMode;
  m_nSyncID = other.m_nSyncID;
  m_strToolData = other.m_strToolData;
  m_strLoadedToolData = other.m_strLoadedToolData;
  m_strPaneName = other.m_strPaneName;
  CloneModeDataOf(other);
}

CPaneRecord::~CPaneRecord() { DeleteAllModeData(); }

void CPaneRecord::CopyFrom(const CPaneRecord& other) {
  // Cloning a record onto itself would replace the very objects being read.
  if (&other == this) return;
  m_rect = other.m_rect;
  m_nMode = other.m_nMode;
  m_nSyncID = other.m_nSyncID;
  m_strPaneName = other.m_strPaneName;
  // Where both records hold a type, the clone takes the place of the object here; types held only
  // here are left alone.
  CloneModeDataOf(other);
}

void CPaneRecord::CloneModeDataOf(const CPaneRecord& other) {
  // Turns the type-to-index map round, so that the objects can be walked in index order with their
  // types known. A map of 0 to 0, 10 to 1 and 3 to 2 gives typeAt 0, 10, 3.
  std::vector<int> typeAt(other.m_modeData.size(), 0);
  for (const auto& [type, index] : other.m_modeIndex) {
    if (index > 0 && static_cast<size_t>(index) < typeAt.size()) typeAt[index] = type;
  }
  for (size_t i = 1; i < other.m_modeData.size(); ++i) {
    const CModeData* pSource = other.m_modeData[i].get();
    const int type = typeAt[i];
    // Objects no longer mapped (replaced) are not part of the record's settings.
    if (!pSource || type == 0) continue;
    // The clone is created from the object's own mode ID but stored below under the type it was
    // mapped to; the two need not be equal.
    CModeData* pClone = NewModeData(pSource->GetModeId());
    if (!pClone) {
      // Settings of no pane type of their own: a copy of their own class.
      std::unique_ptr<CObject> pObject(pSource->GetRuntimeClass()->CreateObject());
      pClone = DYNAMIC_DOWNCAST(CModeData, pObject.get());
      if (!pClone) continue;
      pObject.release();
    }
    pClone->CopyFrom(*pSource);
    SetModeData(pClone, type);
  }
}

void CPaneRecord::Reset() {
  m_rect.SetRectEmpty();
  m_nMode = 0;
  m_nCurrentToolId = 0;
  m_nSyncID = -1;
  m_strToolData.clear();
  m_strLoadedToolData.clear();
  m_toolItems.clear();
  // Fresh objects only: settings held before would otherwise linger beside them.
  DeleteAllModeData();
  m_modeData.emplace_back();
  m_modeIndex[0] = 0;
  // Types are added in ascending order after slot 0, so with an object made for each type, type 5
  // sits at index 5. Lookups still go through m_modeIndex.
  for (int type = 1; type <= kMaxMode; ++type) CreateModeData(type);
}

// Slot 0 goes as well; Reset puts it back itself, and otherwise SetModeData does so on its next
// use. Pointers obtained from GetModeData are invalid afterwards.
void CPaneRecord::DeleteAllModeData() {
  m_modeData.clear();
  m_modeIndex.clear();
}

CModeData* CPaneRecord::GetModeData(int nType) const {
  if (nType == 0) return nullptr;
  const auto it = m_modeIndex.find(nType);
  if (it == m_modeIndex.end() || it->second < 0 ||
      static_cast<size_t>(it->second) >= m_modeData.size())
    return nullptr;
  // The record keeps ownership. The pointer lasts until the type's object is replaced or the
  // settings are deleted.
  return m_modeData[static_cast<size_t>(it->second)].get();
}

void CPaneRecord::SetModeData(CModeData* pData, int nType) {
  // Owned from the start, so the early return for a type without settings deletes the object
  // instead of leaking it.
  std::unique_ptr<CModeData> owned(pData);
  if (!owned || !IsPaneType(nType)) return;
  if (m_modeData.empty()) {
    m_modeData.emplace_back();
    m_modeIndex[0] = 0;
  }
  const auto it = m_modeIndex.find(nType);
  if (it != m_modeIndex.end() && it->second > 0 &&
      static_cast<size_t>(it->second) < m_modeData.size()) {
    // The index stays the same and the former object is deleted here, so pointers to it must no
    // longer be used.
    m_modeData[static_cast<size_t>(it->second)] = std::move(owned);
    return;
  }
  m_modeData.push_back(std::move(owned));
  m_modeIndex[nType] = static_cast<int>(m_modeData.size() - 1);
}

CModeData* CPaneRecord::CreateModeData(int nType) {
  CModeData* pData = IsPaneType(nType) ? NewModeData(nType) : nullptr;
  // The type was checked above, so SetModeData keeps the object and the pointer returned below
  // stays valid.
  if (pData) SetModeData(pData, nType);
  return pData;
}

void CPaneRecord::ClearInitFlags() {
  for (auto& data : m_modeData) {
    // The null check is needed for slot 0.
    if (data) data->SetPaneSettings(FALSE);
  }
}

void CPaneRecord::ResetAllModeData() {
  for (auto& data : m_modeData) {
    if (data) data->ResetAll();
  }
}

void CPaneRecord::ApplyParam(const std::string& text, int nFlag) {
  if (!IsPaneType(m_nMode)) return;
  if (CModeData* pData = GetCurrentModeData()) pData->ParseParam(text, nFlag);
}

BOOL CPaneRecord::AcceptsSymbol(const std::string& symbol) const {
  CModeData* pData = GetCurrentModeData();
  return pData ? pData->IsSymbolKnown(symbol) : FALSE;
}

int CPaneRecord::ParseCommand(const char* /*text*/, int* pOut) const {
  if (pOut) *pOut = 0;
  return 1;
}

void CPaneRecord::GetRect(RECT* pRect) const {
  if (pRect) *pRect = m_rect;
}

// ---- Drawn tools ----

void CPaneRecord::SetToolDataCommand(const char* name) {
  // The list is read anew from the text. Items changed in place through GetToolData are lost
  // unless RefreshToolDataText was called first.
  m_toolItems.clear();
  m_strToolSection.clear();
  if (!name || !*name) return;
  m_strToolSection = name;
  g_pToolDataStore->ParseSection(m_strToolSection, m_strToolData, m_toolItems);
}

void CPaneRecord::AddTool(const ToolItem& item) {
  // A duplicate leaves both the list and the text untouched.
  if (std::find(m_toolItems.begin(), m_toolItems.end(), item) != m_toolItems.end()) return;
  m_toolItems.push_back(item);
  RefreshToolDataText();
}

int CPaneRecord::RemoveTools(const int* positions, int nCount) {
  int removed = 0;
  if (!positions) {
    removed = static_cast<int>(m_toolItems.size());
    m_toolItems.clear();
  } else {
    ToolDataList kept;
    kept.reserve(m_toolItems.size());
    for (size_t i = 0; i < m_toolItems.size(); ++i) {
      // The count removed is also the place in positions, so only the next expected position is
      // compared. With positions 1 and 3 and five items, items 0, 2 and 4 are kept. A position
      // that is repeated, out of order or past the end never matches and blocks those after it: 3,
      // 1 removes item 3 only.
      if (removed < nCount && positions[removed] == static_cast<int>(i)) {
        ++removed;
        continue;
      }
      kept.push_back(std::move(m_toolItems[i]));
    }
    m_toolItems = std::move(kept);
  }
  RefreshToolDataText();
  return removed;
}

void CPaneRecord::RefreshToolDataText() {
  // The items must belong to the section named in m_strToolSection, because that name decides
  // which part of the text is replaced.
  m_strToolData = g_pToolDataStore->ReplaceSection(m_strToolSection, m_strToolData,
                                                   g_pToolDataStore->BuildSectionText(m_toolItems));
}

// ---- Page file ----

BOOL CPaneRecord::LoadParam(IAttrSet* pParam) {
  if (!pParam) return FALSE;
  try {
    CAttrSetHelper h(pParam);
    h.GetAttr("Rect", m_rect);
    h.GetAttr("Mode", m_nMode);
    h.GetAttr("SyncID", m_nSyncID);
    // Unlike the three attributes above, the tool data and the name are optional and become empty
    // when absent.
    h.GetOptionalAttr("ToolDataCommand", m_strToolData, std::string());
    // A separate copy, because tool edits rewrite m_strToolData.
    m_strLoadedToolData = m_strToolData;
    h.GetOptionalAttr("PaneName", m_strPaneName, std::string());
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

BOOL CPaneRecord::SaveParam(IAttrSet* pParam) const {
  if (!pParam) return FALSE;
  try {
    CAttrSetHelper h(pParam);
    h.SetAttr("Rect", m_rect);
    h.SetAttr("Mode", m_nMode);
    h.SetAttr("SyncID", m_nSyncID);
    // Empty texts are not written; LoadParam reads a missing one back as empty.
    if (!m_strToolData.empty()) h.SetAttr("ToolDataCommand", m_strToolData);
    if (!m_strPaneName.empty()) h.SetAttr("PaneName", m_strPaneName);
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

BOOL CPaneRecord::LoadModeAttrs(CModeData* pData, IAttrSet* pMode, int nFlag) {
  // The wrapper lives only for this call, so LoadAttrs must not keep a pointer to it. The caller's
  // element is not released with it.
  CWritableAttrSet mode(pMode, pData->GetModeId());
  if (!pData->LoadAttrs(&mode, nFlag)) {
    ShowMessageBoxId(nullptr, IDS_PANE_SETTINGS_FAILED, MB_ICONEXCLAMATION);
    return FALSE;
  }
  return TRUE;
}

BOOL CPaneRecord::Load(IAttrSet* pSet, int nFlag) {
  if (!pSet) return FALSE;
  {
    CAttrSetPtr param(pSet->GetChild("Param"));
    if (!param || !LoadParam(param.get())) return FALSE;
  }
  // Mapped before the element is looked up, so a page that stores type 16 opens as a blank pane
  // and its old settings are not read.
  m_nMode = OfferedMode(m_nMode);
  CAttrSetPtr mode(ModeElement(pSet, m_nMode));
  // A missing element is no error here; the record keeps whatever settings it had for the type.
  // LoadAll is stricter for the current type.
  if (!mode) return TRUE;
  CModeData* pData = GetModeData(m_nMode);
  if (!pData) pData = CreateModeData(m_nMode);
  if (!pData) return TRUE;  // the blank type keeps no settings
  // An element for the current type counts as set up. The mark is tested again after reading, and
  // defaults are applied only if it is still there.
  pData->SetPaneSettings(TRUE);
  if (!LoadModeAttrs(pData, mode.get(), nFlag)) return FALSE;
  if (pData->HasPaneSettings()) pData->ApplyDefaults();
  return TRUE;
}

BOOL CPaneRecord::LoadAll(IAttrSet* pSet, int nFlag) {
  if (!pSet) return FALSE;
  {
    CAttrSetPtr param(pSet->GetChild("Param"));
    if (!param || !LoadParam(param.get())) return FALSE;
  }
  m_nMode = OfferedMode(m_nMode);
  for (int type = 1; type <= kMaxMode; ++type) {
    CAttrSetPtr mode(ModeElement(pSet, type));
    if (!mode) {
      // The loop starts at 1, so a blank record, with mode 0, never fails here.
      if (type == m_nMode) return FALSE;
      continue;
    }
    CModeData* pData = GetModeData(type);
    if (!pData) pData = CreateModeData(type);
    if (!pData) continue;
    // The current type is marked outright, while the other types get their mark from their own
    // element. Those left unmarked are skipped, and their remaining attributes are not read.
    if (type == m_nMode)
      pData->SetPaneSettings(TRUE);
    else
      pData->LoadInitAttr(mode.get(), nFlag);
    if (!pData->HasPaneSettings()) continue;
    // Reading stops at the first failure: if type 5 fails, types 1 to 4 are already loaded and 6
    // to 16 are untouched.
    if (!LoadModeAttrs(pData, mode.get(), nFlag)) return FALSE;
    pData->ApplyDefaults();
  }
  return TRUE;
}

BOOL CPaneRecord::SaveModeElement(IAttrSet* pSet, const CModeData* pData, int nType,
                                  int nFlag) const {
  CAttrSetPtr mode(ModeElement(pSet, nType));
  if (!mode) return FALSE;
  // Writes the mark that LoadAll reads through LoadInitAttr to decide whether to load a type that
  // is not current.
  pData->SaveInitAttr(mode.get(), nFlag);
  return pData->SaveAttrs(mode.get(), nFlag);
}

BOOL CPaneRecord::Save(IAttrSet* pSet, int nFlag) const {
  if (!pSet) return FALSE;
  {
    CAttrSetPtr param(pSet->GetChild("Param"));
    if (!param || !SaveParam(param.get())) return FALSE;
  }
  const CModeData* pData = GetCurrentModeData();
  // A blank pane, or one whose settings are not set up, is saved with `Param` alone, and that
  // counts as success.
  if (!pData || !pData->HasPaneSettings()) return TRUE;
  // Keyed by the object's own type; an object of no pane type goes under the record's.
  const int type = IsPaneType(pData->GetModeId()) ? pData->GetModeId() : m_nMode;
  return SaveModeElement(pSet, pData, type, nFlag);
}

BOOL CPaneRecord::SaveAll(IAttrSet* pSet, int nFlag) const {
  if (!pSet) return FALSE;
  {
    CAttrSetPtr param(pSet->GetChild("Param"));
    if (!param || !SaveParam(param.get())) return FALSE;
  }
  for (int type = 1; type <= kMaxMode; ++type) {
    const CModeData* pData = GetModeData(type);
    if (!pData || !pData->HasPaneSettings()) continue;
    // The key here is the type the object is stored under, whereas Save prefers the object's own
    // mode ID.
    if (!SaveModeElement(pSet, pData, type, nFlag)) return FALSE;
  }
  return TRUE;
}

BOOL CPaneRecord::SaveListID(IAttrSet* pChild, std::set<std::string>* pSeen) const {
  if (!pSeen || !pChild) return FALSE;
  CModeData* pData = GetCurrentModeData();
  CListID* pList = pData ? pData->GetListID(FALSE) : nullptr;
  // A pane without symbols is a success that writes nothing.
  if (!pList || pList->IsEmpty()) return TRUE;
  // Must come before GetText, whose result serves both as the key in pSeen and as the text
  // written.
  pList->SetNameAndList(pane::shared::ListMgr());
  const std::string text = pList->GetText();
  // A page carries each of its lists once, however many panes show it.
  if (!pSeen->insert(text).second) return TRUE;
  try {
    CAttrSetHelper(pChild).SetAttr("ListID", text);
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

BOOL CPaneRecord::SaveTitle(IAttrSet* pChild, std::set<std::string>* pSeen) const {
  if (!pSeen || !pChild) return FALSE;
  const CModeData* pData = GetCurrentModeData();
  const std::string id = pData ? pData->GetTitleListID() : std::string();
  IStockMgrService* service = pane::shared::Service();
  CQOTitleMgr* mgr = service && !id.empty() ? service->GetTitleMgr() : nullptr;
  // A missing service, manager, title ID or title all end in a null title, which is treated below
  // as nothing to save.
  const CQOTitle* title = mgr ? mgr->GetTitle(id) : nullptr;
  // The system titles come with every installation; a page carries only the user's own.
  if (!title || title->IsSystemTitle() || pSeen->count(title->GetID())) return TRUE;
  pSeen->insert(title->GetID());
  try {
    CAttrSetHelper h(pChild);
    h.SetAttr("ID", title->GetID());
    h.SetAttr("Name", title->GetName());
    h.SetAttr("CycleTime", title->GetCycleTime());
    h.SetAttr("Value", title->GetFieldList());
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}
