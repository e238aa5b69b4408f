/*
 * Checks how the importer turns single cards into model objects: what it reads from the fields,
 * what it falls back to when they are absent or odd, and when it marks the school for conversion.
 * Most tests build a card with VakriImpKortti and pass it to VakriImpKoulu::Lue, which creates the
 * object with AddUusiKortti and then fills it with HandleKortti. A card that refers to another by
 * number is read after that other card, since the reference is looked up among the school's
 * objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "Utils/SafeStringList.h"
#include "record/kortti.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriCliTalkImport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/server/VakriKantaImport.h"
#include "vakri/server/VakriKortti.h"

namespace {

// A card of a number and a type code.
std::unique_ptr<TRekKorttiBase> VakriImpKortti(int32_t Nro, int32_t Tyyppi) {
  auto k = std::make_unique<TRekKorttiBase>();
  k->Clear();
  k->Setkortti(Nro);
  // Type 0 leaves field 2 out altogether, which makes a card without a type code rather than one
  // with the code 0.
  if (Tyyppi) AddCompact(*k, 2, Tyyppi);
  return k;
}

// A school (card 1) into which single cards are read.
struct VakriImpKoulu {
  // The importer is given a bare pointer to this school. Members are destroyed in reverse order,
  // so declaring the school first lets it outlive the importer.
  std::unique_ptr<TVakriKoulu> K = std::make_unique<TVakriKoulu>();
  TVakriKantaImport I;

  VakriImpKoulu() {
    K->SetIdx(1);
    K->HandleUudetOliot();
    I.SetKoulu(K.get());
  }
  // Both steps are needed for a new number: HandleKortti fills an object that exists already and
  // does not create one. Tests call HandleKortti alone for a card whose object is already there,
  // or to see what a missing object does.
  TVakriBaseClass* Lue(TRekKorttiBase& Kortti) {
    I.AddUusiKortti(Kortti);
    return I.HandleKortti(Kortti);
  }
};

TEST(VakriKantaImport, ResourceReadingRules) {
  VakriImpKoulu s;
  // Room identifier made of name and abbreviation becomes the card-number form.
  auto k = VakriImpKortti(10, vakrityyppi::Huone);
  AddCompact(*k, 250, 12);
  k->AddText(3, QStringLiteral("H#Aula/A1"));
  k->AddText(10, QStringLiteral("A1"));
  k->AddText(11, QStringLiteral("Aula"));
  AddCompact(*k, 16, 5);
  auto* h = dynamic_cast<THuone*>(s.Lue(*k));
  ASSERT_TRUE(h);
  // The identifier in field 3 is "H#" with the name and the abbreviation, "Aula/A1". As field 250
  // gives the number 12, it is replaced by the form generated from 12 and "A1".
  EXPECT_EQ(h->Tunnistus(), TVakriTunnisteGenerator::GenerateTunnisteHne(12, QStringLiteral("A1")));
  EXPECT_EQ(h->Sukupuoli(), 0);
  EXPECT_TRUE(h->HoploSalliMuokkaus());
  EXPECT_TRUE(h->Varit().empty());

  // The same kind of identifier, but with no field 250 to build the other form from, so it is kept
  // as it stands.
  auto k2 = VakriImpKortti(11, vakrityyppi::Huone);
  k2->AddText(3, QStringLiteral("H#Aula/A2"));
  k2->AddText(10, QStringLiteral("A2"));
  k2->AddText(11, QStringLiteral("Aula"));
  k2->Add(37, QByteArrayLiteral("0"));
  AddCompact(*k2, 202, 9);
  auto* h2 = dynamic_cast<THuone*>(s.Lue(*k2));
  ASSERT_TRUE(h2);
  EXPECT_EQ(h2->Tunnistus(), QStringLiteral("H#Aula/A2"));
  // Editing is allowed when field 37 is absent, as in the first room; the text "0" turns it off.
  EXPECT_FALSE(h2->HoploSalliMuokkaus());
  // Field 202 alone fills the second place, so the first is padded with 0 to keep the colour's
  // position.
  EXPECT_EQ(h2->Varit(), (TVariList{0, 9}));
}

TEST(VakriKantaImport, TheWebServicesPeriodSystemMayBePlacedInIt) {
  VakriImpKoulu s;
  auto jk = VakriImpKortti(30, vakrityyppi::JaksoJarj);
  auto* jj = dynamic_cast<TJaksoJarj*>(s.Lue(*jk));
  ASSERT_TRUE(jj);
  // The permission is off at first, so the true value at the end must come from the school's card.
  ASSERT_FALSE(jj->HoploSalliSijoittelu());
  auto koulu = VakriImpKortti(1, vakrityyppi::Koulu);
  AddCompact(*koulu, 223, 30);
  // No AddUusiKortti here: card 1 belongs to the school that exists already, and a second one must
  // not be made.
  EXPECT_EQ(s.I.HandleKortti(*koulu), s.K.get());
  EXPECT_EQ(s.K->DefaultJaksoJarjHoplossa(), jj);
  EXPECT_TRUE(jj->HoploSalliSijoittelu());
}

TEST(VakriKantaImport, GroupAndClassReadingRules) {
  VakriImpKoulu s;
  auto g = VakriImpKortti(20, vakrityyppi::Ryhma);
  AddCompact(*g, 70, 8);
  EXPECT_EQ(dynamic_cast<TRyhma*>(s.Lue(*g))->RyhmanLkAste(), QStringLiteral("8"));
  auto g2 = VakriImpKortti(21, vakrityyppi::Ryhma);
  // An absent field 70 gives an empty text and not "0", although an absent number otherwise reads
  // as 0.
  EXPECT_EQ(dynamic_cast<TRyhma*>(s.Lue(*g2))->RyhmanLkAste(), QString());

  struct Tapaus {
    QString Teksti;
    bool Lukittu;
  };
  int nro = 30;
  for (const Tapaus& t : {Tapaus{QStringLiteral("1"), true}, Tapaus{QStringLiteral("Toinen"), false}}) {
    auto c = VakriImpKortti(nro++, vakrityyppi::Luokka);
    c->AddText(251, t.Teksti);
    auto* l = dynamic_cast<TLuokka*>(s.Lue(*c));
    ASSERT_TRUE(l);
    // Field 251 serves two purposes: the text "1" sets the lock, any other text such as "Toinen"
    // does not, and in both cases the text is also kept as the school name.
    EXPECT_EQ(l->LukittuMuutKoulut(), t.Lukittu) << t.Teksti.toStdString();
    EXPECT_EQ(l->KouluNimi(), t.Teksti);
  }
  // A class always writes its school name in field 251, never the flag.
  TLuokka* l = dynamic_cast<TLuokka*>(s.K->FindOlio(31, 0));
  l->SetLukittuMuutKoulut(true);
  TRekKorttiBase w;
  w.Clear();
  KirjoitaVakriOlionKentat(w, l);
  EXPECT_EQ(w.GetText(251), QStringLiteral("Toinen"));

  auto o = VakriImpKortti(40, vakrityyppi::ToisenKoulunRyhma);
  s.Lue(*o);
  EXPECT_TRUE(s.K->ConvertParams().Contains(convToistenKoulujenPalkit));
}

TEST(VakriKantaImport, BarReadingRules) {
  VakriImpKoulu s;
  // Older dates: every 7 days from field 70 while field 71 is later.
  auto b = VakriImpKortti(50, vakrityyppi::Palkki);
  b->AddDateTime(70, 46000.5);
  b->AddDateTime(71, 46021.5);
  AddCompact(*b, 76, 9);
  AddCompact(*b, 77, 15);
  AddInt32(*b, 51, 0);
  auto* p = dynamic_cast<TPalkki*>(s.Lue(*b));
  ASSERT_TRUE(p);
  // The time of day is dropped from each date. The steps are 46000.5, 46007.5 and 46014.5; the
  // next, 46021.5, equals field 71 and is left out.
  EXPECT_EQ(p->Paivat, (TPvmArray{46000, 46007, 46014}));
  // Hour 9 in field 76 and minute 15 in field 77 make 9 * 60 + 15 = 555 minutes.
  EXPECT_EQ(p->Alkaa(), 555);
  EXPECT_EQ(p->PalkinSijoitusTyyppi(), nullptr);
  EXPECT_EQ(p->OppResurssit(), nullptr);

  auto r = VakriImpKortti(51, vakrityyppi::Varaus);
  AddInt32(*r, 51, 0);
  r->Add(102, SmallIntToRaw(0));
  auto* v = dynamic_cast<TPalkki*>(s.Lue(*r));
  ASSERT_TRUE(v);
  // The stored reference is 0 for both types, but a reservation falls back to the school's
  // reserved placement where an ordinary bar gets none.
  EXPECT_EQ(v->PalkinSijoitusTyyppi(), s.K->VarattuSijoitus());
  // A list field with count 0 gives an empty list, while the bar above, without the field, has no
  // list at all. Callers must allow for both.
  ASSERT_NE(v->OppResurssit(), nullptr);
  EXPECT_EQ(v->OppResurssit()->Count(), 0);

  // Tray name and line number out of the name, also when the separator
  // opens it (no line number then).
  auto t = VakriImpKortti(52, vakrityyppi::Tarjotin);
  // The tray is read before the bars, whose field 90 refers to it by the number 52.
  s.Lue(*t);
  struct {
    uint32_t Idx;
    const char* Nimi;
    const char* Tarjotin;
    const char* Johto;
  } nimet[] = {{53, "3: Physics", "Physics", "3"}, {56, ": Physics", "Physics", ""}, {57, "Physics", "", ""}};
  for (const auto& n : nimet) {
    SCOPED_TRACE(n.Nimi);
    auto b2 = VakriImpKortti(n.Idx, vakrityyppi::Palkki);
    AddCompact(*b2, 90, 52);
    b2->AddText(11, QString::fromUtf8(n.Nimi));
    auto* p2 = dynamic_cast<TPalkki*>(s.Lue(*b2));
    ASSERT_TRUE(p2);
    // "3: Physics" is split at the separator into line number 3 and tray name Physics. With no
    // separator in the name, both parts stay empty.
    EXPECT_EQ(p2->TarjotinNimi(), QString::fromUtf8(n.Tarjotin));
    EXPECT_EQ(p2->JohtoNumero(), QString::fromUtf8(n.Johto));
  }

  // A start beyond 16 bits is a range error.
  auto b3 = VakriImpKortti(54, vakrityyppi::Palkki);
  AddCompact(*b3, 77, 70000);
  // Creating the object stays outside the EXPECT_THROW, so the range error is known to come from
  // reading the fields.
  s.I.AddUusiKortti(*b3);
  EXPECT_THROW(s.I.HandleKortti(*b3), ERangeError);

  // A placed bar without a period marks the school for conversion.
  auto b4 = VakriImpKortti(55, vakrityyppi::Palkki);
  AddCompact(*b4, 75, 2);
  s.Lue(*b4);
  EXPECT_TRUE(s.K->ConvertParams().Contains(convPalkinJakso));
}

TEST(VakriKantaImport, TypePeriodGridTrayAndSchoolRules) {
  VakriImpKoulu s;
  auto kt = VakriImpKortti(60, vakrityyppi::KurssiTyyppi);
  kt->Add(20, QByteArrayLiteral("0"));
  kt->Add(15, QByteArrayLiteral("3"));
  auto* t = dynamic_cast<TKurssiTyyppi*>(s.Lue(*kt));
  ASSERT_TRUE(t);
  // The text "0" in field 20 leaves this factor unset. Unset and zero are separate values, as the
  // next check shows.
  EXPECT_EQ(t->OheisTyoKerroin(), MurtoEmpty());
  EXPECT_EQ(t->OpetusTyoKerroin(), MurtoZero());
  EXPECT_TRUE(s.K->ConvertParams().Contains(convLahiopetusPerOv));

  auto g = VakriImpKortti(61, vakrityyppi::SijGrid);
  g->Add(403, QByteArray(1, '\x02'));
  auto* grid = dynamic_cast<TSijGrid*>(s.Lue(*g));
  ASSERT_TRUE(grid);
  EXPECT_FALSE(grid->MinuutitOletuksena());
  EXPECT_EQ(grid->TuntiNumerotAlkaa(), -1);
  EXPECT_FALSE(s.K->ConvertParams().Contains(convSijGridit));

  auto j = VakriImpKortti(62, vakrityyppi::Jakso);
  j->Add(17, QByteArrayLiteral("2,5"));
  AddFraction(*j, 18, MakeMurto(7, 1, false));
  auto* jakso = dynamic_cast<TJakso*>(s.Lue(*j));
  ASSERT_TRUE(jakso);
  // The comma text "2,5" in field 17 is read as 5/2 and takes precedence over the 7/1 in field 18.
  EXPECT_EQ(jakso->LaskennallinenPituus(), MakeMurto(5, 2, false));

  auto jj = VakriImpKortti(63, vakrityyppi::JaksoJarj);
  TSafeTList kaksi;
  kaksi.Add(VakriItem(jakso));
  kaksi.Add(VakriItem(jakso));
  AddOlioLista(*jj, 105, &kaksi);
  // The same period is listed twice and both entries stay, so this list is read with repeats
  // allowed.
  EXPECT_EQ(dynamic_cast<TJaksoJarj*>(s.Lue(*jj))->Jaksot()->Count(), 2);

  auto gt = VakriImpKortti(64, vakrityyppi::SijGridTunti);
  s.Lue(*gt);
  auto tr = VakriImpKortti(65, vakrityyppi::Tarjotin);
  AddCompact(*tr, 52, 64);
  // Number 64 exists but belongs to an object of another type. The reference becomes null instead
  // of pointing to an object of the wrong class.
  EXPECT_EQ(dynamic_cast<TTarjotin*>(s.Lue(*tr))->Jakso(), nullptr);

  struct Tapaus {
    QByteArray Erotin;
    QString Odotettu;
    int32_t Alku;
    int32_t OdotettuAlku;
  };
  for (const Tapaus& c : {Tapaus{QByteArray(), QStringLiteral("."), 0, 1}, Tapaus{"R-", QStringLiteral("-"), 7, 7},
                          Tapaus{"R", QString(), 3, 1}}) {
    // A new importer without a school in each round; here AddUusiKortti creates the school itself
    // from card 1.
    TVakriKantaImport imp;
    auto kk = VakriImpKortti(1, vakrityyppi::Koulu);
    if (!c.Erotin.isEmpty()) kk->Add(234, c.Erotin);
    AddCompact(*kk, 239, c.Alku);
    imp.AddUusiKortti(*kk);
    // Taken over before HandleKortti, so the school is freed even if the reading throws.
    std::unique_ptr<TVakriKoulu> koulu(imp.Koulu());
    imp.HandleKortti(*kk);
    // The leading R is stripped: "R-" gives "-", and "R" alone gives an empty separator, which is
    // not the same as the "." used when the field is absent.
    EXPECT_EQ(koulu->RyhmaErotin(), c.Odotettu);
    // Start day 7 is kept, while 0 and 3 both fall back to 1.
    EXPECT_EQ(koulu->WeekStartDay(), c.OdotettuAlku);
    EXPECT_TRUE(koulu->ConvertParams().Contains(convKouluVersion));
    EXPECT_EQ(koulu->MinRyhmaKoko(), 0);
  }
}

TEST(VakriKantaImport, MissingObjectsUnknownTypesAndDeletion) {
  VakriImpKoulu s;
  auto ta = VakriImpKortti(70, vakrityyppi::TALaji);
  // What a missing object does depends on the type: this card is passed over with null, while the
  // period system below raises an error.
  EXPECT_EQ(s.I.HandleKortti(*ta), nullptr);
  auto jj = VakriImpKortti(71, vakrityyppi::JaksoJarj);
  try {
    s.I.HandleKortti(*jj);
    FAIL() << "no error";
  } catch (const TVakriImportError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Object not found: 71"));
  }
  // No type code: not read further, the object keeps its type.
  auto g = VakriImpKortti(72, vakrityyppi::Ryhma);
  TVakriBaseClass* ryhma = s.Lue(*g);
  auto ilman = VakriImpKortti(72, 0);
  AddFlag(*ilman, 999, true);
  // The card has the group's number but no type code, so its lock in field 999 must not take
  // effect either.
  EXPECT_EQ(s.I.HandleKortti(*ilman), nullptr);
  EXPECT_EQ(ryhma->Tyyppi(), vakrityyppi::Ryhma);
  EXPECT_FALSE(ryhma->Lukittu());
  // An unknown type code on an existing object: type, lock and web mode.
  auto tuntematon = VakriImpKortti(72, 45);
  AddFlag(*tuntematon, 999, true);
  AddCompact(*tuntematon, 998, 2);
  // The object is found by its number and remains the same TRyhma instance, even though its type
  // code is now 45.
  EXPECT_EQ(s.I.HandleKortti(*tuntematon), ryhma);
  EXPECT_EQ(ryhma->Tyyppi(), 45);
  EXPECT_TRUE(ryhma->Lukittu());
  EXPECT_EQ(ryhma->PiilotaHoplossaMode(), 2);
  // A bar card for an object of another class is a cast error.
  auto vaara = VakriImpKortti(72, vakrityyppi::Palkki);
  EXPECT_THROW(s.I.HandleKortti(*vaara), EInvalidCast);

  EXPECT_FALSE(s.I.DeleteOlio(999));
  // The school itself stays.
  EXPECT_FALSE(s.I.DeleteOlio(s.K->Idx()));
  EXPECT_EQ(s.K->FindOlio(s.K->Idx(), 0), s.K.get());
  // Deleting a group unlinks its bars first.
  auto g2 = VakriImpKortti(73, vakrityyppi::Ryhma);
  s.Lue(*g2);
  auto b = VakriImpKortti(74, vakrityyppi::Palkki);
  AddCompact(*b, 53, 73);
  auto* p = dynamic_cast<TPalkki*>(s.Lue(*b));
  // Confirms the link first; otherwise the null after the deletion would prove nothing.
  ASSERT_TRUE(p && p->Ryhma());
  EXPECT_TRUE(s.I.DeleteOlio(73));
  // The bar outlives the group, so a link left in place would point to a deleted object.
  EXPECT_EQ(p->Ryhma(), nullptr);
  EXPECT_EQ(s.K->FindOlio(73, 0), nullptr);
  // Deleting the default period clears the default.
  auto j = VakriImpKortti(75, vakrityyppi::Jakso);
  s.K->SetDefaultJakso(dynamic_cast<TJakso*>(s.Lue(*j)));
  EXPECT_TRUE(s.I.DeleteOlio(75));
  // The same holds for the default period: the school would otherwise keep a pointer to the
  // deleted object.
  EXPECT_EQ(s.K->DefaultJakso(), nullptr);
}

}  // namespace
