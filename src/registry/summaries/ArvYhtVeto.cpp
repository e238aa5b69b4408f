/*
 * Collects the settings of a printed grade summary in a dialog, packs them into one binary
 * request, and lays the server's reply out as a printable table. The form and its TCustomYhtVeto
 * hold pointers to each other: the form passes on tab changes and menu commands, and the summary
 * fills the form's lists and reads its controls back. ShowForm sets the order: prepare the form,
 * show it, check the choices, build the request, ask for the print target, send, print, and then
 * show the form again until the user leaves it. The Luo... helpers add optional groups of
 * controls, and small methods such as Vuosi and AlaRaja each supply one field of the request. Two
 * functions at the end find or create a window's summary by class name.
 */
#include "registry/summaries/ArvYhtVeto.h"

#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Interaction.h"
#include "platform/Format.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/PickCodePalvelut.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/Printers.h"
#include "platform/StdCtrls.h"
#include "print/SrvGrid.h"
#include "print/TulostusSkaalaa.h"
#include "print/TulostusTauluSelkar.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPaaGrid.h"
#include "print/VirtPrinter.h"
#include "record/ArvCacheBase.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "registry/grades/KurssiOpsiPaneeli.h"
#include "registry/register/RekRuutu.h"
#include "registry/summaries/YhtVetoRyhmat.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Columns above which a summary prints across the page.
constexpr int kYhtVaakaRaja = 20;
// The longest course text the header holds before it is cut.
constexpr int kYhtKurssiTekstiMax = 300;

// Null until there is a server session with its rights loaded, so each caller tests the result.
// The summaries keep two texts here: the ticked course types under 100 and the kind of average
// under 101.
TKayttajaAsetukset* YhtKayttajaAsetukset() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk && talk->Oikeudet() ? talk->Oikeudet()->Asetukset() : nullptr;
}

TKanta* YhtOppKanta() {
  TClientKannat* k = ClientKannat();
  return k ? k->Known(TKnownKanta::OppHenk) : nullptr;
}

// The numbers of a comma-separated setting; items may stand in double
// quotes.
std::vector<int32_t> YhtNumerolista(const QString& Teksti) {
  // The text "12", 7,x with its quotes gives 12 and 7: each item is trimmed, then stripped of its
  // quotes, and x is dropped because it is not a number.
  std::vector<int32_t> out;
  for (QString osa : Teksti.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    osa = osa.trimmed();
    // The size test keeps a lone quote mark from counting as both the opening and the closing one.
    if (osa.size() >= 2 && osa.startsWith(QLatin1Char('"')) && osa.endsWith(QLatin1Char('"')))
      osa = osa.mid(1, osa.size() - 2);
    bool ok = false;
    const int32_t n = osa.toInt(&ok);
    // Without the check an unreadable item would be added as 0 and looked up as if it were a real
    // number.
    if (ok) out.push_back(n);
  }
  return out;
}

// Takes the pointer by reference, so the new box lands straight in the caller's member. The
// captions are set separately, in AsetaTekstit.
void YhtRuutu(TCheckBox*& Ruutu, TComponent* Omistaja, TWinControl* Isa, const QString& Nimi) {
  Ruutu = LuoKontrolli<TCheckBox>(Omistaja, Isa);
  Ruutu->SetName(Nimi);
}

QByteArray YhtTeksti16(const QString& T) { return PackText16(T); }

// A text number with its Finnish default. The number of the kind itself is not stored:
// KeskiarvoLajit counts it from the row's place, so moving a row renumbers the kinds.
struct TYhtKeskiarvo {
  int32_t Nro;
  const char* Oletus;
};
// The average kinds in the order of their numbers 1..6.
constexpr TYhtKeskiarvo kYhtKeskiarvot[] = {{4604, "Aritmeettinen"},
                                           {4598, "Geometrinen"},
                                           {251, "Painotettu"},
                                           {250, "Opintoviikoin painotettu"},
                                           {249, "Opintopistein painotettu"},
                                           {10142, "Osaamispistein painotettu"}};

}  // namespace

int32_t YhtNykyinenLukuvuosi() {
  if (const int32_t v = KoulunLukuvuosi(); v > 0) return v;
  // Before the school's card is read: the school year starts in August.
  int p = 0, k = 0, v = 0;
  DecodePvmRaw(TodayPvmRaw(), p, k, v);
  // A day in September 2023 gives 2023 and a day in March 2024 also gives 2023, because months 1
  // to 7 belong to the school year that began the previous autumn.
  return k >= 8 ? v : v - 1;
}

// ---------------------------------------------------------------------------
// TArvYhtForm

TArvYhtForm::TArvYhtForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(LocText(4635, QStringLiteral("Arviointiyhteenveto")));
  SetBorderStyle(bsSizeable);
  Constraints().SetMinWidth(ScaleByDpi(542));
  Constraints().SetMinHeight(ScaleByDpi(385));
  SetClientWidth(ScaleByDpi(808));
  SetClientHeight(ScaleByDpi(600));
  // Closing only hides the window. The summary still reads the controls after ShowModal returns,
  // shows the same form again on the next round and deletes it in its own destructor.
  OnClose = [](TObject*, TCloseAction& A) { A = caHide; };
  LuoKontrollit();
  LuoValikot();
}

TArvYhtForm::~TArvYhtForm() = default;

