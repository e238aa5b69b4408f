// The workday report dialog of ArvKirjaSiirtoFrm.h and the register
// window's two workday entries.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/PickCodePalvelut.h"
#include "controls/SimpleCapCtrls.h"
#include "controls/kysyrivi.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/grades/ArvKirjaSiirtoFrm.h"
#include "registry/grades/akklaskenta.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

constexpr TColor AkkHarmaa = 8421504;

// Null when the registers are not available or the students' register is not among them; both
// users of the result have to cope with that.
TKanta* AkkOppKanta() {
  return ClientKannat() ? ClientKannat()->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
}

// The sort-line builder of the students' register lives with the search
// windows above; the main screen installs it.
bool AkkRakennaAakkostus(QString& Rivi, TCustomForm* Omistaja) {
  // Rivi is both the starting line and the result. False means that the builder is not installed,
  // the register is missing or the builder itself returned false.
  TPickCodePalvelut* p = PickCodePalvelut();
  return p && AkkOppKanta() && p->RakennaAakkostus(QStringLiteral("OppHenk"), Rivi, Omistaja);
}

// A panel that shows a line of text like a read-only edit.
void AkkTekstiPaneeli(TPanel* P) {
  P->SetColor(clWhite);
  P->SetBevelInner(bvRaised);
  P->SetBevelOuter(bvLowered);
  P->SetAlignment(taLeftJustify);
  P->SetShowHint(true);
  P->SetCaption(QString());
}

// Fills a combo from a register search: an empty first item, then the hits
// with their card numbers.
void AkkTaytaCombo(TComboBox* C, const QString& Kanta, const QString& Aakkostus) {
  // Cleared before anything can fail, so each early return leaves an empty combo, which callers
  // recognise by its count and keep disabled.
  C->Items()->Clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !ClientKannat() || !ClientKannat()->FindRekByName(Kanta)) return;
  TPikaHakuOsumat osumat;
  try {
    talk->HaeHaku(Kanta, QStringLiteral("K1=%B0%"), Aakkostus, osumat);
  } catch (const Exception&) {
    // A failed search costs only this choice; the dialog still opens with the combo empty.
    return;
  }
  // No hits means no blank item either, so a count above zero promises at least one real choice.
  if (osumat.empty()) return;
  // The blank item carries null, which reads back as number 0. The others keep the card number
  // itself in the object slot; it is not a real object and must not be dereferenced.
  C->Items()->AddObject(QString(), nullptr);
  for (const TPikaHakuOsuma& o : osumat)
    C->Items()->AddObject(o.Nimi, reinterpret_cast<TObject*>(static_cast<intptr_t>(o.Numero)));
}

// Returns 0 for a disabled combo, no selection or the blank item, so 0 stands for "nothing chosen"
// in each case.
int32_t AkkComboNumero(const TComboBox* C) {
  const int i = C->ItemIndex();
  if (!C->Enabled() || i < 0 || i >= C->Items()->Count()) return 0;
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(C->Items()->Objects(i)));
}

// A ticked but disabled box counts as off, which lets PaivitaTila disable boxes without losing
// their ticks. Null is accepted because one of the boxes is not always made.
bool AkkPaalla(const TCheckBox* C) { return C && C->Enabled() && C->Checked(); }

}  // namespace

// ---------------------------------------------------------------------------
// TAkkLaskentaFrm

void TAkkLaskentaFrm::LuoKontrollit() {
  // The base builds OkBtn and OptiotGrp, which the lines below use, so it has to run first.
  TKysyPvmOptFrm::LuoKontrollit();
  SetPvmPakollinen(true);
  SetCaption(LocText(5299, QStringLiteral("Opiskelijatyöpäivälaskenta")));
  OkBtn->SetCaption(LocText(223, QStringLiteral("Laske")));
  FRahoitusChk = Lapsi<TCheckBox>(OptiotGrp, QStringLiteral("RahoitusChk"));
  FRahoitusChk->SetCaption(LocText(2795, QStringLiteral("Laske rahoitusmuodoittain")));
  FRahoitusChk->SetBounds(ScaleByDpi(10), ScaleByDpi(56), OptiotGrp->Width() - ScaleByDpi(20), ScaleByDpi(17));
}

bool TAkkLaskentaFrm::Rahoitusmuodot() const { return FRahoitusChk->Checked(); }

// ---------------------------------------------------------------------------
// TSrvAkkLaskentaFrm

