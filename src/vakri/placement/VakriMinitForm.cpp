/*
 * Runs the strip window that shows small timetables in up to five grids, one for each kind of
 * resource. Menu checks decide which grids exist, and one of two sets of lists decides what they
 * hold: the user's own choice, or the resources of a target bar while one is set. Changes flow
 * through AsetaNakyvat, which rebuilds grids if needed, to PaivitaRuutu, which fills them, and on
 * to AsetteleMinit, which places and paints them. Around a model change the objects are kept as
 * indexes and looked up again. Clicks open the zoom view or a timetabling window.
 */
#include "vakri/placement/VakriMinitForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/kysyrivi.h"
#include "platform/Interaction.h"
#include "platform/SystemMetrics.h"
#include "platform/Timers.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/placement/VakriMiniZoom.h"
#include "vakri/placement/VakriMinitOptions.h"
#include "vakri/placement/VakriSijoitteluCtrlVariantit.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriPiirto.h"

namespace {

// The position in this table is the kind number 0..4, and the menu items, grids, lists and title
// texts use the same order. Type 5, for example, is kind 3, the HenkilotMenu item. Reordering one
// of them means reordering all.
constexpr int32_t LajiTyypit[MiniLajeja] = {11, 2, 3, 5, 4};
// Positions of the kinds in the 7-character settings block.
constexpr int LajiPaikat[MiniLajeja] = {1, 2, 3, 7, 4};

// The last closed window's bounds, for the next one while the program runs.
int MuistiVasen = 0, MuistiYla = 0, MuistiLeveys = 0, MuistiKorkeus = 0;

// Paikka counts from 1. A position past the end of the block reads as off, so a short block is
// accepted: in "10" position 1 is on, 2 is off and 3 is off.
bool Paalla(const QByteArray& Lohko, int Paikka) { return Paikka <= Lohko.size() && Lohko[Paikka - 1] == '1'; }

}  // namespace

// Returns -1 for a type that has no grid here; callers test for that before they use the result as
// an index.
int MiniLajiTyypista(int32_t Tyyppi) {
  for (int i = 0; i < MiniLajeja; ++i)
    if (LajiTyypit[i] == Tyyppi) return i;
  return -1;
}

int32_t MiniLajinTyyppi(int Laji) { return Laji >= 0 && Laji < MiniLajeja ? LajiTyypit[Laji] : 0; }

// ===========================================================================
// TNaytaMinit
// ===========================================================================

TNaytaMinit::TNaytaMinit() {
  // All five lists exist from the start, so the other methods use them without a null test.
  for (int i = 0; i < MiniLajeja; ++i) Paikka(i) = std::make_unique<TSafeTList>();
}

TNaytaMinit::~TNaytaMinit() = default;

// Every number outside 0..3 ends in the last list, so the range check is left to Lista.
std::unique_ptr<TSafeTList>& TNaytaMinit::Paikka(int Laji) {
  switch (Laji) {
    case 0: return FNaytaLk;
    case 1: return FNaytaOpt;
    case 2: return FNaytaHne;
    case 3: return FNaytaHlo;
    default: return FNaytaMuu;
  }
}

const std::unique_ptr<TSafeTList>& TNaytaMinit::Paikka(int Laji) const {
  return const_cast<TNaytaMinit*>(this)->Paikka(Laji);
}

TSafeTList* TNaytaMinit::Lista(int Laji) const {
  return Laji >= 0 && Laji < MiniLajeja ? Paikka(Laji).get() : nullptr;
}

void TNaytaMinit::Clear() {
  for (int i = 0; i < MiniLajeja; ++i) Paikka(i)->Clear();
}

// True as soon as one list holds something. Empty lists mean no restriction: PaivitaRuutu then
// shows everything of the kind.
bool TNaytaMinit::RajattuNakyma() const {
  for (int i = 0; i < MiniLajeja; ++i)
    if (Paikka(i)->Count() > 0) return true;
  return false;
}

// The lists hold pointers to model objects. They are turned into index buffers before the model
// changes, and HandleAfterChange builds new lists from those buffers, so the two calls belong in
// pairs.
void TNaytaMinit::HandleBeforeChange() {
  for (int i = 0; i < MiniLajeja; ++i) FIdxStringArray[static_cast<size_t>(i)] = OlioListaIdxBuf(Paikka(i).get());
}

void TNaytaMinit::HandleAfterChange() {
  for (int i = 0; i < MiniLajeja; ++i) {
    QByteArray& idx = FIdxStringArray[static_cast<size_t>(i)];
    // The found list becomes the property of the slot and the old one is freed. Without a school
    // an empty list is put in, so the slot stays usable.
    Paikka(i).reset(FKoulu ? FKoulu->FindOliot(idx, 0) : new TSafeTList());
    idx.clear();
  }
}

// Joins the five lists in kind order into one index buffer. An object that stands in several lists
// is written once, at its first place.
QByteArray TNaytaMinit::NaytettavatBuffer() const {
  TSafeTList kaikki;
  for (int laji = 0; laji < MiniLajeja; ++laji) {
    const TSafeTList* l = Paikka(laji).get();
    for (int i = 0; i < l->Count(); ++i)
      if (kaikki.IndexOf(l->Items(i)) < 0) kaikki.Add(l->Items(i));
  }
  return OlioListaIdxBuf(&kaikki);
}

// ===========================================================================
// TMiniForm: construction
// ===========================================================================

