// Teachers' hours by working-time category: the blocks, their totals,
// the target block and a grid that takes every chosen column.
#include "vakri/listreports/VakriPrintTALajit.h"
#include "vakri/listreports/A4RaporttiTesti.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "support/GlobalPrinterScope.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/TulostusVakriSivu.h"

namespace {

// Checks the printed grids of two reports on teachers' hours by category against figures computed
// straight from the school model. LajiKoulu holds a demo school where one teacher belongs to the
// category "Opetus", and its Palkki adds chains for that teacher. Rakenna takes a report through
// the whole page sequence, from setup and collecting to body, header and footer, and hands it back
// for cell checks. The school must be filled before Rakenna is called, because the grid is built
// inside that call. Teksti and EtsiRivi then read the finished grid by position or by text.
struct LajiKoulu : KetjuKoulu {
  TOpettaja* Ope0 = nullptr;
  TTALaji* Laji = nullptr;
  LajiKoulu() {
    K->SetDefaultJaksoJarj(JJ);
    K->SetTALaji(QStringLiteral("Opetus"));
    Ope0 = static_cast<TOpettaja*>(Ope[0]);
    Laji = K->CreateTALaji(QStringLiteral("Opetus"));
    Laji->ChangeOpettaja(Ope0);
    K->HandleChanges();
  }
  TPalkki* Palkki(TRyhma* Ryhma, int Vvt, TJakso* Jakso) {
    TPalkki* p = Ketju({Ryhma}, SkMurto(Vvt), Jakso);
    p->AddResurssi(Ope0);
    K->HandleChanges();
    return p;
  }
};

class VakriPrintTALajitTest : public TA4RaporttiTesti {
 protected:
  void SetUp() override {
    TA4RaporttiTesti::SetUp();
  }
  template <class R>
  R* Rakenna(LajiKoulu& S, TVakriBaseClass* Olio, const std::function<void(R&)>& Aseta = {}) {
    auto* r = new R();
    r->SetKoulu(S.K);
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList l;
    l.Add(Olio);
    r->SetRastitetut(&l);
    r->SetJaksoJarj(S.JJ);
    r->FMuutKoulut = false;
    r->FTulostaTA = true;
    r->FTulostaTAMoodiNimet = false;
    r->FTulostaVainHuomioitavat = true;
    // Runs after the defaults, so a test can override them, and before KeraaTulostettavat, so the
    // query date and column choices are already set when the rows are collected.
    if (Aseta) Aseta(*r);
    r->KeraaTulostettavat();
    // Non-fatal by necessity: GoogleTest's ASSERT macros return without a value, which this
    // pointer-returning function does not allow.
    EXPECT_TRUE(r->SeuraavaSivu());
    r->UusiSivu();
    r->LuoOtsikkoGrid();
    r->LuoAlatunnisteGrid();
    r->LuoPaaGrid(TSpecialRules{RelativeFromFooter, LiftFooter});
    r->TulostaRunko();
    r->TulostaYlatunniste();
    r->TulostaAlatunniste();
    return r;
  }
  static QString Teksti(TTulostusGrid* g, int r, int c) {
    TTulostusCell* s = g ? g->FindCell(r, c, 0) : nullptr;
    return s ? s->Text() : QString();
  }
  // Matches the whole trimmed cell in any column and returns the first such row; a null grid gives
  // -1 as well.
  static int EtsiRivi(TTulostusGrid* g, const QString& t) {
    for (int r = 0; g && r < g->RowCount(); ++r)
      for (int c = 0; c < g->ColCount(); ++c)
        if (Teksti(g, r, c).trimmed() == t) return r;
    return -1;
  }
};

TEST_F(VakriPrintTALajitTest, BlockRowsTotalsAndTheTargetBlock) {
  LajiKoulu S;
  TPalkki* a = S.Palkki(S.Ryhmat[0], 2, S.J1);
  TKurssiTyyppi* huojennus = S.K->CreateKurssityyppi(QStringLiteral("Huojennus"));
  huojennus->SetLasketaanHuojennuksiin(true);
  S.Kurssit[1]->SetKurssiTyyppi(huojennus);
  S.Palkki(S.Ryhmat[1], 1, S.J1);
  S.Ryhmat[2]->SetVoimassaoloAlk(SijoitusKoulu::Maanantai);
  // Valid for Monday and the next day, while the query date below is Monday + 30, so this chain's
  // row has to come out grey.
  S.Ryhmat[2]->SetVoimassaoloLop(SijoitusKoulu::Maanantai + 1);
  S.Palkki(S.Ryhmat[2], 1, S.J2);
  // Minutes of chain a alone. It is the expected total as well, since the relief chain is not
  // listed and the expired one is not summed.
  const int m = TuntimaaraMinuutit(S.K->LaskePalkinTyomaaraMinuutit(a, true, S.J1, false));
  // 36000 minutes, the same figure MinuutitToStr formats below. The target must exceed m, or the
  // difference m - 36000 would not be negative and red.
  S.Laji->Tuntimaara()->TavoiteSellaan()->SetYhteensa(10 * 60 * 60);
  ASSERT_TRUE(S.Laji->IsTavoiteTunteja());
  auto* r = Rakenna<TVakriTALajitTuloste>(S, S.Ope0, [](TVakriTALajitTuloste& x) {
    x.SetHakuPvm(SijoitusKoulu::Maanantai + 30);
    x.SetHakuPvmKaytossa(true);
    x.SetVarjosta(true);
  });
  TTulostusGrid* g = r->MainGrid();
  EXPECT_EQ(Teksti(g, 0, 0), S.Laji->Caption());
  EXPECT_TRUE(g->FindCell(0, 0, 0)->Bold());
  EXPECT_EQ(Teksti(g, 1, 0), QStringLiteral("Ryhmä"));
  const int tyo = [&] {
    for (int c = 0; c < g->ColCount(); ++c)
      if (Teksti(g, 1, c) == QStringLiteral("Työmäärä")) return c;
    return -1;
  }();
  ASSERT_GT(tyo, 0);
  EXPECT_EQ(EtsiRivi(g, QStringLiteral("KU1.1")), -1) << "a relief chain is never listed";
  const int vanha = EtsiRivi(g, QStringLiteral("KU2.1"));
  ASSERT_GT(vanha, 0);
  EXPECT_EQ(g->FindCell(vanha, 0, 0)->Font()->Color(), 0xA5A5A5) << "not valid on the query date: grey";
  const int kurssi = EtsiRivi(g, QStringLiteral("KU0.1"));
  ASSERT_EQ(kurssi, 2);
  EXPECT_EQ(g->FindCell(kurssi, 0, 0)->BackColor(), 0xFFEBCC) << "the first chain row shaded";
  // Rows so far: 0 caption, 1 headings, 2 KU0.1, 3 the expired KU2.1, 4 the total. The target then
  // lands on 5 and the difference on 6.
  const int summa = 4;
  EXPECT_EQ(g->FindCell(summa, 0, 0)->BorderBits(), 1);
  EXPECT_EQ(Teksti(g, summa, tyo), MinuutitToStr(m, true)) << "the grey row stays out of the total";
  // The target block: "Tavoite" and a negative difference in red.
  const int tavoite = EtsiRivi(g, QStringLiteral("Tavoite"));
  ASSERT_EQ(tavoite, summa + 1);
  EXPECT_EQ(Teksti(g, tavoite, tyo), MinuutitToStr(10 * 60 * 60, true));
  EXPECT_EQ(Teksti(g, tavoite + 1, tyo - 1), QStringLiteral("Vaje/ylitys"));
  EXPECT_EQ(Teksti(g, tavoite + 1, tyo), MinuutitToStr(m - 10 * 60 * 60, true));
  EXPECT_EQ(g->FindCell(tavoite + 1, tyo, 0)->Font()->Color(), 255);
  r->Close();
}

TEST_F(VakriPrintTALajitTest, EveryChosenColumnFitsTheGridAndTheSummaryTitlesByTeacher) {
  LajiKoulu S;
  // Modes, a course type, a tag and a validity range: thirteen columns.
  S.K->SetTAMoodiSeurantaKaytossa(true);
  S.Kurssit[0]->SetKurssiTyyppi(S.K->CreateKurssityyppi(QStringLiteral("Lähi")));
  S.Opp[0]->SetKustannusPaikka(QStringLiteral("KP1"));
  S.Ryhmat[0]->SetVoimassaoloAlk(SijoitusKoulu::Maanantai - 10);
  S.Ryhmat[0]->SetVoimassaoloLop(SijoitusKoulu::Maanantai + 400);
  S.Palkki(S.Ryhmat[0], 2, S.J1);
  auto kaikki = [](TVakriCustomTALajitTuloste& x) {
    x.FTulostaOv = x.FTulostaLk = x.FTulostaRyhmaKoot = x.FTulostaKT = x.FTulostaST = true;
    x.FTulostaJaksotettu = x.FTulostaSijoitettu = x.FTulostaKontakti = true;
    x.SetHakuPvm(SijoitusKoulu::Maanantai + 30);
    x.SetHakuPvmKaytossa(true);
  };
  {
    auto* r = Rakenna<TVakriTALajitKoosteTuloste>(S, S.Laji, std::function<void(TVakriTALajitKoosteTuloste&)>(kaikki));
    TTulostusGrid* g = r->MainGrid();
    EXPECT_EQ(Teksti(g, 0, 0), S.Laji->LongCaption());
    int otsikoita = 0;
    for (int c = 0; c < g->ColCount(); ++c)
      if (!Teksti(g, 1, c).isEmpty()) ++otsikoita;
    EXPECT_GT(otsikoita, 12) << "more than the summary's twelve";
    EXPECT_LE(otsikoita, g->ColCount());
    // Uses the count as an index, which works as long as the headed columns stand side by side
    // from column 0; a gap would shift it.
    EXPECT_EQ(Teksti(g, 1, otsikoita - 1), QStringLiteral("Voimassaolo"));
    EXPECT_EQ(g->FindCell(0, 0, 0)->Colspan(), g->ColCount());
    r->Close();
  }
}

}  // namespace