void TSrvAkkLaskentaFrm::LuoKontrollit() {
  SetBorderStyle(bsSizeable);
  SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
  TAkkLaskentaFrm::LuoKontrollit();
  // The size is fixed before the groups are placed, because their bounds are worked out from
  // OkBtn's top and the client width.
  AsetaKoko();
  SetPvmPakollinen(true);
  const int s2 = ScaleByDpi(2);
  const int vasen = ScaleByDpi(6);
  const int c = ScaleByDpi(214);

  OptiotGrp->SetAnchors(TAnchors{akLeft, akTop});
  OptiotGrp->SetCaption(LocText(4574, QStringLiteral("Laskennan aikarajaus")));
  OptiotGrp->SetBounds(vasen, ScaleByDpi(8), c, ScaleByDpi(60));
  // The funding-form box moves to the printout group below.
  const int alaraja = OkBtn->Top() - ScaleByDpi(68);

  FAsetuksetGrp = Lapsi<TGroupBox>(this, QStringLiteral("AsetuksetGrp"));
  FAsetuksetGrp->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  FAsetuksetGrp->SetBounds(vasen, OptiotGrp->Top() + OptiotGrp->Height() + s2, c,
                           alaraja - (OptiotGrp->Top() + OptiotGrp->Height() + s2));
  FAsetuksetGrp->SetAnchors(TAnchors{akLeft, akTop, akBottom});
  const int sl = ScaleByDpi(8);
  const int sw = FAsetuksetGrp->Width() - ScaleByDpi(16);
  int y = ScaleByDpi(16);
  // Places a control at the running y and moves y past it. At 96 dpi a label 14 high at 16 puts
  // the next row at 16 + 14 + 2 = 32.
  auto rivi = [&](TControl* Ctrl, int Korkeus) {
    Ctrl->SetBounds(sl, y, sw, Korkeus);
    Ctrl->SetAnchors(TAnchors{akLeft, akTop, akRight});
    y += Korkeus + s2;
  };
  FOppAakkLbl = Lapsi<TLabel>(FAsetuksetGrp, QStringLiteral("OppAakkLbl"));
  FOppAakkLbl->SetCaption(LocText(6412, QStringLiteral("Opiskelijoiden aakkostus")));
  rivi(FOppAakkLbl, ScaleByDpi(14));
  FOppAakkPnl = Lapsi<TPanel>(FAsetuksetGrp, QStringLiteral("OppAakkPnl"));
  AkkTekstiPaneeli(FOppAakkPnl);
  FOppAakkPnl->OnClick = [this](TObject*) { ValitseAakkostus(); };
  rivi(FOppAakkPnl, ScaleByDpi(21));
  auto ruutu = [&](TWinControl* Isa, const char* Nimi, int32_t Nro, const char* Oletus) {
    auto* r = Lapsi<TCheckBox>(Isa, QString::fromLatin1(Nimi));
    r->SetCaption(LocText(Nro, QString::fromUtf8(Oletus)));
    return r;
  };
  FSivutusModeChk = ruutu(FAsetuksetGrp, "SivutusModeChk", 6413, "Jaottele opiskelijat luokittain");
  // In the gathering mode this box also decides whether the sort line applies, so the enabled
  // states are refreshed as well as the OK button.
  FSivutusModeChk->OnClick = [this](TObject*) {
    PaivitaTila();
    TarkistaArvot();
  };
  rivi(FSivutusModeChk, ScaleByDpi(17));
  FTallennaChk = ruutu(FAsetuksetGrp, "TallennaChk", 6414, "Tallenna rekisterikortille");
  // Stays disabled until SetTallennusSallittu grants the right to save.
  FTallennaChk->SetEnabled(false);
  rivi(FTallennaChk, ScaleByDpi(17));
  FPoistaTyhjatChk = ruutu(FAsetuksetGrp, "PoistaTyhjatChk", 8327, "Poista tyhjät rivit");
  FPoistaTyhjatChk->SetChecked(false);
  rivi(FPoistaTyhjatChk, ScaleByDpi(17));
  FOppisopimusChk = ruutu(FAsetuksetGrp, "OppisopimusChk", 7918, "Vain oppisopimusopiskelijat");
  rivi(FOppisopimusChk, ScaleByDpi(17));
  FSopimusNumLbl = Lapsi<TLabel>(FAsetuksetGrp, QStringLiteral("SopimusNumLbl"));
  FSopimusNumLbl->SetCaption(LocText(7914, QStringLiteral("Hankintasopimus")));
  rivi(FSopimusNumLbl, ScaleByDpi(14));
  FSopimusCbo = Lapsi<TComboBox>(FAsetuksetGrp, QStringLiteral("SopimusCbo"));
  FSopimusCbo->SetStyle(csDropDownList);
  // Left empty and disabled here; ShowHankintasopimukset fills it when contracts are a meaningful
  // choice.
  FSopimusCbo->SetEnabled(false);
  rivi(FSopimusCbo, ScaleByDpi(21));
  FRahMuotoLbl = Lapsi<TLabel>(FAsetuksetGrp, QStringLiteral("RahMuotoLbl"));
  FRahMuotoLbl->SetCaption(LocText(4012, QStringLiteral("Rahoitusmuoto")));
  rivi(FRahMuotoLbl, ScaleByDpi(14));
  FRahMuotoCbo = Lapsi<TComboBox>(FAsetuksetGrp, QStringLiteral("RahMuotoCbo"));
  FRahMuotoCbo->SetStyle(csDropDownList);
  rivi(FRahMuotoCbo, ScaleByDpi(21));
  AkkTaytaCombo(FRahMuotoCbo, QStringLiteral("rahoitus"), QStringLiteral("L2&L3"));
  // Without any funding forms the combo stays disabled, and RahoitusIdx then gives 0.
  FRahMuotoCbo->SetEnabled(FRahMuotoCbo->Items()->Count() > 0);

  // The three columns start at 6, 226 and 446 at 96 dpi: a margin of 6, a group of 214, and so on.
  const int keski = vasen + c + vasen;
  FHakuKortitGrp = Lapsi<TRadioGroup>(this, QStringLiteral("HakuKortitGrp"));
  FHakuKortitGrp->SetCaption(LocText(8326, QStringLiteral("Laskennassa huomioitavat rekisterikortit")));
  FHakuKortitGrp->Items()->Add(LocText(4764, QStringLiteral("Kaikki valitut kortit")));
  FHakuKortitGrp->Items()->Add(LocText(95, QStringLiteral("Rekisteriruutuun haetut")));
  FHakuKortitGrp->SetBounds(keski, OptiotGrp->Top(), c, OptiotGrp->Height());
  FHakuKortitGrp->SetItemIndex(0);

  FTulTyyppiGrp = Lapsi<TGroupBox>(this, QStringLiteral("TulTyyppiGrp"));
  FTulTyyppiGrp->SetCaption(LocText(9624, QStringLiteral("Tulostettava tuloste")));
  FTulTyyppiGrp->SetBounds(keski, FAsetuksetGrp->Top(), c, FAsetuksetGrp->Height());
  FTulTyyppiGrp->SetAnchors(TAnchors{akLeft, akTop, akBottom});
  const int tw = c - ScaleByDpi(16);
  FLuetteloOpt = Lapsi<TRadioButton>(FTulTyyppiGrp, QStringLiteral("LuetteloOpt"));
  // No caption is given here, since it depends on the gathering mode; SetKokoaOpiskelijat sets it
  // at the end.
  FLuetteloOpt->SetBounds(ScaleByDpi(8), ScaleByDpi(15), tw, ScaleByDpi(17));
  FKoosteOpt = Lapsi<TRadioButton>(FTulTyyppiGrp, QStringLiteral("KoosteOpt"));
  FKoosteOpt->SetCaption(LocText(6415, QStringLiteral("Koostetuloste")));
  FKoosteOpt->SetBounds(ScaleByDpi(8), ScaleByDpi(34), tw, ScaleByDpi(17));
  // Chosen before OnClick is attached, so that the handler cannot run PaivitaTila while controls
  // it uses are still missing.
  FLuetteloOpt->SetChecked(true);
  for (TRadioButton* r : {FLuetteloOpt, FKoosteOpt})
    r->OnClick = [this](TObject*) {
      PaivitaTila();
      TarkistaArvot();
    };
  y = ScaleByDpi(53);
  const int sisennys = ScaleByDpi(8 + 19);
  // Sets the parent too, because the funding-form box was made by the base class inside another
  // group and is moved here.
  auto ryhma = [&](TCheckBox* r) {
    r->SetParent(FTulTyyppiGrp);
    r->SetBounds(sisennys, y, c - sisennys - ScaleByDpi(8), ScaleByDpi(17));
    // The groupings belong to the summary printout, and the list is the starting choice;
    // PaivitaTila enables them when the summary is picked.
    r->SetEnabled(false);
    r->OnClick = [this](TObject*) { TarkistaArvot(); };
    y += ScaleByDpi(19);
  };
  TVuDerovuTalk* talk = SelkarTalk();
  const bool omaKoulu = talk && talk->Oikeudet() && talk->Oikeudet()->KouluIdx() > 0;
  // A user tied to one school gets no grouping by school. FKoulutChk is then not made, and code
  // that uses it has to test for null.
  if (!omaKoulu) ryhma(FKoulutChk = ruutu(FTulTyyppiGrp, "KoulutChk", 6416, "Kouluittain"));
  ryhma(FKustPaikatChk = ruutu(FTulTyyppiGrp, "KustPaikatChk", 6417, "Kustannuspaikoittain"));
  ryhma(FYksikotChk = ruutu(FTulTyyppiGrp, "YksikotChk", 6418, "Yksiköittäin"));
  FRahoitusChk->SetCaption(LocText(6419, QStringLiteral("Rahoitusmuodoittain")));
  ryhma(FRahoitusChk);
  ryhma(FTutkinnotChk = ruutu(FTulTyyppiGrp, "TutkinnotChk", 6420, "Tutkinnoittain"));
  ryhma(FMuuChk = ruutu(FTulTyyppiGrp, "MuuChk", 1515, "Muu"));
  FMuuChk->SetCaption(FMuuChk->Caption() + QLatin1Char(':'));
  // Replaces the handler that ryhma attached, because ticking this box may first have to ask for a
  // field.
  FMuuChk->OnClick = [this](TObject*) { MuuClick(); };
  FMuuPnl = Lapsi<TPanel>(FTulTyyppiGrp, QStringLiteral("MuuPnl"));
  AkkTekstiPaneeli(FMuuPnl);
  FMuuPnl->SetBounds(sisennys, y, c - sisennys - ScaleByDpi(40), ScaleByDpi(21));
  FMuuPnl->OnClick = [this](TObject*) {
    // A click on the panel changes the field only while the box beside it is ticked and enabled.
    if (AkkPaalla(FMuuChk)) ValitseMuuKentta();
  };
  FMuutaNimeaBtn = Lapsi<TButton>(FTulTyyppiGrp, QStringLiteral("MuutaNimeaBtn"));
  FMuutaNimeaBtn->SetCaption(LocText(53, QStringLiteral("Muuta")));
  FMuutaNimeaBtn->SetBounds(FMuuPnl->Left() + FMuuPnl->Width() + s2, y, ScaleByDpi(37), FMuuPnl->Height() - 1);
  FMuutaNimeaBtn->OnClick = [this](TObject*) { MuutaNimea(); };
  y += FMuuPnl->Height() + ScaleByDpi(4);
  FSuunnitteluOpt = Lapsi<TRadioButton>(FTulTyyppiGrp, QStringLiteral("SuunnitteluOpt"));
  FSuunnitteluOpt->SetCaption(LocText(7922, QStringLiteral("Suunniteltu opiskelijamäärä")));
  FSuunnitteluOpt->SetBounds(ScaleByDpi(8), y, tw, ScaleByDpi(17));
  FSuunnitteluOpt->SetVisible(false);
  // Hidden and disabled until ShowSuunnittelu. Readers of this button test Enabled as well as
  // Checked.
  FSuunnitteluOpt->SetEnabled(false);
  FSuunnitteluOpt->OnClick = [this](TObject*) {
    PaivitaTila();
    TarkistaArvot();
  };

  const int oikea = keski + c + vasen;
  FTulTiedotGrp = Lapsi<TGroupBox>(this, QStringLiteral("TulTiedotGrp"));
  FTulTiedotGrp->SetCaption(LocText(5805, QStringLiteral("Tulostettavat tiedot")));
  FTulTiedotGrp->SetBounds(oikea, OptiotGrp->Top(), ClientWidth() - oikea - vasen,
                           FAsetuksetGrp->Top() + FAsetuksetGrp->Height() - ScaleByDpi(8) - OptiotGrp->Top());
  // Keeps its width and follows the right edge of the window; Sovita shares out the space to the
  // left of it.
  FTulTiedotGrp->SetAnchors(TAnchors{akTop, akRight});
  // The order is part of the data: entry i gets Tag i + 1, which is its place in the strings of
  // TulTiedot and of the saved defaults. Reordering the entries would make stored defaults tick
  // other boxes.
  const struct {
    int32_t Nro;
    const char* Oletus;
  } tiedot[] = {{9625, "Toteutunut laajuus"}, {9626, "Suunniteltu laajuus"}, {9627, "Laajuus yhteensä"},
                {4586, "Tunnit"},             {6399, "Päivät"},              {6400, "Vuodet"},
                {9628, "Euromääräinen"},      {4016, "Tutkinto"},            {6401, "Sopimus"},
                {4012, "Rahoitusmuoto"}};
  y = ScaleByDpi(18);
  const int ow = FTulTiedotGrp->Width() - ScaleByDpi(16);
  for (int i = 0; i < 10; ++i) {
    // A dividing line goes above the fourth and the eighth box, which splits the ten into groups
    // of three, four and three.
    if (i + 1 == 4 || i + 1 == 8) {
      auto* viiva = Lapsi<TBevel>(FTulTiedotGrp, QStringLiteral("Erotin%1").arg(i + 1));
      viiva->SetShape(bsTopLine);
      viiva->SetBounds(ScaleByDpi(8), y + s2, ow, s2);
      y += ScaleByDpi(6);
    }
    auto* r = Lapsi<TCheckBox>(FTulTiedotGrp, QStringLiteral("TulTieto%1").arg(i + 1));
    r->SetCaption(LocText(tiedot[i].Nro, QString::fromUtf8(tiedot[i].Oletus)));
    r->SetTag(i + 1);
    r->SetChecked(true);
    r->SetBounds(ScaleByDpi(8), y, ow, ScaleByDpi(17));
    y += ScaleByDpi(19);
    // Stored in Tag order, so that TulTiedot, which goes by position, agrees with OletusValinnat,
    // which goes by Tag.
    FTulTiedotChk.push_back(r);
  }

  FLisatiedotGrp = Lapsi<TGroupBox>(this, QStringLiteral("LisatiedotGrp"));
  FLisatiedotGrp->SetCaption(LocText(100, QStringLiteral("Lisätietoja")));
  // Fills the strip of 68 kept above OkBtn: at 96 dpi it starts 2 below alaraja and is 68 - 8 = 60
  // high, which leaves 6 above the button.
  FLisatiedotGrp->SetBounds(vasen, alaraja + s2, ClientWidth() - 2 * vasen, OkBtn->Top() - alaraja - ScaleByDpi(8));
  FLisatiedotGrp->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  FLisatiedotMmo = Lapsi<TMemo>(FLisatiedotGrp, QStringLiteral("LisatiedotMmo"));
  FLisatiedotMmo->SetAlign(alClient);
  FLisatiedotMmo->SetScrollBars(ssVertical);

  // These two write captions into controls made above, so they must come after them.
  SetOppAakkostus(QStringLiteral("K2&K3"));
  SetKokoaOpiskelijat(false);
  OnResize = [this](TObject*) { Sovita(); };
  // Called once by hand, so that the columns are fitted before the first resize event.
  Sovita();
}