TMiniForm::TMiniForm(TComponent* AOwner)
    : TVakriPaaForm(AOwner), FNaytattavat1(std::make_unique<TNaytaMinit>()), FNaytattavat2(std::make_unique<TNaytaMinit>()) {
  SetBorderStyle(bsSizeToolWin);
  SetFormStyle(fsStayOnTop);
  SetColor(clBtnFace);
  FPopMenu = new TPopupMenu(this);
  // Items are appended in call order, so the order of the calls below is the order of the menu.
  const auto uusi = [this](const QString& Caption, TNotifyEvent Click, bool Tarkistus = false) {
    auto* m = new TMenuItem(FPopMenu);
    m->SetCaption(Caption);
    m->OnClick = std::move(Click);
    (void)Tarkistus;
    FPopMenu->Items()->Add(m);
    return m;
  };
  const auto kategoria = [this](TObject* S) { PopupKategoriaClick(S); };
  LuokatMenu = uusi(LocText(15, QStringLiteral("Luokat")), kategoria);
  OpettajatMenu = uusi(LocText(6, QStringLiteral("Opettajat")), kategoria);
  HuoneetMenu = uusi(LocText(19, QStringLiteral("Opetustilat")), kategoria);
  HenkilotMenu = uusi(LocText(41, QStringLiteral("Henkilökunta")), kategoria);
  MuutMenu = uusi(LocText(40, QStringLiteral("Muut resurssit")), kategoria);
  const TMenuItem* lajit[MiniLajeja] = {LuokatMenu, OpettajatMenu, HuoneetMenu, HenkilotMenu, MuutMenu};
  // Gives the kinds Ctrl+F1 to Ctrl+F5 in table order; HuoneetMenu, kind 2, gets Ctrl+F3.
  for (int i = 0; i < MiniLajeja; ++i) const_cast<TMenuItem*>(lajit[i])->SetShortCut(ShortCut(VK_F1 + i, {ssCtrl}));
  uusi(QStringLiteral("-"), nullptr);
  NaytaEiTyhjat = uusi(LocText(3611, QStringLiteral("Älä näytä tyhjiä")), kategoria);
  ValitseNakyvat =
      uusi(LocText(3610, QStringLiteral("Valitse näkyvät...")), [this](TObject* S) { ValitseNakyvatClick(S); });
  NaytaKaikki = uusi(LocText(3607, QStringLiteral("Näytä kaikki")), [this](TObject* S) { NaytaKaikkiClick(S); });
  uusi(QStringLiteral("-"), nullptr);
  TallennaNakyma = uusi(LocText(3594, QStringLiteral("Tallenna näkymä")) + QStringLiteral("..."),
                        [this](TObject* S) { TallennaNakymaClick(S); });
  // Has no handler of its own: PaivitaNakymaMenu fills it with one subitem for each saved view.
  ValitseNakyma = uusi(LocText(3593, QStringLiteral("Valitse näkymä")), nullptr);
  PoistaNakyma = uusi(LocText(3592, QStringLiteral("Poista valittu näkymä")), [this](TObject* S) { PoistaNakymaClick(S); });
  uusi(QStringLiteral("-"), nullptr);
  mnuIsTopForm = uusi(LocText(3606, QStringLiteral("Pidä ikkuna päällimmäisenä")), [this](TObject* S) { mnuIsTopFormClick(S); });
  uusi(QStringLiteral("-"), nullptr);
  Zoomaa = uusi(LocText(3609, QStringLiteral("Suurenna")), [this](TObject* S) { ZoomaaClick(S); });
  Piilota = uusi(LocText(3352, QStringLiteral("Piilota")), [this](TObject* S) { PiilotaClick(S); });
  uusi(QStringLiteral("-"), nullptr);
  AvaaSijoittelu = uusi(LocText(3608, QStringLiteral("Avaa sijoittelu")), [this](TObject* S) { AvaaSijoitteluClick(S); });
  AvaaSijoitteluUusi = uusi(LocText(7469, QStringLiteral("Avaa sijoittelu uuteen ikkunaan")),
                            [this](TObject* S) { AvaaSijoitteluUusiClick(S); });
  Piilota->SetShortCut(18);
  AvaaSijoittelu->SetShortCut(160);
  AvaaSijoitteluUusi->SetShortCut(162);
  // Defaults for a school without stored menu settings; LataaMenuAsetukset overwrites them in Init
  // when there is a block to read.
  LuokatMenu->SetChecked(true);
  OpettajatMenu->SetChecked(true);
  HuoneetMenu->SetChecked(true);
  mnuIsTopForm->SetChecked(true);
  FPopMenu->OnPopup = [this](TObject* S) { PopMenuPopup(S); };
  SetPopupMenu(FPopMenu);
  // Subscribes to model changes with this window as the key; the destructor unsubscribes with the
  // same key.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    FUpdateOlio = t->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* S) { MiniBeforeChange(S); };
    FUpdateOlio->OnAfterChange = [this](TObject* S) { MiniAfterChange(S); };
  }
  TyhjaaNakyma();
  // Sizing and moving restart this timer, and the layout is done once it has run out 300 ms after
  // the last event.
  FKokoAjastin = new TTimer(this);
  FKokoAjastin->SetEnabled(false);
  FKokoAjastin->SetInterval(300);
  FKokoAjastin->SetOnTimer([this](TObject*) { KokoMuutosLoppui(); });
  OnShow = [this](TObject*) {
    for (TSijForm* s : FindSijoitteluIkkunat()) s->ChangeMiniRuutuState(false);
    // All four remembered numbers are 0 until a window has been closed, or after
    // UnohdaMiniIkkunanPaikka; the window then keeps the bounds it already has.
    if (MuistiLeveys > 0 || MuistiKorkeus > 0) SetBounds(MuistiVasen, MuistiYla, MuistiLeveys, MuistiKorkeus);
  };
  OnClose = [this](TObject*, TCloseAction& Action) {
    MuistiVasen = Left();
    MuistiYla = Top();
    MuistiLeveys = Width();
    MuistiKorkeus = Height();
    // The zoom and options windows go before this one, since both hold a pointer back to it.
    ReleaseSubForms();
    Action = caFree;
    for (TSijForm* s : FindSijoitteluIkkunat()) s->ChangeMiniRuutuState(true);
  };
}

TMiniForm::~TMiniForm() {
  // Needed also when the window is destroyed without OnClose; after OnClose the pointers are
  // already null and this does nothing.
  ReleaseSubForms();
  FActiveForm = nullptr;
  VapautaMinit();
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
}

QString TMiniForm::IkkunanNimi() const { return QString(); }

void TMiniForm::SetKoulu(TVakriKoulu* Value) {
  TVakriPaaForm::SetKoulu(Value);
  // Both sets need the school, because HandleAfterChange looks their objects up through it.
  FNaytattavat1->SetKoulu(Value);
  FNaytattavat2->SetKoulu(Value);
}

void TMiniForm::PaivitaOptions() {
  // A hidden options window is left alone; it is marked for a new fetch only while it is visible.
  if (FOptionsForm && FOptionsForm->Visible()) FOptionsForm->SetHaeUudelleen(true);
}

void TMiniForm::SuljeOptions() {
  // The member is cleared before the delete, so code that runs during the destruction sees no
  // window. SuljeZoom does the same.
  TMinitOptions* d = FOptionsForm;
  FOptionsForm = nullptr;
  delete d;
}

void TMiniForm::SuljeZoom() {
  TMiniZoom* z = FZoomForm;
  FZoomForm = nullptr;
  // With the view gone no timetable counts as open, so the next click opens one instead of
  // closing.
  FOpenIdx = 0;
  delete z;
}

void TMiniForm::ReleaseSubForms() {
  SuljeOptions();
  SuljeZoom();
}

void TMiniForm::ValitseNakyvatClick(TObject* Sender) {
  (void)Sender;
  if (!FOptionsForm) {
    // Made once with this window as its owner; closing only hides it.
    auto* d = new TMinitOptions(this);
    d->SetFormStyle(fsStayOnTop);
    d->SetTag(VakriIkkunaTag);
    d->SetKoulu(FKoulu);
    d->Init();
    d->SetFormi(this);
    // Put above the strip with the right edges in line. If there is no room the top stays at 0:
    // with the strip at 100 and a height of 300, -200 becomes 0.
    d->SetTop(std::max(0, Top() - d->Height()));
    d->SetLeft(Left() + Width() - d->Width());
    FOptionsForm = d;
  }
  FOptionsForm->SetJakso(FJakso);
  FOptionsForm->Show();
}

