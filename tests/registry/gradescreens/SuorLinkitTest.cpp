// The link cards of a course performance on the demo registers: what the
// choice dialogs offer, the search of the student's cards of other courses,
// a missing linked card, and what a card closed in the view links and hands
// over to the returned piece. The card view is played by the test through
// the grading screens' services; the grade book's commands use the same
// routines and record the new links in the book's storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "controls/askoptionsfrm.h"
#include "mainscreen/PaaRuudunPalvelut.h"
#include "platform/Menus.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/multi.h"
#include "registry/gradescreens/ArvSyottoPalvelut.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "registry/gradescreens/SuorLinkit.h"
#include "registry/grades/CliCache.h"
#include "registry/register/MiniRek.h"
#include "support/FakeRegistryOppLisa.h"

using namespace pkpohjatest;

namespace suorlinkittest {

// The card view as the test plays it: each showing is kept; Kayttaja
// answers it (by default the view is closed without saving).
class TNakymaTesti final : public TArvSyottoPalvelut {
 public:
  void NaytaLinkkiKortti(TLinkkiKorttiNakyma& N) override {
    N.Avattu = true;
    N.ModalResult = mrCancel;
    N.Index = N.KorttiNro;
    if (Kayttaja) Kayttaja(N);
    Naytot.push_back(N);
  }
  int32_t TulostaKorteille(TCustomForm*, const QString& Kanta, const QByteArray& Kortit, int32_t Kurssi,
                           bool) override {
    Tulosteet.push_back({Kanta, Kortit, Kurssi});
    return 1;
  }
  struct TTuloste {
    QString Kanta;
    QByteArray Kortit;
    int32_t Kurssi;
  };
  std::function<void(TLinkkiKorttiNakyma&)> Kayttaja;
  std::vector<TLinkkiKorttiNakyma> Naytot;
  std::vector<TTuloste> Tulosteet;
};

class SuorLinkitTest : public PkPohjaFixture {
 protected:
  void AsennaPalvelimelle() override {
    PkPohjaFixture::AsennaPalvelimelle();
    InstallFakeDemoOppLisa(FServer);
  }
  void SetUp() override {
    PkPohjaFixture::SetUp();
    if (HasFatalFailure()) return;
    SalliLinkkiKortit(Store());
    KirjauduOikeuksin(KaikkiOikeudet());
  }
  void TearDown() override {
    FOpsi.reset();
    PkPohjaFixture::TearDown();
  }
  // The student's curriculum, made anew over the session of the moment.
  TOpsi* Opsi(int32_t Opp) {
    FOpsi = std::make_unique<TOpsi>(FKannat.Known(TKnownKanta::OppSuor)->RekKorttiCreate());
    FOpsi->SetKorttiNum(Opp);
    return FOpsi.get();
  }
  // The option dialog's next showing answered with entry Valinta (-1
  // cancels); Tarkista sees the dialog first.
  void Valitse(const QString& Otsikko, int Valinta, std::function<void(TAskOptionFrm&)> Tarkista = nullptr) {
    Script.ExpectModal(Otsikko, [Valinta, Tarkista](TCustomForm& F) {
      auto& d = dynamic_cast<TAskOptionFrm&>(F);
      if (Tarkista) Tarkista(d);
      if (Valinta < 0) {
        d.CancelBtn->Click();
      } else {
        d.OptionGrp->SetItemIndex(Valinta);
        d.OkBtn->Click();
      }
      return d.ModalResult();
    });
  }
  static QStringList Vaihtoehdot(TAskOptionFrm& D) {
    QStringList l;
    for (int i = 0; i < D.OptionGrp->Items()->Count(); ++i) l << D.OptionGrp->Items()->Strings(i);
    return l;
  }
  static std::vector<bool> Sallitut(TAskOptionFrm& D) {
    std::vector<bool> s;
    for (int i = 0; i < D.OptionGrp->Items()->Count(); ++i) s.push_back(D.OptionGrp->Buttons(i)->Enabled());
    return s;
  }
  // The search lines the client sent to the fake since the last clear.
  QStringList Haut() const {
    QStringList out;
    for (const TFakeRequest& q : FServer.Requests())
      if (q.Card.contains("K2^V1=")) {
        const qsizetype i = q.Card.indexOf("K2^V1=");
        qsizetype j = i;
        while (j < q.Card.size() && static_cast<uint8_t>(q.Card[j]) >= 0x20) ++j;
        out << QString::fromLatin1(q.Card.mid(i, j - i));
      }
    return out;
  }
  static TIntegerArray LinkitTaulukkona(const QByteArray& Data) { return TLinkMulti::ToArray(Data); }
  QString KurssinNimi(int32_t Kurssi) {
    return FCachet.Cachet->KurssiCache()->KurssiNimi(Kurssi, nullptr, FOpsi.get(), false);
  }

