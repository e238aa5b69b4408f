// The register window's saving, deleting and the edit lock's idle release:
// one "SAVM" for every selected card, a refused save that keeps the edits,
// the count questions, the deletion errors and the timeout notice.
#include <gtest/gtest.h>

#include "controls/Ilmoita.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/StdCtrls.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeCodec.h"
#include "support/FakeSearchLines.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

class RekRuutuTallennusTest : public TRekRuutuFixture {
 protected:
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    fakesearch::Install(FServer, Store());
    // Fields 4 and 5 link to cards of the same register, one and several.
    TFakeKentta linkki = Maar(4, -1, QStringLiteral("Tutor"));
    TFakeKentta linkit = Maar(5, -2, QStringLiteral("Ryhmät"));
    for (TFakeKentta* k : {&linkki, &linkit}) {
      k->LinkKanta = QStringLiteral("tallrek");
      k->LinkMuoto = QStringLiteral("K2");
    }
    Rekisteri(QStringLiteral("tallrek"),
              {Maar(2, 0, QStringLiteral("Nimi")), Maar(3, 0, QStringLiteral("Luokka")), linkki, linkit},
              {QStringLiteral("Tiedot")},
              {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
               Alu(3, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 56),
               Alu(4, QStringLiteral("Tiedot"), QStringLiteral("lnk"), 8, 104),
               Alu(5, QStringLiteral("Tiedot"), QStringLiteral("2lnk"), 8, 152, 200, 60)});
    const char* nimet[] = {"Aalto", "Berg", "Bodin", "Carlsson"};
    for (int i = 0; i < 4; ++i) Store().Put(QStringLiteral("tallrek"), i + 1, {{2, nimet[i]}, {3, "1A"}});
    FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("tallrek")));
    Avaa(QStringLiteral("tallrek"));
    W = FOhjain->Form();
    ASSERT_TRUE(W->Save);
    W->PromptOnSave = -1;
    W->PromptOnVakriSave = -1;
    FServer.ClearRequests();
  }

  // Selects the rows of these cards and opens the first.
  void Valitse(std::initializer_list<int32_t> Kortit) {
    TNumListBox* l = W->IsantaNimiLista();
    l->ClearSelection();
    for (int32_t k : Kortit) l->SetSelected(l->FindIndex(k), true);
    l->SetItemIndex(l->FindIndex(*Kortit.begin()));
    l->OnClick(l);
  }
  void Kirjoita(int32_t Kentta, const QString& Teksti) {
    auto* e = dynamic_cast<TQuorEdit*>(W->HenkEdit()->FindControl(Kentta));
    ASSERT_TRUE(e);
    e->Edit(0)->SetText(Teksti);
  }
  QByteArray Kentta(int32_t Kortti, int32_t Nro) { return Store().Field(QStringLiteral("tallrek"), Kortti, Nro); }
  // The cards a "SAVM" request changes field Nro of.
  static std::vector<int32_t> Kortit(const TFakeRequest& Req, int32_t Nro) {
    std::vector<int32_t> k;
    fakeserver::TFakeReader r{fakeserver::ParseParams(Req.Payload).RawAt(0)};
    while (!r.AtEnd() && r.Ok) {
      const QByteArray nimi = r.Len32();
      const int32_t kortti = r.Int();
      const int32_t kentta = r.Int();
      if (nimi.isEmpty() && (kortti == 1 || kortti == 2)) continue;
      r.Len32();
      r.Len32();
      if (!nimi.isEmpty() && std::abs(kentta) == Nro) k.push_back(kortti);
    }
    return k;
  }

  TCustomRekRuutu* W = nullptr;
};

