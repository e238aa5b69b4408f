/*
 * Steps, jumps or picks a new current period and lets SetJakso spread it to the caption, the
 * button states, the school and an open calendar view. FJakso and FJJarj are the state that the
 * arrows, menus, dialog and view share. SetJakso(nullptr) keeps the old system, so code that
 * changes system without a period sets FJJarj after that call. A click in the calendar view only
 * stores FJakso and raises OnValintaClick; the listener must then call SetJakso for the rest to
 * follow.
 */
#include "vakri/periods/VakriJaksoValintaCtrl.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "controls/CliGfxUtils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "platform/Buttons.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriPalvelut.h"


int TJaksoValintaCtrl::ViimeisinKalenteriLeveys = 0;
int TJaksoValintaCtrl::ViimeisinKalenteriKorkeus = 0;

namespace {

// Gives nullptr when the entry is not a period, so callers test the result before using it.
TJakso* JvcJakso(void* Item) { return dynamic_cast<TJakso*>(VakriOlio(Item)); }

// Now() carries the time of day as a fraction; Trunc leaves the whole day number that FindJakso is
// given.
int32_t JvcTanaan() { return static_cast<int32_t>(Trunc(Now())); }

QString JvcHint(int Nro, const char* Oletus, int Nro2, const char* Oletus2) {
  return LocText(Nro, QString::fromUtf8(Oletus)) + QStringLiteral("\r\n") +
         FormatMarkup(QStringLiteral("<color=clGray> </color>"), LocText(Nro2, QString::fromUtf8(Oletus2)));
}

}  // namespace

TJaksoValintaCtrl::TJaksoValintaCtrl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetWidth(ScaleByDpi(200));
  SetHeight(ScaleByDpi(23));
  Constraints().SetMinWidth(ScaleByDpi(70));

  // With AutoPopup off a menu opens only through AvaaMenu. Each OnPopup handler rebuilds its menu,
  // so the items follow the periods and systems of that moment.
  auto menu = [this] {
    auto* m = new TPopupMenu(this);
    m->SetAutoPopup(false);
    return m;
  };
  FPrevJaksotMenu = menu();
  FJJarjMenu = menu();
  FNextJaksotMenu = menu();
  FPrevJaksotMenu->OnPopup = [this](TObject* s) { PrevJaksotMenuPopup(s); };
  FJJarjMenu->OnPopup = [this](TObject* s) { JJarjMenuPopup(s); };
  FNextJaksotMenu->OnPopup = [this](TObject* s) { NextJaksotMenuPopup(s); };

  auto nappi = [this](int L, int T, int W, int H, const char* Glyph, TAnchors A) {
    auto* b = new TSpeedButton(this);
    b->SetParent(this);
    b->SetBounds(ScaleByDpi(L), ScaleByDpi(T), ScaleByDpi(W), ScaleByDpi(H));
    if (Glyph) {
      TBitmap g;
      g.LoadFromResourceName(QString::fromLatin1(Glyph));
      b->SetGlyph(g);
    }
    b->SetAnchors(A);
    // The buttons stay disabled until SetEnabled(true), which SetJakso calls once there is a
    // system to choose from.
    b->SetEnabled(false);
    b->SetShowHint(true);
    return b;
  };
  FEdellinen = nappi(0, 0, 21, 23, "NUOLIEDELLINEN", TAnchors{akLeft, akTop});
  FValitse = nappi(20, 0, 160, 23, nullptr, TAnchors{akLeft, akTop, akRight});
  FSeuraava = nappi(0, 0, 21, 23, "NUOLISEURAAVA", TAnchors{akTop, akRight});
  // Neighbours overlap by one pixel so that their borders fall together. Unscaled, the wide button
  // covers 20 to 180, the next arrow starts at 20 + 160 - 1 = 179 and ends at 200, the full width
  // of the control.
  FSeuraava->SetLeft(FValitse->Left() + FValitse->Width() - 1);
  FKalenteri = nappi(0, 1, 23, 21, "AVAAKALENTERI", TAnchors{akTop, akRight});
  FKalenteri->SetLeft(FSeuraava->Left() + FSeuraava->Width() - 1);
  FKalenteri->SetFlat(true);
  FKalenteri->SetVisible(false);

  FEdellinen->OnClick = [this](TObject* s) { EdellinenClick(s); };
  FValitse->OnClick = [this](TObject* s) { ValitseClick(s); };
  FSeuraava->OnClick = [this](TObject* s) { SeuraavaClick(s); };
  FKalenteri->OnClick = [this](TObject* s) { KalenteriClick(s); };
  FEdellinen->OnMouseDown = [this](TObject*, TMouseButton B, TShiftState, int, int) {
    if (B == mbRight) AvaaMenu(FEdellinen, FPrevJaksotMenu);
  };
  FValitse->OnMouseDown = [this](TObject*, TMouseButton B, TShiftState, int, int) {
    if (B == mbRight) AvaaMenu(FValitse, FJJarjMenu);
  };
  FSeuraava->OnMouseDown = [this](TObject*, TMouseButton B, TShiftState, int, int) {
    if (B == mbRight) AvaaMenu(FSeuraava, FNextJaksotMenu);
  };

  FEdellinen->SetHint(JvcHint(9568, "Edellinen jakso", 9570, "Hiiren kakkospainikkeen kautta voit vaihtaa jaksoa."));
  FSeuraava->SetHint(JvcHint(9569, "Seuraava jakso", 9570, "Hiiren kakkospainikkeen kautta voit vaihtaa jaksoa."));
  FValitse->SetHint(JvcHint(6493, "Vaihda jakso tai jaksojärjestelmä.", 9571,
                            "Hiiren kakkospainikkeen kautta voit vaihtaa jaksojärjestelmää."));
  FKalenteri->SetHint(LocText(6494, QStringLiteral("Näytä kalenterinäkymä")));
}

