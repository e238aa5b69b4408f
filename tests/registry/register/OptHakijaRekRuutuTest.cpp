// The teacher and applicant registers: the count items and the workload
// update ("OPTT") of the teachers, the move of applicants into the student
// register ("SHAK") with its options, and the decisions for the selected
// cards.
#include <gtest/gtest.h>


#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/tasoitusfrm.h"
#include "registry/register/MiniRek.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistryHakijat.h"
#include "support/ViestiListaKaappaus.h"

using namespace henkedittest;

namespace {

// Card numbers go as four little-endian bytes. The tests join them with + into the lists they
// expect in payloads: I32(7) + I32(9) is eight bytes with card 7 first.
QByteArray I32(int32_t v) { return fakeserver::Int32Le(v); }

// The payloads of the requests of one command since the last clearing.
QList<QByteArray> Pyynnot(const TFakeRegistryServer& S, const char* Komento) {
  // Keeps the order in which the server got the requests. The list is empty when the command never
  // came, so callers assert its size before they index it.
  QList<QByteArray> out;
  for (const TFakeRequest& r : S.Requests())
    if (r.Command == Komento) out << r.Payload;
  return out;
}

// A one-line question answered with a text, or cancelled (nullptr).
void Vastaa(TInteractionScript& Script, const QString& Otsikko, const char* Teksti) {
  // The step is queued before the click that opens the question. The lambda keeps the bare
  // pointer, so the text must live until the window is answered; the callers pass literals.
  Script.ExpectModal(Otsikko, [Teksti](TCustomForm& F) {
    // The cast is to a reference, so another kind of form throws std::bad_cast instead of being
    // answered by mistake.
    auto& k = dynamic_cast<TKysyNimi&>(F);
    // The cast to int gives both returns one type, which the deduced return type of the lambda
    // needs.
    if (!Teksti) return static_cast<int>(mrCancel);
    k.SetLineText(QString::fromUtf8(Teksti));
    // The answer goes through the dialog's own button, and the result that the button leaves is
    // what the script hands back.
    k.Ok->Click();
    return k.ModalResult();
  });
}

}  // namespace

class OptHakijaRekRuutuTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override {
    InstallFakeRegistryHakijat(FServer);
    InstallFakeDemoOppLisa(FServer);
  }
  void SetUp() override {
    // The base fixture goes first, because the registers and the store used below belong to it.
    TRekRuutuFixture::SetUp();
    // A failed ASSERT in the base leaves only the base's SetUp, so this one must stop by itself.
    if (HasFatalFailure()) return;
    // Adds the register only if the base has not already made one of that name.
    for (const char* n : {"Hakijat"})
      if (!FKannat.FindRekByName(QString::fromLatin1(n)))
        FKannat.AddKanta(QString::fromLatin1(n), QString::fromLatin1(n), QString::fromLatin1(n),
                         QString::fromLatin1(n), 15, 15);
    if (!FKannat.FindRekByName(QStringLiteral("Hakijat.knt")))
      FKannat.AddKanta(QStringLiteral("Hakijat.knt"), QStringLiteral("hide"), QStringLiteral("hide"),
                       QStringLiteral("hide"), 1, 1);
    // The three teachers have the same name, so only their numbers tell them apart in the
    // payloads.
    for (int32_t k : {7, 8, 9}) Store().Put(QStringLiteral("OptHenk"), k, {{2, "Opettaja"}, {3, "Olli"}});
  }
  // The teacher window with rows 0..2 (cards 7, 8, 9).
  TOptRekRuutu* Opettajat(bool Bitti3, const QByteArray& Oikeudet = QByteArray("\x01\x05", 2)) {
    Ominaisuudet(false, false, Bitti3, false);
    Oikeuksin({{"opthenk", Oikeudet}});
    auto* r = Avaa<TOptRekRuutu>(QStringLiteral("OptHenk"));
    Ikkuna()->HaeRivi(QStringLiteral("V1=\"7;8;9\""));
    return r;
  }
  // The applicant window, its three demo rows listed.
  THakijaRekRuutu* Hakijat(const QByteArray& Oikeudet) {
    // Right 1 to the decisions is given whatever rights to the applicants the caller asks for.
    Oikeuksin({{"hakijat", Oikeudet}, {"opppaatokset", QByteArray("\x01", 1)}});
    auto* r = Avaa<THakijaRekRuutu>(QStringLiteral("Hakijat"));
    // Rows 0, 1 and 2 are the applicants 1, 2 and 3, which the expected payloads below rely on.
    Ikkuna()->HaeRivi(QString(), 0);
    return r;
  }
};

