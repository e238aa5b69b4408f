/*
 * Checks how the group grid of TArvKerratTietoEdit shows and edits assessment times and assessment
 * intervals. The fixture puts the panel on the form of InfoGridTest, takes the grid and its times
 * column from it and gives it two groups of different courses, so that one course's required count
 * can change while the other's stays. The tests build period systems with ArvKerrat, attach them
 * to a group and read the column's text, colour, hint, choices and sum. The saving test calls the
 * grid's OnEdit and compares the MUUT payloads on the fake server with bytes put together by hand.
 */
#include <gtest/gtest.h>

#include "EntityGridTestSupport.h"
#include "Utils/SafeStringList.h"
#include "vakri/basedata/VakriArvKerratTietoEdit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvKerrat.h"
#include "vakri/views/VakriVarit.h"

namespace arvkerrat_test {

using infogridtest::U32;

class ArvKerratGridTest : public infogridtest::InfoGridTest {
 protected:
  void SetUp() override {
    InfoGridTest::SetUp();
    if (HasFatalFailure()) return;
    grid->SetVisible(false);
    FKoulu->SetArviointiKerratMode(1);
    paneeli = new TArvKerratTietoEdit(form.get());
    paneeli->SetParent(form.get());
    paneeli->SetBounds(0, 0, 880, 300);
    paneeli->SetKoulu(FKoulu);
    paneeli->CreateSarakkeet();
    g = paneeli->Grid();
    // Found by type, not by position, so the order of the columns does not matter. The pointer
    // stays null if the grid has no such column.
    for (int i = 0; i < g->SarakeCount(); ++i)
      if (auto* s = dynamic_cast<TArviointiKerratSarake*>(g->Sarake(i))) kerrat = s;
    // The demo school's first two groups, of different courses.
    ryhma = static_cast<TRyhma*>(FKoulu->Ryhmat()->Items(0));
    // Starts at 1 because item 0 is already ryhma, and stops at the first group with another
    // course.
    for (int i = 1; i < FKoulu->Ryhmat()->Count() && !toinen; ++i) {
      auto* r = static_cast<TRyhma*>(FKoulu->Ryhmat()->Items(i));
      if (r->Kurssi() != ryhma->Kurssi()) toinen = r;
    }
    rivit.Add(ryhma);
    rivit.Add(toinen);
    paneeli->SetRyhmat(&rivit);
    FServer.SetReply("MUUT", "ok");
  }
  // A period system of assessment times inside the school year; Lkm of
  // its periods have dates.
  TJaksoJarj* ArvKerrat(const QString& Nimi, int Lkm, int Tyhjia, uint32_t Idx) {
    // Starts are 70 days apart and each end is 60 days after its start, so periods never overlap:
    // K1 is given 17.8.2026 to 16.10.2026 and K2 starts on 26.10.2026.
    TJaksoJarj* jj = FKoulu->CreateJaksoJarj(Nimi);
    jj->SetIdx(Idx);
    const int32_t alku = static_cast<int32_t>(EncodeDate(2026, 8, 17));
    for (int i = 0; i < Lkm + Tyhjia; ++i) {
      TJakso* j = FKoulu->CreateJakso(jj, QStringLiteral("K%1").arg(i + 1), alku + i * 70, alku + i * 70 + 60);
      // A length of 8 keeps this from being a week-based system; a test below sets the lengths to
      // 1 to get one.
      j->SetLaskennallinenPituus(MakeMurto(8, 1, true));
      // The first Lkm periods keep their dates and the Tyhjia after them lose theirs, so they
      // exist without counting as assessment times.
      if (i >= Lkm) j->SetPaivat({});
    }
    return jj;
  }
  static QString Pvm(int Vuosi, int Kk, int Pv) {
    return FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), EncodeDate(Vuosi, Kk, Pv));
  }

  TArvKerratTietoEdit* paneeli = nullptr;
  TArvKerratTiedotCtrl* g = nullptr;
  TArviointiKerratSarake* kerrat = nullptr;
  TRyhma* ryhma = nullptr;
  TRyhma* toinen = nullptr;
  TSafeTList rivit;
};