// A save the server refuses shows both of its lines, keeps the edits and
// saving enabled; the corrected save then goes through and the row shows
// the new text.
TEST_F(RekRuutuTallennusTest, ARefusedSaveKeepsTheEditsAndTheCorrectedOneGoesThrough) {
  Valitse({2});
  ASSERT_EQ(FOhjain->Index(), 2);
  Kirjoita(2, QStringLiteral("Bergman"));
  ASSERT_TRUE(W->Save->Enabled());
  FSave->RefuseNextSave({QStringLiteral("Nimi on jo käytössä"), QStringLiteral("Tarkista luokka")});
  Script.ExpectMessage(QStringLiteral("Nimi on jo käytössä"), IDOK);
  FServer.ClearRequests();
  W->SaveClick(W->Save);
  EXPECT_EQ(FServer.RequestsFor("SAVM").size(), 1u);
  EXPECT_TRUE(Script.LastMessage().Text.contains(QStringLiteral("Tarkista luokka")));
  EXPECT_EQ(Kentta(2, 2), QByteArray("Berg"));
  EXPECT_TRUE(W->HenkEdit()->IsChanged());
  EXPECT_TRUE(W->Save->Enabled());
  EXPECT_TRUE(W->SaveMnu->Enabled());

  Kirjoita(3, QStringLiteral("1B"));
  W->SaveClick(W->Save);
  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(Kortit(saves[1], 2), std::vector<int32_t>{2});
  EXPECT_EQ(Kentta(2, 2), QByteArray("Bergman"));
  EXPECT_EQ(Kentta(2, 3), QByteArray("1B"));
  EXPECT_FALSE(W->Save->Enabled());
  EXPECT_FALSE(W->HenkEdit()->IsChanged());
  const TNimiLista l = W->NimiLista();
  EXPECT_EQ(l.Rivit[1].Teksti, QStringLiteral("Bergman")) << "the row refreshed";
}

// With three cards selected the save asks with the count and sends one
// change set for all three; No drops the edits and sends nothing.
TEST_F(RekRuutuTallennusTest, ThreeSelectedCardsAreSavedInOneChangeSet) {
  for (const int vastaus : {IDNO, IDYES}) {
    SCOPED_TRACE(vastaus);
    Valitse({1, 3, 4});
    ASSERT_EQ(W->ValLkm(), 3);
    Kirjoita(3, QStringLiteral("3C"));
    Script.ExpectMessage(QStringLiteral("Tämä tallennus tulee muuttamaan 3 rekisterikorttia."), vastaus);
    FServer.ClearRequests();
    W->SaveClick(W->Save);
    EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Haluatko varmasti tallentaa?"));
    const auto saves = FServer.RequestsFor("SAVM");
    EXPECT_FALSE(W->Save->Enabled());
    EXPECT_FALSE(W->HenkEdit()->IsChanged());
    if (vastaus == IDNO) {
      EXPECT_TRUE(saves.empty());
      EXPECT_EQ(Kentta(1, 3), QByteArray("1A"));
      continue;
    }
    ASSERT_EQ(saves.size(), 1u);
    std::vector<int32_t> kortit = Kortit(saves[0], 3);
    std::sort(kortit.begin(), kortit.end());
    EXPECT_EQ(kortit, (std::vector<int32_t>{1, 3, 4}));
    for (int32_t k : {1, 3, 4}) EXPECT_EQ(Kentta(k, 3), QByteArray("3C")) << k;
    EXPECT_EQ(Kentta(2, 3), QByteArray("1A"));
  }
}

