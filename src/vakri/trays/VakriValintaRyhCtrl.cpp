/*
 * Fills the grids in which students, classes, bars or trays are picked, and keeps one stored
 * selection per host tab as a packed buffer of object indices. PaivitaValintalista writes the
 * current selection into its slot and then rebuilds the disabled list from the other slots;
 * OppilaanValinnat counts that list to tell how many selections hold a student. LuoApuValintaCtrl
 * picks the grid by mode and sets school, mode and sub-object before the columns are built,
 * because the column code reads them. In the split grid the first edit creates one identifier
 * entry per row, and the footer, the counts and the student buffers are computed from those
 * entries.
 */
#include "vakri/trays/VakriValintaRyhCtrl.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/Interaction.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"
#include "vakri/model/VakriBase.h"

namespace {

// Resources by type, lower-case caption and identifier (the school's
// order); other objects by type, lower-case caption and index.
bool ValintaJarjestys(TVakriKoulu* Koulu, TVakriBaseClass* A, TVakriBaseClass* B) {
  // A pair with at most one resource falls through to the type, then to the lower-case caption.
  // There "b1" and "B1" tie, and the smaller object index goes first.
  if (dynamic_cast<TCustomResurssi*>(A) && dynamic_cast<TCustomResurssi*>(B))
    return Koulu->CompareResurssiTyyppiCaption(VakriItem(A), VakriItem(B)) < 0;
  if (A->Tyyppi() != B->Tyyppi()) return A->Tyyppi() < B->Tyyppi();
  const int c = QString::compare(A->Caption().toLower(), B->Caption().toLower());
  if (c != 0) return c < 0;
  return A->Idx() < B->Idx();
}


}  // namespace

// ===========================================================================
// TValintaRyhCtrl
// ===========================================================================

TValintaRyhCtrl::TValintaRyhCtrl(TComponent* AOwner)
    : TCustomRyhCtrl(AOwner), FValintaListat(std::make_unique<TRawStringList>()) {
  SetValintaCtrl(true);
  SetExtendedSelect(false);
  SetMultiSelect(true);
  SetEstaKorostus(false);
  CreateMenus();
}

TValintaRyhCtrl::~TValintaRyhCtrl() = default;

// The student, class and bar grids call this first, so a second build starts from an empty grid
// instead of adding the same columns again.
void TValintaRyhCtrl::CreateValintaSarakkeet() { TyhjaaSarakkeet(); }

TRyhSarake* TValintaRyhCtrl::LisaaSarake(TRyhSarake* Sarake, int Teksti, const QString& Oletus, int Leveys,
                                         int MaxLeveys) {
  // Leveys must already be scaled to the screen, while MaxLeveys is given unscaled and is scaled
  // here; 0 sets no maximum. The new column is selectable even in a locked grid, so a lock has to
  // be set again after the columns are rebuilt.
  Sarake->SetAllowSelect(true);
  AddSarake(Sarake, LocText(Teksti, Oletus), Leveys);
  if (MaxLeveys > 0) Sarake->SetMaxWidth(ScaleByDpi(MaxLeveys));
  return Sarake;
}

bool TValintaRyhCtrl::SarakeNakyy(int Nro, int& Koko) const {
  Koko = 0;
  // Without a school there are no settings to read: numbers below 10000 count as shown and Koko
  // stays 0.
  if (!Koulu()) return Nro < 10000;
  int32_t koko = 0, paikka = 0;
  const bool nakyy = Koulu()->GetSarInfo(Nro, koko, paikka);
  Koko = koko;
  // A negative stored width hides the column even when GetSarInfo reports it as shown. Koko then
  // still carries the negative number, so callers use it only after a true result.
  return nakyy && koko >= 0;
}

TSafeTList* TValintaRyhCtrl::ValintaOlioLista(int Index) {
  // The list belongs to the caller, who must delete it. An index out of range or a grid without a
  // school gives an empty list, not a null pointer.
  auto* l = new TSafeTList;
  if (Index < 0 || Index >= FValintaListat->Count() || !Koulu()) return l;
  std::unique_ptr<TSafeTList> oliot(Koulu()->FindOliot((*FValintaListat)[Index], 0));
  // Sorting and dropping happen on this copy, so the stored buffer keeps its own order and its
  // unresolved indices.
  std::vector<TVakriBaseClass*> v;
  for (int i = 0; oliot && i < oliot->Count(); ++i)
    if (TVakriBaseClass* o = VakriOlio(oliot->Items(i))) v.push_back(o);
  TVakriKoulu* k = Koulu();
  std::stable_sort(v.begin(), v.end(), [k](TVakriBaseClass* a, TVakriBaseClass* b) { return ValintaJarjestys(k, a, b); });
  for (TVakriBaseClass* o : v) l->Add(VakriItem(o));
  return l;
}

