#include "registry/rights/OikeusPohja.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Utils/Collation.h"

#include "platform/Buttons.h"
#include "platform/CheckLst.h"
#include "platform/StdCtrls.h"
#include "record/oikeudet.h"
#include "registry/register/PasswdRekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/register/rekform.h"
#include "session/CliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryHallinto.h"
#include "support/FakeSearchLines.h"
#include "support/KayttajanSyote.h"

namespace {

using henkedittest::TRekRuutuFixture;

// The page the main screen makes, for the group window of the test.
class TOikeusPalvelut final : public TRekRuutuPalvelut {
 public:
  TPasswdPohja* LuoPasswdPohja(TCustomRekRuutu* Ikkuna) override { return new TOikeusPohja(Ikkuna); }
};

class OikeusPohjaTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryHallinto(FServer); }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    fakesearch::Install(FServer, Store());
    // The test user's own group may edit groups (right 108) and holds
    // nothing in the student register yet.
    KayttajaOikeuksin("groups", QByteArray("\x01\x02\x05\x0f\x6c", 5));
    Store().Put(QStringLiteral("groups"), 7,
                {{1, "testi"},
                 {1000, FakeDemoRights({{"groups", QByteArray("\x01\x02\x05\x0f\x6c", 5)}, {"opphenk", "\x10"}})}});
    FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("groups")));
  }
  TGroupRekRuutu* Ryhmat() {
    auto* g = Avaa<TGroupRekRuutu>(QStringLiteral("groups"));
    W = g->Form();
    W->PromptOnSave = -1;
    W->PromptOnVakriSave = -1;
    W->HaeRivi(QString(), 0);
    return g;
  }
  void Valitse(int32_t Kortti) {
    TNumListBox* l = W->IsantaNimiLista();
    l->ClearSelection();
    l->SetSelected(l->FindIndex(Kortti), true);
    l->SetItemIndex(l->FindIndex(Kortti));
    l->OnClick(l);
  }

  TOikeusPalvelut FPalvelut;
  TRekRuutuPalvelutScope FScope{FPalvelut};
  TCustomRekRuutu* W = nullptr;
};

TEST_F(OikeusPohjaTest, ARightTickedIsSavedOnTheGroupCardAndReadBackByTheSession) {
  TClientOikeudet* oikeudet = FTalk->Oikeudet();
  ASSERT_TRUE(oikeudet);
  EXPECT_FALSE(oikeudet->KannanOikeusSallittu(QStringLiteral("opphenk"), 13));
  auto* g = Ryhmat();
  auto* sivu = dynamic_cast<TOikeusPohja*>(g->FPasswdPohja);
  ASSERT_TRUE(sivu);
  Valitse(7);
  ASSERT_EQ(sivu->Index(), 7);
  EXPECT_TRUE(sivu->Enabled());
  EXPECT_FALSE(sivu->IsChanged());

  sivu->ValitseKanta(QStringLiteral("opphenk"));
  ASSERT_GT(sivu->Lista->Count(), 20);
  // The group's own right in the register shows ticked.
  QStringList paalla;
  for (int i = 0; i < sivu->Lista->Count(); ++i)
    if (sivu->Lista->Checked(i)) paalla << sivu->Lista->Items()->Strings(i).section(QLatin1Char(' '), 0, 0);
  EXPECT_EQ(paalla, QStringList{"16"});

  EXPECT_EQ(sivu->Lista->Items()->Strings(12),
            QStringLiteral("13  Käyttäjäoikeuksien määrittäminen: tulosteet, haut, luettelojärjestys"));
  sivu->AsetaOikeus(13, true);
  EXPECT_TRUE(sivu->IsChanged());

  FServer.ClearRequests();
  W->SaveClick(W->Save);
  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 1u);
  // One change, of field 1000 of card 7, holding the new rights bytes.
  fakeserver::TFakeReader r{fakeserver::ParseParams(saves[0].Payload).RawAt(0)};
  std::vector<std::pair<int32_t, int32_t>> muutokset;
  QByteArray uusi;
  while (!r.AtEnd() && r.Ok) {
    const QByteArray nimi = r.Len32();
    const int32_t kortti = r.Int();
    const int32_t kentta = r.Int();
    if (nimi.isEmpty() && (kortti == 1 || kortti == 2)) continue;
    const QByteArray tieto = r.Len32();
    r.Len32();
    if (nimi.isEmpty()) continue;
    muutokset.emplace_back(kortti, std::abs(kentta));
    if (std::abs(kentta) == 1000) uusi = tieto;
  }
  EXPECT_EQ(muutokset, (std::vector<std::pair<int32_t, int32_t>>{{7, 1000}}));
  EXPECT_EQ(uusi, FakeDemoRights({{"groups", QByteArray("\x01\x02\x05\x0f\x6c", 5)}, {"opphenk", "\x10\x0d"}}));
  EXPECT_FALSE(sivu->IsChanged());

  oikeudet->ReadOikeudet();
  EXPECT_TRUE(oikeudet->KannanOikeusSallittu(QStringLiteral("opphenk"), 13));
  EXPECT_TRUE(oikeudet->KannanOikeusSallittu(QStringLiteral("opphenk"), 16));
  EXPECT_FALSE(oikeudet->KannanOikeusSallittu(QStringLiteral("opphenk"), 21));
}

