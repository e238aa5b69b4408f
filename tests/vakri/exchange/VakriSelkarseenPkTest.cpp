/*
 * Runs the transfers of TVakriPkMaker against a fake registry (FReg with the cards in FStore) and
 * a fake timetabling server (FServer), then compares the requests both received byte by byte or
 * field by field. A test puts cards in the store, queues answers to the dialogs in the order they
 * will open, calls the maker and reads the outcome from the requests and the maker's report list.
 * VakriPkMakerTest supplies the fakes and the parser of saves, and VakriPkRekisteriTest adds a
 * grade scale, a curriculum and course types. Students are tied to their cards by the identifier
 * in field 40000, so a card without the right one leaves the student unknown.
 */
#include <gtest/gtest.h>
#include "controls/ValLista.h"
#include "controls/PickCode.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"

#include <memory>

#include "controls/OptionReq.h"
#include "platform/StdCtrls.h"
#include "print/VirtualFont.h"
#include "print/errorlog.h"
#include "record/GradeTestSupport.h"
#include "record/arvbase.h"
#include "record/multi.h"
#include "session/JuppariForm.h"
#include "session/VuzirHook.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeRegistryPk.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryTulostus.h"
#include "support/FakeVakriEditori.h"
#include "support/FakeVakriValinnat.h"
#include "vakri/exchange/VakriSelkarseenPk.h"
#include "vakri/exchange/ZuzoderuzidSiirtoTestit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriPalvelut.h"

namespace vakripkmakertest {

// The result is 0 when the abbreviation does not belong to the base and otherwise a number to sort
// by: a bare "MAA" counts as 1, and case, outer blanks and leading zeros do not matter. With a
// final letter the value passes 1000, where each course number is worth 8: "01v" gives 1000 + 1 *
// 8 = 1008 and "09v" gives 1000 + 9 * 8 = 1072.
TEST(VakriPkTunnistusTest, AbbreviationsNumberTheirTerms) {
  struct {
    const char* Selkar;
    int32_t Odotettu;
  } tapaukset[] = {{"MAA", 1},       {"MAA2", 2},       {"maa03", 3},  {"MAA1k", 1003}, {"MAAB", 0},
                   {"MAA01v", 1008}, {"MAA09v", 1072}, {" maa ", 1},  {"MA", 0},       {"MAA0", 0}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Selkar);
    EXPECT_EQ(TVakriPkMaker::LyhenneNumero(QStringLiteral("MAA"), QString::fromLatin1(t.Selkar)), t.Odotettu);
  }
  // An empty base gives 0 instead of matching every abbreviation.
  EXPECT_EQ(TVakriPkMaker::LyhenneNumero(QString(), QStringLiteral("MAA")), 0);
}

// A course number is read from the digits after the letters and stops at three of them, so
// "ENA1234" gives 123, and digits without letters before them give 0. A period's number may be
// followed by text, as in "2. jakso", but "Jakso 4" is not understood; there -1 means no number,
// also for a null period.
TEST(VakriPkTunnistusTest, CourseNumbersAndPeriodNumbersComeFromTheNames) {
  struct {
    const char* Lyhenne;
    int32_t Nro;
  } kurssit[] = {{"MAA12", 12}, {"ENA1234", 123}, {"1234", 0}, {"", 0}, {"ENA", 0}};
  for (const auto& k : kurssit) {
    SCOPED_TRACE(k.Lyhenne);
    EXPECT_EQ(TVakriPkMaker::LyhenteenKurssiNro(QString::fromLatin1(k.Lyhenne)), k.Nro);
  }
  struct {
    const char* Nimi;
    int32_t Nro;
  } jaksot[] = {{"3", 3}, {"2. jakso", 2}, {"4 jakso", 4}, {"1j", 1}, {"j5", 5}, {"Jakso 4", -1}, {"", -1}};
  for (const auto& j : jaksot) {
    SCOPED_TRACE(j.Nimi);
    TJakso jakso;
    jakso.SetNimi(QString::fromLatin1(j.Nimi));
    EXPECT_EQ(TVakriPkMaker::JaksonNumero(&jakso), j.Nro);
  }
  EXPECT_EQ(TVakriPkMaker::JaksonNumero(nullptr), -1);
}

// Fixture for the maker without its dialog. FTallennus points to a store owned elsewhere, while
// the editor and choice fakes are owned here and are built on the base's FServer.
class VakriPkMakerTest : public zuzoderuzidtesti::ZuzoderuzidSiirtoTest {
 protected:
  void SetUp() override {
    ZuzoderuzidSiirtoTest::SetUp();
    // The base may have stopped at a fatal assertion, and the registers and the store used below
    // would then not be there.
    if (HasFatalFailure()) return;
    savetest::UseRegisters(FKannat, {"Passwd", "groups", "OppHenk", "OptHenk", "HneHenk", "Kurssit", "KurType", "Lk",
                                     "PkHenk", "PkSuor", "OppSuor", "yksikot", "kouluntiedot"});
    FTallennus = &TFakeSaveStore::Install(FReg);
    // The wider search again over the store the save handlers share.
    fakesearch::Install(FReg, *FStore);
    InstallFakeRegistryToimeenpano(FReg);
    InstallFakeRegistryGetp(FReg);
    FEditori = std::make_unique<TFakeVakriEditori>(FServer);
    FValinnat = std::make_unique<TFakeVakriValinnat>(FServer);
    // The base's form is dropped first and the logs are cleared last, so that requests made during
    // the set-up are not counted by the tests.
    FForm.reset();
    FReg.ClearRequests();
    FServer.ClearRequests();
  }
  // Both fakes were built on FServer, so they are released before the base takes down what it set
  // up.
  void TearDown() override {
    FValinnat.reset();
    FEditori.reset();
    ZuzoderuzidSiirtoTest::TearDown();
  }

  // The smallest record that counts as a choice: it carries the choice of 2025 and no grade.
  static QByteArray Valinta() {
    TCustomSuoritus s;
    s.SetValinta(2025);
    return s.ArvPala();
  }
  // The first teaching group with a course and at least ten students. It returns null when the
  // school has none, which the callers assert before using it.
  TRyhma* OpetusRyhma() {
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i) {
      auto* r = static_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
      if (r->Tyyppi() == vakrityyppi::Ryhma && r->Kurssi() && r->OppCount(false) >= 10) return r;
    }
    return nullptr;
  }
  // Answers the next question titled Otsikko with Yes or No.
  void Vastaa(const QString& Otsikko, bool Kylla, QString* Teksti = nullptr) {
    FScript.ExpectModal(Otsikko, [Kylla, Teksti](TCustomForm& F) {
      auto* r = dynamic_cast<TOptionRequForm*>(&F);
      // ASSERT_NE cannot be used in a lambda that returns a value, so the null case is checked
      // again and ends the dialog with a cancel.
      EXPECT_NE(r, nullptr);
      if (!r) return static_cast<int>(mrCancel);
      if (Teksti) *Teksti = r->Viesti->Text();
      // A visible Ok button goes before Yes and No, so the same helper closes plain notices too,
      // and Kylla then makes no difference. The text is read before the click, while the dialog is
      // still open.
      TButton* b = r->Ok && r->Ok->Visible() ? r->Ok : (Kylla ? r->Yes : r->No);
      b->Click();
      return r->ModalResult();
    });
  }
  // A maker for the school that recognises courses by their abbreviation.
  void Alusta(TVakriPkMaker& M) const {
    M.SetKoulu(FKoulu);
    M.SetTunnistaMode(tmLyhenne);
  }
  // The books of the one group R.
  static bool TeePk(TVakriPkMaker& M, TRyhma* R) {
    // The list is local, so the group has to be used up within the call; the result is the maker's
    // own.
    TSafeTList ryhmat;
    ryhmat.Add(VakriItem(R));
    return M.TeePk(&ryhmat, true);
  }
  // One changed field of one card. Vanha is the value the sender expects to replace, with "IGNORE"
  // standing for no such check; an empty Tieto removes the field.
  struct TMuutos {
    QString Kanta;
    int32_t Kortti, Kentta;
    QByteArray Tieto, Vanha;
  };
  // The field changes of every save, in the order sent.
  std::vector<std::vector<TMuutos>> Tallennukset() const {
    std::vector<std::vector<TMuutos>> out;
    // One "SAVM" request is one save, so the outer vector tells how many saves were sent and the
    // inner one keeps the order of the fields.
    for (const TFakeRequest& req : FReg.RequestsFor("SAVM")) {
      const QByteArray data = fakeserver::ParseParams(req.Payload).RawAt(0);
      fakeserver::TFakeReader r{data};
      std::vector<TMuutos> m;
      // Reading also stops when the reader is no longer Ok, so a cut-off payload ends the loop
      // instead of running on.
      while (!r.AtEnd() && r.Ok) {
        const QByteArray nimi = r.Len32();
        const int32_t kortti = r.Int();
        const int32_t kentta = r.Int();
        // An entry with an empty register name and card 1 or 2 has no old and new value behind it.
        // Reading them would take bytes of the next entry and put the rest of the save out of
        // step.
        if (nimi.isEmpty() && (kortti == 1 || kortti == 2)) continue;
        // Braced initialisers are evaluated from left to right, so the new value is read before
        // the old one, as they come in the payload. Two calls as ordinary function arguments would
        // have no such guaranteed order.
        TMuutos c{fakeserver::DecodeText(nimi), kortti, kentta, r.Len32(), r.Len32()};
        m.push_back(c);
      }
      out.push_back(m);
    }
    return out;
  }

  TFakeSaveStore* FTallennus = nullptr;
  std::unique_ptr<TFakeVakriEditori> FEditori;
  std::unique_ptr<TFakeVakriValinnat> FValinnat;
};

// A student with a timetable identifier on the registry card is found by
// it even when its card number points elsewhere; one without is found by
// the identifier made of card number and names; an unknown one is listed
// once.
TEST_F(VakriPkMakerTest, StudentsAreFoundByIdentifierAndUnknownOnesListedOnce) {
  // Card 5 and card 7 carry an identifier in field 40000 and card 6 does not, so card 6 can be
  // found only through the identifier made of its number and names.
  FStore->Put("opphenk", 5, {{2, "Virtanen"}, {3, "Ville"}, {40000, "VV1"}});
  FStore->Put("opphenk", 6, {{2, "Lahti"}, {3, "Liisa Maria"}});
  FStore->Put("opphenk", 7, {{2, "Muu"}, {3, "Mikko"}, {40000, "MM"}});
  auto* a = static_cast<TOppilas*>(VakriOlio(FKoulu->Oppilaat()->Items(0)));
  auto* b = static_cast<TOppilas*>(VakriOlio(FKoulu->Oppilaat()->Items(1)));
  auto* c = static_cast<TOppilas*>(VakriOlio(FKoulu->Oppilaat()->Items(2)));
  a->SetTunnistus(QStringLiteral("VV1"));
  // Card 7 is another person's. If the card number were looked at before the identifier, this
  // student would be tied to Mikko Muu and the check for card 5 would fail.
  a->SetSelkarKorttiNro(7);
  // The made-up identifier is "#", the card number, "_", the surname, "/" and the first names,
  // with the blank in "Liisa Maria" turned into an underscore.
  b->SetTunnistus(QStringLiteral("#6_Lahti/Liisa_Maria"));
  b->SetSelkarKorttiNro(0);
  c->SetTunnistus(QStringLiteral("ei-ketaan"));
  c->SetSelkarKorttiNro(0);
  TVakriPkMaker m;
  m.HaeSelkarTiedot(true);
  // Three registry cards were read. This counts cards and not recognised students, of whom there
  // are two.
  ASSERT_EQ(m.Opiskelijat().size(), 3u);
  TSelkarOpp* ra = m.OpiskelijaTieto(a);
  ASSERT_NE(ra, nullptr);
  EXPECT_EQ(ra->Kortti, 5);
  EXPECT_EQ(ra->Lyhenne(), QStringLiteral("Virtanen Ville"));
  EXPECT_EQ(ra->VakriIdx, a->Idx());
  TSelkarOpp* rb = m.OpiskelijaTieto(b);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->Kortti, 6);
  EXPECT_EQ(m.OpiskelijaTieto(c), nullptr);
  // Asked a second time on purpose: the count and the list below must still show one unknown
  // student.
  EXPECT_EQ(m.OpiskelijaTieto(c), nullptr);
  EXPECT_EQ(m.TunnistamattomiaLkm(), 1);
  ASSERT_NE(m.ViestiVirheLista(), nullptr);
  EXPECT_EQ(m.ViestiVirheLista()->ErrorCount(), 1);
  EXPECT_EQ(m.ViestiVirheLista()->Row(0).value(0), QStringLiteral("Opiskelijat"));
}

