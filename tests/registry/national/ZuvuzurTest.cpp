// The transfer to the timetabling module and to Untis against the fake
// registry server: the options and students the request carries, the
// server's messages, and the files written from its content.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QtEndian>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kenttanum.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/national/SiirtoTestSupport.h"
#include "registry/national/zuvuzur.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/RealInput.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryKurssiSiirto.h"
#include "support/TestSupport.h"
#include "support/ViestiListaKaappaus.h"

namespace {

// A register window's name list and nothing else.
class TZvNimiLista : public THenkEditIsanta {
 public:
  // Members are built in declaration order, so FForm has to stay declared above FLista, whose
  // constructor takes its address.
  TZvNimiLista() : FLista(new TNumListBox(&FForm)) {}
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return FLista; }
  void ValitseKortti(int32_t) override {}

 private:
  TForm FForm;
  TNumListBox* FLista;
};

// What one "2KUR" request carried.
struct TZvPyynto {
  int Optiot = 0;
  QList<int32_t> Oppilaat;
  char Tyyppi = 0;
  QString Luokka;
  // Starts at -1, which differs from the 0 the request test expects.
  int Opsi = -1;
  QString Haku;
  bool Ok = false;
};

// A test sets the server state through Tila(), fills and presses the window inside Ikkunassa, then
// reads back what was sent with Pyynnot() and what was shown from FScript and FViestit.
class ZuvuzurTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryKurssiSiirto(FServer); }
  TFakeKurssiSiirto& Tila() { return FServer.State<TFakeKurssiSiirto>(); }

  // Decodes every "2KUR" request recorded since the last ClearRequests. The reads follow the field
  // order of the payload, so none of them can be moved or dropped without shifting all that come
  // after.
  std::vector<TZvPyynto> Pyynnot() {
    std::vector<TZvPyynto> r;
    for (const TFakeRequest& q : FServer.RequestsFor("2KUR")) {
      fakeserver::TFakeReader l{q.Payload};
      TZvPyynto p;
      // Going through uint16_t keeps a mask with its top bit set positive: -32768 would become
      // 32768.
      p.Optiot = static_cast<uint16_t>(l.Small());
      // Read only to step past it; the student block starts after this field.
      l.Small();
      const QByteArray opp = l.Len32();
      // Four bytes, low byte first, make one student number: 70 11 01 00 in hex is 70000. The
      // bound stops before an incomplete group at the end.
      for (qsizetype i = 0; i + 4 <= opp.size(); i += 4)
        p.Oppilaat << qFromLittleEndian<int32_t>(opp.constData() + i);
      p.Tyyppi = l.Byte();
      p.Luokka = fakeserver::DecodeText(l.Len16());
      p.Opsi = l.Small();
      p.Haku = fakeserver::DecodeText(l.Len16());
      // Leftover bytes mean the request does not have the layout read above, even if each field
      // looked right.
      p.Ok = l.AtEnd();
      r.push_back(p);
    }
    return r;
  }

  // Opens the window, lets Steps fill it and press its buttons; the
  // window's own questions follow in Script.
  void Ikkunassa(bool Untis, const std::function<void(Tvakrienform&)>& Steps) {
    // Steps is copied into the handler, which runs later, when the window opens. The cast to a
    // reference throws if another kind of form turns up, and the returned ModalResult is whatever
    // the pressed button left there.
    FScript.ExpectModal(QStringLiteral("vakrienform"), [Steps](TCustomForm& f) {
      Steps(dynamic_cast<Tvakrienform&>(f));
      return static_cast<int>(f.ModalResult());
    });
    // These go into the script before Steps has run, so they stand ahead of anything Steps itself
    // adds.
    for (const QString& v : FViestiJono) FScript.ExpectMessage(v, IDOK);
    FViestiJono.clear();
    // Steps runs inside this call, so the script has to be filled before it and the requests read
    // after it.
    AvaaVakrienForm(nullptr, &FNimet, Untis);
  }
  // A message box the window shows after its own questions, answered OK.
  void Viesti(const QString& Match) { FViestiJono << Match; }
  // Holds messages only until the next Ikkunassa, which moves them to the script and empties the
  // list; Viesti therefore has to be called before each opening that needs it.
  QStringList FViestiJono;

  QString Polku(const QString& Nimi) const { return FDir.filePath(Nimi); }

  TInteractionScript FScript;
  TViestiListaKaappaus FViestit;
  TZvNimiLista FNimet;
  QTemporaryDir FDir;
  // Kept apart from FDir, because some tests compare the whole file listing of FDir and a helper
  // file there would break them.
  QTemporaryDir FKuvat;
};

