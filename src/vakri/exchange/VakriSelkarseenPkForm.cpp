/*
 * Builds and runs one dialog that serves five tasks, chosen by FRuutuMode: two kinds of assessment
 * book, two kinds of choice removal and the school-day times. The constructor creates the
 * controls, and the first DoShow fills them, lays them out for the mode and loads the settings
 * kept on the school. After that a change ends in Saannot, which enables controls and the OK
 * button, while RajausTarkistus examines the chosen groups and may close the dialog. FLataa
 * silences Saannot while lists are being filled. The caller reads the getters after mrOk, and
 * closing stores the settings back on the school.
 */
#include "vakri/exchange/VakriSelkarseenPkForm.h"

#include <QDate>
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/exchange/VakriValitseListastaDlg.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriHaeForm.h"
#include "vakri/views/VakriMenuUtils.h"
#include "vakri/views/VakriPalvelut.h"

namespace {

constexpr int PfIkoniInfo = 32516;
constexpr int PfIkoniVaroitus = 32515;
constexpr int PfIkoniKysymys = 32514;

// The custom dates of the run: the books of groups and of other tasks.
QString gPfAlku[2];
QString gPfLoppu[2];

// The default text is a UTF-8 literal in this source, so it has to go through fromUtf8 to keep
// letters such as ä and ö whole.
QString PfT(int N, const char* Oletus) { return LocText(N, QString::fromUtf8(Oletus)); }

// Stores a model pointer in a list's object slot without adjusting its address. ValittuJakso and
// ValittuJJarj undo it with the matching reinterpret_cast; the stored value must not be used as a
// TObject in between.
TObject* PfOlio(void* P) { return reinterpret_cast<TObject*>(P); }

// For lists whose object slots hold plain numbers instead of pointers, as TaytaSiirtoTavat fills
// them. Such a slot must never be dereferenced. Without a selected row the result is -1, which
// none of the stored codes uses.
intptr_t PfNumero(TComboBox* C) {
  const int i = C->ItemIndex();
  return i >= 0 && i < C->Items()->Count() ? reinterpret_cast<intptr_t>(C->Items()->Objects(i)) : -1;
}

QByteArray PfOsa(const QString& S) { return PackText16(S); }
QByteArray PfOsa(int N) { return PackText16(QString::number(N)); }
// Packs a flag as the text "1" or "0", which LueAsetusLohko compares with "1". A bare string
// literal passed to PfOsa would also land in this overload, because a pointer converts to bool
// before it converts to QString, so texts must be passed as QString.
QByteArray PfOsa(bool B) { return PackText16(B ? QStringLiteral("1") : QStringLiteral("0")); }

// Blank text and text that PvmTextToRaw turns into nothing both give 0, so callers can treat 0 as
// "no date" and compare the rest as day numbers.
int32_t PfPaiva(const QString& S) {
  if (S.trimmed().isEmpty()) return 0;
  const QByteArray raw = PvmTextToRaw(S);
  return raw.isEmpty() ? 0 : static_cast<int32_t>(PvmRawToDate(raw, true));
}

}  // namespace

// The dates outlive the form because they are kept per process, not per dialog. Slot 0 belongs to
// rmArvPk and slot 1 to rmArvMuuPk, the same mapping that FormShow and TallennaIstuntoon use.
void VakriPkUnohdaPaivamaarat() {
  for (int i = 0; i < 2; ++i) {
    gPfAlku[i].clear();
    gPfLoppu[i].clear();
  }
}

