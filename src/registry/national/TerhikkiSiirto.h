// The graduates of health-care education for the professional register
// Terhikki: grouped by degree and dates, per group a fixed-width
// institution file "OPPI" and participant file "KURS" + the group's three
// digits + ".DAT", and a printed confirmation form with the authority's
// logo, the graduates and the signature fields.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <cstdint>
#include <vector>

#include "registry/national/siirto.h"

class TCheckBox;
class TEdit;
class TLabel;
class TMemo;
class TTulostusPicture;
class TQuorFileWriter;
class TQuorValintaBox;
class TTulostusCell;

// One group: its number and the institution file's values.
struct TTerhikkiRyhma {
  int32_t Nro = 0;
  QString Tutkinto;
  std::array<QString, 3> Lisatiedot;
  QString AloitusPvm;
  QString PaattymisPvm;
  QString ValmPvm;
  QString KouluNimi;
  QString KouluOsoite;
};

// One graduate: the participant file's values; dates "dd.mm.yyyy".
struct TTerhikkiOpiskelija {
  int32_t Ryhma = 0;
  QString Hetu;
  QString Sukunimi;
  QString Etunimet;
  QString Kutsumanimi;
  QString Lahiosoite;
  QString PostiNro;
  QString Kunta;
  QString AloitusPvm;
  QString Kansalaisuus;
};

// Which part of the printout a cell goes to.
enum class TTerhikkiKohde { Otsikko, Runko, Loppu };

class TTerhikkiSiirto : public TCustomSiirto {
 public:
  // The highest group number the three digits of the file names hold.
  static constexpr int32_t MaxRyhmaNro = 999;

  TTerhikkiSiirto();
  ~TTerhikkiSiirto() override;

  void TulostaLoppu(TTulostusTauluSelkar* Taulu) override;
  QString GetOhje() override;
  void AlustaForm() override;
  void TulostaOtsikko(TTulostusTauluSelkar* Taulu) override;
  // Index is a group number: that group's graduates.
  void TulostaRivi(int32_t Index, TTulostusTauluSelkar* Taulu) override;
  void Hae() override;
  QString RakennaRivi(int32_t kortti) override;
  // The file name is ignored: a folder is asked.
  void Save(const QString& Tiedosto, bool KysyTallennus) override;
  void Tulosta() override;
  void Siirra() override;

  // The card's graduation date "dd.mm.yyyy" from field Kentta; '' without.
  QString ValmistumisPvm(int32_t Kentta);
  // The position of the group of these values, -1 when none.
  int32_t EtsiRyhma(const QString& Tutkinto, const QString& ValmPvm, const QString& PaattymisPvm, int32_t Kentta) const;
  // The group order: degree texts in Finnish order, then the graduation
  // and end dates, earlier first.
  static int32_t VertaaRyhmat(const TTerhikkiRyhma& Ryhma1, const TTerhikkiRyhma& Ryhma2);
  void TaytaValmPvmKentat();
  // A stored row "number;rest" split at its first ";": false without one
  // or when the number is not 0 or more (Nro is then -1 or the number).
  static bool ErotaRyhmaNro(const QString& Rivi, int32_t& Nro, QString& Loput);
  // A writer for Tiedosto in CharSet, opened (written under another name
  // until committed); when the file cannot be created, says so over the
  // dialog and nullptr.
  std::unique_ptr<TQuorFileWriter> AvaaTiedosto(const QString& Tiedosto);
  // "dd.mm.yyyy" as "yyyy-mm-dd"; '' stays ''.
  static QString IsoPvm(const QString& Pvm);
  // The field the graduation date is read from (203 without a choice).
  int32_t ValittuKentta();
  // The two files' records, each line with its CR LF, in Windows-1252.
  QByteArray OppilaitosTiedosto(const TTerhikkiRyhma& Ryhma) const;
  QByteArray OsallistujaTiedosto(const TTerhikkiRyhma& Ryhma) const;

  const std::vector<TTerhikkiRyhma>& Ryhmat() const { return FSiirtoListaLuokat; }
  const std::vector<TTerhikkiOpiskelija>& Opiskelijat() const { return FOpiskelijat; }
  TEdit* TiedostoTunnisteEdit() const { return FTiedostoTunnisteEdit; }
  TCheckBox* LisatKoulOhjelmaChk() const { return FLisatKoulOhjelmaChk; }
  TMemo* LisatMemo() const { return FLisatMemo; }
  TQuorValintaBox* ValmPvmKentasta() const { return FValmPvmKentasta; }
  const TPikaHakuOsumat& ValmPvmKentat() const { return FValmPvmKentat; }
  const std::array<QString, 3>& Lisatiedot() const { return FArrLisatiedot; }

 private:
  TTulostusCell* LisaaSolu(TTulostusTauluSelkar* Taulu, TTerhikkiKohde Kohde, int Rivi, int Sarake, int Colspan,
                           uint8_t Reunat, const QString& Teksti, bool Lihavoitu);
  QString Linkki(const QString& Kanta, const QString& Muoto, int32_t Kortti);

  // The groups, in creation order (sorted by VertaaRyhmat with field 580).
  std::vector<TTerhikkiRyhma> FSiirtoListaLuokat;
  std::vector<TTerhikkiOpiskelija> FOpiskelijat;
  TLabel* FTiedostoTunnisteLbl = nullptr;
  TEdit* FTiedostoTunnisteEdit = nullptr;
  TCheckBox* FLisatKoulOhjelmaChk = nullptr;
  TLabel* FLisatLbl = nullptr;
  TMemo* FLisatMemo = nullptr;
  bool FKoulOhjLisat = false;
  int32_t FExLkNro = 0;
  int32_t FIdx = 0;
  int32_t FLkIdx = 0;
  int32_t FMaxLkIdx = 0;
  QString FLkAloitusPvm;
  std::array<QString, 3> FArrLisatiedot;
  int32_t FLeftMargin = 2500;
  // The logo as JPEG bytes, alive only while printing.
  QByteArray FValviraImg;
  // The headers' logos: a printout's grids show the pictures they are given
  // and leave them to their giver.
  std::vector<std::unique_ptr<TTulostusPicture>> FLogot;
  TQuorValintaBox* FValmPvmKentasta = nullptr;
  TPikaHakuOsumat FValmPvmKentat;
};
