// The exam-grade list of the student card: one row per exam occasion, the
// highest occasion first, the occasion's texts, the seen date and the
// other assessed items; on the study-record panel's tab "Koearvosanat".
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <map>

#include "Utils/utils.h"
#include "platform/ComCtrls.h"
#include "record/multi.h"
#include "registry/gradescreens/KoeArvEdit.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/Koearv.h"
#include "registry/register/RekRuutu.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryCommands.h"
#include "support/TestSupport.h"

namespace {

// Builds one exam record's bytes. The extra text is derived from the grade, so "8" also stores
// "lisä 8" and a row can be checked against its own grade. An empty Nahty or Kohteet leaves that
// part unset instead of storing an empty value.
QByteArray KoeTietue(const QString& Arvosana, const QByteArray& Nahty, const QByteArray& Kohteet) {
  TKoePala p;
  p.SetArvosana(Arvosana);
  p.SetLisatieto(QStringLiteral("lisä ") + Arvosana);
  if (!Nahty.isEmpty()) p.SetKuittausPvm(Nahty);
  if (!Kohteet.isEmpty()) p.SetArvKohteet(Kohteet);
  return p.KoePala();
}

}  // namespace

class KoeArvEditTest : public pkpohjatest::PkPohjaFixture {
 protected:
  // The base set-up runs first, so a register it has already installed is found by name and not
  // added a second time.
  void AsennaPalvelimelle() override {
    PkPohjaFixture::AsennaPalvelimelle();
    TFakeRegistryState& s = FServer.State<TFakeRegistryState>();
    // The lock is held over both the search and the push, since the register list belongs to the
    // fake server's shared state.
    std::lock_guard<std::mutex> hold(s.Mutex);
    for (const char* r : {"oppkoearv", "wkoetilaisuudet"})
      if (!s.FindRegister(QString::fromLatin1(r))) s.Registers.push_back(FakeDemoPiilotettu(QString::fromLatin1(r)));
  }
};

// Two occasions, 120 first; the occasion's date, time and topic; an empty
// seen date; two assessed items on one line, each in quotes.
TEST_F(KoeArvEditTest, TheExamGradesOfAStudent) {
  Store().Put(QStringLiteral("wkoetilaisuudet"), 120, {{2, "Derivaatta"}, {3, "12.03.2026"}, {4, "10.15"}});
  Store().Put(QStringLiteral("wkoetilaisuudet"), 87, {{2, "Integraali"}, {3, "02.02.2026"}, {4, "08.30"}});
  // Student 1 has one field per occasion, keyed by the occasion's number. The keys are given
  // lowest first, so 120 on top must come from the list's own ordering.
  Store().Put(QStringLiteral("oppkoearv"), 1,
              {{87, KoeTietue(QStringLiteral("8"), DateToPvmRaw(EncodeDate(2026, 2, 5)), {})},
               {120, KoeTietue(QStringLiteral("9"), {},
                               TTextMulti::ToMulti({QStringLiteral("Ryhmätyö"), QStringLiteral("Esitys")}))}});
  // One byte per right number, nine bytes in all.
  QByteArray r;
  for (int o : {1, 2, 3, 15, 100, 105, 106, 110, 111}) r += static_cast<char>(o);
  KayttajaOikeuksin("opphenk", r);
  FCachet.Luo(FTalk.get(), &FKannat);
  auto* ohjain = TRekRuutuFixture::Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  Ikkuna()->SetBounds(0, 0, 900, 700);
  Ikkuna()->Font()->SetName(QStringLiteral("DejaVu Sans"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  l->Clear();
  for (int32_t k : {1, 2}) l->AddItem(QString::number(k), k);
  // Picks the first list row, which carries number 1; that is the index the grade list must report
  // once it has loaded.
  Napsauta({0});
  Ikkuna()->Show();
  Application->ProcessMessages();
  TArvPohja* p = ohjain->ArvPohja();
  ASSERT_NE(p, nullptr);
  TKoeArvEdit* e = p->KoeArvEdit();
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->KoeArvKortti(), nullptr);
  EXPECT_TRUE(p->Sivu(4)->TabVisible());
  EXPECT_EQ(e->Index(), -1) << "loaded only when its tab opens";
  p->PageCtrl()->SetActivePage(p->Sivu(4));
  // The change handler is called directly after the page is set, so loading does not depend on the
  // setter raising the event.
  p->PageCtrlChange(p->PageCtrl());
  Application->ProcessMessages();
  ASSERT_EQ(e->Index(), 1);
  ASSERT_EQ(e->LineCount(), 2);
  // Reads a row as displayed: GetRiviIndex turns the row position into the index that Get expects.
  auto rivi = [e](int32_t R) {
    QStringList s;
    for (int32_t c = 0; c < e->ColCount(); ++c) s << e->Get(e->GetRiviIndex(R), c);
    return s;
  };
  QStringList otsikot;
  for (int32_t c = 0; c < e->ColCount(); ++c) otsikot << e->Column(c)->Caption();
  // This order fixes the column numbers used below, for example 4 for the topic, 7 for the seen
  // date and 8 for the other items.
  EXPECT_EQ(otsikot, (QStringList{"Pvm", "Klo", "Kurssi", "Arviointikirja", "Aihe", "Arvosana", "Lisätieto", "Nähty",
                                  "Muut arvioinnit"}));
  const QStringList eka = rivi(0);
  EXPECT_EQ(eka.value(0), QStringLiteral("12.03.2026"));
  EXPECT_EQ(eka.value(1), QStringLiteral("10.15"));
  EXPECT_EQ(eka.value(4), QStringLiteral("Derivaatta"));
  EXPECT_EQ(eka.value(5), QStringLiteral("9"));
  EXPECT_EQ(eka.value(7), QString()) << "no seen date";
  EXPECT_EQ(eka.value(8), QStringLiteral("\"Ryhmätyö\",\"Esitys\""));
  const QStringList toka = rivi(1);
  EXPECT_EQ(toka.value(4), QStringLiteral("Integraali"));
  // The seen date, 5 February, differs from the occasion's own 2 February, so mixing up the two
  // would show here.
  EXPECT_EQ(toka.value(7), QStringLiteral("05.02.2026"));
  EXPECT_EQ(toka.value(6), QStringLiteral("lisä 8"));
  QImage kuva = p->Widget()->grab().toImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("KoeArvTab.png")));
  // Another tab and back: -1 empties, the tab loads again.
  p->PageCtrl()->SetActivePage(p->Sivu(0));
  p->PageCtrlChange(p->PageCtrl());
  e->SetIndex(-1);
  EXPECT_EQ(e->LineCount(), 0);
  e->SetIndex(1);
  // Two rows again, not four: reloading does not add to earlier rows.
  EXPECT_EQ(e->LineCount(), 2);
  // The window closes before the caches are taken down, the reverse of the order in which they
  // were set up.
  Sulje();
  FCachet.Pura();
}
