/*
 * Each mirror keeps a sorted list of server files, the schools loaded from them and a queue of
 * pushed change messages. The manager requests the file list over the connection, hands its
 * records to the mirrors and lets them open the files, whose replies the mirror's importer turns
 * into schools. Pushed messages come in through HandleMessage, which queues changes or updates the
 * lists, and ImportServerChanges applies the queue later. Lookup threads borrow a mirror with
 * Acquire and must give it back with Release. A mirror's entries are guarded by its own
 * FKoulutLock, its queue by FChangeLock and the manager's mirror lists by FLock.
 */
#include "vakri/server/VakriKoulutManager.h"

#include <QStringList>
#include <QStringLiteral>
#include <cmath>
#include <exception>
#include <utility>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "session/VuzirHook.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriHotMessageUtils.h"
#include "vakri/server/VakriLog.h"
#include "vakri/model/VakriUser.h"

namespace vakrikoulutmanager {

// The lists store untyped pointers and this cast is unchecked, so nothing but
// TVakriClientTalkKoulu may be put into them.
TVakriClientTalkKoulu* Entry(void* Item) { return static_cast<TVakriClientTalkKoulu*>(Item); }

TVakriClientTalkKoulu* Entry(const TSafeTList* Lista, int Index) { return Entry(Lista->Items(Index)); }

// Description, then the version's creation time (older first), then the
// file name.
int32_t CompareEntries(void* Item1, void* Item2) {
  const TVakriClientTalkKoulu* a = Entry(Item1);
  const TVakriClientTalkKoulu* b = Entry(Item2);
  int32_t c = CompareStrOrdinal(a->Kuvaus(), b->Kuvaus());
  if (c != 0) return c;
  if (a->Version().CreatedAt < b->Version().CreatedAt) return -1;
  if (a->Version().CreatedAt > b->Version().CreatedAt) return 1;
  return CompareStrOrdinal(a->Filename(), b->Filename());
}

// The list holds bare pointers: taking an entry out does not free it here, so the code that drops
// an entry deletes it as well.
std::unique_ptr<TSafeTList> NewEntryList() {
  auto lista = std::make_unique<TSafeTList>();
  lista->SetOnSortCompare(&CompareEntries);
  return lista;
}

// A field that runs past the end of Buf reads as 0 or empty.
QString InfoText(const QByteArray& Buf, int& Pos) {
  // Pos counts from 1 and the length field fills bytes Pos and Pos + 1. In a 10-byte buffer a
  // length can still start at 9 but not at 10. Moving Pos past the end makes the fields that
  // follow read as missing too.
  if (Pos + 1 > Buf.size()) {
    Pos = Buf.size() + 1;
    return QString();
  }
  const int32_t pituus = RawPosToSmallInt(Buf, Pos);
  // With 10 bytes and Pos 5, a length of 4 ends exactly at byte 10 and fits, while 5 would need
  // byte 11. A negative length counts as cut.
  if (pituus < 0 || Pos + 1 + pituus > Buf.size()) {
    Pos = Buf.size() + 1;
    return QString();
  }
  return UnpackText16(Buf, Pos);
}

// A 16-bit-length field of the file list; a cut one raises.
QByteArray ListaKentta(const QByteArray& Data, int& Pos) {
  // The bounds are those of InfoText, but here a cut field throws: the next field could not be
  // located, and HaeSallitutKoulutMetadata then discards the list as a whole.
  if (Pos + 1 > Data.size()) throw ERangeError(QStringLiteral("File list cut at %1").arg(Pos));
  const int32_t pituus = RawPosToSmallInt(Data, Pos);
  if (pituus < 0 || Pos + 1 + pituus > Data.size()) throw ERangeError(QStringLiteral("File list cut at %1").arg(Pos));
  return UnpackLen16(Data, Pos);
}

// Pos moves on by three even when bytes are missing, which keeps it past the end for the fields
// behind. Fewer than three bytes give date 0.
TDateTime InfoPvm(const QByteArray& Buf, int& Pos) {
  const QByteArray raw = Buf.mid(Pos - 1, 3);
  Pos += 3;
  return raw.size() < 3 ? 0 : PvmRawToDate(raw, true);
}

}  // namespace vakrikoulutmanager


// ---------------------------------------------------------------------------
// TVakriClientTalk: the connection ends before a subclass's members go.

void TVakriClientTalk::EndConnection() {
  // Both manager destructors call this. The second call finds FSocket already empty, so no
  // connection is freed twice.
  Disconnect();
  std::unique_ptr<TVakriConnectionBase> connection;
  {
    TLockHold hold(FConnectionLock, QStringLiteral("EndConnection"));
    connection = std::move(FSocket);
  }
  // Its threads stop here, outside the lock they may be waiting for.
  connection.reset();
}

// ---------------------------------------------------------------------------
// TVakriClientTalkKoulu

TVakriClientTalkKoulu::TVakriClientTalkKoulu(const TVakriClientKouluMetadata& Metadata) { Init(Metadata); }

// Defined here because the header only forward-declares TVakriKoulu, and the unique_ptr needs the
// complete type to free it.
TVakriClientTalkKoulu::~TVakriClientTalkKoulu() = default;

