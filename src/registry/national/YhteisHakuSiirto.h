// The national joint application's XML files: the pupils' final grades
// (spring, worked out by the registry server) and their personal data
// (autumn, built here from the cards), each with a check list.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "registry/national/siirto.h"

class TEdit;
class TGroupBox;
class TStaticText;
class TTulostusCell;
class TTulostusTaulu;

// One subject of a pupil.
class TYhtHakuArvosana : public TObject {
 public:
  QString Aine;
  QString YhtArv;
  QStringList ValArvosanat;
  QString AidinkieliTyyppi;
  QString Kielikoodi;
  QString Laajuus;
};

// One pupil between its row, the XML and the check list.
class TCustomYhteisHakuOpp : public TObject {
 public:
  QString Hetu;
  QString OppijaNumero;
  QString Tunniste;
  QString SyntAika;
  QString SNimi;
  QString ENimet;
  QString KNimi;
  QString Sukup;
  QString Koulu;
  QString OKieli;
  QString Pohja;
  QString ValmPvm;

  // Prints the pupil into the main grid from its next free row; a cell of
  // the row the pupil's block starts with.
  virtual TTulostusCell* Tulosta(TTulostusTaulu* Taulu, bool Varjosta) = 0;
  // Fills the record from the fields of one row.
  virtual void Init(std::unique_ptr<TSafeStringList> Palat) = 0;

  // The identity the check list shows: the code, else the learner number,
  // else the temporary identifier.
  QString Tunnus() const;
};

class TYhteisHakuOppKevat : public TCustomYhteisHakuOpp {
 public:
  bool EiValmistu = false;
  bool EiValmistuLisa = false;

  TTulostusCell* Tulosta(TTulostusTaulu* Taulu, bool Varjosta) override;
  void Init(std::unique_ptr<TSafeStringList> Palat) override;

  void AddArv(const QString& Aine, const QString& YhtArv, const QString& ValArv, const QString& AidinkieliTyyppi,
              const QString& Kielikoodi, const QString& Laajuus);
  // The first subject of that code; nullptr when none.
  TYhtHakuArvosana* GetArvosana(const QString& Aine) const;
  const std::vector<std::unique_ptr<TYhtHakuArvosana>>& Arvosanat() const { return FArvosanat; }

 private:
  std::vector<std::unique_ptr<TYhtHakuArvosana>> FArvosanat;
};

class TYhteisHakuOppSyksy : public TCustomYhteisHakuOpp {
 public:
  QString LahiOs;
  QString PostiNro;
  QString MatkaPuh;
  QString MuuPuh;
  QString AKieli;
  QString Kansal;
  QString Maa;
  QString Kunta;
  QString Tila;
  QString Yksilo;
  QString Luokka;

  TTulostusCell* Tulosta(TTulostusTaulu* Taulu, bool Varjosta) override;
  void Init(std::unique_ptr<TSafeStringList> Palat) override;
  // The pupil as its row: the 23 values joined by ";".
  QString Rivi() const;
};

// The spring transfer: the final assessment of the chosen classes.
class TYhteisHakuKevat2008Siirto : public TCustomSiirto {
 public:
  TYhteisHakuKevat2008Siirto();
  ~TYhteisHakuKevat2008Siirto() override;

  // ---- its own operations, after the base's
  virtual QString SiirronNimi();
  // Reads Rivi into FOpp; with a printout prints it as well.
  virtual void LueRivi(const QString& Rivi, TTulostusTauluSelkar* Taulu);
  virtual void AlustaSiirto();
  virtual void TulostaSarakeOtsikot(TTulostusTauluSelkar* Taulu);