TEST_F(ZuvuzurTest, OptionsStudentsAndTypeInTheRequest) {
  FNimet.IsantaNimiLista()->AddItem(QStringLiteral("A"), 3);
  // 70000 does not fit in 16 bits, so it comes back right only if the numbers travel at full
  // width.
  FNimet.IsantaNimiLista()->AddItem(QStringLiteral("B"), 70000);
  const struct {
    const char* Nimi;
    bool Untis;
    std::function<void(Tvakrienform&)> Aseta;
    int Optiot;
    QList<int32_t> Oppilaat;
    char Tyyppi;
  } tapaukset[] = {
      {"defaults", false, [](Tvakrienform&) {}, 0, {}, 'K'},
      {"no names in use", false, [](Tvakrienform& f) { f.KutsNimet->SetChecked(false); },
       1 << ksEikutsumaNimea, {}, 'K'},
      {"every option", false,
       [](Tvakrienform& f) {
         // The second choice gives ksSimuloiLuokalta and the three boxes give the other bits.
         // KutsNimet is left checked, so ksEikutsumaNimea is missing from the expected mask: that
         // bit is set by clearing the box, as the case above does.
         f.LuokkaFrame->SetItemIndex(1);
         f.VanhatVal->SetChecked(true);
         f.SplitBox->SetChecked(true);
         f.EiKurNro->SetChecked(true);
       },
       (1 << ksSimuloiLuokalta) | (1 << ksVanhatValinnat) | (1 << ksYhdistaRyhmat) | (1 << ksPoistaKurssiNrot),
       {}, 'K'},
      {"the window's students", false, [](Tvakrienform& f) { f.OppFrame->SetItemIndex(1); }, 0, {3, 70000}, 'K'},
      {"Untis", true, [](Tvakrienform&) {}, 0, {}, 'U'},
      {"Untis as Vakri7", true, [](Tvakrienform& f) { f.Vakri7->SetChecked(true); }, 0, {}, '7'},
  };
  // With no content both kinds of transfer end in the same success message, so one expectation
  // serves the whole table.
  Tila().Sisalto = QByteArray();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Without this the second case would find two requests and fail the size check below.
    FServer.ClearRequests();
    const QString tiedosto = Polku(QStringLiteral("zuvuzur.kh"));
    Viesti(QStringLiteral("Tiedonsiirto suoritettu"));
    Ikkunassa(t.Untis, [&](Tvakrienform& f) {
      // Checked before Aseta changes anything, so it shows the state the window opened with.
      EXPECT_EQ(f.SplitBox->Enabled(), !t.Untis);
      t.Aseta(f);
      // Untis takes a folder, the other transfer a file path.
      f.FileEdit->SetText(t.Untis ? FDir.path() : tiedosto);
      f.SiirtoNappi->Click();
    });
    const std::vector<TZvPyynto> p = Pyynnot();
    // Has to be an ASSERT, since p[0] of an empty vector is undefined; a failure also ends the
    // remaining cases.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].Ok);
    EXPECT_EQ(p[0].Optiot, t.Optiot);
    EXPECT_EQ(p[0].Oppilaat, t.Oppilaat);
    EXPECT_EQ(p[0].Tyyppi, t.Tyyppi);
    EXPECT_EQ(p[0].Luokka, QString());
    EXPECT_EQ(p[0].Opsi, 0);
    EXPECT_EQ(p[0].Haku, QString());
  }
}