// Also run on entries already in a list, to refresh them. FKoulu and FKouluId are left alone, so a
// loaded school survives a refresh.
void TVakriClientTalkKoulu::Init(const TVakriClientKouluMetadata& Metadata) {
  FFilename = Metadata.Filename;
  FCaption = Metadata.Caption;
  const QByteArray& buf = Metadata.InfoBuf;
  // ConnectToFile passes no buffer, and such an entry keeps the default flags, texts and dates.
  if (!buf.isEmpty()) {
    // The first four bytes are character flags, and a missing one gives false. The fourth is
    // inverted: "1101" sets the first two flags and leaves FJulkMuut and FUlkopuolinen false,
    // while "1010" sets FJulkVakri, FJulkMuut and FUlkopuolinen.
    FJulkVakri = buf.size() >= 1 && buf[0] == '1';
    FJulkHoplo = buf.size() >= 2 && buf[1] == '1';
    FJulkMuut = buf.size() >= 3 && buf[2] == '1';
    FUlkopuolinen = buf.size() >= 4 && buf[3] == '0';
    if (buf.size() >= 4) {
      // Positions count from 1, so 5 is the first byte after the four flags. The fields must be
      // read in exactly this order, as each one moves pos to the next.
      int pos = 5;
      FKuvaus = vakrikoulutmanager::InfoText(buf, pos);
      // The number needs bytes pos and pos + 1. The step of 2 is taken in either case, so after a
      // cut the dates and the last text also come out empty.
      Asiakasnumero = pos + 1 <= buf.size() ? static_cast<int16_t>(RawPosToSmallInt(buf, pos)) : int16_t{0};
      pos += 2;
      FEkaPaiva = vakrikoulutmanager::InfoPvm(buf, pos);
      FVikaPaiva = vakrikoulutmanager::InfoPvm(buf, pos);
      FLisatiedot = vakrikoulutmanager::InfoText(buf, pos);
    }
  }
  FVersion = Metadata.Version;
}

void TVakriClientTalkKoulu::SetKoulu(TVakriKoulu* Value) {
  // Resetting a unique_ptr to the pointer it already holds would free the school and leave the
  // entry pointing at it, hence the comparison.
  if (FKoulu.get() != Value) FKoulu.reset(Value);
  // Id 0 marks an entry without a school; DisconnectFile relies on it.
  FKouluId = Value ? Value->KouluId() : 0;
}

// The caller must free the school or hand it to another owner. FKouluId keeps its old value.
TVakriKoulu* TVakriClientTalkKoulu::ExtractKoulu() { return FKoulu.release(); }

// ---------------------------------------------------------------------------
// TVakriClientKoulut

TVakriClientKoulut::TVakriClientKoulut(TVakriKoulutManagerBase* Manager)
    : FManager(Manager),
      FVakriKanta(std::make_unique<TVakriKanta>()),
      FCliImporter(std::make_unique<TVakriClientTalkImport>(FVakriKanta.get())),
      FCliTalkKoulut(vakrikoulutmanager::NewEntryList()) {}

// The importer was built on the database and goes first. ClearKoulut must run while the database
// still exists, since it takes the schools out of it, and it also frees the entries, which the
// list would not do.
TVakriClientKoulut::~TVakriClientKoulut() {
  FCliImporter.reset();
  ClearKoulut(nullptr);
}

// The timer starts only when the lock reports lsLocked, so a nested level does not restart the
// timing of the outer one.
TLockState TVakriClientKoulut::Lock(const QString& Info) {
  const TLockState tila = FHoploLock.Lock(Info);
  if (tila == TLockState::lsLocked)
    FHoploLockTimer = TLog::Verbose(QStringLiteral("TVakriClientTalk.Lock"), QStringLiteral("Acquire Vakri lock: ") + Info);
  return tila;
}

TLockState TVakriClientKoulut::UnLock() {
  // Copied before unlocking: once the lock is free, the next holder may overwrite FHoploLockTimer.
  const TLogTimer timer = FHoploLockTimer;
  const TLockState tila = FHoploLock.UnLock();
  if (tila == TLockState::lsUnlocked) TLog::EndVerbose(timer);
  return tila;
}

// A file already listed is refreshed in place and keeps its loaded school; only a new file goes
// through the rights test.
void TVakriClientKoulut::AddSchool(const TVakriClientKouluMetadata& Metadata, bool OhitaOikeudet) {
  TLockHold hold(FKoulutLock, QStringLiteral("AddSchool"));
  if (TVakriClientTalkKoulu* vanha = FindKouluByFilename(Metadata.Filename)) {
    vanha->Init(Metadata);
    // A new description or version moves it: the list stays in order.
    FCliTalkKoulut->Remove(vanha);
    FCliTalkKoulut->SortAdd(vanha);
    return;
  }
  auto uusi = std::make_unique<TVakriClientTalkKoulu>(Metadata);
  const TVakriUser* user = VakriUser();
  // A file that is not public needs a user, plus either OhitaOikeudet or one of the two rights.
  // Without a user it is left out even when OhitaOikeudet is set. The unique_ptr frees the
  // rejected entry.
  if (!uusi->Julkinen() && !(user && (OhitaOikeudet || user->Sallittu(1) || user->Sallittu(2)))) return;
  // Ownership passes to the list only if it took the entry. On a negative result the unique_ptr
  // still holds the entry and frees it.
  if (FCliTalkKoulut->SortAddUnique(uusi.get()) >= 0) uusi.release();
}

