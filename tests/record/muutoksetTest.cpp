#include "record/muutokset.h"

#include <gtest/gtest.h>
#include <functional>

#include "Utils/SafeStringList.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "support/TestSupport.h"

using testsupport::FromHex;
using testsupport::Hex;

namespace {

class TTestMuutokset : public TCustomMuutokset {
 public:
  using TCustomMuutokset::TCustomMuutokset;
  int32_t LahetaMuutokset(const QByteArray& Data) override {
    Sent.push_back(Data);
    return 7;
  }
  bool MuutosSallittu(TMuutos* Muutos, int32_t Kortti) override {
    return Kielletty.empty() || !IntInArray(Muutos->Kentta, Kielletty) || Kortti < 0;
  }
  void SetKanta(TCustomKanta* K, const QString& Nimi) {
    FKanta = K;
    FKantaNimi = Nimi.toUpper();
  }
  std::vector<QByteArray> Sent;
  TIntegerArray Kielletty;
};

QByteArray Rec(const QByteArray& Kanta, int32_t Kortti, int32_t Kentta, const QByteArray& Uusi, const QByteArray& Vanha) {
  return PackLen32(Kanta) + IntToRaw(Kortti) + IntToRaw(Kentta) + PackLen32(Uusi) + PackLen32(Vanha);
}

class MuutoksetTest : public ::testing::Test {
 protected:
  MuutoksetTest() : Kanta("oppilas", 0, 0), Toinen("opettaja", 0, 0) {
    M.SetKanta(&Kanta, Kanta.Nimi());
    M.SetKortti(10);
  }
  QByteArray Saved(bool Tuplat = false) {
    M.Save(Tuplat);
    return M.Sent.back();
  }
  TKanta Kanta;
  TKanta Toinen;
  TTestMuutokset M;
};

TEST_F(MuutoksetTest, RepeatedEditsMergeAndCancel) {
  M.AddMuutosText(5, "abd", "abc");
  ASSERT_EQ(M.Count(), 1);
  M.AddMuutosText(5, "abc", "abd");
  EXPECT_EQ(M.Count(), 0);

  M.AddMuutosText(5, "b", "a");
  M.AddMuutosText(5, "c  ", "b");
  ASSERT_EQ(M.Count(), 1);
  EXPECT_EQ(M.GetMuutos(5, 10), QByteArray("c"));
  EXPECT_EQ(M.MuutosLista()->Items(0)->OldTieto, QByteArray("a"));
  // A later edit without an old value stops the comparison.
  M.AddMuutosInt(5, 3);
  EXPECT_EQ(M.MuutosLista()->Items(0)->OldTieto, MuutosIgnore);
  EXPECT_EQ(M.MuutosLista()->Items(0)->Tieto, QByteArray("3"));

  // Equal values record nothing; another card or register is another entry.
  M.AddMuutosInt(6, 4, 4);
  EXPECT_FALSE(M.KenttaMuuttunut(6));
  M.SetKortti(11);
  M.AddMuutosInt(5, 9);
  M.SetKanta(&Toinen, "opettaja");
  M.AddMuutosInt(5, 9);
  EXPECT_EQ(M.Count(), 3);
  M.RemoveMuutos(5);
  EXPECT_EQ(M.Count(), 2);
  EXPECT_FALSE(M.KenttaMuuttunut(5));
}

TEST_F(MuutoksetTest, TypedEncodings) {
  struct Case {
    const char* Name;
    std::function<void()> Add;
    QByteArray Tieto;
    QByteArray Old;
  };
  const TDateTime pvm = EncodeDate(2024, 12, 24);
  const std::vector<Case> cases = {
      {"int zero", [&] { M.AddMuutosInt(1, 0); }, {}, MuutosIgnore},
      {"int old", [&] { M.AddMuutosInt(1, 12, 0); }, "12", {}},
      {"decimal", [&] { M.AddMuutosDecimal(1, 1.5, 0); }, FloatToRawStr(1.5), {}},
      {"boolean", [&] { M.AddMuutosBoolean(1, true, false); }, "1", {}},
      {"link", [&] { M.AddMuutosLink(1, 300, 5); }, IntToVarRaw(300), IntToVarRaw(5)},
      {"pvm", [&] { M.AddMuutosPvm(1, pvm); }, DateToPvmRaw(pvm), MuutosIgnore},
      {"pvm below 1", [&] { M.AddMuutosPvm(1, 0.5, pvm); }, {}, DateToPvmRaw(pvm)},
      {"hetu", [&] { M.AddMuutosHetu(1, "010101-123N"); }, HetuToRaw("010101-123N"), MuutosIgnore},
      {"klo", [&] { M.AddMuutosKlo(1, EncodeTime(8, 30, 0, 0)); }, "08.30", MuutosIgnore},
      {"klo midnight", [&] { M.AddMuutosKlo(1, pvm); }, {}, MuutosIgnore},
      {"murto", [&] { M.AddMuutosMurto(1, MakeMurto(1, 3, false)); }, MurtoToRaw(MakeMurto(1, 3, false)), MuutosIgnore},
      {"murto zero", [&] { M.AddMuutosMurto(1, MurtoZero()); }, {}, MuutosIgnore},
      {"text trimmed", [&] { M.AddMuutosText(1, "ab \t", " "); }, "ab", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    M.MuutosLista()->Clear();
    c.Add();
    ASSERT_EQ(M.Count(), 1);
    EXPECT_EQ(M.MuutosLista()->Items(0)->Tieto, c.Tieto);
    EXPECT_EQ(M.MuutosLista()->Items(0)->OldTieto, c.Old);
  }
  // AddNew appends even for the same field.
  M.MuutosLista()->Clear();
  M.AddNewMuutosInt(1, 1);
  M.AddNewMuutosInt(1, 1);
  M.AddNewMuutosText(0, "x");
  EXPECT_EQ(M.Count(), 2);
}

TEST_F(MuutoksetTest, SaveRequestBytes) {
  M.SetKaikkiTaiEiMitaan(true);
  M.AddMuutosText(5, "b", "a");
  const QByteArray r = Saved(true);
  EXPECT_EQ(r.left(24), FromHex("00000000 01000000 00000000 00000000 02000000 02000000"));
  EXPECT_EQ(r.mid(24), Rec("oppilas", 10, 5, "b", "a"));
  EXPECT_EQ(M.Sent.size(), 1u);
}

TEST_F(MuutoksetTest, OptionRecords) {
  M.SetVrkTallennus(true);
  M.SetCustomRollBackMuuttaja("hoplo");
  M.SetMuuttajaID(9);
  M.SetMuuttajaTyyppi(2);
  M.SetMuuttajaKoulu(3);
  M.SetMuuttajaKieli(1);
  M.AddMuutosInt(7, 1);
  const QByteArray r = Saved();
  QByteArray expected = IntToRaw(0) + IntToRaw(2) + IntToRaw(3);
  expected += Rec({}, 100, 0, "hoplo", {});
  expected += Rec({}, 110, 0, IntToRaw(2) + IntToRaw(3) + IntToRaw(1), IntToRaw(9));
  expected += Rec("oppilas", 10, 7, "1", MuutosIgnore);
  TVrkKentat v;
  v.AddKentta(7);
  expected += Rec("oppilas", 10, 60011, v.Save(), MuutosIgnore);
  EXPECT_EQ(r, expected);
  // A second save merges the day-field entry and sends the same bytes.
  EXPECT_EQ(Saved(), r);
  EXPECT_EQ(M.Count(), 2);
}

TEST_F(MuutoksetTest, SeveralCardsRepeatWithNegatedField) {
  M.AddKortti(11);
  M.AddMuutosInt(7, 1);
  EXPECT_EQ(Saved(), Rec("oppilas", 10, 7, "1", MuutosIgnore) + Rec("oppilas", 11, -7, "1", MuutosIgnore));

  TTestMuutokset n;
  n.AddKortti(5);
  n.AddKortti(6);
  n.AddKortti(5);
  EXPECT_EQ(n.Kortit(), (TIntegerArray{5, 6}));
  n.SetKortti(8);
  EXPECT_EQ(n.Kortit(), (TIntegerArray{8}));
}

TEST_F(MuutoksetTest, HashValuesFollowTheirRun) {
  M.AddUniikkiAvain(3, 1);
  M.AddUniikkiAvain(3, 2);  // one key per field
  M.AddMultiAvainLink(4, 12);
  M.AddMuutosInt(7, 1);
  const QByteArray uniq = Rec({}, 5, 3, QByteArray("#UNIQUE#") + IntToRaw(1), {});
  EXPECT_EQ(Saved(), Rec({}, 3, 4, IntToVarRaw(12), {}) + uniq + Rec("oppilas", 10, 7, "1", MuutosIgnore));

  // A key between two changes of one register stays between them.
  M.MuutosLista()->Clear();
  M.AddMuutosInt(7, 1);
  M.AddUniikkiAvain(3, 1);
  M.AddMuutosInt(8, 2);
  EXPECT_EQ(Saved(), Rec("oppilas", 10, 7, "1", MuutosIgnore) + uniq + Rec("oppilas", 10, 8, "2", MuutosIgnore));

  M.RemoveUniikkiAvain(3);
  EXPECT_EQ(M.Count(), 2);
  M.AddAAKKLuokkaAvain();
  M.EndMultiMuutos();
  M.AddTarkistusSaanto("#1=x", "virhe", 2);
  M.AddMuuttajaAvain(4, 5, 6);
  EXPECT_EQ(Saved(), Rec("oppilas", 10, 7, "1", MuutosIgnore) + Rec("oppilas", 10, 8, "2", MuutosIgnore) +
                         Rec({}, 4, 0, {}, {}) + Rec({}, 110, 0, IntToRaw(5) + IntToRaw(4), IntToRaw(6)) +
                         Rec({}, 6, 0, "#AAKKLKUPDATE#", {}) + Rec({}, 101, 2, "#1=x", "virhe"));
}

TEST_F(MuutoksetTest, UnsetCardFailsBeforeSending) {
  M.SetKortti(0);
  M.AddMuutosInt(7, 1);
  try {
    M.Save(false);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TCustomMuutokset.Save: Kor is unset"));
  }
  EXPECT_TRUE(M.Sent.empty());
}

TEST_F(MuutoksetTest, DisallowedEntriesAreLeftOut) {
  M.Kielletty = {8};
  M.AddMuutosInt(7, 1);
  M.AddMuutosInt(8, 1);
  EXPECT_EQ(Saved(), Rec("oppilas", 10, 7, "1", MuutosIgnore));
}

TEST_F(MuutoksetTest, RowAppendChange) {
  TCustomMulti v;
  for (const char* r : {"a", "b", "c", "d", "e"}) v.Add(r);
  M.AddMuutos(9, v.Data(), MuutosIgnore, 2, {20, 21}, false);
  TCustomMulti rest;
  for (const char* r : {"c", "d", "e"}) rest.Add(r);
  const QByteArray body = PackLen16(IntToRaw(20) + IntToRaw(21)) + rest.Data();
  EXPECT_EQ(M.MuutosLista()->Items(0)->SaveTieto(), "#ADD#" + body + "#ADD#");
  M.MuutosLista()->Items(0)->LastRivi = true;
  M.MuutosLista()->Items(0)->IgnoreRivit = 5;
  EXPECT_EQ(M.MuutosLista()->Items(0)->SaveTieto(),
            "#ADD2#" + PackLen16(IntToRaw(20) + IntToRaw(21)) + "#ADD2#");
  // The stored value is untouched by serialising.
  EXPECT_EQ(M.MuutosLista()->Items(0)->Tieto, v.Data());
}

TEST_F(MuutoksetTest, StudyRecordOldValues) {
  M.SetKanta(&Kanta, "oppsuor");
  M.AddMuutos(1, "x", "o1");
  M.AddMuutos(1, "y", "o2");
  EXPECT_EQ(M.MuutosLista()->Items(0)->OldTieto, QByteArray("o1o2"));
  M.AddMuutos(1, "z", "KAIKKISUOR");
  M.AddMuutos(1, "w", "o3");
  EXPECT_EQ(M.MuutosLista()->Items(0)->OldTieto, QByteArray("KAIKKISUOR"));
}

TEST_F(MuutoksetTest, ClearAndCopy) {
  M.AddKortti(11);
  M.SetMultiple(true);
  M.SetVrkTallennus(true);
  M.AddMuutosInt(7, 1);
  M.AddMuutosInt(8, 0, 0);  // equal: not recorded, not copied
  M.Viestit()->Add("x");

  TTestMuutokset main;
  main.SetKanta(&Toinen, "opettaja");
  M.CopyTo(&main);
  ASSERT_EQ(main.Count(), 1);
  EXPECT_EQ(main.MuutosLista()->Items(0)->Kanta, &Kanta);
  EXPECT_EQ(main.KantaNimi(), QStringLiteral("OPETTAJA"));
  EXPECT_EQ(main.Kortti(), 10);

  M.Clear();
  EXPECT_EQ(M.Count(), 0);
  EXPECT_FALSE(M.Multiple());
  EXPECT_FALSE(M.VrkTallennus());
  EXPECT_EQ(M.VrkKentat(), nullptr);
  EXPECT_EQ(M.Kortit(), (TIntegerArray{10}));
  EXPECT_EQ(M.Viestit()->Count(), 0);
  EXPECT_EQ(M.CurrentKanta(), &Kanta);
}

}  // namespace

// Serialising is no consuming step: whatever was recorded goes out again,
// byte for byte, on a second save, and the recorded entries stay as they were.
TEST(MuutoksetSaveTwice, NothingRecordedIsLost) {
  TKanta oppilas("oppilas", 0, 0);
  TKanta opettaja("opettaja", 0, 0);
  struct Case {
    const char* Nimi;
    std::function<void(TTestMuutokset&)> Muuta;
  };
  const Case cases[] = {
      {"texts with old values",
       [](TTestMuutokset& m) {
         m.AddMuutosText(5, "b", "a");
         m.AddMuutosText(6, "", "x");
       }},
      {"several cards",
       [](TTestMuutokset& m) {
         m.AddKortti(11);
         m.AddKortti(12);
         m.AddMuutosInt(7, 1);
       }},
      {"day fields and options",
       [](TTestMuutokset& m) {
         m.SetVrkTallennus(true);
         m.SetKaikkiTaiEiMitaan(true);
         m.SetCustomRollBackMuuttaja("hoplo");
         m.AddMuutosInt(7, 1);
         m.AddMuutosInt(8, 2);
       }},
      {"keys between changes",
       [](TTestMuutokset& m) {
         m.AddMuutosInt(7, 1);
         m.AddUniikkiAvain(3, 1);
         m.AddMultiAvainLink(4, 12);
         m.AddMuutosInt(8, 2);
         m.AddTarkistusSaanto("#1=x", "virhe", 2);
       }},
      {"row append",
       [](TTestMuutokset& m) {
         TCustomMulti v;
         for (const char* r : {"a", "b", "c"}) v.Add(r);
         m.AddMuutos(9, v.Data(), MuutosIgnore, 1, {20, 21}, false);
       }},
  };
  for (const Case& c : cases) {
    for (bool tuplat : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Nimi << (tuplat ? " +doubles" : ""));
      TTestMuutokset m;
      m.SetKanta(&oppilas, oppilas.Nimi());
      m.SetKortti(10);
      c.Muuta(m);
      // A second register after the first keeps its own entries too.
      m.SetKanta(&opettaja, opettaja.Nimi());
      m.AddMuutosText(2, "uusi", "vanha");
      m.Save(tuplat);
      const int n = m.Count();
      std::vector<QByteArray> tiedot;
      for (int i = 0; i < n; ++i) tiedot.push_back(m.MuutosLista()->Items(i)->Tieto + '|' + m.MuutosLista()->Items(i)->OldTieto);
      m.Save(tuplat);
      ASSERT_EQ(m.Sent.size(), 2u);
      EXPECT_EQ(Hex(m.Sent[1]), Hex(m.Sent[0]));
      EXPECT_TRUE(m.Sent[0].contains("vanha"));
      ASSERT_EQ(m.Count(), n);
      for (int i = 0; i < n; ++i)
        EXPECT_EQ(m.MuutosLista()->Items(i)->Tieto + '|' + m.MuutosLista()->Items(i)->OldTieto, tiedot[size_t(i)]);
    }
  }
}
