/*
 * Lets the user place a frame of fixed size over a picture and makes a JPEG of what lies under it,
 * no larger than FMaksimiKoko bytes. The constructor builds the fixed controls, and the first
 * FormShow creates the view and the zoom bar, loads the file and picks a zoom. Zooming, turning
 * and the end of a drag all go through PaivitaRajaus, which keeps the frame inside the picture,
 * encodes the crop and sets the save button. The frame's corner is counted in pixels of the zoomed
 * view, so the zoom decides how much of the picture the crop takes in.
 */
#include "registry/cardeditor/KuvanTuonti.h"

#include <algorithm>
#include <cmath>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Imaging.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"

namespace {

constexpr TColor32 kMusta = 0xFF000000u;
constexpr TColor32 kValkoinen = 0xFFFFFFFFu;

// One dashed edge of the frame, L pixels from (x, y) along x or y: dashes
// of 10 black pixels with gaps of 5, the ends evened out.
void KatkoViiva(TBitmap32* b, int x, int y, bool Vaaka, int L, TColor32 Vali) {
  // Offsets a and c are counted along the edge from its start. An empty stretch draws nothing, so
  // short remainders need no tests of their own.
  auto viiva = [&](int a, int c, TColor32 v) {
    if (c <= a) return;
    if (Vaaka)
      b->LineS(x + a, y, x + c, y, v);
    else
      b->LineS(x, y + a, x, y + c, v);
  };
  // The remainder is split between the two ends. For L = 100 there are 6 dashes and r = 10: black
  // from 0 to 2, white from 2 to 5, dashes and gaps from 5 to 95, black from 95 to 98 and white
  // from 98 to 100.
  const int k = L / 15, r = L % 15;
  viiva(0, r / 4, kMusta);
  viiva(r / 4, r / 2, kValkoinen);
  for (int i = 0; i < k; ++i) {
    const int a = r / 2 + i * 15;
    viiva(a, a + 10, kMusta);
    viiva(a + 10, a + 15, Vali);
  }
  viiva(L - r / 2, L - r / 4, kMusta);
  viiva(L - r / 4, L, kValkoinen);
}

}  // namespace