// The window by the mouse and the keyboard: boxes and choices clicked
// where they stand go into the request that "Siirrä" (clicked) sends;
// Escape closes the window and sends nothing.
TEST_F(ZuvuzurTest, TheWindowAnswersTheMouseAndEscape) {
  Tila().Sisalto = QByteArray();
  // Pending events are handled after each click, so the control has its new state before the next
  // step reads it.
  auto klikkaa = [](TControl* C, QPoint P) {
    realinput::Click(C->Widget(), P);
    Application->ProcessMessages();
  };
  Viesti(QStringLiteral("Tiedonsiirto suoritettu"));
  Ikkunassa(false, [&](Tvakrienform& f) {
    // Eight pixels in from the left, at half height, aims at the mark rather than at the middle of
    // a wide control. Each click flips a box: three become checked, while KutsNimet, checked at
    // the start, becomes unchecked.
    for (TCheckBox* c : {f.SplitBox, f.EiKurNro, f.VanhatVal, f.KutsNimet}) klikkaa(c, QPoint(8, c->Height() / 2));
    TControl* simuloi = f.LuokkaFrame->Buttons(1);
    klikkaa(simuloi, QPoint(8, simuloi->Height() / 2));
    EXPECT_EQ(f.LuokkaFrame->ItemIndex(), 1);
    f.FileEdit->SetText(Polku(QStringLiteral("zuvuzur.kh")));
    klikkaa(f.SiirtoNappi, f.SiirtoNappi->Widget()->rect().center());
  });
  std::vector<TZvPyynto> p = Pyynnot();
  ASSERT_EQ(p.size(), 1u);
  // All five bits are expected here, ksEikutsumaNimea included, because the click cleared
  // KutsNimet.
  EXPECT_EQ(p[0].Optiot, (1 << ksSimuloiLuokalta) | (1 << ksVanhatValinnat) | (1 << ksYhdistaRyhmat) |
                             (1 << ksPoistaKurssiNrot) | (1 << ksEikutsumaNimea));
  FServer.ClearRequests();
  // Starts as mrNone, so the check after the window fails if Escape gave no result.
  int tulos = mrNone;
  Ikkunassa(false, [&](Tvakrienform& f) {
    // The key goes to the control that has the focus, as it would from a keyboard, or to the
    // window itself when there is none.
    TWinControl* kohde = f.ActiveControl();
    realinput::Key(kohde ? kohde->Widget() : f.Widget(), Qt::Key_Escape);
    Application->ProcessMessages();
    tulos = f.ModalResult();
  });
  EXPECT_NE(tulos, mrNone) << "Escape left the window open";
  EXPECT_TRUE(FServer.RequestsFor("2KUR").empty());
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

// Cancelling the question and accepting an empty name must end alike: the box goes back to
// unchecked and the request carries an empty class.
TEST_F(ZuvuzurTest, CommonClassAskedOrLeftOut) {
  const struct {
    const char* Nimi;
    bool Ok;
    QString Vastaus;
    bool Rastissa;
    QString Lahetetty;
  } tapaukset[] = {
      {"cancelled", false, QString(), false, QString()},
      {"left empty", true, QString(), false, QString()},
      {"given", true, QStringLiteral("7Ö"), true, QStringLiteral("7Ö")},
  };
  Tila().Sisalto = QByteArray("data\r\n");
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    Ikkunassa(false, [&](Tvakrienform& f) {
      FScript.ExpectModal(QStringLiteral("luokan nimi"), [&t](TCustomForm& k) {
        auto& q = dynamic_cast<TKysyNimi&>(k);
        q.Rivi->SetText(t.Vastaus);
        (t.Ok ? q.Ok : q.Hylkaa)->Click();
        return static_cast<int>(q.ModalResult());
      });
      // Added here and not through Viesti, which would place it in the script ahead of the class
      // name question.
      FScript.ExpectMessage(QStringLiteral("Tiedonsiirto suoritettu"), IDOK);
      // Checking the box opens the question at once, so the answer must already be in the script;
      // by the next line the box shows the outcome.
      f.VainYksiLuokka->SetChecked(true);
      EXPECT_EQ(f.VainYksiLuokka->Checked(), t.Rastissa);
      f.FileEdit->SetText(Polku(QStringLiteral("a.kh")));
      f.SiirtoNappi->Click();
    });
    const std::vector<TZvPyynto> p = Pyynnot();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].Luokka, t.Lahetetty);
  }
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

