// Switching every open timetabling window to another timetable file, end
// to end against the fake timetabling server, and the file picker's list
// drawing and hints.
#include <gtest/gtest.h>

#include "controls/LargeFonts.h"
#include "support/Restore.h"
#include "vakri/editor/VakriEditoriForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <memory>

#include "mainscreen/VaihtoTestSupport.h"
#include "print/TulostusEsikatseluForm.h"
#include "controls/enhctrls.h"
#include "platform/Graphics.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriRyhmittelyForm.h"

namespace {

using namespace vaihtotest;

// Gives the first open timetabling window of type T, or null when none is open. The tests look
// windows up again after a switch instead of keeping the earlier pointer.
template <class T>
T* VvIkkuna() {
  for (TVakriPaaForm* w : VtIkkunat())
    if (auto* t = dynamic_cast<T*>(w)) return t;
  return nullptr;
}

// The school's teacher whose identifier begins with the card number.
TResurssi* VvOpettaja(TVakriKoulu* Koulu, int Numero) {
  // The underscore closes the number: without it, 100 would also match a teacher whose identifier
  // begins with #1001_.
  const QString alku = QStringLiteral("#%1_").arg(Numero);
  for (int i = 0; i < Koulu->Opettajat()->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(Koulu->Opettajat(), i);
    if (r->Tunnistus().startsWith(alku)) return r;
  }
  return nullptr;
}

class VakriVaihdaTest : public VakriTiedostoFixture {
 protected:

