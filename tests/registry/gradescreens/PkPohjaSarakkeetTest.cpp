// The grade book's columns: which exist and which may be edited by the
// rights, their kept widths, typed texts (and the ones that do not read),
// and quick entry of grades.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "support/FakeDemoLomakkeet.h"
#include "platform/DateTime.h"
#include "record/kortti.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "session/clioikeudet.h"

using namespace pkpohjatest;

namespace {

class PkSarakkeetTest : public PkPohjaFixture {
 protected:
  // A column's object by its id.
  TCustomPkSarake* Olio(int32_t Id) const { return Pohja()->GetSarake(Sarake(Id)); }
  TSuoritus* Suor(int32_t Opp) const { return Pohja()->OppTieto(Rivi(Opp))->Suoritus(); }
};

struct TPkKello {
  explicit TPkKello(TDateTime Nyt) {
    SetNowFunction([Nyt] { return Nyt; });
  }
  ~TPkKello() { ResetNowFunction(); }
};

TEST_F(PkSarakkeetTest, EachColumnIsThereWithItsEditOrViewRightAndEditableWithTheEditRight) {
  struct {
    const char* Nimi;
    std::vector<int> Oikeudet;
    std::vector<std::pair<int32_t, bool>> Sarakkeet;  // id, editable
  } const tapaukset[] = {
      {"edit rights", {1, 2, 48, 49, 50, 54}, {{560, true}, {562, true}, {561, true}, {566, true}}},
      {"view rights only", {1, 2, 148, 149, 145, 154}, {{560, false}, {562, false}, {561, false}, {566, false}}},
      {"145 without 50, 150 nothing", {1, 2, 48, 145, 150}, {{560, true}, {562, false}}},
      {"other grades, type and on-the-job remarks after the workplace", {1, 2, 78, 51, 157, 58},
       {{590, true}, {590, true}, {590, true}, {563, true}, {569, false}, {570, true}}},
      {"on-the-job remarks need the workplace", {1, 2, 58, 158}, {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TPkPohja* p = Avaa(1, t.Oikeudet);
    std::vector<std::pair<int32_t, bool>> olemassa;
    for (const auto& s : p->Sarakkeet()) olemassa.push_back({s->Sarake(), !s->ReadOnly()});
    EXPECT_EQ(olemassa, t.Sarakkeet);
  }
  // The other grades take their names from the course, in order, and are
  // listed as one entry.
  TPkPohja* p = Avaa(1, {1, 2, 48, 78, 51});
  ASSERT_EQ(p->Sarakkeet().size(), 5u);
  EXPECT_EQ(p->Sarakkeet()[1]->Caption(), QStringLiteral("Suullinen"));
  EXPECT_EQ(p->Sarakkeet()[3]->Caption(), QStringLiteral("Projekti"));
  const TPikaHakuOsumat lista = p->VisibleSarakkeetAsNimiLista();
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[1].Numero, 590);
  EXPECT_EQ(lista[1].Nimi, QStringLiteral("Muut arvosanat"));
  EXPECT_EQ(lista[2].Numero, 563);
  // Without a course on the book no other grades, whatever the rights.
  p = Avaa(3, {1, 2, 48, 78, 51});
  EXPECT_EQ(p->Sarakkeet().size(), 2u);
}

// With every right: the columns in order, which refuse free typing and which
// pick from a register's list (register, sort order, list caption).
TEST_F(PkSarakkeetTest, ColumnsTakeTheirOrderListsAndTypingAsSetUp) {
  struct Odotus {
    int32_t Id;
    bool Kielletty;
    const char* Kanta;  // nullptr: no choice list
    const char* Aakkostus;
    const char* ListaOtsikko;
  };
  const Odotus odotukset[] = {
      {560, true, "Arvosana", "L2", "Arvosanat"},
      {562, true, "Arvosana", "L2", "Käytös"},
      {561, false, nullptr, "", ""},
      {590, true, "Arvosana", "L2", "Muut arvosanat"},
      {590, true, "Arvosana", "L2", "Muut arvosanat"},
      {590, true, "Arvosana", "L2", "Muut arvosanat"},
      {563, true, "KurType", "L2", "Tyypit"},
      {564, false, nullptr, "", ""},
      {572, false, nullptr, "", ""},
      {574, false, nullptr, "", ""},
      {575, false, nullptr, "", ""},
      {565, false, nullptr, "", ""},
      {571, false, nullptr, "", ""},
      {566, false, "lisatiedot", nullptr, "Arvioinnin lisätiedot"},
      {568, true, "Koulut", "K2", "Oppilaitokset"},
      {569, true, "TyossaOpp", "K2", "Työpaikat"},
      {570, false, nullptr, "", ""},
      {573, false, nullptr, "", ""},
  };
  TPkPohja* p = Avaa(1);
  ASSERT_EQ(p->Sarakkeet().size(), std::size(odotukset));
  for (size_t i = 0; i < std::size(odotukset); ++i) {
    const Odotus& o = odotukset[i];
    const TCustomPkSarake* s = p->Sarakkeet()[i].get();
    SCOPED_TRACE(o.Id);
    EXPECT_EQ(s->Sarake(), o.Id);
    EXPECT_EQ(s->TxtSyottoKielletty(), o.Kielletty);
    const auto* l = dynamic_cast<const TPkLinkSarake*>(s);
    if (!o.Kanta) {
      EXPECT_TRUE(!l || !l->Kanta());
      continue;
    }
    ASSERT_NE(l, nullptr);
    // The demo data set lacks some of the registers: those stay unset.
    EXPECT_EQ(l->Kanta(), ClientKannat()->FindRekByName(QString::fromLatin1(o.Kanta)));
    if (o.Aakkostus) {
      EXPECT_EQ(l->Aakkostus(), QString::fromLatin1(o.Aakkostus));
    }
    ASSERT_NE(s->ValLista(), nullptr);
    EXPECT_EQ(s->ValListaCaption(), QString::fromUtf8(o.ListaOtsikko));
  }
}

// The school's info columns: an expression whose first function takes a
// course is asked with the book's course (book 1 has course 3); one that
// joins or adds, or whose function takes something else, goes as it stands.
TEST_F(PkSarakkeetTest, AnInfoExpressionOverACourseTakesTheBooksCourse) {
  struct {
    const char* Lauseke;
    const char* Haettava;
  } const tapaukset[] = {
      {"F3({7})", "F3(3)"},
      {"F3({7})>8", "F3(3)>8"},
      {"K2&F3({7})", "K2&F3({7})"},
      {"F3({7})+K31", "F3({7})+K31"},
      {"F14({7})", "F14({7})"},
      {"K2", "K2"},
  };
  QList<QByteArray> lausekkeet;
  QString odotettu;
  for (const auto& t : tapaukset) {
    lausekkeet << QByteArray(t.Lauseke);
    odotettu += QStringLiteral("&\"@^@\"&") + QString::fromLatin1(t.Haettava);
  }
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 590, fakeserver::FakeMulti(lausekkeet));
  // A caption of its own for the last; the others read their expression
  // (course 7 reads as its abbreviation).
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 591, fakeserver::FakeMulti({"", "", "", "", "", "Suku"}));
  TPkPohja* p = Avaa(1);
  ASSERT_EQ(p->FixedSarakkeet().size(), std::size(tapaukset) + 1);
  for (size_t i = 1; i < p->FixedSarakkeet().size(); ++i) EXPECT_EQ(p->FixedSarakkeet()[i]->Sarake(), -int32_t(i));
  EXPECT_EQ(p->FixedSarakkeet()[5]->Caption(), QStringLiteral("Kurssin arvosana(HI1)"));
  EXPECT_EQ(p->FixedSarakkeet()[6]->Caption(), QStringLiteral("Suku"));
  EXPECT_EQ(p->OppAakkostus(false, true), p->OppAakkostus(false, false) + odotettu);
}