TEST_F(OikeusPohjaTest, AGroupsRightsDoNotFollowToANewCard) {
  auto* g = Ryhmat();
  auto* sivu = dynamic_cast<TOikeusPohja*>(g->FPasswdPohja);
  ASSERT_TRUE(sivu);
  Valitse(7);
  sivu->ValitseKanta(QStringLiteral("opphenk"));
  sivu->AsetaOikeus(13, true);
  TOikeudet o;
  o.Setoikeudet(sivu->Oikeudet());
  o.SetKantaNimi(QStringLiteral("opphenk"));
  EXPECT_TRUE(o.Sallittu(13));
  sivu->SetIndex(-1);
  EXPECT_TRUE(sivu->Oikeudet().isEmpty());
  EXPECT_FALSE(sivu->IsChanged());
  for (int i = 0; i < sivu->Lista->Count(); ++i) EXPECT_FALSE(sivu->Lista->Checked(i)) << i;
}

// Every right 1 to 255 of the section chosen is listed, captioned where a
// caption is known, else by its number; the timetabling section by the
// directory service's keywords. Ticked with the mouse, rights are added to
// the group in the order given.
TEST_F(OikeusPohjaTest, EveryRightOfTheSectionIsListedAndTickedWithTheMouse) {
  auto* g = Ryhmat();
  auto* sivu = dynamic_cast<TOikeusPohja*>(g->FPasswdPohja);
  ASSERT_TRUE(sivu);
  Valitse(7);
  // The student register chosen from the list by its name.
  ASSERT_TRUE(syote::ValitseLuettelosta(sivu->Kannat, QStringLiteral("Opiskelijat")));
  ASSERT_EQ(sivu->Lista->Count(), 255);
  const std::pair<int, const char*> rivit[] = {{1, "1  Oikeus 1"},
                                               {15, "15  Pääsy hakuruutuun"},
                                               {41, "41  Kaikkien kenttien muuttamisoikeus"},
                                               {44, "44  Oikeus 44"},
                                               {45, "45  Oikeus 45"},
                                               {47, "47  Oikeus 47"},
                                               {255, "255  Oikeus 255"}};
  for (const auto& [n, teksti] : rivit) EXPECT_EQ(sivu->Lista->Items()->Strings(n - 1), QString::fromUtf8(teksti));
  syote::KlikkaaRuutua(sivu->Lista, 43);
  syote::KlikkaaRuutua(sivu->Lista, 40);
  EXPECT_TRUE(sivu->Lista->Checked(43));
  EXPECT_TRUE(sivu->Lista->Checked(40));
  EXPECT_TRUE(sivu->IsChanged());
  EXPECT_EQ(sivu->Oikeudet(),
            FakeDemoRights({{"groups", QByteArray("\x01\x02\x05\x0f\x6c", 5)}, {"opphenk", "\x10\x2c\x29"}}));
  syote::KlikkaaRuutua(sivu->Lista, 43);
  EXPECT_EQ(sivu->Oikeudet(),
            FakeDemoRights({{"groups", QByteArray("\x01\x02\x05\x0f\x6c", 5)}, {"opphenk", "\x10\x29"}}));

  // The general and the timetabling section, chosen from the list.
  ASSERT_TRUE(syote::ValitseLuettelosta(sivu->Kannat, QStringLiteral("Vakri-oikeudet")));
  ASSERT_EQ(sivu->Lista->Count(), 255);
  EXPECT_EQ(sivu->Lista->Items()->Strings(1), QStringLiteral("2  read"));
  EXPECT_EQ(sivu->Lista->Items()->Strings(23), QStringLiteral("24  Oikeus 24"));
  EXPECT_EQ(sivu->Lista->Items()->Strings(240), QStringLiteral("241  read_data"));
  syote::KlikkaaRuutua(sivu->Lista, 1);
  ASSERT_TRUE(syote::ValitseLuettelosta(sivu->Kannat, QStringLiteral("Yleiset oikeudet")));
  EXPECT_EQ(sivu->Lista->Items()->Strings(0), QStringLiteral("1  Täydet oikeudet"));
  TOikeudet o;
  o.Setoikeudet(sivu->Oikeudet());
  EXPECT_TRUE(o.VakriSallittu(2));
  EXPECT_FALSE(o.VakriSallittu(3));
}