// Builds what does not depend on the picture. The view and the zoom bar do not exist until
// FormShow, so the methods that can run earlier test Esikatselu first.
TKuvanTuonti::TKuvanTuonti(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Kuvan tuonti"));
  SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(688), ScaleByDpi(459));
  Constraints().SetMinWidth(ScaleByDpi(470));
  Constraints().SetMinHeight(ScaleByDpi(350));

  StatusBarPath = new TStatusBar(this);
  StatusBarPath->SetName(QStringLiteral("StatusBarPath"));
  StatusBarPath->SetParent(this);
  StatusBarPath->Panels()->Add()->SetWidth(ScaleByDpi(50));

  // The height left above the status bar, shared by both group boxes so that their lower edges
  // line up.
  const int alaosa = ClientHeight() - StatusBarPath->Height() - ScaleByDpi(8);
  GBEsikatselu = new TGroupBox(this);
  GBEsikatselu->SetName(QStringLiteral("GBEsikatselu"));
  GBEsikatselu->SetCaption(QStringLiteral("Esikatselu"));
  GBEsikatselu->SetBounds(ScaleByDpi(8), ScaleByDpi(4), ScaleByDpi(472), alaosa - ScaleByDpi(4));
  GBEsikatselu->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  GBEsikatselu->SetParent(this);
  SBEsikatselu = new TScrollBox(this);
  SBEsikatselu->SetName(QStringLiteral("SBEsikatselu"));
  SBEsikatselu->SetAlign(alClient);
  SBEsikatselu->SetParent(GBEsikatselu);

  GBMuokkaus = new TGroupBox(this);
  GBMuokkaus->SetName(QStringLiteral("GBMuokkaus"));
  GBMuokkaus->SetCaption(QStringLiteral("Muokkaa"));
  GBMuokkaus->SetBounds(ScaleByDpi(488), ScaleByDpi(4), ScaleByDpi(192), alaosa - ScaleByDpi(4));
  GBMuokkaus->SetAnchors(TAnchors{akTop, akRight, akBottom});
  GBMuokkaus->SetParent(this);

  // The labels start without text; FormShow fills in the captions.
  auto nimio = [this](const QString& Nimi, int Left, int Top) {
    auto* l = new TLabel(this);
    l->SetName(Nimi);
    l->SetCaption(QString());
    l->SetLeft(ScaleByDpi(Left));
    l->SetTop(ScaleByDpi(Top));
    l->SetParent(GBMuokkaus);
    return l;
  };
  LabelRajaHelp = nimio(QStringLiteral("LabelRajaHelp"), 10, 22);
  LabelRaja = nimio(QStringLiteral("LabelRaja"), 110, 22);
  LabelKokoKannassaHelp = nimio(QStringLiteral("LabelKokoKannassaHelp"), 10, 42);
  LabelKokoKannassa = nimio(QStringLiteral("LabelKokoKannassa"), 110, 42);
  Ohje = new TStaticText(this);
  Ohje->SetName(QStringLiteral("Ohje"));
  Ohje->SetAutoSize(false);
  Ohje->SetWordWrap(true);
  Ohje->SetColor(clInfoBk);
  Ohje->SetBounds(ScaleByDpi(10), ScaleByDpi(64), ScaleByDpi(172), ScaleByDpi(130));
  Ohje->SetParent(GBMuokkaus);
  auto kaanto = [this](const QString& Nimi, int Left) {
    auto* b = new TBitBtn(this);
    b->SetName(Nimi);
    b->SetCaption(QString());
    b->SetTabStop(false);
    b->SetShowHint(true);
    b->SetBounds(ScaleByDpi(Left), ScaleByDpi(204), ScaleByDpi(33), ScaleByDpi(33));
    b->SetParent(GBMuokkaus);
    return b;
  };
  BitBtnRotateLeft = kaanto(QStringLiteral("BitBtnRotateLeft"), 10);
  BitBtnRotateLeft->OnClick = [this](TObject* s) { BitBtnRotateLeftClick(s); };
  BitBtnRotateRight = kaanto(QStringLiteral("BitBtnRotateRight"), 50);
  BitBtnRotateRight->OnClick = [this](TObject* s) { BitBtnRotateRightClick(s); };
  ZoomLabel = nimio(QStringLiteral("ZoomLabel"), 10, 248);

  // The buttons are placed from the lower edge of GBMuokkaus, so the box must have its bounds
  // before this is called. The bottom anchor then keeps them there when the form is resized.
  auto nappi = [this](const QString& Nimi, int Left) {
    auto* b = new TButton(this);
    b->SetName(Nimi);
    b->SetBounds(ScaleByDpi(Left), GBMuokkaus->Height() - ScaleByDpi(35), ScaleByDpi(80), ScaleByDpi(25));
    b->SetAnchors(TAnchors{akLeft, akBottom});
    b->SetParent(GBMuokkaus);
    return b;
  };
  ButtonTuoKantaan = nappi(QStringLiteral("ButtonTuoKantaan"), 10);
  ButtonTuoKantaan->SetCaption(QStringLiteral("Tallenna"));
  ButtonTuoKantaan->OnClick = [this](TObject* s) { ButtonTuoKantaanClick(s); };
  ButtonHylkaa = nappi(QStringLiteral("ButtonHylkaa"), 100);
  ButtonHylkaa->SetCaption(QStringLiteral("Hylkää"));
  ButtonHylkaa->OnClick = [this](TObject* s) { ButtonHylkaaClick(s); };
  // Esc works as this button.
  ButtonHylkaa->SetCancel(true);
}

TKuvanTuonti::~TKuvanTuonti() = default;

// FormShow runs before the inherited DoShow, so the controls and the picture are in place by then.
void TKuvanTuonti::DoShow() {
  FormShow();
  TForm::DoShow();
}