// The course asks for 3 times and the group's system has 2 dated periods. The text lists the
// periods' end dates and adds an exclamation mark, and the colour becomes TColor(255), pure red in
// the $00BBGGRR order.
TEST_F(ArvKerratGridTest, TwoOfThreeTimesAreMarkedAndExplained) {
  ASSERT_NE(kerrat, nullptr);
  TJaksoJarj* jj = ArvKerrat(QStringLiteral("Arvioinnit"), 2, 0, 95001);
  ryhma->Kurssi()->SetArviointiKertoja(3);
  ryhma->SetArviointiKerrat(jj);
  const QString d1 = FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"),
                                    VakriOlioAs<TJakso>(jj->Jaksot(), 0)->JaksoLoppuu());
  const QString d2 = FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"),
                                    VakriOlioAs<TJakso>(jj->Jaksot(), 1)->JaksoLoppuu());
  EXPECT_EQ(kerrat->GetInfo(ryhma), QStringLiteral("2  (%1, %2) !").arg(d1, d2));
  EXPECT_TRUE(kerrat->ShowHuomioiMerkki());
  EXPECT_EQ(kerrat->TekstiVari(ryhma), TColor(255));
  ASSERT_TRUE(kerrat->OnGetHuomiomerkkiVari);
  EXPECT_EQ(kerrat->OnGetHuomiomerkkiVari(ryhma), TColor(255));
  const QString hint = kerrat->HintText(ryhma);
  EXPECT_TRUE(hint.contains(QStringLiteral("pitäisi olla 3 kpl, mutta ryhmään on määritelty 2 kpl"))) << hint.toStdString();
  EXPECT_TRUE(hint.startsWith(QStringLiteral("<b>Arviointikerrat</b>:\r\n1: "))) << hint.toStdString();

  // Matching counts: no mark.
  ryhma->Kurssi()->SetArviointiKertoja(2);
  // Only the course's required count changed, from 3 to 2. The mark follows the comparison, not
  // anything stored on the group.
  EXPECT_EQ(kerrat->GetInfo(ryhma), QStringLiteral("2  (%1, %2)").arg(d1, d2));
  EXPECT_NE(kerrat->TekstiVari(ryhma), TColor(255));
}

TEST_F(ArvKerratGridTest, PeriodSystemWithoutDatesIsStruckOutAndWeekSystemsAreNotOffered) {
  TJaksoJarj* tyhja = ArvKerrat(QStringLiteral("Tyhjä"), 0, 2, 95002);
  ryhma->SetArviointiKerrat(tyhja);
  // Two periods exist but neither has dates, so the count is 0. The literal is split before the
  // bracket because two question marks and a closing bracket in a row form a trigraph.
  EXPECT_EQ(kerrat->FindArvKertaCaption(tyhja, false), QStringLiteral("0  (??.??.?????" ")"));
  EXPECT_TRUE(kerrat->FontStyle(ryhma).Contains(fsStrikeOut));
  EXPECT_TRUE(kerrat->HintText(ryhma).contains(
      QStringLiteral("Jaksojärjestelmään (%1) ei ole yhtään luotu arviointikertaa eli jaksoa.").arg(tyhja->Caption())));

  TJaksoJarj* hyva = ArvKerrat(QStringLiteral("Kaksi kertaa"), 2, 0, 95003);
  TJaksoJarj* viikot = ArvKerrat(QStringLiteral("Viikot"), 2, 0, 95004);
  for (int i = 0; i < viikot->Jaksot()->Count(); ++i)
    VakriOlioAs<TJakso>(viikot->Jaksot(), i)->SetLaskennallinenPituus(MakeMurto(1, 1, true));
  // A precondition: unless the system really counts as week-based, its absence from the choices
  // would prove nothing.
  ASSERT_TRUE(viikot->IsViikkoJJarj());
  // The caller owns the returned list, hence the unique_ptr.
  std::unique_ptr<TSafeStringList> v(kerrat->GetVaihtoehdot());
  std::vector<QString> lista;
  for (int i = 0; i < v->Count(); ++i) lista.push_back(v->Strings(i));
  // With true the caption has the form used in the choice list, which is also the form
  // FindArvKerta reads back below.
  const QString hyvanNimi = kerrat->FindArvKertaCaption(hyva, true);
  EXPECT_NE(std::find(lista.begin(), lista.end(), hyvanNimi), lista.end());
  for (const QString& s : lista) {
    EXPECT_FALSE(s.endsWith(QStringLiteral(" Viikot"))) << "a week-based system is not offered";
    EXPECT_FALSE(s.endsWith(QStringLiteral(" Tyhjä")));
  }
  // Must be fatal: with fewer than two entries the index size() - 2 below would wrap around.
  ASSERT_GE(lista.size(), 2u);
  EXPECT_EQ(lista.back(), QStringLiteral("Luo uudet arviointikerrat..."));
  EXPECT_TRUE(lista[lista.size() - 2].isEmpty());
  EXPECT_EQ(kerrat->FindArvKerta(hyvanNimi, true), hyva);
  // FindArvKerta reverses the caption only for systems that are offered; the caption of a
  // week-based one finds nothing.
  EXPECT_EQ(kerrat->FindArvKerta(kerrat->FindArvKertaCaption(viikot, true), true), nullptr);
}

