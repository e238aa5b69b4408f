/*
 * Lists, edits and creates work-time types through a grid and an edit strip. NaytaValittu() loads
 * the selected type into the fields with the teacher's reliefs taken off, leaving a number field
 * runs LaskeOsuudet(), and LisaaMaarat() adds the reliefs back when an existing type is saved. The
 * fields themselves are the working state: amounts are read back from their text, as minutes, when
 * a record is built. For an existing type the change set decides which amounts are sent, while a
 * new type sends its three amounts as typed. A grid cell takes a shorter route through
 * TallennaSolu(), with the same field codes.
 */
#include "vakri/basedata/VakriPerustietoListaTALajit.h"

#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "session/muutos.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "session/muutos.h"
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

constexpr int TALajiIkoniVaroitus = 32515;
constexpr int TALajiNumeroLeveys = 80;
constexpr int TALajiVali = 6;

// Change-set fields of the edit strip.
constexpr int TALajiKenttaNimi = 90;
constexpr int TALajiKenttaSidottuPros = 91;
constexpr int TALajiKenttaSidottu = 92;
constexpr int TALajiKenttaTavoite = 93;
constexpr int TALajiKenttaOpettaja = 94;
constexpr int TALajiKenttaSitomatonPros = 95;
constexpr int TALajiKenttaSitomaton = 96;

// A missing field counts as zero minutes, so callers need no null check.
int TALajiMinuutit(TQuorEdit* E) { return E ? StrToMinuutit(E->GetDataText()) : 0; }

double TALajiProsentti(TQuorEdit* E) { return E ? StrToFloatDef(E->GetDataText().trimmed(), 0) : 0; }

QString TALajiProsenttiTeksti(double P) { return FloatToStrF(P, ffFixed, 7, 2); }

QString TALajiTuntiTeksti(double Minuutit) { return MinuutitToStr(Minuutit, true); }

// Gives -1 both for a missing box and for one with no choice. Tallenna() lifts that to 0 and takes
// 0 as "no teacher".
int TALajiOpettajaIdx(TQuorNimiListaBox* B) {
  const QByteArray d = B ? B->GetData() : QByteArray();
  return d.isEmpty() ? -1 : VarRawToInt(d);
}

// The teacher's reliefs of the type, part by part (none for a missing one).
struct TTALajiHuojennus {
  int Yhteensa = 0, Sidottu = 0, Sitomaton = 0;
};
// Missing hours or a missing relief record give zeros, so callers can add or subtract the parts
// without asking first.
TTALajiHuojennus TALajiHuojennus(TTALaji* T) {
  TTALajiHuojennus h;
  TTuntimaaraJako* j = T && T->Tuntimaara() ? T->Tuntimaara()->HuojennusYhteensa() : nullptr;
  if (j) h = {j->Yhteensa(), j->Sidottu(), j->Sitomaton()};
  return h;
}

}  // namespace

TTALajiPerusTietoEdit::TTALajiPerusTietoEdit(TComponent* AOwner) : TResPerusTietoEdit(AOwner) {
  Alusta();
  // Set after Alusta(), so whatever Alusta() runs still sees the initial false.
  FKaikkiKoulut = true;
}

TResTiedotCtrl* TTALajiPerusTietoEdit::LuoListaCtrl() { return LuoResGrid<TTALajiTiedotCtrl>(vakrityyppi::TALaji); }

uint32_t TTALajiPerusTietoEdit::HaeUudetTiedot() {
  TSafeTList* uudet = UudetTiedot();
  // Cleared before the school check, so that a panel without a school ends up with no rows instead
  // of the old ones.
  uudet->Clear();
  if (!Koulu()) return 0;
  std::unique_ptr<TSafeTList> lajit = Koulu()->TALajitLista(FKaikkiKoulut);
  for (int i = 0; i < lajit->Count(); ++i) uudet->Add(lajit->Items(i));
  return static_cast<uint32_t>(uudet->Count());
}

TSafeTList* TTALajiPerusTietoEdit::HaeValitutOliot(int Tyyppi) {
  if (Tyyppi != vakrityyppi::Opettaja) return TResPerusTietoEdit::HaeValitutOliot(Tyyppi);
  // The teacher list is newly allocated and nothing here keeps a pointer to it. With nothing
  // selected it is empty, not null.
  auto* l = new TSafeTList();
  TSafeTList* valitut = ListaCtrl() ? ListaCtrl()->ValitutOliot() : nullptr;
  for (int i = 0; valitut && i < valitut->Count(); ++i) {
    auto* t = dynamic_cast<TTALaji*>(VakriOlio(valitut->Items(i)));
    if (!t || !t->Opettaja()) continue;
    // Selected types of teachers A, A and B give A and B: IndexOf() finds the second A and it is
    // left out.
    if (l->IndexOf(VakriItem(t->Opettaja())) < 0) l->Add(VakriItem(t->Opettaja()));
  }
  return l;
}

