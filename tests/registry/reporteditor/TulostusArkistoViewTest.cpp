// The report archive viewer on the fake registry server's demo data: what
// it lists for whom and in which order, the previews that follow the
// selection, word search, renaming, group changes, deleting, PDF files, and
// the pages it rebuilds from the stored drawing commands.
#include "registry/reporteditor/TulostusArkistoView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QListWidget>
#include <QTest>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Utils/Locale.h"
#include "controls/Juppari.h"
#include "controls/OptionReq.h"
#include "controls/SiirtoListBox.h"
#include "controls/kysyrivi.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/TulostusArkistoSave.h"
#include "print/TulostusEsikatseluForm.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Streams.h"
#include "print/TulostusPicture.h"
#include "print/TulostusPrint.h"
#include "print/TulostusTauluCanvas.h"
#include "print/TulostusSivutus.h"
#include "session/VuDerovuSock.h"
#include "session/VuzirHook.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRekRuutuHaut.h"
#include "support/GlobalPrinterScope.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriUser.h"

namespace tulostusarkistotest {

// Rows of the sample printout: three pages.
constexpr int kNayteRiveja = 130;

using fakeserver::Len16;

// Archive register of OppHenk. In these tests a card in it carries its owner's number and each
// used field holds one printout's record, so a printout is found by card and field number.
const QString kArkisto = QStringLiteral("OppHenk.tulark");

// The length is taken from the encoded bytes, not the characters, so the text must be converted
// before it comes here: "ä" counts as two in UTF-8.
QByteArray Pituus32(const QByteArray& b) { return fakeserver::Int32Le(static_cast<int32_t>(b.size())) + b; }

// A date packed into three bytes: five bits for the day, four for the month and the rest for the
// year. 4.6.2025 gives 2025 * 512 + 6 * 32 + 4 = 1036996, which is stored as 0F D2 C4.
QByteArray Pvm(int Pv, int Kk, int Vv) {
  const int v = Vv * 512 + Kk * 32 + Pv;
  // The highest byte comes first here, unlike the little-endian lengths and group number around it
  // in the record.
  QByteArray b;
  b.append(static_cast<char>(v >> 16)).append(static_cast<char>((v >> 8) & 0xFF)).append(static_cast<char>(v & 0xFF));
  return b;
}

// A page of one cell with this text.
QString Sivu(const QString& Teksti) {
  // One command to a line, so Teksti must not contain a line break. The closing line break lets a
  // caller append more commands, as the PDF test does with "N" for a second page.
  return QStringLiteral("C1\nw1,0,0,2000,10000,0\nT%1\nSB\nZ12\nFArial\nM5000\nH500\nW5000\nALT\n").arg(Teksti);
}

// One printout in the per-register archive's stored form.
QByteArray Tietue(const QString& Nimi, const QByteArray& Paiva, const QString& Klo, const QString& Teksti,
                  int Ryhma = 0) {
  // Name, date and time carry 16-bit lengths and the drawing commands a 32-bit one. The group
  // closes the record as two bare bytes without a length, so cutting two bytes off the end gives a
  // record without a group.
  return Len16(fakeserver::Utf8OrLatin1(Nimi)) + Len16(Paiva) + Len16(Klo.toLatin1()) +
         Pituus32(fakeserver::Utf8OrLatin1(Teksti)) + fakeserver::Int16Le(Ryhma);
}

// A progress indicator that remembers that it was shown.
struct TEdistyminen : TVuzirIndicator {
  // Stands in for the global indicator while a test runs. Hiding it clears the percentage, so the
  // number of showings and the highest percentage are kept apart and can still be checked after
  // the work has ended.
  bool Visible() const override { return FNakyva; }
  int32_t Prosentti() const override { return FProsentti; }
  void ShowForm(TObject*) override {
    FNakyva = true;
    ++Naytetty;
  }
  void HideForm() override {
    FNakyva = false;
    FProsentti = 0;
  }
  void SetProsentti(int32_t Value) override {
    FProsentti = Value;
    // Survives HideForm, so a test can see that the progress reached 100 although the current
    // value is zero again.
    Suurin = std::max(Suurin, Value);
  }
  bool FNakyva = false;
  int32_t FProsentti = 0;
  int Naytetty = 0;
  int Suurin = 0;
};

// Runs the viewer against the fake server. A test writes printouts straight into the card store
// with Arkistoi, opens a viewer with Avaa, acts on it through Valitse and the menus, and then
// checks the shown rows, the stored records and the requests the server received.
class ArkistoViewTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  // Adds to what the session's server offers. The register is added only when it is not there yet,
  // so the list gets no second one of the same name.
  void AsennaPalvelimelle() override {
    // The pictures register with the school's logo.
    TFakeRegistryState& s = FServer.State<TFakeRegistryState>();
    // The server's state has its own mutex; it is held over both the search and the addition.
    std::lock_guard<std::mutex> hold(s.Mutex);
    if (!s.FindRegister(QStringLiteral("Kuvat"))) s.Registers.push_back(FakeDemoPiilotettu(QStringLiteral("Kuvat")));
  }
  // The base class goes first, because the server and the register list used below come from it.
  // The main form is noted here for the check in TearDown.
  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    FPaaLomake = Application->MainForm();
    FSaveStore = &FServer.State<TFakeSaveStore>();
    // The students' own archive, made as the archive writer makes it
    // (unless the registry has the shared one).
    TTulostusArkistoTallentaja w;
    w.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  }
  // The viewer is destroyed and its pending messages are handled while the session still exists;
  // only then does the base class take the session down. Between the two, the check proves that
  // the viewer's windows have not taken the main form's place.
  void TearDown() override {
    FViewer.reset();
    Application->ProcessMessages();
    EXPECT_EQ(Application->MainForm(), FPaaLomake);
    TDemoRekisteriIstunto::TearDown();
  }
  // Records go to fields 1, 2, 3 and so on in the order given, so the index in Tietueet is the
  // field number less one. Tests rely on this when they read a field back.
  void Arkistoi(int32_t Kortti, const std::vector<QByteArray>& Tietueet) {
    std::map<int32_t, QByteArray> kentat;
    for (size_t i = 0; i < Tietueet.size(); ++i) kentat[static_cast<int32_t>(i) + 1] = Tietueet[i];
    Store().Put(kArkisto, Kortti, kentat);
  }
  // Opens a viewer the way the program does: register, sorting and cards are set before the form
  // is created and the archive fetched. The fixture owns the viewer, so the returned pointer holds
  // until the next Avaa or TearDown.
  TTulostusArkistoViewer* Avaa(const TIntegerArray& Kortit, const QString& Kanta = QStringLiteral("OppHenk")) {
    // On a second call the new viewer is constructed before the assignment destroys the old one,
    // so for a moment both exist.
    FViewer = std::make_unique<TTulostusArkistoViewer>();
    FViewer->SetKantaNimi(Kanta);
    // Joins fields 2 and 3 with a space. The tests expect owners in that form, such as "Berg
    // Bertta", and several cards in the order of those names.
    FViewer->SetAakkostus(QStringLiteral("K2+\" \"+K3"));
    FViewer->SetKorttiLista(Kortit);
    FViewer->CreateForm();
    // A failing fetch opens a message box from inside this call, so a test that expects one must
    // set up its script before it calls Avaa.
    FViewer->HaeArkisto();
    return FViewer.get();
  }
  // The shown rows, columns joined by "|".
  QStringList Rivit() const {
    QStringList out;
    TSiirtoListBox* l = FViewer->Lista();
    for (int r = 0; r < l->LineCount(); ++r) {
      QStringList s;
      // Get wants the index of the data row, not the place on the screen, so the shown position
      // goes through GetRiviIndex first. That way the result follows the shown order.
      for (int c = 0; c < l->ColCount(); ++c) s << l->Get(l->GetRiviIndex(r), c);
      out << s.join(u'|');
    }
    return out;
  }
  // Takes zero-based positions in the shown list and replaces the earlier selection. The previews
  // are updated once, after the last row is set, so they are made for the finished selection and
  // not for the steps towards it.
  void Valitse(std::initializer_list<int> Rivit) {
    TListBox* l = FViewer->Lista()->Lista();
    l->ClearSelection();
    for (int r : Rivit) l->SetSelected(r, true);
    FViewer->NaytaValitut();
  }
  // For a number of rows known only at run time, which an initializer list cannot express. Lkm
  // must not exceed the number of rows in the list.
  void ValitseEnsimmaiset(int Lkm) {
    TListBox* l = FViewer->Lista()->Lista();
    l->ClearSelection();
    for (int r = 0; r < Lkm; ++r) l->SetSelected(r, true);
    FViewer->NaytaValitut();
  }
  // Presses the real button and returns the result the form got from it, which is what the script
  // hands on as the dialog's answer. A form of another type makes the cast throw, so a wrong
  // dialog cannot pass unnoticed.
  static int Vastaa(TCustomForm& F, bool Kylla) {
    auto& d = dynamic_cast<TOptionRequForm&>(F);
    (Kylla ? d.Yes : d.No)->Click();
    return d.ModalResult();
  }
  // Builds an answer for a dialog that asks for one line of text; it serves both renaming and word
  // search. The text is captured by value, because the function runs later, when the dialog opens.
  static std::function<int(TCustomForm&)> Nimi(const QString& Teksti) {
    return [Teksti](TCustomForm& F) {
      auto& q = dynamic_cast<TKysyNimi&>(F);
      q.Rivi->SetText(Teksti);
      q.Ok->Click();
      return q.ModalResult();
    };
  }
  // Counts from the start of the test and is not reset between steps. A check after a cancelled or
  // refused action therefore compares with the total reached before it.
  size_t Pyynnot(const char* Komento) const { return FServer.RequestsFor(Komento).size(); }

  testsupport::TGlobalPrinterScope FTulostin;
  TCustomForm* FPaaLomake = nullptr;
  // Owned by the server's state. Used to make the next save or delete fail.
  TFakeSaveStore* FSaveStore = nullptr;
  std::unique_ptr<TTulostusArkistoViewer> FViewer;
};

