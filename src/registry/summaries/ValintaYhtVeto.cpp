// The choice summary and the statistics printout: choices, performances,
// absences and averages of a school year and a period.
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "registry/summaries/ArvYhtVeto.h"
#include "registry/summaries/YhtVetoRyhmat.h"

namespace {

// Rows of the school-year box.
constexpr int kValVuosia = 6;

}  // namespace

// ---------------------------------------------------------------------------
// TCustomValintaYhtVeto

void TCustomValintaYhtVeto::LuoVuosiJakso(int Vasen, int Yla, int Leveys, int JaksoVasen, int JaksoYla,
                                         int JaksoLeveys) {
  // Builds two frames of the same shape, one for the school year and one for the period, each with
  // an "all" button, a "chosen" button and a combo box. The other methods of this class read and
  // restore these controls. The frame height of 68 has to hold the combo box, which ends at 38 +
  // 22 = 60.
  TArvYhtForm* f = FArvYhtForm;
  const int korkeus = ScaleByDpi(68);
  auto kehys = [&](TGroupBox*& K, const char* Nimi, int32_t Nro, const char* Oletus, int X, int Y, int W) {
    K = LuoKontrolli<TGroupBox>(f, f->YhtTyyppi);
    K->SetName(QString::fromLatin1(Nimi));
    K->SetCaption(LocText(Nro, QString::fromUtf8(Oletus)));
    K->SetBounds(X, Y, W, korkeus);
  };
  auto valinnat = [&](TGroupBox* K, TRadioButton*& Kaikki, TRadioButton*& Valittu, TComboBox*& Cbo, int32_t KNro,
                      const char* KOletus, int32_t VNro, const char* VOletus) {
    const int w = K->Width();
    Kaikki = LuoKontrolli<TRadioButton>(f, K);
    Kaikki->SetCaption(LocText(KNro, QString::fromUtf8(KOletus)));
    Kaikki->SetBounds(ScaleByDpi(8), ScaleByDpi(17), w - ScaleByDpi(16), ScaleByDpi(17));
    Kaikki->SetChecked(true);
    Valittu = LuoKontrolli<TRadioButton>(f, K);
    Valittu->SetCaption(LocText(VNro, QString::fromUtf8(VOletus)));
    Valittu->SetBounds(ScaleByDpi(8), ScaleByDpi(40), w / 2, ScaleByDpi(17));
    Cbo = LuoKontrolli<TComboBox>(f, K);
    Cbo->SetStyle(csDropDownList);
    // Left edge and width add up to w - 8, the same right margin as the first button has: for w =
    // 200 at normal scale the box starts at 112, is 80 wide and ends at 192.
    Cbo->SetBounds(w / 2 + ScaleByDpi(12), ScaleByDpi(38), w / 2 - ScaleByDpi(20), ScaleByDpi(22));
    Cbo->SetEnabled(false);
    // The click handlers outlive this call, so they capture copies of the two pointers; capturing
    // the reference parameters would leave them dangling. Both buttons get the handler, so the
    // combo box follows the choice whichever one is clicked.
    TComboBox* c = Cbo;
    TRadioButton* v = Valittu;
    for (TRadioButton* r : {Kaikki, Valittu}) r->OnClick = [c, v](TObject*) { c->SetEnabled(v->Checked()); };
  };
  kehys(FValintaVuosiFrame, "ValintaVuosiFrame", 4601, "Tulostettavat valinnat", Vasen, Yla, Leveys);
  valinnat(FValintaVuosiFrame, FKaikkiVuosiOpt, FValittuVuosiOpt, FVuosiCbo, 4600, "Kaikki valinnat", 4599,
           "Valinnat lukuvuodelta:");
  const int y = YhtNykyinenLukuvuosi();
  // The rows run forward from the current school year: if it starts in 2024, they go from
  // 2024-2025 to 2029-2030. Vuosi() depends on row 0 being the current year.
  for (int i = 1; i <= kValVuosia; ++i) FVuosiCbo->Items()->Add(QStringLiteral("%1-%2").arg(y + i - 1).arg(y + i));
  FVuosiCbo->SetItemIndex(0);
  kehys(FValintaJaksoFrame, "ValintaJaksoFrame", 4590, "Huomioitava jakso", JaksoVasen, JaksoYla, JaksoLeveys);
  valinnat(FValintaJaksoFrame, FKaikkiJaksoOpt, FValittuJaksoOpt, FJaksoCbo, 4589, "Kaikki jaksot", 4588,
           "Valinnat jaksolta:");
  for (int i = 1; i <= 5; ++i) FJaksoCbo->Items()->Add(QString::number(i));
  FJaksoCbo->Items()->Add(LocText(6184, QStringLiteral("Muu")));
  FJaksoCbo->SetItemIndex(0);
}