// Creates every control once, whatever the mode, with empty captions: FormShow writes the texts
// and Asettele decides which groups are seen and where. Heights set here matter for the groups
// that Asettele lists with height 0, which are TiedotGrp, OptiotGrp and ZuzoderuzidGrp.
TVakriPkForm::TVakriPkForm(TComponent* AOwner)
    : TForm(AOwner), FValitutRyhmat(std::make_unique<TSafeTList>()) {
  SetCaption(QStringLiteral("Vakri"));
  SetBorderStyle(bsDialog);
  const int w = ScaleByDpi(420);
  const int x = ScaleByDpi(8);
  const int sisa = w - 2 * x;
  auto ryhma = [this, sisa, x](TGroupBox*& G) {
    G = new TGroupBox(this);
    G->SetParent(this);
    G->SetBounds(x, 0, sisa, ScaleByDpi(60));
  };
  auto ruksi = [](TWinControl* P, int Y, const QString& Teksti, int W) {
    auto* c = new TCheckBox(P);
    c->SetParent(P);
    c->SetCaption(Teksti);
    c->SetBounds(ScaleByDpi(10), Y, W, ScaleByDpi(19));
    return c;
  };
  auto lista = [](TWinControl* P, int X, int Y, int W) {
    auto* c = new TComboBox(P);
    c->SetParent(P);
    c->SetStyle(csDropDownList);
    c->SetBounds(X, Y, W, ScaleByDpi(23));
    return c;
  };
  auto nimio = [](TWinControl* P, int X, int Y, const QString& Teksti) {
    auto* l = new TLabel(P);
    l->SetParent(P);
    l->SetCaption(Teksti);
    l->SetBounds(X, Y, ScaleByDpi(150), ScaleByDpi(16));
    return l;
  };
  const int lev = sisa - ScaleByDpi(20);

  ryhma(ArvKirjatGrp);
  KaikkiOpt = new TRadioButton(ArvKirjatGrp);
  KaikkiOpt->SetParent(ArvKirjatGrp);
  KaikkiOpt->SetBounds(ScaleByDpi(10), ScaleByDpi(18), lev, ScaleByDpi(19));
  ValitutOpt = new TRadioButton(ArvKirjatGrp);
  ValitutOpt->SetParent(ArvKirjatGrp);
  ValitutOpt->SetBounds(ScaleByDpi(10), ScaleByDpi(38), lev, ScaleByDpi(19));
  ValitutOpt->SetChecked(true);
  // Stays disabled until FormShow finds that groups were handed over with SetValitutRyhmat.
  ValitutOpt->SetEnabled(false);
  LuokkaPnl = new TPanel(ArvKirjatGrp);
  LuokkaPnl->SetParent(ArvKirjatGrp);
  LuokkaPnl->SetBevelOuter(bvNone);
  LuokkaPnl->SetBounds(ScaleByDpi(2), ScaleByDpi(60), sisa - ScaleByDpi(4), ScaleByDpi(36));
  LuokkaLbl = nimio(LuokkaPnl, ScaleByDpi(8), ScaleByDpi(10), QString());
  LuokkaEdit = new TEdit(LuokkaPnl);
  LuokkaEdit->SetParent(LuokkaPnl);
  LuokkaEdit->SetBounds(ScaleByDpi(110), ScaleByDpi(6), sisa - ScaleByDpi(200), ScaleByDpi(23));
  LuokkaBtn = new TButton(LuokkaPnl);
  LuokkaBtn->SetParent(LuokkaPnl);
  LuokkaBtn->SetBounds(sisa - ScaleByDpi(84), ScaleByDpi(5), ScaleByDpi(75), ScaleByDpi(25));

  ryhma(JaksotGrp);
  JarjestelmaLbl = nimio(JaksotGrp, ScaleByDpi(10), ScaleByDpi(20), QString());
  JarjestelmaCbo = lista(JaksotGrp, ScaleByDpi(150), ScaleByDpi(17), lev - ScaleByDpi(140));
  JaksotLbl = nimio(JaksotGrp, ScaleByDpi(10), ScaleByDpi(46), QString());
  JaksotCbo = lista(JaksotGrp, ScaleByDpi(150), ScaleByDpi(43), lev - ScaleByDpi(140));
  HuomioiVainJJarjChk = ruksi(JaksotGrp, ScaleByDpi(66), QString(), lev);
  HuomVainJaksoChk = ruksi(JaksotGrp, ScaleByDpi(82), QString(), lev);
  HuomVainJaksoChk->SetChecked(true);

  ryhma(SiirtoTapaGrp);
  chkPaivitaArv = ruksi(SiirtoTapaGrp, ScaleByDpi(18), QString(), lev);
  SiirtoModeCbo = lista(SiirtoTapaGrp, ScaleByDpi(10), ScaleByDpi(18), lev);

  ryhma(TiedotGrp);
  NimiLbl = nimio(TiedotGrp, ScaleByDpi(10), ScaleByDpi(21), QString());
  NimiCbo = lista(TiedotGrp, ScaleByDpi(190), ScaleByDpi(18), lev - ScaleByDpi(180));
  PvmLbl = nimio(TiedotGrp, ScaleByDpi(10), ScaleByDpi(47), QString());
  PvmCbo = lista(TiedotGrp, ScaleByDpi(190), ScaleByDpi(44), lev - ScaleByDpi(180));
  // Placed on the same spot as PvmCbo. RajausTarkistus shows one of the two at a time, and this
  // one stays disabled because it has a single informative row.
  ArvKerratCbo = lista(TiedotGrp, ScaleByDpi(190), ScaleByDpi(44), lev - ScaleByDpi(180));
  ArvKerratCbo->SetVisible(false);
  ArvKerratCbo->SetEnabled(false);
  chkUpdateNimi = ruksi(TiedotGrp, ScaleByDpi(72), QString(), lev);
  chkUpdatePvm = ruksi(TiedotGrp, ScaleByDpi(92), QString(), lev);
  chkUpdatePvm->SetChecked(true);
  chkMaxKoko = ruksi(TiedotGrp, ScaleByDpi(112), QString(), lev);
  TiedotGrp->SetHeight(ScaleByDpi(138));

  ryhma(OptiotGrp);
  TunnistaLyhenne = ruksi(OptiotGrp, ScaleByDpi(20), QString(), ScaleByDpi(170));
  TunnistaLyhenne->SetChecked(true);
  TunnistaCbo = lista(OptiotGrp, ScaleByDpi(190), ScaleByDpi(18), lev - ScaleByDpi(180));
  TunnistaPaate = ruksi(OptiotGrp, ScaleByDpi(46), QString(), ScaleByDpi(300));
  KurssiNro = new TEdit(OptiotGrp);
  KurssiNro->SetParent(OptiotGrp);
  KurssiNro->SetBounds(sisa - ScaleByDpi(70), ScaleByDpi(44), ScaleByDpi(60), ScaleByDpi(23));
  TunnistaValinnat = ruksi(OptiotGrp, ScaleByDpi(72), QString(), lev);
  TunnistakorttiNro = ruksi(OptiotGrp, ScaleByDpi(94), QString(), lev);
  OptiotGrp->SetHeight(ScaleByDpi(122));

  ryhma(ZuzoderuzidGrp);
  chkPoistaJosEiValintaa = ruksi(ZuzoderuzidGrp, ScaleByDpi(20), QString(), lev);
  chkPoistaJosKeskeytys = ruksi(ZuzoderuzidGrp, ScaleByDpi(40), QString(), lev);
  chkPoistaJosHyvaksiluku = ruksi(ZuzoderuzidGrp, ScaleByDpi(60), QString(), lev);
  chkPoistaJosVapautus = ruksi(ZuzoderuzidGrp, ScaleByDpi(80), QString(), lev);
  chkPoistaJosSuoritettu = ruksi(ZuzoderuzidGrp, ScaleByDpi(100), QString(), lev);
  ZuzoderuzidGrp->SetHeight(ScaleByDpi(128));

  Muodosta = new TButton(this);
  Muodosta->SetParent(this);
  Muodosta->SetDefault(true);
  Hylkaa = new TButton(this);
  Hylkaa->SetParent(this);
  Hylkaa->SetCancel(true);

  MainMenu1 = new TMainMenu(this);
  auto valikko = [this](TComponent* Omistaja, const QString& Teksti) {
    auto* m = new TMenuItem(this);
    m->SetCaption(Teksti);
    // MainMenu1 is not a TMenuItem, so passing it as the owner puts the item on the top level;
    // passing an item puts the new one in its submenu.
    if (auto* e = dynamic_cast<TMenuItem*>(Omistaja))
      e->Add(m);
    else
      MainMenu1->Items()->Add(m);
    return m;
  };
  MenuToiminnot = valikko(MainMenu1, QString());
  MenuAsetuksetSave = valikko(MenuToiminnot, QString());
  MenuAsetuksetRead = valikko(MenuToiminnot, QString());
  valikko(MenuToiminnot, QStringLiteral("-"));
  MenuSulje = valikko(MenuToiminnot, QString());
  MenuAsetukset = valikko(MainMenu1, QString());
  MenuArvkirjat = valikko(MenuAsetukset, QString());
  MenuArvKirjaVal = valikko(MenuArvkirjat, QString());
  valikko(MenuArvkirjat, QStringLiteral("-"));
  MenuArvKirjaOpp = valikko(MenuArvkirjat, QString());
  MenuArvKirjaOpt = valikko(MenuArvkirjat, QString());
  MenuArvKirjaAllOpt = valikko(MenuArvkirjat, QString());
  // The group index ties the radio items together. The course type items below use index 2, so a
  // choice in one set does not clear the other.
  for (TMenuItem* m : {MenuArvKirjaVal, MenuArvKirjaOpp, MenuArvKirjaOpt, MenuArvKirjaAllOpt}) {
    m->SetRadioItem(true);
    m->SetGroupIndex(1);
    m->SetAutoCheck(true);
  }
  MenuArvKirjaVal->SetChecked(true);
  valikko(MenuAsetukset, QStringLiteral("-"));
  MenuKurssityyppi = valikko(MenuAsetukset, QString());
  MenuKurssityyppiEi = valikko(MenuKurssityyppi, QString());
  MenuKurssityyppiEhto = valikko(MenuKurssityyppi, QString());
  MenuKurssityyppiAina = valikko(MenuKurssityyppi, QString());
  for (TMenuItem* m : {MenuKurssityyppiEi, MenuKurssityyppiEhto, MenuKurssityyppiAina}) {
    m->SetRadioItem(true);
    m->SetGroupIndex(2);
    m->SetAutoCheck(true);
  }
  valikko(MenuAsetukset, QStringLiteral("-"));
  MenuPaivitaVal = valikko(MenuAsetukset, QString());
  MenuPaivitaVal->SetAutoCheck(true);
  SetMenu(MainMenu1);

  // Events.
  auto saannot = [this](TObject*) { Saannot(); };
  for (TCheckBox* c : {TunnistaLyhenne, TunnistaValinnat, TunnistakorttiNro, chkPoistaJosEiValintaa,
                       chkPoistaJosKeskeytys, chkPoistaJosHyvaksiluku, chkPoistaJosVapautus, chkPoistaJosSuoritettu})
    c->OnClick = saannot;
  // Saannot has to run first: it enables KurssiNro, and a disabled edit box could not take the
  // focus.
  TunnistaPaate->OnClick = [this](TObject*) {
    Saannot();
    if (TunnistaPaate->Checked() && KurssiNro->CanFocus()) KurssiNro->SetFocus();
  };
  KurssiNro->OnChange = saannot;
  TunnistaCbo->OnChange = saannot;
  SiirtoModeCbo->OnChange = saannot;
  // Choosing the custom row opens the date questions at once. KysyPaivamaarat calls Saannot itself
  // unless the user cancels, so it is not called twice here. The FLataa test keeps
  // PaivitaPvmTeksti from opening the questions when it reselects the row.
  PvmCbo->OnChange = [this](TObject*) {
    if (FLataa) return;
    if (PvmTiedotMode() == pmCustom)
      KysyPaivamaarat();
    else
      Saannot();
  };
  JarjestelmaCbo->OnChange = [this](TObject*) { JarjestelmaChange(); };
  JaksotCbo->OnChange = [this](TObject*) { JaksoChange(); };
  KaikkiOpt->OnClick = [this](TObject*) { RajausTarkistus(); };
  ValitutOpt->OnClick = [this](TObject*) { RajausTarkistus(); };
  LuokkaBtn->OnClick = [this](TObject*) { LuokkaBtnClick(); };
  Muodosta->OnClick = [this](TObject*) { MuodostaClick(); };
  Hylkaa->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  MenuSulje->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  MenuToiminnot->OnClick = [this](TObject*) { PaivitaValikko(); };
  MenuAsetuksetSave->OnClick = [this](TObject*) { TallennaAsetukset(); };
  MenuAsetuksetRead->OnClick = [this](TObject*) { LueTallennetutAsetukset(); };
  SetClientSize(w, ScaleByDpi(300));
}

