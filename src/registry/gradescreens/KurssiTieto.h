// The course-type page under the card editor of the course-type register:
// how the courses of the shown type appear as bars in the student
// registry. The page collects its edits into its own change set, which the
// course-type controller joins to the card's at save time.
//
// This is the page's frame: the state and operations the controller works
// with. Its sample bars are built by the grading screens on top of it.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/ExtCtrls.h"
#include "registry/gradescreens/KurssiTietoCommon.h"

class TBitmap;
class TCanvas;
class TCustomMuutokset;
class TMuutokset;
class THenkEdit;
class TKanta;
class TRekKortti;

class TKurssiTieto : public TPanel {
 public:
  explicit TKurssiTieto(TComponent* Owner);
  ~TKurssiTieto() override;

  void SetKanta(TKanta* Value) { FKanta = Value; }
  TKanta* Kanta() const { return FKanta; }
  THenkEdit* henkedit() const { return FHenkEdit; }
  void Sethenkedit(THenkEdit* Value) { FHenkEdit = Value; }
  // The course-type card shown (0 none, -1 a new card); another card drops
  // the page's changes.
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value);

  bool IsChanged() const;
  // Adds the page's changes to the card's change set.
  void GetChanges(TCustomMuutokset* Muutokset);
  void ClearMuutokset();
  // A copy of a card takes the display settings of the card copied.
  void KloonaaKortti(TRekKortti* Kortti);
  // Places the page's parts after the page was resized.
  void ResizeSpecialControls();
  TMuutokset* Muutokset() const { return FMuutokset.get(); }

 private:
  TKanta* FKanta = nullptr;
  THenkEdit* FHenkEdit = nullptr;
  int32_t FIndex = 0;
  std::unique_ptr<TMuutokset> FMuutokset;
};

// Paints one course as a bar: the course's texts in the parts of its type's
// display mode, the type's colours, state icons and frames. The caller sets
// the texts, flags and canvas before each bar; setting the type or the
// mode rebuilds the layout.
class TKurssiTietoTulostaja {
 public:
  TKurssiTietoTulostaja();
  ~TKurssiTietoTulostaja();
  TKurssiTietoTulostaja(const TKurssiTietoTulostaja&) = delete;
  TKurssiTietoTulostaja& operator=(const TKurssiTietoTulostaja&) = delete;

  void SetTiedot(const QString& Nimi, const QString& Arv, const QString& Ov, const QString& Tyyppi,
                 const QString& Ope, const QString& Pvm, const QString& Poissa, const QString& Tuntim,
                 const QString& SuosLkAste, const QString& Koodi);
  TCanvas* Canvas() const { return FCanvas; }
  void SetCanvas(TCanvas* Value);
  int32_t KurssiTyyppi() const { return FKurssiTyyppi; }
  // Takes the type's display mode and format from the course-type cache.
  void SetKurssiTyyppi(int32_t Value);
  int32_t TulMoodi() const { return FTulMoodi; }
  void SetTulMoodi(int32_t Value);
  const QByteArray& TulMuoto() const { return FTulMuoto; }
  void SetTulMuoto(const QByteArray& Value);
  int NodeKorkeus() const { return FNodeKorkeus; }
  int NodeLeveys(int MaxLeveys) const;
  // Paints the bar with its top left corner at (X1, Y1); nothing without a
  // canvas.
  void Tulosta(int X1, int Y1, int MaxWidth);
  const TPalkkiData& PalkkiData() const { return FPalkkiData; }

  bool Valittu = false;
  bool Arvosteltu = false;
  // A grade given: underlined text and a triple frame.
  bool ArvAnnettu = false;
  bool KurMuutoksia = false;
  // Linked demonstration, on-the-job learning and recognition: -1 none,
  // else the state 0..2 of its icon.
  int32_t AmmNaytto = -1;
  int32_t Tyossaop = -1;
  int32_t HyvLuku = -1;
  bool Vertical = false;
  bool HighLight = false;

 private:
  void AlustaPalkki();
  QString OsanTeksti(int32_t Laji) const;

  TCanvas* FCanvas = nullptr;
  int32_t FKurssiTyyppi = 0;
  int32_t FTulMoodi = 0;
  QByteArray FTulMuoto;
  int FNodeKorkeus = 19;
  TPalkkiData FPalkkiData;
  QString FNimiTieto, FArvTieto, FOvTieto, FTyyppiTieto, FOpettajaTieto, FPvmTieto, FPoissaTieto, FTuntimTieto,
      FSuositeltuLkAsteTieto, FKoodiTieto;
  std::unique_ptr<TBitmap> FKyna;
  // Per kind (demonstration, on-the-job learning, recognition) the icons of
  // states 0, 1 and 2.
  std::array<std::array<std::unique_ptr<TBitmap>, 3>, 3> FTilaKuvat;
};