// The idle release: past the limit of ticks without edits the lock goes
// and the timeout notice shows; with unsaved edits the time never runs.
TEST_F(RekRuutuTallennusTest, TheIdleLimitReleasesTheLockOnlyWithoutEdits) {
  ASSERT_EQ(W->IdleRaja(), 300);
  Valitse({3});
  ASSERT_EQ(FOhjain->LukittuKortti(), 3);
  FServer.ClearRequests();
  Kirjoita(2, QStringLiteral("Bodin-Berg"));
  for (int i = 0; i < 400; ++i) W->IncTimer();
  EXPECT_TRUE(FServer.RequestsFor("UNLK").empty());
  EXPECT_EQ(W->ChangeAjastin(), 0);
  EXPECT_EQ(FOhjain->LukittuKortti(), 3);

  // No to the save question drops the edits and reads the card again.
  Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDNO);
  EXPECT_EQ(W->SaveMuutokset(true), -2);
  ASSERT_FALSE(W->Save->Enabled());
  EXPECT_EQ(FOhjain->Index(), 3);
  EXPECT_EQ(Kentta(3, 2), QByteArray("Bodin"));
  FServer.ClearRequests();
  for (int i = 0; i < 300; ++i) W->IncTimer();
  EXPECT_TRUE(FServer.RequestsFor("UNLK").empty()) << "not above the limit yet";
  EXPECT_EQ(FindIlmo(W, QStringLiteral("TimeoutIlmo")), nullptr);
  W->IncTimer();
  const auto vapautukset = FServer.RequestsFor("UNLK");
  ASSERT_EQ(vapautukset.size(), 1u);
  fakeserver::TFakeReader u{vapautukset[0].Payload};
  EXPECT_EQ(fakeserver::DecodeText(u.Len16()), QStringLiteral("tallrek"));
  EXPECT_EQ(u.Int(), 3);
  EXPECT_EQ(FOhjain->LukittuKortti(), 0);
  EXPECT_TRUE(W->ReadOnly());
  TTIlmoFrame* ilmo = FindIlmo(W, QStringLiteral("TimeoutIlmo"));
  ASSERT_TRUE(ilmo);
  EXPECT_EQ(ilmo->IlmoOtsikko->Caption(), QStringLiteral("Rekisterikortti lukutilassa"));
  EXPECT_EQ(ilmo->IlmoViesti->Caption(),
            QStringLiteral("Rekisterikortti lukutilassa. Valitse rekisterikortti uudelleen, jos haluat tehdä muutoksia."));
  FServer.ClearRequests();
  for (int i = 0; i < 400; ++i) W->IncTimer();
  EXPECT_TRUE(FServer.RequestsFor("UNLK").empty()) << "nothing more to release";
}

// Deleting asks, then the count for several cards; the server's error list
// is shown; the rows go when the deletion notice comes.
TEST_F(RekRuutuTallennusTest, DeletingAsksAndShowsTheServersErrors) {
  Valitse({2, 4});
  Script.ExpectMessage(QStringLiteral("Haluatko poistaa valitut kortit?"), IDNO);
  FServer.ClearRequests();
  W->PoistaClick(nullptr);
  EXPECT_TRUE(FServer.RequestsFor("DELK").empty());

  Script.ExpectMessage(QStringLiteral("Haluatko poistaa valitut kortit?"), IDYES)
      .ExpectMessage(QStringLiteral("Tämä toiminto tulee poistamaan 2 rekisterikorttia."), IDYES)
      .ExpectMessage(QStringLiteral("Kortti 4 on käytössä"), IDOK);
  FSave->FailNextDelete("Kortti 4 on käytössä");
  W->PoistaClick(nullptr);
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Korttien poistossa virheitä"));
  EXPECT_EQ(FOhjain->Index(), 0) << "the card is cleared in any case";
  EXPECT_EQ(W->NimiLista().Rivit.size(), 4u);

  Valitse({2, 4});
  Script.ExpectMessage(QStringLiteral("Haluatko poistaa valitut kortit?"), IDYES)
      .ExpectMessage(QStringLiteral("Tämä toiminto tulee poistamaan 2 rekisterikorttia."), IDYES);
  FServer.ClearRequests();
  W->PoistaClick(nullptr);
  const auto poistot = FServer.RequestsFor("DELK");
  ASSERT_EQ(poistot.size(), 1u);
  fakeserver::TFakeReader d{poistot[0].Payload};
  EXPECT_EQ(fakeserver::DecodeText(d.Len16()), QStringLiteral("TALLREK"));
  d.Byte();
  EXPECT_EQ(d.Len32(), fakeserver::Int32Le(2) + fakeserver::Int32Le(4));
  EXPECT_TRUE(Kentta(2, 2).isEmpty());
  W->KorttiPoistoEvent({2, 4});
  QStringList jaljella;
  for (const auto& r : W->NimiLista().Rivit) jaljella << r.Teksti;
  EXPECT_EQ(jaljella, (QStringList{QStringLiteral("Aalto"), QStringLiteral("Bodin")}));
}