// Creates the fields first and places them afterwards. AsetteleKentat() checks just Sidottu for
// null before it touches the others, so it has to come after the last field is created;
// TaytaListat() likewise needs both list boxes.
void TTALajiPerusTietoEdit::LuoMuokkausPaneeli() {
  TCaptionPerusTietoEdit::LuoMuokkausPaneeli();
  ToimintoPanel()->SetHeight(ScaleByDpi(190));
  EditGroup()->SetHeight(ScaleByDpi(182));
  Nimi = new TQuorFreeNimiListaBox(this);
  AsetaKentta(Nimi, LocText(10963, QStringLiteral("Työaikalaji")), 18, 8, 0, TALajiKenttaNimi, true, false, 0);
  auto luo = [this](int Teksti, const char* Oletus, int Kentta, int Tab) {
    TQuorEdit* e = LuoKentta(LocText(Teksti, QString::fromUtf8(Oletus)), 58, 8, TALajiNumeroLeveys, Kentta, true,
                             false, Tab);
    // The sender tells LaskeOsuudet() which field was left, and so whether minutes or shares are
    // the given side.
    e->OnExit = [this](TObject* S) { LaskeOsuudet(S); };
    return e;
  };
  Tavoite = luo(10981, "Tavoite (h)", TALajiKenttaTavoite, 2);
  Sidottu = luo(11536, "Sidottu (h)", TALajiKenttaSidottu, 3);
  SidottuPros = luo(11727, "Sidottu (%)", TALajiKenttaSidottuPros, 4);
  Sitomaton = luo(18102, "Sitomaton (h)", TALajiKenttaSitomaton, 8);
  SitomatonPros = luo(18100, "Sitomaton (%)", TALajiKenttaSitomatonPros, 9);
  // Display only: not in the change set, never opened.
  Saantelematon = new TQuorEdit(this);
  Saantelematon->SetParent(EditGroup());
  Saantelematon->SetCaption(LocText(18103, QStringLiteral("Sääntelem. (h)")));
  Saantelematon->PaintDisableCaption = true;
  Saantelematon->PaintDisableControl = true;
  Saantelematon->EnableControl(false);
  Saantelematon->SetTabOrder(10);
  Opettaja = new TQuorNimiListaBox(this);
  AsetaKentta(Opettaja, LocText(8, QStringLiteral("Opettaja")), 58, 8, 100, TALajiKenttaOpettaja, true, false, 1);
  Opettaja->Warnings = false;
  AsetteleKentat(true);
  TaytaListat();
  SetFirstEdit(Nimi);
}

// Refills the teacher and name choices from the current school. The lists are handed over with the
// calls, which is why the teacher list is deleted here just when there is no box to take it.
void TTALajiPerusTietoEdit::TaytaListat() {
  if (!Koulu()) return;
  auto* opet = new TSafeTList;
  TSafeTList* kaikki = Koulu()->Opettajat();
  for (int i = 0; kaikki && i < kaikki->Count(); ++i)
    if (TVakriBaseClass* o = VakriOlio(kaikki->Items(i)); o && o->Tyyppi() == vakrityyppi::Opettaja) opet->Add(o);
  if (Opettaja) TaytaNimiLista(Opettaja, opet, true);
  else delete opet;
  if (Nimi) TaytaTekstiLista(Nimi, Koulu()->TALajiVaihtoehdot().release(), true);
}

