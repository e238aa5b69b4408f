/*
 * Collects teaching groups, sorts them and prints a page for each. The check boxes travel two
 * ways: TallennaOptiot and LueOptiot move them to and from the stored option bytes, while
 * LueValintaLomake turns them into the flags that later steps read. KeraaTulostettavat then
 * replaces the chosen objects with a list of group indexes, and the page methods find their group
 * through SivunRyhma. TulostaRunko fills FLkLaskija and TulostaAlatunniste reads it, so the body
 * of a page has to be printed before its footer.
 */
#include "vakri/listreports/VakriPrintOpetusRyhmat.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/reports/VakriPrintTarjotin.h"

namespace {

constexpr TVirtualColor RyhmatVaalea = 16772044;

TCheckBox* RyhmatChk(TTulostusVakriSivu* s, const char* Nimi) {
  return s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
}

// A missing box reads as off. With VaadiEnabled set, a checked but greyed box reads as off too.
bool RyhmatPaalla(TTulostusVakriSivu* s, const char* Nimi, bool VaadiEnabled) {
  TCheckBox* c = RyhmatChk(s, Nimi);
  return c && c->Checked() && (!VaadiEnabled || c->Enabled());
}

// Names and positions are paired by index, so a new option needs an entry in both arrays and in
// the loops' count of 3. The positions address stored options: changing one makes settings saved
// earlier land in another box.
const char* const RyhmatOptiot[3] = {"VakriOpetusRyhmat_VainJakso", "VakriOpetusRyhmat_VainValitut",
                                     "VakriOpetusRyhmat_SortByLk"};
const int RyhmatPaikat[3] = {28, 29, 31};

}  // namespace

TVakriOpetusRyhmatTuloste::TVakriOpetusRyhmatTuloste()
    : FLkLaskija(std::make_unique<TSimpleSummaLaskija>()), FOmatValitut(std::make_unique<TSafeTList>()) {
  FOmatValitut->SetOnSortCompare([this](void* a, void* b) {
    return VertaaOlioita(static_cast<TVakriBaseClass*>(a), static_cast<TVakriBaseClass*>(b));
  });
  SetValitutOliot(FOmatValitut.get());
  SetCaption(LocText(2889, QStringLiteral("Opetusryhmä")));
  SetOlioitaPaperille(0);
  SetHeaderHeightValue(2800);
  SetTulosteTyyppi(ttVakriOpetusryhmat);
  SetTunniste("opetusryhmat");
  SetTulostaTyhjatSivut(false);
}

// The body runs before the members are destroyed, so the base lets go of the list while
// FOmatValitut still exists.
TVakriOpetusRyhmatTuloste::~TVakriOpetusRyhmatTuloste() { SetValitutOliot(nullptr); }

// Takes over the pointers, not the objects behind them: the caller may drop its list afterwards,
// but the objects have to live as long as the report uses them.
void TVakriOpetusRyhmatTuloste::KopioiValitut(const TSafeTList* Oliot) {
  FOmatValitut->Clear();
  for (int i = 0; Oliot && i < Oliot->Count(); ++i) FOmatValitut->Add(Oliot->Items(i));
}

void TVakriOpetusRyhmatTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // The checked state is stored even for a greyed box, so a choice that is out of use this time is
  // kept for the next.
  for (int i = 0; i < 3; ++i) KirjoitaOptioLippu(Options, RyhmatPaikat[i], RyhmatPaalla(s, RyhmatOptiot[i], false));
}

void TVakriOpetusRyhmatTuloste::LueOptiot(const QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  for (int i = 0; i < 3; ++i)
    if (TCheckBox* c = RyhmatChk(s, RyhmatOptiot[i])) c->SetChecked(LueOptioLippu(Options, RyhmatPaikat[i], false));
}