void TSrvAkkLaskentaFrm::AsetaKoko() {
  SetClientSize(ScaleByDpi(675), ScaleByDpi(400));
  // The outer size is read back after the client size is set, so the starting size, frame
  // included, becomes the smallest allowed.
  Constraints().SetMinWidth(Width());
  Constraints().SetMinHeight(Height());
}

void TSrvAkkLaskentaFrm::Sovita() {
  // A resize may come before the right-hand group exists; there is nothing to share out then.
  if (!FTulTiedotGrp) return;
  // Takes three margins of 6 off the space left of the third column and halves the rest. With that
  // column at 446, (446 - 18) / 2 = 214, and the middle column starts at 214 + 12 = 226.
  const int c = (FTulTiedotGrp->Left() - ScaleByDpi(18)) / 2;
  OptiotGrp->SetWidth(c);
  FAsetuksetGrp->SetWidth(c);
  FHakuKortitGrp->SetLeft(c + ScaleByDpi(12));
  FHakuKortitGrp->SetWidth(c);
  FTulTyyppiGrp->SetLeft(c + ScaleByDpi(12));
  FTulTyyppiGrp->SetWidth(c);
}

// Each grouping is one bit. Cost centres and degrees together give 2 + 16 = 18. The boxes are
// disabled outside the summary, so the other printouts give 0.
int32_t TSrvAkkLaskentaFrm::Optiot() const {
  return (AkkPaalla(FKoulutChk) ? 1 : 0) + (AkkPaalla(FKustPaikatChk) ? 2 : 0) + (AkkPaalla(FYksikotChk) ? 4 : 0) +
         (AkkPaalla(FRahoitusChk) ? 8 : 0) + (AkkPaalla(FTutkinnotChk) ? 16 : 0) + (AkkPaalla(FMuuChk) ? 32 : 0);
}

