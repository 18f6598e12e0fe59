/*
 * Appends a newline and hands the line to OutputDebugStringW.
 */
#include "library/platform/debug_output.h"

#include <windows.h>

namespace tolvane {

void WriteDebugOutput(const std::wstring& line) { OutputDebugStringW((line + L"\n").c_str()); }

}  // namespace tolvane