  TNakymaTesti FNakyma;
  TArvSyottoPalvelutScope FNakymaScope{FNakyma};
  std::unique_ptr<TOpsi> FOpsi;
};

TEST(SuorLinkitRivi, LongChoiceTextsKeepTheirTail) {
  const QString tail = QStringLiteral("(12345)");
  const struct {
    QString Teksti;
    QString Odotettu;
  } tapaukset[] = {
      {QString(70, QLatin1Char('a')), QString(70, QLatin1Char('a'))},
      {QString(93, QLatin1Char('b')) + tail, QString(59, QLatin1Char('b')) + QStringLiteral("... ") + tail},
      {QString(64, QLatin1Char('c')) + tail, QString(59, QLatin1Char('c')) + QStringLiteral("... ") + tail},
      {QStringLiteral("x(") + QString(70, QLatin1Char('d')),
       QStringLiteral("... (") + QString(70, QLatin1Char('d'))},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Teksti.size());
    const QString tulos = LyhennaValintaRivi(t.Teksti);
    EXPECT_EQ(tulos, t.Odotettu);
    if (t.Teksti.size() > 70 && tail.size() <= 66 && t.Teksti.endsWith(tail)) {
      EXPECT_EQ(tulos.size(), 70);
    }
  }
}

// A course without demonstrations opens a new card at once; saved in the
// state of an accepted demonstration with a grade, it links the card, lists
// it as new and hands grade, date and the course's scopes to the piece.
// Saved in another state it is linked but hands nothing over.
TEST_F(SuorLinkitTest, ANewDemonstrationIsLinkedAndGradesThePiece) {
  const TDateTime pvm = EncodeDate(2026, 11, 30);
  struct {
    const char* Tila;
    bool Arvioi;
  } const tapaukset[] = {{"2", true}, {"1", false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Tila);
    FNakyma.Naytot.clear();
    FNakyma.Kayttaja = [&](TLinkkiKorttiNakyma& N) {
      N.ModalResult = mrOk;
      N.Index = 41;
      N.Kentat[4] = t.Tila;
      N.Kentat[40] = IntToVarRaw(Arvosana(9));
      N.Kentat[10] = DateToPvmRaw(pvm);
    };
    TIntegerArray uudet;
    std::unique_ptr<TSuoritus> s = AvaaSuorituksenNaytto(3, 4, Opsi(3), nullptr, uudet, true);
    ASSERT_EQ(FNakyma.Naytot.size(), 1u) << "no choice dialog without links";
    const TLinkkiKorttiNakyma& n = FNakyma.Naytot[0];
    EXPECT_EQ(n.RekNimi, QStringLiteral("suornaytot"));
    EXPECT_EQ(n.KorttiNro, -1);
    EXPECT_EQ(n.Tyyppi, 4);
    EXPECT_FALSE(n.SalliPoisto) << "a new card has no delete button";
    EXPECT_EQ(n.Caption, QStringLiteral("Näyttö (") + KurssinNimi(4) + QStringLiteral(")"));
    EXPECT_EQ(n.Oppilas, 3);
    EXPECT_EQ(n.Kurssi, 4);
    EXPECT_EQ(uudet, TIntegerArray{41});
    EXPECT_EQ(LinkitTaulukkona(s->GetNaytot(false, false)), TIntegerArray{41});
    if (t.Arvioi) {
      EXPECT_EQ(s->GetArvosana(), Arvosana(9));
      EXPECT_EQ(s->Pvm(), pvm);
      TClientKurssiCacheBase* k = FCachet.Cachet->KurssiCache();
      EXPECT_EQ(s->GetOpareita(), k->KurssiOv(4, s.get(), FOpsi.get(), false));
    } else {
      EXPECT_EQ(s->GetArvosana(), 0);
      EXPECT_EQ(s->Pvm(), 0);
    }
  }
}