TJaksoValintaCtrl::~TJaksoValintaCtrl() {
  if (FKalenteriForm) {
    // The close handler captures this control, so it is removed before the view is deleted;
    // otherwise it could run on an object already being destroyed. The view was created without an
    // owner and has to be deleted here.
    FKalenteriForm->OnClose = nullptr;
    delete FKalenteriForm;
    FKalenteriForm = nullptr;
  }
  delete FJaksoValForm;
  FJaksoValForm = nullptr;
}

void TJaksoValintaCtrl::Resize() { TCustomControl::Resize(); }

void TJaksoValintaCtrl::AvaaMenu(TSpeedButton* Nappi, TPopupMenu* Menu) {
  // Popup takes screen coordinates; the point is the button's lower left corner, one pixel up so
  // that the menu touches it.
  const TPoint p = Nappi->ClientToScreen(TPoint{0, Nappi->Height() - 1});
  Menu->SetPopupComponent(Nappi);
  Menu->Popup(p.X, p.Y);
}

// ---- properties

TSijGrid* TJaksoValintaCtrl::Grid() const {
  if (FGrid) return FGrid;
  return FKoulu ? FKoulu->DefaultGrid() : nullptr;
}

void TJaksoValintaCtrl::SetGrid(TSijGrid* Value) {
  if (Value == FGrid) return;
  FGrid = Value;
  // Passes on Grid(), not Value, so clearing the own grid gives the view the school's default one.
  if (FKalenteriForm) FKalenteriForm->SetGrid(Grid());
}

void TJaksoValintaCtrl::SetNaytettava(TVakriBaseClass* Value) {
  if (Value == FNaytettava) return;
  FNaytettava = Value;
  PaivitaKalenteri();
}

void TJaksoValintaCtrl::SetPiilotaMuutKoulut(bool Value) {
  if (Value == FPiilotaMuutKoulut) return;
  FPiilotaMuutKoulut = Value;
  PaivitaKalenteri();
}

