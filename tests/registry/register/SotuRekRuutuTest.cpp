// The person registers with identity codes: the code asked for a new card
// (completion, retries, the century sign, an empty line), the duplicate
// refusal and its message, the sex field following an edited code, the
// student-type duplicate dialog's outcomes and the menu items.
#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "controls/PickCodeMany.h"
#include "controls/SiirtoListBox.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "platform/DateTime.h"
#include "record/multi.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/register/UusiOppRuutu.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryHakijat.h"
#include "support/FakeSearchLines.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

// The column headings of a pick list, left to right.
QStringList Sarakkeet(TPickManyForm& P) {
  QStringList out;
  for (int32_t i = 0; i < P.Lista->ColCount(); ++i) out << P.Lista->Column(i)->Caption();
  return out;
}

// The value and register of each link-cache search sent.
struct THaec {
  QString Kanta;
  QString Aakkostus;
  QString Arvo;
  int32_t MaxLkm = 0;
};

std::vector<THaec> Haecit(const TFakeRegistryServer& S) {
  std::vector<THaec> out;
  for (const TFakeRequest& r : S.Requests()) {
    if (r.Command != "HAEC") continue;
    fakeserver::TFakeReader rd{r.Payload};
    THaec h;
    h.Kanta = fakeserver::DecodeText(rd.Len32());
    h.Aakkostus = fakeserver::DecodeText(rd.Len16());
    h.Arvo = fakeserver::DecodeText(rd.Len16());
    rd.Int();
    h.MaxLkm = rd.Int();
    out.push_back(h);
  }
  return out;
}

// The one-line question answered with a text (OK) or cancelled (nullptr).
void VastaaHetu(TInteractionScript& Script, const char* Teksti) {
  Script.ExpectModal(QStringLiteral("Anna henkilötunnus"), [Teksti](TCustomForm& F) {
    auto& k = dynamic_cast<TKysyNimi&>(F);
    if (!Teksti) return static_cast<int>(mrCancel);
    k.SetLineText(QString::fromUtf8(Teksti));
    k.Ok->Click();
    return k.ModalResult();
  });
}

}  // namespace

class SotuRekRuutuTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryHakijat(FServer); }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    if (HasFatalFailure()) return;
    TFakeKentta suku = Maar(19, 2, QStringLiteral("Sukupuoli"));
    suku.Valinnat = {QStringLiteral("Mies"), QStringLiteral("Nainen")};
    TFakeKentta koulut = Maar(15, -2, QStringLiteral("Koulut"));
    koulut.LinkKanta = QStringLiteral("KoulunTiedot");
    koulut.LinkMuoto = QStringLiteral("K2");
    const QString s = QStringLiteral("Perus");
    Rekisteri(QStringLiteral("Henkilokunta"),
              {Maar(1, 6, QStringLiteral("Arkistoitu")), Maar(2, 0, QStringLiteral("Sukunimi")),
               Maar(4, 3, QStringLiteral("Henkilötunnus")), koulut, suku},
              {s},
              {Alu(2, s, QStringLiteral("txt"), 8, 8), Alu(4, s, QStringLiteral("sotu"), 8, 56),
               Alu(19, s, QStringLiteral("val"), 8, 104), Alu(15, s, QStringLiteral("2lnk"), 8, 152)},
              {}, 15);
    Store().SetLink(QStringLiteral("Henkilokunta"), 15, QStringLiteral("KoulunTiedot"));
    Store().Put(QStringLiteral("KoulunTiedot"), 7, {{2, "Rantakoulu"}});
    if (!FKannat.FindRekByName(QStringLiteral("Hakijat")))
      FKannat.AddKanta(QStringLiteral("Hakijat"), QStringLiteral("Hakijat"), QStringLiteral("Hakijat"),
                       QStringLiteral("Hakijat"), 15, 15);
    if (!FKannat.FindRekByName(QStringLiteral("Hakijat.knt")))
      FKannat.AddKanta(QStringLiteral("Hakijat.knt"), QStringLiteral("hide"), QStringLiteral("hide"),
                       QStringLiteral("hide"), 1, 1);
    // The save store installs the plain searches again: the wider ones
    // follow links and join display terms, as the register's lookups need.
    fakesearch::Install(FServer, Store());
    TFakeCardStore* kortit = &Store();
    FServer.SetHandler("GETP", [kortit](const TFakeRequest& req, TFakeRegistryServer&) {
      const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
      const QByteArray arvo = fakesearch::Evaluate(*kortit, p.TextAt(0), p.IntAt(2), p.TextAt(1));
      fakeserver::TFakeParams r;
      r.Int(0).Text(fakeserver::DecodeText(arvo));
      return TFakeReply::Of(r.Build());
    });
    FServer.ClearRequests();
  }
};