void TValintaRyhCtrl::PaivitaValintalista(int Index) {
  // The slot takes the current selection as object indices, which ValintaOlioLista can turn back
  // into objects later. The disabled list is rebuilt afterwards without this slot, because its
  // students are the ones selected right now. An index outside the stored lists saves nothing and
  // just repaints.
  if (Index >= 0 && Index < FValintaListat->Count()) {
    FValintaListat->Put(Index, OlioListaIdxBuf(ValitutOliot()));
    PaivitaDisabledLista(Index);
  }
  PaintRivit(false);
}

void TValintaRyhCtrl::PaivitaDisabledLista(int Ohita) {
  // The list is emptied before the tray test. When that test returns early the list stays empty,
  // and OppilaanValinnat then sees the current selection alone.
  TSafeTList* d = DisabledLista();
  d->Clear();
  if (ActivePalkkiIdx() != 0 && Koulu())
    if (TPalkki* p = Koulu()->FindPalkki(static_cast<uint32_t>(ActivePalkkiIdx()));
        p && p->IsOpintojaksoTarjottimessa(true))
      return;
  // A student found in several other slots goes in once per slot, and OppilaanValinnat depends on
  // those duplicates. With slots 0, 1 and 2, Ohita 0 and a student stored in 1 and 2, the list
  // holds that student twice.
  for (int i = 0; i < FValintaListat->Count(); ++i) {
    if (i == Ohita) continue;
    std::unique_ptr<TSafeTList> l(ValintaOlioLista(i));
    // Ordered by object index; an equal one goes after those already there.
    for (int j = 0; j < l->Count(); ++j) {
      const uint32_t idx = VakriOlio(l->Items(j))->Idx();
      // The place is searched from the end. With indices 3, 5, 5, 9 in the list and another 5 to
      // insert, kohta goes from 4 to 3 and stops at the second 5, so the new one lands just before
      // 9.
      int kohta = d->Count();
      while (kohta > 0 && VakriOlio(d->Items(kohta - 1))->Idx() > idx) --kohta;
      d->Insert(kohta, l->Items(j));
    }
  }
}

int TValintaRyhCtrl::OppilaanValinnat(TObject* Item) {
  // With no stored lists there is nothing to compare, so the answer is 1 whether the student is
  // selected or not.
  if (FValintaListat->Count() == 0) return 1;
  // One for the current selection plus one per entry in the disabled list: a student selected now
  // and stored in two other slots gives 3.
  int n = ValitutOliot()->IndexOf(Item) >= 0 ? 1 : 0;
  TSafeTList* d = DisabledLista();
  for (int i = 0; i < d->Count(); ++i)
    if (d->Items(i) == static_cast<void*>(Item)) ++n;
  return n;
}

void TValintaRyhCtrl::RyhmaLukittuMode(bool Lukittu) {
  // The loop reaches just the columns that exist at this moment, so the columns must be built
  // before the grid is locked. FLukittu also makes MouseDown explain why a click changes nothing.
  FLukittu = Lukittu;
  for (int i = 0; i < SarakeCount(); ++i) Sarake(i)->SetAllowSelect(!Lukittu);
  if (MainMenu()) MainMenu()->SetAutoPopup(!Lukittu);
}

void TValintaRyhCtrl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomRyhCtrl::MouseDown(Button, Shift, X, Y);
  // The message comes after the inherited click handling and for the left button only; other
  // buttons get no explanation in a locked grid.
  if (Button == mbLeft && FLukittu)
    ShowOptionMessage(LocText(2498, QStringLiteral("Valintaa ei voida muuttaa, koska ryhmä on lukittu.")),
                      LocText(3272, QStringLiteral("Valintojen muuttaminen")), nullptr, 0, false, IDI_WARNING,
                      Screen ? Screen->ActiveForm() : nullptr);
}

// ===========================================================================
// The student, class, bar and tray grids
// ===========================================================================

