/*
 * Builds the window that picks the bars of one period, lets the user drop courses or bars from the
 * problem, and sends the rest to the optimiser. PaivitaListat is the centre: period changes,
 * removals, resets and model updates end there, and it refills both grids from OptimoitavatPalkit
 * and then sets the buttons. Removed objects are kept in FDeletedList and filtered out at each
 * search, so the model itself is not touched. Around a model change the references are swapped for
 * indices and looked up again. Sending repeats the search, builds the document and turns the
 * status into a message.
 */
#include "vakri/selections/VakriOptimizationForm.h"

#include <algorithm>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "vakri/infogrids/VakriMuutRyhCtrlOptimoi.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/selections/VakriOptimization.h"
#include "vakri/views/VakriHost.h"

namespace {

QString OfTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

const QString TyhjaRivi = QStringLiteral("\n\n");

// Compares references without reading the objects. A null list or object counts as not contained.
bool OfSisaltaa(const TSafeTList* Lista, TVakriBaseClass* Olio) {
  return Lista && Olio && Lista->IndexOf(VakriItem(Olio)) >= 0;
}

}  // namespace

// Controls are created with the form as owner, so they need no deletes in the destructor.
// FDeletedList holds references to model objects, not the objects themselves.
TOptimizationForm::TOptimizationForm(TComponent* AOwner) : TForm(AOwner), FDeletedList(std::make_unique<TSafeTList>()) {
  SetTag(7);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(760), ScaleByDpi(560));
  Constraints().SetMinWidth(ScaleByDpi(520));
  Constraints().SetMinHeight(ScaleByDpi(400));

  PnlToiminto = new TPanel(this);
  PnlToiminto->SetName(QStringLiteral("PnlToiminto"));
  PnlToiminto->SetParent(this);
  PnlToiminto->SetBevelOuter(bvNone);
  PnlToiminto->SetCaption(QString());
  PnlToiminto->SetHeight(ScaleByDpi(64));
  PnlToiminto->SetAlign(alBottom);

  auto nappi = [this](const char* Nimi, const QString& Teksti, int Vasen, TAnchors Ankkurit) {
    auto* b = new TButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetParent(PnlToiminto);
    // Before scaling, the panel is 64 high, so the button starts at 31, is 25 high and leaves 8
    // below it. The anchors keep that distance when the window is resized.
    b->SetBounds(Vasen, PnlToiminto->Height() - ScaleByDpi(33), ScaleByDpi(90), ScaleByDpi(25));
    b->SetAnchors(Ankkurit);
    b->SetCaption(Teksti);
    return b;
  };
  // Read after SetClientSize, since the right-hand buttons are placed from this edge. The offset
  // 186 is two widths of 90 and a gap of 6.
  const int oikea = ClientWidth() - ScaleByDpi(8);
  BtnSulje = nappi("BtnSulje", OfTeksti(4, "Sulje"), ScaleByDpi(8), TAnchors{akLeft, akBottom});
  BtnSulje->SetCancel(true);
  BtnOptimoi = nappi("BtnOptimoi", OfTeksti(30750, "Optimoi"), oikea - ScaleByDpi(90), TAnchors{akRight, akBottom});
  BtnOptimoi->SetEnabled(false);
  BtnNollaa = nappi("BtnNollaa", QStringLiteral("Nollaa"), oikea - ScaleByDpi(186), TAnchors{akRight, akBottom});
  BtnNollaa->SetVisible(false);
  BtnSulje->OnClick = [this](TObject* s) { BtnSuljeClick(s); };
  BtnNollaa->OnClick = [this](TObject* s) { BtnNollaaClick(s); };
  BtnOptimoi->OnClick = [this](TObject* s) { BtnOptimoiClick(s); };

  PageControl = new TPageControl(this);
  PageControl->SetName(QStringLiteral("PageControl"));
  PageControl->SetParent(this);
  PageControl->SetHeight(ScaleByDpi(160));
  PageControl->SetAlign(alTop);
  TabAsetukset = new TTabSheet(this);
  TabAsetukset->SetName(QStringLiteral("TabAsetukset"));
  TabAsetukset->SetPageControl(PageControl);
  Image = new TImage(this);
  Image->SetName(QStringLiteral("Image"));
  Image->SetParent(TabAsetukset);
  Image->SetBounds(ScaleByDpi(372), ScaleByDpi(6), ScaleByDpi(48), ScaleByDpi(48));

  GrpOptimoitavat = new TGroupBox(this);
  GrpOptimoitavat->SetName(QStringLiteral("GrpOptimoitavat"));
  GrpOptimoitavat->SetParent(this);
  GrpOptimoitavat->SetAlign(alClient);
  PnlKurssit = new TPanel(this);
  PnlKurssit->SetName(QStringLiteral("PnlKurssit"));
  PnlKurssit->SetParent(GrpOptimoitavat);
  PnlKurssit->SetBevelOuter(bvNone);
  PnlKurssit->SetCaption(QString());
  PnlKurssit->SetHeight(ScaleByDpi(140));
  PnlKurssit->SetAlign(alTop);
  Splitter = new TSplitter(this);
  Splitter->SetName(QStringLiteral("Splitter"));
  Splitter->SetParent(GrpOptimoitavat);
  Splitter->SetAlign(alTop);
  Splitter->SetHeight(ScaleByDpi(4));
  // The splitter shares the top alignment with PnlKurssit, so its Top is set to the panel's lower
  // edge to place it beneath the panel it resizes.
  Splitter->SetTop(PnlKurssit->Top() + PnlKurssit->Height());
  PnlPalkit = new TPanel(this);
  PnlPalkit->SetName(QStringLiteral("PnlPalkit"));
  PnlPalkit->SetParent(GrpOptimoitavat);
  PnlPalkit->SetBevelOuter(bvNone);
  PnlPalkit->SetCaption(QString());
  PnlPalkit->SetAlign(alClient);

  // FormCreate: the setting fields, the grids and the note.
  FPositiot = new TQuorNumEdit(this);
  FPositiot->SetName(QStringLiteral("Positiot"));
  FPositiot->SetParent(TabAsetukset);
  // The position count and the mode affect only the buttons, so their changes skip the search. The
  // period decides which bars exist, and its handler reloads both lists.
  FPositiot->OnChange = [this](TObject*) { PaivitaNapit(); };
  FValinnatMode = new TQuorValintaBox(this);
  FValinnatMode->SetName(QStringLiteral("ValinnatMode"));
  FValinnatMode->SetParent(TabAsetukset);
  FValinnatMode->SetSortList(false);
  FValinnatMode->SetComboStyle(csDropDownList);
  FValinnatMode->OnChange = [this](TObject*) { PaivitaNapit(); };
  FJaksoValinta = new TQuorNimiListaBox(this);
  FJaksoValinta->SetName(QStringLiteral("JaksoValinta"));
  FJaksoValinta->SetParent(TabAsetukset);
  FJaksoValinta->Warnings = false;
  FJaksoValinta->OnChange = [this](TObject*) { PaivitaListat(); };
  for (TQuorEdit* e : {static_cast<TQuorEdit*>(FPositiot)}) e->SetHeight(ScaleByDpi(36));

  FKurssitCtrl = new TOptimoiKurssitTiedotCtrl(this);
  FKurssitCtrl->SetParent(PnlKurssit);
  FKurssitCtrl->SetAlign(alClient);
  FKurssitCtrl->CreateMenus();
  FKurssitCtrl->CreateKurssiSarakkeet();
  // Both grids feed the same removal list. Removing a course here hides all its bars, while
  // removing from the bar grid hides just the chosen bars.
  FKurssitCtrl->OnPoista = [this](TObject*) { PoistaValitut(FKurssitCtrl->ValitutOliot()); };
  FPalkitCtrl = new TOptimoiPalkitTiedotCtrl(this);
  FPalkitCtrl->SetParent(PnlPalkit);
  FPalkitCtrl->SetAlign(alClient);
  FPalkitCtrl->CreateMenus();
  FPalkitCtrl->CreatePalkkiSarakkeet();
  FPalkitCtrl->OnPoista = [this](TObject*) { PoistaValitut(FPalkitCtrl->ValitutOliot()); };

  FOhje = new TSpeechBubbleControl(this);
  FOhje->SetParent(PnlToiminto);
  FOhje->SetBubbleDirection(bdTop);
  FOhje->Font()->SetColor(clGray);
  FOhje->Font()->SetStyle(TFontStyles{fsItalic});
  FOhje->SetAutoWidth(true);
  FOhje->SetAutoHeight(true);
  FOhje->SetAnchors(TAnchors{akLeft, akBottom});
}