void TMiniForm::Init() {
  // Holds back AsetteleMinit while the parts are built, so the layout inside PaivitaRuutu is
  // skipped and done once at the end. The settings are read before LuoMinit, because the menu
  // checks decide which grids it makes, and the title texts are ready before PaivitaRuutu joins
  // them.
  FResizeKesken = true;
  LataaMenuAsetukset();
  FInitDone = true;
  LuoMinit();
  const QString sanat[MiniLajeja] = {LocText(3605, QStringLiteral("luokat")), LocText(3604, QStringLiteral("opettajat")),
                                     LocText(3603, QStringLiteral("huoneet")),
                                     LocText(9964, QStringLiteral("henkilökunta")),
                                     LocText(3602, QStringLiteral("muut resurssit"))};
  // Each word carries its separator in front; PaivitaRuutu joins the visible ones and cuts off the
  // first two characters. The extra last slot holds the lead-in text.
  for (int i = 0; i < MiniLajeja; ++i) FVisibleTexts[static_cast<size_t>(i)] = QStringLiteral(", ") + sanat[i];
  FVisibleTexts[MiniLajeja] = LocText(3601, QStringLiteral("Näkyvillä:")) + QLatin1Char(' ');
  FSelfCaption = QLatin1Char(' ') +
                 LocText(3612, QStringLiteral("Pienoistyöjärjestykset - Toiminnot löytyvät ponnahdusvalikosta"));
  PaivitaNakymaMenu();
  PaivitaRuutu(-1);
  FResizeKesken = false;
  AsetteleMinit(-1);
}

void TMiniForm::VaihdaJakso(TJakso* UusiJakso) {
  if (UusiJakso == FJakso) return;
  // Stored before the school is told, so a call that comes back with the same period ends at the
  // test above. With a null period PaivitaRuutu renews only the title.
  FJakso = UusiJakso;
  PaivitaRuutu(-1);
  if (FKoulu) FKoulu->SetCurrentJakso(UusiJakso);
  FJaksoIdx = OlioIdx(UusiJakso);
  FPalkkiIdx = 0;
}

TSijGrid* TMiniForm::Grid() const { return FGrid ? FGrid : (FKoulu ? FKoulu->DefaultGrid() : nullptr); }

void TMiniForm::SetGrid(TSijGrid* Value) {
  if (Value == FGrid) return;
  FGrid = Value;
  for (TMiniSijCtrl* m : FMiniCtrls)
    if (m) m->SetGrid(Grid());
  // The zoom view gets Value itself and does its own fallback to the default grid, while the small
  // grids get the resolved one.
  if (FZoomForm) FZoomForm->SetGrid(Value);
  PaivitaRuutu(-1);
}

void TMiniForm::SetNaytaTuntikaavio(bool Value) {
  // Kept in the member as well, because grids made later by LuoMinit and a zoom view opened later
  // take the setting from there.
  FNaytaTuntikaavio = Value;
  for (TMiniSijCtrl* m : FMiniCtrls)
    if (m) m->SetNaytaTuntikaavio(Value);
  if (FZoomForm && FZoomForm->Zoomattava()) FZoomForm->Zoomattava()->SetNaytaTuntikaavio(Value);
}

void TMiniForm::SetPiilotaMuutKoulut(bool Value) {
  FPiilotaMuutKoulut = Value;
  for (TMiniSijCtrl* m : FMiniCtrls)
    if (m) m->PiilotaMuutKoulut = Value;
  if (FZoomForm && FZoomForm->Zoomattava()) FZoomForm->Zoomattava()->PiilotaMuutKoulut = Value;
}

// A virtual placement with a link is replaced by the bar it links to, one step and no further.
// FPaalPalkki itself stays as given and is still the one marked as selected.
TPalkki* TMiniForm::PaalPalkkiKohde() const {
  if (FPaalPalkki && FPaalPalkki->IsVirtSijoitus() && FPaalPalkki->VirtualLink) return FPaalPalkki->VirtualLink;
  return FPaalPalkki;
}

// Switches the window between the two sets of lists. With a bar, the second set is filled with the
// bar's resources, limited to the kinds whose menu item is checked; with null it stays empty and
// Naytettavat returns the user's own set again. May be called before Init: nothing is drawn until
// the grids have been made.
void TMiniForm::SetPaalPalkki(TPalkki* Palkki) {
  FInitDone = true;
  FPaalPalkki = Palkki;
  FNaytattavat2->Clear();
  if (TPalkki* kohde = PaalPalkkiKohde()) {
    std::unique_ptr<TSafeTList> r = kohde->PalkinMiniResurssit();
    for (int i = 0; r && i < r->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(r->Items(i));
      const int laji = MiniLajiTyypista(o->Tyyppi());
      if (laji >= 0 && NaytaMenu(laji)->Checked()) FNaytattavat2->Lista(laji)->Add(VakriItem(o));
    }
  }
  if (FMinitLuotu) AsetaNakyvat(-1);
}

TNaytaMinit* TMiniForm::Naytettavat() const { return FPaalPalkki ? FNaytattavat2.get() : FNaytattavat1.get(); }
TSafeTList* TMiniForm::NaytaLk() const { return Naytettavat()->NaytaLk(); }
TSafeTList* TMiniForm::NaytaOpt() const { return Naytettavat()->NaytaOpt(); }
TSafeTList* TMiniForm::NaytaHne() const { return Naytettavat()->NaytaHne(); }
TSafeTList* TMiniForm::NaytaHlo() const { return Naytettavat()->NaytaHlo(); }
TSafeTList* TMiniForm::NaytaMuu() const { return Naytettavat()->NaytaMuu(); }

// Returns null outside 0..4; MiniVisible relies on that to answer false for such an index.
TMenuItem* TMiniForm::NaytaMenu(int Index) const {
  switch (Index) {
    case 0: return LuokatMenu;
    case 1: return OpettajatMenu;
    case 2: return HuoneetMenu;
    case 3: return HenkilotMenu;
    case 4: return MuutMenu;
    default: return nullptr;
  }
}

TSafeTList* TMiniForm::NaytaLista(int Index) const { return Naytettavat()->Lista(Index); }

TMiniSijCtrl* TMiniForm::MiniCtrl(int Index) const {
  return Index >= 0 && Index < MiniLajeja ? FMiniCtrls[static_cast<size_t>(Index)] : nullptr;
}

bool TMiniForm::MiniVisible(int Index) const {
  TMenuItem* m = NaytaMenu(Index);
  if (!m) return false;
  if (m->Checked()) return true;
  // While a target bar is set, a kind with resources in its list is shown even if its menu item is
  // off.
  return FPaalPalkki && NaytaLista(Index)->Count() > 0;
}

// ===========================================================================
// Kind grids, refresh and layout
// ===========================================================================

void TMiniForm::LuoMinit() {
  // Expects that no grids exist, since the loop overwrites the pointers: callers that may have
  // grids run VapautaMinit first. The grids come out empty, and PaivitaRuutu must fill them
  // afterwards.
  FLkm = 0;
  FMinitLuotu = true;
  for (int i = 0; i < MiniLajeja; ++i) {
    FMiniCtrls[static_cast<size_t>(i)] = nullptr;
    if (!MiniVisible(i)) continue;
    // No owner is given, so VapautaMinit has to delete the grid.
    auto* m = new TMiniSijCtrl(nullptr);
    m->SetKoulu(FKoulu);
    m->SetParent(this);
    m->SetLeft(ScaleByDpi(2));
    m->NaytaMahdollisuudet = false;
    m->NaytaTayttoaste = false;
    m->NaytaLyhytNimiFormat = true;
    m->NaytaVainOma = true;
    m->SetNaytaTuntikaavio(FNaytaTuntikaavio);
    m->PiilotaMuutKoulut = FPiilotaMuutKoulut;
    m->SetGrid(Grid());
    m->SetJakso(FJakso);
    m->SetPopupMenu(FPopMenu);
    m->OnClick = [this](TObject* S) { MiniClick(S); };
    FMiniCtrls[static_cast<size_t>(i)] = m;
    ++FLkm;
  }
}