// The row menu's items by the rights; a book of kind 11 keeps its roster
// whatever the rights.
TEST_F(PkSarakkeetTest, TheRowMenuFollowsTheRightsAndTheKindLock) {
  struct {
    const char* Nimi;
    std::vector<int> Pois;
    const char* Tyyppi;
    bool Lisays, Jarjestys, Kurssitiedot, Muuta;
  } const tapaukset[] = {
      {"every right", {}, "", true, true, true, true},
      {"kind 11", {}, "11", false, false, true, false},
      {"kind 7", {}, "7", true, true, true, true},
      {"without adding", {245}, "", false, true, true, true},
      {"without ordering", {20}, "", true, false, true, true},
      {"without course data", {79}, "", true, true, false, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Store().PutField(QStringLiteral("PkHenk"), 1, 30, QByteArray(t.Tyyppi));
    std::vector<int> oikeudet = KaikkiOikeudet();
    for (int o : t.Pois) std::erase(oikeudet, o);
    TPkPohja* p = Avaa(1, oikeudet);
    ASSERT_TRUE(p->TaulukkoEnabled());
    for (TMenuItem* m : {p->FPopLisaaOppilas, p->FPopLisaaNumerolla, p->FPopLisaaHakijalla, p->FPopPoistaOppilas,
                         p->FPopLisaaRyhma})
      EXPECT_EQ(m->Enabled(), t.Lisays) << m->Caption().toStdString();
    EXPECT_EQ(p->FLisaaHakijalla->Enabled(), t.Lisays);
    EXPECT_EQ(p->FPopMuutaOppLuettJarj->Enabled(), t.Jarjestys);
    EXPECT_EQ(p->FPopKurssinTiedot->Visible(), t.Kurssitiedot);
    EXPECT_EQ(p->FPopMuokkaaOpp->Enabled(), t.Muuta);
  }
}

// The other grades' names in the user's language: Finnish 79, Swedish 78,
// English 77, each falling back to 75; none without a course.
TEST_F(PkSarakkeetTest, OtherGradeNamesFollowTheUsersLanguage) {
  // The user's language for the one call, with no locale of the program's
  // left behind.
  struct TKieli {
    void Aseta(int32_t Kieli) { SetGlobalLocale(std::make_unique<TConstLocale>(Kieli)); }
    void Palauta() { SetGlobalLocale(nullptr); }
    ~TKieli() { Palauta(); }
  } kieli;
  const QByteArray englanti = fakeserver::Int16Le(1) + fakeserver::Len16("Oral");
  const QByteArray oletus = fakeserver::Int16Le(1) + fakeserver::Len16("Suullinen*");
  struct {
    int32_t Kieli;
    bool Englanti;
    QByteArray Nimet;
  } const tapaukset[] = {
      {3, true, englanti},
      {3, false, oletus},
      {2, true, oletus},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kieli);
    Store().PutField(QStringLiteral("Kurssit"), 3, 77, t.Englanti ? englanti : QByteArray());
    Store().PutField(QStringLiteral("Kurssit"), 3, 78, QByteArray());
    Store().PutField(QStringLiteral("Kurssit"), 3, 75, oletus);
    TPkPohja* p = Avaa(1);
    kieli.Aseta(t.Kieli);
    EXPECT_EQ(p->MuutArvosanaNimet(0), t.Nimet);
    kieli.Palauta();
  }
  TPkPohja* p = Avaa(3);
  EXPECT_TRUE(p->MuutArvosanaNimet(0).isEmpty());
}

