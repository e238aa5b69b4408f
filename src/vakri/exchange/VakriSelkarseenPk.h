// The exporter of timetable data to the student registry: a snapshot of
// the registry's students, teachers, rooms, courses, units and assessment
// books in sorted lookup lists, the assessment books built from groups and
// written back, the removal of course choices the registry rules out and
// the students' school-day times.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "record/GradebookUtils.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriViite.h"

class TForm;
class TJakso;
class TJaksoJarj;
class TKurssi;
class TMessageList;
class TOppilas;
class TOpettaja;
class THuone;
class TRekKortti;
class TRyhma;
class TSafeTList;
class TVakriBaseClass;
class TVakriKoulu;

enum TMakerMode { mmPaivitysJaUudet, mmKaikkiUusina, mmPuuttuvat, mmPaivitys };
enum TTunnistaMode { tmLyhenneKoodi, tmLyhenne, tmKoodi };
enum TPvmMode { pmRyhma, pmJakso, pmOpetus, pmCustom };

class TSelkarKorttiTieto : public TObject {
 public:
  explicit TSelkarKorttiTieto(int32_t Kortti) : Kortti(Kortti) {}
  int32_t Kortti = 0;
};

class TCustomSelkarTieto : public TSelkarKorttiTieto {
 public:
  using TSelkarKorttiTieto::TSelkarKorttiTieto;
  const QString& Tunniste() const { return FTunniste; }
  // Blanks become "_".
  void SetTunniste(const QString& Value);
  const QString& Lyhenne() const { return FLyhenne; }
  virtual void SetLyhenne(const QString& Value);
  virtual QString GetTunniste() const;
  int32_t SelkarKoulu = 0;
  uint32_t VakriIdx = 0;

 protected:
  QString FTunniste;
  QString FLyhenne;
};

class TSelkarKurssi : public TCustomSelkarTieto {
 public:
  using TCustomSelkarTieto::TCustomSelkarTieto;
  QString LuokkaAste;
  QString Koodi;
  int32_t KurssiNro = 0;
};

class TSelkarOpe : public TCustomSelkarTieto {
 public:
  using TCustomSelkarTieto::TCustomSelkarTieto;
  void SetLyhenne(const QString& Value) override { FLyhenne = Value; }
  QString GetTunniste() const override;
  QString Henkilotunnus;
  QString TunnisteVakrissa;
};

class TSelkarOpp : public TSelkarOpe {
 public:
  explicit TSelkarOpp(int32_t Kortti);
  ~TSelkarOpp() override;
  // The student's study record of a registry course (OppSuor), empty when
  // there is none; the card is read on the first call.
  QByteArray GetValPala(int32_t Kurssi);
  // Start and end minute of each weekday, 0 Sunday.
  int32_t PaivaAjat[7][2] = {};

 private:
  std::unique_ptr<TRekKortti> FSuorKortti;
};

class TSelkarHuone : public TCustomSelkarTieto {
 public:
  using TCustomSelkarTieto::TCustomSelkarTieto;
  QString GetTunniste() const override;
  QString HuoneLyhenne;
  QString Nimi;
  QString TunnisteVakrissa;
};

struct TKorttiNimi {
  int32_t Kortti = 0;
  QString Nimi;
};

struct TRawNimi {
  int32_t Numero = 0;
  QByteArray Nimi;
};

struct TArviointiKerta {
  int32_t Kurssi = 0;
  int32_t Alkaa = 0;
  int32_t Loppuu = 0;
};
using TArviointiKerrat = std::vector<TArviointiKerta>;

// One assessment book being built; Kortti -1 is a new book.
class TSelkarPk : public TCustomSelkarTieto {
 public:
  explicit TSelkarPk(int32_t Kortti) : TCustomSelkarTieto(Kortti) {}
  QByteArray AlkuPvm, LoppuPvm, OpetusAlkuPvm, OpetusLoppuPvm;
  QString KurType;
  QString Ryhma;
  int32_t Yksikko = 0;
  TKorttiNimi Ope, Huone, Kurssi;
  std::vector<TRawNimi> Opiskelijat;
  TKorttiNimi VakriRyhma;
  uint32_t SelkarCrc = 0;
  QByteArray ArvKirjaSiirtoParams;
  int32_t Jakso = -1;
  int32_t RyhmaNro = -1;
  int32_t PalkkiNro = -1;
  QString PalkkiNroStr;
  std::vector<TSelkarOpe*> MuutOpet;
  std::vector<TSelkarHuone*> MuutHuoneet;
  int32_t ArvTyyppi = 0;
  QByteArray SelkarKoulut;
  std::vector<QByteArray> Messages;
  TArviointiKerrat ArviointiKerrat;
  int32_t MaxKoko = -1;
  int32_t IlmAlkaaEHOPS = 0;
  int32_t IlmLoppuuEHOPS = 0;
  int32_t OppLkm() const { return static_cast<int32_t>(Opiskelijat.size()); }
};

