/*
 * Checks the info columns of the group grid by creating objects in a local school, asking a column
 * for its text, sort key, colour or hint, and comparing the answers with fixed values. Groups made
 * through the fixture become grid rows, and a column is added to the grid before it is asked
 * anything. Some tests also sort the grid, or paint it into an image and read pixels back, so row
 * order and column position matter there. The first test needs no grid: it feeds hand-built byte
 * buffers to a parser, and the same buffer builder later supplies the grade book hint test.
 */
#include <gtest/gtest.h>

#include <QtEndian>
#include <algorithm>

#include "Utils/murto.h"
#include "vakri/grid/RyhCtrlTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/views/VakriVarit.h"

namespace infosarakkeettest {
using namespace ryhctrltest;

// The buffer is a 16-bit length, the text and a 32-bit period index, with both numbers
// little-endian. Pituus is written as given and not compared with Teksti, so a test can claim 300
// bytes for a one-byte text. A Katkaise of zero or more keeps that many leading bytes:
// SiirtoParams("S", 1, 5, 5) is 2 + 1 + 4 = 7 bytes cut to 5, which leaves half of the index.
QByteArray SiirtoParams(const QByteArray& Teksti, int Pituus, int32_t Idx, int Katkaise = -1) {
  QByteArray b(2, '\0');
  qToLittleEndian<int16_t>(static_cast<int16_t>(Pituus), b.data());
  b += Teksti;
  QByteArray i(4, '\0');
  qToLittleEndian<int32_t>(Idx, i.data());
  b += i;
  return Katkaise >= 0 ? b.left(Katkaise) : b;
}

// Colours are loaded before any test body runs, because the expected values are read from
// VakriVarit(). The grid gets the same school that the tests create their groups in.
class InfoSarakeTest : public RyhCtrlFixture {
 protected:
  InfoSarakeTest() {
    LataaVarit(nullptr, true);
    grid->SetKoulu(&koulu);
  }
  // Creates the group in the school and also adds it as a grid row. A group that must exist
  // without being a row has to be created through koulu directly.
  TRyhma* Ryhma(const QString& Nimi, uint8_t Tyyppi = vakrityyppi::Ryhma) {
    TRyhma* g = koulu.CreateRyhma(Tyyppi, nullptr, Nimi, QString());
    grid->AddOlio(g);
    return g;
  }
  // The column is handed to the grid and the test keeps a plain pointer to it, which it must not
  // delete.
  template <class S>
  S* Sarake(int Leveys = 80) {
    auto* s = new S;
    grid->AddSarake(s, QStringLiteral("S"), Leveys);
    return s;
  }
  TVakriKoulu koulu;
};

// A refused buffer must yield an empty mode and index 0 besides the false result. A zero length is
// valid: the index then follows straight after the two length bytes.
TEST(ArvKirjaSiirto, ReadsTheModeAndPeriodOnlyWithinTheBuffer) {
  struct {
    const char* Nimi;
    QByteArray Params;
    bool Ok;
    const char* Moodi;
    int32_t Idx;
  } tapaukset[] = {
      {"whole", SiirtoParams("J", 1, 7), true, "J", 7},
      {"no period", SiirtoParams("R", 1, 0), true, "R", 0},
      {"empty text", SiirtoParams("", 0, 3), true, "", 3},
      {"one byte", QByteArray(1, 'x'), false, "", 0},
      {"nothing", QByteArray(), false, "", 0},
      {"text longer than the buffer", SiirtoParams("S", 300, 5), false, "", 0},
      {"index cut short", SiirtoParams("S", 1, 5, 5), false, "", 0},
      {"negative length", SiirtoParams("S", -2, 5), false, "", 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Both outputs start from values that no row expects, so a parser that returned false without
    // resetting them would fail.
    QString moodi = QStringLiteral("?");
    int32_t idx = -1;
    EXPECT_EQ(LueArvKirjaSiirto(t.Params, moodi, idx), t.Ok);
    EXPECT_EQ(moodi, QString::fromLatin1(t.Moodi));
    EXPECT_EQ(idx, t.Idx);
  }
}

// The state comes from the card number and from comparing the stored check value with the group's
// current ArvKirjaCrc(): 0 without a card, -1 when the two match, 1 when they differ.
TEST_F(InfoSarakeTest, GradeBookStatesTextsColoursAndSortOrder) {
  auto* s = Sarake<TRyhmaArvKirjaSarake>();
  EXPECT_FALSE(s->NoFilter()) << "the card numbers can be filtered, unlike other colour columns";
  TRyhma* ei = Ryhma(QStringLiteral("ei"));
  TRyhma* ajan = Ryhma(QStringLiteral("ajan"));
  ajan->SetArvKirjaKortti(500);
  ajan->SetSelkarTarkistusCrc(ajan->ArvKirjaCrc());
  TRyhma* muutt = Ryhma(QStringLiteral("muutt"));
  muutt->SetArvKirjaKortti(20);
  // Adding one guarantees a mismatch, whatever the checksum is, and so puts the group in the
  // changed state.
  muutt->SetSelkarTarkistusCrc(muutt->ArvKirjaCrc() + 1);

  struct {
    TRyhma* R;
    int Tila;
    const char* Teksti;
    // A changed book sorts by 1000000 plus its card number, so card 20 gives 1000020 and lands
    // after the unchanged card 500. A group without a book gets -1000000 and comes first.
    int Lajittelu;
    TColor Tausta;
  } tapaukset[] = {
      {ei, 0, "-", -1000000, clWhite},
      {ajan, -1, "500", 500, VakriVarit().clArvKirjaUpdated},
      {muutt, 1, "20 !", 1000020, VakriVarit().clArvKirjaProblem},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    EXPECT_EQ(TRyhmaArvKirjaSarake::Tila(t.R), t.Tila);
    EXPECT_EQ(s->GetInfo(t.R), QString::fromLatin1(t.Teksti));
    EXPECT_EQ(s->GetIntSisalto(t.R), t.Lajittelu);
    EXPECT_EQ(s->TaustaVari(t.R), t.Tausta);
  }
  EXPECT_EQ(s->TekstiVari(muutt), SkaalaaVari(VakriVarit().clArvKirjaProblem, 40));
  EXPECT_EQ(s->TekstiVari(ajan), VakriVarit().clRyhText);
  EXPECT_TRUE(s->AlwaysShowHint(muutt));
  EXPECT_FALSE(s->AlwaysShowHint(ajan));
  EXPECT_TRUE(s->HintText(muutt).contains(QStringLiteral("Ryhmän tiedot poikkeavat Selkarin arviointikirjan tiedoista.")));

  // Sorted by the key: no book first, the changed book after every unchanged one.
  grid->SetSortSarake(s);
  grid->Sort();
  const TSafeTList* o = grid->Oliot();
  ASSERT_EQ(o->Count(), 3);
  EXPECT_EQ(o->Items(0), ei);
  EXPECT_EQ(o->Items(1), ajan);
  EXPECT_EQ(o->Items(2), muutt);

  // Two of the three groups have a book, and the number in parentheses is the one whose data has
  // changed.
  EXPECT_EQ(s->LaskeSumma(), QStringLiteral("2 (1)"));
}

// The grade book is a colour swatch with its card number: the cell is
// silver around the swatch, the printout gets the colour marker, and a
// group without a book has neither.
TEST_F(InfoSarakeTest, GradeBookIsASwatchWithItsNumber) {
  auto* s = Sarake<TRyhmaArvKirjaSarake>(50);
  ASSERT_NE(dynamic_cast<TVariStrSarake*>(s), nullptr);
  TRyhma* ajan = Ryhma(QStringLiteral("ajan"));
  ajan->SetArvKirjaKortti(500);
  ajan->SetSelkarTarkistusCrc(ajan->ArvKirjaCrc());
  TRyhma* ei = Ryhma(QStringLiteral("ei"));
  const TColor vari = VakriVarit().clArvKirjaUpdated;
  EXPECT_EQ(s->GetPrintInfo(ajan), QStringLiteral("###Color###%1 500").arg(static_cast<int>(vari)));
  EXPECT_EQ(s->GetPrintInfo(ei), QStringLiteral("-"));

  // Sorting is switched off, and the rows are then looked up with IndexOf instead of being assumed
  // to stand in a certain order.
  grid->SetSortSarake(nullptr);
  const QImage kuva = Kuva();
  kuva.save(RenderDir() + QStringLiteral("/arvkirjasarake.png"));
  const int rivi = grid->Oliot()->IndexOf(ajan);
  ASSERT_GE(rivi, 0);
  const int y = RiviY(rivi);
  // The pixel columns below are plain image coordinates, which holds only while this column starts
  // at the image's left edge. Of its 50 pixels, x = 48 lies beyond the swatch and x = 30 within
  // it.
  ASSERT_EQ(s->Left(), 0);
  // Silver right of the swatch, the swatch's colour inside it.
  EXPECT_EQ(Pikseli(kuva, 50 - 2, y), Rgb(clSilver));
  EXPECT_EQ(Pikseli(kuva, 30, y + 1), Rgb(vari));
  // No book: no silver.
  const int y2 = RiviY(grid->Oliot()->IndexOf(ei));
  EXPECT_NE(Pikseli(kuva, 50 - 2, y2), Rgb(clSilver));
}

TEST_F(InfoSarakeTest, GradeBookHintNamesTheTransferAndIgnoresAShortBuffer) {
  auto* s = Sarake<TRyhmaArvKirjaSarake>();
  TJaksoJarj* jj = koulu.CreateJaksoJarj(QStringLiteral("Lukuvuosi"));
  TJakso* jakso = koulu.CreateJakso(jj, QStringLiteral("P2"), 46000, 46050);
  // The transfer buffer refers to the period by this number, so the hint has to turn 900 back into
  // the period's caption.
  jakso->SetIdx(900);  // as the server numbers it
  koulu.AddOlio(jakso);
  TRyhma* r = Ryhma(QStringLiteral("r"));
  r->SetArvKirjaKortti(77);

  r->SetArvKirjaSiirtoParams(SiirtoParams("J", 1, static_cast<int32_t>(jakso->Idx())));
  // The check value is stored again after each change of the transfer parameters. The group
  // therefore stays in the unchanged state, and its hint is not mixed with the notice about
  // differing data.
  r->SetSelkarTarkistusCrc(r->ArvKirjaCrc());
  // An unchanged group shows its hint here because it has transfer details; the unchanged group
  // without them in the state test does not.
  EXPECT_TRUE(s->AlwaysShowHint(r));
  QString hint = s->HintText(r);
  EXPECT_TRUE(hint.contains(QStringLiteral("siirretty valitulta jaksolta (vain jakso ") + jakso->Caption() +
                            QLatin1Char(')')))
      << hint.toStdString();

  r->SetArvKirjaSiirtoParams(SiirtoParams("R", 1, 0));
  r->SetSelkarTarkistusCrc(r->ArvKirjaCrc());
  hint = s->HintText(r);
  EXPECT_TRUE(hint.contains(QStringLiteral("ryhmän jaksotuksen mukaan"))) << hint.toStdString();
  EXPECT_FALSE(hint.contains(QStringLiteral("vain jakso")));

  // A length that reaches past the end gives no line and no read beyond it.
  r->SetArvKirjaSiirtoParams(SiirtoParams("SSS", 3000, 5, 4));
  r->SetSelkarTarkistusCrc(r->ArvKirjaCrc());
  EXPECT_EQ(s->HintText(r), QStringLiteral("77"));
}

TEST_F(InfoSarakeTest, StudentsWhoDidNotAttendAreFadedAndTheHintGroupsThemByMainGroup) {
  auto* s = Sarake<TRyhmaOppilaatSarake>(300);
  // The classes are created in the school and not through Ryhma(), so they are no grid rows. MA1
  // is thus the first row, which the pixel checks below depend on.
  TRyhma* luokkaA = koulu.CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString());
  TRyhma* luokkaB = koulu.CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7B"), QString());
  TRyhma* g = Ryhma(QStringLiteral("MA1"));
  TResurssi* opp[3];
  const char* nimet[] = {"Aho", "Berg", "Cid"};
  for (int i = 0; i < 3; ++i) {
    opp[i] = koulu.CreateResurssi(vakrityyppi::Oppilas, 10 + i, QStringLiteral("o%1").arg(i),
                                  QString::fromLatin1(nimet[i]), QString(), QString::fromLatin1(nimet[i]), QString(),
                                  QString(), QString());
    opp[i]->SetMainRyhma(i < 2 ? luokkaA : luokkaB);
    g->AddOppResurssi(opp[i]);
  }
  TPalkki* p = koulu.CreatePalkki(g);
  // Starts the lesson's attendance list, after which the middle student is the only one entered as
  // present.
  p->CreatePalkinOppilaat();
  p->AddPalkinOppilas(opp[1]);

  EXPECT_EQ(s->GetInfo(g), opp[0]->LyhCaption() + QStringLiteral(", ") + opp[1]->LyhCaption() + QStringLiteral(", ") +
                               opp[2]->LyhCaption());
  const QString hint = s->HintText(g);
  EXPECT_TRUE(hint.startsWith(QStringLiteral("<b>") + luokkaA->Caption() + QStringLiteral("</b> "))) << hint.toStdString();
  EXPECT_TRUE(hint.contains(QStringLiteral("<color=clGray>  (2 kpl)</color>"))) << hint.toStdString();
  EXPECT_TRUE(hint.contains(QStringLiteral("<color=clGray>") + opp[0]->Caption())) << "absent: grey";
  EXPECT_FALSE(hint.contains(QStringLiteral("<color=clGray>") + opp[1]->Caption())) << "present: plain";
  EXPECT_FALSE(hint.contains(QStringLiteral("yhdellekään tunnille")));
  // The printout has one line for each main group, with neither colour tags nor the head count of
  // the hint.
  EXPECT_EQ(s->GetPrintInfo(g), luokkaA->Caption() + QLatin1Char(' ') + opp[0]->Caption() + QStringLiteral(", ") +
                                    opp[1]->Caption() + QStringLiteral("\r\n") + luokkaB->Caption() + QLatin1Char(' ') +
                                    opp[2]->Caption());

  // Painted: the absent first student in the faded background colour, the
  // present second one in the text colour.
  const QImage kuva = Kuva();
  const int y0 = grid->PiirtoRect().Top, y1 = y0 + grid->Rivikorkeus();
  const int x0 = s->Left(), xRaja = s->Left() + 300;
  // The darkest grey level in columns [Alku, Loppu) of the first row.
  auto tummin = [&](int Alku, int Loppu) {
    int m = 255;
    for (int x = Alku; x < Loppu; ++x)
      for (int y = y0; y < y1; ++y) {
        const uint32_t p = Pikseli(kuva, x, y);
        // A pixel counts by its brightest channel, so a saturated colour does not pass for dark:
        // pure red counts as 255. The minimum over the area is then its darkest grey.
        m = std::min(m, static_cast<int>(std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF})));
      }
    return m;
  };
  // The first 14 pixel columns cover the start of the first name. The next check spans the whole
  // column, where the other absent student is faded too, so the dark pixels have to come from the
  // present one.
  EXPECT_GT(tummin(x0 + 2, x0 + 16), 0x90) << "the absent first student is faded";
  EXPECT_LT(tummin(x0 + 2, xRaja), 0x60) << "the present student is dark";

  // Nobody attended: faded text and the maroon notice.
  p->CreatePalkinOppilaat();
  EXPECT_TRUE(s->HintText(g).contains(QStringLiteral("<color=clMaroon>Opiskelijoita ei ole merkitty läsnäoleviksi "
                                                     "yhdellekään tunnille</color>")));
}

