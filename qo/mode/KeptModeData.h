#pragma once
// The settings of a pane type whose own settings class is not part of this build: the
// attributes of its "Mode" element are kept as read and written back unchanged, so a page keeps
// those settings through a load and a save.

#include <string>
#include <utility>
#include <vector>

#include "qo/mode/ModeData.h"

class CKeptModeData : public CModeData {
  DECLARE_DYNAMIC(CKeptModeData)

 public:
  explicit CKeptModeData(int nModeId) : CModeData(nModeId) {}

  // Base fields, and the kept attributes when the source keeps some.
  void CopyFrom(const CModeData& src) override;
  // Every attribute but the record's "Init" and "Index".
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;

  // (name, text) in the element's order.
  const std::vector<std::pair<std::string, std::string>>& GetKeptAttrs() const {
    return m_keptAttrs;
  }

 private:
  std::vector<std::pair<std::string, std::string>> m_keptAttrs;
};

// A creator of kept settings of that pane type (1 to 16); null for other types.
CObject* (*GetKeptModeDataFactory(int nModeId))();