TArvKirjaLaskentaOpts TSrvAkkLaskentaFrm::HakuOptiot() const {
  TArvKirjaLaskentaOpts o;
  if (AkkPaalla(FOppisopimusChk)) o.Include(aklOppisopimus);
  // A radio button does not fit AkkPaalla, so the same rule of enabled and checked is written out
  // here.
  if (FSuunnitteluOpt->Enabled() && FSuunnitteluOpt->Checked()) o.Include(aklLuokkaJaOpiskelijat);
  if (AkkPaalla(FPoistaTyhjatChk)) o.Include(aklPoistaTyhjatRivit);
  return o;
}

// 0 means the chosen cards and 1 the ones fetched into the register window; no selection at all
// also gives 1.
int TSrvAkkLaskentaFrm::Hakutapa() const { return FHakuKortitGrp->ItemIndex() == 0 ? 0 : 1; }

// With no cards chosen the first option is disabled and the second selected. A call replaces
// whatever the user had picked before.
void TSrvAkkLaskentaFrm::SetHakutapa(int ValittujaLkm) {
  FHakuKortitGrp->Buttons(0)->SetEnabled(ValittujaLkm > 0);
  FHakuKortitGrp->SetItemIndex(ValittujaLkm > 0 ? 0 : 1);
}

QByteArray TSrvAkkLaskentaFrm::TulTiedot() const {
  QByteArray s;
  // One character for each box in order; a hidden box is written as '0' even when ticked.
  for (TCheckBox* r : FTulTiedotChk) s += r->Visible() && r->Checked() ? '1' : '0';
  return s;
}