// Works in three stages: check that the file is listed, fetch and import it without holding
// FKoulutLock, then lock again to attach the school to its entry. The list may change between the
// stages, so no entry pointer is carried across.
TVakriKoulu* TVakriClientKoulut::AvaaKoulu(const QString& Filename, bool Login) {
  {
    TLockHold hold(FKoulutLock, QStringLiteral("AvaaKoulu"));
    if (!FindKouluByFilename(Filename)) return nullptr;
  }
  // Sent without FKoulutLock, because the connection's thread takes that lock when it handles
  // pushed messages and disconnects, and would otherwise wait for the whole request.
  const QByteArray vastaus = FManager->KouluRequest(
      0, QByteArray("EXPO") + PackText16(Filename) + PackLen16(QByteArray(1, BoolToRawChar(Login))));
  // A good reply is '1', a four-byte school id at positions 2 to 5, then the file data. Five bytes
  // is thus the shortest reply whose id can be read.
  if (!vastaus.startsWith('1') || vastaus.size() < 5) return nullptr;
  const uint32_t kouluId = RawPosToCardinal(vastaus, 2);
  TVakriKoulu* koulu = FindKouluById(kouluId);
  // A login replaces a school that is already loaded with the fresh data. Without Login the loaded
  // school is reused and the data in the reply is ignored.
  if (Login && koulu) {
    {
      TLockHold hold(FKoulutLock, QStringLiteral("AvaaKoulu"));
      // The entry owns its school through a unique_ptr. It must let go before the delete below, or
      // the school would be freed a second time with the entry.
      for (int i = 0; i < FCliTalkKoulut->Count(); ++i)
        if (vakrikoulutmanager::Entry(FCliTalkKoulut.get(), i)->Koulu() == koulu) vakrikoulutmanager::Entry(FCliTalkKoulut.get(), i)->ExtractKoulu();
    }
    // The school leaves the database before it is freed, so that FindKouluById cannot return a
    // dead pointer.
    FVakriKanta->RemoveKoulu(koulu);
    delete koulu;
    koulu = nullptr;
  }
  if (!koulu) {
    TVakriImportKouluProps props;
    props.KouluId = kouluId;
    props.FileName = Filename;
    // mid counts from 0, so 5 skips the status byte and the four id bytes.
    props.FileData = vastaus.mid(5);
    try {
      koulu = FCliImporter->ImportKoulu(props);
    } catch (const std::exception& e) {
      // The file stays listed after a failed import. As long as its entry has no school, the next
      // AvaaUudetKoulut tries it again.
      TVakriLog::Error(QStringLiteral("TVakriClientKoulut.AvaaKoulu"), e, Filename);
      return nullptr;
    }
    FVakriKanta->AddKoulu(koulu);
  }
  TLockHold hold(FKoulutLock, QStringLiteral("AvaaKoulu"));
  // Looked up afresh, as the entry seen at the start may have been dropped while the lock was
  // free.
  TVakriClientTalkKoulu* entry = FindKouluByFilename(Filename);
  if (!entry) return koulu;  // unplugged meanwhile: the database keeps it
  // A school that another entry owns stays with that entry.
  for (int i = 0; i < FCliTalkKoulut->Count(); ++i) {
    TVakriClientTalkKoulu* e = vakrikoulutmanager::Entry(FCliTalkKoulut.get(), i);
    // Two entries owning one school would free it twice, so this entry stays without one and the
    // caller still gets the school.
    if (e != entry && e->Koulu() == koulu) return koulu;
  }
  entry->SetKoulu(koulu);
  return koulu;
}

// The caller must hold FKoulutLock. The callback and the removal from the database come first
// because both need the school alive, and deleting the entry frees it.
void TVakriClientKoulut::DropEntry(int Index) {
  TVakriClientTalkKoulu* entry = vakrikoulutmanager::Entry(FCliTalkKoulut.get(), Index);
  if (TVakriKoulu* koulu = entry->Koulu()) {
    if (FManager && FManager->OnForgetKoulu) FManager->OnForgetKoulu(koulu);
    FVakriKanta->RemoveKoulu(koulu);
  }
  FCliTalkKoulut->Delete(Index);
  delete entry;
}

// Gathers the names under the lock and opens the files after releasing it, since AvaaKoulu makes
// server requests. It is also the place where schools that DisconnectFile marked asUnplugged are
// finally dropped.
void TVakriClientKoulut::AvaaUudetKoulut() {
  if (!FManager->Connected()) return;
  QStringList nimet;
  {
    TLockHold hold(FKoulutLock, QStringLiteral("AvaaUudetKoulut"));
    // Runs backwards because DropEntry removes the item at i; going forwards would skip the one
    // that moves into its place.
    for (int i = FCliTalkKoulut->Count() - 1; i >= 0; --i) {
      TVakriClientTalkKoulu* entry = vakrikoulutmanager::Entry(FCliTalkKoulut.get(), i);
      if (!entry->Koulu())
        nimet << entry->Filename();
      else if (entry->Koulu()->ActiveStatus() == asUnplugged)
        DropEntry(i);
    }
  }
  if (nimet.isEmpty()) return;
  VuzirShowForm();
  try {
    for (int i = 0; i < nimet.size(); ++i) {
      // Progress counts the file about to be opened: three files show 33, 67 and 100. The factor
      // 100.0 keeps the division from being cut to an integer.
      VuzirSetProsentti(static_cast<int32_t>(std::lround((i + 1) * 100.0 / nimet.size())));
      // A nullptr result is ignored, so one refused file does not stop the others.
      AvaaKoulu(nimet[i], false);
    }
  } catch (...) {
    // An exception must not leave the progress form on screen.
    VuzirHideForm();
    throw;
  }
  VuzirHideForm();
}

// Drops the entries, opened or not, except the one that holds Keep. With nullptr the list ends up
// empty.
void TVakriClientKoulut::ClearKoulut(TVakriKoulu* Keep) {
  TLockHold hold(FKoulutLock, QStringLiteral("ClearKoulut"));
  for (int i = FCliTalkKoulut->Count() - 1; i >= 0; --i) {
    TVakriClientTalkKoulu* entry = vakrikoulutmanager::Entry(FCliTalkKoulut.get(), i);
    // Keep is tested first because a null Keep would otherwise match, and so preserve, the entries
    // that have no school.
    if (Keep && entry->Koulu() == Keep) continue;
    // Must come before the delete below, which frees the school together with its entry.
    if (entry->Koulu()) FVakriKanta->RemoveKoulu(entry->Koulu());
    FCliTalkKoulut->Delete(i);
    delete entry;
  }
}

void TVakriClientKoulut::ConnectToFile(const QString& Filename, const QString& Caption,
                                       const TVakriFileVersion& Version) {
  TLog::Verbose(QStringLiteral("TVakriClientTalk.ConnectToFile"),
                Format(QStringLiteral("Connect to file: %s, params: %s"), {Filename, Caption}));
  TLockHold hold(FKoulutLock, QStringLiteral("ConnectToFile"));
  // A listed file is left exactly as it is; unlike AddSchool, this does not refresh its caption or
  // version.
  if (FindKouluByFilename(Filename)) return;
  TVakriClientKouluMetadata md;
  md.Filename = Filename;
  md.Caption = Caption;
  md.Version = Version;
  // No information buffer is given, so the description is empty and the entry sorts by creation
  // time and file name among others without one.
  auto uusi = std::make_unique<TVakriClientTalkKoulu>(md);
  if (FCliTalkKoulut->SortAddUnique(uusi.get()) >= 0) uusi.release();
}

