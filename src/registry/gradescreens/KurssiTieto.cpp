#include "registry/gradescreens/KurssiTieto.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "platform/Graphics.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/muutos.h"

TKurssiTieto::TKurssiTieto(TComponent* Owner) : TPanel(Owner), FMuutokset(std::make_unique<TMuutokset>()) {
  SetCaption(QString());
}

TKurssiTieto::~TKurssiTieto() = default;

void TKurssiTieto::SetIndex(int32_t Value) {
  if (Value != FIndex) FMuutokset->Clear();
  FIndex = Value;
}

bool TKurssiTieto::IsChanged() const { return FMuutokset->Count() > 0; }

void TKurssiTieto::GetChanges(TCustomMuutokset* Muutokset) {
  if (Muutokset && FMuutokset->Count() > 0) FMuutokset->CopyTo(Muutokset);
}

void TKurssiTieto::ClearMuutokset() { FMuutokset->Clear(); }

void TKurssiTieto::KloonaaKortti(TRekKortti*) {}

void TKurssiTieto::ResizeSpecialControls() {}

// ---------------------------------------------------------------------------
// The course bar painter

namespace {

std::unique_ptr<TBitmap> PalkkiKuva(const char* Nimi) {
  auto b = std::make_unique<TBitmap>();
  b->LoadFromResourceName(QString::fromLatin1(Nimi));
  b->SetTransparent(true);
  return b;
}

TKurssiTyypitCache* PalkinTyypit() {
  TOhjelmanCachet* c = OhjelmanCachet();
  return c ? c->KurssiTyypit() : nullptr;
}

}  // namespace

TKurssiTietoTulostaja::TKurssiTietoTulostaja() : FKyna(PalkkiKuva("PENCIL")) {
  static const char* const kuvat[3][3] = {{"PAPER", "PAPEROK", "PAPERFAIL"},
                                          {"GEAR", "GEAROK", "GEARFAIL"},
                                          {"MAGNIFIER", "MAGNIFIEROK", "MAGNIFIERFAIL"}};
  for (size_t laji = 0; laji < 3; ++laji)
    for (size_t tila = 0; tila < 3; ++tila) FTilaKuvat[laji][tila] = PalkkiKuva(kuvat[laji][tila]);
}

TKurssiTietoTulostaja::~TKurssiTietoTulostaja() = default;

void TKurssiTietoTulostaja::SetTiedot(const QString& Nimi, const QString& Arv, const QString& Ov,
                                      const QString& Tyyppi, const QString& Ope, const QString& Pvm,
                                      const QString& Poissa, const QString& Tuntim, const QString& SuosLkAste,
                                      const QString& Koodi) {
  FNimiTieto = Nimi;
  FArvTieto = Arv;
  FOvTieto = Ov;
  FTyyppiTieto = Tyyppi;
  FOpettajaTieto = Ope;
  FPvmTieto = Pvm;
  FPoissaTieto = Poissa;
  FTuntimTieto = Tuntim;
  FSuositeltuLkAsteTieto = SuosLkAste;
  FKoodiTieto = Koodi;
}

void TKurssiTietoTulostaja::SetCanvas(TCanvas* Value) {
  if (Value == FCanvas) return;
  FCanvas = Value;
  FNodeKorkeus = FCanvas ? FCanvas->TextHeight(QStringLiteral("0")) + ScaleByDpi(6) : 19;
}

void TKurssiTietoTulostaja::SetKurssiTyyppi(int32_t Value) {
  FKurssiTyyppi = Value;
  TKurssiTyypitCache* t = PalkinTyypit();
  FTulMoodi = t ? t->GetTulTila(Value) : 0;
  FTulMuoto = t ? t->GetTulMuoto(Value) : QByteArray();
  AlustaPalkki();
}

void TKurssiTietoTulostaja::SetTulMoodi(int32_t Value) {
  FTulMoodi = Value;
  AlustaPalkki();
}

void TKurssiTietoTulostaja::SetTulMuoto(const QByteArray& Value) {
  FTulMuoto = Value;
  AlustaPalkki();
}

void TKurssiTietoTulostaja::AlustaPalkki() {
  int32_t moodi = FTulMoodi;
  if (moodi <= 0) moodi = 1;
  if (moodi > 18 || (moodi == 7 && Vertical)) moodi = 2;
  FPalkkiData.PalkinPituus = PalkinPituusTilassa(moodi, Vertical);
  FPalkkiData.Init(moodi, FTulMuoto);
}

int TKurssiTietoTulostaja::NodeLeveys(int MaxLeveys) const {
  if (Vertical && FTulMoodi == 16) return MaxLeveys;
  return ScaleByDpi(FPalkkiData.PalkinPituus);
}

QString TKurssiTietoTulostaja::OsanTeksti(int32_t Laji) const {
  switch (Laji) {
    case 1: return FNimiTieto;
    case 2: return FArvTieto;
    case 3: return FOvTieto;
    case 4: return FTyyppiTieto;
    case 5: return FPvmTieto;
    case 6: return FPoissaTieto;
    case 7: return FTuntimTieto;
    case 8: return FOpettajaTieto;
    case 9: return FSuositeltuLkAsteTieto;
    case 10: return FKoodiTieto;
    default: return QString();
  }
}