// A linked demonstration is chosen from the dialog behind the create-new
// entry; the view opens that card, and closing it with OK links nothing new.
// A linked card that is gone asks, and "Poista tiedot suorituksesta"
// removes exactly its link.
TEST_F(SuorLinkitTest, ALinkedDemonstrationOpensOrLosesItsLink) {
  Valitse(QStringLiteral("Valitse avattava näyttö"), 1, [](TAskOptionFrm& D) {
    EXPECT_EQ(D.ListCaption(), QStringLiteral("Suorituksen näytöt"));
    const QStringList v = Vaihtoehdot(D);
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[0], QStringLiteral("Luo uusi näyttö"));
  });
  FNakyma.Kayttaja = [](TLinkkiKorttiNakyma& N) { N.ModalResult = mrOk; };
  TIntegerArray uudet;
  std::unique_ptr<TSuoritus> s = AvaaSuorituksenNaytto(1, 4, Opsi(1), nullptr, uudet, true);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  ASSERT_EQ(FNakyma.Naytot.size(), 1u);
  EXPECT_EQ(FNakyma.Naytot[0].KorttiNro, fakeopplisa::Naytto1);
  EXPECT_TRUE(FNakyma.Naytot[0].SalliPoisto);
  EXPECT_TRUE(uudet.empty());
  EXPECT_EQ(s->ArvPala(), FOpsi->GetSuorArvPala(4)) << "nothing changed";

  // The card is gone from the server.
  Store().Remove(QStringLiteral("suornaytot"), fakeopplisa::Naytto1);
  FNakyma.Naytot.clear();
  Valitse(QStringLiteral("Valitse avattava näyttö"), 1);
  Valitse(QStringLiteral("Suoritukseen liitetty rekisterikortti on poistettu."), 1,
          [](TAskOptionFrm& D) { EXPECT_EQ(Vaihtoehdot(D)[1], QStringLiteral("Poista tiedot suorituksesta")); });
  s = AvaaSuorituksenNaytto(1, 4, Opsi(1), nullptr, uudet, true);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(FNakyma.Naytot.empty()) << "no view for a dropped link";
  EXPECT_TRUE(LinkitTaulukkona(s->GetNaytot(false, false)).empty());
}

// On-the-job periods: the search leaves out the performance's own cards;
// another course's period, looked at and closed with OK, is linked but not
// listed as new. Cancelling the first dialog changes nothing.
TEST_F(SuorLinkitTest, AnotherCoursesPeriodIsLinkedButNotListed) {
  FServer.ClearRequests();
  Valitse(QStringLiteral("Valitse avattava työssäoppiminen"), 1, [](TAskOptionFrm& D) {
    EXPECT_EQ(Vaihtoehdot(D), (QStringList{QStringLiteral("Luo uusi työssäoppiminen"),
                                           QStringLiteral("Yhdistä toisen kurssin työssäoppimiseen")}));
    EXPECT_EQ(Sallitut(D), (std::vector<bool>{true, true}));
  });
  Valitse(QStringLiteral("Valitse työssäoppiminen mihin yhdistetään"), 0,
          [](TAskOptionFrm& D) { EXPECT_EQ(D.ListCaption(), QStringLiteral("Muiden kurssien työssäoppimiset")); });
  FNakyma.Kayttaja = [](TLinkkiKorttiNakyma& N) { N.ModalResult = mrOk; };
  TIntegerArray uudet;
  const int32_t arvosana = [&] {
    TSuoritus a{TSuoritusLahteet{}};
    a.SetArvPala(Opsi(1)->GetSuorArvPala(3));
    return a.GetArvosana();
  }();
  std::unique_ptr<TSuoritus> s = AvaaSuorituksenTop(1, 3, Opsi(1), nullptr, uudet, true);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Haut(), QStringList{QStringLiteral("K2^V1=1")});
  ASSERT_EQ(FNakyma.Naytot.size(), 1u);
  EXPECT_EQ(FNakyma.Naytot[0].KorttiNro, fakeopplisa::Topi1);
  EXPECT_EQ(FNakyma.Naytot[0].Tyyppi, 5);
  EXPECT_TRUE(uudet.empty());
  EXPECT_EQ(LinkitTaulukkona(s->GetTopit(false, false)), TIntegerArray{fakeopplisa::Topi1});
  EXPECT_EQ(s->GetArvosana(), arvosana) << "the period's row is not this course's";

  // Course 6 links period 1 already: the search leaves it out.
  FServer.ClearRequests();
  FNakyma.Naytot.clear();
  Valitse(QStringLiteral("Valitse avattava työssäoppiminen"), -1);
  const QByteArray ennen = FOpsi->GetSuorArvPala(6);
  s = AvaaSuorituksenTop(1, 6, Opsi(1), nullptr, uudet, true);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Haut(), QStringList{QStringLiteral("K2^V1=1 JA V1<>1")});
  EXPECT_TRUE(FNakyma.Naytot.empty());
  EXPECT_EQ(s->ArvPala(), ennen);
}