// The callbacks registered in FormShow capture this form, so the registration must end before the
// form does. The timer may already be gone, hence the null test.
TOptimizationForm::~TOptimizationForm() {
  // FormDestroy: no more model changes reach the window.
  if (FUpdateOlio)
    if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
  FUpdateOlio = nullptr;
}

// The period order is taken from the first school set and kept after that. Call this before
// showing the window, because Paivita fills the period choice from that order.
void TOptimizationForm::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  if (FKurssitCtrl) FKurssitCtrl->SetKoulu(Value);
  if (FPalkitCtrl) FPalkitCtrl->SetKoulu(Value);
  if (!FJJarj && Value) FJJarj = Value->OletusJaksoJarj();
}

// FormShow fills the window on the first showing only; showing it again keeps what the user has
// chosen.
void TOptimizationForm::DoShow() {
  if (!FShown) {
    FShown = true;
    FormShow();
  }
  TForm::DoShow();
}

// caFree makes closing the window also destroy it, which is why AvaaOptimointi has no delete. It
// is set after the base call, so a close handler cannot change it.
void TOptimizationForm::DoClose(TCloseAction& Action) {
  TForm::DoClose(Action);
  Action = caFree;
}

void TOptimizationForm::Resize() {
  TForm::Resize();
  FormResize();
}