// ---------------------------------------------------------------------------
// Teachers

TEST_F(OptHakijaRekRuutuTest, TheCountItemsNeedFeatureBitThreeACardAndRightFive) {
  {
    auto* r = Opettajat(false);
    EXPECT_EQ(r->FOptTuntiLaskentaMenu, nullptr);
    EXPECT_EQ(Item(r->Form()->TulostusMenu, QStringLiteral("Laske opettajien tunnit")), nullptr);
    // The workload update does not depend on feature bit 3: its item exists here too, in the menu
    // of additional operations and not among the count items.
    ASSERT_NE(r->FHaeOppTuntiTiedot, nullptr);
    EXPECT_EQ(r->FHaeOppTuntiTiedot->Parent(), r->Form()->Lisatoiminnot);
    Sulje();
  }
  auto* r = Opettajat(true);
  const QStringList tulostus = Otsikot(r->Form()->TulostusMenu);
  const QStringList odotetut = {QStringLiteral("Laske opettajien tunnit"), QStringLiteral("Laske tunnit yksiköittäin"),
                                QStringLiteral("Opettajien oppilaat ja tehtävät"),
                                QStringLiteral("Opettajien oppilaat ja tehtävät yhteensä")};
  ASSERT_GE(tulostus.size(), 5);
  // With the first caption at index i, mid(i - 1, 5) takes the separator before it and the four
  // items, so the group must be unbroken and in this order.
  EXPECT_EQ(tulostus.mid(tulostus.indexOf(odotetut[0]) - 1, 5), QStringList({QStringLiteral("-")}) + odotetut);
  const TMenuItem* laskut[] = {r->FOptTuntiLaskentaMenu, r->FYksikkoTuntiLaskentaMenu, r->FOptOppLaskentaMenu,
                               r->FOptOppTuntiLaskentaMenu};
  for (const TMenuItem* m : laskut) EXPECT_FALSE(m->Enabled()) << "no card shown";
  // Row 1 is left out on purpose of the check below: cards 7 and 9 must be handed on, and card 8
  // must not.
  Napsauta({0, 2});
  for (const TMenuItem* m : laskut) EXPECT_TRUE(m->Enabled());
  // Each item runs its own counter over the selected cards.
  const char* luokat[] = {"TOptTuntiLaskija", "TYksikkoTuntiLaskija", "TOptOppLaskija", "TOptOppYhtLaskija"};
  // The record of opened windows grows over the rounds. After round i it holds i + 1 entries, and
  // the last one belongs to this click.
  for (int i = 0; i < 4; ++i) {
    const_cast<TMenuItem*>(laskut[i])->Click();
    ASSERT_EQ(AliIkkunat().size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(AliIkkunat().back().Luokka, QString::fromLatin1(luokat[i]));
    EXPECT_EQ(AliIkkunat().back().Data, I32(7) + I32(9));
  }
  Sulje();
  // Bit 3 stays on, so the item exists and only its enabled state can differ. The changed rights
  // need a window opened anew.
  r = Opettajat(true, QByteArray("\x01", 1));
  Napsauta({0});
  EXPECT_FALSE(r->FOptTuntiLaskentaMenu->Enabled()) << "without right 5";
}

// Each row: the answers to the start and end questions (nullptr cancels);
// whether "OPTT" goes and the message that follows.
TEST_F(OptHakijaRekRuutuTest, TheWorkloadUpdateSendsBothDatesAsTyped) {
  struct TCase {
    const char* Alku;
    const char* Loppu;
    bool Lahtee;
    const char* Otsikko;  // nullptr: no message
  };
  // The end date 32.12.2026 is no calendar date and still goes out; the failure is told only after
  // the request. An empty end date counts like a cancelled question: no request and no message.
  const TCase cases[] = {
      {"1.8.2026", "31.12.2026", true, "Tiedot päivitetty"},
      {"1.8.2026", "32.12.2026", true, "Virhe päivitettäessä."},
      {nullptr, "31.12.2026", false, nullptr},
      {"1.8.2026", nullptr, false, nullptr},
      {"1.8.2026", "", false, nullptr},
  };
  auto* r = Opettajat(false);
  // Rows 1 and 2 are the cards 8 and 9.
  Napsauta({1, 2});
  for (const TCase& c : cases) {
    // A null answer is shown as "-", since a std::string must not be built from a null pointer.
    SCOPED_TRACE(std::string(c.Alku ? c.Alku : "-") + " " + (c.Loppu ? c.Loppu : "-"));
    // Earlier rounds have sent "OPTT" too, so the log is emptied to count this click's requests
    // alone.
    FServer.ClearRequests();
    Vastaa(Script, QStringLiteral("Anna alkupäivä"), c.Alku);
    // Both questions are queued in each row. The end question is thus expected even when the start
    // question was cancelled.
    Vastaa(Script, QStringLiteral("Anna loppupäivä"), c.Loppu);
    if (c.Otsikko) Script.ExpectModal(QString::fromUtf8(c.Otsikko), static_cast<int>(mrOk));
    r->FHaeOppTuntiTiedot->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    const QList<QByteArray> optt = Pyynnot(FServer, "OPTT");
    ASSERT_EQ(optt.size(), c.Lahtee ? 1 : 0);
    if (c.Lahtee) {
      // The cards form one block of eight bytes behind a 16-bit length. Each date follows as text
      // with its own length, unconverted, and "000" ends the payload.
      EXPECT_EQ(optt[0], fakeserver::Len16(I32(8) + I32(9)) + fakeserver::Len16(c.Alku) +
                             fakeserver::Len16(c.Loppu) + "000");
    }
  }
}

// ---------------------------------------------------------------------------
// Applicants

// The move question's boxes as the rights and the database set them.
TEST_F(OptHakijaRekRuutuTest, TheDeleteBoxFollowsRightTwoAndTheAdministrationDatabase) {
  // PoistoPaalla and PoistoKaytossa are the checked and enabled states of box 0, ArkistoPaalla is
  // the checked state of box 1, and Lyhyt tells whether box 2 is enabled.
  struct TCase {
    const char* Nimi;
    QByteArray Oikeudet;
    bool Yllapito;
    bool PoistoPaalla, PoistoKaytossa, ArkistoPaalla;
    bool Lyhyt;  // the school card's short-training field filled (the demo school's is)
  };
  // The archive box starts checked whenever the delete box does not. In the administration
  // database the delete box is only unchecked and can still be chosen; without right 2 it is
  // disabled as well.
  const TCase cases[] = {
      {"right 2", QByteArray("\x01\x02\xfe", 3), false, true, true, false, true},
      {"no right 2", QByteArray("\x01\xfe", 2), false, false, false, true, false},
      {"administration database", QByteArray("\x01\x02\xfe", 3), true, false, true, true, true},
  };
  // The register is there for all three rows, so the administration row differs by its AdminMode
  // setting and not by this entry.
  FKannat.AddKanta(QStringLiteral("quorasdata"), QStringLiteral("q"), QStringLiteral("q"), QStringLiteral("q"), 1, 1);
  std::map<int32_t, QByteArray> koulu;
  ASSERT_TRUE(Store().CardFields(QStringLiteral("KoulunTiedot"), 1, koulu));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    // Each row starts from a copy of the card read before the loop, so the field erased in the
    // second row is back in the third.
    std::map<int32_t, QByteArray> kortti = koulu;
    if (!c.Lyhyt) kortti.erase(2036);
    Store().Put(QStringLiteral("KoulunTiedot"), 1, kortti);
    // Set before the window opens. The setting outlives the window, so the test puts it back to
    // false at its end.
    FTalk->Settings().AdminMode = c.Yllapito;
    auto* r = Hakijat(c.Oikeudet);
    Napsauta({0});
    ASSERT_TRUE(r->FMoveToOppMenu->Enabled());
    FServer.ClearRequests();
    Script.ExpectModal(QStringLiteral("Siirretäänkö valitut kortit?"), [&c](TCustomForm& F) {
      auto& q = dynamic_cast<TOptionRequForm&>(F);
      auto box = [&q](int i) { return dynamic_cast<TCheckBox*>(q.Box(i)); };
      EXPECT_EQ(q.BoxCount(), 5);
      EXPECT_EQ(box(0)->Checked(), c.PoistoPaalla);
      EXPECT_EQ(box(0)->Enabled(), c.PoistoKaytossa);
      EXPECT_EQ(box(1)->Checked(), c.ArkistoPaalla);
      EXPECT_EQ(box(2)->Enabled(), c.Lyhyt) << "as the school card's short-training field";
      EXPECT_FALSE(box(2)->Checked());
      // No leaves the applicants where they are, so the next round finds the same row 0.
      q.No->Click();
      return q.ModalResult();
    });
    r->FMoveToOppMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(Pyynnot(FServer, "SHAK").isEmpty()) << "No sends nothing";
    Sulje();
  }
  FTalk->Settings().AdminMode = false;
}