// Places the controls in three columns on the tab control. Captions are left to AsetaTekstit,
// since they depend on the master type, which is set after construction. The left column stays
// free below HakuValinta for the frames a summary adds.
void TArvYhtForm::LuoKontrollit() {
  const int s4 = ScaleByDpi(4);
  YhtTyyppi = LuoKontrolli<TTabControl>(this, this);
  YhtTyyppi->SetName(QStringLiteral("YhtTyyppi"));
  YhtTyyppi->SetBounds(s4, s4, ClientWidth() - 2 * s4, ClientHeight() - 2 * s4);
  YhtTyyppi->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  YhtTyyppi->Tabs()->Add(LocText(220, QStringLiteral("Yhteenveto kursseista")));
  YhtTyyppi->Tabs()->Add(LocText(4634, QStringLiteral("Yhteenveto pääaineesta")));
  // The master is attached only after the form's constructor has run, so a tab change before that
  // is ignored.
  YhtTyyppi->OnChange = [this](TObject*) {
    if (FMaster) FMaster->TabMuuttui();
  };
  TWinControl* t = YhtTyyppi;
  // Each column is 258 wide with a gap of 7: 7 + 258 + 7 = 272 and 272 + 258 + 7 = 537.
  const int vasen = ScaleByDpi(7), lev = ScaleByDpi(258), keski = ScaleByDpi(272), oikea = ScaleByDpi(537);
  const int ylin = ScaleByDpi(30);

  HakuValinta = LuoKontrolli<TRadioGroup>(this, t);
  HakuValinta->SetName(QStringLiteral("HakuValinta"));
  HakuValinta->SetBounds(vasen, ylin, lev, ScaleByDpi(78));

  TyyppiFrame = LuoKontrolli<TGroupBox>(this, t);
  TyyppiFrame->SetName(QStringLiteral("TyyppiFrame"));
  TyyppiFrame->SetBounds(keski, ylin, lev, ScaleByDpi(250));
  Tyypit = LuoKontrolli<TNumCheckListBox>(this, TyyppiFrame);
  Tyypit->SetName(QStringLiteral("Tyypit"));
  Tyypit->SetMultiSelect(true);
  Tyypit->SetBounds(ScaleByDpi(6), ScaleByDpi(16), lev - ScaleByDpi(12), ScaleByDpi(226));
  Tyypit->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  KurssiFrame = LuoKontrolli<TGroupBox>(this, t);
  KurssiFrame->SetName(QStringLiteral("KurssiFrame"));
  // The same rectangle as TyyppiFrame. EnabloiTabit shows one of the two at a time, so a change to
  // one frame's bounds must be made to the other as well.
  KurssiFrame->SetBounds(keski, ylin, lev, ScaleByDpi(250));
  KurssiFrame->SetVisible(false);

  OtsikkoGrp = LuoKontrolli<TGroupBox>(this, t);
  OtsikkoGrp->SetName(QStringLiteral("OtsikkoGrp"));
  // The middle column is stacked with gaps of 4: the frame above ends at 250, this one runs from
  // 254 to 338, the next from 342 to 388, and the last starts at 392.
  OtsikkoGrp->SetBounds(keski, ylin + ScaleByDpi(254), lev, ScaleByDpi(84));
  OtsikkoMemo = LuoKontrolli<TMemo>(this, OtsikkoGrp);
  OtsikkoMemo->SetName(QStringLiteral("OtsikkoMemo"));
  OtsikkoMemo->SetBounds(ScaleByDpi(6), ScaleByDpi(16), lev - ScaleByDpi(12), ScaleByDpi(42));
  YhtRuutu(AllekirjoitusChk, this, OtsikkoGrp, QStringLiteral("AllekirjoitusChk"));
  AllekirjoitusChk->SetBounds(ScaleByDpi(6), ScaleByDpi(62), lev - ScaleByDpi(12), ScaleByDpi(17));

  AakkostusGrp = LuoKontrolli<TGroupBox>(this, t);
  AakkostusGrp->SetName(QStringLiteral("AakkostusGrp"));
  AakkostusGrp->SetBounds(keski, ylin + ScaleByDpi(342), lev, ScaleByDpi(46));
  AakkostusPnl = LuoKontrolli<TPanel>(this, AakkostusGrp);
  AakkostusPnl->SetName(QStringLiteral("AakkostusPnl"));
  // With lev at 258 the panel runs from 6 to 190 and the button from 194 to 252, which leaves the
  // same margin of 6 on the right.
  AakkostusPnl->SetBounds(ScaleByDpi(6), ScaleByDpi(17), lev - ScaleByDpi(74), ScaleByDpi(22));
  AakkostusPnl->SetBevelOuter(bvLowered);
  AakkostusPnl->SetAlignment(taLeftJustify);
  AakkostusPnl->SetShowHint(true);
  MuutaAakkBtn = LuoKontrolli<TButton>(this, AakkostusGrp);
  MuutaAakkBtn->SetName(QStringLiteral("MuutaAakkBtn"));
  MuutaAakkBtn->SetBounds(lev - ScaleByDpi(64), ScaleByDpi(16), ScaleByDpi(58), ScaleByDpi(24));
  MuutaAakkBtn->OnClick = [this](TObject*) { MuutaAakkostus(); };

  VaakaGrp = LuoKontrolli<TGroupBox>(this, t);
  VaakaGrp->SetName(QStringLiteral("VaakaGrp"));
  VaakaGrp->SetBounds(keski, ylin + ScaleByDpi(392), lev, ScaleByDpi(46));
  VaakaCbo = LuoKontrolli<TComboBox>(this, VaakaGrp);
  VaakaCbo->SetName(QStringLiteral("VaakaCbo"));
  VaakaCbo->SetStyle(csDropDownList);
  VaakaCbo->SetBounds(ScaleByDpi(6), ScaleByDpi(17), lev - ScaleByDpi(12), ScaleByDpi(22));

  MuutGrp = LuoKontrolli<TGroupBox>(this, t);
  MuutGrp->SetName(QStringLiteral("MuutGrp"));
  MuutGrp->SetBounds(oikea, ylin, lev, ScaleByDpi(129));
  // Pairs each member's address with its component name, so one loop both creates the box and
  // stores its pointer.
  const struct {
    TCheckBox** Ruutu;
    const char* Nimi;
  } ruudut[] = {{&KokoTunChk, "KokoTunChk"},
                {&PoistaTyhjat, "PoistaTyhjat"},
                {&YhdArvChk, "YhdArvChk"},
                {&EiLapsiaChk, "EiLapsiaChk"},
                {&HistoriaChk, "HistoriaChk"},
                {&SukupuoletChk, "SukupuoletChk"},
                {&TulostaValitutJaksotChk, "TulostaValitutJaksotChk"},
                {&VainAjallisestiEkaSuorChk, "VainAjallisestiEkaSuorChk"}};
  for (const auto& r : ruudut) YhtRuutu(*r.Ruutu, this, MuutGrp, QString::fromLatin1(r.Nimi));
  // Ticked but hidden and disabled. YhdistaArvosanat asks for all three states, so the tick has no
  // effect on the request until the box is both shown and enabled.
  YhdArvChk->SetChecked(true);
  YhdArvChk->SetVisible(false);
  YhdArvChk->SetEnabled(false);
  // AsetaTyyppi enables this box for ytKurssit and disables it for the other two types.
  EiLapsiaChk->SetEnabled(false);
  for (TCheckBox* c : {HistoriaChk, TulostaValitutJaksotChk, VainAjallisestiEkaSuorChk}) c->SetVisible(false);
  // The dependent box must be cleared and not just disabled: RakennaKysely tests whether it is
  // visible and checked, not whether it is enabled, so a leftover tick would still be sent.
  HistoriaChk->OnClick = [this](TObject*) {
    if (!HistoriaChk->Checked()) VainAjallisestiEkaSuorChk->SetChecked(false);
    VainAjallisestiEkaSuorChk->SetEnabled(HistoriaChk->Checked());
  };
  VainAjallisestiEkaSuorChk->SetEnabled(false);

  Laske = LuoKontrolli<TButton>(this, t);
  Laske->SetName(QStringLiteral("Laske"));
  // Computed from the tab control's present size, so this has to come after that control's own
  // SetBounds. From then on the anchors keep the button in the corner.
  Laske->SetBounds(t->Width() - ScaleByDpi(96), t->Height() - ScaleByDpi(36), ScaleByDpi(86), ScaleByDpi(27));
  Laske->SetAnchors(TAnchors{akRight, akBottom});
  Laske->SetDefault(true);
  // The dialog ends with mrOk only when the required choices are made. Otherwise
  // TarkistaPakolliset has shown its message and the window stays open.
  Laske->OnClick = [this](TObject*) {
    if (TarkistaPakolliset()) SetModalResult(mrOk);
  };

  PopMenu = new TPopupMenu(this);
  ValFromList = new TMenuItem(this);
  ValFromList->SetCaption(QStringLiteral("Valitse listasta"));
  PopMenu->Items()->Add(ValFromList);
  // The item is offered only over a link field. The component under the pointer may also be a part
  // owned by the field, so its owner is tested too.
  PopMenu->OnPopup = [this](TObject*) {
    ValFromList->SetVisible(dynamic_cast<TQuorLinkBox*>(PopMenu->PopupComponent()) != nullptr ||
                            (PopMenu->PopupComponent() && dynamic_cast<TQuorLinkBox*>(PopMenu->PopupComponent()->Owner())));
  };
}

void TArvYhtForm::LuoValikot() {
  Valikko = new TMainMenu(this);
  SetMenu(Valikko);
  // Creates one menu item, stores it through the reference and binds its command. The command is
  // captured by value because the handler outlives this call. An empty command leaves OnClick for
  // the caller to set, as with SuljeMnu.
  auto item = [this](TMenuItem* Isa, TMenuItem*& M, const char* Nimi, std::function<void(TCustomYhtVeto&)> Toiminto) {
    M = new TMenuItem(this);
    M->SetName(QString::fromLatin1(Nimi));
    if (Toiminto)
      M->OnClick = [this, Toiminto](TObject*) {
        // With mtNil, the type given at construction, the commands do nothing. They start to work
        // once the summary has set its own type.
        if (FMaster && FMasterType != mtNil) Toiminto(*FMaster);
      };
    Isa->Add(M);
  };
  ToiminnotMnu = new TMenuItem(this);
  ToiminnotMnu->SetName(QStringLiteral("ToiminnotMnu"));
  Valikko->Items()->Add(ToiminnotMnu);
  item(ToiminnotMnu, TyhjMnu, "TyhjMnu", [](TCustomYhtVeto& Y) { Y.Tyhjenna(); });
  item(ToiminnotMnu, AvaaMnu, "AvaaMnu", [](TCustomYhtVeto& Y) { Y.AvaaYhteenveto(); });
  item(ToiminnotMnu, TallennaMnu, "TallennaMnu", [](TCustomYhtVeto& Y) { Y.TallennaYhteenveto(); });
  item(ToiminnotMnu, TallennaAsMnu, "TallennaAsMnu", [](TCustomYhtVeto& Y) { Y.TallennaNimella(); });
  item(ToiminnotMnu, PoistaMnu, "PoistaMnu", [](TCustomYhtVeto& Y) { Y.PoistaYhteenveto(); });
  item(ToiminnotMnu, SuljeMnu, "SuljeMnu", nullptr);
  // Bound apart from the helper so that closing works without a master or a master type.
  SuljeMnu->OnClick = [this](TObject*) { Close(); };
  AsetuksetMnu = new TMenuItem(this);
  AsetuksetMnu->SetName(QStringLiteral("AsetuksetMnu"));
  Valikko->Items()->Add(AsetuksetMnu);
  item(AsetuksetMnu, OminaisuudetMnu, "OminaisuudetMnu", [](TCustomYhtVeto& Y) { Y.Ominaisuudet(); });
}