TVakriPkForm::~TVakriPkForm() = default;

// Copies the list entries, not the objects behind them, so the caller may drop its list but the
// items must outlive the form. A null list just empties the selection. Call it before the first
// show, because FValittuja is read only in FormShow to pick between all and selected.
void TVakriPkForm::SetValitutRyhmat(const TSafeTList* Value) {
  FValitutRyhmat->Clear();
  for (int i = 0; Value && i < Value->Count(); ++i) FValitutRyhmat->Add(Value->Items(i));
  FValittuja = FValitutRyhmat->Count() > 0;
}

// ---------------------------------------------------------------------------
// Properties read after OK.

bool TVakriPkForm::VainValitut() const { return ValitutOpt->Checked(); }
QString TVakriPkForm::Luokka() const { return LuokkaEdit->Text().trimmed(); }
// A number left in the box while TunnistaPaate is unchecked is ignored, because Saannot disables
// the box then.
QString TVakriPkForm::KurssiTunniste() const { return KurssiNro->Enabled() ? KurssiNro->Text().trimmed() : QString(); }

// Goes by the code stored with the row, not by the row index, since the rows are not in code
// order: the second row carries code 2, mmPuuttuvat. The default branch takes code 3 and also a
// list with nothing selected.
TMakerMode TVakriPkForm::SiirtoMode() const {
  switch (PfNumero(SiirtoModeCbo)) {
    case 0: return mmPaivitysJaUudet;
    case 1: return mmKaikkiUusina;
    case 2: return mmPuuttuvat;
    default: return mmPaivitys;
  }
}

// A disabled list means that TunnistaLyhenne is unchecked, and the result is then just a neutral
// value. The row numbers follow the order in which FormShow adds the rows, and a missing selection
// also falls to tmLyhenne.
TTunnistaMode TVakriPkForm::TunnistaMode() const {
  if (!TunnistaCbo->Enabled()) return tmLyhenne;
  switch (TunnistaCbo->ItemIndex()) {
    case 0: return tmLyhenneKoodi;
    case 2: return tmKoodi;
    default: return tmLyhenne;
  }
}

bool TVakriPkForm::HuomioiValinnat() const { return TunnistaValinnat->Checked(); }
bool TVakriPkForm::KorttiNumerolla() const { return TunnistakorttiNro->Checked(); }

// Null when the mode hides the period group, when nothing is selected and when the "-" row is
// selected, whose object slot is null. Callers can thus use the pointer itself as the test for a
// real period.
TJakso* TVakriPkForm::ValittuJakso() const {
  if (!JaksotGrp->Visible() || JaksotCbo->ItemIndex() < 0) return nullptr;
  return reinterpret_cast<TJakso*>(JaksotCbo->Items()->Objects(JaksotCbo->ItemIndex()));
}

TJaksoJarj* TVakriPkForm::ValittuJJarj() const {
  if (!JaksotGrp->Visible() || JarjestelmaCbo->ItemIndex() < 0) return nullptr;
  return reinterpret_cast<TJaksoJarj*>(JarjestelmaCbo->Items()->Objects(JarjestelmaCbo->ItemIndex()));
}

bool TVakriPkForm::HuomioiVainValittuJakso() const { return ValittuJakso() && HuomVainJaksoChk->Checked(); }
// The box counts only while enabled. JaksoChange disables it when a period is chosen, so the
// narrower period limit then replaces the one for the whole system even if the check mark remains.
bool TVakriPkForm::HuomioiVainValittuJJarj() const {
  return ValittuJJarj() && HuomioiVainJJarjChk->Checked() && HuomioiVainJJarjChk->Enabled();
}

// In rmArvMuuPk the list has just one row, the custom dates. Its index 0 would otherwise read as
// pmRyhma, hence the test before the switch. In the other modes the cases follow the row order
// made in FormShow.
TPvmMode TVakriPkForm::PvmTiedotMode() const {
  if (FRuutuMode == rmArvMuuPk) return pmCustom;
  switch (PvmCbo->ItemIndex()) {
    case 1: return pmJakso;
    case 2: return pmOpetus;
    case 3: return pmCustom;
    default: return pmRyhma;
  }
}

// The box can keep a check loaded from the settings while it is hidden, so visibility has to be
// tested too.
bool TVakriPkForm::PaivitaArv() const { return chkPaivitaArv->Visible() && chkPaivitaArv->Checked(); }
bool TVakriPkForm::PaivitaVal() const { return MenuPaivitaVal->Visible() && MenuPaivitaVal->Checked(); }
// Formats are numbered from 1: the first row gives 1, and an empty selection (-1) gives 0.
int32_t TVakriPkForm::NimiFormat() const { return NimiCbo->ItemIndex() + 1; }
bool TVakriPkForm::UpdateNimi() const { return chkUpdateNimi->Checked(); }
bool TVakriPkForm::UpdatePvm() const { return chkUpdatePvm->Checked(); }
bool TVakriPkForm::UpdateMaxKoko() const { return chkMaxKoko->Checked(); }

// 0 leaves the course types alone, 1 updates them where no student-specific changes exist and 2
// updates them always, as the menu texts say. A hidden menu gives 0 whatever is checked in it.
int32_t TVakriPkForm::UpdateKurType() const {
  if (!MenuKurssityyppi->Visible()) return 0;
  if (MenuKurssityyppiEhto->Checked()) return 1;
  if (MenuKurssityyppiAina->Checked()) return 2;
  return 0;
}

// The result is also what AsetusLohko saves, so the numbers 1 to 4 must keep their meaning for
// stored settings to load correctly.
int32_t TVakriPkForm::ArvKirjaKouluMode() const {
  if (MenuArvKirjaOpp->Checked()) return 2;
  if (MenuArvKirjaOpt->Checked()) return 3;
  if (MenuArvKirjaAllOpt->Checked()) return 4;
  return 1;
}

// Each reason has its own bit, so they combine freely: no choice (1) and credit transfer (4)
// together give 5. Saannot keeps the OK button disabled while the result is 0.
int32_t TVakriPkForm::ValintaPoistoParams() const {
  int32_t p = 0;
  if (chkPoistaJosEiValintaa->Checked()) p |= 1;
  if (chkPoistaJosKeskeytys->Checked()) p |= 2;
  if (chkPoistaJosHyvaksiluku->Checked()) p |= 4;
  if (chkPoistaJosVapautus->Checked()) p |= 8;
  if (chkPoistaJosSuoritettu->Checked()) p |= 16;
  return p;
}

// ---------------------------------------------------------------------------
// Showing.

void TVakriPkForm::DoShow() {
  if (!FNaytetty) {
    FNaytetty = true;
    FormShow();
  }
  TForm::DoShow();
}

