/*
 * Checks what the info columns of groups, rooms, students, teachers and courses show in a cell:
 * its text, colour, hint and list of choices. The fixture builds a small school in memory, and
 * each test adds to it just the objects it needs, then mostly asks the column directly without
 * drawing. Kuva comes into use where the pixels matter or before an edit is started. Some column
 * classes are put into two grids at once, since a display grid shows more than an editable one.
 * Many cases tell a value of the object's own from a derived one by the text colour alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "vakri/grid/RyhCtrlTestSupport.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriVarit.h"

namespace ressarakkeettest {
using namespace ryhctrltest;

class ResSarakeTest : public RyhCtrlFixture {
 protected:
  // The colours are loaded before any column is asked for one, and the grid gets the school that
  // the helpers below fill.
  ResSarakeTest() {
    LataaVarit(nullptr, true);
    grid->SetKoulu(&koulu);
    grid->SetOverrideOikeudet(true);
    grid->SetMultiSelect(true);
  }
  TResurssi* Res(uint8_t Tyyppi, const QString& Lyh, const QString& Nimi = QString()) {
    // Without a name the abbreviation makes one: "AA" becomes "AA nimi". The abbreviation is
    // passed a second time further on in the call.
    return koulu.CreateResurssi(Tyyppi, 0, Lyh, Nimi.isEmpty() ? Lyh + QStringLiteral(" nimi") : Nimi, QString(), Lyh,
                                QString(), QString(), QString());
  }
  TRyhma* Ryhma(const QString& Nimi) {
    TRyhma* g = koulu.CreateRyhma(vakrityyppi::Ryhma, nullptr, Nimi, QString());
    // A group becomes a row of the grid as well, which the tests that start an edit rely on. Res
    // only adds to the school.
    grid->AddOlio(g);
    return g;
  }
  TPalkki* Palkki(TRyhma* G, std::initializer_list<TResurssi*> Res) {
    // An empty list is allowed and gives a bar without any resource.
    TPalkki* p = koulu.CreatePalkki(G);
    for (TResurssi* r : Res) p->AddResurssi(r);
    return p;
  }
  // Returns the column in its own type, so a test can call members that the grid's general column
  // type may lack.
  template <class S>
  S* Sarake(int Leveys = 100) {
    auto* s = new S;
    grid->AddSarake(s, QStringLiteral("S"), Leveys);
    return s;
  }
  static QStringList Lista(TSafeStringList* L) {
    // Takes over the list and frees it, so it must be given a list that nobody else holds, such as
    // a fresh one from GetVaihtoehdot.
    std::unique_ptr<TSafeStringList> l(L);
    QStringList s;
    for (int i = 0; i < l->Count(); ++i) s << l->Strings(i);
    return s;
  }
  TVakriKoulu koulu;
};

TEST_F(ResSarakeTest, DifferingTeachersShowSeveralInGreyWithTheirListAndOfferNoChoices) {
  auto* s = Sarake<TRyhmaOpeSarake>();
  s->SetEditMode(editCombo);
  TResurssi* a = Res(vakrityyppi::Opettaja, QStringLiteral("AA"));
  TResurssi* b = Res(vakrityyppi::Opettaja, QStringLiteral("BB"));
  // CC is on no bar, yet it must turn up among the choices.
  Res(vakrityyppi::Opettaja, QStringLiteral("CC"));
  TRyhma* useita = Ryhma(QStringLiteral("G1"));
  // BB's bar is made before AA's, so the hint "AA, BB" below shows sorted names and not the order
  // of the bars.
  Palkki(useita, {b});
  Palkki(useita, {a});
  TRyhma* yksi = Ryhma(QStringLiteral("G2"));
  Palkki(yksi, {a});
  EXPECT_TRUE(s->MultiSelect());

  EXPECT_EQ(s->GetInfo(useita), QStringLiteral("(useita)"));
  EXPECT_EQ(s->TekstiVari(useita), TColor(0x808080));
  // The cell no longer names the teachers, so the hint has to be available even when the cell text
  // fits.
  EXPECT_TRUE(s->AlwaysShowHint(useita));
  const QString hint = s->HintText(useita);
  EXPECT_TRUE(hint.startsWith(QStringLiteral("AA, BB"))) << hint.toStdString();
  EXPECT_TRUE(hint.contains(QStringLiteral("<color=clMaroon>Ryhmältä löytyy tunteja, joille on merkitty eri "
                                           "resurssit.</color>")))
      << hint.toStdString();

  EXPECT_EQ(s->GetInfo(yksi), QStringLiteral("AA"));
  EXPECT_NE(s->TekstiVari(yksi), TColor(0x808080));
  EXPECT_FALSE(s->AlwaysShowHint(yksi));
  EXPECT_EQ(s->HintText(yksi), QStringLiteral("AA"));

  // Without an edit every teacher of the school is offered, sorted.
  EXPECT_EQ(Lista(s->GetVaihtoehdot()), (QStringList{"AA", "BB", "CC"}));
  // The picker lines join abbreviation and name: "AA" and "AA nimi" give "AA AA nimi".
  EXPECT_EQ(Lista(s->GetPickerVaihtoehdot()), (QStringList{"AA AA nimi", "BB BB nimi", "CC CC nimi"}));

  // Editing the group with differing teachers offers nothing.
  Kuva();
  ASSERT_TRUE(grid->StartEdit(s, grid->Oliot()->IndexOf(useita)));
  EXPECT_TRUE(Lista(s->GetVaihtoehdot()).isEmpty());
  // The edit is closed before the next one starts, because the choices depend on the rows being
  // edited.
  grid->StopEdit(nullptr);
  ASSERT_TRUE(grid->StartEdit(s, grid->Oliot()->IndexOf(yksi)));
  EXPECT_EQ(Lista(s->GetVaihtoehdot()).size(), 3) << "bars without placements leave every teacher free";
  grid->StopEdit(nullptr);
}

TEST_F(ResSarakeTest, MoreThanFiftyEditedGroupsGetNoChoices) {
  auto* s = Sarake<TRyhmaHuoneSarake>();
  s->SetEditMode(editCombo);
  Res(vakrityyppi::Huone, QStringLiteral("H1"));
  TSafeTList valitut;
  // The two sides of the limit: 50 groups still get choices, 51 do not. The list is kept between
  // the rounds, so the second one adds a single group.
  for (int n : {50, 51}) {
    SCOPED_TRACE(n);
    while (valitut.Count() < n) valitut.Add(static_cast<TObject*>(Ryhma(QStringLiteral("G%1").arg(valitut.Count()))));
    grid->SetValitutOliot(&valitut);
    Kuva();
    ASSERT_TRUE(grid->StartEdit(s, grid->Oliot()->IndexOf(valitut.Items(0))));
    // The school has one room, so a full list has the length 1.
    EXPECT_EQ(Lista(s->GetVaihtoehdot()).size(), n <= 50 ? 1 : 0);
    grid->StopEdit(nullptr);
  }
}

TEST_F(ResSarakeTest, ABarWithoutARoomShowsTheCommonRoomAndEmptyInGrey) {
  // Wide enough for the whole text, as the pixel check below reads up to 150 pixels into the
  // column.
  auto* s = Sarake<TRyhmaHuoneSarake>(160);
  TResurssi* h = Res(vakrityyppi::Huone, QStringLiteral("H1"));
  TRyhma* g = Ryhma(QStringLiteral("G"));
  Palkki(g, {h});
  // The bar without a room is what adds the marker; the other bar gives the common room H1.
  Palkki(g, {});
  EXPECT_EQ(s->GetInfo(g), QStringLiteral("H1 (tyhjiä)"));
  EXPECT_NE(s->TekstiVari(g), TColor(0x808080)) << "only a cell of exactly (useita) is grey";
  const QString hint = s->HintText(g);
  EXPECT_TRUE(hint.startsWith(QStringLiteral("H1  <color=clGray>(tyhjiä)</color>"))) << hint.toStdString();
  EXPECT_TRUE(hint.endsWith(QStringLiteral("<color=clMaroon>Ryhmältä löytyy ainakin yksi tunti, jolle ei ole merkitty "
                                           "resurssia ollenkaan.</color></i></li>")))
      << hint.toStdString();

  // Drawn: the room in the text colour, the marker after it in grey.
  const QImage kuva = Kuva();
  const int y0 = grid->PiirtoRect().Top, y1 = y0 + grid->Rivikorkeus();
  // Finds the darkest pixel in a vertical strip of the first row. A pixel counts by its brightest
  // channel, so black gives 0, the grey 0x808080 gives 128, and a strongly coloured pixel does not
  // pass for dark.
  auto tummin = [&](int Alku, int Loppu) {
    int m = 255;
    for (int x = Alku; x < Loppu; ++x)
      for (int y = y0; y < y1; ++y) {
        const uint32_t p = Pikseli(kuva, x, y);
        m = std::min(m, static_cast<int>(std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF})));
      }
    return m;
  };
  // The first strip covers the start of the room's name, which must come out nearly black.
  EXPECT_LT(tummin(s->Left() + 2, s->Left() + 14), 0x50) << "H1 dark";
  // The second strip lies over the marker. Its grey is 0x80, between the two limits: black text
  // would fall below 0x60, and a strip with nothing but a light background would stay above 0xC0.
  EXPECT_GT(tummin(s->Left() + 30, s->Left() + 150), 0x60) << "(tyhjiä) grey";
  EXPECT_LT(tummin(s->Left() + 30, s->Left() + 150), 0xC0) << "(tyhjiä) drawn";
}

TEST_F(ResSarakeTest, RoomSizeShowsTheExcessInRedOnlyInTheDisplayGrid) {
  // The room display grid knows the students marked for each room.
  TNaytaHneTiedotCtrl naytto(&form);
  naytto.SetParent(&form);
  naytto.SetKoulu(&koulu);
  auto* nayttoSarake = new THneMaxOppilasMaaraSarake;
  naytto.AddSarake(nayttoSarake, QStringLiteral("Paikkoja"), 60);
  auto* muokattava = Sarake<THneMaxOppilasMaaraSarake>();
  // The cast also checks that the school made a THuone for this type, since only that class has
  // the number of places set below.
  auto* h = dynamic_cast<THuone*>(Res(vakrityyppi::Huone, QStringLiteral("H1")));
  ASSERT_NE(h, nullptr);
  h->SetMaxOppilasMaara(30);
  // The owner does the counting: 34 students for this room, none for others.
  naytto.OnGetOppilasLkm = [h](TObject* O) { return O == h ? 34 : 0; };

  struct {
    const char* Nimi;
    THneMaxOppilasMaaraSarake* S;
    const char* Teksti;
    bool Punainen;
  } tapaukset[] = {
      {"display grid", nayttoSarake, "30 (34)", true},
      {"editable grid", muokattava, "30", false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_EQ(t.S->GetInfo(h), QString::fromUtf8(t.Teksti));
    // The number behind the cell stays 30 in both grids, so the added count does not change the
    // column's numeric value.
    EXPECT_EQ(t.S->GetIntSisalto(h), 30);
    // TColor keeps red in its lowest byte, so 0x0000FF is red.
    EXPECT_EQ(t.S->TekstiVari(h) == TColor(0x0000FF), t.Punainen);
    EXPECT_EQ(t.S->AlwaysShowHint(h), t.Punainen);
  }
  EXPECT_EQ(nayttoSarake->HintText(h),
            QStringLiteral("Opetustilassa on 30 paikkaa.\r\nOpetustilaan on merkitty 34 opiskelijaa."))
      << "the notice alone";
  EXPECT_EQ(muokattava->HintText(h), QStringLiteral("30")) << "the places";
  // The limit itself: 30 students in 30 places leave the cell without brackets.
  naytto.OnGetOppilasLkm = [](TObject*) { return 30; };
  EXPECT_EQ(nayttoSarake->GetInfo(h), QStringLiteral("30")) << "full is not over";
  naytto.OnGetOppilasLkm = nullptr;
  EXPECT_EQ(nayttoSarake->GetInfo(h), QStringLiteral("30")) << "a display grid whose owner counts nothing";
  EXPECT_FALSE(nayttoSarake->AlwaysShowHint(h));
  // No places set shows as an empty cell and not as "0".
  h->SetMaxOppilasMaara(0);
  EXPECT_TRUE(nayttoSarake->GetInfo(h).isEmpty());
}

TEST_F(ResSarakeTest, OverlapsShowOnlyInTheStudentDisplayGridFromItsOverlapBars) {
  TNaytaOppTiedotCtrl naytto(&form);
  naytto.SetParent(&form);
  naytto.SetKoulu(&koulu);
  auto* nayttoSarake = new TOppPaallekkaisyysSarake;
  naytto.AddSarake(nayttoSarake, QStringLiteral("P"), 80);
  auto* muokattava = Sarake<TOppPaallekkaisyysSarake>();
  TResurssi* kaksi = Res(vakrityyppi::Oppilas, QStringLiteral("S1"));
  TResurssi* yksi = Res(vakrityyppi::Oppilas, QStringLiteral("S2"));
  // One chain of three groups; S1 is in the second and third, S2 in the third.
  TRyhma* g1 = Ryhma(QStringLiteral("G1"));
  TRyhma* g3 = Ryhma(QStringLiteral("G3"));
  // G2 is made after G3 and also comes after it in the chain, so "G2, G3" in the results is the
  // order of names.
  TRyhma* g2 = Ryhma(QStringLiteral("G2"));
  g2->AddOppResurssi(kaksi);
  g3->AddOppResurssi(kaksi);
  g3->AddOppResurssi(yksi);
  TPalkki* a = Palkki(g1, {});
  TPalkki* b = Palkki(g3, {});
  TPalkki* c = Palkki(g2, {});
  // The chain is tied together by hand and needs both directions, as the column is asked first
  // from its first bar and later from its last.
  a->KetjuNext = b;
  b->KetjuPrev = a;
  b->KetjuNext = c;
  c->KetjuPrev = b;
  TSafeTList paal;
  // One bar stands for the whole chain; the column finds the other groups by following the links.
  paal.Add(a);
  naytto.SetPaalPalkit(&paal);
  struct {
    int Vahintaan;
    const char* Kaksi;
    const char* Yksi;
  } tapaukset[] = {{1, "G2, G3", "G3"}, {2, "G2, G3", ""}, {3, "", ""}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Vahintaan);
    naytto.SetPaintOverLkm(t.Vahintaan);
    EXPECT_EQ(nayttoSarake->GetStrSisalto(kaksi), QString::fromUtf8(t.Kaksi));
    EXPECT_EQ(nayttoSarake->GetStrSisalto(yksi), QString::fromUtf8(t.Yksi));
    EXPECT_TRUE(muokattava->GetStrSisalto(kaksi).isEmpty()) << "not in an editable grid";
  }
  // From the second group's bar its own group drops out.
  paal.Clear();
  // c is the last bar and belongs to G2, so G3 can only be found by going backwards.
  paal.Add(c);
  naytto.SetPaintOverLkm(1);
  EXPECT_EQ(nayttoSarake->GetStrSisalto(kaksi), QStringLiteral("G3"));
  // Without a list the column must give an empty text and not try to read it.
  naytto.SetPaalPalkit(nullptr);
  EXPECT_TRUE(nayttoSarake->GetStrSisalto(kaksi).isEmpty()) << "no overlap bars";
}

TEST_F(ResSarakeTest, CalendarFileNamesLeaveOutCharactersAFileNameCannotHold) {
  auto* s = Sarake<TICSFileNameSarake>();
  TResurssi* oma = Res(vakrityyppi::Opettaja, QStringLiteral("MV"), QStringLiteral("Matti"));
  TResurssi* nimeton = Res(vakrityyppi::Opettaja, QStringLiteral("A/B"), QStringLiteral("Ville: \"Ope\"~"));
  // A file name of the teacher's own wins over one built from the abbreviation and name. The
  // slash, question mark, asterisk, bar, angle brackets and backslash fall out, the dot before v1
  // stays and ".ics" is added, which gives "kalenteritmatti.v1.ics".
  oma->SetICSFileName(QStringLiteral("kalenterit/matti?*|<>\\.v1"));
  TResurssi* mv = Res(vakrityyppi::Opettaja, QStringLiteral("MV"), QStringLiteral("Matti"));
  // The second name comes after the first in a built file name.
  mv->SetNimi2(QStringLiteral("Virtanen"));
  struct {
    TResurssi* R;
    QString Nimi;
  } tapaukset[] = {
      {oma, QStringLiteral("kalenteritmatti.v1.ics")},
      {nimeton, QStringLiteral("AB Ville Ope.ics")},
      {mv, QStringLiteral("MV Matti Virtanen.ics")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi.toStdString());
    const QString n = s->GetInfo(t.R);
    EXPECT_EQ(n, t.Nimi);
    for (QChar c : QStringLiteral("/\\:*?\"<>|~")) EXPECT_FALSE(n.contains(c)) << QString(c).toStdString();
  }
  EXPECT_TRUE(s->GetInfo(nimeton).startsWith(QStringLiteral("AB "))) << s->GetInfo(nimeton).toStdString();
  // A built name is drawn in a lightened colour, so the user can tell it from one that was
  // entered.
  EXPECT_EQ(s->TekstiVari(nimeton), LightenColor(VakriVarit().clRyhEiKohdeText, 10));
  EXPECT_NE(s->TekstiVari(oma), LightenColor(VakriVarit().clRyhEiKohdeText, 10));
}

// A school name the student does not carry itself (its class's shows) or an
// outside student's is drawn as a derived value.
TEST_F(ResSarakeTest, StudentSchoolNameFromTheClassIsDrawnAsDerived) {
  auto* s = Sarake<TOppKouluNimiSarake>();
  auto* lk = static_cast<TLuokka*>(koulu.CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString()));
  lk->SetKouluNimi(QStringLiteral("Keskuskoulu"));
  TResurssi* luokalta = Res(vakrityyppi::Oppilas, QStringLiteral("O1"));
  TResurssi* oma = Res(vakrityyppi::Oppilas, QStringLiteral("O2"));
  // Made just like oma apart from the abbreviation and the name formed from it, so "EXT" is what
  // makes this one the outside student.
  TResurssi* ulko = Res(vakrityyppi::Oppilas, QStringLiteral("EXT"));
  // All three share the class, so a difference in the results cannot come from there.
  for (TResurssi* r : {luokalta, oma, ulko}) r->SetMainRyhma(lk);
  oma->SetKouluNimi(QStringLiteral("Lyseo"));
  ulko->SetKouluNimi(QStringLiteral("Lyseo"));
  const struct {
    TResurssi* R;
    const char* Teksti;
    TColor Vari;
  } tapaukset[] = {
      {luokalta, "Keskuskoulu", VakriVarit().clRyhEiKohdeText},
      {oma, "Lyseo", VakriVarit().clRyhText},
      {ulko, "Lyseo", VakriVarit().clRyhEiKohdeText},
  };
  // ulko carries a school name of its own, as oma does, and still gets the derived colour; the
  // text alone would not tell them apart.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.R->Lyhenne().toStdString());
    EXPECT_EQ(s->GetInfo(t.R), QString::fromUtf8(t.Teksti));
    EXPECT_EQ(s->TekstiVari(t.R), t.Vari);
  }
}

TEST_F(ResSarakeTest, DisabledReasonsCarryTheirOverlapCountAndFadeWhenUnselected) {
  Rivit(3);
  TSafeTList pois;
  for (int i = 0; i < 3; ++i) pois.Add(Olio(i));
  // The reasons below are matched to these rows by position, so both lists need the same order and
  // length.
  grid->SetDisabledLista(&pois);
  grid->DisabledInfot()->Clear();
  // A coded reason carries the limit in its last two digits: 05 is shown as "Yli 5", without the
  // leading zero. An empty reason gives a plain "Kyllä", and 00 gives an empty cell.
  grid->DisabledInfot()->Add(QStringLiteral("#MAX_05"));
  grid->DisabledInfot()->Add(QString());
  grid->DisabledInfot()->Add(QStringLiteral("#MAX_00"));
  grid->NaytaDisabloituSarake();
  // The column was added just now, so it is the last one.
  TRyhSarake* s = grid->Sarake(grid->SarakeCount() - 1);
  EXPECT_EQ(s->GetInfo(Olio(0)), QStringLiteral("Yli 5 päällekkäisyyttä"));
  // The content keeps the code as it was stored; only the shown text is put into words.
  EXPECT_EQ(s->GetStrSisalto(Olio(0)), QStringLiteral("#MAX_05"));
  EXPECT_EQ(s->GetInfo(Olio(1)), QStringLiteral("Kyllä"));
  EXPECT_TRUE(s->GetInfo(Olio(2)).isEmpty());
  // Only the row with a count fades; the row with the plain "Kyllä" keeps another colour.
  EXPECT_EQ(s->TekstiVari(Olio(0)), s->DisabledTextColor(Olio(0), 80));
  EXPECT_NE(s->TekstiVari(Olio(1)), s->DisabledTextColor(Olio(1), 80));
}

TEST_F(ResSarakeTest, BillingPartsByObjectKind) {
  TKurssiTyyppi tyyppi;
  tyyppi.SetLaskutunniste3(QStringLiteral("T3"));
  TRyhma* g = Ryhma(QStringLiteral("G"));
  g->SetKustannusPaikka(QStringLiteral("KP9"));
  g->SetTiliNumero(QStringLiteral("4000"));
  TRyhma* ilman = Ryhma(QStringLiteral("H"));
  // The order matters: the expected texts below are matched by index, with the cost centre at 0
  // and the account number at 4.
  TLaskutunnisteSarake* osat[] = {Sarake<TKustannusPaikkaSarake>(), Sarake<TLaskutunniste1Sarake>(),
                                  Sarake<TLaskutunniste2Sarake>(), Sarake<TLaskutunniste3Sarake>(),
                                  Sarake<TTiliNumeroSarake>()};
  const char* ryhmalle[] = {"KP9", "", "", "", "4000"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(osat[i]->GetInfo(g), QString::fromLatin1(ryhmalle[i]));
    // A course type has just one of the five parts, code 3 at index 3; the other columns must cope
    // with such an object and stay empty.
    EXPECT_EQ(osat[i]->GetInfo(&tyyppi), i == 3 ? QStringLiteral("T3") : QString()) << "course type: code 3 only";
  }
  EXPECT_NE(osat[0]->TekstiVari(g), VakriVarit().clRyhEiKohdeText);
  // This group has no cost centre, so the colour marks the cell as derived even though the text
  // may be empty.
  EXPECT_EQ(osat[0]->TekstiVari(ilman), VakriVarit().clRyhEiKohdeText) << "no own part: an inherited value";
  auto* koko = Sarake<TLaskentatunnisteSarake>();
  EXPECT_TRUE(koko->GetInfo(&tyyppi).isEmpty());
}

TEST_F(ResSarakeTest, DefaultResourcesOfTeachersAndCourses) {
  auto* huone = Sarake<TDefaultHuoneSarake>();
  auto* muut = Sarake<TDefaultMuutResurssitSarake>();
  auto* ope = dynamic_cast<TOpettaja*>(Res(vakrityyppi::Opettaja, QStringLiteral("OPE")));
  auto* h = dynamic_cast<THuone*>(Res(vakrityyppi::Huone, QStringLiteral("H2")));
  Res(vakrityyppi::Huone, QStringLiteral("H1"));
  // Both casts are checked together, before the teacher is given the room.
  ASSERT_TRUE(ope && h);
  EXPECT_TRUE(huone->GetInfo(ope).isEmpty());
  ope->SetHuone(h);
  EXPECT_EQ(huone->GetInfo(ope), QStringLiteral("H2"));
  EXPECT_TRUE(muut->GetInfo(ope).isEmpty());
  // H2 was created first, so this also shows that the choices are sorted.
  EXPECT_EQ(Lista(huone->GetVaihtoehdot()), (QStringList{"H1", "H2"}));
  EXPECT_TRUE(huone->MultiSelect());
}

// The pick dialog lists "abbreviation name", or the short caption of a
// resource without an abbreviation; the course's own rooms are told apart.
TEST_F(ResSarakeTest, DefaultResourcePickLinesAndTheCoursesOwnColour) {
  auto* huone = Sarake<TDefaultHuoneSarake>();
  auto* ope = Sarake<TDefaultOpettajaSarake>();
  TResurssi* h1 = Res(vakrityyppi::Huone, QStringLiteral("H1"), QStringLiteral("Luokka 1"));
  // Made without Res, which would pass the abbreviation twice. With "VAR#" the picker shows the
  // short caption instead of an abbreviation and name.
  TResurssi* varasto = koulu.CreateResurssi(vakrityyppi::Huone, 0, QStringLiteral("VAR#"), QStringLiteral("Varasto"),
                                            QString(), QString(), QString(), QString(), QString());
  ASSERT_TRUE(h1 && varasto);
  const QStringList rivit = Lista(huone->GetPickerVaihtoehdot());
  EXPECT_TRUE(rivit.contains(QStringLiteral("H1 ") + h1->SingleCaption())) << rivit.join('|').toStdString();
  EXPECT_TRUE(rivit.contains(varasto->LyhCaption())) << rivit.join('|').toStdString();
  // A leading space would mean that an empty abbreviation had been joined to the name after all.
  for (const QString& r : rivit) EXPECT_FALSE(r.startsWith(QLatin1Char(' '))) << r.toStdString();

  TKurssi* kurssi = koulu.CreateKurssi(0, QStringLiteral("MA1"), QStringLiteral("Matikka"), QStringLiteral("MA1"));
  ASSERT_NE(kurssi, nullptr);
  // No room has been set for the course itself, so the cell has the colour of a derived value.
  EXPECT_EQ(huone->TekstiVari(kurssi), VakriVarit().clRyhEiKohdeText);
  // The qualified call gives the colour of the base column, so the teacher column must not mark
  // the same course in a way of its own.
  EXPECT_EQ(ope->TekstiVari(kurssi), ope->TInfoSarake::TekstiVari(kurssi));
}

}  // namespace ressarakkeettest