// Reads records of falling completeness: a full one, one without the group, one with just a name
// and an empty one. Whatever the record does not reach must be an empty string or group 0.
TEST(TulArkTulosteTest, StoredFormReadsBackAndShortRecordsKeepTheDefaults) {
  // Group -100 marks a timetable printout; being negative, it also tests that the two group bytes
  // are read with their sign.
  const QByteArray taysi = Tietue(QStringLiteral("Päättötodistus"), Pvm(4, 6, 2025), QStringLiteral("09:05"),
                                  QStringLiteral("C1\nTx\n"), -100);
  struct Tapaus {
    QByteArray Data;
    QString Nimi, Pvm, Klo, Teksti;
    int Ryhma;
  };
  const Tapaus tapaukset[] = {
      {taysi, QStringLiteral("Päättötodistus"), QStringLiteral("04.06.2025"), QStringLiteral("09:05"),
       QStringLiteral("C1\nTx\n"), -100},
      // Shared archive records come without the group.
      {taysi.left(taysi.size() - 2), QStringLiteral("Päättötodistus"), QStringLiteral("04.06.2025"),
       QStringLiteral("09:05"), QStringLiteral("C1\nTx\n"), 0},
      {Len16("Vain nimi"), QStringLiteral("Vain nimi"), QString(), QString(), QString(), 0},
      {QByteArray(), QString(), QString(), QString(), QString(), 0},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Data.size());
    // A new object for each record. With a shared one, a value left from the previous record could
    // pass for a default.
    TTulArkTuloste t;
    t.SetData(c.Data);
    EXPECT_EQ(t.TulNimi, c.Nimi);
    EXPECT_EQ(t.Pvm, c.Pvm);
    EXPECT_EQ(t.Klo, c.Klo);
    EXPECT_EQ(t.TulData, c.Teksti);
    EXPECT_EQ(t.TulRyhma(), c.Ryhma);
  }
  TTulArkTuloste t;
  t.SetData(taysi);
  // Saving a rename or a group change rewrites the whole record, so reading and writing must not
  // lose or change a byte.
  EXPECT_EQ(t.GetTallennusData(), taysi) << "written back as it was read";
  // The group's name is cached beside its number. Moving from -100 to 5 keeps the name set here,
  // since the timetable group has none to drop; moving from 5 to 6 must clear it, or the list
  // would show the old group's name.
  t.TulRyhmaNimi = QStringLiteral("Opettajat");
  t.SetTulRyhma(5);
  EXPECT_EQ(t.TulRyhmaNimi, QStringLiteral("Opettajat")) << "a timetable group had no cached name to drop";
  t.SetTulRyhma(6);
  EXPECT_TRUE(t.TulRyhmaNimi.isEmpty());
}

// With one card the order is by date and then by time, both falling: 08:00 comes before 07:59 of
// the same day, and the year before comes last. With several cards the owner's name decides first.
TEST_F(ArkistoViewTest, OneCardListsNewestFirstSeveralCardsByOwnerName) {
  Arkistoi(2, {Tietue(QStringLiteral("Vanha"), Pvm(1, 2, 2024), QStringLiteral("10:00"), Sivu(QStringLiteral("a"))),
               Tietue(QStringLiteral("Uusin"), Pvm(1, 2, 2025), QStringLiteral("08:00"), Sivu(QStringLiteral("b"))),
               Tietue(QStringLiteral("Sama päivä"), Pvm(1, 2, 2025), QStringLiteral("07:59"), Sivu(QStringLiteral("c"))),
               // Empty: no printout.
               Tietue(QStringLiteral("Tyhjä"), Pvm(1, 2, 2025), QStringLiteral("09:00"), QString())});
  Arkistoi(1, {Tietue(QStringLiteral("Aallon"), Pvm(3, 3, 2023), QStringLiteral("12:00"), Sivu(QStringLiteral("d")))});
  Avaa({2});
  // There is no group column here. The sessions whose rights include byte 0x0d show one between
  // the owner and the date, empty for a printout without a group.
  EXPECT_EQ(Rivit(), QStringList({QStringLiteral("Berg Bertta|01.02.2025|08:00|Uusin"),
                                  QStringLiteral("Berg Bertta|01.02.2025|07:59|Sama päivä"),
                                  QStringLiteral("Berg Bertta|01.02.2024|10:00|Vanha")}));
  // Rows are numbered in that order.
  EXPECT_EQ(FViewer->RivinTuloste(0)->TulNimi, QStringLiteral("Uusin"));
  // The newest printout was the second record given to Arkistoi. Its field number stays 2 although
  // it is on row 0, and saving depends on that number rather than on the row.
  EXPECT_EQ(FViewer->RivinTuloste(0)->Kentta, 2);
  // Printouts listed and rows selected. The record without drawing commands is not counted.
  EXPECT_EQ(FViewer->Form()->InfoArea->Caption(), QStringLiteral("  3 / 0"));

  Avaa({2, 1});
  ASSERT_EQ(Rivit().size(), 4);
  // Aino's only printout is from 2023, older than any of Bertta's, and still comes first because
  // the owner outranks the date.
  EXPECT_TRUE(Rivit()[0].startsWith(QStringLiteral("Aalto Aino|"))) << Rivit().join(u'\n').toStdString();
  for (int r = 1; r < 4; ++r) EXPECT_TRUE(Rivit()[r].startsWith(QStringLiteral("Berg Bertta|")));
}

// The dates run from 1.1. to 4.1. in the order of the records, so each expected list is simply the
// visible records backwards.
TEST_F(ArkistoViewTest, WhoSeesWhichGroupsPrintouts) {
  Arkistoi(3, {Tietue(QStringLiteral("Kaikille"), Pvm(1, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("a"))),
               Tietue(QStringLiteral("Ryhmälle 7"), Pvm(2, 1, 2025), QStringLiteral("10:00"),
                      Sivu(QStringLiteral("b")), 7),
               Tietue(QStringLiteral("Ryhmälle 9"), Pvm(3, 1, 2025), QStringLiteral("10:00"),
                      Sivu(QStringLiteral("c")), 9),
               Tietue(QStringLiteral("Lukujärjestys"), Pvm(4, 1, 2025), QStringLiteral("10:00"),
                      Sivu(QStringLiteral("d")), -100)});
  struct Tapaus {
    const char* Kuka;
    int Kayttaja;  // 0: a user of group 7 with the rights below
    bool VakriOikeus;
    QStringList Nakyy;
  };
  const Tapaus tapaukset[] = {
      {"all rights", 3, false,
       {QStringLiteral("Lukujärjestys"), QStringLiteral("Ryhmälle 9"), QStringLiteral("Ryhmälle 7"),
        QStringLiteral("Kaikille")}},
      // Nobody answered the timetabling right: the timetable stays hidden.
      {"group 7", 0, false, {QStringLiteral("Ryhmälle 7"), QStringLiteral("Kaikille")}},
      {"group 7 with timetabling right 3", 0, true,
       {QStringLiteral("Lukujärjestys"), QStringLiteral("Ryhmälle 7"), QStringLiteral("Kaikille")}},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Kuka);
    // Case one logs in a known user. The other two build a user from a list of rights, one byte
    // for each right.
    if (c.Kayttaja > 0)
      Kirjaudu(c.Kayttaja);
    else
      KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x03\x0d", 4));
    // The timetabling right is asked from a separate global user object. Without it nobody can
    // answer, and the timetable printout stays hidden even though its owner's card is open.
    if (c.VakriOikeus) {
      auto u = std::make_unique<TVakriUser>();
      // Grants right 3 alone, so the case also shows that this is the right being asked for.
      u->SetOnVakriSallittu([](int32_t Id) { return Id == 3; });
      SetVakriUser(std::move(u));
    }
    Avaa({3});
    QStringList nimet;
    for (int r = 0; r < FViewer->Lista()->LineCount(); ++r)
      nimet << FViewer->RivinTuloste(FViewer->Lista()->GetRiviIndex(r))->TulNimi;
    EXPECT_EQ(nimet, c.Nakyy);
    // The timetable printout has the latest date, so when it is visible it is on row 0.
    if (c.Nakyy.contains(QStringLiteral("Lukujärjestys"))) {
      EXPECT_TRUE(Rivit()[0].contains(QStringLiteral("|[Vakri7]|"))) << Rivit()[0].toStdString();
    }
    // The object is global. Left in place, it would give its right to whatever runs next.
    SetVakriUser(nullptr);
  }
}