// Both answer false until LuoVuosiJakso has made the buttons, which lets Vuosi() and Jakso()
// return before they touch a combo box.
bool TCustomValintaYhtVeto::VuosiValittu() const { return FValittuVuosiOpt && FValittuVuosiOpt->Checked(); }
bool TCustomValintaYhtVeto::JaksoValittu() const { return FValittuJaksoOpt && FValittuJaksoOpt->Checked(); }

// The sign tells the caller which case it has. With a current year of 2024, "all choices" gives
// 2024, while the third row gives -(2024 + 2) = -2026. A combo box with no selection counts as the
// first row.
int32_t TCustomValintaYhtVeto::Vuosi() {
  const int32_t y = YhtNykyinenLukuvuosi();
  if (!VuosiValittu()) return y;
  // The chosen school year's start year, negated.
  return -(y + std::max(0, FVuosiCbo->ItemIndex()));
}

// Returns 0 for all periods, and rows 1 to 5 give their own number. A cancelled question or an
// answer that is not a number also gives 0 and so means all periods. As "Muu" asks on each call, a
// caller that needs the number twice should keep it.
int32_t TCustomValintaYhtVeto::Jakso() {
  if (!JaksoValittu()) return 0;
  bool ok = false;
  const int32_t n = FJaksoCbo->Text().trimmed().toInt(&ok);
  if (ok && n != 0) return n;
  // "Muu": the number is asked each time.
  QString vastaus;
  if (!InputQuery(LocText(4577, QStringLiteral("Anna jakson numero")),
                  LocText(4577, QStringLiteral("Anna jakson numero")), vastaus))
    return 0;
  return vastaus.trimmed().toInt();
}

void TCustomValintaYhtVeto::ValinnatAsetuksiin(bool& Vuosivalinta, int32_t& Vuosi, bool& Jaksovalinta,
                                               int32_t& Jakso) const {
  Vuosivalinta = VuosiValittu();
  Jaksovalinta = JaksoValittu();
  // What is kept is the row, not the year or the period number. Row 1 therefore means the school
  // year after the current one at the time the definition is loaded, and row 5 of the periods is
  // "Muu", without the number typed for it.
  Vuosi = FVuosiCbo ? FVuosiCbo->ItemIndex() : 0;
  Jakso = FJaksoCbo ? FJaksoCbo->ItemIndex() : 0;
}

void TCustomValintaYhtVeto::ValinnatLomakkeelle(bool Vuosivalinta, int32_t Vuosi, bool Jaksovalinta, int32_t Jakso) {
  // The year combo box stands for all the controls here, because LuoVuosiJakso makes them
  // together.
  if (!FVuosiCbo) return;
  (Vuosivalinta ? FValittuVuosiOpt : FKaikkiVuosiOpt)->SetChecked(true);
  // Enabled directly, so the state is right whether or not SetChecked runs the click handler.
  FVuosiCbo->SetEnabled(Vuosivalinta);
  // A stored row outside the list is ignored and the present selection stays.
  if (Vuosi >= 0 && Vuosi < FVuosiCbo->Items()->Count()) FVuosiCbo->SetItemIndex(Vuosi);
  (Jaksovalinta ? FValittuJaksoOpt : FKaikkiJaksoOpt)->SetChecked(true);
  FJaksoCbo->SetEnabled(Jaksovalinta);
  if (Jakso >= 0 && Jakso < FJaksoCbo->Items()->Count()) FJaksoCbo->SetItemIndex(Jakso);
}