// With no active school the entry is dropped at once. Otherwise the school is only marked, so that
// pointers to it stay valid until AvaaUudetKoulut drops it.
uint8_t TVakriClientKoulut::DisconnectFile(const QString& Filename, TVakriKoulu* Active) {
  TLog::Verbose(QStringLiteral("TVakriClientTalk.DisconnectFile"), QStringLiteral("Unplug file: ") + Filename);
  TLockHold hold(FKoulutLock, QStringLiteral("DisconnectFile"));
  if (!Active) {
    RemoveFile(Filename);
    return 0;
  }
  TVakriClientTalkKoulu* entry = FindKouluByFilename(Filename);
  // Id 0 means that no school was ever attached, so there is nothing to mark or report.
  if (!entry || entry->KouluId() == 0) return 0;
  TVakriKoulu* koulu = FindKouluById(entry->KouluId());
  if (!koulu) return 0;
  koulu->SetActiveStatus(asUnplugged);
  // HandleMessage casts this number straight to TVakriHotMessageType, so 1 and 2 must stay in step
  // with that enumeration.
  return koulu == Active ? 1 : 2;
}

void TVakriClientKoulut::RemoveFile(const QString& Filename) {
  // DropEntry changes the list and frees entries without locking for itself, so the check stops a
  // caller that forgot the lock.
  if (!FKoulutLock.Lukossa()) throw EAssertionFailed(QStringLiteral("RemoveFile without Koulutlock"));
  for (int i = FCliTalkKoulut->Count() - 1; i >= 0; --i)
    if (vakrikoulutmanager::Entry(FCliTalkKoulut.get(), i)->Filename() == Filename) DropEntry(i);
}

// The schools stay loaded and in the lists; only their status changes.
void TVakriClientKoulut::Disconnected() {
  TLockHold hold(FKoulutLock, QStringLiteral("Disconnected"));
  for (int i = 0; i < FCliTalkKoulut->Count(); ++i)
    if (TVakriKoulu* koulu = vakrikoulutmanager::Entry(FCliTalkKoulut.get(), i)->Koulu()) koulu->SetActiveStatus(asDisconnected);
}

// Compares names exactly, case included. Call it with FKoulutLock held and use the result only
// while holding it, since another thread may free the entry afterwards.
TVakriClientTalkKoulu* TVakriClientKoulut::FindKouluByFilename(const QString& Filename) const {
  for (int i = 0; i < FCliTalkKoulut->Count(); ++i)
    if (vakrikoulutmanager::Entry(FCliTalkKoulut.get(), i)->Filename() == Filename) return vakrikoulutmanager::Entry(FCliTalkKoulut.get(), i);
  return nullptr;
}

// Asks the database and not the entry list, so it also finds a school that no entry holds, such as
// one whose file was unplugged while AvaaKoulu was loading it.
TVakriKoulu* TVakriClientKoulut::FindKouluById(uint32_t KouluId) const { return FVakriKanta->FindKouluId(KouluId); }

// The result mixes entries owned by this mirror with entries made just for the list, which is why
// the caller must not free it directly. When the server offers no files the list is empty, not
// nullptr.
TSafeTList* TVakriClientKoulut::HaeSallitutKoulutLista(TVakriKoulu* HaeKoulu, bool OhitaOikeudet) {
  std::unique_ptr<TSafeTList> lista = vakrikoulutmanager::NewEntryList();
  try {
    // The request runs before FKoulutLock is taken, so the lock is not held while the server
    // answers.
    const TVakriClientKouluMetadataArray md = FManager->HaeSallitutKoulutMetadata(HaeKoulu, OhitaOikeudet);
    if (!md.empty()) {
      TLockHold hold(FKoulutLock, QStringLiteral("HaeSallitutKoulutLista"));
      for (const TVakriClientKouluMetadata& m : md) {
        if (TVakriClientTalkKoulu* oma = FindKouluByFilename(m.Filename)) {
          oma->Init(m);
          lista->SortAdd(oma);
        } else {
          auto uusi = std::make_unique<TVakriClientTalkKoulu>(m);
          // Released only after the add has succeeded; if the add throws, the unique_ptr still
          // frees the entry.
          lista->SortAdd(uusi.get());
          uusi.release();
        }
      }
    }
  } catch (const std::exception& e) {
    // Leaving the try block has already let go of FKoulutLock, and this call takes it again. It
    // frees the temporary entries as well as the list.
    ReleaseKoulutLista(lista.release());
    TVakriLog::Error(QStringLiteral("TVakriClientKoulut.HaeSallitutKoulutLista"), e, HaeKoulu);
    return nullptr;
  }
  return lista.release();
}

void TVakriClientKoulut::ReleaseKoulutLista(TSafeTList* CliKoulut) {
  if (!CliKoulut) return;
  {
    TLockHold hold(FKoulutLock, QStringLiteral("ReleaseKoulutLista"));
    // Presence in the mirror's own list decides ownership: an entry found there stays alive,
    // another one was made for this list and is freed.
    for (int i = CliKoulut->Count() - 1; i >= 0; --i)
      if (FCliTalkKoulut->IndexOf(CliKoulut->Items(i)) < 0) delete vakrikoulutmanager::Entry(CliKoulut, i);
  }
  delete CliKoulut;
}

