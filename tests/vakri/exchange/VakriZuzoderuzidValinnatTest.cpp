/*
 * Checks how course offers and students' course choices travel from the registry's 2KUR reply into
 * the transfer stream, into entries matched with timetable courses and, through a course panel, on
 * to the timetabling server. The first fixture calls the form and HaeValinnatZuzoderuzid directly;
 * replies come from the fake registry's state or from a text given to SetReply. The second builds
 * the panel in a window, opens its menu with simulated clicks and answers the questions by script.
 * Replies and answers must be in place before the action that uses them.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "support/ViestiListaKaappaus.h"
#include "vakri/exchange/ZuzoderuzidSiirtoTestit.h"
#include "vakri/model/VakriBaseKoulu.h"
#include "vakri/model/VakriBaseResurssit.h"
#include "vakri/model/VakriBaseRyhmat.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "support/FakeVakriPerustiedot2.h"
#include "support/KayttajanSyote.h"
#include "support/RealInput.h"
#include "vakri/basedata/PerustiedotKysymykset.h"
#include "vakri/basedata/VakriPerustietoListaKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/server/VakriUpdateTimer.h"

using namespace zuzoderuzidtesti;

namespace {

QByteArray ZvL32(const QByteArray& b) { return fakeserver::Len32(b); }

// The request after the options and the school year.
QByteArray ZvPyynto(const TFakeRegistryServer& Reg) {
  // Takes the latest request and drops its first four bytes, two for the options and two for the
  // school year. When nothing was sent, the text (none) makes the comparison fail readably, and
  // back is not called on an empty list.
  const auto pyynnot = Reg.RequestsFor("2KUR");
  return pyynnot.empty() ? QByteArray("(none)") : pyynnot.back().Payload.mid(4);
}

QStringList ZvLista(const TSafeStringList* L) {
  QStringList out;
  for (int i = 0; L && i < L->Count(); ++i) out << L->Strings(i);
  return out;
}

class ZuzoderuzidValinnatTest : public ZuzoderuzidSiirtoTest {};

TEST_F(ZuzoderuzidValinnatTest, TheCourseOfferComesFromTheRegistryWithItsMessages) {
  TViestiListaKaappaus viestit;
  FStore->SetLink("kurssit", 7, "kurtype");
  FStore->Put("kurtype", 1, {{2, "Pakollinen"}});
  FStore->Put("kurssit", 12, {{2, "Matematiikka 1"}, {3, "2"}, {4, "MAA1"}, {7, fakeserver::Int32Le(1)}});
  FStore->Put("kurssit", 34, {{2, "Fysiikka, 1"}, {3, "1"}, {4, "FY1"}});
  FStore->Put("kurssit", 35, {{2, "Kemia 1"}});
  {
    TFakeKurssiSiirto& tila = FReg.State<TFakeKurssiSiirto>();
    // The state is shared with the fake registry, so it is changed under its mutex; the braces
    // release it before HaeValinnat sends the request.
    std::lock_guard<std::mutex> hold(tila.Mutex);
    tila.Viestit = QStringLiteral("Kurssia 77 ei löydy\r\nToinen huomautus");
    // A line of another type, and a last line without CR LF.
    tila.LisaRivit = "\"K\",\"12\",\"2\",\"-2\",\"\"\r\n\"6\",\"99\",\"1\",\"-2\",\"\",\"LOPPU\"";
  }
  // Started from the course register with its search: a list of cards.
  FForm->SetKanta(Kanta("Kurssit"));
  Ruksi(FForm->KaikkiOpt, true);
  Ruksi(FForm->chkKurssit, true);
  Ruksi(FForm->SiirOpsi, false);
  Ruksi(FForm->chkSiirraTyypit, true);
  // With a register start and KaikkiOpt on, the course search is built from this line: the bare
  // numbers 12,34 become (V1=12) OR (V1=34). Card 35 is in the store but not listed and must not
  // appear.
  FForm->SetHaetutHaku(QStringLiteral("12,34"));
  FForm->HaeValinnat();

  // No students: one card number 0.
  EXPECT_EQ(ZvPyynto(FReg), ZvL32(QByteArray(4, '\0')) + "7" + fakeserver::Len16("") + fakeserver::Int16Le(0) +
                                fakeserver::Len16("(V1=12) OR (V1=34)"));
  EXPECT_EQ(FForm->OppMkl(), QByteArray(4, '\0'));
  EXPECT_EQ(viestit.Listoja, 1);
  EXPECT_EQ(viestit.Otsikko, QStringLiteral("Virheitä tiedonsiirrossa Vakriin"));
  EXPECT_EQ(viestit.Rivit, (QStringList{QStringLiteral("Kurssia 77 ei löydy"), QStringLiteral("Toinen huomautus")}));
  // Course lines begin with 6, so the K line is dropped, while the line for 99 is kept although it
  // ends without a line break. The comma in "Fysiikka, 1" stays inside its quotes. Course 34 has
  // no type and so adds no line beginning with 9.
  const QStringList odotettu = {
      QStringLiteral("\"6\",\"12\",\"2\",\"-2\",\"\",\"MAA1\",\"Matematiikka 1\",\"\",\"MAA1\",\"Pakollinen\""),
      QStringLiteral("\"6\",\"34\",\"1\",\"-2\",\"\",\"FY1\",\"Fysiikka, 1\",\"\",\"FY1\",\"\""),
      QStringLiteral("\"6\",\"99\",\"1\",\"-2\",\"\",\"LOPPU\""),
      // The course type the lines name; without a colour, no colour.
      QStringLiteral("\"9\",\"Pakollinen\",\"\",\"\",\"12632256\",\"0\""),
  };
  QStringList virta;
  for (int i = 0; i < FForm->CsvBuf()->Count(); ++i) virta << FForm->CsvBuf()->Strings(i);
  EXPECT_EQ(virta, odotettu);
  FForm->SetKanta(nullptr);
}

TEST_F(ZuzoderuzidValinnatTest, AFailingCourseTransferStopsWithAClearErrorAndKeepsTheStream) {
  FForm->CsvBuf()->Add(QStringLiteral("\"3\",\"H1#A\",\"1\",\"A\",,\"A\",,\"\""));
  Ruksi(FForm->chkKurssit, true);
  Ruksi(FForm->SiirHaetut, false);
  {
    TFakeKurssiSiirto& tila = FReg.State<TFakeKurssiSiirto>();
    std::lock_guard<std::mutex> hold(tila.Mutex);
    tila.Epaonnistu = true;
  }
  try {
    FForm->HaeValinnat();
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("virheilmoituksen"))) << e.Message().toStdString();
  }
  // The line put in before the call is still the single one: a failed transfer must neither add to
  // nor clear what earlier fetches collected.
  EXPECT_EQ(FForm->CsvBuf()->Count(), 1);
  // The course choices of the base-data window stop the same way.
  EXPECT_THROW(delete HaeValinnatZuzoderuzid(FKoulu, nullptr, {}), Exception);
}

TEST_F(ZuzoderuzidValinnatTest, CourseChoicesBecomeEntriesMatchedToTheTimetableCourses) {
  TViestiListaKaappaus viestit;
  ASSERT_GE(FKoulu->Oppilaat()->Count(), 3);
  ASSERT_GE(FKoulu->Kurssit()->Count(), 1);
  auto* o1 = static_cast<TResurssi*>(FKoulu->Oppilaat()->Items(0));
  auto* o2 = static_cast<TResurssi*>(FKoulu->Oppilaat()->Items(1));
  auto* o3 = static_cast<TResurssi*>(FKoulu->Oppilaat()->Items(2));
  o1->SetSelkarKorttiNro(5);
  // Zero means no registry card, so this student cannot be named to the registry: the request
  // carries 5 and 7 and skips this one.
  o2->SetSelkarKorttiNro(0);
  o3->SetSelkarKorttiNro(7);
  // Course 40 has the extent 3/2. The reply's "1,5" at level 7 finds it, and the entry gets its
  // index; the line with extent 2 has the same card number and level but gets index 0.
  auto* kurssi = static_cast<TKurssi*>(FKoulu->Kurssit()->Items(0));
  kurssi->SetSelkarKorttiNro(40);
  kurssi->SetVvt(MakeMurto(3, 2, true));
  kurssi->SetLkAste(QStringLiteral("7"));
  FStore->Put("kurssit", 12, {{2, "Matematiikka 1"}, {3, "MAA1"}});
  // The reply has two parts with a length in front: course lines and messages. The second line has
  // the same course, extent and level as the first, so it leads to the same entry, and its student
  // c replaces a and b. Another level or extent starts a new entry. The blank line and the line of
  // type 3 are passed over, and in the last line the value after the students is ignored.
  FReg.SetReply("2KUR", ZvL32("\"6\",\"12\",\"2\",\"7\",\"a,b\"\r\n"
                              "\"K\",\"12\",\"2\",\"7\",\"c\"\r\n"
                              "\"6\",\"12\",\"2\",\"8\",\"d\"\r\n"
                              "\r\n"
                              "\"3\",\"12\"\r\n"
                              "\"6\",\"40\",\"1,5\",\"7\",\"e\"\r\n"
                              "\"6\",\"40\",\"2\",\"7\",\"f\"\r\n"
                              "\"6\",\"41\",\"1\",\"7\",\"g\",\"h\"") +
                            ZvL32(""));
  TSafeTList oppilaat;
  for (TResurssi* o : {o1, o2, o3}) oppilaat.Add(o);
  std::unique_ptr<TSafeTList> lista(HaeValinnatZuzoderuzid(FKoulu, &oppilaat, TVakriSiirtoOpts{ksSimuloiLuokalta}));
  EXPECT_EQ(ZvPyynto(FReg), ZvL32(fakeserver::Int32Le(5) + fakeserver::Int32Le(7)) + "7" + fakeserver::Len16("") +
                                fakeserver::Int16Le(0) + fakeserver::Len16(""));
  EXPECT_EQ(viestit.Listoja, 0);
  ASSERT_NE(lista, nullptr);
  struct TOdotus {
    int32_t SkNro;
    float Vvt;
    const char* LkAste;
    uint32_t KurssiIdx;
    QStringList Oppilaat;
    const char* Nimi;
  };
  const TOdotus odotetut[] = {
      {12, 2, "7", 0, {QStringLiteral("c")}, "Matematiikka 1"},
      {12, 2, "8", 0, {QStringLiteral("d")}, "Matematiikka 1"},
      {40, 1.5f, "7", kurssi->Idx(), {QStringLiteral("e")}, ""},
      {40, 2, "7", 0, {QStringLiteral("f")}, ""},
      {41, 1, "7", 0, {QStringLiteral("g")}, ""},
  };
  ASSERT_EQ(lista->Count(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const auto* t = static_cast<TSelkarValintaTaulu*>(lista->Items(i));
    EXPECT_EQ(t->SkNro, odotetut[i].SkNro);
    EXPECT_EQ(t->Vvt, odotetut[i].Vvt);
    EXPECT_EQ(t->LkAste, QString::fromLatin1(odotetut[i].LkAste));
    EXPECT_EQ(t->KurssiIdx, odotetut[i].KurssiIdx);
    EXPECT_EQ(ZvLista(t->Oppilaat.get()), odotetut[i].Oppilaat);
    EXPECT_EQ(t->Nimi, QString::fromUtf8(odotetut[i].Nimi));
  }
  EXPECT_EQ(static_cast<TSelkarValintaTaulu*>(lista->Items(0))->Lyhenne, QStringLiteral("MAA1"));
  // The caller owns the entries as well as the list. The list holds bare pointers, so freeing it
  // alone would leave the entries behind.
  for (int i = 0; i < lista->Count(); ++i) delete static_cast<TSelkarValintaTaulu*>(lista->Items(i));
}

TEST(ZuzoderuzidValintaTauluTest, StudentListsSplitAtCommasOutsideQuotes) {
  TSelkarValintaTaulu t;
  // The quoted item keeps its quotes and its comma, and the blank before x stays, so nothing is
  // trimmed. The empty text set afterwards replaces the three items with none, not with one empty
  // item.
  AsetaValinnanOppilaat(&t, QStringLiteral("\"#1_A/B,C\",#2_D/E, x"));
  EXPECT_EQ(ZvLista(t.Oppilaat.get()),
            (QStringList{QStringLiteral("\"#1_A/B,C\""), QStringLiteral("#2_D/E"), QStringLiteral(" x")}));
  AsetaValinnanOppilaat(&t, QString());
  EXPECT_EQ(t.Oppilaat->Count(), 0);
}


// The base-data window's course panel: a right click on a selected course
// row offers the registry's course choices, which go to the timetabling
// server for the selected courses only.
class KurssiValinnatRekisteristaTest : public ZuzoderuzidSiirtoTest {
 protected:
  void SetUp() override {
    ZuzoderuzidSiirtoTest::SetUp();
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    FKomennot = std::make_unique<TFakeVakriPerustiedot2>(FServer);
    FIkkuna = std::make_unique<TForm>();
    FIkkuna->SetBounds(0, 0, 900, 500);
    // The panel belongs to the window passed here, so it and its grid stay plain pointers, which
    // are dead once TearDown has reset the window.
    FPaneeli = new TKurssiPerusTietoEdit(FIkkuna.get());
    FPaneeli->SetParent(FIkkuna.get());
    FPaneeli->SetAlign(alClient);
    FPaneeli->SetKoulu(FKoulu);
    FPaneeli->CreateSarakkeet();
    FGrid = static_cast<TKurssiTiedotCtrl*>(FPaneeli->ListaCtrl());
    FGrid->SetOverrideOikeudet(true);
    // Rows are filled after the columns exist and before the window is shown; the clicks in the
    // tests need rows that are already laid out.
    FPaneeli->Paivita();
    FIkkuna->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    // The window goes first, while the school it shows and the script that answers its questions
    // still exist; the base fixture is taken down last.
    FIkkuna.reset();
    SetInteractionService(nullptr);
    ZuzoderuzidSiirtoTest::TearDown();
  }
  // The middle of the grid's row showing Olio (-1, -1 when none shows it).
  QPoint Rivi(TObject* Olio) {
    QWidget* w = FGrid->Widget();
    // Tries the heights one by one until the row answers, then runs on to its last pixel. A row
    // from 20 to 37 gives (20 + 37) / 2 = 28, away from the borders, where a click could hit a
    // neighbour.
    for (int y = 0; y < w->height(); ++y)
      if (FGrid->OlioAt(y) == Olio) {
        int loppu = y;
        while (loppu + 1 < w->height() && FGrid->OlioAt(loppu + 1) == Olio) ++loppu;
        return QPoint(60, (y + loppu) / 2);
      }
    return QPoint(-1, -1);
  }
  // A right press and release on the row; the grid's menu that opens.
  QMenu* OikeaKlikkaus(QPoint Kohta) {
    QWidget* w = FGrid->Widget();
    QTest::mousePress(realinput::WindowOf(w), Qt::RightButton, {}, realinput::InWindow(w, Kohta));
    QTest::mouseRelease(realinput::WindowOf(w), Qt::RightButton, {}, realinput::InWindow(w, Kohta));
    Application->ProcessMessages();
    // The menu has to be still open at this point. The cast gives null when no popup opened or
    // when the popup is not a menu.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  // The registry's course line of the course (its card number, extent and
  // grade level) with the students' identifiers.
  static QString KurssiRivi(const TKurssi* K, const QString& Oppilaat) {
    const QString vvt = QString::number(MurtoToFloat(K->Vvt())).replace(u'.', u',');
    return QStringLiteral("\"6\",\"%1\",\"%2\",\"%3\",\"%4\"\r\n").arg(K->SelkarKorttiNro()).arg(vvt, K->LkAste(), Oppilaat);
  }
  TKurssi* Kurssi(int I) { return dynamic_cast<TKurssi*>(VakriOlio(FGrid->NakyvaLista()->Items(I))); }
  TResurssi* Oppilas(int I) { return static_cast<TResurssi*>(FKoulu->Oppilaat()->Items(I)); }

  TVakriIkkunaPalvelut FPalvelut;
  // Declared after FPalvelut because it is built from it. Both exist before SetUp runs and go
  // after TearDown, so the window lives entirely inside this scope.
  TVakriPalvelutScope FPalvelutKaytossa{FPalvelut};
  std::unique_ptr<TFakeVakriPerustiedot2> FKomennot;
  std::unique_ptr<TForm> FIkkuna;
  TKurssiPerusTietoEdit* FPaneeli = nullptr;
  TKurssiTiedotCtrl* FGrid = nullptr;
};

TEST_F(KurssiValinnatRekisteristaTest, TheChoicesOfTheSelectedCourseGoToTheServerAndNoneToAnother) {
  const QString komento = QStringLiteral("Hae kurssivalinnat rekisteristä...");
  ASSERT_GE(FGrid->NakyvaLista()->Count(), 2);
  TKurssi* valittu = Kurssi(0);
  TKurssi* toinen = Kurssi(1);
  ASSERT_TRUE(valittu && toinen);
  const uint32_t valittuIdx = valittu->Idx();
  // Students: two new choosers, one who already chose the course, one the
  // timetable does not know.
  TResurssi* uusi1 = nullptr;
  TResurssi* uusi2 = nullptr;
  TResurssi* vanha = valittu->Valinnat()->Count() > 0 ? static_cast<TResurssi*>(VakriOlio(valittu->Valinnat()->Items(0))) : nullptr;
  // Looks for two students who neither chose the course nor sit in one of its groups. The
  // conditional on the left fills uusi1 first and uusi2 on the next find, which ends the loop.
  for (int i = 0; i < FKoulu->Oppilaat()->Count() && !uusi2; ++i) {
    TResurssi* o = Oppilas(i);
    if (o == vanha || valittu->Valinnat()->IndexOf(VakriItem(o)) >= 0 || valittu->OppilaanRyhma(o)) continue;
    (uusi1 ? uusi2 : uusi1) = o;
  }
  ASSERT_TRUE(uusi1 && uusi2);
  QString ennestaan = vanha ? vanha->Tunnistus() + QStringLiteral(",") : QString();
  // A line for each course, and one of a course the timetable lacks.
  FReg.SetReply("2KUR", ZvL32((KurssiRivi(valittu, uusi1->Tunnistus() + "," + ennestaan + "#9999_Ei/Ole," + uusi2->Tunnistus()) +
                               KurssiRivi(toinen, Oppilas(0)->Tunnistus()) +
                               "\"6\",\"99999\",\"1\",\"-2\",\"" + Oppilas(1)->Tunnistus() + "\"\r\n")
                                  .toUtf8()) +
                            ZvL32(""));

  // Without a registry connection the command is there but off.
  SetSelkarTalk(nullptr);
  const QPoint kohta = Rivi(valittu);
  ASSERT_GE(kohta.y(), 0);
  realinput::Click(FGrid->Widget(), kohta);
  Application->ProcessMessages();
  ASSERT_EQ(FGrid->ValitutOliot()->Count(), 1);
  QMenu* valikko = OikeaKlikkaus(kohta);
  ASSERT_NE(valikko, nullptr);
  EXPECT_FALSE(FGrid->HaeValinnat()->Enabled());
  valikko->close();
  Application->ProcessMessages();
  SetSelkarTalk(FSelkar.get());

  struct TTapaus {
    const char* Nimi;
    std::initializer_list<int> Rastit;
    // Expected option bits: the first box sets bit 5 and the second bit 0, so both give 32 + 1 =
    // 33 and the second alone gives 1. The case without boxes has to run first, since the choices
    // it adds stay on the course for the later ones.
    int Maski;
  };
  // "Aineet kurssien sijaan" is option 5, "Ensi vuoden valinnat" option 0.
  for (const TTapaus& t : {TTapaus{"neither", {}, 0}, TTapaus{"both", {0, 1}, 33}, TTapaus{"next year", {1}, 1}}) {
    SCOPED_TRACE(t.Nimi);
    FReg.ClearRequests();
    FServer.ClearRequests();
    // Answers are scripted before the click, in the order they are needed: the question with its
    // boxes, then the result message.
    const auto kysymys = perustiedottest::Vastaa(FScript, QStringLiteral("Hae kurssivalinnat rekisteristä"), 'Y', t.Rastit);
    const auto tulos = perustiedottest::Vastaa(FScript, QStringLiteral("Hae kurssivalinnat rekisteristä"), 'O');
    valikko = OikeaKlikkaus(Rivi(FKoulu->FindOlio(valittuIdx, vakrityyppi::Kurssi)));
    ASSERT_NE(valikko, nullptr);
    EXPECT_TRUE(FGrid->HaeValinnat()->Enabled());
    ASSERT_TRUE(syote::KlikkaaValikossa(valikko, komento));
    Application->ProcessMessages();
    EXPECT_TRUE(kysymys->Kysytty);
    const auto pyynnot = FReg.RequestsFor("2KUR");
    ASSERT_EQ(pyynnot.size(), 1u);
    // The options, the school year, no students, the transfer type.
    EXPECT_EQ(pyynnot[0].Payload.left(2), fakeserver::Int16Le(t.Maski));
    EXPECT_EQ(ZvPyynto(FReg), ZvL32("") + "7" + fakeserver::Len16("") + fakeserver::Int16Le(0) + fakeserver::Len16(""));
    // The student who had the course already and the identifier that matches no student must be
    // left out of what goes to the server.
    const auto kva = FServer.RequestsFor("KVA+");
    if (std::string(t.Nimi) == "neither") {
      // The first run adds the two new choosers, to the selected course only.
      ASSERT_EQ(kva.size(), 1u);
      EXPECT_EQ(kva[0].Payload.toHex(' '),
                (fakeserver::Int32Le(static_cast<int32_t>(valittuIdx)) +
                 fakeserver::Len16(fakeserver::Int32Le(static_cast<int32_t>(uusi1->Idx())) +
                                   fakeserver::Int32Le(static_cast<int32_t>(uusi2->Idx()))))
                    .toHex(' '));
      EXPECT_TRUE(tulos->Teksti.contains(QStringLiteral("1 kurssille, yhteensä 2"))) << tulos->Teksti.toStdString();
    } else {
      // Later runs find them on the course already.
      EXPECT_TRUE(kva.empty());
      EXPECT_TRUE(tulos->Teksti.contains(QStringLiteral("0 kurssille, yhteensä 0"))) << tulos->Teksti.toStdString();
    }
    auto* k = dynamic_cast<TKurssi*>(FKoulu->FindOlio(valittuIdx, vakrityyppi::Kurssi));
    ASSERT_NE(k, nullptr);
    for (TResurssi* o : {uusi1, uusi2}) EXPECT_GE(k->Valinnat()->IndexOf(VakriItem(o)), 0) << o->Tunnistus().toStdString();
  }
  auto* k2 = dynamic_cast<TKurssi*>(FKoulu->FindOlio(toinen->Idx(), vakrityyppi::Kurssi));
  ASSERT_NE(k2, nullptr);
  EXPECT_LT(k2->Valinnat()->IndexOf(VakriItem(Oppilas(0))), 0) << "the course not selected got no choice";
}

// A refusal of the timetabling server is told with the course.
TEST_F(KurssiValinnatRekisteristaTest, ARefusedCourseIsToldAndNoChoiceIsCounted) {
  TKurssi* valittu = Kurssi(0);
  ASSERT_NE(valittu, nullptr);
  TResurssi* o = nullptr;
  // Needs a student the course does not have yet: with one already there, no KVA+ would be sent
  // and nothing could be refused.
  for (int i = 0; i < FKoulu->Oppilaat()->Count() && !o; ++i)
    if (valittu->Valinnat()->IndexOf(VakriItem(Oppilas(i))) < 0 && !valittu->OppilaanRyhma(Oppilas(i))) o = Oppilas(i);
  ASSERT_NE(o, nullptr);
  FReg.SetReply("2KUR", ZvL32(KurssiRivi(valittu, o->Tunnistus()).toUtf8()) + ZvL32(""));
  // The refusal answers a request that was sent, so one KVA+ is still counted, while the totals
  // stay at 0 and the result names the course.
  FKomennot->Hylkaa("KVA+", "Valinnat lukittu");
  const QPoint kohta = Rivi(valittu);
  realinput::Click(FGrid->Widget(), kohta);
  perustiedottest::Vastaa(FScript, QStringLiteral("Hae kurssivalinnat rekisteristä"), 'Y');
  const auto tulos = perustiedottest::Vastaa(FScript, QStringLiteral("Hae kurssivalinnat rekisteristä"), 'O');
  ASSERT_TRUE(syote::KlikkaaValikossa(OikeaKlikkaus(kohta), QStringLiteral("Hae kurssivalinnat rekisteristä...")));
  Application->ProcessMessages();
  EXPECT_EQ(FServer.RequestsFor("KVA+").size(), 1u);
  EXPECT_TRUE(tulos->Teksti.contains(QStringLiteral("0 kurssille, yhteensä 0"))) << tulos->Teksti.toStdString();
  EXPECT_TRUE(tulos->Teksti.contains(valittu->Caption())) << tulos->Teksti.toStdString();
  EXPECT_EQ(tulos->Ikoni, 32515);
}

}  // namespace