// Recognition through the students' choices: with 10 registry students a
// candidate qualifies with 8 choices and not with 7; the candidates go in
// the order of their abbreviation numbers.
TEST_F(VakriPkMakerTest, ACourseIsRecognisedWhenFourFifthsOfTheStudentsChoseIt) {
  TRyhma* r = OpetusRyhma();
  ASSERT_NE(r, nullptr);
  // The base abbreviation without a number, so that MAA2 and MAA3 are both candidates while ENA1
  // is not.
  r->Kurssi()->SetLyhenne(QStringLiteral("MAA"));
  r->Kurssi()->SetLkAste(QString());
  FStore->Put("kurssit", 22, {{3, "MAA3"}, {4, "K3"}});
  FStore->Put("kurssit", 21, {{3, "MAA2"}, {4, "K2"}});
  FStore->Put("kurssit", 23, {{3, "ENA1"}, {4, "E1"}});
  // Students 0 to 7 choose card 21 (MAA2), which makes 8 of 10, and students 0 to 6 choose card 22
  // (MAA3), which makes 7. Four fifths of 10 is 8, so the two courses lie on either side of the
  // limit.
  for (int i = 0; i < 10; ++i) {
    auto* o = r->GetOppilas(i);
    const int32_t kortti = 100 + i;
    FStore->Put("opphenk", kortti, {{2, "Opp"}, {3, QByteArray::number(i)}, {40000, o->Tunnistus().toUtf8()}});
    std::map<int32_t, QByteArray> suor;
    if (i < 8) suor[21] = Valinta();
    if (i < 7) suor[22] = Valinta();
    FStore->Put("oppsuor", kortti, suor);
  }
  struct {
    const char* Nimi;
    int SeitsemasValitsee;  // a further student chooses MAA3 too
    int32_t Kerta;
    int32_t Odotettu;
  } tapaukset[] = {{"first time", 0, 0, 21}, {"second time, 7 choices", 0, 1, 0}, {"second time, 8 choices", 1, 1, 22}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Card 107 is the student with index 7, who so far chose MAA2 alone. The new record holds both
    // courses, which lifts MAA3 from 7 to 8 choices. The change stays in the store, so this case
    // has to come last.
    if (t.SeitsemasValitsee) FStore->Put("oppsuor", 107, {{21, Valinta()}, {22, Valinta()}});
    TVakriPkMaker m;
    m.SetHuomioiValinnat(true);
    m.HaeSelkarTiedot(false);
    std::vector<TSelkarOpp*> opp;
    for (int i = 0; i < 10; ++i) opp.push_back(m.OpiskelijaTieto(r->GetOppilas(i)));
    // A student who was not found would lower the counts and make the limit of 8 mean something
    // else.
    ASSERT_EQ(std::count(opp.begin(), opp.end(), nullptr), 0);
    // The third argument counts times from 0: 0 takes the first qualifying candidate, 1 the
    // second. With MAA3 at 7 choices there is no second one and the result is null, written as 0
    // in the table.
    TSelkarKurssi* k = m.TunnistaKurssi(r, opp, t.Kerta, {});
    EXPECT_EQ(k ? k->Kortti : 0, t.Odotettu);
  }
}

// A new book and an updated one: the book card's fields in their order
// without conflict check, the students' pieces with the values they
// replace, and one change record to the timetable with the group's new
// book, check sum and parameters; the choice update goes as "TOPA" mode 6.
TEST_F(VakriPkMakerTest, BooksAreWrittenAndTheTimetableToldWhichBookIsWhose) {
  TRyhma* r1 = OpetusRyhma();
  ASSERT_NE(r1, nullptr);
  // The second group must differ from the first, because the change record is checked group by
  // group.
  TRyhma* r2 = nullptr;
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && !r2; ++i) {
    auto* r = static_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
    if (r != r1 && r->Kurssi()) r2 = r;
  }
  ASSERT_NE(r2, nullptr);
  // Card 40 is the book to update, with records for students 5 and 7. It is also the highest card,
  // which decides the number 41 of the new book.
  FStore->Put("pkhenk", 40, {{2, "Vanha"}});
  FStore->Put("pksuor", 40, {{5, Valinta()}, {7, Valinta()}});
  FStore->Put("pkhenk", 39, {{2, "Muu"}});

  std::vector<std::unique_ptr<TSelkarPk>> kirjat;
  // Card -1 marks a book that has no card yet; the registry gives the number when it is saved.
  auto uusi = std::make_unique<TSelkarPk>(-1);
  uusi->SetLyhenne(QStringLiteral("MAA1.1"));
  uusi->Kurssi = {21, QStringLiteral("MAA1")};
  uusi->Ope = {3, QStringLiteral("Opettaja")};
  uusi->AlkuPvm = PvmTextToRaw(QStringLiteral("1.8.2025"));
  uusi->LoppuPvm = PvmTextToRaw(QStringLiteral("15.10.2025"));
  uusi->Opiskelijat = {{5, Valinta()}, {6, Valinta()}};
  uusi->VakriRyhma = {static_cast<int32_t>(r1->Idx()), r1->Caption()};
  uusi->SelkarCrc = 0x01020304;
  uusi->ArvKirjaSiirtoParams = QByteArray("\x01\x00J\x07\x00\x00\x00", 7);
  uusi->ArvTyyppi = 7;
  auto vanha = std::make_unique<TSelkarPk>(40);
  vanha->SetLyhenne(QStringLiteral("ENA2.1"));
  // Student 5 comes with a record unlike the stored one, student 6 is not in the stored book, and
  // student 7 of the stored book is absent here. These are the three cases that the record checks
  // below tell apart.
  vanha->Opiskelijat = {{5, QByteArray("\x01\x01", 2)}, {6, Valinta()}};
  vanha->VakriRyhma = {static_cast<int32_t>(r2->Idx()), r2->Caption()};
  vanha->SelkarCrc = 0xA0B0C0D0;
  vanha->ArvTyyppi = 7;
  kirjat.push_back(std::move(uusi));
  kirjat.push_back(std::move(vanha));

  FScript.ExpectMessage(QStringLiteral("Tiedonsiirrossa muodostetut arviointikirjat"), IDOK);
  // The choices are updated in the registry behind the waiting form.
  auto& topa = FReg.State<TFakeToimeenpano>();
  // The fake holds its answer back, so the waiting form is certain to be open when its handler
  // runs. Without this the update could be over before the form is seen.
  topa.Pida();
  bool odotettiin = false;
  FScript.ExpectModal(QStringLiteral("Valintojen päivitys opiskelijarekisteriin"), [&](TCustomForm& F) {
    odotettiin = true;
    auto* f = dynamic_cast<TVuzirForm*>(&F);
    EXPECT_NE(f, nullptr);
    // The answer is released from inside the handler, and events are then pumped until the form
    // allows closing. Returning sooner would close it while the update is still running.
    topa.Vapauta();
    if (f) {
      EXPECT_TRUE(testsupport::PumpUntil([f] { return f->FormCloseAllowed(); }));
    }
    return static_cast<int>(mrOk);
  });
  TVakriPkMaker m;
  m.SetKoulu(FKoulu);
  m.PaivitaVal = true;
  m.TallennaArvKirjat(kirjat, true);
  EXPECT_TRUE(odotettiin);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  // The vector is passed by reference and comes back empty, so the books cannot be used after this
  // call.
  EXPECT_TRUE(kirjat.empty());
  ASSERT_NE(m.ViestiVirheLista(), nullptr);
  EXPECT_EQ(m.ViestiVirheLista()->HighLightFont()->Size(), 9) << "the book notes of the report";
  {
    // The report starts a shaded group: the first book's line is shaded.
    std::unique_ptr<TTulostusTaulu> t = m.ViestiVirheLista()->Build(29700, 21000);
    ASSERT_NE(t->MainGrid()->FindCell(0, 1, 0), nullptr);
    EXPECT_EQ(t->MainGrid()->FindCell(0, 1, 0)->BackColor(), 0xF4F4F4u);
  }

  const auto saves = Tallennukset();
  // One save for each book, in the order of the vector: the new book first, the updated one
  // second.
  ASSERT_EQ(saves.size(), 2u);
  QList<int32_t> kentat;
  for (const TMuutos& c : saves[0])
    if (c.Kanta.compare(QStringLiteral("PkHenk"), Qt::CaseInsensitive) == 0) {
      kentat << c.Kentta;
      EXPECT_EQ(c.Vanha, QByteArray("IGNORE")) << c.Kentta;
      EXPECT_EQ(c.Kortti, -1);
    }
  // The order is compared as well as the set, so a field that moves within the new card fails
  // here.
  EXPECT_EQ(kentat, (QList<int32_t>{117, 118, 119, 1000, 2, 3, 4, 5, 6, 115, 7, 116, 25, 103, 107, 30, 75, 76, 77}));
  // The updated book leaves name and dates alone.
  QList<int32_t> kentat2;
  std::vector<TMuutos> suor2;
  for (const TMuutos& c : saves[1]) {
    if (c.Kanta.compare(QStringLiteral("PkHenk"), Qt::CaseInsensitive) == 0) kentat2 << c.Kentta;
    if (c.Kanta.compare(QStringLiteral("PkSuor"), Qt::CaseInsensitive) == 0) suor2.push_back(c);
  }
  EXPECT_FALSE(kentat2.contains(2));
  EXPECT_FALSE(kentat2.contains(3));
  // Student 5 keeps the registry's filled record (nothing to send), 6 is
  // new, 7 left the group without marks and goes.
  ASSERT_EQ(suor2.size(), 2u);
  EXPECT_EQ(suor2[0].Kortti, 40);
  EXPECT_EQ(suor2[0].Kentta, 6);
  EXPECT_EQ(suor2[0].Tieto, Valinta());
  // An empty old value says that no record is expected in the registry. For the removed student it
  // is the other way round: the new value is empty and the old one names what is replaced.
  EXPECT_EQ(suor2[0].Vanha, QByteArray());
  EXPECT_EQ(suor2[1].Kentta, 7);
  EXPECT_EQ(suor2[1].Tieto, QByteArray());
  EXPECT_EQ(suor2[1].Vanha, Valinta());

  // The new book's number: the highest card + 1.
  QByteArray odotettu;
  // Writes a number as four bytes with the lowest first: 0x01020304 becomes 04 03 02 01.
  auto u32 = [](uint32_t v) {
    QByteArray b;
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return b;
  };
  // Each group starts with a byte 1 and its index in four bytes, and then come entries made of a
  // code, a length and the data. The new book has 161 with its card 41, the check sum under 103
  // and seven bytes under 111. The updated book kept its card, so it has no 161, and its empty
  // parameters are sent as 111 with length 0.
  odotettu = char(1) + u32(r1->Idx()) + char(161) + char(1) + char(41) + char(103) + char(4) + u32(0x01020304) +
             char(111) + char(7) + QByteArray("\x01\x00J\x07\x00\x00\x00", 7) + char(1) + u32(r2->Idx()) + char(103) +
             char(4) + u32(0xA0B0C0D0) + char(111) + char(0);
  const auto muut = FServer.RequestsFor("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  EXPECT_EQ(muut[0].Payload.toHex(), odotettu.toHex());

  // The mutex belongs to the fake and guards its list of requests, so it is held while the list is
  // read.
  std::lock_guard<std::mutex> hold(topa.Mutex);
  ASSERT_EQ(topa.Pyynnot.size(), 1u);
  EXPECT_EQ(topa.Pyynnot[0].Moodi, 6);
  // The cards follow the order of the books, with the number 41 that the new book got in its save.
  EXPECT_EQ(topa.Pyynnot[0].Kortit, (QList<int32_t>{41, 40}));
}