// Decides on the connection's thread whether a message is worth queueing. The active school's
// messages are queued without looking at their records.
void TVakriClientKoulut::AddChangeMessage(bool OmaKoulu, const QByteArray& Data) {
  bool jonoon = OmaKoulu;
  // Another school's message counts only when a record is more than a
  // minor change.
  for (qsizetype pos = 7; !jonoon && pos + 4 <= Data.size();) {
    // Records follow a 7-byte head, each a four-byte length and a body. pos counts from 0 and the
    // reader from 1, hence the + 1. With a first length of 5, the length is read at position 8,
    // the body covers offsets 11 to 15 and the next record starts at 16.
    const int32_t pituus = RawPosToInt(Data, static_cast<int>(pos) + 1);
    pos += 4;
    // A length that does not fit ends the scan; if no earlier record counted, the message is not
    // queued.
    if (pituus < 0 || pos + pituus > Data.size()) break;
    // The first byte of the body tells the kind, 'N' being a minor change. An empty record has no
    // such byte and is passed over.
    if (pituus > 0 && Data[pos] != 'N') jonoon = true;
    pos += pituus;
  }
  if (!jonoon) return;
  TLockHold hold(FChangeLock, QStringLiteral("AddChangeMessage"));
  FServerChangeMessages.push_back(Data);
}

int32_t TVakriClientKoulut::GetChangeMsgCount() {
  TLockHold hold(FChangeLock, QStringLiteral("GetChangeMsgCount"));
  return static_cast<int32_t>(FServerChangeMessages.size());
}

// The queue lock is held from the first import until the queue is cleared, so a message arriving
// meanwhile waits and is kept for the next run instead of being cleared unread.
void TVakriClientKoulut::ImportServerChanges() {
  const QString konteksti = QStringLiteral("TVakriClientKoulut.ImportServerChanges");
  const TLogTimer ajastin = TLog::Timing(konteksti, QString());
  {
    TLockHold hold(FChangeLock, QStringLiteral("ImportServerChanges"));
    for (const QByteArray& viesti : FServerChangeMessages) {
      // Three code bytes and the four-byte school id must be present before the id can be read.
      if (viesti.size() < 7) continue;
      try {
        // Position 4 counts from 1 and is the id behind the code; mid(7) counts from 0 and gives
        // the records behind the id.
        FCliImporter->ImportMuutoksia(RawPosToCardinal(viesti, 4), viesti.mid(7));
      } catch (const std::exception&) {
        // One broken message must not keep the rest from the model.
        FCliImporter->ImportErrors()->Add(ExceptionMessage(std::current_exception()));
      }
    }
    TSafeStringList* virheet = FCliImporter->ImportErrors();
    for (int i = 0; i < virheet->Count(); ++i) TLog::Warning(konteksti, virheet->Strings(i));
    // Emptied after logging so that the next run does not report the same errors again.
    virheet->Clear();
    FServerChangeMessages.clear();
  }
  // Called after FChangeLock is released: opening files means server requests, and the
  // connection's thread needs that lock to queue messages.
  AvaaUudetKoulut();
  TLog::EndTiming(ajastin);
}

uint32_t TVakriClientKoulut::GetGlobalChangeCount() const {
  return FCliImporter ? FCliImporter->GlobalChangeCount() : 0;
}

// Kohde and its school must not be null; the callers test both. Matches are appended to
// ToisenResurssit, and what it already holds is kept.
void TVakriClientKoulut::CollectToisenResurssit(TVakriBaseClass* Kohde, TToistenKoulujenResurssit& ToisenResurssit,
                                                const TPvmArray& Paivat,
                                                const std::function<bool(TVakriKoulu*)>& Kelpaa) {
  TVakriKoulu* oma = Kohde->Koulu();
  TResTunnisteet tunnisteet;
  Kohde->FindTunnisteet(tunnisteet);
  TLockHold hold(FKoulutLock, QStringLiteral("FindResurssinKoulut"));
  for (int i = 0; i < FCliTalkKoulut->Count(); ++i) {
    TVakriKoulu* toinen = vakrikoulutmanager::Entry(FCliTalkKoulut.get(), i)->Koulu();
    // The null test must stay first, as Kelpaa and the version test both use the school.
    if (!toinen || toinen == oma || !Kelpaa(toinen) || !oma->Version().Visible(toinen->Version())) continue;
    // Only the first and last day are compared, so Paivat must be in ascending order. For days 10
    // to 14, a school ending on 9 is left out and one starting on 14 is taken. Without days the
    // schools' own periods decide.
    const bool samaan = Paivat.empty() ? toinen->SamaanAikaan(oma)
                                       : !(toinen->VikaPaiva() < Paivat.front()) && !(toinen->EkaPaiva() > Paivat.back());
    if (!samaan) continue;
    for (const QString& tunniste : tunnisteet) {
      TResurssi* r = toinen->FindResurssi(tunniste, 0);
      if (!r) continue;
      TToisenKoulunResurssit* kohta = nullptr;
      // The vector may hold results of earlier targets or identifiers, so the school's existing
      // group is searched for first; this keeps one group per school.
      for (const auto& t : ToisenResurssit)
        if (t->Koulu == toinen) kohta = t.get();
      if (!kohta) {
        ToisenResurssit.push_back(std::make_unique<TToisenKoulunResurssit>());
        kohta = ToisenResurssit.back().get();
        kohta->Koulu = toinen;
      }
      kohta->Resurssit->Add(VakriItem(r));
    }
  }
}

void TVakriClientKoulut::FindResurssinKoulut(TVakriBaseClass* Kohde, TToistenKoulujenResurssit& ToisenResurssit,
                                             const TPvmArray& Paivat) {
  // Both sides must be public to all schools: the target's own school here, the other one in the
  // predicate below. A target that fails a test adds nothing and raises no error.
  if (!Kohde || !Kohde->Koulu() || !Kohde->Koulu()->JulkinenKaikkiKoulut()) return;
  if (!dynamic_cast<TResurssi*>(Kohde) && !dynamic_cast<TRyhma*>(Kohde) && !dynamic_cast<TPalkki*>(Kohde)) return;
  // An object whose identification is weak could match the wrong resource elsewhere, so it is not
  // looked up. Types outside TCustomResurssi have no such test.
  if (auto* r = dynamic_cast<TCustomResurssi*>(Kohde); r && r->WeakTunnistus()) return;
  CollectToisenResurssit(Kohde, ToisenResurssit, Paivat,
                         [](TVakriKoulu* Toinen) { return Toinen->JulkinenKaikkiKoulut(); });
}

