/*
 * Keeps one factory pointer for the process; requests call it anew, caching nothing.
 */
#include "qo/document/PageFramework.h"

namespace {

IPageFramework* (*g_pfnSource)() = nullptr;

}  // namespace

IPageFramework* GetPageFramework() { return g_pfnSource ? g_pfnSource() : nullptr; }

void SetPageFrameworkSource(IPageFramework* (*pfnSource)()) { g_pfnSource = pfnSource; }