// A save the registry refuses is reported with its texts and gives the
// group no entries in the timetable; the other book goes through. A
// refused change record is reported too.
TEST_F(VakriPkMakerTest, ARefusedBookAndARefusedChangeRecordAreReported) {
  TRyhma* r1 = OpetusRyhma();
  ASSERT_NE(r1, nullptr);
  FStore->Put("pkhenk", 40, {{2, "Vanha"}});
  // The first round refuses a book and the second the change record. Logs, books and maker are
  // made fresh for each, so the rounds do not count each other's requests.
  for (bool muutHylatty : {false, true}) {
    SCOPED_TRACE(muutHylatty ? "change record refused" : "book refused");
    FServer.ClearRequests();
    FReg.ClearRequests();
    std::vector<std::unique_ptr<TSelkarPk>> kirjat;
    // Two books with the same card and group, so the one refused save leaves exactly one to go
    // through and the size of the change record does not depend on which.
    for (int32_t kortti : {40, 40}) {
      auto k = std::make_unique<TSelkarPk>(kortti);
      k->VakriRyhma = {static_cast<int32_t>(r1->Idx()), r1->Caption()};
      kirjat.push_back(std::move(k));
    }
    if (muutHylatty)
      FEditori->Hylkaa("MUUT", "#ERROR Tiedosto on lukittu");
    else
      FTallennus->RefuseNextSave({QStringLiteral("Kortti on lukittu")});
    FScript.ExpectMessage(QStringLiteral("Tiedonsiirrossa muodostetut arviointikirjat"), IDOK);
    TVakriPkMaker m;
    m.SetKoulu(FKoulu);
    m.TallennaArvKirjat(kirjat, true);
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    TMessageList* l = m.ViestiVirheLista();
    ASSERT_NE(l, nullptr);
    QStringList rivit;
    // Each row is joined into one line, so the checks find their text in whatever column it
    // stands.
    for (int i = 0; i < l->ErrorCount(); ++i) rivit << l->Row(i).join(QLatin1Char('|'));
    const QString kaikki = rivit.join(QLatin1Char('\n'));
    if (muutHylatty) {
      EXPECT_TRUE(kaikki.contains(QStringLiteral("ei tallennettu Vakriin"))) << kaikki.toStdString();
    } else {
      EXPECT_TRUE(kaikki.contains(QStringLiteral("Kortti on lukittu"))) << kaikki.toStdString();
      const auto muut = FServer.RequestsFor("MUUT");
      ASSERT_EQ(muut.size(), 1u);
      // One group's entries: the object header, 103 and 111.
      EXPECT_EQ(muut[0].Payload.size(), 5 + 6 + 2);
    }
  }
}

// An empty vector of books must end in the notice alone, without a report list and without a
// change record to the timetable.
TEST_F(VakriPkMakerTest, NothingToWriteSaysSoWithTheUpdatedCount) {
  QString teksti;
  Vastaa(QStringLiteral("Virheitä arviointikirjoissa"), true, &teksti);
  std::vector<std::unique_ptr<TSelkarPk>> kirjat;
  TVakriPkMaker m;
  m.SetKoulu(FKoulu);
  m.TallennaArvKirjat(kirjat, true);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(teksti.startsWith(QStringLiteral("Annetuilla tiedoilla ei muodostunut yhtään uutta")));
  EXPECT_TRUE(teksti.endsWith(QStringLiteral("päivitettiin 0 kappaletta."))) << teksti.toStdString();
  EXPECT_TRUE(FServer.RequestsFor("MUUT").empty());
}

// The day fields: Monday 08:15-14:00 and Wednesday 09:00-15:30, the rest
// empty; a stored time of another day is cleared; a student whose times
// did not change gets no change and no line.
TEST_F(VakriPkMakerTest, SchoolDayTimesGoToTheStudentsDayFields) {
  // The stored Tuesday start in 840 has no counterpart in the times set below, so it must be
  // cleared.
  FStore->Put("opphenk", 5, {{2, "Virtanen"}, {3, "Ville"}, {840, "08.00"}});
  FStore->Put("opphenk", 6, {{2, "Lahti"}, {3, "Liisa"}, {835, "08.00"}, {836, "12.00"}});
  TSelkarOpp a(5), b(6);
  // PaivaAjat is indexed by weekday, with Monday at 1 and Wednesday at 3, and then by 0 for the
  // start and 1 for the end. The values are minutes from midnight: 8 * 60 + 15 = 495 is written
  // "08.15".
  a.SetLyhenne(QStringLiteral("Virtanen Ville"));
  a.PaivaAjat[1][0] = 8 * 60 + 15;
  a.PaivaAjat[1][1] = 14 * 60;
  a.PaivaAjat[3][0] = 9 * 60;
  a.PaivaAjat[3][1] = 15 * 60 + 30;
  b.SetLyhenne(QStringLiteral("Lahti Liisa"));
  // Exactly the times already on card 6, 480 and 720 minutes, so this student must not be saved.
  b.PaivaAjat[1][0] = 8 * 60;
  b.PaivaAjat[1][1] = 12 * 60;
  QString lista;
  FScript.ExpectMessage(QStringLiteral("Opiskelijat, joiden koulun alkamis- tai päättymisaika muuttui"), IDOK);
  TVakriPkMaker m;
  m.TallennaPaivaAjat({&a, &b});
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const auto saves = Tallennukset();
  // One save for two students: the second had nothing to change.
  ASSERT_EQ(saves.size(), 1u);
  QStringList muutokset;
  for (const TMuutos& c : saves[0]) {
    EXPECT_EQ(c.Kortti, 5);
    EXPECT_EQ(c.Vanha, QByteArray("IGNORE"));
    // Field 40002 is left out of the list because its value is the current day; it is checked
    // separately below as the last field.
    if (c.Kentta != 40002) muutokset << QStringLiteral("%1=%2").arg(c.Kentta).arg(QString::fromUtf8(c.Tieto));
  }
  // The starts of the week come first and then the ends. Field 840 is sent with an empty value to
  // clear it, and Tuesday's end, which was empty already, is not sent.
  EXPECT_EQ(muutokset, (QStringList{"835=08.15", "840=", "845=09.00", "836=14.00", "846=15.30"}));
  EXPECT_EQ(saves[0].back().Kentta, 40002);
  EXPECT_EQ(saves[0].back().Tieto, DateToPvmRaw(Date()));
}