void TMiniForm::VapautaMinit() {
  // Goes through the array by reference so that each slot becomes null; MiniCtrl and the loops
  // take null for a kind without a grid.
  for (TMiniSijCtrl*& m : FMiniCtrls) {
    delete m;
    m = nullptr;
  }
  FLkm = 0;
}

void TMiniForm::AsetaNakyvat(int VainMini) {
  // Compares the wanted grids with the existing ones. One difference is enough to rebuild them
  // all, for example kind 2 switched off while its grid still exists. New grids are empty, so the
  // refresh is then widened from one kind to all.
  for (int i = 0; i < MiniLajeja; ++i)
    if (MiniVisible(i) != (MiniCtrl(i) != nullptr)) {
      VapautaMinit();
      LuoMinit();
      VainMini = -1;
      break;
    }
  PaivitaRuutu(VainMini);
}

// Tells whether the object has at least one placement in the current period, here or in another
// school. Without a period, its days, a search engine or a school the answer is false, so hiding
// the empty ones then hides everything. The searches made are added to Haut and the caller must
// free them.
bool TMiniForm::OnSijoituksia(TVakriBaseClass* O, std::vector<TVakriHaku*>& Haut) {
  TVakriHakija* h = VakriHakija();
  if (!FJakso || FJakso->Paivat().empty() || !h || !FKoulu) return false;
  const auto tuloksia = [&](TVakriKoulu* Koulu, const QByteArray& Kohteet) {
    TSijoituksetHaku* q =
        h->AddSijoituksetHaku(this, Koulu, Kohteet, 1, FJakso->Paivat(), OlioIdx(FJakso), false, false, true);
    if (!q) return false;
    // Recorded before the result is looked at, so a search that found nothing is freed as well.
    Haut.push_back(q);
    return q->Tulokset() && q->Tulokset()->Count() > 0;
  };
  if (tuloksia(FKoulu, OlioIdxBuf(O))) return true;
  // The same resource may be busy in another school only.
  TToistenKoulujenResurssit muut;
  if (TVakriKoulutManagerClient* talk = VakriTalk()) talk->FindResurssinKoulut(O, muut, TPvmArray());
  // Stops at the first school with a hit, so no further searches are started.
  for (const auto& m : muut)
    if (m && m->Koulu && m->Resurssit && tuloksia(m->Koulu, OlioListaIdxBuf(m->Resurssit.get()))) return true;
  return false;
}

void TMiniForm::PaivitaRuutu(int VainMini) {
  // Builds the title before the guard below, so it follows the period and view even when the grids
  // can't be filled. With kinds 0 and 2 visible the joined text is ", luokat, huoneet", and mid(2)
  // leaves "luokat, huoneet".
  QString lajit = FVisibleTexts[MiniLajeja];
  QString lista;
  for (int i = 0; i < MiniLajeja; ++i)
    if (MiniVisible(i)) lista += FVisibleTexts[static_cast<size_t>(i)];
  lajit += lista.mid(2);
  const QString nakyma =
      FValittuNakyma.isEmpty() ? QString() : LocText(3600, QStringLiteral("Näkymä:")) + QLatin1Char(' ') + FValittuNakyma;
  const QString vali = QStringLiteral("  |  ");
  SetCaption(FSelfCaption + vali + (FJakso ? FJakso->Caption() : QString()) + vali + lajit + vali + nakyma);
  // FInitDone is false between MiniBeforeChange and MiniAfterChange, so the grids are not filled
  // from pointers that the model change may have made stale.
  if (!FMinitLuotu || !FJakso || !FInitDone) return;
  TCursorScope kursori(crHourGlass);
  // Empty timetables are hidden only in the user's own choice; the resources of a target bar are
  // shown even without placements.
  const bool piilotaTyhjat = !FPaalPalkki && NaytaEiTyhjat->Checked();
  std::vector<TVakriHaku*> haut;
  for (int i = 0; i < MiniLajeja; ++i) {
    if (VainMini != -1 && VainMini != i) continue;
    TMiniSijCtrl* m = MiniCtrl(i);
    if (!m) continue;
    m->PiilotaMuutKoulut = FPiilotaMuutKoulut;
    TSafeTList* ehdokkaat = NaytaLista(i);
    // An empty list means everything of the kind, but with a target bar it really means nothing,
    // so the school's full list is taken only without one.
    if (ehdokkaat->Count() == 0 && !FPaalPalkki && FKoulu)
      ehdokkaat = KoulunTyyppiLista(FKoulu, static_cast<uint8_t>(LajiTyypit[i]));
    TSafeTList pidetyt;
    for (int k = 0; ehdokkaat && k < ehdokkaat->Count(); ++k) {
      TVakriBaseClass* o = VakriOlio(ehdokkaat->Items(k));
      if (!piilotaTyhjat || OnSijoituksia(o, haut)) pidetyt.Add(VakriItem(o));
    }
    m->Clear(&pidetyt);
    m->SetKohdePalkki(PaalPalkkiKohde());
    for (int k = 0; k < pidetyt.Count(); ++k) m->Add(VakriOlio(pidetyt.Items(k)));
    m->SetJakso(FJakso);
    if (FNaytaPaallekkaisyydet) m->SetPaallekkaisPalkki(FPaalPalkki);
    // Run after the objects, target bar and period are in place, since the grid's search is
    // renewed for what it holds now.
    m->UpdateHaku();
  }
  // The searches from OnSijoituksia are released together once all kinds have been filled.
  if (TVakriHakija* h = VakriHakija())
    for (TVakriHaku* q : haut) h->FreeHaku(this, q);
  PaivitaOptions();
  AsetteleMinit(VainMini);
}

void TMiniForm::AsetteleMinit(int VainMini) {
  // Does nothing during sizing or initialisation; whoever clears FResizeKesken calls this again.
  if (FResizeKesken || FLkm == 0) return;
  int a = 0;
  for (TMiniSijCtrl* m : FMiniCtrls)
    if (m && !m->Lukkarit().empty()) ++a;
  // All grids may be empty; at least 1 keeps the division below valid.
  a = std::max(a, 1);
  const int H = ClientHeight();
  // Shares the height among the grids that hold something, with a hundredth of it as the gap. For
  // height 600 and three grids the step is 200 and the gap 6: the tops are 1, 201 and 401, the
  // first two are 194 high, and the last takes the rest, 196 with an unscaled margin of 3. The
  // last one thus also absorbs the rounding of the division.
  const int askel = H / a, rako = H / 100;
  int top = 1, k = 0;
  const QByteArray valitut = OlioIdxBuf(FPaalPalkki);
  for (int i = 0; i < MiniLajeja; ++i) {
    TMiniSijCtrl* m = MiniCtrl(i);
    if (!m) continue;
    m->SetVisible(!m->Lukkarit().empty());
    if (!m->Visible()) continue;
    const int vanhaW = m->Width(), vanhaH = m->Height();
    ++k;
    const int h = k == a ? H - top - ScaleByDpi(3) : askel - rako;
    m->SetBounds(ScaleByDpi(2), top, ClientWidth(), h);
    top += askel;
    // A grid outside the requested kind is repainted too if its size changed, which happens when
    // another grid appears or becomes empty.
    const bool muuttui = vanhaW != m->Width() || vanhaH != m->Height();
    if (VainMini == -1 || VainMini == i || muuttui) {
      m->PaivitaRuutu(true);
      m->SetValitutOliot(valitut, true);
      m->Invalidate();
    }
  }
  // An open zoom view follows the strip to the new period and target bar.
  if (FZoomForm && FZoomForm->Visible()) {
    FZoomForm->SetJakso(FJakso);
    FZoomForm->SetPaalPalkki(FPaalPalkki);
    FZoomForm->PaivitaRuutu();
  }
}

