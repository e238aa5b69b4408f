// The transfer from the timetabling module and Untis against the fake
// registry server's cards: who is identified with which card, which course
// a group gets, the books and school-day times saved, and what is listed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "controls/LargeFonts.h"
#include "controls/skctrlsEdit.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/arvbase.h"
#include "record/kouluntiedot.h"
#include "registry/national/SiirtoTestSupport.h"
#include "registry/national/vakrista.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoKansalliset.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeSearchLines.h"
#include "support/TestSupport.h"
#include "support/ViestiListaKaappaus.h"

namespace {

using siirtotest::TSiirtoPalvelut;

// Card numbers of the two teachers and the three courses SetUp stores. Each student gets a card
// number of its own in the test that needs it.
constexpr int32_t kOpe = 4711, kOpe2 = 4712;
constexpr int32_t kMaa3 = 4721, kMaa31 = 4722, kEng = 4723;

// Declared ahead because Kirjat in the fixture reads the identifier with it, before its definition
// further down.
QByteArray Kentta(const std::map<int32_t, QByteArray>& Kortti, int32_t Nro);

// A choice of the school year 2026 as the registry keeps it.
QByteArray Valinta(int32_t Vuosi = 2026) { return TCustomSuoritus::GetValintaPala(Vuosi); }

// Each test stores student cards, calls SetUpKirjat, writes a transfer file and runs the window
// with Aja. The results are then read from three places: the books through Kirjat, the student
// fields from the store, and the shown lists from FPalvelut.
class VakristaTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { TFakeSaveStore::Install(FServer); }
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    SetKoulunLukuvuosi(2026);
    Store().Put(QStringLiteral("OptHenk"), kOpe, {{7, "ABC"}});
    Store().Put(QStringLiteral("OptHenk"), kOpe2, {{7, "XYZ"}});
    Store().Put(QStringLiteral("Kurssit"), kMaa3, {{3, "MAA3"}});
    Store().Put(QStringLiteral("Kurssit"), kMaa31, {{3, "MAA31"}});
    Store().Put(QStringLiteral("Kurssit"), kEng, {{3, "ENA1"}});
    // The school's lesson times: starts 8.00, 9.00, ... and ends 8.45, 9.45, ...
    QList<QByteArray> alut, loput;
    // Lesson t starts at 7 + t: lesson 1 is 8.00 to 8.45, lesson 6 is 13.00 to 13.45 and lesson 8
    // the last. A lesson number past 8 has no time here, which the school-day test relies on.
    for (int t = 1; t <= 8; ++t) {
      alut << QByteArray::number(7 + t) + ".00";
      loput << QByteArray::number(7 + t) + ".45";
    }
    // Field 140 holds the starts and 141 the ends, both in lesson order, so one lesson number
    // picks from either.
    Store().PutField(QStringLiteral("KoulunTiedot"), 1, 140, FakeMulti(alut));
    Store().PutField(QStringLiteral("KoulunTiedot"), 1, 141, FakeMulti(loput));
  }
  void TearDown() override {
    testsupport::TDemoRekisteriIstunto::TearDown();
  }

  // A student card with its choices (course card -> piece).
  void Opiskelija(int32_t Kortti, const char* Suku, const char* Etu, std::map<int32_t, QByteArray> Suor = {},
                  const char* Kutsu = "") {
    // The names go to one register and the choices to another under the same card number. Fields
    // 2, 3 and 4 are the surname, the first names and the name in use.
    Store().Put(QStringLiteral("OppHenk"), Kortti, {{2, Suku}, {3, Etu}, {4, Kutsu}});
    Store().Put(QStringLiteral("OppSuor"), Kortti, Suor);
  }

  // The name is the same for each call, so a test has one such file at a time and should write it
  // just before the run that reads it.
  QString Kirjoita(const QByteArray& Sisalto) {
    const QString nimi = FDir.filePath(QStringLiteral("siirto.kh"));
    testsupport::WriteFile(nimi, Sisalto);
    return nimi;
  }

  // Runs the window on File with the choice Valinta of what to transfer;
  // Vastaukset answers the window's questions, in order. The window is
  // shown without waiting and closes itself after the run.
  void Aja(bool Untis, const QString& Tiedosto, int Valinta, const std::function<void(TVakristaForm&)>& Aseta,
           const std::vector<int>& Vastaukset = {}) {
    bool suljettu = false;
    // No run reports -1, so a callback that was never called differs from one that reported 0 for
    // no books.
    FEka = -1;
    TVakristaForm* v = AvaaVakristaForm(nullptr, Untis, [&](int32_t Eka) {
      FEka = Eka;
      suljettu = true;
    });
    // A failed ASSERT returns from Aja alone; the test that called it goes on with its own checks.
    ASSERT_TRUE(v->Visible());
    v->VakriTiedosto->SetText(Tiedosto);
    // With Untis the window makes this choice itself and keeps the list disabled, so Valinta has
    // no effect then.
    if (!Untis) v->SiirrettavatCbo->SetItemIndex(Valinta);
    // Called by hand after the choice is set, so that the controls are enabled for that choice
    // before Aseta looks at them or changes them.
    v->EnableOptions(nullptr);
    v->FPvmAlku->SetText(QStringLiteral("1.8.2026"));
    v->FPvmLoppu->SetText(QStringLiteral("31.12.2026"));
    // Comes after the defaults above, so a test can replace any of them, and before the click, as
    // the whole run takes place inside it.
    Aseta(*v);
    // The question is scripted before the click because it is asked during it. It comes when the
    // file holds someone who was not identified; a file with everyone known needs no answers.
    for (int vastaus : Vastaukset) FScript.ExpectMessage(QStringLiteral("Haluatko jatkaa"), vastaus);
    v->Lue->Click();
    // A run that stopped early leaves the window open, and Paluu closes it then. After a finished
    // run v has closed itself and must not be used, hence the test of suljettu first.
    if (!suljettu) v->Paluu->Click();
    EXPECT_TRUE(suljettu);
    Application->ProcessMessages();
  }

  // The books the run made, by their group identifier.
  std::map<QString, std::map<int32_t, QByteArray>> Kirjat() {
    std::map<QString, std::map<int32_t, QByteArray>> r;
    for (const auto& [nro, kortti] : Store().Cards(QStringLiteral("PkHenk"))) {
      // Books that were in the store before SetUpKirjat are not this run's.
      if (nro < FEnnen) continue;
      std::map<int32_t, QByteArray> k = kortti;
      std::map<int32_t, QByteArray> suor;
      Store().CardFields(QStringLiteral("PkSuor"), nro, suor);
      // The rows are keyed by student card number and are moved up by 100000 to keep them apart
      // from the book's own fields: student 4702 is found at 104702, while the course link stays
      // at 1000.
      for (const auto& [f, v] : suor) k[100000 + f] = v;
      // Two books with one identifier would leave just the later one here, so the size of the
      // result counts different identifiers.
      r[QString::fromUtf8(Kentta(kortti, 2))] = k;
    }
    return r;
  }

  // Sets the limit Kirjat uses to the number after the highest book in store. Call it before each
  // run whose books are to be looked at alone; with books up to 40 in store, it gives 41.
  void SetUpKirjat() {
    FEnnen = 1;
    for (const auto& [nro, k] : Store().Cards(QStringLiteral("PkHenk"))) FEnnen = std::max(FEnnen, nro + 1);
  }

  TInteractionScript FScript;
  TSiirtoPalvelut FPalvelut;
  QTemporaryDir FDir;
  siirtotest::TLukuvuosiTalteen FLukuvuosi;
  // What the window's callback gave: the number of the first book made, or 0 when none was.
  int32_t FEka = 0;
  int32_t FEnnen = 1;
};

