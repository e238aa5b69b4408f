// Population-register change files read into persons and change parts:
// where the identity code and date stand, which change wins, what is passed
// over, the coded values, the address lines and the custody relations.
#include <gtest/gtest.h>

#include "Utils/Locale.h"
#include "registry/transfers/VrkMuutosaineistoTestSupport.h"

using namespace vrktesti;

namespace {

// Lines built with Rivi and Ryhma go through ParsaaRivi into a TVrkSiirtolista, whose persons,
// change parts and custody relations are then compared with the expected ones. The tables use a
// new list per row, so no case sees persons left by another. Arvo reads a part by identity code
// and field code and gives "-" for a missing one, which keeps it apart from a part that is present
// with an empty value. The address test also switches the process-wide locale and restores it when
// it ends.
class VrkSiirtolistaTest : public TVrkFixture {
 protected:
  // The value of a person's own field; "-" when the person or part is
  // missing.
  static QString Arvo(const TVrkSiirtolista& L, const QString& Henkilo, const char* Koodi) {
    const TVrkHenkilo* h = L.FindHenkilo(Henkilo);
    const TVrkMuutosPala* p = h ? h->GetPala(QString::fromLatin1(Koodi)) : nullptr;
    return p ? p->GetMuutosData() : QStringLiteral("-");
  }
};

// The check character comes from the nine digits modulo 31: 010105123 leaves 22, the character P,
// so this code is 010105A123P. The second code leaves 5 and becomes 020206A4565.
const QString kVrkA = VrkHetu("010105", 'A', 123);
const QString kVrkB = VrkHetu("020206", 'A', 456);

// Counted from 1, the identity code takes positions 1-11, three unread characters 12-14 and the
// date 15-22. With XYZ in front all of them move by three, so the date has to be read from 18 for
// K1740 to come out as 15.03.2024.
TEST_F(VrkSiirtolistaTest, TheLinesIdentityDateAndGroupsAreReadWhereTheyStand) {
  const QString suku = Nimet('1', QStringLiteral("Aalto"), QStringLiteral("Anna Maria"), "20240101");
  const QString kielto = Ryhma(15, '1', {{5, QStringLiteral("20301231")}});
  const struct {
    const char* Nimi;
    QString Rivi;
    const char* Koodi;
    // An empty string is a different expectation from "-": the part exists without a value, as
    // after a removal (kind 4) or for sex code 9.
    QString Odotettu;  // "-": the line gives no person
  } tapaukset[] = {
      {"the identity at position 1", Rivi(kVrkA, "20240315", {suku}), "K2", QStringLiteral("Aalto")},
      {"first names of the same group", Rivi(kVrkA, "20240315", {suku}), "K3", QStringLiteral("Anna Maria")},
      {"the identity at position 4 moves the date", QStringLiteral("XYZ") + Rivi(kVrkA, "20240315", {kielto}), "K1740",
       QStringLiteral("15.03.2024")},
      {"the end of a protection order", Rivi(kVrkA, "20240315", {kielto}), "K1741", QStringLiteral("31.12.2030")},
      {"no valid identity", Rivi(QStringLiteral("XX0105A123Z"), "20240315", {suku}), "K2", QStringLiteral("-")},
      {"no separator", (kVrkA + QStringLiteral("00020240315") + suku), "K2", QStringLiteral("-")},
      {"an unknown code is passed over to the next group",
       Rivi(kVrkA, "20240315", {QStringLiteral("999xyz"), Ryhma(423, '1', {{5, QStringLiteral("Anni")}})}), "K4",
       QStringLiteral("Anni")},
      {"a kind of change not taken", Rivi(kVrkA, "20240315", {Ryhma(423, '2', {{5, QStringLiteral("Anni")}})}), "K4",
       QStringLiteral("-")},
      {"a removal empties the value", Rivi(kVrkA, "20240315", {Ryhma(423, '4', {{5, QStringLiteral("Anni")}})}), "K4",
       QString()},
      {"a group cut short by the line's end",
       Rivi(kVrkA, "20240315", {suku}) + Ryhma(423, '1', {{5, QStringLiteral("Anni")}}).left(50), "K4",
       QStringLiteral("-")},
      {"the mother tongue as it stands", Rivi(kVrkA, "20240315", {Ryhma(2, '1', {{5, QStringLiteral("sv")}})}),
       "K43^K3", QStringLiteral("sv")},
      {"the e-mail address trimmed", Rivi(kVrkA, "20240315", {Ryhma(421, '1', {{7, QStringLiteral("a@b.fi  ")}})}),
       "K33", QStringLiteral("a@b.fi")},
      {"a date value", Rivi(kVrkA, "20240315", {Ryhma(204, '1', {{5, QStringLiteral("091")}, {8, QStringLiteral("20230601")}})}),
       "K61", QStringLiteral("01.06.2023")},
      {"sex 2", Rivi(kVrkA, "20240315", {Ryhma(3, '1', {{5, QStringLiteral("2")}})}), "K6", QStringLiteral("Nainen")},
      {"sex of another code", Rivi(kVrkA, "20240315", {Ryhma(3, '1', {{5, QStringLiteral("9")}})}), "K6", QString()},
      {"marital status 6", Rivi(kVrkA, "20240315", {Ryhma(10, '1', {{5, QStringLiteral("6")}})}), "K40",
       QStringLiteral("Naimisissa")},
      {"marital status 8", Rivi(kVrkA, "20240315", {Ryhma(10, '1', {{5, QStringLiteral("8")}})}), "K40",
       QStringLiteral("Leski")},
      {"religious body kind 1", Rivi(kVrkA, "20240315", {Ryhma(407, '1', {{5, QStringLiteral("1")}})}), "K41",
       QStringLiteral("Muu")},
  };
  // The cut-short case keeps at most 50 characters of group 423 and no closing separator. Anni at
  // positions 5-8 is intact, yet no K4 part may come of it: an incomplete group is dropped whole.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVrkSiirtolista l;
    l.ParsaaRivi(t.Rivi);
    EXPECT_EQ(Arvo(l, kVrkA, t.Koodi), t.Odotettu);
    // Arvo would also give "-" if the part had landed under another identity code, so the first
    // person is looked at directly. Count is tested first because Henkilo(0) needs a person.
    if (t.Odotettu == QLatin1String("-")) {
      EXPECT_TRUE(l.Count() == 0 || l.Henkilo(0)->GetPala(QString::fromLatin1(t.Koodi)) == nullptr);
    }
  }
}