// The general section's rights named by what they open, the others by
// their number.
TEST_F(OikeusPohjaTest, TheGeneralRightsAreNamedByWhatTheyOpen) {
  auto* g = Ryhmat();
  auto* sivu = dynamic_cast<TOikeusPohja*>(g->FPasswdPohja);
  ASSERT_TRUE(sivu);
  Valitse(7);
  ASSERT_TRUE(syote::ValitseLuettelosta(sivu->Kannat, QStringLiteral("Opiskelijat")));
  ASSERT_TRUE(syote::ValitseLuettelosta(sivu->Kannat, QStringLiteral("Yleiset oikeudet")));
  ASSERT_EQ(sivu->Lista->Count(), 255);
  const char* const rivit[] = {"1  Täydet oikeudet",
                               "2  Käyttäjäluettelo",
                               "3  Vaihda salasanaa",
                               "4  Avaa tukiyhteys",
                               "5  Oikeus 5",
                               "6  Lähetä viesti kaikille käyttäjille",
                               "7  Sähköpostin lähettäjän muuttaminen",
                               "8  Ylläpito ja käyttäjien katkaiseminen",
                               "9  Oikeus 9",
                               "33  Oikeus 33"};
  for (const char* rivi : rivit) {
    const QString odotettu = QString::fromUtf8(rivi);
    const int n = odotettu.section(QLatin1Char(' '), 0, 0).toInt();
    EXPECT_EQ(sivu->Lista->Items()->Strings(n - 1), odotettu);
  }
}

// The sections are offered by the names a person knows them by: the
// general and the timetabling rights first, then the registers by their
// names in the user's language in alphabetical order, and the hidden ones
// (whose rights are asked too) last under the register's own name.
TEST_F(OikeusPohjaTest, TheSectionsAreListedByTheirNames) {
  auto* g = Ryhmat();
  auto* sivu = dynamic_cast<TOikeusPohja*>(g->FPasswdPohja);
  ASSERT_TRUE(sivu);
  const QStringList nimet = sivu->Kannat->Items()->Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_GE(nimet.size(), 4);
  EXPECT_EQ(nimet.mid(0, 2), (QStringList{QStringLiteral("Yleiset oikeudet"), QStringLiteral("Vakri-oikeudet")}));
  QStringList nimetyt, piilotetut;
  for (const QString& n : nimet.mid(2)) (n.startsWith(QLatin1String("hide (")) ? piilotetut : nimetyt) << n;
  EXPECT_EQ(nimet.mid(2), nimetyt + piilotetut) << "the hidden ones last";
  QStringList jarjestetty = nimetyt;
  std::stable_sort(jarjestetty.begin(), jarjestetty.end(),
                   [](const QString& a, const QString& b) { return CompareSortKeyFi(a, b) < 0; });
  EXPECT_EQ(nimetyt, jarjestetty);
  for (const char* nimi : {"Opiskelijat", "Käyttäjäryhmät", "hide (arvsyota)"})
    EXPECT_TRUE(nimet.contains(QString::fromUtf8(nimi))) << nimi;
  for (const char* sisainen : {"opphenk", "OppHenk", "groups", "muutoikeudet", "vakrioikeudet", "arvsyota"})
    EXPECT_FALSE(nimet.contains(QString::fromLatin1(sisainen))) << sisainen;
}

// A group with all rights of the general section shows none ticked in a
// register: its flag is no right of the register, and a box ticked there
// adds that right alone.
TEST_F(OikeusPohjaTest, AllRightsOfTheGeneralSectionTickNothingInARegister) {
  Store().Put(QStringLiteral("groups"), 8,
              {{1, "kaikki"}, {1000, FakeDemoRights({{"muutoikeudet", QByteArray("\x01", 1)}})}});
  auto* g = Ryhmat();
  auto* sivu = dynamic_cast<TOikeusPohja*>(g->FPasswdPohja);
  ASSERT_TRUE(sivu);
  Valitse(8);
  sivu->ValitseKanta(QStringLiteral("opphenk"));
  for (int i = 0; i < sivu->Lista->Count(); ++i) ASSERT_FALSE(sivu->Lista->Checked(i)) << i;
  syote::KlikkaaRuutua(sivu->Lista, 12);
  EXPECT_EQ(sivu->Oikeudet(), FakeDemoRights({{"muutoikeudet", QByteArray("\x01", 1)}, {"opphenk", "\x0d"}}));
}

}  // namespace