void TOptimizationForm::FormShow() {
  SetCaption(OfTeksti(30749, "Optimoi kurssitarjotin ja valinnat"));
  BtnOptimoi->SetCaption(OfTeksti(30750, "Optimoi"));
  BtnSulje->SetCaption(OfTeksti(4, "Sulje"));
  TabAsetukset->SetCaption(OfTeksti(30751, "Optimoinnin asetukset"));
  GrpOptimoitavat->SetCaption(OfTeksti(30752, "Optimoitavat kurssit ja palkit"));
  FJaksoValinta->SetCaption(OfTeksti(30754, "Valitse optimoitava jakso"));
  FValinnatMode->SetCaption(OfTeksti(30755, "Opiskelijoiden valintojen optimointi"));
  FPositiot->SetCaption(OfTeksti(30756, "Moneenko kiertotuntipositioon optimoidaan?"));
  FOhje->SetText(OfTeksti(9685, "Voit poistaa luetteloista tiedot, joita et halua siirtää.") + QLatin1Char('\n') +
                 OfTeksti(9686, "Maalaa poistettavat tiedot ja paina Delete-näppäintä."));

  // The row data is a count followed by each text with its length in front. The length is that of
  // the encoded bytes, not of the characters. The count must match the rows in the loop, and their
  // order must match IndexToSelectionMode, which tells the modes apart by number.
  QByteArray rol = SmallIntToRaw(3);
  for (const auto& [nro, teksti] : {std::pair<int, const char*>{30746, "Siirrä kurssi- ja ryhmävalinnat optimointiin"},
                                    {30747, "Siirrä kurssi- ja ryhmävalinnat kurssivalintoina optimointiin"},
                                    {30748, "Siirrä vain ryhmävalinnat optimointiin, älä optimoi kurssivalintoja"}}) {
    const QByteArray t = StrToRaw(OfTeksti(nro, teksti));
    rol += SmallIntToRaw(static_cast<int32_t>(t.size())) + t;
  }
  FValinnatMode->SetRolString(rol, QString());
  FValinnatMode->SetData(QByteArray());

  // With rotating lessons in use, the first scheme's positions.
  if (FPositiot->Text().trimmed().isEmpty() && FKoulu && FKoulu->IsKiertoTuntiKaavioToimintoKaytossa() &&
      FKoulu->KiertoTuntiKaaviot() && FKoulu->KiertoTuntiKaaviot()->Count() > 0) {
    // A figure already in the field is left alone. An item of another type or a scheme without
    // positions counts as 0, and then the field stays blank.
    auto* kaavio = dynamic_cast<TKiertoTuntiKaavio*>(VakriOlio(FKoulu->KiertoTuntiKaaviot()->Items(0)));
    const int positioita = kaavio && kaavio->Positiot() ? kaavio->Positiot()->Count() : 0;
    if (positioita > 0) FPositiot->SetText(QString::number(positioita));
  }

  Paivita();

  if (TVakriUpdateTimer* t = VakriUpdateTimer(); t && !FUpdateOlio) {
    // Registered after the first fill, and at most once because of the FUpdateOlio test. The
    // destructor removes it.
    FUpdateOlio = t->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* S) { OptBeforeChange(S); };
    FUpdateOlio->OnAfterChange = [this](TObject* S) { OptAfterChange(S); };
  }
  // Centres over the window that was active before, or passes null when this form is already the
  // active one.
  CenterForm(this, Screen->ActiveForm() != this ? Screen->ActiveForm() : nullptr);
}