// A missing field and an empty one both read as empty. Where the difference matters, as with a row
// that may have no content, the tests use count instead.
QByteArray Kentta(const std::map<int32_t, QByteArray>& Kortti, int32_t Nro) {
  const auto f = Kortti.find(Nro);
  return f == Kortti.end() ? QByteArray() : f->second;
}

// The number in a heading is the count of lines that follow it: here x, two empty lines, the
// abbreviation and the number by which groups refer to this teacher.
QByteArray OptNimi(const char* Lyh, int Nro) { return "OPT-NIMI 5\r\nx\r\n\r\n\r\n" + QByteArray(Lyh) + "\r\n" + QByteArray::number(Nro) + "\r\n"; }
// Five lines again: surname, first names, name in use, an empty line and the student's number in
// the file. That number may also be the card number, which helps to tell namesakes apart.
QByteArray OppNimi(const char* Suku, const char* Etu, const char* Kutsu, int Nro) {
  return "OPP-NIMI 5\r\n" + QByteArray(Suku) + "\r\n" + Etu + "\r\n" + Kutsu + "\r\n\r\n" + QByteArray::number(Nro) + "\r\n";
}
QByteArray Ryhma(const char* Tunnus, const char* Luokka, const char* Opet, const char* Opp) {
  // The heading word is in UTF-8, and the space after \x84 also ends the hex escape. Seven lines
  // follow. The " 2 " has spaces around it on purpose: the book is expected to hold plain "2".
  // Opet and Opp are numbers from the name records, separated by spaces.
  return "OPETUSRYHM\xc3\x84 7\r\n" + QByteArray(Tunnus) + "\r\n\r\n" + Luokka + "\r\n 2 \r\n" + Opet + "\r\n\r\n" + Opp + "\r\n";
}

