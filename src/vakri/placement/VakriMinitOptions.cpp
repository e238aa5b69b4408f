/*
 * Lets the user tick which resources of the five kinds the mini-timetables window shows, one tab
 * and one list per kind, and applies a tick at once without an OK step. The constructor builds the
 * frame and tabs, Init then fills the tabs with lists for the school, and showing the dialog loads
 * texts and ticks through HaeListat. A tick or a button click goes through ValintaMuuttui to
 * KaytaValinnat, which writes the changed sets into the window's own lists and has it lay itself
 * out again. The kind index 0 to 4 ties together tabs, lists, menu items and the window's sets, so
 * their order must stay the same.
 */
#include "vakri/placement/VakriMinitOptions.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "controls/TabCtrls.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/infogrids/VakriMuutRyhCtrlHlo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriMinitForm.h"
#include "vakri/views/VakriPiirto.h"

namespace {

// Gives 0 for a missing list or one without a tick set, so callers can pass Lista() of any index.
int MoTicked(const TNaytaTiedotCtrl* Lista) { return Lista && Lista->CheckLista() ? Lista->CheckLista()->Count() : 0; }

}  // namespace

TMinitOptions::TMinitOptions(TComponent* AOwner) : TForm(AOwner) {
  SetTag(7);
  SetBorderStyle(bsSizeToolWin);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(286), ScaleByDpi(433));
  Constraints().SetMinWidth(ScaleByDpi(255));

  ButtonPanel = new TPanel(this);
  ButtonPanel->SetName(QStringLiteral("ButtonPanel"));
  ButtonPanel->SetParent(this);
  ButtonPanel->SetBevelOuter(bvNone);
  ButtonPanel->SetCaption(QString());
  ButtonPanel->SetHeight(ScaleByDpi(30));
  ButtonPanel->SetAlign(alBottom);
  auto nappi = [this](const char* Nimi, int Vasen, int Leveys) {
    auto* b = new TButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetParent(ButtonPanel);
    b->SetBounds(Vasen, ScaleByDpi(4), Leveys, ScaleByDpi(22));
    return b;
  };
  Kaikki = nappi("Kaikki", ScaleByDpi(3), ScaleByDpi(90));
  Tyhjaa = nappi("Tyhjaa", ScaleByDpi(95), ScaleByDpi(90));
  // Placed from the client width, so the client size must be set before this; the right anchor
  // then keeps the gap when the window is resized.
  Sulje = nappi("Sulje", ClientWidth() - ScaleByDpi(3 + 76), ScaleByDpi(76));
  Sulje->SetAnchors(TAnchors{akTop, akRight});
  Sulje->SetCancel(true);
  Kaikki->OnClick = [this](TObject* S) { KaikkiClick(S); };
  Tyhjaa->OnClick = [this](TObject* S) { TyhjaaClick(S); };
  Sulje->OnClick = [this](TObject* S) { SuljeClick(S); };

  OptionsTab = new TQuorPageControl(this);
  OptionsTab->SetName(QStringLiteral("OptionsTab"));
  OptionsTab->SetParent(this);
  OptionsTab->SetAlign(alClient);
  OptionsTab->SetMultiLine(true);
  OptionsTab->SetOwnerDraw(true);
  // Creation order becomes page order, and Tab() looks pages up by kind index, so this table must
  // follow the order of MiniLajinTyyppi.
  TTabSheet** tabit[Lajeja] = {&TabLk, &TabOpet, &TabHnet, &TabHlot, &TabMuut};
  const char* nimet[Lajeja] = {"TabLk", "TabOpet", "TabHnet", "TabHlot", "TabMuut"};
  for (int i = 0; i < Lajeja; ++i) {
    *tabit[i] = new TTabSheet(this);
    (*tabit[i])->SetName(QString::fromLatin1(nimet[i]));
    (*tabit[i])->SetPageControl(OptionsTab);
  }
  OptionsTab->OnChange = [this](TObject* S) { OptionsTabChange(S); };
}

TMinitOptions::~TMinitOptions() {
  // FormDestroy: the lists go before the tabs they sit on.
  for (int i = 0; i < Lajeja; ++i) {
    delete ListaPaikka(i);
    ListaPaikka(i) = nullptr;
  }
  FAktCtrl = nullptr;
}