// Follows a card that belongs to the same person in another school: its printouts are listed
// beside the card's own, but marked read-only, and every way of changing them must stop before
// anything is sent.
TEST_F(ArkistoViewTest, ASharedIdentityCodeBringsTheOtherCardsPrintoutsReadOnly) {
  // Card 2 is the same person as card 1 in school 2, which shares its
  // students' archives.
  Store().PutField(QStringLiteral("OppHenk"), 2, 5, Store().Field(QStringLiteral("OppHenk"), 1, 5));
  Store().PutField(QStringLiteral("OppHenk"), 2, 15, fakeopplisa::LinkkiRivit({2}));
  Store().PutField(QStringLiteral("KoulunTiedot"), 2, 820, "1");
  // The server finds the cards of one identity code.
  TFakeCardStore* store = &Store();
  // Answers a search for cards with the same identity code as the chosen card. Only the expression
  // K5 gives hits; any other finds nothing.
  FServer.SetHandler("HAEC", [store](const TFakeRequest& req, TFakeRegistryServer&) {
    const TFakeHaecPyynto a = FakeHaecPyynto(req.Payload);
    QList<QPair<int32_t, QByteArray>> osumat;
    const QByteArray koodi = store->Field(a.Kanta, a.Valittu, 5);
    for (const auto& [nro, kortti] : store->Cards(a.Kanta)) {
      auto k = kortti.find(5);
      // The chosen card matches itself and is among the hits, so the viewer has to cope with
      // getting its own card back. A card without field 5 is left out.
      if (a.Lauseke == QLatin1String("K5") && k != kortti.end() && k->second == koodi) osumat.append({nro, koodi});
    }
    return TFakeReply::Of(fakeserver::HitReply(osumat));
  });
  Arkistoi(1, {Tietue(QStringLiteral("Oma"), Pvm(1, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("a")))});
  Arkistoi(2, {Tietue(QStringLiteral("Toisen koulun"), Pvm(2, 1, 2025), QStringLiteral("10:00"),
                      Sivu(QStringLiteral("b")))});
  // Byte 0x7a is right 122, the one for deleting. With it the delete item exists, so the refusal
  // below comes from the read-only mark and not from a lacking right.
  KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x03\x0d\x7a", 5), 1);
  Avaa({1});
  ASSERT_EQ(FViewer->Lista()->LineCount(), 2) << Rivit().join(u'\n').toStdString();
  // The other card's printout is a day newer and so takes row 0.
  TTulArkTuloste* toinen = FViewer->RivinTuloste(0);
  ASSERT_EQ(toinen->TulNimi, QStringLiteral("Toisen koulun"));
  EXPECT_TRUE(toinen->VainLuku);
  EXPECT_FALSE(FViewer->RivinTuloste(1)->VainLuku);

  // Rename, group change and delete refuse it and send nothing.
  Valitse({0});
  // Noted before the attempts; the total must be the same after them.
  const size_t tallennukset = Pyynnot("SAVM");
  for (TMenuItem* m : {FViewer->MenuMuutaNimi(), FViewer->MenuPoistaRyhma(), FViewer->MenuPoista()})
    EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
  // The refusal is a numbered text of the catalogue, so it is translated.
  ASSERT_EQ(GlobalLocale(), nullptr);
  SetGlobalLocale(std::make_unique<TConstLocale>(1));
  // In this mode a catalogue text is shown with its number in front, here [6670]. A sentence
  // written straight into the code would come without one.
  GlobalLocale()->SetLocDebug(true);
  // A failing ASSERT leaves the function at once, and the global locale would then stay on for the
  // following tests. The destructor removes it on that path too; after a normal run it merely sets
  // null a second time.
  struct TPalautus {
    ~TPalautus() { SetGlobalLocale(nullptr); }
  } palautus;
  for (TMenuItem* m : {FViewer->MenuMuutaNimi(), FViewer->MenuPoistaRyhma(), FViewer->MenuPoista()}) {
    SCOPED_TRACE(m->Caption().toStdString());
    // Opening the pop-up menu over a preview enables every item: the
    // actions themselves refuse.
    FViewer->PopupOpened(nullptr);
    ASSERT_TRUE(m->Enabled());
    TInteractionScript script;
    QString viesti;
    // The dialog is gone once it is answered, so its text is copied out here and checked after the
    // click.
    script.ExpectModal(QStringLiteral("Toiminto estetty"), [&viesti](TCustomForm& f) {
      viesti = dynamic_cast<TOptionRequForm&>(f).Viesti->Text();
      return static_cast<int>(mrOk);
    });
    m->Click();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(viesti, QStringLiteral("[6670] Sinulla on vain lukuoikeus valittuihin tulosteisiin."));
  }
  // Removed before the viewer is opened again, so that the rows below are compared without
  // catalogue numbers.
  SetGlobalLocale(nullptr);
  EXPECT_EQ(Pyynnot("SAVM"), tallennukset);
  EXPECT_EQ(Pyynnot("DELK"), 0u);
  EXPECT_EQ(FViewer->Lista()->LineCount(), 2);

  // Without the yes mark the other card stays out.
  Store().PutField(QStringLiteral("KoulunTiedot"), 2, 820, "0");
  // A new viewer is opened after the change, so the archive is fetched again and the school's mark
  // is read afresh.
  Avaa({1});
  EXPECT_EQ(Rivit(), QStringList({QStringLiteral("Aalto Aino||01.01.2025|10:00|Oma")}));
}

