// Registers (named tables of record cards on the registry server), the
// register list, and the card object that reads and writes itself through
// its register. All server traffic goes through the list's OnRequest hook,
// which the registry session installs.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"

class TCustomKanta;
class TCustomKannat;
class TClientKannat;
class TKanta;

using TKorttiChangeEvent = std::function<void(TCustomKanta* Kanta, TCustomRekKortti* RekKortti)>;
using TKorttiDeleteEvent = std::function<void(TCustomKanta* Kanta, int32_t KorttiNro)>;
// Sends request bytes (command + payload) and returns the reply bytes.
using TCliTalkRequest = std::function<QByteArray(const QByteArray& ReqData, bool ReadonlyRequest)>;

// The parameter-list layout of the newer commands belongs to the session
// layer; it hands these two to the register list it serves
// (TClientKannat::SetParamCodec). Without them "GET " is not sent.
struct TKantaParamCodec {
  // Payload of "GET ": register name, card number, field number.
  std::function<QByteArray(const QString& KantaNimi, int32_t Kortti, int32_t Kentta)> GetPayload;
  // The first raw parameter of a reply; empty when there is none.
  std::function<QByteArray(const QByteArray& Reply)> FirstRaw;
};

class TRekKorttiCacheItem : public TObject {
 public:
  QByteArray Data;
  int32_t kortti = 0;
};

// A card bound to a register; reads queued cards ahead in batches of 100.
class TRekKortti : public TCustomRekKortti {
 public:
  static constexpr int PrefetchBatch = 100;

  TRekKortti();
  ~TRekKortti() override;

  bool Read(int32_t kortti) override;
  bool ReadAndLog(int32_t kortti);
  void Write(int32_t kortti) override;
  int32_t WriteNew();
  void AddPrefetch(int32_t kortti);
  void ClearPrefetchCache();
  std::unique_ptr<TKenttaList> Kentat() override;
  std::unique_ptr<TKenttaList> Funktiot() override;

 private:
  bool ReadPrefetched(int32_t kortti, QByteArray& Bytes);
  TClientKannat* Lista() const;
  std::unique_ptr<TKenttaList> Maaritykset(bool Funktiot);

  std::unique_ptr<TSafeIntList> FPrefetchList;
  std::unique_ptr<TSafeObjectList> FPrefetchCache;
  int32_t FPrefetchKursori = 0;
  int32_t FPrefetchCacheKursori = 0;
  bool FLogRead = false;
};

class TCustomKanta : public TObject {
 public:
  ~TCustomKanta() override;

  const QString& Nimi() const { return FNimi; }
  TCustomKannat* Owner() const { return FOwner; }
  void SetOwner(TCustomKannat* Value) { FOwner = Value; }

  // Listeners: an empty function, or one registered again under the same
  // non-null key (the listening object), is ignored.
  void SetOnKorttiChange(const TKorttiChangeEvent& Event, const void* Key = nullptr);
  // A listener that lives only while Elossa does: its entry goes once that
  // has expired, so a short-lived listener leaves nothing behind and a later
  // one under the same key is heard.
  void SetOnKorttiChange(const TKorttiChangeEvent& Event, const void* Key, std::weak_ptr<const void> Elossa);
  void SetOnKorttiDelete(const TKorttiDeleteEvent& Event, const void* Key = nullptr);
  int KorttiChangeEventCount() const;
  int KorttiDeleteEventCount() const;
  int GetKorttiChangeEventCount() const { return KorttiChangeEventCount(); }
  int GetKorttiDeleteEventCount() const { return KorttiDeleteEventCount(); }
  void ResetEvents();
  virtual int32_t MaxKortteja() = 0;
  virtual void AnnounceChange(TCustomRekKortti* RekKortti);
  virtual void AnnounceDelete(int32_t kortti);

 protected:
  // After every registration of a change listener.
  virtual void KuuntelijaLisatty() {}

  template <class F>
  struct Listener {
    F Event;
    const void* Key;
    // Set for a listener that registered with a liveness token.
    std::weak_ptr<const void> Elossa = {};
    bool Vartioitu = false;
    bool Poissa() const { return Vartioitu && Elossa.expired(); }
  };
  void LisaaKuuntelija(Listener<TKorttiChangeEvent> Uusi);