// ---------------------------------------------------------------------------
// TValintaYhtVeto

TValintaYhtVeto::TValintaYhtVeto(TComponent* AOwner)
    : TCustomValintaYhtVeto(AOwner, std::make_unique<TValintayhteenveto>()) {
  FArvYhtForm->SetMasterType(mtValinta);
}

TValintaYhtVeto::~TValintaYhtVeto() = default;

QString TValintaYhtVeto::TulosteNimi() const { return LocText(5400, QStringLiteral("Valintayhteenveto")); }
QString TValintaYhtVeto::OtsikkoSana() const { return LocText(5400, QStringLiteral("Valintayhteenveto")); }

// Runs in two parts: the texts and the mode are set on each call, while the page's extra controls
// are built only on the first one. The caption shows the definition's name when it has one, as in
// "Valintayhteenveto [Syksy]".
void TValintaYhtVeto::AlustaForm() {
  TArvYhtForm* f = FArvYhtForm;
  f->TulostaValitutJaksotChk->SetVisible(true);
  f->TulostaValitutJaksotChk->SetEnabled(true);
  TCustomYhtVeto::AlustaForm();
  FTapa = 5;
  QString otsikko = OtsikkoSana();
  if (!FYhteenveto->Nimi().isEmpty()) otsikko += QStringLiteral(" [") + FYhteenveto->Nimi() + QLatin1Char(']');
  f->SetCaption(otsikko);
  // Without this test a second call would add another set of frames on top of the first.
  if (FSivuLuotu) return;
  FSivuLuotu = true;
  const int y = PinoaValinnat(
      f->MuutGrp, {f->KokoTunChk, f->PoistaTyhjat, f->EiLapsiaChk, f->SukupuoletChk, f->TulostaValitutJaksotChk}, false);
  // The group gets its final height before LuoVuosiJakso is called, because the period frame is
  // placed from its bottom edge.
  f->MuutGrp->SetHeight(y + ScaleByDpi(8));
  const int s4 = ScaleByDpi(4);
  LuoVuosiJakso(f->HakuValinta->Left(), FTop, f->HakuValinta->Width(), f->MuutGrp->Left(),
                f->MuutGrp->Top() + f->MuutGrp->Height() + s4, f->MuutGrp->Width());
  LuoLaajuusKehys();
  // Placed below the year frame, so it has to come after LuoVuosiJakso has set that frame's
  // bounds.
  FTilastoFrame->SetBounds(f->HakuValinta->Left(), FValintaVuosiFrame->Top() + FValintaVuosiFrame->Height() + s4,
                           f->HakuValinta->Width(), FTilastoFrame->Height());
}

// The bit for choices is included unconditionally; the boxes only add credit units and hours. Each
// value is a separate power of two added at most once, so the sum works as a bit mask: FOpChk and
// FTunnitChk together add 512 + 1024 = 1536.
int32_t TValintaYhtVeto::TilastoValinnat() {
  int32_t v = TilastoBitti(tvValinnat);
  if (FOvChk && FOvChk->Checked()) v += 8;
  if (FOpChk && FOpChk->Checked()) v += 512;
  if (FTunnitChk && FTunnitChk->Checked()) v += 1024;
  if (FTKIChk && FTKIChk->Checked()) v += 4096;
  if (FOspChk && FOspChk->Checked()) v += 8192;
  return v;
}

// Takes the combo box texts as they stand, for example " lukuvuodelta 2025-2026 jakso 2". Calling
// Jakso() instead would ask the user for a number whenever "Muu" is selected.
QString TValintaYhtVeto::TulosteOtsikko() {
  QString t = TCustomYhtVeto::TulosteOtsikko();
  if (VuosiValittu()) t += Format(LocText(4585, QStringLiteral(" lukuvuodelta %s")), {FVuosiCbo->Text()});
  if (JaksoValittu()) t += Format(LocText(4584, QStringLiteral(" jakso %s")), {FJaksoCbo->Text()});
  return t;
}

