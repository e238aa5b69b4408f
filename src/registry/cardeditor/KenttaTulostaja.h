// The field-layout editor's printouts: the fields of every page with the
// read and write marks of chosen user groups, the fields with their
// details, and every field definition of the register by subject. They go
// out through the registry printout, which asks the target.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"
#include "record/kentat.h"

class TCaptionControl;
class TCustomForm;
class THenkEdit;
class TKanta;
class TKenttaEditori;
class TKenttaMaaritys;
class TSelkarKenttaList;
class TSummaKentta;
class TTilakone;
class TTulostusCell;
class TTulostusTauluSelkar;

// What a printout reads of the layout editor: the editor fills it from
// itself; tests hand one over without a window.
struct TKenttaTulostusLahde {
  TKanta* Kanta = nullptr;
  // The card editor in layout mode: its pages and field controls.
  THenkEdit* HenkEdit = nullptr;
  // The editor's own field list: all definitions and the placed ones.
  TSelkarKenttaList* KantaKentat = nullptr;
  // The editor's info, condition and help fields, also those not placed.
  std::vector<TSummaKentta*> Summat;
  // Every user group (number, name).
  TPikaHakuOsumat OikeusRyhmat;
  // The groups of the last rights printout, kept by the editor.
  TPikaHakuOsumat* TulostetutOikeudet = nullptr;
  // The parent of the print dialog and the preview.
  TCustomForm* Ikkuna = nullptr;
};

// What the editor hands its printouts.
TKenttaTulostusLahde KenttaTulostusLahde(TKenttaEditori* Editori);

class TCustomKenttaTulostaja : public TObject {
 public:
  TCustomKenttaTulostaja();
  ~TCustomKenttaTulostaja() override;
  TCustomKenttaTulostaja(const TCustomKenttaTulostaja&) = delete;
  TCustomKenttaTulostaja& operator=(const TCustomKenttaTulostaja&) = delete;

  TKenttaEditori* Owner() const { return FOwner; }
  // Reads the editor through SetLahde.
  void SetOwner(TKenttaEditori* Value);
  const TKenttaTulostusLahde& Lahde() const { return FLahde; }
  virtual void SetLahde(const TKenttaTulostusLahde& Value);

  // Asks the target and prints; nothing when the dialog is cancelled. The
  // printer's orientation is put back however it ends.
  void Tulosta();

  // The printout while one is being made (tests look at its grids).
  TTulostusTauluSelkar* Taulu() const { return FTaulu.get(); }
  int HeaderColCount() const { return FHeaderColCount; }

 protected:
  virtual void TulostaKentat();
  virtual void TulostaOtsikko();
  virtual void TulostaYhteenveto(int Lkm);
  virtual bool AlustaTuloste();
  virtual void ViimeisteleTuloste();
  virtual void TulostaKentta(TCaptionControl* Control, bool Merkitse);
  virtual bool Suunta();  // true: landscape
  virtual void LueTulostusValinnat() {}

  // Cells: a negative Reunat means all four sides.
  TTulostusCell* OtsikkoSolu(int Rivi, int Sarake, const QString& Teksti, bool Pysty, int Reunat);
  TTulostusCell* MerkkiSolu(int Rivi, int Sarake, bool Merkki, int Reunat, const QString& Teksti = QString());
  TTulostusCell* TekstiSolu(int Rivi, int Sarake, const QString& Teksti, int Reunat);
  // The span of the title and of the count rows.
  int OtsikonLeveys() const;

  bool OnHakijat() const;
  bool Arviointi() const;
  // The placed definition of a control's number, else any definition.
  TKenttaMaaritys* Maaritys(int32_t Numero) const;

  std::unique_ptr<TTulostusTauluSelkar> FTaulu;
  TKenttaEditori* FOwner = nullptr;
  TKenttaTulostusLahde FLahde;
  int FHeaderColCount = 0;
  int FRivi = 0;
  bool FAddBgColor = false;
  QString FKntStr = QStringLiteral("x");
  TNotifyEvent FOnShowTulostusForm;

 private:
  void PalautaSuunta();
  bool FSuuntaTallessa = false;
};

// One printed user group of the rights printout.
class TOikeus : public TObject {
 public:
  QString Nimi;
  int32_t Numero = 0;
  // 1 reads every field, 2 writes every field, 4 holds every right.
  int32_t Special = 0;
};

class TKenttaOikeusTulostaja : public TCustomKenttaTulostaja {
 public:
  TKenttaOikeusTulostaja();
  ~TKenttaOikeusTulostaja() override;

  const std::vector<std::unique_ptr<TOikeus>>& OikLst() const { return FOikLst; }

 protected:
  bool AlustaTuloste() override;
  bool Suunta() override;
  void LueTulostusValinnat() override;
  void TulostaOtsikko() override;
  void TulostaKentta(TCaptionControl* Control, bool Merkitse) override;
  void TulostaYhteenveto(int Lkm) override;
  void NaytaTulostusForm(TObject* Sender);

  std::vector<std::unique_ptr<TOikeus>> FOikLst;
  TPikaHakuOsumat FValitut;
  int FOikLkm = 0;
  QString FLukuStr;
  QString FKirjStr;
  QString FTaydetStr;
};

class TCustomKenttaInfoTulostaja : public TCustomKenttaTulostaja {
 public:
  void SetLahde(const TKenttaTulostusLahde& Value) override;

 protected:
  bool AlustaTuloste() override;
  virtual int SarakeLeveys(int Sarake);
  // The link register's name, the choices one per line, or an empty mark.
  void LinkkiTaiValinnat(int Sarake, TKenttaMaaritys* M);
  // Column Sarake of register "hakijat": the field is carried over.
  void SiirtyvaSolu(int Sarake, int32_t Numero);

  TIntegerArray FEiOppHenkKentat;
};

class TKenttaInfoTulostaja : public TCustomKenttaInfoTulostaja {
 public:
  TKenttaInfoTulostaja();
  ~TKenttaInfoTulostaja() override;
  void SetLahde(const TKenttaTulostusLahde& Value) override;

 protected:
  bool AlustaTuloste() override;
  int SarakeLeveys(int Sarake) override;
  void TulostaOtsikko() override;
  void TulostaKentta(TCaptionControl* Control, bool Merkitse) override;
  QString HakuriviTekstina(const QString& Hakurivi);

  std::unique_ptr<TTilakone> FTKone;
};

class TRekisteriKentatTulostaja : public TCustomKenttaInfoTulostaja {
 protected:
  bool AlustaTuloste() override;
  int SarakeLeveys(int Sarake) override;
  void TulostaOtsikko() override;
  void TulostaKentat() override;
  void TulostaYhteenveto(int Lkm) override;
  void TulostaRekisterinKentta(TKenttaMaaritys* M);
};

// A choice list's texts: a 16-bit count, then 16-bit prefixed texts; none
// when the list is too short for its count.
QStringList KenttaTulostajaValinnat(const QByteArray& Lista);