void TOppValintaRyhCtrl::CreateValintaSarakkeet() {
  TValintaRyhCtrl::CreateValintaSarakkeet();
  // With its own settings text the list window's columns are looked up as 10100 + n, otherwise as
  // 100 + n: the school column is 10190 in the first case and 190 in the second. SetSarakeBase
  // gets 10100 either way.
  const bool oma = Koulu() && !Koulu()->NaytaOppSarStr().isEmpty();
  SetSarakeString(Koulu() ? Koulu()->NaytaOppSarStr() : QByteArray());
  SetSarakeBase(10100);
  const int b = oma ? 10100 : 100;
  int koko = 0;
  TRyhSarake* koulu = nullptr;
  // The school column becomes the sort column when it is shown, and the class column takes that
  // role only without it. With both hidden no sort column is set here.
  if (SarakeNakyy(b + 90, koko)) {
    koulu = LisaaSarake(new TKouluNimiSarake, 60, QStringLiteral("Koulu"), ScaleSarakeWidth(koko, 100, 0), 150);
    SetSortSarake(koulu);
  }
  if (SarakeNakyy(b + 0, koko)) {
    TRyhSarake* s = LisaaSarake(new TOppLkSarake, 94, QStringLiteral("Lk"), ScaleSarakeWidth(koko, 50, 0), 150);
    if (!koulu) SetSortSarake(s);
  }
  if (SarakeNakyy(b + 1, koko))
    SetNimiSarake(LisaaSarake(new TCaptionSarake, 7, QStringLiteral("Nimi"), ScaleSarakeWidth(koko, 150, 0), 200));
  if (SarakeNakyy(b + 9, koko))
    LisaaSarake(new TSukupuoliSarake, 137, QStringLiteral("Sukupuoli"), ScaleSarakeWidth(koko, 55, 0));
  CreateSelkarHakuSarakkeet();
  // SelectedAliOlio has to be set before this runs. If it is a list of targets instead of a bar,
  // or the bar's chain has just one bar, a test fails and the column is left out.
  if (Moodi() == ryhJaaKahteen || Moodi() == ryhJaaUseaan)
    if (auto* p = dynamic_cast<TPalkki*>(SelectedAliOlio()); p && p->KetjuPituus() > 1)
      LisaaSarake(new TOppRyhmassaSarake, 2497, QStringLiteral("Ryhmässä"), ScaleByDpi(70));
}

void TLkValintaRyhCtrl::CreateValintaSarakkeet() {
  TValintaRyhCtrl::CreateValintaSarakkeet();
  const bool oma = Koulu() && !Koulu()->NaytaLktSarStr().isEmpty();
  SetSarakeString(Koulu() ? Koulu()->NaytaLktSarStr() : QByteArray());
  SetSarakeBase(10200);
  const int b = oma ? 10200 : 200;
  int koko = 0;
  TRyhSarake* koulu = nullptr;
  if (SarakeNakyy(b + 90, koko)) {
    koulu = LisaaSarake(new TKouluNimiSarake, 60, QStringLiteral("Koulu"), ScaleSarakeWidth(koko, 100, 0));
    // The column is numbered in the 10200 family even when its width was read from the 200 family,
    // so its number does not depend on which settings were used.
    koulu->SetNro(10290);
    SetSortSarake(koulu);
  }
  if (SarakeNakyy(b + 0, koko)) {
    TRyhSarake* s = LisaaSarake(new TLyhenneSarake, 197, QStringLiteral("Lyh."), ScaleSarakeWidth(koko, 80, 0));
    s->SetNro(10200);
    SetNimiSarake(s);
    if (!koulu) SetSortSarake(s);
  }
  if (SarakeNakyy(b + 2, koko))
    LisaaSarake(new TLuokkaLkAsteSarake, 124, QStringLiteral("Luokka-aste"), ScaleSarakeWidth(koko, 50, 0))
        ->SetNro(10202);
  if (SarakeNakyy(b + 1, koko))
    LisaaSarake(new TLuokanOppLkmSarake, 91, QStringLiteral("Opiskelijoita"), ScaleSarakeWidth(koko, 50, 0))
        ->SetNro(10201);
}

void TPalValintaRyhCtrl::CreateValintaSarakkeet() {
  TValintaRyhCtrl::CreateValintaSarakkeet();
  // These columns are made without asking SarakeNakyy, so the column settings neither hide them
  // nor change their widths.
  SetNimiSarake(LisaaSarake(new TPalkkiSingleCaptionSarake, 197, QStringLiteral("Lyh."), ScaleByDpi(100)));
  LisaaSarake(new TPalkinLkSarake, 15, QStringLiteral("Luokat"), ScaleByDpi(80));
  LisaaSarake(new TPalkinOppLkmSarake, 91, QStringLiteral("Opiskelijoita"), ScaleByDpi(50));
}

