/*
 * Carries a pane's mode attributes as plain name and text pairs between an attribute set and the
 * object. Loading replaces the pairs with the set's list less the two record keys. Saving writes
 * them back in order and stops at the first refusal, and a compile-time table supplies the creator
 * for a mode id.
 */
#include "qo/mode/KeptModeData.h"

#include <array>

#include "qoUtil/AttrSet.h"

IMPLEMENT_DYNAMIC(CKeptModeData, CModeData)

namespace {

constexpr int kLastMode = 16;

template <int N>
CObject* CreateKept() {
  return new CKeptModeData(N);
}

template <int... N>
constexpr std::array<CObject* (*)(), sizeof...(N)> MakeFactories(std::integer_sequence<int, N...>) {
  return {&CreateKept<N>...};
}

// Slot 0 is there so that a mode id indexes the table directly: 17 slots, of which the range test
// below turns away 0.
constexpr auto kFactories = MakeFactories(std::make_integer_sequence<int, kLastMode + 1>());

bool IsRecordKey(const std::string& name) { return name == "Init" || name == "Index"; }

}  // namespace

void CKeptModeData::CopyFrom(const CModeData& src) {
  Assign(src);
  if (&src == this) return;
  const auto* kept = DYNAMIC_DOWNCAST(CKeptModeData, &src);
  m_keptAttrs = kept ? kept->m_keptAttrs : decltype(m_keptAttrs)();
}

BOOL CKeptModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  for (const auto& [name, text] : m_keptAttrs) {
    if (!pSet->SetAttrText(name, text)) return FALSE;
  }
  return TRUE;
}

BOOL CKeptModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  std::vector<std::pair<std::string, std::string>> attrs;
  if (!pSet->GetAttrList(attrs)) return FALSE;
  // Cleared only after the read succeeded, so a failing set leaves the earlier pairs.
  m_keptAttrs.clear();
  for (auto& attr : attrs) {
    // The record writes those two itself.
    if (!IsRecordKey(attr.first)) m_keptAttrs.push_back(std::move(attr));
  }
  return TRUE;
}

CObject* (*GetKeptModeDataFactory(int nModeId))() {
  return nModeId >= 1 && nModeId <= kLastMode ? kFactories[static_cast<size_t>(nModeId)] : nullptr;
}