  // The confirmation: Yes or No, the do-not-ask box ticked or not.
  static void Vahvista(TInteractionScript& Script, bool Kylla, bool Rasti, const QString& Tiedosto) {
    // Has to be queued before the call that opens the dialog, since that call does not return
    // until the dialog is answered. The answer runs later, so it captures copies of the arguments.
    Script.ExpectModal(QStringLiteral("Varmistus"), [=](TCustomForm& Form) {
      TOptionRequForm& r = VtKysymys(Form);
      EXPECT_EQ(r.Viesti->Text(), QStringLiteral("Haluatko siirtyä tähän työjärjestykseen?\r\n\r\nTyöjärjestys: \"") +
                                      Tiedosto + QStringLiteral("\""));
      EXPECT_EQ(r.BoxCount(), 1);
      // The box is set before the click, because the click is what ends the dialog. It is set for
      // false too, so the result does not depend on how the box started.
      dynamic_cast<TCheckBox*>(r.Box(0))->SetChecked(Rasti);
      (Kylla ? r.Yes : r.No)->Click();
      return r.ModalResult();
    });
  }
};

// Opens three kinds of window, gives two of them something to show, and switches from the third.
// Afterwards the school, session, timer, fetcher, windows and server requests are checked one
// after another, as a switch that forgets one of them would leave it on the old file.
TEST_F(VakriVaihdaTest, EveryWindowMovesToTheOtherFileShowingWhatItHasThere) {
  TInteractionScript script;
  TIsoPaaruutu& f = Avaa();
  TVakriKoulu* vanha = f.VakriKoulu();
  ASSERT_TRUE(Klikkaa(f, -10));
  ASSERT_TRUE(Klikkaa(f, -11));
  ASSERT_TRUE(Klikkaa(f, -12));
  auto* sij = VvIkkuna<TSijForm>();
  auto* ryh = VvIkkuna<TRyhForm>();
  auto* per = VvIkkuna<TPerustietoForm>();
  ASSERT_TRUE(sij && ryh && per);
  // Placement: the second period and a teacher both files have; grouping:
  // the period system and a teacher only this file has.
  ASSERT_GE(vanha->Jaksot()->Count(), 2);
  // Index 1 is the second period, which is why the count is asserted first.
  auto* jakso2 = VakriOlioAs<TJakso>(vanha->Jaksot(), 1);
  TResurssi* yhteinen = VvOpettaja(vanha, 1001);
  TResurssi* oma = VvOpettaja(vanha, 1004);
  ASSERT_TRUE(yhteinen && oma);
  sij->VaihdaJakso(jakso2);
  sij->OpenFromMini(yhteinen);
  ryh->SetNaytettavaJakso(OlioIdx(jakso2->JaksoJarj()));
  ryh->SetNaytettavaOlio(OlioIdx(oma));
  // A print preview and another dialog of the file close for good.
  for (const char* nimi : {"Esikatselu", "Muistio"}) {
    TForm* d = qstrcmp(nimi, "Esikatselu") == 0 ? new TEsikatseluForm(Application) : new TForm(Application);
    d->SetName(QString::fromLatin1(nimi));
    // This tag marks a form as belonging to the timetabling file, and the names let the test
    // search for both forms afterwards.
    d->SetTag(VakriIkkunaTag);
    d->Show();
  }
  // Drops the traffic of the first login, so that the LOGS and EXPO requests looked at below come
  // from the switch alone.
  FVakri.ClearRequests();

  // Exactly one other file: no picker, only the confirmation.
  Vahvista(script, true, false, QStringLiteral("Aikuislukio"));
  KysyVaihdaTyojarjestys(per, vanha);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  TVakriKoulu* uusi = f.VakriKoulu();
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(uusi->SrvFileName(), QStringLiteral("aikuis.vkr"));
  // The session, the update timer and the fetcher each give out a school of their own, so
  // following the launcher's school is checked for each.
  EXPECT_EQ(f.VakriSession()->ActiveKoulu(), uusi);
  ASSERT_NE(VakriUpdateTimer(), nullptr);
  EXPECT_EQ(VakriUpdateTimer()->Koulu(), uusi);
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
  ASSERT_NE(VakriHakija(), nullptr);
  EXPECT_EQ(VakriHakija()->Koulu(), uusi);
  const std::vector<TVakriPaaForm*> ikkunat = VtIkkunat();
  // Three windows before, three after: a window of the old file left behind or one not brought
  // over would change the count.
  ASSERT_EQ(ikkunat.size(), 3u);
  for (TVakriPaaForm* w : ikkunat) {
    EXPECT_EQ(w->Koulu(), uusi);
    EXPECT_TRUE(w->Visible());
    // A window must not stay frozen once the switch is over.
    EXPECT_FALSE(w->Freeze());
    EXPECT_EQ(w->Tag(), VakriIkkunaTag);
  }
  for (int i = 0; i < Screen->FormCount(); ++i) {
    EXPECT_NE(Screen->Forms(i)->Name(), QStringLiteral("Esikatselu"));
    EXPECT_NE(Screen->Forms(i)->Name(), QStringLiteral("Muistio"));
  }
  // The counterparts by name and identifier; none for the teacher the new file lacks.
  auto* uusiSij = VvIkkuna<TSijForm>();
  auto* uusiRyh = VvIkkuna<TRyhForm>();
  ASSERT_TRUE(uusiSij && uusiRyh);
  // The window gives an index, not an object. Looking it up in the new school and then comparing
  // names shows that the index was translated, not carried over from the old file.
  auto* uusiJakso = dynamic_cast<TJakso*>(uusi->FindOlio(uusiSij->NaytettavaJakso(), 0));
  ASSERT_NE(uusiJakso, nullptr);
  EXPECT_EQ(uusiJakso->Nimi(), jakso2->Nimi());
  auto* uusiOpe = dynamic_cast<TResurssi*>(uusi->FindOlio(uusiSij->NaytettavaOlio(), 0));
  ASSERT_NE(uusiOpe, nullptr);
  EXPECT_TRUE(uusiOpe->Tunnistus().startsWith(QStringLiteral("#1001_")));
  // The grouping window started on what it was given.
  TJaksoJarj* uusiJarj = uusiRyh->JaksoJarj();
  ASSERT_NE(uusiJarj, nullptr);
  EXPECT_EQ(uusiJarj->Nimi(), jakso2->JaksoJarj()->Nimi());

  // The server heard the right question and the login load of the file.
  const auto logs = FVakri.RequestsFor("LOGS");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].Payload, fakeserver::Text16(QStringLiteral("aikuis.vkr")) + fakeserver::Len16("0"));
  bool kirjautuen = false;
  // More than one EXPO request may have been sent, so it is enough that one of them names the new
  // file and ends in "1".
  for (const TFakeVakriRequest& r : FVakri.RequestsFor("EXPO"))
    kirjautuen = kirjautuen ||
                 r.Payload == fakeserver::Text16(QStringLiteral("aikuis.vkr")) + fakeserver::Len16("1");
  EXPECT_TRUE(kirjautuen);
  EXPECT_EQ(f.VakriTiedNimi->Caption(), uusi->KuvausWithVersion());
}