void TVakriOpetusRyhmatTuloste::AlustaValintaLomake() {
  TVakriPerusTaulukkoTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  if (TCheckBox* c = RyhmatChk(s, "VakriOpetusRyhmat_VainJakso")) c->SetEnabled(Jakso() != nullptr);
  if (TCheckBox* c = RyhmatChk(s, "VakriOpetusRyhmat_VainValitut")) {
    c->SetEnabled(ValitutOliot() && ValitutOliot()->Count() > 0);
    // A caller without pre-checked objects prints its own selection.
    if (NaytettavaTyyppi() == 0) c->SetChecked(true);
  }
  s->VakriOpetusRyhmat_VainValitutClick(nullptr);
}

void TVakriOpetusRyhmatTuloste::LueValintaLomake() {
  TVakriPerusTaulukkoTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  FVainAktiivinenJakso = RyhmatPaalla(s, "VakriOpetusRyhmat_VainJakso", true);
  FVainValitut = RyhmatPaalla(s, "VakriOpetusRyhmat_VainValitut", true);
  FJarjestaLuokittain = RyhmatPaalla(s, "VakriOpetusRyhmat_SortByLk", false);
  // Dropping the period also changes the heading: TulostaSivunOtsikko writes the group's own
  // period only when Jakso() is null.
  if (!FVainAktiivinenJakso) SetJakso(nullptr);
}

// Orders by caption, then class caption, then index, so two groups with the same texts still get a
// fixed order. With indexes 7 and 12 the result is -5 and A comes first.
int TVakriOpetusRyhmatTuloste::VertaaRyhmia(TRyhma* A, TRyhma* B) const {
  int t = CompareSortKeyFi(A->Caption(), B->Caption());
  if (t != 0) return t;
  t = CompareSortKeyFi(A->LkCaption(), B->LkCaption());
  if (t != 0) return t;
  return static_cast<int>(A->Idx()) - static_cast<int>(B->Idx());
}

int TVakriOpetusRyhmatTuloste::VertaaRyhmiaLuokittain(TRyhma* A, TRyhma* B) const {
  const int t = TulostettavaTyyppi() == vakrityyppi::Luokka
                    ? CompareSortKeyFi(A->LkCaption(), B->LkCaption())
                    : CompareSortKeyFi(A->LongResCaptionKaikkiPalkit(vakrityyppi::Opettaja),
                                       B->LongResCaptionKaikkiPalkit(vakrityyppi::Opettaja));
  return t != 0 ? t : VertaaRyhmia(A, B);
}

void TVakriOpetusRyhmatTuloste::KeraaTulostettavat() {
  TVakriPerusTaulukkoTuloste::KeraaTulostettavat();
  // With 0 objects to a page, SeuraavaSivu brings the checked objects into TulOliot together,
  // which the loop further down relies on. The value goes to 1 at the end, when each page is to
  // hold one group.
  SetOlioitaPaperille(0);
  SeuraavaSivu();
  TJakso* jakso = FVainAktiivinenJakso ? Jakso() : nullptr;
  std::vector<TRyhma*> ryhmat;
  // The same group can come from several chains, so a repeat is dropped here; otherwise it would
  // get two pages.
  auto lisaa = [&ryhmat](TRyhma* r) {
    if (r && std::find(ryhmat.begin(), ryhmat.end(), r) == ryhmat.end()) ryhmat.push_back(r);
  };
  bool ryhmiaValittu = false;
  if (FVainValitut && ValitutOliot()) {
    for (int i = 0; i < ValitutOliot()->Count(); ++i) {
      auto* o = static_cast<TObject*>(ValitutOliot()->Items(i));
      if (auto* k = dynamic_cast<TPalkkiKetju*>(o)) {
        TPalkki* p = FVainAktiivinenJakso ? k->JaksoPalkki(jakso, false) : k->OrigPalkki();
        if (!p || p->Tyyppi() == vakrityyppi::MuuTyoPalkki) continue;
        // A virtual placement gives way to the bar it links to. FirstPalkki then goes back to the
        // chain's start, so groups in bars before this one are found as well.
        if (p->IsVirtSijoitus() && p->VirtualLink) p = p->VirtualLink;
        for (TPalkki* x = p->FirstPalkki(); x; x = x->KetjuNext) lisaa(x->Ryhma());
      } else if (auto* r = dynamic_cast<TRyhma*>(o); r && r->Tyyppi() == vakrityyppi::Ryhma) {
        ryhmiaValittu = true;
        lisaa(r);
      }
    }
  } else if (Koulu()) {
    // A checked teaching group stands for itself; the other objects give
    // their groups in the period.
    TSafeTList muut, l;
    for (int i = 0; i < TulOliot()->Count(); ++i) {
      auto* o = static_cast<TVakriBaseClass*>(TulOliot()->Items(i));
      if (auto* r = dynamic_cast<TRyhma*>(o); r && r->Tyyppi() == vakrityyppi::Ryhma)
        lisaa(r);
      else
        muut.Add(o);
    }
    if (muut.Count() > 0) Koulu()->GetRyhmat(&muut, &l, jakso, false, false);
    for (int i = 0; i < l.Count(); ++i) lisaa(dynamic_cast<TRyhma*>(static_cast<TVakriBaseClass*>(l.Items(i))));
  }
  // One directly selected group is enough to sort the whole list by group name; otherwise class or
  // teachers come first.
  std::stable_sort(ryhmat.begin(), ryhmat.end(), [this, ryhmiaValittu](TRyhma* a, TRyhma* b) {
    return (ryhmiaValittu ? VertaaRyhmia(a, b) : VertaaRyhmiaLuokittain(a, b)) < 0;
  });
  TTulostettavatIdxList idx;
  for (TRyhma* r : ryhmat) idx.push_back(static_cast<int32_t>(r->Idx()));
  AsetaTulostettavat(idx);
  SetOlioitaPaperille(1);
}