// Order matters here: the lists must be filled before the settings select rows in them, and
// Asettele must have set the visible groups before the closing Saannot, since several getters
// depend on visibility. FLataa stays on until the defaults are in place.
void TVakriPkForm::FormShow() {
  FLataa = true;
  const bool kirjat = FRuutuMode == rmArvPk || FRuutuMode == rmArvMuuPk;
  struct TTekstit {
    int Otsikko, Kirjat, Jaksot, Nappi, Kaikki, Valitut;
    const char *OtsikkoT, *KirjatT, *JaksotT, *NappiT, *KaikkiT, *ValitutT;
  };
  static const TTekstit kTekstit[] = {
      {3927, 3926, 3887, 3913, 3925, 3924, "Arviointikirjat Selkariin", "Muodosta arviointikirjat ryhmistä",
       "Siirrettävä jakso tai jaksojärjestelmä", "Muodosta", "Kaikista ryhmistä", "Vain valituista ryhmistä"},
      {3927, 11015, 3887, 3913, 11016, 11017, "Arviointikirjat Selkariin", "Muodosta arviointikirjat muista tehtävistä",
       "Siirrettävä jakso tai jaksojärjestelmä", "Muodosta", "Kaikista tehtävistä", "Vain valituista tehtävistä"},
      {8370, 8371, 0, 6958, 3925, 3924, "Valintojen poisto Vakrista", "Poista valintoja", "", "Päivitä",
       "Kaikista ryhmistä", "Vain valituista ryhmistä"},
      {3907, 3906, 3884, 43, 8882, 8883, "Alkamis- ja päättymisajat Selkariin", "Siirrä alkamis- ja päättymisajat",
       "Siirrettävä jakso", "Siirrä", "Kaikille opiskelijoille", "Vain valituillle opiskelijoille"},
      {8370, 8371, 0, 6958, 8884, 8885, "Valintojen poisto Vakrista", "Poista valintoja", "", "Päivitä",
       "Kaikilta opiskelijoilta", "Vain valituillta opiskelijoilta"},
  };
  // The row is picked by the value of the mode, so the table must keep the order of the mode's
  // enumeration. A new mode needs a row of its own at the matching place.
  const TTekstit& t = kTekstit[FRuutuMode];
  SetCaption(PfT(t.Otsikko, t.OtsikkoT));
  ArvKirjatGrp->SetCaption(PfT(t.Kirjat, t.KirjatT));
  // The removal rows have text number 0 here because those modes never show the period group.
  if (t.Jaksot) JaksotGrp->SetCaption(PfT(t.Jaksot, t.JaksotT));
  Muodosta->SetCaption(PfT(t.Nappi, t.NappiT));
  KaikkiOpt->SetCaption(PfT(t.Kaikki, t.KaikkiT));
  ValitutOpt->SetCaption(PfT(t.Valitut, t.ValitutT));
  MenuAsetukset->SetVisible(FRuutuMode == rmArvPk);
  if (kirjat) {
    const int i = FRuutuMode == rmArvPk ? 0 : 1;
    FPvmAlkaa = gPfAlku[i];
    FPvmLoppuu = gPfLoppu[i];
  }
  // The registry's rights and where it keeps grade-book records.
  const bool pkSuor = ServerFacts().SrvArviointikirjaMode == gbPkSuor;
  // Stays false when there is no registry connection or no rights object, which hides the menu
  // item and makes PaivitaVal return false.
  bool oikeus = false;
  if (TVuDerovuTalk* talk = SelkarTalk())
    if (TClientOikeudet* o = talk->Oikeudet()) oikeus = o->KannanOikeusSallittu(QStringLiteral("pkhenk"), 251);
  MenuPaivitaVal->SetVisible(oikeus && pkSuor);
  MenuKurssityyppi->SetVisible(pkSuor);

  LuokkaLbl->SetCaption(PfT(3923, "Luokkarajaus"));
  LuokkaBtn->SetCaption(PfT(14, "Hae"));
  JarjestelmaLbl->SetCaption(PfT(131, "Jaksojärjestelmä"));
  JaksotLbl->SetCaption(PfT(32, "Jakso"));
  HuomioiVainJJarjChk->SetCaption(PfT(3902, "Huomioi vain valitun jaksojärjestelmän ryhmät"));
  HuomVainJaksoChk->SetCaption(PfT(3922, "Huomioi vain valitun jakson ryhmät"));
  SiirtoTapaGrp->SetCaption(PfT(3920, "Siirtotapa"));
  chkPaivitaArv->SetCaption(PfT(3885, "Päivitä aiemmat arvioinnit opiskelijarekisteristä"));
  TiedotGrp->SetCaption(PfT(6587, "Arviointikirjan kenttiin siirrettävät tiedot"));
  NimiLbl->SetCaption(PfT(6589, "Arviointikirjan nimi"));
  PvmLbl->SetCaption(PfT(6588, "Alkamis- ja päättymispäivät"));
  chkUpdateNimi->SetCaption(PfT(6590, "Päivitä nimi myös olemassa oleviin arviointikirjoihin"));
  chkUpdatePvm->SetCaption(
      PfT(11018, "Päivitä alkamis- ja päättymispäivät myös olemassaoleviin arviointikirjoihin"));
  chkMaxKoko->SetCaption(PfT(12424, "Päivitä arviointikirjan maksimikooksi Vakrin ryhmän maksimikoko"));
  OptiotGrp->SetCaption(PfT(3886, "Kurssin tunnistaminen"));
  TunnistaLyhenne->SetCaption(PfT(3921, "Tunnista kurssit:"));
  TunnistaPaate->SetCaption(PfT(3915, "Tunnista Selkarin kurssinumeron perusteella:"));
  TunnistaValinnat->SetCaption(PfT(3914, "Tunnista Selkarin valintojen perusteella"));
  TunnistakorttiNro->SetCaption(PfT(3911, "Tunnista Selkarin korttinumeron perusteella"));
  ZuzoderuzidGrp->SetCaption(PfT(8372, "Poista valinta Vakrista, jos Selkarin"));
  chkPoistaJosEiValintaa->SetCaption(PfT(8373, "kurssiin ei ole valintaa (Selkarin valinnat ajantasalla)"));
  chkPoistaJosKeskeytys->SetCaption(PfT(8374, "kurssiin on merkitty keskeytys"));
  chkPoistaJosHyvaksiluku->SetCaption(PfT(8375, "kurssiin on merkitty hyväksiluku (osaamisen tunnustaminen)"));
  chkPoistaJosVapautus->SetCaption(PfT(9989, "Kurssi on vapautettu"));
  chkPoistaJosSuoritettu->SetCaption(PfT(10213, "kurssi on hyväksytysti suoritettu"));
  Hylkaa->SetCaption(PfT(2, "Peruuta"));
  MenuToiminnot->SetCaption(PfT(12, "Toiminnot"));
  MenuAsetuksetSave->SetCaption(PfT(8179, "Tallenna asetukset"));
  MenuAsetuksetRead->SetCaption(PfT(8180, "Lue asetukset"));
  MenuSulje->SetCaption(PfT(2, "Peruuta"));
  MenuAsetukset->SetCaption(PfT(4853, "Lisäasetukset"));
  MenuArvkirjat->SetCaption(PfT(9068, "Arviointikirjojen koulu") + QStringLiteral("..."));
  MenuArvKirjaVal->SetCaption(PfT(9069, "Valitse listasta"));
  MenuArvKirjaOpp->SetCaption(PfT(9070, "Ryhmän opiskelijoiden mukaan"));
  MenuArvKirjaOpt->SetCaption(PfT(9071, "Ryhmän opettajan mukaan"));
  MenuArvKirjaAllOpt->SetCaption(PfT(9072, "Ryhmän opettajan ja muiden opettajien mukaan"));
  MenuKurssityyppi->SetCaption(
      PfT(8504, "Ryhmän kurssityypin päivitys arviointikirjan opiskelijoille") + QStringLiteral("..."));
  MenuKurssityyppiEi->SetCaption(PfT(8505, "Älä päivitä  (suositus)"));
  MenuKurssityyppiEhto->SetCaption(PfT(8506, "Päivitä, jos ei opiskelijakohtaisia muutoksia"));
  MenuKurssityyppiAina->SetCaption(PfT(8507, "Päivitä aina"));
  MenuPaivitaVal->SetCaption(PfT(10214, "Päivitä valinnat opiskelijarekisteriin (lähinnä lukioille)"));

  // Starts from the full list of four ways. RajausTarkistus shortens it to three later if some
  // group has assessment times of its own.
  TaytaSiirtoTavat(false);
  SiirtoModeCbo->SetItemIndex(0);
  if (TunnistaCbo->Items()->Count() == 0) {
    TunnistaCbo->Items()->Add(PfT(3912, "Lyhenne + Koodi"));
    TunnistaCbo->Items()->Add(PfT(84, "Lyhenne"));
    TunnistaCbo->Items()->Add(PfT(130, "Koodi"));
  }
  TunnistaCbo->SetItemIndex(0);
  PvmCbo->Items()->Clear();
  if (FRuutuMode == rmArvMuuPk) {
    PvmCbo->Items()->Add(PfT(8194, "Anna päivämäärät") + QStringLiteral("..."));
  } else {
    PvmCbo->Items()->Add(PfT(3909, "Jaksotuksen mukaan"));
    PvmCbo->Items()->Add(PfT(3908, "Valitulta jaksolta"));
    PvmCbo->Items()->Add(PfT(7732, "Opetuksen mukaan"));
    PvmCbo->Items()->Add(PfT(8194, "Anna päivämäärät") + QStringLiteral("..."));
  }
  PvmCbo->SetItemIndex(0);
  // A list with one row has no change to react to, so the questions are opened when the list is
  // entered. Moving the focus to the group afterwards lets the next entry open them again.
  if (FRuutuMode == rmArvMuuPk) PvmCbo->OnEnter = [this](TObject*) {
      KysyPaivamaarat();
      if (TiedotGrp->CanFocus()) TiedotGrp->SetFocus();
    };
  ArvKerratCbo->Items()->Clear();
  ArvKerratCbo->Items()->Add(PfT(9727, "Arviointikertojen mukaan"));
  ArvKerratCbo->SetItemIndex(0);
  ArvKerratCbo->SetBounds(PvmCbo->Left(), PvmCbo->Top(), PvmCbo->Width(), PvmCbo->Height());
  NimiCbo->Items()->Clear();
  if (FRuutuMode == rmArvMuuPk) {
    NimiCbo->Items()->Add(PfT(11014, "Muun tehtävän nimen mukaan"));
    NimiCbo->SetEnabled(false);
  } else {
    for (const QString& s : RyhmaNimiVaihtoehdot()) NimiCbo->Items()->Add(s);
  }
  NimiCbo->SetItemIndex(0);
  MenuKurssityyppiEi->SetChecked(true);

  // Without usable selected groups ValitutOpt keeps the disabled state given in the constructor,
  // so the user cannot switch to an empty selection.
  if (!FValittuja || FDisableValitut) {
    KaikkiOpt->SetChecked(true);
  } else {
    ValitutOpt->SetChecked(true);
    ValitutOpt->SetEnabled(true);
  }
  TaytaJarjestelmat();
  Asettele();
  FLataa = false;
  if (FRuutuMode != rmAjat) {
    // Settings from an earlier use in this session win over the ones saved for the school. With
    // neither, an empty block is passed on, and LueAsetusLohko then leaves the defaults made above
    // and still runs its closing checks.
    const QByteArray s = FKoulu ? FKoulu->SelkarseenMenuRuntime() : QByteArray();
    LueAsetusLohko(!s.isEmpty() ? s : FKoulu ? FKoulu->SelkarseenMenuStr() : QByteArray());
  } else {
    RajausTarkistus();
  }
  Saannot();
}

