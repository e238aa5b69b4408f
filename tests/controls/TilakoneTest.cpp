/*
 * Checks how search lines such as K1=5 AND K2=3 are cut into pieces, validated, edited and turned
 * into readable text. Most tests take one route: a TTilakone gets its register with SetKanta, then
 * a line through SetHakurivi or single pieces through the Add methods, and is then asked for its
 * count, cursor, code or text. The cursor is a position between pieces, from 0 to Count(), and
 * deleting works on what stands before it. A small control class near the end records what the
 * machine mirrors into a view, and the last test covers routines on plain strings.
 */
#include "controls/Tilakone.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "controls/HakuriviAsText.h"
#include "controls/HakuriviTestiKannat.h"
#include "platform/Interaction.h"
#include "support/TestSupport.h"

namespace {

using hakurivitesti::THakuriviTestiKannat;

class TilakoneTest : public ::testing::Test {
 protected:
  THakuriviTestiKannat K;
};

// A field number is read in the register that the link before it leads to: K2 alone is Sukunimi,
// but K7^K2 is Koulun nimi. The link holds for one operand, so in K7^K2&L3 the L3 is again a field
// of the starting register. A code such as %X1% stays as written.
TEST_F(TilakoneTest, ReadableTextsOfTheLanguage) {
  const struct {
    const char* Rivi;
    int32_t Kieli;
    const char* Teksti;
  } tapaukset[] = {
      {"K2", -1, "Sukunimi"},
      {"L2", -1, "Sukunimi kieli huomioiden"},
      {"N2", -1, "Sukunimi (raw)"},
      {"K31[10000]", -1, "Pisteet[Viimeinen]"},
      {"K31[10001]+K31[10002]", -1, "Pisteet[Summa]+Pisteet[Rivilukumäärä]"},
      {"K31[20001]&K31[20000]&K31[3]", -1, "(Pisteet&Pisteet)&Pisteet[3]"},
      {"K1=%B1% AND K1<>%B0%", -1, "Arkistoitu=Kyllä JA Arkistoitu<>Ei"},
      {"K25>=%D01.02.2020%", -1, "Syntymäaika>=01.02.2020"},
      {"K2=%X1%", -1, "Sukunimi=%X1%"},
      {"K1=5 AND K2=3", -1, "Arkistoitu=5 JA Sukunimi=3"},
      {"K2=\"a b\" JA K3=\"c\" OR K5=1", -1, "Sukunimi=\"a b\" JA Etunimet=\"c\" TAI Luokka=1"},
      {"K31_5", -1, "Pisteet-5"},
      {"K7^K2", -1, "Koulu->Koulun nimi"},
      {"K2&\"#13#10\"&K3", -1, "Sukunimi&(rivinvaihto)&Etunimet"},
      {"V1>0 AND V19<V2", -1,
       "Korttinumero>0 JA Käyttäjän määrittelemä päivämäärä<Nykyinen päivämäärä"},
      {"K7^V1>0", -1, "Koulu->Korttinumero>0"},
      {"V4^K2", -1, "Koulun tiedot->Koulun nimi"},
      {"F3({2})>8", -1, "Keskiarvo(Geometrinen)>8"},
      {"F12({V19},{V19})", -1,
       "Kursseja välillä(Käyttäjän määrittelemä päivämäärä,Käyttäjän määrittelemä päivämäärä)"},
      {"F14({V24})", -1, "Kurssin arvosana(Käyttäjän määrittelemä kurssi)"},
      {"F14({0})", -1, "Kurssin arvosana(0)"},
      {"F16({\"abc\"},{K2})", -1, "Teksti(abc,Sukunimi)"},
      {"F15({0})", -1, "Ryhmän tieto(0)"},
      {"F20()^K3", -1, "Viimeisin kurssi()->Koodi"},
      {"K1=5 AND K2=3", 2, "Arkiverad=5 JA Efternamn=3"},
      {"K7^K2&L3", 3, "School->School name&First names kieli huomioiden"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    EXPECT_EQ(KannanHakuriviAsText(K.Opp, QString::fromUtf8(t.Rivi), t.Kieli), QString::fromUtf8(t.Teksti));
  }
}

TEST_F(TilakoneTest, PiecesWithoutDefinitionsReadError) {
  TTKPKentta kentta(QStringLiteral("K99"));
  kentta.SetKanta(K.Opp);
  kentta.SetKenttaNumero(99);
  EXPECT_EQ(kentta.Text(), QStringLiteral("ERROR"));
  EXPECT_EQ(kentta.KenttaTyyppi(), -100);
  TTKPFunktio funktio(QStringLiteral("F99"));
  funktio.SetKanta(K.Opp);
  funktio.SetKenttaNumero(99);
  EXPECT_EQ(funktio.Text(), QStringLiteral("ERROR"));
  TTKPVakioKentta vakio(QStringLiteral("V99"));
  vakio.SetKenttaNumero(99);
  EXPECT_EQ(vakio.Text(), QStringLiteral("ERROR"));
  // Without a register a line is shown as it stands.
  EXPECT_EQ(KannanHakuriviAsText(nullptr, QStringLiteral(" K1=5 ")), QStringLiteral("K1=5"));
}

// Palat counts pieces, not characters. F12({1},{2})=3 makes 7: the function, two brackets, two
// parameters, the sign and the value, with no piece for the comma. Reading also normalises: F12(5)
// comes back as F12({5}). The undefined field K99 and the lower-case and are left out while the
// rest of the line is kept.
TEST_F(TilakoneTest, CodeFormsReadBack) {
  const struct {
    const char* Rivi;
    const char* Koodi;
    int Palat;
  } tapaukset[] = {
      {"", "", 0},
      {"K1=5 AND K2=3", "K1=5 AND K2=3", 7},
      {"K1 = 5 and K2=3", "K1=5K2=3", 6},
      {"F12({1},{2})=3", "F12({1},{2})=3", 7},
      {"F12(5)", "F12({5})", 4},
      {"F12({1}, {2})", "F12({1},{2})", 5},
      {"F16({\"a b\"},{K2 & K3})", "F16({\"a b\"},{K2&K3})", 5},
      {"K99=5 AND K2=3", "=5 AND K2=3", 6},
      {"K1=5 JA K2=3 AND K3=4", "K1=5 JA K2=3 AND K3=4", 11},
      {"K7^K2=\"x\" OR K7^V1>0", "K7^K2=\"x\" OR K7^V1>0", 9},
      {"-K31", "-K31", 2},
      {"K15[1]^K2", "K2", 1},
      {"K40[2]^K3", "K40[2]^K3", 2},
      {"K40[10002]", "K40[10002]", 1},
      {"@[2,5]+K31", "@[2,5]+K31", 3},
      {"F20()^K3=\"X\"", "F20()^K3=\"X\"", 6},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    TTilakone m;
    m.SetKanta(K.Opp);
    m.SetHakurivi(QString::fromUtf8(t.Rivi));
    EXPECT_EQ(m.Count(), t.Palat);
    EXPECT_EQ(m.GetHakurivi(), QString::fromUtf8(t.Koodi));
    EXPECT_EQ(m.Kursori(), m.Count());
  }
}

// Pieni asks whether the line is a bare expression such as K2&K3, Iso whether it is a full
// condition such as K1=5; an empty line passes as both. KursoriIso is -1 in rows where the
// condition check succeeds, because it is not read there.
TEST_F(TilakoneTest, CheckingConditionsAndExpressions) {
  const struct {
    const char* Rivi;
    bool Iso;
    bool Pieni;
    int32_t KursoriIso;  // after a failed check as a condition
  } tapaukset[] = {
      {"", true, true, 0},
      {"K1=5", true, false, -1},
      {"K1", false, true, 1},
      {"K1=5 AND", false, false, 4},
      {"K1 AND K2=3", false, false, 1},
      {"(K1=5", true, false, -1},
      {"K1=5)", true, false, -1},
      {"K7^V1>0", true, false, -1},
      {"K7 5", false, false, 1},
      {"F12({1},{2})=3", true, false, -1},
      {"K2&K3", false, true, 3},
      {"K31+F3({2})>2 AND K2=\"a\"", true, false, -1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    TTilakone m;
    m.SetKanta(K.Opp);
    m.SetHakurivi(QString::fromUtf8(t.Rivi));
    EXPECT_EQ(m.TarkistaRivi(Pieni, true), t.Pieni);
    // A failed check moves the cursor to where the line stops making sense, so it is put back to 0
    // before the second check. K1 AND K2=3 then ends at 1, behind K1, where a comparison was due;
    // a passing check leaves the 0 alone.
    m.SetKursori(0);
    EXPECT_EQ(m.TarkistaRivi(Iso, true), t.Iso);
    EXPECT_EQ(m.Kursori(), t.Iso ? 0 : t.KursoriIso);
  }
}

TEST_F(TilakoneTest, AFailedCheckBeepsUnlessSilent) {
  TInteractionScript script;
  TTilakone m;
  m.SetKanta(K.Opp);
  m.SetHakurivi(QStringLiteral("K1 AND K2=3"));
  EXPECT_FALSE(m.TarkistaRivi(Iso, true));
  EXPECT_TRUE(script.Beeps().empty());
  EXPECT_FALSE(m.TarkistaRivi(Iso, false));
  EXPECT_EQ(script.Beeps().size(), 1u);
}

// Each of these lines passes TarkistaRivi, so brackets have to be asked about separately with
// TarkistaSulut. Order matters, not just the number: K1=5) OR (K2=3 has one of each and fails.
// Brackets inside quoted text are not counted.
TEST_F(TilakoneTest, BracketsBalanceBesideTheCheck) {
  const struct {
    const char* Rivi;
    bool Sulut;
  } tapaukset[] = {
      {"K1=5) OR (K2=3", false},
      {"(K1=5", false},
      {"K2=\")\" OR K3=\"(\"", true},
      {"(K1=5 OR K2=3) AND F12({1},{2})=3", true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    TTilakone m;
    m.SetKanta(K.Opp);
    m.SetHakurivi(QString::fromUtf8(t.Rivi));
    EXPECT_TRUE(m.TarkistaRivi(Iso, true));
    EXPECT_EQ(m.TarkistaSulut(), t.Sulut);
  }
}

TEST_F(TilakoneTest, DeletingAndMovingPassAFunctionCallAsOne) {
  TTilakone m;
  m.SetKanta(K.Opp);
  m.SetHakurivi(QStringLiteral("K31=F12({1},{2})"));
  ASSERT_EQ(m.Count(), 7);
  // The call F12({1},{2}) is pieces 2 to 6. A cursor step does not stop inside it, so one MoveLeft
  // goes from 7 to 2 and one MoveRight goes back.
  m.MoveLeft();
  EXPECT_EQ(m.Kursori(), 2);
  m.MoveRight();
  EXPECT_EQ(m.Kursori(), 7);
  m.MoveFirst();
  EXPECT_EQ(m.Kursori(), 0);
  m.MoveLast();
  EXPECT_EQ(m.Kursori(), 7);
  for (int32_t v : {-1, 8}) {
    m.SetKursori(v);
    EXPECT_EQ(m.Kursori(), 7);
  }
  // With the cursor behind the closing bracket the whole call goes, five pieces at once, leaving
  // K31 and the sign.
  m.Delete();
  EXPECT_EQ(m.GetHakurivi(), QStringLiteral("K31="));
  EXPECT_EQ(m.Kursori(), 2);

  // Right after the function piece only that piece goes.
  m.SetHakurivi(QStringLiteral("F12({1},{2})"));
  m.SetKursori(1);
  m.Delete();
  EXPECT_EQ(m.Count(), 4);
  EXPECT_EQ(m.Kursori(), 0);
  m.Delete();
  EXPECT_EQ(m.Count(), 4);
  m.Clear();
  EXPECT_EQ(m.Count(), 0);
  EXPECT_EQ(m.Tila(), 1);
}

TEST_F(TilakoneTest, BuildingALinePieceByPiece) {
  TTilakone m;
  m.SetKanta(K.Opp);
  // Field 7 is a link, so the current register becomes K.Koulu until the next field, K2, has used
  // it; then it is K.Opp again.
  m.AddKentta(7, 0);
  EXPECT_TRUE(m.OnkoLinkki());
  EXPECT_EQ(m.GetNykKanta(), K.Koulu);
  // Without a control the state is replayed on request only.
  ASSERT_TRUE(m.UpdateTila());
  EXPECT_TRUE(m.TilaSallittu(2));
  EXPECT_FALSE(m.TilaSallittu(5));
  m.AddKentta(2, 0);
  EXPECT_EQ(m.GetNykKanta(), K.Opp);
  m.Add(QStringLiteral("="), 7);
  ASSERT_TRUE(m.UpdateTila());
  // The second argument of Add is the kind of piece, and TilaSallittu takes the same numbers: 8,
  // given below for OR, is refused straight after the equals sign and allowed once a value stands
  // there.
  EXPECT_FALSE(m.TilaSallittu(8));
  m.Add(QStringLiteral("\"x\""), 5);
  EXPECT_EQ(m.GetNykStr(), QStringLiteral("x"));
  ASSERT_TRUE(m.UpdateTila());
  EXPECT_TRUE(m.TilaSallittu(8));
  m.Add(QStringLiteral(" OR "), 8);
  m.AddFunktio(12, 0);
  m.Add(QStringLiteral("("), 12);
  m.AddParametrit({QStringLiteral("%D01.08.2026%"), QStringLiteral("V19")});
  m.Add(QStringLiteral(")"), 13);
  m.Add(QStringLiteral(">"), 7);
  m.AddRistiviittaus(2, 5);
  m.AddVakio(19, 0);
  // Field 99 has no definition, so nothing is added and the code below ends with V19.
  m.AddKentta(99, 0);
  EXPECT_EQ(m.GetHakurivi(), QStringLiteral("K7^K2=\"x\" OR F12({%D01.08.2026%},{V19})>@[2,5]V19"));
  EXPECT_EQ(m.HakuriviAsText(),
            QStringLiteral("Koulu->Koulun nimi=\"x\" TAI Kursseja välillä(01.08.2026,Käyttäjän määrittelemä päivämäärä)>"
                           "@[2,5]Käyttäjän määrittelemä päivämäärä"));
  EXPECT_TRUE(m.IsHaku());
  EXPECT_TRUE(m.SisFunktio());
  EXPECT_FALSE(m.SisLasku());
  // Piece 7 is the first parameter: the link K7, K2, the sign, the value, OR, F12 and the bracket
  // are 0 to 6.
  EXPECT_EQ(m.Pala(7)->ParamTyyppi, QStringLiteral("P"));
}

TEST_F(TilakoneTest, QuestionsAboutTheOperandAtTheCursor) {
  TTilakone m;
  m.SetKanta(K.Opp);
  m.SetHakurivi(QStringLiteral("K5[2]="));
  EXPECT_EQ(m.GetNykRiviNro(), 2);
  EXPECT_FALSE(m.GetNykRol().isEmpty());
  m.SetHakurivi(QStringLiteral("K30="));
  EXPECT_TRUE(m.GetNykRol().isEmpty());
  m.SetHakurivi(QStringLiteral("K5[10002]="));
  EXPECT_TRUE(m.GetNykRol().isEmpty());
  m.SetHakurivi(QStringLiteral("K2&K31"));
  EXPECT_EQ(m.GetKenttaTyyppi(), 1);
  // The same line gives another type here because the operand before the cursor is now K2 and not
  // K31.
  m.SetKursori(1);
  EXPECT_EQ(m.GetKenttaTyyppi(), 0);
  m.SetHakurivi(QStringLiteral("K25+V2"));
  EXPECT_EQ(m.GetKenttaTyyppi(), 4);
  m.SetHakurivi(QStringLiteral("\"a\"+@[1,2]"));
  EXPECT_EQ(m.GetKenttaTyyppi(), 0);
  m.SetHakurivi(QStringLiteral("K7"));
  EXPECT_EQ(m.Pala(0)->KenttaTyyppi(), -100);
  m.SetFollowLinks(false);
  // The line is set again so that K7 is read under the new setting; its field type is then -1
  // where it was -100.
  m.SetHakurivi(QStringLiteral("K7"));
  EXPECT_EQ(m.Pala(0)->Tyyppi(), 2);
  EXPECT_EQ(m.Pala(0)->KenttaTyyppi(), -1);
  // The number is a place in the type string counted from 1, and a place past the end gives an
  // empty string. A part in angle brackets counts as one place: in K<Kurssit,K3>P, 2 gives the
  // bracketed part and 3 the P.
  EXPECT_EQ(TTilakone::GetParamTyyppi(2, QStringLiteral("PP")), QStringLiteral("P"));
  EXPECT_EQ(TTilakone::GetParamTyyppi(3, QStringLiteral("PP")), QString());
  EXPECT_EQ(TTilakone::GetParamTyyppi(2, QStringLiteral("K<Kurssit,K3>P")), QStringLiteral("<Kurssit,K3>"));
  EXPECT_EQ(TTilakone::GetParamTyyppi(3, QStringLiteral("K<Kurssit,K3>P")), QStringLiteral("P"));
}

TEST_F(TilakoneTest, ASumFieldsCodeBecomesPieces) {
  TSelkarKenttaList* lista = K.Kentat.ValitseKanta(K.Opp);
  ASSERT_NE(lista, nullptr);
  if (!lista->Summat) lista->Summat = std::make_unique<TSafeObjectList>(true);
  auto* summa = new TSummaKentta;
  summa->SetNumero(4);
  // AddSumma leaves out the sign a code starts with: -K31+F3({2})*2 is added as K31+F3({2})*2, and
  // the course sum below loses its * in the same way.
  summa->SetHakuKoodi(QStringLiteral("-K31+F3({2})*2"));
  lista->Summat->Add(summa);
  TSelkarKenttaList* kurssit = K.Kentat.ValitseKanta(K.Kurssit);
  if (!kurssit->Summat) kurssit->Summat = std::make_unique<TSafeObjectList>(true);
  auto* kurssiSumma = new TSummaKentta;
  kurssiSumma->SetNumero(7);
  kurssiSumma->SetHakuKoodi(QStringLiteral("*K2+F5({1})"));
  kurssit->Summat->Add(kurssiSumma);
  TTilakone m;
  m.SetKanta(K.Opp);
  m.AddSumma(4, nullptr, 0, 0);
  EXPECT_EQ(m.GetHakurivi(), QStringLiteral("K31+F3({2})*2"));
  m.Clear();
  // Through link field 40 into the courses: every reference but the first
  // gets the link in front; the caller has put the first one.
  m.AddKentta(40, 1);
  m.AddSumma(7, K.Kurssit, 40, 1);
  EXPECT_EQ(m.GetHakurivi(), QStringLiteral("K40[1]^K2+K40[1]^F5({1})"));
  m.Clear();
  m.AddSumma(5, nullptr, 0, 0);
  EXPECT_EQ(m.Count(), 0);
}

// A control that keeps the items the machine mirrors into it.
class TMuistiRivi : public TCustomHakuControl {
 public:
  void Add(const QString& Txt) override { Palat.insert(FKursori++, Txt); }
  // The comma is joined to the item before it and gets no item of its own. The item count so stays
  // equal to the machine's piece count, and positions mean the same in both.
  void AddPilkku() override {
    if (FKursori > 0) Palat[FKursori - 1] += QLatin1Char(',');
  }
  void Delete() override {
    if (FKursori > 0) Palat.removeAt(--FKursori);
  }
  int32_t Kursori() const override { return FKursori; }
  void SetKursori(int32_t Value) override { FKursori = Value; }
  void PaivitaRivi() override { ++Maalauksia; }
  QStringList Palat;
  int32_t FKursori = 0;
  int Maalauksia = 0;
};

TEST_F(TilakoneTest, TheControlMirrorsEveryChange) {
  TMuistiRivi rivi;
  TTilakone m;
  m.SetKanta(K.Opp);
  // The control is attached before the line is read, so it gets the pieces as they are added. It
  // receives readable texts, not codes: JA for AND, and the parameter b without its quotes.
  m.SetRivi(&rivi);
  m.SetHakurivi(QStringLiteral("K2=\"a\" AND F16({\"b\"},{2})=3"));
  EXPECT_EQ(rivi.Palat, (QStringList{"Sukunimi", "=", "\"a\"", " JA ", "Teksti", "(", "b,", "2", ")", "=", "3"}));
  EXPECT_EQ(rivi.Kursori(), 11);
  m.MoveLeft();
  m.MoveLeft();
  EXPECT_EQ(rivi.Kursori(), 9);
  m.SetKursori(4);
  EXPECT_EQ(rivi.Kursori(), 4);
  // This call adds nothing: the count stays 11 and the cursor 4, which is where the next field
  // goes in.
  m.Add(QStringLiteral("K1"), 0);
  EXPECT_EQ(m.Count(), 11);
  m.AddKentta(3, 0);
  m.Add(QStringLiteral("&"), 6);
  EXPECT_EQ(rivi.Palat.at(4), QStringLiteral("Etunimet"));
  EXPECT_EQ(rivi.Kursori(), 6);
  m.MoveLast();
  // The three calls take the 3, then the equals sign, then the whole of Teksti(b,2) with its five
  // pieces, so 13 pieces become 6.
  m.Delete();
  m.Delete();
  m.Delete();
  EXPECT_EQ(rivi.Palat, (QStringList{"Sukunimi", "=", "\"a\"", " JA ", "Etunimet", "&"}));
  EXPECT_EQ(rivi.Kursori(), m.Kursori());
  // An invalid piece puts the cursor before it, the control's with it.
  m.Add(QStringLiteral(" OR "), 8);
  EXPECT_EQ(m.Kursori(), 6);
  EXPECT_EQ(rivi.Kursori(), 6);
  m.Clear();
  EXPECT_TRUE(rivi.Palat.isEmpty());
  EXPECT_GT(rivi.Maalauksia, 0);
}

TEST(HakuriviRutiinitTest, RoutinesOnLines) {
  const struct {
    const char* Token;
    int32_t Nro;
    const char* Jaa;
  } erota[] = {{"K12[3]", 3, "K12"}, {"K12", 0, "K12"}, {"V7[20000]", 20000, "V7"}, {"K1[x]", 0, "K1"}};
  for (const auto& t : erota) {
    SCOPED_TRACE(t.Token);
    QString token = QString::fromLatin1(t.Token);
    // The token is passed by reference and loses its bracket part, even when that holds no number:
    // K1[x] gives 0 and K1.
    EXPECT_EQ(ErotaRiviNro(token), t.Nro);
    EXPECT_EQ(token, QString::fromLatin1(t.Jaa));
  }
  EXPECT_EQ(KoodinNumero(QStringLiteral("^L12")), 12);
  EXPECT_EQ(KoodinNumero(QStringLiteral("K12V3")), -1);
  EXPECT_EQ(RiviNroTeksti(0), QString());
  EXPECT_EQ(RiviNroTeksti(10000), QStringLiteral("[Viimeinen]"));
  EXPECT_EQ(RiviNroTeksti(20001), QStringLiteral("("));
  EXPECT_EQ(RiviNroTeksti(7), QStringLiteral("[7]"));
  EXPECT_EQ(LisaaRiviNroTeksti(QStringLiteral("Nimi"), 20001), QStringLiteral("(Nimi"));
  // The link goes in front of each field operand. A call such as F3({1}) gets it once, its
  // parameter does not, and quoted text keeps its blank while blanks around signs go.
  EXPECT_EQ(LinkitaHakurivi(7, QStringLiteral("K1&K2")), QStringLiteral("K7^K1&K7^K2"));
  EXPECT_EQ(LinkitaHakurivi(7, QStringLiteral("K1 = 5 ")), QStringLiteral("K7^K1=5"));
  EXPECT_EQ(LinkitaHakurivi(7, QStringLiteral("F3({1})+\"a b\"")), QStringLiteral("K7^F3({1})+\"a b\""));
  EXPECT_EQ(KenttaViittaukset(QStringLiteral("K7 K3&K2+L4")), (QStringList{"K7", "K2"}));
  EXPECT_EQ(KenttaViittauksiaLkm(QStringLiteral("K7^K3&K2")), 2);
}

}  // namespace
