// The hour-count base and the hour counts of classes, students and
// resources, on pages built as the table page loop builds them.
#include "vakri/listreports/VakriPrintTuntimaaraRaportit.h"
#include "vakri/listreports/A4RaporttiTesti.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/PdfTiedostoon.h"
#include "support/GlobalPrinterScope.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"
#include "Utils/utils.h"
#include "Utils/murto.h"
#include "vakri/reports/EsikatseluKuva.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/server/VakriCliKantaExport.h"

namespace {

// The school used by the tests below: the chain school with a group for other work added. Its
// helpers create a bar with its resources and compute the minutes a page should show for it.
struct TuntiKoulu : KetjuKoulu {
  TRyhma* Muu = nullptr;
  explicit TuntiKoulu(bool Viikot = true) {
    K->SetDefaultJaksoJarj(JJ);
    // No weeks anywhere: weeks stored as not positive fall to the default
    // system, here one without periods.
    if (!Viikot) {
      // Both steps are needed: with the weeks made negative but the default system left as JJ, the
      // weeks would still come from the periods of JJ.
      K->SetOpetustyoViikot(MakeMurto(-1, 1, false));
      K->SetDefaultJaksoJarj(K->CreateJaksoJarj(QStringLiteral("Tyhjä")));
    }
    // Other work has no course, hence the null. Its rows let the tests tell pages that list all
    // work from those that list teaching only.
    Muu = K->CreateRyhma(vakrityyppi::MuuTehtava, nullptr, QStringLiteral("Kokoukset"), QString());
    K->HandleChanges();
  }
  // Creates a one-group bar of Vvt in the period and then attaches the resources. HandleChanges
  // comes last so that the school has taken in the additions before a report is built. A Vvt of 0
  // gives a bar without minutes.
  TPalkki* Palkki(TRyhma* Ryhma, int Vvt, TJakso* Jakso, std::initializer_list<TResurssi*> Kenelle) {
    TPalkki* p = Ketju({Ryhma}, SkMurto(Vvt), Jakso);
    for (TResurssi* r : Kenelle) p->AddResurssi(r);
    K->HandleChanges();
    return p;
  }
  // The expected minutes are computed by the school itself, so the tests compare the page with the
  // model and not with fixed numbers.
  int Minuutit(TPalkki* p, TJakso* j) { return TuntimaaraMinuutit(K->LaskePalkinTyomaaraMinuutit(p, true, j, false)); }
};

class VakriPrintTuntimaaraRaportitTest : public TA4RaporttiTesti {
 protected:
  void SetUp() override {
    TA4RaporttiTesti::SetUp();
  }
  // One object's page built as the table page loop builds it.
  template <class R>
  R* Rakenna(TuntiKoulu& S, TVakriBaseClass* Olio, const std::function<void(R&)>& Aseta = {}) {
    // The steps run in the order of the page loop: school, print table and printer, chosen object,
    // settings, collecting, page, grids, contents. The caller closes the report after reading it.
    auto* r = new R();
    r->SetKoulu(S.K);
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList l;
    l.Add(Olio);
    r->SetRastitetut(&l);
    r->SetJaksoJarj(S.JJ);
    // Only the own school is printed unless Aseta changes this. Aseta runs before the collecting,
    // so its settings also affect which rows are found.
    r->FMuutKoulut = false;
    if (Aseta) Aseta(*r);
    r->KeraaTulostettavat();
    // Moves to the page of the only chosen object. The grids below are created for that page and
    // must exist before the heading, body and footer are printed into them.
    EXPECT_TRUE(r->SeuraavaSivu());
    r->LuoOtsikkoGrid();
    r->LuoPaaGrid(TSpecialRules{RelativeFromFooter, LiftFooter});
    r->LuoAlatunnisteGrid();
    r->TulostaSivunOtsikko();
    r->TulostaRunko();
    r->TulostaAlatunniste();
    return r;
  }
  // A missing grid and a missing cell both give an empty text, so this cannot tell an absent cell
  // from an empty one.
  static QString Teksti(TTulostusGrid* g, int r, int c) {
    TTulostusCell* s = g ? g->FindCell(r, c, 0) : nullptr;
    return s ? s->Text() : QString();
  }
  // Searches from the top for a cell whose trimmed text is exactly t and gives its row, or -1 if
  // there is none. A negative Sarake searches every column.
  static int EtsiRivi(TTulostusGrid* g, const QString& t, int Sarake = -1) {
    for (int r = 0; g && r < g->RowCount(); ++r)
      for (int c = 0; c < g->ColCount(); ++c)
        if ((Sarake < 0 || c == Sarake) && Teksti(g, r, c).trimmed() == t) return r;
    return -1;
  }
  // Empty cells at the end are dropped but those in the middle stay, so a row with blanks between
  // its name and its minutes still compares by position.
  static QStringList Rivi(TTulostusGrid* g, int r) {
    QStringList l;
    for (int c = 0; c < g->ColCount(); ++c) l << Teksti(g, r, c).trimmed();
    while (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
  }
  static QString Min(int m) { return MinuutitToStr(m, true); }

  TInteractionScript script;
};

TEST_F(VakriPrintTuntimaaraRaportitTest, RoomPageListsAllWorkWithTotalsAndPlannedHours) {
  TuntiKoulu S;
  TResurssi* h = S.Huone[0];
  TPalkki* opetus = S.Palkki(S.Ryhmat[0], 2, S.J1, {S.Ope[0], h});
  TPalkki* muu = S.Palkki(S.Muu, 1, S.J2, {h});
  S.Palkki(S.Ryhmat[2], 0, S.J2, {h});  // no minutes: no row
  // Bars without minutes get no row, so both values must be positive for the rows expected below
  // to exist.
  const int o = S.Minuutit(opetus, S.J1), m = S.Minuutit(muu, S.J2);
  ASSERT_GT(o, 0);
  ASSERT_GT(m, 0);
  TSafeTList jaksot;
  jaksot.Add(nullptr);
  jaksot.Add(S.J1);
  jaksot.Add(S.J2);
  // The expected duration is taken from the bar's chain as the room sees it, rounded to two
  // decimals and then formatted as text.
  const QString ov = TuntimaaraDesimaalit(RoundToDecimals(MurtoToFloat(UusiKetju(opetus, h)->OvYhteensa(&jaksot)), 2));
  ASSERT_FALSE(ov.isEmpty());
  // A room page has two columns by default, the groups and the hours. These two choices add the
  // duration and the teacher between them, which makes four.
  auto* r = Rakenna<TVakriHneTuntimaaratTuloste>(S, h, [](TVakriHneTuntimaaratTuloste& x) {
    x.FTulostaOpe = true;
    x.FTulostaOv = true;
  });
  TTulostusGrid* g = r->MainGrid();
  EXPECT_EQ(g->ColCount(), 4) << "sized from the captions";
  EXPECT_EQ(Rivi(g, 0), (QStringList{"Ryhmät", "Kesto", "Opettaja", "Tuntimäärä"}));
  EXPECT_TRUE(g->FindCell(0, 1, 0)->Bold());
  EXPECT_EQ(g->FindCell(0, 1, 0)->BorderBits(), 4);
  EXPECT_EQ(g->FindCell(0, 3, 0)->HorizAlign(), haRight);
  EXPECT_EQ(Rivi(g, 1), (QStringList{"KU0.1", ov, "OPE0", Min(o)}));
  EXPECT_EQ(Rivi(g, 2), (QStringList{"Kokoukset", "", "", Min(m)})) << "other work after teaching";
  // The minutes column adds up both rows, o + m. The duration equals that of the teaching row
  // alone, since the other work shows none.
  EXPECT_EQ(Rivi(g, 3), (QStringList{"Yhteensä", ov, "", Min(o + m)}));
  EXPECT_EQ(g->FindRow(3)->Height(), 700);
  EXPECT_EQ(g->FindCell(3, 0, 0)->BorderBits(), 1);
  // Captions, two rows of work and the totals make four, so the bar without minutes has left no
  // row.
  EXPECT_EQ(g->RowCount(), 4);

  TTulostusGrid* f = r->Taulu()->FooterGrid();
  EXPECT_EQ(Teksti(f, 0, 0), QStringLiteral("Lukuvuoden suunnitellut tunnit"));
  const int suunniteltu = EtsiRivi(f, QStringLiteral("Suunniteltu"), 0);
  // Row 0 holds the title of the planned hours. The plan comes directly below it, and the rows
  // checked next are counted from there.
  ASSERT_EQ(suunniteltu, 1);
  EXPECT_EQ(Teksti(f, suunniteltu, 1).trimmed(), Min(o + m));
  // Both bars lie in periods but none is placed.
  EXPECT_EQ(EtsiRivi(f, QStringLiteral("- Jaksotettu"), 0), -1) << "equal to the plan";
  // The row for hours in periods is left out when it equals the plan, so the placed hours move up
  // to row 2.
  EXPECT_EQ(EtsiRivi(f, QStringLiteral("- Sijoitettu"), 0), 2);
  EXPECT_EQ(Teksti(f, 2, 1).trimmed(), Min(0));
  EXPECT_EQ(EtsiRivi(f, QStringLiteral("%")), -1) << "a room has no target";
  r->Close();
}

TEST_F(VakriPrintTuntimaaraRaportitTest, ClassAndStudentPagesListTeachingOnly) {
  TuntiKoulu S;
  TPalkki* opetus = S.Palkki(S.Ryhmat[0], 2, S.J1, {S.Ope[0], S.Huone[1]});
  // This other work is given to a student of the class, so it could reach both pages if they did
  // not leave out work that is not teaching.
  S.Palkki(S.Muu, 1, S.J2, {S.Opp[0]});
  const int o = S.Minuutit(opetus, S.J1);
  {
    SCOPED_TRACE("class");
    auto* r = Rakenna<TVakriLuokanTuntimaaratTuloste>(S, S.Lk7A, [](TVakriLuokanTuntimaaratTuloste& x) {
      x.FTulostaRyhmaKoot = true;
      x.FTulostaHne = true;
    });
    TTulostusGrid* g = r->MainGrid();
    // Printing the group sizes adds a row with the number of students, which moves the captions to
    // row 1 and the first group to row 2.
    EXPECT_EQ(Teksti(g, 0, 0), QStringLiteral("Opiskelijoita yhteensä: 12"));
    EXPECT_EQ(Rivi(g, 1), (QStringList{"Ryhmät", "Luokasta", "Opetustila", "Tuntimäärä"}));
    // The 8 counts the group's members who come from this class, out of the 12 students in the row
    // above.
    EXPECT_EQ(Rivi(g, 2), (QStringList{"KU0.1", "8", "H1", Min(o)}));
    EXPECT_EQ(Teksti(g, 3, 0), QStringLiteral("Yhteensä"));
    EXPECT_EQ(EtsiRivi(g, QStringLiteral("Kokoukset")), -1);
    // The class page has the planned hours in its footer; the student page below must not.
    EXPECT_NE(EtsiRivi(r->Taulu()->FooterGrid(), QStringLiteral("Suunniteltu")), -1);
    r->Close();
  }
  {
    SCOPED_TRACE("student");
    auto* r = Rakenna<TVakriOppilaanTuntimaaratTuloste>(S, S.Opp[0]);
    TTulostusGrid* g = r->MainGrid();
    EXPECT_EQ(Rivi(g, 0), (QStringList{"Ryhmät", "Tuntimäärä"}));
    EXPECT_EQ(Rivi(g, 1), (QStringList{"KU0.1", Min(o)}));
    EXPECT_EQ(EtsiRivi(g, QStringLiteral("Kokoukset")), -1) << "no other work on a student page";
    EXPECT_EQ(EtsiRivi(r->Taulu()->FooterGrid(), QStringLiteral("Lukuvuoden suunnitellut tunnit")), -1)
        << "no planned hours for a student";
    r->Close();
  }
}

// A class page lists the lessons of its students' groups: not a course's
// group that a student of the class only chose, nor an empty group of a
// course meant for the class's grade.
TEST_F(VakriPrintTuntimaaraRaportitTest, ClassPageListsOnlyItsStudentsGroups) {
  struct Tapaus {
    const char* Nimi;
    bool Valittu;
    QString LkAste;
  } tapaukset[] = {{"chosen by a student of the class", true, QString()},
                   {"an empty group of the class's grade", false, QStringLiteral("7*")}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // A new school for each case keeps the course and group of one case out of the other.
    TuntiKoulu S;
    TPalkki* oma = S.Palkki(S.Ryhmat[0], 2, S.J1, {S.Ope[0]});
    TKurssi* ku = S.K->CreateKurssi(9, QStringLiteral("KU9"), QStringLiteral("Kurssi 9"), QStringLiteral("KU9"));
    ku->SetLkAste(t.LkAste);
    TRyhma* muu = S.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("KU9.1"), QString());
    // The group gets four other students, while Opp[0] only goes into the course's choices. In the
    // other case the group stays empty and only the grade links the course to the class.
    if (t.Valittu) {
      for (int i = 12; i < 16; ++i) muu->AddOppResurssi(S.Opp[static_cast<size_t>(i)]);
      ku->Valinnat()->Add(VakriItem(S.Opp[0]));
    }
    S.Palkki(muu, 2, S.J1, {S.Ope[1]});
    auto* r = Rakenna<TVakriLuokanTuntimaaratTuloste>(S, S.Lk7A);
    TTulostusGrid* g = r->MainGrid();
    // Shows that the page does have rows; on an empty page the next check would pass for no
    // reason.
    EXPECT_NE(EtsiRivi(g, QStringLiteral("KU0.1"), 0), -1) << "the group of the class's students";
    EXPECT_EQ(EtsiRivi(g, QStringLiteral("KU9.1"), 0), -1);
    const int yht = EtsiRivi(g, QStringLiteral("Yhteensä"), 0);
    ASSERT_NE(yht, -1);
    // The total is in the last column. The group left out has a lesson of the same Vvt, so
    // counting it by mistake would show up in the sum.
    EXPECT_EQ(Teksti(g, yht, g->ColCount() - 1).trimmed(), Min(S.Minuutit(oma, S.J1)));
    r->Close();
  }
}

TEST_F(VakriPrintTuntimaaraRaportitTest, ClassTargetGivesTheShareAndTheDifference) {
  TuntiKoulu S;
  TPalkki* a = S.Palkki(S.Ryhmat[0], 2, S.J1, {S.Ope[0]});
  const int o = S.Minuutit(a, S.J1);
  struct Tapaus {
    // With a target of 2 * o the planned o minutes are half of it: the share is 50,00% and the
    // difference o - 2 * o = -o. A target of 0 means no target, and the share and difference are
    // not printed.
    int Tavoite;
    bool Prosentit;
  } tapaukset[] = {{0, false}, {2 * o, true}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Tavoite);
    // The same class is used in both rounds, so the previous target is cleared before the new
    // total is set.
    S.Lk7A->Tuntimaara()->TavoiteSellaan()->Clear();
    S.Lk7A->Tuntimaara()->TavoiteSellaan()->SetYhteensa(t.Tavoite);
    auto* r = Rakenna<TVakriLuokanTuntimaaratTuloste>(S, S.Lk7A);
    TTulostusGrid* f = r->Taulu()->FooterGrid();
    const int suunniteltu = EtsiRivi(f, QStringLiteral("Suunniteltu"), 0);
    // Row 0 is the title and -1 means not found, so only a positive row is usable below.
    ASSERT_GT(suunniteltu, 0);
    EXPECT_EQ(EtsiRivi(f, QStringLiteral("%")) != -1, t.Prosentit);
    EXPECT_EQ(EtsiRivi(f, QStringLiteral("Tavoite"), 0) != -1, t.Prosentit);
    const int ero = EtsiRivi(f, QStringLiteral("Vaje/ylitys"), 0);
    EXPECT_EQ(ero != -1, t.Prosentit);
    if (t.Prosentit) {
      EXPECT_EQ(Teksti(f, suunniteltu, 3).trimmed(), QStringLiteral("50,00%"));
      EXPECT_EQ(Teksti(f, ero, 1).trimmed(), Min(-o));
    }
    r->Close();
  }
}

