#pragma once
// The naming rules the page file dialogs share: what a typed page, layout or favourite name may
// be, where its file goes, and which user page number a new favourite is offered.

#include <string>

class CPageNoTable;

// The typed name trimmed of spaces at both ends into name; false when it is empty, 260
// characters or longer, or holds / \ < > : " | or a dot (the file stays in the folder shown).
bool CheckPageFileName(const std::string& typed, std::string& name);
// folder + "\" + name + "." + extension.
std::string BuildPageFilePath(const std::string& folder, const std::string& name,
                              const std::string& extension);
// Whether folder is root or lies below it (case-insensitive, on the program's path form).
bool IsFolderInsideRoot(const std::string& folder, const std::string& root);
// The lowest user page number 500-999 that no page has; 999 when all are taken.
int FindFreeUserPageNo(const CPageNoTable& table);
// The file's title: its name without the folder and without the extension.
std::string GetPathTitle(const std::string& path);
// Gives a user page number 500-999 the path in the table (an empty path takes it back); false
// for any other number.
bool SetUserPageNo(CPageNoTable& table, int n, const std::string& path);
