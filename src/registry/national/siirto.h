// The base of the transfer jobs: the cards of a register searched, one row
// built per card, the errors and notes found on the way, the result told to
// the user, the rows saved into a file and printed as a check list. The
// jobs are shown in the small dialog of CustomSiirtoFrm.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"
#include "record/kentat.h"

class TClientKoulunTiedot;
class TCustomForm;
class TCustomSiirtoForm;
class TGetWithParseriCache;
class TRadioGroup;
class THenkEditIsanta;
class TKanta;
class TMessageList;
class TQuorFileWriter;
class TRekKortti;
class TSafeStringList;
class TTulostusTauluSelkar;

class TVuDerovuTalk;

// The progress indicator shown over a run; the session leaves it alone
// (no busy indicator of its own around each request) until the run ends.
class TSiirtoVuzir {
 public:
  TSiirtoVuzir();
  ~TSiirtoVuzir();
  TSiirtoVuzir(const TSiirtoVuzir&) = delete;
  TSiirtoVuzir& operator=(const TSiirtoVuzir&) = delete;

 private:
  TVuDerovuTalk* FTalk = nullptr;
  bool FVanha = false;
};

// The printer's orientation as it was before a check list, put back when
// the scope ends.
class TSiirtoSuuntaTalteen {
 public:
  TSiirtoSuuntaTalteen();
  ~TSiirtoSuuntaTalteen();
  TSiirtoSuuntaTalteen(const TSiirtoSuuntaTalteen&) = delete;
  TSiirtoSuuntaTalteen& operator=(const TSiirtoSuuntaTalteen&) = delete;
};

// One distinct error text of a run and how many times it came.
class TSiirtoVirhe : public TObject {
 public:
  QString Virhe;
  int32_t Lkm = 0;
};

class TCustomSiirto : public TObject {
 public:
  TCustomSiirto();
  ~TCustomSiirto() override;
  TCustomSiirto(const TCustomSiirto&) = delete;
  TCustomSiirto& operator=(const TCustomSiirto&) = delete;

  // ---- the jobs' operations, in this order
  virtual void TulostaLoppu(TTulostusTauluSelkar* Taulu);
  virtual QString GetOhje();
  virtual QString GetRivi(int32_t Index, TTulostusTauluSelkar* Taulu);
  // Above 75 the check list is printed in landscape.
  virtual int32_t MaxRiviPituus();
  // Adds a job's controls to the dialog before it is shown.
  virtual void AlustaForm();
  virtual void TulostaOtsikko(TTulostusTauluSelkar* Taulu);
  virtual void TulostaRivi(int32_t Index, TTulostusTauluSelkar* Taulu);
  virtual void AsetaVirheOtsikko();
  virtual void AsetaInfoOtsikko();
  // The packed completion date of the degree of the card in FRekKortti;
  // flags: 1 reports a missing date, 2 leaves the two dates unchecked.
  virtual QByteArray TutkinnonSuoritusPvm(int32_t Flags);
  virtual void KirjoitaAlku();
  virtual void KirjoitaRivi(const QString& Rivi);
  virtual void KirjoitaLoppu();
  // An empty text is ignored; others get the prefix of the card in FRekKortti.
  virtual void AddError(const QString& Virhe);
  virtual void AddInfo(const QString& Info);
  virtual void Hae();
  // '' adds no row.
  virtual QString RakennaRivi(int32_t kortti);
  // Nothing without rows; an empty name or KysyTallennus asks for it.
  virtual void Save(const QString& Tiedosto, bool KysyTallennus);
  virtual int32_t ShowErrors();
  virtual void Tulosta();
  virtual void Siirra();
  virtual int32_t GetSiirtoLkm();

  // Shows the dialog modally over Kutsuja; returns when it is closed.
  void ShowForm(TCustomForm* Kutsuja);
  int32_t ErrorCount() const;
  int32_t ShowInfos();
  void ShowErrorYhteenveto();
  QString SiirtoRivi(int32_t Index) const;
  // The result message of a run, then the summary (when asked) and the
  // information list.
  void NaytaTulos();