void TVakriClientKoulut::FindResurssienKoulut(TSafeTList* Kohteet, TToistenKoulujenResurssit& ToisenResurssit,
                                              const TPvmArray& Paivat) {
  if (!Kohteet) return;
  // The targets share one result vector, so their matches in the same school end up in one group.
  for (int i = 0; i < Kohteet->Count(); ++i) FindResurssinKoulut(VakriOlio(Kohteet->Items(i)), ToisenResurssit, Paivat);
}

void TVakriClientKoulut::FindResurssinKoulutHoplossa(TVakriBaseClass* Kohde,
                                                     TToistenKoulujenResurssit& ToisenResurssit,
                                                     THoploCheckSallittu SalliHoplossa, const TPvmArray& Paivat) {
  if (!Kohde || !Kohde->Koulu()) return;
  const bool eiKaikki = SalliHoplossa.Contains(SalliEiJulkinenKaikkiKoulut);
  const bool eiHoplo = SalliHoplossa.Contains(SalliEiJulkinenHoplossa);
  TVakriKoulu* oma = Kohde->Koulu();
  // SalliEiJulkinenKaikkiKoulut eases the demand on the own school too, but
  // SalliEiJulkinenHoplossa does not: the own school must be JulkinenHoplo whatever the options
  // say.
  if (!oma->JulkinenHoplo() || !(oma->JulkinenKaikkiKoulut() || eiKaikki)) return;
  if (!dynamic_cast<TResurssi*>(Kohde) && !dynamic_cast<TLuokka*>(Kohde)) return;
  if (auto* r = dynamic_cast<TCustomResurssi*>(Kohde); r && r->WeakTunnistus()) return;
  CollectToisenResurssit(Kohde, ToisenResurssit, Paivat, [eiKaikki, eiHoplo](TVakriKoulu* Toinen) {
    // Each option lifts one demand. With only SalliEiJulkinenHoplossa set, the other school must
    // still be JulkinenKaikkiKoulut but need not be JulkinenHoplo.
    return (Toinen->JulkinenKaikkiKoulut() || eiKaikki) && (Toinen->JulkinenHoplo() || eiHoplo);
  });
}

void TVakriClientKoulut::FindResurssienKoulutHoplossa(TSafeTList* Kohteet, TToistenKoulujenResurssit& ToisenResurssit,
                                                      THoploCheckSallittu SalliHoplossa, const TPvmArray& Paivat) {
  if (!Kohteet) return;
  for (int i = 0; i < Kohteet->Count(); ++i)
    FindResurssinKoulutHoplossa(VakriOlio(Kohteet->Items(i)), ToisenResurssit, SalliHoplossa, Paivat);
}

// ---------------------------------------------------------------------------
// TVakriKoulutManagerBase

TVakriKoulutManagerBase::TVakriKoulutManagerBase() { IncreaseMirrorCount(1); }

TVakriKoulutManagerBase::~TVakriKoulutManagerBase() {
  // The connection's thread reaches the mirrors until the connection is gone.
  EndConnection();
  // The idle list only borrows its pointers from FMirrors, so it is emptied before the mirrors are
  // freed.
  FIdleMirrors.clear();
  FMirrors.clear();
}

// The thread id is set when a mirror leaves the idle list and returns to 0 in Release, both under
// FLock.
TVakriClientKoulut* TVakriKoulutManagerBase::GetMine(TThreadID ThreadId) {
  TLockHold hold(FLock, QStringLiteral("GetMine"));
  for (const auto& m : FMirrors)
    if (m->ThreadId() == ThreadId) return m.get();
  return nullptr;
}

TVakriClientKoulut* TVakriKoulutManagerBase::Acquire(const QString& Info) {
  const TThreadID oma = CurrentThreadId();
  // A thread that already has a mirror only adds a lock level. Waiting for another could block it
  // forever when it holds the last one. Each Acquire therefore needs its own Release.
  if (TVakriClientKoulut* mine = GetMine(oma)) {
    mine->Lock(Info);
    return mine;
  }
  const QString konteksti = QStringLiteral("TVakriKoulutManagerBase.Acquire");
  const TLogTimer ajastin = TLog::Timing(konteksti, QStringLiteral("Acquiring Vakri mirror"));
  int32_t yritykset = 0;
  for (;;) {
    TVakriClientKoulut* m = nullptr;
    {
      TLockHold hold(FLock, QStringLiteral("Acquire"));
      if (!FIdleMirrors.empty()) {
        // Taken from the front while Release appends at the back, so the mirrors are used in turn.
        // The thread id is set under the same lock so that GetMine sees a consistent state.
        m = FIdleMirrors.front();
        FIdleMirrors.erase(FIdleMirrors.begin());
        m->SetThreadId(oma);
      }
    }
    if (m) {
      // Out of the idle list the mirror is this thread's alone: its lock is
      // free and taken outside the list's (the lock order: a mirror's lock,
      // then the list's, never the other way).
      m->Lock(Info);
      TLog::EndTiming(ajastin);
      if (yritykset > 0) TLog::Info(konteksti, Format(QStringLiteral("Got mirror after %d attempts"), {yritykset}));
      return m;
    }
    // Polls about once a millisecond with no time limit; FLock is free during the sleep, so
    // Release can get in.
    Sleep(1);
    ++yritykset;
  }
}