void TJaksoValintaCtrl::SetPaallekkaisPalkki(TPalkki* Value) {
  if (Value == FPaalPalkki) return;
  FPaalPalkki = Value;
  PaivitaKalenteri();
}

void TJaksoValintaCtrl::SetNaytaPaallekkaisyydet(bool Value) {
  if (Value == FNaytaPaallekkaisyydet) return;
  FNaytaPaallekkaisyydet = Value;
  PaivitaKalenteri();
}

// Lays the buttons out from the right edge. With an unscaled width of 200 the calendar button
// starts at 177, the next arrow at 177 - 21 - 2 = 154, and the wide button gets 154 - 20 + 1 =
// 135. Hidden, the arrow returns to 179 and the wide button to 160.
void TJaksoValintaCtrl::SetNaytaKalenteri(bool Value) {
  FNaytaKalenteri = Value;
  FKalenteri->SetVisible(Value);
  if (Value) {
    FKalenteri->SetLeft(Width() - FKalenteri->Width());
    FSeuraava->SetLeft(FKalenteri->Left() - FSeuraava->Width() - ScaleByDpi(2));
  } else {
    FSeuraava->SetLeft(Width() - FSeuraava->Width());
  }
  FValitse->SetWidth(FSeuraava->Left() - FValitse->Left() + 1);
}

void TJaksoValintaCtrl::SetEnabled(bool Value) {
  // Kept in a field of its own and applied to the buttons; the inherited SetEnabled is not called,
  // so the control itself is not disabled.
  FOmaEnabled = Value;
  FEdellinen->SetEnabled(Value);
  FSeuraava->SetEnabled(Value);
  FValitse->SetEnabled(Value);
  AsetaKalenteriNappi();
}

// The calendar button needs both an enabled selector and no open view. Call this after either of
// them changes.
void TJaksoValintaCtrl::AsetaKalenteriNappi() { FKalenteri->SetEnabled(FOmaEnabled && !FKalenteriForm); }

// ---- captions

QString TJaksoValintaCtrl::JaksoTeksti(TJakso* J) const {
  if (!J) return FJJarj ? LocText(80, QStringLiteral("Jaksottamatta"))
                        : LocText(3636, QStringLiteral("[ Jaksoa ei ole valittu ]"));
  if (J->Paivat().empty()) return J->Nimi();
  return QStringLiteral("%1 : %2").arg(J->Nimi(), J->PvmCaption());
}

void TJaksoValintaCtrl::SetCaption(const QString& Value) {
  FCaption = Value;
  TBitmap mittari;
  TCanvas* c = mittari.Canvas();
  // The measuring bitmap starts with a font of its own; without this copy the widths would not
  // match the text as drawn.
  c->Font()->Assign(*Font());
  int w = 0;
  // After a system change the widest text of the whole system sets the width, so stepping through
  // its periods need not resize the control. Otherwise only the new text is measured, with the
  // no-period text standing in for an empty one.
  if (FDoInit && FJJarj) {
    TSafeTList* jaksot = FJJarj->Jaksot();
    for (int i = 0; i < jaksot->Count(); ++i) w = std::max(w, c->TextWidth(JaksoTeksti(JvcJakso(jaksot->Items(i)))));
  } else {
    w = c->TextWidth(Value.isEmpty() ? JaksoTeksti(nullptr) : Value);
  }
  w += ScaleByDpi(14);
  // The control changes by what the button lacks. Unscaled, a text of 150 needs 164; with a button
  // of 160 in a control of 200 the new width is 204. A text of 100 gives 154, which is applied
  // only while FDoInit is set.
  const int delta = w - FValitse->Width();
  int uusi = Width() + delta;
  if (Constraints().MinWidth() > 0) uusi = std::max(uusi, Constraints().MinWidth());
  if (Constraints().MaxWidth() > 0) uusi = std::min(uusi, Constraints().MaxWidth());
  // Between system changes the control only grows.
  if (FDoInit || delta > 0) {
    const int muutos = uusi - Width();
    // A control anchored to the right keeps its right edge, so its left edge moves by the same
    // amount as the width grows.
    if (Anchors().Contains(akRight))
      SetBounds(Left() - muutos, Top(), uusi, Height());
    else
      SetWidth(uusi);
  }
  // Cut only after the resize, because the button's width follows the control through its anchors.
  FValitse->SetCaption(EllipsisText(c, Value, FValitse->Width() - ScaleByDpi(10), false, 1));
  FValitse->Invalidate();
}