// Each row: what the user types in turn (nullptr cancels), the answer to
// the century question when it comes, and what the window is handed.
TEST_F(SotuRekRuutuTest, TheCodeOfANewCardIsCompletedRetriedAndItsCenturySettled) {
  struct TCase {
    const char* Nimi;
    std::vector<const char*> Syotteet;
    int Vuosisata;  // 0 no question expected, else IDYES or IDNO
    bool Tulos;
    const char* EsiTieto;
    bool Haku;
  };
  const TCase cases[] = {
      {"whole code", {" 150907A123P "}, 0, true, "150907A123P", true},
      {"date only", {"150907"}, 0, true, "150907AXXXX", true},
      {"date and sign", {"150907A"}, 0, true, "150907AXXXX", true},
      {"long year", {"15092007"}, 0, true, "150907AXXXX", true},
      {"lower case", {"150907a123p"}, 0, true, "150907A123P", true},
      {"invalid, then empty", {"311307", ""}, 0, true, "", false},
      {"blanks only, then cancel", {"   ", nullptr}, 0, false, "", false},
      {"wrong check, then cancel", {"150907A123Q", nullptr}, 0, false, "", false},
      {"cancel", {nullptr}, 0, false, "", false},
      {"over 100 with hyphen, Yes", {"010120-123K"}, IDYES, true, "010120A123K", true},
      {"over 100 with hyphen, No", {"010120-123K"}, IDNO, true, "010120-123K", true},
  };
  auto* r = Avaa<TSotuRekRuutu>(QStringLiteral("Henkilokunta"));
  ASSERT_EQ(r->SotuKentta(), 4);
  ASSERT_EQ(r->SukuKentta(), 19);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    FServer.ClearRequests();
    int virheet = 0;
    for (const char* s : c.Syotteet) {
      VastaaHetu(Script, s);
      if (s && *s && s != c.Syotteet.back()) {
        Script.ExpectMessage(QStringLiteral("Virheellinen henkilötunnus"), IDOK);
        ++virheet;
      }
    }
    if (c.Vuosisata) Script.ExpectMessage(QStringLiteral("yli 100-vuotias"), c.Vuosisata);
    QByteArray esi = "vanha";
    EXPECT_EQ(r->KysyEsiTieto(esi), c.Tulos);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    if (c.Tulos) {
      EXPECT_EQ(esi, QByteArray(c.EsiTieto));
    }
    const auto haut = Haecit(FServer);
    ASSERT_EQ(haut.size(), c.Haku ? 1u : 0u);
    if (c.Haku) {
      EXPECT_EQ(haut[0].Kanta, QStringLiteral("Henkilokunta"));
      EXPECT_EQ(haut[0].Aakkostus, QStringLiteral("K4"));
      EXPECT_EQ(haut[0].Arvo, QString::fromLatin1(c.EsiTieto));
      EXPECT_EQ(haut[0].MaxLkm, 1);
    }
  }
}

