#include "session/selkarfileutil.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cmath>
#include <exception>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Clipboard.h"
#include "platform/CodePages.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Threads.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "session/muutos.h"

namespace {

constexpr int32_t kLineRead = 10000;
constexpr int32_t kFirstPiece = 100;
constexpr int32_t kPiece = 32000;
const QString kIndexName = QStringLiteral("skdata.idx");
constexpr int kIndexSize = 10;

// Bytes at the end of Data that begin a UTF-8 character whose remaining
// bytes have not arrived yet; 0 when the end is complete.
qsizetype IncompleteUtf8Tail(const QByteArray& Data) {
  const qsizetype n = Data.size();
  for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
    const auto b = static_cast<uint8_t>(Data[n - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    if (b < 0xC0) return 0;
    const qsizetype need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    return back < need ? back : 0;
  }
  return 0;
}

// The text of one refill. A character cut at the end of the refill waits in
// Pending for the next one, so a valid UTF-8 file is read as UTF-8 whatever
// the refill boundaries.
QString DecodeRefill(QByteArray& Pending, const QByteArray& Data, bool Final) {
  QByteArray all = Pending + Data;
  Pending.clear();
  if (!Final) {
    const qsizetype tail = IncompleteUtf8Tail(all);
    if (tail > 0) {
      const QByteArray head = all.left(all.size() - tail);
      if (IsWellFormedUtf8(head.constData(), head.size())) {
        Pending = all.right(tail);
        return RawToStr(head);
      }
    }
  }
  return RawToStr(all);
}

// Folder part (with its separator) and file part of a name that may use
// either separator.
qsizetype LastSeparator(const QString& Name) {
  return std::max(Name.lastIndexOf(QLatin1Char('/')), Name.lastIndexOf(QLatin1Char('\\')));
}
QString FilePartOf(const QString& Name) { return Name.mid(LastSeparator(Name) + 1); }
QString FolderPartOf(const QString& Name) { return Name.left(LastSeparator(Name) + 1); }

void PutInt(QByteArray& Out, uint64_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out.append(static_cast<char>(Value >> (8 * i) & 0xFF));
}

uint64_t GetInt(const QByteArray& Data, int Offset, int Bytes) {
  uint64_t v = 0;
  for (int i = 0; i < Bytes; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(Data[Offset + i])) << (8 * i);
  return v;
}

}  // namespace

TClientTalkBase& FileTalk() {
  TClientTalkBase* talk = SelkarTalk();
  if (talk == nullptr) throw ECliTalkException(QStringLiteral("No registry session"));
  return *talk;
}

QString SafeLocalFileName(const QString& Folder, const QString& ServerName) {
  if (ServerName.isEmpty() || ServerName.contains(QChar(0))) return QString();
  QString name = ServerName;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (name.startsWith(QLatin1Char('/')) || (name.size() >= 2 && name[1] == QLatin1Char(':'))) return QString();
  const QStringList parts = name.split(QLatin1Char('/'));
  for (const QString& part : parts)
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return QString();
  QString folder = Folder;
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder + name;
}

QByteArray BuildBackupIndex(int32_t LevyNro, int64_t Koko, int64_t Jaljella) {
  // The index holds 32-bit sizes only: a larger backup cannot go to disks.
  if (Koko < 0 || Koko > UINT32_MAX || Jaljella < 0 || Jaljella > UINT32_MAX)
    throw ERangeError(QStringLiteral("Range check error"));
  QByteArray out;
  PutInt(out, static_cast<uint16_t>(static_cast<int16_t>(LevyNro)), 2);
  PutInt(out, static_cast<uint64_t>(Koko), 4);
  PutInt(out, static_cast<uint64_t>(Jaljella), 4);
  return out;
}

bool ParseBackupIndex(const QByteArray& Data, int32_t& LevyNro, int64_t& Koko, int64_t& Jaljella) {
  if (Data.size() < kIndexSize) return false;
  LevyNro = static_cast<int16_t>(GetInt(Data, 0, 2));
  Koko = static_cast<int64_t>(GetInt(Data, 2, 4));
  Jaljella = static_cast<int64_t>(GetInt(Data, 6, 4));
  return true;
}

// ---------------------------------------------------------------------------
// TLineFile

TLineFile::TLineFile() = default;

TLineFile::~TLineFile() {
  if (FHandleIdx != 0) {
    try {
      TLineFile::Close();
    } catch (const std::exception& e) {
      // A lost connection must not stop the object from going.
      TLog::Warning(QStringLiteral("TLineFile.Destroy"), e);
    }
  }
}

void TLineFile::FillBuffer() {
  QByteArray data;
  FFilled = FileTalk().ReadFile(FHandleIdx, kLineRead, data);
  Buf += DecodeRefill(FPending, data, !FFilled);
}

template <class Pred>
void TLineFile::FillUntil(Pred Stop) {
  // A line longer than one refill is still returned whole.
  while (!Stop()) {
    const qsizetype before = Buf.size();
    FFilled = false;
    FillBuffer();
    if (!FFilled && Buf.size() == before) break;
  }
}

void TLineFile::WriteLn(const QString& Rivi) {
  if (FHandleIdx == 0) return;
  const QByteArray bytes = UnicodeToCodePage(GetACP(), Rivi) + "\r\n";
  if (FileTalk().WriteFile(FHandleIdx, bytes) != Rivi.size() + 2) FError = true;
}

bool TLineFile::Open() {
  if (FHandleIdx != 0 || FMode == -1 || FFileName.isEmpty()) return false;
  FHandleIdx = FileTalk().OpenFile(FFileName, FMode, false, false, 0, QString(), false);
  if (FHandleIdx <= 0) {
    FHandleIdx = 0;
    return false;
  }
  Buf.clear();
  FPending.clear();
  return true;
}

void TLineFile::Close() {
  if (FHandleIdx == 0) return;
  const int32_t handle = FHandleIdx;
  FHandleIdx = 0;
  FEOF = false;
  FError = false;
  FileTalk().CloseFile(handle);
}

bool TLineFile::Lock() { return true; }

void TLineFile::UnLock() {}

QString TLineFile::ReadLn() {
  if (FHandleIdx == 0) return QString();
  FillUntil([this] { return Buf.contains(QLatin1Char('\n')); });
  FEOF = Buf.isEmpty();
  const qsizetype lf = Buf.indexOf(QLatin1Char('\n'));
  QString result;
  if (lf >= 0) {
    result = Buf.left(lf);
    Buf.remove(0, lf + 1);
    if (result.endsWith(QLatin1Char('\r'))) result.chop(1);
  } else {
    result = Buf;
    Buf.clear();
  }
  return result;
}

QString TLineFile::ReadLnSafeIfBinary() {
  if (FHandleIdx == 0) return QString();
  const QString crlf = QStringLiteral("\r\n");
  FillUntil([this, &crlf] { return Buf.contains(crlf); });
  FEOF = Buf.isEmpty();
  for (qsizetype at = Buf.indexOf(crlf); at >= 0; at = Buf.indexOf(crlf, at + 1)) {
    const qsizetype next = at + 2;
    bool allowed = false;
    if (FAllowedLineStarts)
      for (int i = 0; i < FAllowedLineStarts->Count() && !allowed; ++i) {
        const QString start = FAllowedLineStarts->Strings(i);
        allowed = QStringView(Buf).mid(next).startsWith(start);
      }
    if (allowed) {
      const QString result = Buf.left(at);
      Buf.remove(0, next);
      return result;
    }
  }
  // No line break qualifies: the text up to the first one, the rest stays.
  const qsizetype first = Buf.indexOf(crlf);
  QString result;
  if (first >= 0) {
    result = Buf.left(first);
    Buf.remove(0, first + 2);
  } else {
    result = Buf;
    Buf.clear();
  }
  return result;
}

void TLineFile::WriteAnsiLn(const QByteArray& Rivi) { WriteLn(CodePageToUnicode(GetACP(), Rivi)); }

void TLineFile::AddAllowedLineStart(const QString& Value) {
  if (!FAllowedLineStarts) FAllowedLineStarts = std::make_unique<TSafeStringList>();
  FAllowedLineStarts->Add(Value);
}

// ---------------------------------------------------------------------------
// TClipLineFile, TTxtBufLineFile

TClipLineFile::~TClipLineFile() {
  if (FHandleIdx != 0) TClipLineFile::Close();
}

bool TClipLineFile::Open() {
  FHandleIdx = 1;
  FClipRead = false;
  FWriteBuf.clear();
  Buf.clear();
  FPending.clear();
  return true;
}

void TClipLineFile::FillBuffer() {
  if (FClipRead) return;
  FClipRead = true;
  Buf = Clipboard()->AsText();
}

void TClipLineFile::WriteLn(const QString& Rivi) { FWriteBuf += Rivi + QStringLiteral("\r\n"); }

void TClipLineFile::Close() {
  if (FMode == 1) Clipboard()->SetAsText(FWriteBuf);
  FHandleIdx = 0;
  FWriteBuf.clear();
}

TTxtBufLineFile::~TTxtBufLineFile() {
  if (FHandleIdx != 0) TTxtBufLineFile::Close();
}

void TTxtBufLineFile::SetBuffer(const QString& Buffer) { Buf = Buffer; }

void TTxtBufLineFile::FillBuffer() {}

void TTxtBufLineFile::Close() {
  FHandleIdx = 0;
  FWriteBuf.clear();
}

// ---------------------------------------------------------------------------
// TBinFile

TBinFile::TBinFile() = default;

TBinFile::~TBinFile() { CloseLocal(false); }

void TBinFile::SetLocalName(const QString& Value) {
  FLocalName = Value;
  if (Value.isEmpty()) return;
  FAsema = Value.left(1).toUpper();
  // Only "A:" or "B:" names a removable disk: a relative Linux name may
  // well begin with either letter.
  FKorppu = (FAsema == QLatin1String("A") || FAsema == QLatin1String("B")) && Value.size() >= 2 &&
            Value[1] == QLatin1Char(':');
  if (FKorppu) FLocalName = FAsema + QStringLiteral(":\\") + FilePartOf(Value);
}

bool TBinFile::OpenName() {
  TFileRequest req;
  req.FileName = FLocalName;
  req.Filter = FFilter;
  req.FileMustExist = true;
  if (Interaction().File(req)) {
    SetLocalName(req.FileName);
    return true;
  }
  SetLocalName(QString());
  return false;
}

bool TBinFile::PromptName() {
  TFileRequest req;
  req.Save = true;
  req.FileName = FLocalName;
  req.Filter = FFilter;
  req.DefaultExt = FDefExt;
  req.OverwritePrompt = true;
  if (Interaction().File(req)) {
    SetLocalName(req.FileName);
    return true;
  }
  SetLocalName(QString());
  return false;
}

QString TBinFile::DiskRoot() {
  if (FDiskFolder.isEmpty()) {
    TFolderRequest req;
    req.Caption = Format(LocText(6031, QStringLiteral("Anna levy numero %d asemaan %s.")), {FLevyNro + 1, FAsema});
    // Backups run on a work thread; the dialog is a window of the main
    // thread, so the question goes there and the thread waits for it.
    bool chosen = false;
    if (IsMainThread())
      chosen = Interaction().Folder(req);
    else
      TThread::Synchronize(nullptr, [&] { chosen = Interaction().Folder(req); });
    if (chosen) FDiskFolder = req.Directory;
  }
  return FDiskFolder;
}

QString TBinFile::LocalPath() {
  if (!FKorppu) return FLocalName;
  const QString root = DiskRoot();
  if (root.isEmpty()) return QString();
  return SafeLocalFileName(root, FilePartOf(FLocalName));
}

void TBinFile::OpenLocalData() {
  CloseLocal(false);
  const QString path = LocalPath();
  if (path.isEmpty()) return;
  auto file = std::make_unique<QFile>(path);
  if (file->open(QIODevice::ReadOnly)) FLocalHandle = std::move(file);
}

bool TBinFile::CloseLocal(bool Keep) {
  if (!FLocalHandle) return false;
  std::unique_ptr<QFileDevice> handle = std::move(FLocalHandle);
  if (auto* save = dynamic_cast<QSaveFile*>(handle.get())) {
    // The final name appears only for a whole file; a failed last flush or
    // rename leaves no file, and the copy has failed.
    // commit() does not see a failed last flush (a full disk) and keeps a
    // cut file; the flush is checked first.
    if (Keep) {
      if (save->flush()) return save->commit();
      save->cancelWriting();
      return false;
    }
    save->cancelWriting();
    return false;  // a save file must not be closed any other way
  }
  handle->close();
  return true;
}

void TBinFile::ProgressUpdate() {
  if (VuzirVisible() && Vuzir() != nullptr) Vuzir()->Update(FFileWritten, FFileSize);
}

void TBinFile::AfterServerOpen() {}

bool TBinFile::ReadLocalChunk(QByteArray& Data) {
  Data.clear();
  if (!FLocalHandle) return false;
  Data = FLocalHandle->read(kPiece);
  return !Data.isEmpty();
}

void TBinFile::OpenLocalForRead() {
  OpenLocalData();
  if (FLocalHandle) FFileSize = FLocalHandle->size();
}

int64_t TBinFile::WriteLocalBytes(const QByteArray& Data) {
  if (!FLocalHandle) return -1;
  return FLocalHandle->write(Data);
}

void TBinFile::WriteLocalChunk(const QByteArray& Data) {
  int64_t written = WriteLocalBytes(Data);
  if (written < 0) written = 0;
  FFileWritten += written;
  FFileWrittenPerFile += written;
  if (written >= Data.size()) return;
  // A full removable disk keeps what it got; any other failed file goes.
  CloseLocal(FKorppu);
  NextVolume();
  if (FLocalHandle) WriteLocalChunk(Data.mid(written));
}

void TBinFile::CreateLocalFile() {
  CloseLocal(false);
  FFileWrittenPerFile = 0;
  const QString path = LocalPath();
  if (path.isEmpty()) return;
  auto file = std::make_unique<QSaveFile>(path);
  if (file->open(QIODevice::WriteOnly)) FLocalHandle = std::move(file);
}

void TBinFile::NextVolume() {
  CloseLocal(FKorppu);
  if (FKorppu) {
    ++FLevyNro;
    const int32_t answer =
        ShowMessageBox(Format(LocText(6031, QStringLiteral("Anna levy numero %d asemaan %s.")), {FLevyNro + 1, FAsema}),
                       LocText(6030, QStringLiteral("Anna seuraava levy.")), MB_OKCANCEL);
    if (answer == IDOK) {
      // The next disk may be mounted somewhere else.
      FDiskFolder.clear();
      CreateLocalFile();
    }
  } else {
    ShowMessageBox(Format(LocText(6029, QStringLiteral("Kirjoitusvirhe tiedostoon %s.")), {FLocalName}),
                   LocText(6028, QStringLiteral("Kirjoitusvirhe")), MB_OK);
  }
}

void TBinFile::OpenServerFile(int32_t Mode, bool TempFile) {
  if (FHandleIdx > 0) CloseServerFile();
  FHandleIdx = FileTalk().OpenFile(FFileName, Mode, TempFile, false, 0, QString(), false);
  if (FHandleIdx > 0) {
    FServerFileName = FileTalk().FileName(FHandleIdx);
  } else {
    FHandleIdx = 0;
    FServerFileName.clear();
  }
}

void TBinFile::CloseServerFile() {
  if (FHandleIdx <= 0) return;
  const int32_t handle = FHandleIdx;
  FHandleIdx = 0;
  FileTalk().CloseFile(handle);
}

void TBinFile::CloseServerFileQuietly() {
  // On the way out of a failed copy: the first error is the one reported,
  // and a connection already gone cannot close the file either.
  try {
    CloseServerFile();
  } catch (...) {
  }
}

QString TBinFile::GetServerFileName() { return FServerFileName; }

bool TBinFile::CopyFromServer() {
  OpenServerFile(0, false);
  if (FHandleIdx <= 0) return false;
  FFileSize = FileTalk().FileSize(FHandleIdx);
  if (FFileSize < 0) {
    CloseServerFile();
    return false;
  }
  FFileWritten = 0;
  FFileWrittenPerFile = 0;
  bool result = false;
  try {
    QByteArray piece;
    if (FileTalk().ReadFile(FHandleIdx, kFirstPiece, piece) && !FLocalName.isEmpty()) {
      CreateLocalFile();
      if (FLocalHandle) {
        WriteLocalChunk(piece);
        while (FLocalHandle && FileTalk().ReadFile(FHandleIdx, kPiece, piece)) {
          WriteLocalChunk(piece);
          ProgressUpdate();
        }
        // A server that stops answering before the size it gave has not
        // handed over the whole file.
        result = FLocalHandle != nullptr && FFileWritten >= FFileSize;
        if (!CloseLocal(result)) result = false;
      }
    }
  } catch (...) {
    CloseLocal(false);
    CloseServerFileQuietly();
    throw;
  }
  CloseServerFile();
  return result;
}

bool TBinFile::CopyToServer() {
  FFileWritten = 0;
  FFileWrittenPerFile = 0;
  OpenServerFile(1, false);
  if (FHandleIdx <= 0) return false;
  bool result = false;
  try {
    AfterServerOpen();
    if (!FLocalName.isEmpty()) {
      OpenLocalForRead();
      if (FLocalHandle) {
        if (FBackupKoko == 0) FBackupKoko = FFileSize;
        bool refused = false;
        QByteArray piece;
        while (FFileWritten < FBackupKoko && ReadLocalChunk(piece)) {
          // A refused piece ends the upload: it is not a success.
          if (FileTalk().WriteFile(FHandleIdx, piece) != piece.size()) {
            refused = true;
            break;
          }
          FFileWritten += piece.size();
          FFileWrittenPerFile += piece.size();
          ProgressUpdate();
        }
        result = FLocalHandle != nullptr && !refused;
        CloseLocal(false);
      }
    }
  } catch (...) {
    CloseLocal(false);
    CloseServerFileQuietly();
    throw;
  }
  CloseServerFile();
  if (FFileWritten == 0 && !FServerFileName.isEmpty() && dynamic_cast<TMailAttachmentFile*>(this) == nullptr) {
    const QString part = FilePartOf(FServerFileName);
    if (!SafeLocalFileName(QString(), part).isEmpty()) FileTalk().PoistaLiiteTiedosto(part, 0, QString());
    result = false;
  }
  return result;
}

// ---------------------------------------------------------------------------
// Attachments and e-mail attachments

void TAttachmentFile::AfterServerOpen() { FKortti = FileTalk().FileKortti(FHandleIdx); }

void TSelkarAttachmentFile::UpdateKortti() {
  if (FKortti <= 0) return;
  TClientKannat* kannat = FileTalk().Tietokanta();
  TKanta* liitteet = kannat != nullptr ? kannat->FindRekByName(QStringLiteral("liitteet")) : nullptr;
  if (liitteet == nullptr) return;
  // Rounded half away from zero; sizes are never negative.
  const int64_t kb = std::max<int64_t>(1, (FFileSize + 512) / 1024);
  TMuutokset muutokset;
  muutokset.SetKanta(liitteet);
  muutokset.SetKortti(FKortti);
  muutokset.AddMuutosInt(4, static_cast<int32_t>(std::min<int64_t>(kb, INT32_MAX)));
  muutokset.AddMuutosBoolean(1001, false);
  muutokset.Save(false);
}

void TMailAttachmentFile::OpenServerFile(int32_t /*Mode*/, bool TempFile) {
  if (FHandleIdx > 0) CloseServerFile();
  FHandleIdx = FileTalk().OpenFile(FFileName, 1, TempFile, true, 0, QString(), false);
  if (FHandleIdx > 0) {
    FServerFileName = FileTalk().FileName(FHandleIdx);
  } else {
    FHandleIdx = 0;
    FServerFileName.clear();
  }
  FServerFileDir = FolderPartOf(FServerFileName);
}

// ---------------------------------------------------------------------------
// Removable-disk backups

void TBackupFile::CreateLocalFile() {
  if (FKorppu) {
    CloseLocal(false);
    const QString root = DiskRoot();
    if (root.isEmpty()) return;
    QFile index(SafeLocalFileName(root, kIndexName));
    const QByteArray bytes = BuildBackupIndex(FLevyNro + 1, FFileSize, FFileSize - FFileWritten);
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate) || index.write(bytes) != bytes.size()) return;
    index.close();
  }
  TBinFile::CreateLocalFile();
}