// ---- the period

void TJaksoValintaCtrl::SetJakso(TJakso* Value) {
  // Stored first, since the caption, the school and the view below are all given FJakso.
  FJakso = Value;
  // A period of another system brings that system with it and asks SetCaption for a full
  // measurement.
  if (Value && Value->JaksoJarj() != FJJarj) {
    FDoInit = true;
    FJJarj = Value->JaksoJarj();
  } else if (!Value && FJJarj) {
    // With no period the system is looked up again by its index, so one the school no longer has
    // becomes nullptr instead of lingering.
    FJJarj = FKoulu ? dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(OlioIdx(FJJarj), vakrityyppi::JaksoJarj)) : nullptr;
  }
  SetCaption(JaksoTeksti(FJakso));
  SetEnabled(FJJarj || (FKoulu && FKoulu->JaksoJarjestelmat()->Count() > 0));
  // With no system to choose from the button goes blank, replacing the no-period text set above.
  if (!FOmaEnabled) SetCaption(QString());
  if (FKoulu) FKoulu->SetCurrentJakso(FJakso);
  // Cleared only after both SetCaption calls, which read it to choose between measuring the whole
  // system and one text.
  FDoInit = false;
  if (FKalenteriForm) FKalenteriForm->SetJakso(FJakso);
}

// More than a test: when there is something to choose it also moves the focus to the control.
bool TJaksoValintaCtrl::VoiValita() {
  const bool voi = FJJarj || (FKoulu && FKoulu->JaksoJarjestelmat()->Count() > 0);
  if (voi && CanFocus()) SetFocus();
  return voi;
}

std::unique_ptr<TSafeTList> TJaksoValintaCtrl::SelattavatJaksot(TJakso* Nykyinen) const {
  auto l = std::make_unique<TSafeTList>();
  if (!FJJarj) return l;
  TSafeTList* jaksot = FJJarj->Jaksot();
  for (int i = 0; i < jaksot->Count(); ++i) {
    TJakso* j = JvcJakso(jaksot->Items(i));
    if (!j) continue;
    // The current period is kept even when it would be filtered out; otherwise IndexOf would not
    // find it and an arrow would start from an end of the list.
    if (NaytaKoeviikot() || j == Nykyinen || MurtoIsPositive(j->LaskennallinenPituus())) l->Add(VakriItem(j));
  }
  return l;
}

void TJaksoValintaCtrl::EdellinenClick(TObject*) {
  if (!VoiValita()) return;
  // With no period chosen and no empty choice allowed the arrows do nothing, and no event is
  // raised.
  if (!FJakso && !FNaytaNollaJakso) return;
  std::unique_ptr<TSafeTList> l = SelattavatJaksot(FJakso);
  const int n = l->Count();
  const int i = FJakso ? l->IndexOf(VakriItem(FJakso)) : -1;
  // With three periods, index 2 goes to 1 and no period goes to 2. Index 0 gives -1: that is the
  // empty choice where it is allowed, else the walk wraps to 2. An empty list also gives -1 and
  // can lead only to the empty choice.
  const int kohde = i < 0 ? n - 1 : i - 1;
  if (kohde >= 0)
    SetJakso(JvcJakso(l->Items(kohde)));
  else if (FNaytaNollaJakso)
    SetJakso(nullptr);
  else if (n > 0)
    SetJakso(JvcJakso(l->Items(n - 1)));
  if (OnEdellinenClick) OnEdellinenClick(this);
}

