// Small desktop services shared by many subsystems: the program's message
// box and folder functions, the local time-zone bias, the stack-trace text
// of an exception being handled and a checked 64-bit file seek.
#pragma once

#include <QString>
#include <cstdint>
#include <exception>

// GetDesktopFolder() is the platform layer's (the user's desktop folder).
#include "platform/SysInfo.h"

// The user's documents folder (no trailing separator).
QString GetMyDocumentsFolder();

// Minutes to add to local time to get UTC (-180 in Finnish summer time,
// -120 in winter), as it applies at the moment of the call.
int32_t GetTimeZoneBias();

// The call stack at the handler of the exception E (Address is where it was
// raised, when known) as text; "Stack Trace Error!" when it cannot be made.
// Never raises.
QString GetStackTraceText(const std::exception* E, const void* Address);

// 64-bit seek of an open file handle; Origin 0 from the start, 1 from the
// current position, 2 from the end. The new position, or -1 on failure. A
// negative handle is a range error.
int64_t FileSeekChecked(int Handle, int64_t Offset, int Origin);