TRyhma* TVakriOpetusRyhmatTuloste::SivunRyhma() const {
  if (!TulOliot() || TulOliot()->Count() == 0) return nullptr;
  return dynamic_cast<TRyhma*>(static_cast<TVakriBaseClass*>(TulOliot()->Items(0)));
}

// A null group gives an empty list and not a null pointer, so callers can loop without a test.
std::unique_ptr<TSafeTList> TVakriOpetusRyhmatTuloste::OpiskelijaLista(TRyhma* Ryhma) const {
  auto l = std::make_unique<TSafeTList>();
  if (!Ryhma) return l;
  std::vector<void*> v;
  for (int i = 0; i < Ryhma->OppCount(false); ++i)
    if (TOppilas* o = Ryhma->GetOppilas(i)) v.push_back(o);
  TVakriKoulu* k = Ryhma->Koulu();
  if (k)
    std::stable_sort(v.begin(), v.end(), [this, k](void* a, void* b) {
      return (FJarjestaLuokittain ? k->CompareOppLongCaption(a, b) : k->CompareCaption(a, b)) < 0;
    });
  for (void* o : v) l->Add(o);
  return l;
}

void TVakriOpetusRyhmatTuloste::TulostaSivunOtsikko() {
  TVakriPerusTaulukkoTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  TRyhma* r = SivunRyhma();
  if (!h || !r) return;
  auto solu = [h](int Rivi) {
    TTulostusCell* c = h->FindCell(Rivi, 0, 0);
    return c ? c : h->CreateCell(Rivi, 0, 0);
  };
  if (!Jakso()) {
    TTulostusCell* c = solu(2);
    c->SetText(r->JaksoCaption());
    c->Font()->SetSize(9);
  }
  TTulostusCell* o = solu(3);
  o->SetText(r->LongResCaptionKaikkiPalkit(vakrityyppi::Opettaja));
  o->Font()->SetSize(10);
  o->SetBold(true);
  o->SetColspan(2);
  if (r->LkCount() > 0) {
    TTulostusCell* l = solu(4);
    l->SetText(LocText(2886, QStringLiteral("Luokka:")) + r->LkCaption());
    l->Font()->SetSize(9);
    l->SetBold(true);
  }
}

void TVakriOpetusRyhmatTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  TRyhma* r = SivunRyhma();
  // Cleared ahead of the early return, so the counts of the previous page cannot carry over to
  // this one.
  FLkLaskija->Clear();
  if (!g || !r) return;
  std::unique_ptr<TSafeTList> opp = OpiskelijaLista(r);
  // One class or none gives a single name column; from two classes up the class goes in column 0
  // and the name in column 1.
  const int sarakkeita = r->LkCount() < 2 ? 1 : 2;
  g->SetColCount(sarakkeita);
  g->SetVertMargin(50);
  for (int i = 0; i < opp->Count(); ++i) {
    auto* o = static_cast<TOppilas*>(opp->Items(i));
    for (int c = 0; c < sarakkeita; ++c) {
      TTulostusCell* s = g->CreateCell(i, c, 0);
      if (Varjosta() && i % 2 == 1) s->SetBackColor(RyhmatVaalea);
      if (c == sarakkeita - 1)
        s->SetText(o->Caption());
      else
        s->SetText(o->LkLongCaption());
    }
    // Counted even when the class column is left out, because the footer takes the group size from
    // the sum of these ones.
    FLkLaskija->Add(o->LkLongCaption(), 1);
  }
}

void TVakriOpetusRyhmatTuloste::TulostaAlatunniste() {
  TVakriPerusTaulukkoTuloste::TulostaAlatunniste();
  TTulostusGrid* f = Taulu() ? Taulu()->FooterGrid() : nullptr;
  TTulostusGrid* g = MainGrid();
  TRyhma* r = SivunRyhma();
  if (!f || !g || !r) return;
  const int koko = static_cast<int>(std::nearbyint(FLkLaskija->Yhteensa()));
  TSpecialRules saannot = g->SpecialRules();
  saannot.Include(RelativeFromFooter);
  saannot.Include(LiftFooter);
  g->SetSpecialRules(saannot);
  g->SetMarginFromFooter(500);
  f->SetLeft(LeftMarg());
  if (TVirtualPrinter* vp = VPrinter()) f->SetWidth(vp->PageWidthmm() - LeftMarg());
  f->SetHorizMargin(125);
  f->SetVertMargin(30);
  f->SetColCount(3);
  f->SetAutoHeight(true);
  f->SetLastColToGridWidth(true);
  int rivi = 0;
  if (koko > 0) {
    TTulostusCell* a = f->CreateCell(rivi, 0, 0);
    a->SetText(LocText(2888, QStringLiteral("Ryhmäkoko:")));
    a->SetBold(true);
    TTulostusCell* b = f->CreateCell(rivi, 1, 0);
    b->SetText(QString::number(koko));
    b->SetBold(true);
    ++rivi;
  }
  // With one class the breakdown would only repeat the group size. Sorting comes before the loop,
  // since names and sums are then read by the same index.
  if (FLkLaskija->Names()->Count() > 1) {
    FLkLaskija->Sort();
    for (int i = 0; i < FLkLaskija->Names()->Count(); ++i, ++rivi) {
      const QString nimi = FLkLaskija->Names()->Strings(i);
      f->CreateCell(rivi, 0, 0)->SetText(nimi.isEmpty() ? QStringLiteral("-") : nimi + QStringLiteral(":"));
      f->CreateCell(rivi, 1, 0)->SetText(QString::number(std::nearbyint(FLkLaskija->Summa(i))) + QStringLiteral("    "));
    }
  }
  // rivi has moved past the rows above: a group of 20 from classes of 12 and 8 uses rows 0 to 2,
  // so this text goes to row 3.
  if (r->Kurssi() && r->Kurssi()->Valinnat() && r->Kurssi()->Valinnat()->Count() > 0) {
    TTulostusCell* c = f->CreateCell(rivi, 0, 0);
    c->SetText(LocText(2887, QStringLiteral("Kurssin valinneista ilman ryhmää:")) + QStringLiteral(" ") +
               QString::number(r->Kurssi()->Valinnat()->Count()));
    c->SetVertAlign(vaBottom);
    c->SetColspan(3);
    if (TTulostusRow* rw = f->FindRow(rivi)) {
      rw->SetAutoHeight(false);
      rw->SetHeight(TekstinKorkeusMm(2));
    }
  }
}