TEST_F(ZuvuzurTest, TimetablingFileSavedWholeAndMessagesListed) {
  // The length is given because the data holds a zero byte: without it the array would end after
  // 18 bytes and lose the tail. The lone \xe4 and \xff are not valid UTF-8, so any text conversion
  // on the way would show.
  const QByteArray sisalto("OPT-NIMI 5\r\nx\r\n\xe4\r\n\x00tail\xff", 24);
  Tila().Sisalto = sisalto;
  Tila().Viestit = QStringLiteral("Kurssi ÄI1 ilman opettajaa\r\nToinen");
  const QString tiedosto = Polku(QStringLiteral("siirto.kh"));
  // An existing file has to be replaced completely, with nothing of it left over.
  testsupport::WriteFile(tiedosto, "old");
  Viesti(QStringLiteral("Tiedostopolku:\r\n") + tiedosto);
  Ikkunassa(false, [&](Tvakrienform& f) {
    EXPECT_EQ(f.Caption(), QStringLiteral("Tiedonsiirto Vakri Q5:een"));
    f.FileEdit->SetText(tiedosto);
    f.SiirtoNappi->Click();
  });
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(testsupport::ReadAll(tiedosto), sisalto);
  EXPECT_EQ(FViestit.Listoja, 1);
  EXPECT_EQ(FViestit.Otsikko, QStringLiteral("Virheitä tiedonsiirrossa Vakriin"));
  EXPECT_EQ(FViestit.Rivit, QStringList({QStringLiteral("Kurssi ÄI1 ilman opettajaa"), QStringLiteral("Toinen")}));
  EXPECT_EQ(FViestit.Suunta, moAuto);
  // Nothing but the file is left in the folder.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({QStringLiteral("siirto.kh")}));
}

TEST_F(ZuvuzurTest, UntisContentSplitIntoFilesOfTheFolder) {
  // Line ends are mixed on purpose: CR LF, LF alone, CR alone, and none after the last line. The
  // files must come out with CR LF throughout, so "x", a blank line and "y" become
  // "x\r\n\r\ny\r\n".
  Tila().Sisalto =
      "#FILE GPU002.TXT\r\n"
      "1,\"M\xe4\"\r\n"
      "2,\"\xe2\x82\xac\xc5\x81\"\n"
      "#FILE GPU015.TXT\r"
      "x\r\n\r\n"
      "y";
  Viesti(QStringLiteral("Tiedonsiirto suoritettu"));
  Ikkunassa(true, [&](Tvakrienform& f) {
    EXPECT_EQ(f.Caption(), QStringLiteral("Tiedonsiirto Untikseen"));
    EXPECT_EQ(f.FileEdit->Text(), QString());
    // The trailing spaces must be ignored, or the files would not appear under FDir.
    f.FileEdit->SetText(FDir.path() + QStringLiteral("  "));
    f.SiirtoNappi->Click();
  });
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(FViestit.Listoja, 0);
  const QString gpu002 = Polku(QStringLiteral("GPU002.TXT"));
  // The line of Windows-1252 letters is Windows-1252; the line with a
  // letter it lacks is UTF-8.
  const std::vector<QByteArray> rivit = siirtotest::CrLfRivit(testsupport::ReadAll(gpu002));
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[0], QByteArray("1,\"M\xe4\""));
  EXPECT_EQ(rivit[1], QByteArray("2,\"\xe2\x82\xac\xc5\x81\""));
  const QString eka = FKuvat.filePath(QStringLiteral("eka.txt")), toka = FKuvat.filePath(QStringLiteral("toka.txt"));
  // Each line gets a file of its own because the two are in different encodings and one conversion
  // reads a whole file in one.
  testsupport::WriteFile(eka, rivit[0]);
  testsupport::WriteFile(toka, rivit[1]);
  EXPECT_EQ(siirtotest::Iconv(eka, "WINDOWS-1252"), QStringLiteral("1,\"Mä\""));
  EXPECT_EQ(siirtotest::Iconv(toka, "UTF-8"), QStringLiteral("2,\"€Ł\""));
  EXPECT_EQ(testsupport::ReadAll(Polku(QStringLiteral("GPU015.TXT"))), QByteArray("x\r\n\r\ny\r\n"));
}

