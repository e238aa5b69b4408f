/*
 * Checks the colour functions that the colour window builds on, first by themselves and then
 * against a fake server. VakriVarit() hands out one shared set of view colours; LataaVarit fills
 * it from the defaults and, unless told to use the defaults alone, from the block stored in a
 * school. MuutaVarit changes view colours and sends the block in an ASE3 request, while the
 * colours of resources and types go out in COLO requests. Since the set is shared, the local
 * fixture resets it before and after each test.
 */
#include "vakri/views/VakriVarit.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "support/FakeVakriVarit.h"
#include "vakri/views/VakriNakymaPalvelin.h"
#include "vakri/model/VakriBase.h"

namespace {

// Joins the packed texts with nothing between them. An entry carries no name: its place in the
// list decides which colour it sets, so a test has to fill in the earlier entries to reach a later
// one.
QByteArray Blokki(const QStringList& Tekstit) {
  QByteArray b;
  for (const QString& t : Tekstit) b += PackText16(t);
  return b;
}

struct VakriVaritTest : ::testing::Test {
  VakriVaritTest() { LataaVarit(nullptr, true); }
  ~VakriVaritTest() override { LataaVarit(nullptr, true); }
};

TEST_F(VakriVaritTest, ColourComputations) {
  // The 32-bit factor: 10 at 90 % gives 8, $F4 at 87 % gives $D4.
  EXPECT_EQ(SkaalaaVari(0x0A0A0A, 90), TColor(0x080808));
  EXPECT_EQ(SkaalaaVari(0xF4F4F4, 87), TColor(0xD4D4D4));
  EXPECT_EQ(SkaalaaVari(0x123456, 100), TColor(0x123456));
  // This default equals $F4F4F4 scaled to 87 %, the result checked two lines above.
  EXPECT_EQ(VakriVarit().clOpintojaksoTarjotinKetjuTausta, TColor(0xD4D4D4));
  // The text colour is kept when it can be read on the background; dark on dark gives white
  // instead.
  struct TTapaus {
    TColor Tausta, Teksti, Odotettu;
  };
  const TTapaus tapaukset[] = {
      {0x000080, 0x000000, clWhite},   // both dark
      {0xFFFFFF, 0x000000, 0x000000},  // light background
      {0x000080, 0x00FFFF, 0x00FFFF},  // light text
      {clBtnShadow, clBlack, clBlack}, // a system colour is converted first
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Tausta);
    EXPECT_EQ(TekstiVariTaustalle(t.Tausta, t.Teksti), t.Odotettu);
  }
  // Both calls pass the same second argument, so the colour alone makes the difference.
  EXPECT_TRUE(OnkoTummaVari(0x000080, 100));
  EXPECT_FALSE(OnkoTummaVari(0x00FF00, 100));
}

TEST_F(VakriVaritTest, DefaultsFollowTheTable) {
  EXPECT_EQ(VakriVarit().clRyhEiKohdeText, TColor(0x008000));
  EXPECT_EQ(VakriVarit().clRyhTuplaValinta, TColor(0x0000FF));
  EXPECT_EQ(VakriVarit().clArvKirjaUpdated, TColor(0xEBB17E));
  EXPECT_EQ(VakriVarit().clEiSallittuText, clOrvexRed);
  EXPECT_EQ(VakriVarit().clVersioLuonnosText, clOrvexGreen);
  EXPECT_EQ(VakriVarit().clRyhKorostusTausta, TColor(0x8000000F));
  TVakriVariLista lista;
  LuoVariLista(nullptr, lista);
  // Without item 7 the position and the item number part from there on: positions 0 to 6 hold the
  // item of the same number, later ones the next higher, so lista[7] is item 8 and lista[16] is
  // item 17. The check is fatal because the lines below index the list.
  ASSERT_EQ(lista.size(), 42u);  // items 0..42 without 7
  EXPECT_EQ(lista[7]->FIdx, 8);
  EXPECT_EQ(lista[7]->Caption(), QStringLiteral("Aktiivinen rivi"));
  EXPECT_EQ(lista[7]->FIkkuna, QStringLiteral("Kaikki näkymät"));
  EXPECT_EQ(lista[13]->FTyyppi, QStringLiteral("Tausta"));
  EXPECT_EQ(lista[14]->FTyyppi, QStringLiteral("Teksti"));
  EXPECT_EQ(lista[14]->FNimi, QStringLiteral("clSijoitusText"));
}