TTarjotinValintaCtrl::TTarjotinValintaCtrl(TComponent* AOwner) : TValintaRyhCtrl(AOwner) {
  SetNimiSarake(LisaaSarake(new TTarjotinJaksoSarake, 32, QStringLiteral("Jakso"), ScaleByDpi(80)));
  LisaaSarake(new TTarjotinNimiSarake, 3702, QStringLiteral("Tarjotin"), ScaleByDpi(100));
  // The base constructor ran CreateMenus while the grid had no columns, so it runs again here with
  // both in place.
  CreateMenus();
}

// ===========================================================================
// The group-split grid
// ===========================================================================

TRyhmaJakoRyhCtrl::TRyhmaJakoRyhCtrl(TComponent* AOwner) : TOppValintaRyhCtrl(AOwner) {
  // The base constructor set the grid up for choosing by click. This turns that off and allows
  // extended selection, so that several rows can be selected and given one identifier together in
  // RyhmaJakoEdit.
  SetValintaCtrl(false);
  SetExtendedSelect(true);
  SetEstaKorostus(false);
  SetMultiSelect(true);
  SetShowSummat(true);
  OnEdit = [this](TCustomRyhCtrl* Sender, TObject* Olio, TRyhSarake* Sarake, const QString& Tieto,
                  const QString& OrigTieto) { return RyhmaJakoEdit(Sender, Olio, Sarake, Tieto, OrigTieto); };
}

TRyhmaJakoRyhCtrl::~TRyhmaJakoRyhCtrl() { FRyhmaJakoLista.clear(); }

void TRyhmaJakoRyhCtrl::CreateValintaSarakkeet() {
  TOppValintaRyhCtrl::CreateValintaSarakkeet();
  // The inherited student columns are marked before the identifier column is added, so the loop
  // does not touch the one column made for typing.
  for (int i = 0; i < SarakeCount(); ++i) Sarake(i)->SetInfoSarake(true);
  auto* s = new TRyhmaJakoSarake;
  s->SetSummaHint(LocText(7660, QStringLiteral("Opiskelijoiden jakautuminen ryhmiin")));
  s->SetNoAutoSize(true);
  s->SetEditMode(editText);
  LisaaSarake(s, 7659, QStringLiteral("Anna ryhmätunnus"), ScaleByDpi(100));
}

TFontStyles TRyhmaJakoRyhCtrl::OnGetSarakeFontStyle(int Index) {
  // The identifier column is recognised by its type, not its position, so it is underlined
  // wherever it stands. An index outside the header's columns goes to the inherited method.
  if (Index >= 0 && Index < OtsikkoSarakkeet()->Count())
    if (dynamic_cast<TRyhmaJakoSarake*>(static_cast<TRyhSarake*>(OtsikkoSarakkeet()->Items(Index))))
      return TFontStyles{fsUnderline};
  return TOppValintaRyhCtrl::OnGetSarakeFontStyle(Index);
}

bool TRyhmaJakoRyhCtrl::RyhmaJakoEdit(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake*, const QString& Data,
                                      const QString&) {
  // Entries are made at the first edit, one per row in row order, each with an empty identifier.
  // Later edits add none, so the rows have to be in place before the first one.
  if (FRyhmaJakoLista.empty()) {
    FRyhmaJakoLista.reserve(static_cast<size_t>(Oliot()->Count()));
    for (int i = 0; i < Oliot()->Count(); ++i) {
      auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(Oliot()->Items(i)));
      FRyhmaJakoLista.push_back({o ? static_cast<int32_t>(o->Idx()) : 0, QString()});
    }
  }
  // FindRyhmaJako returns a pointer to const. Casting that away is valid because the entry lies in
  // this object's own vector and this method is not const. A row without an entry is passed over.
  auto aseta = [this, &Data](TObject* Olio) {
    if (const TPikaHakuOsuma* e = FindRyhmaJako(Olio)) const_cast<TPikaHakuOsuma*>(e)->Nimi = Data;
  };
  TSafeTList* valitut = ValitutOliot();
  // With rows 1 to 3 selected, an edit in row 2 changes all three, while an edit in row 5 changes
  // row 5 alone and leaves the selection out of it.
  if (valitut->IndexOf(EditOlio) < 0)
    aseta(EditOlio);
  else
    for (int i = 0; i < valitut->Count(); ++i) aseta(static_cast<TObject*>(valitut->Items(i)));
  // The footer counts follow from the identifiers, so they are reset before the repaint; otherwise
  // the old counts could stay on screen.
  NollaaSarakeSummaRivit();
  PaintRivit(false);
  return true;
}

