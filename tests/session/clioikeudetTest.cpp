#include "session/clioikeudet.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"

using testsupport::FromHex;

namespace {

QByteArray Section(const QByteArray& name, const QByteArray& body) { return PackLen16(name) + PackLen16(body); }
QByteArray Setting(int id, const QByteArray& value) { return SmallIntToRaw(id) + PackLen16(value); }

TEST(KayttajaAsetukset, NewUserGetsDefaultsAndTheFirstSectionLayout) {
  TKayttajaAsetukset a;
  for (int id : {0, 1, 5, -3}) {
    EXPECT_EQ(a.Asetus(id, true), QByteArray());
    EXPECT_EQ(a.Asetus(id, false, true), QByteArray("#NULL#"));
    EXPECT_EQ(a.AsetusText(id, true, true), QString("#NULL#"));
  }
  a.SetAsetus(5, "x", true);
  EXPECT_EQ(a.OnSaveAsetukset(true), QString());
  EXPECT_EQ(a.Asetukset(), FromHex("1000") + "yleisetasetukset" + FromHex("0500 0500 0100") + "x");
  // Without a current register the register list is not packed.
  a.SetAsetus(7, "y", false);
  const QByteArray before = a.Asetukset();
  a.OnSaveAsetukset(false);
  EXPECT_EQ(a.Asetukset(), before);
}

TEST(KayttajaAsetukset, LoadsTheGeneralSectionAndRegistersOnDemand) {
  TKayttajaAsetukset a;
  const QByteArray s = Section("opphenk", Setting(3, "kolme") + Setting(4, "")) +
                       Section("yleisetasetukset", Setting(1, "yksi") + Setting(1, "toinen") + Setting(2, StrToRaw("äö")));
  a.SetAsetukset(s);
  EXPECT_EQ(a.KantaNimi(), QString());
  EXPECT_EQ(a.Asetus(1, true), QByteArray("yksi"));  // the first entry wins
  EXPECT_EQ(a.AsetusText(2, true), QString("äö"));
  EXPECT_EQ(a.Asetus(3, false, true), QByteArray("#NULL#"));

  a.SetKantaNimi("OppHenk");
  EXPECT_EQ(a.KantaNimi(), QString("opphenk"));
  EXPECT_EQ(a.Asetus(3, false), QByteArray("kolme"));
  EXPECT_EQ(a.Asetus(4, false, true), QByteArray());  // present and empty
  ASSERT_EQ(a.KantaAsetukset().size(), 2u);

  // Same register in other letters: nothing is packed or reloaded.
  a.SetAsetus(3, "muutettu", false);
  a.SetKantaNimi("opphenk");
  EXPECT_EQ(a.Asetukset(), s);
  EXPECT_EQ(a.Asetus(3, false), QByteArray("muutettu"));
}

TEST(KayttajaAsetukset, SwitchingRegistersPacksTheFirstBeforeUnpackingTheSecond) {
  TKayttajaAsetukset a;
  const QByteArray yleiset = Section("yleisetasetukset", Setting(1, "g"));
  const QByteArray opettaja = Section("opettaja", Setting(9, "ope"));
  a.SetAsetukset(yleiset + opettaja);

  a.SetKantaNimi("kurssit");  // no section yet
  EXPECT_TRUE(a.KantaAsetukset().empty());
  a.SetAsetus(2, "a", false);
  a.SetAsetus(2, "bb", false);  // replaces
  EXPECT_EQ(a.KantaAsetukset().size(), 1u);

  a.SetKantaNimi("opettaja");
  // The new section is appended at the end; the others keep their bytes.
  EXPECT_EQ(a.Asetukset(), yleiset + opettaja + Section("kurssit", Setting(2, "bb")));
  EXPECT_EQ(a.Asetus(9, false), QByteArray("ope"));
  EXPECT_EQ(a.Asetus(2, false, true), QByteArray("#NULL#"));

  a.SetKantaNimi("kurssit");
  EXPECT_EQ(a.Asetus(2, false), QByteArray("bb"));
}

TEST(KayttajaAsetukset, RepackingGrowsOrShrinksOneSectionOnly) {
  const QByteArray first = Section("aaa", Setting(1, "first"));
  const QByteArray last = Section("ccc", Setting(1, "last"));
  struct Case {
    const char* name;
    QByteArray value;
  };
  for (const Case& c : {Case{"grows", QByteArray(300, 'g')}, Case{"shrinks", QByteArray()}}) {
    SCOPED_TRACE(c.name);
    TKayttajaAsetukset a;
    a.SetAsetukset(first + Section("bbb", Setting(1, "middle") + Setting(2, "two")) + last);
    a.SetKantaNimi("bbb");
    a.SetAsetus(1, c.value, false);
    a.OnSaveAsetukset(false);
    EXPECT_EQ(a.Asetukset(), first + Section("bbb", Setting(1, c.value) + Setting(2, "two")) + last);
    a.SetKantaNimi("ccc");
    EXPECT_EQ(a.Asetus(1, false), QByteArray("last"));
  }
}

TEST(KayttajaAsetukset, AHeaderInsideAValueIsNotTakenForASection) {
  // The general section's value spells the header of "opphenk" followed by
  // a body length; a plain byte search would find the section there.
  const QByteArray trap = PackLen16("opphenk") + FromHex("0400") + Setting(7, "");
  const QByteArray yleiset = Section("yleisetasetukset", Setting(1, trap));
  const QByteArray opphenk = Section("opphenk", Setting(7, "oikea"));
  TKayttajaAsetukset a;
  a.SetAsetukset(yleiset + opphenk);
  EXPECT_EQ(a.Asetus(1, true), trap);

  a.SetKantaNimi("opphenk");
  EXPECT_EQ(a.Asetus(7, false), QByteArray("oikea"));
  a.SetAsetus(7, "uusi arvo", false);
  a.OnSaveAsetukset(false);
  EXPECT_EQ(a.Asetukset(), yleiset + Section("opphenk", Setting(7, "uusi arvo")));

  // A register that only appears inside the value is new: appended.
  TKayttajaAsetukset b;
  b.SetAsetukset(yleiset);
  b.SetKantaNimi("opphenk");
  EXPECT_TRUE(b.KantaAsetukset().empty());
  b.SetAsetus(7, "z", false);
  b.OnSaveAsetukset(false);
  EXPECT_EQ(b.Asetukset(), yleiset + Section("opphenk", Setting(7, "z")));
}

TEST(KayttajaAsetukset, PackingFailureReachesTheCallerAndKeepsTheString) {
  TKayttajaAsetukset a;
  a.SetAsetukset(Section("yleisetasetukset", Setting(1, "g")));
  const QByteArray before = a.Asetukset();
  a.SetAsetus(2, QByteArray(40000, 'x'), true);
  EXPECT_THROW(a.OnSaveAsetukset(true), ERangeError);
  EXPECT_EQ(a.Asetukset(), before);

  // Many small values whose body together is too long fail the same way,
  // and a register switch that cannot pack keeps the current register.
  a.SetKantaNimi("opphenk");
  for (int i = 0; i < 400; ++i) a.SetAsetus(i, QByteArray(100, 'v'), false);
  EXPECT_THROW(a.SetKantaNimi("muu"), ERangeError);
  EXPECT_EQ(a.KantaNimi(), QString("opphenk"));
  EXPECT_EQ(a.Asetukset(), before);
  // Ids outside 16 bits are written as 0.
  TKayttajaAsetukset c;
  c.SetAsetus(70000, "v", true);
  c.OnSaveAsetukset(true);
  EXPECT_EQ(c.Asetukset().mid(2 + 16 + 2, 2), FromHex("0000"));
}

TEST(KayttajaAsetukset, CutShortStringsGiveWhatCouldBeRead) {
  const QByteArray full = Section("yleisetasetukset", Setting(1, "abc") + Setting(2, "def"));
  struct Case {
    int cut;
    size_t entries;
  };
  // 20 header bytes, then 2+2+3 per setting; a lone trailing byte is not
  // read, an id without its value gives an empty value.
  for (const Case& c : {Case{0, 0}, Case{10, 0}, Case{20, 0}, Case{21, 0}, Case{22, 1}, Case{24, 1},
                        Case{27, 1}, Case{28, 1}, Case{29, 2}, Case{34, 2}}) {
    SCOPED_TRACE(c.cut);
    TKayttajaAsetukset a;
    a.SetAsetukset(full.left(c.cut));
    EXPECT_EQ(a.YleisetAsetukset().size(), c.entries);
  }
  TKayttajaAsetukset a;
  a.SetAsetukset(full.left(32));
  EXPECT_EQ(a.Asetus(2, true), QByteArray("d"));
}

}  // namespace