// Both columns compare the two dates, so the contradiction shows whichever of them is in view.
// TColor keeps red in its lowest byte, which makes 0x0000FF pure red. A group without dates shows
// empty text and is not treated as contradictory.
TEST_F(InfoSarakeTest, ValidityEndBeforeStartIsRedInBothColumns) {
  auto* alk = Sarake<TVoimassaoloAlkSarake>();
  auto* lop = Sarake<TVoimassaoloLopSarake>();
  TRyhma* ristiin = Ryhma(QStringLiteral("a"));
  ristiin->SetVoimassaoloAlk(46100);  // 19.03.2026
  ristiin->SetVoimassaoloLop(46000);  // 09.12.2025
  TRyhma* kunnossa = Ryhma(QStringLiteral("b"));
  kunnossa->SetVoimassaoloAlk(46000);
  kunnossa->SetVoimassaoloLop(46100);
  TRyhma* tyhja = Ryhma(QStringLiteral("c"));

  EXPECT_EQ(alk->GetInfo(ristiin), QStringLiteral("19.03.2026"));
  EXPECT_EQ(lop->GetInfo(ristiin), QStringLiteral("09.12.2025"));
  EXPECT_EQ(alk->TekstiVari(ristiin), TColor(0x0000FF));
  EXPECT_EQ(lop->TekstiVari(ristiin), TColor(0x0000FF));
  EXPECT_NE(alk->TekstiVari(kunnossa), TColor(0x0000FF));
  EXPECT_NE(lop->TekstiVari(kunnossa), TColor(0x0000FF));
  EXPECT_TRUE(alk->GetInfo(tyhja).isEmpty());
  EXPECT_TRUE(lop->GetInfo(tyhja).isEmpty());
  EXPECT_NE(alk->TekstiVari(tyhja), TColor(0x0000FF));

  // Sorted by date, not by text: 09.12.2025 before 19.03.2026.
  grid->SetSortSarake(lop);
  grid->Sort();
  // The end dates are 46000, 46100 and none, so the group ending at 46100 must be last, also after
  // the one without a date.
  EXPECT_EQ(grid->Oliot()->Items(grid->Oliot()->Count() - 1), kunnossa);
}