// The grade book's command: the view opened over the register window with
// no delete button; the new link goes into the row's performance as a
// change of the book's storage and reaches the save's bytes. The card is
// kept while the view is open, and let go after, also when nothing changed.
TEST_F(SuorLinkitTest, TheGradeBooksLinkCommandSavesTheNewLink) {
  TPkPohja* p = Avaa(1);
  ASSERT_NE(p, nullptr);
  const int r = Rivi(3);
  ASSERT_GT(r, 0);
  p->ValitseSolu(Sarake(560), r);
  bool pidetty = false;
  FNakyma.Kayttaja = [&](TLinkkiKorttiNakyma& N) {
    pidetty = p->henkedit()->EstaVapautus();
    EXPECT_EQ(N.Owner, Ikkuna());
    EXPECT_FALSE(N.SalliPoisto);
    N.ModalResult = mrOk;
    N.Index = 52;
  };
  p->LinkkiKorttiClick(p->FPopNaytto);
  ASSERT_EQ(FNakyma.Naytot.size(), 1u);
  EXPECT_TRUE(pidetty);
  EXPECT_FALSE(p->henkedit()->EstaVapautus());
  EXPECT_TRUE(p->IsChanged());
  const auto tallennetut = Rekisterista(Tallenna(), QStringLiteral("PkSuor"));
  ASSERT_EQ(tallennetut.size(), 1u);
  EXPECT_EQ(tallennetut[0].Kortti, 1);
  EXPECT_EQ(tallennetut[0].Kentta, 3);
  TSuoritus tallennettu{TSuoritusLahteet{}};
  tallennettu.SetArvPala(tallennetut[0].Tieto);
  EXPECT_EQ(LinkitTaulukkona(tallennettu.GetNaytot(false, false)), TIntegerArray{52});

  // Closed without saving: nothing recorded, the card let go.
  FNakyma.Naytot.clear();
  FNakyma.Kayttaja = nullptr;
  p->LinkkiKorttiClick(p->FPopTOP);
  EXPECT_EQ(FNakyma.Naytot.size(), 1u);
  EXPECT_FALSE(p->IsChanged());
  EXPECT_FALSE(p->henkedit()->EstaVapautus());
}

// The main screen's card view: the linked demonstration opens in the small
// view of "suornaytot" over the grade book's register window, registered
// with it while shown; closed without saving, nothing changes.
TEST_F(SuorLinkitTest, TheMainScreensCardViewShowsTheLinkedCard) {
  TPalvelujenAsennus palvelut;
  TPkPohja* p = Avaa(1);
  ASSERT_NE(p, nullptr);
  Valitse(QStringLiteral("Valitse avattava näyttö"), 1);
  bool rekisteroity = false;
  Script.ExpectModal(QStringLiteral("Näyttö ("), [&](TCustomForm& F) {
    auto& m = dynamic_cast<TCustomMiniRekRuutu&>(F);
    const auto& ikkunat = Ikkuna()->PopupForms();
    rekisteroity = std::find(ikkunat.begin(), ikkunat.end(), &F) != ikkunat.end();
    EXPECT_EQ(m.HenkEdit()->Index(), fakeopplisa::Naytto1);
    m.Hylkaa->Click();
    return mrNone;
  });
  TIntegerArray uudet;
  std::unique_ptr<TSuoritus> s = AvaaSuorituksenNaytto(1, 4, Opsi(1), Ikkuna(), uudet, true);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(rekisteroity);
  EXPECT_TRUE(Ikkuna()->PopupForms().empty());
  EXPECT_EQ(s->ArvPala(), FOpsi->GetSuorArvPala(4));
  EXPECT_TRUE(uudet.empty());
}