void TKuvanTuonti::FormShow() {
  // The set-up is done once; showing the form again keeps the picture, the zoom and the frame.
  // FFilename and FMaksimiKoko must therefore be set before the first show.
  if (Esikatselu) return;
  // 1. The view.
  Esikatselu = new TImage32(this);
  Esikatselu->SetName(QStringLiteral("Esikatselu"));
  Esikatselu->SetParent(SBEsikatselu);
  Esikatselu->SetBounds(0, 0, SBEsikatselu->ClientWidth() - ScaleByDpi(40),
                        SBEsikatselu->ClientHeight() - ScaleByDpi(40));
  Esikatselu->SetScaleMode(smOptimalScaled);
  Esikatselu->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    EsikatseluMouseDown(s, b, sh, x, y);
  };
  Esikatselu->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { EsikatseluMouseMove(s, sh, x, y); };
  Esikatselu->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    EsikatseluMouseUp(s, b, sh, x, y);
  };
  // 2. The zoom bar under its label.
  Zoom = new TScrollBar(this);
  Zoom->SetName(QStringLiteral("Zoom"));
  Zoom->SetParent(GBMuokkaus);
  Zoom->SetBounds(ZoomLabel->Left(), ZoomLabel->Top() + ZoomLabel->Height() + ScaleByDpi(2),
                  GBMuokkaus->Width() - 2 * ZoomLabel->Left(), ScaleByDpi(17));
  // The position is a percentage from 1 to 100. OnChange is connected only afterwards, so setting
  // the range does not start ZoomChange before there is a picture.
  Zoom->SetParams(1, 1, 100);
  Zoom->SetTabStop(false);
  Zoom->SetAnchors(ZoomLabel->Anchors());
  Zoom->OnChange = [this](TObject* s) { ZoomChange(s); };
  // 3.
  FClickedOk = false;
  FRaahataan = false;
  FRajausPiirretaan = true;
  Fmx = Fmy = Fdx = Fdy = 0;
  // The size at the first show becomes the smallest one, replacing the limits set in the
  // constructor.
  Constraints().SetMinHeight(Height());
  Constraints().SetMinWidth(Width());
  // 4. Texts.
  const QString tallenna = LocText(6839, QStringLiteral("Tallenna"));
  const QString hylkaa = LocText(2765, QStringLiteral("Hylkää"));
  SetCaption(LocText(6838, QStringLiteral("Kuvan tuonti")));
  GBEsikatselu->SetCaption(LocText(4904, QStringLiteral("Esikatselu")));
  GBMuokkaus->SetCaption(LocText(2299, QStringLiteral("Muokkaa")));
  ButtonTuoKantaan->SetCaption(tallenna);
  ButtonHylkaa->SetCaption(hylkaa);
  LabelRajaHelp->SetCaption(LocText(6840, QStringLiteral("Maksimikoko")));
  LabelRaja->SetCaption(QString::number(FMaksimiKoko / 1024) + QStringLiteral(" kb"));
  LabelKokoKannassaHelp->SetCaption(LocText(6841, QStringLiteral("Kuvan koko")));
  ZoomLabel->SetCaption(LocText(7098, QStringLiteral("Zoomaa")));
  BitBtnRotateLeft->SetHint(LocText(6835, QStringLiteral("Käännä kuvaa 90 astetta vastapäivään")));
  BitBtnRotateRight->SetHint(LocText(6836, QStringLiteral("Käännä kuvaa 90 astetta myötäpäivään")));
  TBitmap nuoli;
  nuoli.LoadFromResourceName(QStringLiteral("NUOLI_LEFT"));
  BitBtnRotateLeft->SetGlyph(nuoli);
  nuoli.LoadFromResourceName(QStringLiteral("NUOLI_RIGHT"));
  BitBtnRotateRight->SetGlyph(nuoli);
  Ohje->SetCaption(Format(LocText(7046, QStringLiteral("Siirrä rajausalue haluamaasi kohtaan kuvaa ja klikkaa \"%s\". "
                                                       "Voit kääntää kuvaa alla olevilla painikkeilla. Jos et ole "
                                                       "tyytyväinen kuvaan, klikkaa \"%s\". Kaikki kuvat rajataan "
                                                       "samankokoisiksi.")),
                          {tallenna, hylkaa}));
  // 5. The picture.
  TBitmap32* kuva = Esikatselu->Bitmap();
  {
    TCursorScope odota;
    try {
      kuva->LoadFromFile(FFilename);
      FLadattu = true;
    } catch (Exception& e) {
      // This flag turns ZoomChange, PaivitaRajaus and Kaanna into no-ops, and the frame's layer is
      // never created. The form stays open, with rejecting as the way out.
      FLadattu = false;
      kuva->SetSize(0, 0);
      ButtonTuoKantaan->SetEnabled(false);
      // Without a picture there is nothing to zoom or turn.
      Zoom->SetEnabled(false);
      BitBtnRotateLeft->SetEnabled(false);
      BitBtnRotateRight->SetEnabled(false);
      FRajausPiirretaan = false;
      LabelKokoKannassa->SetCaption(QStringLiteral("-"));
      ShowMessage(LocText(6896, QStringLiteral("Virhe luettaessa tiedostoa. Virheilmoitus:")) + QLatin1Char(' ') +
                  e.ClassName() + QStringLiteral(" error raised, with message : ") + e.Message());
      return;
    }
  }
  Esikatselu->SetBounds(0, 0, kuva->Width(), kuva->Height());
  // 6. A small picture is stretched up to the photo's size first.
  if (kuva->Width() < KuvaLeveys || kuva->Height() < KuvaKorkeus) {
    // Each side is raised on its own, and one that is already long enough keeps its length. After
    // this the frame fits the picture at 100 percent.
    TBitmap32 iso(std::max(kuva->Width(), KuvaLeveys), std::max(kuva->Height(), KuvaKorkeus));
    StretchLanczos(*kuva, iso);
    kuva->Assign(iso);
  }
  // 7. The zoom that fits the box.
  const int h = static_cast<int>(std::lround((SBEsikatselu->ClientHeight() - ScaleByDpi(17)) * 100.0 / kuva->Height()));
  // A 2000 x 1500 picture in a 600 x 400 box, with 17 pixels taken off each way, gives w = 29 and
  // h = 26. The smaller one, 26, shows the whole picture, and the clamp keeps a small picture from
  // being enlarged past 100.
  const int w = static_cast<int>(std::lround((SBEsikatselu->ClientWidth() - ScaleByDpi(17)) * 100.0 / kuva->Width()));
  const int paikka = std::clamp(std::min(h, w), Zoom->Min(), Zoom->Max());
  // A new position reaches ZoomChange through OnChange. When the bar already stands at the wanted
  // position there is no change to report, so the method is called directly; otherwise the view
  // would not be scaled and no crop would be made.
  if (paikka == Zoom->Position())
    ZoomChange(Zoom);
  else
    Zoom->SetPosition(paikka);
  // 8. The smallest zoom that still holds the frame.
  for (int z = Zoom->Position() - 1; z >= 1; --z) {
    // The sizes are cut to whole pixels just as ZoomChange does it. If the width is tested, the
    // picture is 2000 wide and the frame were 240, zoom 12 would give 240 and pass while 11 would
    // give 220, so the minimum would become 12. The search starts below the present position, so
    // the new minimum never exceeds it.
    const bool liianPieni =
        h < w ? z * kuva->Width() / 100 < KuvaLeveys : z * kuva->Height() / 100 < KuvaKorkeus;
    if (liianPieni) {
      Zoom->SetMin(z + 1);
      break;
    }
  }
  // 9. The frame's layer.
  FRajaus = Esikatselu->AddPositionedLayer();
  FRajaus->Location = TRect(0, 0, Esikatselu->Width(), Esikatselu->Height());
  FRajaus->Scaled = true;
  FRajaus->OnPaint = [this](TObject* s, TBitmap32* b) { RajausLayerPaint(s, b); };
  Esikatselu->Invalidate();
}