// Null before Init and for an index outside 0 to 4, such as -1 when no page is active.
TNaytaTiedotCtrl* TMinitOptions::Lista(int Laji) const {
  switch (Laji) {
    case 0: return FHaeLkLista;
    case 1: return FHaeOptLista;
    case 2: return FHaeHneLista;
    case 3: return FHaeHloLista;
    case 4: return FHaeMuuLista;
    default: return nullptr;
  }
}

// Returns the field itself, so Init and the destructor can assign through it. Other indices fall
// to the last field, so callers must keep to 0 to 4.
TNaytaTiedotCtrl*& TMinitOptions::ListaPaikka(int Laji) {
  switch (Laji) {
    case 0: return FHaeLkLista;
    case 1: return FHaeOptLista;
    case 2: return FHaeHneLista;
    case 3: return FHaeHloLista;
    default: return FHaeMuuLista;
  }
}

TTabSheet* TMinitOptions::Tab(int Laji) const {
  return Laji >= 0 && Laji < OptionsTab->PageCount() ? OptionsTab->Pages(Laji) : nullptr;
}

// Needs FKoulu set beforehand and is meant to run once, as the list pointers are overwritten
// without deleting earlier lists.
void TMinitOptions::Init() {
  for (int i = 0; i < Lajeja; ++i) {
    TNaytaTiedotCtrl* l = nullptr;
    switch (i) {
      case 0: l = new TNaytaLkTiedotCtrl(this); break;
      case 1: l = new TNaytaOptTiedotCtrl(this); break;
      case 2: l = new TNaytaHneTiedotCtrl(this); break;
      case 3: l = new TNaytaHloTiedotCtrl(this); break;
      default: l = new TNaytaMuutTiedotCtrl(this); break;
    }
    ListaPaikka(i) = l;
    l->SetKoulu(FKoulu);
    l->SetParent(Tab(i));
    l->SetAlign(alClient);
    l->SetCheckEnabled(true);
    l->SetCheckCaption(LocText(3497, QStringLiteral("Näytä")));
    l->CreateNaytaSarakkeet();
    if (FKoulu) l->SetNakyvaLista(KoulunTyyppiLista(FKoulu, static_cast<uint8_t>(MiniLajinTyyppi(i))));
    if (THeaderControl* h = l->Header()) h->SetImages(CreateSortImageList(l));
    l->OnCheckClick = [this](TObject* S) { ValintaMuuttui(S); };
    l->SetOverrideOikeudet(true);
    l->SetMultiSelect(true);
    // The window only grows, ending wide enough for the widest list. At 100 % scaling, columns of
    // 300 ask for 335; a later list asking for 280 leaves the width at 335.
    const int leveys = l->SarakeWidth() + ScaleByDpi(35);
    if (Width() < leveys) SetWidth(leveys);
  }
  FAktCtrl = Lista(OptionsTab->ActivePageIndex());
}

// Texts and ticks are refreshed before the base class runs its own show handling.
void TMinitOptions::DoShow() {
  FormShow();
  TForm::DoShow();
}

void TMinitOptions::DoClose(TCloseAction& Action) {
  TForm::DoClose(Action);
  // Only hidden: the mini window opens it again.
  Action = caHide;
}

void TMinitOptions::FormShow() {
  // Greys the tab title of a kind with nothing ticked. The count is taken while drawing, so code
  // that changes ticks must invalidate OptionsTab to update the colour.
  OptionsTab->SetOnGetTabFont([this](TColor& Color, TFontStyles&, int TabIndex) {
    if (MoTicked(Lista(TabIndex)) == 0) Color = RGB(128, 128, 128);
  });
  SetCaption(LocText(3591, QStringLiteral("Näkyvät resurssit")));
  const QString otsikot[Lajeja] = {LocText(15, QStringLiteral("Luokat")), LocText(6, QStringLiteral("Opettajat")),
                                   LocText(19, QStringLiteral("Opetustilat")),
                                   LocText(41, QStringLiteral("Henkilökunta")),
                                   LocText(40, QStringLiteral("Muut resurssit"))};
  for (int i = 0; i < Lajeja; ++i) Tab(i)->SetCaption(otsikot[i]);
  Sulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  Kaikki->SetCaption(LocText(23, QStringLiteral("Valitse kaikki")));
  Tyhjaa->SetCaption(LocText(3590, QStringLiteral("Poista valinnat")));
  HaeListat();
}