// Each row: the boxes checked on Yes (by their order in the question) and
// the mode sent; the selected applicants go in one request.
TEST_F(OptHakijaRekRuutuTest, TheMoveSendsItsModeTheCardsAndTheFieldsToEmpty) {
  struct TCase {
    std::vector<int> Rastit;
    int16_t Moodi;
  };
  // A box's place is not its bit: box 0 gives 1, box 1 gives 16, box 3 gives 4 and box 4 gives 8.
  // Boxes 1 and 3 together thus send 20, and boxes 0 and 4 send 9.
  const TCase cases[] = {{{0}, 1}, {{1}, 16}, {{1, 3}, 16 | 4}, {{}, 0}, {{0, 4}, 1 | 8}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Moodi);
    // A round may delete or archive the applicants it moves, so both cards are written again
    // before the window lists them.
    Store().Put(QStringLiteral("Hakijat"), 1, {{2, "Hakala"}, {5, FakeHakijaDemoHetu}});
    Store().Put(QStringLiteral("Hakijat"), 2, {{2, "Juntunen"}, {5, "241105A7893"}});
    auto* r = Hakijat(QByteArray("\x01\x02\xfe", 3));
    Napsauta({0, 1});
    FServer.ClearRequests();
    Script.ExpectModal(QStringLiteral("Siirretäänkö valitut kortit?"), [&c](TCustomForm& F) {
      auto& q = dynamic_cast<TOptionRequForm&>(F);
      // Every box is set one way or the other, because the delete box starts checked with right 2.
      // Going upwards also suits the pair that excludes each other: for box 1, box 0 is cleared
      // first and box 1 checked after it.
      for (int i = 0; i < q.BoxCount(); ++i) {
        auto* b = dynamic_cast<TCheckBox*>(q.Box(i));
        const bool paalle = std::find(c.Rastit.begin(), c.Rastit.end(), i) != c.Rastit.end();
        // A box may start disabled, as box 2 does without the school's field, so each is enabled
        // before it is set.
        b->SetEnabled(true);
        b->SetChecked(paalle);
      }
      q.Yes->Click();
      return q.ModalResult();
    });
    // Only mode bit 8 brings the window of fields. It is saved here with nothing to choose from.
    if (c.Moodi & 8)
      Script.ExpectModal(QStringLiteral("Valitse kopioitavat kentät"), [](TCustomForm& F) {
        auto& t = dynamic_cast<TSimpleTasoittaja&>(F);
        EXPECT_EQ(t.Lista1->Count() + t.Lista2->Count(), 0) << "no own fields on the form";
        t.Tallenna->Click();
        return t.ModalResult();
      });
    Script.ExpectMessage(QStringLiteral("Siirto valmis"), IDOK);
    r->FMoveToOppMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    const QList<QByteArray> shak = Pyynnot(FServer, "SHAK");
    ASSERT_EQ(shak.size(), 1);
    // The mode goes as 16 bits, then the cards 1 and 2 as one block of eight bytes behind a 32-bit
    // length. Two empty blocks end the payload, also in the row that opened the window of fields.
    EXPECT_EQ(shak[0], fakeserver::Int16Le(c.Moodi) + fakeserver::Len32(I32(1) + I32(2)) + fakeserver::Len32({}) +
                           fakeserver::Len32({}));
    Sulje();
  }
}

