/*
 * Drives the grid of TKiertoTuntiKaavioCtrl through renaming a position and hiding columns, and
 * checks what reaches the test server. The fixture makes two schemes and shows the two positions
 * of the first; the position in the second is there to prove that a name has to be unique only
 * within its own scheme. Answers to dialogs are queued before the click that opens them, and the
 * requests are read after it.
 */
#include <gtest/gtest.h>

#include "EntityGridTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"

namespace kierto_test {

using infogridtest::EntityGridTest;
using infogridtest::U32;

class KiertoGridTest : public EntityGridTest<TKiertoTuntiKaavioCtrl> {
 protected:
  void SetUp() override {
    EntityGridTest<TKiertoTuntiKaavioCtrl>::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // code below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    kaavio = FKoulu->CreateKiertoTuntiKaavio(QStringLiteral("Kierto A"));
    toinen = FKoulu->CreateKiertoTuntiKaavio(QStringLiteral("Kierto B"));
    a1 = Positio(kaavio, QStringLiteral("1"), 91001);
    a2 = Positio(kaavio, QStringLiteral("2"), 91002);
    Positio(toinen, QStringLiteral("9"), 91003);
    rivit.Add(a1);
    rivit.Add(a2);
    Rakenna(vakrityyppi::KiertoTuntiPositio, &rivit);
    FServer.SetReply("MUUT", "ok");
  }
  // Links both ways: the position knows its scheme and the scheme's list holds the position. The
  // index is given by hand so that a request can be compared byte for byte.
  TKiertoTuntiPositio* Positio(TKiertoTuntiKaavio* K, const QString& Nimi, uint32_t Idx) {
    TKiertoTuntiPositio* p = FKoulu->CreateKiertoTuntiPositio(Nimi);
    p->SetIdx(Idx);
    p->SetKaavio(K);
    K->Positiot()->Add(VakriItem(p));
    return p;
  }
  // The change record the rename should send, built by hand.
  static QByteArray Odotettu(uint32_t Idx, const QByteArray& Nimi) {
    // The name's length goes into one byte, so names must stay under 256 bytes. For " 9 " the
    // record ends with length 3 and the bytes 20 39 20.
    return QByteArray(1, '\x01') + U32(Idx) + QByteArray(1, '\xF8') + QByteArray(1, static_cast<char>(Nimi.size())) +
           Nimi;
  }
  TKiertoTuntiKaavio* kaavio = nullptr;
  TKiertoTuntiKaavio* toinen = nullptr;
  TKiertoTuntiPositio* a1 = nullptr;
  TKiertoTuntiPositio* a2 = nullptr;
  TSafeTList rivit;
};

TEST_F(KiertoGridTest, RenameSendsTheNameExactlyAsTyped) {
  ValitseG({a1});
  g->MenuPopup(nullptr);
  EXPECT_TRUE(g->MuutaNimi()->Enabled());
  Kirjoita(QStringLiteral("Anna kiertotuntikaavion position nimi"), QStringLiteral(" 9 "));
  g->MuutaNimiClick(nullptr);
  const auto muut = Pyynnot("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  EXPECT_EQ(muut[0].toHex(), Odotettu(91001, " 9 ").toHex()) << "another scheme's name is free";
}

TEST_F(KiertoGridTest, SameNameOrATakenNameSendsNothingAndSpacesAreAskedAgain) {
  ValitseG({a1});
  // The same name ends the command.
  Kirjoita(QStringLiteral("Anna kiertotuntikaavion position nimi"), QStringLiteral("1"));
  g->MuutaNimiClick(nullptr);
  EXPECT_TRUE(Pyynnot("MUUT").empty());

  // Spaces, then a name the scheme has (refused with the notice), then cancel.
  Kirjoita(QStringLiteral("Anna kiertotuntikaavion position nimi"), QStringLiteral("   "));
  Kirjoita(QStringLiteral("Anna kiertotuntikaavion position nimi"), QStringLiteral("2"));
  QString viesti;
  Vastaa(QStringLiteral("Virhe tiedoissa"), true, &viesti);
  // The notice leads back to the input dialog, so this click needs a third answer to that dialog;
  // cancel ends it without a request.
  FScript.ExpectModal(QStringLiteral("Anna kiertotuntikaavion position nimi"),
                      [](TCustomForm&) { return static_cast<int>(mrCancel); });
  g->MuutaNimiClick(nullptr);
  EXPECT_EQ(viesti, QStringLiteral("Kiertotuntikaaviolla on jo samanniminen positio olemassa."));
  EXPECT_TRUE(Pyynnot("MUUT").empty());

  ValitseG({a1, a2});
  g->MenuPopup(nullptr);
  EXPECT_FALSE(g->MuutaNimi()->Enabled()) << "one position at a time";
}

TEST_F(KiertoGridTest, HiddenColumnsAndAnEmptyPosition) {
  EXPECT_EQ(g->NimiSarake(), SarakeNro(2000));
  TRyhSarake* vvt = SarakeNro(2001);
  if (vvt) {
    EXPECT_TRUE(vvt->GetInfo(a1).isEmpty()) << "no lessons, no weekly hours";
  }
  // A negative width hides a column. The layout is read when the columns are made, hence the
  // CreateSarakkeet call after it.
  FKoulu->SetKiertoTuntiKaavioSarStr(infogridtest::SarakeTietue(2001, -1, 2) + infogridtest::SarakeTietue(2002, -1, 3));
  g->CreateSarakkeet(QString());
  EXPECT_EQ(Numerot(), std::vector<int>{2000});
}

}  // namespace kierto_test