void TValintaYhtVeto::Tyhjenna() {
  TCustomYhtVeto::Tyhjenna();
  FArvYhtForm->SetCaption(OtsikkoSana());
  FArvYhtForm->TulostaValitutJaksotChk->SetChecked(false);
  // The definition is emptied before OmatLomakkeelle copies it to the form; the other way round
  // the old choices would come back to the controls.
  FYhteenveto->Tyhjaa();
  OmatLomakkeelle();
  PaivitaValikot();
}

void TValintaYhtVeto::OmatAsetuksiin() { ValintaLomakeAsetuksiin(); }

void TValintaYhtVeto::OmatLomakkeelle() { ValintaAsetuksetLomakkeelle(); }

// Copies the form to the definition. The credit boxes are tested for null, so this can run before
// the page is built and then stores them as not chosen.
void TValintaYhtVeto::ValintaLomakeAsetuksiin() {
  TValintayhteenveto& a = Asetus();
  ValinnatAsetuksiin(a.Vuosivalinta, a.Vuosi, a.Jaksovalinta, a.Jakso);
  a.TulostaJaksot = FArvYhtForm->TulostaValitutJaksotChk->Checked();
  a.Laajuudet.Opintoviikot = FOvChk && FOvChk->Checked();
  a.Laajuudet.Opintopisteet = FOpChk && FOpChk->Checked();
  a.Laajuudet.TKIPisteet = FTKIChk && FTKIChk->Checked();
  a.Laajuudet.Osaamispisteet = FOspChk && FOspChk->Checked();
  a.Laajuudet.Tunnit = FTunnitChk && FTunnitChk->Checked();
}

void TValintaYhtVeto::ValintaAsetuksetLomakkeelle() {
  // The boxes below are used without null tests, so nothing is restored until AlustaForm has built
  // the page.
  if (!FSivuLuotu) return;
  const TValintayhteenveto& a = Asetus();
  ValinnatLomakkeelle(a.Vuosivalinta, a.Vuosi, a.Jaksovalinta, a.Jakso);
  // Not part of a stored definition.
  FArvYhtForm->TulostaValitutJaksotChk->SetChecked(false);
  FOvChk->SetChecked(a.Laajuudet.Opintoviikot);
  FOpChk->SetChecked(a.Laajuudet.Opintopisteet);
  FTKIChk->SetChecked(a.Laajuudet.TKIPisteet);
  FOspChk->SetChecked(a.Laajuudet.Osaamispisteet);
  FTunnitChk->SetChecked(a.Laajuudet.Tunnit);
}

// ---------------------------------------------------------------------------
// TTilastointi

TTilastointi::TTilastointi(TComponent* AOwner) : TCustomValintaYhtVeto(AOwner, std::make_unique<TTilastoyhteenveto>()) {
  FArvYhtForm->SetMasterType(mtTilasto);
}

TTilastointi::~TTilastointi() = default;

QString TTilastointi::TulosteNimi() const { return LocText(4572, QStringLiteral("Tilastointituloste")); }
QString TTilastointi::OtsikkoSana() const { return LocText(5393, QStringLiteral("Tilastointi")); }