// Saves what must survive the change as plain numbers: the chosen period in FJaksoIdx, with 0 for
// none, and the index and type of each removed object. This has to happen while the objects can
// still be read.
void TOptimizationForm::OptBeforeChange(TObject*) {
  const int32_t valittu = FJaksoValinta->GetDataLink();
  FJaksoIdx = valittu > 0 ? static_cast<uint32_t>(valittu) : 0;
  // The lists hold references that the change may free: the grids are
  // emptied, and the removed objects are found again by index after it
  // (meanwhile their references are only compared, never read).
  FPalkitCtrl->SetNakyvaLista(nullptr);
  FKurssitCtrl->SetNakyvaLista(nullptr);
  // Init had been given the bar list by PaivitaListat, so the course grid has to let go of that as
  // well as of its visible list.
  FKurssitCtrl->Init(nullptr);
  FDeletedIdx.clear();
  for (int i = 0; i < FDeletedList->Count(); ++i)
    if (TVakriBaseClass* o = VakriOlio(FDeletedList->Items(i))) FDeletedIdx.emplace_back(o->Idx(), o->Tyyppi());
}

void TOptimizationForm::OptAfterChange(TObject*) {
  // The old references may point to freed objects, so the list is emptied before anything is
  // looked up. An object that the change deleted is not found and drops out of the removals.
  FDeletedList->Clear();
  if (FKoulu)
    for (const auto& [idx, tyyppi] : FDeletedIdx)
      if (TVakriBaseClass* o = FKoulu->FindOlio(idx, tyyppi)) FDeletedList->Add(VakriItem(o));
  FDeletedIdx.clear();
  Paivita();
}

void TOptimizationForm::Paivita() {
  TPikaHakuOsumat jaksot;
  if (FKoulu && FJJarj && FJJarj->Jaksot())
    for (int i = 0; i < FJJarj->Jaksot()->Count(); ++i)
      if (TVakriBaseClass* j = VakriOlio(FJJarj->Jaksot()->Items(i)))
        jaksot.push_back({static_cast<int32_t>(j->Idx()), j->Caption()});
  FJaksoValinta->OrigList = jaksot;
  // FJaksoIdx is non-zero only when OptBeforeChange has saved a period. If that period no longer
  // exists the choice is cleared; with 0 the user's current choice is left as it is.
  if (FJaksoIdx != 0) {
    const bool loytyi = std::any_of(jaksot.begin(), jaksot.end(), [this](const TPikaHakuOsuma& o) {
      return o.Numero == static_cast<int32_t>(FJaksoIdx);
    });
    FJaksoValinta->SetData(loytyi ? IntToVarRaw(static_cast<int32_t>(FJaksoIdx)) : QByteArray());
  }

  const int vasen = ScaleByDpi(6), leveys = ScaleByDpi(350), vali = ScaleByDpi(4);
  FPositiot->SetBounds(vasen, ScaleByDpi(6), leveys, FPositiot->Height());
  FValinnatMode->SetBounds(vasen, FPositiot->Top() + FPositiot->Height() + vali, leveys, FValinnatMode->Height());
  FJaksoValinta->SetBounds(vasen, FValinnatMode->Top() + FValinnatMode->Height() + vali, leveys,
                           FJaksoValinta->Height());
  FPositiot->SetTabOrder(0);
  FValinnatMode->SetTabOrder(1);
  FJaksoValinta->SetTabOrder(2);
  // Before scaling, the note starts at 8 + 90 + 25 = 123, just right of the close button.
  FOhje->SetLeft(BtnSulje->Left() + BtnSulje->Width() + ScaleByDpi(25));
  FOhje->SetTop(0);

  PaivitaListat();
  // Cleared only after the lists are refilled, so that a later refresh does not bring back an old
  // period.
  FJaksoIdx = 0;
}