// Rebuilds ticks from the window's state, dropping what the lists held. A hidden kind gets no
// ticks. For a shown kind, an empty set means unrestricted: with 40 teachers and an empty set all
// 40 are ticked, but while a target bar is set none are, because the set then holds just the bar's
// resources.
void TMinitOptions::HaeListat() {
  for (int i = 0; i < Lajeja; ++i) {
    TNaytaTiedotCtrl* l = Lista(i);
    if (!l) continue;
    TSafeTList* kaikki = FKoulu ? KoulunTyyppiLista(FKoulu, static_cast<uint8_t>(MiniLajinTyyppi(i))) : nullptr;
    l->SetNakyvaLista(kaikki);
    TSafeTList rastit;
    if (FFormi && FFormi->MiniVisible(i)) {
      TSafeTList* nakyvat = FFormi->NaytaLista(i);
      if (nakyvat && nakyvat->Count() > 0)
        rastit.CopyFrom(*nakyvat);
      else if (!FFormi->PaalPalkki() && kaikki)
        rastit.CopyFrom(*kaikki);
    }
    l->SetCheckLista(&rastit);
    l->Invalidate();
  }
  OptionsTab->Invalidate();
}

// Works as a trigger: true reloads at once, false does nothing, and no value is kept.
void TMinitOptions::SetHaeUudelleen(bool Value) {
  if (Value) HaeListat();
}

void TMinitOptions::ValintaMuuttui(TObject*) {
  const int tab = OptionsTab->ActivePageIndex();
  FAktCtrl = Lista(tab);
  // Clearing the last tick leaves an empty set, which by itself would mean no restriction, so the
  // kind's menu item is unchecked too. This comes before KaytaValinnat so that the window's layout
  // runs with the new menu state. With a target bar the menu is left alone.
  if (FFormi && !FFormi->PaalPalkki())
    if (TMenuItem* m = FFormi->NaytaMenu(tab)) m->SetChecked(MoTicked(Lista(tab)) > 0);
  KaytaValinnat();
}

// Compares all five kinds, not just the active tab. An unrestricted kind has full ticks here but
// an empty set in the window, so the first change on any tab also turns it into an explicit full
// set.
void TMinitOptions::KaytaValinnat() {
  if (!FFormi) return;
  bool muuttui = false;
  for (int i = 0; i < Lajeja; ++i) {
    TNaytaTiedotCtrl* l = Lista(i);
    TSafeTList* nakyvat = FFormi->NaytaLista(i);
    if (!l || !l->CheckLista() || !nakyvat) continue;
    if (!nakyvat->SameList(*l->CheckLista())) {
      nakyvat->CopyFrom(*l->CheckLista());
      muuttui = true;
    }
  }
  // One layout call after the loop covers all copied sets; when nothing differs the window is not
  // disturbed.
  if (muuttui) FFormi->AsetaNakyvat(OptionsTab->ActivePageIndex());
  OptionsTab->Invalidate();
}

void TMinitOptions::KaikkiClick(TObject*) {
  TNaytaTiedotCtrl* l = Lista(OptionsTab->ActivePageIndex());
  if (!l || !l->NakyvaLista()) return;
  // With 40 of 40 ticked, or an empty list, there is nothing to add and the window is not laid out
  // again.
  if (MoTicked(l) < l->NakyvaLista()->Count()) {
    l->SetCheckLista(l->NakyvaLista());
    l->Invalidate();
    ValintaMuuttui(l);
  }
}

void TMinitOptions::TyhjaaClick(TObject*) {
  TNaytaTiedotCtrl* l = Lista(OptionsTab->ActivePageIndex());
  if (!l || MoTicked(l) == 0) return;
  TSafeTList tyhja;
  l->SetCheckLista(&tyhja);
  l->Invalidate();
  // Runs the same path as a user's tick, so the menu item and the window follow the cleared list.
  ValintaMuuttui(l);
}

void TMinitOptions::OptionsTabChange(TObject*) {
  FAktCtrl = Lista(OptionsTab->ActivePageIndex());
  if (FAktCtrl) FAktCtrl->Invalidate();
}

// Close ends in DoClose, which hides the dialog, so its lists survive until the next show.
void TMinitOptions::SuljeClick(TObject*) { Close(); }
