#include "Utils/DesktopServices.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Threads.h"
#include "platform/Exceptions.h"
#include "platform/StackTrace.h"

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
  // A dialog is a window of the main thread, as the message box is.
  if (!IsMainThread()) {
    QString folder;
    TThread::Synchronize(nullptr, [&] { folder = BrowseForFolder(Title, Flags); });
    return folder;
  }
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
    // The stack where our own exceptions were made; for any other, and
    // without one, the stack of the place that asks.
    std::shared_ptr<const TStackTrace> trace;
    if (const auto* own = dynamic_cast<const Exception*>(E)) trace = own->StackTrace();
    if (!trace) trace = CaptureStackTrace();
    if (!trace || trace->Frames.empty()) return kStackTraceError;
    QString text;
    if (E != nullptr) text += QStringLiteral("Exception: ") + QString::fromUtf8(E->what()) + QLatin1Char('\n');
    if (Address != nullptr)
      text += QStringLiteral("Address: 0x%1\n").arg(reinterpret_cast<quintptr>(Address), 0, 16);
    return text + StackTraceText(*trace);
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
