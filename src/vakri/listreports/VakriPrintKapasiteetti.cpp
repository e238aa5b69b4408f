/*
 * Counts, for the chosen classes, the distinct students who have placed bars on each weekday of
 * each period, and colours the counts above a maximum. SeuraavaSivu moves the page's objects into
 * ApuTulOliot, which is the class filter for the rest of the work. TulostaRunko collects the
 * periods, walks the school's bars once and sorts the people of each chain into a list per period
 * and weekday; the table is then written from those lists. KeraaPalkinOppilaat decides who counts,
 * and whole classes stand in where a group has no students of its own.
 */
#include "vakri/listreports/VakriPrintKapasiteetti.h"

#include <array>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/pvmutils.h"
#include "Utils/murto.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/listreports/VakriPrintSijTuplat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/views/VakriVarit.h"

namespace {

constexpr TVirtualColor KapasiteettiVaalea = 0xFFEBCC;
constexpr TVirtualColor KapasiteettiValkoinen = 0xFFFFFF;

}  // namespace

TVakriOppKapasiteettiTuloste::TVakriOppKapasiteettiTuloste() : FJaksot(std::make_unique<TSafeTList>()) {
  SetCaption(LocText(6601, QStringLiteral("Jaksojen päiväkohtaiset opiskelijamäärät")));
  SetTulosteTyyppi(ttVakriKapasiteetit);
  SetHeaderHeightValue(2000);
  SetTunniste("kapasiteetti");
}

TVakriOppKapasiteettiTuloste::~TVakriOppKapasiteettiTuloste() = default;

void TVakriOppKapasiteettiTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  // Written only if the box exists; otherwise position 130 is left as the base class made it.
  // LueOptiot must use the same position.
  if (TCheckBox* c = s ? s->Chk(QStringLiteral("VakriOppKapasiteetti_VainOpetus")) : nullptr)
    KirjoitaOptioLippu(Options, 130, c->Checked());
}

void TVakriOppKapasiteettiTuloste::LueOptiot(const QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (TCheckBox* c = s ? s->Chk(QStringLiteral("VakriOppKapasiteetti_VainOpetus")) : nullptr)
    c->SetChecked(LueOptioLippu(Options, 130, true));
}

bool TVakriOppKapasiteettiTuloste::SeuraavaSivu() {
  // Set before the base class picks the page's objects, since the whole selection is meant to be
  // handled together as one table.
  SetOlioitaPaperille(0);
  const bool tulos = TVakriPerusTaulukkoTuloste::SeuraavaSivu();
  // The complete selection is copied before TulOliot is cut down to its first object. The single
  // remaining object makes one table come out instead of one per class, while the counting uses
  // the copy.
  ApuTulOliot()->Clear();
  for (int i = 0; i < TulOliot()->Count(); ++i) ApuTulOliot()->Add(TulOliot()->Items(i));
  while (TulOliot()->Count() > 1) TulOliot()->Delete(TulOliot()->Count() - 1);
  SetTulostettavatLkm(1);
  SetTulostettavatKursori(1);
  return tulos;
}

void TVakriOppKapasiteettiTuloste::LueValintaLomake() {
  TVakriPerusTaulukkoTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  if (TEdit* e = s->Edit(QStringLiteral("VakriOppKapasiteetti_Max"))) {
    bool ok = false;
    const int v = e->Text().trimmed().toInt(&ok);
    // Text that is not a whole number gives 0, which turns the highlighting off. If the field
    // itself is missing, the earlier maximum stays.
    FMaxKapasiteetti = ok ? v : 0;
  }
  if (TCheckBox* c = s->Chk(QStringLiteral("VakriOppKapasiteetti_VainOpetus"))) FHuomioiVainOpetus = c->Checked();
}

void TVakriOppKapasiteettiTuloste::TulostaSivunOtsikko() {
  TVakriPerusTaulukkoTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!h) return;
  if (TTulostusCell* c = h->FindCell(0, 0, 0)) c->SetText(Caption());
  // The heading names the classes from the copied list, because TulOliot holds at most one of them
  // by now.
  KohteetOtsikkoon(*this, ApuTulOliot(), 2);
}

void TVakriOppKapasiteettiTuloste::AlustaKapasiteettiJaksot() { KeraaJaksot(*FJaksot); }

void TVakriOppKapasiteettiTuloste::KeraaPalkinOppilaat(TPalkki* Palkki, TSafeTList& Tulos) {
  Tulos.Clear();
  // The order is set before anything is added, as SortAddUnique places the entries by it.
  if (Koulu()) Tulos.SetOnSortCompare(Koulu()->SortCompare(&TVakriKoulu::CompareIdx));
  if (!Palkki) return;
  const TSafeTList* luokat = ApuTulOliot();
  // Membership is by object identity: a student counts when the main group is itself one of the
  // chosen classes.
  auto valittu = [luokat](const TVakriBaseClass* L) { return L && luokat->IndexOf(const_cast<TVakriBaseClass*>(L)) >= 0; };
  auto lisaa = [&Tulos](TVakriBaseClass* O) { Tulos.SortAddUnique(O); };
  // A virtual placement is followed to the bar it links to, and that bar's chain is the one
  // walked.
  TPalkki* p = Palkki->IsVirtSijoitus() ? Palkki->VirtualLink : Palkki;
  for (TPalkki* b = p; b; b = b->KetjuNext) {
    // A bar without a group can still have students among its other resources; those are picked
    // one by one.
    if (!b->Ryhma()) {
      TSafeTList* muut = b->MuutResurssit();
      for (int i = 0; muut && i < muut->Count(); ++i) {
        auto* r = dynamic_cast<TResurssi*>(VakriOlio(muut->Items(i)));
        if (r && r->Tyyppi() == vakrityyppi::Oppilas && valittu(r->MainRyhma())) lisaa(r);
      }
    } else if (const int n = b->OppCount(false, true); n > 0) {
      // When the group has students they are added singly, so one who sits in several bars of the
      // chain is entered once.
      for (int i = 0; i < n; ++i)
        if (TOppilas* o = b->GetOppilas(i); o && valittu(o->MainRyhma())) lisaa(o);
    } else {
      // A group without students is represented by its named groups. The chosen ones go in whole,
      // and TulostaRunko counts them by their size.
      TRyhma* g = b->Ryhma();
      for (int i = 0; i < g->NimettyRyhmaCount(); ++i)
        if (TRyhma* n = g->GetNimettyRyhma(i); valittu(n)) lisaa(n);
    }
  }
}

void TVakriOppKapasiteettiTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  TSijGrid* sg = Grid();
  if (!g || !sg || !Koulu()) return;
  g->SetHorizMargin(125);
  const int paivia = sg->Paivia();
  g->SetColCount(paivia + 1);
  AlustaKapasiteettiJaksot();
  const int jaksoja = FJaksot->Count();
  // One list per period and weekday 1-7, freed at the end also on failure.
  std::vector<std::array<std::unique_ptr<TSafeTList>, 8>> taulu(static_cast<size_t>(jaksoja));
  // Weekdays index the array directly as 1 to 7, so slot 0 stays null and must not be read.
  for (auto& rivi : taulu)
    for (int w = 1; w <= 7; ++w) {
      rivi[static_cast<size_t>(w)] = std::make_unique<TSafeTList>();
      rivi[static_cast<size_t>(w)]->SetOnSortCompare(Koulu()->SortCompare(&TVakriKoulu::CompareIdx));
    }
  for (int k = 0; k < paivia; ++k) {
    TTulostusCell* c = g->CreateCell(0, k + 1, 0);
    c->SetText(QStringLiteral("  ") + WeekdayAbbr(IndexToViikonpaiva(k), -1) + QStringLiteral("  "));
    c->SetBold(true);
    c->SetBorderBits(4);
  }
  TSafeTList keratyt;
  TSafeTList* palkit = Koulu()->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* b = VakriOlioAs<TPalkki>(palkit, i);
    // Just the first bar of a chain is taken, because KeraaPalkinOppilaat walks the rest of it.
    // Unplaced bars are passed over, and so is non-teaching work when the switch is on.
    if (!b || b->KetjuPrev || !b->IsSijoitus() || (FHuomioiVainOpetus && !b->IsOpetusta())) continue;
    const int w = b->Paiva();
    // Keeps the day inside the array's used slots.
    if (w < 1 || w > 7) continue;
    KeraaPalkinOppilaat(b, keratyt);
    if (keratyt.Count() == 0) continue;
    for (int j = 0; j < jaksoja; ++j) {
      auto* jakso = static_cast<TJakso*>(FJaksot->Items(j));
      // A bar belongs to a period if it has a positive share there, so one that spans two periods
      // is counted in both.
      if (!jakso || !MurtoIsPositive(JaksoOsuus(b, jakso, 0))) continue;
      TSafeTList* l = taulu[static_cast<size_t>(j)][static_cast<size_t>(w)].get();
      // Adding uniquely makes this a count of people, not lessons: a student with three bars on a
      // Monday counts once for that Monday.
      for (int x = 0; x < keratyt.Count(); ++x) l->SortAddUnique(keratyt.Items(x));
    }
  }
  const TColor paall = VakriVarit().clRyhPaallekkaisyys;
  int rivi = 1;
  for (int j = 0; j < jaksoja; ++j, ++rivi) {
    auto* jakso = static_cast<TJakso*>(FJaksot->Items(j));
    const bool varjo = Varjosta() && rivi % 2 == 1;
    TTulostusCell* n = g->CreateCell(rivi, 0, 0);
    const QString nimi = jakso ? (jakso->Caption().isEmpty() ? jakso->PvmCaption() : jakso->Caption()) : QString();
    n->SetText(nimi + QStringLiteral("  "));
    if (varjo) n->SetBackColor(KapasiteettiVaalea);
    for (int k = 0; k < paivia; ++k) {
      const TSafeTList* l = taulu[static_cast<size_t>(j)][static_cast<size_t>(IndexToViikonpaiva(k))].get();
      int maara = 0;
      for (int x = 0; x < l->Count(); ++x) {
        TVakriBaseClass* o = VakriOlio(l->Items(x));
        // A class counts with its number of students and another entry as one: two students and a
        // class of 24 give 26.
        if (auto* lk = dynamic_cast<TLuokka*>(o)) maara += lk->OppilasLkm();
        else ++maara;
      }
      TTulostusCell* c = g->CreateCell(rivi, k + 1, 0);
      c->SetHorizAlign(haCenter);
      c->SetBorderBits(15);
      c->SetText(QString::number(maara));
      // A count equal to the maximum is still accepted: with 30, the count 31 is the first one
      // coloured. A maximum of 0 or less disables the colouring.
      if (FMaxKapasiteetti <= 0 || maara <= FMaxKapasiteetti)
        c->SetBackColor(varjo ? KapasiteettiVaalea : KapasiteettiValkoinen);
      else
        c->SetBackColor(static_cast<TVirtualColor>(varjo ? SkaalaaVari(paall, 90) : paall));
    }
  }
}
