// A change record sent to the fake timetabling server comes back through the
// change feed in the card fields the client reads: the item numbers of the
// editing windows are not the card's field numbers.
#include <gtest/gtest.h>

#include <QtEndian>

#include "support/FakeVakriKentat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace fakevakrikentattest {

// Packs the objects' indexes back to back, four little-endian bytes each, with no count in front:
// two objects give 8 bytes, an empty list gives an empty array. Items 56 and 49 below are sent in
// this form.
QByteArray Indeksit(std::initializer_list<const TVakriBaseClass*> Oliot) {
  QByteArray b;
  for (const TVakriBaseClass* o : Oliot) {
    QByteArray x(4, '\0');
    qToLittleEndian<uint32_t>(o->Idx(), x.data());
    b += x;
  }
  return b;
}

class FakeVakriKentatTest : public VakriNakymaPalvelinTest {
 protected:
  // Sends the record and applies the pushed changes.
  void Laheta(TVakriMuutos& m) {
    // A failed assertion leaves only this helper, not the calling test, and the update is then
    // skipped, so the caller goes on with the model as it was.
    ASSERT_TRUE(VakriTalk()->SaveMuutokset(FKoulu->KouluId(), m.MuutosBuf()));
    VakriUpdateNow();
  }
  template <typename T>
  T* Eka(TSafeTList* l) {
    // A null list, an empty list and a first object of another type all give null, so callers
    // assert on the result before using it.
    return l && l->Count() > 0 ? dynamic_cast<T*>(VakriOlio(l->Items(0))) : nullptr;
  }
};

TEST_F(FakeVakriKentatTest, AStudentsNameLandsInTheNameFieldsAndTheClassStays) {
  auto* opp = Eka<TOppilas>(FKoulu->Oppilaat());
  ASSERT_NE(opp, nullptr);
  TRyhma* luokka = opp->MainRyhma();
  ASSERT_NE(luokka, nullptr) << "a demo student sits in a class";
  TVakriMuutos m;
  m.SetMuutosIdx(opp->Idx());
  // For a student, item 21 is the surname and item 22 the first name. Card field 22 holds the
  // class, so a server that stored items under their own numbers would overwrite it; the MainRyhma
  // check below catches that.
  m.AddMuutosText(21, QStringLiteral("Äijälä"));
  m.AddMuutosText(22, QStringLiteral("Ulla"));
  Laheta(m);
  opp = dynamic_cast<TOppilas*>(FKoulu->FindOlio(opp->Idx(), 1));
  ASSERT_NE(opp, nullptr);
  EXPECT_EQ(opp->Nimi(), QStringLiteral("Äijälä"));
  EXPECT_EQ(opp->Nimi2(), QStringLiteral("Ulla"));
  EXPECT_EQ(opp->MainRyhma(), luokka) << "the first name is not a class reference";

  // A teacher's abbreviation and a room's name, table by table.
  auto* ope = Eka<TOpettaja>(FKoulu->Opettajat());
  auto* hne = Eka<THuone>(FKoulu->Huoneet());
  ASSERT_NE(ope, nullptr);
  ASSERT_NE(hne, nullptr);
  TVakriMuutos m2;
  m2.SetMuutosIdx(ope->Idx());
  m2.AddMuutosText(23, QStringLiteral("UUS"));
  // One record can carry several objects: an added item belongs to the index set last, so this
  // call has to come between the teacher's item and the room's.
  m2.SetMuutosIdx(hne->Idx());
  m2.AddMuutosText(21, QStringLiteral("Kemian luokka"));
  Laheta(m2);
  EXPECT_EQ(static_cast<TResurssi*>(FKoulu->FindOlio(ope->Idx(), 2))->Lyhenne(), QStringLiteral("UUS"));
  EXPECT_EQ(static_cast<TResurssi*>(FKoulu->FindOlio(hne->Idx(), 3))->Nimi(), QStringLiteral("Kemian luokka"));
}

TEST_F(FakeVakriKentatTest, TheSchoolsGroupSizeLimitsComeBackAsLimits) {
  // The order of the rows matters, as each starts from the limits the previous one left. The 0 in
  // the second row must replace 3 and the last 0 must replace 30, so a zero that was ignored would
  // show up.
  struct {
    const char* Min;
    const char* Max;
    int32_t OdotettuMin;
    int32_t OdotettuMax;
  } tapaukset[] = {{"3", "28", 3, 28}, {"0", "30", 0, 30}, {"0", "0", 0, 0}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1..%2").arg(QLatin1String(t.Min), QLatin1String(t.Max)).toStdString());
    TVakriMuutos m;
    m.SetMuutosIdx(FKoulu->Idx());
    m.AddMuutos(11, QByteArray(t.Min));
    m.AddMuutos(12, QByteArray(t.Max));
    Laheta(m);
    EXPECT_EQ(FKoulu->MinRyhmaKoko(), t.OdotettuMin);
    EXPECT_EQ(FKoulu->MaxRyhmaKoko(), t.OdotettuMax);
  }
}