TEST_F(InfoSarakeTest, ClassShortfallIsRedOnlyBelowAPositiveTarget) {
  auto* vaje = Sarake<TLuokanVajausTuntimaaraSarake>();
  auto* tavoite = Sarake<TLuokanTavoiteTuntimaaraSarake>();
  // The cast works because the type given to CreateRyhma decides the class of the object; the hour
  // totals are reached through TLuokka.
  auto* l = dynamic_cast<TLuokka*>(Ryhma(QStringLiteral("1A"), vakrityyppi::Luokka));
  ASSERT_NE(l, nullptr);
  ASSERT_NE(l->Tuntimaara(), nullptr);
  l->Tuntimaara()->Toteutunut()->SetYhteensa(510);
  // Without a target the 510 realised must not be reported as a surplus. With a target of 600 the
  // value is 510 - 600 = -90, and the negative result is what turns the text red.
  EXPECT_EQ(vaje->GetIntSisalto(l), 0) << "no target: no shortfall";
  EXPECT_NE(vaje->TekstiVari(l), TColor(0x0000FF));
  l->Tuntimaara()->TavoiteSellaan()->SetYhteensa(600);
  EXPECT_EQ(tavoite->GetIntSisalto(l), 600);
  EXPECT_EQ(vaje->GetIntSisalto(l), -90);
  EXPECT_EQ(vaje->TekstiVari(l), TColor(0x0000FF));
}