void TMiniForm::Resize() {
  TVakriPaaForm::Resize();
  // Before initialisation and while hidden there is no dragging to wait out, so the layout is
  // tried at once instead of through the timer.
  if (!FInitDone || !Visible() || FLkm == 0) {
    AsetteleMinit(-1);
    return;
  }
  KokoMuutosAlkoi();
}

// A move ends as sizing does: after the quiet time the timetabling
// windows are moved clear of the strip.
void TMiniForm::Moved() {
  TVakriPaaForm::Moved();
  if (FInitDone && Visible()) KokoMuutosAlkoi();
}

void TMiniForm::KokoMuutosAlkoi() {
  FResizeKesken = true;
  for (TMiniSijCtrl* m : FMiniCtrls)
    if (m) m->SetResizeKesken(true);
  // Off and on again restarts the wait. With events at 0, 100 and 250 ms the layout comes at about
  // 550 ms, once.
  FKokoAjastin->SetEnabled(false);
  FKokoAjastin->SetEnabled(true);
}

void TMiniForm::KokoMuutosLoppui() {
  FKokoAjastin->SetEnabled(false);
  // Must be cleared before AsetteleMinit, which would otherwise return at once.
  FResizeKesken = false;
  for (TMiniSijCtrl* m : FMiniCtrls)
    if (m) m->SetResizeKesken(false);
  AsetteleMinit(-1);
  KeepWindowsAboveForm(this);
}

// ===========================================================================
// Popup menu and clicks
// ===========================================================================

void TMiniForm::PopMenuPopup(TObject* Sender) {
  (void)Sender;
  if (auto* m = dynamic_cast<TMiniSijCtrl*>(FPopMenu->PopupComponent())) {
    TSijLukkariData* l = m->MouseDownLukkari();
    // Remembers the timetable under the press for the menu commands; null when the press hit none.
    // If the menu was opened from something other than a grid, the earlier choice stays.
    FValittu = l ? l->Naytettava() : nullptr;
  }
  TVakriUser* u = VakriUser();
  const bool saaTallentaa = u && (u->SallittuChange() || u->Sallittu(21));
  NaytaKaikki->SetEnabled(!FPaalPalkki && FNaytattavat1->RajattuNakyma());
  PoistaNakyma->SetEnabled(!FValittuNakyma.isEmpty());
  PoistaNakyma->SetVisible(saaTallentaa);
  TallennaNakyma->SetVisible(saaTallentaa);
  // Saved views act on the user's own set, so they can't be picked while a target bar decides the
  // contents. The same holds for the kind items and the hiding of empty ones.
  ValitseNakyma->SetEnabled(ValitseNakyma->Count() > 0 && !FPaalPalkki);
  NaytaEiTyhjat->SetEnabled(!FPaalPalkki);
  ValitseNakyvat->SetEnabled(!(FOptionsForm && FOptionsForm->Visible()));
  Zoomaa->SetEnabled(FValittu != nullptr);
  AvaaSijoittelu->SetEnabled(FValittu != nullptr);
  AvaaSijoitteluUusi->SetEnabled(FValittu != nullptr);
  for (int i = 0; i < MiniLajeja; ++i) {
    TSafeTList* l = FKoulu ? KoulunTyyppiLista(FKoulu, static_cast<uint8_t>(LajiTyypit[i])) : nullptr;
    NaytaMenu(i)->SetEnabled(!FPaalPalkki && l && l->Count() > 0);
  }
  auto* painettu = dynamic_cast<TMiniSijCtrl*>(FPopMenu->PopupComponent());
  const bool alt = painettu && painettu->MouseDownShift().Contains(ssAlt);
  // Off when the press came with Alt; MiniClick handles Alt as a direct hide.
  Piilota->SetEnabled(FValittu != nullptr && !alt);
}

void TMiniForm::PopupKategoriaClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  // Shared by the five kind items and NaytaEiTyhjat. A kind changes which grids exist, so they are
  // rebuilt; NaytaEiTyhjat only changes what PaivitaRuutu lets through.
  item->SetChecked(!item->Checked());
  if (item != NaytaEiTyhjat) {
    VapautaMinit();
    LuoMinit();
    PaivitaOptions();
  }
  // While a saved view is chosen the checks belong to that view, and they are not written over the
  // general settings.
  if (FValittuNakyma.isEmpty()) TallennaMenuAsetukset();
  PaivitaRuutu(-1);
}

void TMiniForm::NaytaKaikkiClick(TObject* Sender) {
  (void)Sender;
  FNaytattavat1->Clear();
  // The chosen view had set the menu checks, so the general settings are loaded back and the grids
  // rebuilt to match. Without a view the checks are already the general ones and clearing the
  // lists is enough.
  if (!FValittuNakyma.isEmpty()) {
    TyhjaaNakyma();
    LataaMenuAsetukset();
    VapautaMinit();
    LuoMinit();
  }
  PaivitaOptions();
  PaivitaRuutu(-1);
}

void TMiniForm::mnuIsTopFormClick(TObject* Sender) {
  (void)Sender;
  mnuIsTopForm->SetChecked(!mnuIsTopForm->Checked());
  SetFormStyle(mnuIsTopForm->Checked() ? fsStayOnTop : fsNormal);
  TallennaMenuAsetukset();
}

void TMiniForm::PiilotaClick(TObject* Sender) {
  (void)Sender;
  // Also called from MiniClick, which sets the popup component first; without a grid there or a
  // chosen timetable nothing happens.
  if (!dynamic_cast<TMiniSijCtrl*>(FPopMenu->PopupComponent()) || !FValittu) return;
  const int laji = MiniLajiTyypista(FValittu->Tyyppi());
  if (laji < 0) return;
  TSafeTList* l = NaytaLista(laji);
  // An empty list stands for everything, so there would be nothing to remove from it. It is filled
  // with the whole kind first: of 30 objects, 29 then remain listed.
  if (l->Count() == 0 && FKoulu) l->CopyFrom(*KoulunTyyppiLista(FKoulu, static_cast<uint8_t>(LajiTyypit[laji])));
  const bool oli = l->Remove(VakriItem(FValittu)) >= 0;
  // When the last object goes, the kind is switched off, because an empty list with the item still
  // checked would bring back the whole kind. A disabled menu item keeps its check.
  if (NaytaMenu(laji)->Enabled()) NaytaMenu(laji)->SetChecked(l->Count() > 0);
  if (oli) AsetaNakyvat(laji);
}