void TTALajiPerusTietoEdit::AsetteleKentat(bool Pakota) {
  if (!Sidottu) return;
  const bool v = Koulu() && Koulu()->IsTAMoodiSeurantaKaytossa();
  // The visibility of Sidottu doubles as the memory of the last layout, so the five part fields
  // must be shown and hidden together.
  if (!Pakota && Sidottu->Visible() == v) return;
  for (TQuorEdit* e : {Sidottu, SidottuPros, Sitomaton, SitomatonPros, Saantelematon}) e->SetVisible(v);
  ToimintoPanel()->SetHeight(ScaleByDpi(v ? 190 : 130));
  EditGroup()->SetHeight(ScaleByDpi(v ? 182 : 122));
  const int r = OikeaReuna();
  auto aseta = [](TCaptionControl* C, int Vasen, int Rivi, int Leveys) {
    C->SetBounds(ScaleByDpi(Vasen), ScaleByDpi(Rivi), ScaleByDpi(Leveys), C->Height());
    C->SetOrigTop(ScaleByDpi(Rivi));
  };
  // Positions are worked out unscaled and scaled once in aseta. With r = 500 and the parts shown,
  // Tavoite starts at 500 - 240 - 12 = 248, the teacher box is 234 wide, and the bound fields
  // start at 334 and 420, the last one ending at 500. With the parts hidden Tavoite moves to 420
  // and the teacher box grows to 406.
  const int w = TALajiNumeroLeveys, askel = TALajiNumeroLeveys + TALajiVali;
  aseta(Nimi, 8, 18, r - 8);
  // Number fields from the right edge leftwards.
  const int tavoite = v ? r - 3 * w - 2 * TALajiVali : r - w;
  aseta(Tavoite, tavoite, 58, w);
  aseta(Opettaja, 8, 58, tavoite - TALajiVali - 8);
  if (!v) return;
  aseta(Sidottu, tavoite + askel, 58, w);
  aseta(SidottuPros, tavoite + 2 * askel, 58, w);
  // Counted from the right edge, these land at the same 334 and 420 as the bound pair above them.
  aseta(Sitomaton, r - 2 * w - TALajiVali, 98, w);
  aseta(SitomatonPros, r - w, 98, w);
  aseta(Saantelematon, r - 2 * w - TALajiVali, 138, w);
}

void TTALajiPerusTietoEdit::NaytaValittu(TObject*) {
  if (Multiple() && VakriOikeus(12))
    for (TQuorEdit* e : {Tavoite, Sidottu, SidottuPros, Sitomaton, SitomatonPros}) e->EnableControl(true);
  Saantelematon->EnableControl(false);
  auto* t = dynamic_cast<TTALaji*>(ValittuOlio());
  if (!t) {
    TyhjennaKentat();
    return;
  }
  // A type of another school can be looked at here but not edited, so its fields are closed before
  // they are filled.
  if (t->IsToisenKoulunTALaji())
    for (TCaptionControl* c : std::initializer_list<TCaptionControl*>{Nimi, Opettaja, Tavoite, Sidottu, SidottuPros,
                                                                        Sitomaton, SitomatonPros})
      c->EnableControl(false);
  int nt = 0, nb = 0, nu = 0;
  if (TTuntimaarat* tm = t->Tuntimaara()) {
    const TTALajiHuojennus h = TALajiHuojennus(t);
    TTavoiteTuntimaaraJako* g = tm->Tavoite();
    // Net amounts: a stored target of 6000 minutes with a relief of 600 shows as 5400. Saving adds
    // the same 600 back, so the two places must use the same relief.
    nt = g->Yhteensa() - h.Yhteensa;
    nb = g->Sidottu() - h.Sidottu;
    nu = g->Sitomaton() - h.Sitomaton;
  }
  // Shares are of the bound and unbound sum, not of the target. With 4800 net, 3000 bound and 1000
  // unbound they show 75.00 and 25.00, and 800 is left as unregulated. A sum of zero or less shows
  // both shares as 0 instead of dividing.
  const int osat = nb + nu;
  Nimi->SetDataText(t->Caption());
  Tavoite->SetDataText(TALajiTuntiTeksti(nt));
  Sidottu->SetDataText(TALajiTuntiTeksti(nb));
  Sitomaton->SetDataText(TALajiTuntiTeksti(nu));
  Saantelematon->SetDataText(TALajiTuntiTeksti(nt - nb - nu));
  SidottuPros->SetDataText(TALajiProsenttiTeksti(osat > 0 ? nb * 100.0 / osat : 0));
  SitomatonPros->SetDataText(TALajiProsenttiTeksti(osat > 0 ? nu * 100.0 / osat : 0));
  Opettaja->SetData(t->Opettaja() ? IntToVarRaw(static_cast<int32_t>(t->Opettaja()->Idx())) : QByteArray());
}