// Lists the school's period systems and selects the default one, or the first if none matches. The
// default's row is noted before "-" is appended, so its index stays right: with systems A and B
// and B as default, B is row 1 and "-" row 2. A single system gets no "-" row.
void TVakriPkForm::TaytaJarjestelmat() {
  JarjestelmaCbo->Items()->Clear();
  TSafeTList* jjt = FKoulu ? FKoulu->JaksoJarjestelmat() : nullptr;
  int oletus = -1;
  TJaksoJarj* def = FKoulu ? FKoulu->DefaultJaksoJarj() : nullptr;
  for (int i = 0; jjt && i < jjt->Count(); ++i) {
    auto* jj = static_cast<TJaksoJarj*>(VakriOlio(jjt->Items(i)));
    if (jj == def) oletus = JarjestelmaCbo->Items()->Count();
    JarjestelmaCbo->Items()->AddObject(jj->Caption(), PfOlio(jj));
  }
  if (JarjestelmaCbo->Items()->Count() > 1) JarjestelmaCbo->Items()->AddObject(QStringLiteral("-"), nullptr);
  JarjestelmaCbo->SetEnabled(JarjestelmaCbo->Items()->Count() > 0);
  if (oletus < 0 && JarjestelmaCbo->Items()->Count() > 0) oletus = 0;
  JarjestelmaCbo->SetItemIndex(oletus);
  JarjestelmaChange();
}

// Refills the periods for the selected system. ValittuJJarj returns null while the period group is
// hidden, so the system is then read directly from the list; the settings are loaded in those
// modes too and need the periods to be there. The "-" system has a null object and leaves the
// period list empty.
void TVakriPkForm::JarjestelmaChange() {
  JaksotCbo->Items()->Clear();
  if (auto* jj = ValittuJJarj() ? ValittuJJarj()
                                : (JarjestelmaCbo->ItemIndex() >= 0
                                       ? reinterpret_cast<TJaksoJarj*>(
                                             JarjestelmaCbo->Items()->Objects(JarjestelmaCbo->ItemIndex()))
                                       : nullptr)) {
    JaksotCbo->Items()->AddObject(QStringLiteral("-"), nullptr);
    for (int i = 0; jj->Jaksot() && i < jj->Jaksot()->Count(); ++i) {
      auto* j = static_cast<TJakso*>(VakriOlio(jj->Jaksot()->Items(i)));
      // Periods without days are left out, so a row number here is not an index into Jaksot(); the
      // model pointer must be taken from the row's object.
      if (j->Paivat().empty()) continue;
      JaksotCbo->Items()->AddObject(j->Caption(), PfOlio(j));
    }
  }
  JaksotCbo->SetItemIndex(JaksotCbo->Items()->Count() > 0 ? 0 : -1);
  JaksoChange();
}

// Row 0 is "-" and an empty list has index -1, so only an index above 0 is a real period. The
// limits by period and by system exclude each other, which is why one box is enabled when the
// other is disabled. Taking the dates from the chosen period (row 1) makes no sense without one,
// so that choice falls back to row 0.
void TVakriPkForm::JaksoChange() {
  const bool jakso = JaksotCbo->ItemIndex() > 0;
  HuomVainJaksoChk->SetEnabled(jakso);
  HuomioiVainJJarjChk->SetEnabled(!jakso);
  if (!jakso && PvmCbo->ItemIndex() == 1 && FRuutuMode != rmArvMuuPk) PvmCbo->SetItemIndex(0);
  Saannot();
}

void TVakriPkForm::TaytaSiirtoTavat(bool Kolme) {
  const int lkm = Kolme ? 3 : 4;
  // The number of rows alone tells which version is in place, so a repeated call changes nothing
  // and keeps the user's selection.
  if (SiirtoModeCbo->Items()->Count() == lkm) return;
  const int vanha = SiirtoModeCbo->ItemIndex();
  SiirtoModeCbo->Items()->Clear();
  auto lisaa = [this](int Teksti, const char* Oletus, intptr_t Nro) {
    SiirtoModeCbo->Items()->AddObject(PfT(Teksti, Oletus), reinterpret_cast<TObject*>(Nro));
  };
  // The way that may be dropped is last, so rows 0 to 2 mean the same in both versions and the old
  // index can be restored as such. If the fourth row was selected and the list shrinks to three,
  // the selection becomes -1, and RajausTarkistus then selects the first row.
  lisaa(3919, "Luo puuttuvat ja päivitä olemassa olevat", 0);
  lisaa(3917, "Luo puuttuvat", 2);
  lisaa(3916, "Päivitä olemassa olevat", 3);
  if (!Kolme) lisaa(3918, "Luo kaikki uusina", 1);
  SiirtoModeCbo->SetItemIndex(vanha < lkm ? vanha : -1);
}

