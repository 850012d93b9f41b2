#pragma once
// Settings files of the "[section]" / "key=value" kind, read and written with the Windows
// private-profile calls.
//
// Reading: section and key names compare without regard to ASCII case; names and values are
// trimmed of blanks and tabs; a value in matching double or single quotes loses them; the first
// matching section and, inside it, the first matching key win; lines starting with ';' and lines
// without '=' are ignored. A file that is not valid UTF-8 is read as Big5 (code page 950); text
// handed in and out is UTF-8 either way.
//
// Writing keeps every other line as it stands, and the file's encoding (Big5 files stay Big5,
// characters Big5 lacks become '?'), line ends and byte order mark. A new file is UTF-8 with "\n"
// line ends. The file is replaced atomically; its folder must exist. Names and values that would
// break the line structure (line breaks, '=' in a key, ']' in a section) are refused with
// ERROR_INVALID_PARAMETER.
//
// Paths are Windows-style (win/Path.h); there is no default file, so a null file fails.

#include <string>
#include <vector>

#include "win/Error.h"
#include "win/Types.h"

// Copies the value (or the default, trailing blanks removed) and returns the length copied
// without the zero. A value that does not fit is cut to at most size-1 bytes, between
// characters. With a null key: the section's key names; with a null section: the section names;
// each zero-terminated with one more zero at the end, and a list that does not fit returns
// size-2.
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                              DWORD size, LPCSTR file);
// Leading decimal digits with an optional sign; a value that does not start with one gives 0, a
// missing or empty one gives the default. Read it into an int for negative values.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file);
// A null value deletes the key, a null key deletes the section (every section of that name).
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
// The section's "key=value" entries (trimmed), as a zero-separated list like the listings above.
DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file);
// Replaces the section's lines with the entries of a zero-separated, double-zero-terminated
// list; a null list deletes the section. The section is appended when missing.
BOOL WritePrivateProfileSection(LPCSTR section, LPCSTR entries, LPCSTR file);
DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR file);

namespace win {

// The same rules without buffers.
std::string ProfileGetString(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& defaultValue = "");
int ProfileGetInt(const std::string& file, const std::string& section, const std::string& key,
                  int defaultValue);
bool ProfileWriteString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value);
bool ProfileWriteInt(const std::string& file, const std::string& section, const std::string& key,
                     int value);
bool ProfileDeleteKey(const std::string& file, const std::string& section, const std::string& key);
bool ProfileDeleteSection(const std::string& file, const std::string& section);
std::vector<std::string> ProfileGetSections(const std::string& file);
std::vector<std::string> ProfileGetKeys(const std::string& file, const std::string& section);

namespace detail {
// Files parsed so far by this process (the tests of the kept files count parses with it).
std::size_t ProfileParseCount();
}  // namespace detail

}  // namespace win
