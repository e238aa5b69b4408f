// The course-type page under the card editor of the course-type register:
// how the courses of the shown type appear as bars in the student
// registry. The page collects its edits into its own change set, which the
// course-type controller joins to the card's at save time.
//
// The page shows the 18 display modes as sample bars with a radio button
// each; the free mode's parts are chosen in a dialog. The choice is field
// 2000 of the card: the mode (16 bits) followed by the free mode's format.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/kysyrivi.h"
#include "platform/ExtCtrls.h"
#include "registry/gradescreens/KurssiTietoCommon.h"

class TBitBtn;
class TBitmap;
class TNumCheckListBox;
class TCanvas;
class TCustomMuutokset;
class TMuutokset;
class THenkEdit;
class TKanta;
class TRekKortti;

class TKurssiTietoTulostaja;
class TKurssiTietoPalat;
class TGroupBox;
class TImage;
class TRadioButton;
class TScrollBox;

class TKurssiTieto : public TPanel {
 public:
  explicit TKurssiTieto(TComponent* Owner);
  ~TKurssiTieto() override;

  void SetKanta(TKanta* Value);
  TKanta* Kanta() const { return FKanta; }
  THenkEdit* henkedit() const { return FHenkEdit; }
  void Sethenkedit(THenkEdit* Value) { FHenkEdit = Value; }
  // The course-type card shown (0 none, -1 a new card): its display mode
  // and format are read from the card editor.
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value);

  bool IsChanged() const;
  // Adds the page's changes to the card's change set.
  void GetChanges(TCustomMuutokset* Muutokset);
  void ClearMuutokset();
  // A copy of a card always carries the display mode and format.
  void KloonaaKortti(TRekKortti* Kortti);
  // Makes the controls on the first call, then places them.
  void ResizeSpecialControls();
  TMuutokset* Muutokset() const { return FMuutokset.get(); }
  void AnnounceChange();

  int32_t ValittuTyyppi() const { return FValittuTyyppi; }
  const QByteArray& MuotoData() const { return FMuotoData; }
  // Handlers (public so that tests act as the user).
  void TulTilaClick(TObject* Sender);
  void PalatClick(TObject* Sender);
  void MuokkaaMuotoa(TObject* Sender);
  void ValitseTulTila(int32_t Tila);
  // The radio buttons in mode order (tag = mode), empty before the first
  // ResizeSpecialControls.
  const std::vector<TRadioButton*>& CtrlList() const { return FCtrlList; }
  TGroupBox* CtrlGroup() const { return FCtrlGroup; }
  TScrollBox* ScrollBox() const { return FScrollBox; }
  TKurssiTietoPalat* KurssiTietoPalat() const { return FKurssiTietoPalat; }

 protected:
  void Paint() override;

 private:
  TKanta* FKanta = nullptr;
  THenkEdit* FHenkEdit = nullptr;
  int32_t FIndex = 0;
  int32_t FValittuTyyppi = 0;
  QByteArray FMuotoData;
  std::unique_ptr<TMuutokset> FMuutokset;
  std::unique_ptr<TKurssiTietoTulostaja> FTulostaja;
  TGroupBox* FCtrlGroup = nullptr;
  TScrollBox* FScrollBox = nullptr;
  TKurssiTietoPalat* FKurssiTietoPalat = nullptr;
  std::vector<TRadioButton*> FCtrlList;
};

// The sample area of the course-type page: one bar per display mode beside
// its radio button, and the edit icon of the free mode.
class TKurssiTietoPalat : public TCustomControl {
 public:
  explicit TKurssiTietoPalat(TComponent* Owner);
  TKurssiTietoTulostaja* Tulostaja = nullptr;
  TImage* EditIcon() const { return FEditIcon; }
  // Setting the event makes the icon.
  void SetOnEditIconClick(TNotifyEvent Value);

 protected:
  void Paint() override;

 private:
  TImage* FEditIcon = nullptr;
  TNotifyEvent FOnEditIconClick;
};

// The parts of a free-mode bar: which, in which order and how wide.
class TKurssiTietoChkForm : public TKysyNimi {
 public:
  explicit TKurssiTietoChkForm(TComponent* Owner);
  // The format: a 16-bit count, then per part its record length (4), kind
  // and width; empty without parts.
  QByteArray DataRivi() const;
  void SetDataRivi(const QByteArray& Value);
  TNumCheckListBox* Lista() const { return FLista; }
  TBitBtn* BtnUp() const { return FBtnUp; }
  TBitBtn* BtnDown() const { return FBtnDown; }
  void ListaClickCheck(TObject* Sender);
  void SiirraClick(TObject* Sender);
  void PaivitaRivi(int32_t Laji, int32_t Leveys, bool Valittu);

 private:
  TNumCheckListBox* FLista = nullptr;
  TBitBtn* FBtnUp = nullptr;
  TBitBtn* FBtnDown = nullptr;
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
  // The grade part's text as last set (the grade, or a choice's year).
  const QString& ArvTieto() const { return FArvTieto; }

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