// Hides all the groups first and then shows those of the mode, stacked in the order of the list.
// Hiding is more than looks: ValittuJakso and ValittuJJarj treat a hidden period group as no
// selection.
void TVakriPkForm::Asettele() {
  for (TGroupBox* g : {ArvKirjatGrp, JaksotGrp, SiirtoTapaGrp, TiedotGrp, OptiotGrp, ZuzoderuzidGrp})
    g->SetVisible(false);
  const bool pkSuor = ServerFacts().SrvArviointikirjaMode == gbPkSuor;
  std::vector<std::pair<TGroupBox*, int>> ryhmat;
  switch (FRuutuMode) {
    case rmArvPk:
      LuokkaPnl->SetVisible(true);
      HuomioiVainJJarjChk->SetVisible(true);
      HuomVainJaksoChk->SetVisible(true);
      chkPaivitaArv->SetVisible(pkSuor);
      // The number is the group's unscaled height, and 0 keeps the height set in the constructor.
      ryhmat = {{ArvKirjatGrp, 102}, {JaksotGrp, 100}, {SiirtoTapaGrp, 67}, {TiedotGrp, 0}, {OptiotGrp, 0}};
      break;
    case rmArvMuuPk:
      LuokkaPnl->SetVisible(false);
      chkPaivitaArv->SetVisible(false);
      ryhmat = {{ArvKirjatGrp, 62}, {SiirtoTapaGrp, 50}, {TiedotGrp, 0}};
      break;
    case rmAjat:
      LuokkaPnl->SetVisible(false);
      HuomioiVainJJarjChk->SetVisible(false);
      HuomVainJaksoChk->SetVisible(false);
      ryhmat = {{ArvKirjatGrp, 62}, {JaksotGrp, 64}};
      break;
    case rmValRyh:
    case rmValOpp:
      LuokkaPnl->SetVisible(false);
      ryhmat = {{ArvKirjatGrp, 62}, {ZuzoderuzidGrp, 0}, {OptiotGrp, 0}};
      break;
  }
  // The transfer-way list goes under the check box when that is shown.
  SiirtoModeCbo->SetTop(chkPaivitaArv->Visible() ? ScaleByDpi(38) : ScaleByDpi(18));
  // Each group starts 7 below the previous one. In rmAjat, unscaled, the first is at 4 and the
  // second at 4 + 62 + 7 = 73; the buttons come to 73 + 64 + 7 + 1 = 145 and the client height is
  // 145 + 25 + 8 = 178.
  int y = ScaleByDpi(4);
  for (const auto& [g, h] : ryhmat) {
    g->SetTop(y);
    if (h > 0) g->SetHeight(ScaleByDpi(h));
    g->SetVisible(true);
    y += g->Height() + ScaleByDpi(7);
  }
  y += 1;
  const int nappiW = ScaleByDpi(100), nappiH = ScaleByDpi(25);
  Hylkaa->SetBounds(ClientWidth() - ScaleByDpi(8) - nappiW, y, nappiW, nappiH);
  Muodosta->SetBounds(Hylkaa->Left() - ScaleByDpi(8) - nappiW, y, nappiW, nappiH);
  SetClientHeight(y + nappiH + ScaleByDpi(8));
  MenuAsetuksetSave->SetVisible(FRuutuMode != rmAjat);
  MenuAsetuksetRead->SetVisible(FRuutuMode != rmAjat);
  CenterForm(this, Screen ? Screen->ActiveForm() : nullptr);
}

// The single place that sets which controls depend on others and whether the run can start. It
// only reads the controls' present state, so it can be called after any change, in any order.
void TVakriPkForm::Saannot() {
  if (FLataa) return;
  KurssiNro->SetEnabled(TunnistaPaate->Checked());
  TunnistaCbo->SetEnabled(TunnistaLyhenne->Checked());
  const TMakerMode tapa = SiirtoMode();
  const bool tapaValittu = SiirtoModeCbo->ItemIndex() >= 0;
  // False for the two ways that only create books, since there is then no existing book whose name
  // or dates could be updated.
  const bool paivittaa = !(tapaValittu && (tapa == mmPuuttuvat || tapa == mmKaikkiUusina));
  chkUpdateNimi->SetEnabled(paivittaa);
  chkUpdatePvm->SetEnabled(paivittaa && FPvmNakyvissa);
  // When the dates come from the assessment times, the box is disabled and forced on, so UpdatePvm
  // returns true in that case.
  if (!FPvmNakyvissa) chkUpdatePvm->SetChecked(true);
  // At least one way of identifying the course must be usable. A checked TunnistaPaate counts only
  // with a number in the box, so checking it alone does not enable the button.
  const bool tunnistus = (TunnistaLyhenne->Checked() && TunnistaCbo->ItemIndex() >= 0) ||
                         (TunnistaPaate->Checked() && !KurssiNro->Text().trimmed().isEmpty()) ||
                         TunnistaValinnat->Checked() || TunnistakorttiNro->Checked();
  bool ok = false;
  switch (FRuutuMode) {
    case rmArvPk: ok = tapaValittu && tunnistus; break;
    case rmArvMuuPk: ok = tapaValittu; break;
    // Row 0 is "-", so the times can be sent only for a real period.
    case rmAjat: ok = JaksotCbo->ItemIndex() > 0; break;
    case rmValRyh:
    case rmValOpp: ok = tunnistus && ValintaPoistoParams() != 0; break;
  }
  Muodosta->SetEnabled(ok);
}

// Studies the groups the run would cover and adapts the dialog to their assessment times. It runs
// after the settings are loaded and again when the choice between all and selected groups changes.
// Once FPeruttu is set, the dialog is already closing and nothing more is asked.
void TVakriPkForm::RajausTarkistus() {
  if (FPeruttu || FRuutuMode == rmAjat) return;
  std::vector<TRyhma*> ryhmat;
  TSafeTList* lahde = KaikkiOpt->Checked() && FKoulu ? FKoulu->Ryhmat() : FValitutRyhmat.get();
  for (int i = 0; lahde && i < lahde->Count(); ++i) {
    auto* r = static_cast<TRyhma*>(VakriOlio(lahde->Items(i)));
    // Other item types and groups without a course are skipped; the calls through Kurssi() below
    // rely on this.
    if (r && r->Tyyppi() == vakrityyppi::Ryhma && r->Kurssi()) ryhmat.push_back(r);
  }
  bool kerrat = false;
  int puuttuu = 0, omat = 0, eri = 0;
  std::vector<TRyhma*> kerattavat;
  // Counts from zero every time, because it is run again after the user has picked assessment
  // times. A group without times of its own adds to puuttuu, one with them to omat, and to eri if
  // they do not coincide with the school's default system. The flag kerrat is set from the course
  // even when the feature is not in use.
  auto laske = [&] {
    kerrat = false;
    puuttuu = omat = eri = 0;
    kerattavat.clear();
    const bool kaytossa = FKoulu && FKoulu->IsArviointiKerratToimintoKaytossa() && FRuutuMode == rmArvPk;
    for (TRyhma* r : ryhmat) {
      if (r->Kurssi()->ArviointiKertoja() > 0) kerrat = true;
      if (!kaytossa) continue;
      if (r->ArviointiKerratCount() == 0) {
        ++puuttuu;
        // Only courses with more than one assessment are worth asking about: a group with none
        // chosen is collected if its course has 3, but with 1 it is just counted in puuttuu.
        if (r->Kurssi()->ArviointiKertoja() > 1 && r->ArviointiVali() == MurtoZero()) kerattavat.push_back(r);
      } else {
        ++omat;
        TJaksoJarj* jj = r->ArviointiKerrat();
        TJaksoJarj* def = FKoulu->DefaultJaksoJarj();
        if (jj && def && !jj->SamaanAikaan(def)) ++eri;
      }
    }
  };
  laske();
  if (FArvKerratSallittu && !kerattavat.empty()) {
    // Puts the groups in index order for the dialog, whatever order they had in the source list.
    std::sort(kerattavat.begin(), kerattavat.end(), [](TRyhma* a, TRyhma* b) { return a->Idx() < b->Idx(); });
    TSafeTList l;
    for (TRyhma* r : kerattavat) l.Add(VakriItem(r));
    const int tulos = ValitseArviointiKerrat(FKoulu, &l);
    // After 6 the groups may have changed, so the counts are taken again. After 7 the question is
    // not repeated while this form lives, and the counts stand as they were. Any other answer
    // cancels the whole dialog.
    if (tulos == 6) {
      laske();
    } else if (tulos == 7) {
      FArvKerratSallittu = false;
    } else {
      FPeruttu = true;
      SetModalResult(mrCancel);
      return;
    }
  }
  // Groups whose assessment times fall at other times than the teaching stop the run: the message
  // is shown and the dialog closes as cancelled.
  if (eri > 0) {
    ShowOptionMessage(PfT(9725, "Ryhmille on valittu arviointikertoja, jotka ovat ajallisesti eri aikaan kuin "
                                "työjärjestyksen opetus.") +
                          QStringLiteral("\r\n") +
                          PfT(9726, "Korjaa ryhmien Arviointikerrat -sarakkeisiin valittujen jaksojärjestelmien "
                                    "päivämäärät ja koita uudestaan."),
                      PfT(3008, "Toimintoa ei voida jatkaa."), nullptr, 0, false, PfIkoniVaroitus,
                      Screen ? Screen->ActiveForm() : nullptr);
    FPeruttu = true;
    SetModalResult(mrCancel);
    return;
  }
  // When a course is divided into assessments, the abbreviation and the card number are ruled out
  // as ways to identify it. The course number and the student choices remain available.
  TunnistaLyhenne->SetEnabled(!kerrat);
  TunnistakorttiNro->SetEnabled(!kerrat);
  // The date choice is hidden only if every counted group has times of its own. With 5 such groups
  // and none lacking it is hidden; with 4 and 1 lacking it stays, because the last one still needs
  // dates. When the feature is off, both counts are 0 and the choice is shown.
  FPvmNakyvissa = !(puuttuu == 0 && omat > 0);
  PvmCbo->SetVisible(FPvmNakyvissa);
  ArvKerratCbo->SetVisible(!FPvmNakyvissa);
  TaytaSiirtoTavat(omat > 0);
  // A check a disabled box cannot show passes to the choices.
  for (TCheckBox* c : {TunnistaLyhenne, TunnistakorttiNro})
    if (c->Checked() && !c->Enabled()) {
      c->SetChecked(false);
      TunnistaValinnat->SetChecked(true);
    }
  // The selection can be missing after the list was shortened or when the saved way was not found
  // in it; without a row the OK button would stay disabled.
  if (SiirtoModeCbo->ItemIndex() < 0 && SiirtoModeCbo->Items()->Count() > 0) SiirtoModeCbo->SetItemIndex(0);
  Saannot();
}