TEST_F(PkSarakkeetTest, AKeptWidthOutsideTenToTenThousandGivesTheDefault) {
  struct {
    int Tallennettu;
    int Leveys;
  } const tapaukset[] = {{5, 40}, {20000, 40}, {10, 10}, {10000, 10000}, {0, 40}, {55, 55}};
  TPkPohja* p = Avaa(1);
  TKayttajaAsetukset* a = FTalk->Oikeudet()->Asetukset();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Tallennettu);
    a->SetKantaNimi(QStringLiteral("PkPohja"));
    a->SetAsetus(560, IntToVarRaw(t.Tallennettu), false);
    p->EnabloiOikeudet();
    EXPECT_EQ(Olio(560)->Width(), t.Leveys);
  }
}

// Each column has the user's stored width, else its default: a caption
// wider than the default does not widen it (a width the page chose would
// be stored as the user's).
TEST_F(PkSarakkeetTest, EachColumnHasItsDefaultWidthUnlessTheUserKeptOne) {
  TPkPohja* p = Avaa(1);
  TBitmap mittari(1, 1);
  mittari.Canvas()->Font()->Assign(*p->FGrid->Font());
  bool kapeampi = false;
  for (const auto& s : p->Sarakkeet())
    kapeampi = kapeampi || s->Width() < mittari.Canvas()->TextWidth(s->Caption()) + 2;
  EXPECT_TRUE(kapeampi) << "some caption is wider than its column's default";
  EXPECT_EQ(Olio(560)->Width(), 40) << "a short caption keeps the default";
  TKayttajaAsetukset* a = FTalk->Oikeudet()->Asetukset();
  a->SetKantaNimi(QStringLiteral("PkPohja"));
  a->SetAsetus(590, IntToVarRaw(30), false);
  p->EnabloiOikeudet();
  for (const auto& s : p->Sarakkeet())
    if (s->Sarake() == 590) {
      EXPECT_EQ(s->Width(), 30) << s->Caption().toStdString();
    }
}