// Never returns null: without a school or a chosen period the list is empty, so callers can use
// the result directly. The caller owns the list, not the bars.
std::unique_ptr<TSafeTList> TOptimizationForm::OptimoitavatPalkit() const {
  auto tulos = std::make_unique<TSafeTList>();
  if (!FKoulu) return tulos;
  const int32_t nro = FJaksoValinta->GetDataLink();
  TVakriBaseClass* jakso = nro > 0 ? FKoulu->FindOlio(static_cast<uint32_t>(nro), vakrityyppi::Jakso) : nullptr;
  if (!jakso) return tulos;
  TSafeTList jaksot;
  jaksot.Add(VakriItem(jakso));
  TSafeTList loydetyt;
  FKoulu->GetRyhmiteltavat(nullptr, &jaksot, &loydetyt, false, false, false, false, false, TRyhmaHakuParams(), 0);
  // Bars without a group or course are treated as removed too. PaivitaListat depends on this, as
  // it reads the course of each returned bar without a check.
  auto poistettu = [this](TPalkki* p) {
    TRyhma* r = p->Ryhma();
    if (!r || !r->Kurssi()) return true;
    return OfSisaltaa(FDeletedList.get(), p) || OfSisaltaa(FDeletedList.get(), r->Kurssi());
  };
  for (int i = 0; i < loydetyt.Count(); ++i) {
    auto* palkki = dynamic_cast<TPalkki*>(VakriOlio(loydetyt.Items(i)));
    if (!TVakriOptimizationUtils::IsValidPalkki(palkki)) continue;
    // A valid bar brings in its whole chain, starting from the first bar. The removal test is made
    // bar by bar, so one bar can be left out while the rest of its chain stays. The builder checks
    // validity again for each bar.
    for (TPalkki* p = palkki->FirstPalkki(); p; p = p->KetjuNext)
      if (!poistettu(p)) tulos->Add(VakriItem(p));
  }
  return tulos;
}

// The course list is derived from the remaining bars, so a course disappears once its last bar is
// removed. Courses are listed once each, by index. The buttons come last because they depend on
// the bar grid's new list.
void TOptimizationForm::PaivitaListat() {
  const std::unique_ptr<TSafeTList> palkit = OptimoitavatPalkit();
  std::vector<TVakriBaseClass*> kurssit;
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(VakriOlio(palkit->Items(i)));
    TVakriBaseClass* k = p->Ryhma()->Kurssi();
    if (std::find(kurssit.begin(), kurssit.end(), k) == kurssit.end()) kurssit.push_back(k);
  }
  std::sort(kurssit.begin(), kurssit.end(),
            [](const TVakriBaseClass* a, const TVakriBaseClass* b) { return a->Idx() < b->Idx(); });
  TSafeTList kurssiLista;
  for (TVakriBaseClass* k : kurssit) kurssiLista.Add(VakriItem(k));
  FPalkitCtrl->SetNakyvaLista(palkit.get());
  FKurssitCtrl->SetNakyvaLista(&kurssiLista);
  FPalkitCtrl->AutoSizeSarakeLeveys(2);
  FKurssitCtrl->AutoSizeSarakeLeveys(2);
  FKurssitCtrl->Init(palkit.get());
  FPalkitCtrl->Invalidate();
  FOhje->Invalidate();
  PaivitaNapit();
}

void TOptimizationForm::PaivitaNapit() {
  const bool positiot = !FPositiot->Text().trimmed().isEmpty();
  const bool moodi = FValinnatMode->GetDataLink() > 0;
  // The visible list can be null, as OptBeforeChange sets it so during a model change.
  const bool palkkeja = FPalkitCtrl->NakyvaLista() && FPalkitCtrl->NakyvaLista()->Count() > 0;
  BtnOptimoi->SetEnabled(positiot && moodi && palkkeja);
  BtnNollaa->SetVisible(FDeletedList->Count() > 0);
}

// Leaves things out of the problem without deleting them from the school. Objects already in the
// list are not added twice, and a null selection changes nothing.
void TOptimizationForm::PoistaValitut(TSafeTList* Valitut) {
  if (!Valitut) return;
  for (int i = 0; i < Valitut->Count(); ++i) {
    void* o = Valitut->Items(i);
    if (FDeletedList->IndexOf(o) < 0) FDeletedList->Add(o);
  }
  PaivitaListat();
}

// With the removals forgotten, the search returns the hidden bars again, and PaivitaNapit hides
// this button because the list is empty.
void TOptimizationForm::BtnNollaaClick(TObject*) {
  FDeletedList->Clear();
  PaivitaListat();
}

void TOptimizationForm::BtnSuljeClick(TObject*) { Close(); }

// A resize can arrive while the constructor is still running, before the grids exist, so both are
// tested.
void TOptimizationForm::FormResize() {
  if (FKurssitCtrl) FKurssitCtrl->AutoSizeSarakeLeveys(2);
  if (FPalkitCtrl) FPalkitCtrl->AutoSizeSarakeLeveys(2);
}