// Builds the frame of statistics contents and then extends the group of other options. The helpers
// share a running y, so the order of the calls is the order on the screen, and a box added here
// moves everything below it.
void TTilastointi::LuoTilastoSivu() {
  TArvYhtForm* f = FArvYhtForm;
  FTilastoValinnatFrame = LuoKontrolli<TGroupBox>(f, f->YhtTyyppi);
  FTilastoValinnatFrame->SetName(QStringLiteral("TilastoValinnatFrame"));
  FTilastoValinnatFrame->SetCaption(LocText(4613, QStringLiteral("Tilastoon tulostettavat tiedot")));
  const int lev = f->HakuValinta->Width();
  TGroupBox* k = FTilastoValinnatFrame;
  int y = ScaleByDpi(16);
  auto otsikko = [&](TLabel*& L, int32_t Nro, const char* Oletus) {
    L = LuoKontrolli<TLabel>(f, k);
    L->SetCaption(LocText(Nro, QString::fromUtf8(Oletus)));
    L->Font()->SetStyle(TFontStyles{fsUnderline});
    L->SetBounds(ScaleByDpi(8), y, lev - ScaleByDpi(16), ScaleByDpi(15));
    y += ScaleByDpi(16);
  };
  auto ruutu = [&](TCheckBox*& C, const char* Nimi, int32_t Nro, const char* Oletus) {
    C = LuoKontrolli<TCheckBox>(f, k);
    C->SetName(QString::fromLatin1(Nimi));
    C->SetCaption(LocText(Nro, QString::fromUtf8(Oletus)));
    C->SetBounds(ScaleByDpi(16), y, lev - ScaleByDpi(24), ScaleByDpi(17));
    // A box's full height: the next label would cover its lower edge.
    y += ScaleByDpi(17);
  };
  otsikko(FTiedotLbl, 146, "Tiedot");
  ruutu(FValinnatChk, "ValinnatChk", 4620, "Valintojen lukumäärät");
  ruutu(FSuorituksetChk, "SuorituksetChk", 4619, "Suoritusten lukumäärät");
  ruutu(FPoissaolotChk, "PoissaolotChk", 4618, "Poissaolojen lukumäärät");
  ruutu(FKeskiarvoChk, "KeskiarvoChk", 4617, "Arvosanojen keskiarvot");
  otsikko(FLaajuudetLbl, 7500, "Laajuudet");
  ruutu(FOvChk, "OvChk", 224, "Opintoviikot");
  ruutu(FOpChk, "OpChk", 4631, "ECTS-opintopisteet");
  ruutu(FTunnitChk, "TunnitChk", 4586, "Tunnit");
  ruutu(FTKIChk, "TKIChk", 9227, "TKI-pisteet");
  ruutu(FOspChk, "OspChk", 9924, "Osaamispisteet");
  otsikko(FSukupuoliLbl, 4612, "Erittely sukupuolen mukaan");
  ruutu(FMiehetChk, "MiehetChk", 4615, "Miehet");
  ruutu(FNaisetChk, "NaisetChk", 4614, "Naiset");
  ruutu(FYhteensaChk, "YhteensaChk", 4616, "Miehet + Naiset yhteensä");
  // Ticked before the handlers are attached. They in turn are attached only when all three boxes
  // exist, since SukupuoliMuuttui reads every one of them.
  FYhteensaChk->SetChecked(true);
  for (TCheckBox* c : {FMiehetChk, FNaisetChk, FYhteensaChk}) c->OnClick = [this](TObject*) { SukupuoliMuuttui(); };
  // The height follows from the running y. At normal scale that is 16 to start with, 3 headings of
  // 16 and 12 boxes of 17, which makes 268, plus a margin of 6: 274.
  k->SetBounds(f->HakuValinta->Left(), FTop, lev, y + ScaleByDpi(6));
  // Two more options under the grade history.
  TGroupBox* muut = f->MuutGrp;
  int my = ScaleByDpi(16);
  // The four existing boxes are restacked from 16 in steps of 16, so the two new ones land at 80
  // and 96 at normal scale, and the group becomes 112 + 8 = 120 high.
  for (TCheckBox* c : {f->KokoTunChk, f->PoistaTyhjat, f->HistoriaChk, f->EiLapsiaChk}) {
    c->SetBounds(ScaleByDpi(8), my, muut->Width() - ScaleByDpi(16), ScaleByDpi(17));
    my += ScaleByDpi(16);
  }
  auto muu = [&](TCheckBox*& C, const char* Nimi, int32_t Nro, const char* Oletus) {
    C = LuoKontrolli<TCheckBox>(f, muut);
    C->SetName(QString::fromLatin1(Nimi));
    C->SetCaption(LocText(Nro, QString::fromUtf8(Oletus)));
    C->SetBounds(ScaleByDpi(8), my, muut->Width() - ScaleByDpi(16), ScaleByDpi(17));
    my += ScaleByDpi(16);
  };
  muu(FLaskeOpsistaChk, "LaskeOpsistaChk", 4569, "Huomioi ylin arvioitu taso");
  muu(FSkippaaTunnustamiset, "SkippaaTunnustamiset", 10059, "Älä laske osaamisen tunnustamisia");
  muut->SetHeight(my + ScaleByDpi(8));
}