TEST_F(PkSarakkeetTest, WidthsAreKeptAtNinetySixDotsPerInch) {
  TScreenPixelsScope dpi(144);
  TPkPohja* p = Avaa(1);
  TCustomPkSarake* arv = Olio(560);
  EXPECT_EQ(arv->Width(), 60) << "40 design pixels at 144 dpi";
  arv->SetWidth(150);
  p->WriteAsetukset();
  TKayttajaAsetukset* a = FTalk->Oikeudet()->Asetukset();
  a->SetKantaNimi(QStringLiteral("PkPohja"));
  EXPECT_EQ(VarRawToInt(a->Asetus(560, false)), 100);
  EXPECT_EQ(VarRawToInt(a->Asetus(0, false)), 150) << "the name column's own id";
}

// Typed texts: what each reads as, and a text that does not read keeps the
// stored value (a beep, nothing recorded); an empty text clears.
TEST_F(PkSarakkeetTest, TypedTextsReadOrAreRefused) {
  TPkKello kello(EncodeDate(2026, 3, 10) + 0.4);
  const TDateTime tanaan = EncodeDate(2026, 3, 10);
  struct {
    int32_t Id;
    const char* Teksti;
    bool Luettu;
    std::function<bool(TSuoritus*)> Tulos;
  } const tapaukset[] = {
      {571, "t", true, [&](TSuoritus* s) { return s->Pvm() == tanaan; }},
      {571, "t+7", true, [&](TSuoritus* s) { return s->Pvm() == tanaan + 7; }},
      {571, "1.2.24", true, [](TSuoritus* s) { return s->Pvm() == EncodeDate(2024, 2, 1); }},
      {571, "31.2.2024", false, nullptr},
      {571, "t+x", false, nullptr},
      {561, "12", true, [](TSuoritus* s) { return s->GetPoissaolo() == 12; }},
      {561, "12a", false, nullptr},
      {565, "1,5", true, [](TSuoritus* s) { return s->GetTuntimaara() == 1.5; }},
      {565, "1.5", true, [](TSuoritus* s) { return s->GetTuntimaara() == 1.5; }},
      {565, "puolitoista", false, nullptr},
      {564, "1 1/2", true, [](TSuoritus* s) { return MurtoToStr(s->GetOpareita()) == QStringLiteral("1 1/2"); }},
      {564, "2,5", true, [](TSuoritus* s) { return MurtoToStr(s->GetOpareita()) == QStringLiteral("2 1/2"); }},
      {564, "1/x", false, nullptr},
      {572, "kaksi", false, nullptr},
  };
  TPkPohja* p = Avaa(1);
  const int r = Rivi(3);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    // A stored value to keep: 4 absences, 2 hours, 1 week and credit, a date.
    TSuoritus* s = Suor(3);
    s->SetPoissaolo(4);
    s->SetTuntimaara(2);
    s->SetOpareita(StrToMurto(QStringLiteral("1")));
    s->SetOpisteita(StrToMurto(QStringLiteral("1")));
    s->SetPvm(EncodeDate(2025, 5, 5));
    p->TallennaRivi(r, false);
    p->ClearMuutokset();
    const QByteArray ennen = s->ArvPala();
    const size_t piippaukset = Script.Beeps().size();
    Kirjoita(Sarake(t.Id), r, QString::fromUtf8(t.Teksti));
    if (t.Luettu) {
      EXPECT_TRUE(t.Tulos(s));
      EXPECT_TRUE(p->IsChanged());
      EXPECT_EQ(Script.Beeps().size(), piippaukset);
    } else {
      EXPECT_EQ(s->ArvPala(), ennen) << "nothing read as nothing";
      EXPECT_FALSE(p->IsChanged());
      // Stored as typed it is refused with a beep; leaving the cell beeps
      // and shows the kept value again.
      Olio(t.Id)->TallennaTeksti(r, QString::fromUtf8(t.Teksti));
      EXPECT_EQ(s->ArvPala(), ennen);
      EXPECT_EQ(Script.Beeps().size(), piippaukset + 1);
      p->ValitseSolu(Sarake(560), r);
      EXPECT_EQ(Script.Beeps().size(), piippaukset + 2);
      EXPECT_EQ(G()->Cells(Sarake(t.Id), r), Olio(t.Id)->TxtData(r, s));
    }
    // An empty text clears.
    Kirjoita(Sarake(t.Id), r, QString());
    EXPECT_EQ(Olio(t.Id)->TxtData(r, s), QString());
  }
}