// The view gets the size of the zoomed picture, which lets the scroll box scroll over it: 2000 x
// 1500 at 26 percent becomes 520 x 390. The crop is made again because the same frame now covers
// another part of the picture.
void TKuvanTuonti::ZoomChange(TObject*) {
  if (!Esikatselu || !FLadattu) return;
  const int p = Zoom->Position();
  Esikatselu->SetScale(p / 100.0);
  Esikatselu->SetBounds(Esikatselu->Left(), Esikatselu->Top(), p * Esikatselu->Bitmap()->Width() / 100,
                        p * Esikatselu->Bitmap()->Height() / 100);
  PaivitaRajaus();
  Esikatselu->Invalidate();
}

// Pushes the corner back so that the whole frame lies on the picture. In a view 520 wide, with a
// frame of 240, a corner at 300 goes back to 280. The upper limit is applied last, so a picture
// smaller than the frame gives a negative corner; PaivitaRajaus allows no saving in that state.
void TKuvanTuonti::RajoitaKulma() {
  const TRect r = Esikatselu->GetBitmapRect();
  Fmx = std::max(Fmx, 0);
  Fmy = std::max(Fmy, 0);
  if (Fmx + KuvaLeveys > r.Right) Fmx = r.Right - KuvaLeveys;
  if (Fmy + KuvaKorkeus > r.Bottom) Fmy = r.Bottom - KuvaKorkeus;
}

