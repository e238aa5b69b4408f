// The person-based statistics files of students for Statistics Finland
// (or, in the Åland statistics mode, for the Åland statistics office): one
// row per student read from the student card and the code registers its
// fields link to. TTKHenkilopohj selects the students by their enrolment on
// the two statistics dates and reads the columns the files share; each
// school form's file builds its own row.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "registry/national/siirto.h"

class TCustomRekKortti;
class TOpsi;
class TOpsiTilastoLaskija;
class TRadioGroup;
class TSafeStringList;

// Where the enrolment on the statistics dates is recorded.
enum TKirjoillaHakuTapa { khtOletus, khtOtpTaulukko, khtLasnaTaulukko };

enum TOpiskeluoikeudenTila {
  ootEiTilaa,
  ootEronnut,
  ootKatsotaanEronneeksi,
  ootLasna,
  ootLoma,
  ootMitatoity,
  ootPeruutettu,
  ootValiaikaisestiKeskeyttanyt,
  ootValmistunut
};

class TStatHelper : public TObject {
 public:
  static TOpiskeluoikeudenTila GetOpiskeluoikeudetTila(int32_t Tila);
  // The 11-digit learner number of a learner number or a learner OID; ''.
  static QString GetOppijanumero(const QString& OId);
};

// Which file a job writes: the person columns differ a little by file.
enum TTKTiedostoLaji { tklPeruskoulu, tklLukio, tklAmm, tklAmk, tklAmkPaattaneet, tklOppisop, tklAmmOpp };

// A column of a fixed-width file: its width and the name a code or number
// too long for it is reported by; a text (no name) is cut to the width, a
// name text (Kentta > 0) first fitted to Windows-1252 as that field's.
struct TKiinteaSarake {
  int Leveys = 0;
  const char* Nimi = nullptr;
  int32_t Kentta = 0;
  // A longer value is written whole, moving the columns after it.
  bool Sellaisenaan = false;
};
using TKiinteatSarakkeet = std::vector<TKiinteaSarake>;

class TTKHenkilopohj : public TCustomSiirto {
 public:
  explicit TTKHenkilopohj(TTKTiedostoLaji Laji);
  ~TTKHenkilopohj() override;

  void AsetaVirheOtsikko() override;
  void Hae() override;
  QString RakennaRivi(int32_t kortti) override;
  // Asks first when there are errors; the save dialog proposes the file name.
  void Save(const QString& Tiedosto, bool KysyTallennus) override;
  void Tulosta() override;

  virtual void HaeHenkiloTiedot();
  virtual void HaeKirjoillaolo(bool EiSyksya);
  virtual void HaeOpintoTiedot();
  virtual void HaeLisatiedot();
  virtual void HaeAloitusaika();
  // The columns of stored row Rivi for the check list.
  virtual std::unique_ptr<TSafeStringList> RivinSarakkeet(int32_t Rivi);

  static QString SarakeKirjain(int32_t Sarake);
  std::unique_ptr<TSafeStringList> SarakeOtsikot() const;
  static QString KorvaaOKirjaimet(const QString& Rivi);
  void TarkistaKouluKoodi();
  void HaeRahoitus();
  void HaeKotiTiedot();
  void LuoHaettavatValinta(int32_t ItemIndex);
  void LuoKirjoillaValinta(int32_t ItemIndex);

  // The register window's search when the job was opened.
  void SetOrigHaku(const QString& Haku, int32_t Koulu, int32_t OppLaji);
  const QString& OrigHaku() const { return FOrigHaku; }
  int32_t OrigHakuKoulu() const { return FOrigHakuKoulu; }
  int32_t OrigHakuOppLaji() const { return FOrigHakuOppLaji; }
  // The program-wide Åland statistics mode of the session.
  static bool Ahvenanmaa();

  const QString& TiedostoNimi() const { return FTiedostoNimi; }
  TKirjoillaHakuTapa KirjoillaHaku() const { return FKirjoillaHaku; }
  TRadioGroup* HaettavatGrp() const { return FHaettavatGrp; }
  TRadioGroup* KirjoillaGrp() const { return FKirjoillaGrp; }
  int32_t SarakeCount() const { return FSarakeCount; }
  TGetWithParseriCache* StatCache() const { return FCache.get(); }

