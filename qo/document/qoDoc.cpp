#include "qo/document/qoDoc.h"

IMPLEMENT_DYNCREATE(CqoDoc, CDocument)