// Brings the frame, the save button and the size label into line with the present view. It must
// run after each change of the zoom, the turn or the frame's resting place, or the label would
// tell the size of an earlier crop.
void TKuvanTuonti::PaivitaRajaus() {
  if (!Esikatselu || !FLadattu) return;
  const TRect r = Esikatselu->GetBitmapRect();
  // The zoomed picture is smaller than the frame, so there is no full crop to save. A later call
  // with a larger view enables everything again.
  if (r.Right < KuvaLeveys || r.Bottom < KuvaKorkeus) {
    FRajausPiirretaan = false;
    ButtonTuoKantaan->SetEnabled(false);
    LabelKokoKannassa->SetCaption(QStringLiteral("-"));
  } else {
    FRajausPiirretaan = true;
    ButtonTuoKantaan->SetEnabled(true);
    // The corner must be inside the picture before MuodostaJpeg copies the pixels under the frame.
    RajoitaKulma();
    MuodostaJpeg();
    // A crop that no quality brings under the limit shows the smallest size
    // reached, not 0: saving it is refused (ButtonTuoKantaanClick).
    const int koko = FImageString.isEmpty() ? FViimeKoko : static_cast<int>(FImageString.size());
    LabelKokoKannassa->SetCaption(Format(QStringLiteral("%2f kb"), {koko / 1024.0}));
  }
  RajoitaKulma();
}

void TKuvanTuonti::MuodostaJpeg() {
  // The displayed picture's pixels under the frame, without the frame.
  TBitmap32 naytto;
  Esikatselu->RenderBuffer(naytto, false);
  TBitmap32 rajattu;
  naytto.CopyRect(TRect(Fmx, Fmy, Fmx + KuvaLeveys, Fmy + KuvaKorkeus), rajattu);
  TJPEGImage jpeg;
  rajattu.AssignToGraphic(jpeg);
  FImageString.clear();
  FViimeKoko = 0;
  // Tries at most 15 qualities, from 80 down to 10, and keeps the first result that fits, which is
  // the best quality tried. With a limit of 20480 bytes, sizes of 26000, 22500 and 19900 end the
  // loop at quality 70. If none fits, FImageString stays empty and FViimeKoko holds the size at
  // quality 10.
  for (int q = 80; q >= 10; q -= 5) {
    jpeg.SetCompressionQuality(q);
    const QByteArray tavut = jpeg.SaveToBytes();
    FViimeKoko = static_cast<int>(tavut.size());
    if (tavut.size() <= FMaksimiKoko) {
      FImageString = tavut;
      return;
    }
  }
}

