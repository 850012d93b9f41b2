#pragma once
// The page framework's side of qo/document/PageFramework.h: page sets, layouts, clipboard areas
// and the default pane settings, made and handled for the document layer.

class IPageFramework;

IPageFramework* GetPageFrameworkImpl();
