// The program-wide timetabling session as a school manager: the list of
// timetable files the user may open, school-list mirrors that each hold
// their own loaded schools, change importer and queue of pushed changes,
// the handling of pushed CHG, HOT and OPT messages (on the connection's
// thread) and the lookups of the same person or room in other schools.
//
// Pushed change records only wait in a mirror's queue; the update timer
// imports them on the main thread (ImportServerChanges).
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/Log.h"
#include "Utils/ThreadLock.h"
#include "Utils/pvmutils.h"
#include "platform/DateTime.h"
#include "platform/Object.h"
#include "platform/Set.h"
#include "platform/Threads.h"
#include "vakri/model/VakriVersionControl.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriCliTalkImport.h"
#include "vakri/model/VakriVersionControl.h"

class TSafeTList;
class TVakriBaseClass;
class TVakriKanta;
class TVakriKoulu;
class TToisenKoulunResurssit;
class TVakriClientKoulut;

// One entry of the server's file list.
struct TVakriClientKouluMetadata {
  QString Filename;
  QString Caption;
  TVakriFileVersion Version;
  QByteArray InfoBuf;
};
using TVakriClientKouluMetadataArray = std::vector<TVakriClientKouluMetadata>;

// Per school, the resources that match the sought object; the caller owns it.
using TToistenKoulujenResurssit = std::vector<std::unique_ptr<TToisenKoulunResurssit>>;

// What the web-service lookups may also accept.
enum THoploCheckSallittuItem { SalliEiJulkinenKaikkiKoulut, SalliEiJulkinenHoplossa };
using THoploCheckSallittu = TSet<THoploCheckSallittuItem>;

// One timetable file on the server and, once opened, its school (owned).
class TVakriClientTalkKoulu : public TObject {
 public:
  explicit TVakriClientTalkKoulu(const TVakriClientKouluMetadata& Metadata);
  ~TVakriClientTalkKoulu() override;
  TVakriClientTalkKoulu(const TVakriClientTalkKoulu&) = delete;
  TVakriClientTalkKoulu& operator=(const TVakriClientTalkKoulu&) = delete;

  // Takes the names, the version and what the information buffer holds;
  // what the buffer does not supply keeps its value.
  void Init(const TVakriClientKouluMetadata& Metadata);

  const QString& Caption() const { return FCaption; }
  const QString& Filename() const { return FFilename; }
  uint32_t KouluId() const { return FKouluId; }
  TVakriKoulu* Koulu() const { return FKoulu.get(); }
  // Takes ownership (the previous school is freed) and copies its id.
  void SetKoulu(TVakriKoulu* Value);
  // Gives up the school without freeing it.
  TVakriKoulu* ExtractKoulu();
  const TVakriFileVersion& Version() const { return FVersion; }
  bool JulkVakri() const { return FJulkVakri; }
  bool Julkinen() const { return FJulkVakri; }
  bool JulkHoplo() const { return FJulkHoplo; }
  bool JulkMuut() const { return FJulkMuut; }
  const QString& Kuvaus() const { return FKuvaus; }
  const QString& Lisatiedot() const { return FLisatiedot; }
  bool Ulkopuolinen() const { return FUlkopuolinen; }
  TDateTime EkaPaiva() const { return FEkaPaiva; }
  TDateTime VikaPaiva() const { return FVikaPaiva; }

  int16_t Asiakasnumero = 0;

 private:
  QString FCaption;
  QString FFilename;
  uint32_t FKouluId = 0;
  std::unique_ptr<TVakriKoulu> FKoulu;
  TVakriFileVersion FVersion;
  bool FJulkVakri = false;
  bool FJulkHoplo = false;
  bool FJulkMuut = false;
  QString FKuvaus;
  QString FLisatiedot;
  bool FUlkopuolinen = false;
  TDateTime FEkaPaiva = 0;
  TDateTime FVikaPaiva = 0;
};

class TVakriKoulutManagerBase;