TEST_F(VakriVaritTest, NamesResolveToVariablesBrandsAndColourTexts) {
  // Set to a value that is not the default, to show that the name leads to the current value and
  // not to the table.
  VakriVarit().clSijoitusTausta = 0x010203;
  // clRed is the fallback throughout this test, so getting red back means that the name was not
  // resolved.
  EXPECT_EQ(VariNimesta(QStringLiteral("clSijoitusTausta"), clRed), TColor(0x010203));
  EXPECT_EQ(VariNimesta(QStringLiteral("clOrvexOrange"), clRed), TColor(0x008DF2));
  EXPECT_EQ(VariNimesta(QStringLiteral("clsijoitustausta"), clRed), clRed);  // case matters
  EXPECT_EQ(VariNimesta(QStringLiteral("clSijApuViiva"), clRed), clRed);     // not resolvable
  EXPECT_EQ(VariNimesta(QStringLiteral("clBlue"), clRed), clBlue);
  EXPECT_EQ(VariNimesta(QStringLiteral("ei väri"), clRed), clRed);
}

TEST_F(VakriVaritTest, SchoolBlockOverridesStoredColoursOnly) {
  struct TTapaus {
    const char* Nimi;
    QByteArray Blokki;
    // Entries 1, 2, 3, 7 and 11 of the block, in that order. In the case with a broken entry the
    // third text is clLime, the seventh clAqua and the eleventh clNavy, which are the values
    // expected in these columns; entry 2 cannot be read and keeps its default.
    TColor ValittuTausta, KorostusTausta, Parillinen, Lukittu, ToisenKoulun;
  };
  // In the cut entry the two length bytes announce $20, that is 32 bytes, but just the four of
  // "clLi" follow. The entry is dropped, and the colours from the second one on keep their
  // defaults.
  const TTapaus tapaukset[] = {
      {"empty", QByteArray(), 0xFBEBDD, TColor(0x8000000F), 0xFFFFFF, 0xC0C0C0, 0x808080},
      {"four entries",
       Blokki({QStringLiteral("clRed"), QStringLiteral("$00112233"), QStringLiteral("clLime"), QStringLiteral("255")}),
       clRed, 0x112233, clLime, 0xC0C0C0, 0x808080},
      // A broken entry keeps its default; the rest is read.
      {"broken entry",
       Blokki({QStringLiteral("clRed"), QStringLiteral("ei väri"), QStringLiteral("clLime"), QStringLiteral("1"),
               QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("clAqua"), QStringLiteral("4"),
               QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("clNavy")}),
       clRed, TColor(0x8000000F), clLime, clAqua, clNavy},
      // A length past the block's end reads nothing beyond it.
      {"cut entry", Blokki({QStringLiteral("clRed")}) + QByteArray("\x20\x00clLi", 6), clRed, TColor(0x8000000F), 0xFFFFFF,
       0xC0C0C0, 0x808080},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriKoulu koulu;
    koulu.SetVakriVaritStr(t.Blokki);
    VakriVarit().clSijoitusMahdollinen = clBlack;  // not stored: back to its default
    // With false the block is laid over the defaults, which also brings back a colour the block
    // does not hold.
    LataaVarit(&koulu, false);
    EXPECT_EQ(VakriVarit().clRyhValittuTausta, t.ValittuTausta);
    EXPECT_EQ(VakriVarit().clRyhKorostusTausta, t.KorostusTausta);
    EXPECT_EQ(VakriVarit().clSijoitusTyhjaTaustaParil, t.Parillinen);
    EXPECT_EQ(VakriVarit().clRyhLukittu, t.Lukittu);
    EXPECT_EQ(VakriVarit().clRyhToisenKoulunText, t.ToisenKoulun);
    EXPECT_EQ(VakriVarit().clSijoitusMahdollinen, clLime);
    // With true the school's block is passed over although the school is given, so the first
    // colour is the default again.
    LataaVarit(&koulu, true);
    EXPECT_EQ(VakriVarit().clRyhValittuTausta, TColor(0xFBEBDD));
  }
}