// One choice to remove from the timetable.
struct TValintaTieto {
  TRyhma* Ryhma = nullptr;
  TSelkarKurssi* SelkarKurssi = nullptr;
  TOppilas* Oppilas = nullptr;
  QString Syy;
};

// The program-wide progress indicator over one loop of the exporter: shown
// at 0 when made, hidden when it ends, also by an exception.
class TPkEdistyminen {
 public:
  TPkEdistyminen();
  ~TPkEdistyminen();
  TPkEdistyminen(const TPkEdistyminen&) = delete;
  TPkEdistyminen& operator=(const TPkEdistyminen&) = delete;
  // Round(Index / Count * 100).
  static void Aseta(int Index, int Count);
  void Piilota();

 private:
  bool FNakyvissa = true;
};

class TVakriPkMaker : public TObject {
 public:
  TVakriPkMaker();
  ~TVakriPkMaker() override;

  // Options, set by the caller from the transfer dialog.
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TForm* OwnerForm() const { return FOwnerForm; }
  void SetOwnerForm(TForm* Value) { FOwnerForm = Value; }
  TJakso* ValittuJakso() const { return FValittuJakso; }
  void SetValittuJakso(TJakso* Value) { FValittuJakso = Value; }
  TJaksoJarj* ValittuJJarj() const { return FValittuJJarj; }
  void SetValittuJJarj(TJaksoJarj* Value) { FValittuJJarj = Value; }
  const QString& KurssiTunniste() const { return FKurssiTunniste; }
  void SetKurssiTunniste(const QString& Value) { FKurssiTunniste = Value; }
  bool HuomioiValinnat() const { return FHuomioiValinnat; }
  void SetHuomioiValinnat(bool Value) { FHuomioiValinnat = Value; }
  bool Korttinumerolla() const { return FKorttinumerolla; }
  void SetKorttinumerolla(bool Value) { FKorttinumerolla = Value; }
  TTunnistaMode TunnistaMode() const { return FTunnistaMode; }
  void SetTunnistaMode(TTunnistaMode Value) { FTunnistaMode = Value; }
  TMakerMode SiirtoMode = mmKaikkiUusina;
  QString LuokkaRajaus;
  bool HuomioiVainValittuJakso = false;
  bool HuomioiVainValittuJJarj = false;
  TPvmMode PvmTiedotMode = pmRyhma;
  QString PvmAlkaa, PvmLoppuu;
  bool PaivitaArv = false;
  bool PaivitaVal = false;
  int32_t NimiFormat = 0;
  bool UpdateNimi = false;
  bool UpdatePvm = false;
  bool UpdateMaxKoko = false;
  int32_t UpdateKurType = 0;
  int32_t ArvKirjaKouluMode = 0;

  // The three transfers; each loads the snapshot at its start.
  bool TeePk(TSafeTList* Ryhmat, bool Opetus);
  bool PoistaValintoja(TSafeTList* Ryhmat, TSafeTList* Oppilaat, int32_t Params);
  bool SiirraAjat(TSafeTList* Oppilaat);

  // --- lookup (public for the transfers' tests and the benchmark) ---
  void HaeSelkarTiedot(bool VainOpiskelijat);
  // The hits of one register's search (card number and the fields of the
  // sort expression) into the lookup lists.
  enum TPkRekisteri { pkOpiskelijat, pkKurssit, pkOpettajat, pkHuoneet, pkYksikot, pkArvKirjat };
  void LisaaOsumat(TPkRekisteri Rekisteri, const TPikaHakuOsumat& Osumat);
  TSelkarOpp* OpiskelijaTieto(TOppilas* Oppilas);
  TSelkarOpe* OpettajaTieto(TOpettaja* Opettaja);
  TSelkarHuone* HuoneTieto(THuone* Huone);
  int32_t YksikkoKortti(const QString& Yksikko);
  int32_t ArvKirjaKortti(int32_t Kortti);
  TSelkarKurssi* TunnistaKurssi(TRyhma* Ryhma, const std::vector<TSelkarOpp*>& Opiskelijat, int32_t KertaIdx,
                                const TArviointiKerrat& Kerrat);
  static int32_t LyhenneNumero(const QString& VakriLyhenne, const QString& SelkarLyhenne);
  // The course number read from the end of an abbreviation.
  static int32_t LyhenteenKurssiNro(const QString& Lyhenne);
  static int32_t JaksonNumero(const TJakso* Jakso);
  // Count of lines in the unknown-items list.
  int TunnistamattomiaLkm() const;
  TMessageList* ViestiVirheLista() const { return FViestiVirheLista.get(); }
  TMessageList* ViestiArvKerratLista() const { return FViestiArvKerratLista.get(); }
  const std::vector<TSelkarOpp*>& Opiskelijat() const { return FOpiskelijatInt; }
  const std::vector<TSelkarKurssi*>& Kurssit() const { return FKurssitInt; }
  int32_t JaksoNro() const { return FJaksoNro; }

