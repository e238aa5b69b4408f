/*
 * Checks the session's study-record and grade-book commands: the bytes of each request, how reply
 * forms are turned into results, and when a command is held back or refused. Most tests are tables
 * of lambdas run on one connected session, with a canned reply set before the call where the
 * result matters. The selected school year lies outside the fixture and goes into some payloads,
 * so it is set before those calls and put back to 0 after each test.
 */
#include <gtest/gtest.h>

#include "record/GradebookUtils.h"
#include "record/kanta.h"
#include "session/CliTalkCommandFixture.h"

using namespace cmdtest;

namespace {

// A curriculum with fixed definition bytes, which must turn up unchanged behind the card in the
// LASP payload.
class TOpsi : public TCustomOpsiBase {
 public:
  QByteArray Maaritys() const override { return "opsimaar"; }
  TCustomRekKortti* SuoritusKortti() const override { return nullptr; }
};

class CliTalkOpinnotTest : public CliTalkCommandTest {
 protected:
  void TearDown() override {
    // The year would otherwise stay at 2024 for the tests that run later in the same process. The
    // base version must still be called, since it releases the session.
    SetValittuLukuvuosi(0);
    CliTalkCommandTest::TearDown();
  }
};

TEST_F(CliTalkOpinnotTest, PayloadsFollowTheLayout) {
  // Goes into CPPK and 2KUR as a 16-bit number, E8 07.
  SetValittuLukuvuosi(2024);
  TKanta* kanta = FKannat.FindRekByName(QStringLiteral("OppHenk"));
  // An ASSERT, because the AKKL case below hands this pointer to the call.
  ASSERT_NE(nullptr, kanta);
  TOpsi opsi;
  const std::vector<TPayloadCase> cases = {
      {"ARVL", "ARVL", [](TCommandTestTalk& t) { t.HaeArvosanaMaaritykset(); }, ""},
      {"LASP", "LASP",
       [&opsi](TCommandTestTalk& t) {
         TRekKortti k;
         k.SetData(QByteArray(18, '\0'));
         t.LaskeArvosanat(k, &opsi);
       },
       L32(QByteArray(18, '\0')) + L32("opsimaar")},
      {"KCAC", "KCAC", [](TCommandTestTalk& t) { t.GetKurssiCache(QStringLiteral("Nimi"), "om", "kl"); },
       L16("Nimi") + L32("om") + L32("kl")},
      {"CP2S", "CP2S", [](TCommandTestTalk& t) { t.CopyKurssitToSuor("valmis-data"); }, "valmis-data"},
      {"SRTS", "SRTS", [](TCommandTestTalk& t) { t.SortSuoritukset(); }, ""},
      {"AYHT", "AYHT", [](TCommandTestTalk& t) { t.TeeArvYht("kysely"); }, "kysely"},
      {"CPPK: end date before start date", "CPPK",
       [](TCommandTestTalk& t) {
         // Receives the two counters from the reply, which this test ignores. In the payload the
         // end date comes before the start date and the second argument goes last.
         int32_t a = 0, b = 0;
         t.KopioiArviointikirjat("kirjat", "tyhj", "alku", "loppu", a, b, true, false, true, false);
       },
       I16(2024) + L32("kirjat") + L16("loppu") + "1" + "0" + L16("alku") + "1" + "0" + L32("tyhj")},
      {"LSKO", "LSKO", [](TCommandTestTalk& t) { t.LaskeOpsit(I32(5) + I32(6)); }, L32(I32(5) + I32(6))},
      {"OPSI", "OPSI", [](TCommandTestTalk& t) { t.TulostaOpsi(I32(5), QStringLiteral("Nimi")); },
       L32(I32(5)) + L32("Nimi")},
      {"OPTT: modes as digits", "OPTT",
       [](TCommandTestTalk& t) {
         // The modes 1, 0 and 2 are written as the digits 102, and the options follow with no
         // length in front, so they must stay last. UPNT likewise writes its 12 as plain digits.
         t.LaskeOppSuoritusTyoMaarat("kortit", QStringLiteral("1.8.2024"), QStringLiteral("31.7.2025"), 1, 0, 2,
                                     "optiot");
       },
       L16("kortit") + L16("1.8.2024") + L16("31.7.2025") + "102" + "optiot"},
      {"UPNT", "UPNT", [](TCommandTestTalk& t) { t.PaivitaLinkSuoritukseen("kortit", 12); }, L16("kortit") + "12"},
      {"RMAP", "RMAP",
       [](TCommandTestTalk& t) {
         // The third text goes behind the first three flags, and the fourth flag comes before the
         // last text.
         t.RemapOpsi("val", QStringLiteral("haku"), QStringLiteral("aakk"), true, false, true, false, "ohita", true);
       },
       L32("val") + L32("haku") + "1" + "0" + "1" + L32("aakk") + "0" + L32("ohita") + "1"},
      {"AKKL", "AKKL",
       [kanta](TCommandTestTalk& t) {
         // The option set travels as a 32-bit number with one bit for each option: 10 is 2 + 8.
         // 70000 also needs 32 bits, while 3, 190, 4 and 2 go in 16, and the text tul moves to the
         // end.
         t.LaskeOpiskelijatyopaivaRaportti(kanta, "kortit", "alku", "loppu", "muu", QStringLiteral("Muu nimi"),
                                           QStringLiteral("aakk"), "tul", 3, true, false, 190,
                                           TArvKirjaLaskentaOpts{aklOppisopimus, aklEuroSummat}, 70000, 4, 2);
       },
       L16("OppHenk") + L32("kortit") + L16("alku") + L16("loppu") + I16(3) + "1" + I16(190) + L16("muu") +
           L16("Muu nimi") + L16("aakk") + "0" + I32(10) + I32(70000) + I16(4) + I16(2) + L16("tul")},
      {"2KUR: options as bits", "2KUR",
       [](TCommandTestTalk& t) {
         // The two options give 16388, which is 16384 + 4, in 16 bits. 32767 is the largest card
         // number that this command accepts.
         t.SiirraZuvuzur(TVakriSiirtoOpts{ksYhdistaRyhmat, ksOpsiKurssit}, "opp", 'K', QStringLiteral("9A"), 32767,
                         QStringLiteral("haku"));
       },
       I16(16388) + I16(2024) + L32("opp") + "K" + L16("9A") + I16(32767) + L16("haku")},
      {"POLO", "POLO", [](TCommandTestTalk& t) { t.HandleHoploPoissaolot("k", "a", "l", 3); },
       L16("k") + L16("a") + L16("l") + I16(3)},
  };
  CheckPayloads(cases);
}

TEST_F(CliTalkOpinnotTest, TextsGoInTheWireEncoding) {
  // Text that fits in Latin-1 goes out with one byte per letter, so Ä is C4. The Cyrillic letter
  // below does not fit and is sent as UTF-8, D0 96.
  FTalk->GetKurssiCache(QStringLiteral("Äidinkieli"), "", "kl");
  EXPECT_EQ(L16("\xC4idinkieli") + L32("") + L32("kl"), Sent("KCAC"));
  FTalk->TulostaOpsi("", QStringLiteral("Ж"));
  EXPECT_EQ(L32("") + L32("\xD0\x96"), Sent("OPSI"));
}

TEST_F(CliTalkOpinnotTest, RawRepliesComeBackAsTheyStand) {
  // These calls hand back error replies as data, so telling them from a result is left to the
  // caller. KCAC needs a non-empty last argument here, because without it no request is sent.
  const std::vector<std::pair<QByteArray, std::function<QByteArray(TCommandTestTalk&)>>> calls = {
      {"ARVL", [](TCommandTestTalk& t) { return t.HaeArvosanaMaaritykset(); }},
      {"KCAC", [](TCommandTestTalk& t) { return t.GetKurssiCache(QString(), "", "kl"); }},
      {"AYHT", [](TCommandTestTalk& t) { return t.TeeArvYht("q"); }},
      {"OPSI", [](TCommandTestTalk& t) { return t.TulostaOpsi("", QString()); }},
      {"OPTT", [](TCommandTestTalk& t) { return t.LaskeOppSuoritusTyoMaarat("", "", "", 0, 0, 0, ""); }},
      {"UPNT", [](TCommandTestTalk& t) { return t.PaivitaLinkSuoritukseen("", 0); }},
      {"RMAP", [](TCommandTestTalk& t) { return t.RemapOpsi("", "", "", false, false, false, false, "", false); }},
      {"2KUR", [](TCommandTestTalk& t) { return t.SiirraZuvuzur({}, "", 'A', "", 1, ""); }},
  };
  for (const auto& [cmd, call] : calls)
    for (const auto& form : ReplyForms(QByteArray("tulos\0data", 10))) {
      SCOPED_TRACE((cmd + " " + form.Name).toStdString());
      FServer.SetReply(cmd, form.Reply);
      EXPECT_EQ(form.Reply, call(*FTalk));
    }
}

TEST_F(CliTalkOpinnotTest, StatusAndTextReplies) {
  struct TCase {
    const char* Name;
    QByteArray Reply;
    QString Text;        // CP2S and SRTS
    bool Ok;             // POLO
  };
  const QByteArray report = L32("Valmis: 3 kurssia");
  // A text comes back only when its 32-bit length fits the reply; ERROR and ok both give an empty
  // text here. POLO succeeds on the exact lower-case ok alone.
  const std::vector<TCase> cases = {
      {"success", report, QStringLiteral("Valmis: 3 kurssia"), false},
      {"ok", "ok", QString(), true},
      {"ERROR", "ERROR", QString(), false},
      {"error", "error", QString(), false},
      {"empty", "", QString(), false},
      {"short", "x", QString(), false},
      {"OK in capitals", "OK", QString(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.SetReply("CP2S", c.Reply);
    FServer.SetReply("SRTS", c.Reply);
    FServer.SetReply("POLO", c.Reply);
    EXPECT_EQ(c.Text, FTalk->CopyKurssitToSuor("d"));
    EXPECT_EQ(c.Text, FTalk->SortSuoritukset());
    EXPECT_EQ(c.Ok, FTalk->HandleHoploPoissaolot("", "", "", 1));
  }
}

TEST_F(CliTalkOpinnotTest, GradeBookCopyReadsCountersAndReport) {
  struct TCase {
    const char* Name;
    QByteArray Reply;
    int32_t Uudet, Eka;
    QString Raportti;
  };
  // Eight bytes are enough for both counters, and the report may be missing. ERROR has bytes
  // enough for the first counter, but both are still expected to be 0.
  const std::vector<TCase> cases = {
      {"success", I32(3) + I32(1201) + L32("Kopioitu 3"), 3, 1201, QStringLiteral("Kopioitu 3")},
      {"counters only", I32(2) + I32(7), 2, 7, QString()},
      {"ERROR", "ERROR", 0, 0, QString()},
      {"error", "error", 0, 0, QString()},
      {"empty", "", 0, 0, QString()},
      {"short", "abc", 0, 0, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.SetReply("CPPK", c.Reply);
    // Starts from -5, so a 0 afterwards shows that the call writes both counters even when the
    // reply is unusable.
    int32_t uudet = -5, eka = -5;
    EXPECT_EQ(c.Raportti, FTalk->KopioiArviointikirjat("", "", "", "", uudet, eka, false, false, false, false));
    EXPECT_EQ(c.Uudet, uudet);
    EXPECT_EQ(c.Eka, eka);
  }
}

// A reply that is no card must not replace the student's study record.
TEST_F(CliTalkOpinnotTest, RecomputedCardReplacesOnlyWithACard) {
  TRekKortti uusi;
  uusi.SetData(QByteArray(18, '\0'));
  uusi.Add(5, "laskettu");
  const QByteArray uusiData = uusi.Data();
  for (const auto& form : ReplyForms(uusiData)) {
    SCOPED_TRACE(form.Name);
    TRekKortti k;
    // The card is built anew in every round, so a replacement in the success round cannot leak
    // into the later ones.
    k.SetData(QByteArray(18, '\0'));
    k.Add(5, "vanha");
    const QByteArray vanha = k.Data();
    FServer.SetReply("LASP", form.Reply);
    const bool replaced = FTalk->LaskeArvosanat(k, nullptr);
    // True for the success form alone; in the other four the call must return false and leave the
    // old data byte for byte.
    EXPECT_EQ(form.Reply == uusiData, replaced);
    EXPECT_EQ(replaced ? uusiData : vanha, k.Data());
  }
  // What was sent is the old card, and the missing curriculum is an empty block. The size 8 is
  // given because the field's bytes contain a zero.
  EXPECT_EQ(L32(QByteArray(18, '\0') + QByteArray("\x05\x00\x05vanha", 8)) + L32(""), Sent("LASP"));
}

TEST_F(CliTalkOpinnotTest, CommandsLeftOutWhenThereIsNothingToAsk) {
  FServer.ClearRequests();
  EXPECT_EQ(QByteArray(), FTalk->GetKurssiCache(QStringLiteral("x"), "om", ""));
  EXPECT_EQ(0u, Count("KCAC"));

  FTalk->Shown = 0;
  FTalk->Hidden = 0;
  // With -1 no request is sent, yet the indicator is shown and hidden once. A 0 is still sent, as
  // the raw reply test shows.
  EXPECT_EQ(QByteArray(), FTalk->PaivitaLinkSuoritukseen("kortit", -1));
  EXPECT_EQ(0u, Count("UPNT"));
  EXPECT_EQ(1, FTalk->Shown);
  EXPECT_EQ(1, FTalk->Hidden);
}

TEST_F(CliTalkOpinnotTest, BusyIndicatorAroundLongCommandsAlsoOnFailure) {
  const std::vector<std::pair<const char*, std::function<void(TCommandTestTalk&)>>> calls = {
      {"LSKO", [](TCommandTestTalk& t) { t.LaskeOpsit(""); }},
      {"OPSI", [](TCommandTestTalk& t) { t.TulostaOpsi("", QString()); }},
      {"OPTT", [](TCommandTestTalk& t) { t.LaskeOppSuoritusTyoMaarat("", "", "", 0, 0, 0, ""); }},
      {"UPNT", [](TCommandTestTalk& t) { t.PaivitaLinkSuoritukseen("", 1); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    FTalk->Shown = 0;
    FTalk->Hidden = 0;
    call(*FTalk);
    EXPECT_EQ(1, FTalk->Shown);
    EXPECT_EQ(1, FTalk->Hidden);
  }
  // A command whose payload cannot be built raises; the indicator goes away.
  FTalk->Shown = 0;
  FTalk->Hidden = 0;
  // The first block has a 16-bit length, and 40000 bytes are refused although the number is below
  // 65536. The exception must still pass through the hiding of the indicator.
  EXPECT_THROW(FTalk->LaskeOppSuoritusTyoMaarat(QByteArray(40000, 'x'), "", "", 0, 0, 0, ""), ERangeError);
  EXPECT_EQ(1, FTalk->Shown);
  EXPECT_EQ(1, FTalk->Hidden);
}

// The curriculum card of 2KUR travels in 16 bits: a larger card would
// arrive as card 0 (the definition card) or as another card.
TEST_F(CliTalkOpinnotTest, CurriculumCardBeyondSixteenBitsIsRefused) {
  FServer.ClearRequests();
  // 32768 and -32769 lie just outside the range on either side. Cut to 16 bits, 70000 would arrive
  // as card 4464.
  for (int32_t card : {32768, 40000, 70000, -32769}) {
    SCOPED_TRACE(card);
    try {
      FTalk->SiirraZuvuzur({}, "", 'A', QString(), card, QString());
      ADD_FAILURE() << "no exception";
    } catch (const ECliTalkException& e) {
      EXPECT_TRUE(e.Message().contains(QString::number(card)));
      EXPECT_TRUE(e.Message().contains(QStringLiteral("2KUR")));
    }
  }
  EXPECT_EQ(0u, Count("2KUR"));
  // The lowest value that still fits must go through.
  FTalk->SiirraZuvuzur({}, "", 'A', QString(), -32768, QString());
  // The card follows two 16-bit numbers, an empty block with a 32-bit length, the letter and an
  // empty block with a 16-bit length: 4 + 4 + 1 + 2 = 11 bytes.
  EXPECT_EQ(I16(-32768), Sent("2KUR").mid(4 + 4 + 1 + 2, 2));
}

}  // namespace