 protected:
  // Value padded to Leveys; a longer one is reported as not fitting the
  // column Nimi (no row is then made) and cut.
  QString Kiintea(const QString& Arvo, int Leveys, const QString& Nimi);
  // The values, one a column in the table's order, in their columns and
  // joined by Erotin; Alut, when given, gets where each column starts.
  QString KiinteaRivi(const TKiinteatSarakkeet& Sarakkeet, const QStringList& Arvot, const QString& Erotin,
                      std::vector<int>* Alut = nullptr);
  // Where column Sarake (from 1) starts when the columns are joined by a
  // separator of ErotinPituus characters.
  static int SarakkeenAlku(const TKiinteatSarakkeet& Sarakkeet, int Sarake, int ErotinPituus);
  // The ends of the columns: where the check list splits a row.
  static TIntegerArray SarakkeidenLoput(const TKiinteatSarakkeet& Sarakkeet);
  // A code register's text through the job's cache ('' for card 0).
  QString Koodi(const QString& Kanta, const QString& Lauseke, int32_t Kortti);
  int32_t Luku(int32_t Kentta);
  // The statistics year's date (month, day).
  TDateTime TilastoPvm(int Kuukausi, int Paiva) const;

  // The student's support decisions of the special-support kinds in force
  // at the start of FVuosiNyt, in the order Jarjestys gives.
  std::vector<int32_t> TukiPaatokset(const QString& Jarjestys);
  // The current school's card in the school information.
  static int32_t KouluKortti();
  // The form of the training ("1a" … "3 "); '' and an error when none fits.
  QString KoulutuksenMuoto();
  // The group or class code; '' and an error when there is none.
  QString LuokanKoodi();

  TTKTiedostoLaji FLaji;
  int32_t FAloitusKentta = 0;
  int32_t FErityisKentta = 164;
  QString FKouluKoodi;
  QString FKouluOpetusKunta;
  int32_t FKortti = 0;
  QString FSNimi;
  QString FENimet;
  QString FSotu;
  QString FSukupuoli;
  QString FAidinkieli;
  QString FAsuinkunta;
  QString FKansalaisuus;
  QString FAloitusaika;
  QString FLukukausi;
  int32_t FKirjKevat = 0;
  int32_t FKirjSyksy = 0;
  QString FErityisPeruste;
  QString FOpetuskieli;
  QString FOpetusKunta;
  int32_t FNuorAikKoulutus = 0;
  int32_t FOpintLaajuus = 0;
  int32_t FLasnaKaudet = 0;
  int32_t FPoissaKaudet = 0;
  QString FRahoitus;
  QString FRahoitus2;
  int32_t FVuosiNyt = 0;
  QString FKoulAlku;
  TKirjoillaHakuTapa FKirjoillaHaku = khtOletus;
  QString FLukuvuosi;
  QString FTilKoulMaa;
  QString FTiedostoNimi;
  QString FKotikunta;
  QString FKotikuntaNimi;
  QString FKotimaa;
  QString FKotimaaNimi;
  QString FTilapKesk1;
  QString FTilapKesk2;
  QString FUlkopuolinen;
  std::unique_ptr<TGetWithParseriCache> FCache;
  int32_t FSarakeCount = 0;
  TRadioGroup* FHaettavatGrp = nullptr;
  TRadioGroup* FKirjoillaGrp = nullptr;
  QString FOrigHaku;
  int32_t FOrigHakuKoulu = 0;
  int32_t FOrigHakuOppLaji = 0;

 private:
  // (start, end) of row i of the state table's dates, the end derived from
  // the next row's start when the row has none.
  void TaulukonRivi(const QByteArray& Alut, const QByteArray& Loput, int32_t Rivi, int32_t Rivit, TDateTime& Alku,
                    TDateTime& Loppu) const;
  int32_t OtpTila(TDateTime Pvm) const;
  bool OpiskeluoikeudenAikana(TDateTime Pvm) const;
  void KotiKoodi(int32_t Kentta, const QString& Kanta, QString& Koodi, QString& Nimi);
};

// The upper secondary person file: 17 fixed-width columns of 101
// characters, or 26 ";" columns for the Åland statistics office.
class TTKLukioHenkSiirto : public TTKHenkilopohj {
 public:
  TTKLukioHenkSiirto();

  void AlustaForm() override;
  QString RakennaRivi(int32_t kortti) override;
  void HaeLisatiedot() override;
  std::unique_ptr<TSafeStringList> RivinSarakkeet(int32_t Rivi) override;

 private:
  int32_t FLukioKoulutus = 0;
};

// What the vocational and polytechnic files share: the qualification,
// programme and specialisation codes, the class, the study-record
// curriculum for credit counts, the completion date and the interruption.
class TTKAmmHenkSiirto : public TTKHenkilopohj {
 public:
  explicit TTKAmmHenkSiirto(TTKTiedostoLaji Laji);
  ~TTKAmmHenkSiirto() override;

  void HaeHenkiloTiedot() override;
  void HaeKirjoillaolo(bool EiSyksya) override;
  void HaeLisatiedot() override;
  virtual void HaeTutkintoTiedot();
  // The counted scope of the student's records between the two dates (0 is
  // open): credits, or study weeks when FOv.
  double LaskeOpintoLaajuus(TDateTime PvmA, TDateTime PvmB);
  // The completion date as yyyymmdd; '' when there is none.
  QString TutkintoPvmTeksti(int32_t Flags);