// Runs on each show, so the texts follow the current language and master type.
void TArvYhtForm::AsetaTekstit() {
  const bool kaytos = FMasterType == mtKaytos;
  // mtKaytos keeps only its first tab. The others are deleted from the end, and the index 0 used
  // below stays valid.
  if (kaytos) {
    while (YhtTyyppi->Tabs()->Count() > 1) YhtTyyppi->Tabs()->Delete(YhtTyyppi->Tabs()->Count() - 1);
  }
  // The texts are copied out, changed and put back by index. A third tab, if there is one, gets
  // its own text back unchanged.
  QStringList tabit;
  for (int i = 0; i < YhtTyyppi->Tabs()->Count(); ++i) tabit << YhtTyyppi->Tabs()->Strings(i);
  tabit[0] = kaytos ? LocText(2004, QStringLiteral("Yhteenveto")) : LocText(220, QStringLiteral("Yhteenveto kursseista"));
  if (tabit.size() > 1) tabit[1] = LocText(4634, QStringLiteral("Yhteenveto pääaineesta"));
  for (int i = 0; i < tabit.size(); ++i) YhtTyyppi->Tabs()->Put(i, tabit[i]);
  TyyppiFrame->SetCaption(LocText(4632, QStringLiteral("Yhteenvetoon laskettavat kurssityypit")));
  KurssiFrame->SetCaption(LocText(4633, QStringLiteral("Yhteenvetoon laskettava kurssi")));
  HakuValinta->SetCaption(kaytos ? LocText(8778, QStringLiteral("Yhteenvetoon laskettavat kortit"))
                                 : LocText(4623, QStringLiteral("Yhteenvetoon laskettavat opiskelijat")));
  Laske->SetCaption(LocText(223, QStringLiteral("Laske")));
  MuutGrp->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  KokoTunChk->SetCaption(LocText(4591, QStringLiteral("Tulosta tunnisteet kokonaisuudessaan")));
  PoistaTyhjat->SetCaption(kaytos ? LocText(10267, QStringLiteral("Poista tyhjät rivit ja sarakkeet"))
                                  : LocText(4592, QStringLiteral("Poista tyhjät opiskelijarivit")));
  YhdArvChk->SetCaption(LocText(4576, QStringLiteral("Tulosta myös samannimiset arvosanat")));
  EiLapsiaChk->SetCaption(LocText(6439, QStringLiteral("Älä laske lapsikursseja")));
  HistoriaChk->SetCaption(LocText(4603, QStringLiteral("Huomioi arvosanahistoria")));
  SukupuoletChk->SetCaption(LocText(8438, QStringLiteral("Erittele summat sukupuolittain")));
  TulostaValitutJaksotChk->SetCaption(LocText(10845, QStringLiteral("Tulosta valintojen jaksot")));
  VainAjallisestiEkaSuorChk->SetCaption(LocText(11839, QStringLiteral("Huomioi vain ensimmäinen suorituskerta")));
  OtsikkoGrp->SetCaption(LocText(4581, QStringLiteral("Koosteen otsikko")));
  AllekirjoitusChk->SetCaption(LocText(7361, QStringLiteral("Tulosta allekirjoitus")));
  AakkostusGrp->SetCaption(LocText(4580, QStringLiteral("Aakkostus")));
  MuutaAakkBtn->SetCaption(LocText(53, QStringLiteral("Muuta")));
  VaakaGrp->SetCaption(LocText(4575, QStringLiteral("Tulosta vaakaan")));
  ToiminnotMnu->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  TyhjMnu->SetCaption(LocText(55, QStringLiteral("Tyhjää")));
  AvaaMnu->SetCaption(LocText(246, QStringLiteral("Avaa")));
  TallennaMnu->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  TallennaAsMnu->SetCaption(LocText(245, QStringLiteral("Tallenna nimellä")));
  PoistaMnu->SetCaption(LocText(3, QStringLiteral("Poista")));
  SuljeMnu->SetCaption(LocText(4, QStringLiteral("Sulje")));
  AsetuksetMnu->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  OminaisuudetMnu->SetCaption(LocText(7601, QStringLiteral("Yhteenvedon ominaisuudet")) + QStringLiteral("..."));
}

// ShowForm shows the same form many times, so the result and the cancel mark of the previous round
// are cleared before the window appears.
void TArvYhtForm::DoShow() {
  SetModalResult(mrNone);
  FPeruttu = false;
  AsetaTekstit();
  PaivitaAakkostus();
  TForm::DoShow();
}

// Plain Esc marks the dialog as cancelled, and ShowForm then leaves the user's stored course types
// alone. EscapeCloses comes last in the test and so is asked only for Esc without Shift, Ctrl or
// Alt; other keys go to the base form.
bool TArvYhtForm::DialogKey(TVirtualKey Key, TShiftState Shift) {
  if (Key == VK_ESCAPE && !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) &&
      EscapeCloses()) {
    FPeruttu = true;
    return true;
  }
  return TForm::DialogKey(Key, Shift);
}

// The field holds the register's own sort row, which is what the request sends. The panel shows
// only a readable version of it.
void TArvYhtForm::SetAakkostus(const QString& V) {
  FAakkostus = V;
  PaivitaAakkostus();
}

void TArvYhtForm::PaivitaAakkostus() {
  QString t = KannanHakuriviAsText(YhtOppKanta(), FAakkostus);
  // A&B is shown as " A, B". The hint carries the same text for the case where the panel is too
  // narrow for it.
  t.replace(QLatin1Char('&'), QStringLiteral(", "));
  t = QLatin1Char(' ') + t;
  AakkostusPnl->SetCaption(t);
  AakkostusPnl->SetHint(t);
}

void TArvYhtForm::MuutaAakkostus() {
  TKanta* kanta = YhtOppKanta();
  TPickCodePalvelut* p = PickCodePalvelut();
  if (!kanta || !p) return;
  // The builder edits a copy, so cancelling it leaves the current order untouched.
  QString rivi = FAakkostus;
  if (!p->RakennaAakkostus(kanta->Nimi(), rivi, this)) return;
  // The builder is a dialog, and the application may have ended while it was open. The form is
  // then not touched any more.
  if (Application && Application->Terminated()) return;
  // An empty row means the register's first sort order, the same default that AlustaForm sets.
  if (rivi.isEmpty()) rivi = kanta->Aakkostus(0);
  SetAakkostus(rivi);
}

// The rows of HakuValinta have fixed meanings that RakennaKysely relies on: 0 takes all unarchived
// cards, 1 the register window's last search and 2 the cards selected there.
bool TArvYhtForm::KaikkiArkistoimattomat() const { return HakuValinta->ItemIndex() == 0; }
bool TArvYhtForm::KaikkiValitut() const { return HakuValinta->ItemIndex() == 2; }
bool TArvYhtForm::EiTyhjiaRiveja() const { return PoistaTyhjat->Checked(); }
bool TArvYhtForm::TulostaKokoNimi() const { return KokoTunChk->Checked(); }
bool TArvYhtForm::YhdistaArvosanat() const {
  return YhdArvChk->Visible() && YhdArvChk->Enabled() && YhdArvChk->Checked();
}
bool TArvYhtForm::AlaLaskeLapsia() const { return EiLapsiaChk->Enabled() && EiLapsiaChk->Checked(); }
bool TArvYhtForm::TulostaValitutJaksot() const {
  return TulostaValitutJaksotChk->Enabled() && TulostaValitutJaksotChk->Checked();
}
bool TArvYhtForm::TulostaAllekirjoitus() const { return AllekirjoitusChk->Enabled() && AllekirjoitusChk->Checked(); }
bool TArvYhtForm::LaskeSummatSukupuolittain() const {
  return SukupuoletChk->Visible() && SukupuoletChk->Enabled() && SukupuoletChk->Checked();
}
QString TArvYhtForm::Otsikko() const { return OtsikkoMemo->GetText().trimmed(); }
// The panel keeps its selection while it is hidden, so the frame's visibility decides whether the
// courses count. On the course type tab the result is empty.
QString TArvYhtForm::ValKurssit() const {
  return FKurPaneeli && KurssiFrame->Visible() ? FKurPaneeli->ValKurssiStr() : QString();
}
int TArvYhtForm::ValKurssitLkm() const {
  return FKurPaneeli && KurssiFrame->Visible() ? FKurPaneeli->ValKurssiLkm() : 0;
}
// Gives -1 as long as the course tab has not been opened, since EnabloiTabit creates the panel on
// the first visit.
int32_t TArvYhtForm::SelOpsi() const { return FKurPaneeli ? FKurPaneeli->ValOpsi() : -1; }
// Takes effect only after EnabloiTabit has created the panel. A number of 0 or less means nothing
// to select and leaves the panel as it is.
void TArvYhtForm::SetSelOpsi(int32_t V) {
  if (!FKurPaneeli || V <= 0) return;
  FKurPaneeli->SetActivePageIndex(1);
  FKurPaneeli->SetValOpsi(V);
}
int32_t TArvYhtForm::SelKurssi() const { return FKurPaneeli ? FKurPaneeli->ValKurssi() : -1; }
void TArvYhtForm::SetSelKurssi(int32_t V) {
  if (FKurPaneeli && V > 0) FKurPaneeli->SetValKurssi(V);
}

// The numbers are joined without a count or separators; RakennaKysely adds the length in front.
QByteArray TArvYhtForm::ValitutKurssitRaw() const {
  if (!FKurPaneeli) return {};
  QByteArray r;
  for (int32_t n : FKurPaneeli->Valinta().ValitutNumerot()) r += IntToRaw(n);
  return r;
}

// Swaps the two overlapping frames to match the tab: 0 shows the course types, 1 and 2 show the
// course panel. With another index, such as -1 for no tab, nothing changes.
void TArvYhtForm::EnabloiTabit() {
  const int i = YhtTyyppi->TabIndex();
  if (i == 0) {
    KurssiFrame->SetVisible(false);
    TyyppiFrame->SetVisible(true);
  } else if (i == 1 || i == 2) {
    // The panel is created on the first visit because filling it means searches. Later visits keep
    // it together with its selections.
    if (!FKurPaneeli) {
      TCursorScope odotus;
      FKurPaneeli = LuoKontrolli<opsiedit::TKurssiOpsiPaneeli>(this, KurssiFrame, alClient);
      FKurPaneeli->SetKurssitVisible(true);
      FKurPaneeli->SetOpsitVisible(true);
      FKurPaneeli->KurssiLista.SetMultiSelect(true);
      FKurPaneeli->OpsiPuu.SetMultiSelect(true);
      if (FKurPaneeli->KurssiListaBox()) FKurPaneeli->KurssiListaBox()->SetMultiSelect(true);
      // Tyhjenna runs these same two searches to bring the full lists back, so a change here must
      // be made there too.
      FKurPaneeli->HaeOpsit(QStringLiteral("K1=%B0% AND K2=\"*\""));
      FKurPaneeli->SetKurssihaku(QStringLiteral("K1=%B0% AND K3=\"*\""));
    }
    TyyppiFrame->SetVisible(false);
    KurssiFrame->SetVisible(true);
  }
}

// Ignores an index outside the present tabs, which matters when mtKaytos has removed all but the
// first. The frames are switched by a direct call; the summary's FType is not set here.
void TArvYhtForm::SetActiveTab(int Index) {
  if (Index < 0 || Index >= YhtTyyppi->Tabs()->Count()) return;
  YhtTyyppi->SetTabIndex(Index);
  EnabloiTabit();
}

