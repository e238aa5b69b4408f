/*
 * Checks the column popup menu, its copy in a main menu and the group naming menu by building
 * them, clicking items and reading back captions, tags and counts. The column menu tests need no
 * server. The naming menu test runs on the server fixture, because one of its choices is a user
 * setting while the other must reach the server as a request.
 */
#include "vakri/views/VakriMenuUtils.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ActnList.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace {

// Counts the separators, which are items whose caption is just "-"; each comparison adds 0 or 1.
int Viivoja(const TMenuItem* m) {
  int n = 0;
  for (int i = 0; i < m->Count(); ++i) n += m->Items(i)->Caption() == QStringLiteral("-");
  return n;
}

TEST(VakriMenuUtils, ColumnMenuHasItemsOnlyForItsHandlers) {
  int piilotettu = 0;
  // Only the third handler is given, yet the three separators stay in the menu: 3 + 1 makes the
  // count of 4, with the handler's item last.
  std::unique_ptr<TPopupMenu> vain(LuoSarakeMenu(nullptr, nullptr, [&](TObject*) { ++piilotettu; }, nullptr, nullptr));
  TMenuItem* juuri = vain->Items();
  ASSERT_EQ(juuri->Count(), 4);
  EXPECT_EQ(Viivoja(juuri), 3);
  EXPECT_EQ(juuri->Items(3)->Caption(), QStringLiteral("Piilota"));
  EXPECT_EQ(juuri->Items(3)->Tag(), 104);
  juuri->Items(3)->Click();
  EXPECT_EQ(piilotettu, 1);

  const TNotifyEvent tyhja = [](TObject*) {};
  std::unique_ptr<TPopupMenu> kaikki(LuoSarakeMenu(tyhja, tyhja, tyhja, tyhja, nullptr));
  juuri = kaikki->Items();
  // Four handlers and three separators alternate, so the real items stand at the even positions.
  ASSERT_EQ(juuri->Count(), 7);
  EXPECT_EQ(juuri->Items(0)->Caption(), QStringLiteral("Rajaa sarakkeen sisällön mukaan..."));
  EXPECT_EQ(juuri->Items(0)->Tag(), 101);
  EXPECT_EQ(juuri->Items(2)->Tag(), 102);
  EXPECT_EQ(juuri->Items(4)->Caption(), QStringLiteral("Valitse näkyvät sarakkeet..."));
  EXPECT_EQ(juuri->Items(4)->Tag(), 100);
}

TEST(VakriMenuUtils, MainMenuGetsOneColumnChooserInItsShowMenu) {
  const TNotifyEvent valitse = [](TObject*) {};
  // Without a show menu the call has to create one; with one it has to find and extend it. Both
  // ways leave two top-level items.
  for (bool onNayta : {false, true}) {
    SCOPED_TRACE(onNayta);
    TMainMenu paa;
    auto* tiedosto = new TMenuItem(&paa);
    tiedosto->SetCaption(QStringLiteral("&Tiedosto"));
    paa.Items()->Add(tiedosto);
    if (onNayta) {
      auto* nayta = new TMenuItem(&paa);
      // The search has to compare captions without the marker, or a second show menu would appear.
      nayta->SetCaption(QStringLiteral("N&äytä"));  // a hot-key marker inside
      paa.Items()->Add(nayta);
      auto* kohta = new TMenuItem(&paa);
      kohta->SetCaption(QStringLiteral("Jotain"));
      nayta->Add(kohta);
    }
    {
      // Both popup menus are alive at once and share the main menu, so the second must notice the
      // chooser that is already there.
      std::unique_ptr<TPopupMenu> eka(LuoSarakeMenu(valitse, nullptr, nullptr, nullptr, &paa));
      std::unique_ptr<TPopupMenu> toka(LuoSarakeMenu(valitse, nullptr, nullptr, nullptr, &paa));
      ASSERT_EQ(paa.Items()->Count(), 2);
      TMenuItem* nayta = paa.Items()->Items(1);
      EXPECT_EQ(StripHotkey(nayta->Caption()), QStringLiteral("Näytä"));
      // One chooser (after a separator when the menu had items).
      ASSERT_EQ(nayta->Count(), onNayta ? 3 : 1);
      EXPECT_EQ(nayta->Items(nayta->Count() - 1)->Tag(), 100);
      toka.reset();
      eka.reset();
    }
    // Freeing the popup menus removes what they added.
    EXPECT_EQ(paa.Items()->Count(), onNayta ? 2 : 1);
    if (onNayta) {
      // Only the item that was there before is left, so the separator went together with the
      // chooser.
      EXPECT_EQ(paa.Items()->Items(1)->Count(), 1);
    }
  }
}