 protected:
  QString FTutkintoKoodi;
  QString FTutkNimikeKoodi;
  QString FTutkNimikeKoodi2;
  QString FKoulOhjelmaKoodi;
  QString FKoulOhjelmaKoodi2;
  QString FSuuntKoodi;
  QString FEritRyhma;
  QString FNoste;
  QString FKoulutuksenAVuosi;
  QString FKoulutuksenAKausi;
  QString FOpiskTavoite;
  // The study-record card FOpsi works on (FOpsi owns it).
  TCustomRekKortti* FSuorKortti = nullptr;
  std::unique_ptr<TOpsi> FOpsi;
  bool FOv = false;
  QString FValmPvm;
  QString FKoulOhjelmaNimi;
  QString FLuokkaKoodi;
  QString FKoulTyyppi;
  QString FKoulMuoto;
  QString FKeskPvm;
  QString FKeskSyy;
  QString FKeskLuokitus;
  QString FUlkomHetu;
  QString FTuloKoulu;
};

// The polytechnic study columns of both polytechnic files.
class TTKAmkSiirto : public TTKAmmHenkSiirto {
 public:
  explicit TTKAmkSiirto(TTKTiedostoLaji Laji);

  void HaeOpintoTiedot() override;
  // Field 201, 200 or 257, the first that is set.
  void HaeAloitusaika() override;

 protected:
  QString FLastentarhaOpePatevyys;
  QString FKoulutusKoodi;
};

// The person file of polytechnic students: 30 ";" columns, 49 for the
// Åland statistics office.
class TTKAmkHenkSiirto : public TTKAmkSiirto {
 public:
  TTKAmkHenkSiirto();

  void AlustaForm() override;
  void HaeLisatiedot() override;
  QString RakennaRivi(int32_t kortti) override;
  std::unique_ptr<TSafeStringList> RivinSarakkeet(int32_t Rivi) override;
  void HaeOpintopisteet();

 private:
  QString FOpKevat;
  QString FOpSyksy;
  QString FOpKaikki;
  QString FPohjakoulutus;
};

// The file of polytechnic graduates with their credits by statistics type:
// 31 ";" columns, 40 for the Åland statistics office.
class TTKAmkPaattaneet : public TTKAmkSiirto {
 public:
  TTKAmkPaattaneet();

  QString GetOhje() override;
  void HaeKirjoillaolo(bool EiSyksya) override;
  void HaeLisatiedot() override;
  QString RakennaRivi(int32_t kortti) override;
  std::unique_ptr<TSafeStringList> RivinSarakkeet(int32_t Rivi) override;
  void HaeValmistumisPvm();
  void LaskeTilastoOpintopisteet();
  void LisaaTilastoOpintopisteet(int32_t KurssiTyyppi, TMurtoLuku Laajuus);
  void KokoaOpintopisteet();

 private:
  QString FOpiskeluOv;
  int32_t FOvLkm = 6;
  // Index 1..7: credits per statistics type.
  TMurtoLuku FOparit[8];
  int32_t FNayttoLkm = 0;
  int32_t FNayttoKok = 0;
};

// The apprenticeship person file: 27 fixed-width columns of 169 characters
// (one more row for a second funding, title or competence area), or the
// same padded columns separated by ";" for the Åland statistics office.
class TTKOppisopHenkSiirto : public TTKAmmHenkSiirto {
 public:
  TTKOppisopHenkSiirto();

  void AlustaForm() override;
  void HaeKirjoillaolo(bool EiSyksya) override;
  void HaeTutkintoTiedot() override;
  void HaeLisatiedot() override;
  QString RakennaRivi(int32_t kortti) override;
  std::unique_ptr<TSafeStringList> RivinSarakkeet(int32_t Rivi) override;
  // Graded records counted for scope between the dates (0 is open).
  int32_t ArvosanaLkm(TDateTime PvmA, TDateTime PvmB);
  void HaeToteutuma();
  void HaeOppisopimusTiedot();

 private:
  QString FLoppuPvm;
  QString FToteutuma;
  QString FTutkintoPvm;
  QString FErityisOp;
  int32_t FSuorOsat = 0;
  QString FKouluttajaKoodi;
  QString FTutkTav;
  QString FYrittajan;
  QString FPurkautuminen;
  QString FTodOppis;
  QString FTAntaja;
  QString FKompetensProgram;
  QString FErotin;
};

// The vocational student file: 38 fixed-width columns of 197 characters, or
// 48 padded columns separated by ";" for the Åland statistics office; one
// more row for a second funding, title or programme, or qualification.
class TTKAmmOpp : public TTKHenkilopohj {
 public:
  TTKAmmOpp();
  ~TTKAmmOpp() override;