TEST_F(FakeVakriKentatTest, ABarsFieldsLandWhereTheBarReadsThem) {
  TPalkki* palkki = nullptr;
  for (int i = 0; i < FKoulu->Palkit()->Count() && !palkki; ++i) {
    auto* p = dynamic_cast<TPalkki*>(VakriOlio(FKoulu->Palkit()->Items(i)));
    // More than one student is required so that sending a single one later is a real change to the
    // bar's students.
    if (p && p->Tyyppi() == 30 && p->Tarjotin() && !p->KetjuPrev && p->Ryhma() && p->Ryhma()->OppCount(false) > 1)
      palkki = p;
  }
  ASSERT_NE(palkki, nullptr) << "the first bar of a tray chain keeps its tray name";
  // Kept so that the bar can be looked up by index once the update has been applied.
  const uint32_t idx = palkki->Idx();
  // The bar's teacher is swapped for another; its other resources stay.
  std::vector<TVakriBaseClass*> muut;
  TOpettaja* uusiOpe = nullptr;
  for (int i = 0; i < palkki->MuutResurssit()->Count(); ++i) {
    auto* r = VakriOlio(palkki->MuutResurssit()->Items(i));
    // Type 2 is a teacher; the rest are collected to check that they survive the swap.
    if (r->Tyyppi() != 2) muut.push_back(r);
  }
  for (int i = 0; i < FKoulu->Opettajat()->Count() && !uusiOpe; ++i) {
    auto* o = static_cast<TOpettaja*>(VakriOlio(FKoulu->Opettajat()->Items(i)));
    // Only a teacher not yet on the bar will do, otherwise finding them there afterwards would
    // prove nothing.
    if (palkki->MuutResurssit()->IndexOf(VakriItem(o)) < 0) uusiOpe = o;
  }
  ASSERT_NE(uusiOpe, nullptr);
  TOppilas* opp = palkki->Ryhma()->GetOppilas(0);

  TVakriMuutos m;
  m.SetMuutosIdx(idx);
  m.AddMuutosText(60, QStringLiteral("TUN-1"));
  m.AddMuutosText(51, QStringLiteral("Lisätieto"));
  m.AddMuutosText(63, QStringLiteral("Muistiinpano"));
  m.AddMuutosText(52, QStringLiteral("Tarjotin A"));
  m.AddMuutosText(53, QStringLiteral("7"));
  m.AddMuutosText(85, QStringLiteral("2"));
  // Only the new teacher is sent, yet the bar's other resources must remain: the item replaces the
  // teachers, not the whole resource list.
  m.AddMuutos(56, Indeksit({uusiOpe}));
  m.AddMuutos(49, Indeksit({opp}));
  Laheta(m);

  palkki = dynamic_cast<TPalkki*>(FKoulu->FindOlio(idx, 30));
  ASSERT_NE(palkki, nullptr);
  EXPECT_EQ(palkki->Tunnus(), QStringLiteral("TUN-1"));
  EXPECT_EQ(palkki->Lisatietoja(), QStringLiteral("Lisätieto"));
  EXPECT_EQ(palkki->Muistiinpanot(), QStringLiteral("Muistiinpano"));
  EXPECT_EQ(palkki->TarjotinNimi(), QStringLiteral("Tarjotin A"));
  EXPECT_EQ(palkki->JohtoNumero(), QStringLiteral("7"));
  EXPECT_EQ(palkki->PalkinTAMoodi(), 2);
  EXPECT_GE(palkki->MuutResurssit()->IndexOf(VakriItem(uusiOpe)), 0);
  for (TVakriBaseClass* r : muut) EXPECT_GE(palkki->MuutResurssit()->IndexOf(VakriItem(r)), 0) << r->Caption().toStdString();
  int opettajia = 0;
  // Each comparison adds 0 or 1, so the sum is the number of teachers on the bar.
  for (int i = 0; i < palkki->MuutResurssit()->Count(); ++i) opettajia += VakriOlio(palkki->MuutResurssit()->Items(i))->Tyyppi() == 2;
  EXPECT_EQ(opettajia, 1) << "the old teacher left";
  ASSERT_NE(palkki->OppResurssit(), nullptr) << "the bar has its own students";
  EXPECT_EQ(palkki->OppResurssit()->Count(), 1);
}

// Calls the mapping function directly on hand-made cards, with no school or server. A card is a
// map from field number to raw bytes, and the byte in field 2 is its type, which decides where an
// item goes.
TEST(FakeVakriKentat, ItemsWithoutACardFieldChangeNothing) {
  // A student card (type 1) with its class in field 22.
  std::map<int32_t, QByteArray> kortti = {{2, QByteArray(1, '\x01')}, {22, QByteArray(1, '\x09')}};
  EXPECT_TRUE(FakeVakriSovitaKohta(22, "Ulla", kortti, nullptr));
  EXPECT_EQ(kortti[12], QByteArray("Ulla"));
  EXPECT_EQ(kortti[22], QByteArray(1, '\x09'));
  // Copied after the accepted change, so the comparison below covers the whole card and would also
  // notice a field added by the refused item.
  const auto ennen = kortti;
  EXPECT_FALSE(FakeVakriSovitaKohta(199, "x", kortti, nullptr));
  EXPECT_EQ(kortti, ennen);
  // A type the server keeps no items of.
  std::map<int32_t, QByteArray> tuntematon = {{2, QByteArray(1, '\x2a')}};
  EXPECT_FALSE(FakeVakriSovitaKohta(11, "3", tuntematon, nullptr));
  // Billing parts go into their place of the "^"-joined field.
  std::map<int32_t, QByteArray> ope = {{2, QByteArray(1, '\x02')}, {19, "KP1^A"}};
  // Item 206 is the third part: "KP1^A" has two, so a separator is added and "B" follows it. Item
  // 204 is the first part; emptying it keeps the separators, giving "^A^B", so the later parts
  // hold their places.
  FakeVakriSovitaKohta(206, "B", ope, nullptr);
  EXPECT_EQ(ope[19], QByteArray("KP1^A^B"));
  FakeVakriSovitaKohta(204, "", ope, nullptr);
  EXPECT_EQ(ope[19], QByteArray("^A^B"));
}

}  // namespace fakevakrikentattest