void TJaksoValintaCtrl::SeuraavaClick(TObject*) {
  if (!VoiValita()) return;
  if (!FJakso && !FNaytaNollaJakso) return;
  std::unique_ptr<TSafeTList> l = SelattavatJaksot(FJakso);
  const int n = l->Count();
  const int i = FJakso ? l->IndexOf(VakriItem(FJakso)) : -1;
  // The mirror of the previous arrow: with three periods, no period (-1) goes to 0 and 0 to 1,
  // while 2 gives -1, meaning the empty choice or a wrap to 0.
  const int kohde = i < n - 1 ? i + 1 : -1;
  if (kohde >= 0)
    SetJakso(JvcJakso(l->Items(kohde)));
  else if (FNaytaNollaJakso)
    SetJakso(nullptr);
  else if (n > 0)
    SetJakso(JvcJakso(l->Items(0)));
  if (OnSeuraavaClick) OnSeuraavaClick(this);
}

void TJaksoValintaCtrl::ValitseClick(TObject*) {
  if (!VoiValita()) return;
  TJaksoValintaPyynto p;
  p.Koulu = FKoulu;
  p.Grid = FGrid;
  // The dialog opens on the period's own system, then on the selector's, and last on the school's
  // default or first one.
  p.JaksoJarj = FJakso && FJakso->JaksoJarj() ? FJakso->JaksoJarj()
                : FJJarj                      ? FJJarj
                                              : (FKoulu ? FKoulu->DefaultJaksoJarjTaiEka() : nullptr);
  p.NaytaNollaJakso = FNaytaNollaJakso;
  // The calendar is offered only when there is also an object to show in it.
  p.NaytaKalenteri = FNaytaKalenteri && FNaytettava;
  p.Naytettava = FNaytettava;
  p.PiilotaMuutKoulut = FPiilotaMuutKoulut;
  p.Jakso = FJakso;
  if (VakriPalvelut().ValitseJakso(nullptr, FJaksoValForm, p)) {
    if (p.Valittu || FNaytaNollaJakso) {
      SetJakso(p.Valittu);
      // Set after SetJakso, because the answer may be a system without a period, and
      // SetJakso(nullptr) would leave the old system in place.
      FJJarj = p.ValittuJJarj;
    } else if (FKalenteriForm) {
      // No period came back and the empty choice is not allowed, so the old period stays and the
      // view is put back on it.
      FKalenteriForm->SetJakso(FJakso);
    }
  }
  // Raised whatever the dialog returned, so a listener cannot take it as proof of a change.
  if (OnValintaClick) OnValintaClick(this);
}

// ---- menus

void TJaksoValintaCtrl::JJarjMenuPopup(TObject*) {
  TMenuItem* juuri = FJJarjMenu->Items();
  juuri->Clear();
  auto lisaa = [this, juuri](const QString& Caption, TNotifyEvent Click) {
    auto* m = new TMenuItem(FJJarjMenu);
    m->SetCaption(Caption);
    m->OnClick = std::move(Click);
    juuri->Add(m);
    return m;
  };
  TSafeTList* jjt = FKoulu ? FKoulu->JaksoJarjestelmat() : nullptr;
  // A single system leaves nothing to switch to, so the list starts at two.
  if (jjt && jjt->Count() > 1)
    for (int i = 0; i < jjt->Count(); ++i) {
      auto* jj = dynamic_cast<TJaksoJarj*>(VakriOlio(jjt->Items(i)));
      if (!jj) continue;
      // JJarjClick finds the system again by this caption, so the text must stay what the lookup
      // expects.
      TMenuItem* m = lisaa(jj->Caption(), [this](TObject* s) { JJarjClick(s); });
      m->SetRadioItem(true);
      m->SetChecked(jj == FJJarj);
    }
  if (!FJJarj) return;
  // The jump is offered only when some period of the system holds today, and is greyed out when
  // that period is already the current one.
  if (TJakso* t = FJJarj->FindJakso(JvcTanaan())) {
    lisaa(QStringLiteral("-"), nullptr);
    lisaa(LocText(10189, QStringLiteral("Siirry tämän päivän jaksoon")), [this](TObject* s) { SiirryTanaanClick(s); })
        ->SetEnabled(t != FJakso);
  }
  if (FJJarj->IsKoeViikkoja()) {
    lisaa(QStringLiteral("-"), nullptr);
    lisaa(LocText(8858, QStringLiteral("Näytä koeviikot")), [this](TObject* s) { NaytaKoeviikotClick(s); })
        ->SetChecked(NaytaKoeviikot());
  }
}

