#pragma once
// Internal to the application sources: copying a registry key with everything below it.

#include <string>

#include "win/Registry.h"
#include "win/Types.h"

namespace app::detail {

// Copies every value (name, type and data) and every subkey of the source key into the
// destination key, creating it and overwriting values of the same name. FALSE when the source
// does not open or the destination cannot be made; a value that does not copy is skipped.
BOOL CopyRegistryKey(HKEY srcRoot, const std::string& srcPath, HKEY dstRoot,
                     const std::string& dstPath);

}  // namespace app::detail