const TPikaHakuOsuma* TRyhmaJakoRyhCtrl::FindRyhmaJako(TObject* Olio) const {
  // Entries are matched by object index, not by pointer, with a linear search. The result points
  // into FRyhmaJakoLista and must not be kept past a change in that vector's size. Before the
  // first edit it is nullptr.
  auto* o = dynamic_cast<TVakriBaseClass*>(Olio);
  const int32_t idx = o ? static_cast<int32_t>(o->Idx()) : 0;
  for (const TPikaHakuOsuma& e : FRyhmaJakoLista)
    if (e.Numero == idx) return &e;
  return nullptr;
}

QByteArray TRyhmaJakoRyhCtrl::GetRyhmanOppilasBuffer(const QString& Ryhmatunnus) const {
  // Three matching students give a 12-byte buffer. An empty Ryhmatunnus is a valid question too:
  // it picks the students who have not been given an identifier.
  QByteArray b;
  for (const TPikaHakuOsuma& e : FRyhmaJakoLista)
    if (e.Nimi == Ryhmatunnus) b += CardinalToRaw(static_cast<uint32_t>(e.Numero));
  return b;
}

QByteArray TRyhmaJakoRyhCtrl::GetRyhmanOppilasBuffer(const QString& Ryhmatunnus, TPalkki* Palkki) const {
  // Only the chain's own students: a request for one bar must not name the
  // students of the other bars split at the same time. The identifiers of a
  // chain are listed without regard to case, and so are their students.
  QByteArray b;
  if (!Palkki) return b;
  std::vector<const TPikaHakuOsuma*> mukana;
  // Starting from the first bar makes the result the same whichever bar of the chain is passed in.
  // Bars without a group and students without an entry are passed over.
  for (TPalkki* p = Palkki->FirstPalkki(); p; p = p->KetjuNext) {
    TRyhma* g = p->Ryhma();
    if (!g) continue;
    const int n = g->OppCount(false);
    for (int i = 0; i < n; ++i) {
      const TPikaHakuOsuma* e = FindRyhmaJako(g->GetOppilas(i));
      if (!e || QString::compare(e->Nimi, Ryhmatunnus, Qt::CaseInsensitive) != 0) continue;
      // A student who sits in two groups of the chain is written once. Comparing entry pointers is
      // enough, because the vector does not change during the loop.
      if (std::find(mukana.begin(), mukana.end(), e) != mukana.end()) continue;
      mukana.push_back(e);
      b += CardinalToRaw(static_cast<uint32_t>(e->Numero));
    }
  }
  return b;
}

int32_t TRyhmaJakoRyhCtrl::GetRyhmanOppilasLkm(const QString& Ryhmatunnus) const {
  return static_cast<int32_t>(std::count_if(FRyhmaJakoLista.begin(), FRyhmaJakoLista.end(),
                                            [&](const TPikaHakuOsuma& e) { return e.Nimi == Ryhmatunnus; }));
}

TSafeStringList* TRyhmaJakoRyhCtrl::GetRyhmatunnuksetLista() const {
  auto* l = new TSafeStringList;
  // The school is captured as a plain pointer and lives on in the returned list's comparison, so
  // nothing may be sorted into that list after the school is gone.
  TVakriKoulu* k = Koulu();
  l->SetOnSortCompare([k](const QString& a, const QString& b) {
    return k ? k->CompareString(a, b) : static_cast<int32_t>(QString::compare(a, b, Qt::CaseInsensitive));
  });
  // Empty identifiers take part as well, so the students without one form an entry of their own.
  for (const TPikaHakuOsuma& e : FRyhmaJakoLista) l->SortAddUnique(e.Nimi);
  return l;
}