void TKurssiTietoTulostaja::Tulosta(int X1, int Y1, int MaxWidth) {
  TCanvas* c = FCanvas;
  if (!c) return;
  const bool tila16 = FTulMoodi == 16;
  const int R = Vertical && tila16 && MaxWidth > 200 ? MaxWidth : X1 + ScaleByDpi(FPalkkiData.PalkinPituus);
  const int B = Y1 + FNodeKorkeus;

  // Chosen wins over graded; both draw the bar pressed.
  TKurssiTyypitCache* t = PalkinTyypit();
  TColor tausta = clSilver, teksti = clBlack;
  const bool painettu = Valittu || Arvosteltu;
  if (Valittu && t) {
    tausta = t->GetValVari1(FKurssiTyyppi);
    teksti = t->GetValVari2(FKurssiTyyppi);
  } else if (Arvosteltu && t) {
    tausta = t->GetArvVari1(FKurssiTyyppi);
    teksti = t->GetArvVari2(FKurssiTyyppi);
  } else if (FKurssiTyyppi > 0 && t) {
    tausta = t->GetVari1(FKurssiTyyppi);
    teksti = t->GetVari2(FKurssiTyyppi);
  }
  TFontStyles tyyli = c->Font()->Style();
  if (ArvAnnettu)
    tyyli.Include(fsUnderline);
  else
    tyyli.Exclude(fsUnderline);
  c->Font()->SetStyle(tyyli);
  c->Font()->SetColor(teksti);

  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(tausta);
  c->FillRect(TRect(X1 + 1, Y1 + 1, R - 1, B - 1));
  if (painettu)
    Draw3DSunkenBox(c, X1 + 1, Y1 + 1, R - 1, B, tausta);
  else
    Draw3DBox(c, X1 + 1, Y1 + 1, R - 1, B, tausta);

  // The layout for this bar: a lone grade part without a grade names the
  // course; mode 16 without a teacher drops the teacher's part.
  std::vector<TPalkkiOsaData>& osat = FPalkkiData.Osat;
  if (osat.size() == 1 && osat[0].Tyyppi == 2 && FArvTieto.isEmpty())
    osat[0].Tyyppi = 1;
  else if (tila16 && FOpettajaTieto.isEmpty() && !osat.empty())
    osat.pop_back();

  c->Pen()->SetColor(clBtnShadow);
  int x = R - 1;
  int kuvatAlkaa = x;
  const int ylaTeksti = Y1 + ScaleByDpi(3);
  for (int i = static_cast<int>(osat.size()) - 1; i >= 0; --i) {
    const TPalkkiOsaData& o = osat[static_cast<size_t>(i)];
    const QString s = OsanTeksti(o.Tyyppi);
    const int tw = c->TextWidth(s);
    int w = tw + ScaleByDpi(4);
    if (w < ScaleByDpi(20))
      w = ScaleByDpi(20);
    else
      w = std::min(w, ScaleByDpi(o.Pituus));
    const int vasen = i == 0 ? X1 + 2 : x - w;
    int tx = o.Tyyppi == 1 || o.Tyyppi == 4 || tw >= w ? vasen + 2 : vasen + (w - tw) / 2;
    int ty = ylaTeksti;
    if (painettu) {
      ++tx;
      ++ty;
    }
    c->Brush()->SetStyle(bsClear);
    c->TextRect(TRect(vasen + 2, ylaTeksti, x - 2, B - 2), tx, ty, s);
    if (i < static_cast<int>(osat.size()) - 1) {
      c->MoveTo(x, Y1 + 2);
      c->LineTo(x, B);
    }
    if (i == 0) kuvatAlkaa = x;
    x -= w;
  }

  // State icons right to left from the name part's right edge.
  std::vector<TBitmap*> kuvat;
  if (KurMuutoksia) kuvat.push_back(FKyna.get());
  const int32_t tilat[3] = {AmmNaytto, Tyossaop, HyvLuku};
  for (size_t laji = 0; laji < 3; ++laji)
    if (tilat[laji] >= 0 && tilat[laji] <= 2) kuvat.push_back(FTilaKuvat[laji][static_cast<size_t>(tilat[laji])].get());
  x = kuvatAlkaa;
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(tausta);
  for (TBitmap* k : kuvat) {
    const int m = (FNodeKorkeus - k->Height()) / 2 + 1;
    c->FillRect(TRect(x - k->Width() - m, Y1 + m, x, B - m));
    x -= k->Width() + m;
    c->Draw(x + m, Y1 + m, k);
  }
  if (!kuvat.empty()) {
    c->Pen()->SetColor(clBtnShadow);
    c->MoveTo(x, Y1 + 2);
    c->LineTo(x, B - 2);
    x -= 2;
  }

  if (HighLight) {
    const TColor vanha = c->Brush()->Color();
    const TColor kaanteinen = InvertColor(tausta);
    const std::pair<int, TColor> kehykset[] = {
        {-2, kaanteinen}, {-1, clBlack}, {0, clWhite}, {1, clBlack}, {2, kaanteinen}};
    for (const auto& [d, vari] : kehykset) {
      c->Brush()->SetColor(vari);
      c->FrameRect(TRect(X1 + d, Y1 + d, R - d, B - d));
    }
    c->Brush()->SetColor(vanha);
  } else if (ArvAnnettu) {
    auto kehys = [c](TColor Vari, int L, int T, int Rr, int Bb) {
      c->Pen()->SetColor(Vari);
      c->Polyline({TPoint(L, T), TPoint(Rr, T), TPoint(Rr, Bb), TPoint(L, Bb), TPoint(L, T)});
    };
    kehys(clGray, X1, Y1 + 1, R, B);
    kehys(clBlack, X1 + 1, Y1 + 2, R - 1, B - 1);
    kehys(clGray, X1 + 2, Y1 + 3, R - 2, B - 2);
  }
}