// A multi-course card closed with OK hands this course's row over only in
// the state its kind requires: a recognition unless its row is marked 1,
// a period only when its row is 2; either way the card is linked. A
// recognition's verbal text is added after the performance's own unless
// that holds it already.
TEST_F(SuorLinkitTest, AMultiCourseCardHandsOverItsRowInTheStateItsKindRequires) {
  auto rivit = [](const std::vector<QByteArray>& R) {
    TCustomMulti m;
    for (const QByteArray& r : R) m.Add(r);
    return m.Data();
  };
  const TDateTime pvm = EncodeDate(2026, 10, 15);
  const TMurtoLuku ov = MakeMurto(3, 2, true);
  struct {
    const char* Kuvaus;
    TSuorLinkki Laji;
    QByteArray Tila;
    QString Sanla;  // the performance's own verbal assessment
    bool Arvioi;
    QString SanlaJalkeen;
  } const tapaukset[] = {
      {"recognition, accepted", TSuorLinkki::HyvLuku, "2", QString(), true, QStringLiteral("Osaa hyvin.")},
      {"recognition, own verbal text first", TSuorLinkki::HyvLuku, "0", QStringLiteral("Alku."), true,
       QStringLiteral("Alku.\r\nOsaa hyvin.")},
      {"recognition, the verbal text held already", TSuorLinkki::HyvLuku, "2",
       QStringLiteral("Alku. Osaa hyvin. Loppu."), true, QStringLiteral("Alku. Osaa hyvin. Loppu.")},
      {"recognition, row marked 1", TSuorLinkki::HyvLuku, "1", QString(), false, QString()},
      {"period, accepted", TSuorLinkki::Top, "2", QString(), true, QString()},
      {"period, row not accepted", TSuorLinkki::Top, "1", QString(), false, QString()},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    const bool hyv = t.Laji == TSuorLinkki::HyvLuku;
    TOpsi* opsi = Opsi(3);
    if (!t.Sanla.isEmpty()) {
      // The caller's own performance put into the node first.
      TSuoritus oma{TSuoritusLahteet{}};
      oma.SetArvPala(opsi->GetSuorArvPala(4));
      oma.SetIndex(1);
      oma.SetSanla(t.Sanla);
      // An original scope of its own, which a row without one clears.
      oma.SetBinAlkuperainenLaajuus(QByteArray("\x02\x00\x01\x00", 4));
      opsi->AddSuoritus(4, &oma);
    }
    FNakyma.Naytot.clear();
    FNakyma.Kayttaja = [&](TLinkkiKorttiNakyma& N) {
      N.ModalResult = mrOk;
      N.Index = 61;
      // This course in the second row of the card.
      N.Kentat[3] = rivit({IntToVarRaw(5), IntToVarRaw(4)});
      N.Kentat[36] = rivit({MurtoToRaw(MurtoZero()), MurtoToRaw(ov)});
      if (hyv) {
        N.Kentat[14] = rivit({"2", t.Tila});
        N.Kentat[40] = rivit({IntToVarRaw(Arvosana(5)), IntToVarRaw(Arvosana(8))});
        N.Kentat[38] = rivit({"1", "12,5"});
        N.Kentat[11] = rivit({"Toinen", "Tunnustettu kurssi"});
        N.Kentat[8] = DateToPvmRaw(pvm);
        N.Kentat[6] = "Osaa hyvin.";
      } else {
        N.Kentat[12] = rivit({"2", t.Tila});
        N.Kentat[11] = rivit({IntToVarRaw(Arvosana(5)), IntToVarRaw(Arvosana(8))});
        N.Kentat[7] = rivit({"1", "12,5"});
        N.Kentat[10] = rivit({"Toinen", "Tunnustettu kurssi"});
        N.Kentat[21] = DateToPvmRaw(pvm);
      }
    };
    TIntegerArray uudet;
    std::unique_ptr<TSuoritus> s = hyv ? AvaaSuorituksenHyvLuku(3, 4, opsi, nullptr, uudet, true)
                                       : AvaaSuorituksenTop(3, 4, opsi, nullptr, uudet, true);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    ASSERT_EQ(FNakyma.Naytot.size(), 1u) << "no cards of the student: a new card at once";
    EXPECT_EQ(FNakyma.Naytot[0].KorttiNro, -1);
    EXPECT_EQ(uudet, TIntegerArray{61});
    EXPECT_EQ(LinkitTaulukkona(hyv ? s->GetHyvLuvut(false, false) : s->GetTopit(false, false)), TIntegerArray{61});
    if (t.Arvioi) {
      EXPECT_EQ(s->GetArvosana(), Arvosana(8));
      EXPECT_EQ(s->Pvm(), pvm);
      EXPECT_TRUE(MurtoEquals(s->GetOpareita(), ov));
      EXPECT_DOUBLE_EQ(s->GetTuntimaara(), 12.5);
      EXPECT_EQ(s->GetKurssiNimi(), QStringLiteral("Tunnustettu kurssi"));
      if (hyv) {
        EXPECT_EQ(s->GetSanla(), t.SanlaJalkeen);
        EXPECT_TRUE(s->GetBinAlkuperainenLaajuus().isEmpty()) << "the row holds no original scope";
      }
    } else {
      EXPECT_EQ(s->GetArvosana(), 0);
      EXPECT_TRUE(s->GetKurssiNimi().isEmpty());
    }
  }
}