  // --- writing (public for the tests) ---
  void TallennaArvKirjat(std::vector<std::unique_ptr<TSelkarPk>>& Kirjat, bool Opetus);
  void PoistaValinnatVakrista(std::vector<TValintaTieto>& Valinnat);
  void TallennaPaivaAjat(const std::vector<TSelkarOpp*>& Opiskelijat);
  std::unique_ptr<TSafeTList> RyhmanOpettajat(TRyhma* Ryhma);
  std::unique_ptr<TSafeTList> RyhmanHuoneet(TRyhma* Ryhma);
  QByteArray ValitseKoulut();

 private:
  template <class T>
  TCustomSelkarTieto* EtsiTieto(std::vector<T*>& Int, std::vector<T*>* Str, int32_t& Kortti, const QString& Tunniste,
                                uint32_t Idx, bool VainKortti);
  template <class T>
  static void LisaaLajiteltu(std::vector<T*>& Lista, T* Tieto, bool Tunnisteella);
  // Sorts a list filled in bulk; equal keys keep their order.
  template <class T>
  static void Lajittele(std::vector<T*>& Lista, bool Tunnisteella);
  void LisaaTuntematon(const QString& Rekisteri, const QString& Kohde);
  // A student's name in the registry's notes (OppHenk "K2&K3").
  static QString OpiskelijanNimi(int32_t Kortti);
  void LisaaViesti(const QByteArray& Rivi, bool Korosta, bool KokoRivi);
  void AlustaViestit(int Laji, bool Opetus = true);
  TSelkarOpe* HenkiloKortilta(int32_t Kortti, bool Opettaja, const QString& Tunnistus);
  int OpettajaJarjestys(TCustomSelkarTieto* A, TCustomSelkarTieto* B);
  TSelkarKurssi* KurssiKortilla(int32_t Kortti);
  void YhdistaVanhatOpiskelijat(TRekKortti& SuorKortti, TSelkarPk& Kirja);
  void PaivitaValintavuodet(TSelkarPk& Kirja, int32_t Kortti, int32_t KurssiKortti);
  void ArvKerratRivit(TSelkarPk& Kirja, TRyhma* Ryhma, int Lkm, const std::vector<bool>& Arvioitu);
  void RakennaKirja(TRyhma* Ryhma, TSelkarPk& Kirja, bool Opetus, const QByteArray& KirjaAlku,
                    const QByteArray& KirjaLoppu, QByteArray& SiirtoParams, TSafeTList& KurTyyppiRaportoitu,
                    const QByteArray& ValitutKoulut);

  TVakriKoulu* FKoulu = nullptr;
  TForm* FOwnerForm = nullptr;
  TVakriViite<TJakso> FValittuJakso;
  TVakriViite<TJaksoJarj> FValittuJJarj;
  QString FKurssiTunniste;
  bool FHuomioiValinnat = false;
  bool FKorttinumerolla = false;
  TTunnistaMode FTunnistaMode = tmLyhenneKoodi;

  // The first list of each pair owns its records.
  std::vector<TSelkarOpp*> FOpiskelijatInt, FOpiskelijatStr;
  std::vector<TSelkarOpe*> FOpettajatInt, FOpettajatStr;
  std::vector<TSelkarHuone*> FHuoneetInt, FHuoneetStr;
  std::vector<TSelkarKurssi*> FKurssitInt, FKurssitStr;
  std::vector<TSelkarKorttiTieto*> FArvKirjatInt;
  std::vector<TCustomSelkarTieto*> FYksikotStr;
  std::vector<std::unique_ptr<TObject>> FOmat;
  QStringList FTunnistamattomat;
  std::unique_ptr<TMessageList> FViestiVirheLista;
  std::unique_ptr<TMessageList> FViestiArvKerratLista;
  int FVirheRivit = 0;
  int FArvKerratRivit = 0;
  int32_t FEnitenArvKertoja = 0;
  int32_t FJaksoNro = -1;
  QByteArray FAlkuPvm, FLoppuPvm;
  TRyhma* FEtsittavaRyhma = nullptr;
};
