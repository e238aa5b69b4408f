#include "Utils/DesktopServices.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Threads.h"
#include "platform/Exceptions.h"

namespace {

const QString kStackTraceError = QStringLiteral("Stack Trace Error!");

}  // namespace

int32_t ShowMessageBox(const QString& Text, const QString& Caption, uint32_t Flags) {
  // A box is a window of the main thread: a work thread (a file copy, an
  // import) asks through it and waits for the answer.
  if (!IsMainThread()) {
    int32_t answer = 0;
    TThread::Synchronize(nullptr, [&] { answer = ShowMessageBox(Text, Caption, Flags); });
    return answer;
  }
  TApplication& app = TApplication::Instance();
  // The window that asks comes to the front with its box; raising the
  // main screen instead could hide the box behind it.
  if (TCustomForm* omistaja = DialogOwner()) omistaja->BringToFront();
  return app.MessageBox(Text, Caption, Flags);
}

QString BrowseForFolder(const QString& Title, uint32_t Flags) {
  (void)Flags;
  QString folder;
  if (!SelectDirectory(Title, QString(), folder)) return QString();
  return folder;
}

QString GetMyDocumentsFolder() {
  return GetDocumentsFolder();
}

int32_t GetTimeZoneBias() {
  return -UtcOffsetMinutes();
}

QString GetStackTraceText(const std::exception* E, const void* Address) {
  try {
    void* frames[64];
    const int count = backtrace(frames, 64);
    if (count <= 0) return kStackTraceError;
    char** symbols = backtrace_symbols(frames, count);
    if (symbols == nullptr) return kStackTraceError;
    QString text;
    if (E != nullptr) {
      text += QStringLiteral("Exception: ") + QString::fromUtf8(E->what()) + QLatin1Char('\n');
    }
    if (Address != nullptr) {
      text += QStringLiteral("Address: 0x%1\n")
                  .arg(reinterpret_cast<quintptr>(Address), 0, 16);
    }
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) text += QString::fromLocal8Bit(symbols[i]) + QLatin1Char('\n');
    std::free(symbols);
    return text;
  } catch (...) {
    return kStackTraceError;
  }
}

int64_t FileSeekChecked(int Handle, int64_t Offset, int Origin) {
  if (Handle < 0) throw ERangeError(QStringLiteral("Range check error"));
  int whence = SEEK_SET;
  switch (Origin) {
    case 0: whence = SEEK_SET; break;
    case 1: whence = SEEK_CUR; break;
    case 2: whence = SEEK_END; break;
    default: return -1;
  }
  return static_cast<int64_t>(::lseek(Handle, static_cast<off_t>(Offset), whence));
}