// The times of a student's placed lessons go to the fields of their own
// weekday: Monday's into 835/836, Sunday's into 830/831.
TEST_F(VakriPkMakerTest, SchoolDayTimesComeFromThePlacementsOfTheirWeekday) {
  // The expected times are worked out here from the student's placements, on their own path, and
  // then compared with what the transfer saved.
  auto* o = static_cast<TOppilas*>(VakriOlio(FKoulu->Oppilaat()->Items(0)));
  TJakso* jakso = nullptr;
  int32_t alku[7] = {}, paattyy[7] = {};
  // Looks for the first period with days in which this student has placed lessons; a period
  // without them is passed over and the search goes on.
  for (int i = 0; i < FKoulu->Palkit()->Count() && !jakso; ++i) {
    auto* p = static_cast<TPalkki*>(VakriOlio(FKoulu->Palkit()->Items(i)));
    if (p->IsSijoitus() && p->Paiva() > 0 && p->Jakso() && !p->Jakso()->Paivat().empty()) {
      TSafeTList sij;
      FKoulu->GetSijoitukset(o, &sij, p->Jakso()->Paivat(), 0, nullptr, false, nullptr, false, 0, thVakriUser);
      if (sij.Count() == 0) continue;
      jakso = p->Jakso();
      for (int k = 0; k < sij.Count(); ++k) {
        auto* s = static_cast<TPalkki*>(sij.Items(k));
        if (s->Paiva() == 0) continue;
        const int d = s->Paiva() % 7;
        // A 0 means no lesson seen yet for the day, so the first one is taken as it is. After that
        // the earliest start and the latest end stay: lessons 480-555 and 600-675 give 480 and
        // 675.
        if (alku[d] == 0 || alku[d] > s->SijoitusAlkaa()) alku[d] = s->SijoitusAlkaa();
        if (paattyy[d] == 0 || paattyy[d] < s->SijoitusLoppuu()) paattyy[d] = s->SijoitusLoppuu();
      }
    }
  }
  ASSERT_NE(jakso, nullptr) << "the demo student has placed lessons";
  FStore->Put("opphenk", 5, {{2, "Virtanen"}, {3, "Ville"}, {40000, "VV1"}});
  o->SetTunnistus(QStringLiteral("VV1"));
  o->SetSelkarKorttiNro(5);
  // Minutes to the registry's form with two digits and a point: 495 gives "08.15", and 0 gives an
  // empty text.
  auto kello = [](int32_t m) {
    return m == 0 ? QString() : QStringLiteral("%1.%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
  };
  // The registry's day fields from Sunday on.
  const int alkuKentta[7] = {830, 835, 840, 845, 850, 3650, 3660};
  const int loppuKentta[7] = {831, 836, 841, 846, 851, 3659, 3669};
  QStringList odotetut;
  // All starts before all ends, the order in which the maker sends the fields. Days without
  // lessons are skipped, since the card put in the store has no times to clear.
  for (int d = 0; d < 7; ++d)
    if (alku[d]) odotetut << QStringLiteral("%1=%2").arg(alkuKentta[d]).arg(kello(alku[d]));
  for (int d = 0; d < 7; ++d)
    if (paattyy[d]) odotetut << QStringLiteral("%1=%2").arg(loppuKentta[d]).arg(kello(paattyy[d]));
  // With no Sunday lessons the expected list has nothing for 830 and 831, so times shifted by a
  // day onto Sunday's fields would show.
  ASSERT_EQ(alku[0], 0) << "the demo has no Sunday lessons";
  ASSERT_NE(alku[1] + alku[2] + alku[3] + alku[4] + alku[5], 0);
  FScript.ExpectMessage(QStringLiteral("Opiskelijat, joiden koulun alkamis- tai päättymisaika muuttui"), IDOK);
  QString loppu;
  Vastaa(QStringLiteral("Siirto Selkariin"), true, &loppu);
  TVakriPkMaker m;
  Alusta(m);
  // The transfer must look at the same period as the loop above, otherwise the two sets of times
  // are not comparable.
  m.SetValittuJakso(jakso);
  TSafeTList oppilaat;
  oppilaat.Add(VakriItem(o));
  EXPECT_TRUE(m.SiirraAjat(&oppilaat));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(loppu, QStringLiteral("Päivien alkamis- ja päättymisajat siirretty Selkariin."));
  const auto saves = Tallennukset();
  ASSERT_EQ(saves.size(), 1u);
  QStringList muutokset;
  for (const TMuutos& c : saves[0])
    if (c.Kentta != 40002) muutokset << QStringLiteral("%1=%2").arg(c.Kentta).arg(QString::fromUtf8(c.Tieto));
  EXPECT_EQ(muutokset, odotetut);
}

// Several school-info cards: the schools are picked in the timetable's
// picker (caller 9, tag 7) with multiple selection.
TEST_F(VakriPkMakerTest, TheBooksSchoolsArePickedInTheTimetablesPicker) {
  FStore->Put("kouluntiedot", 1, {{2, "Eka koulu"}});
  FStore->Put("kouluntiedot", 2, {{2, "Toka koulu"}});
  // The three variables start with values other than the expected ones, so the checks at the end
  // also prove that the picker was opened.
  TPickOneCaller kutsuja = PCKaikki;
  int tagi = 0;
  bool monta = false;
  FScript.ExpectModal(QStringLiteral("Mille koululle arviointikirjat tehdään?"), [&](TCustomForm& F) {
    auto& p = dynamic_cast<TPickOne&>(F);
    kutsuja = p.Caller();
    tagi = p.Tag();
    monta = p.ValLista()->ValLista()->MultiSelect();
    // Cancelling the picker gives an empty choice, which ValitseKoulut returns as an empty array.
    return static_cast<int>(mrCancel);
  });
  TVakriPkMaker m;
  Alusta(m);
  EXPECT_TRUE(m.ValitseKoulut().isEmpty());
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(kutsuja, PCVakri);
  EXPECT_EQ(tagi, 7);
  EXPECT_TRUE(monta);
}

// The cards are the session's school's: its one card among several schools'
// cards is taken without the picker.
TEST_F(VakriPkMakerTest, TheSessionsSchoolCardAloneIsTakenWithoutThePicker) {
  FStore->Put("kouluntiedot", 1, {{2, "Eka koulu"}});
  FStore->Put("kouluntiedot", 2, {{2, "Toka koulu"}});
  FStore->Put("kouluntiedot", 3, {{2, "Kolmas koulu"}});
  // The rights belong to the running session, so both pointers are checked before the school is
  // changed through them.
  TClientOikeudet* o = SelkarTalk() ? SelkarTalk()->Oikeudet() : nullptr;
  ASSERT_NE(o, nullptr);
  ASSERT_LT(o->YhteisoIdx(), 1);
  // Puts the session's school back when the scope is left, also when an assertion ends the test
  // early. Without it the tests that follow would run with school 2.
  struct TPalauta {
    TClientOikeudet* O;
    int32_t Vanha;
    ~TPalauta() { O->SetKouluIdx(Vanha); }
  } palauta{o, o->KouluIdx()};
  o->SetKouluIdx(2);
  TVakriPkMaker m;
  Alusta(m);
  const QByteArray valitut = m.ValitseKoulut();
  // No picker is queued, and the answer must be the packed link list holding card 2 alone out of
  // the three.
  EXPECT_EQ(valitut, TaulukkoMultiLinkeiksi({2}));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

// One "RVA-" per choice; a refused one is named with the server's text in
// the closing message and the others go through.
TEST_F(VakriPkMakerTest, ChoicesAreRemovedOneByOneAndRefusalsTold) {
  TRyhma* r = OpetusRyhma();
  ASSERT_NE(r, nullptr);
  // The entries below hold a pointer to this course, so it has to live until the removal is over.
  TSelkarKurssi k(21);
  k.SetLyhenne(QStringLiteral("MAA2"));
  k.Koodi = QStringLiteral("K2");
  std::vector<TValintaTieto> valinnat;
  for (int i = 0; i < 3; ++i) valinnat.push_back({r, &k, r->GetOppilas(i), QStringLiteral("syy")});
  // The answers are used in the order given, so the second choice, that of the student with index
  // 1, is the refused one.
  FValinnat->Vastaa("RVA-", "ok");
  FValinnat->Vastaa("RVA-", "Ryhmä on lukittu");
  QString kysymys, loppu;
  FScript.ExpectMessage(QStringLiteral("Vakrista poistettavat opiskelijoiden valinnat"), IDOK);
  // The question and the closing message have the same title, so their order in the queue tells
  // them apart: the first text ends with the count and the second tells the result.
  Vastaa(QStringLiteral("Valintojen päivitys"), true, &kysymys);
  Vastaa(QStringLiteral("Valintojen päivitys"), true, &loppu);
  TVakriPkMaker m;
  m.SetKoulu(FKoulu);
  m.PoistaValinnatVakrista(valinnat);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(kysymys.endsWith(QStringLiteral("Poistettavia valintoja yhteensä 3 kpl."))) << kysymys.toStdString();
  // The third request shows that the refusal of the second did not stop the loop.
  EXPECT_EQ(FServer.RequestsFor("RVA-").size(), 3u);
  EXPECT_TRUE(loppu.startsWith(QStringLiteral("Valinnat päivitetty."))) << loppu.toStdString();
  EXPECT_TRUE(loppu.contains(QStringLiteral("Ryhmä on lukittu"))) << loppu.toStdString();
  EXPECT_TRUE(loppu.contains(r->GetOppilas(1)->LongCaption())) << loppu.toStdString();
  EXPECT_FALSE(loppu.contains(r->GetOppilas(0)->LongCaption())) << loppu.toStdString();
  {
    // The list starts a shaded group and changes it after every line.
    ASSERT_NE(m.ViestiVirheLista(), nullptr);
    std::unique_ptr<TTulostusTaulu> t = m.ViestiVirheLista()->Build(29700, 21000);
    for (int rivi = 0; rivi < 3; ++rivi) {
      ASSERT_NE(t->MainGrid()->FindCell(rivi, 1, 0), nullptr) << rivi;
      // Shading alternates from a shaded start, so rows 0 and 2 have the background F4F4F4 and row
      // 1 does not.
      EXPECT_EQ(t->MainGrid()->FindCell(rivi, 1, 0)->BackColor() == 0xF4F4F4u, rivi != 1) << rivi;
    }
  }

  // No choices: only the up-to-date message.
  QString ajantasalla;
  // One notice and no list: with an empty vector neither the question nor the removal is reached.
  Vastaa(QStringLiteral("Valintojen päivitys"), true, &ajantasalla);
  std::vector<TValintaTieto> ei;
  TVakriPkMaker m2;
  m2.SetKoulu(FKoulu);
  m2.PoistaValinnatVakrista(ei);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(ajantasalla, QStringLiteral("Valittujen ryhmien valinnat ovat ajantasalla Selkarin ja Vakrin välillä."));
}

// Bit 1 end to end: a student without a choice of the group's course is
// listed; bits 8 and 16 need the grade scale and list nobody without one.
TEST_F(VakriPkMakerTest, AStudentWithoutAChoiceOfTheCourseIsListed) {
  TRyhma* r = OpetusRyhma();
  ASSERT_NE(r, nullptr);
  r->Kurssi()->SetLyhenne(QStringLiteral("FYS1"));
  r->Kurssi()->SetKurssiKoodi(QString());
  // The course is tied to its registry card directly, so recognition by choices plays no part
  // here.
  r->Kurssi()->SetSelkarKorttiNro(31);
  FStore->Put("kurssit", 31, {{3, "FYS1"}});
  // The first student has a choice of card 31 and the second a card without any records; the two
  // differ in nothing else that the removal looks at.
  for (int i = 0; i < 2; ++i) {
    auto* o = r->GetOppilas(i);
    FStore->Put("opphenk", 200 + i, {{2, "Opp"}, {3, QByteArray::number(i)}, {40000, o->Tunnistus().toUtf8()}});
    FStore->Put("oppsuor", 200 + i, i == 0 ? std::map<int32_t, QByteArray>{{31, Valinta()}} : std::map<int32_t, QByteArray>{});
  }
  TSafeTList ryhmat, oppilaat;
  ryhmat.Add(VakriItem(r));
  oppilaat.Add(VakriItem(r->GetOppilas(0)));
  oppilaat.Add(VakriItem(r->GetOppilas(1)));
  // The group's other students are not in the registry: listed first.
  FScript.ExpectMessage(QStringLiteral("Tunnistamattomat tiedot"), IDOK);
  // Going on past the unknown students is answered with Yes and the removal itself with No. Both
  // questions have the same title, so the order matters.
  Vastaa(QStringLiteral("Valintojen päivitys"), true);
  FScript.ExpectMessage(QStringLiteral("Vakrista poistettavat opiskelijoiden valinnat"), IDOK);
  Vastaa(QStringLiteral("Valintojen päivitys"), false);
  TVakriPkMaker m;
  Alusta(m);
  // The bits add up to 25: a missing choice, an exemption and a passed course. The second list
  // limits the check to the two students who have a card.
  m.PoistaValintoja(&ryhmat, &oppilaat, 1 | 8 | 16);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  ASSERT_NE(m.ViestiVirheLista(), nullptr);
  ASSERT_EQ(m.ViestiVirheLista()->ErrorCount(), 1);
  EXPECT_EQ(m.ViestiVirheLista()->Row(0).value(2), r->GetOppilas(1)->LongCaption());
  EXPECT_EQ(m.ViestiVirheLista()->Row(0).value(3), QStringLiteral("Selkarin kurssissa (31) ei ole valintaa"));
  EXPECT_TRUE(FServer.RequestsFor("RVA-").empty()) << "the answer was No";
}


// ---------------------------------------------------------------------------
// The registry's grade scale, curricula and course types, as the grade
// model gives them to the transfers.

class TPkArvoPalvelut : public TVakriPalvelut {
 public:
  TCustomArvoSanat* PkArvoSanat() override { return &Arvot; }
  // Builds a curriculum for one student from the maps in memory. Course data and definition are
  // set before the card is fetched, and the caller owns the result, which still points to Kurssit
  // and so must not outlive this object.
  std::unique_ptr<TCustomOpsi> PkOpsi(int32_t OppKortti) override {
    auto opsi = std::make_unique<TCustomOpsi>(std::make_unique<gradetest::TMuistiKortti>(Suoritukset));
    opsi->SetKurssiData(&Kurssit);
    opsi->SetMaaritys(Maaritys);
    opsi->HaeKortti(OppKortti);
    return opsi;
  }
  // Card 0: the course's type without a student.
  int32_t PkKurssiTyyppi(int32_t, int32_t OppKortti) override {
    // The first parameter is ignored: the type depends on the student's card alone, and a card
    // without an entry gives 0.
    const auto it = Tyypit.find(OppKortti);
    return it == Tyypit.end() ? 0 : it->second;
  }

  gradetest::TTestArvosanat Arvot;
  gradetest::TTestKurssit Kurssit{std::make_unique<gradetest::TMuistiKortti>()};
  // The map is shared with the card objects handed out by PkOpsi, so records put here by a test
  // are seen by a curriculum built later.
  std::shared_ptr<gradetest::TKorttiMap> Suoritukset = std::make_shared<gradetest::TKorttiMap>();
  QByteArray Maaritys;
  std::map<int32_t, int32_t> Tyypit;
};

// Adds the grade model to the maker's fixture. The scale and the curriculum are filled in SetUp,
// while a test supplies the course, the cards and the records through the helpers.
class VakriPkRekisteriTest : public VakriPkMakerTest {
 protected:
  // Grades of the test scale.
  enum : int32_t { Keskeytys = 1, Hylatty = 2, Vapautus = 3, Hyvaksytty = 4, Valintana = 5 };
  // Students' cards start at 300 and teachers' at 600, so a number in a failure message tells what
  // kind of card it is. A group of more than 300 students would run into the teachers' range.
  static constexpr int32_t Kurssi = 31, Aine = 50, OppAlku = 300, OpeAlku = 600;

  void SetUp() override {
    VakriPkMakerTest::SetUp();
    if (HasFatalFailure()) return;
    // The flags after the number are: passes, failed, exemption, counts as a choice. The exemption
    // also passes, so it answers to two of the removal tests.
    Arvosana(Keskeytys, false);
    Arvosana(Hylatty, false, true);
    Arvosana(Vapautus, true, false, true);
    Arvosana(Hyvaksytty, true);
    Arvosana(Valintana, true, false, false, true);
    // The curriculum: the subject 50 under the root, the course 31 under it.
    QByteArray puu;
    // Each row is one node: its number, its parent, a zero, and the node under it or 0. The chain
    // is 1, 50, 31, which makes 50 the subject of course 31.
    const int32_t rivit[][4] = {{1, 0, 0, Aine}, {Aine, 1, 0, Kurssi}, {Kurssi, Aine, 0, 0}};
    for (const auto& rivi : rivit)
      for (int32_t v : rivi) puu += WriteRawCompactInt(v);
    // The tree is preceded by its length in bytes and followed by two zero words. The length
    // counts the packed bytes, not the numbers, so it has to be taken after the loop.
    FPalvelut.Maaritys = Le32(puu.size()) + puu + Le32(0) + Le32(0);
  }

  static QByteArray Le32(qsizetype V) {
    QByteArray b;
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((static_cast<uint32_t>(V) >> (8 * i)) & 0xFF));
    return b;
  }
  // Adds one grade by sending the scale the same change notice that an edited card would give. The
  // parameters are not in the order of the fields: Valinta goes to 70 and Vapaa to 71.
  void Arvosana(int32_t Nro, bool LaskeOv, bool Hylsy = false, bool Vapaa = false, bool Valinta = false) {
    TRekKortti k;
    k.Setkortti(Nro);
    k.AddText(2, QString::number(Nro));
    k.AddBoolean(4, LaskeOv);
    k.AddBoolean(6, Hylsy);
    k.AddBoolean(70, Valinta);
    k.AddBoolean(71, Vapaa);
    FPalvelut.Arvot.ArvosanaChanged(nullptr, &k);
  }
  // One record: grade, course type, a calculated grade.
  static QByteArray Pala(int32_t Arvosana, int32_t Tyyppi = 0, bool Laskettu = false) {
    TCustomSuoritus s;
    s.UusiSuoritus();
    s.SetArvosana(Arvosana);
    // A type of 0 is not written at all, so such a record differs from one with an explicit type.
    if (Tyyppi) s.SetTyyppi(Tyyppi);
    if (Laskettu) s.SetArvLaskettu(true);
    return s.ArvPala();
  }
  // As OpetusRyhma, but the test tells how many students it needs; null when no group is large
  // enough.
  TRyhma* RyhmaJossa(int32_t Opiskelijoita) {
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i) {
      auto* r = static_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
      if (r->Tyyppi() == vakrityyppi::Ryhma && r->Kurssi() && r->OppCount(false) >= Opiskelijoita) return r;
    }
    return nullptr;
  }
  // The group's course is the registry's FYS1 (card 31).
  void Fys1(TRyhma* R) {
    R->Kurssi()->SetLyhenne(QStringLiteral("FYS1"));
    R->Kurssi()->SetKurssiKoodi(QString());
    R->Kurssi()->SetLkAste(QString());
    R->Kurssi()->SetSelkarKorttiNro(Kurssi);
    FStore->Put("kurssit", Kurssi, {{3, "FYS1"}});
  }
  // The group's students (cards 300 on, surnames Suku0, Suku1, ...), every
  // teacher (cards 600 on) and room (cards 900 on) of the school in the
  // registry, with their schools and the students' records of the course.
  void Rekisteroi(TRyhma* R, const std::function<int32_t(int)>& OppKoulu,
                  const std::function<int32_t(TOpettaja*)>& OpeKoulu, const std::function<QByteArray(int)>& Suoritus) {
    // The registry identifier is copied from the timetable's student, which is what makes every
    // student of the group known. Field 15 holds the link to the school.
    for (int32_t i = 0; i < R->OppCount(false); ++i) {
      FStore->Put("opphenk", OppAlku + i,
                  {{2, "Suku" + QByteArray::number(i)}, {3, "Etu"}, {15, Linkki(OppKoulu(i))},
                   {40000, R->GetOppilas(i)->Tunnistus().toUtf8()}});
      FStore->Put("oppsuor", OppAlku + i, {{Kurssi, Suoritus(i)}});
    }
    for (int j = 0; j < FKoulu->Opettajat()->Count(); ++j) {
      auto* o = static_cast<TOpettaja*>(VakriOlio(FKoulu->Opettajat()->Items(j)));
      FStore->Put("opthenk", OpeAlku + j,
                  {{2, o->Caption().toUtf8()}, {3, "Ope"}, {15, Linkki(OpeKoulu(o))}, {40000, o->Tunnistus().toUtf8()}});
    }
    for (int j = 0; j < FKoulu->Huoneet()->Count(); ++j) {
      auto* h = static_cast<THuone*>(VakriOlio(FKoulu->Huoneet()->Items(j)));
      FStore->Put("hnehenk", 900 + j,
                  {{2, h->LongCaption().toUtf8()}, {3, h->Caption().toUtf8()}, {40000, h->Tunnistus().toUtf8()}});
    }
  }
  // The reverse of the numbering in Rekisteroi: the teacher at index 4 of the school's list has
  // card 604.
  int32_t OpeKortti(TOpettaja* O) const { return OpeAlku + FKoulu->Opettajat()->IndexOf(VakriItem(O)); }
  // The fields of the register's changes in the last save.
  std::map<int32_t, QByteArray> ViimeKentat(const char* Kanta) const {
    std::map<int32_t, QByteArray> out;
    const auto saves = Tallennukset();
    if (saves.empty()) return out;
    for (const TMuutos& c : saves.back())
      if (c.Kanta.compare(QString::fromLatin1(Kanta), Qt::CaseInsensitive) == 0) out[c.Kentta] = c.Tieto;
    return out;
  }
  // The report as one text line for each row; empty when the maker has made no list.
  QStringList Raportti(TVakriPkMaker& M) const {
    QStringList rivit;
    TMessageList* l = M.ViestiVirheLista();
    for (int i = 0; l && i < l->ErrorCount(); ++i) rivit << l->Row(i).join(QLatin1Char('|'));
    return rivit;
  }

  // The two scopes refer to FPalvelut, and members are built in this order and destroyed in the
  // reverse, so the services exist for as long as the scopes use them.
  TPkArvoPalvelut FPalvelut;
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  gradetest::TArvosanaScope FArvoScope{&FPalvelut.Arvot};
};