// Two missing dates are accepted as "not given yet". Otherwise both are needed and the end may be
// the same day as the start or later; a start with a blank end fails, since 0 is smaller than any
// start.
bool TVakriPkForm::PvmParOk() const {
  const int32_t a = PfPaiva(FPvmAlkaa), l = PfPaiva(FPvmLoppuu);
  return a + l == 0 || (a > 0 && l >= a);
}

// The custom row is the last one in every mode, so its text can be replaced with the dates
// themselves. Both texts are tested separately because PvmParOk also accepts an empty pair.
void TVakriPkForm::PaivitaPvmTeksti() {
  const int i = PvmCbo->Items()->Count() - 1;
  if (i < 0) return;
  const QString teksti = PvmParOk() && !FPvmAlkaa.isEmpty() && !FPvmLoppuu.isEmpty()
                             ? QStringLiteral("%1 - %2").arg(FPvmAlkaa, FPvmLoppuu)
                             : PfT(8194, "Anna päivämäärät") + QStringLiteral("...");
  // The selection is saved and set again around the text change, with FLataa on so that the
  // reselection does not open the date questions anew.
  const int nyk = PvmCbo->ItemIndex();
  PvmCbo->Items()->SetStrings(i, teksti);
  FLataa = true;
  PvmCbo->SetItemIndex(nyk);
  FLataa = false;
}

// Asks for the start and then the end until they form a valid pair or the user cancels. A blank
// start counts as cancelling, while a blank end fails PvmParOk and brings the message and a new
// round. The row text is refreshed in both cases, but the rules are run only after a valid pair.
void TVakriPkForm::KysyPaivamaarat() {
  // Proposes the school's first or last day, but only for other tasks and only while no date has
  // been given; an earlier answer is offered back unchanged.
  auto oletus = [this](const QString& Arvo, TDateTime Paiva) {
    if (!Arvo.isEmpty() || FRuutuMode != rmArvMuuPk || !FKoulu || Paiva <= 0) return Arvo;
    return PvmRawToText(DateToPvmRaw(Paiva));
  };
  bool peruttu = false;
  for (;;) {
    QString alku = oletus(FPvmAlkaa, FKoulu ? FKoulu->EkaPaiva() : 0);
    if (!AskDate(PfT(2800, "Alkamispäivä"), alku, this) || alku.trimmed().isEmpty()) {
      peruttu = true;
      break;
    }
    FPvmAlkaa = alku.trimmed();
    QString loppu = oletus(FPvmLoppuu, FKoulu ? FKoulu->VikaPaiva() : 0);
    if (!AskDate(PfT(3843, "Päättymispäivä"), loppu, this)) {
      peruttu = true;
      break;
    }
    FPvmLoppuu = loppu.trimmed();
    if (PvmParOk()) break;
    // Clearing the rejected end means that the next round does not offer it again, while the start
    // just given is kept as the suggestion.
    FPvmLoppuu.clear();
    ShowOptionMessage(PfT(8195, "Alkamispäivä ei voi olla myöhäisempi kuin päättymispäivä"), PfT(6955, "Virhe"),
                      nullptr, 0, false, PfIkoniVaroitus, this);
  }
  PaivitaPvmTeksti();
  if (!peruttu) Saannot();
}

// Does the checks that Saannot leaves open and accepts the dialog only after them. They are
// skipped when the dates come from the groups' own assessment times, as no period or date is then
// asked from the user.
void TVakriPkForm::MuodostaClick() {
  const bool kirjat = FRuutuMode == rmArvPk || FRuutuMode == rmArvMuuPk;
  if (FPvmNakyvissa) {
    if ((FRuutuMode == rmAjat && !ValittuJakso()) || (kirjat && !ValittuJakso() && PvmTiedotMode() == pmJakso)) {
      ShowOptionMessage(PfT(3910, "Valitse jakso, jonka ajat siirretään."), PfT(129, "Valitse jakso"), nullptr, 0,
                        false, PfIkoniInfo, this);
      if (JaksotCbo->CanFocus()) JaksotCbo->SetFocus();
      return;
    }
    if (kirjat && PvmTiedotMode() == pmCustom && (FPvmAlkaa.isEmpty() || FPvmLoppuu.isEmpty())) {
      if (FRuutuMode == rmArvPk)
        ShowOptionMessage(PfT(8193, "Anna arviointikirjojen alkamis- ja päättymispäivät."),
                          PfT(8194, "Anna päivämäärät"), nullptr, 0, false, PfIkoniInfo, this);
      // Gives the user a chance to fill in the dates here instead of just refusing. If they are
      // still missing afterwards, the dialog stays open.
      KysyPaivamaarat();
      if (FPvmAlkaa.isEmpty() || FPvmLoppuu.isEmpty()) return;
    }
  }
  // The modes that remove choices from the timetable make this call before the dialog is accepted.
  // No result is read from it, so mrOk follows in any case.
  if (FRuutuMode == rmValRyh || FRuutuMode == rmValOpp) VakriPalvelut().KopioVarmuuskopioTarkistus(1, this);
  SetModalResult(mrOk);
}

void TVakriPkForm::LuokkaBtnClick() {
  // The search form starts from the present limit, and the edit box changes only if that form is
  // accepted.
  THaeForm f(this);
  f.SetTag(7);
  f.SetKoulu(FKoulu);
  f.SetHakurivi(LuokkaEdit->Text());
  f.SetNakyvat(QStringLiteral("010000"));
  f.SetHaeLyhCap(true);
  if (f.ShowModal() == mrOk) LuokkaEdit->SetText(f.Hakurivi());
}

// ---------------------------------------------------------------------------
// Settings.

QByteArray TVakriPkForm::AsetusLohko() {
  // In rmArvMuuPk the two lists have one row each, and saving their index 0 would wipe out the
  // choice made for groups, since the modes share one block. The values kept from the last load
  // are written instead.
  if (FRuutuMode != rmArvMuuPk) {
    FNimiIdx = NimiCbo->ItemIndex();
    FPvmIdx = PvmCbo->ItemIndex();
  }
  QByteArray b;
  b += PfOsa(LuokkaEdit->Text());
  b += PfOsa(JarjestelmaCbo->ItemIndex());
  b += PfOsa(JaksotCbo->ItemIndex());
  b += PfOsa(HuomioiVainJJarjChk->Checked());
  b += PfOsa(HuomVainJaksoChk->Checked());
  // Saves the code of the way, since its row may be absent when the block is loaded. The cast is
  // needed: a 64-bit intptr_t would fit the int and bool overloads equally well and the call would
  // be ambiguous.
  b += PfOsa(static_cast<int>(PfNumero(SiirtoModeCbo)));
  b += PfOsa(chkPaivitaArv->Checked());
  b += PfOsa(FNimiIdx);
  b += PfOsa(FPvmIdx);
  b += PfOsa(chkUpdateNimi->Checked());
  b += PfOsa(TunnistaLyhenne->Checked());
  b += PfOsa(TunnistaValinnat->Checked());
  b += PfOsa(TunnistakorttiNro->Checked());
  b += PfOsa(TunnistaPaate->Checked());
  b += PfOsa(TunnistaCbo->ItemIndex());
  b += PfOsa(KurssiNro->Text());
  b += PfOsa(MenuKurssityyppiEhto->Checked() ? 1 : MenuKurssityyppiAina->Checked() ? 2 : 0);
  b += PfOsa(chkPoistaJosEiValintaa->Checked());
  b += PfOsa(chkPoistaJosKeskeytys->Checked());
  b += PfOsa(chkPoistaJosHyvaksiluku->Checked());
  b += PfOsa(ArvKirjaKouluMode());
  b += PfOsa(chkPoistaJosVapautus->Checked());
  // Written from the check mark and not through PaivitaVal(), so the setting survives a session in
  // which the item is hidden.
  b += PfOsa(MenuPaivitaVal->Checked());
  b += PfOsa(chkPoistaJosSuoritettu->Checked());
  b += PfOsa(chkUpdatePvm->Checked());
  b += PfOsa(chkMaxKoko->Checked());
  return b;
}