// The reform's 1900s signs are asked about as the hyphen is.
TEST_F(SotuRekRuutuTest, AReformCenturySignOfAHundredYearsIsAskedAbout) {
  const bool reformi = HetuReform();
  SetHetuReform(true);
  auto* r = Avaa<TSotuRekRuutu>(QStringLiteral("Henkilokunta"));
  for (const auto& [vastaus, odotus] : {std::pair{IDYES, "010120A123K"}, std::pair{IDNO, "010120Y123K"}}) {
    SCOPED_TRACE(odotus);
    VastaaHetu(Script, "010120Y123K");
    Script.ExpectMessage(QStringLiteral("yli 100-vuotias"), vastaus);
    QByteArray esi;
    EXPECT_TRUE(r->KysyEsiTieto(esi));
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(esi, QByteArray(odotus));
  }
  SetHetuReform(reformi);
}

// A code already on a card refuses the new card; the message names the
// code, the card, the archive state and the owning school.
TEST_F(SotuRekRuutuTest, ADuplicateIsRefusedWithItsCardArchiveAndOwner) {
  struct TCase {
    const char* Nimi;
    std::map<int32_t, QByteArray> Kortti;
    const char* Viesti;
  };
  const QByteArray hetu = "150907A123P";
  const TCase cases[] = {
      {"archived without school",
       {{1, "1"}, {4, hetu}},
       "Et voi luoda uutta korttia sillä henkilötunnus 150907A123P löytyy jo kortilta 31 (arkistoitu)."},
      {"owned",
       {{4, hetu}, {15, fakeserver::Int32Le(7)}},
       "Et voi luoda uutta korttia sillä henkilötunnus 150907A123P löytyy jo kortilta 31. Kortin omistaa "
       "Rantakoulu."},
      {"archived and owned",
       {{1, "kyllä"}, {4, hetu}, {15, fakeserver::Int32Le(7)}},
       "Et voi luoda uutta korttia sillä henkilötunnus 150907A123P löytyy jo kortilta 31 (arkistoitu). Kortin "
       "omistaa Rantakoulu."},
  };
  auto* r = Avaa<TSotuRekRuutu>(QStringLiteral("Henkilokunta"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    std::map<int32_t, QByteArray> k = c.Kortti;
    if (k.count(1)) k[1] = QString::fromUtf8(k[1]).toLatin1();
    Store().Put(QStringLiteral("Henkilokunta"), 31, k);
    VastaaHetu(Script, "150907A123P");
    Script.ExpectMessage(QStringLiteral("Annettu henkilötunnus löytyy jo Selkarista"), IDOK);
    QByteArray esi;
    EXPECT_FALSE(r->KysyEsiTieto(esi));
    EXPECT_EQ(Script.LastMessage().Text, QString::fromUtf8(c.Viesti));
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
}

// The sex field follows an edited code: odd individual numbers are men,
// even ones women; an invalid code leaves it alone.
TEST_F(SotuRekRuutuTest, TheSexFieldFollowsAnEditedCode) {
  struct TCase {
    const char* Hetu;
    int32_t Suku;
  };
  const TCase cases[] = {{"150907A125S", 1}, {"150907A124R", 2}, {"150907A125T", 2}};
  Store().Put(QStringLiteral("Henkilokunta"), 12, {{2, "Salo"}, {4, "150907A124R"}, {19, QByteArray(1, 2)}});
  auto* r = Avaa<TSotuRekRuutu>(QStringLiteral("Henkilokunta"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Hetu);
    Ikkuna()->HylkaaMuutokset();
    Ikkuna()->AvaaKortti(12);
    ASSERT_EQ(r->HenkEdit()->GetFieldData(19), IntToVarRaw(2));
    r->HenkEdit()->FindControl(4)->ChangeData(HetuToRaw(QString::fromLatin1(c.Hetu)));
    EXPECT_EQ(VarRawToInt(r->HenkEdit()->GetFieldData(19)), c.Suku);
  }
  Ikkuna()->HylkaaMuutokset();
}

// ---------------------------------------------------------------------------
// Student-type registers: the duplicate dialog decides.

namespace {

enum class TDialogi { Uusi, Hylkaa, Kopioi, LisaaKoulu };

// The new-card dialog answered with one of its buttons, the demo card 1
// (the only card of the demo code) chosen first.
void VastaaDialogi(TInteractionScript& Script, TDialogi Valinta) {
  Script.ExpectModal(QStringLiteral("TeeUusiForm"), [Valinta](TCustomForm& F) {
    auto& d = dynamic_cast<TTeeUusiForm&>(F);
    const int32_t rivi = d.Lista->FindRiviIndex(0);
    d.Lista->Lista()->SetItemIndex(rivi);
    d.Lista->Lista()->SetSelected(rivi, true);
    d.ListaClick(d.Lista);
    switch (Valinta) {
      case TDialogi::Uusi: d.UusiClick(nullptr); break;
      case TDialogi::Hylkaa: d.HylkaaClick(nullptr); break;
      case TDialogi::Kopioi: d.KopioiClick(nullptr); break;
      case TDialogi::LisaaKoulu: d.LisaaKouluClick(nullptr); break;
    }
    return d.ModalResult();
  });
}

QByteArray Kopio(int32_t Kortti, int32_t Koulu) {
  return QByteArray("#copy#") + IntToRaw(Kortti) + '0' + IntToRaw(Koulu);
}

}  // namespace

// Each row: the user's school binding (0 none), the schools in the
// register of schools, the dialog's answer and the school picked when
// asked (0 cancels); then the result, the pre-fill and the schools the
// existing card holds afterwards.
TEST_F(SotuRekRuutuTest, TheStudentTypeDialogDecidesBetweenNewCopyAndAnotherSchool) {
  struct TCase {
    const char* Nimi;
    int32_t KayttajanKoulu;
    std::vector<int32_t> Koulut;
    TDialogi Valinta;
    int32_t Valittava;  // -1: no school question expected
    bool Tulos;
    QByteArray EsiTieto;
    TIntegerArray KortinKoulut;
  };
  const QByteArray hetu = FakeHakijaDemoHetu;
  const TCase cases[] = {
      {"new card anyway", 0, {1, 2}, TDialogi::Uusi, -1, true, hetu, {1}},
      {"rejected", 0, {1, 2}, TDialogi::Hylkaa, -1, false, {}, {1}},
      {"copy for the user's one school", 2, {1, 2}, TDialogi::Kopioi, -1, true, Kopio(1, 2), {1}},
      {"copy, school chosen", 0, {1, 2}, TDialogi::Kopioi, 2, true, Kopio(1, 2), {1}},
      {"copy, school question cancelled", 0, {1, 2}, TDialogi::Kopioi, 0, false, {}, {1}},
      {"copy without any school", 0, {}, TDialogi::Kopioi, -1, true, Kopio(1, 0), {1}},
      {"another school for the card", 2, {1, 2}, TDialogi::LisaaKoulu, -1, false, {}, {1, 2}},
      {"no school left to add", 1, {1, 2}, TDialogi::LisaaKoulu, -1, false, {}, {1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    Store().Put(QStringLiteral("Hakijat"), 1,
                {{2, "Hakala"}, {5, hetu}, {15, fakeserver::FakeMulti({QByteArray(1, 1)})}});
    for (int32_t k : {1, 2, 3, 7}) Store().Remove(QStringLiteral("KoulunTiedot"), k);
    for (int32_t k : c.Koulut)
      Store().Put(QStringLiteral("KoulunTiedot"), k, {{2, QByteArray("Koulu ") + QByteArray::number(k)}});
    KayttajaOikeuksin("hakijat", QByteArray("\x01\x02\x03", 3), c.KayttajanKoulu);
    auto* r = Avaa<THakijaRekRuutu>(QStringLiteral("Hakijat"));
    VastaaHetu(Script, FakeHakijaDemoHetu);
    VastaaDialogi(Script, c.Valinta);
    if (c.Valittava >= 0)
      Script.ExpectModal(QStringLiteral("Valitse koulu"), [&c](TCustomForm& F) {
        auto& p = dynamic_cast<TPickManyForm&>(F);
        EXPECT_EQ(p.Lista->LineCount(), static_cast<int32_t>(c.Koulut.size()));
        EXPECT_EQ(Sarakkeet(p), QStringList({QStringLiteral("Koulu"), QStringLiteral("Oppilaitostyyppi")}));
        EXPECT_EQ(p.Lista->Get(c.Koulut.front(), 0), QStringLiteral("Koulu %1").arg(c.Koulut.front()));
        if (c.Valittava == 0) return static_cast<int>(mrCancel);
        p.SetValitut(TLinkMulti::ToMulti({c.Valittava}));
        p.OkClick(nullptr);
        return p.ModalResult();
      });
    QByteArray esi;
    FServer.ClearRequests();
    EXPECT_EQ(r->KysyEsiTieto(esi), c.Tulos);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    if (c.Tulos) {
      EXPECT_EQ(esi, c.EsiTieto);
    }
    EXPECT_EQ(TLinkMulti::ToArray(Store().Field(QStringLiteral("Hakijat"), 1, 15)), c.KortinKoulut);
    if (c.Valinta == TDialogi::LisaaKoulu) {
      EXPECT_EQ(r->HenkEdit()->Index(), 1) << "the card is shown";
      // The school goes as a change of the school field, saved at once.
      const auto saves = FServer.RequestsFor("SAVM");
      if (c.KortinKoulut.size() > 1) {
        ASSERT_EQ(saves.size(), 1u);
        const QByteArray muutos = fakeserver::Len32("Hakijat") + fakeserver::Int32Le(1) + fakeserver::Int32Le(15) +
                                  fakeserver::Len32(TLinkMulti::ToMulti(c.KortinKoulut)) + fakeserver::Len32("IGNORE");
        EXPECT_TRUE(fakeserver::ParseParams(saves[0].Payload).RawAt(0).endsWith(muutos));
      } else {
        EXPECT_TRUE(saves.empty());
      }
    }
    Sulje();
  }
}

// "Uusi" asks the code and puts it on the new card in its stored form.
TEST_F(SotuRekRuutuTest, ANewApplicantCardGetsTheCodeAsked) {
  auto* r = Avaa<THakijaRekRuutu>(QStringLiteral("Hakijat"));
  VastaaHetu(Script, "241105a7893");
  VastaaDialogi(Script, TDialogi::Uusi);
  Ikkuna()->UusiClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(r->Index(), -1);
  EXPECT_EQ(r->HenkEdit()->GetFieldData(5), HetuToRaw(QStringLiteral("241105A7893")));
  // An empty line: a new card without a code, nothing searched.
  FServer.ClearRequests();
  Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDNO);
  VastaaHetu(Script, "");
  Ikkuna()->UusiClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(Haecit(FServer).empty());
  EXPECT_EQ(r->Index(), -1);
  EXPECT_TRUE(r->HenkEdit()->GetFieldData(5).isEmpty());
}

// The update from another card is offered only in the student register,
// in its school-transfer menu after the update from the original card,
// and only for one selected card.
TEST_F(SotuRekRuutuTest, TheUpdateFromAnotherCardIsTheStudentRegistersOnly) {
  for (const char* kanta : {"Henkilokunta", "Hakijat"}) {
    SCOPED_TRACE(kanta);
    auto* r = Avaa<TSotuRekRuutu>(QString::fromLatin1(kanta));
    EXPECT_EQ(r->FPaivitaHetullaMenu, nullptr);
    EXPECT_EQ(Item(r->Form()->MainMenu1->Items(), QStringLiteral("Päivitä henkilön toiselta kortilta")), nullptr);
    Sulje();
  }
  // The update from the original card (right 133) opens the way to it.
  Oikeuksin({{"opphenk", QByteArray("\x85", 1)}});
  auto* opp = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  ASSERT_NE(opp->FKouluSiirtoMenu, nullptr);
  ASSERT_NE(opp->FPaivitaHetullaMenu, nullptr);
  EXPECT_EQ(opp->FKouluSiirtoMenu->IndexOf(opp->FPaivitaHetullaMenu),
            opp->FKouluSiirtoMenu->IndexOf(opp->FPaivitaKopKortitMenu) + 1);
  Ikkuna()->HaeRivi();
  Napsauta({0});
  EXPECT_TRUE(opp->FPaivitaHetullaMenu->Enabled());
  Napsauta({0, 1});
  EXPECT_FALSE(opp->FPaivitaHetullaMenu->Enabled());
}

// The update from another card: an incomplete code stops with its message,
// no other card of the code with another, and the cards found are offered
// for picking (the search leaves the card itself out).
TEST_F(SotuRekRuutuTest, TheUpdateFromAnotherCardSearchesTheCodeElsewhere) {
  struct TCase {
    const char* Nimi;
    QByteArray Hetu;
    bool Toinen;
    const char* Viesti;  // nullptr: the pick dialog
  };
  const TCase cases[] = {
      {"incomplete code", HetuToRaw(QStringLiteral("150907AXXXX")), false, "Puutteellinen henkilötunnus"},
      {"no other card", "150907A124R", false, "Henkilötunnuksella ei löydy muita kortteja"},
      {"another card", "150907A124R", true, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    Store().Put(QStringLiteral("Henkilokunta"), 12, {{2, "Salo"}, {4, c.Hetu}});
    Store().Remove(QStringLiteral("Henkilokunta"), 13);
    if (c.Toinen)
      Store().Put(QStringLiteral("Henkilokunta"), 13, {{2, "Salo"}, {4, c.Hetu}, {15, fakeserver::Int32Le(7)}});
    auto* r = Avaa<TSotuRekRuutu>(QStringLiteral("Henkilokunta"));
    Ikkuna()->AvaaKortti(12);
    FServer.ClearRequests();
    if (c.Viesti) {
      Script.ExpectMessage(QString::fromUtf8(c.Viesti), IDOK);
    } else {
      Script.ExpectModal(QStringLiteral("Valitse kortti"), [](TCustomForm& F) {
        auto& p = dynamic_cast<TPickManyForm&>(F);
        EXPECT_EQ(p.Lista->LineCount(), 1);
        EXPECT_GE(p.Lista->FindRiviIndex(13), 0);
        EXPECT_EQ(Sarakkeet(p), QStringList({QStringLiteral("Koulu"), QStringLiteral("Opiskelijalaji"),
                                             QStringLiteral("Arkistointipvm")}));
        EXPECT_FALSE(p.MultiSelect());
        return static_cast<int>(mrCancel);
      });
    }
    r->PaivitaHetullaClick(nullptr);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    QStringList haut;
    for (const TFakeRequest& q : FServer.Requests())
      if (q.Command == "HAE ") haut << fakeserver::DecodeText(fakeserver::ParseParams(q.Payload).RawAt(1));
    if (c.Viesti && QString::fromUtf8(c.Viesti).startsWith(QLatin1String("Puutteellinen"))) {
      EXPECT_TRUE(haut.isEmpty());
    } else {
      EXPECT_EQ(haut, QStringList({QStringLiteral("K4=\"150907A124R\" AND V1<>12")}));
    }
    EXPECT_TRUE(FServer.RequestsFor("KTPK").empty()) << "nothing picked, nothing updated";
    Sulje();
  }
}