// Each bit's test on the student's record of the course, then on the
// subject's when the course's did not hold; a later test's reason replaces
// an earlier one's, and the book's flag 1001 keeps passed courses.
TEST_F(VakriPkRekisteriTest, TheGradeScaleDecidesWhichChoicesGo) {
  // Eleven students, one for each row of the table below.
  TRyhma* r = RyhmaJossa(11);
  ASSERT_NE(r, nullptr);
  Fys1(r);
  FStore->Put("kurtype", 7, {{2, "Hyväksiluettu"}});
  // Constant -32 of a course type is what separates recognised prior learning, card 7 with "1",
  // from an ordinary type, card 8 with "0".
  FStore->SetConstant("kurtype", 7, -32, "1");
  FStore->Put("kurtype", 8, {{2, "Pakollinen"}});
  FStore->SetConstant("kurtype", 8, -32, "0");
  // The place in the table is the student's index in the group and the key used in the expected
  // reasons. An empty Aine means that the student has no record of the subject.
  const struct {
    QByteArray Kurssi, Aine;
  } opp[] = {
      {Pala(Keskeytys), {}},                                     // 0 the course interrupted
      {Valinta(), Pala(Keskeytys)},                              // 1 the subject interrupted
      {Pala(Keskeytys), Pala(TCustomSuoritus::PoistettuArvosana + Hyvaksytty)},  // 2 the subject's grade deleted
      {Pala(Hylatty), {}},                                       // 3 failed
      {Pala(Vapautus), {}},                                      // 4 an exemption that also passes
      {Pala(Hyvaksytty), {}},                                    // 5 passed
      {Pala(Hyvaksytty, 0, true), {}},                           // 6 passed, a calculated grade
      {Pala(Valintana), {}},                                     // 7 a mark that counts as a choice
      {Pala(Hyvaksytty, 7), {}},                                 // 8 recognised prior learning
      {Pala(Hyvaksytty, 8), {}},                                 // 9 passed with an ordinary type
      {Valinta(), Pala(Vapautus)},                               // 10 exempted from the subject
  };
  const int n = static_cast<int>(std::size(opp));
  // Students beyond the table get a plain choice of the course, which none of the tests below
  // turns into a reason.
  Rekisteroi(
      r, [](int) { return 1; }, [](TOpettaja*) { return 1; },
      [&](int i) { return i < n ? opp[i].Kurssi : Valinta(); });
  // Records of the course go to the registry store, but those of the subject go to the
  // curriculum's map under the same card number.
  for (int i = 0; i < n; ++i)
    if (!opp[i].Aine.isEmpty())
      (*FPalvelut.Suoritukset)[OppAlku + i] =
          gradetest::KorttiBytes(OppAlku + i, [&](TRekKorttiBase& k) { k.Add(Aine, opp[i].Aine); });
  FStore->Put("pkhenk", 45, {{2, "Kirja"}, {1001, "1"}});

  const QString kurssiin = QStringLiteral("Selkarin kurssiin (31) on merkitty ");
  const QString suoritettu = QStringLiteral("Selkarin kurssi (31) on hyväksytysti suoritettu");
  // Student 4 shows how the runs differ: bit 8 alone gives the exemption, bits 8 and 16 give the
  // passed course because that test comes later, and with the book's flag the passed test drops
  // out and the exemption is back. Students 3 (failed) and 6 (calculated grade) appear in no run.
  const struct {
    const char* Nimi;
    int32_t Params;
    bool KirjaPitaa;  // the group's book has 1001 = "1"
    std::map<int, QString> Syyt;
  } ajot[] = {
      {"interruption",
       2,
       false,
       {{0, kurssiin + "keskeytys"},
        {1, "Selkarin aineeseen (50) on merkitty keskeytys"},
        {2, "Selkarin aineesta (50) on poistettu arvosana"}}},
      {"recognition", 4, false, {{8, kurssiin + "hyväksiluku"}}},
      {"exemption", 8, false, {{4, kurssiin + "vapautus"}, {10, "Selkarin aineeseen (50) on merkitty vapautus"}}},
      {"passed",
       16,
       false,
       {{4, suoritettu},
        {5, suoritettu},
        {8, suoritettu},
        {9, suoritettu},
        {10, "Selkarin aine (50) hyväksytysti suoritettu"}}},
      {"exemption and passed: the later test wins",
       8 | 16,
       false,
       {{4, suoritettu},
        {5, suoritettu},
        {8, suoritettu},
        {9, suoritettu},
        {10, "Selkarin aine (50) hyväksytysti suoritettu"}}},
      {"every bit, the book keeps passed courses",
       2 | 4 | 8 | 16,
       true,
       {{0, kurssiin + "keskeytys"},
        {1, "Selkarin aineeseen (50) on merkitty keskeytys"},
        {2, "Selkarin aineesta (50) on poistettu arvosana"},
        {4, kurssiin + "vapautus"},
        {8, kurssiin + "hyväksiluku"},
        {10, "Selkarin aineeseen (50) on merkitty vapautus"}}},
  };
  for (const auto& a : ajot) {
    SCOPED_TRACE(a.Nimi);
    // Card 45 has flag 1001, while 0 leaves the group without a book and so without the flag.
    r->SetArvKirjaKortti(a.KirjaPitaa ? 45 : 0);
    FScript.ExpectMessage(QStringLiteral("Vakrista poistettavat opiskelijoiden valinnat"), IDOK);
    // Answered with No, so nothing is removed and each run starts with the same choices.
    Vastaa(QStringLiteral("Valintojen päivitys"), false);
    TSafeTList ryhmat;
    ryhmat.Add(VakriItem(r));
    TVakriPkMaker m;
    Alusta(m);
    m.PoistaValintoja(&ryhmat, nullptr, a.Params);
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    std::map<int, QString> syyt;
    for (int j = 0; m.ViestiVirheLista() && j < m.ViestiVirheLista()->ErrorCount(); ++j) {
      const QStringList rivi = m.ViestiVirheLista()->Row(j);
      // The row is turned back into the student's index by the name shown. A name that is not in
      // the group ends at the group's size, a key that no expected map has.
      int k = 0;
      while (k < r->OppCount(false) && r->GetOppilas(k)->LongCaption() != rivi.value(2)) ++k;
      syyt[k] = rivi.value(3);
    }
    EXPECT_EQ(syyt, a.Syyt);
  }
  EXPECT_TRUE(FServer.RequestsFor("RVA-").empty());
}

