// The register window's searches: the archive choice in the sent line,
// "Hae uudelleen", a line the parser rejects, the sort order, quick-search
// results and the labels under the name list.
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/search/HakuriviParser.h"
#include "registry/search/hakuform.h"
#include "session/clioikeudet.h"
#include "support/FakeCodec.h"
#include "support/FakeSearchLines.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

// A register with an archive flag (field 1), a name and a class.
class RekRuutuHakuTest : public TRekRuutuFixture {
 protected:
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    fakesearch::Install(FServer, Store());
    Rekisteri(QStringLiteral("arkrek"),
              {Maar(1, 6, QStringLiteral("Arkistoitu")), Maar(2, 0, QStringLiteral("Nimi")),
               Maar(3, 0, QStringLiteral("Luokka"))},
              {QStringLiteral("Tiedot")},
              {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
               Alu(3, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 56)});
    Store().Put(QStringLiteral("arkrek"), 1, {{1, QByteArray(1, 0)}, {2, "Aalto"}, {3, "1A"}});
    Store().Put(QStringLiteral("arkrek"), 2, {{1, QByteArray(1, 1)}, {2, "Berg"}, {3, "1A"}});
    Store().Put(QStringLiteral("arkrek"), 3, {{1, QByteArray(1, 0)}, {2, "Bodin"}, {3, "2B"}});
    Store().Put(QStringLiteral("arkrek"), 4, {{1, QByteArray(1, 1)}, {2, "Carlsson"}, {3, "2B"}});
    FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("arkrek")));
    Avaa(QStringLiteral("arkrek"));
    W = FOhjain->Form();
    ASSERT_TRUE(W->HakuNimi && W->HakuLkm && W->MyosArk && W->VainArk && W->RefreshImg);
    FServer.ClearRequests();
  }

  // The last "HAE " request: its register, line and sort order.
  struct THaku {
    QString Kanta, Rivi, Aakkostus;
    QByteArray Tavut;
  };
  // The searches of the register itself: a search from a dialog also
  // reloads the saved searches and their types.
  std::vector<TFakeRequest> RekHaut() const {
    std::vector<TFakeRequest> out;
    for (const TFakeRequest& r : FServer.RequestsFor("HAE ")) {
      const QString kanta = fakeserver::ParseParams(r.Payload).TextAt(0).toLower();
      if (kanta != QLatin1String("tultype") && !kanta.endsWith(QLatin1String(".hku"))) out.push_back(r);
    }
    return out;
  }
  THaku ViimeHaku() const {
    const auto reqs = RekHaut();
    if (reqs.empty()) return {};
    const auto p = fakeserver::ParseParams(reqs.back().Payload);
    return {p.TextAt(0), p.TextAt(1), p.TextAt(2), reqs.back().Payload};
  }
  QStringList Rivit() const {
    QStringList l;
    for (const auto& r : W->NimiLista().Rivit) l << r.Teksti;
    return l;
  }

  TCustomRekRuutu* W = nullptr;
};

// The archive choice of the radio buttons goes around the line as it is
// sent; "Hae uudelleen" then sends the very same bytes again.
TEST_F(RekRuutuHakuTest, TheArchiveChoiceWrapsTheSentLineAndHaeUudelleenRepeatsIt) {
  struct Tapaus {
    int Radio;  // 0 none, 1 "Myös arkisto", 2 "Vain arkisto"
    QString Rivi;
    QString Lahetetty;
    QStringList Nimet;
  };
  const Tapaus tapaukset[] = {
      {0, QStringLiteral("K3=\"1A\""), QStringLiteral("K1=%B0% AND (K3=\"1A\")"), {QStringLiteral("Aalto")}},
      {1, QStringLiteral("K3=\"1A\""), QStringLiteral("K3=\"1A\""), {QStringLiteral("Aalto"), QStringLiteral("Berg")}},
      {2, QStringLiteral("K3=\"1A\""), QStringLiteral("K1=%B1% AND (K3=\"1A\")"), {QStringLiteral("Berg")}},
      {2, QString(), QStringLiteral("K1=%B1%"), {QStringLiteral("Berg"), QStringLiteral("Carlsson")}},
      {0, QString(), QStringLiteral("K1=%B0%"), {QStringLiteral("Aalto"), QStringLiteral("Bodin")}},
      // A line that carries its own condition goes as it is, whatever the
      // buttons say.
      {2, QStringLiteral("K1=%B0% AND K3=\"2B\""), QStringLiteral("K1=%B0% AND K3=\"2B\""), {QStringLiteral("Bodin")}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Lahetetty.toStdString());
    if (t.Radio == 1) W->MyosArk->SetChecked(true);
    if (t.Radio == 2) W->VainArk->SetChecked(true);
    FServer.ClearRequests();
    W->HaeHaku(nullptr, t.Rivi, QString(), QStringLiteral("Haku"), false);
    const THaku h = ViimeHaku();
    EXPECT_EQ(h.Kanta.toLower(), QStringLiteral("arkrek"));
    EXPECT_EQ(h.Rivi, t.Lahetetty);
    EXPECT_EQ(Rivit(), t.Nimet);
    // A line of its own condition is not remembered as the user's search.
    if (t.Rivi.startsWith(QStringLiteral("K1="))) {
      W->VainArk->SetChecked(false);
      continue;
    }
    EXPECT_EQ(W->LastHakuArk(), t.Lahetetty);
    EXPECT_EQ(W->LastHaku(), t.Rivi);
    EXPECT_FALSE(W->MyosArk->Checked());
    EXPECT_FALSE(W->VainArk->Checked());
    FServer.ClearRequests();
    W->HakuRefreshBtnClick(W->RefreshImg);
    ASSERT_EQ(RekHaut().size(), 1u);
    EXPECT_EQ(ViimeHaku().Tavut, h.Tavut) << "the line before, byte for byte";
    EXPECT_EQ(Rivit(), t.Nimet);
  }
}