// A window opened through a link field asks once before the first save
// of its card: Cancel asks again next time, No drops the edits, Yes saves;
// after Yes or No it never asks again.
TEST_F(RekRuutuTallennusTest, TheOneTimeConfirmationOfALinkedWindow) {
  struct Tapaus {
    int32_t PromptOnSave, PromptOnVakriSave;
    int Vastaus;  // 0: no question
    bool Tallennettu;
    QString Alku;
  };
  const QString linkki = QStringLiteral("Olet avannut tämän rekisterin linkkikentän tai opetussuunnitelman kautta.");
  const QString vakri = QStringLiteral("Olet avannut tämän rekisterin Vakrin kautta.");
  const Tapaus tapaukset[] = {
      {-1, -1, 0, true, QString()},       {2, -1, IDCANCEL, false, linkki}, {2, -1, IDNO, false, linkki},
      {2, -1, IDYES, true, linkki},       {-1, 2, IDYES, true, vakri},      {4, -1, 0, true, QString()},
  };
  Valitse({2});
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(t.PromptOnSave).arg(t.PromptOnVakriSave).arg(t.Vastaus).toStdString());
    W->PromptOnSave = t.PromptOnSave;
    W->PromptOnVakriSave = t.PromptOnVakriSave;
    Kirjoita(3, QStringLiteral("9Z"));
    if (t.Vastaus) Script.ExpectMessage(QStringLiteral("Haluatko varmasti tallentaa?"), t.Vastaus);
    FServer.ClearRequests();
    W->SaveClick(W->Save);
    if (t.Vastaus) {
      EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Vahvista tallennus"));
      EXPECT_TRUE(Script.LastMessage().Text.startsWith(t.Alku));
    }
    EXPECT_EQ(FServer.RequestsFor("SAVM").size(), t.Tallennettu ? 1u : 0u);
    EXPECT_EQ(W->HenkEdit()->IsChanged(), t.Vastaus == IDCANCEL) << "Cancel keeps the edits, No drops them";
    const bool vastattu = t.Vastaus == IDYES || t.Vastaus == IDNO;
    EXPECT_EQ(W->PromptOnSave, vastattu ? -1 : t.PromptOnSave);
    if (t.Tallennettu) Store().Put(QStringLiteral("tallrek"), 2, {{2, "Berg"}, {3, "1A"}});
    W->HylkaaMuutokset();
    W->ReloadKortti();
    if (W->Save) W->Save->SetEnabled(false);
  }
}

// A new card: saved, it gets the server's number, and its row is listed
// and opened.
TEST_F(RekRuutuTallennusTest, ANewCardIsListedAndOpenedOnceSaved) {
  Valitse({1});
  W->UusiClick(W->Uusi);
  EXPECT_EQ(FOhjain->Index(), -1);
  EXPECT_EQ(W->ValLkm(), 0);
  Kirjoita(2, QStringLiteral("Dahl"));
  Kirjoita(3, QStringLiteral("3C"));
  FServer.ClearRequests();
  W->SaveClick(W->Save);
  ASSERT_EQ(FServer.RequestsFor("SAVM").size(), 1u);
  EXPECT_EQ(Kentta(5, 2), QByteArray("Dahl"));
  EXPECT_EQ(FOhjain->Index(), 5);
  EXPECT_EQ(FOhjain->LukittuKortti(), 5);
  const TNimiLista l = W->NimiLista();
  ASSERT_GE(l.ItemIndex, 0);
  EXPECT_EQ(l.Rivit[l.ItemIndex].Numero, 5);
  EXPECT_EQ(l.Rivit[l.ItemIndex].Teksti, QStringLiteral("Dahl"));
}

// A copy of a card the user may only read is made without the full-copy
// flag; of one the user holds, with it.
TEST_F(RekRuutuTallennusTest, ACopyOfAReadOnlyCardIsNotAFullCopy) {
  Valitse({3});
  FServer.ClearRequests();
  W->CloneKorttiClick(W->CloneKortti);
  EXPECT_EQ(FOhjain->Index(), -1);
  EXPECT_EQ(W->HenkEdit()->GetKorttiData(2), QByteArray("Bodin")) << "the copy has the card's data";
  EXPECT_TRUE(FServer.RequestsFor("RONL").empty()) << "a card the user holds is copied in full";
  W->HylkaaMuutokset();
  W->Save->SetEnabled(false);

  FSave->Lock(QStringLiteral("tallrek"), 4, QStringLiteral("Maija"));
  Valitse({4});
  ASSERT_TRUE(W->ReadOnly());
  FServer.ClearRequests();
  W->CloneKorttiClick(W->CloneKortti);
  EXPECT_EQ(FServer.RequestsFor("RONL").size(), 1u);
  EXPECT_EQ(FOhjain->Index(), -1);
  EXPECT_FALSE(W->ReadOnly());
}