// One school-list mirror, lent to one thread at a time.
class TVakriClientKoulut : public TObject {
 public:
  explicit TVakriClientKoulut(TVakriKoulutManagerBase* Manager);
  ~TVakriClientKoulut() override;
  TVakriClientKoulut(const TVakriClientKoulut&) = delete;
  TVakriClientKoulut& operator=(const TVakriClientKoulut&) = delete;

  TThreadID ThreadId() const { return FThreadId.load(); }
  void SetThreadId(TThreadID Value) { FThreadId = Value; }
  // Entries (TVakriClientTalkKoulu), in entry order; guarded by KoulutLock.
  TSafeTList* CliTalkKoulut() const { return FCliTalkKoulut.get(); }
  TThreadLock& KoulutLock() { return FKoulutLock; }
  TVakriKanta* VakriKanta() const { return FVakriKanta.get(); }
  TVakriClientTalkImport* CliImporter() const { return FCliImporter.get(); }

  // One level of the borrow lock.
  TLockState Lock(const QString& Info);
  TLockState UnLock();

  void AddSchool(const TVakriClientKouluMetadata& Metadata, bool OhitaOikeudet);
  // "EXPO": the school of that file, loaded or already there; nullptr
  // when the file is not listed or the server refuses.
  TVakriKoulu* AvaaKoulu(const QString& Filename, bool Login);
  void AvaaUudetKoulut();
  void ClearKoulut(TVakriKoulu* Keep);
  void ConnectToFile(const QString& Filename, const QString& Caption, const TVakriFileVersion& Version);
  // 0 nothing to report, 1 the active school was unplugged, 2 another.
  uint8_t DisconnectFile(const QString& Filename, TVakriKoulu* Active);
  // The caller holds KoulutLock.
  void RemoveFile(const QString& Filename);
  void Disconnected();
  TVakriClientTalkKoulu* FindKouluByFilename(const QString& Filename) const;
  TVakriKoulu* FindKouluById(uint32_t KouluId) const;
  // A new list of entries (the mirror's own where it has one, others new);
  // give it back with ReleaseKoulutLista. nullptr after a failure.
  TSafeTList* HaeSallitutKoulutLista(TVakriKoulu* HaeKoulu, bool OhitaOikeudet);
  void ReleaseKoulutLista(TSafeTList* CliKoulut);

  // On the connection's thread: queues a CHG message unless it is another
  // school's and holds only minor changes.
  void AddChangeMessage(bool OmaKoulu, const QByteArray& Data);
  int32_t GetChangeMsgCount();
  // With the mirror borrowed, on the main thread.
  void ImportServerChanges();
  uint32_t GetGlobalChangeCount() const;

  void FindResurssinKoulut(TVakriBaseClass* Kohde, TToistenKoulujenResurssit& ToisenResurssit,
                           const TPvmArray& Paivat);
  void FindResurssienKoulut(TSafeTList* Kohteet, TToistenKoulujenResurssit& ToisenResurssit,
                            const TPvmArray& Paivat);
  void FindResurssinKoulutHoplossa(TVakriBaseClass* Kohde, TToistenKoulujenResurssit& ToisenResurssit,
                                   THoploCheckSallittu SalliHoplossa, const TPvmArray& Paivat);
  void FindResurssienKoulutHoplossa(TSafeTList* Kohteet, TToistenKoulujenResurssit& ToisenResurssit,
                                    THoploCheckSallittu SalliHoplossa, const TPvmArray& Paivat);

 private:
  // Drops the entry at Index: the school leaves the database and is freed.
  void DropEntry(int Index);
  void CollectToisenResurssit(TVakriBaseClass* Kohde, TToistenKoulujenResurssit& ToisenResurssit,
                              const TPvmArray& Paivat, const std::function<bool(TVakriKoulu*)>& Kelpaa);

  TVakriKoulutManagerBase* FManager;
  std::atomic<TThreadID> FThreadId{0};
  std::unique_ptr<TVakriKanta> FVakriKanta;
  std::unique_ptr<TVakriClientTalkImport> FCliImporter;
  std::unique_ptr<TSafeTList> FCliTalkKoulut;
  TThreadLock FKoulutLock{QStringLiteral("Koulutlock")};
  TThreadLock FHoploLock{QStringLiteral("HoploLock")};
  TLogTimer FHoploLockTimer;
  TThreadLock FChangeLock{QStringLiteral("ServerChangeLock")};
  std::vector<QByteArray> FServerChangeMessages;
};