// Checks only what the form itself can know. ShowForm calls the summary's own TarkistaValinnat
// after the dialog has closed.
bool TArvYhtForm::TarkistaPakolliset() {
  const int tab = YhtTyyppi->TabIndex();
  // mtKaytos is left out because AlustaForm does not fill the type list for it, so the demand
  // could never be met.
  if (FMasterType != mtKaytos && tab == 0) {
    bool yksi = false;
    for (int i = 0; i < Tyypit->Count() && !yksi; ++i) yksi = Tyypit->Checked(i);
    if (!yksi) {
      ShowMessageBox(LocText(4627, QStringLiteral("Valitse kurssityypit, jotka haluat huomioida yhteenvedossa.")),
                     LocText(4626, QStringLiteral("Valitse myös kurssityypit")), MB_OK);
      return false;
    }
  }
  // Only tab 1 demands a course; tab 2 passes without one.
  if (tab == 1 && FKurPaneeli) {
    const bool puu = FKurPaneeli->ActivePageIndex() == 1;
    if (FKurPaneeli->Valinta().ValitutNumerot().empty()) {
      (void)puu;
      ShowMessageBox(LocText(4625, QStringLiteral("Valitse myös kurssi, josta haluat tulostaa yhteenvedon.")),
                     LocText(4624, QStringLiteral("Valitse myös kurssi")), MB_OK);
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// TCustomYhtVeto

TCustomYhtVeto::TCustomYhtVeto(TComponent* AOwner, std::unique_ptr<TYhteenveto> Asetukset)
    : TComponent(AOwner), FYhteenveto(Asetukset ? std::move(Asetukset) : std::make_unique<TYhteenveto>()) {
  // Created without an owner, so the summary alone is responsible for deleting it.
  FArvYhtForm = new TArvYhtForm(nullptr);
  FArvYhtForm->Tyypit->OnClick = [this](TObject*) { KoodiListaClick(FArvYhtForm->Tyypit); };
  FArvYhtForm->Tyypit->OnClickCheck = [this](TObject*) { KoodiListaClickCheck(FArvYhtForm->Tyypit); };
  // The first free row below HakuValinta, where further frames of the left column can start.
  FTop = FArvYhtForm->HakuValinta->Top() + FArvYhtForm->HakuValinta->Height() + ScaleByDpi(4);
  FType = ytKurType;
  FArvYhtForm->SetMaster(this);
  // Keeps the form's menu commands idle until a real master type is set. AlustaForm and
  // AsetaTekstit also choose their texts by it, so it has to be set before the first ShowForm.
  FArvYhtForm->SetMasterType(mtNil);
}

// Deleting the form also frees the controls and menus created with it as their owner, such as the
// date group and the link field.
TCustomYhtVeto::~TCustomYhtVeto() { delete FArvYhtForm; }

// The register may be null here. FYhteenveto is not, because the constructor makes an empty one
// when it is given none.
void TCustomYhtVeto::SetRekRuutu(TCustomRekRuutu* V) {
  FRekRuutu = V;
  FKanta = YhtOppKanta();
  FYhteenveto->SetKanta(FKanta);
}

// Loads the course types from the server and then ticks those the user had last time. Without a
// session or the register the list stays empty.
void TCustomYhtVeto::TaytaTyypit() {
  TNumCheckListBox* l = FArvYhtForm->Tyypit;
  l->Clear();
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = ClientKannat();
  if (!talk || !kannat || !kannat->FindRekByName(QStringLiteral("Kurtype"))) return;
  TPikaHakuOsumat osumat;
  talk->HaeHaku(QStringLiteral("Kurtype"), QStringLiteral("K1=%B0%"), QStringLiteral("L2"), osumat);
  for (const TPikaHakuOsuma& o : osumat) l->AddItem(o.Nimi, o.Numero);
  TKayttajaAsetukset* a = YhtKayttajaAsetukset();
  FArvYhtForm->SetTyypitMem(a ? a->AsetusText(100, false) : QString());
  // The items must already be in the list, as the remembered numbers are looked up in it. A type
  // that has since disappeared is not found and is skipped.
  for (int32_t n : YhtNumerolista(FArvYhtForm->TyypitMem()))
    if (const int i = l->FindIndex(n); i >= 0) l->SetChecked(i, true);
}

// Called at the start of each round in ShowForm. The part under FAlustettu runs once, so what the
// user chose survives from one printout to the next.
void TCustomYhtVeto::AlustaForm() {
  TArvYhtForm* f = FArvYhtForm;
  const bool kaytos = f->MasterType() == mtKaytos;
  if (!FAlustettu) {
    FAlustettu = true;
    f->HakuValinta->Items()->Clear();
    TaytaKorttiValinta(f->HakuValinta,
                       kaytos ? LocText(4795, QStringLiteral("Rekisteriruutuun haetut"))
                              : LocText(4630, QStringLiteral("Rekisteriruutuun haetut opiskelijat")),
                       kaytos ? LocText(4364, QStringLiteral("Valitut"))
                              : LocText(4578, QStringLiteral("Kaikki valitut opiskelijat")));
    f->HakuValinta->SetItemIndex(1);
    if (TKanta* k = YhtOppKanta()) f->SetAakkostus(k->Aakkostus(0));
    f->VaakaCbo->Items()->Clear();
    f->VaakaCbo->Items()->Add(LocText(9, QStringLiteral("Opiskelijat")));
    f->VaakaCbo->Items()->Add(LocText(45, QStringLiteral("Kurssit")));
    f->VaakaCbo->SetItemIndex(0);
    if (!kaytos) TaytaTyypit();
    FTyyppiPopupMenu = LuoValintaValikko(f->Tyypit);
    f->Tyypit->SetPopupMenu(FTyyppiPopupMenu);
  }
  // Repeated on each round, because the selection in the register window can change between shows.
  // When the present row is not allowed for it, the row that MerkitytValittavissa returns is used
  // instead.
  const int valinta = f->HakuValinta->ItemIndex();
  if (const int sallittu = MerkitytValittavissa(f->HakuValinta, FRekRuutu, valinta); sallittu != valinta)
    f->HakuValinta->SetItemIndex(sallittu);
}

void TCustomYhtVeto::LuoPvmRyhma(const std::vector<std::pair<int32_t, QString>>& Moodit) {
  // A second call keeps the existing group, and its list of modes is then ignored.
  if (FPvmGrp) return;
  TArvYhtForm* f = FArvYhtForm;
  FPvmGrp = LuoKontrolli<TGroupBox>(f, f->YhtTyyppi);
  FPvmGrp->SetName(QStringLiteral("PvmGrp"));
  FPvmGrp->SetCaption(LocText(4574, QStringLiteral("Laskennan aikarajaus")));
  const int lev = f->MuutGrp->Width();
  FPvmGrp->SetBounds(f->MuutGrp->Left(), f->MuutGrp->Top() + f->MuutGrp->Height() + ScaleByDpi(4), lev,
                     ScaleByDpi(89));
  FHakuMoodi = LuoKontrolli<TComboBox>(f, FPvmGrp);
  FHakuMoodi->SetName(QStringLiteral("HakuMoodi"));
  FHakuMoodi->SetStyle(csDropDownList);
  // The mode's code travels in the item's object slot as a plain number, not as a pointer to an
  // object. PvmMoodi and SetPvmMoodi read it back with the same casts, so it must never be
  // dereferenced or freed.
  for (const auto& [koodi, teksti] : Moodit)
    FHakuMoodi->Items()->AddObject(teksti, reinterpret_cast<TObject*>(static_cast<intptr_t>(koodi)));
  FHakuMoodi->SetBounds(ScaleByDpi(8), ScaleByDpi(17), lev - ScaleByDpi(16), ScaleByDpi(22));
  FHakuMoodi->SetItemIndex(0);
  // With a width of 258 each field gets (258 - 24) / 2 = 117: the first runs from 8 to 125 and the
  // second from 133 to 250, with 8 left over on the right.
  const int puoli = (lev - ScaleByDpi(24)) / 2;
  FAlkuEdit = new TQuorPvmEdit(f);
  FAlkuEdit->SetName(QStringLiteral("AlkuEdit"));
  FAlkuEdit->SetParent(FPvmGrp);
  FAlkuEdit->SetCaption(LocText(4629, QStringLiteral("Aloituspäivämäärä")));
  FAlkuEdit->SetBounds(ScaleByDpi(8), ScaleByDpi(42), puoli, ScaleByDpi(40));
  FLoppuEdit = new TQuorPvmEdit(f);
  FLoppuEdit->SetName(QStringLiteral("LoppuEdit"));
  FLoppuEdit->SetParent(FPvmGrp);
  FLoppuEdit->SetCaption(LocText(4628, QStringLiteral("Lopetuspäivämäärä")));
  FLoppuEdit->SetBounds(ScaleByDpi(16) + puoli, ScaleByDpi(42), puoli, ScaleByDpi(40));
}

// Gives 1 when the summary has no date group or no mode is selected.
int32_t TCustomYhtVeto::PvmMoodi() const {
  if (!FHakuMoodi || FHakuMoodi->ItemIndex() < 0) return 1;
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(FHakuMoodi->Items()->Objects(FHakuMoodi->ItemIndex())));
}

// A code that is not in the list leaves the current selection as it is.
void TCustomYhtVeto::SetPvmMoodi(int32_t Koodi) {
  if (!FHakuMoodi) return;
  for (int i = 0; i < FHakuMoodi->Items()->Count(); ++i)
    if (reinterpret_cast<intptr_t>(FHakuMoodi->Items()->Objects(i)) == Koodi) FHakuMoodi->SetItemIndex(i);
}

void TCustomYhtVeto::LuoOpettajaKentta(const QString& Otsikko, const QString& Kanta, const QString& Muoto) {
  // The field is created once; later calls do not change its caption, register or format.
  if (FOpettajaLnkEdit) return;
  TArvYhtForm* f = FArvYhtForm;
  FOpettajaLnkEdit = new TQuorLinkBox(f);
  FOpettajaLnkEdit->SetName(QStringLiteral("OpettajaLnkEdit"));
  FOpettajaLnkEdit->SetParent(f->MuutGrp);
  FOpettajaLnkEdit->SetCaption(Otsikko);
  FOpettajaLnkEdit->SetLinkKanta(Kanta);
  FOpettajaLnkEdit->SetLinkMuoto(Muoto);
  LiitaLinkkiKentta(FOpettajaLnkEdit);
  // Acts on the link field the popup was opened on.
  f->ValFromList->OnClick = [this](TObject*) {
    // The popup may have opened on the field or on a part it owns, so the owner is tried next. If
    // neither is a link field, the summary's own field is used.
    TComponent* c = FArvYhtForm->PopMenu->PopupComponent();
    auto* k = dynamic_cast<TQuorLinkBox*>(c);
    if (!k && c) k = dynamic_cast<TQuorLinkBox*>(c->Owner());
    ValitseListasta(k ? k : FOpettajaLnkEdit);
  };
}

// Gives a link field the shared popup menu, the picker on the key event and the server search for
// its suggestions. Several fields can be bound this way, since the handlers act on the sender or
// on the parameters they receive.
void TCustomYhtVeto::LiitaLinkkiKentta(TQuorLinkBox* Kentta) {
  Kentta->SetPopupMenu(FArvYhtForm->PopMenu);
  Kentta->OnLinkBoxKeyDown = [this](TObject* S, TVirtualKey& K, TShiftState Sh) { OpettajaKeyDown(S, K, Sh); };
  Kentta->SetOnGetList([this](const QString& Filter, const QString& Kanta, const QString& Muoto, const QString& Haku,
                              int32_t Valittu, TPikaHakuOsumat& Lista) {
    OpettajaGetList(Filter, Kanta, Muoto, Haku, Valittu, Lista);
  });
}

// The key itself is not examined: the event opens the picker for the field that raised it, and a
// sender of another type is ignored.
void TCustomYhtVeto::OpettajaKeyDown(TObject* Sender, TVirtualKey&, TShiftState) {
  ValitseListasta(dynamic_cast<TQuorLinkBox*>(Sender));
}

void TCustomYhtVeto::OpettajaGetList(const QString& Filter, const QString& Kanta, const QString& Muoto,
                                     const QString& Haku, int32_t Valittu, TPikaHakuOsumat& Lista) {
  // Without a display format there is no expression to search by.
  if (Muoto.isEmpty()) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  // The asterisk makes the typed text a beginning to match: Vir is sent as Vir*.
  talk->HaeLinkCache(Kanta, QStringLiteral("#KNT#") + FieldListToExpression(Muoto), Filter + QLatin1Char('*'), Valittu,
                     20, false, Lista, false, -1, Haku);
}

void TCustomYhtVeto::ValitseListasta(TQuorLinkBox* Kentta) {
  if (!Kentta) return;
  TLinkPicker p;
  if (TPickOne* f = p.PickForm(); f && FArvYhtForm) CenterForm(f, FArvYhtForm);
  p.Caption = LocText(107, QStringLiteral("Valitse kortti"));
  p.KantaNimi = Kentta->Kanta();
  p.HakuAakk = Kentta->LinkMuoto();
  p.Pick();
  // The picker is modal, so the application may be closing by the time it returns.
  if (Application && Application->Terminated()) return;
  // Only a positive index is a chosen card; otherwise the field keeps its value.
  if (p.PickIndex() > 0) {
    Kentta->ChangeData(IntToVarRaw(p.PickIndex()));
    // A card picked from the list is a change like a typed one.
    if (Kentta->OnChange) Kentta->OnChange(Kentta);
  }
}

// Hands both new controls back through the references, so the calling summary keeps them in its
// own members. Top is the row in the left column, under which the frame takes 275.
void TCustomYhtVeto::LuoArvosanaLista(TGroupBox*& Kehys, TNumCheckListBox*& Lista, int Top) {
  TArvYhtForm* f = FArvYhtForm;
  const int lev = f->HakuValinta->Width();
  Kehys = LuoKontrolli<TGroupBox>(f, f->YhtTyyppi);
  Kehys->SetName(QStringLiteral("ArvFrame"));
  Kehys->SetCaption(LocText(4622, QStringLiteral("Etsittävät arvosanat")));
  Kehys->SetBounds(f->HakuValinta->Left(), Top, lev, ScaleByDpi(275));
  Lista = LuoKontrolli<TNumCheckListBox>(f, Kehys);
  Lista->SetName(QStringLiteral("ArvLista"));
  Lista->SetMultiSelect(true);
  Lista->SetBounds(ScaleByDpi(6), ScaleByDpi(15), lev - ScaleByDpi(12), ScaleByDpi(275 - 20));
  Lista->SetHint(LocText(4602, QStringLiteral("Valitse vain jos haluat etsiä tiettyjä arvosanoja.")));
  Lista->SetShowHint(true);
  // The handlers capture this copy of the pointer. Lista is a reference to the caller's variable
  // and need not be valid when a click comes.
  TNumCheckListBox* l = Lista;
  l->OnClick = [this, l](TObject*) { KoodiListaClick(l); };
  l->OnClickCheck = [this, l](TObject*) { KoodiListaClickCheck(l); };
}

TPikaHakuOsumat TCustomYhtVeto::KeskiarvoLajit() {
  TPikaHakuOsumat l;
  int32_t nro = 1;
  for (const TYhtKeskiarvo& k : kYhtKeskiarvot) l.push_back({nro++, LocText(k.Nro, QString::fromUtf8(k.Oletus))});
  return l;
}

// Creates the choice of average with an empty first row. Row 0 thus means no average, and row k is
// the k-th entry of Lajit; KeskiarvoOtsikko depends on this.
void TCustomYhtVeto::LuoKeskiarvoValinta(TGroupBox*& Kehys, TComboBox*& Valinta, int Top, const TPikaHakuOsumat& Lajit) {
  TArvYhtForm* f = FArvYhtForm;
  const int lev = f->HakuValinta->Width();
  Kehys = LuoKontrolli<TGroupBox>(f, f->YhtTyyppi);
  Kehys->SetName(QStringLiteral("KaTapaFrame"));
  Kehys->SetCaption(LocText(4582, QStringLiteral("Keskiarvo")));
  Kehys->SetBounds(f->HakuValinta->Left(), Top, lev, ScaleByDpi(43));
  Valinta = LuoKontrolli<TComboBox>(f, Kehys);
  Valinta->SetName(QStringLiteral("KaTapaCbo"));
  Valinta->SetStyle(csDropDownList);
  Valinta->SetBounds(ScaleByDpi(8), ScaleByDpi(15), lev - ScaleByDpi(16), ScaleByDpi(22));
  Valinta->Items()->Add(QString());
  for (const TPikaHakuOsuma& k : Lajit) Valinta->Items()->Add(k.Nimi);
  Valinta->SetItemIndex(0);
}

// Fills a list from the unarchived cards of a register. Both callbacks are optional: Jarjesta
// orders the whole result first and sees the server's texts, then Teksti shapes each text as it is
// added.
void TCustomYhtVeto::TaytaKoodiLista(TNumCheckListBox* Lista, const QString& Kanta, const QString& Muoto,
                                     const std::function<QString(const QString&)>& Teksti,
                                     const std::function<void(TPikaHakuOsumat&)>& Jarjesta) {
  Lista->SetEnabled(false);
  // Enables the list again on each way out, including the early return when the register is not
  // available.
  struct TPaalle {
    TNumCheckListBox* L;
    ~TPaalle() { L->SetEnabled(true); }
  } paalle{Lista};
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !ClientKannat() || !ClientKannat()->FindRekByName(Kanta)) return;
  TPikaHakuOsumat osumat;
  talk->HaeHaku(Kanta, QStringLiteral("K1=%B0%"), Muoto, osumat);
  if (Jarjesta) Jarjesta(osumat);
  for (const TPikaHakuOsuma& o : osumat) Lista->AddItem(Teksti ? Teksti(o.Nimi) : o.Nimi, o.Numero);
}

void TCustomYhtVeto::TaytaArvosanaLista(TNumCheckListBox* Lista) {
  // The server joins the grade and its scale in brackets. For a grade S whose scale has no name it
  // returns "S ()", and chopping the last three characters leaves S.
  TaytaKoodiLista(
      Lista, QStringLiteral("Arvosana"), QStringLiteral("L2+\" (\"+K7^K2+\")\""),
      [](const QString& T) {
        // A grade of a scale without a name stands alone.
        return T.endsWith(QStringLiteral(" ()")) ? T.chopped(3) : T;
      },
      // The server sorts by the texts ("10" before "4"); a scale's grades
      // are offered together and by value.
      [](TPikaHakuOsumat& Osumat) {
        // Without the grade cache the server's order stays.
        if (TCustomArvoSanat* a = ArvosanaCache()) a->JarjestaValintaListaksi(Osumat);
      });
}

// Packs the numbers of the ticked rows. Of the codes 5, 6 and 7, ticking 5 and 7 gives those two,
// while ticking all three gives an empty result, the same as ticking none: no restriction by code.
QByteArray TCustomYhtVeto::TikatutKoodit(const TNumCheckListBox* Lista) {
  if (!Lista) return {};
  QByteArray r;
  int ruksit = 0;
  for (int i = 0; i < Lista->Count(); ++i)
    if (Lista->Checked(i)) {
      r += IntToRaw(Lista->GetNum(i));
      ++ruksit;
    }
  return ruksit == Lista->Count() ? QByteArray() : r;
}

// Gives the addition to a title, for example ", keskiarvo: painotettu". It is empty when there is
// no combo box or its empty first row is selected.
QString TCustomYhtVeto::KeskiarvoOtsikko(const TComboBox* Valinta) {
  const int k = Valinta ? Valinta->ItemIndex() : 0;
  if (k <= 0) return QString();
  return QStringLiteral(", ") + LocText(4583, QStringLiteral("keskiarvo")) + QStringLiteral(": ") +
         Valinta->Items()->Strings(k).toLower();
}

// A missing or unreadable setting gives 0, which matches the empty row of the average list.
int32_t TCustomYhtVeto::MuistettuKeskiarvo() {
  TKayttajaAsetukset* a = YhtKayttajaAsetukset();
  return a ? a->AsetusText(101, false).trimmed().toInt() : 0;
}

void TCustomYhtVeto::MuistaKeskiarvo(int32_t Laji) {
  if (Application && Application->Terminated()) return;
  if (TKayttajaAsetukset* a = YhtKayttajaAsetukset()) a->SetAsetusText(101, QString::number(Laji), false);
}

void TCustomYhtVeto::LuoLaajuusKehys() {
  TArvYhtForm* f = FArvYhtForm;
  TWinControl* t = f->YhtTyyppi;
  FTilastoFrame = LuoKontrolli<TGroupBox>(f, t);
  FTilastoFrame->SetName(QStringLiteral("TilastoFrame"));
  FTilastoFrame->SetCaption(LocText(4587, QStringLiteral("Laskettavat laajuudet")));
  FTilastoFrame->SetBounds(f->MuutGrp->Left(), 0, f->MuutGrp->Width(), ScaleByDpi(117));
  const struct {
    TCheckBox** Ruutu;
    const char* Nimi;
    int32_t Nro;
    const char* Oletus;
  } ruudut[] = {{&FOvChk, "OvChk", 224, "Opintoviikot"},
                {&FOpChk, "OpChk", 4631, "ECTS-opintopisteet"},
                {&FTunnitChk, "TunnitChk", 4586, "Tunnit"},
                {&FTKIChk, "TKIChk", 9227, "TKI-pisteet"},
                {&FOspChk, "OspChk", 9924, "Osaamispisteet"}};
  // The five boxes stand 19 apart, at 16, 35, 54, 73 and 92, so the last ends at 109 inside the
  // frame's 117.
  int y = ScaleByDpi(16);
  for (const auto& r : ruudut) {
    *r.Ruutu = LuoKontrolli<TCheckBox>(f, FTilastoFrame);
    (*r.Ruutu)->SetName(QString::fromLatin1(r.Nimi));
    (*r.Ruutu)->SetCaption(LocText(r.Nro, QString::fromUtf8(r.Oletus)));
    (*r.Ruutu)->SetBounds(ScaleByDpi(8), y, ScaleByDpi(190), ScaleByDpi(17));
    y += ScaleByDpi(17 + 2);
  }
  // The school's own extent unit is ticked to start with.
  int32_t yksikko = 0;
  if (ClientKannat() && ClientKannat()->FindRekByName(QStringLiteral("kouluntiedot"))) {
    TVuDerovuTalk* talk = SelkarTalk();
    TClientKoulunTiedot koulu(ClientKannat(), talk && talk->Oikeudet() ? talk->Oikeudet()->KouluIdx() : 0);
    yksikko = VarRawToInt(koulu.GetKentta(970));
  }
  // Values 2, 3, 4 and 5 tick their own boxes. Anything else, including the 0 left when the
  // school's card cannot be read, ticks FOvChk.
  TCheckBox* oletus = yksikko == 2 ? FOpChk : yksikko == 3 ? FTunnitChk : yksikko == 4 ? FTKIChk
                                  : yksikko == 5 ? FOspChk : FOvChk;
  oletus->SetChecked(true);
}

// Empty means no restriction by code. It and the 0 below are the base answers, which keep their
// places in the request filled.
QByteArray TCustomYhtVeto::ValitutKoodit() { return {}; }

int32_t TCustomYhtVeto::TilastoValinnat() { return 0; }

// The date range is added when at least one end is given and the date group is visible; otherwise
// the form's caption stands alone.
QString TCustomYhtVeto::TulosteOtsikko() {
  QString t = FArvYhtForm->Caption();
  if (FPvmGrp && FPvmGrp->Visible()) {
    const QByteArray a = FAlkuEdit->GetData(), l = FLoppuEdit->GetData();
    if (!a.isEmpty() || !l.isEmpty()) t += QStringLiteral(" %1 - %2").arg(PvmRawToText(a), PvmRawToText(l));
  }
  return t;
}

// A hidden field may still hold a card, so its data limits the summary only while the field is
// visible.
QByteArray TCustomYhtVeto::HenkiloRajaus() {
  return FOpettajaLnkEdit && FOpettajaLnkEdit->Visible() ? FOpettajaLnkEdit->GetData() : QByteArray();
}

QByteArray TCustomYhtVeto::PvmRajaus() {
  if (FPvmGrp && FPvmGrp->Visible()) return PackLen16(FAlkuEdit->GetData()) + PackLen16(FLoppuEdit->GetData());
  // Four zero bytes take the place of the two packed dates, so that the fields after them in the
  // request keep their order.
  return QByteArray(4, '\0');
}

// The tabs 0, 1 and 2 give -1, 0 and 1.
int32_t TCustomYhtVeto::AlaRaja() { return FArvYhtForm->YhtTyyppi->TabIndex() - 1; }

int32_t TCustomYhtVeto::Vuosi() { return YhtNykyinenLukuvuosi(); }

// Counts down from FTapa by the tab: if FTapa were 5, tab 0 would send 5 and tab 1 would send 4.
// RakennaKysely writes it as decimal text, unlike the numbers around it.
int32_t TCustomYhtVeto::LaskentaTapa() { return FTapa - FArvYhtForm->YhtTyyppi->TabIndex(); }

void TCustomYhtVeto::AsetaTyyppi(TYhtVetoTyyppi T) {
  FType = T;
  TArvYhtForm* f = FArvYhtForm;
  // The date group exists only if LuoPvmRyhma has been called, and ytKurssit hides it. While it is
  // hidden, its dates are left out of both the request and the title.
  if (FPvmGrp) FPvmGrp->SetVisible(T == ytKurType || T == ytHoplo);
  switch (T) {
    case ytKurType:
      f->YhtTyyppi->SetTabIndex(0);
      f->EiLapsiaChk->SetEnabled(false);
      break;
    case ytKurssit:
      f->YhtTyyppi->SetTabIndex(1);
      // Must come before the two selections, because it creates the panel they write to.
      f->EnabloiTabit();
      f->SetSelOpsi(FOpsiNum);
      f->SetSelKurssi(FKurssiNum);
      f->EiLapsiaChk->SetEnabled(true);
      break;
    case ytHoplo:
      f->YhtTyyppi->SetTabIndex(2);
      f->EiLapsiaChk->SetEnabled(false);
      break;
  }
}

// The frames are switched before the type is set. Tab 0 gives ytKurType, 1 gives ytKurssit and
// anything else ytHoplo.
void TCustomYhtVeto::TabMuuttui() {
  FArvYhtForm->EnabloiTabit();
  const int i = FArvYhtForm->YhtTyyppi->TabIndex();
  AsetaTyyppi(i == 0 ? ytKurType : i == 1 ? ytKurssit : ytHoplo);
}

// Stores the ticked course types as text such as 3,7,12, the form that TaytaTyypit reads back
// through YhtNumerolista.
void TCustomYhtVeto::KirjoitaAsetukset() {
  if (Application && Application->Terminated()) return;
  TKayttajaAsetukset* a = YhtKayttajaAsetukset();
  if (!a) return;
  QStringList l;
  TNumCheckListBox* t = FArvYhtForm->Tyypit;
  for (int i = 0; i < t->Count(); ++i)
    if (t->Checked(i)) l << QString::number(t->GetNum(i));
  a->SetAsetusText(100, l.join(QLatin1Char(',')), false);
}

// Remembers the selected rows by number, so that KoodiListaClickCheck can act on the selection as
// it was before a click on a tick box changed it.
void TCustomYhtVeto::MuistaValitut(TNumCheckListBox* Lista) {
  FCheckedTemp.clear();
  for (int i = 0; i < Lista->Count(); ++i)
    if (Lista->Selected(i)) FCheckedTemp.push_back(Lista->GetNum(i));
}

void TCustomYhtVeto::KoodiListaClick(TNumCheckListBox* Lista) {
  // KoodiListaClickCheck has left the box's new state in force and marked it. This click must only
  // report the change, as toggling here would undo it.
  if (FCheck) {
    FCheck = false;
    ValintaMuuttui();
    return;
  }
  int valittuja = 0;
  for (int i = 0; i < Lista->Count(); ++i) valittuja += Lista->Selected(i) ? 1 : 0;
  const int nyt = Lista->ItemIndex();
  // With a single row selected, a click on its text toggles the tick just as a click on the box
  // does. With several selected, the click only changes the selection.
  if (valittuja == 1 && nyt >= 0) Lista->SetChecked(nyt, !Lista->Checked(nyt));
  MuistaValitut(Lista);
}

void TCustomYhtVeto::KoodiListaClickCheck(TNumCheckListBox* Lista) {
  const int nyt = Lista->ItemIndex();
  if (nyt < 0) return;
  // With one remembered row the box click stands as it is. The mark tells KoodiListaClick not to
  // toggle the same row again.
  if (FCheckedTemp.size() == 1) {
    FCheck = true;
    return;
  }
  // The box click is undone: it acts on the remembered selection.
  Lista->SetChecked(nyt, !Lista->Checked(nyt));
  const int32_t num = Lista->GetNum(nyt);
  // A row outside the remembered selection is only added to the selection; its tick stays as it
  // was before the click.
  if (std::find(FCheckedTemp.begin(), FCheckedTemp.end(), num) == FCheckedTemp.end()) {
    Lista->SetSelected(nyt, true);
    return;
  }
  // If all the remembered rows are ticked, all are cleared; otherwise all are ticked. With one
  // ticked and one not, the first click ticks both and the next clears both. The states are read
  // in full before any is written, or the first change would affect the decision.
  bool kaikki = true;
  std::vector<int> rivit;
  for (int32_t n : FCheckedTemp)
    if (const int i = Lista->FindIndex(n); i >= 0) {
      rivit.push_back(i);
      kaikki = kaikki && Lista->Checked(i);
    }
  for (int i : rivit) {
    // Puts back the multiple selection along with the tick, so the next box click acts on the same
    // group.
    Lista->SetSelected(i, true);
    Lista->SetChecked(i, !kaikki);
  }
  ValintaMuuttui();
}

void TCustomYhtVeto::ValintaValikkoToiminto(TNumCheckListBox* Lista, int Tag) {
  // Two or more selected rows limit the command to themselves. With one or none it covers the
  // whole list, because an ordinary click already leaves one row selected.
  int valittuja = 0;
  for (int i = 0; i < Lista->Count(); ++i) valittuja += Lista->Selected(i) ? 1 : 0;
  for (int i = 0; i < Lista->Count(); ++i) {
    if (valittuja >= 2 && !Lista->Selected(i)) continue;
    Lista->SetChecked(i, Tag == 1 ? true : Tag == 2 ? !Lista->Checked(i) : false);
  }
}

TPopupMenu* TCustomYhtVeto::LuoValintaValikko(TNumCheckListBox* Lista) {
  auto* m = new TPopupMenu(FArvYhtForm);
  const std::pair<int32_t, const char*> kohdat[] = {
      {23, "Valitse kaikki"}, {92, "Valitse käänteisesti"}, {98, "Poista valinnat"}};
  // The tags follow the order of the texts: 1 ticks, 2 inverts and 3 clears, as
  // ValintaValikkoToiminto reads them. Moving a text would give it another command.
  int tag = 1;
  for (const auto& [nro, oletus] : kohdat) {
    auto* i = new TMenuItem(FArvYhtForm);
    i->SetCaption(LocText(nro, QString::fromUtf8(oletus)));
    i->SetTag(tag);
    i->OnClick = [this, Lista, tag](TObject*) {
      ValintaValikkoToiminto(Lista, tag);
      ValintaMuuttui();
    };
    m->Items()->Add(i);
    ++tag;
  }
  return m;
}

// Clears the title, the options and the selections of the open tab only; choices on the other tab
// remain. The stored course types are not written here.
void TCustomYhtVeto::Tyhjenna() {
  TArvYhtForm* f = FArvYhtForm;
  f->OtsikkoMemo->SetText(QString());
  f->AllekirjoitusChk->SetChecked(false);
  f->KokoTunChk->SetChecked(false);
  f->PoistaTyhjat->SetChecked(false);
  f->HakuValinta->SetItemIndex(1);
  if (f->YhtTyyppi->TabIndex() != 0) {
    if (auto* p = f->KurPaneeli()) {
      // The old rows are dropped before the new searches, so their selections do not linger in the
      // lists.
      p->KurssiLista.Rivit.clear();
      p->OpsiPuu.Rivit.clear();
      p->HaeOpsit(QStringLiteral("K1=%B0% AND K2=\"*\""));
      p->SetKurssihaku(QStringLiteral("K1=%B0% AND K3=\"*\""));
      p->PaivitaNakyma();
    }
  } else {
    for (int i = 0; i < f->Tyypit->Count(); ++i) f->Tyypit->SetChecked(i, false);
  }
}

// The request has no field names: the server tells the fields apart by position alone. A field
// added, removed or moved here shifts all that follow, so an unused one is sent as 0 or empty
// instead of being left out.
QByteArray TCustomYhtVeto::RakennaKysely() {
  TArvYhtForm* f = FArvYhtForm;
  const int tab = f->YhtTyyppi->TabIndex();
  const int kortit = f->HakuValinta->ItemIndex();
  QByteArray q;
  q += SmallIntToRaw(TilastoValinnat());
  q += QByteArray::number(LaskentaTapa());
  q += YhtTeksti16(QString());
  QByteArray tyypit;
  // The types go along only on tab 0 and the courses further down only on the other tabs, although
  // the form keeps both selections.
  if (tab == 0)
    for (int i = 0; i < f->Tyypit->Count(); ++i)
      if (f->Tyypit->Checked(i)) tyypit += IntToRaw(f->Tyypit->GetNum(i));
  q += PackLen16(tyypit);
  q += PvmRajaus();
  q += IntToRaw(tab == 1 ? f->SelKurssi() : 0);
  q += PackLen16(ValitutKoodit());
  q += SmallIntToRaw(Vuosi());
  q += YhtTeksti16(f->Aakkostus());
  q += PackLen16(HenkiloRajaus());
  q += SmallIntToRaw(AlaRaja());
  q += SmallIntToRaw(YlaRaja());
  q += SmallIntToRaw(f->EiTyhjiaRiveja() ? 1 : 0);
  q += PackLen16(tab != 0 ? f->ValitutKurssitRaw() : QByteArray());
  q += SmallIntToRaw(f->TulostaKokoNimi() ? 1 : 0);
  q += SmallIntToRaw(Jakso());
  q += SmallIntToRaw(KeskiarvoTapa());
  // The school and the card kind describe the register window's last search, so they are sent only
  // for row 1 of HakuValinta.
  q += SmallIntToRaw(kortit == 1 && FRekRuutu ? FRekRuutu->LastHakuKoulu() : 0);
  q += SmallIntToRaw(kortit == 1 && FRekRuutu ? FRekRuutu->LastHakuOppLaji() : 0);
  q += SmallIntToRaw(kortit == 2 ? 1 : 0);
  q += SmallIntToRaw(f->YhdistaArvosanat() ? 1 : 0);
  q += SmallIntToRaw(AikarajausTapa());
  q += YhtTeksti16(LyhytTunniste());
  q += SmallIntToRaw(f->AlaLaskeLapsia() ? 1 : 0);
  q += SmallIntToRaw(std::max(0, f->VaakaCbo->ItemIndex()));
  // A placeholder for the shading choice, which is known only after the print dialog. If 40 bytes
  // come before it, the space is at index 40 and FVarjotusPos becomes 41, so ShowForm writes to
  // FVarjotusPos - 1.
  q += ' ';
  FVarjotusPos = static_cast<int>(q.size());
  q += BoolToRawChar(f->TulostaAllekirjoitus());
  q += BoolToRawChar(f->LaskeSummatSukupuolittain());
  q += BoolToRawChar(PyoristetytArvosanat());
  q += BoolToRawChar(f->TulostaValitutJaksot());
  // The cards are given as a search for row 0, as a list such as 12,15,20 for row 2 and as the
  // register window's last search for row 1. Without a register window the last two stay empty.
  QString kortitRivi;
  if (kortit == 0) {
    kortitRivi = QStringLiteral("K1=%B0%");
  } else if (kortit == 2) {
    QStringList l;
    if (FRekRuutu)
      for (int32_t n : FRekRuutu->Valitut()) l << QString::number(n);
    kortitRivi = l.join(QLatin1Char(','));
  } else if (FRekRuutu) {
    kortitRivi = FRekRuutu->LastHakuArk();
  }
  q += PackText32(kortitRivi);
  q += SmallIntToRaw(f->VainAjallisestiEkaSuorChk->Visible() && f->VainAjallisestiEkaSuorChk->Checked() ? 1 : 0);
  return q;
}

// Loops so that the user returns to the same settings after each printout, a discarded print or a
// failed check. It ends when the dialog closes without mrOk or the application terminates.
void TCustomYhtVeto::ShowForm() {
  for (;;) {
    AlustaForm();
    PaivitaValikot();
    TArvYhtForm* f = FArvYhtForm;
    // FType may have been set before the window opened. The tab is brought into line with it, and
    // TabMuuttui is called directly to switch the frames and the controls that depend on the type.
    if (FType == ytKurType && f->YhtTyyppi->TabIndex() != 0) {
      f->YhtTyyppi->SetTabIndex(0);
      TabMuuttui();
    } else if (FType == ytKurssit && f->YhtTyyppi->TabIndex() != 1) {
      f->YhtTyyppi->SetTabIndex(1);
      TabMuuttui();
    }
    if (FRekRuutu) CenterForm(f, FRekRuutu);
    const int tulos = f->ShowModal();
    // Checked before anything else, as the settings and the form must not be touched once the
    // application is ending.
    if (Application && Application->Terminated()) return;
    if (tulos != mrOk) {
      // Closing without Esc stores the ticked course types; Esc discards them.
      if (!f->Peruttu()) KirjoitaAsetukset();
      return;
    }
    if (TarkistaValinnat()) {
      QByteArray kysely = RakennaKysely();
      if (!kysely.isEmpty()) {
        // The printer's orientation comes back on every way out.
        struct TSuunta {
          TSuunta() {
            if (GlobalPrinter) GlobalPrinter->SaveOrientation();
          }
          ~TSuunta() {
            if (GlobalPrinter) GlobalPrinter->RestoreOrientation();
          }
        } suunta;
        // Declared after suunta and therefore destroyed before it, so the printer's orientation is
        // restored only once the table is gone.
        auto taulu = std::make_unique<TTulostusTauluSelkar>(f);
        taulu->SetKanta(FKanta);
        taulu->SetTilasto(true);
        taulu->SetTulosteNimi(TulosteNimi());
        taulu->ShowForm();
        // Discarding the print dialog sends nothing to the server and leads back to the settings.
        if (taulu->TulostusKohde() != Hylkaa) {
          // The request was built before the print dialog, so its shading choice is patched into
          // the finished bytes.
          TTulostusValintaForm* tf = taulu->TulostusForm();
          if (kysely.size() >= FVarjotusPos && FVarjotusPos > 0 && tf && tf->VarjostusChk &&
              tf->VarjostusChk->Checked())
            kysely[FVarjotusPos - 1] = '1';
          TVuDerovuTalk* talk = SelkarTalk();
          if (talk) {
            QByteArray vastaus;
            {
              TCursorScope odotus;
              vastaus = talk->TeeArvYht(kysely);
            }
            if (vastaus == "ERROR") {
              // The server could not make it: say so instead of printing
              // an empty summary, with the pointer back for the box.
              ShowMessageBox(LocText(0, QStringLiteral("Yhteenvetoa ei voitu muodostaa.")), TulosteNimi(),
                             MB_OK | MB_ICONERROR);
              continue;
            }
            TCursorScope odotus;
            TServerGrid grid;
            grid.SetDataString(vastaus);
            TulostaYhteenveto(taulu.get(), &grid);
          }
        }
      }
    }
    if (Application && Application->Terminated()) return;
  }
}

void TCustomYhtVeto::TulostaYhteenveto(TTulostusTauluSelkar* Taulu, TServerGrid* Grid) {
  if (!Taulu || !Grid) return;
  RakennaYhteenveto(Taulu, Grid);
  Taulu->Print();
}

// Builds the header, main and footer grids, writes the header texts from the top down, and finally
// lets the reply fill in the rest. TulostaYhteenveto prints the result.
void TCustomYhtVeto::RakennaYhteenveto(TTulostusTauluSelkar* Taulu, TServerGrid* Grid) {
  if (!Taulu || !Grid) return;
  // Widths are in hundredths of a millimetre, as the A4 fallback of 21000 by 29700 shows: the
  // first column is 15 mm, or 7 mm on a landscape page.
  int eka = 1500;
  if (Grid->ColCount() > kYhtVaakaRaja) {
    // A reply of 20 columns stays upright and one of 21 turns the page. This has to happen before
    // the page size is read below.
    if (GlobalPrinter) GlobalPrinter->SetOrientation(vpoLandscape);
    eka = 700;
  }
  const bool pdf = Taulu->TulostusKohde() == PdfTiedosto || Taulu->TulostusKohde() == PdfSelain;
  const int sivuLeveys = GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000;
  const int sivuKorkeus = GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700;
  // Two more than the reply has: a narrow column 0 at the left edge and one at the end.
  const int sarakkeet = Grid->ColCount() + 2;
  TTulostusGrid* h = Taulu->CreateGrid({tgAll});
  Taulu->SetHeaderGrid(h);
  h->SetLeft(0);
  h->SetTop(0);
  h->SetAutoHeight(true);
  h->SetColCount(sarakkeet);
  h->SetColWidth(0, eka);
  h->SetHorizMargin(60);
  h->SetVertMargin(25);
  if (pdf) h->SetWidth(sivuLeveys);
  TTulostusGrid* m = PaaGridOtsikonAlle(
      *Taulu, {.Saannot = {RelativeFromFooter, LiftFooter}, .MarginFromHeader = pdf ? 50 : 30, .ViimeinenOma = true});
  m->SetMarginFromFooter(0);
  m->SetAutoHeight(true);
  m->SetColWidth(0, eka);
  m->SetHorizMargin(60);
  m->SetVertMargin(25);
  TTulostusGrid* a = Taulu->CreateGrid({tgAll});
  Taulu->SetFooterGrid(a);
  a->SetLeft(0);
  a->SetTop(0);
  a->SetMarginFromHeader(0);
  a->SetColCount(sarakkeet);
  a->SetColWidth(0, eka);
  a->SetHorizMargin(60);
  a->SetVertMargin(25);

  // The header cells span the reply's columns, and at least the column
  // they stand in: a reply of no columns (no table) still prints them.
  const int koko = std::max(1, sarakkeet - 2);
  // A reply of 6 columns gives spans of 6 and 5. A reply of none gives 0 and -1, both of which are
  // raised to 1.
  const int lyhyt = std::max(1, sarakkeet - 3);
  // Always the next free header row. The optional texts move it on, and its final value is where
  // the reply's own rows begin.
  int rivi = 1;
  TTulostusCell* otsikko = Taulu->AddHeaderSolu(rivi++, 1, TulosteOtsikko());
  otsikko->Font()->SetSize(12);
  otsikko->SetBold(true);
  otsikko->SetColspan(koko);
  TTulostusCell* aika = Taulu->AddHeaderSolu(
      rivi++, 1,
      FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy hh\":\"nn\":\"ss"), Now()) + QStringLiteral("\r\n") +
          LocText(62, QStringLiteral("Sivu")) + QStringLiteral(" ###PageNum### / ###PageCount###"));
  aika->SetColspan(koko);
  const QString memo = FArvYhtForm->Otsikko();
  if (!memo.isEmpty()) {
    TTulostusCell* c = Taulu->AddHeaderSolu(rivi++, 1, memo);
    c->Font()->SetSize(11);
    c->SetBold(true);
    c->SetColspan(lyhyt);
  }
  const QString kurssit = FArvYhtForm->ValKurssit();
  if (!kurssit.isEmpty()) {
    TTulostusCell* c = Taulu->AddHeaderSolu(rivi++, 1, kurssit);
    c->SetColspan(lyhyt);
    const bool vaaka = GlobalPrinter && GlobalPrinter->Orientation() == vpoLandscape;
    const int kaytettava = h->Width() > 0 ? h->Width() : (vaaka ? sivuKorkeus : sivuLeveys);
    TTulostusSkaalaaja sk;
    sk.SetTulostusTaulu(Taulu);
    int riveja = 0;
    QString rivitetty = kurssit;
    // The room for the text is the usable width less the first column and a further 10 mm. The
    // wrapped text comes back in rivitetty.
    sk.SkaalaaSolu(c, kaytettava - eka - 1000, riveja, rivitetty);
    // Cut after wrapping, with the number of courses added so that the reader sees how many there
    // were, for example "... (42 kpl)".
    if (rivitetty.size() > kYhtKurssiTekstiMax)
      rivitetty = rivitetty.left(kYhtKurssiTekstiMax) + QStringLiteral("... (") +
                  QString::number(FArvYhtForm->ValKurssitLkm()) + QLatin1Char(' ') +
                  LocText(4568, QStringLiteral("kpl")) + QLatin1Char(')');
    c->SetText(rivitetty);
  }
  // The header's texts are not wrapped within the reply's columns: its
  // last column takes the rest of its width (the page's, when it has none
  // of its own) and their texts may run into that column. A table of a
  // column or two would otherwise cut the title to its own width.
  h->SetLastColToGridWidth(true);
  // The title texts all start in column 1. Each may run one column further than its cell spans,
  // into the widened last one, and a row without such a cell is skipped.
  for (int r = 1; r < rivi; ++r)
    if (TTulostusCell* c = h->FindCell(r, 1, 0)) c->SetColspanText(c->Colspan() + 1);
  // Comes last because it needs the final row count: the reply continues directly below the texts
  // written above.
  Taulu->ParseSrvGrid(Grid, rivi, false);
}