TEST_F(VakriVaritTest, BlockIsWrittenInBlockOrder) {
  VakriVarit().clRyhValittuTausta = clRed;
  VakriVarit().clRyhToisenKoulunText = 0x123456;
  // Eleven entries in fixed order. A value that has a colour name is written as the name, such as
  // 0xC0C0C0 as clSilver; others become $ and eight hex digits, so 0x123456 in the last place
  // reads $00123456.
  QByteArray odotettu = Blokki({QStringLiteral("clRed"), QStringLiteral("$8000000F"), QStringLiteral("clWhite"),
                                QStringLiteral("clWhite"), QStringLiteral("clMoneyGreen"), QStringLiteral("$00EFEFEF"),
                                QStringLiteral("clSilver"), QStringLiteral("cl3DDkShadow"), QStringLiteral("$008080FF"),
                                QStringLiteral("$0000F0F0"), QStringLiteral("$00123456")});
  EXPECT_EQ(VakriVaritBlokki(), odotettu);
  TVakriKoulu koulu;
  koulu.SetVakriVaritStr(odotettu);
  // Reads the written block back: the last entry arrives only if all the lengths before it are
  // right.
  LataaVarit(&koulu, false);
  EXPECT_EQ(VakriVarit().clRyhToisenKoulunText, TColor(0x123456));
  EXPECT_EQ(VakriVarit().clInfoSarakeText, TColor(0xFF000015));
}

// --- Requests at the fake timetabling server --------------------------------

using VakriVaritPalvelinTest = VakriNakymaPalvelinTest;

// Takes an ASE3 payload apart: two bytes of mode, two bytes of block length, then the block, with
// the low byte first in both numbers. The bytes 08 00 give mode 8. The payload must hold at least
// these four bytes.
QByteArray Ase3Blokki(const TFakeVakriRequest& r, int16_t& Moodi) {
  Moodi = static_cast<int16_t>(static_cast<uint8_t>(r.Payload[0]) | (static_cast<uint8_t>(r.Payload[1]) << 8));
  // Going through uint8_t keeps a byte of $80 or more from being sign-extended: E6 00 has to give
  // 230, not a negative number.
  const int pituus = static_cast<uint8_t>(r.Payload[2]) | (static_cast<uint8_t>(r.Payload[3]) << 8);
  return r.Payload.mid(4, pituus);
}

TEST_F(VakriVaritPalvelinTest, ItemChangeSendsTheSchoolBlockAndActivationReadsItBack) {
  TVakriVariLista lista;
  LuoVariLista(FKoulu, lista);
  // Position 16 holds item 17, because item 7 is left out of the list; the check below guards
  // against a shift.
  TVakriVari* parillinen = lista[16].get();  // item 17
  ASSERT_EQ(parillinen->FIdx, 17);
  // The colour it has: nothing changes, nothing is sent.
  EXPECT_FALSE(MuutaVarit(FKoulu, std::vector<TVakriVari*>{parillinen}, clWhite));
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());

  // Not in the block: the views change, the block sent holds the eleven.
  TVakriVari* mahdollinen = lista[18].get();
  ASSERT_EQ(mahdollinen->FIdx, 19);
  EXPECT_TRUE(MuutaVarit(FKoulu, std::vector<TVakriVari*>{mahdollinen}, clNavy));
  EXPECT_EQ(VakriVarit().clSijoitusMahdollinen, clNavy);
  EXPECT_TRUE(MuutaVarit(FKoulu, std::vector<TVakriVari*>{parillinen}, TColor(0x00ABCDEF)));
  // Both changes sent a block, also the one whose colour is not in it. The second request is the
  // one that carries the new colour of item 17.
  const auto pyynnot = FServer.RequestsFor("ASE3");
  ASSERT_EQ(pyynnot.size(), 2u);
  int16_t moodi = 0;
  // The block sent is the one the current colours give, so it is compared before they are reset
  // below.
  EXPECT_EQ(Ase3Blokki(pyynnot[1], moodi), VakriVaritBlokki());
  EXPECT_EQ(moodi, 8);
  EXPECT_EQ(pyynnot[1].SchoolId, FDemo.KouluId);
  EXPECT_TRUE(Ase3Blokki(pyynnot[1], moodi).contains("$00ABCDEF"));

  // The server's change comes back; a new activation reads the block.
  FTimer->UpdateNow();
  // Reset first, so that the colour found after the next load can only come from the school's
  // block and not from the earlier change.
  LataaVarit(nullptr, true);
  EXPECT_EQ(VakriVarit().clSijoitusTyhjaTaustaParil, clWhite);
  LataaVarit(FKoulu, false);
  EXPECT_EQ(VakriVarit().clSijoitusTyhjaTaustaParil, TColor(0x00ABCDEF));
  // This colour is not in the block, so the navy set above is lost at the load and the default
  // returns.
  EXPECT_EQ(VakriVarit().clSijoitusMahdollinen, TColor(0x00FF00));
}