QByteArray TSrvAkkLaskentaFrm::OletusValinnat() const {
  // Starts from ten zeros and sets each place by Tag, so boxes 1 and 3 alone give "1010000000".
  QByteArray s("0000000000");
  for (TCheckBox* r : FTulTiedotChk)
  {
    const qsizetype i = static_cast<qsizetype>(r->Tag()) - 1;
    if (i >= 0 && i < s.size()) s[i] = r->Visible() && r->Checked() ? '1' : '0';
  }
  return s;
}

void TSrvAkkLaskentaFrm::SetOletusValinnat(const QByteArray& Value) {
  for (TCheckBox* r : FTulTiedotChk) {
    const int i = static_cast<int>(r->Tag()) - 1;
    // Only '1' ticks a box, and places past the end of the value count as unticked: "11" leaves
    // just the first two on.
    r->SetChecked(i >= 0 && i < Value.size() && Value[i] == '1');
  }
}

// The chosen field is kept while the box is off and only reported as empty, so ticking the box
// again brings it back.
QString TSrvAkkLaskentaFrm::MuuKentta() const { return AkkPaalla(FMuuChk) ? FMuuKentta : QString(); }

void TSrvAkkLaskentaFrm::SetMuuKentta(const QString& Value) {
  FMuuKentta = Value;
  // A given name takes precedence on the panel; the raw field line shows only while there is no
  // name.
  if (FMuuNimi.isEmpty()) FMuuPnl->SetCaption(Value);
}

// A name is reported only together with a field, so the report does not get a heading for a
// grouping that is off.
QString TSrvAkkLaskentaFrm::MuuNimi() const { return MuuKentta().isEmpty() ? QString() : FMuuNimi; }

void TSrvAkkLaskentaFrm::SetMuuNimi(const QString& Value) {
  FMuuNimi = Value;
  if (!Value.isEmpty()) FMuuPnl->SetCaption(Value);
}

void TSrvAkkLaskentaFrm::SetOppAakkostus(const QString& Value) {
  // An empty line falls back to "K2&K3", so the sort line is never empty after a call.
  FOppAakkostus = Value.isEmpty() ? QStringLiteral("K2&K3") : Value;
  QString teksti = KannanHakuriviAsText(AkkOppKanta(), FOppAakkostus);
  // "&" would underline the next letter.
  teksti.replace(QLatin1Char('&'), QStringLiteral(" && "));
  FOppAakkPnl->SetCaption(teksti);
  FOppAakkPnl->SetHint(teksti);
}

