// The field-rights grid: the letters of each field and user group from the
// groups' register rights and the field's own lists, the click cycle, and
// saving the new lists into the caller's array without a server request.
#include <gtest/gtest.h>

#include "platform/Controls.h"
#include "registry/cardeditor/SelkarGridTestSupport.h"

using namespace selkargridtest;
using namespace customgridctrl;

namespace {

QByteArray Ryhmat(std::initializer_list<int16_t> Numerot) {
  QByteArray r;
  for (int16_t n : Numerot) {
    r.append(static_cast<char>(n & 0xFF));
    r.append(static_cast<char>((n >> 8) & 0xFF));
  }
  return r;
}

class SelkarGridOikeusTest : public TSelkarGridFixture {
 protected:
  void SetUp() override {
    TSelkarGridFixture::SetUp();
    if (HasFatalFailure()) return;
    // 40 reads every student field, 41 writes every one, 3 holds all
    // rights, 42 nothing of its own.
    Store().Put(QStringLiteral("groups"), 40,
                {{1, "Lukijat"}, {1000, FakeDemoRights({{"opphenk", QByteArray("\x28", 1)}})}});
    Store().Put(QStringLiteral("groups"), 41,
                {{1, "Kirjoittajat"}, {1000, FakeDemoRights({{"opphenk", QByteArray("\x29", 1)}})}});
    Store().Put(QStringLiteral("groups"), 42, {{1, "Muut"}});
    Kentat = {{2, QStringLiteral("Sukunimi"), Ryhmat({40, 42}), Ryhmat({})},
              {3, QStringLiteral("Etunimet"), Ryhmat({40}), Ryhmat({40, 41})},
              {8, QStringLiteral("Kotikunta*"), Ryhmat({3}), Ryhmat({3})}};
    Frm->SetKanta(Kanta);
    Frm->SetRyhmat({{40, QStringLiteral("Lukijat")},
                    {41, QStringLiteral("Kirjoittajat")},
                    {3, QStringLiteral("Pääkäyttäjät")},
                    {42, QStringLiteral("Muut")}});
    Frm->SetOikeusKentat(&Kentat);
    Frm->Show();
    Application->ProcessMessages();
    FServer.ClearRequests();
  }

  TSelkarKorttiData* Kentta(int32_t Nro) const { return G()->Rivi(Nro); }
  QString Solu(int32_t Kentta, int32_t Ryhma) const {
    return Sarake(Ryhma)->Text(this->Kentta(Kentta));
  }
  // A click in the middle of a cell's rights box.
  void Klikkaa(int32_t Kentta, int32_t Ryhma) {
    TCustomSarake* s = Sarake(Ryhma);
    G()->UpdateScroll(s);
    Application->ProcessMessages();
    const int rivi = RiviNro(Kentta) - G()->HissiPlus();
    const int x = s->Left() - G()->ScrollPlus() + s->Width() / 2;
    const int y = G()->PiirtoRect().Top + rivi * G()->Rivikorkeus() + G()->Rivikorkeus() / 2;
    SendMouseDown(G(), mbLeft, {}, x, y);
    SendMouseUp(G(), mbLeft, {}, x, y);
    Application->ProcessMessages();
  }
  int Pyyntoja() const {
    int n = 0;
    for (const TFakeRequest& r : FServer.Requests()) n += !r.Command.isEmpty();
    return n;
  }

  TOikeusKentat Kentat;
};

TEST_F(SelkarGridOikeusTest, LettersComeFromTheGroupsRightsAndTheFieldsLists) {
  EXPECT_EQ(G()->GridMode(), grdOikeudet);
  const auto& r = G()->OikeusRyhmat();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].GroupOikeus, QByteArray("R"));
  EXPECT_EQ(r[1].GroupOikeus, QByteArray("W"));
  EXPECT_EQ(r[2].GroupOikeus, QByteArray("F"));
  EXPECT_EQ(r[3].GroupOikeus, QByteArray());
  struct {
    int32_t Kentta;
    const char* Solut[4];
  } odotetut[] = {{2, {"r", "W", "F", "r"}}, {3, {"Rw", "w", "F", ""}}, {8, {"R", "W", "F", ""}}};
  const int32_t ryhmat[] = {40, 41, 3, 42};
  for (const auto& o : odotetut)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Solu(o.Kentta, ryhmat[i]), QString::fromLatin1(o.Solut[i])) << o.Kentta;
  // Rows keep the order of the field array; the name column is frozen.
  EXPECT_EQ(G()->Oliot()->Items(0), Kentta(2));
  EXPECT_EQ(G()->Oliot()->Items(2), Kentta(8));
  EXPECT_EQ(G()->FreezeSarake(), G()->Sarake(0));
  EXPECT_EQ(G()->Sarake(0)->Text(Kentta(8)), QStringLiteral("Kotikunta*"));
}