TEST_F(PkSarakkeetTest, InDurationModeHoursAreTypedAsHoursAndMinutes) {
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 975, QByteArray(1, 2));
  TPkPohja* p = Avaa(1);
  ASSERT_FALSE(p->TuntiMode());
  const int r = Rivi(3);
  Kirjoita(Sarake(565), r, QStringLiteral("1 h 30 min"));
  EXPECT_DOUBLE_EQ(Suor(3)->GetTuntimaara(), 1.5);
  p->ValitseSolu(Sarake(560), r);
  EXPECT_EQ(G()->Cells(Sarake(565), r), QStringLiteral("1 t 30 min"));
  // Entering the cell turns it into hours and minutes as a number.
  p->ValitseSolu(Sarake(565), r);
  EXPECT_EQ(G()->Cells(Sarake(565), r), QStringLiteral("1.30"));
  const size_t piippaukset = Script.Beeps().size();
  Kirjoita(Sarake(565), r, QStringLiteral("1 h 3x"));
  EXPECT_DOUBLE_EQ(Suor(3)->GetTuntimaara(), 1.5);
  Olio(565)->TallennaTeksti(r, QStringLiteral("1 h 3x"));
  EXPECT_EQ(Script.Beeps().size(), piippaukset + 1);
}

// A grade's key stores it and moves on: down a grade column (not past the
// last student), across a run of other-grade columns and back to its first
// column on the next row.
TEST_F(PkSarakkeetTest, QuickEntryStoresTheKeyedGradeAndMovesOn) {
  TPkPohja* p = Avaa(1);
  const int arv = Sarake(560);
  const int muu1 = Sarake(590);
  struct {
    int C, R;
    QChar Merkki;
    int32_t Arvosana;
    TPoint Seuraava;
  } const tapaukset[] = {
      {arv, 1, QChar('6'), Arvosana(6), TPoint(arv, 2)},
      {arv, 4, QChar('0'), Arvosana(10), TPoint(arv, 4)},
      {muu1, 2, QChar('7'), Arvosana(7), TPoint(muu1 + 1, 2)},
      {muu1 + 1, 2, QChar('8'), Arvosana(8), TPoint(muu1 + 2, 2)},
      {muu1 + 2, 2, QChar('9'), Arvosana(9), TPoint(muu1, 3)},
      {muu1 + 2, 4, QChar('9'), Arvosana(9), TPoint(muu1 + 2, 4)},
      {arv, 2, QChar(8), 0, TPoint(arv, 3)},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(::testing::Message() << t.C << "," << t.R << " " << static_cast<int>(t.Merkki.unicode()));
    Nappain(t.C, t.R, t.Merkki);
    auto* s = dynamic_cast<TPkCustomArvSarake*>(p->GetSarake(t.C));
    EXPECT_EQ(s->GetArvPointer(t.R), t.Arvosana);
    EXPECT_EQ(p->Hiiri(), t.Seuraava);
  }
  // A key that is no grade's stores nothing and stays.
  Nappain(arv, 1, QChar('x'));
  EXPECT_EQ(p->Hiiri(), TPoint(arv, 1));
  // Delete in a grade cell clears it through the key's release.
  Nappain(arv, 1, QChar('5'));
  p->ValitseSolu(arv, 1);
  TVirtualKey del = VK_DELETE;
  p->GridKeyUp(G(), del, {});
  EXPECT_EQ(Suor(1)->GetArvosana(), 0);
  EXPECT_EQ(G()->Cells(arv, 1), QString());
}