// Covers how many previews a selection opens, when progress is shown, and how an existing preview
// is kept or closed as the selection changes.
TEST_F(ArkistoViewTest, PreviewsFollowTheSelection) {
  std::vector<QByteArray> tietueet;
  for (int i = 1; i <= 21; ++i)
    tietueet.push_back(Tietue(QStringLiteral("T%1").arg(i), Pvm(i, 1, 2025), QStringLiteral("10:00"),
                              Sivu(QStringLiteral("Sivu %1").arg(i))));
  Arkistoi(4, tietueet);
  Kirjaudu(3);
  Avaa({4});
  TEdistyminen edistyminen;
  // Returns the previous indicator. It must be put back before this function ends, since the new
  // one is a local variable.
  TVuzirIndicator* vanha = SetVuzir(&edistyminen);
  struct Tapaus {
    int Valittuja;
    int Esikatseluja;
    bool Edistyminen;
  };
  // The cases stand on both sides of two limits. Up to 20 printouts get a preview each, while 21
  // share one. Progress is shown for 5 and for 20 separate previews, but not for 4 and not for the
  // shared one.
  for (const Tapaus& c : {Tapaus{21, 1, false}, Tapaus{20, 20, true}, Tapaus{5, 5, true}, Tapaus{4, 4, false},
                          Tapaus{1, 1, false}}) {
    SCOPED_TRACE(c.Valittuja);
    // Closes the previews of the previous case. Otherwise rows selected in both cases would keep
    // theirs, and fewer printouts would be read than the case assumes.
    FViewer->Form()->ReleaseForms(0);
    edistyminen.Naytetty = 0;
    edistyminen.Suurin = 0;
    ValitseEnsimmaiset(c.Valittuja);
    EXPECT_EQ(FViewer->Form()->Count(), c.Esikatseluja);
    // Counts printouts, not windows, so it equals the selection also when one preview holds all
    // 21.
    EXPECT_EQ(FViewer->Form()->TulosteetCount(), c.Valittuja);
    EXPECT_EQ(edistyminen.Naytetty, c.Edistyminen ? 1 : 0);
    if (c.Edistyminen) {
      EXPECT_EQ(edistyminen.Suurin, 100);
    }
    EXPECT_FALSE(edistyminen.Visible());
  }
  SetVuzir(vanha);
  // 21 printouts follow each other in the one preview.
  ValitseEnsimmaiset(21);
  EXPECT_EQ(FViewer->Form()->Forms(0)->Tulostaja()->PageCount(), 21);
  // The shared preview belongs to no single row and has the tag -2. A preview of one printout has
  // its row number as the tag, as the checks below show.
  EXPECT_EQ(FViewer->Form()->Forms(0)->Tag(), -2);

  // Re-selecting keeps a preview without reading it again; deselecting
  // closes it.
  FViewer->Form()->ReleaseForms(0);
  Valitse({0, 1});
  TEsikatseluForm* eka = FViewer->Form()->Forms(0);
  // Owner and printout name. T21 has the latest date and is therefore on row 0.
  EXPECT_EQ(eka->TulosteNimi(), QStringLiteral("Virtanen Ville - T21"));
  const int luetut = FViewer->LuetutTulosteet();
  Valitse({0, 2});
  // From rows 0 and 1 to rows 0 and 2: row 0 keeps its window, row 1 loses it, and only row 2 has
  // to be read. The counter therefore grows by one and not by two.
  EXPECT_EQ(FViewer->LuetutTulosteet(), luetut + 1);
  ASSERT_EQ(FViewer->Form()->Count(), 2);
  // Compares the pointer: it must be the same window, not a new one with the same content.
  EXPECT_EQ(FViewer->Form()->Forms(0), eka);
  EXPECT_EQ(FViewer->Form()->Forms(1)->Tag(), 2);
  Valitse({2});
  ASSERT_EQ(FViewer->Form()->Count(), 1);
  EXPECT_EQ(FViewer->Form()->Forms(0)->Tag(), 2);
  EXPECT_EQ(FViewer->Form()->InfoArea->Caption(), QStringLiteral("  21 / 1"));
  // Closing a preview deselects its row.
  FViewer->Form()->Forms(0)->Close();
  EXPECT_FALSE(FViewer->Lista()->Lista()->Selected(2));
  EXPECT_EQ(FViewer->Form()->Count(), 0);
  Application->ProcessMessages();
}

// The rows are 0 xABCx, 1 ABCx and 2 muu. A search goes from hit to hit, tells when there are no
// more and then begins again from the first.
TEST_F(ArkistoViewTest, WordSearchMatchesWithWildcardsAndStartsAgainAfterItsMessage) {
  Arkistoi(2, {Tietue(QStringLiteral("xABCx"), Pvm(3, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("a"))),
               Tietue(QStringLiteral("ABCx"), Pvm(2, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("b"))),
               Tietue(QStringLiteral("muu"), Pvm(1, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("c")))});
  Kirjaudu(3);
  Avaa({2});
  struct Tapaus {
    const char* Sana;
    std::vector<int> Osumat;
  };
  // A word without a star is found anywhere, in either case, so "abc" hits rows 0 and 1. A star at
  // the end alone ties the word to the beginning, so "abc*" hits only row 1. "*BERG*" hits all
  // three through the owner's name, and "?" stands for one character.
  for (const Tapaus& c : {Tapaus{"abc", {0, 1}}, Tapaus{"abc*", {1}}, Tapaus{"*BERG*", {0, 1, 2}},
                          Tapaus{"a?c", {0, 1}}, Tapaus{"eiole", {}}}) {
    SCOPED_TRACE(c.Sana);
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Anna hakusana"), Nimi(QString::fromLatin1(c.Sana)));
    if (c.Osumat.empty()) script.ExpectModal(QStringLiteral("Hakutulos"), mrOk);
    FViewer->EtsiClick(nullptr);
    // The first search already stands on the first hit, so one step fewer than the number of hits
    // leads to the last.
    for (size_t i = 1; i < c.Osumat.size(); ++i) FViewer->EtsiSeuraavaClick(nullptr);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    if (c.Osumat.empty()) continue;
    EXPECT_EQ(FViewer->Lista()->ItemIndex(), c.Osumat.back());
    // After the last hit "Etsi seuraava" says so and then starts again.
    TInteractionScript loppu;
    // The step past the last hit shows the message and does not move. Only the step after that
    // goes back to the first hit, which for "abc*" is the same row as the last.
    loppu.ExpectModal(QStringLiteral("Hakutulos"), mrOk);
    FViewer->EtsiSeuraavaClick(nullptr);
    EXPECT_TRUE(loppu.Done()) << loppu.Report().toStdString();
    FViewer->EtsiSeuraavaClick(nullptr);
    EXPECT_EQ(FViewer->Lista()->ItemIndex(), c.Osumat.front());
  }
}