TEST_F(VakriPrintTuntimaaraRaportitTest, ZeroPageHasCaptionsOnlyAndNoWeeksLeaveVvtEmpty) {
  {
    TuntiKoulu S;
    TResurssi* h = S.Huone[0];
    // The room's only bar has no minutes, so it adds nothing to the page or to the planned hours.
    S.Palkki(S.Ryhmat[0], 0, S.J1, {h});
    auto* r = Rakenna<TVakriHneTuntimaaratTuloste>(S, h);
    TTulostusGrid* g = r->MainGrid();
    EXPECT_EQ(Rivi(g, 0), (QStringList{"Ryhmät", "Tuntimäärä"}));
    EXPECT_EQ(g->RowCount(), 1) << "no chain row and no totals row";
    EXPECT_EQ(r->Taulu()->FooterGrid()->RowCount(), 0) << "no planned hours";
    r->Close();
  }
  for (bool viikot : {true, false}) {
    SCOPED_TRACE(viikot ? "school weeks" : "no weeks anywhere");
    TuntiKoulu S(viikot);
    TResurssi* h = S.Huone[0];
    S.Palkki(S.Ryhmat[0], 2, S.J1, {h});
    auto* r = Rakenna<TVakriHneTuntimaaratTuloste>(S, h, [](TVakriHneTuntimaaratTuloste& x) { x.FYhtVetoKT = true; });
    // Makes sure that the school really has, or really lacks, teaching weeks before the footer is
    // judged by it.
    ASSERT_EQ(r->OpetusViikot(h) > 0, viikot);
    TTulostusGrid* f = r->Taulu()->FooterGrid();
    const int suunniteltu = EtsiRivi(f, QStringLiteral("Suunniteltu"), 0);
    ASSERT_GT(suunniteltu, 0);
    EXPECT_EQ(Teksti(f, 0, 2).trimmed(), QStringLiteral("Vvt"));
    // The Vvt caption stays in either case. Only the value is left empty when there are no weeks
    // to work it out from.
    EXPECT_EQ(Teksti(f, suunniteltu, 2).isEmpty(), !viikot);
    r->Close();
  }
}