void TSrvAkkLaskentaFrm::SetKokoaOpiskelijat(bool Value) {
  // Changes the flag and the two captions only. PaivitaTila reads the flag to decide when the sort
  // line applies.
  FKokoaOpp = Value;
  FLuetteloOpt->SetCaption(Value ? LocText(6421, QStringLiteral("Luettelo ryhmittäin"))
                                 : LocText(6423, QStringLiteral("Opiskelijaluettelo")));
  FSivutusModeChk->SetCaption(Value ? LocText(7919, QStringLiteral("Tulosta opiskelijakohtaisesti"))
                                    : LocText(6413, QStringLiteral("Jaottele opiskelijat luokittain")));
}

bool TSrvAkkLaskentaFrm::TulostaOppLuokittain() const { return AkkPaalla(FSivutusModeChk); }

// Needs both the right to save and an active tick, so a tick without the right has no effect.
bool TSrvAkkLaskentaFrm::Tallenna() const { return FTallennusSallittu && AkkPaalla(FTallennaChk); }

// The right has to be granted first: without it a true value is dropped and the box stays
// unticked.
void TSrvAkkLaskentaFrm::SetTallenna(bool Value) { FTallennaChk->SetChecked(Value && FTallennusSallittu); }

void TSrvAkkLaskentaFrm::SetTallennusSallittu(bool Value) {
  FTallennusSallittu = Value;
  FTallennaChk->SetEnabled(Value);
}

int32_t TSrvAkkLaskentaFrm::SopimusIdx() const { return AkkComboNumero(FSopimusCbo); }
int32_t TSrvAkkLaskentaFrm::RahoitusIdx() const { return AkkComboNumero(FRahMuotoCbo); }
QString TSrvAkkLaskentaFrm::Lisatieto() const { return FLisatiedotMmo->GetText(); }

void TSrvAkkLaskentaFrm::ShowHankintasopimukset(bool Value) {
  // The contracts are fetched on the first showing and kept; an empty combo is tried again on the
  // next call.
  if (Value && FSopimusCbo->Items()->Count() == 0)
    AkkTaytaCombo(FSopimusCbo, QStringLiteral("hankintasop"), QStringLiteral("K2+\" \"+K66+\"-\"+K67"));
  // While this is disabled, SopimusIdx gives 0, so an earlier choice does not narrow the report.
  FSopimusCbo->SetEnabled(Value && FSopimusCbo->Items()->Count() > 0);
}

void TSrvAkkLaskentaFrm::ShowSuunnittelu(bool Value) {
  FSuunnitteluOpt->SetVisible(Value);
  FSuunnitteluOpt->SetEnabled(Value);
}

void TSrvAkkLaskentaFrm::TarkistaArvot() {
  // Can be called before this class's controls exist; until then only the base's checks apply.
  if (!FLuetteloOpt) {
    TAkkLaskentaFrm::TarkistaArvot();
    return;
  }
  TAkkLaskentaFrm::TarkistaArvot();
  // The base decides first and this can only take the button away. The list and the planned-count
  // printouts need nothing more, but a summary needs at least one grouping: with none ticked
  // Optiot is 0 and OkBtn is disabled.
  if (OkBtn->Enabled())
    OkBtn->SetEnabled(FLuetteloOpt->Checked() || (FSuunnitteluOpt->Enabled() && FSuunnitteluOpt->Checked()) ||
                      Optiot() > 0);
}

void TSrvAkkLaskentaFrm::PaivitaTila() {
  if (!FLuetteloOpt) return;
  // 1 is the list, 2 the summary and 3 the planned student count. When none is checked, the states
  // are left as they are.
  int laji = 0;
  if (FLuetteloOpt->Checked())
    laji = 1;
  else if (FKoosteOpt->Checked())
    laji = 2;
  else if (FSuunnitteluOpt->Checked())
    laji = 3;
  if (laji == 0) return;
  FSivutusModeChk->SetEnabled(laji == 1);
  // The boxes are disabled but not unticked, so the groupings return when the summary is chosen
  // again.
  for (TCheckBox* r : {FKoulutChk, FKustPaikatChk, FYksikotChk, FRahoitusChk, FTutkinnotChk, FMuuChk})
    if (r) r->SetEnabled(laji == 2);
  // The sort line matters only to the list. When students are gathered by group, it matters only
  // if they are also printed one by one.
  const bool aakkostus = laji == 1 && (!FKokoaOpp || FSivutusModeChk->Checked());
  FOppAakkPnl->SetEnabled(aakkostus);
  FOppAakkPnl->Font()->SetColor(aakkostus ? clBlack : AkkHarmaa);
  FTallennaChk->SetEnabled(FTallennusSallittu && (laji == 1 || laji == 2));
  FOppisopimusChk->SetEnabled(laji == 1 || laji == 2);
  FPoistaTyhjatChk->SetEnabled(true);
}