// One name is given to every selected printout. The dialog is compared with the first one's
// present name, and if that is unchanged nothing is saved.
TEST_F(ArkistoViewTest, RenamingWritesEachPrintoutsRecordUnlessTheNameStays) {
  Arkistoi(2, {Tietue(QStringLiteral("Eka"), Pvm(3, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("a")), 7),
               Tietue(QStringLiteral("Toka"), Pvm(2, 1, 2025), QStringLiteral("11:00"), Sivu(QStringLiteral("b")))});
  Kirjaudu(3);
  Avaa({2});
  Valitse({0, 1});
  {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Muuttaa useita"), [](TCustomForm& f) { return Vastaa(f, true); });
    // "Eka" is the first printout's name but not the second's. Even so the second keeps "Toka",
    // because an unchanged answer counts as no rename at all.
    script.ExpectModal(QStringLiteral("Anna nimi"), Nimi(QStringLiteral("Eka")));
    FViewer->MenuMuutaNimi()->Click();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  EXPECT_EQ(Pyynnot("SAVM"), 0u) << "the first printout's own name changes nothing";
  {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Muuttaa useita"), [](TCustomForm& f) { return Vastaa(f, true); });
    script.ExpectModal(QStringLiteral("Anna nimi"), Nimi(QStringLiteral("Todistus")));
    FViewer->MenuMuutaNimi()->Click();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  // Both printouts are fields of the same card and go in one request.
  ASSERT_EQ(Pyynnot("SAVM"), 1u);
  // The whole record is compared, so date, time, drawing commands and group 7 must come through
  // the rename unchanged.
  EXPECT_EQ(Store().Field(kArkisto, 2, 1),
            Tietue(QStringLiteral("Todistus"), Pvm(3, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("a")), 7));
  EXPECT_EQ(Store().Field(kArkisto, 2, 2),
            Tietue(QStringLiteral("Todistus"), Pvm(2, 1, 2025), QStringLiteral("11:00"), Sivu(QStringLiteral("b"))));
  // The list shows the new name without a new Avaa.
  EXPECT_EQ(Rivit()[1], QStringLiteral("Berg Bertta||02.01.2025|11:00|Todistus"));
}

// Removes the group from a mixed selection. The timetable printout is refused with a message, and
// the other one is still changed.
TEST_F(ArkistoViewTest, GroupChangesLeaveTimetablePrintoutsAlone) {
  Arkistoi(2, {Tietue(QStringLiteral("Lukkari"), Pvm(3, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("a")),
                      -100),
               Tietue(QStringLiteral("Todistus"), Pvm(2, 1, 2025), QStringLiteral("11:00"), Sivu(QStringLiteral("b")),
                      1)});
  Kirjaudu(3);
  Avaa({2});
  EXPECT_EQ(Rivit(), QStringList({QStringLiteral("Berg Bertta|[Vakri7]|03.01.2025|10:00|Lukkari"),
                                  QStringLiteral("Berg Bertta|Opettajat|02.01.2025|11:00|Todistus")}));
  Valitse({0, 1});
  TInteractionScript script;
  // Two dialogs in this order: first whether several printouts may be changed, then the refusal
  // for the timetable one.
  script.ExpectModal(QStringLiteral("Muuttaa useita"), [](TCustomForm& f) { return Vastaa(f, true); });
  QString varoitus;
  script.ExpectModal(QStringLiteral("Toiminto estetty"), [&varoitus](TCustomForm& f) {
    varoitus = dynamic_cast<TOptionRequForm&>(f).Viesti->Text();
    return static_cast<int>(mrOk);
  });
  FViewer->MenuPoistaRyhma()->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(varoitus, QStringLiteral("Vakrin tulosteen käyttäjäryhmää ei voida muuttaa tai poistaa."));
  // One save, with group 1 turned to 0 in field 2.
  ASSERT_EQ(Pyynnot("SAVM"), 1u);
  EXPECT_EQ(Store().Field(kArkisto, 2, 2),
            Tietue(QStringLiteral("Todistus"), Pvm(2, 1, 2025), QStringLiteral("11:00"), Sivu(QStringLiteral("b")), 0));
  // The group is the last two bytes of the record. It must still be -100, or the printout would no
  // longer count as a timetable.
  EXPECT_EQ(fakeserver::ReadInt16Le(Store().Field(kArkisto, 2, 1), Store().Field(kArkisto, 2, 1).size() - 2), -100);
  EXPECT_EQ(Rivit()[1], QStringLiteral("Berg Bertta||02.01.2025|11:00|Todistus"));
}

// A printout is deleted by emptying its field. The other fields keep their numbers, so the
// remaining printouts are still found where they were.
TEST_F(ArkistoViewTest, DeletingEmptiesTheFieldsInOneSave) {
  Arkistoi(2, {Tietue(QStringLiteral("A"), Pvm(3, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("a"))),
               Tietue(QStringLiteral("B"), Pvm(2, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("b"))),
               Tietue(QStringLiteral("C"), Pvm(1, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("c")))});
  // Without right 122 there is no delete at all.
  KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x03", 3));
  Avaa({2});
  EXPECT_EQ(FViewer->MenuPoista(), nullptr);
  Valitse({0});
  EXPECT_EQ(FViewer->Form()->Forms(0)->MenuPoista(), nullptr);

  KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x03\x7a", 4));
  Avaa({2});
  Valitse({0, 2});
  ASSERT_NE(FViewer->Form()->Forms(0)->MenuPoista(), nullptr);
  QString kysymys;
  // The pop-up's "Poista" asks for the active preview's printout alone,
  // however many rows are selected.
  FViewer->Form()->ActivateForm(FViewer->Form()->Forms(1));
  TEsikatseluForm* aktiivinen = FViewer->Form()->AktiivinenEsikatselu();
  ASSERT_NE(aktiivinen, nullptr);
  {
    TInteractionScript yksi;
    yksi.ExpectModal(QStringLiteral("Tulosteen poistaminen"), [&](TCustomForm& f) {
      kysymys = dynamic_cast<TOptionRequForm&>(f).Viesti->Text();
      // Answering no must leave the server untouched, which the request count below confirms.
      return Vastaa(f, false);
    });
    FViewer->MenuPoista()->Click();
    EXPECT_TRUE(yksi.Done()) << yksi.Report().toStdString();
    EXPECT_EQ(kysymys, QStringLiteral("Poistetaanko valittu tuloste tulostearkistosta?\r\n\r\nTuloste: \"") +
                           aktiivinen->TulosteNimi() + QStringLiteral("\""));
    EXPECT_EQ(Pyynnot("SAVM"), 0u);
  }
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("Useamman tulosteen poistaminen"), [&](TCustomForm& f) {
    kysymys = dynamic_cast<TOptionRequForm&>(f).Viesti->Text();
    return Vastaa(f, true);
  });
  // The preview's own delete menu has two choices: item 0 is for one printout and item 1 for the
  // whole selection.
  FViewer->Form()->Forms(0)->MenuPoista()->Items(1)->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(kysymys, QStringLiteral("Poistetaanko kaikki valittuna olevat tulosteet tulostearkistosta? (2 kpl)"));
  // Fields 1 and 3 are emptied in the same request.
  ASSERT_EQ(Pyynnot("SAVM"), 1u);
  EXPECT_TRUE(Store().Field(kArkisto, 2, 1).isEmpty());
  EXPECT_FALSE(Store().Field(kArkisto, 2, 2).isEmpty());
  EXPECT_TRUE(Store().Field(kArkisto, 2, 3).isEmpty());
  EXPECT_EQ(Rivit(), QStringList({QStringLiteral("Berg Bertta|02.01.2025|10:00|B")}));
  // The previews of the deleted printouts must not stay open, since their rows are gone.
  EXPECT_EQ(FViewer->Form()->Count(), 0);

  // One printout: the active preview's, asked by its name.
  Valitse({0});
  FViewer->Form()->ActivateForm(FViewer->Form()->Forms(0));
  TInteractionScript yksi;
  yksi.ExpectModal(QStringLiteral("Tulosteen poistaminen"), [&](TCustomForm& f) {
    kysymys = dynamic_cast<TOptionRequForm&>(f).Viesti->Text();
    return Vastaa(f, false);
  });
  TVirtualKey del = VK_DELETE;
  // The Delete key leads to the same question as the menu item, about the active preview's
  // printout.
  FViewer->KeyUp(nullptr, del, {});
  EXPECT_TRUE(yksi.Done()) << yksi.Report().toStdString();
  EXPECT_EQ(kysymys, QStringLiteral("Poistetaanko valittu tuloste tulostearkistosta?\r\n\r\nTuloste: \"Berg Bertta - B\""));
  // Still the one save from before: the key's question was answered with no.
  EXPECT_EQ(Pyynnot("SAVM"), 1u);
}

// A save the server refuses (a rename, a group change, a delete) shows the
// server's own message, and the list shows again what the server holds.
TEST_F(ArkistoViewTest, ARefusedSaveShowsTheServersMessage) {
  // Kept to compare the stored field with it byte for byte after every refusal.
  const QByteArray tietue =
      Tietue(QStringLiteral("Eka"), Pvm(3, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("a")), 1);
  Arkistoi(2, {tietue});
  Kirjaudu(3);
  Avaa({2});
  const QStringList ennen = Rivit();
  ASSERT_EQ(ennen, QStringList({QStringLiteral("Berg Bertta|Opettajat|03.01.2025|10:00|Eka")}));
  const QString viesti = QStringLiteral("Kortti 2 on käyttäjän Maija lukitsema");
  // A case scripts the dialogs that come before the refusal and then performs the action. The
  // group change of a single printout asks nothing, so its script is empty.
  struct TTapaus {
    const char* Toiminto;
    std::function<void(TInteractionScript&)> Kysymykset;
    std::function<void()> Tee;
  };
  const std::vector<TTapaus> tapaukset = {
      {"rename", [](TInteractionScript& s) { s.ExpectModal(QStringLiteral("Anna nimi"), Nimi(QStringLiteral("Uusi"))); },
       [this] { FViewer->MenuMuutaNimi()->Click(); }},
      {"group", [](TInteractionScript&) {}, [this] { FViewer->MenuPoistaRyhma()->Click(); }},
      {"delete",
       [](TInteractionScript& s) {
         s.ExpectModal(QStringLiteral("Tulosteen poistaminen"), [](TCustomForm& f) { return Vastaa(f, true); });
       },
       [this] { FViewer->Form()->Forms(0)->MenuPoista()->Items(0)->Click(); }},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Toiminto);
    // Selected again for each case, because the list is shown anew after a refusal and the preview
    // must exist before its menu is used.
    Valitse({0});
    FViewer->Form()->ActivateForm(FViewer->Form()->Forms(0));
    // Applies to the next save only, so it is set again in every round.
    FSaveStore->RefuseNextSave({viesti});
    TInteractionScript script;
    t.Kysymykset(script);
    // Added after the case's own dialogs, since the script expects them in the order in which they
    // open.
    script.ExpectMessage(viesti, IDOK);
    t.Tee();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Virhe tallennuksen yhteydessä"));
    EXPECT_EQ(Store().Field(kArkisto, 2, 1), tietue);
    EXPECT_EQ(Rivit(), ennen);
  }
  // The refused saves were all sent: one for each case, with no second try.
  EXPECT_EQ(Pyynnot("SAVM"), 3u);
}