void TMiniForm::MiniClick(TObject* Sender) {
  auto* m = dynamic_cast<TMiniSijCtrl*>(Sender);
  if (!m) return;
  TSijLukkariData* l = m->MouseDownLukkari();
  FValittu = l ? l->Naytettava() : nullptr;
  if (!FValittu) return;
  const TShiftState tila = m->MouseDownShift();
  // Alt hides, Shift opens in a timetabling window and Ctrl in a new one; with several keys down
  // the first in that order wins. The handlers read the popup component, so it is set here as if
  // the menu had been used.
  if (tila.Contains(ssAlt) || tila.Contains(ssShift) || tila.Contains(ssCtrl)) {
    FPopMenu->SetPopupComponent(m);
    if (tila.Contains(ssAlt))
      PiilotaClick(this);
    else if (tila.Contains(ssShift))
      AvaaSijoitteluClick(this);
    else
      AvaaSijoitteluUusiClick(this);
    return;
  }
  if (OlioIdx(FValittu) == FOpenIdx) {
    // A second click on the same timetable closes the view.
    if (FZoomForm) FZoomForm->Close();
    FOpenIdx = 0;
    return;
  }
  AvaaZoom(TMouse::Instance().CursorPos());
  FOpenIdx = OlioIdx(FValittu);
}

void TMiniForm::AvaaZoom(TPoint Piste) {
  // Made at the first use and kept for later clicks; SuljeZoom frees it.
  if (!FZoomForm) FZoomForm = new TMiniZoom(nullptr);
  TMiniZoom* z = FZoomForm;
  const int W = z->Width(), H = z->Height();
  const int Lm = Left(), Tm = Top(), Wm = Width(), Hm = Height();
  const TRect alue = Screen->MonitorFromWindow(this).WorkareaRect;
  const int R = alue.Right, B = alue.Bottom;
  // Aims at centring the view on the click, pushed back inside the work area. For width 350 and a
  // click at 500, x is first 675 and then 325; a click at 100 gives 275, which is not over 350, so
  // x becomes 1.
  int x = Piste.X + W / 2, y = Piste.Y;
  const bool ylla = Tm > H, alla = Tm + Hm + H < B;
  // Above or below the strip is preferred, and below wins if both fit. With the strip at 400, 300
  // high, a view height of 250 and the work area ending at 1080, y becomes 700. If neither fits,
  // the view goes to the right of the strip, then to the left, and last to the corner.
  if (ylla || alla) {
    if (ylla) y = Tm - H;
    if (alla) y = Tm + Hm;
    x = x > W ? x - W : 1;
    if (x + W > R) x = R - W;
  } else {
    if (Lm + Wm + W < R)
      x = Lm + Wm;
    else if (Lm > W)
      x = Lm - W;
    else
      x = 1, y = 1;
    if (y + H > B) y = B - H;
  }
  if (z->Visible()) {
    if (z->CanFocus()) z->SetFocus();
    // Slides to the new place, first vertically.
    int yy = z->Top(), xx = z->Left();
    while (yy != y) {
      // Moves a hundredth of the remaining distance, at least one pixel: 5 at first for 500
      // pixels. The step can't exceed what remains, so the loop lands exactly on y and ends.
      yy += (y > yy ? 1 : -1) * std::max(1, std::abs(y - yy) / 100);
      z->SetTop(yy);
    }
    while (xx != x) {
      xx += (x > xx ? 1 : -1) * std::max(1, std::abs(x - xx) / 100);
      z->SetLeft(xx);
    }
  }
  z->SetLeft(x);
  z->SetTop(y);
  z->SetTag(7);
  // School and period come before SetNakyva, which hands them to the view's grid. The target bar
  // is set after it, so the closing PaivitaRuutu is needed to show it.
  z->SetKoulu(FKoulu);
  z->SetJakso(FJakso);
  z->SetMiniFormi(this);
  z->SetNakyva(FValittu);
  if (z->Zoomattava()) {
    z->Zoomattava()->SetNaytaTuntikaavio(FNaytaTuntikaavio);
    z->Zoomattava()->PiilotaMuutKoulut = FPiilotaMuutKoulut;
  }
  z->SetPaalPalkki(FPaalPalkki);
  z->SetColor(Color());
  z->Show();
  z->PaivitaRuutu();
}

void TMiniForm::ZoomaaClick(TObject* Sender) {
  (void)Sender;
  auto* m = dynamic_cast<TMiniSijCtrl*>(FPopMenu->PopupComponent());
  if (!m || !FValittu) return;
  // Uses the place of the original press, because the cursor has since moved to the menu item.
  // Unlike MiniClick, this command does not close a view that is already open.
  AvaaZoom(m->ClientToScreen(TPoint(m->MouseDownX(), m->MouseDownY())));
  FOpenIdx = OlioIdx(FValittu);
}

void TMiniForm::AvaaSijoitteluClick(TObject* Sender) {
  (void)Sender;
  if (!dynamic_cast<TMiniSijCtrl*>(FPopMenu->PopupComponent()) || !FValittu) return;
  AvaaSijoittelussa(FJakso, FValittu, false);
}

void TMiniForm::AvaaSijoitteluUusiClick(TObject* Sender) {
  (void)Sender;
  if (!dynamic_cast<TMiniSijCtrl*>(FPopMenu->PopupComponent()) || !FValittu) return;
  AvaaSijoittelussa(FJakso, FValittu, true);
}

// Lists the open timetabling windows of this school with the last activated one first;
// AvaaSijoittelussa reuses the front one and OnShow and OnClose notify them all.
std::vector<TSijForm*> TMiniForm::FindSijoitteluIkkunat() const {
  std::vector<TSijForm*> v;
  TScreen* screen = TScreen::Current();
  for (int i = 0; screen && i < screen->FormCount(); ++i)
    if (auto* s = dynamic_cast<TSijForm*>(screen->Forms(i)); s && s->Koulu() == FKoulu) v.push_back(s);
  // Compared by address only: the window last activated may be gone.
  const auto aktiivinen = std::find_if(v.begin(), v.end(), [this](const TSijForm* s) {
    return static_cast<const void*>(static_cast<const TForm*>(s)) == static_cast<const void*>(FActiveForm);
  });
  // Brings the active window to the front and keeps the order of the others: A, B, C, D with C
  // active becomes C, A, B, D.
  if (aktiivinen != v.end()) std::rotate(v.begin(), aktiivinen, aktiivinen + 1);
  return v;
}

void TMiniForm::AvaaSijoittelussa(TJakso* Jakso, TVakriBaseClass* Olio, bool Uuteen) {
  const std::vector<TSijForm*> ikkunat = FindSijoitteluIkkunat();
  // A null here means a new window is made: either one was asked for or none is open for this
  // school.
  TSijForm* s = Uuteen || ikkunat.empty() ? nullptr : ikkunat.front();
  if (!s) {
    s = static_cast<TSijForm*>(Application->CreateForm([](TComponent* o) { return new TSijForm(o); }));
    if (!ikkunat.empty()) {
      const TSijForm* eka = ikkunat.front();
      // A new window takes the size of the front one and is shifted down and right by the title
      // bar height plus 3, so the title below stays visible.
      const int d = GetSystemMetrics(SM_CYCAPTION) + 3;
      s->SetBounds(eka->Left() + d, eka->Top() + d, eka->Width(), eka->Height());
    }
    s->SetTag(VakriIkkunaTag);
    s->SetKoulu(FKoulu);
    s->Show();
  }
  // Both the reused and the new window get the period before the object is opened in it.
  s->VaihdaJakso(Jakso);
  s->OpenFromMini(Olio);
}