// Checking one of the delete and archive boxes unchecks the other; both
// may stay unchecked.
TEST_F(OptHakijaRekRuutuTest, TheDeleteAndArchiveBoxesExcludeEachOther) {
  // With right 2 the delete box starts checked, which is the state the first check in the dialog
  // expects.
  auto* r = Hakijat(QByteArray("\x01\x02\xfe", 3));
  Napsauta({0});
  Script.ExpectModal(QStringLiteral("Siirretäänkö valitut kortit?"), [](TCustomForm& F) {
    auto& q = dynamic_cast<TOptionRequForm&>(F);
    auto* poisto = dynamic_cast<TCheckBox*>(q.Box(0));
    auto* arkisto = dynamic_cast<TCheckBox*>(q.Box(1));
    EXPECT_TRUE(poisto->Checked());
    arkisto->SetChecked(true);
    EXPECT_TRUE(arkisto->Checked());
    EXPECT_FALSE(poisto->Checked());
    poisto->SetChecked(true);
    EXPECT_TRUE(poisto->Checked());
    EXPECT_FALSE(arkisto->Checked());
    // Unchecking one box does not check the other, so a move with neither is possible.
    poisto->SetChecked(false);
    EXPECT_FALSE(poisto->Checked());
    EXPECT_FALSE(arkisto->Checked());
    q.No->Click();
    return q.ModalResult();
  });
  r->FMoveToOppMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// The server's error lines are listed instead of the success message; an
// unknown applicant is one of them.
TEST_F(OptHakijaRekRuutuTest, ErrorLinesOfTheMoveAreListed) {
  // Without right 2 the archive box starts checked. Yes is clicked with the boxes as they stand,
  // so the move archives.
  auto* r = Hakijat(QByteArray("\x01\xfe", 2));
  Napsauta({0, 1});
  // Removed only after the list was fetched and selected: row 1 still stands for card 2, and its
  // number goes to a server that no longer has it.
  Store().Remove(QStringLiteral("Hakijat"), 2);
  Script.ExpectModal(QStringLiteral("Siirretäänkö valitut kortit?"), [](TCustomForm& F) {
    auto& q = dynamic_cast<TOptionRequForm&>(F);
    q.Yes->Click();
    return q.ModalResult();
  });
  // Must exist before the click, since it records the message list that the move opens.
  TViestiListaKaappaus listat;
  r->FMoveToOppMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  ASSERT_EQ(listat.Listoja, 1);
  EXPECT_EQ(listat.Otsikko, QStringLiteral("Hakijoiden siirto opiskelijarekisteriin"));
  EXPECT_EQ(listat.Rivit, QStringList({QStringLiteral("Hakijaa 2 ei löydy")}));
  // The missing applicant does not stop the other one: card 1 was still moved and marked.
  EXPECT_EQ(Store().Field(QStringLiteral("Hakijat"), 1, 1), QByteArray("1")) << "archived, not deleted";
}

// A move the server accepted is told done even when its reply lists no new
// cards; a refused one is told failed.
TEST_F(OptHakijaRekRuutuTest, TheMoveIsToldAsTheServerAnswered) {
  // The accepted reply is three empty blocks, each only a length of 0. It is well formed though it
  // names no card, while "ERROR" is told as a failure.
  const struct {
    const char* Nimi;
    QByteArray Vastaus;
    const char* Viesti;
  } tapaukset[] = {
      {"accepted, no new cards", fakeserver::Len32({}) + fakeserver::Len32({}) + fakeserver::Len32({}),
       "Siirto valmis"},
      {"refused", "ERROR", "Hakijoiden siirto epäonnistui."},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto* r = Hakijat(QByteArray("\x01\x02\xfe", 3));
    Napsauta({0});
    FServer.SetReply("SHAK", t.Vastaus);
    Script.ExpectModal(QStringLiteral("Siirretäänkö valitut kortit?"), [](TCustomForm& F) {
      auto& q = dynamic_cast<TOptionRequForm&>(F);
      q.Yes->Click();
      return q.ModalResult();
    });
    Script.ExpectMessage(QString::fromUtf8(t.Viesti), IDOK);
    r->FMoveToOppMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    Sulje();
  }
}

// The decisions window's card goes to every selected card with the
// applicants' link field 6; a cancelled window sends nothing.
TEST_F(OptHakijaRekRuutuTest, ADecisionIsCopiedToTheSelectedApplicants) {
  auto* r = Hakijat(QByteArray("\x01\x02\xfe", 3));
  // Rows 0 and 2 are the applicants 1 and 3.
  Napsauta({0, 2});
  ASSERT_NE(r->FLuoPaatosMenu, nullptr);
  EXPECT_TRUE(r->FLuoPaatosMenu->Enabled());
  const QString otsikko = QStringLiteral("Uusi hakemus tai päätös valituille rekisterikorteille");
  FServer.ClearRequests();
  // The item is used twice in one window: cancelled here, then carried through with the same
  // selection.
  Script.ExpectModal(otsikko, static_cast<int>(mrCancel));
  r->FLuoPaatosMenu->Click();
  EXPECT_TRUE(Pyynnot(FServer, "CPRK").isEmpty());
  EXPECT_TRUE(Ikkuna()->PopupForms().empty()) << "the window is let go";
  Script.ExpectModal(otsikko, [&](TCustomForm& F) {
    EXPECT_EQ(Ikkuna()->PopupForms().size(), 1u) << "owned while open";
    auto& m = dynamic_cast<TCustomMiniRekRuutu&>(F);
    m.HenkEdit()->ChangeFieldData(3, "Opiskeluoikeus jatkuu");
    // The card is saved and the window then closed by its own buttons, so the script adds no
    // result of its own.
    m.TallennaBtn->Click();
    m.Hylkaa->Click();
    return static_cast<int>(mrNone);
  });
  Script.ExpectMessage(QStringLiteral("Uusia hakemuksia ja päätöksiä luotiin 2 kpl."), IDOK);
  r->FLuoPaatosMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  const QList<QByteArray> cprk = Pyynnot(FServer, "CPRK");
  // The log was not cleared after the cancelled round. One request therefore shows both that the
  // cancel sent none and that the two cards share a single request.
  ASSERT_EQ(cprk.size(), 1);
  EXPECT_TRUE(cprk[0].contains("Opiskeluoikeus jatkuu")) << "the typed card";
  // The payload ends with the selected cards as a length-prefixed block and the link field as 16
  // bits.
  EXPECT_TRUE(cprk[0].endsWith(fakeserver::Len32(I32(1) + I32(3)) + fakeserver::Int16Le(6)));
  EXPECT_TRUE(Ikkuna()->PopupForms().empty());
}