// The same viewer with the other way of storing. When the registry has the register "tularkisto",
// a printout is a card of its own with the owner's number in a field, so it is found by a search
// and deleted as a card.
class JaettuArkistoTest : public ArkistoViewTest {
 protected:
  void AsennaPalvelimelle() override {
    ArkistoViewTest::AsennaPalvelimelle();
    // The shared archive register.
    TFakeRegistryState& s = FServer.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    // Has to be there before the session's SetUp goes on to prepare an archive, because the shared
    // register replaces the students' own one.
    s.Registers.push_back(FakeDemoPiilotettu(QStringLiteral("tularkisto")));
  }
  void SetUp() override {
    ArkistoViewTest::SetUp();
    // Its search by owner card.
    TFakeHandler muut = FServer.Handler("HAE ");
    TFakeCardStore* store = &Store();
    FServer.SetHandler("HAE ", [muut, store](const TFakeRequest& req, TFakeRegistryServer& srv) {
      const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
      if (QString::fromLatin1(p.RawAt(0)).compare(QLatin1String("tularkisto"), Qt::CaseInsensitive) != 0)
        return muut(req, srv);
      const QString rivi = QString::fromLatin1(p.RawAt(1));
      QList<QPair<int32_t, QByteArray>> osumat;
      for (const auto& [nro, kentat] : store->Cards(QStringLiteral("tularkisto"))) {
        auto k = kentat.find(3);
        // Understands one kind of search line, such as "N3=2" for the printouts of owner 2. Any
        // other line matches no card.
        if (rivi != QStringLiteral("N3=") + QString::fromLatin1(k == kentat.end() ? QByteArray() : k->second)) continue;
        // Sorted on the client: the value as one typed text item.
        const QByteArray teksti = QByteArray::number(nro);
        // The caller chooses the form of the sort value. For card 12 it is either the plain text
        // "12", or a zero byte, the length 2 in 32 bits and then "12".
        osumat.append({nro, p.BoolAt(5) ? QByteArray(1, '\0') + fakeserver::Int32Le(static_cast<int32_t>(teksti.size())) +
                                              teksti
                                        : teksti});
      }
      return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(osumat))}));
    });
  }
  // Kortti is also used as the day of January, so it must lie between 1 and 31, and a larger card
  // number means a newer printout. The name is stored as Latin-1.
  void Jaettu(int32_t Kortti, int32_t Omistaja, const QString& Nimi) {
    Store().Put(QStringLiteral("tularkisto"), Kortti,
                {{2, Nimi.toLatin1()},
                 {3, QByteArray::number(Omistaja)},
                 {4, "OppHenk"},
                 {10, Pvm(Kortti, 1, 2025)},
                 {11, "10:00"},
                 {20, Sivu(Nimi).toLatin1()}});
  }
};

// Deletes two cards twice: the first time the server reports an error and nothing may vanish from
// the list, the second time it succeeds.
TEST_F(JaettuArkistoTest, ADeleteErrorShowsAndTheArchiveIsFetchedAgain) {
  Jaettu(11, 2, QStringLiteral("Eka"));
  Jaettu(12, 2, QStringLiteral("Toka"));
  // Belongs to another owner. It must neither be listed for card 2 nor disappear with the deleted
  // ones.
  Jaettu(13, 3, QStringLiteral("Muun"));
  Kirjaudu(3);
  Avaa({2});
  // False tells that the shared register is in use. KantaNimi still names the owners' register and
  // not the archive's.
  ASSERT_FALSE(FViewer->RekisterinArkisto());
  EXPECT_EQ(FViewer->KantaNimi(), QStringLiteral("OppHenk"));
  EXPECT_EQ(Rivit(), QStringList({QStringLiteral("Berg Bertta||12.01.2025|10:00|Toka"),
                                  QStringLiteral("Berg Bertta||11.01.2025|10:00|Eka")}));
  Valitse({0, 1});
  // Concerns one delete only; the second attempt further down goes through without resetting
  // anything.
  FSaveStore->FailNextDelete("Kortti 12 on lukittu");
  {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Useamman tulosteen poistaminen"), [](TCustomForm& f) { return Vastaa(f, true); });
    QString virhe;
    script.ExpectModal(QStringLiteral("Korttien poistossa virheitä"), [&virhe](TCustomForm& f) {
      virhe = dynamic_cast<TOptionRequForm&>(f).Viesti->Text();
      return static_cast<int>(mrOk);
    });
    FViewer->Form()->Forms(0)->MenuPoista()->Items(1)->Click();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(virhe, QStringLiteral("Kortti 12 on lukittu"));
  }
  const auto delk = FServer.RequestsFor("DELK");
  ASSERT_EQ(delk.size(), 1u);
  // The request holds the register's name, one byte that is not checked here, and the card numbers
  // as a block of 32-bit integers. They come in the order of the rows: 12, then 11.
  fakeserver::TFakeReader r{delk[0].Payload};
  EXPECT_EQ(r.Len16(), QByteArray("tularkisto"));
  r.Byte();
  EXPECT_EQ(fakeserver::Int32s(r.Len32()), QList<int32_t>({12, 11}));
  EXPECT_EQ(FViewer->Lista()->LineCount(), 2) << "fetched again: both still there";
  // Printouts here are whole cards, so no field is emptied and no save is sent.
  EXPECT_EQ(Pyynnot("SAVM"), 0u);

  // The list was fetched again after the error, so the rows are selected anew.
  Valitse({0, 1});
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("Useamman tulosteen poistaminen"), [](TCustomForm& f) { return Vastaa(f, true); });
  FViewer->Form()->Forms(0)->MenuPoista()->Items(1)->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(FViewer->Lista()->LineCount(), 0);
  EXPECT_TRUE(Store().CardBytes(QStringLiteral("tularkisto"), 12).isEmpty());
  EXPECT_FALSE(Store().CardBytes(QStringLiteral("tularkisto"), 13).isEmpty());
}

// Two ways to get an empty list: with no cards there is nothing to fetch and no message is
// expected, while a server that does not answer must end in a message instead of an endless wait.
TEST_F(ArkistoViewTest, AnEmptyCardListOrASilentServerShowsAnEmptyArchive) {
  Arkistoi(2, {Tietue(QStringLiteral("A"), Pvm(3, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("a")))});
  Kirjaudu(3);
  Avaa({});
  EXPECT_EQ(FViewer->Lista()->LineCount(), 0);

  // A silent server: the fetch ends in a clear message within the time-out.
  FServer.SetHandler("CARD", [](const TFakeRequest&, TFakeRegistryServer&) {
    TFakeReply r;
    r.Silent = true;
    return r;
  });
  // The limit is a static setting shared by the connections, so the old value is put back right
  // after the fetch. The short one keeps the test from waiting out the normal limit.
  const int vanha = TSelkarConnectionBase::RequestTimeoutMs();
  TSelkarConnectionBase::SetRequestTimeoutMs(300);
  TInteractionScript script;
  QString viesti;
  script.ExpectModal(QStringLiteral("Tulostearkisto"), [&viesti](TCustomForm& f) {
    viesti = dynamic_cast<TOptionRequForm&>(f).Viesti->Text();
    return static_cast<int>(mrOk);
  });
  Avaa({2});
  TSelkarConnectionBase::SetRequestTimeoutMs(vanha);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // The reason alone, under the window's translated name: no untranslated
  // sentence in front of it.
  EXPECT_FALSE(viesti.isEmpty());
  EXPECT_FALSE(viesti.contains(QStringLiteral("Tulostearkistoa ei voitu hakea."))) << viesti.toStdString();
  EXPECT_EQ(FViewer->Lista()->LineCount(), 0);
}

// pdftotext's pages of a file.
QStringList PdfSivut(const QString& Tiedosto) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
          {QStringLiteral("-layout"), Tiedosto, QStringLiteral("-")});
  if (!p.waitForFinished(20000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
}

// The user is asked for one file name although two printouts are selected. The first gets a.pdf as
// given and the second a1.pdf, so neither overwrites the other.
TEST_F(ArkistoViewTest, TwoPrintoutsToOnePdfNameGiveANumberedSecondFile) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
  // Has a second page, so the page counts 2 and 1 below tell which printout went into which file.
  Arkistoi(2, {Tietue(QStringLiteral("Eka"), Pvm(3, 1, 2025), QStringLiteral("10:00"),
                      Sivu(QStringLiteral("Ensimmainen sivu")) + QStringLiteral("N\nw2,0,0,2000,10000,0\nTToinen sivu\n")),
               Tietue(QStringLiteral("Toka"), Pvm(2, 1, 2025), QStringLiteral("10:00"),
                      Sivu(QStringLiteral("Toisen tulosteen sivu")))});
  Kirjaudu(3);
  Avaa({2});
  Valitse({0, 1});
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("arkistopdf"));
  {
    TInteractionScript script;
    script.ExpectSaveFile(QString(), kansio + QStringLiteral("/a.pdf"));
    FViewer->MenuTulostaPdf()->Click();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(script.LastFile().DefaultExt, QStringLiteral("pdf"));
    EXPECT_TRUE(script.LastFile().OverwritePrompt);
    EXPECT_EQ(script.LastFile().Filter, QStringLiteral("Pdf-tiedostot (*.pdf)|*.PDF"));
  }
  // Only the two files: nothing left under a temporary name.
  EXPECT_EQ(QDir(kansio).entryList(QDir::Files), QStringList({QStringLiteral("a.pdf"), QStringLiteral("a1.pdf")}));
  const QStringList eka = PdfSivut(kansio + QStringLiteral("/a.pdf"));
  ASSERT_EQ(eka.size(), 2);
  EXPECT_TRUE(eka[0].contains(QStringLiteral("Ensimmainen sivu")));
  EXPECT_TRUE(eka[1].contains(QStringLiteral("Toinen sivu")));
  const QStringList toka = PdfSivut(kansio + QStringLiteral("/a1.pdf"));
  ASSERT_EQ(toka.size(), 1);
  EXPECT_TRUE(toka[0].contains(QStringLiteral("Toisen tulosteen sivu")));

  // A file that cannot be written leaves nothing behind and says so.
  const QString puuttuva = kansio + QStringLiteral("/ei/b.pdf");
  TInteractionScript script;
  script.ExpectSaveFile(QString(), puuttuva);
  // Both printouts fail, and each gives its own message.
  script.ExpectMessage(QStringLiteral("Pdf-tulosteen tallennus epäonnistui."), mrOk);
  script.ExpectMessage(QStringLiteral("Pdf-tulosteen tallennus epäonnistui."), mrOk);
  FViewer->MenuTulostaPdf()->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // The missing folder is not created on the way either.
  EXPECT_FALSE(QFileInfo::exists(kansio + QStringLiteral("/ei")));
}