TEST_F(VakristaTest, TeachersAndStudentsIdentifiedOrListed) {
  Opiskelija(4702, "Virta", "Aino Maria");
  Opiskelija(4703, "Virta", "Aino Maria");
  Opiskelija(4704, "Koski", "Eero", {{kMaa3, Valinta()}}, "Eki");
  SetUpKirjat();
  const QString tiedosto = Kirjoita(
      OptNimi("abc", 1) + OptNimi("QQQ", 2) +
      // A card number naming its card decides between namesakes.
      OppNimi("Virta", "Aino Maria", "", 4702) +
      // Namesakes without it: not identified.
      OppNimi("Virta", "Aino Maria", "", 9) +
      // The name in use instead of the first names.
      OppNimi("koski", "Eero", "Eki", 11) + OppNimi("Tuntematon", "Tiina", "", 12) +
      "KOULUAIKA 2\r\n1\r\n5\r\n" + Ryhma("MAA3", "7A", "1 2", "4702 9 11 12"));
  // Choice 1 makes books. The answer yes lets the run go on after the list of unknown people.
  Aja(false, tiedosto, 1, [](TVakristaForm&) {}, {IDYES});
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  // The first list is of those not identified, the second of the books made. ASSERT, because both
  // are indexed below.
  ASSERT_EQ(FPalvelut.Listat.size(), 2u);
  EXPECT_EQ(FPalvelut.Listat[0].Otsikko.section(u'|', 0, 0), QStringLiteral("Tuntemattomat opiskelijat ja opettajat"));
  const std::vector<QStringList> tuntemattomat = {
      {QStringLiteral("Opettajan lyhenne"), QStringLiteral("QQQ")},
      {QStringLiteral("Opiskelija"), QStringLiteral("Löytyi 2 rekisterikorttia nimellä Virta Aino Maria.")},
      {QStringLiteral("Opiskelija"), QStringLiteral("Tuntematon Tiina")},
  };
  EXPECT_EQ(FPalvelut.Listat[0].Rivit, tuntemattomat);
  const auto kirjat = Kirjat();
  ASSERT_EQ(kirjat.size(), 1u);
  ASSERT_EQ(kirjat.begin()->first, QStringLiteral("MAA3"));
  const auto& k = kirjat.begin()->second;
  // The file has "abc" and the card "ABC", so the case of an abbreviation does not matter. The
  // unknown teacher 2 in the same group does not prevent the link to teacher 1.
  EXPECT_EQ(fakesearch::LinkNumber(Kentta(k, 6)), kOpe);
  EXPECT_EQ(fakesearch::LinkNumber(Kentta(k, 1000)), kMaa3);
  EXPECT_EQ(Kentta(k, 5), QByteArray("7A"));
  EXPECT_EQ(Kentta(k, 27), QByteArray("2"));
  // Rows of the two identified students: the choice kept, a new choice marker.
  EXPECT_EQ(k.count(100000 + 4702), 1u);
  // The row is the piece from the student's own card, unchanged. For 4702, who had chosen nothing,
  // only the presence of a row is checked, and the namesake 4703 must have none.
  EXPECT_EQ(Kentta(k, 100000 + 4704), Valinta());
  EXPECT_EQ(k.count(100000 + 4703), 0u);
  // The first book takes the next free number, and the window hands that number to its opener.
  EXPECT_EQ(FEka, FEnnen);
  EXPECT_EQ(FPalvelut.Listat[1].Rivit, std::vector<QStringList>({{QStringLiteral("MAA3"), QStringLiteral("MAA3"),
                                                                   QStringLiteral("abc"), QStringLiteral("7A")}}));
}

