// Call stacks for error reports. Taking one keeps only the return
// addresses (cheap enough for every exception made); the functions' names
// are looked up when the text is asked for: from the dynamic symbols of a
// library, else from the symbol table of its file, the program's own
// included.
#pragma once

#include <QString>
#include <memory>
#include <vector>

struct TStackTrace {
  std::vector<void*> Frames;
};

// The calling thread's stack now, innermost first, without this function's
// own frame and Skip frames more.
std::shared_ptr<const TStackTrace> CaptureStackTrace(int Skip = 0);

// One line per frame, innermost first: the address, the module's file name
// and the function (demangled) with the offset into it; the module and its
// offset when no name is known.
QString StackTraceText(const TStackTrace& Trace);

// A function's name as the source writes it ("TForm::Show()"); the name
// itself when it is no mangled C++ name.
QString DemangledName(const char* Name);