QString TBackupFile::GetServerFileName() {
  if (FServerFileName.isEmpty()) OpenServerFile(0, true);
  return FServerFileName;
}

void TBackupFile::OpenLocalForRead() {
  FFileWrittenPerFile = 0;
  if (!FKorppu) {
    TBinFile::OpenLocalForRead();
    return;
  }
  CloseLocal(false);
  const QString root = DiskRoot();
  if (root.isEmpty()) return;
  QFile index(SafeLocalFileName(root, kIndexName));
  if (!index.open(QIODevice::ReadOnly)) {
    Beep();
    FFileSize = FBackupKoko;
    OpenLocalData();
    if (FLocalHandle && FBackupKoko == 0) FFileSize = FLocalHandle->size();
    return;
  }
  int32_t levy = 0;
  int64_t koko = 0;
  int64_t jaljella = 0;
  const bool read = ParseBackupIndex(index.read(kIndexSize), levy, koko, jaljella);
  index.close();
  if (read) FBackupKoko = koko;
  QString text;
  if (read && levy != FLevyNro + 1)
    text = Format(LocText(6027, QStringLiteral("Annoit väärän levyn. Tämä on levy numero %d.")), {levy});
  else if (!read || FBackupKoko - FFileWritten != jaljella)
    text = LocText(6025, QStringLiteral("Varmuuskopion koko ei täsmää"));
  if (text.isEmpty()) {
    FFileSize = FBackupKoko;
    OpenLocalData();
    return;
  }
  if (ShowMessageBox(text, LocText(6026, QStringLiteral("Väärä levy!")), MB_RETRYCANCEL) == IDRETRY) {
    FDiskFolder.clear();
    OpenLocalForRead();
  }
}

bool TBackupFile::ReadLocalChunk(QByteArray& Data) {
  if (TBinFile::ReadLocalChunk(Data)) return true;
  if (!FKorppu || FFileWrittenPerFile <= 0) return false;
  CloseLocal(false);
  ++FLevyNro;
  const int32_t answer =
      ShowMessageBox(Format(LocText(6031, QStringLiteral("Anna levy numero %d asemaan %s.")), {FLevyNro + 1, FAsema}),
                     LocText(6030, QStringLiteral("Anna seuraava levy.")), MB_OKCANCEL);
  if (answer != IDOK) return false;
  FDiskFolder.clear();
  OpenLocalForRead();
  return FLocalHandle != nullptr && TBinFile::ReadLocalChunk(Data);
}