  QString GetOhje() override;
  void AlustaForm() override;
  QString RakennaRivi(int32_t kortti) override;
  // Only clears the codes: the student's dates decide whether they are read.
  void HaeKirjoillaolo(bool EiSyksya) override;
  void HaeLisatiedot() override;
  std::unique_ptr<TSafeStringList> RivinSarakkeet(int32_t Rivi) override;

  void HaeOpiskelijaTyyppi();
  void HaeOpiskelijaTiedot();
  void HaeTutkinnonSuoritus();
  void HaeOsaamispisteet();
  void LaskeOsaamispisteet();
  // The calculator's credits by course type into FOparit by statistics type.
  void SummaaTyypeittain(const TOpsiTilastoLaskija& Laskija);
  void MuodostaOspSarakkeet();

 private:
  bool Lippu(uint16_t Arvo) const { return (FOppTyyppi & Arvo) != 0; }
  // The kind of qualification by the third character of its code.
  QString TutkintoLaji(const QString& Koodi);
  // The count column: whole demonstrations, or graded records to the end
  // of the statistics year.
  QString FLaskuri;

  QString FTutkintoKoodi;
  QString FTutkintoKoodi2;
  QString FTutkNimikeKoodi;
  QString FTutkNimikeKoodi2;
  QString FKoulOhjelmaKoodi;
  QString FKoulOhjelmaKoodi2;
  QString FEritRyhma;
  QString FOpiskTavoite;
  std::unique_ptr<TOpsi> FOpsi;
  QString FValmPvm;
  QString FVayla;
  QString FTutkintoPvm;
  QString FErityisOp;
  QString FOpiskeluOsp;
  // Index 1..7: graded competence points per vocational statistics type.
  TMurtoLuku FOparit[8];
  int32_t FNayttoKok = 0;
  int32_t FNayttoToinenTutkintoLkm = 0;
  TMurtoLuku FTopSuorYht = 0;
  TMurtoLuku FTopSuorEiSummaan = 0;
  TMurtoLuku FTopArvYht = 0;
  QString FYTunnus;
  QString FTutkintoLaji;
  QString FTutkintoLaji2;
  QString FKoulutuksenAloitusAika;
  QString FTutkSuorittaminen;
  QString FTutkTodistusOppilaitosKoodi;
  QString FTutkSuorituskunta;
  uint16_t FOppTyyppi = 0;
  QString FErotin;
  QString FKoulTyyppi;
  QString FKoulOhjelmaNimi;
  QString FLuokkaKoodi;
  QString FKoulMuoto;
  QString FKeskAlku;
  QString FKeskLoppu;
  QString FEronnut;
  QString FEroPvm;
  QString FEronSyy;
  QString FOsaTutkPvm;
  // The support decisions found, kept for the teaching group.
  std::vector<int32_t> FPaatokset;
  bool FPaatoksetHaettu = false;
};

// The basic-school person file of the Åland statistics office: 36 ";"
// columns per pupil; outside the Åland statistics mode it makes no rows.
class TTKPeruskouluHenkSiirto : public TTKHenkilopohj {
 public:
  TTKPeruskouluHenkSiirto();
  ~TTKPeruskouluHenkSiirto() override;

  QString RakennaRivi(int32_t kortti) override;
  void HaeHenkiloTiedot() override;
  void HaeLisatiedot() override;
  std::unique_ptr<TSafeStringList> RivinSarakkeet(int32_t Rivi) override;

 private:
  // The subject codes of the pupil's courses graded with any of Arvosanat,
  // joined by blanks.
  QString ArvostellutAineet(const TIntegerArray& Arvosanat);

  QString FKouluNimi;
  QString FKoulupiiri;
  QString FLuokkaAste;
  QString FLuokka;
  QString FKuljetuksessa;
  QString FA1Kieli;
  QString FA2Kieli;
  QString FB1Kieli;
  QString FB2Kieli;
  QString FUskonto;
  QString FVal1Aine;
  QString FVal2Aine;
  QString FVal3Aine;
  QString FVal4Aine;
  QString FVal5Aine;
  // The five optional subjects in order.
  QString* ValAineet(int Index) {
    QString* const aineet[] = {&FVal1Aine, &FVal2Aine, &FVal3Aine, &FVal4Aine, &FVal5Aine};
    return aineet[Index];
  }
  QString FErityisPaikka;
  QString FErityisYksilol;
  QString FErityisOsaaik;
  QString FErityisopetus;
  QString FErityisPalvelut;
  QString FErityisTuki;
  QString FJopo;
  QString FOppTyyppi;
  double FTukiTunnit = 0;
  TIntegerArray FArv4Kortit;
  TIntegerArray FArv5Kortit;
  TIntegerArray FArv6Kortit;
  QString FAineArvStr;
  std::unique_ptr<TOpsi> FOpsi;
};