// A course chosen again after an earlier attempt: the book's row is the
// first record of the student's course field alone, its date cleared.
TEST_F(VakristaTest, TheBookRowIsTheCoursesFirstRecord) {
  TCustomSuoritus kaksi;
  kaksi.SetArvPala(Valinta(2025));
  kaksi.SetArvosana(4);
  kaksi.SetPvm(EncodeDate(2025, 12, 1));
  // The calls after this set the new record, so the choice of 2026 belongs to it, while the grade
  // 4 and the date 1.12.2025 stay with the older one.
  kaksi.UusiSuoritus();
  kaksi.SetValinta(2026);
  kaksi.SetPvm(EncodeDate(2026, 1, 15));
  ASSERT_EQ(kaksi.GetSuoritusLkm(), 2);
  Opiskelija(4705, "Uusija", "Ulla", {{kEng, kaksi.ArvPala()}});
  SetUpKirjat();
  Aja(false, Kirjoita(OppNimi("Uusija", "Ulla", "", 4705) + Ryhma("ENA1", "8B", "", "4705")), 1,
      [](TVakristaForm&) {});
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const auto kirjat = Kirjat();
  ASSERT_EQ(kirjat.size(), 1u);
  TCustomSuoritus rivi;
  rivi.SetArvPala(Kentta(kirjat.begin()->second, 100000 + 4705));
  // Of the two records just the 2026 one reaches the book, without a grade. Its date 15.1.2026
  // must be cleared to 0, as the book is for a new attempt.
  EXPECT_EQ(rivi.GetSuoritusLkm(), 1);
  EXPECT_EQ(rivi.GetValinta(), 2026);
  EXPECT_EQ(rivi.GetArvosana(), 0);
  EXPECT_EQ(rivi.Pvm(), 0.0);
}

// Which course a group gets from its abbreviation and its students'
// choices: at least 8 choosers of 10, the lowest rank among several, and
// the exact name only when the choices are not required.
TEST_F(VakristaTest, CourseFoundFromChoosers) {
  const QByteArray valinta = Valinta(), myohainen = Valinta(2027);
  QByteArray arvioitu;
  {
    TCustomSuoritus s;
    s.SetArvPala(Valinta());
    s.SetArvosana(8);
    arvioitu = s.ArvPala();
  }
  // The first Lkm students of the group have Pala as their choice of Kurssi, so the choosers of
  // two courses overlap: with 7 and 8 of 8, seven students have chosen both.
  struct TValitsija {
    int32_t Kurssi;
    QByteArray Pala;
    int Lkm;
  };
  const struct {
    const char* Nimi;
    const char* Tunnus;
    const char* Erotin;
    bool Tarkka;
    int Oppilaita;
    std::vector<TValitsija> Valinnat;
    // The course card the book must link to; 0 means that the book is made without a course.
    int32_t Odotus;
  } tapaukset[] = {
      {"8 choosers of 10", "MAA3", "", true, 10, {{kMaa3, valinta, 8}}, kMaa3},
      {"7 choosers of 10", "MAA3", "", true, 10, {{kMaa3, valinta, 7}}, 0},
      {"1 chooser of 1", "ENA1", "", true, 1, {{kEng, valinta, 1}}, kEng},
      {"exact name wins on rank", "MAA3.1", ".", true, 8, {{kMaa3, valinta, 7}, {kMaa31, valinta, 8}}, kMaa3},
      {"the separator not given", "MAA31", "", true, 8, {{kMaa3, valinta, 8}, {kMaa31, valinta, 8}}, kMaa31},
      {"no choosers, exact required", "MAA3", "", true, 4, {}, 0},
      {"no choosers, exact allowed", "MAA3", "", false, 4, {}, kMaa3},
      {"graded or later choices do not count", "ENA1", "", true, 2, {{kEng, arvioitu, 1}, {kEng, myohainen, 2}}, 0},
  };
  // Runs on over the cases instead of starting again, so no case meets students or choices left in
  // the store by an earlier one.
  int32_t kortti = 5000;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    QByteArray tiedosto, numerot;
    for (int o = 0; o < t.Oppilaita; ++o, ++kortti) {
      std::map<int32_t, QByteArray> suor;
      for (const TValitsija& v : t.Valinnat)
        if (o < v.Lkm) suor[v.Kurssi] = v.Pala;
      const QByteArray suku = "Kurssilainen" + QByteArray::number(kortti);
      Opiskelija(kortti, suku.constData(), "Testi", suor);
      // The card number serves as the number in the file too, and each surname contains it, so
      // identification cannot fail and only the choice of course is tested.
      tiedosto += OppNimi(suku.constData(), "Testi", "", kortti);
      numerot += QByteArray::number(kortti) + ' ';
    }
    tiedosto += Ryhma(t.Tunnus, "7A", "", numerot.constData());
    // Earlier cases have left their books in the store; the limit is moved past them so that
    // Kirjat returns this case's book alone.
    SetUpKirjat();
    FPalvelut.Listat.clear();
    Aja(false, Kirjoita(tiedosto), 1, [&](TVakristaForm& f) {
      f.RyhmaErotin->SetText(QString::fromLatin1(t.Erotin));
      f.TarkkaTunnistus->SetChecked(t.Tarkka);
    });
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    const auto kirjat = Kirjat();
    ASSERT_EQ(kirjat.size(), 1u);
    EXPECT_EQ(fakesearch::LinkNumber(Kentta(kirjat.begin()->second, 1000)), t.Odotus);
  }
}