// The sum is the number of groups whose course asks for more than one time while the group has
// neither times nor an interval. With both courses at 1 there is nothing to count and the text is
// empty, not a zero.
TEST_F(ArvKerratGridTest, SumRowCountsMultiTimeGroupsWithNeitherTimesNorInterval) {
  // A group without lessons has no assessment times of its own.
  TRyhma* uusi = FKoulu->CreateRyhma(vakrityyppi::Ryhma, ryhma->Kurssi(), QStringLiteral("Uusi"), QString());
  rivit.Add(uusi);
  paneeli->SetRyhmat(&rivit);
  ryhma->Kurssi()->SetArviointiKertoja(1);
  toinen->Kurssi()->SetArviointiKertoja(1);
  EXPECT_TRUE(kerrat->SummaTeksti().isEmpty());
  ASSERT_EQ(uusi->ArviointiKerratCount(), 0);
  ryhma->Kurssi()->SetArviointiKertoja(3);
  // uusi shares ryhma's course, so the 3 applies to both, while toinen's course stays at 1. uusi
  // always counts; ryhma counts only if the demo data gives it no times, so the result is 1 or 2.
  EXPECT_EQ(kerrat->SummaTeksti(), QString::number(1 + (ryhma->ArviointiKerratCount() == 0 ? 1 : 0)));
  uusi->SetArviointiVali(MakeMurto(3, 2, true));
  // ryhma needs an interval as well, since it may be one of the groups counted above.
  ryhma->SetArviointiVali(MakeMurto(3, 2, true));
  EXPECT_TRUE(kerrat->SummaTeksti().isEmpty()) << "an interval is enough";
}

TEST_F(ArvKerratGridTest, EditsAreSavedAsFields82And83) {
  TJaksoJarj* jj = ArvKerrat(QStringLiteral("Arvioinnit"), 2, 0, 95005);
  // The interval column may be missing from the grid; then its edits and their expected requests
  // are both left out.
  TRyhSarake* vali = nullptr;
  for (int i = 0; i < g->SarakeCount(); ++i)
    if (dynamic_cast<TArviointiValiSarake*>(g->Sarake(i))) vali = g->Sarake(i);
  ASSERT_TRUE(g->OnEdit);
  g->OnEdit(g, ryhma, kerrat, kerrat->FindArvKertaCaption(jj, true), QString());
  // Text that matches no choice clears the field: the request carries length 0 and no value.
  g->OnEdit(g, ryhma, kerrat, QStringLiteral("ei tällaista"), QString());
  if (vali) {
    g->OnEdit(g, ryhma, vali, QStringLiteral("1 1/2"), QString());
    // An emptied interval is sent as the text 0, not as an empty value.
    g->OnEdit(g, ryhma, vali, QString(), QString());
  }
  const auto muut = Pyynnot("MUUT");
  // A payload is the byte 1, the group's index, the field number (0x52 is 82, 0x53 is 83), the
  // value's length and the value. Index 95005 travels as the four bytes 1D 73 01 00, and 1 1/2 as
  // five characters.
  const QByteArray alku = QByteArray(1, '\x01') + U32(ryhma->Idx());
  std::vector<QByteArray> odotetut = {alku + QByteArray(1, '\x52') + QByteArray(1, '\x04') + U32(95005),
                                      alku + QByteArray(1, '\x52') + QByteArray(1, '\x00')};
  if (vali) {
    odotetut.push_back(alku + QByteArray(1, '\x53') + QByteArray(1, '\x05') + QByteArray("1 1/2"));
    odotetut.push_back(alku + QByteArray(1, '\x53') + QByteArray(1, '\x01') + QByteArray("0"));
  }
  ASSERT_EQ(muut.size(), odotetut.size());
  // Compared as hex so that a failure prints readable bytes, with the number of the edit.
  for (size_t i = 0; i < muut.size(); ++i) EXPECT_EQ(muut[i].toHex(), odotetut[i].toHex()) << i;
}

// The group's own interval wins over its course's. A course value of 3/2 shows as 1 1/2 h in the
// colour for derived values until the group gets its own 2. The column is read directly here,
// without a grid.
TEST_F(ArvKerratGridTest, IntervalShowsHoursAndComesFromTheCourse) {
  TArviointiValiSarake s;
  EXPECT_TRUE(s.GetInfo(ryhma).isEmpty());
  ryhma->Kurssi()->SetArviointiVali(MakeMurto(3, 2, true));
  EXPECT_EQ(s.GetInfo(ryhma), QStringLiteral("1 1/2 h"));
  EXPECT_EQ(s.TekstiVari(ryhma), VakriVarit().clRyhEiKohdeText);
  ryhma->SetArviointiVali(MakeMurto(2, 1, true));
  EXPECT_EQ(s.GetInfo(ryhma), QStringLiteral("2 h"));
}

}  // namespace arvkerrat_test
