#include "qo/chart/ModifyTool.h"

IMPLEMENT_DYNAMIC(CModifyTool, CBaseTool)