// Keeps at least one of the three sex boxes ticked: when the last tick is removed, "yhteensä" is
// ticked, even if it was the box just cleared. While a stored definition is being restored the
// rule is suspended.
void TTilastointi::SukupuoliMuuttui() {
  if (FPalautetaan) return;
  if (!FMiehetChk->Checked() && !FNaisetChk->Checked() && !FYhteensaChk->Checked()) FYhteensaChk->SetChecked(true);
}

void TTilastointi::AlustaForm() {
  TArvYhtForm* f = FArvYhtForm;
  f->SukupuoletChk->SetVisible(false);
  f->AakkostusGrp->SetVisible(false);
  f->VaakaGrp->SetVisible(false);
  f->PoistaTyhjat->SetEnabled(false);
  f->HistoriaChk->SetVisible(true);
  f->HistoriaChk->SetEnabled(true);
  TCustomYhtVeto::AlustaForm();
  LuoPvmRyhma({{1, LocText(4571, QStringLiteral("Suorituspvm välillä"))},
               {2, LocText(4570, QStringLiteral("Osallistuttu välillä"))}});
  FTapa = 7;
  QString otsikko = OtsikkoSana();
  if (!FYhteenveto->Nimi().isEmpty()) otsikko += QStringLiteral(" [") + FYhteenveto->Nimi() + QLatin1Char(']');
  f->SetCaption(otsikko);
  // The first tab is renamed unconditionally, the second only when it exists.
  f->YhtTyyppi->Tabs()->Put(0, LocText(4609, QStringLiteral("Tilastointi kursseista")));
  if (f->YhtTyyppi->Tabs()->Count() > 1)
    f->YhtTyyppi->Tabs()->Put(1, LocText(4608, QStringLiteral("Tilastointi pääaineesta")));
  f->KurssiFrame->SetCaption(LocText(4607, QStringLiteral("Tilastoon laskettava kurssi")));
  f->TyyppiFrame->SetCaption(LocText(4606, QStringLiteral("Tilastoon laskettavat kurssityypit")));
  f->HakuValinta->SetCaption(LocText(4605, QStringLiteral("Tilastoon laskettavat opiskelijat")));
  if (!FTilastoLuotu) {
    // Has to be set before AsetaTyyppi is called at the end of this block, as that method stops
    // early while the flag is false.
    FTilastoLuotu = true;
    LuoTilastoSivu();
    FPvmGrp->SetTop(f->MuutGrp->Top() + f->MuutGrp->Height() + ScaleByDpi(4));
    const int s4 = ScaleByDpi(4);
    // Both frames go in the right-hand column under the date group. The period frame's extra
    // offset of 72 is the year frame's height of 68 plus a gap of 4.
    LuoVuosiJakso(f->MuutGrp->Left(), FPvmGrp->Top() + FPvmGrp->Height() + s4, f->MuutGrp->Width(),
                  f->MuutGrp->Left(), FPvmGrp->Top() + FPvmGrp->Height() + s4 + ScaleByDpi(72), f->MuutGrp->Width());
    // Repeated for the current type because any earlier call came before the new controls existed
    // and could neither enable the options nor place the frames.
    AsetaTyyppi(FType);
  }
}