using VakriMenuUtilsPalvelinTest = VakriNakymaPalvelinTest;

TEST_F(VakriMenuUtilsPalvelinTest, NamingMenuStepsTheUsersFormatAndSendsTheIdentifierFlag) {
  TMenuItem valikko;
  TAction toiminto;
  int muutoksia = 0;
  TMenuItem* m = LisaaRyhmaNimiMenu(FKoulu, &valikko, &toiminto, [&](TObject*) { ++muutoksia; });
  auto* menu = dynamic_cast<TRyhmaNimiMenu*>(m);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Caption(), QStringLiteral("Ryhmän nimenä..."));
  ASSERT_EQ(menu->RyhmaNimiMenut().size(), 9u);
  EXPECT_EQ(menu->RyhmaNimiMenut()[8]->Caption(), QStringLiteral("Kurssin nimi + koodi"));

  // Format 0 shows the first choice; the action steps 0 -> 2 and nine
  // steps from 9 come back to 9.
  VakriUser()->SetUserRyhmaFormat(0);
  menu->Click();
  EXPECT_TRUE(menu->RyhmaNimiMenut()[0]->Checked());
  toiminto.Execute();
  EXPECT_EQ(VakriUser()->UserRyhmaFormat(), 2);
  VakriUser()->SetUserRyhmaFormat(9);
  // There are nine choices, so nine steps make one full round.
  for (int i = 0; i < 9; ++i) toiminto.Execute();
  EXPECT_EQ(VakriUser()->UserRyhmaFormat(), 9);
  // Formats count from 1 and the list from 0: index 4 sets format 5.
  menu->RyhmaNimiMenut()[4]->Click();
  EXPECT_EQ(VakriUser()->UserRyhmaFormat(), 5);
  // One step, nine steps and one click make 11; setting the format directly on the user does not
  // call the handler.
  EXPECT_EQ(muutoksia, 11);
  EXPECT_TRUE(FServer.RequestsFor("MUUT").empty());  // the user's own choice

  // The identifier flag: field 14 "1", then empty.
  menu->RyhmaTunnusEteenMenu()->Click();
  menu->RyhmaTunnusEteenMenu()->Click();
  const auto pyynnot = FServer.RequestsFor("MUUT");
  ASSERT_EQ(pyynnot.size(), 2u);
  // Writes the lowest byte first: 0x0102 becomes 02 01 00 00.
  const auto le32 = [](uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
  };
  const QByteArray otsake = QByteArray(1, '\x01') + le32(FKoulu->Idx());
  // The literal is split because "\x011" would be read as one hex escape. The bytes are the field
  // number, the length 1 and the character.
  EXPECT_EQ(pyynnot[0].Payload, otsake + QByteArray("\x0e\x01" "1", 3));
  // The explicit size keeps the zero length byte, at which a plain C string would end.
  EXPECT_EQ(pyynnot[1].Payload, otsake + QByteArray("\x0e\x00", 2));
  EXPECT_EQ(pyynnot[0].SchoolId, FDemo.KouluId);
}

}  // namespace
