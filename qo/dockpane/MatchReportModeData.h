#pragma once
// The settings of the match report pane (pane type 14): the fills shown as a list or as a
// fill-report bar and the bar's speed, the title, the report kinds shown, the fonts, and the
// accounts whose fills it shows with the report-service id they were verified with ("BID").

#include <string>
#include <vector>

#include "qo/mode/ModeData.h"

class CMatchReportModeData : public CModeData {
  DECLARE_DYNCREATE(CMatchReportModeData)

 public:
  static constexpr int kModeId = 14;

  CMatchReportModeData();

  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  // Every field of a source of this class, base fields included.
  void Copy(const CMatchReportModeData& src);

  int GetShowType() const { return m_nShowType; }
  void SetShowType(int n) { m_nShowType = n; }
  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  int GetSpeed() const { return m_nSpeed; }
  void SetSpeed(int n) { m_nSpeed = n; }
  // The report kinds shown; an empty list reads as both kinds.
  std::vector<int> GetDisTypes() const;
  const std::vector<int>& GetStoredDisTypes() const { return m_disTypes; }
  void SetDisTypes(const std::vector<int>& types) { m_disTypes = types; }
  // The accounts when they belong to the current report-service id (or that id cannot be
  // read); an empty list otherwise.
  std::vector<std::string> GetAccounts() const;
  const std::vector<std::string>& GetStoredAccounts() const { return m_accounts; }
  void SetAccounts(const std::vector<std::string>& accounts) { m_accounts = accounts; }
  const std::string& GetBID() const { return m_strBID; }
  void SetBID(const std::string& bid) { m_strBID = bid; }

 private:
  int m_nShowType = 0;
  int m_nShowTitle = 1;
  int m_nSpeed = 2;
  std::vector<int> m_disTypes;
  std::vector<std::string> m_accounts;
  std::string m_strBID;
};