// Puts a block made by AsetusLohko back into the controls. An empty block skips the fields but
// still sets the name and date rows, the date text and the group check, so this is also the last
// step when nothing has been saved.
void TVakriPkForm::LueAsetusLohko(const QByteArray& Lohko) {
  if (!Lohko.isEmpty()) {
    FLataa = true;
    int pos = 1;
    // Reading starts from position 1 and UnpackText16 moves it forward. Past the end the text is
    // empty, so fields missing from a shorter block become 0, unchecked or the given default.
    auto t = [&]() { return pos <= Lohko.size() ? UnpackText16(Lohko, pos) : QString(); };
    auto n = [&]() { return t().toInt(); };
    auto f = [&](bool Oletus = false) {
      const QString s = t();
      return s.isEmpty() ? Oletus : s == QLatin1String("1");
    };
    LuokkaEdit->SetText(t());
    const int jj = n();
    // The list may have become shorter since the block was made: a saved index 3 in a list of two
    // rows gives -1, no selection, instead of a wrong row.
    JarjestelmaCbo->SetItemIndex(jj < JarjestelmaCbo->Items()->Count() ? jj : -1);
    FLataa = false;
    // The periods belong to the system, so the list must be refilled before the saved period row
    // can be selected in it. FLataa is lifted for the call so that the rules run on the new
    // contents.
    JarjestelmaChange();
    FLataa = true;
    const int jakso = n();
    JaksotCbo->SetItemIndex(jakso < JaksotCbo->Items()->Count() ? jakso : -1);
    FLataa = false;
    JaksoChange();
    FLataa = true;
    HuomioiVainJJarjChk->SetChecked(f());
    HuomVainJaksoChk->SetChecked(f());
    const int tapa = n();
    // Looks up the row that carries the saved code. If the way is not in the list the index stays
    // -1, and RajausTarkistus selects the first row at the end.
    int idx = -1;
    for (int i = 0; i < SiirtoModeCbo->Items()->Count(); ++i)
      if (reinterpret_cast<intptr_t>(SiirtoModeCbo->Items()->Objects(i)) == tapa) idx = i;
    SiirtoModeCbo->SetItemIndex(idx);
    chkPaivitaArv->SetChecked(f());
    FNimiIdx = n();
    FPvmIdx = n();
    chkUpdateNimi->SetChecked(f());
    TunnistaLyhenne->SetChecked(f());
    TunnistaValinnat->SetChecked(f());
    TunnistakorttiNro->SetChecked(f());
    TunnistaPaate->SetChecked(f());
    const int avain = n();
    TunnistaCbo->SetItemIndex(avain < TunnistaCbo->Items()->Count() ? avain : -1);
    KurssiNro->SetText(t());
    const int tyyppi = n();
    (tyyppi == 1 ? MenuKurssityyppiEhto : tyyppi == 2 ? MenuKurssityyppiAina : MenuKurssityyppiEi)->SetChecked(true);
    chkPoistaJosEiValintaa->SetChecked(f());
    chkPoistaJosKeskeytys->SetChecked(f());
    chkPoistaJosHyvaksiluku->SetChecked(f());
    const int koulu = n();
    (koulu == 2 ? MenuArvKirjaOpp : koulu == 3 ? MenuArvKirjaOpt : koulu == 4 ? MenuArvKirjaAllOpt : MenuArvKirjaVal)
        ->SetChecked(true);
    chkPoistaJosVapautus->SetChecked(f());
    MenuPaivitaVal->SetChecked(f());
    chkPoistaJosSuoritettu->SetChecked(f());
    // The default is true, so a block that ends before this field keeps the dates being updated,
    // as the constructor sets it.
    chkUpdatePvm->SetChecked(f(true));
    chkMaxKoko->SetChecked(f());
  }
  FLataa = true;
  // The single-row lists of rmArvMuuPk keep their row; the indexes just read stay in the fields
  // for AsetusLohko to write back.
  if (FRuutuMode != rmArvMuuPk) {
    NimiCbo->SetItemIndex(FNimiIdx < NimiCbo->Items()->Count() ? FNimiIdx : -1);
    PvmCbo->SetItemIndex(FPvmIdx < PvmCbo->Items()->Count() ? FPvmIdx : -1);
  }
  FLataa = false;
  PaivitaPvmTeksti();
  // Comes last because it may overrule what was loaded: it can uncheck ways of identification,
  // shorten the list of transfer ways and hide the dates.
  RajausTarkistus();
}

// Refreshed as the menu is opened, because both the saved settings and the user's rights can
// change while the dialog is open.
void TVakriPkForm::PaivitaValikko() {
  MenuAsetuksetRead->SetEnabled(FKoulu && !FKoulu->SelkarseenMenuStr().isEmpty());
  TVakriUser* u = VakriUser();
  MenuAsetuksetSave->SetEnabled(u && u->Sallittu(1));
}

// Saves the settings for the school after a confirmation. False means no school, a refusal or a
// failed save. Settings equal to the saved ones return true without a call to the server.
bool TVakriPkForm::TallennaAsetukset() {
  if (!FKoulu) return false;
  if (OptionRequest(PfT(8181, "Haluatko tallentaa ikkunan tämänhetkiset asetukset?"), PfT(36, "Tallennetaanko?"),
                    nullptr, 0, rqYesNo, false, PfIkoniKysymys, this) < 0)
    return false;
  const QByteArray lohko = AsetusLohko();
  if (lohko == FKoulu->SelkarseenMenuStr()) return true;
  auto* talk = VakriTalk();
  if (!talk || !talk->ChangeMenuAsetukset(FKoulu, lohko, 13)) return false;
  // Asked for only after a successful change.
  VakriUpdateNow();
  return true;
}

// Returns to the settings saved for the school, replacing whatever has been changed in the dialog
// since.
void TVakriPkForm::LueTallennetutAsetukset() {
  if (FKoulu) LueAsetusLohko(FKoulu->SelkarseenMenuStr());
}

// Keeps the settings on the school object for the next time the dialog is opened; FormShow prefers
// them to the saved ones. The times mode has no stored settings and must not overwrite those of
// the others. Custom dates are remembered only while the custom row is in use, otherwise the slot
// of the mode is cleared.
void TVakriPkForm::TallennaIstuntoon() {
  if (FRuutuMode != rmAjat && FKoulu) FKoulu->SetSelkarseenMenuRuntime(AsetusLohko());
  if (FRuutuMode == rmArvPk || FRuutuMode == rmArvMuuPk) {
    const int i = FRuutuMode == rmArvPk ? 0 : 1;
    const bool oma = PvmTiedotMode() == pmCustom;
    gPfAlku[i] = oma ? FPvmAlkaa : QString();
    gPfLoppu[i] = oma ? FPvmLoppuu : QString();
  }
}

// The modal result is not tested, so the settings are kept whether the dialog was accepted or
// cancelled. They are read from the controls, which is why this comes before the base class
// handles the closing.
void TVakriPkForm::DoClose(TCloseAction& Action) {
  TallennaIstuntoon();
  TForm::DoClose(Action);
}
