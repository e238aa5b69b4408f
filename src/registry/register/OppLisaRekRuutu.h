// The registers whose cards back students' study records: skills
// demonstrations, on-the-job learning periods and recognitions of prior
// learning. Each card names a student and one or more courses and carries
// grades; the controllers offer only the courses that allow the kind of
// record, each grade field only the grades of its course's scale, fill a
// demonstration's assessment targets from its course, and copy the cards
// into the students' study records on the server.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "registry/register/RekRuutu.h"

class TCaptionControl;
class TCustomForm;
class TMenuItem;
class TOpsi;

class TOppLisaRekRuutu : public TRekRuutu {
 public:
  TOppLisaRekRuutu();
  ~TOppLisaRekRuutu() override;

  void SetIndex(int32_t Value) override;
  TOpsi* Opsi() const override { return FOpsi; }
  virtual void SetOpsi(TOpsi* Value) { FOpsi = Value; }
  bool CheckSpecialMuutettu() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  // The small-window views (their window and curriculum are their caller's).
  virtual void ShowForm(TCustomForm* ParentForm);

  // The field's value in the card editor; empty without one.
  QByteArray GetFieldData(int32_t Num) const;
  // The course list differs from the one adopted last.
  bool KurssitMuuttuneet() const;
  // Fills a demonstration's assessment targets from its first course;
  // true when field 20 was changed.
  bool PaivitaArviointikohteet();

  // The list events of the grade fields and of the course field, and the
  // course field's name of another study record.
  void ArvosanaGetList(const QString& Filter, const QString& Kanta, const QString& LinkMuoto, const QString& Haku,
                       int32_t Valittu, TPikaHakuOsumat& Lista);
  void KurssiGetList(const QString& Filter, const QString& Kanta, const QString& LinkMuoto, const QString& Haku,
                     int32_t Valittu, TPikaHakuOsumat& Lista);
  QString MuuSuoritusNimi(TObject* Sender, const QString& Kanta, const QString& LinkMuoto, int32_t Kortti);
  // The search lines of the two lists (Asteikko: the course's grade scale).
  static QString ArvosanaHakuRivi(const QString& Filter, const QString& LinkMuoto, int32_t Asteikko);
  QString KurssiHakuRivi(const QString& Filter, const QString& LinkMuoto) const;
  // The grade scale of the course on row Rivi (0-based) of the courses.
  int32_t ArvosanaAsteikko(int32_t Rivi);

  const TIntegerArray& DisabledFields() const { return FDisabledFields; }
  const TIntegerArray& GradingFields() const { return FGradingFields; }
  const TIntegerArray& Kurssit() const { return FKurssit; }
  const TIntegerArray& OrigKurssit() const { return FOrigKurssit; }
  int32_t Oppilas() const { return FOppilas; }
  int32_t ArvAsteikko() const { return FArvAsteikko; }
  TCaptionControl* KurKnt() const { return FKurKnt; }

 protected:
  // OmaOpsi: the controller makes a curriculum of its own (a mini view's
  // is its caller's).
  explicit TOppLisaRekRuutu(bool OmaOpsi);
  // Opens the window of a controller of class T.
  template <class T>
  static T* AvaaLisa(const QString& RekNimi, const QString& Caption, const QByteArray& Avattavat, uint8_t Avaaja) {
    T* r = TRekRuutu::Avaa<T>(RekNimi, Caption, Avattavat, Avaaja);
    static_cast<TOppLisaRekRuutu*>(r)->Avattu();
    return r;
  }
  // After the window was opened: the phrase menu and the grade scale.
  virtual void Avattu();
  // The small-window view: no window menus or locks of its own.
  virtual bool MiniNakyma() const { return false; }
  // The grade controls enabled by the card's state (Taytetty: the card is
  // filled far enough to grade); ValintaRiittaa: a control without a
  // leader is enabled while a card is selected.
  void EnabloiArvosanat(bool Taytetty, bool ValintaRiittaa);
  // The card numbers of field 3 (a link list or a single link).
  TIntegerArray KurssitKentasta() const;
  void AsetaKoukut();

  TIntegerArray FDisabledFields;
  TIntegerArray FGradingFields;
  int32_t FOppilas = 0;
  TIntegerArray FKurssit;
  int32_t FArvAsteikko = 11;
  TOpsi* FOpsi = nullptr;
  TIntegerArray FOrigKurssit;
  int32_t FOrigOppilas = 0;
  int32_t FOrigTyyppi = 0;
  TCaptionControl* FKurKnt = nullptr;
  // The curriculum the controller made itself (none in a mini view).
  std::unique_ptr<TOpsi> FOmaOpsi;
};

// Adds the update of the selected cards into the students' study records.
class TOppSuorLinkRekRuutu : public TOppLisaRekRuutu {
 public:
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  // "Päivitä tiedot suoritukseen".
  void PaivitaSuoritukseenClick(TObject* Sender);
  // 0 on-the-job periods, 1 demonstrations, 2 recognitions, else -1.
  int32_t LinkIdx() const;
  TMenuItem* PaivitaSuoritukseenMenu() const { return FPaivitaSuoritukseen; }

 protected:
  // What on-the-job periods and recognitions share: field 2 disabled while
  // several cards are selected, the curriculum bound to the student, the
  // grades enabled once the course is filled.
  void KaksiLukittu();
  bool CheckKurssiSuoritus();
  void EnabloiKurssiArvosanat(TObject* Sender);

  TMenuItem* FPaivitaSuoritukseen = nullptr;
};

class TOppNayttoRekRuutu : public TOppSuorLinkRekRuutu {
 public:
  static TOppNayttoRekRuutu* Avaa(const QString& RekNimi, const QString& Caption, const QByteArray& Avattavat,
                                  uint8_t Avaaja) {
    return AvaaLisa<TOppNayttoRekRuutu>(RekNimi, Caption, Avattavat, Avaaja);
  }
  void SetIndex(int32_t Value) override;
  bool CheckSpecialMuutettu() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  // "Tulosta näyttötilaisuudet".
  void TulostaTilaisuudetClick(TObject* Sender);
  TMenuItem* TulostaTilaisuudetMenu() const { return FTulostaTilaisuudet; }

 protected:
  void Avattu() override;
  TMenuItem* FTulostaTilaisuudet = nullptr;
};

class TOppTopRekRuutu : public TOppSuorLinkRekRuutu {
 public:
  static TOppTopRekRuutu* Avaa(const QString& RekNimi, const QString& Caption, const QByteArray& Avattavat,
                               uint8_t Avaaja) {
    return AvaaLisa<TOppTopRekRuutu>(RekNimi, Caption, Avattavat, Avaaja);
  }
  void SetIndex(int32_t Value) override;
  bool CheckSpecialMuutettu() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
};

class TOppHyvLukuRekRuutu : public TOppSuorLinkRekRuutu {
 public:
  static TOppHyvLukuRekRuutu* Avaa(const QString& RekNimi, const QString& Caption, const QByteArray& Avattavat,
                                   uint8_t Avaaja) {
    return AvaaLisa<TOppHyvLukuRekRuutu>(RekNimi, Caption, Avattavat, Avaaja);
  }
  void SetIndex(int32_t Value) override;
  bool CheckSpecialMuutettu() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
};

// A typed filter inside the double quotes of a search line: the search
// language has no escape there, so a quote becomes the one-character
// wildcard.
QString HakuSuodin(const QString& Filter);
