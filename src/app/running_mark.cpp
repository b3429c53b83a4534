#include "app/running_mark.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#endif

namespace cadenzo {

void MarkRunning() {
#ifdef _WIN32
  // The handles stay open until the process ends, when the system closes
  // them; a name another program holds already is shared, not refused.
  CreateMutexW(nullptr, FALSE, (std::wstring(L"Global\\") + kRunningMarkName).c_str());
  CreateMutexW(nullptr, FALSE, (std::wstring(L"Local\\") + kRunningMarkName).c_str());
#endif
}

}  // namespace cadenzo