TEST_F(VakriPrintTuntimaaraRaportitTest, OnlyCountedHoursOnAResourcePage) {
  TuntiKoulu S;
  TResurssi* h = S.Huone[0];
  TPalkki* a = S.Palkki(S.Ryhmat[0], 2, S.J1, {h});
  const int o = S.Minuutit(a, S.J1);
  // The room's own rule decides how many of the minutes count, which may be none at all.
  const int laskettu = TuntimaaraMinuutit(h->LaskePalkinTuntimaara(a, o));
  auto* r = Rakenna<TVakriHneTuntimaaratTuloste>(
      S, h, [](TVakriHneTuntimaaratTuloste& x) { x.FTulostaVainHuomioitavat = true; });
  // If nothing counts, the expected text is empty, and that also holds when the row is missing.
  EXPECT_EQ(Teksti(r->MainGrid(), 1, 1).trimmed(), laskettu > 0 ? Min(laskettu) : QString());
  r->Close();
}

// The room pages of one printout, as the page loop builds them: each page's
// rows are kept before the page goes out.
class TTallentavaHneTuloste : public TVakriHneTuntimaaratTuloste {
 public:
  // Keeps a reference to the caller's map, so the map has to outlive the report.
  explicit TTallentavaHneTuloste(std::map<QString, QStringList>& Sivut) : FSivut(Sivut) {}
  // The base class fills the grid first and the rows are copied at once, while the page still
  // exists.
  void TulostaRunko() override {
    TVakriHneTuntimaaratTuloste::TulostaRunko();
    QStringList rivit;
    for (int r = 0; MainGrid() && r < MainGrid()->RowCount(); ++r) {
      QStringList l;
      // Missing cells are skipped, so a line holds the texts of the existing cells only, joined by
      // a bar sign.
      for (int c = 0; c < MainGrid()->ColCount(); ++c)
        if (TTulostusCell* s = MainGrid()->FindCell(r, c, 0)) l << s->Text();
      rivit << l.join(u'|');
    }
    // Pages are keyed by the object's caption, so two objects with the same caption would end up
    // as one entry.
    FSivut[TulOlio() ? TulOlio()->Caption() : QString()] = rivit;
  }