TEST_F(VakristaTest, SchoolDayTimesFromTheSchoolsLessons) {
  Opiskelija(4731, "Aika", "Anni");
  Opiskelija(4732, "Aika", "Bertta");
  // A time already on the card shows whether the run touches it: the file has a Bertta with
  // another surname, who must not be taken for this one.
  Store().PutField(QStringLiteral("OppHenk"), 4732, 830, "7.00");
  SetUpKirjat();
  const QString tiedosto = Kirjoita(
      OppNimi("Aika", "Anni", "", 1) + "KOULUAIKA 10\r\n1\r\n6\r\n 2 \r\n7\r\nx\r\n3\r\n1\r\n99\r\n1\r\n4\r\n" +
      // Times after a student who is not known go nowhere.
      OppNimi("Tuntematon", "Bertta", "", 2) + "KOULUAIKA 2\r\n3\r\n4\r\n" + Ryhma("MAA3", "7A", "", "1"));
  // Choice 2 transfers the times only, so the settings that concern books are disabled.
  Aja(false, tiedosto, 2, [](TVakristaForm& f) {
    EXPECT_FALSE(f.TarkkaTunnistus->Enabled());
    EXPECT_FALSE(f.FPvmAlku->Enabled());
  }, {IDYES});
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const struct {
    int32_t Kentta;
    // Each pair in the file is a first and a last lesson, and each pair's fields are 5 further on.
    // Lessons 1 and 6 give 8.00 and 13.45, and " 2 " is read as 2. The "x" and 99 give an empty
    // time without spoiling the other half of their pair. Had the unknown student's times gone to
    // Anni, 830 would be 10.00.
    QByteArray Arvo;
  } odotus[] = {{830, "8.00"}, {831, "13.45"}, {835, "9.00"}, {836, "14.45"}, {840, ""},
                {841, "10.45"}, {845, "8.00"}, {846, ""}, {850, "8.00"}, {851, "11.45"}};
  for (const auto& o : odotus)
    EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 4731, o.Kentta), o.Arvo) << o.Kentta;
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 4732, 830), QByteArray("7.00"));
  EXPECT_TRUE(Kirjat().empty()) << "times only: no books";
}