TSafeStringList* TRyhmaJakoRyhCtrl::GetRyhmatunnuksetLista(TPalkki* Palkki) const {
  auto* l = new TSafeStringList;
  if (!Palkki) return l;
  for (TPalkki* p = Palkki->FirstPalkki(); p; p = p->KetjuNext) {
    TRyhma* g = p->Ryhma();
    if (!g) continue;
    const int n = g->OppCount(false);
    for (int i = 0; i < n; ++i) {
      const TPikaHakuOsuma* e = FindRyhmaJako(g->GetOppilas(i));
      if (!e) continue;
      // A linear search keeps the first-seen order that sorting would lose, and the first spelling
      // wins: A, b, a gives A and b.
      bool loytyi = false;
      for (int j = 0; j < l->Count() && !loytyi; ++j)
        loytyi = QString::compare(l->Strings(j), e->Nimi, Qt::CaseInsensitive) == 0;
      if (!loytyi) l->Add(e->Nimi);
    }
  }
  return l;
}

int32_t TRyhmaJakoRyhCtrl::GetRyhmatunnuksetLkm() const {
  std::unique_ptr<TSafeStringList> l(GetRyhmatunnuksetLista());
  return l->Count();
}

// ---- the identifier column

namespace {
TRyhmaJakoRyhCtrl* JakoGrid(TCustomRyhCtrl* Parent) { return dynamic_cast<TRyhmaJakoRyhCtrl*>(Parent); }
}  // namespace

QString TRyhmaJakoSarake::GetEditTieto() {
  TCustomRyhCtrl* g = Parent();
  return g && g->Edit() ? GetInfo(g->Edit()->EditOlio()) : QString();
}

QString TRyhmaJakoSarake::GetInfo(TObject* Olio) {
  // The column stores nothing itself and asks its grid at each call, so an edit shows at the next
  // paint. In another kind of grid, or for a row without an entry, the text is empty.
  TRyhmaJakoRyhCtrl* g = JakoGrid(Parent());
  const TPikaHakuOsuma* e = g ? g->FindRyhmaJako(Olio) : nullptr;
  return e ? e->Nimi : QString();
}

QString TRyhmaJakoSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

// The prompt to type an identifier is forced on the rows that still lack one.
bool TRyhmaJakoSarake::AlwaysShowHint(TObject* Olio) { return GetInfo(Olio).isEmpty(); }

QString TRyhmaJakoSarake::HintText(TObject*) {
  return LocText(7661, QStringLiteral("Anna kenttään opiskelijan uuden ryhmän ryhmätunnus"));
}

void TRyhmaJakoSarake::PaintSumma() {
  // The text ### marks a footer that has to be computed. The result replaces it, so later paints
  // reuse the text instead of counting the rows again.
  if (SummaRiviText() == QStringLiteral("###")) SetSummaRiviText(SummaTeksti());
  if (!SummaRiviText().isEmpty()) PaintSummaText(SummaRiviText(), Parent() ? Parent()->GetTekstiVari(nullptr) : clBlack);
}

QString TRyhmaJakoSarake::SummaTeksti() {
  TRyhmaJakoRyhCtrl* g = JakoGrid(Parent());
  if (!g) return QString();
  std::unique_ptr<TSafeStringList> tunnukset(g->GetRyhmatunnuksetLista());
  // If 20 rows share one identifier, or nothing has been typed yet, the text is 20/0. With 12
  // students marked A and 8 left empty there are two entries, giving 8/12 when the empty one sorts
  // first.
  if (tunnukset->Count() < 2) return QStringLiteral("%1/0").arg(g->Oliot()->Count());
  QStringList osat;
  for (int i = 0; i < tunnukset->Count(); ++i) osat << QString::number(g->GetRyhmanOppilasLkm(tunnukset->Strings(i)));
  return osat.join(QLatin1Char('/'));
}

// ===========================================================================

TCustomRyhCtrl* LuoApuValintaCtrl(TCustomRyhCtrl* Owner, TRyhMoodi Moodi, TVakriBaseClass* Olio) {
  TValintaRyhCtrl* v = nullptr;
  switch (Moodi) {
    case ryhJaaKahteen:
    case ryhMuutaValintoja: v = new TOppValintaRyhCtrl(Owner); break;
    case ryhJaaUseaan: v = new TRyhmaJakoRyhCtrl(Owner); break;
    case ryhErotaLuokkia: v = new TLkValintaRyhCtrl(Owner); break;
    case ryhErotaRyhmia: v = new TPalValintaRyhCtrl(Owner); break;
    default: return nullptr;
  }
  // Building the columns has to come last: it reads the school for the column settings, and the
  // mode and sub-object for the column that split modes add. The call is virtual, so the split
  // grid also gets its identifier column here.
  v->SetKoulu(Owner->Koulu());
  v->SetMoodi(Moodi);
  v->SetSelectedAliOlio(Olio);
  v->CreateValintaSarakkeet();
  return v;
}