// The base class switches the type first, and the changes here are applied on top of its result.
// The two added options can be used only with ytKurType.
void TTilastointi::AsetaTyyppi(TYhtVetoTyyppi T) {
  TCustomYhtVeto::AsetaTyyppi(T);
  TArvYhtForm* f = FArvYhtForm;
  f->HistoriaChk->SetVisible(true);
  if (!FTilastoLuotu) return;
  FLaskeOpsistaChk->SetEnabled(T == ytKurType);
  FSkippaaTunnustamiset->SetEnabled(T == ytKurType);
  // The year frame just below the date group, at its place when hidden.
  const int s4 = ScaleByDpi(4);
  // With the date group at 200 and 60 high, the year frame goes to 264 when the group is visible
  // and to 200 when it is hidden, so no gap is left. The period frame follows below it.
  const int y = FPvmGrp->Visible() ? FPvmGrp->Top() + FPvmGrp->Height() + s4 : FPvmGrp->Top();
  FValintaVuosiFrame->SetTop(y);
  FValintaJaksoFrame->SetTop(y + FValintaVuosiFrame->Height() + s4);
}

// Collects the ticked boxes into one bit mask, which serves the printout, the check before it and
// the stored definition. It is 0 until the page has been built.
int32_t TTilastointi::TilastoValinnat() {
  if (!FTilastoLuotu) return 0;
  auto on = [](const TCheckBox* C) { return C && C->Checked(); };
  int32_t v = 0;
  const std::pair<TCheckBox*, TTilastoValinta> sisalto[] = {
      {FValinnatChk, tvValinnat},        {FSuorituksetChk, tvSuoritukset}, {FPoissaolotChk, tvPoissaolot},
      {FOvChk, tvOpintoViikot},          {FKeskiarvoChk, tvKeskiarvo},     {FOpChk, tvOpintoPisteet},
      {FTunnitChk, tvTunnit},            {FTKIChk, tvTkiPisteet},          {FOspChk, tvOsaamispisteet}};
  for (const auto& [c, b] : sisalto)
    if (on(c)) v |= TilastoBitti(b);
  // The sex boxes and the options only refine the contents. As one sex box is normally ticked,
  // adding them first would make the mask non-zero with no contents chosen, and TarkistaValinnat
  // could not notice the empty choice.
  if (v == 0) return 0;
  if (on(FMiehetChk)) v |= TilastoBitti(tvMiehet);
  if (on(FNaisetChk)) v |= TilastoBitti(tvNaiset);
  if (on(FYhteensaChk)) v |= TilastoBitti(tvYhteensa);
  TCheckBox* h = FArvYhtForm->HistoriaChk;
  // The grade history counts only when its box can be used; a tick left in a hidden or disabled
  // box is passed over.
  if (h->Visible() && h->Enabled() && h->Checked()) v |= TilastoBitti(tvArvosanatYhteensa);
  if (FLaskeOpsistaChk->Visible() && FLaskeOpsistaChk->Checked()) v |= TilastoBitti(tvLaskeOpsista);
  if (FSkippaaTunnustamiset->Visible() && FSkippaaTunnustamiset->Checked()) v |= TilastoBitti(tvSkipTunnustamiset);
  return v;
}

// Relies on TilastoValinnat giving 0 when none of the nine content boxes is ticked, whatever the
// sex boxes say.
bool TTilastointi::TarkistaValinnat() {
  if (TilastoValinnat() != 0) return true;
  ShowMessageBox(LocText(4611, QStringLiteral("Valitse myös tilastoon tulostettavat tiedot.")),
                 LocText(4610, QStringLiteral("Tilastoitavia tietoja ei valittu!")), MB_OK);
  return false;
}

QString TTilastointi::TulosteOtsikko() {
  QString t = TCustomYhtVeto::TulosteOtsikko();
  // The year and period limits are worded as limits on choices, so the title mentions them only
  // when choices are counted.
  if (!FValinnatChk || !FValinnatChk->Checked()) return t;
  if (VuosiValittu())
    t += QStringLiteral(", ") + Format(LocText(4579, QStringLiteral("valinnat lukuvuodelta %s")), {FVuosiCbo->Text()});
  // The period continues the year's phrase when there is one: ", valinnat lukuvuodelta 2025-2026
  // jakso 2". On its own it needs a full phrase: ", valinnat jaksolta 2".
  if (JaksoValittu())
    t += VuosiValittu()
             ? Format(LocText(4584, QStringLiteral(" jakso %s")), {FJaksoCbo->Text()})
             : QStringLiteral(", ") + Format(LocText(10392, QStringLiteral("valinnat jaksolta %s")), {FJaksoCbo->Text()});
  return t;
}

