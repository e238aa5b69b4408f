// The field tree of the list reports: the card's pages in field order,
// renamed fields, link fields with the linked register's fields to the
// depth limit, and the fields a user without the field right may not read.
#include "registry/summaries/KenttaPuu.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "controls/HakuriviTestiKannat.h"
#include "controls/QuorTree.h"
#include "record/multi.h"
#include "session/SessionTestFixture.h"
#include "session/clioikeudet.h"
#include "support/FakeRegistryTulostus.h"
#include "support/TestSupport.h"

namespace {

constexpr int16_t KpRyhma = 3;
constexpr int16_t KpMuuRyhma = 9;

QByteArray KpRyhmat(std::initializer_list<int16_t> Ryhmat) {
  QByteArray r;
  for (int16_t g : Ryhmat) r += SmallIntToRaw(g);
  return r;
}

class KenttaPuuTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override { Connect(false); }

  // The user in group 3 with these rights of the student register.
  void Kayttaja(std::initializer_list<int> Oikeudet) {
    savetest::UseRegisters(FKannat, {"Passwd", "groups"});
    FStore->Put("Passwd", 12, {{7, "Maija"}, {10, TLinkMulti::ToMulti({KpRyhma})}});
    FStore->Put("groups", KpRyhma, {{2, "Opettajat"}, {1000, FakeRegistryTulostusOikeudet("opphenk", Oikeudet)}});
    FTalk->Oikeudet()->SetLoggedUser(12);
    FTalk->Oikeudet()->ReadOikeudet();
    // The registers with their fields placed on the cards' pages.
    FTestiKannat = std::make_unique<hakurivitesti::THakuriviTestiKannat>();
    auto& k = *FTestiKannat;
    struct TSijoitus {
      TKanta* Kanta;
      int32_t Numero;
      const char* Sivu;
      int32_t Top;
      const char* Nimi;  // the name on the card
      std::initializer_list<int16_t> Lukijat;
    };
    const TSijoitus sijoitukset[] = {
        {k.Opp, 1, "Perustiedot", 0, "", {KpRyhma}},
        {k.Opp, 2, "Perustiedot", 10, "", {KpRyhma}},
        {k.Opp, 3, "Perustiedot", 20, "Kutsumanimi", {KpMuuRyhma}},
        {k.Opp, 7, "Perustiedot", 30, "", {KpRyhma}},
        {k.Opp, 5, "Opinnot", 10, "", {KpRyhma}},
        {k.Opp, 40, "Opinnot", 20, "", {KpRyhma}},
        {k.Koulu, 2, "Koulu", 10, "", {KpMuuRyhma}},
        {k.Kurssit, 2, "Kurssi", 10, "Nimi", {KpMuuRyhma}},
        {k.Kurssit, 4, "Kurssi", 20, "", {KpMuuRyhma}},
    };
    for (TKanta* kanta : {k.Opp, k.Koulu, k.Kurssit}) {
      TKenttaList* kaikki = k.Kentat.KaikkiKentat(kanta);
      for (int i = 0; i < kaikki->Count(); ++i) {
        TKenttaMaaritys* m = kaikki->Maaritys(i);
        for (const TSijoitus& s : sijoitukset) {
          if (s.Kanta != kanta || s.Numero != m->Numero()) continue;
          auto a = std::make_unique<TAluKentta>();
          a->SetSivu(QString::fromUtf8(s.Sivu));
          a->SetNimi(QString::fromUtf8(s.Nimi));
          a->SetReadGroups(KpRyhmat(s.Lukijat));
          a->SetTop(s.Top);
          m->SetAluKentta(std::move(a));
          // Etunimet and the course name may be renamed on the card.
          if (*s.Nimi) m->SetParametrit(QStringLiteral("U"));
        }
      }
      k.Kentat.FilterAlu(kanta);
    }
  }

  void TearDown() override {
    FTestiKannat.reset();
    TSessionFixture::TearDown();
  }

  // The tree as lines: two blanks of indentation a level, then the caption
  // and the node's number.
  static QStringList Rivit(TQuorTree& Puu) {
    QStringList r;
    for (TQuorNode* n = Puu.Items()->First; n; n = n->Next) {
      int taso = -1;
      for (TQuorNode* p = n->Parent(); p; p = p->Parent()) ++taso;
      if (taso < 0) continue;  // the tree's own root
      r << QString(2 * taso, QLatin1Char(' ')) + n->Caption() + QLatin1Char('=') + QString::number(n->Data());
    }
    return r;
  }

  std::unique_ptr<hakurivitesti::THakuriviTestiKannat> FTestiKannat;
};

TEST_F(KenttaPuuTest, PagesInFieldOrderLinksToTheDepthLimitAndRenamedFields) {
  Kayttaja({11, 40});
  TQuorTree puu(nullptr);
  puu.Items()->AddNode(nullptr, QStringLiteral("vanha"), Child);
  // The list report's call: its register, no parent node, depth 2.
  TaytaKenttaPuu(FTestiKannat->Opp, &puu, nullptr, 2);
  EXPECT_TRUE(puu.Enabled());
  const QStringList odotettu = {
      // Field 1 is no field to list; Etunimet carries its name on the card.
      QStringLiteral("Perustiedot=0"),
      QStringLiteral("  Sukunimi=2"),
      QStringLiteral("  Kutsumanimi (Etunimet)=3"),
      QStringLiteral("  Koulu=7"),
      QStringLiteral("    Koulun nimi=2"),
      QStringLiteral("Opinnot=0"),
      QStringLiteral("  Luokka=5"),
      QStringLiteral("  Kurssit=40"),
      QStringLiteral("    Nimi (Kurssin nimi)=2"),
      // Depth 3 still follows a link; depth 4 has no links.
      QStringLiteral("    Opettajan koulu=4"),
      QStringLiteral("      Koulun nimi=2"),
  };
  EXPECT_EQ(Rivit(puu), odotettu);
  // A link field's fields are folded under it (its children hidden).
  for (TQuorNode* n = puu.Items()->First; n; n = n->Next) {
    if (n->ChildCount() > 0 && n->Data() > 0) {
      EXPECT_FALSE(n->Collapsed()) << n->Caption().toStdString();
    }
  }

  // Started one level deeper, the courses' link field is at depth 4.
  TaytaKenttaPuu(FTestiKannat->Opp, &puu, nullptr, 3);
  EXPECT_FALSE(Rivit(puu).contains(QStringLiteral("    Opettajan koulu=4")));
  EXPECT_TRUE(Rivit(puu).contains(QStringLiteral("    Nimi (Kurssin nimi)=2")));
}

// Without the field right (40) the student register shows only the fields
// the user's groups may read; the linked registers are not restricted.
TEST_F(KenttaPuuTest, WithoutTheFieldRightOnlyReadableFieldsOfTheRegisterItself) {
  Kayttaja({11});
  TQuorTree puu(nullptr);
  TaytaKenttaPuu(FTestiKannat->Opp, &puu, nullptr, 2);
  const QStringList rivit = Rivit(puu);
  EXPECT_TRUE(rivit.contains(QStringLiteral("  Sukunimi=2")));
  EXPECT_FALSE(rivit.contains(QStringLiteral("  Kutsumanimi (Etunimet)=3"))) << "read by another group only";
  EXPECT_TRUE(rivit.contains(QStringLiteral("    Koulun nimi=2"))) << "a linked register is not restricted";
}

}  // namespace