TEST_F(InfoSarakeTest, ProjectColumnIsEmptyWithoutOneAndSortsFirst) {
  auto* s = Sarake<TRyhmaProjektiSarake>();
  TProjekti* p = koulu.CreateProjekti(QStringLiteral("Ympäristö"), QStringLiteral("YMP"));
  // No group uses this project. It must still appear among the choices, and before the one created
  // earlier, since they are listed by name.
  koulu.CreateProjekti(QStringLiteral("Aurinko"), QStringLiteral("AUR"));
  TRyhma* a = Ryhma(QStringLiteral("a"));
  a->SetProjekti(p);
  TRyhma* b = Ryhma(QStringLiteral("b"));
  EXPECT_EQ(s->GetInfo(a), QStringLiteral("Ympäristö"));
  EXPECT_TRUE(s->GetInfo(b).isEmpty());
  grid->SetSortSarake(s);
  grid->Sort();
  EXPECT_EQ(grid->Oliot()->Items(0), b);
  // The caller owns the returned list, hence the unique_ptr.
  std::unique_ptr<TSafeStringList> v(s->GetVaihtoehdot());
  ASSERT_EQ(v->Count(), 2);
  EXPECT_EQ(v->Strings(0), QStringLiteral("Aurinko"));
  EXPECT_EQ(v->Strings(1), QStringLiteral("Ympäristö"));
}