// Works in two directions. Leaving the target or a minute field recomputes the shares; leaving a
// share field sets the other share to the remainder of 100 and recomputes the minutes of both.
void TTALajiPerusTietoEdit::LaskeOsuudet(TObject* Sender) {
  const int t = TALajiMinuutit(Tavoite);
  // Without a positive target there is nothing to divide, and the fields keep what was typed.
  if (t <= 0) return;
  double b = TALajiMinuutit(Sidottu), u = TALajiMinuutit(Sitomaton);
  const double s = TALajiMinuutit(Saantelematon);
  double bp = TALajiProsentti(SidottuPros), up = TALajiProsentti(SitomatonPros);
  // The base for turning shares into minutes is the target less the unregulated time. When the
  // whole target is unregulated that would be zero, so the target itself is used.
  const double d = t != s ? t - s : t;
  if (Sender == Tavoite || Sender == Sidottu || Sender == Sitomaton) {
    // The shares are of the bound and unbound time, the unregulated left out.
    const double s2 = t - b - u;
    // This comes to b + u, or to the whole target when both are zero. A target of 1000 with 600
    // and 200 gives 800, hence shares of 75 and 25.
    const double d2 = t != s2 ? t - s2 : t;
    auto p = [t, d2](double x) { return x == 0 || t == 0 ? 0.0 : x / d2 * 100; };
    bp = p(b);
    up = p(u);
  } else if ((Sender == SidottuPros || Sender == SitomatonPros) && b + bp + u + up > 0) {
    // With a base of 800, typing 60 makes the other share 40 and the minutes 480 and 320. For a
    // target of 1000 the unregulated 200 stays as it was.
    if (Sender == SidottuPros) up = 100 - bp;
    else bp = 100 - up;
    // Minutes that already give the typed share stay as they are.
    auto m = [t, d](double p, double vanha) {
      if (p == 0 || t == 0) return 0.0;
      // Shares show two decimals, so computing back from them would shift the minutes: 299 of 900
      // shows as 33.22, which would come back as 298.98.
      if (RoundToDecimals(vanha / d * 100, 2) == p) return vanha;
      return p / 100 * d;
    };
    b = m(bp, b);
    u = m(up, u);
  }
  Tavoite->ChangeDataText(TALajiTuntiTeksti(t));
  Sidottu->ChangeDataText(TALajiTuntiTeksti(b));
  SidottuPros->ChangeDataText(TALajiProsenttiTeksti(bp));
  Sitomaton->ChangeDataText(TALajiTuntiTeksti(u));
  SitomatonPros->ChangeDataText(TALajiProsenttiTeksti(up));
  Saantelematon->SetDataText(TALajiTuntiTeksti(t - b - u));
}

// Reliefs are looked up per type, so one typed amount can become different stored ones in a
// multiple selection: 5400 is sent as 6000 for a relief of 600 and as 5400 for none. Shares are
// not sent, just minutes.
void TTALajiPerusTietoEdit::LisaaMaarat(TVakriMuutos& M, TTALaji* X) {
  const TTALajiHuojennus h = TALajiHuojennus(X);
  TMuutokset* ms = Muutokset();
  if (ms->KenttaMuuttunut(TALajiKenttaTavoite))
    M.AddMuutos(243, IntToRawStr(TALajiMinuutit(Tavoite) + h.Yhteensa));
  if (ms->KenttaMuuttunut(TALajiKenttaSidottu))
    M.AddMuutos(245, IntToRawStr(TALajiMinuutit(Sidottu) + h.Sidottu));
  if (ms->KenttaMuuttunut(TALajiKenttaSitomaton))
    M.AddMuutos(246, IntToRawStr(TALajiMinuutit(Sitomaton) + h.Sitomaton));
}