// A line whose questions the user cancels sends nothing and leaves the
// list, the labels and "Hae uudelleen" as they were.
TEST_F(RekRuutuHakuTest, ARejectedLineLeavesTheListTheLabelsAndHaeUudelleen) {
  auto parser = std::make_unique<THakuriviParser>();
  parser->SetOnGetUserValue([](QString&, bool&, const QString&, const QString&, int) { return false; });
  FTalk->SetHakuriviParser(std::move(parser));
  W->VainArk->SetChecked(true);
  W->HaeHaku(nullptr, QStringLiteral("K3=\"1A\""), QString(), QStringLiteral("Luokka 1A"), false);
  const THaku ennen = ViimeHaku();
  ASSERT_EQ(Rivit(), QStringList{QStringLiteral("Berg")});
  const QString nimi = W->HakuNimi->Caption();
  const QString lkm = W->HakuLkm->Caption();
  EXPECT_EQ(nimi, QStringLiteral("Luokka 1A"));
  EXPECT_EQ(lkm, QStringLiteral("1 kpl"));

  W->MyosArk->SetChecked(true);
  FServer.ClearRequests();
  W->HaeHaku(nullptr, QStringLiteral("K2=V22"), QString(), QStringLiteral("Kysytty nimi"), false);
  EXPECT_TRUE(FServer.RequestsFor("HAE ").empty());
  EXPECT_EQ(Rivit(), QStringList{QStringLiteral("Berg")});
  EXPECT_EQ(W->HakuNimi->Caption(), nimi);
  EXPECT_EQ(W->HakuLkm->Caption(), lkm);
  EXPECT_EQ(W->AktHaku(), QStringLiteral("Luokka 1A"));
  EXPECT_EQ(W->LastHaku(), QStringLiteral("K3=\"1A\""));
  EXPECT_EQ(W->LastHakuArk(), QStringLiteral("K1=%B1% AND (K3=\"1A\")"));
  EXPECT_TRUE(W->MyosArk->Checked()) << "the choice stays for the corrected line";

  W->HakuRefreshBtnClick(W->RefreshImg);
  ASSERT_EQ(RekHaut().size(), 1u);
  EXPECT_EQ(ViimeHaku().Tavut, ennen.Tavut);
}

// Clicking a checked archive button again unchecks it: no click event
// comes for it, only the mouse-up.
TEST_F(RekRuutuHakuTest, ASecondClickUnchecksAnArchiveButton) {
  for (TRadioButton* r : {W->MyosArk, W->VainArk}) {
    SCOPED_TRACE(r == W->MyosArk ? "MyosArk" : "VainArk");
    r->SetChecked(true);  // the first click: a click event, then mouse-up
    r->OnMouseUp(r, mbLeft, {}, 1, 1);
    EXPECT_TRUE(r->Checked());
    EXPECT_EQ(r->Tag(), 0);
    r->OnMouseUp(r, mbLeft, {}, 1, 1);  // the second click: mouse-up alone
    EXPECT_FALSE(r->Checked());
  }
}