// A linked demonstration that is gone: "Luo uusi rekisterikortti" keeps
// its link row and the saved new card's link comes after it. On a course
// that blocks demonstrations the entries that add a card are disabled.
TEST_F(SuorLinkitTest, AGoneLinkReplacedByANewCardKeepsItsRowAndABlockedCourseAddsNone) {
  Store().Remove(QStringLiteral("suornaytot"), fakeopplisa::Naytto1);
  Valitse(QStringLiteral("Valitse avattava näyttö"), 1);
  Valitse(QStringLiteral("Suoritukseen liitetty rekisterikortti on poistettu."), 0, [](TAskOptionFrm& D) {
    EXPECT_EQ(D.ListCaption(), QStringLiteral("Valitse toimenpide"));
    EXPECT_EQ(Vaihtoehdot(D), (QStringList{QStringLiteral("Luo uusi rekisterikortti"),
                                           QStringLiteral("Poista tiedot suorituksesta")}));
    EXPECT_EQ(Sallitut(D), (std::vector<bool>{true, true}));
  });
  FNakyma.Kayttaja = [](TLinkkiKorttiNakyma& N) {
    EXPECT_EQ(N.KorttiNro, -1);
    EXPECT_FALSE(N.SalliPoisto);
    N.ModalResult = mrOk;
    N.Index = 70;
  };
  TIntegerArray uudet;
  std::unique_ptr<TSuoritus> s = AvaaSuorituksenNaytto(1, 4, Opsi(1), nullptr, uudet, true);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(FNakyma.Naytot.size(), 1u);
  EXPECT_EQ(uudet, TIntegerArray{70});
  EXPECT_EQ(LinkitTaulukkona(s->GetNaytot(false, false)), (TIntegerArray{fakeopplisa::Naytto1, 70}));

  // Course 4 blocks demonstrations: its link still opens, adding is off,
  // also in the question about the gone card.
  Store().PutField(QStringLiteral("Kurssit"), 4, 910, "1");
  FCachet.Luo(FTalk.get(), &FKannat);
  FNakyma.Naytot.clear();
  FNakyma.Kayttaja = nullptr;
  Valitse(QStringLiteral("Valitse avattava näyttö"), 1,
          [](TAskOptionFrm& D) { EXPECT_EQ(Sallitut(D), (std::vector<bool>{false, true})); });
  Valitse(QStringLiteral("Suoritukseen liitetty rekisterikortti on poistettu."), -1,
          [](TAskOptionFrm& D) { EXPECT_EQ(Sallitut(D), (std::vector<bool>{false, true})); });
  const QByteArray ennen = Opsi(1)->GetSuorArvPala(4);
  s = AvaaSuorituksenNaytto(1, 4, FOpsi.get(), nullptr, uudet, true);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(FNakyma.Naytot.empty());
  EXPECT_EQ(s->ArvPala(), ennen) << "cancelled: unchanged";
}

}  // namespace suorlinkittest