// A refused save is reported with the server's messages, and the book is
// not listed as made.
TEST_F(VakristaTest, RefusedBookReportedNotListed) {
  Opiskelija(4741, "Hylatty", "Hanna", {{kEng, Valinta()}});
  SetUpKirjat();
  // The refusal concerns the next save, so it is set after the cards are in place and right before
  // the run.
  TFakeSaveStore::Install(FServer).RefuseNextSave({QStringLiteral("Ryhmä on lukittu")});
  TViestiListaKaappaus viestit;
  Aja(false, Kirjoita(OppNimi("Hylatty", "Hanna", "", 1) + Ryhma("ENA1", "8B", "", "1")), 1,
      [](TVakristaForm&) {});
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(Kirjat().empty());
  EXPECT_TRUE(FPalvelut.Listat.empty()) << "no book to list";
  // The callback did come, with 0: a refused book gives no first number.
  EXPECT_EQ(FEka, 0);
  ASSERT_EQ(viestit.Listoja, 1);
  ASSERT_EQ(viestit.Rivit.size(), 1);
  // The message begins with the group and its class, so the user can tell which book was refused.
  EXPECT_TRUE(viestit.Rivit[0].startsWith(QStringLiteral("ENA1 (8B)"))) << viestit.Rivit[0].toStdString();
  EXPECT_TRUE(viestit.Rivit[0].contains(QStringLiteral("Ryhmä on lukittu"))) << viestit.Rivit[0].toStdString();
}

// The run keeps its buttons off while it lets window messages through.
class TVsKesken : public TSiirtoPalvelut {
 public:
  // The list of unknown people is shown in the middle of a run, which makes this the place to act
  // during one. A test using it needs a file with somebody unknown, or Kesken is never called.
  bool EsikatseleViestiLista(TTulostusTaulu& Taulu) override {
    if (Kesken) Kesken();
    return TSiirtoPalvelut::EsikatseleViestiLista(Taulu);
  }
  std::function<void()> Kesken;
};

TEST_F(VakristaTest, ButtonsOffDuringARunAndNoChoiceOrFileStops) {
  Opiskelija(4751, "Nappi", "Niina");
  SetUpKirjat();
  bool suljettu = false;
  auto& v = *AvaaVakristaForm(nullptr, false, [&](int32_t) { suljettu = true; });
  {
    EXPECT_EQ(v.SiirrettavatCbo->ItemIndex(), -1);
    FScript.ExpectMessage(QStringLiteral("Valitse Vakrista siirrettävät tiedot."), IDOK);
    // With nothing chosen the run ends at the message, before the file is looked at.
    v.Lue->Click();
    v.SiirrettavatCbo->SetItemIndex(1);
    v.EnableOptions(nullptr);
    // "Selaa" puts the chosen file into the file field.
    FScript.ExpectOpenFile(QString(), {FDir.filePath(QStringLiteral("valittu.kh"))});
    v.Valitse->Click();
    EXPECT_EQ(v.VakriTiedosto->Text(), FDir.filePath(QStringLiteral("valittu.kh")));
    EXPECT_EQ(v.OpenDialog->Filter(), QStringLiteral("Kouluhallinnon siirtotiedostot (*.kh)|*.KH"));
    v.VakriTiedosto->SetText(FDir.filePath(QStringLiteral("ei.kh")));
    FScript.ExpectMessage(QStringLiteral("En voinut avata tiedostoa"), IDOK);
    v.Lue->Click();
    // Neither a missing choice nor a file that can't be opened closes the window, so the user can
    // correct it and try again.
    EXPECT_FALSE(suljettu);
    v.VakriTiedosto->SetText(Kirjoita(OppNimi("Tuntematon", "Niina", "", 1) + Ryhma("ENA1", "8B", "", "1")));
    bool katsottu = false;
    // Creating the object is enough to put it in use; the window is not told of it.
    auto* palvelut = new TVsKesken;
    std::unique_ptr<TVsKesken> omistus(palvelut);
    palvelut->Kesken = [&] {
      katsottu = true;
      EXPECT_FALSE(v.Lue->Enabled());
      EXPECT_FALSE(v.Paluu->Enabled());
      EXPECT_TRUE(v.Ajossa());
      // A close asked meanwhile waits for the run.
      v.Paluu->Click();
      v.Close();
      Application->ProcessMessages();
      EXPECT_TRUE(v.Ajossa());
      EXPECT_TRUE(v.Visible());
      EXPECT_FALSE(suljettu);
    };
    // The answer no ends the run before any book is made, which the last check of the test
    // confirms.
    FScript.ExpectMessage(QStringLiteral("Haluatko jatkaa"), IDNO);
    v.Lue->Click();
    // Without this the test would pass even if the list was never shown and the checks in Kesken
    // never ran.
    EXPECT_TRUE(katsottu);
    EXPECT_FALSE(v.Ajossa());
    EXPECT_TRUE(suljettu) << "the window closes after the run";
  }
  Application->ProcessMessages();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(Kirjat().empty());
}