// Saves along one of three routes: several selected types get the changed amounts, one selected
// type also its name and teacher, and no selection creates a new type. The check for name and
// teacher comes before all three.
void TTALajiPerusTietoEdit::Tallenna(TObject* Sender) {
  QString nimi = Nimi->GetDataText();
  const int ope = std::max(0, TALajiOpettajaIdx(Opettaja));
  if (nimi.isEmpty() || ope == 0) {
    if (!ValittuOlio()) {
      if (nimi.isEmpty()) Nimi->SetDataText(QString());
      if (ope == 0) Opettaja->SetText(QString());
    }
    ShowOptionMessage(LocText(10982, QStringLiteral("Anna työaikalajille nimi ja opettaja.")),
                      LocText(3344, QStringLiteral("Puuttelliset tiedot")), nullptr, 0, false, TALajiIkoniVaroitus,
                      Screen->ActiveForm());
    return;
  }
  // An empty name stands for the school's default name.
  if (Koulu()->IsTALajiNimiOletus(nimi)) nimi.clear();
  // The lookup key is name, '#' and teacher index, as in "Kehitys#12". A default name has been
  // emptied by now and gives "#12".
  const QString tunnistus = nimi + QLatin1Char('#') + QString::number(ope);
  QString uusi;
  if (Multiple()) {
    TVakriMuutos m;
    TSafeTList* valitut = ValitutOliot();
    for (int i = 0; valitut && i < valitut->Count(); ++i) {
      auto* x = dynamic_cast<TTALaji*>(VakriOlio(valitut->Items(i)));
      if (!x || !OlioOlemassa(x, false)) continue;
      // One record carries all the types, so the index has to be set before the amounts that
      // belong to it.
      m.SetMuutosIdx(x->Idx());
      LisaaMaarat(m, x);
    }
    // A failed send returns here, before the button is disabled and the pending changes are
    // dropped.
    if (!LahetaTietue(m)) return;
    TallennaNappi()->SetEnabled(false);
    VakriUpdateNow();
  } else if (auto* t = dynamic_cast<TTALaji*>(ValittuOlio())) {
    if (OlioOlemassa(t, true)) {
      TMuutokset* ms = Muutokset();
      const bool nimiMuuttui = ms->KenttaMuuttunut(TALajiKenttaNimi);
      const bool opeMuuttui = ms->KenttaMuuttunut(TALajiKenttaOpettaja);
      // Asked just when a part of the key changed; an unchanged key would find the type itself and
      // report it as a duplicate.
      if ((nimiMuuttui || opeMuuttui) && Koulu()->FindTALaji(tunnistus)) {
        NaytaTuplaVirhe();
        return;
      }
      TVakriMuutos m;
      m.SetMuutosIdx(t->Idx());
      if (nimiMuuttui) m.AddMuutosText(242, nimi);
      if (opeMuuttui) m.AddMuutosIdx(244, static_cast<uint32_t>(ope));
      LisaaMaarat(m, t);
      if (!LahetaTietue(m)) return;
      TallennaNappi()->SetEnabled(false);
      VakriUpdateNow();
    }
  } else {
    TVakriKoulutManagerClient* talk = VakriTalk();
    if (!talk || !talk->AddTALaji(Koulu()->KouluId(), nimi, static_cast<uint32_t>(ope), TALajiMinuutit(Tavoite),
                                  TALajiMinuutit(Sidottu), TALajiMinuutit(Sitomaton))) {
      NaytaTuplaVirhe();
      return;
    }
    TallennaNappi()->SetEnabled(false);
    VakriUpdateNow();
    uusi = tunnistus;
  }
  // Only the creating route leaves a key in uusi, so that the new type can be selected.
  ValitseTunnisteella(uusi, vakrityyppi::TALaji);
  PeruMuutokset();
  TCaptionPerusTietoEdit::Tallenna(Sender);
}

bool TTALajiPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                         const QString&) {
  auto* x = dynamic_cast<TTALaji*>(EditOlio);
  if (!x) return true;
  // The share columns derive from the target column but hold no minutes.
  auto* s = dynamic_cast<TOpeTyoMaaraTavoiteSarake*>(Sarake);
  if (s && !dynamic_cast<TOpeTyoMaaraTavoiteProsenttiSarake*>(Sarake)) {
    // The cell shows net minutes like the strip, so the relief is added here too.
    const TTALajiHuojennus h = TALajiHuojennus(x);
    const int min = StrToMinuutit(Data);
    TVakriMuutos m;
    m.SetMuutosIdx(x->Idx());
    switch (s->Moodi()) {
      case tmmKaikki: m.AddMuutos(243, IntToRawStr(min + h.Yhteensa)); break;
      case tmmSidottu: m.AddMuutos(245, IntToRawStr(min + h.Sidottu)); break;
      case tmmSitomaton: m.AddMuutos(246, IntToRawStr(min + h.Sitomaton)); break;
      default: break;
    }
    // A mode without a field code adds no amount, and the count check then holds the record back.
    if (m.MuutosCount() > 0 && LahetaTietue(m)) VakriUpdateNow();
  }
  NaytaValittu(nullptr);
  return true;
}

// The teachers, the name choices and the school's mode may have changed with the data, so the
// lists and the layout are refreshed after the base class has run.
void TTALajiPerusTietoEdit::HandleAfterChange() {
  TResPerusTietoEdit::HandleAfterChange();
  TaytaListat();
  AsetteleKentat(false);
}