  QString FNimi;
  // Listeners register on the main thread while a work thread may announce.
  mutable std::mutex FEventLock;
  std::vector<Listener<TKorttiChangeEvent>> FChangeEvents;
  std::vector<Listener<TKorttiDeleteEvent>> FDeleteEvents;
  TCustomKannat* FOwner = nullptr;
};

class TCustomKannat : public TObject {
 public:
  int32_t Kieli() const { return FKieli; }
  virtual void SetKieli(int32_t Value) { FKieli = Value; }
  const TKorttiChangeEvent& OnKantaChange() const { return FOnKantaChange; }
  void SetOnKantaChange(TKorttiChangeEvent Value) { FOnKantaChange = std::move(Value); }
  const TKorttiDeleteEvent& OnKorttiDelete() const { return FOnKorttiDelete; }
  void SetOnKorttiDelete(TKorttiDeleteEvent Value) { FOnKorttiDelete = std::move(Value); }

 protected:
  int32_t FKieli = 1;
  TKorttiChangeEvent FOnKantaChange;
  TKorttiDeleteEvent FOnKorttiDelete;
};

// Registers that other subsystems reach directly, in the order they are
// looked up after every rebuild of the list.
enum class TKnownKanta {
  Kurssit, OppHenk, OppSuor, OppHenkPoi, Opsi, KurType, OptHenk, HneHenk, PkHenk, PkSuor, Lk, Arvosana,
  Koulut, Kunnat, KoulunTiedot, Groups, Passwd, wpasswd, Kuvat, Henkilokunta, johtokunta, tyossaopp,
  yritykset, hakijat, KoulutusTark, tyossaohj, OppHenkHku, OptHenkHku, HenkilokuntaHku, tyossaohjHku,
  koulutustarkHku, suornaytot, suortopit, lomakkeet, tukitoimet, istunnot, tuki, ohtukimuodot,
  suorhyvluvut, opppaatokset, paatokset, paatoksetvirasto, hakemustyypit, ohrmuistiot, wpplomake,
  wpplomtun, wpplomset, oppkoearv, wkoetilaisuudet, oppformarv, wformatiivinen, formatiivinenkohde,
  hankintasop, arviointikeskustelut, perhe, vksopimus, palveluntarve, suomiviestit, vuosiluokat,
  vuosiluokkasuoritukset, Count
};
// The server's name of a well-known register.
QString KnownKantaName(TKnownKanta K);

class TClientKannat : public TCustomKannat {
 public:
  TClientKannat();
  ~TClientKannat() override;

  const TCliTalkRequest& OnRequest() const { return FOnRequest; }
  void SetOnRequest(TCliTalkRequest Value) { FOnRequest = std::move(Value); }
  const TKantaParamCodec& ParamCodec() const { return FParamCodec; }
  void SetParamCodec(TKantaParamCodec Value) { FParamCodec = std::move(Value); }
  // Optional many-readers/one-writer guard; none by default.
  void SetSync(std::unique_ptr<std::shared_mutex> Value) { FSync = std::move(Value); }

  int Count() const { return static_cast<int>(FKannat.size()); }
  // EListError outside 0 .. Count()-1.
  TKanta* Kanta(int Index) const;
  // Nullptr when the server has no such register.
  TKanta* Known(TKnownKanta K) const { return FKnown[static_cast<size_t>(K)]; }

  // The first register whose name matches the mask (case-insensitive).
  TKanta* FindRekByName(const QString& RekNimi) const;
  TKanta* CreateRek(const QString& RekNimi, const QString& RekFile, int32_t NewIndexSize);
  std::unique_ptr<TSafeStringList> Kannat() const;
  // A truncated list raises ERangeError; the registers read so far stay.
  void SetKannat(const QByteArray& KannatData);
  void ResetEvents();
  QByteArray Request(const QByteArray& ReqData, bool ReadonlyRequest) const;
  TKanta* AddKanta(const QString& Nimi, const QString& FiNimi, const QString& SvNimi, const QString& EnNimi,
                   int32_t IndexKentta, int32_t ReadIndexKentta);