// The integer value is also the check box state: 0 is unticked, 1 ticked, and -1 means that the
// cell has no box at all. A lesson of an ordinary group does get a box.
TEST_F(InfoSarakeTest, EdgeLessonHasNoBoxForOtherTasksAndOtherWork) {
  auto* s = Sarake<TReunatuntiSarake>();
  TRyhma* tav = Ryhma(QStringLiteral("a"));
  TRyhma* reuna = Ryhma(QStringLiteral("b"));
  reuna->SetIsReunatunti(true);
  TRyhma* tehtava = Ryhma(QStringLiteral("c"), vakrityyppi::MuuTehtava);
  EXPECT_EQ(s->GetIntSisalto(tav), 0);
  EXPECT_EQ(s->GetIntSisalto(reuna), 1);
  EXPECT_EQ(s->GetIntSisalto(tehtava), -1);
  TPalkki* p = koulu.CreatePalkki(tav);
  EXPECT_EQ(s->GetIntSisalto(p), 0);
}

TEST_F(InfoSarakeTest, CourseTypeHoursPerStudentShowNothingForZero) {
  auto* oheis = Sarake<TKurssiTyyppiOheisTyoPerOppilasSarake>();
  auto* opetus = Sarake<TKurssiTyyppiOpetusTyoPerOppilasSarake>();
  // The course type belongs to neither the school nor the grid; the columns read it directly from
  // the object passed in. Only one of its two hour values is set, so the other column must stay
  // empty and not show a zero.
  TKurssiTyyppi t;
  t.SetOheistyoPerOppilas(MurtoAddInt(MurtoZero(), 2));
  EXPECT_EQ(oheis->GetInfo(&t), MurtoToStr(MurtoAddInt(MurtoZero(), 2)) + QStringLiteral(" h"));
  EXPECT_TRUE(opetus->GetInfo(&t).isEmpty());
  TRyhma* g = Ryhma(QStringLiteral("g"));
  EXPECT_TRUE(oheis->GetInfo(g).isEmpty()) << "other objects show nothing";
}

}  // namespace infosarakkeettest
