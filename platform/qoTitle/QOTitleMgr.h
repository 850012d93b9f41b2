#pragma once
// The title sets of quote lists: built-in system sets and the user's own, kept in the user's
// data folder in "TitleList.xml" (format in README.md) together with the user's changes to the
// system sets.

#include <memory>
#include <string>
#include <vector>

#include "qoTitle/QOTitle.h"
#include "win/Types.h"

class CWnd;

class CQOTitleMgr {
 public:
  static constexpr const char* kFileName = "TitleList.xml";
  // Id of the built-in default set.
  static constexpr const char* kDefaultID = "SYS_QUOTE";

  CQOTitleMgr();
  ~CQOTitleMgr();

  // Builds the system sets and reads the user's; a damaged file is set aside as
  // "TitleList.xml.bad" and only the system sets are kept. Non-zero when ready.
  BOOL Init(const std::string& dataFolder);
  BOOL InitVersion(int version);
  // Reads the user's sets again.
  BOOL Update();

  // Null when unknown. The title stays the manager's.
  CQOTitle* GetTitle(const std::string& id) const;
  // A new copy of the default set (the caller deletes it); FALSE when there is none.
  BOOL GetDefault(CQOTitle** out) const;
  // Sets by index, in GetTitleList order: the manager's own (null past the end), or a new copy
  // that the caller deletes (FALSE past the end).
  int GetCount() const { return static_cast<int>(m_system.size() + m_user.size()); }
  CQOTitle* GetTitle(int index) const;
  BOOL GetTitle(int index, CQOTitle** copy) const;
  // All sets, the manager's own objects: system sets first.
  std::vector<CQOTitle*> GetTitleList() const;
  // Adds or replaces a user set; FALSE for a system id or an invalid field list.
  BOOL SetUserTitle(const std::string& id, const std::string& name, const std::string& fields);
  // The user sets become the non-system sets of the list (in its order; a set that is not the
  // manager's own is copied) and are written with the system sets' changes. FALSE when a set's
  // fields are not known (nothing changes) or the file cannot be written.
  BOOL SaveTitleList(const std::vector<CQOTitle*>& list);
  BOOL SaveTitleList() { return SaveTitleList(GetTitleList()); }
  // The system set of the title's id takes its field list and cycle time, and the change is
  // written. FALSE for a title that is not a system set or has fields that are not known.
  BOOL SaveSysTitleList(const CQOTitle* title);

  std::vector<std::string> GetFieldGroupNames() const;
  BOOL GetFieldGroupContent(const std::string& group, std::vector<int>& fields) const;
  // The field table: every group's fields, in the order of the groups (what
  // GetFieldGroupNames and GetFieldGroupContent give). Fixed for the program's run.
  const std::vector<int>& GetFieldTable() const;
  int GetFieldCount() const { return static_cast<int>(GetFieldTable().size()); }
  // The field's name into a buffer of 260 bytes; FALSE for an unknown field.
  BOOL GetFieldName(int field, char* buffer) const;

  // Takes away a user's set and stores the sets; FALSE for a system set or an unknown id.
  BOOL DeleteUserTitle(const std::string& id);

  // The editors. Each stores what the user changed and tells every program that the title sets
  // changed (the login service's title notice); TRUE when a set was made, changed or deleted.
  // The list of sets, with new, edit and delete:
  BOOL DoTitleListUI(CWnd* owner);
  // The set of the id (FALSE for an unknown one):
  BOOL DoTitleEditUI(const std::string& id, CWnd* owner = nullptr);
  // A new user set:
  BOOL DoTitleNewUI(CWnd* owner = nullptr);

 private:
  std::string FilePath() const;
  void BuildSystemSets();
  BOOL WriteFile() const;
  std::string m_strFolder;
  int m_nVersion = 0;
  std::vector<std::unique_ptr<CQOTitle>> m_system;
  std::vector<std::unique_ptr<CQOTitle>> m_user;
};