void TJaksoValintaCtrl::JJarjClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FKoulu) return;
  auto* jj = dynamic_cast<TJaksoJarj*>(FKoulu->FindOlioByLyhenne(m->Caption(), FKoulu->JaksoJarjestelmat()));
  if (!jj || jj == FJJarj) return;
  // The start day of the old period is the date looked for in the new system. From day 100,
  // periods of days 1-50 and 51-120 give the second one; a system that starts on day 130 gives its
  // first.
  const int32_t d = FJakso ? FJakso->JaksoAlkaa() : 0;
  TJakso* ehdokas = nullptr;
  TSafeTList* jaksot = jj->Jaksot();
  if (FJakso && jaksot->Count() > 0) {
    TJakso* eka = JvcJakso(jaksot->Items(0));
    if (d == 0 || (eka && eka->JaksoAlkaa() > d)) {
      ehdokas = eka;
    } else {
      // The period holding the date; in a gap the walk ends on the last.
      for (int i = 0; i < jaksot->Count(); ++i) {
        ehdokas = JvcJakso(jaksot->Items(i));
        if (ehdokas && ehdokas->JaksoAlkaa() <= d && ehdokas->JaksoLoppuu() >= d) break;
      }
    }
  }
  SetJakso(ehdokas);
  // Needed when no candidate was found: SetJakso(nullptr) keeps the old system, and the choice
  // would be lost.
  FJJarj = jj;
  if (OnValintaClick) OnValintaClick(this);
}

void TJaksoValintaCtrl::JaksotMenu(TPopupMenu* Menu, bool Seuraavat) {
  TMenuItem* juuri = Menu->Items();
  juuri->Clear();
  if (!FJJarj) return;
  TSafeTList* jaksot = FJJarj->Jaksot();
  const int n = jaksot->Count();
  // Both menus start at the current period and walk away from it. With five periods and index 2
  // current, the next menu runs 2, 3, 4 and the previous one 2, 1, 0. Without a period each starts
  // at its far end and covers the whole system.
  int alku = FJakso ? jaksot->IndexOf(VakriItem(FJakso)) : -1;
  if (alku < 0) alku = Seuraavat ? 0 : n - 1;
  for (int i = alku; Seuraavat ? i < n : i >= 0; i += Seuraavat ? 1 : -1) {
    TJakso* j = JvcJakso(jaksot->Items(i));
    // Unlike the arrows' list, this one leaves out even the current period when it is a hidden
    // exam week.
    if (!j || !(NaytaKoeviikot() || MurtoIsPositive(j->LaskennallinenPituus()))) continue;
    auto* m = new TMenuItem(Menu);
    m->SetCaption(JaksoTeksti(j));
    m->SetRadioItem(true);
    m->SetChecked(j == FJakso);
    m->OnClick = [this](TObject* s) { JaksoMenuClick(s); };
    juuri->Add(m);
  }
}

void TJaksoValintaCtrl::PrevJaksotMenuPopup(TObject*) { JaksotMenu(FPrevJaksotMenu, false); }