// The window that owns the transfer window would free it with itself: a
// close of it during the run (which lets window messages through) waits
// until the run has ended, and then closes it.
TEST_F(VakristaTest, TheOwnerClosedDuringARunClosesAfterIt) {
  Opiskelija(4751, "Nappi", "Niina");
  SetUpKirjat();
  auto* omistaja = new TForm(Application);
  // Closing the owner also frees it, and the transfer window with it, which during a run would
  // take away the form whose code is being executed.
  omistaja->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  omistaja->Show();
  // The reference gives null once the form is gone, so the checks can ask about it without
  // touching a freed object.
  const TFormRef omistajaRef(omistaja);
  bool suljettu = false;
  TVakristaForm* v = AvaaVakristaForm(omistaja, false, [&](int32_t) { suljettu = true; });
  const TFormRef vRef(v);
  v->SiirrettavatCbo->SetItemIndex(1);
  v->EnableOptions(nullptr);
  v->VakriTiedosto->SetText(Kirjoita(OppNimi("Tuntematon", "Niina", "", 1) + Ryhma("ENA1", "8B", "", "1")));
  bool katsottu = false;
  auto palvelut = std::make_unique<TVsKesken>();
  palvelut->Kesken = [&] {
    katsottu = true;
    // As the window manager closes a window.
    QCloseEvent e;
    // sendEvent handles the close at once, inside the run. The messages are then processed twice,
    // to give a postponed deletion the chance to happen too early and be noticed.
    QApplication::sendEvent(omistaja->Widget(), &e);
    Application->ProcessMessages();
    Application->ProcessMessages();
    EXPECT_NE(omistajaRef.Get(), nullptr) << "kept while the run goes on";
    EXPECT_NE(vRef.Get(), nullptr);
    EXPECT_TRUE(v->Ajossa());
  };
  FScript.ExpectMessage(QStringLiteral("Haluatko jatkaa"), IDNO);
  v->Lue->Click();
  EXPECT_TRUE(katsottu);
  EXPECT_TRUE(suljettu) << "the transfer window closes after the run";
  EXPECT_NE(omistajaRef.Get(), nullptr);
  // The owner closes through messages, not inside the click, so it is still there just above. The
  // loop stops when it has gone and gives up after 20 rounds.
  for (int i = 0; i < 20 && omistajaRef.Get(); ++i) Application->ProcessMessages();
  EXPECT_EQ(omistajaRef.Get(), nullptr) << "closed once the run had ended";
  EXPECT_EQ(vRef.Get(), nullptr);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

TEST_F(VakristaTest, UntisGroupOfUnknownStudentsTakesItsClass) {
  Store().Put(QStringLiteral("Lk"), 4790, {{2, "9Q"}});
  for (int32_t n = 4791; n <= 4793; ++n) {
    Opiskelija(n, "Luokkalainen", "Lauri", {{kMaa3, Valinta()}});
    // Field 8 links the student to the class card, which is how the class's choices can be found
    // for a group without known students.
    Store().PutField(QStringLiteral("OppHenk"), n, 8, fakekansalliset::Linkki(4790));
  }
  Opiskelija(4794, "Untis", "Uma", {{kEng, Valinta()}});
  QTemporaryDir kansio;
  // The lesson number joins the two files: 12 is the class 9Q, teacher abc and subject MA, and 13
  // is 8B, XYZ and ENA. The student's card number is taken from the end of the name, 9999 from
  // "opp9999" and 4794 from "ABC#4794".
  testsupport::WriteFile(kansio.filePath(QStringLiteral("GPU002.TXT")),
                         "12,1,,,\"9Q\",\"abc\",\"MA\"\r\n13,1,,,\"8B\",\"XYZ\",\"ENA\"\r\n");
  testsupport::WriteFile(kansio.filePath(QStringLiteral("GPU015.TXT")),
                         "\"opp9999\",12,\"MA\"\r\n\"ABC#4794\",13,\"ENA\"\r\n");
  SetUpKirjat();
  Aja(true, kansio.path(), 1, [](TVakristaForm& f) {
    EXPECT_EQ(f.Caption(), QStringLiteral("Tiedonsiirto Untiksesta"));
    EXPECT_EQ(f.SiirrettavatCbo->ItemIndex(), 1);
    EXPECT_FALSE(f.SiirrettavatCbo->Enabled());
    EXPECT_FALSE(f.RyhmaErotin->Enabled());
  }, {IDYES});
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  ASSERT_FALSE(FPalvelut.Listat.empty());
  EXPECT_EQ(FPalvelut.Listat[0].Rivit, std::vector<QStringList>({{QStringLiteral("Opiskelija"), QStringLiteral("9999")}}));
  const auto kirjat = Kirjat();
  ASSERT_EQ(kirjat.size(), 2u);
  const auto& ma = kirjat.at(QStringLiteral("MA"));
  EXPECT_EQ(fakesearch::LinkNumber(Kentta(ma, 1000)), kMaa3) << "from the class's choices";
  EXPECT_EQ(fakesearch::LinkNumber(Kentta(ma, 6)), kOpe);
  // The class's students only help to find the course. They are not known to be in the group, so
  // they must not get rows in its book.
  for (int32_t n = 4791; n <= 4793; ++n) EXPECT_TRUE(Kentta(ma, 100000 + n).isEmpty()) << "no rows of the class";
  const auto& en = kirjat.at(QStringLiteral("ENA"));
  EXPECT_EQ(fakesearch::LinkNumber(Kentta(en, 1000)), kEng) << "the abbreviation found inside ENA1";
  EXPECT_EQ(fakesearch::LinkNumber(Kentta(en, 6)), kOpe2);
  EXPECT_EQ(Kentta(en, 100000 + 4794), Valinta());
}

TEST_F(VakristaTest, WindowAsDrawn) {
  // The positions below are in pixels and hold at 96 pixels to the inch.
  ASSERT_EQ(ScreenPixels(), 96);
  for (const bool untis : {false, true}) {
    SCOPED_TRACE(untis);
    TVakristaForm f;
    f.SetUntis(untis);
    // A fixed font keeps the caption widths from depending on the machine's default.
    f.Font()->SetName(QStringLiteral("DejaVu Sans"));
    f.Show();
    Application->ProcessMessages();
    const QImage kuva = f.Widget()->grab().toImage();
    EXPECT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("vakristaform-%1.png").arg(untis ? "untis" : "vakri"))));
    EXPECT_EQ(f.ClientWidth(), 330);
    // The date controls side by side where they belong, below the file.
    EXPECT_EQ(f.FPvmAlku->Left(), 8);
    // The first control ends at 8 + 145 = 153, which leaves 7 pixels between the two.
    EXPECT_EQ(f.FPvmLoppu->Left(), 160);
    EXPECT_EQ(f.FPvmAlku->Top(), 60);
    EXPECT_EQ(f.FPvmAlku->Width(), 145);
    EXPECT_LE(f.VakriTiedosto->Top() + f.VakriTiedosto->Height(), f.FPvmAlku->Top());
    EXPECT_LE(f.FPvmAlku->Top() + f.FPvmAlku->Height(), f.ErotinLabel->Top());
    EXPECT_LE(f.VakriTiedosto->Left() + f.VakriTiedosto->Width(), f.Valitse->Left());
    EXPECT_LE(f.SiirrettavatCbo->Top() + f.SiirrettavatCbo->Height(), f.AsetusFrame->ClientHeight());
    EXPECT_LE(f.AsetusFrame->Top() + f.AsetusFrame->Height(), f.Lue->Top());
    // The right edge is 8 pixels from the client width of 330, the same margin as on the left.
    EXPECT_EQ(f.Paluu->Left() + f.Paluu->Width(), 322);
    // Captions fit: each check box's text ends inside the box.
    for (TCheckBox* c : {f.TarkkaTunnistus, f.VainOptio, f.PaitsiOptio})
      EXPECT_LT(c->Widget()->fontMetrics().horizontalAdvance(c->Caption()) + 20, c->Width())
          << c->Caption().toStdString();
    // Untis has its choice made from the start, so the run can be started at once.
    EXPECT_EQ(f.Lue->Enabled(), untis) << "a choice is needed first";
    f.Close();
  }
}
}  // namespace