// ===========================================================================
// Settings blocks
// ===========================================================================

bool TMiniForm::TallennaLohko(const QByteArray& Lohko, int32_t Moodi, const QString& Otsikko) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  QByteArray vastaus;
  // Fails also without a connection or school; the message then has no answer to show and falls
  // back to a question mark. The caller gets the result and can undo its own changes.
  const bool ok = talk && FKoulu && talk->ChangeMenuAsetukset(FKoulu, Lohko, Moodi, &vastaus);
  if (!ok) {
    // Unsaved settings would be gone at the next load: say so.
    const QString teksti = vastaus.isEmpty() ? QStringLiteral("?") : RawToStr(vastaus);
    TLog::Warning(QStringLiteral("VakriMinitForm"), QStringLiteral("settings %1 refused: %2").arg(Moodi).arg(teksti));
    VakriMessageBox(teksti, Otsikko, MB_OK | MB_ICONWARNING);
  }
  return ok;
}

void TMiniForm::LataaMenuAsetukset() {
  if (!FKoulu) return;
  const QByteArray s = FKoulu->MinitMenuStr();
  // No stored block: the checks set in the constructor stay.
  if (s.isEmpty()) return;
  for (int i = 0; i < MiniLajeja; ++i) {
    TSafeTList* l = KoulunTyyppiLista(FKoulu, static_cast<uint8_t>(LajiTyypit[i]));
    // A kind the school has nothing of is left unchecked even when its character is on, so no grid
    // is made for it.
    NaytaMenu(i)->SetChecked(Paalla(s, LajiPaikat[i]) && l && l->Count() > 0);
  }
  NaytaEiTyhjat->SetChecked(Paalla(s, 5));
  mnuIsTopForm->SetChecked(Paalla(s, 6));
  SetFormStyle(mnuIsTopForm->Checked() ? fsStayOnTop : fsNormal);
}

void TMiniForm::TallennaMenuAsetukset() {
  if (!FKoulu) return;
  QByteArray s;
  if (!FValittuNakyma.isEmpty()) {
    // The checks now belong to the chosen view, so the stored block is kept and only the
    // stay-on-top character is changed below. Padding to 7 characters makes that position exist in
    // an empty or short block too.
    s = FKoulu->MinitMenuStr().left(7);
    while (s.size() < 7) s += '0';
  } else {
    s = QByteArray(7, '0');
    // Writes the characters that LataaMenuAsetukset reads. Kinds 0 and 2 checked and the window
    // kept on top give "1010010".
    for (int i = 0; i < MiniLajeja; ++i)
      if (NaytaMenu(i)->Checked()) s[LajiPaikat[i] - 1] = '1';
    if (NaytaEiTyhjat->Checked()) s[4] = '1';
  }
  s[5] = mnuIsTopForm->Checked() ? '1' : '0';
  // A refused save is not reported: the window keeps its own state.
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (talk && talk->ChangeMenuAsetukset(FKoulu, s, 6))
    if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->UpdateNow();
}

// ===========================================================================
// Saved views
// ===========================================================================

void TMiniForm::TyhjaaNakyma() {
  FValittuNakyma.clear();
  // Clears only the name and the check marks of the views; the lists and the kind checks are left
  // to the caller.
  for (int i = 0; ValitseNakyma && i < ValitseNakyma->Count(); ++i) ValitseNakyma->Items(i)->SetChecked(false);
}

void TMiniForm::PaivitaNakymaMenu() {
  if (!FKoulu) return;
  const QByteArray lohko = FKoulu->VakriMiniNakymaStr();
  // The menu is rebuilt only when the stored block differs from the one last read, so most model
  // changes cost nothing here.
  if (lohko == FMiniNakymaBuffer) return;
  FMiniNakymaBuffer = lohko;
  int i = 0, p = 1;
  while (p < lohko.size()) {
    // A record cut short ends the block.
    const int ennen = p;
    const QString nimi = UnpackText16(lohko, p);
    const QByteArray resurssit = UnpackLen32(lohko, p);
    if (p == ennen) break;
    // Existing items are reused in order and new ones are made only when the block has more
    // records than the menu has items.
    TNakyvatMenuItem* item = i < ValitseNakyma->Count() ? dynamic_cast<TNakyvatMenuItem*>(ValitseNakyma->Items(i)) : nullptr;
    if (!item) {
      item = new TNakyvatMenuItem(ValitseNakyma);
      item->SetRadioItem(true);
      item->OnClick = [this](TObject* S) { NakymaClick(S); };
      ValitseNakyma->Add(item);
    }
    item->SetCaption(nimi);
    item->NakyvatStr = resurssit;
    // The chosen view is recognised by its name, so the mark survives even if its place in the
    // menu has changed.
    item->SetChecked(nimi == FValittuNakyma);
    ++i;
  }
  // Removes the items left over from a longer block, from the end so that the remaining indexes
  // stay valid.
  for (int k = ValitseNakyma->Count() - 1; k >= i; --k) {
    TMenuItem* m = ValitseNakyma->Items(k);
    ValitseNakyma->Delete(k);
    delete m;
  }
}

// Packs a name and then its resources, the same layout that PaivitaNakymaMenu unpacks. An item of
// another class gets an empty resource part.
QByteArray TMiniForm::NakymaTietue(TMenuItem* Item) const {
  auto* n = dynamic_cast<TNakyvatMenuItem*>(Item);
  return PackText16(Item->Caption()) + PackLen32(n ? n->NakyvatStr : QByteArray());
}