// ---------------------------------------------------------------------------
// Finding and making a window's summary

TCustomYhtVeto* EtsiYhtVeto(TComponent* Ikkuna, const QString& Luokka) {
  // Looks only at the window's own components and matches the component name, which LuoYhtVeto
  // sets to the class name. Null means that the summary has not been made yet.
  if (!Ikkuna) return nullptr;
  for (int i = 0; i < Ikkuna->ComponentCount(); ++i) {
    auto* y = dynamic_cast<TCustomYhtVeto*>(Ikkuna->Components(i));
    if (y && y->Name() == Luokka) return y;
  }
  return nullptr;
}

// Creates a new summary on each call without looking for an existing one; that is what EtsiYhtVeto
// is for. The window becomes its owner, and an unknown class name gives null.
TCustomYhtVeto* LuoYhtVeto(TComponent* Ikkuna, const QString& Luokka) {
  TCustomYhtVeto* y = nullptr;
  if (Luokka == QLatin1String("TArvYhtVeto")) y = new TArvYhtVeto(Ikkuna);
  if (Luokka == QLatin1String("TKaytosYhtVeto")) y = new TKaytosYhtVeto(Ikkuna);
  if (Luokka == QLatin1String("TValintaYhtVeto")) y = new TValintaYhtVeto(Ikkuna);
  if (Luokka == QLatin1String("TTilastointi")) y = new TTilastointi(Ikkuna);
  if (Luokka == QLatin1String("TPoissaYhtVeto")) y = new TPoissaYhtVeto(Ikkuna);
  // This name is the key by which EtsiYhtVeto finds the summary again.
  if (y) y->SetName(Luokka);
  return y;
}