// A grade of an executed book (execution mark in field 1001, school
// setting 953 on) changes only with a date of its own, asked for; from no
// grade, without the setting or without the mark nothing is asked.
TEST_F(PkSarakkeetTest, AnExecutedBooksGradeChangesWithADateOfItsOwn) {
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 953, "1");
  Store().PutField(QStringLiteral("PkHenk"), 1, 1001, "2026-06-01");
  Store().PutField(QStringLiteral("PkHenk"), 1, 4, fakeserver::FakePvm(2026, 5, 31));
  // Right 252 keeps an executed book writable.
  std::vector<int> oikeudet = KaikkiOikeudet();
  oikeudet.push_back(252);
  Avaa(1, oikeudet);
  const int arv = Sarake(560);
  // Student 3 has no grade: nothing asked.
  Nappain(arv, Rivi(3), QChar('7'));
  EXPECT_EQ(Suor(3)->GetArvosana(), Arvosana(7));
  // Student 1's 8 becomes 6 with the date given; the book's end date is
  // refused first.
  Script.ExpectModal(QStringLiteral("Toimeenpannun arvioinnin muuttaminen"), [](TCustomForm& F) {
    auto& q = dynamic_cast<TKysyNimi&>(F);
    q.Rivi->SetText(QStringLiteral("31.5.2026"));
    q.Ok->Click();
    return q.ModalResult();
  });
  Script.ExpectModal(QStringLiteral("Virheellinen päivämäärä"), mrOk);
  Script.ExpectModal(QStringLiteral("Toimeenpannun arvioinnin muuttaminen"), [](TCustomForm& F) {
    auto& q = dynamic_cast<TKysyNimi&>(F);
    q.Rivi->SetText(QStringLiteral("3.6.2026"));
    q.Ok->Click();
    return q.ModalResult();
  });
  Nappain(arv, Rivi(1), QChar('6'));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Suor(1)->GetArvosana(), Arvosana(6));
  EXPECT_EQ(Suor(1)->Pvm(), EncodeDate(2026, 6, 3));
  EXPECT_FALSE(Ohjain()->HenkEdit()->EstaVapautus());
  // Cancelled: the grade stays.
  Script.ExpectModal(QStringLiteral("Toimeenpannun arvioinnin muuttaminen"), mrCancel);
  Nappain(arv, Rivi(2), QChar('9'));
  EXPECT_EQ(Suor(2)->GetArvosana(), Arvosana(7));
  // The transfer setting without the date among its data, and no right to
  // the date column: refused with the reasons.
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 949, "000000000000");
  oikeudet.erase(std::remove(oikeudet.begin(), oikeudet.end(), 59), oikeudet.end());
  Avaa(1, oikeudet);
  Script.ExpectModal(QStringLiteral("Arvosanan muuttaaminen estetty"), [](TCustomForm& F) {
    auto& o = dynamic_cast<TOptionRequForm&>(F);
    EXPECT_TRUE(o.Viesti->Text().contains(QStringLiteral("- Poikkeava suorituspäivä")));
    EXPECT_TRUE(o.Viesti->Text().contains(QStringLiteral("- Suorituspäivä-sarakkeeseen")));
    return static_cast<int>(mrOk);
  });
  Nappain(Sarake(560), Rivi(2), QChar('9'));
  EXPECT_EQ(Suor(2)->GetArvosana(), Arvosana(7));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