void TJaksoValintaCtrl::NextJaksotMenuPopup(TObject*) { JaksotMenu(FNextJaksotMenu, true); }

void TJaksoValintaCtrl::JaksoMenuClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FJJarj || !FKoulu) return;
  QString nimi = m->Caption();
  // Undoes JaksoTeksti: "A : dates" becomes "A". A period without days has no separator, and its
  // caption is the name already.
  const int p = nimi.indexOf(QStringLiteral(" : "));
  if (p >= 0) nimi = nimi.left(p);
  auto* j = dynamic_cast<TJakso*>(FKoulu->FindOlioByLyhenne(nimi, FJJarj->Jaksot()));
  if (!j || j == FJakso) return;
  SetJakso(j);
  if (OnValintaClick) OnValintaClick(this);
}

void TJaksoValintaCtrl::NaytaKoeviikotClick(TObject*) {
  // The switch is shared by the whole process, so other selectors follow it at their next step or
  // menu; only this one raises its event and updates its view now.
  SetNaytaKoeviikot(!NaytaKoeviikot());
  if (OnValintaClick) OnValintaClick(this);
  if (FKalenteriForm) FKalenteriForm->SetJakso(FJakso);
}

void TJaksoValintaCtrl::SiirryTanaanClick(TObject*) {
  if (!FJJarj) return;
  // Looked up again on the click, since the day or the system may have changed after the menu was
  // filled.
  TJakso* t = FJJarj->FindJakso(JvcTanaan());
  if (!t || t == FJakso) return;
  SetJakso(t);
  if (OnValintaClick) OnValintaClick(this);
}

// ---- the calendar view

void TJaksoValintaCtrl::KalenteriClick(TObject*) {
  if (FKalenteriForm) return;
  FKalenteriForm = VakriPalvelut().LuoJaksoKalenteri(nullptr);
  if (!FKalenteriForm) return;
  TJaksoKalenteriNakyma* k = FKalenteriForm;
  k->SetWidth(ScaleByDpi(700));
  k->SetHeight(ScaleByDpi(500));
  // Bounds remembered from this selector's last view are reused as they were. On a first opening
  // the last size of any selector's view replaces the scaled 700 by 500, and the view is centred.
  if (FKalenteriWidth > 0 || FKalenteriHeight > 0) {
    k->SetBounds(FKalenteriLeft, FKalenteriTop, FKalenteriWidth, FKalenteriHeight);
  } else {
    const int w = FKalenteriWidth > 0 ? FKalenteriWidth : ViimeisinKalenteriLeveys;
    const int h = FKalenteriHeight > 0 ? FKalenteriHeight : ViimeisinKalenteriKorkeus;
    if (w > 0) k->SetWidth(w);
    if (h > 0) k->SetHeight(h);
    CenterForm(k, Screen->ActiveForm());
  }
  k->SetKoulu(FKoulu);
  k->SetNaytettava(FNaytettava);
  k->SetGrid(Grid());
  k->SetJakso(FJakso);
  k->SetMiniPiilotaMuutKoulut(FPiilotaMuutKoulut);
  // caFree makes the form delete itself after closing, so KalenteriSuljettu only forgets the
  // pointer and must not delete.
  k->OnClose = [this](TObject*, TCloseAction& Action) {
    KalenteriSuljettu();
    Action = caFree;
  };
  k->OnNakymaResize = [this](TObject*) {
    // A resize can still arrive after the pointer was dropped.
    if (!FKalenteriForm) return;
    ViimeisinKalenteriLeveys = FKalenteriForm->Width();
    ViimeisinKalenteriKorkeus = FKalenteriForm->Height();
  };
  k->OnJaksoClick = [this](TJakso* P) {
    // The owner applies the period by writing it back.
    FJakso = P;
    if (OnValintaClick) OnValintaClick(this);
  };
  k->OnEtsiClick = [this](TObject* Sender) {
    if (OnKalenteriEtsiClick) OnKalenteriEtsiClick(Sender);
  };
  k->Show();
  // Sends the settings not given above, such as the overlap ones, which may have been changed
  // while no view was open.
  PaivitaKalenteri();
  AsetaKalenteriNappi();
}