// Schools of a new book by the chosen source: the one school-info card,
// the students' schools, the first teacher's (the responsible teacher
// comes first), every teacher's.
TEST_F(VakriPkRekisteriTest, TheBooksSchoolsComeFromTheChosenSource) {
  TRyhma* r = RyhmaJossa(2);
  ASSERT_NE(r, nullptr);
  Fys1(r);
  std::unique_ptr<TSafeTList> opet = r->Resurssit(vakrityyppi::Opettaja, nullptr);
  ASSERT_GE(opet->Count(), 1);
  TOpettaja* vastuu = nullptr;
  // Takes a teacher who is not among the group's own. Made responsible below, this one has school
  // 6 while the others have 5, so the first teacher's school and every teacher's schools give
  // different results.
  for (int j = 0; j < FKoulu->Opettajat()->Count() && !vastuu; ++j)
    if (opet->IndexOf(FKoulu->Opettajat()->Items(j)) < 0)
      vastuu = static_cast<TOpettaja*>(VakriOlio(FKoulu->Opettajat()->Items(j)));
  ASSERT_NE(vastuu, nullptr);
  // Students alternate between schools 3 and 4, teachers have 6 or 5, and the lone school-info
  // card is 9, so no two sources share a school and the result tells which one was used.
  Rekisteroi(
      r, [](int i) { return i % 2 ? 4 : 3; }, [vastuu](TOpettaja* o) { return o == vastuu ? 6 : 5; },
      [](int) { return Valinta(); });
  FStore->Put("kouluntiedot", 9, {{2, "Demolukio"}});
  const struct {
    int32_t Moodi;
    TIntegerArray Koulut;
  } tapaukset[] = {{1, {9}}, {2, {3, 4}}, {3, {6}}, {4, {5, 6}}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Moodi);
    // The timetable's own state again: the last run's change feed reloaded the group.
    r->SetVastuuOpettaja(vastuu);
    FReg.ClearRequests();
    FScript.ExpectMessage(QStringLiteral("Tiedonsiirrossa muodostetut arviointikirjat"), IDOK);
    TVakriPkMaker m;
    Alusta(m);
    // Every round has to make a new book, as an update could leave the stored schools alone.
    m.SiirtoMode = mmKaikkiUusina;
    m.ArvKirjaKouluMode = t.Moodi;
    EXPECT_TRUE(TeePk(m, r));
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    const auto kentat = ViimeKentat("PkHenk");
    TIntegerArray koulut;
    // A missing field reads as an empty link list, so a book without schools fails the comparison
    // instead of throwing.
    MultiLinkitTaulukkoon(kentat.count(15) ? kentat.at(15) : QByteArray(), koulut, false);
    EXPECT_EQ(koulut, t.Koulut);
    // Field 6 is the book's teacher: the responsible one, whichever source the schools come from.
    EXPECT_EQ(VarRawToInt(kentat.count(6) ? kentat.at(6) : QByteArray()), OpeKortti(vastuu));
  }
}

// The course type of the group's bars goes into every student's record:
// one type on the bars, two with the group's type among them (its own, or
// its course's when it has none), two without (no type and a note), not at
// all when not asked.
TEST_F(VakriPkRekisteriTest, TheCourseTypeOfTheBarsGoesIntoTheRecords) {
  TRyhma* r = RyhmaJossa(2);
  ASSERT_NE(r, nullptr);
  Fys1(r);
  Rekisteroi(r, [](int) { return 1; }, [](TOpettaja*) { return 1; }, [](int) { return Valinta(); });
  std::unique_ptr<TSafeTList> ennen = r->TyypitListKaikkiPalkit(ktKurssityyppi);
  ASSERT_EQ(ennen->Count(), 1) << "the demo group's bars carry their course's type";
  auto* lahi = static_cast<TKurssiTyyppi*>(VakriOlio(ennen->Items(0)));
  // Two more types in the timetable, of which only Verkko-opetus gets a registry card (4) beside
  // the course's own type (3).
  TKurssiTyyppi* verkko = FKoulu->CreateKurssityyppi(QStringLiteral("Verkko-opetus"));
  TKurssiTyyppi* muu = FKoulu->CreateKurssityyppi(QStringLiteral("Muu opetus"));
  FStore->Put("kurtype", 3, {{2, lahi->Caption().toUtf8()}});
  FStore->Put("kurtype", 4, {{2, "Verkko-opetus"}});
  TPalkki* palkki = nullptr;
  // The first bar of the group is the one that switches type from case to case.
  for (int i = 0; i < r->Palkit()->Count() && !palkki; ++i) {
    auto* p = static_cast<TPalkki*>(r->Palkit()->Items(i));
    palkki = p;
  }
  ASSERT_NE(palkki, nullptr);
  const struct {
    const char* Nimi;
    int32_t Update;
    bool PalkkiVerkko;
    TKurssiTyyppi* Oma;
    bool MuutLahi;  // the other bars carry the course's type as their own
    int32_t Tyyppi;
    const char* Huomautus;
  } tapaukset[] = {
      {"not asked", 0, false, nullptr, false, 0, nullptr},
      {"one type on the bars", 2, false, nullptr, false, 3, nullptr},
      {"two types, the group's own among them", 2, true, verkko, false, 4, nullptr},
      {"two types, the course's type (no own) among them", 2, true, nullptr, false, 3, nullptr},
      {"two types, the group's own not among them", 2, true, muu, true, 0, "   * Ei yksiselitteistä tyyppiä: "},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Every case sets the bars and the group's type anew, with null taking a type away, so nothing
    // is left from the case before.
    palkki->SetPalkinKurssiTyyppi(t.PalkkiVerkko ? verkko : nullptr);
    for (int i = 0; i < r->Palkit()->Count(); ++i) {
      auto* p = static_cast<TPalkki*>(r->Palkit()->Items(i));
      if (p != palkki) p->SetPalkinKurssiTyyppi(t.MuutLahi ? lahi : nullptr);
    }
    r->SetKurssiTyyppi(t.Oma);
    FReg.ClearRequests();
    FScript.ExpectMessage(QStringLiteral("Tiedonsiirrossa muodostetut arviointikirjat"), IDOK);
    TVakriPkMaker m;
    Alusta(m);
    m.ArvKirjaKouluMode = 3;
    // With 0 the type is not touched, and with 2 it goes into each record without asking the
    // curriculum.
    m.UpdateKurType = t.Update;
    EXPECT_TRUE(TeePk(m, r));
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    const auto palat = ViimeKentat("PkSuor");
    // One record for each student, so the loop below has looked at the whole group.
    ASSERT_EQ(static_cast<int>(palat.size()), r->OppCount(false));
    for (const auto& [kortti, pala] : palat) {
      TCustomSuoritus s;
      s.SetArvPala(pala);
      EXPECT_EQ(s.GetTyyppi(), t.Tyyppi) << kortti;
      EXPECT_EQ(s.GetValinta(), 1901) << "no grades carried over";
    }
    const QString raportti = Raportti(m).join(QLatin1Char('\n'));
    // The note must name the type of the bars, and in the other cases no line of the report may
    // speak of a type.
    if (t.Huomautus)
      EXPECT_TRUE(raportti.contains(QString::fromUtf8(t.Huomautus) + lahi->LyhCaption())) << raportti.toStdString();
    else
      EXPECT_FALSE(raportti.contains(QStringLiteral("tyyppiä"))) << raportti.toStdString();
    // The type's card is looked up by its name with a search that begins "L2=". That search must
    // be sent when a type was settled on and must not be sent otherwise.
    bool haettu = false;
    for (const TFakeRequest& req : FReg.RequestsFor("HAE "))
      haettu = haettu || fakeserver::DecodeText(fakeserver::ParseParams(req.Payload).RawAt(1)).startsWith(QStringLiteral("L2="));
    EXPECT_EQ(haettu, t.Update > 0 && t.Tyyppi > 0);
  }
}