void TKuvanTuonti::RajausLayerPaint(TObject* Sender, TBitmap32* Buffer) {
  // The crop is taken at the same corner as these lines. The lower and right edges are drawn one
  // pixel in, so they mark the last row and column that belong to the crop.
  if (!FRajausPiirretaan || Sender != FRajaus || !Buffer) return;
  KatkoViiva(Buffer, Fmx, Fmy, true, KuvaLeveys, 0x00FFFFFFu);
  KatkoViiva(Buffer, Fmx, Fmy + KuvaKorkeus - 1, true, KuvaLeveys, 0x00FFFFFFu);
  KatkoViiva(Buffer, Fmx, Fmy, false, KuvaKorkeus, kValkoinen);
  KatkoViiva(Buffer, Fmx + KuvaLeveys - 1, Fmy, false, KuvaKorkeus, kValkoinen);
}

void TKuvanTuonti::EsikatseluMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  FRaahataan = true;
  // The distance from the corner to the press is kept so that the frame does not jump to the
  // mouse. With the corner at (50, 40), a press at (80, 100) stores (30, 60), and moving to (100,
  // 110) puts the corner at (70, 50). The press may be anywhere on the view, also outside the
  // frame.
  Fdx = X - Fmx;
  Fdy = Y - Fmy;
}

// A move only shifts the frame and draws it again. The JPEG is left for the release of the button,
// as making it can take up to 15 encodings.
void TKuvanTuonti::EsikatseluMouseMove(TObject*, TShiftState, int X, int Y) {
  if (!FRaahataan || !Esikatselu) return;
  Fmx = X - Fdx;
  Fmy = Y - Fdy;
  RajoitaKulma();
  Esikatselu->Invalidate();
}

// The crop under the frame's final place is encoded here, which brings the size label up to date.
void TKuvanTuonti::EsikatseluMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  FRaahataan = false;
  PaivitaRajaus();
}

// A quarter turn swaps the sides, so the view's width and height change places along with the
// bitmap's. The frame itself is not turned: it may now reach over an edge or no longer fit at all,
// and PaivitaRajaus settles both.
void TKuvanTuonti::Kaanna(bool Myotapaivaan) {
  if (!Esikatselu || !FLadattu) return;
  Esikatselu->SetBounds(Esikatselu->Left(), Esikatselu->Top(), Esikatselu->Height(), Esikatselu->Width());
  if (Myotapaivaan)
    Esikatselu->Bitmap()->Rotate90();
  else
    Esikatselu->Bitmap()->Rotate270();
  PaivitaRajaus();
  Esikatselu->Invalidate();
}

void TKuvanTuonti::BitBtnRotateLeftClick(TObject*) { Kaanna(false); }

void TKuvanTuonti::BitBtnRotateRightClick(TObject*) { Kaanna(true); }

void TKuvanTuonti::ButtonTuoKantaanClick(TObject*) {
  FRajausPiirretaan = false;
  if (Esikatselu) Esikatselu->Invalidate();
  // The crop is encoded again at the click, so the bytes match the frame as it stands now. An
  // empty result means that even the lowest quality was over the limit, and the form then stays
  // open with the frame visible again.
  MuodostaJpeg();
  if (FImageString.isEmpty()) {
    // An empty photo would replace the old one: the user picks another
    // crop or picture instead.
    FRajausPiirretaan = true;
    if (Esikatselu) Esikatselu->Invalidate();
    ShowMessageBox(QStringLiteral("Kuvaa ei saatu tallennettavaan kokoon (enintään %1 kt). Valitse toinen rajaus tai "
                                  "kuva.")
                       .arg(FMaksimiKoko / 1024),
                   Caption(), MB_OK | MB_ICONWARNING);
    return;
  }
  // Set only once FImageString holds a picture within the limit, so an accepted form always has
  // bytes to hand over.
  FClickedOk = true;
  SetModalResult(mrOk);
}

void TKuvanTuonti::ButtonHylkaaClick(TObject*) {
  FClickedOk = false;
  SetModalResult(mrCancel);
}