// Here the switch starts from the launcher with -101 instead of from a window, and it must bring
// the same kinds of window back on the new school.
TEST_F(VakriVaihdaTest, TheLauncherSwitchesTheWindowsItDidNotOpenItself) {
  TInteractionScript script;
  TIsoPaaruutu& f = Avaa();
  ASSERT_TRUE(Klikkaa(f, -13));
  ASSERT_TRUE(Klikkaa(f, -10));
  Vahvista(script, true, false, QStringLiteral("Aikuislukio"));
  ASSERT_TRUE(Klikkaa(f, -101));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(f.VakriKoulu()->SrvFileName(), QStringLiteral("aikuis.vkr"));
  EXPECT_EQ(f.VakriListaMode(), 2);
  std::vector<TVakriWindows> lajit;
  for (TVakriPaaForm* w : VtIkkunat()) {
    lajit.push_back(VakriIkkunanLaji(w));
    EXPECT_EQ(w->Koulu(), f.VakriKoulu());
    EXPECT_TRUE(w->Visible());
  }
  // Sorted because the order in which the windows are listed is not part of what is tested.
  std::sort(lajit.begin(), lajit.end());
  EXPECT_EQ(lajit, (std::vector<TVakriWindows>{kwSijoittelu, kwValinnat}));
}