// The start dates inside the groups decide, not the reading order or the line's date, which is
// 20240101 throughout. Uusi (2021) beats Vanha (2020) whether read before or after it, and Muutos
// (2022) beats Uusi. Samana has the same date as Uusi and loses, since only a strictly later
// change replaces a part.
TEST_F(VrkSiirtolistaTest, TheChangeWithTheLaterStartDateWins) {
  const QString vanha = Nimet('1', QStringLiteral("Vanha"), QStringLiteral("Eka"), "20200101");
  const QString uusi = Nimet('1', QStringLiteral("Uusi"), QStringLiteral("Toka"), "20210101");
  // Positions 105-106 hold the kind of name, here 1 for the surname, padded with a blank. The
  // first-names change at the end of the test writes 02, so both paddings have to be understood.
  const QString muutos = Ryhma(5, '1', {{5, QStringLiteral("Muutos")}, {105, QStringLiteral(" 1")}, {107, QStringLiteral("20220101")}});
  const QString samana = Nimet('1', QStringLiteral("Samana"), QStringLiteral("Sama"), "20210101");
  const struct {
    const char* Nimi;
    QStringList Rivit;
    QString Sukunimi;
  } tapaukset[] = {
      {"later after earlier", {Rivi(kVrkA, "20240101", {vanha}), Rivi(kVrkA, "20240101", {uusi})}, "Uusi"},
      {"earlier after later", {Rivi(kVrkA, "20240101", {uusi}), Rivi(kVrkA, "20240101", {vanha})}, "Uusi"},
      {"both in one line", {Rivi(kVrkA, "20240101", {uusi, vanha})}, "Uusi"},
      {"a surname change after the name group", {Rivi(kVrkA, "20240101", {uusi, muutos})}, "Muutos"},
      {"an equal date keeps the first", {Rivi(kVrkA, "20240101", {uusi, samana})}, "Uusi"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVrkSiirtolista l;
    for (const QString& r : t.Rivit) l.ParsaaRivi(r);
    // Two lines with the same identity code must join into one person; Henkilo(0) below relies on
    // it.
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(Arvo(l, kVrkA, "K2"), t.Sukunimi);
    // One part per field and row.
    int sukunimia = 0;
    // GetPala returns a single part, so a second K2 part would go unnoticed there. Adding up the
    // comparisons counts them all.
    for (const auto& p : l.Henkilo(0)->SiirtoPalat()) sukunimia += p->GetKenttakoodi() == QLatin1String("K2");
    EXPECT_EQ(sukunimia, 1);
  }
  // A first-names change (kind 2 in positions 105-106) changes K3 only.
  TVrkSiirtolista l;
  // The change dated 2022 is later than the name group's 2021, so K3 is replaced, while K2 from
  // that same name group has to stay.
  l.ParsaaRivi(Rivi(kVrkA, "20240101", {uusi, Ryhma(5, '1', {{5, QStringLiteral("Uudet")}, {105, QStringLiteral("02")}, {107, QStringLiteral("20220101")}})}));
  EXPECT_EQ(Arvo(l, kVrkA, "K2"), QStringLiteral("Uusi"));
  EXPECT_EQ(Arvo(l, kVrkA, "K3"), QStringLiteral("Uudet"));
}

TEST_F(VrkSiirtolistaTest, TheAddressLinesFollowTheLanguageAndThePostalCodeRegister) {
  // The user interface's language, put back afterwards.
  struct TKieli {
    // Initialised before the constructor body runs, so it tells whether a locale existed before
    // this test installed its own.
    bool Oma = !GlobalLocale();
    int32_t Vanha = 0;
    TKieli() {
      if (Oma) SetGlobalLocale(std::make_unique<TConstLocale>(1));
      Vanha = GlobalLocale()->LangId();
    }
    // Done in a destructor because ASSERT_NE in the loop can leave the test early, and later tests
    // would then run in the wrong language. A locale installed here is removed; one that was
    // already there gets its old language back.
    ~TKieli() {
      if (Oma)
        SetGlobalLocale(nullptr);
      else
        GlobalLocale()->SetLangId(Vanha);
    }
  } kieli;
  const struct {
    const char* Nimi;
    int32_t Kieli;
    QString Ryhma;
    // Expected K20 and K21. Apartment 012 loses its zero and joins its letter as 12b; without a
    // staircase "as", or "bst" in Swedish, stands before it, while staircase A takes that place.
    // Number 000 counts as none, which leaves "as c". An empty K21 still means a part that exists:
    // the short code 0018 and the unknown 99999 give no postal line.
    QString Lahiosoite, Postiosoite;
  } tapaukset[] = {
      {"apartment 12 b without a staircase", 1,
       Osoite("Kotikatu", "Hemgatan", "3", "", "012", "b", "33100", "20240101"), "Kotikatu 3 as 12b",
       "33100 TAMPERE"},
      {"in Swedish", 2, Osoite("Kotikatu", "Hemgatan", "3", "", "012", "b", "33100", "20240101"),
       "Hemgatan 3 bst 12b", "33100 TAMPERE"},
      {"the other name when the language's is empty", 2,
       Osoite("Kotikatu", "", "3", "A", "  7", "", "00180", "20240101"), "Kotikatu 3 A 7", "00180 HELSINKI"},
      {"the letter alone without a number", 1, Osoite("Kuja", "", "1", "", "000", "c", "0018", "20240101"),
       "Kuja 1 as c", ""},
      {"a code the register does not know", 1, Osoite("Tie", "", "9", "", "", "", "99999", "20240101"), "Tie 9",
       ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Set before parsing, so that the same language holds from the reading of the line to the
    // comparison.
    GlobalLocale()->SetLangId(t.Kieli);
    TVrkSiirtolista l;
    l.ParsaaRivi(Rivi(kVrkA, "20240101", {t.Ryhma}));
    EXPECT_EQ(Arvo(l, kVrkA, "K20"), t.Lahiosoite);
    EXPECT_EQ(Arvo(l, kVrkA, "K21"), t.Postiosoite);
    ASSERT_NE(l.Henkilo(0)->GetPala(QStringLiteral("K20")), nullptr);
    EXPECT_EQ(l.Henkilo(0)->GetPala(QStringLiteral("K20"))->AlkuPvm(), EncodeDate(2024, 1, 1));
  }
}

// Groups 301 and 304 make the line's person the guardian, 302 and 305 the child. The other
// person's identity code stands at 5-15 and the type at 16. Groups 304 and 305 leave the type
// empty even with a 1 there, and so does type 5 in group 302.
TEST_F(VrkSiirtolistaTest, CustodyGroupsRecordRelationsAndMarkThePersons) {
  const QString vaara = QStringLiteral("XX0105A123Z");
  const struct {
    const char* Nimi;
    int Koodi;
    QString Toinen;
    const char* Tyyppi;  // position 16
    // Expected type of the line's own person, set even when the other identity code is invalid and
    // no relation arises.
    THenkiloTyyppi Rivin;
    const char* Lapsi;   // "A" or "B"; nullptr: no relation
    const char* Huoltajan;
  } tapaukset[] = {
      {"the line's person is the guardian", 301, kVrkB, "1", htVarmistettuHuoltaja, "B", "Äiti"},
      {"the line's person is the child", 302, kVrkB, "6", htOpiskelija, "A", "Isä"},
      {"type 3", 302, kVrkB, "3", htOpiskelija, "A", "Sijaishuoltaja"},
      {"type 4", 301, kVrkB, "4", htVarmistettuHuoltaja, "B", "Virkahuoltaja"},
      {"another type", 302, kVrkB, "5", htOpiskelija, "A", ""},
      {"no type in these groups", 305, kVrkB, "1", htOpiskelija, "A", ""},
      {"guardian without a type", 304, kVrkB, "1", htVarmistettuHuoltaja, "B", ""},
      {"an invalid other person", 302, vaara, "1", htOpiskelija, nullptr, ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVrkSiirtolista l;
    l.ParsaaRivi(Rivi(kVrkA, "20240101", {Ryhma(t.Koodi, '1', {{5, t.Toinen}, {16, QLatin1String(t.Tyyppi)}})}));
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Henkilo(0)->HenkiloTyyppi(), t.Rivin);
    // Without a relation the checks below would index an empty list.
    if (!t.Lapsi) {
      EXPECT_TRUE(l.Huoltajuudet().empty());
      continue;
    }
    ASSERT_EQ(l.Huoltajuudet().size(), 1u);
    const THuoltajuusSuhde& s = *l.Huoltajuudet()[0];
    // Wrapped in QLatin1String because == on two plain char pointers would compare addresses
    // instead of text.
    const bool lapsiA = QLatin1String(t.Lapsi) == QLatin1String("A");
    EXPECT_EQ(s.OppHetu, lapsiA ? kVrkA : kVrkB);
    EXPECT_EQ(s.HuolHetu, lapsiA ? kVrkB : kVrkA);
    EXPECT_EQ(s.HuolTyyppi, QString::fromUtf8(t.Huoltajan));
    // Only custody: the person has no changes and is dropped.
    l.PoistaTyhjat();
    EXPECT_EQ(l.Count(), 0);
  }
  // The other side of the same relation updates it instead of adding one.
  TVrkSiirtolista l;
  // A is the child and B the guardian in both lines: group 302 tells it from A's side with type 1,
  // group 301 from B's side with type 2. The pair of codes identifies the relation, so the later
  // line turns Äiti into Isä.
  l.ParsaaRivi(Rivi(kVrkA, "20240101", {Ryhma(302, '1', {{5, kVrkB}, {16, QStringLiteral("1")}})}));
  l.ParsaaRivi(Rivi(kVrkB, "20240101", {Ryhma(301, '1', {{5, kVrkA}, {16, QStringLiteral("2")}})}));
  ASSERT_EQ(l.Huoltajuudet().size(), 1u);
  EXPECT_EQ(l.Huoltajuudet()[0]->HuolTyyppi, QStringLiteral("Isä"));
}

}  // namespace