// Saving stops at the first bad name, but files finished before it stay: the first case keeps
// A.TXT. Data before any name fails with an empty file name, and the A.TXT that follows is not
// written.
TEST_F(ZuvuzurTest, UntisFileNamesAndOrderChecked) {
  const struct {
    const char* Nimi;
    QByteArray Sisalto;
    QString Viesti;
    QStringList Tiedostot;
  } tapaukset[] = {
      {"parent folder", "#FILE A.TXT\r\na\r\n#FILE ../x\r\nb\r\n", QStringLiteral("../x"), {QStringLiteral("A.TXT")}},
      {"folder in the name", "#FILE sub/x\r\nb\r\n", QStringLiteral("sub/x"), {}},
      {"backslash", "#FILE ..\\x\r\nb\r\n", QStringLiteral("..\\x"), {}},
      {"drive", "#FILE C:x\r\nb\r\n", QStringLiteral("C:x"), {}},
      {"absolute", "#FILE /tmp/zv-x\r\nb\r\n", QStringLiteral("/tmp/zv-x"), {}},
      {"data before the first name", "a\r\n#FILE A.TXT\r\nb\r\n", QString(), {}},
  };
  // The target is a subfolder of a private root, so a file that "../x" put one level up would show
  // in the root's listing.
  QTemporaryDir juuri;
  const QString kansio = juuri.filePath(QStringLiteral("untis"));
  ASSERT_TRUE(QDir().mkpath(kansio));
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The A.TXT left by the first case would otherwise fail the listing of the next.
    for (const QString& f : QDir(kansio).entryList(QDir::Files)) QFile::remove(kansio + u'/' + f);
    Tila().Sisalto = t.Sisalto;
    // The name is appended as received, so the absolute case expects a doubled slash, as in
    // "untis//tmp/zv-x".
    Viesti(QStringLiteral("En voinut tallentaa tiedostoon") + kansio + u'/' + t.Viesti);
    Ikkunassa(true, [&](Tvakrienform& f) {
      f.FileEdit->SetText(kansio);
      f.SiirtoNappi->Click();
      // The window closes after a failed save too.
      EXPECT_NE(f.ModalResult(), mrNone);
    });
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(FScript.LastMessage().Caption, QStringLiteral("Tarkista hakemiston oikeellisuus"));
    EXPECT_EQ(QDir(kansio).entryList(QDir::Files), t.Tiedostot);
    EXPECT_EQ(QDir(juuri.path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/zv-x")));
  }
}

TEST_F(ZuvuzurTest, EmptyUntisContentWritesNothingAndSucceeds) {
  Tila().Sisalto = QByteArray();
  Viesti(QStringLiteral("Tiedonsiirto suoritettu"));
  Ikkunassa(true, [&](Tvakrienform& f) {
    f.FileEdit->SetText(FDir.path());
    f.SiirtoNappi->Click();
  });
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList());
}

