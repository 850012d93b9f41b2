/*
 * Holds the match report pane's settings, copies them between objects and stores them as named
 * attributes. Saving and loading have to agree on the attribute names and on lists being
 * comma-separated text. GetDisTypes and GetAccounts interpret the stored lists for readers, while
 * saving and copying use the stored values unchanged.
 */
#include "qo/dockpane/MatchReportModeData.h"

#include "qo/marketdata/ReportServerInfo.h"
#include "qo/mode/ModeAttrText.h"
#include "qoUtil/AttrSet.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CMatchReportModeData, CModeData)

namespace {

std::vector<std::string> MrSplit(const std::string& text) {
  std::vector<std::string> parts;
  // An empty attribute has to give an empty list, not a list with one empty entry.
  if (text.empty()) return parts;
  for (const std::string& part : win::Split(text, ',')) parts.push_back(part);
  return parts;
}

}  // namespace

CMatchReportModeData::CMatchReportModeData() : CModeData(kModeId) {}

std::vector<int> CMatchReportModeData::GetDisTypes() const {
  return m_disTypes.empty() ? std::vector<int>{1, 2} : m_disTypes;
}

std::vector<std::string> CMatchReportModeData::GetAccounts() const {
  std::string first, second;
  // Accounts of another service id are hidden from the caller but stay stored, so they are still
  // copied and saved.
  if (GetReportServerInfo(first, second, 0, FALSE) && first != m_strBID) return {};
  return m_accounts;
}

void CMatchReportModeData::Copy(const CMatchReportModeData& src) {
  if (&src == this) return;
  Assign(src);
  m_nShowType = src.m_nShowType;
  m_nShowTitle = src.m_nShowTitle;
  m_nSpeed = src.m_nSpeed;
  m_disTypes = src.m_disTypes;
  m_accounts = src.m_accounts;
  m_strBID = src.m_strBID;
}

void CMatchReportModeData::CopyFrom(const CModeData& src) {
  // The cast away from const merely satisfies the macro; the source is not changed. A source of
  // another class gives its base fields alone.
  if (const auto* other = DYNAMIC_DOWNCAST(CMatchReportModeData, const_cast<CModeData*>(&src)))
    Copy(*other);
  else
    Assign(src);
}

BOOL CMatchReportModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    if (HasPaneSettings()) SaveFontAttrs(pSet);
    h.SetAttr("ShowType", m_nShowType);
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("Speed", m_nSpeed);
    std::vector<std::string> types;
    for (int type : m_disTypes) types.push_back(std::to_string(type));
    h.SetAttr("DisType", JoinAttrList(types));
    h.SetAttr("Accounts", JoinAttrList(m_accounts));
    h.SetAttr("BID", m_strBID);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CMatchReportModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    LoadFontAttrs(pSet);
    // The defaults given here match the members' initial values, so a set without these attributes
    // loads like a new object.
    h.GetOptionalAttr("ShowType", m_nShowType, 0);
    h.GetOptionalAttr("ShowTitle", m_nShowTitle, 1);
    h.GetOptionalAttr("Speed", m_nSpeed, 2);
    std::string text;
    h.GetOptionalAttr("DisType", text, std::string());
    std::vector<int> types;
    for (const std::string& part : MrSplit(text)) {
      int value = 0;
      // One bad part such as the "x" in "1,x" makes the whole load fail. The old kinds stay, since
      // the new list is moved in after the loop, but the fields read before it are already
      // changed.
      if (!qoutil::ParseInt(part, value)) throw CAttrSetException("DisType");
      types.push_back(value);
    }
    m_disTypes = std::move(types);
    h.GetOptionalAttr("Accounts", text, std::string());
    m_accounts = MrSplit(text);
    h.GetOptionalAttr("BID", m_strBID, std::string());
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}
