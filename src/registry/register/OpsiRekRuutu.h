// The curriculum, course and course-type registers' controllers: each puts
// one special page under the card editor (the curriculum tree, the
// progress-barrier rules, the course type's bar settings) and hands it the
// card's life cycle; the course controller refuses a parent course that
// would close a cycle, the curriculum controller has the curricula
// recomputed and printed on the server.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "registry/register/RekRuutu.h"

namespace opsiedit {
class TOpsiKortinEditori;
class TRekOpsiEdit;
}  // namespace opsiedit

class TEtenEdit;
class TServerGrid;
class TTulostusTauluSelkar;
class TKurssiTieto;
class TPanel;

// "OPSI".
class TOpsiRekRuutu : public TRekRuutu {
 public:
  TOpsiRekRuutu();
  ~TOpsiRekRuutu() override;
  static TOpsiRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                             uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TOpsiRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  void KloonaaLisatiedot(int32_t Vanha, TRekKortti* VanhaKortti) override;
  void SetIndex(int32_t Value) override;
  void EtsiMenuClick(TObject* Sender) override;
  // The curriculum's definition must be whole.
  bool CheckPakolliset() override;
  bool CheckSpecialMuutettu() override;
  void ClearMuutokset() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void GetChanges() override;
  void ResizeSpecialControls() override;
  int32_t SaveMuutokset() override;
  bool KysyPoisto(bool& Suoritukset) override;

  // "Päivitä opetussuunnitelma": the pending changes saved, then the
  // selected curricula recomputed on the server.
  void PaivitaOpsiClick(TObject* Sender);
  // "Tulosta opetussuunnitelma".
  void TulostaOpsiClick(TObject* Sender);
  // The printout's three grids over the server's grid, parsed and printed.
  static void RakennaOpsiTuloste(TTulostusTauluSelkar* Tuloste, TServerGrid* Grid);

  // The curriculum tree editor, owned by the window; its link to the card
  // editor is the controller's.
  opsiedit::TRekOpsiEdit* FOpsiEdit = nullptr;
  std::unique_ptr<opsiedit::TOpsiKortinEditori> FOpsiLiitos;
  TMenuItem* FPaivitaOpsiMnu = nullptr;
  TMenuItem* FTulostaOpsiMnu = nullptr;
};

// "KURSSIT".
class TKurssiRekRuutu : public TRekRuutu {
 public:
  TKurssiRekRuutu();
  static TKurssiRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                               uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TKurssiRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  void KloonaaLisatiedot(int32_t Vanha, TRekKortti* VanhaKortti) override;
  void SetIndex(int32_t Value) override;
  // The rule page keeps its height; the card editor takes the rest.
  int32_t HenkEditHeight() const override;
  bool CheckPakolliset() override;
  bool CheckSpecialMuutettu() override;
  void ClearMuutokset() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void GetChanges() override;
  void KorttiChanged(TObject* Sender, bool Changed) override;
  void ResizeSpecialControls() override;
  int32_t SaveMuutokset() override;
  // Asks with a box for the students' study records of the courses.
  bool KysyPoisto(bool& Suoritukset) override;
  // Courses still in use, listed with where they are used.
  void NaytaPoistonVirheet(const QByteArray& Virheet) override;

  // The parent-course chain of the shown card from parent Emo on; false
  // (and the user told) when it comes back to a card already met.
  bool TarkistaEmoKurssi(int32_t Emo);
  // "Hae ePerusteista".
  void EPerusteMnuClick(TObject* Sender);

  // The parent course of a course card.
  static constexpr int32_t EmoKentta = 900;
  // The national curriculum link the fetch needs on the card form.
  static constexpr int32_t EPerusteKentta = 51;

  TEtenEdit* FEtenEdit = nullptr;
  TMenuItem* FEPerusteMnu = nullptr;
};

// "KURTYPE".
class TKurTypeRekRuutu : public TSimpleRekRuutu {
 public:
  TKurTypeRekRuutu();
  static TKurTypeRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                                uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TKurTypeRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  void KloonaaLisatiedot(int32_t Vanha, TRekKortti* VanhaKortti) override;
  void SetIndex(int32_t Value) override;
  bool CheckSpecialMuutettu() override;
  void ClearMuutokset() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void GetChanges() override;
  void KorttiChanged(TObject* Sender, bool Changed) override;
  void ResizeSpecialControls() override;
  int32_t SaveMuutokset() override;
  void UpdateSpecialControls() override;

  TKurssiTieto* FKurssiTieto = nullptr;
};