// The count label, the ampersand and the shortened search name.
TEST_F(RekRuutuHakuTest, TheCountAndSearchNameLabels) {
  TNumListBox* lista = W->IsantaNimiLista();
  ASSERT_TRUE(lista);
  lista->Clear();
  for (int i = 1; i <= 12; ++i) lista->AddItem(QStringLiteral("Rivi %1").arg(i), i);
  W->UpdateLkm();
  EXPECT_EQ(W->HakuLkm->Caption(), QStringLiteral("12 kpl"));
  for (int i : {2, 5, 9}) lista->SetSelected(i, true);
  W->UpdateLkm();
  EXPECT_EQ(W->HakuLkm->Caption(), QStringLiteral("12 / 3 kpl"));

  W->HaeHakuUudestaIkkunasta(QStringLiteral("K3=\"1A\""), QStringLiteral("Smith & Wesson"), QStringLiteral("K2"), 0,
                             0, 2);
  EXPECT_EQ(ViimeHaku().Rivi, QStringLiteral("K1=%B1% AND (K3=\"1A\")"));
  EXPECT_EQ(Rivit(), QStringList{QStringLiteral("Berg")});
  EXPECT_EQ(W->HakuNimi->Caption(), QStringLiteral("Smith && Wesson"));
  EXPECT_EQ(W->HakuLkm->Caption(), QStringLiteral("1 kpl"));

  // A name wider than the label is cut to fit, with "..." at its end, and
  // stays cut.
  const QString pitka = QString(200, QLatin1Char('x'));
  W->HaeHakuUudestaIkkunasta(QString(), pitka, QStringLiteral("K2"), 0, 0, 0);
  W->HakuNimi->SetWidth(150);
  W->UpdateLkm();
  const QString lyhyt = W->HakuNimi->Caption();
  EXPECT_TRUE(lyhyt.endsWith(QStringLiteral("..."))) << lyhyt.toStdString();
  EXPECT_LT(lyhyt.size(), 60);
  EXPECT_EQ(W->AktHaku(), lyhyt);
}

// A quick search's cards come back in the quick search's order; a new sort
// order runs the same cards again in that order.
TEST_F(RekRuutuHakuTest, AQuickSearchThenASortOrderRerunsTheSameCards) {
  W->NumHakuToHaku({{4, QStringLiteral("Carlsson")}, {1, QStringLiteral("Aalto")}}, QStringLiteral("-K2"));
  EXPECT_EQ(Rivit(), (QStringList{QStringLiteral("Carlsson"), QStringLiteral("Aalto")}));
  EXPECT_EQ(W->AktHaku(), QStringLiteral("(pikahaku)"));
  EXPECT_EQ(W->Aakkostus(), QStringLiteral("-K2"));
  EXPECT_EQ(W->LastHakuArk(), KorttinumerotHakuriviksi({4, 1}));
  EXPECT_EQ(W->LastHaku(), W->LastHakuArk());

  Script.ExpectModal(QStringLiteral("Luettelojärjestys"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TAakkostusHakuruutu&>(f);
    d.SetHakuRivi(QStringLiteral("K3"));
    d.Ok->Click();
    return mrOk;
  });
  W->AakkostusMaarClick(nullptr);
  const THaku h = ViimeHaku();
  EXPECT_EQ(h.Rivi, KorttinumerotHakuriviksi({4, 1}));
  EXPECT_EQ(h.Aakkostus.right(2), QStringLiteral("K3"));
  EXPECT_EQ(W->Aakkostus(), QStringLiteral("K3")) << "the quick search's order is gone";
  EXPECT_EQ(FOhjain->Aakkostus(), QStringLiteral("K3"));
  EXPECT_EQ(Rivit(), (QStringList{QStringLiteral("1A"), QStringLiteral("2B")}));
}

}  // namespace

namespace {

// A search the server fails shows its message (on the main thread, from the
// search's work thread) and leaves an empty list; a reply that counts more
// rows than it holds is an error, and the list stays as it was.
TEST_F(RekRuutuHakuTest, AFailedSearchEmptiesTheListAndABrokenReplyLeavesIt) {
  W->HaeHaku(nullptr, QString(), QString(), QStringLiteral("Kaikki"), false);
  ASSERT_EQ(Rivit(), (QStringList{QStringLiteral("Aalto"), QStringLiteral("Bodin")}));

  QByteArray rivi = QByteArray(1, '\0') + QByteArray::fromHex("04000000") + "Ahde";
  rivi = QByteArray::fromHex("09000000") + rivi;
  const QByteArray rikki = QByteArray::fromHex("03000000") + fakeserver::Int32Le(static_cast<int32_t>(rivi.size())) + rivi;
  FServer.SetHandler("HAE ", [rikki](const TFakeRequest&, TFakeRegistryServer&) {
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(rikki)}));
  });
  EXPECT_THROW(W->HaeHaku(nullptr, QString(), QString(), QStringLiteral("Rikki"), false), ERangeError);
  EXPECT_EQ(Rivit(), (QStringList{QStringLiteral("Aalto"), QStringLiteral("Bodin")})) << "no partial list";

  FServer.SetHandler("HAE ", [](const TFakeRequest&, TFakeRegistryServer&) {
    return TFakeReply::Of(fakeserver::BuildParams(500, {}, "search failed"));
  });
  Script.ExpectMessage(QStringLiteral("Serveri sai virheilmoituksen tiedon hakemisen yhteydessä."), IDOK);
  W->HaeHaku(nullptr, QString(), QString(), QStringLiteral("Virhe"), false);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Virheilmoitus serverillä"));
  EXPECT_TRUE(Rivit().isEmpty());
  EXPECT_EQ(W->HakuLkm->Caption(), QStringLiteral("0 kpl"));
}

}  // namespace