void TVakriKoulutManagerBase::Release(TVakriClientKoulut* Koulut) {
  if (!Koulut) return;
  // Let go of the mirror's lock before the list's is taken; until it is back
  // in the idle list nobody else can borrow it.
  if (Koulut->UnLock() != TLockState::lsUnlocked) return;
  TLockHold hold(FLock, QStringLiteral("Release"));
  Koulut->SetThreadId(0);
  FIdleMirrors.push_back(Koulut);
}

// Only ever adds mirrors; a target at or below the present count changes nothing.
void TVakriKoulutManagerBase::IncreaseMirrorCount(int32_t TargetCount) {
  TLockHold hold(FLock, QStringLiteral("IncreaseMirrorCount"));
  while (static_cast<int32_t>(FMirrors.size()) < TargetCount) {
    FMirrors.push_back(std::make_unique<TVakriClientKoulut>(this));
    // The pointer stays valid when FMirrors grows, because the vector moves the unique_ptrs and
    // not the mirrors themselves.
    FIdleMirrors.push_back(FMirrors.back().get());
  }
}

void TVakriKoulutManagerBase::ClearKoulut(TVakriKoulu* LoggedKoulu) {
  TLockHold hold(FLock, QStringLiteral("ClearKoulut"));
  for (const auto& m : FMirrors) m->ClearKoulut(LoggedKoulu);
}

TVakriClientKouluMetadataArray TVakriKoulutManagerBase::HaeSallitutKoulutMetadata(TVakriKoulu* HaeKoulu,
                                                                                  bool OhitaOikeudet) {
  const QString konteksti = QStringLiteral("TVakriKoulutManagerBase.HaeSallitutKoulutMetadata");
  TVakriClientKouluMetadataArray tulos;
  // Without a school an empty file name is sent.
  const QByteArray vastaus =
      KouluRequest(0, QByteArray("LOGK") + PackText16(HaeKoulu ? HaeKoulu->SrvFileName() : QString()) +
                          PackLen16(QByteArray(1, BoolToRawChar(OhitaOikeudet))));
  if (vastaus.isEmpty()) {
    TVakriLog::Info(konteksti, QStringLiteral("Empty response"), HaeKoulu);
    return tulos;
  }
  if (vastaus == "error") {
    TVakriLog::Warning(konteksti, QStringLiteral("Error response"), HaeKoulu);
    return tulos;
  }
  QString huomio = QStringLiteral("Empty response");
  try {
    int pos = 1;
    // Each record is four length-prefixed fields in a fixed order: caption, file name, version,
    // information buffer. pos counts from 1, so the last byte is still inside the data.
    while (pos <= vastaus.size()) {
      TVakriClientKouluMetadata m;
      m.Caption = RawToStr(vakrikoulutmanager::ListaKentta(vastaus, pos));
      m.Filename = RawToStr(vakrikoulutmanager::ListaKentta(vastaus, pos));
      m.Version.Deserialize(vakrikoulutmanager::ListaKentta(vastaus, pos));
      m.InfoBuf = vakrikoulutmanager::ListaKentta(vastaus, pos);
      // Tested after the four fields have been read, so that continue finds pos at the next
      // record. The changed note lets the log tell a filtered list from an empty one.
      if (HaeKoulu && !HaeKoulu->Version().Visible(m.Version)) {
        huomio = QStringLiteral("Version problem");
        continue;
      }
      // Capacity grows in steps of 100 records; the surplus is given back after the loop.
      if (tulos.size() == tulos.capacity()) tulos.reserve(tulos.size() + 100);
      tulos.push_back(std::move(m));
    }
  } catch (const std::exception& e) {
    // Records read before the failure are thrown away too, so a caller does not take part of a
    // list for the whole.
    tulos.clear();
    TVakriLog::Error(konteksti, e, HaeKoulu);
    return tulos;
  }
  tulos.shrink_to_fit();
  if (tulos.empty()) TVakriLog::Info(konteksti, huomio, HaeKoulu);
  return tulos;
}

// Returns false when no file came back, whether by failure or because there are none; the mirrors
// then keep their lists.
bool TVakriKoulutManagerBase::HaeSallitutKoulut(bool OhitaOikeudet, bool OpenContents) {
  const TVakriClientKouluMetadataArray md = HaeSallitutKoulutMetadata(ActiveKoulu(), OhitaOikeudet);
  if (md.empty()) return false;
  for (const TVakriClientKouluMetadata& m : md)
    for (const auto& mirror : FMirrors) mirror->AddSchool(m, OhitaOikeudet);
  TVakriKoulu* aktiivinen = ActiveKoulu();
  // With an active school that is not public to all schools, the files are listed but not opened.
  if (OpenContents && (!aktiivinen || aktiivinen->JulkinenKaikkiKoulut()))
    for (const auto& mirror : FMirrors) mirror->AvaaUudetKoulut();
  return true;
}

void TVakriKoulutManagerBase::FindResurssinKoulut(TVakriBaseClass* Kohde, TToistenKoulujenResurssit& ToisenResurssit,
                                                  const TPvmArray& Paivat) {
  TVakriClientKoulut* m = Acquire(QStringLiteral("FindResurssinKoulut"));
  try {
    m->FindResurssinKoulut(Kohde, ToisenResurssit, Paivat);
  } catch (...) {
    // Without this an exception would leave the mirror borrowed, and with a single mirror other
    // threads would wait in Acquire forever.
    Release(m);
    throw;
  }
  Release(m);
}

void TVakriKoulutManagerBase::FindResurssienKoulut(TSafeTList* Kohteet, TToistenKoulujenResurssit& ToisenResurssit,
                                                   const TPvmArray& Paivat) {
  TVakriClientKoulut* m = Acquire(QStringLiteral("FindResurssienKoulut"));
  try {
    m->FindResurssienKoulut(Kohteet, ToisenResurssit, Paivat);
  } catch (...) {
    // One mirror is borrowed for the whole batch, so the targets are looked up in the same set of
    // schools.
    Release(m);
    throw;
  }
  Release(m);
}

