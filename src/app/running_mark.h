#pragma once

namespace cadenzo {

// The setup program and the uninstaller of Windows must not replace or
// remove files a running copy holds, so each program of Cadenzo marks itself
// running there: it holds a named mutex, kRunningMarkName, until it ends (also
// in the global namespace, where another user's session sees it). Nothing on
// other systems.
inline constexpr wchar_t kRunningMarkName[] = L"CadenzoProgramRunning";

void MarkRunning();

}  // namespace cadenzo