  void TulostaLoppu(TTulostusTauluSelkar* Taulu) override;
  int32_t MaxRiviPituus() override;
  void AlustaForm() override;
  void TulostaOtsikko(TTulostusTauluSelkar* Taulu) override;
  void TulostaRivi(int32_t Index, TTulostusTauluSelkar* Taulu) override;
  void AsetaInfoOtsikko() override;
  void KirjoitaAlku() override;
  void KirjoitaRivi(const QString& Rivi) override;
  void KirjoitaLoppu() override;
  void AddInfo(const QString& Info) override;
  void Hae() override;
  void Save(const QString& Tiedosto, bool KysyTallennus) override;

  void HakuEditClick(TObject* Sender);
  // The position of a subject in the check list's subject columns; -1.
  static int32_t SarakeIndeksi(const QString& Aine);

  const QString& FileName() const { return FFileName; }
  const QString& Haku() const { return FHaku; }
  void SetHaku(const QString& Value) { FHaku = Value; }
  TCustomYhteisHakuOpp* Opp() const { return FOpp.get(); }
  TEdit* HakuEdit() const { return FHakuEdit; }
  const QString& KouluKoodi() const { return FKouluKoodi; }
  const QString& VuosiKoodi() const { return FVuosiKoodi; }

 protected:
  // XML lines through the writer, each whole; the text is ISO-8859-1 as
  // declared, with a character outside it as a character reference.
  void AvaaElementti(const QString& Tag, QString& Sisennys);
  void SuljeElementti(const QString& Tag, QString& Sisennys);
  void KirjoitaElementti(const QString& Tag, const QString& Arvo, const QString& Sisennys);
  void KirjoitaArvosana(TYhtHakuArvosana* Arvosana, QString& Sisennys);
  void KirjoitaXmlRivi(const QString& Rivi);
  // The XML declaration and the batch identifier, the root's start tag
  // between them.
  void KirjoitaXmlAlku(const QString& Juuri);
  // A page break before Solu's row when the school changes.
  void KouluVaihtuu(TTulostusCell* Solu);

  QString FKouluKoodi;
  QString FVuosiKoodi;
  QString FFileName;
  QString FHaku;
  QString FTulKoulu;
  std::unique_ptr<TCustomYhteisHakuOpp> FOpp;
  bool FVarjosta = false;
  TGroupBox* FHakuGrp = nullptr;
  TStaticText* FHakuOhje = nullptr;
  TEdit* FHakuEdit = nullptr;
};

// The autumn transfer: the personal data of the chosen classes, built from
// the cards with the national checks.
class TYhteisHakuSyksy2008Siirto : public TYhteisHakuKevat2008Siirto {
 public:
  TYhteisHakuSyksy2008Siirto();

  QString SiirronNimi() override;
  void LueRivi(const QString& Rivi, TTulostusTauluSelkar* Taulu) override;
  void AlustaSiirto() override;
  void TulostaSarakeOtsikot(TTulostusTauluSelkar* Taulu) override;
  void KirjoitaAlku() override;
  void KirjoitaRivi(const QString& Rivi) override;
  void KirjoitaLoppu() override;
  void Hae() override;
  QString RakennaRivi(int32_t kortti) override;

  // Whether the transfer date lies in the restriction from Alku to Loppu
  // (packed dates, both days in; a missing day leaves that side open).
  bool OsoiteSuojattu(const QByteArray& Alku, const QByteArray& Loppu) const;
  const QByteArray& SiirtoPvm() const { return FSiirtoPvm; }
  void SetSiirtoPvm(const QByteArray& Value) { FSiirtoPvm = Value; }

 private:
  QByteArray FSiirtoPvm;
  QString FTulLk;
};

// Whether a row of the server is a pupil the file can hold: the fields up
// to the completion mark and a kind of education that names an element.
bool KelpaaOppilaaksi(const QString& Rivi);
// The XML escapes of a value: & < > " and '.
QString YhtHakuXmlEscape(const QString& Arvo);
// A line as ISO-8859-1 bytes: characters outside it become character
// references and characters XML cannot hold "?".
QByteArray YhtHakuLatin1(const QString& Rivi);