// "Only when the student has no changes of its own": the type goes where
// the course's type is the same with and without the student's curriculum
// or already the new one; elsewhere it is kept and the student named.
TEST_F(VakriPkRekisteriTest, TheTypeIsReplacedOnlyWhereTheCurriculumAgrees) {
  TRyhma* r = RyhmaJossa(3);
  ASSERT_NE(r, nullptr);
  Fys1(r);
  Rekisteroi(r, [](int) { return 1; }, [](TOpettaja*) { return 1; }, [](int) { return Valinta(); });
  std::unique_ptr<TSafeTList> tyypit = r->TyypitListKaikkiPalkit(ktKurssityyppi);
  ASSERT_EQ(tyypit->Count(), 1);
  // The bars' type has card 3 in the registry, so 3 is the new type in all that follows.
  FStore->Put("kurtype", 3, {{2, VakriOlio(tyypit->Items(0))->Caption().toUtf8()}});
  // Without a student 5; student 0 the same, 1 another, 2 already 3.
  FPalvelut.Tyypit = {{0, 5}, {OppAlku + 0, 5}, {OppAlku + 1, 6}, {OppAlku + 2, 3}};
  for (int i = 3; i < r->OppCount(false); ++i) FPalvelut.Tyypit[OppAlku + i] = 5;
  // Student 0 has 5 with and without the curriculum, so the type is replaced. Student 1 has 6
  // against 5 and keeps the old one. Student 2 differs as well, but already has the new type 3.
  // The others are like student 0.
  FScript.ExpectMessage(QStringLiteral("Tiedonsiirrossa muodostetut arviointikirjat"), IDOK);
  TVakriPkMaker m;
  Alusta(m);
  m.ArvKirjaKouluMode = 3;
  m.UpdateKurType = 1;
  EXPECT_TRUE(TeePk(m, r));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const auto palat = ViimeKentat("PkSuor");
  for (const auto& [kortti, pala] : palat) {
    TCustomSuoritus s;
    s.SetArvPala(pala);
    // The kept type reads 0, because the record made by Valinta() has no type.
    EXPECT_EQ(s.GetTyyppi(), kortti == OppAlku + 1 ? 0 : 3) << kortti;
  }
  const QStringList raportti = Raportti(m);
  const auto huom = raportti.filter(QStringLiteral("Ei korvattu tyyppiä"));
  ASSERT_EQ(huom.size(), 1) << raportti.join(QLatin1Char('\n')).toStdString();
  // The name as the registry gives it for the student's card.
  EXPECT_TRUE(huom[0].endsWith(QStringLiteral(": Suku1 Etu"))) << huom[0].toStdString();
  const auto getp = FReg.RequestsFor("GETP");
  // The name is fetched for the one student who is mentioned, card 301, and not for the whole
  // group.
  ASSERT_EQ(getp.size(), 1u);
  const auto p = fakeserver::ParseParams(getp[0].Payload);
  EXPECT_EQ(p.TextAt(0).toLower(), QStringLiteral("opphenk"));
  EXPECT_EQ(p.TextAt(1), QStringLiteral("K2&K3"));
  EXPECT_EQ(p.IntAt(2), OppAlku + 1);
}

// A group with assessment times whose book already has its first time in
// the registry: that time keeps the registry's course and dates, the next
// ones are recognised by their number after the course's abbreviation, an
// unrecognised one counts and is told.
TEST_F(VakriPkRekisteriTest, TimesOfAnExistingBookKeepTheRegistrysFirstTime) {
  TRyhma* r = RyhmaJossa(2);
  ASSERT_NE(r, nullptr);
  TJaksoJarj* jj = FKoulu->DefaultJaksoJarj();
  ASSERT_NE(jj, nullptr);
  FKoulu->SetArviointiKerratMode(1);
  r->SetArviointiKerrat(jj);
  const int32_t n = r->ArviointiKerratCount();
  // At least three times, so that besides the stored first one there is both a recognised and an
  // unrecognised time.
  ASSERT_GE(n, 3);
  r->Kurssi()->SetLyhenne(QStringLiteral("MAA"));
  r->Kurssi()->SetKurssiKoodi(QString());
  r->Kurssi()->SetLkAste(QString());
  r->Kurssi()->SetSelkarKorttiNro(0);
  // MAA1 ... MAA(n-1): the last time's course is not in the registry.
  for (int32_t i = 1; i < n; ++i) FStore->Put("kurssit", 20 + i, {{3, "MAA" + QByteArray::number(i)}});
  Rekisteroi(r, [](int) { return 1; }, [](TOpettaja*) { return 1; }, [](int) { return Valinta(); });
  const QByteArray alku = DateToPvmRaw(EncodeDate(2025, 8, 4)), loppu = DateToPvmRaw(EncodeDate(2025, 9, 26));
  // Book 40 links through field 121 to card 41, which holds the first time: its course 21 and its
  // dates. These dates must come back unchanged even though the date update is on.
  FStore->Put("pkhenk", 40, {{2, "Vanha"}, {121, Linkit({41})}});
  FStore->Put("pkhenk", 41, {{1000, Linkki(21)}, {3, alku}, {4, loppu}});
  r->SetArvKirjaKortti(40);
  // Times 2 on: the registry's courses MAA2, MAA3, ... and the timetable's starts.
  TIntegerArray odotetut;
  TDateTimeArray alut;
  for (int32_t i = 1; i < n; ++i) {
    // For n = 3 this gives 22 and 0: time index 1 has the course on card 21 + 1, and the last one
    // stays unrecognised.
    odotetut.push_back(i < n - 1 ? 21 + i : 0);
    int32_t a = 0, l = 0;
    ASSERT_TRUE(r->FindArviointiKerta(i, a, l));
    alut.push_back(a);
  }

  // The dialogs in their order: the unknown items, the question whether to go on, the list of
  // assessment times, its question, and the report. Another order makes the script fail.
  FScript.ExpectMessage(QStringLiteral("Tunnistamattomat tiedot"), IDOK);
  Vastaa(QStringLiteral("Virheitä arviointikirjoissa"), true);
  FScript.ExpectMessage(QStringLiteral("Aineittaisten ryhmien arviointikerrat"), IDOK);
  Vastaa(QStringLiteral("Siirto Selkariin"), true);
  FScript.ExpectMessage(QStringLiteral("Tiedonsiirrossa muodostetut arviointikirjat"), IDOK);
  TVakriPkMaker m;
  Alusta(m);
  m.SetKurssiTunniste(QStringLiteral("1"));
  m.SiirtoMode = mmPaivitysJaUudet;
  m.ArvKirjaKouluMode = 3;
  m.UpdatePvm = true;
  EXPECT_TRUE(TeePk(m, r));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();

  const auto saves = Tallennukset();
  ASSERT_EQ(saves.size(), 1u);
  std::map<int32_t, QByteArray> kentat;
  for (const TMuutos& c : saves[0]) {
    if (c.Kanta.compare(QStringLiteral("PkHenk"), Qt::CaseInsensitive) != 0) continue;
    EXPECT_EQ(c.Kortti, 40);
    kentat[c.Kentta] = c.Tieto;
  }
  // The first time is written to the card's own fields 1000, 3 and 4, and the later ones go as
  // rows to the multi-value fields 117 and 119.
  EXPECT_EQ(VarRawToInt(kentat[1000]), 21);
  EXPECT_EQ(kentat[3], alku);
  EXPECT_EQ(kentat[4], loppu);
  // Row by row: an unrecognised time's course reads 0 (a trailing empty row is not stored).
  TIntegerArray kurssit;
  // Row i of field 119 belongs to time index i, since index 0 is not stored there. Reading by row
  // gives the 0 of the last time, which a plain conversion to an array would leave out.
  for (int32_t i = 1; i < n; ++i) kurssit.push_back(TLinkMulti::Row(kentat[119], i));
  EXPECT_EQ(kurssit, odotetut);
  EXPECT_EQ(TPvmMulti::ToArray(kentat[117]), alut);
  const QString raportti = Raportti(m).join(QLatin1Char('\n'));
  EXPECT_TRUE(raportti.contains(
      QStringLiteral("Ryhmän arviointikertojen (%1 kpl) kursseista jäi tunnistamatta 1 kpl").arg(n)))
      << raportti.toStdString();
  // The assessment-times list starts a shaded group: both lines of the one
  // group are shaded.
  ASSERT_NE(m.ViestiArvKerratLista(), nullptr);
  ASSERT_EQ(m.ViestiArvKerratLista()->ErrorCount(), 2);
  std::unique_ptr<TTulostusTaulu> t = m.ViestiArvKerratLista()->Build(29700, 21000);
  for (int rivi = 0; rivi < 2; ++rivi) {
    ASSERT_NE(t->MainGrid()->FindCell(rivi, 1, 0), nullptr) << rivi;
    EXPECT_EQ(t->MainGrid()->FindCell(rivi, 1, 0)->BackColor(), 0xF4F4F4u) << rivi;
  }
}


// Which groups get a book and which card it is: by the transfer way and
// whether the stored book is alive or archived, and by the class patterns
// (a quoted pattern keeps its quotes, a blank after a comma stays in the
// next pattern).
TEST_F(VakriPkRekisteriTest, TheTransferWayAndTheClassPatternsChooseTheBooks) {
  TRyhma* r = RyhmaJossa(2);
  ASSERT_NE(r, nullptr);
  Fys1(r);
  Rekisteroi(r, [](int) { return 1; }, [](TOpettaja*) { return 1; }, [](int) { return Valinta(); });
  std::unique_ptr<TSafeTList> luokat(r->LkList());
  ASSERT_GT(luokat->Count(), 0);
  // The caption of a class the group really has, so that the patterns in the table either hit or
  // miss it by their form alone.
  const QString lk = VakriOlio(luokat->Items(0))->Caption();
  const struct {
    const char* Nimi;
    TMakerMode Tapa;
    bool Arkistoitu;
    QString Rajaus;
    // The card expected in the save: 40 updates the stored book, -1 makes a new one.
    int32_t Kortti;  // 0: no book
  } tapaukset[] = {
      {"missing only, a live book", mmPuuttuvat, false, {}, 0},
      {"missing only, an archived book", mmPuuttuvat, true, {}, -1},
      {"updates only, a live book", mmPaivitys, false, {}, 40},
      {"updates only, an archived book", mmPaivitys, true, {}, 0},
      {"updates and new, a live book", mmPaivitysJaUudet, false, {}, 40},
      {"updates and new, an archived book", mmPaivitysJaUudet, true, {}, -1},
      {"all new without rounds", mmKaikkiUusina, false, {}, -1},
      {"the class by a wildcard", mmPaivitysJaUudet, false, lk.left(1) + QStringLiteral("*"), 40},
      {"the class in quotes", mmPaivitysJaUudet, false, QLatin1Char('"') + lk + QLatin1Char('"'), 0},
      {"a blank after the comma", mmPaivitysJaUudet, false, QStringLiteral("XX, ") + lk, 0},
      {"the class after the comma", mmPaivitysJaUudet, false, QStringLiteral("XX,") + lk, 40},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    std::map<int32_t, QByteArray> kirja{{2, "Vanha"}};
    // Field 1 with "1" marks the stored book as archived. Such a book counts as missing: it is not
    // updated, and the ways that make new books make one beside it.
    if (t.Arkistoitu) kirja[1] = "1";
    FStore->Put("pkhenk", 40, kirja);
    // Set again in every round, because a round that made a new book has told the timetable
    // another card for this group.
    r->SetArvKirjaKortti(40);
    FReg.ClearRequests();
    // Without a book the maker ends in a notice that has to be answered; with one it ends in the
    // report.
    if (t.Kortti == 0)
      Vastaa(QStringLiteral("Virheitä arviointikirjoissa"), true);
    else
      FScript.ExpectMessage(QStringLiteral("Tiedonsiirrossa muodostetut arviointikirjat"), IDOK);
    TVakriPkMaker m;
    Alusta(m);
    m.ArvKirjaKouluMode = 3;
    m.SiirtoMode = t.Tapa;
    // In "XX, " followed by the class the second pattern starts with a blank and so does not
    // match, while the same without the blank does.
    m.LuokkaRajaus = t.Rajaus;
    EXPECT_TRUE(TeePk(m, r));
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    const auto saves = Tallennukset();
    if (t.Kortti == 0) {
      EXPECT_TRUE(saves.empty());
      continue;
    }
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0].front().Kortti, t.Kortti);
  }
}


