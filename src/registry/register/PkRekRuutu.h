// The assessment-book register's controller: the book page below the card
// editor, the books' menu items and their rights, the completion-date
// question before a save, executed books kept read-only, and the batch
// operations the server runs on the selected books (execution and the
// other modes of "TOPA", the book copy "CPPK", the student mover).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "registry/register/RekRuutu.h"

class TPkPohja;
class TPkTasoittaja;

class TPkRekRuutu : public TRekRuutu {
 public:
  TPkRekRuutu();
  ~TPkRekRuutu() override;
  static TPkRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                           uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TPkRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  // A clone leaves the kind of a timetabling book, the execution data and
  // the server's field; the book page takes the old book's grade card.
  void KloonaaLisatiedot(int32_t Vanha, TRekKortti* VanhaKortti) override;
  // A new card of a teacher without right 246 names the teacher.
  void SetIndex(int32_t Value) override;
  // The completion-date question (the base check does not run).
  bool CheckPakolliset() override;
  bool CheckSpecialMuutettu() override;
  void ClearMuutokset() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void WriteAsetukset() override;
  void GetChanges() override;
  // Always a full copy.
  void KloonaaKortista(int32_t Vanha, int32_t KohdeKoulu, bool FullCopy) override;
  void KorttiChanged(TObject* Sender, bool Changed) override;
  void ResizeSpecialControls() override;
  int32_t SaveMuutokset() override;

  // A book kind from field 30's bytes: typed digits, else a compact integer.
  static int32_t Kirjatyyppi(const QByteArray& Tieto);
  // Whether any selected book is of kind Tyyppi (false with none selected).
  bool ValituissaKirjatyyppi(int32_t Tyyppi);

  TPkPohja* PkPohja() const { return FPkPohja; }
  TPkTasoittaja* Tasoittaja() const { return FTasoittaja; }

  // ---- batch operations (PkRekRuutuToimeenpano.cpp)
  // Runs "TOPA" for the selected books in a work thread behind the wait
  // form; its messages are shown as a list (Listaotsikko, or the default
  // title when empty). The new cards' numbers come back in UudetKortit.
  void AjaToimeenpano(int32_t Optiot, int32_t Moodi, const QString& Odotusotsikko, const QString& Listaotsikko,
                      TIntegerArray& UudetKortit, const QByteArray& OptioStr = QByteArray());
  // Mode 1 or 2 executes; -4 removes departed students.
  void Toimeenpane(int32_t Moodi);
  void LisaaRyhmanMukaanClick(TObject* Sender);
  void PaivitaValinnatClick(TObject* Sender);
  void PaivitaOpprekisteristaClick(TObject* Sender);
  void KopioiArvKirjatClick(TObject* Sender);
  void TasoitusClick(TObject* Sender);
  // The mover asks to close; true when it went.
  bool TasoittajaSulkeutuu();

  // The item clicks of the book page and the window.
  void SiivoaClick(TObject* Sender);
  void HoploPoissaolotClick(TObject* Sender);
  void UntiksestaClick(TObject* Sender);
  void KaytYhtVetoClick(TObject* Sender);

  TPkPohja* FPkPohja = nullptr;
  TMenuItem* FToimMenu = nullptr;
  TMenuItem* FKaytosToimMenu = nullptr;
  TMenuItem* FPoistaArvKirjaOppMenu = nullptr;
  TMenuItem* FTasoitusMenu = nullptr;
  TMenuItem* FLisHakuMenu = nullptr;
  TMenuItem* FLisMenu = nullptr;
  TMenuItem* FLisNumMenu = nullptr;
  TMenuItem* FLisRyhMenu = nullptr;
  TMenuItem* FPoistaOppMenu = nullptr;
  TMenuItem* FSiivoaMenu = nullptr;
  TMenuItem* FHoploPoissaolotMenu = nullptr;
  TMenuItem* FPaivitaMenu = nullptr;
  TMenuItem* FPaivitaValinnatMenu = nullptr;
  TMenuItem* FKopioiArvKirjatMenu = nullptr;
  TMenuItem* FUntiksestaMenu = nullptr;
  TMenuItem* FKaytYhtVetoMenu = nullptr;
  // The open student mover (nil when none is open).
  TPkTasoittaja* FTasoittaja = nullptr;

 private:
  // The executed-book guard of the card editor's read.
  void KorttiLuettu(TObject* Sender, TRekKortti* Kortti);
  // A book's kind read from the server (0 when empty).
  int32_t KirjanTyyppi(int32_t Kirja);
  // Saves first when the save button is enabled; false when the user
  // stopped it (0). -2 reloads the card; Varoita then warns.
  bool TallennaEnsin(bool Varoita);
  // The fields a copy may empty: number and caption.
  TPikaHakuOsumat KopioitavatKentat() const;
};