TEST_F(VakriVaritPalvelinTest, WithoutTheChangeRightNothingIsSent) {
  FSaaMuuttaa = false;
  TVakriVariLista lista;
  LuoVariLista(FKoulu, lista);
  // The change counts as made and shows in the views, but without the right it stays local.
  EXPECT_TRUE(lista[16]->MuutaVari(clNavy));
  EXPECT_EQ(VakriVarit().clSijoitusTyhjaTaustaParil, clNavy);
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());
}

TEST_F(VakriVaritPalvelinTest, TypeAndResourceColoursCarryTheCurrentViewDefault) {
  AsennaFakeVakriVarit(FServer);
  TVakriTyypitys* tyyppi = nullptr;
  TResurssi* ope = nullptr;
  // Looks for a teacher among the other resources of the placements; both loops stop at the first
  // one found.
  for (int i = 0; i < FKoulu->Palkit()->Count() && !ope; ++i) {
    auto* p = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i);
    for (int j = 0; j < p->MuutResurssit()->Count() && !ope; ++j)
      if (auto* r = dynamic_cast<TResurssi*>(VakriOlio(p->MuutResurssit()->Items(j)));
          r && r->Tyyppi() == vakrityyppi::Opettaja)
        ope = r;
  }
  ASSERT_NE(ope, nullptr);
  // There may be no type, or one with index 0, which is not sent. The test then goes on with the
  // teacher alone, without a question and with one request.
  tyyppi = FKoulu->FindSijoitustyyppi(QString(), nullptr);
  // Neither value is a default, so finding them in the requests shows that the no-colour value is
  // read when sending. The teacher's request carries clSijoitusTausta, 0x0D0E0F, and the type's
  // carries clSijoitusTaustaVarattu, 0x0A0B0C.
  VakriVarit().clSijoitusTaustaVarattu = 0x0A0B0C;
  VakriVarit().clSijoitusTausta = 0x0D0E0F;
  std::vector<TVakriBaseClass*> oliot{ope};
  if (tyyppi && tyyppi->Idx() != 0) oliot.push_back(tyyppi);
  if (oliot.size() > 1) FScript.ExpectMessage(QStringLiteral("Värin muutos?"), IDYES);
  EXPECT_TRUE(MuutaVarit(FKoulu, oliot, TColor(0x112233)));
  const auto pyynnot = FServer.RequestsFor("COLO");
  ASSERT_EQ(pyynnot.size(), oliot.size());
  const TFakeVakriVariPyynto p = FakeVakriLueVariPyynto(pyynnot[0].Payload);
  EXPECT_EQ(p.OlioIdx, ope->Idx());
  EXPECT_EQ(p.Vari1, 0);
  EXPECT_EQ(p.Vari2, 0x112233);
  EXPECT_EQ(p.EiVaria, 0x0D0E0F);
  if (oliot.size() > 1) {
    EXPECT_EQ(FakeVakriLueVariPyynto(pyynnot[1].Payload).EiVaria, 0x0A0B0C);
  }

  // The pushed colour arrives; asking for the same colour again sends nothing.
  FTimer->UpdateNow();
  FServer.ClearRequests();
  EXPECT_FALSE(MuutaVarit(FKoulu, std::vector<TVakriBaseClass*>{ope}, TColor(0x112233)));
  EXPECT_TRUE(FServer.RequestsFor("COLO").empty());
}

TEST_F(VakriVaritPalvelinTest, RefusedColourRequestShowsTheServersText) {
  // The reply text stands in for the server's refusal and must reach the user word for word.
  FServer.SetReply("COLO", "Kortti on lukittu");
  TResurssi* ope = nullptr;
  for (int i = 0; i < FKoulu->Resurssit()->Count() && !ope; ++i)
    if (auto* r = VakriOlioAs<TResurssi>(FKoulu->Resurssit(), i); r->Tyyppi() == vakrityyppi::Opettaja) ope = r;
  ASSERT_NE(ope, nullptr);
  // One object brings no question, so the server's text is the single message expected.
  FScript.ExpectMessage(QStringLiteral("Kortti on lukittu"), IDOK);
  MuutaVarit(FKoulu, std::vector<TVakriBaseClass*>{ope}, TColor(0x445566));
  // The request did go out and was not repeated after the refusal.
  EXPECT_EQ(FServer.RequestsFor("COLO").size(), 1u);
}

}  // namespace