// Dark pixels of a rendered page.
std::vector<std::vector<bool>> Muste(const TBitmap& B) {
  std::vector<std::vector<bool>> m(static_cast<size_t>(B.Height()), std::vector<bool>(static_cast<size_t>(B.Width())));
  const QImage kuva = B.ToImage();
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x) m[y][x] = qGray(kuva.pixel(x, y)) < 128;
  return m;
}

// Dark pixels of A without a dark pixel of B within Raja pixels.
int Puuttuvat(const std::vector<std::vector<bool>>& A, const std::vector<std::vector<bool>>& B, int Raja) {
  int n = 0;
  const int h = static_cast<int>(A.size()), w = h ? static_cast<int>(A[0].size()) : 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!A[y][x]) continue;
      bool loytyi = false;
      for (int dy = -Raja; dy <= Raja && !loytyi; ++dy)
        for (int dx = -Raja; dx <= Raja && !loytyi; ++dx) {
          const int yy = y + dy, xx = x + dx;
          // The limits are checked before the pixel is read, since the square reaches over the
          // edge for pixels near the border.
          loytyi = yy >= 0 && yy < h && xx >= 0 && xx < w && B[yy][xx];
        }
      n += !loytyi;
    }
  return n;
}

// A red and blue logo as JPEG.
QByteArray Logo() {
  QImage kuva(120, 60, QImage::Format_RGB32);
  kuva.fill(QColor(200, 0, 0));
  for (int y = 0; y < 60; ++y)
    for (int x = 60; x < 120; ++x) kuva.setPixel(x, y, qRgb(0, 0, 200));
  QByteArray jpeg;
  QBuffer b(&jpeg);
  b.open(QIODevice::WriteOnly);
  kuva.save(&b, "JPEG", 95);
  return jpeg;
}

// Pages are numbered from one. The page must be chosen before the update, and the drawn bitmap is
// copied from the form into the caller's own.
void Piirra(TEsikatseluForm& F, int Sivu, TBitmap& Kuva) {
  F.SetCurrentPage(Sivu);
  F.UpdateTuloste();
  Kuva.Assign(*F.TmpBitMap());
}

// Takes a printout the whole way round: built as a table, paginated, written to the archive, read
// back by the viewer and drawn. The original and the copy are then compared pixel by pixel with a
// small tolerance.
TEST_F(ArkistoViewTest, AnArchivedPrintoutRendersLikeItsOriginal) {
  Kirjaudu(3);
  // A printout's grids show the pictures their creator put there and leave
  // them to it: this one outlives the printout.
  auto kuva = std::make_unique<TTulostusPicture>();
  TTulostusTauluCanvas t;
  // The card whose archive the printout goes to; the viewer is opened for card 2 below.
  t.SetTunnistusIdx(2);
  t.SetSelkarMode(true);
  t.SetTulosteNimi(QStringLiteral("Näyte"));
  TTulostusGrid* g = t.CreateGrid({tgAll});
  t.SetMainGrid(g);
  g->SetLeft(1500);
  g->SetTop(1500);
  g->SetColWidths({2000, 9000, 4000});
  g->Column(1)->SetMultiLine(true);
  const QString pitka = QStringLiteral("Pitkä teksti, joka ei mahdu yhdelle riville vaan jatkuu seuraavalle "
                                       "ja vielä sitäkin seuraavalle riville saman solun sisällä.");
  // The row patterns mix what could go wrong: wrapped text from the fifth row at every ninth, a
  // grey background at every fifth, bold at every eleventh, and different borders and alignments
  // by column.
  for (int r = 0; r < kNayteRiveja; ++r) {
    TTulostusCell* a = t.AddSolu(r, 0, QString::number(r + 1));
    a->SetBorderBits(15);
    TTulostusCell* b = t.AddSolu(r, 1, r % 9 == 4 ? pitka : QStringLiteral("Rivi %1").arg(r + 1));
    if (r % 5 == 0) b->SetBackColor(0xD0D0D0);
    TTulostusCell* c = t.AddSolu(r, 2, QStringLiteral("%1,00 €").arg(r * 3));
    c->SetHorizAlign(haRight);
    c->SetBorderBits(4);
    if (r % 11 == 0) c->SetBold(true);
  }
  // The school's logo from the pictures register.
  Store().Put(QStringLiteral("Kuvat"), 9, {{2, "Koulun logo"}, {1000, Logo()}});
  std::unique_ptr<TMemoryStream> logo = FTalk->HaeKuva(QStringLiteral("Koulun logo"));
  ASSERT_TRUE(logo && logo->Size() > 0);
  kuva->ImageName = QStringLiteral("Koulun logo");
  kuva->Left = 11000;
  kuva->Top = 0;
  kuva->Width = 3000;
  kuva->Height = 1500;
  kuva->PreserveAspectRatio = false;
  auto jpeg = std::make_unique<TJPEGImage>();
  jpeg->LoadFromBytes(logo->Bytes());
  kuva->ImageData = jpeg.release();
  g->Images()->Add(kuva.get());

  TEsikatseluForm alkup;
  SivutaEsikatseluun(t, alkup);
  alkup.Init();
  // Several pages (the first three are compared).
  ASSERT_GE(alkup.Tulostaja()->PageCount(), 3);
  TTulostusArkistoTallentaja w;
  w.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  w.SetTulostaja(alkup.Tulostaja());
  w.SetTulNimi(QStringLiteral("Näyte"));
  ASSERT_EQ(w.Tallenna(), 1);

  Avaa({2});
  ASSERT_EQ(FViewer->Lista()->LineCount(), 1);
  Valitse({0});
  ASSERT_EQ(FViewer->Form()->Count(), 1);
  TEsikatseluForm* kopio = FViewer->Form()->Forms(0);
  // Equal page counts first, since comparing page by page makes no sense if the text has flowed
  // differently.
  ASSERT_EQ(kopio->Tulostaja()->PageCount(), alkup.Tulostaja()->PageCount());
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    TBitmap a, b;
    Piirra(alkup, s, a);
    Piirra(*kopio, s, b);
    // Set this variable to a folder to get both versions of a page as image files for looking at.
    if (!qEnvironmentVariableIsEmpty("SELKAR_RENDER_DIR")) {
      const QDir d(qEnvironmentVariable("SELKAR_RENDER_DIR"));
      a.SaveToFile(d.filePath(QStringLiteral("arkisto-alkup-%1.png").arg(s)));
      b.SaveToFile(d.filePath(QStringLiteral("arkisto-kopio-%1.png").arg(s)));
    }
    // Must hold before Puuttuvat is called, which reads both pages with the size of the first.
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    const auto ma = Muste(a), mb = Muste(b);
    int musteita = 0;
    for (const auto& rivi : ma) musteita += static_cast<int>(std::count(rivi.begin(), rivi.end(), true));
    // Two blank pages would match perfectly, so the original has to have real content.
    EXPECT_GT(musteita, 2000) << "the page has texts and rules";
    // Within 2 px; a few smoothed edge pixels may fall either side of the
    // ink threshold.
    EXPECT_LE(Puuttuvat(ma, mb, 2), musteita / 200) << "ink of the original missing from the archived copy";
    EXPECT_LE(Puuttuvat(mb, ma, 2), musteita / 200) << "ink of the archived copy not in the original";
    // The logo on the first page: its colours are there in the copy too.
    if (s == 1) {
      const QImage ka = a.ToImage(), kb = b.ToImage();
      // The middle of the picture: grid origin, the picture's place in the grid and half its size,
      // turned from hundredths of a millimetre into pixels at 96 per inch. It comes to x = 14000 *
      // 96 / 2540 = 529 and y = 2250 * 96 / 2540 = 85.
      const QPoint p(static_cast<int>((1500 + 11000 + 1500) * 96 / 2540), static_cast<int>((1500 + 750) * 96 / 2540));
      EXPECT_EQ(ka.pixel(p), kb.pixel(p));
      EXPECT_NE(kb.pixel(p), qRgb(255, 255, 255)) << "the picture is drawn";
    }
  }
}

