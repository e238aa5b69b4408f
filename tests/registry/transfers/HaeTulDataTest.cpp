// The card-data fetch against the fake registry server: the request as the
// server records it, and the answers split at the card separators.
#include "registry/transfers/HaeTulData.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "session/CliTalk.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeRegistryPrnt.h"
#include "support/TestSupport.h"

namespace {

// Runs the card-data fetch against the fake registry server and looks at both ends of it: the
// request the server recorded and the answers the fetch object built from the reply. Expressions
// are added once under a number, then each Hae call sends one batch of cards and replaces the
// answers of the call before. The tests swap the server's responder or refusal through its shared
// state, under that state's mutex, before they call Hae.
class HaeTulDataTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  TFakePrntState& Prnt() { return FServer.State<TFakePrntState>(); }
  void Vastaa(TFakePrntVastaaja V) {
    std::lock_guard<std::mutex> hold(Prnt().Mutex);
    Prnt().Vastaaja = std::move(V);
  }
  // Returns a copy, so the test can read the requests after the lock is released.
  std::vector<TFakePrntPyynto> Pyynnot() {
    std::lock_guard<std::mutex> hold(Prnt().Mutex);
    return Prnt().Pyynnot;
  }
};

TEST_F(HaeTulDataTest, OneListRequestPerBatchWithOneCellPerExpression) {
  THaeTulData h;
  h.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  h.AddKentta(0, QStringLiteral("K2"));
  h.AddKentta(2, QStringLiteral("#LKM#K40"));
  h.Hae({3, 1}, 2);
  h.Hae({4}, 1);
  const auto p = Pyynnot();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].Kanta, QStringLiteral("OppHenk"));
  EXPECT_TRUE(p[0].Luettelo);
  EXPECT_EQ(p[0].TulosteKortti, 0);
  // The second argument of Hae arrives as the language of the request.
  EXPECT_EQ(p[0].Kieli, 2);
  EXPECT_EQ(p[0].Kortit, (QList<int32_t>{3, 1}));
  EXPECT_EQ(p[1].Kortit, QList<int32_t>{4});
  ASSERT_EQ(p[0].Gridit.size(), 1u);
  EXPECT_EQ(p[0].Gridit[0].Idx, 7);
  EXPECT_EQ(p[0].Gridit[0].Tyyppi, 0);
  // The request rows are the numbers plus one; nothing after the texts.
  const QList<TFakeTulSolu> solut = FakeTulSolut(p[0].Gridit[0].Data);
  ASSERT_EQ(solut.size(), 2);
  EXPECT_EQ(solut[0].Rivi, 1);
  // Number 2 goes out as row 3. The unused number 1 takes no cell, so the rows keep the gap.
  EXPECT_EQ(solut[1].Rivi, 3);
  EXPECT_EQ(solut[1].Sarake, 0);
  EXPECT_EQ(solut[1].Ehto, QString());
  EXPECT_EQ(solut[1].Teksti, QString());
  EXPECT_EQ(solut[1].Tieto, QStringLiteral("#LKM#K40"));
  EXPECT_EQ(solut[1].Kurssityypit, QString());
  EXPECT_EQ(solut[1].Loppu, QByteArray());
  EXPECT_EQ(p[1].Gridit[0].Data, p[0].Gridit[0].Data) << "the request card stays for the next batch";
  // The demo store's values came back per card.
  ASSERT_EQ(h.VastausCount(), 1);
  // Only card 4 is left: the second Hae dropped the answers for cards 3 and 1.
  EXPECT_EQ(h.GetVastaus(0)->Kortti, 4);
  EXPECT_EQ(h.GetIndexTieto(0, 0), QStringLiteral("Virtanen"));
}

TEST_F(HaeTulDataTest, AnswersFollowTheCardsAndJoinRepeatedValues) {
  // Each separator closes one card's section, so the two in a row make an empty section for card 6
  // and "Berg" falls to card 7. The reply names only card 5; the others come from the order of the
  // cards asked.
  Vastaa([](const TFakePrntPyynto&) {
    TFakePrntTulos t;
    t.Kortti = 5;
    t.Gridit.push_back(
        {7, FakeTulVastausKortti({FakeTulArvo(1, "Aalto"), FakeTulArvo(2, "rivi 1\r\nrivi 2"), FakeTulArvo(2, "toinen"),
                                  FakeTulKorttiRaja(), FakeTulKorttiRaja(), FakeTulArvo(1, "Berg"),
                                  FakeTulKorttiRaja()})});
    return std::vector<TFakePrntTulos>{t};
  });
  THaeTulData h;
  h.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  h.AddKentta(0, QStringLiteral("K2"));
  h.AddKentta(1, QStringLiteral("K20"));
  h.Hae({5, 6, 7}, 1);
  ASSERT_EQ(h.VastausCount(), 3);
  EXPECT_EQ(h.GetVastaus(0)->Kortti, 5);
  // Two values of one row are joined with CRLF. A line break inside a value becomes character 11,
  // which keeps it apart from the break between values.
  EXPECT_EQ(h.GetIndexTieto(0, 1), QStringLiteral("rivi 1") + QChar(11) + QStringLiteral("rivi 2\r\ntoinen"));
  EXPECT_EQ(h.GetVastaus(1)->Kortti, 6);
  EXPECT_TRUE(h.GetVastaus(1)->Tiedot.empty()) << "a card without values still has its answer";
  EXPECT_EQ(h.GetIndexTieto(2, 0), QStringLiteral("Berg"));
  // An index past the last answer gives an empty text here and a null pointer below, not an
  // exception.
  EXPECT_EQ(h.GetIndexTieto(3, 0), QString());
  EXPECT_EQ(h.GetVastaus(3), nullptr);

  // More card sections than cards asked is a range error.
  EXPECT_THROW(h.Hae({5, 6}, 1), ERangeError);
}

TEST_F(HaeTulDataTest, EmptyRepliesAndRefusals) {
  THaeTulData h;
  h.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  h.AddKentta(0, QStringLiteral("K2"));
  Vastaa([](const TFakePrntPyynto&) { return std::vector<TFakePrntTulos>{}; });
  h.Hae({1}, 1);
  // A reply without results leaves no answers at all, unlike a card whose section is empty.
  EXPECT_EQ(h.VastausCount(), 0);
  {
    // The inner block releases the mutex before Hae makes the server use this state.
    std::lock_guard<std::mutex> hold(Prnt().Mutex);
    Prnt().Hylkaa = 1;
    Prnt().HylkaysTeksti = QStringLiteral("Tulostus estetty");
  }
  try {
    h.Hae({1}, 1);
    ADD_FAILURE() << "no exception";
  } catch (const ECliTalkException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Tulostus estetty"));
  }
}

}  // namespace