// A card whose links are stored in 4 or 2 bytes, opened, walked through
// and closed unchanged, asks nothing and sends nothing; choosing another
// card in a link is still an edit.
TEST_F(RekRuutuTallennusTest, StoredLinksAreNoEditOfTheirOwn) {
  struct Tapaus {
    const char* Nimi;
    QByteArray Linkki;
    QList<QByteArray> Linkit;
  } const tapaukset[] = {
      {"32-bit", fakeserver::Int32Le(1), {fakeserver::Int32Le(3), fakeserver::Int32Le(4)}},
      {"16-bit", QByteArray("\x01\x00", 2), {QByteArray("\x03\x00", 2), QByteArray("\x04\x00", 2)}},
      {"compact", QByteArray(1, 1), {QByteArray(1, 3), QByteArray(1, 4)}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Store().Put(QStringLiteral("tallrek"), 2,
                {{2, "Berg"}, {3, "1A"}, {4, t.Linkki}, {5, fakeserver::FakeMulti(t.Linkit)}});
    Sulje();
    Avaa(QStringLiteral("tallrek"));
    W = FOhjain->Form();
    Valitse({2});
    ASSERT_EQ(FOhjain->Index(), 2);
    for (int32_t k : {4, 5}) {
      auto* c = dynamic_cast<TQuorLinkBox*>(W->HenkEdit()->FindControl(k));
      ASSERT_TRUE(c) << k;
      for (int r = 0; r < (k == 5 ? 2 : 1); ++r) {
        c->Combo(r)->OnEnter(c->Combo(r));
        c->Combo(r)->OnExit(c->Combo(r));
      }
    }
    EXPECT_FALSE(W->HenkEdit()->IsChanged());
    EXPECT_FALSE(W->Save->Enabled());
    FServer.ClearRequests();
    W->Close();
    Application->ProcessMessages();
    FOhjain = nullptr;
    EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }

  const QByteArray linkit = fakeserver::FakeMulti({fakeserver::Int32Le(3), fakeserver::Int32Le(4)});
  Store().Put(QStringLiteral("tallrek"), 2, {{2, "Berg"}, {3, "1A"}, {4, fakeserver::Int32Le(1)}, {5, linkit}});
  Avaa(QStringLiteral("tallrek"));
  W = FOhjain->Form();
  Valitse({2});
  auto* c = dynamic_cast<TQuorLinkBox*>(W->HenkEdit()->FindControl(4));
  ASSERT_TRUE(c);
  c->ChangeData(QByteArray(1, 3));
  EXPECT_TRUE(W->Save->Enabled());
  W->SaveClick(W->Save);
  EXPECT_EQ(Kentta(2, 4), QByteArray(1, 3));
  EXPECT_EQ(Kentta(2, 5), linkit) << "the rows not edited stay as stored";
}

// Closing with unsaved edits asks: Cancel keeps the window and the edits,
// No closes it without a save.
TEST_F(RekRuutuTallennusTest, ClosingWithEditsAsks) {
  Valitse({2});
  Kirjoita(2, QStringLiteral("Bergman"));
  Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDCANCEL);
  FServer.ClearRequests();
  W->Close();
  Application->ProcessMessages();
  ASSERT_TRUE(FOhjain->Form());
  EXPECT_TRUE(W->Visible());
  EXPECT_TRUE(W->HenkEdit()->IsChanged());
  EXPECT_TRUE(W->Save->Enabled());

  Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDNO);
  W->Close();
  Application->ProcessMessages();
  FOhjain = nullptr;
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
  EXPECT_EQ(Kentta(2, 2), QByteArray("Berg"));
}

}  // namespace