TEST_F(SelkarGridOikeusTest, AClickCyclesTheLettersAndFullRightsNeverChange) {
  for (const char* seuraava : {"r", "rw", ""}) {
    Klikkaa(8, 42);
    EXPECT_EQ(Solu(8, 42), QString::fromLatin1(seuraava));
  }
  Klikkaa(8, 3);
  EXPECT_EQ(Solu(8, 3), QStringLiteral("F"));
  Klikkaa(8, 40);
  EXPECT_EQ(Solu(8, 40), QStringLiteral("Rw"));
  EXPECT_EQ(Sarake(40)->BrushColor(Kentta(8)), clYellow);
  EXPECT_TRUE(Frm->SaveBtn->Enabled());
  EXPECT_EQ(Pyyntoja(), 0);
}

TEST_F(SelkarGridOikeusTest, OneChangedFieldSavesWithoutAQuestionIntoTheCallersArray) {
  // Field 2: group 40 holds right 40 and is in the read list: r stays.
  Klikkaa(2, 42);
  ASSERT_EQ(Solu(2, 42), QStringLiteral("rw"));
  Frm->SaveBtnClick(Frm->SaveBtn);
  EXPECT_EQ(Kentat[0].ReadOikeudet, Ryhmat({40, 42}));
  EXPECT_EQ(Kentat[0].WriteOikeudet, Ryhmat({42}));
  EXPECT_FALSE(G()->IsMuuttunut()) << "the row is initialised again";
  EXPECT_TRUE(Frm->IsMuuttunut());
  EXPECT_EQ(Solu(2, 42), QStringLiteral("rw"));
  EXPECT_EQ(Pyyntoja(), 0) << "nothing goes to the server";
}

TEST_F(SelkarGridOikeusTest, TwoChangedFieldsAskAndUpperCaseGroupsDropFromTheLists) {
  Klikkaa(3, 42);  // field 3: 40 shows Rw
  Klikkaa(8, 42);  // field 8: 3 shows F
  Script.ExpectMessage(QStringLiteral("Tämä tallennus tulee muuttamaan 2 kenttää."), IDCANCEL);
  Frm->SaveBtnClick(Frm->SaveBtn);
  EXPECT_EQ(Kentat[1].ReadOikeudet, Ryhmat({40}));
  EXPECT_TRUE(G()->IsMuuttunut());

  Script.ExpectMessage(QStringLiteral("Tämä tallennus tulee muuttamaan 2 kenttää."), IDYES);
  Frm->SaveBtnClick(Frm->SaveBtn);
  // Rw leaves the read list and keeps the write list; the writing group's
  // own w stays.
  EXPECT_EQ(Kentat[1].ReadOikeudet, Ryhmat({42}));
  EXPECT_EQ(Kentat[1].WriteOikeudet, Ryhmat({40, 41}));
  // F is dropped from both lists.
  EXPECT_EQ(Kentat[2].ReadOikeudet, Ryhmat({42}));
  EXPECT_EQ(Kentat[2].WriteOikeudet, QByteArray());
  EXPECT_EQ(Solu(8, 3), QStringLiteral("F"));
  EXPECT_EQ(Solu(3, 40), QStringLiteral("Rw"));
  EXPECT_EQ(Pyyntoja(), 0);

  // No reverts instead.
  Klikkaa(2, 41);
  Klikkaa(3, 41);
  Script.ExpectMessage(QStringLiteral("2 kenttää"), IDNO);
  Frm->SaveBtnClick(Frm->SaveBtn);
  EXPECT_FALSE(G()->IsMuuttunut());
  EXPECT_EQ(Solu(2, 41), QStringLiteral("W"));
}

TEST_F(SelkarGridOikeusTest, TheLegendShowsAndClosingStoresTheFilterPanelHidden) {
  EXPECT_TRUE(Frm->OhjePnl->Visible());
  ASSERT_TRUE(Frm->TooltipCtrl());
  EXPECT_TRUE(Frm->TooltipCtrl()->Text().startsWith(QStringLiteral("F = Täydet oikeudet, R = ")));
  EXPECT_FALSE(Frm->NaytaMnu->Visible());
  Script.ExpectMessage(QStringLiteral("Tämän sarakkeen mukaan ei voi rajata tietoja."), IDOK);
  Frm->RajaaSarake(G());
  bool sulje = true;
  Frm->FormCloseQuery(Frm, sulje);
  EXPECT_TRUE(sulje);
  EXPECT_EQ(FTalk->Oikeudet()->AsetusText(TSelkarGridFrm::RajausAsetus, true), QStringLiteral("0"));
}

}  // namespace