// Nothing to remove after going on past the unknown items: only the
// up-to-date message, no list and no question.
TEST_F(VakriPkRekisteriTest, NothingToRemoveAfterUnknownItemsGivesOnlyTheUpToDateMessage) {
  TRyhma* r = RyhmaJossa(2);
  ASSERT_NE(r, nullptr);
  Fys1(r);
  Rekisteroi(r, [](int) { return 1; }, [](TOpettaja*) { return 1; }, [](int) { return Valinta(); });
  // One student loses the registry card and becomes the unknown item. The others keep a choice of
  // the course, so there is nothing to remove.
  FStore->Remove("opphenk", OppAlku);
  QString jatketaanko, viesti;
  FScript.ExpectMessage(QStringLiteral("Tunnistamattomat tiedot"), IDOK);
  Vastaa(QStringLiteral("Valintojen päivitys"), true, &jatketaanko);
  Vastaa(QStringLiteral("Valintojen päivitys"), true, &viesti);
  TSafeTList ryhmat;
  ryhmat.Add(VakriItem(r));
  TVakriPkMaker m;
  Alusta(m);
  // The call returns true although nothing was removed, as the operation itself was carried
  // through.
  EXPECT_TRUE(m.PoistaValintoja(&ryhmat, nullptr, 1 | 2 | 8 | 16));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(jatketaanko, QStringLiteral("Jatketaanko siirtoa virheistä huolimatta?"));
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Valittujen ryhmien valinnat ovat ajantasalla"))) << viesti.toStdString();
  EXPECT_TRUE(FServer.RequestsFor("RVA-").empty());
}

// The progress indicator as the session sees it: what it was told, in order.
class TPkVuzirMuisti : public TVuzirIndicator {
 public:
  // Takes the place of the session's indicator and keeps the earlier one, which the destructor
  // puts back. Two of these must therefore be nested and not overlap.
  TPkVuzirMuisti() : FVanha(SetVuzir(this)) {}
  ~TPkVuzirMuisti() override { SetVuzir(FVanha); }
  bool Visible() const override { return FNakyy; }
  int32_t Prosentti() const override { return FProsentti; }
  void ShowForm(TObject*) override { FNakyy = true; }
  void HideForm() override {
    // The callback runs before the state changes, so it still sees the indicator as visible, and
    // hiding one that is already hidden does not call it.
    if (FNakyy && Piilotettaessa) Piilotettaessa();
    FNakyy = false;
    FProsentti = 0;
  }
  void SetProsentti(int32_t Value) override {
    FProsentti = Value;
    // A value set while the indicator is hidden is noted with a prefix, so it cannot pass for one
    // that was shown.
    Arvot << (FNakyy ? QString::number(Value) : QStringLiteral("hidden:%1").arg(Value));
  }
  QStringList Arvot;
  // Called when a shown indicator is hidden.
  std::function<void()> Piilotettaessa;

 private:
  TVuzirIndicator* FVanha;
  bool FNakyy = false;
  int32_t FProsentti = 0;
};

// Each loop of the exporter shows the progress from 0 by its items, and the
// indicator is gone when the operation is over.
TEST_F(VakriPkRekisteriTest, TheProgressIndicatorFollowsEachLoopAndIsGoneAfterwards) {
  TRyhma* r = RyhmaJossa(2);
  ASSERT_NE(r, nullptr);
  Fys1(r);
  Rekisteroi(r, [](int) { return 1; }, [](TOpettaja*) { return 1; }, [](int) { return Valinta(); });
  // Starts as true, so the false expected after the removal has to come from a question that was
  // really opened.
  bool nakyiKysyttaessa = true;
  auto kylla = [this, &nakyiKysyttaessa](const QString& Otsikko) {
    FScript.ExpectModal(Otsikko, [&nakyiKysyttaessa](TCustomForm& F) {
      nakyiKysyttaessa = VuzirVisible();
      auto* q = dynamic_cast<TOptionRequForm*>(&F);
      if (!q) return static_cast<int>(mrCancel);
      (q->Ok && q->Ok->Visible() ? q->Ok : q->Yes)->Click();
      return q->ModalResult();
    });
  };
  const struct {
    const char* Nimi;
    std::function<void()> Aja;
    // The expected values of a loop over two items are the 0 of its start and then 0 and 50, the
    // share done before each item. Making the books and writing them are two loops, so the series
    // comes twice.
    QStringList Odotettu;
  } tapaukset[] = {
      {"books of two groups, then their writing",
       [&] {
         FScript.ExpectMessage(QStringLiteral("Tiedonsiirrossa muodostetut arviointikirjat"), IDOK);
         TVakriPkMaker m;
         Alusta(m);
         m.ArvKirjaKouluMode = 3;
         m.SiirtoMode = mmKaikkiUusina;
         // The same group twice is enough, as what counts here is the number of items in the loop.
         TSafeTList ryhmat;
         ryhmat.Add(VakriItem(r));
         ryhmat.Add(VakriItem(r));
         EXPECT_TRUE(m.TeePk(&ryhmat, true));
       },
       {"0", "0", "50", "0", "0", "50"}},
      {"school-day times of two students",
       [&] {
         FScript.ExpectMessage(QStringLiteral("Opiskelijat, joiden koulun alkamis- tai päättymisaika muuttui"), IDOK);
         TSelkarOpp a(OppAlku), b(OppAlku + 1);
         a.PaivaAjat[1][0] = 8 * 60;
         b.PaivaAjat[2][0] = 9 * 60;
         TVakriPkMaker m;
         m.TallennaPaivaAjat({&a, &b});
       },
       {"0", "0", "50"}},
      {"removal of two choices",
       [&] {
         FScript.ExpectMessage(QStringLiteral("Vakrista poistettavat opiskelijoiden valinnat"), IDOK);
         // The first answer is for the question and the second for the closing message. The
         // variable keeps the state at the last of them.
         kylla(QStringLiteral("Valintojen päivitys"));
         kylla(QStringLiteral("Valintojen päivitys"));
         TSelkarKurssi k(Kurssi);
         k.SetLyhenne(QStringLiteral("FYS1"));
         std::vector<TValintaTieto> valinnat{{r, &k, r->GetOppilas(0), QStringLiteral("syy")},
                                            {r, &k, r->GetOppilas(1), QStringLiteral("syy")}};
         TVakriPkMaker m;
         m.SetKoulu(FKoulu);
         m.PoistaValinnatVakrista(valinnat);
         EXPECT_FALSE(nakyiKysyttaessa);
       },
       {"0", "0", "50"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The recorder is made before the operation and lives past it, so it catches the first value
    // and can be asked at the end whether the indicator was hidden.
    TPkVuzirMuisti vuzir;
    FReg.ClearRequests();
    t.Aja();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(vuzir.Arvot, t.Odotettu);
    EXPECT_FALSE(vuzir.Visible());
  }
}

// The indicator of an operation stays on over the lists and questions that
// end it and goes only when the operation is over.
TEST_F(VakriPkRekisteriTest, TheProgressIndicatorStaysOnUntilTheOperationIsOver) {
  TRyhma* r = RyhmaJossa(2);
  ASSERT_NE(r, nullptr);
  Fys1(r);
  Rekisteroi(r, [](int) { return 1; }, [](TOpettaja*) { return 1; }, [](int) { return Valinta(); });
  QList<bool> nakyi;
  auto kylla = [this, &nakyi](const QString& Otsikko) {
    FScript.ExpectModal(Otsikko, [&nakyi](TCustomForm& F) {
      // One entry for each question, taken before the click, so the list tells for every question
      // whether the indicator was on.
      nakyi << VuzirVisible();
      auto* q = dynamic_cast<TOptionRequForm*>(&F);
      if (!q) return static_cast<int>(mrCancel);
      (q->Ok && q->Ok->Visible() ? q->Ok : q->Yes)->Click();
      return q->ModalResult();
    });
  };
  {
    SCOPED_TRACE("choice removal: the unknown items' question and the up-to-date message");
    FStore->Remove("opphenk", OppAlku);
    FScript.ExpectMessage(QStringLiteral("Tunnistamattomat tiedot"), IDOK);
    kylla(QStringLiteral("Valintojen päivitys"));
    kylla(QStringLiteral("Valintojen päivitys"));
    TPkVuzirMuisti vuzir;
    TSafeTList ryhmat;
    ryhmat.Add(VakriItem(r));
    TVakriPkMaker m;
    Alusta(m);
    EXPECT_TRUE(m.PoistaValintoja(&ryhmat, nullptr, 1 | 2 | 8 | 16));
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    // Both the question about unknown items and the closing notice must find the indicator on. In
    // the removal called directly, in the test above, it was off at the notice.
    EXPECT_EQ(nakyi, (QList<bool>{true, true}));
    EXPECT_FALSE(vuzir.Visible());
  }
  {
    SCOPED_TRACE("school-day times: the list of changed students");
    FScript.ExpectMessage(QStringLiteral("Opiskelijat, joiden koulun alkamis- tai päättymisaika muuttui"), IDOK);
    TPkVuzirMuisti vuzir;
    qsizetype kysyttyPiilotettaessa = -1;
    // Notes how long the script's log was when the indicator was hidden. The list adds one entry,
    // so a length of ennen + 1 means that the list had been shown before the hiding; the starting
    // value -1 would mean no hiding at all.
    vuzir.Piilotettaessa = [&] { kysyttyPiilotettaessa = FScript.Log().size(); };
    const qsizetype ennen = FScript.Log().size();
    TSelkarOpp a(OppAlku + 1);
    a.PaivaAjat[1][0] = 8 * 60;
    TVakriPkMaker m;
    m.TallennaPaivaAjat({&a});
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(kysyttyPiilotettaessa, ennen + 1) << "hidden after the list";
    EXPECT_FALSE(vuzir.Visible());
  }
}

}  // namespace vakripkmakertest