void TSrvAkkLaskentaFrm::MuuClick() {
  // ValitseMuuKentta sets the tick itself, and the click caused by that must not open the chooser
  // again.
  if (FValitsee) return;
  if (FMuuChk->Checked() && FMuuKentta.isEmpty()) ValitseMuuKentta();
  TarkistaArvot();
}

void TSrvAkkLaskentaFrm::ValitseMuuKentta() {
  // The builder works on a copy, so giving up leaves the earlier field and name in place.
  QString rivi = FMuuKentta;
  if (AkkRakennaAakkostus(rivi, this) && !rivi.isEmpty()) {
    FMuuKentta = rivi;
    // The field's readable text becomes the suggested name before KysyNimi lets the user change
    // it.
    FMuuNimi = KannanHakuriviAsText(AkkOppKanta(), FMuuKentta);
    FMuuPnl->SetHint(FMuuNimi);
    KysyNimi();
    FMuuPnl->SetCaption(FMuuNimi);
  }
  FValitsee = true;
  // The tick follows whether there is a field: giving up the first choice unticks the box, while
  // giving up a change keeps it ticked with the old field.
  FMuuChk->SetChecked(!FMuuKentta.isEmpty());
  FValitsee = false;
  TarkistaArvot();
}

void TSrvAkkLaskentaFrm::MuutaNimea() {
  if (AkkPaalla(FMuuChk) && !FMuuKentta.isEmpty()) KysyNimi();
}

// If the user gives up, the name stays as it was. The panel is refreshed either way.
void TSrvAkkLaskentaFrm::KysyNimi() {
  QString nimi = FMuuNimi;
  if (AskText(LocText(4773, QStringLiteral("Muuta nimeä")), nimi, this,
              LocText(8038, QStringLiteral("Kirjattava teksti näkyy tulosteella koosteen sarakeotsikkona."))))
    FMuuNimi = nimi;
  FMuuPnl->SetCaption(FMuuNimi);
}

void TSrvAkkLaskentaFrm::ValitseAakkostus() {
  // The panel is used as a button, so a click is ignored while the sort line does not apply.
  if (!FOppAakkPnl->Enabled()) return;
  QString rivi = FOppAakkostus;
  if (AkkRakennaAakkostus(rivi, this)) SetOppAakkostus(rivi);
}

// ---------------------------------------------------------------------------
// The register window's entries

void AjaTyopaivaRaportti(TSrvAkkLaskentaFrm*& Pidetty, const TAkkRaporttiPyynto& P) {
  // Pidetty belongs to the caller and is filled on the first call. Later calls find the dialog
  // with the values the user left in it and refresh the card choice and the right to save.
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* oikeudet = talk ? talk->Oikeudet() : nullptr;
  const QString kanta = P.Kanta ? P.Kanta->Nimi() : QString();
  const bool oppilaat = kanta.compare(QStringLiteral("OppHenk"), Qt::CaseInsensitive) == 0;
  const bool luokat = kanta.compare(QStringLiteral("Lk"), Qt::CaseInsensitive) == 0;
  const bool sopimukset = kanta.compare(QStringLiteral("hankintasop"), Qt::CaseInsensitive) == 0;
  // Each card number takes four bytes, so 12 bytes mean three cards.
  const int valittuja = static_cast<int>(P.Valitut.size() / 4);
  auto oikeus = [&] {
    // A read-only window, missing user rights or a missing register each deny saving before right
    // 141 is asked.
    return !P.ReadOnly && oikeudet && P.Kanta && oikeudet->KannanOikeusSallittu(P.Kanta, 141);
  };
  if (!Pidetty) {
    Pidetty = TKysyPvmOptFrm::Luo<TSrvAkkLaskentaFrm>(P.Ikkuna);
    TSrvAkkLaskentaFrm& f = *Pidetty;
    if (P.Kortti) f.SetAlkamisPvm(P.Kortti->Get(200));
    f.SetPaattymisPvm(TodayPvmRaw());
    // A student's studies start in field 200, a class in 10, a contract in
    // 66 (its end is 67).
    if (P.Kortti) f.SetAlkamisPvm(P.Kortti->Get(oppilaat ? 200 : luokat ? 10 : sopimukset ? 66 : 200));
    // Gathering by group is meant for registers other than the students' own, and only when more
    // than one card is chosen.
    f.SetKokoaOpiskelijat(!oppilaat && valittuja > 1);
    // In the contract register the cards chosen are the contracts already.
    f.ShowHankintasopimukset(!sopimukset);
    f.ShowSuunnittelu(luokat);
    // Must come before SetTallenna below, which drops the tick while saving is not allowed.
    f.SetTallennusSallittu(oikeus());
    if (talk && ClientKannat()) {
      if (TKanta* koulu = ClientKannat()->FindRekByName(QStringLiteral("KoulunTiedot"))) {
        TRekKortti k;
        k.SetKanta(koulu);
        // The user's own school, or card 1 when the user is not tied to one.
        const int32_t nro = oikeudet && oikeudet->KouluIdx() > 0 ? oikeudet->KouluIdx() : 1;
        // Any content in field 581 of the school's card ticks the save box in advance.
        if (k.Read(nro)) f.SetTallenna(!k.Get(581).isEmpty());
      }
    }
    f.SetOletusValinnat(oikeudet && oikeudet->Asetukset() ? oikeudet->Asetukset()->Asetus(300, true, true)
                                                          : QByteArray("#NULL#"));
  } else if (oppilaat || valittuja == 0) {
    Pidetty->SetKokoaOpiskelijat(false);
  }
  TSrvAkkLaskentaFrm& f = *Pidetty;
  CenterForm(&f, P.Ikkuna);
  // The number of chosen cards may differ at each opening, so the card choice is set again even
  // for a kept dialog.
  f.SetHakutapa(valittuja);
  f.SetTallennusSallittu(oikeus());
  // The dialog comes back after each report with its values intact, so that another can be run;
  // anything but OK ends the loop.
  while (f.ShowModal() == mrOk) {
    // A new object for each round, so nothing set for one report carries over to the next.
    TSrvAkkTulostaja t;
    t.SetAloitusPvm(f.AlkamisPvm());
    t.SetPaattymisPvm(f.PaattymisPvm());
    t.SetKanta(P.Kanta);
    // The fetched cards are used when Hakutapa is not 0, otherwise the chosen ones.
    t.SetKortit(f.Hakutapa() != 0 ? P.Haetut : P.Valitut);
    t.SetOptiot(f.Optiot());
    t.SetMuuKentta(f.MuuKentta());
    t.SetMuuNimi(f.MuuNimi());
    t.SetOppAakkostus(f.OppAakkostus());
    t.SetOppLuokittain(f.TulostaOppLuokittain());
    t.SetHakuOptiot(f.HakuOptiot());
    t.SetSopimusIdx(f.SopimusIdx());
    t.SetRahoitusIdx(f.RahoitusIdx());
    t.SetLisatieto(f.Lisatieto());
    t.SetTulTiedot(f.TulTiedot());
    t.SetTallenna(f.Tallenna());
    t.SetParentForm(P.Ikkuna);
    t.Laske();
    // The program is ending: no new round, nothing more to the server.
    if (Application->Terminated()) return;
  }
  // Also covers a program that ended while the dialog was open; the settings below would go to the
  // server.
  if (Application->Terminated()) return;
  if (oikeudet && oikeudet->Asetukset()) {
    // The ticks are stored under the same number they were read from, after the dialog closes and
    // whether or not a report was run.
    oikeudet->Asetukset()->SetAsetus(300, f.OletusValinnat(), true);
    oikeudet->TallennaAsetukset();
  }
}