void TJaksoValintaCtrl::KalenteriSuljettu() {
  if (!FKalenteriForm) return;
  // The bounds are read before the pointer is dropped. Deleting the form is left to the caller:
  // the close action or ReleaseSubForms.
  FKalenteriLeft = FKalenteriForm->Left();
  FKalenteriTop = FKalenteriForm->Top();
  FKalenteriWidth = FKalenteriForm->Width();
  FKalenteriHeight = FKalenteriForm->Height();
  FKalenteriForm = nullptr;
  AsetaKalenteriNappi();
}

void TJaksoValintaCtrl::ReleaseSubForms() {
  // The local copy is needed because KalenteriSuljettu clears the member. The close handler is
  // then removed so that it cannot run while the form is hidden and deleted.
  TJaksoKalenteriNakyma* k = FKalenteriForm;
  if (!k) return;
  KalenteriSuljettu();
  k->OnClose = nullptr;
  k->Hide();
  delete k;
}

// Does nothing without a view. The setters above store their value first, so a change made while
// the view is closed reaches it at the next opening.
void TJaksoValintaCtrl::PaivitaKalenteri() {
  if (!FKalenteriForm) return;
  FKalenteriForm->SetNaytettava(FNaytettava);
  FKalenteriForm->SetPiilotaMuutKoulut(FPiilotaMuutKoulut);
  FKalenteriForm->SetNaytaPaallekkaisyydet(FNaytaPaallekkaisyydet);
  FKalenteriForm->SetPaallekkaisPalkki(FPaalPalkki);
  FKalenteriForm->PaivitaRuutu();
}

QByteArray TJaksoValintaCtrl::GetValitutOliotBuffer() const {
  return FKalenteriForm ? FKalenteriForm->ValitutOliotBuf() : QByteArray();
}

TJakso* TJaksoValintaCtrl::AlkuJakso(TVakriKoulu* Koulu, uint32_t NaytettavaJakso) {
  if (!Koulu) return nullptr;
  TVakriBaseClass* o = NaytettavaJakso ? Koulu->FindOlio(NaytettavaJakso, 0) : nullptr;
  // An index of 0 or one that is not found leaves o null; both casts then fail and the school's
  // current period is returned.
  if (auto* j = dynamic_cast<TJakso*>(o)) return j;
  TJakso* nyt = Koulu->CurrentJakso();
  // A system without periods gives nullptr here, not the current period of another system.
  if (auto* jj = dynamic_cast<TJaksoJarj*>(o); jj && (!nyt || nyt->JaksoJarj() != jj))
    return jj->Jaksot()->Count() > 0 ? JvcJakso(jj->Jaksot()->Items(0)) : nullptr;
  return nyt;
}

TJaksoValintaCtrl* TJaksoValintaCtrl::LuoYlapalkkiin(TWinControl* Form) {
  auto* palkki = new TPanel(Form);
  palkki->SetParent(Form);
  palkki->SetAlign(alTop);
  palkki->SetHeight(ScaleByDpi(29));
  palkki->SetBevelOuter(bvNone);
  palkki->SetShowCaption(false);
  auto* v = new TJaksoValintaCtrl(Form);
  v->SetParent(palkki);
  v->SetLeft(ScaleByDpi(4));
  v->SetTop(ScaleByDpi(3));
  // Looks redundant but completes a calendar click, which has only stored FJakso: writing it back
  // updates the caption, the system and the school. A window that assigns its own handler replaces
  // this one and has to call SetJakso itself.
  auto kayta = [v](TObject*) { v->SetJakso(v->Jakso()); };
  v->OnEdellinenClick = kayta;
  v->OnSeuraavaClick = kayta;
  v->OnValintaClick = kayta;
  return v;
}
