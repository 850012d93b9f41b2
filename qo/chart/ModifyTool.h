#pragma once
// The selection tool (ids 0 and 20), current whenever no drawing tool is chosen. Selecting and
// editing placed items comes with the editing tool's own work; until then it only tracks the
// pointer as every tool does.

#include "qo/chart/BaseTool.h"

class CModifyTool : public CBaseTool {
  DECLARE_DYNAMIC(CModifyTool)

 public:
  int GetPaneMask() const override { return kSelectMask; }
  int GetToolId() const override { return 0; }
};
