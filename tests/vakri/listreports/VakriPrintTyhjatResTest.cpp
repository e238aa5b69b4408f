/*
 * Builds the list of chains that lack a teacher or a room, and checks its columns, marks, header
 * text and column widths. A test first makes lessons and wraps them in chains, which the fixture
 * keeps in FKetjut. Lista then hands all the chains gathered so far, with the period J1, to a new
 * report and builds it, so a chain made after that call would not be in the list. The tests close
 * their reports, and TearDown frees the chains after that.
 */
#include "vakri/listreports/VakriPrintTyhjatRes.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "print/VirtPrinter.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/listreports/TuntiRaporttiKoulu.h"
#include "vakri/views/VakriVarit.h"

namespace {

class TyhjatResTest : public TuntiRaporttiTest {
 protected:
  void TearDown() override { VapautaKetjut(&FKetjut); }
  TPalkkiKetju* Ketju(TPalkki* P) {
    auto* k = new TPalkkiKetju();
    k->AddPalkki(P);
    // The list stores untyped pointers. The chain goes in as a TObject, so a reader has to cast
    // back to TObject first and only then to TPalkkiKetju.
    FKetjut.Add(static_cast<TObject*>(k));
    return k;
  }
  // Type 0 lists chains missing either resource. Type, period and chains are all set before
  // Rakenna lays out the grid.
  TVakriTyhjatResTuloste* Lista(uint32_t Tyyppi) {
    auto* r = Valmista(new TVakriTyhjatResTuloste());
    r->SetTyhjatResTyyppi(Tyyppi);
    r->TulJaksot()->Add(VakriItem(S.J1));
    for (int i = 0; i < FKetjut.Count(); ++i) r->ValitutOliot()->SortAdd(FKetjut.Items(i));
    Rakenna(r);
    return r;
  }
  TSafeTList FKetjut;
};

TEST_F(TyhjatResTest, TheMissingTypeDecidesColumnsAndMarks) {
  // A placed lesson with a room and no teacher, and one not placed.
  TPalkki* sijoitettu = Tunti(S.Ryhmat[0], S.J1, 2, 540, 45, {S.Huone[0]});
  // The zeros leave the lesson without a day, a start and a length, and it has neither a teacher
  // nor a room, so it belongs to all three lists.
  TPalkki* ei = Tunti(S.Ryhmat[1], S.J1, 0, 0, 0, {});
  Ketju(sijoitettu);
  Ketju(ei);
  const TVirtualColor merkki = static_cast<TVirtualColor>(VakriVarit().clRyhPaallekkaisyys);
  struct Tapaus {
    const char* Nimi;
    uint32_t Tyyppi;
    QStringList Otsikot;
    bool Merkitty;
  } tapaukset[] = {
      {"either missing", 0,
       {"Päivä", "Alkaa", "Loppuu", "Ryhmä", "Luokat", "Opettaja", "Opetustila", "Ryhmäkoot"}, true},
      {"a teacher missing", vakrityyppi::Opettaja, {"Päivä", "Alkaa", "Loppuu", "Ryhmä", "Luokat", "Opetustila", "Ryhmäkoot"}, false},
      {"a room missing", vakrityyppi::Huone, {"Päivä", "Alkaa", "Loppuu", "Ryhmä", "Luokat", "Opettaja", "Ryhmäkoot"}, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriTyhjatResTuloste* r = Lista(t.Tyyppi);
    TTulostusGrid* g = r->MainGrid();
    // Eight headings and one column without a heading make 9. Asking for one kind drops that
    // kind's own column, as it would be empty on each row, which leaves 8.
    EXPECT_EQ(g->ColCount(), t.Tyyppi == 0 ? 9 : 8);
    EXPECT_EQ(Teksti(g, 0, 0), S.J1->Caption());
    EXPECT_TRUE(g->FindCell(0, 0, 0)->ForcePageBreak());
    QStringList otsikot;
    for (int c = 0; c < g->ColCount(); ++c)
      if (!Teksti(g, 2, c).isEmpty()) otsikot << Teksti(g, 2, c);
    EXPECT_EQ(otsikot, t.Otsikot);
    // Rows by name: group 0's lesson first.
    const int rivi = 3;
    // Row 0 is the period title and row 2 the headings, so the lessons begin at row 3. The start
    // 540 is in minutes, 9 × 60.
    EXPECT_EQ(Teksti(g, rivi, 1), MinutesToText(540, QStringLiteral(":"), true));
    EXPECT_TRUE(Teksti(g, rivi + 1, 0).isEmpty() && Teksti(g, rivi + 1, 1).isEmpty()) << "not placed: no day or time";
    // Only the mixed list needs marks, to show which of the two is missing. Columns 5 and 6 are
    // the teacher and the room; the placed lesson has a room, so column 5 alone is marked.
    if (t.Tyyppi == 0) {
      EXPECT_EQ(g->FindCell(rivi, 5, 0)->BackColor(), merkki) << "no teacher";
      EXPECT_EQ(g->FindCell(rivi, 5, 0)->BorderBits(), 15);
      EXPECT_NE(g->FindCell(rivi, 6, 0)->BackColor(), merkki) << "has a room";
    } else {
      for (int c = 0; c < g->ColCount(); ++c) {
        if (TTulostusCell* x = g->FindCell(rivi, c, 0)) {
          EXPECT_NE(x->BorderBits(), 15) << c;
        }
      }
    }
    // The numbers 2 and 3 are the teacher and room types of the table above.
    EXPECT_EQ(Teksti(r->Taulu()->HeaderGrid(), 0, 0),
              t.Tyyppi == 2 ? QStringLiteral("Opettaja puuttuu")
                            : (t.Tyyppi == 3 ? QStringLiteral("Opetustila puuttuu")
                                             : QStringLiteral("Opettaja tai opetustila puuttuu")));
    r->Close();
  }
}

// The classes, teachers and rooms columns are at most 50 mm wide: a long
// list of teachers is cut to the column, the other columns keep theirs.
TEST_F(TyhjatResTest, ClassTeacherAndRoomColumnsAreAtMost50mm) {
  std::vector<TResurssi*> opet;
  for (int i = 0; i < 4; ++i) opet.push_back(S.Res(vakrityyppi::Opettaja, QStringLiteral("PITKANIMINENOPETTAJA%1").arg(i)));
  Ketju(Tunti(S.Ryhmat[0], S.J1, 2, 540, 45, {opet[0], opet[1], opet[2], opet[3]}));
  const QString kaikki = static_cast<TPalkkiKetju*>(static_cast<TObject*>(FKetjut.Items(0)))
                             ->ResCaption(vakrityyppi::Opettaja, true, nullptr, false);
  ASSERT_NE(GlobalPrinter, nullptr);
  TVakriTyhjatResTuloste* r = Lista(0);
  TTulostusGrid* g = r->MainGrid();
  const QStringList rajatut{QStringLiteral("Luokat"), QStringLiteral("Opettaja"), QStringLiteral("Opetustila")};
  int opeSarake = -1;
  for (int c = 0; c < g->ColCount(); ++c) {
    const QString otsikko = Teksti(g, 2, c);
    SCOPED_TRACE(otsikko.toStdString());
    // Widths are in hundredths of a millimetre, so 5000 is 50 mm. Zero means the column has no
    // limit.
    EXPECT_EQ(g->Column(c)->MaxWidth(), rajatut.contains(otsikko) ? 5000 : 0);
    if (otsikko == QStringLiteral("Opettaja")) opeSarake = c;
  }
  ASSERT_GE(opeSarake, 0);
  TTulostusCell* ope = g->FindCell(3, opeSarake, 0);
  ASSERT_NE(ope, nullptr);
  // Text widths depend on the selected font, so the cell's own font is chosen before measuring.
  GlobalPrinter->UseFont(ope->Font(), ope->Font()->Size());
  // Without this the check on the cut text would also pass for a list that had fitted anyway.
  EXPECT_GT(GlobalPrinter->TextWidth(kaikki), GlobalPrinter->Convertmm2PrtPix(5000)) << "the list is longer than 50 mm";
  EXPECT_LE(GlobalPrinter->TextWidth(ope->Text()), GlobalPrinter->Convertmm2PrtPix(5000));
  // The cut is made at the end, so the first teacher's name must survive whole.
  EXPECT_TRUE(ope->Text().startsWith(opet[0]->Caption())) << ope->Text().toStdString();
  r->Close();
}

}  // namespace