class TVakriKoulutManagerBase : public TVakriClientTalk {
 public:
  TVakriKoulutManagerBase();
  ~TVakriKoulutManagerBase() override;

  // Lends a mirror to the calling thread (the same one again to a thread
  // that holds one); waits until one is free. Info names the caller.
  TVakriClientKoulut* Acquire(const QString& Info);
  // Gives back one level of a borrowing.
  void Release(TVakriClientKoulut* Koulut);
  void IncreaseMirrorCount(int32_t TargetCount);
  int32_t MirrorCount() const { return static_cast<int32_t>(FMirrors.size()); }
  TVakriClientKoulut* Mirror(int32_t Index) const { return FMirrors.at(static_cast<size_t>(Index)).get(); }
  // The mirror lent to that thread, or nullptr.
  TVakriClientKoulut* GetMine(TThreadID ThreadId);

  void ClearKoulut(TVakriKoulu* LoggedKoulu);
  // "LOGK": the files the user may open; empty after any failure.
  TVakriClientKouluMetadataArray HaeSallitutKoulutMetadata(TVakriKoulu* HaeKoulu, bool OhitaOikeudet);
  bool HaeSallitutKoulut(bool OhitaOikeudet, bool OpenContents);

  void FindResurssinKoulut(TVakriBaseClass* Kohde, TToistenKoulujenResurssit& ToisenResurssit,
                           const TPvmArray& Paivat);
  void FindResurssienKoulut(TSafeTList* Kohteet, TToistenKoulujenResurssit& ToisenResurssit,
                            const TPvmArray& Paivat);
  void FindResurssinKoulutHoplossa(TVakriBaseClass* Kohde, TToistenKoulujenResurssit& ToisenResurssit,
                                   THoploCheckSallittu SalliHoplossa, const TPvmArray& Paivat);
  void FindResurssienKoulutHoplossa(TSafeTList* Kohteet, TToistenKoulujenResurssit& ToisenResurssit,
                                    THoploCheckSallittu SalliHoplossa, const TPvmArray& Paivat);

  void HandleDisconnect(TObject* Sender) override;
  void HandleMessage(TVakriConnectionBase* Sender, const QByteArray& Data) override;

  virtual TVakriKoulu* ActiveKoulu() const = 0;
  virtual void SetActiveKoulu(TVakriKoulu* Value) = 0;
  virtual uint32_t ActiveKouluId() const = 0;

  // Told, before an unplugged school is dropped, so that the shared query
  // cache can forget that school's other-school queries.
  std::function<void(TVakriKoulu* Koulu)> OnForgetKoulu;

 private:
  std::vector<std::unique_ptr<TVakriClientKoulut>> FMirrors;
  std::vector<TVakriClientKoulut*> FIdleMirrors;
  // The mirror lists. Taken while a mirror's borrow lock is held, never
  // the other way round.
  TThreadLock FLock{QStringLiteral("TVakriKoulutManagerBase")};
};

class TVakriKoulutManagerClient : public TVakriKoulutManagerBase {
 public:
  TVakriKoulutManagerClient();
  ~TVakriKoulutManagerClient() override;

  // Opens a school by file name through the first mirror.
  TVakriKoulu* AvaaKoulu(const QString& Filename, bool Login);
  // Clears the Update flag of the active school and of every school of the
  // first mirror; nothing without an active school.
  void AfterChange();

  TVakriKoulu* ActiveKoulu() const override { return FActiveKoulu.load(); }
  void SetActiveKoulu(TVakriKoulu* Value) override;
  // The active school's id (0 for none): the connection's thread compares
  // pushed messages with it without touching the school.
  uint32_t ActiveKouluId() const override { return FActiveKouluId.load(); }

 private:
  std::atomic<TVakriKoulu*> FActiveKoulu{nullptr};
  std::atomic<uint32_t> FActiveKouluId{0};
};