 private:
  std::map<QString, QStringList>& FSivut;
};

// The pages of one printout share an index of the bars by room and the
// classes and tags found: each page is the page of a printout of that room
// alone, made from a cleared cache. The next printout finds the bars again,
// also after a change that was not announced.
TEST_F(VakriPrintTuntimaaraRaportitTest, RoomPagesOfAPrintoutAreThePagesPrintedAlone) {
  TuntiKoulu S;
  TPalkki* kahdessa = S.Palkki(S.Ryhmat[0], 2, S.J1, {S.Ope[0], S.Huone[0], S.Huone[1]});
  S.Palkki(S.Ryhmat[1], 1, S.J2, {S.Huone[0]});
  S.Palkki(S.Muu, 1, S.J2, {S.Huone[1]});
  // Has a teacher but no room at first, so it is on no room page until it is added to the third
  // room later.
  TPalkki* myohemmin = S.Palkki(S.Ryhmat[2], 3, S.J1, {S.Ope[1]});
  // S.Huone[2] holds no bar.
  QTemporaryDir dir;
  // Prints the given rooms through the real dialog and returns their pages by room caption. Each
  // call uses a new report and a new map, so only the school and its caches carry over between
  // calls.
  auto tulosta = [&](const std::vector<TResurssi*>& Huoneet) {
    std::map<QString, QStringList> sivut;
    auto* r = new TTallentavaHneTuloste(sivut);
    r->SetKoulu(S.K);
    r->SetJaksoJarj(S.JJ);
    // The answer to the file dialog is registered inside the form's handler, before the step that
    // asks for it.
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
      auto& v = static_cast<TTulostusValintaForm&>(f);
      script.ExpectSaveFile(QString(), dir.filePath(QStringLiteral("huoneet.pdf")));
      // Every entry is set on or off, so no earlier selection remains. Rooms are matched by either
      // caption, as the list may show the short or the long one.
      for (int i = 0; i < v.Lista->Count(); ++i)
        v.Lista->SetChecked(i, std::any_of(Huoneet.begin(), Huoneet.end(), [&](TResurssi* h) {
                              return v.Lista->Items()->Strings(i) == h->Caption() ||
                                     v.Lista->Items()->Strings(i) == h->LongCaption();
                            }));
      TTulostusVakriSivu* s = VakriTulostusSivu(&v);
      for (int i = 0; i < s->VakriTulJakso->Count(); ++i) s->VakriTulJakso->SetSelected(i, true);
      if (TCheckBox* c = s->Chk(QStringLiteral("VakriTuntimaarat_Opettajat"))) c->SetChecked(true);
      // Comes after the periods are selected, so that the report takes in the new selection.
      r->LueJaksovalinta(nullptr);
      return testsupport::PdfTiedostoonKokonaisinSivuin(v);
    });
    r->Tulosta();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    return sivut;
  };
  const std::vector<TResurssi*> kaikki(S.Huone.begin(), S.Huone.begin() + 3);
  // The second round repeats the same checks after a room has been added to a bar behind the
  // school's back.
  for (int kierros = 0; kierros < 2; ++kierros) {
    SCOPED_TRACE(kierros == 0 ? "first printout" : "after the change");
    // Every page after the first comes from the index.
    tulosta({S.Huone[0]});
    // Follows a printout of one room, so anything kept from that run must not limit or alter the
    // pages of all three.
    const std::map<QString, QStringList> sivut = tulosta(kaikki);
    ASSERT_EQ(sivut.size(), 3u) << "a page for each room";
    for (TResurssi* h : kaikki) {
      // Reading a missing key with at() would throw, so the test stops here with the room's name
      // instead.
      ASSERT_EQ(sivut.count(h->Caption()), 1u) << h->Caption().toStdString();
      // A printout of empty pages only prints nothing.
      if (sivut.at(h->Caption()).isEmpty()) continue;
      // With the cache cleared, the room printed alone is worked out from the beginning and can
      // serve as the reference for the shared pages.
      S.K->ListCaches()->Clear();
      const std::map<QString, QStringList> yksin = tulosta({h});
      ASSERT_EQ(yksin.size(), 1u);
      EXPECT_EQ(sivut.at(h->Caption()), yksin.begin()->second) << h->Caption().toStdString();
    }
    // The bar lies in two rooms and must appear exactly once on each page, neither lost from one
    // nor repeated.
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(sivut.at(S.Huone[static_cast<size_t>(i)]->Caption()).filter(kahdessa->SingleCaption()).size(), 1)
          << "in both rooms";
    if (kierros == 0) {
      EXPECT_TRUE(sivut.at(S.Huone[2]->Caption()).isEmpty()) << "no bars, no rows";
      // Straight into the bar's list: nothing tells the school.
      myohemmin->AddResurssi(S.Huone[2]);
    } else {
      // The bar was added without HandleChanges, so finding it here shows that the new printout
      // did not reuse the old index.
      EXPECT_EQ(sivut.at(S.Huone[2]->Caption()).filter(myohemmin->SingleCaption()).size(), 1);
    }
  }
}

}  // namespace
