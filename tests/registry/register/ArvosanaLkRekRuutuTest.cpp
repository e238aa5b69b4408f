// The grade register's reordering of study records ("SRTS") and the class
// register's way to the students of the chosen classes.
#include <gtest/gtest.h>

#include "platform/Interaction.h"
#include "registry/register/ArvosanaLkRekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/search/RekRuutuUtils.h"
#include "support/FakeRegistrySuoritukset.h"
#include "support/ViestiListaKaappaus.h"

using namespace henkedittest;

namespace {

// The register windows the controllers ask the main screen to open.
class TLkAvaukset final : public TRekRuutuPalvelut {
 public:
  struct TAvaus {
    QString Nimi;
    QString Otsikko;
    QByteArray Avattavat;
    uint8_t Avaaja = 0;
  };
  void AvaaRekisteri(const QString& Nimi, const QString& Otsikko, const QByteArray& Avattavat,
                     uint8_t Avaaja) override {
    Avaukset.push_back({Nimi, Otsikko, Avattavat, Avaaja});
  }
  std::vector<TAvaus> Avaukset;
};

}  // namespace

class ArvosanaLkRekRuutuTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistrySuoritukset(FServer); }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    if (HasFatalFailure()) return;
    Rekisteri(QStringLiteral("Lk"), {Maar(1, 6, QStringLiteral("Arkistoitu")), Maar(2, 0, QStringLiteral("Luokka"))},
              {QStringLiteral("Luokka")}, {Alu(2, QStringLiteral("Luokka"), QStringLiteral("txt"), 8, 8)});
    for (int32_t k = 1; k <= 4; ++k)
      Store().Put(QStringLiteral("Lk"), k, {{2, QStringLiteral("%1A").arg(k).toLatin1()}});
  }
  // The class window with its four rows (cards 1..4) listed.
  TLkRekRuutu* Luokat(const QByteArray& OppHenkOikeudet) {
    if (OppHenkOikeudet.isEmpty())
      Oikeuksin({{"lk", QByteArray("\x01\x02", 2)}});
    else
      Oikeuksin({{"lk", QByteArray("\x01\x02", 2)}, {"opphenk", OppHenkOikeudet}});
    auto* r = Avaa<TLkRekRuutu>(QStringLiteral("Lk"));
    Ikkuna()->HaeRivi(QString(), 0);
    return r;
  }
  // A click on the name list with these rows selected (the first current).
  void Valitse(const std::vector<int>& Rivit) {
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->SetItemIndex(Rivit.front());
    for (int i = 0; i < l->Count(); ++i) l->SetSelected(i, false);
    for (int x : Rivit) l->SetSelected(x, true);
    Ikkuna()->NimiListaClick(l);
  }
  TMenuItem* ViimeinenPopup() const {
    TMenuItem* juuri = Ikkuna()->FPopupMenu->Items();
    return juuri->Items(juuri->Count() - 1);
  }
};

// Each row: the grade-register rights, the answer to the question (0: not
// asked) and whether the server is asked.
TEST_F(ArvosanaLkRekRuutuTest, TheStudyRecordsAreOrderedOnlyAfterYesAndWithRightEighteen) {
  struct TCase {
    const char* Nimi;
    QByteArray Oikeudet;
    int Vastaus;
    bool Lahtee;
  };
  const TCase cases[] = {
      {"right 18, Yes", QByteArray("\x01\x12", 2), IDYES, true},
      {"right 18, No", QByteArray("\x01\x12", 2), IDNO, false},
      {"no right 18", QByteArray("\x01\x02", 2), 0, false},
  };
  {
    std::lock_guard<std::mutex> hold(FServer.State<TFakeSuoritusSkripti>().Mutex);
    FServer.State<TFakeSuoritusSkripti>().SrtsRivit = {QStringLiteral("Aalto Aino: 3 suoritusta"),
                                                        QStringLiteral("Berg Bertta: 1 suoritus")};
  }
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    Oikeuksin({{"arvosana", c.Oikeudet}});
    auto* r = Avaa<TArvosanaRekRuutu>(QStringLiteral("Arvosana"));
    ASSERT_NE(r->FSortSuorMenu, nullptr);
    EXPECT_EQ(r->FSortSuorMenu->Parent(), r->Form()->Lisatoiminnot);
    EXPECT_EQ(r->FSortSuorMenu->Caption(), QStringLiteral("Järjestä opiskelijoiden suoritukset"));
    EXPECT_EQ(r->FSortSuorMenu->Enabled(), c.Vastaus != 0);
    TViestiListaKaappaus listat;
    FServer.ClearRequests();
    if (c.Vastaus) Script.ExpectMessage(QStringLiteral("Järjestetäänkö arvosanat?"), c.Vastaus);
    r->FSortSuorMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(FServer.RequestsFor("SRTS").size(), c.Lahtee ? 1u : 0u);
    EXPECT_EQ(listat.Listoja, c.Lahtee ? 1 : 0);
    if (c.Lahtee) {
      EXPECT_EQ(listat.Otsikko, QStringLiteral("Muutetut opiskelijakortit"));
      EXPECT_EQ(listat.Rivit, QStringList({QStringLiteral("Aalto Aino: 3 suoritusta"),
                                           QStringLiteral("Berg Bertta: 1 suoritus")}));
    }
    Sulje();
  }
}