// The folder is checked before anything is sent. A bare file name gives an empty folder in the
// message, a file path gives its folder with the closing slash, and for Untis the text is itself
// the folder.
TEST_F(ZuvuzurTest, MissingFolderKeepsTheWindowAndSendsNothing) {
  const struct {
    const char* Nimi;
    bool Untis;
    QString Teksti;
    QString Kansio;
  } tapaukset[] = {
      {"a name without a folder", false, QStringLiteral("zuvuzur.kh"), QString()},
      {"a folder that is not there", false, QStringLiteral("/ei/ole/a.kh"), QStringLiteral("/ei/ole/")},
      {"Untis folder that is not there", true, QStringLiteral("/ei/ole"), QStringLiteral("/ei/ole")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Ikkunassa(t.Untis, [&](Tvakrienform& f) {
      f.FileEdit->SetText(t.Teksti);
      // The message comes up during the click while the window stays open, so it is expected here.
      FScript.ExpectMessage(QStringLiteral("Hakemistoa %1 ei löydy!").arg(t.Kansio), IDOK);
      f.SiirtoNappi->Click();
      EXPECT_EQ(FScript.LastMessage().Caption, QStringLiteral("Tarkista hakemiston oikeellisuus"));
      EXPECT_EQ(f.ModalResult(), mrNone);
      // The failed attempt left ModalResult at mrNone, so the window needs this button to close.
      f.PaluuNappi->Click();
    });
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
  // The requests are never cleared in the loop, so this covers all three cases.
  EXPECT_TRUE(FServer.RequestsFor("2KUR").empty());
}

// Unlike a failed save, a failure on the server leaves the window open, and the target file is not
// even created.
TEST_F(ZuvuzurTest, ServerFailureWritesNothing) {
  Tila().Epaonnistu = true;
  const QString tiedosto = Polku(QStringLiteral("siirto.kh"));
  Ikkunassa(false, [&](Tvakrienform& f) {
    f.FileEdit->SetText(tiedosto);
    FScript.ExpectMessage(QStringLiteral("Serveri sai virheilmoituksen"), IDOK);
    f.SiirtoNappi->Click();
    EXPECT_EQ(f.ModalResult(), mrNone);
    f.PaluuNappi->Click();
  });
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_FALSE(QFile::exists(tiedosto));
}

TEST_F(ZuvuzurTest, WindowAsDrawn) {
  // The sizes below are in pixels and hold only at 96 dots per inch.
  ASSERT_EQ(ScreenPixels(), 96);
  for (const bool untis : {false, true}) {
    SCOPED_TRACE(untis);
    // Built directly rather than through AvaaVakrienForm, so no script or modal loop is involved.
    Tvakrienform f;
    f.SetUntis(untis);
    f.Font()->SetName(QStringLiteral("DejaVu Sans"));
    f.Show();
    // Lets the pending layout and paint work finish before the picture is taken.
    Application->ProcessMessages();
    const QImage kuva = f.Widget()->grab().toImage();
    EXPECT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("vakrienform-%1.png").arg(untis ? "untis" : "vakri"))));
    EXPECT_EQ(f.ClientWidth(), 425);
    EXPECT_EQ(f.ClientHeight(), 330);
    // The frames stack without overlapping and inside the window; the
    // buttons stand at the bottom right.
    EXPECT_LE(f.RyhmaFrame->Top() + f.RyhmaFrame->Height(), f.LuokkaFrame->Top());
    EXPECT_LE(f.LuokkaFrame->Left() + f.LuokkaFrame->Width(), f.OppFrame->Left());
    EXPECT_LE(f.OppFrame->Top() + f.OppFrame->Height(), f.TiedostoFrame->Top());
    EXPECT_LE(f.TiedostoFrame->Top() + f.TiedostoFrame->Height(), f.SiirtoNappi->Top());
    // 417 leaves a margin of 8 pixels in the width of 425.
    EXPECT_EQ(f.PaluuNappi->Left() + f.PaluuNappi->Width(), 417);
    EXPECT_LE(f.SiirtoNappi->Left() + f.SiirtoNappi->Width(), f.PaluuNappi->Left());
    // Hidden in both modes; the request test sets it from code.
    EXPECT_FALSE(f.Vakri7->Visible());
    // Each check box's caption fits its frame: its text ends left of the
    // frame's right edge (measured with the same font).
    for (TCheckBox* c : {f.SplitBox, f.EiKurNro, f.VanhatVal, f.KutsNimet, f.VainYksiLuokka})
      EXPECT_LT(c->Widget()->fontMetrics().horizontalAdvance(c->Caption()) + 20, c->Width())
          << c->Caption().toStdString();
    // The group box's frame line shows in the picture: pixels unlike the
    // window's background along its left edge.
    int reuna = 0;
    const QRgb tausta = kuva.pixel(2, 200);
    // The picture is in window coordinates, so the frame's corner has to be converted to them.
    const QPoint o = f.RyhmaFrame->Widget()->mapTo(f.Widget(), QPoint(0, 0));
    // The top 20 and bottom 5 rows are left out, and reuna counts rows, not pixels, because of the
    // break. For a frame 100 high, 75 rows are looked at and more than 50 must differ from the
    // background.
    for (int y = o.y() + 20; y < o.y() + f.RyhmaFrame->Height() - 5; ++y)
      for (int x = o.x(); x < o.x() + 3; ++x)
        if (kuva.pixel(x, y) != tausta) {
          ++reuna;
          break;
        }
    EXPECT_GT(reuna, f.RyhmaFrame->Height() / 2);
    f.Close();
  }
}

}  // namespace