  QByteArray GetNollaKentta(const TCustomKanta* Kanta, int32_t Kentta) const;
  QByteArray ReadKortti(const TCustomKanta* Kanta, int32_t Kortti, bool LogRead) const;
  // Appends one TRekKorttiCacheItem per reply item to Lista.
  void ReadKortit(const TCustomKanta* Kanta, const TIntegerArray& Kortit, bool LogRead, TSafeObjectList* Lista) const;
  int32_t KorttiMaara(const TCustomKanta* Kanta) const;
  int32_t SaveKortti(const TCustomKanta* Kanta, int32_t Kortti, const QByteArray& Data) const;
  void SaveNollaKentta(const TCustomKanta* Kanta, int32_t Kentta, const QByteArray& Data) const;
  void SubscribeKanta(const TCustomKanta* Kanta) const;

 private:
  TKanta* FindUnlocked(const QString& RekNimi) const;
  void BindKnown();

  TCliTalkRequest FOnRequest;
  TKantaParamCodec FParamCodec;
  std::unique_ptr<std::shared_mutex> FSync;
  std::vector<std::unique_ptr<TKanta>> FKannat;
  std::array<TKanta*, static_cast<size_t>(TKnownKanta::Count)> FKnown{};
};

class TKanta : public TCustomKanta {
 public:
  TKanta(const QString& Kantanimi, int32_t IdxKentta, int32_t ReadIdxKentta);
  ~TKanta() override;

  void KuuntelijaLisatty() override;
  int32_t MaxKortteja() override;

  int32_t IndexKentta() const { return FIndexKentta; }
  int32_t ReadIndexKentta() const { return FReadIndexKentta; }
  TRekKortti* KorttiNolla() const { return FKorttiNolla.get(); }
  TClientKannat* Lista() const;

  std::unique_ptr<TRekKortti> NollaKorttiCreate();
  std::unique_ptr<TRekKortti> RekKorttiCreate();
  std::unique_ptr<TKenttaList> Kentat();
  std::unique_ptr<TKenttaList> Funktiot();
  void TallennaKentanTiedot(int32_t Kentta, const QByteArray& Maar, TKenttaLaji Laji);

  QString Aakkostus(int32_t KouluIdx = 0);
  QString PikaAakkostus();
  QString ListaAakkostus();
  QString RekisterinInfoTieto();
  void SaveAakkostus(const QString& Value);
  void SavePikaAakkostus(const QString& Value);
  void SaveListaAakkostus(const QString& Value);
  void SaveRekisterinInfoTieto(const QString& Value);

  QString RekisteriNimi();
  void SetRekisteriNimi(const QString& Value);
  // Kieli 0 or below raises Exception, above 4 ERangeError.
  QString LokalisoituRekisteriNimi(int32_t Kieli);
  void SetLokalisoituRekisteriNimi(int32_t Kieli, const QString& Value);
  bool Hidden();
  bool TulosteArkistoSallittu() const;

  // Card-0 fields of a school's sort orders and info text.
  static int32_t AakkostusKentta(int32_t Koulu);
  static int32_t PikaAakkostusKentta(int32_t Koulu);
  static int32_t ListaAakkostusKentta(int32_t Koulu);
  static int32_t InfoTietoKentta(int32_t Koulu);

 private:
  std::unique_ptr<TKenttaList> Maaritykset(bool Funktiot);
  QString NollaTeksti(int32_t Kentta);
  void SaveNollaTeksti(int32_t Kentta, const QString& Value);

  std::unique_ptr<TRekKortti> FKorttiNolla;
  int32_t FIndexKentta = 0;
  int32_t FReadIndexKentta = 0;
  std::array<QString, 4> FCliLokalisoituNimi;
};

// The current school of the per-school card-0 fields: the field catalogue's
// KouluIndex, 1 when there is no catalogue.
int32_t NykyinenKoulu();

struct TKantaOikeus {
  const char* Nimi;
  int32_t Oikeus;
};
extern const TKantaOikeus AllekirjoitusKannat[7];
extern const TKantaOikeus SuomiFiViestiKannat[3];

bool IsQuorKanta(const TCustomKanta* Kanta);
bool TulosteTyypitKaytossa(const TCustomKanta* Kanta);
bool AllekirjoitusKanta(const TCustomKanta* Kanta);
bool SuomiFiViestiKanta(const TCustomKanta* Kanta);
int32_t SuomiFiViestiOikeus(const TCustomKanta* Kanta);

// The program-wide register list (owned by the main screen); tests set and
// reset it.
TClientKannat* ClientKannat();
void SetClientKannat(TClientKannat* Value);