// Each row: the rows selected and the search the student window gets; no
// selection opens nothing.
TEST_F(ArvosanaLkRekRuutuTest, TheChosenClassesOpenTheirStudentsWithoutTheArchive) {
  struct TCase {
    std::vector<int> Rivit;
    const char* Haku;  // nullptr: nothing opens
  };
  const TCase cases[] = {
      {{0, 1, 3}, "(K8^V1=1) OR (K8^V1=2) OR (K8^V1=4)"},
      {{2}, "(K8^V1=3)"},
      {{}, nullptr},
  };
  TLkAvaukset kirjuri;
  TRekRuutuPalvelutScope scope(kirjuri);
  auto* r = Luokat(QByteArray("\x01", 1));
  ASSERT_EQ(Ikkuna()->NimiListaBox->Count(), 4);
  EXPECT_EQ(ViimeinenPopup()->Caption(), QStringLiteral("Avaa opiskelijarekisterissä"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Haku ? c.Haku : "none");
    kirjuri.Avaukset.clear();
    if (c.Rivit.empty())
      Ikkuna()->TyhjennaValinta();
    else
      Valitse(c.Rivit);
    ViimeinenPopup()->Click();
    if (!c.Haku) {
      EXPECT_TRUE(kirjuri.Avaukset.empty());
      continue;
    }
    ASSERT_EQ(kirjuri.Avaukset.size(), 1u);
    const TLkAvaukset::TAvaus& a = kirjuri.Avaukset[0];
    EXPECT_EQ(a.Nimi.toUpper(), QStringLiteral("OPPHENK"));
    EXPECT_EQ(a.Otsikko, QStringLiteral("Opiskelijat"));
    EXPECT_EQ(a.Avaaja, 1);
    QByteArray avattavat = a.Avattavat;
    ASSERT_TRUE(TRekRuutuUtils::IsAvattavatHaku(avattavat));
    const TRekRuutuAvattavatHakuParams p = TRekRuutuUtils::GetAvattavatHakuParams(avattavat);
    EXPECT_EQ(p.Haku, QString::fromLatin1(c.Haku));
    EXPECT_EQ(p.ArkMode, amAlaHaeArkistosta);
    EXPECT_EQ(p.Koulu, 0);
    EXPECT_EQ(p.OppLaji, 0);
  }
  (void)r;
}

TEST_F(ArvosanaLkRekRuutuTest, WithoutTheStudentRegisterThePopupKeepsItsEmptyItem) {
  TLkAvaukset kirjuri;
  TRekRuutuPalvelutScope scope(kirjuri);
  auto* r = Luokat(QByteArray());
  EXPECT_NE(ViimeinenPopup()->Caption(), QStringLiteral("Avaa opiskelijarekisterissä"));
  Napsauta({0, 1});
  ViimeinenPopup()->Click();
  EXPECT_TRUE(kirjuri.Avaukset.empty());
  // The workday calculators are there either way.
  ASSERT_NE(r->FAkkLaskentaMenu, nullptr);
  EXPECT_EQ(r->FAkkLaskentaMenu->Parent(), r->Form()->Lisatoiminnot);
}