// The lesson editor closes as the switch dialog starts, also when the user
// then declines the switch.
TEST_F(VakriVaihdaTest, TheLessonEditorClosesAsTheDialogStarts) {
  TInteractionScript script;
  TIsoPaaruutu& f = Avaa();
  ASSERT_TRUE(Klikkaa(f, -10));
  auto* sij = VvIkkuna<TSijForm>();
  ASSERT_NE(sij, nullptr);
  TVakriKoulu* k = f.VakriKoulu();
  ASSERT_GT(k->Palkit()->Count(), 0);
  auto* b = VakriOlioAs<TPalkki>(k->Palkit(), 0);
  ASSERT_NE(b, nullptr);
  TSafeTList l;
  l.Add(VakriItem(b));
  // The editor is opened on the first lesson of the school, in the placement window's own context,
  // and must be visible first; otherwise the check after the dialog would prove nothing.
  AvaaEditori(k, &l, sij->Sijoittelu(), b->Idx(), k->CurrentJakso(), nullptr);
  ASSERT_NE(Editori(), nullptr);
  ASSERT_TRUE(Editori()->Visible());
  Vahvista(script, false, false, QStringLiteral("Aikuislukio"));
  KysyVaihdaTyojarjestys(sij, k);
  // Lets pending events run, so that a close or deletion that was put off has happened before the
  // editor is looked at. Either outcome, gone or hidden, counts as closed.
  Application->ProcessMessages();
  EXPECT_TRUE(Editori() == nullptr || !Editori()->Visible());
  EXPECT_EQ(f.VakriKoulu(), k) << "declined: no switch";
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The steps build on each other: the open file goes from lukio.vkr to aikuis.vkr, back to
// lukio.vkr and to aikuis.vkr again. Each confirmation therefore names the file that is not open
// at that moment.
TEST_F(VakriVaihdaTest, TheDoNotAskBoxStopsTheQuestionOnlyWithYes) {
  TInteractionScript script;
  TIsoPaaruutu& f = Avaa();
  ASSERT_TRUE(Klikkaa(f, -10));
  // No with the box ticked: nothing changes and the question stays.
  Vahvista(script, false, true, QStringLiteral("Aikuislukio"));
  KysyVaihdaTyojarjestys(VvIkkuna<TSijForm>(), f.VakriKoulu());
  EXPECT_EQ(f.VakriKoulu()->SrvFileName(), QStringLiteral("lukio.vkr"));
  EXPECT_TRUE(KysyEnnenVaihtoa());
  // Yes without the box: switched, and asked again next time.
  Vahvista(script, true, false, QStringLiteral("Aikuislukio"));
  KysyVaihdaTyojarjestys(VvIkkuna<TSijForm>(), f.VakriKoulu());
  EXPECT_EQ(f.VakriKoulu()->SrvFileName(), QStringLiteral("aikuis.vkr"));
  EXPECT_TRUE(KysyEnnenVaihtoa());
  // Yes with the box: switched back, and never asked again in this run.
  Vahvista(script, true, true, QStringLiteral("Lukio"));
  KysyVaihdaTyojarjestys(VvIkkuna<TSijForm>(), f.VakriKoulu());
  EXPECT_EQ(f.VakriKoulu()->SrvFileName(), QStringLiteral("lukio.vkr"));
  EXPECT_FALSE(KysyEnnenVaihtoa());
  // No answer is queued for this call: the switch has to go through without a confirmation.
  KysyVaihdaTyojarjestys(VvIkkuna<TSijForm>(), f.VakriKoulu());
  EXPECT_EQ(f.VakriKoulu()->SrvFileName(), QStringLiteral("aikuis.vkr"));
  ASSERT_EQ(VtIkkunat().size(), 1u);
  EXPECT_EQ(VtIkkunat()[0]->Koulu(), f.VakriKoulu());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(VakriVaihdaTest, ThePickerListsTheOtherFilesAndKeepsTheFilter) {
  TFakeVakriKoulunKoko koko;
  koko.Oppilaita = 4;
  koko.Opettajia = 2;
  koko.Ryhmia = 2;
  // Installed before the launcher logs in. With a third file on the server there are two to choose
  // from, so the picker comes up instead of the confirmation alone.
  InstallFakeVakriKoulu(FVakri, 4203, QStringLiteral("iltalukio.vkr"), QStringLiteral("Iltalukio"), koko);
  TInteractionScript script;
  TIsoPaaruutu& f = Avaa();
  ASSERT_TRUE(Klikkaa(f, -11));
  // Both other captions contain this text, so the filter hides neither of them, and the open file
  // is still not offered.
  VakriOptions().PikaHakuTeksti = QStringLiteral("lukio");

  // Cancel: nothing happens.
  VastaaValinta(script, QStringLiteral("Valitse työjärjestys"), QString(), [](TPickOne& p) {
    EXPECT_EQ(p.Tag(), VakriIkkunaTag);
    EXPECT_EQ(p.Caller(), PCLista);
    EXPECT_TRUE(p.UseListaFilter());
    EXPECT_EQ(p.ListaFilter(), QStringLiteral("lukio"));
    EXPECT_EQ(Rivit(p), QStringList({QStringLiteral("Aikuislukio"), QStringLiteral("Iltalukio")}));
    EXPECT_NE(dynamic_cast<TVakriFilePicker*>(&p), nullptr);
    const QString kansio = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    // Saving an image does not create missing folders, so the folder is made first. The test
    // checks that the picture could be saved, not what it shows.
    QDir().mkpath(kansio);
    TBitmap kuva;
    p.PaintTo(kuva);
    EXPECT_TRUE(kuva.ToImage().save(kansio + QStringLiteral("/vakri-vaihda-tyojarjestys.png")));
  });
  KysyVaihdaTyojarjestys(VvIkkuna<TRyhForm>(), f.VakriKoulu());
  EXPECT_EQ(f.VakriKoulu()->SrvFileName(), QStringLiteral("lukio.vkr"));
  // Cancelling leaves the stored filter as it was.
  EXPECT_EQ(VakriOptions().PikaHakuTeksti, QStringLiteral("lukio"));

  // A choice switches, and the picker's filter is kept for the next time.
  VastaaValinta(script, QStringLiteral("Valitse työjärjestys"), QStringLiteral("Iltalukio"));
  // Queued after the picker's answer, in the order the dialogs open: choosing a file does not
  // replace the confirmation, which names the chosen file.
  Vahvista(script, true, false, QStringLiteral("Iltalukio"));
  KysyVaihdaTyojarjestys(VvIkkuna<TRyhForm>(), f.VakriKoulu());
  EXPECT_EQ(f.VakriKoulu()->SrvFileName(), QStringLiteral("iltalukio.vkr"));
  ASSERT_EQ(VtIkkunat().size(), 1u);
  EXPECT_EQ(VtIkkunat()[0]->Koulu(), f.VakriKoulu());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Each case opens its own launcher, makes the server refuse in one way and then checks that the
// same window still stands on the same school, not frozen. The server changes are undone at the
// end of the case, since the next one logs in to the same server.
TEST_F(VakriVaihdaTest, RefusalsLeaveEverythingAsItWas) {
  struct {
    const char* Nimi;
    QByteArray Logs;        // the right question's reply
    bool VainYksi;          // the server lists only the open file
    QString Viesti, Otsikko;
  } cases[] = {
      {"no other file", "ok", true,
       QStringLiteral("Käyttäjätunnuksella ei ole oikeutta kirjautua muihin työjärjestyksiin."),
       QStringLiteral("Toimintoa ei voida jatkaa.")},
      {"the file not allowed", "error", false,
       QStringLiteral("Käyttäjätunnuksella ei ole oikeutta kirjautua tähän työjärjestykseen.\r\n\r\n"
                      "Työjärjestys: \"Aikuislukio\""),
       QStringLiteral("Virhe")},
      {"no reply to the right question", "", false,
       QStringLiteral("Käyttäjätunnuksella ei ole oikeutta kirjautua tähän työjärjestykseen."), QStringLiteral("Virhe")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TInteractionScript script;
    TIsoPaaruutu& f = Avaa();
    ASSERT_TRUE(Klikkaa(f, -10));
    TVakriPaaForm* ikkuna = VtIkkunat().at(0);
    TVakriKoulu* koulu = f.VakriKoulu();
    // Set after the launcher has opened, so the refusal meets the switch and not the first login.
    FVakri.SetReply("LOGS", c.Logs);
    std::vector<TFakeVakriFile> tiedostot;
    // Swapping with an empty list takes the files away from the server's school and keeps them in
    // tiedostot. The same swap after the checks puts them back.
    if (c.VainYksi) FVakri.WithSchool(VtAikuis, [&tiedostot](TFakeVakriSchool* s) { std::swap(tiedostot, s->Files); });
    script.ExpectModal(c.Otsikko, [&c](TCustomForm& Form) {
      TOptionRequForm& r = VtKysymys(Form);
      // Compared by its beginning, as the last case gives just the first sentence of the message.
      EXPECT_TRUE(r.Viesti->Text().startsWith(c.Viesti)) << r.Viesti->Text().toStdString();
      r.Ok->Click();
      return r.ModalResult();
    });
    KysyVaihdaTyojarjestys(ikkuna, koulu);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(f.VakriKoulu(), koulu);
    ASSERT_EQ(VtIkkunat().size(), 1u);
    // The very same window object, not a new one of the same kind.
    EXPECT_EQ(VtIkkunat()[0], ikkuna);
    EXPECT_EQ(ikkuna->Koulu(), koulu);
    EXPECT_FALSE(ikkuna->Freeze());
    FVakri.RemoveHandler("LOGS");
    if (c.VainYksi) FVakri.WithSchool(VtAikuis, [&tiedostot](TFakeVakriSchool* s) { std::swap(tiedostot, s->Files); });
    // The next case opens a new launcher, so this one is deleted here and the pointer cleared
    // instead of left dangling.
    delete FForm;
    FForm = nullptr;
    FGone = false;
  }
}

// When the new file fails to load there is no return to the old one: the session, the windows and
// the update timer are gone and the launcher is back in its login mode.
TEST_F(VakriVaihdaTest, AFileThatDoesNotLoadEndsTheTimetablingLogin) {
  TInteractionScript script;
  TIsoPaaruutu& f = Avaa();
  ASSERT_TRUE(Klikkaa(f, -10));
  ASSERT_TRUE(Klikkaa(f, -12));
  // The server fails the login load once the user has said yes.
  script.ExpectModal(QStringLiteral("Varmistus"), [&](TCustomForm& Form) {
    // The failure is switched on inside the answer, because the launcher's first load uses the
    // same request and has to succeed.
    FVakri.SetReply("EXPO", "error");
    TOptionRequForm& r = VtKysymys(Form);
    r.Yes->Click();
    return r.ModalResult();
  });
  // Second in the queue, as the error comes after the confirmation.
  script.ExpectModal(QStringLiteral("Odottamaton virhe"), [](TCustomForm& Form) {
    TOptionRequForm& r = VtKysymys(Form);
    EXPECT_TRUE(r.Viesti->Text().endsWith(QStringLiteral("Virhekoodi 4"))) << r.Viesti->Text().toStdString();
    r.Ok->Click();
    return r.ModalResult();
  });
  KysyVaihdaTyojarjestys(VvIkkuna<TSijForm>(), f.VakriKoulu());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(f.VakriSession(), nullptr);
  EXPECT_EQ(f.PaaruutuMode(), prSelkar_VakriLogin);
  EXPECT_TRUE(VtIkkunat().empty());
  EXPECT_EQ(VakriUpdateTimer(), nullptr);
}

// The hourglass shows while the windows move to the other file, not while
// the user is asked, and the cursor is normal again after, also when the
// file does not load.
TEST_F(VakriVaihdaTest, TheHourglassShowsWhileTheSwitchRunsAndGoesAfter) {
  TInteractionScript script;
  TIsoPaaruutu& f = Avaa();
  ASSERT_TRUE(Klikkaa(f, -10));
  ASSERT_EQ(Screen->Cursor(), crDefault);
  // A dialog of the file, which the switch takes down on its way.
  std::vector<TCursor> alasOttaessa;
  auto* muistio = new TForm(Application);
  muistio->SetTag(VakriIkkunaTag);
  muistio->Show();
  // The handler runs in the middle of the switch, when the form is taken down, and so can see a
  // cursor that is normal again by the time the call returns. It writes to a list of the test,
  // which must live as long as the form.
  muistio->OnHide = [&alasOttaessa](TObject*) { alasOttaessa.push_back(Screen->Cursor()); };
  // Starts as a cursor that is not expected, so that an answer that never ran cannot pass for
  // crDefault.
  TCursor kysyttaessa = crHandPoint;
  script.ExpectModal(QStringLiteral("Varmistus"), [&](TCustomForm& Form) {
    kysyttaessa = Screen->Cursor();
    TOptionRequForm& r = VtKysymys(Form);
    r.Yes->Click();
    return r.ModalResult();
  });
  ASSERT_TRUE(Klikkaa(f, -101));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_NE(f.VakriKoulu(), nullptr);
  EXPECT_EQ(f.VakriKoulu()->SrvFileName(), QStringLiteral("aikuis.vkr"));
  EXPECT_EQ(kysyttaessa, crDefault);
  // Without this the loop below would pass on an empty list, with no cursor seen at all.
  ASSERT_FALSE(alasOttaessa.empty());
  for (TCursor c : alasOttaessa) EXPECT_EQ(c, crHourGlass);
  EXPECT_EQ(Screen->Cursor(), crDefault);

  // Back to the first file, which the server then fails to load: the
  // hourglass again while the windows go, the plain arrow while the user
  // reads the error, and after.
  alasOttaessa.clear();
  // The first dialog went down with the first switch, so the way back needs a new one to watch.
  auto* toinen = new TForm(Application);
  toinen->SetTag(VakriIkkunaTag);
  toinen->Show();
  toinen->OnHide = [&alasOttaessa](TObject*) { alasOttaessa.push_back(Screen->Cursor()); };
  TCursor virheessa = crHandPoint;
  script.ExpectModal(QStringLiteral("Varmistus"), [&](TCustomForm& Form) {
    FVakri.SetReply("EXPO", "error");
    TOptionRequForm& r = VtKysymys(Form);
    r.Yes->Click();
    return r.ModalResult();
  });
  script.ExpectModal(QStringLiteral("Odottamaton virhe"), [&](TCustomForm& Form) {
    virheessa = Screen->Cursor();
    TOptionRequForm& r = VtKysymys(Form);
    r.Ok->Click();
    return r.ModalResult();
  });
  ASSERT_TRUE(Klikkaa(f, -101));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(f.VakriSession(), nullptr);
  ASSERT_FALSE(alasOttaessa.empty());
  for (TCursor c : alasOttaessa) EXPECT_EQ(c, crHourGlass);
  // The cursor has to be restored before the error dialog opens, not just when the whole switch is
  // over.
  EXPECT_EQ(virheessa, crDefault);
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(VakriVaihdaTest, CounterpartsOfPeriodsAndResources) {
  TFakeVakriKoulunKoko koko;
  koko.Oppilaita = 6;
  koko.Ryhmia = 4;
  koko.Opettajia = 4;
  std::unique_ptr<TCliKantaExport> a = RakennaFakeVakriKoulu(koko, QStringLiteral("A"));
  // School a has four teachers and school b two, so 1001 has a counterpart in b and 1003 has none.
  koko.Opettajia = 2;
  std::unique_ptr<TCliKantaExport> b = RakennaFakeVakriKoulu(koko, QStringLiteral("B"));
  TVakriKoulu* ka = a->Koulu();
  TVakriKoulu* kb = b->Koulu();
  auto* ja = VakriOlioAs<TJakso>(ka->Jaksot(), 1);
  auto* jb = VakriOlioAs<TJakso>(kb->Jaksot(), 1);
  EXPECT_EQ(VastaavaJakso(ka, OlioIdx(ja), kb), OlioIdx(jb));
  // The same function takes the index of a period or of a period system and answers with the
  // matching kind.
  EXPECT_EQ(VastaavaJakso(ka, OlioIdx(ja->JaksoJarj()), kb), OlioIdx(jb->JaksoJarj()));
  // A renamed period has no counterpart; nor has nothing.
  jb->SetNimi(QStringLiteral("Kesäjakso"));
  // An index of 0 stands for no object, both as the answer when nothing matches and as the
  // argument in the next check.
  EXPECT_EQ(VastaavaJakso(ka, OlioIdx(ja), kb), 0u);
  EXPECT_EQ(VastaavaJakso(ka, 0, kb), 0u);
  EXPECT_EQ(VastaavaResurssi(ka, OlioIdx(VvOpettaja(ka, 1001)), kb), OlioIdx(VvOpettaja(kb, 1001)));
  EXPECT_EQ(VastaavaResurssi(ka, OlioIdx(VvOpettaja(ka, 1003)), kb), 0u);
  // A placement window finds the other file's period by the first date of
  // its own, whatever its name, and a teacher by identifier.
  TForm* w = nullptr;
  AvaaSijoittelu(w, ka, ja, nullptr, nullptr, true);
  auto* sij = VvIkkuna<TSijForm>();
  ASSERT_NE(sij, nullptr);
  // By now the period in b has another name, so a match here cannot come from the name. The
  // renaming above has to stay before this check.
  EXPECT_EQ(sij->FindJakso(kb), OlioIdx(jb));
  sij->OpenFromMini(VvOpettaja(ka, 1001));
  EXPECT_EQ(sij->FindNaytettava(kb, nullptr), OlioIdx(VvOpettaja(kb, 1001)));
  sij->OpenFromMini(VvOpettaja(ka, 1003));
  EXPECT_EQ(sij->FindNaytettava(kb, nullptr), 0u);
  // Deleted before the test ends, while the schools it shows still exist; a and b are destroyed on
  // return.
  delete sij;
}

TEST_F(VakriVaihdaTest, AnEmptyStoredPasswordIsNeverAskedFor) {
  TInteractionScript script;
  // No dialog is queued: the call has to answer 1 by itself.
  EXPECT_EQ(KysyTiedostonSalasana(QByteArray(), nullptr), 1);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// ---------------------------------------------------------------------------
// Drawing and hints of file entries

class VakriFilePickerUtilsTest : public ::testing::Test {
 protected:
  static TVakriClientKouluMetadata Tiedosto(const QString& Nimi, bool Hoplo, bool Muut, bool Luonnos) {
    TVakriClientKouluMetadata m;
    m.Filename = Nimi + QStringLiteral(".vkr");
    m.Caption = Nimi;
    m.Version.Mode = Luonnos ? vmDraft : vmActive;
    m.Version.Info = Luonnos ? QStringLiteral("Kevään luonnos") : QString();
    // The second character carries Hoplo and the third Muut; the others are fixed. With Hoplo
    // alone the text is "1101", with neither "1001".
    m.InfoBuf = QByteArray("1") + (Hoplo ? "1" : "0") + (Muut ? "1" : "0") + "1";
    return m;
  }
  // The file list as the picker draws it, without a border.
  static TNumListBox* Lista(TForm& Form, int RiviKorkeus) {
    // The form owns the list, so the caller gets a plain pointer and must not delete it.
    auto* lista = new TNumListBox(&Form);
    lista->SetParent(&Form);
    lista->SetBounds(0, 0, 240, 100);
    // Owner drawing makes the list call OnDrawItem for its rows, which is how the picker's own
    // drawing comes under test.
    lista->SetStyle(lbOwnerDrawFixed);
    lista->SetItemHeight(RiviKorkeus);
    lista->SetColor(clWhite);
    lista->OnDrawItem = [](TWinControl* c, int i, const TRect& r, TOwnerDrawState s) {
      TVakriFilePickerUtils::ListDrawItem(c, i, r, s);
    };
    lista->SetBorderStyle(bsNone);
    return lista;
  }
};

TEST_F(VakriFilePickerUtilsTest, CirclesColoursAndHints) {
  // The list rows hold raw pointers to these entries. Declared before the form, the vector is
  // destroyed after it, so the pointers stay valid as long as the list exists.
  std::vector<std::unique_ptr<TVakriClientTalkKoulu>> entryt;
  entryt.push_back(std::make_unique<TVakriClientTalkKoulu>(Tiedosto(QStringLiteral("Molemmat"), true, true, false)));
  entryt.push_back(std::make_unique<TVakriClientTalkKoulu>(Tiedosto(QStringLiteral("Luonnos"), true, false, true)));
  entryt.push_back(std::make_unique<TVakriClientTalkKoulu>(Tiedosto(QStringLiteral("Tavallinen"), false, false, false)));
  ASSERT_TRUE(entryt[0]->JulkHoplo() && entryt[0]->JulkMuut());

  TForm form(Application);
  form.SetBounds(0, 0, 260, 120);
  TNumListBox* lista = Lista(form, 15);
  for (const auto& e : entryt) lista->AddItem(e->Caption(), 1000, e->Filename(), e.get());
  // This row has no file entry attached, so the drawing has to manage without one.
  lista->AddItem(QStringLiteral("Uusi Vakri-tiedosto..."), -2);
  form.Show();
  TBitmap kuva;
  lista->PaintTo(kuva);
  const QImage img = kuva.ToImage();
  const QString kansio = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
  QDir().mkpath(kansio);
  img.save(kansio + QStringLiteral("/vakri-tiedostolista.png"));

  auto vari = [&](int Rivi, int Oikealta) {
    const TRect r = lista->ItemRect(Rivi);
    // Counts from the right edge, where the circles are, and takes the middle line of a 15-pixel
    // row. So 4 falls in the rightmost circle and 13 in the one to its left.
    return img.pixelColor(r.Right - Oikealta, r.Top + 7);
  };
  // Web service rightmost, then public across units; a draft's lightened.
  EXPECT_EQ(vari(0, 4), QColor(0xF5, 0xF5, 0x00));
  EXPECT_EQ(vari(0, 13), QColor(0x66, 0xE6, 0x66));
  EXPECT_EQ(vari(1, 4), QColor(0xFF, 0xFF, 0x4C));
  // A file with neither flag gets no circle, and the list's white background shows.
  EXPECT_EQ(vari(2, 4), QColor(Qt::white));

  // The hint is built when the mouse comes to another file only.
  QString tunniste;
  const TRect r1 = lista->ItemRect(1);
  // The last argument is both input and output: it keeps the name of the file the hint was built
  // for, and the next move compares against it.
  TVakriFilePickerUtils::ListMouseMove(lista, {}, 5, r1.Top + 3, tunniste);
  EXPECT_EQ(tunniste, QStringLiteral("Luonnos.vkr"));
  const QString vihje = form.Hint();
  EXPECT_TRUE(vihje.startsWith(QStringLiteral("Luonnos\r\n")));
  EXPECT_TRUE(vihje.contains(QStringLiteral("Julkinen Hoplossa")));
  EXPECT_TRUE(vihje.contains(QStringLiteral("Tiedosto on luonnos -tilassa")));
  EXPECT_TRUE(vihje.contains(QStringLiteral("<color=clGrayText>Kevään luonnos</color>")));
  EXPECT_FALSE(vihje.contains(QStringLiteral("yksikkö")));
  // Emptied by hand, so that a second move within the same row would reveal a rebuilt hint by
  // filling it again.
  form.SetHint(QString());
  TVakriFilePickerUtils::ListMouseMove(lista, {}, 8, r1.Top + 5, tunniste);
  EXPECT_EQ(form.Hint(), QString());
  const TRect r0 = lista->ItemRect(0);
  // Another row gives another file name, so the hint is built anew.
  TVakriFilePickerUtils::ListMouseMove(lista, {}, 5, r0.Top + 3, tunniste);
  EXPECT_EQ(tunniste, QStringLiteral("Molemmat.vkr"));
  EXPECT_TRUE(form.Hint().contains(QStringLiteral("Julkinen yli yksikkö- ja oppilaitosrajojen")));
}

// At 120 dpi the circles are scaled in whole pixels: the circle of a row
// ends 13 pixels below its top (11 * 120 / 96 cut), not 14.
TEST_F(VakriFilePickerUtilsTest, CirclesScaleInWholePixels) {
  // Remembers the current value before the next line changes it and puts it back when the test
  // ends, also when it ends early.
  testsupport::TRestoreBy<int32_t> dpi{ScreenPixels, SetScreenPixels};
  SetScreenPixels(120);
  TVakriClientTalkKoulu e(Tiedosto(QStringLiteral("Molemmat"), true, true, false));
  TForm form(Application);
  form.SetBounds(0, 0, 260, 120);
  TNumListBox* lista = Lista(form, 20);
  lista->AddItem(e.Caption(), 1000, e.Filename(), &e);
  form.Show();
  TBitmap kuva;
  lista->PaintTo(kuva);
  const QImage img = kuva.ToImage();
  const TRect r = lista->ItemRect(0);
  // The circle's thirteen lines end at Top + 12. Rounding 13.75 up to 14 would colour Top + 13 as
  // well, which the next check expects to be white.
  EXPECT_NE(img.pixelColor(r.Right - 6, r.Top + 12), QColor(Qt::white)) << "the circle's lowest line";
  EXPECT_EQ(img.pixelColor(r.Right - 6, r.Top + 13), QColor(Qt::white)) << "below the circle";
}

}  // namespace