void TMiniForm::TallennaNakymaClick(TObject* Sender) {
  (void)Sender;
  QString nimi = FValittuNakyma;
  if (!AskText(LocText(3597, QStringLiteral("Anna näkymän nimi")), nimi, this) || nimi.isEmpty()) return;
  const QString pieni = nimi.toLower();
  const int n = ValitseNakyma->Count();
  int paikka = n;
  // Looks for the place of the name in a case-insensitive alphabetical order: saving "b" between
  // "A" and "C" gives place 1, and a name after all the others gives n. A view with the same name
  // is replaced after a question. Stopping at the first greater name relies on the stored views
  // being in that order.
  for (int i = 0; i < n; ++i) {
    const QString c = ValitseNakyma->Items(i)->Caption().toLower();
    if (c == pieni) {
      if (VakriMessageBox(LocText(3599, QStringLiteral("Samalla nimellä on jo näkymä. Haluatko korvata sen?")),
                          LocText(3598, QStringLiteral("Näkymän tallennus")), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
      paikka = i;
      break;
    }
    if (c > pieni) {
      paikka = i;
      break;
    }
  }
  // The record: the target bar's resources of the shown kinds, or the
  // user's choice; everything of the shown kinds when nothing is chosen.
  if (FPaalPalkki) {
    // The bar's resources are copied to the user's own set, since the record is built from that
    // set.
    FNaytattavat1->Clear();
    for (int i = 0; i < MiniLajeja; ++i)
      if (MiniVisible(i)) FNaytattavat1->Lista(i)->CopyFrom(*FNaytattavat2->Lista(i));
  }
  QByteArray resurssit = FNaytattavat1->NaytettavatBuffer();
  if (resurssit.isEmpty() && FKoulu) {
    for (int i = 0; i < MiniLajeja; ++i)
      if (MiniVisible(i)) FNaytattavat1->Lista(i)->CopyFrom(*KoulunTyyppiLista(FKoulu, static_cast<uint8_t>(LajiTyypit[i])));
    resurssit = FNaytattavat1->NaytettavatBuffer();
  }
  const QByteArray uusi = PackText16(nimi) + PackLen32(resurssit);
  QByteArray lohko;
  // Writes the whole block anew. When "b" replaces "B" in A, B, C, the loop writes A, the new
  // record, skips the old B and writes C. Place n is never reached in the loop, so that case is
  // appended after it.
  for (int i = 0; i < n; ++i) {
    if (i == paikka) lohko += uusi;
    TMenuItem* m = ValitseNakyma->Items(i);
    if (m->Caption().toLower() != pieni) lohko += NakymaTietue(m);
  }
  if (paikka == n) lohko += uusi;
  const QString edellinen = FValittuNakyma;
  // Set before the refresh so that the title already shows the new name; the old name is kept for
  // the case that the save is refused.
  FValittuNakyma = nimi;
  AsetaNakyvat(-1);
  if (!TallennaLohko(lohko, 9, LocText(3598, QStringLiteral("Näkymän tallennus")))) {
    // The view does not exist: do not show it as chosen.
    FValittuNakyma = edellinen;
    PaivitaRuutu(-1);
  }
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->UpdateNow();
}

void TMiniForm::NakymaClick(TObject* Sender) {
  auto* item = dynamic_cast<TNakyvatMenuItem*>(Sender);
  if (!item || !FKoulu) return;
  FNaytattavat1->Clear();
  // All kinds are switched off first and only those with an object in the view are switched on
  // again. A kind left on with an empty list would show everything of its kind.
  for (int i = 0; i < MiniLajeja; ++i) NaytaMenu(i)->SetChecked(false);
  TyhjaaNakyma();
  item->SetChecked(true);
  std::unique_ptr<TSafeTList> oliot(FKoulu->FindOliot(item->NakyvatStr, 0));
  for (int i = 0; i < oliot->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(oliot->Items(i));
    const int laji = MiniLajiTyypista(o->Tyyppi());
    // Objects of a type without a grid are passed over.
    if (laji < 0) continue;
    FNaytattavat1->Lista(laji)->Add(VakriItem(o));
    NaytaMenu(laji)->SetChecked(true);
  }
  // Set only now, because TyhjaaNakyma above clears the name.
  FValittuNakyma = item->Caption();
  AsetaNakyvat(-1);
}

void TMiniForm::PoistaNakymaClick(TObject* Sender) {
  (void)Sender;
  const QString kysymys = LocText(3596, QStringLiteral("Haluatko poistaa valitun (%s) näkymän?")).replace(QStringLiteral("%s"), FValittuNakyma);
  if (VakriMessageBox(kysymys, LocText(3595, QStringLiteral("Näkymän poisto")), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  QByteArray lohko;
  // The block without the chosen view has to be built before NaytaKaikkiClick. That call clears
  // FValittuNakyma, and afterwards no name would match, so the view would stay in the block.
  for (int i = 0; i < ValitseNakyma->Count(); ++i)
    if (ValitseNakyma->Items(i)->Caption() != FValittuNakyma) lohko += NakymaTietue(ValitseNakyma->Items(i));
  NaytaKaikkiClick(this);
  TallennaLohko(lohko, 9, LocText(3595, QStringLiteral("Näkymän poisto")));
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->UpdateNow();
}

// ===========================================================================
// Model changes
// ===========================================================================

void TMiniForm::MiniBeforeChange(TObject* Sender) {
  (void)Sender;
  // Saves the bar, period and zoomed object as indexes, because the pointers may not survive the
  // change. FInitDone goes off last and keeps PaivitaRuutu from filling the grids until
  // MiniAfterChange.
  FPalkkiIdx = OlioIdx(FPaalPalkki);
  FIsSijoitus = FPaalPalkki && FPaalPalkki->IsSijoitus();
  FJaksoIdx = OlioIdx(FJakso);
  FZoomIdx = (FZoomForm && FZoomForm->Visible()) ? OlioIdx(FZoomForm->Nakyva()) : 0;
  FNaytattavat1->HandleBeforeChange();
  FNaytattavat2->HandleBeforeChange();
  FInitDone = false;
}

void TMiniForm::MiniAfterChange(TObject* Sender) {
  (void)Sender;
  if (!FKoulu) return;
  TPalkki* p = FKoulu->FindPalkki(FPalkkiIdx);
  // The bar is taken back only if it is still of the same sort, a placement or not, as before the
  // change. Otherwise the window returns to the user's own choice.
  FPaalPalkki = (p && p->IsSijoitus() == FIsSijoitus) ? p : nullptr;
  FJakso = dynamic_cast<TJakso*>(FKoulu->FindOlio(FJaksoIdx, 61));
  for (TMiniSijCtrl* m : FMiniCtrls)
    if (m) m->SetGrid(FKoulu->CurrentGrid() ? FKoulu->CurrentGrid() : Grid());
  if (FZoomForm && FZoomIdx != 0) {
    // If the zoomed object no longer exists the view is closed; a view that was hidden before the
    // change has index 0 and is skipped.
    if (TVakriBaseClass* o = FKoulu->FindOlio(FZoomIdx, 0))
      FZoomForm->SetNakyva(o);
    else
      FZoomForm->Close();
  }
  FNaytattavat1->HandleAfterChange();
  FNaytattavat2->HandleAfterChange();
  PaivitaOptions();
  // Must be on again before PaivitaRuutu, which otherwise stops after the title. The lists have
  // been rebuilt by then, so the grids are filled from the new objects.
  FInitDone = true;
  PaivitaNakymaMenu();
  PaivitaRuutu(-1);
}

// ===========================================================================

TMiniForm* FindMiniForm() {
  TScreen* screen = TScreen::Current();
  // Returns the first mini window found, whatever its school; FindMiniIkkunat is the one that
  // filters by school.
  for (int i = 0; screen && i < screen->FormCount(); ++i)
    if (auto* mini = dynamic_cast<TMiniForm*>(screen->Forms(i))) return mini;
  return nullptr;
}

// Every form counts, whoever owns it.
std::vector<TMiniForm*> FindMiniIkkunat(TVakriKoulu* Koulu) {
  std::vector<TMiniForm*> v;
  TScreen* screen = TScreen::Current();
  for (int i = 0; screen && i < screen->FormCount(); ++i)
    if (auto* mini = dynamic_cast<TMiniForm*>(screen->Forms(i)); mini && mini->Koulu() == Koulu) v.push_back(mini);
  return v;
}

// With zero width and height the next window skips restoring its bounds in OnShow.
void UnohdaMiniIkkunanPaikka() { MuistiVasen = MuistiYla = MuistiLeveys = MuistiKorkeus = 0; }