void TVakriKoulutManagerBase::FindResurssinKoulutHoplossa(TVakriBaseClass* Kohde,
                                                          TToistenKoulujenResurssit& ToisenResurssit,
                                                          THoploCheckSallittu SalliHoplossa, const TPvmArray& Paivat) {
  TVakriClientKoulut* m = Acquire(QStringLiteral("FindResurssinKoulutHoplossa"));
  try {
    m->FindResurssinKoulutHoplossa(Kohde, ToisenResurssit, SalliHoplossa, Paivat);
  } catch (...) {
    Release(m);
    throw;
  }
  Release(m);
}

void TVakriKoulutManagerBase::FindResurssienKoulutHoplossa(TSafeTList* Kohteet,
                                                           TToistenKoulujenResurssit& ToisenResurssit,
                                                           THoploCheckSallittu SalliHoplossa, const TPvmArray& Paivat) {
  TVakriClientKoulut* m = Acquire(QStringLiteral("FindResurssienKoulutHoplossa"));
  try {
    m->FindResurssienKoulutHoplossa(Kohteet, ToisenResurssit, SalliHoplossa, Paivat);
  } catch (...) {
    Release(m);
    throw;
  }
  Release(m);
}

void TVakriKoulutManagerBase::HandleDisconnect(TObject* Sender) {
  TVakriClientTalk::HandleDisconnect(Sender);
  TLockHold hold(FLock, QStringLiteral("Disconnected"));
  // FLock is held while each mirror takes its FKoulutLock, so code that holds FKoulutLock must not
  // ask for FLock.
  for (const auto& m : FMirrors) m->Disconnected();
}

// Runs on the connection's thread. The first three bytes choose the kind of message, and an
// unknown code is ignored here.
void TVakriKoulutManagerBase::HandleMessage(TVakriConnectionBase* Sender, const QByteArray& Data) {
  TVakriClientTalk::HandleMessage(Sender, Data);
  const QByteArray koodi = Data.left(3);
  try {
    if (koodi == "CHG") {
      if (Data.size() < 7) return;
      const uint32_t kouluId = RawPosToCardinal(Data, 4);
      // With no active school, each change message counts as the own school's and is queued
      // unfiltered.
      const bool oma = !ActiveKoulu() || ActiveKouluId() == kouluId;
      for (const auto& m : FMirrors) m->AddChangeMessage(oma, Data);
    } else if (koodi == "HOT") {
      // After the code come the file name, a four-byte operation, the text and the version. pos
      // passes from one read to the next, so the order cannot change.
      int pos = 4;
      const QString tiedosto = UnpackText16(Data, pos);
      const int32_t operaatio = RawPosToInt(Data, pos);
      pos += 4;
      const QString teksti = UnpackText16(Data, pos);
      TVakriFileVersion versio;
      versio.Deserialize(UnpackLen16(Data, pos));
      const TVakriHotplugOperation op = TVakriHotMessageUtils::GetHotplugOperation(operaatio);
      TVakriKoulu* aktiivinen = ActiveKoulu();
      if (op == hpoConnectToFile) {
        for (const auto& m : FMirrors) {
          // With an active school the file is only announced and the mirror's list stays as it is;
          // without one it is listed straight away.
          if (aktiivinen)
            HotMessageManager()->Add(hmtMaintenance, teksti);
          else
            m->ConnectToFile(tiedosto, teksti, versio);
        }
      } else if (op == hpoUnplugFile) {
        for (const auto& m : FMirrors) {
          const uint8_t tulos = m->DisconnectFile(tiedosto, aktiivinen);
          // Result 0 means that nothing needs telling. With more than one mirror no notice is
          // posted from here.
          if (tulos != 0 && FMirrors.size() == 1)
            HotMessageManager()->Add(static_cast<TVakriHotMessageType>(tulos), teksti);
        }
      }
    } else if (koodi == "OPT") {
      int pos = 4;
      // The data carries a 32-bit length, unlike the 16-bit fields of a HOT message.
      const QByteArray data = UnpackLen32(Data, pos);
      HotMessageManager()->Add(hmtOptimization, data, LocText(30758, QStringLiteral("Optimointiongelma ratkaistu")));
    }
  } catch (const std::exception& e) {
    // A message that cannot be read must not end the connection's thread.
    TLog::Warning(QStringLiteral("TVakriKoulutManagerBase.HandleMessage"), e);
  }
}

// ---------------------------------------------------------------------------
// TVakriKoulutManagerClient

TVakriKoulutManagerClient::TVakriKoulutManagerClient() = default;

// Ending the connection only in the base destructor would be too late: by then this class's
// overrides are gone, and ActiveKouluId is pure virtual in the base.
TVakriKoulutManagerClient::~TVakriKoulutManagerClient() {
  // The connection's thread calls the overridden handlers until it is gone.
  EndConnection();
}

// Only the pointer is kept, not ownership, so it must be changed or cleared before the school is
// freed.
void TVakriKoulutManagerClient::SetActiveKoulu(TVakriKoulu* Value) {
  FActiveKouluId = Value ? Value->KouluId() : 0;
  FActiveKoulu = Value;
}

TVakriKoulu* TVakriKoulutManagerClient::AvaaKoulu(const QString& Filename, bool Login) {
  // Uses the first mirror directly, without borrowing it through Acquire. It always exists, as the
  // base constructor creates one.
  return Mirror(0)->AvaaKoulu(Filename, Login);
}

void TVakriKoulutManagerClient::AfterChange() {
  TVakriKoulu* aktiivinen = ActiveKoulu();
  if (!aktiivinen) return;
  // The active school is cleared on its own, whether or not the first mirror's database lists it.
  aktiivinen->SetUpdate(false);
  TSafeTList* koulut = Mirror(0)->VakriKanta()->Koulut();
  for (int i = 0; i < koulut->Count(); ++i) VakriOlioAs<TVakriKoulu>(koulut, i)->SetUpdate(false);
}