TEST_F(PkSarakkeetTest, ASchoolIsPickedByItsTypedBeginning) {
  Store().Put(QStringLiteral("Koulut"), 2, {{2, "Koivukylän koulu"}});
  Store().Put(QStringLiteral("Koulut"), 3, {{2, "Korson koulu"}});
  Store().Put(QStringLiteral("Koulut"), 4, {{2, "Tikkurilan koulu"}});
  TPkPohja* p = Avaa(1);
  const int c = Sarake(568);
  const int r = Rivi(3);
  Suor(3)->SetKoulu(4);
  // Two schools begin with "ko": nothing chosen, the list filtered.
  Kirjoita(c, r, QStringLiteral("ko"));
  EXPECT_EQ(Suor(3)->GetKoulu(), 4);
  EXPECT_EQ(p->FValintaLista->Count(), 2);
  // One begins with "kor": chosen, and the cursor goes down.
  Kirjoita(c, r, QStringLiteral("kor"));
  EXPECT_EQ(Suor(3)->GetKoulu(), 3);
  EXPECT_EQ(p->Hiiri(), TPoint(c, r + 1));
  // None begins with "x": the value is cleared and the whole list shown.
  Kirjoita(c, r, QStringLiteral("x"));
  EXPECT_EQ(Suor(3)->GetKoulu(), 0);
  EXPECT_EQ(p->FValintaLista->Count(), 4) << "the demo's school 1 and the three above";
}

// Typed at the keyboard: a text that replaces an earlier one with several
// matches is sought among all the schools, not only the earlier matches.
TEST_F(PkSarakkeetTest, AReplacedSchoolTextIsSoughtAmongAllSchools) {
  Store().Put(QStringLiteral("Koulut"), 2, {{2, "Koivukylän koulu"}});
  Store().Put(QStringLiteral("Koulut"), 3, {{2, "Korson koulu"}});
  Store().Put(QStringLiteral("Koulut"), 4, {{2, "Tikkurilan koulu"}});
  TPkPohja* p = Avaa(1);
  // Wide enough for the school column to be in sight.
  Ikkuna()->SetBounds(0, 0, 2600, 768);
  Ikkuna()->FormResize();
  Ikkuna()->Show();
  QApplication::setActiveWindow(Ikkuna()->Widget());
  Application->ProcessMessages();
  const int c = Sarake(568);
  const int r = Rivi(3);
  Suor(3)->SetKoulu(1);
  const TRect solu = G()->CellRect(c, r);
  const QPoint keski((solu.Left + solu.Right) / 2, (solu.Top + solu.Bottom) / 2);
  for (int i = 0; i < 2; ++i) {
    QTest::mouseClick(G()->Widget(), Qt::LeftButton, Qt::NoModifier, keski);
    Application->ProcessMessages();
  }
  ASSERT_EQ(p->Hiiri(), TPoint(c, r));
  QWidget* kohde = QApplication::focusWidget() ? QApplication::focusWidget() : G()->Widget();
  QTest::keyClicks(kohde, QStringLiteral("ko"));
  Application->ProcessMessages();
  EXPECT_EQ(Suor(3)->GetKoulu(), 1) << "two schools begin with ko";
  EXPECT_EQ(p->FValintaLista->Count(), 2);
  kohde = QApplication::focusWidget() ? QApplication::focusWidget() : G()->Widget();
  QTest::keyClick(kohde, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(kohde, QStringLiteral("t"));
  Application->ProcessMessages();
  EXPECT_EQ(Suor(3)->GetKoulu(), 4);
}

TEST_F(PkSarakkeetTest, TheRowRecordKeepsItsInfosAndGender) {
  TPkOppTieto o(nullptr, nullptr);
  struct {
    int32_t Arvo, Tulos;
  } const sukupuolet[] = {{1, 1}, {2, 2}, {3, 0}, {0, 0}, {-1, 0}};
  for (const auto& s : sukupuolet) {
    o.SetSukupuoli(s.Arvo);
    EXPECT_EQ(o.Sukupuoli(), s.Tulos) << s.Arvo;
  }
  EXPECT_EQ(o.GetInfo(1), QString());
  o.AddInfo(QStringLiteral("  7A "));
  EXPECT_EQ(o.GetInfo(1), QStringLiteral("7A"));
  EXPECT_EQ(o.GetInfo(2), QString());
  EXPECT_EQ(o.GetInfo(0), QString());
}

}  // namespace
