// The photo import dialog: shows a picture, lets the user zoom it, turn it
// by quarter turns and move a fixed 130 x 139 crop frame over it, and on
// acceptance makes the photo: a 130 x 139 JPEG of at most 4096 bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Forms.h"

class TBitBtn;
class TBitmap32;
class TButton;
class TGroupBox;
class TImage32;
class TLabel;
class TPositionedLayer;
class TScrollBar;
class TScrollBox;
class TStaticText;
class TStatusBar;

class TKuvanTuonti : public TForm {
 public:
  static constexpr int KuvaLeveys = 130;
  static constexpr int KuvaKorkeus = 139;
  static constexpr int OletusMaksimiKoko = 4096;

  explicit TKuvanTuonti(TComponent* AOwner = nullptr);
  ~TKuvanTuonti() override;

  const QString& filename() const { return FFilename; }
  void Setfilename(const QString& Value) { FFilename = Value; }
  bool ClickedOk() const { return FClickedOk; }
  // The photo's JPEG bytes (valid when ClickedOk).
  const QByteArray& ImageString() const { return FImageString; }
  // The most bytes a photo may take (4096; set before showing).
  int MaksimiKoko() const { return FMaksimiKoko; }
  void SetMaksimiKoko(int Value) { FMaksimiKoko = Value; }

  TGroupBox* GBEsikatselu = nullptr;
  TScrollBox* SBEsikatselu = nullptr;
  TGroupBox* GBMuokkaus = nullptr;
  TLabel* LabelRajaHelp = nullptr;
  TLabel* LabelRaja = nullptr;
  TLabel* LabelKokoKannassaHelp = nullptr;
  TLabel* LabelKokoKannassa = nullptr;
  TStaticText* Ohje = nullptr;
  TBitBtn* BitBtnRotateLeft = nullptr;
  TBitBtn* BitBtnRotateRight = nullptr;
  TLabel* ZoomLabel = nullptr;
  TStatusBar* StatusBarPath = nullptr;
  TButton* ButtonTuoKantaan = nullptr;
  TButton* ButtonHylkaa = nullptr;
  // Made when the dialog is shown.
  TImage32* Esikatselu = nullptr;
  TScrollBar* Zoom = nullptr;

  // The frame's top-left corner in view coordinates.
  int32_t mx() const { return Fmx; }
  int32_t my() const { return Fmy; }
  bool RajausPiirretaan() const { return FRajausPiirretaan; }

  void FormShow();
  void ButtonTuoKantaanClick(TObject* Sender);
  void ButtonHylkaaClick(TObject* Sender);
  void BitBtnRotateLeftClick(TObject* Sender);
  void BitBtnRotateRightClick(TObject* Sender);
  void EsikatseluMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void EsikatseluMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void EsikatseluMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ZoomChange(TObject* Sender);
  void RajausLayerPaint(TObject* Sender, TBitmap32* Buffer);
  void PaivitaRajaus();
  void MuodostaJpeg();

 protected:
  void DoShow() override;

 private:
  // The corner held inside the displayed picture.
  void RajoitaKulma();
  void Kaanna(bool Myotapaivaan);

  QString FFilename;
  bool FClickedOk = false;
  QByteArray FImageString;
  int FMaksimiKoko = OletusMaksimiKoko;
  // The bytes of the smallest try when no quality was small enough.
  int FViimeKoko = 0;
  int32_t Fmx = 0, Fmy = 0, Fdx = 0, Fdy = 0;
  bool FRaahataan = false;
  bool FRajausPiirretaan = false;
  bool FLadattu = false;
  TPositionedLayer* FRajaus = nullptr;
};