// Shows the real frame, paints it into a bitmap and checks the layout by the controls' bounds and
// the previews by the yellow of their cells.
TEST_F(ArkistoViewTest, TheFrameWithItsListAndTwoPreviewsAsItLooks) {
  // A single wide cell on yellow, a colour that can be counted in the picture.
  const QString kehys = QStringLiteral("C1\nw1,2000,2000,3000,12000,0\nT%1\nSB\nZ14\nFArial\nM12000\nH1200\n"
                                       "W12000\nACC\nB15\ncB#FFFF00\n");
  Arkistoi(2, {Tietue(QStringLiteral("Todistus"), Pvm(3, 1, 2025), QStringLiteral("10:00"),
                      kehys.arg(QStringLiteral("Todistus"))),
               Tietue(QStringLiteral("Kurssilista"), Pvm(2, 1, 2025), QStringLiteral("09:30"),
                      kehys.arg(QStringLiteral("Kurssilista")))});
  Kirjaudu(3);
  Avaa({2});
  TEsikatseluMDI* k = FViewer->Form();
  k->Show();
  k->SetBounds(0, 0, 1120, 700);
  Application->ProcessMessages();
  EXPECT_EQ(k->Caption().left(14), QStringLiteral("Tulostearkisto"));
  // Shown: the first row is chosen and previewed.
  ASSERT_EQ(k->Count(), 1);
  EXPECT_EQ(k->Forms(0)->TulosteNimi(), QStringLiteral("Berg Bertta - Todistus"));
  Valitse({0, 1});
  // Chooses the side-by-side arrangement; the windows are arranged again after the zoom has been
  // changed.
  k->ToolButtonVerticaly->Click();
  for (int i = 0; i < 2; ++i) {
    k->Forms(i)->SetZoom(50);
    k->Forms(i)->AdjustPaper();
    k->Forms(i)->UpdateTuloste();
  }
  k->ReArrangeForms(nullptr);
  Application->ProcessMessages();
  TBitmap kuva;
  k->PaintTo(kuva);
  if (!qEnvironmentVariableIsEmpty("SELKAR_RENDER_DIR"))
    kuva.SaveToFile(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR")).filePath(QStringLiteral("tulostearkisto.png")));
  // The list under the tool bar, the child area under the list, the two
  // previews side by side in it.
  const TRect lista = FViewer->Lista()->BoundsRect();
  EXPECT_GE(FViewer->Lista()->Parent()->Top(), k->ToolBar2->Top() + k->ToolBar2->Height());
  EXPECT_GE(lista.Height(), 37);
  const TRect alue = k->MDIClientRect();
  EXPECT_GE(alue.Top, FViewer->Lista()->Parent()->Top() + FViewer->Lista()->Parent()->Height());
  EXPECT_EQ(k->Forms(0)->Left(), 0);
  // The second preview starts exactly where the first one's width ends, without a gap or an
  // overlap.
  EXPECT_EQ(k->Forms(1)->Left(), k->Forms(0)->MDIWindowSize().cx);
  EXPECT_EQ(k->InfoArea->Caption(), QStringLiteral("  2 / 2"));
  // Chosen pixels: the yellow cell of each preview (2 cm in, at 50 %).
  const QImage im = kuva.ToImage();
  // At 96 pixels per inch and 50 % a cell of 12000 by 1200 is about 227 by 23 pixels. The limit of
  // 500 is therefore passed by a part of the cell, but not by an empty or missing preview.
  int keltaisia[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const TPoint o = k->Forms(i)->ClientOrigin();
    const TPoint kehysO = k->ClientOrigin();
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x) {
        // The bitmap begins at the frame's client area, so the difference of the two client
        // origins moves a point of the preview into it. The area searched starts 50 pixels in and
        // is 200 by 60.
        const QPoint p(o.X - kehysO.X + 50 + x, o.Y - kehysO.Y + 50 + y);
        if (im.rect().contains(p) && im.pixel(p) == qRgb(255, 255, 0)) ++keltaisia[i];
      }
  }
  EXPECT_GT(keltaisia[0], 500);
  EXPECT_GT(keltaisia[1], 500);
}


// Uses real mouse and key events instead of Valitse, because what is tested is where the keys go
// after a click: one press must move the selection by exactly one row.
TEST_F(ArkistoViewTest, ArrowKeysAfterARowClickStepOneRow) {
  std::vector<QByteArray> tietueet;
  for (int i = 1; i <= 5; ++i)
    tietueet.push_back(Tietue(QStringLiteral("T%1").arg(i), Pvm(i, 1, 2025), QStringLiteral("10:00"),
                              Sivu(QStringLiteral("Sivu %1").arg(i))));
  Arkistoi(4, tietueet);
  Kirjaudu(3);
  Avaa({4});
  TEsikatseluMDI* k = FViewer->Form();
  k->Show();
  QApplication::setActiveWindow(k->Widget()->window());
  Application->ProcessMessages();
  auto* l = qobject_cast<QListWidget*>(FViewer->Lista()->Lista()->Widget());
  ASSERT_TRUE(l);
  // Collects every selected row, so a step that extends the selection instead of moving it would
  // show as two numbers.
  const auto valitut = [this] {
    std::vector<int> v;
    for (int r = 0; r < FViewer->Lista()->LineCount(); ++r)
      if (FViewer->Lista()->Lista()->Selected(r)) v.push_back(r);
    return v;
  };
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
  Application->ProcessMessages();
  ASSERT_EQ(valitut(), std::vector<int>{1});
  struct Tapaus {
    int Nappain;
    int Rivi;
  };
  // The cases continue from one another, starting at the clicked row 1: down to 2, right to 3, up
  // to 2, left to 1. Changing their order changes the expected rows.
  for (const Tapaus& c : {Tapaus{Qt::Key_Down, 2}, Tapaus{Qt::Key_Right, 3}, Tapaus{Qt::Key_Up, 2},
                          Tapaus{Qt::Key_Left, 1}}) {
    SCOPED_TRACE(c.Rivi);
    syote::Nappain(k, c.Nappain);
    Application->ProcessMessages();
    EXPECT_EQ(valitut(), std::vector<int>{c.Rivi});
    EXPECT_EQ(FViewer->Lista()->ItemIndex(), c.Rivi);
    // The preview follows the step: there is still one, and its tag is the new row.
    ASSERT_EQ(k->Count(), 1);
    EXPECT_EQ(k->Forms(0)->Tag(), c.Rivi);
  }
}

// A search hit while another window is active: showing the hit makes the
// frame the active window again, so that its keys step the list.
TEST_F(ArkistoViewTest, ShowingASearchHitActivatesTheFrame) {
  Arkistoi(4, {Tietue(QStringLiteral("T1"), Pvm(1, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("a"))),
               Tietue(QStringLiteral("T2"), Pvm(2, 1, 2025), QStringLiteral("10:00"), Sivu(QStringLiteral("b")))});
  Kirjaudu(3);
  Avaa({4});
  TEsikatseluMDI* k = FViewer->Form();
  k->Show();
  TForm muu(nullptr);
  muu.Show();
  // Makes the other window active for certain, so that the final check cannot pass merely because
  // the frame was active all along.
  Screen->SetActiveForm(&muu);
  ASSERT_EQ(Screen->ActiveForm(), &muu);
  TInteractionScript script;
  // The search dialog also opens and closes on the way; after it the frame must be active, not the
  // window that was active before the search.
  script.ExpectModal(QStringLiteral("Anna hakusana"), Nimi(QStringLiteral("T2")));
  FViewer->EtsiClick(nullptr);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(Screen->ActiveForm(), k);
  muu.Hide();
}

}  // namespace tulostusarkistotest
