/*
 * Tests the records that describe fields and their places on a form, and the list that finds field
 * definitions by number. Objects are filled through setters, written with Maaritys and read into a
 * fresh object with SetMaaritys, so writer and reader are checked against each other. Shortened
 * records are also loaded, since reading must cope with data that ends early.
 */
#include "record/kenttamaar.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using testsupport::FromHex;

namespace {

// Builds a choice list: a 16-bit count, then each text with its own length. The literals are
// UTF-8.
QByteArray Choices(std::initializer_list<const char*> items) {
  QByteArray r = SmallIntToRaw(int32_t(items.size()));
  for (const char* s : items) r += PackText16(QString::fromUtf8(s));
  return r;
}

TEST(KenttaMaaritys, RecordRoundTrip) {
  TKenttaMaaritys m;
  m.SetTyyppi(2);
  // The doubled backslash puts the two characters \n in the name, a stored marker and not a real
  // line break.
  m.SetNimi("Äidinkieli\\nja kirjallisuus");
  m.SetLinkKanta("Kurssit");
  m.SetRolString(Choices({"suomi", "ruotsi"}));
  m.SetParametrit("U");
  m.SetLeader(40);
  m.SetAihe("Aihe");
  m.SetKuvaus("Kuvaus");
  m.SetSvNimi("Modersmål");
  m.SetSvRolString(Choices({"finska", "svenska"}));
  m.SetEnNimi("Mother tongue");
  m.SetLocaleMaar("12,0,14");
  m.SetGDPRLuokitus(2);
  m.SetNimiLoc(0);
  m.SetAiheLoc(77);
  m.SetHiddenRolString("01");
  m.SetReadonlyMode(frmFilled);
  m.SetSkipHakijaOppSiirto(true);
  const QByteArray rec = m.Maaritys();
  // The record opens with the type number, low byte first.
  EXPECT_EQ(rec.left(2), FromHex("0200"));
  TKenttaMaaritys r;
  r.SetMaaritys(rec);
  // Comparing whole records also covers the fields that have no check of their own below.
  EXPECT_EQ(r.Maaritys(), rec);
  EXPECT_EQ(r.Nimi(), "Äidinkieli ja kirjallisuus");
  EXPECT_EQ(r.MoniRiviNimi(), "Äidinkieli\\nja kirjallisuus");
  EXPECT_EQ(r.LinkMuoto(), "K2");
  EXPECT_EQ(r.RolCount(), 2);
  // Choices count from 1, so 0 and 3 are outside this two-item list and give empty text.
  EXPECT_EQ(r.Rol(2, 1), "ruotsi");
  EXPECT_EQ(r.Rol(2, 2), "svenska");
  EXPECT_EQ(r.Rol(1, 3), "suomi");  // no English list
  EXPECT_EQ(r.Rol(0, 1), "");
  EXPECT_EQ(r.Rol(3, 1), "");
  EXPECT_EQ(r.FindRol("RUOTSI"), 2);
  // Each character stands for one choice: in 01 the second is hidden, and a choice past the end is
  // visible.
  EXPECT_TRUE(r.RolPiilotettuSS(2));
  EXPECT_FALSE(r.RolPiilotettuSS(3));
  EXPECT_EQ(r.LocaleMaar(), "12,0,14");
  EXPECT_EQ(r.LocaleKenttaNumero(3), 14);
  EXPECT_EQ(r.GDPRLuokitus(), 2);
  EXPECT_EQ(r.ReadonlyMode(), frmFilled);
  EXPECT_TRUE(r.SkipHakijaOppSiirto());
  EXPECT_TRUE(r.AllowRenaming());
  EXPECT_EQ(r.LocaleNimi(2), "Modersmål");
  EXPECT_EQ(r.AluTyyppi(), "val");
}

// A language without its own name, or any other language, gets the
// one-line name: the stored line-break markers become blanks.
TEST(KenttaMaaritys, LocaleNameFallsBackToTheOneLineName) {
  TKenttaMaaritys m;
  m.SetNimi("Äidinkieli\\nja kirjallisuus");
  m.SetEnNimi("Mother tongue");
  EXPECT_EQ(m.LocaleNimi(2), "Äidinkieli ja kirjallisuus") << "no Swedish name";
  EXPECT_EQ(m.LocaleNimi(3), "Mother tongue");
  EXPECT_EQ(m.LocaleNimi(1), "Äidinkieli ja kirjallisuus");
  EXPECT_EQ(m.LocaleNimi(7), "Äidinkieli ja kirjallisuus");
}

TEST(KenttaMaaritys, ShortRecordAndYesNo) {
  TKenttaMaaritys m;
  m.SetParametrit("KLO");
  m.SetReadonlyMode(frmAlways);
  const QByteArray shortRec = SmallIntToRaw(1) + PackText16("Nimi") + PackText16("") + PackLen16({});
  m.SetMaaritys(shortRec);
  // KLO was set before loading; a record that ends early must reset the later fields and not keep
  // old values.
  EXPECT_EQ(m.Parametrit(), "");
  EXPECT_EQ(m.Leader(), 0);
  EXPECT_EQ(m.GDPRLuokitus(), 3);
  EXPECT_EQ(m.ReadonlyMode(), frmNever);
  // Garbage never reads past the end.
  for (int n = 0; n < shortRec.size(); ++n) m.SetMaaritys(shortRec.left(n));
  TKenttaMaaritys b;
  b.SetTyyppi(6);
  b.SetRolString(Choices({"x"}));
  b.SetMaaritys(b.Maaritys());
  // Type 6 answers with fixed words in place of its own list: choice 1 is no, choice 2 is yes.
  EXPECT_EQ(b.Rol(2, 1), "Kyllä");
  EXPECT_EQ(b.Rol(1, 2), "Nej");
  EXPECT_EQ(b.Rol(2, 3), "Yes");
  TKenttaMaaritys e;
  e.SetLocaleMaar("");
  EXPECT_EQ(e.LocaleMaar(), "");
  e.SetLinkMuoto("K3");
  e.SetLinkKanta("X");
  EXPECT_EQ(e.LinkMuoto(), "K3");
  e.RolStringFromMemo("a\r\n\r\nb\r\n");
  // Empty lines are dropped, so b becomes choice 2 and not 3.
  EXPECT_EQ(e.RolCount(), 2);
  EXPECT_EQ(e.Rol(2, 1), "b");
}

TEST(KenttaMaaritys, TypeWordsAndPredicates) {
  struct Case {
    int32_t Tyyppi;
    const char* Sana;
  };
  // Multi-row types get the prefix 2; the unknown type 99 gives an empty word.
  for (const Case& c : {Case{0, "txt"}, {14, "2pvm"}, {-1, "lnk"}, {-2, "2lnk"}, {19, "2"}, {53, "opt"}, {99, ""}}) {
    TKenttaMaaritys m;
    m.SetTyyppi(c.Tyyppi);
    EXPECT_EQ(m.AluTyyppi(), c.Sana) << c.Tyyppi;
  }
  TKenttaMaaritys m;
  m.SetNimi("Sähköpostiosoite");
  EXPECT_TRUE(m.IsEmail());
  m.SetTyyppi(1);
  EXPECT_FALSE(m.IsEmail());
  m.SetParametrit("KLO");
  EXPECT_TRUE(m.IsKellonaika());
  m.SetTyyppi(111);
  EXPECT_TRUE(m.IsMulti());
  // The two predicates differ: type 111 passes IsMulti but not Multi.
  EXPECT_FALSE(m.Multi());
}

TEST(AluKentta, RecordRoundTripAndShortRecords) {
  TAluKentta a;
  a.SetLeft(10);
  a.SetTop(20);
  a.SetWidth(30);
  a.SetHeight(40);
  a.SetTyyppi("2lnk");
  a.SetSivu("Perustiedot");
  a.SetNimi("Kurssi");
  a.SetReadGroups(FromHex("0100 0200"));
  a.SetWriteGroups(FromHex("0300"));
  a.SetPakollinen(true);
  a.SetUniikki(2);
  a.SetOhjeTeksti("Ohje");
  a.SetRivita(true);
  TAluKentta b;
  b.SetMaaritys(a.Maaritys());
  EXPECT_EQ(b.Maaritys(), a.Maaritys());
  // The file form leaves out the group rights, so it is shorter and loads with no read groups.
  EXPECT_TRUE(b.FileMaaritys().size() < a.Maaritys().size());
  TAluKentta c;
  c.SetMaaritys(a.FileMaaritys());
  EXPECT_TRUE(c.ReadGroups().isEmpty());
  EXPECT_EQ(c.Uniikki(), 2);
  const QByteArray full = a.Maaritys();
  // Loads every possible cut, from empty to complete; the loop passes if no load fails.
  for (int n = 0; n <= full.size(); ++n) {
    TAluKentta d;
    d.SetMaaritys(full.left(n));
  }
}

TEST(KenttaList, SearchSortedAndUnsorted) {
  TKenttaList l;
  for (int32_t n : {2, 5, 9}) {
    auto* m = new TKenttaMaaritys;
    m->SetNumero(n);
    m->SetSkipHakijaOppSiirto(n == 5);
    l.Add(m);
  }
  EXPECT_EQ(l.Etsi(5)->Numero(), 5);
  EXPECT_EQ(l.Etsi(6), nullptr);
  l.Exchange(0, 2);
  // After the exchange the order is 9, 5, 2, so a search relying on rising numbers could miss
  // entries; clearing the flag tells Etsi not to.
  l.NumSorted = false;
  EXPECT_EQ(l.Etsi(9)->Numero(), 9);
  EXPECT_EQ(l.Etsi(2)->Numero(), 2);
  EXPECT_EQ(l.HakijaSiirrossaOhitettavat(), (TIntegerArray{5}));
}

}  // namespace
