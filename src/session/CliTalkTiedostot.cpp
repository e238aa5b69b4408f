// Files kept by the registry server: opening a server file by name and
// reading, writing, sizing and closing it through its handle index, and the
// attachment files of record cards.
#include "session/CliTalk.h"
#include "session/CliTalkApu.h"

#include "record/kanta.h"

using clitalkapu::IsErrorReply;

namespace {

// The match is exact and in lower case: an empty reply, an error text or "OK" all count as a
// failure.
bool IsOkReply(const QByteArray& Reply) { return Reply == "ok"; }

}  // namespace

// Returns the handle index that the size, read, write, name, card and close calls take, or 0 when
// the file did not open. The caller keeps the index and gives it to CloseFile when done.
int32_t TClientTalkBase::OpenFile(const QString& Tiedosto, int32_t Mode, bool TempFile, bool EmailAttachment,
                                  int32_t UpdateID, const QString& CustomRBPoistaja, bool Overwrite) {
  const QByteArray reply =
      CommandRequest(QByteArray("OPEN") + PackText16(Tiedosto) + IntToRaw(Mode) + BoolToRawChar(TempFile) +
                         BoolToRawChar(EmailAttachment) + IntToRaw(UpdateID) + PackText16(CustomRBPoistaja) +
                         BoolToRawChar(Overwrite),
                     nullptr, false);
  // "ERROR" read as a number would look like a valid handle.
  if (reply.isEmpty() || IsErrorReply(reply)) return 0;
  return RawToInt(reply);
}

int64_t TClientTalkBase::FileSize(int32_t HandleIdx) {
  const QByteArray reply = CommandRequest(QByteArray("SIZE") + IntToRaw(HandleIdx), nullptr, true);
  // A negative size stops a copy; a failure read as bytes would not.
  if (IsErrorReply(reply)) return -1;
  // Sizes are 64-bit, so a file above 2147483647 bytes still gets its true size.
  return RawToInt64(reply);
}

bool TClientTalkBase::ReadFile(int32_t HandleIdx, int32_t Bytes, QByteArray& Buf) {
  Buf = CommandRequest(QByteArray("READ") + IntToRaw(HandleIdx) + IntToRaw(Bytes), nullptr, true);
  // Buf is replaced on each call, not added to. True means just that it is not empty, so an empty
  // reply is what ends a reading loop.
  return !Buf.isEmpty();
}

int32_t TClientTalkBase::WriteFile(int32_t HandleIdx, const QByteArray& Rivi) {
  // The block has a 16-bit length, so larger content must be written in several calls.
  const QByteArray reply = CommandRequest(QByteArray("WRIT") + IntToRaw(HandleIdx) + PackLen16(Rivi), nullptr, true);
  if (IsErrorReply(reply)) return 0;
  // This is the length that was sent, not a count from the server. An empty Rivi therefore gives
  // 0, the same as a failure.
  return static_cast<int32_t>(Rivi.size());
}

bool TClientTalkBase::CloseFile(int32_t HandleIdx) {
  return IsOkReply(CommandRequest(QByteArray("CLSF") + IntToRaw(HandleIdx), nullptr, true));
}

QString TClientTalkBase::FileName(int32_t HandleIdx) {
  const QByteArray reply = CommandRequest(QByteArray("NAME") + IntToRaw(HandleIdx), nullptr, true);
  // Never a file called "ERROR": callers delete files by this name.
  if (IsErrorReply(reply)) return QString();
  return RawToStr(reply);
}

int32_t TClientTalkBase::FileKortti(int32_t HandleIdx) {
  const QByteArray reply = CommandRequest(QByteArray("FKOR") + IntToRaw(HandleIdx), nullptr, true);
  // Card 0 stands for no card as well as for a failed query.
  if (reply.isEmpty() || IsErrorReply(reply)) return 0;
  return RawToInt(reply);
}

bool TClientTalkBase::DeleteTempFile(const QString& Rivi) {
  return IsOkReply(CommandRequest(QByteArray("DELT") + PackText16(Rivi), nullptr, true));
}

QByteArray TClientTalkBase::HaeLiiteTiedostot(const QString& KantaNimi, int32_t Kortti) {
  return CommandRequest(QByteArray("DOCS") + PackText16(KantaNimi) + IntToRaw(Kortti), nullptr, true);
}

bool TClientTalkBase::PoistaLiiteTiedosto(const QString& Tiedosto, int32_t CustomRBPoistajanKoulu,
                                          const QString& CustomRBPoistaja) {
  return IsOkReply(CommandRequest(QByteArray("DOCP") + PackText16(Tiedosto) + IntToRaw(CustomRBPoistajanKoulu) +
                                      PackText16(CustomRBPoistaja),
                                  nullptr, false));
}

bool TClientTalkBase::NimeaLiiteTiedosto(const QString& TiedostoNimi, int32_t KorttiNro) {
  return IsOkReply(
      CommandRequest(QByteArray("DOCR") + PackText16(TiedostoNimi) + IntToRaw(KorttiNro), nullptr, false));
}

TAttachmentServerStatus TClientTalkBase::GetSalliLiitteet() {
  // Values other than 1 and 2 leave attachments off, so an odd answer never opens them. The text
  // "ERROR" read as a small integer is 21061 or 17746 by byte order, which also ends up in the
  // default.
  switch (RawToSmallInt(CommandRequest(QByteArray("DOCO"), nullptr, true))) {
    case 1:
      return assRead;
    case 2:
      return assReadWrite;
    default:
      return assDisabled;
  }
}

// One "ok" answers for the whole block of cards; it does not tell which of them it concerns.
bool TClientTalkBase::GetRekKortilleLiitteita(const QString& Kanta, const QByteArray& Kortit) {
  return IsOkReply(CommandRequest(QByteArray("DOCE") + PackText16(Kanta) + PackLen16(Kortit), nullptr, true));
}

QByteArray TClientTalkBase::CopyAttachments(TKanta* Kanta, int32_t SourceID, const TIntegerArray& TargetIDArray) {
  // Stops before anything is sent, as the register's name is needed for the command.
  if (Kanta == nullptr) throw ECliTalkException(QStringLiteral("CopyAttachments: no register"));
  QByteArray targets;
  // Each id takes four bytes, so three targets make 12. The count is widened before the
  // multiplication to keep a long list from overflowing.
  targets.reserve(static_cast<qsizetype>(TargetIDArray.size()) * 4);
  for (int32_t id : TargetIDArray) targets += IntToRaw(id);
  return CommandRequest(QByteArray("CPAT") + PackText16(Kanta->Nimi()) + IntToRaw(SourceID) + PackLen32(targets),
                        nullptr, false);
}