  // What the dialog's buttons call.
  void SiirraClick(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void TulostaClick(TObject* Sender);
  void VirheetClick(TObject* Sender);

  const QString& HakuRivi() const { return FHakuRivi; }
  void SetHakuRivi(const QString& Value) { FHakuRivi = Value; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  const QString& Aakkostus() const { return FAakkostus; }
  void SetAakkostus(const QString& Value) { FAakkostus = Value; }
  const TPikaHakuOsumat& Lista() const { return FLista; }
  int32_t Lkm() const { return FLkm; }
  TSafeStringList* SiirtoLista() const { return FSiirtoLista.get(); }
  TMessageList* VirheLista() const { return FVirheLista.get(); }
  TMessageList* InfoLista() const { return FInfoLista.get(); }
  // The distinct error texts, in the summary's order after it was shown.
  const std::vector<std::unique_ptr<TSiirtoVirhe>>& Virheet() const { return FVirheet; }
  TSiirtoCharSet CharSet() const { return FCharSet; }
  void SetCharSet(TSiirtoCharSet Value) { FCharSet = Value; }
  const QString& Caption() const { return FCaption; }
  // Every "&" of a menu text goes.
  void SetCaption(const QString& Value);
  TCustomSiirtoForm* SiirtoForm() const { return FSiirtoForm; }
  // The register window that started the job; its messages are centred on it.
  THenkEditIsanta* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(THenkEditIsanta* Value) { FRekRuutu = Value; }
  int32_t HakuOppLaji() const { return FHakuOppLaji; }
  void SetHakuOppLaji(int32_t Value) { FHakuOppLaji = Value; }
  int32_t HakuKoulu() const { return FHakuKoulu; }
  void SetHakuKoulu(int32_t Value) { FHakuKoulu = Value; }
  // False after a run that left nothing to save or print.
  bool TiedotOk() const { return FTiedotOk; }
  TGetWithParseriCache* Cache() const { return FCache.get(); }
  // The card being processed (a job that reads cards makes it).
  TRekKortti* RekKortti() const { return FRekKortti.get(); }

  // The window the job's messages are centred on (nullptr without one).
  TCustomForm* RekRuutuIkkuna() const;
  // A new empty error or information list.
  static std::unique_ptr<TMessageList> UusiLista();
  // The school information of the user's school.
  static std::unique_ptr<TClientKoulunTiedot> KoulunTiedot();

 protected:
  // Text as Windows-1252 holds it: a letter it lacks becomes its letter
  // without the accent, anything else "?"; each change is noted in the
  // information list for the card in FRekKortti with the field's name.
  QString AnsiTeksti(const QString& Teksti, int32_t Kentta);
  QString AnsiTeksti(const QString& Teksti, const QString& Nimi);
  // The name of a field of Kanta as its definition gives it ("K<n>" without).
  QString KentanNimi(int32_t Kentta) const;
  // The student register of the session (nullptr without one).
  static TKanta* OppHenkKanta();
  // The choice of students on the dialog ("Kaikki arkistoimattomat" or
  // "Rekisteriruutuun haetut", the first chosen), the instructions narrowed
  // beside it; nullptr without a dialog.
  TRadioGroup* LuoOpiskelijaValinta();
  // The cards the calling register window lists, as the hits.
  void HaeRekisteriruudusta();
  // One row per hit under the progress indicator (a run without its
  // result message).
  void RakennaRivit();
  // The run's message for a student whose curriculum cannot be read.
  static QString OpsiVirhe();

  int32_t FTilastoIdx = 0;
  std::unique_ptr<TRekKortti> FRekKortti;
  bool FVirhe = false;
  bool FTiedotOk = true;
  std::unique_ptr<TQuorFileWriter> FWriter;
  TPikaHakuOsumat FLista;
  int32_t FLkm = 0;

 private:
  QString FHakuRivi;
  TKanta* FKanta = nullptr;
  QString FAakkostus;
  std::unique_ptr<TSafeStringList> FSiirtoLista;
  std::unique_ptr<TMessageList> FVirheLista;
  std::vector<std::unique_ptr<TSiirtoVirhe>> FVirheet;
  TSiirtoCharSet FCharSet = csAnsi;
  QString FCaption;
  TCustomSiirtoForm* FSiirtoForm = nullptr;
  THenkEditIsanta* FRekRuutu = nullptr;
  int32_t FHakuOppLaji = 0;
  int32_t FHakuKoulu = 0;
  std::unique_ptr<TMessageList> FInfoLista;
  std::unique_ptr<TGetWithParseriCache> FCache;
};

// "Surname First names (card): " of a card that holds one; '' otherwise.
QString KorttiEtuliite(TCustomSiirto* Siirto, TRekKortti* Kortti);

// Shows a server's error list: a card whose fields, in order up to the
// first empty one, are lines of two comma-separated items (quoted where
// they hold a comma), listed under the heading Otsikko in the columns
// Sarake1 and Sarake2. Nothing is shown for an empty list (or bytes that
// are no card); the number of lines shown.
int32_t ShowKorttiVirheet(const QString& Otsikko, const QString& Sarake1, const QString& Sarake2,
                       const QByteArray& KorttiData);