void TTilastointi::Tyhjenna() {
  TCustomYhtVeto::Tyhjenna();
  FArvYhtForm->SetCaption(OtsikkoSana());
  // Emptied before the form is refilled from it, so that the controls show an empty definition and
  // not the previous one.
  FYhteenveto->Tyhjaa();
  OmatLomakkeelle();
  PaivitaValikot();
}

void TTilastointi::OmatAsetuksiin() { TilastoLomakeAsetuksiin(); }

void TTilastointi::OmatLomakkeelle() { TilastoAsetuksetLomakkeelle(); }

void TTilastointi::TilastoLomakeAsetuksiin() {
  TTilastoyhteenveto& a = Asetus();
  // The whole mask is stored as one value. With no contents ticked it is 0, so the sex boxes and
  // options are then not kept either.
  a.Tilastoitavat = static_cast<TTilastoValinnat>(TilastoValinnat());
  ValinnatAsetuksiin(a.Vuosivalinta, a.Vuosi, a.Jaksovalinta, a.Jakso);
  // The date mode is stored in raw form and read back with VarRawToInt; the two conversions have
  // to stay a pair. A missing date field is stored as empty data.
  a.Aikarajaus = IntToVarRaw(PvmMoodi());
  a.Alku = FAlkuEdit ? FAlkuEdit->GetData() : QByteArray();
  a.Loppu = FLoppuEdit ? FLoppuEdit->GetData() : QByteArray();
}

void TTilastointi::TilastoAsetuksetLomakkeelle() {
  if (!FTilastoLuotu) return;
  const TTilastoyhteenveto& a = Asetus();
  SetPvmMoodi(VarRawToInt(a.Aikarajaus));
  FAlkuEdit->SetData(a.Alku);
  FLoppuEdit->SetData(a.Loppu);
  ValinnatLomakkeelle(a.Vuosivalinta, a.Vuosi, a.Jaksovalinta, a.Jakso);
  // Reads back one box from the stored mask, using the same TilastoBitti mapping that
  // TilastoValinnat wrote it with. A box added there needs its line here too, or its tick is lost
  // on loading.
  auto bitti = [&](TTilastoValinta B) { return (a.Tilastoitavat & TilastoBitti(B)) != 0; };
  FLaskeOpsistaChk->SetChecked(bitti(tvLaskeOpsista));
  FTunnitChk->SetChecked(bitti(tvTunnit));
  FOpChk->SetChecked(bitti(tvOpintoPisteet));
  FArvYhtForm->HistoriaChk->SetChecked(bitti(tvArvosanatYhteensa));
  // The three sex boxes as stored, the rule applied once they all are: one
  // at a time, "yhteensä" unticked before "Miehet" is restored would come
  // back ticked.
  FPalautetaan = true;
  FYhteensaChk->SetChecked(bitti(tvYhteensa));
  FNaisetChk->SetChecked(bitti(tvNaiset));
  FMiehetChk->SetChecked(bitti(tvMiehet));
  FPalautetaan = false;
  // Called after the flag is cleared, since it would otherwise return at once. A stored mask of 0
  // clears all three boxes, and this call then ticks "yhteensä".
  SukupuoliMuuttui();
  FKeskiarvoChk->SetChecked(bitti(tvKeskiarvo));
  FOvChk->SetChecked(bitti(tvOpintoViikot));
  FPoissaolotChk->SetChecked(bitti(tvPoissaolot));
  FSuorituksetChk->SetChecked(bitti(tvSuoritukset));
  FValinnatChk->SetChecked(bitti(tvValinnat));
  FTKIChk->SetChecked(bitti(tvTkiPisteet));
  FOspChk->SetChecked(bitti(tvOsaamispisteet));
  FSkippaaTunnustamiset->SetChecked(bitti(tvSkipTunnustamiset));
}