void TOptimizationForm::BtnOptimoiClick(TObject*) {
  // This value remains when Build yields no document. Like 255, which stands for no client or a
  // failed call, it reaches the last branch of NaytaOptimointiStatus; the code in the message
  // tells the two apart.
  int status = 254;
  {
    TVakriHiljaa hiljaa;
    // The bars are searched afresh with the same filter as the grids, so the removals apply here
    // too. The inner block releases the list and the builder before the message opens.
    const std::unique_ptr<TSafeTList> palkit = OptimoitavatPalkit();
    TVakriOptimizeTraySettings asetukset;
    bool ok = false;
    const int positiot = FPositiot->Text().trimmed().toInt(&ok);
    // Text that does not convert to an integer gives 0.
    asetukset.UnitCount = ok ? positiot : 0;
    asetukset.SelectionMode = TVakriOptimizationUtils::IndexToSelectionMode(FValinnatMode->GetDataLink());
    TVakriOptimizeTrayBuilder builder(FKoulu, palkit.get(), asetukset);
    if (builder.Build() && builder.GetProblemJson()) {
      // A lost connection is the service's "no connection", not an error box of its own.
      try {
        TVakriKoulutManagerClient* talk = VakriTalk();
        status = talk ? talk->StartOptimizationProblem(FKoulu->KouluId(), *builder.GetProblemJson()) : 255;
      } catch (const std::exception& e) {
        TLog::Error(QStringLiteral("TOptimizationForm.BtnOptimoiClick"), e);
        status = 255;
      }
    }
  }
  NaytaOptimointiStatus(static_cast<uint8_t>(status), this);
}

// ---------------------------------------------------------------------------

int NaytaOptimointiStatus(uint8_t Status, TCustomForm* Omistaja) {
  // The tests run upwards: 0 and 1 are a successful send, 2 to 251 an unexpected error, 252 a
  // service not in use, 253 an identical problem already running, and 254 and 255 no connection.
  // Status 17, for example, shows the unexpected error with "(code: 17)". The chosen icon number
  // is also the return value.
  QString viesti;
  int ikoni = 32513;
  const QString koodi = QStringLiteral(" (code: %1)").arg(Status);
  if (Status <= 1) {
    viesti = OfTeksti(30759, "Tiedot lähetetty optimoitaviksi.") + TyhjaRivi +
             OfTeksti(30760,
                      "Voit jatkaa Vakrin käyttöä normaalisti optimoinnin aikana. Älä kuitenkaan kirjaudu ulos "
                      "Vakrista ennnenkuin optimointi valmistuu.") +
             QLatin1Char(' ') +
             OfTeksti(30761,
                      "Optimoinnin tulokset aukeavat optimoinnin yhteenveto -näkymään, jossa voit päättää otetaanko "
                      "optimoinnin tulokset käyttöön vai hylätäänkö ne.");
    ikoni = 32516;
  } else if (Status <= 251) {
    viesti = OfTeksti(8127, "Odottamaton virhe") + koodi + TyhjaRivi + OfTeksti(30769, "Yritä myöhemmin uudestaan.");
  } else if (Status == 252) {
    viesti = OfTeksti(2332, "Toiminto ei ole käytössä") + TyhjaRivi +
             OfTeksti(30773, "Toimintoa ei voi käyttää, koska optimointipalvelua ei ole otettu käyttöön.");
    ikoni = 32516;
  } else if (Status == 253) {
    viesti = OfTeksti(30764, "Identtinen optimointiongelma on tällä hetkellä optimoitavana.") + TyhjaRivi +
             OfTeksti(30762, "Tietoja ei lähetetty optimoitavaksi.");
    ikoni = 32515;
  } else {
    viesti = OfTeksti(30765, "Ei yhteyttä optimointipalveluun.") + koodi + TyhjaRivi +
             OfTeksti(30763, "Yritä myöhemmin uudestaan.");
  }
  ShowOptionMessage(viesti, OfTeksti(30749, "Optimoi kurssitarjotin ja valinnat"), nullptr, 0, false, ikoni, Omistaja);
  return ikoni;
}

void AvaaOptimointi(TVakriKoulu* Koulu, TCustomForm* Kutsuja) {
  if (!Koulu) return;
  // The application owns the form until closing frees it, so f must not be used after ShowModal.
  // The school is set first because the first showing fills the lists from it.
  auto* f = new TOptimizationForm(Application);
  f->SetKoulu(Koulu);
  (void)Kutsuja;
  f->ShowModal();
}