void AvaaTyopaivaLaskin(TSrvAkkLaskinFrm*& Pidetty, TCustomForm* Ikkuna, TKanta* Kanta, int32_t Kortti) {
  // The school's hours and teaching days are read only when the calculator is made; a kept one
  // just gets the new card.
  if (!Pidetty) {
    Pidetty = TKysyPvmOptFrm::Luo<TSrvAkkLaskinFrm>(Ikkuna);
    Pidetty->SetKanta(Kanta);
    TVuDerovuTalk* talk = SelkarTalk();
    TKanta* koulu = ClientKannat() ? ClientKannat()->FindRekByName(QStringLiteral("KoulunTiedot")) : nullptr;
    if (talk && koulu) {
      const int32_t nro =
          talk->Oikeudet() && talk->Oikeudet()->KouluIdx() > 0 ? talk->Oikeudet()->KouluIdx() : 1;
      TRekKortti k;
      k.SetKanta(koulu);
      // Text that is not a number gives 0 hours.
      if (k.Read(nro)) Pidetty->SetTuntejaPerOPT(StrToFloatDefAny(RawToStr(k.Get(531)).trimmed(), 0));
      // Fetches fields 511 to 517 of the school's card in one request, as one line with semicolons
      // between the values.
      Pidetty->InitOpetuspaivat(talk->GetWithParseri(
          QStringLiteral("kouluntiedot"),
          QStringLiteral("\" \"+K511[10000]+\";\"+K512[10000]+\";\"+K513[10000]+\";\"+K514[10000]+\";\"+"
                         "K515[10000]+\";\"+K516[10000]+\";\"+K517[10000]"),
          nro, nullptr, 0));
    }
  }
  CenterForm(Pidetty, Ikkuna);
  Pidetty->SetKortti(Kortti);
  // The window is not modal, so this returns at once, and a later call can switch the open
  // calculator to another card.
  Pidetty->Show();
}

TSrvAkkLaskinFrm* TyopaivaLaskin(TCustomForm* Ikkuna) {
  TSrvAkkLaskinFrm* pidetty = nullptr;
  // The calculator is made with the window as its owner and so is found among its components. The
  // first match ends the search; no window or no match gives null.
  for (int i = 0; Ikkuna && !pidetty && i < Ikkuna->ComponentCount(); ++i)
    pidetty = dynamic_cast<TSrvAkkLaskinFrm*>(Ikkuna->Components(i));
  return pidetty;
}

TSrvAkkLaskinFrm* AvaaTyopaivaLaskin(TCustomForm* Ikkuna, TKanta* Kanta, int32_t Kortti) {
  TSrvAkkLaskinFrm* pidetty = TyopaivaLaskin(Ikkuna);
  // The pointer goes by reference: if none was found, the call creates the calculator and stores
  // it here, so the result is the one now showing.
  AvaaTyopaivaLaskin(pidetty, Ikkuna, Kanta, Kortti);
  return pidetty;
}
