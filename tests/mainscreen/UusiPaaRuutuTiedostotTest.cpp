// The launcher's whole-file commands end to end: a new file, deleting the
// open file with its drafts and finding a resource in every file, against
// the fake timetabling server.
#include "mainscreen/UusiPaaRuutuTiedostot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Utils/Digests.h"
#include "Utils/SafeStringList.h"
#include "mainscreen/VaihtoTestSupport.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusTaulu.h"
#include "session/MessageListService.h"
#include "support/RealInput.h"
#include "support/ViestiListaKaappaus.h"
#include "vakri/server/VakriCliKantaExport.h"

namespace {

using namespace vaihtotest;

// The customer number SetUp gives to the first file of both seeded schools. The tests compare it
// with the numbers in the request payloads; the other customer they use is 8.
constexpr int32_t TtAsiakas = 7;

// Shared ground for the tests: a fake server whose file commands can be told what to reply, and a
// scripted answer to the settings window. Each test queues its dialog answers first, runs one
// command, then reads the recorded requests back.
class VakriTiedostoKomennotTest : public VakriTiedostoFixture {
 protected:
  void SetUp() override {
    VakriTiedostoFixture::SetUp();
    // Both schools get the same customer, so the copy question can offer more than one source
    // file. A test that needs two customers overrides one of them.
    for (uint32_t id : {VtLukio, VtAikuis})
      FVakri.WithSchool(id, [](TFakeVakriSchool* s) { s->Files.front().CustomerNumber = TtAsiakas; });
    // Kept as a member because the tests set its replies and read Luodut, the names of the files
    // made, while the server is using it.
    FTiedostot = InstallFakeVakriTiedostot(FVakri);
    // The settings window answers Yes: the open file is to be deleted.
    FVakriDialogit = [](const TVakriIkkunaPyynto& p, int& Tulos) {
      // Only the settings window is answered here; for other windows the handler returns false and
      // leaves Tulos untouched.
      if (p.Laji != vilAsetukset) return false;
      Tulos = mrYes;
      return true;
    };
    FLista = std::make_unique<TViestiListaKaappaus>();
  }

  void TearDown() override {
    // The capture is released before the base fixture is torn down, the reverse of the order in
    // SetUp.
    FLista.reset();
    VakriTiedostoFixture::TearDown();
  }

  // Opens the main window and then replaces the user's customers with the given ones. The order
  // matters, as the list is set on the user found after opening; with no user it is dropped
  // without an error.
  TIsoPaaruutu& AvaaAsiakkaille(const QString& Tiedosto, std::vector<TVakriUser::TAsiakas> Asiakkaat) {
    TIsoPaaruutu& f = Avaa(Tiedosto);
    if (VakriUser()) VakriUser()->SetAsiakkaat(std::move(Asiakkaat));
    return f;
  }

  // The name question: the name and the copy box.
  static void VastaaNimi(TInteractionScript& Script, const QString& Nimi, bool Kopioi, bool Ok = true) {
    // The handler copies its values because it runs only when the command opens the dialog, after
    // this helper has returned. References to the parameters would be dangling by then.
    Script.ExpectModal(QStringLiteral("Anna Vakri-tiedostolle nimi"), [=](TCustomForm& Form) {
      // A cast to a reference throws if another form comes up, so a wrong dialog cannot pass as
      // the name question.
      auto& q = dynamic_cast<TKysyNimi&>(Form);
      EXPECT_EQ(q.OptioChk->Caption(),
                QStringLiteral("Kopioi asettelut, asetukset ja tuntipohja aiemmasta Vakri-tiedostosta"));
      EXPECT_FALSE(q.OptioChk->Checked());
      // The name and the box are filled in before a cancel too, so a cancelled round shows that a
      // typed name alone makes nothing.
      q.Rivi->SetText(Nimi);
      q.OptioChk->SetChecked(Kopioi);
      (Ok ? q.Ok : q.Hylkaa)->Click();
      return q.ModalResult();
    });
  }

  // Answers a yes/no question that has exactly one check box. Rasti is the state the box is left
  // in and is independent of the button: Yes with the box unchecked is a valid answer, and the
  // deletion test uses it. The text is compared only when one is given.
  static void VastaaKysymys(TInteractionScript& Script, const QString& Otsikko, bool Kylla, bool Rasti,
                            const QString& Teksti = QString()) {
    Script.ExpectModal(Otsikko, [=](TCustomForm& Form) {
      TOptionRequForm& r = VtKysymys(Form);
      if (!Teksti.isEmpty()) {
        EXPECT_EQ(r.Viesti->Text(), Teksti);
      }
      EXPECT_EQ(r.BoxCount(), 1);
      dynamic_cast<TCheckBox*>(r.Box(0))->SetChecked(Rasti);
      (Kylla ? r.Yes : r.No)->Click();
      return r.ModalResult();
    });
  }

  std::shared_ptr<TFakeVakriTiedostot> FTiedostot;
  std::unique_ptr<TViestiListaKaappaus> FLista;
};

TEST_F(VakriTiedostoKomennotTest, AnEmptyNewFileIsUploadedAndOpened) {
  TInteractionScript script;
  TIsoPaaruutu& f = AvaaAsiakkaille(QString(), {{TtAsiakas, QStringLiteral("Lukion koulu")}});
  // Opening the window sends requests of its own. Clearing them here makes the counts below cover
  // the command alone.
  FVakri.ClearRequests();
  // One customer: asked nothing but the name.
  VastaaNimi(script, QStringLiteral("Kevät 2027"), false);
  ASSERT_TRUE(Klikkaa(f, -2));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  const auto lkm = FVakri.RequestsFor("CLKM");
  ASSERT_EQ(lkm.size(), 1u);
  // The room query concerns a customer and not a school, so the school id is 0 and the customer
  // number is the whole payload.
  EXPECT_EQ(lkm[0].SchoolId, 0u);
  EXPECT_EQ(lkm[0].Payload, fakeserver::Int32Le(TtAsiakas));
  const auto upld = FVakri.RequestsFor("UPLD");
  ASSERT_EQ(upld.size(), 1u);
  // The upload is read in wire order: customer number, name, file contents. The reader moves
  // forward with each call, so the order of these checks is the order of the fields, and AtEnd
  // catches an extra one.
  fakeserver::TFakeReader r{upld[0].Payload};
  EXPECT_EQ(r.Int(), TtAsiakas);
  // The name travels as Latin-1, one byte a character: "Kevät 2027" is 10 bytes, where UTF-8 would
  // need 11 and would read back wrong here.
  EXPECT_EQ(QString::fromLatin1(r.Len16()), QStringLiteral("Kevät 2027"));
  // A file without any timetable data still has contents to send.
  EXPECT_FALSE(r.Len32().isEmpty());
  EXPECT_TRUE(r.AtEnd());

  // The new file is opened from the reloaded list.
  ASSERT_NE(f.VakriKoulu(), nullptr);
  EXPECT_EQ(f.VakriKoulu()->SrvFileName(), FTiedostot->Luodut.at(0));
  EXPECT_EQ(f.VakriKoulu()->Kuvaus(), QStringLiteral("Kevät 2027"));
  // Only the start is compared: the fixed text, the user name in quotes and a space. What follows
  // is left open.
  EXPECT_TRUE(f.VakriKoulu()->Lisatiedot().startsWith(QStringLiteral("Tämän tiedoston on luonut \"") + FDemo.User +
                                                      QStringLiteral("\" ")))
      << f.VakriKoulu()->Lisatiedot().toStdString();
  EXPECT_EQ(f.VakriKoulu()->Version().Mode, vmActive);
  // The list mode is 2 when a file has been opened; the next test expects 1 when the command
  // failed and no file is open.
  EXPECT_EQ(f.VakriListaMode(), 2);
}

// Runs the command once for each reply, by both routes: an upload of an empty file and a copy made
// on the server. Of the replies tried only "ok" counts as success; a refusal, a plain error and an
// empty reply all end in the same message with no file open.
TEST_F(VakriTiedostoKomennotTest, NewFileRepliesAreSuccessOnlyWhenTheyAreOne) {
  struct {
    const char* Nimi;
    bool Kopioi;
    QByteArray Vastaus;
    bool Onnistuu;
  } cases[] = {
      {"upload ok", false, "ok", true},
      {"upload refused", false, "#ERROR samanniminen", false},
      {"upload error", false, "error", false},
      {"upload no reply", false, "", false},
      {"copy ok", true, "ok", true},
      {"copy refused", true, "#ERROR samanniminen", false},
      {"copy error", true, "error", false},
      {"copy no reply", true, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TInteractionScript script;
    TIsoPaaruutu& f = AvaaAsiakkaille(QString(), {{TtAsiakas, QStringLiteral("Lukion koulu")}});
    // Both replies are set each round though a round uses just one: the upload reads the first and
    // the copy the second.
    FTiedostot->UploadVastaus = c.Vastaus;
    FTiedostot->LuontiVastaus = c.Vastaus;
    FTiedostot->Luodut.clear();
    FVakri.ClearRequests();
    VastaaNimi(script, QStringLiteral("Uusi"), c.Kopioi);
    if (c.Kopioi)
      VastaaValinta(script, QStringLiteral("Minkä koulun asettelut kopioidaan?"), QStringLiteral("Aikuislukio"),
                    [](TPickOne& p) {
                      EXPECT_EQ(p.Caller(), PCLista);
                      // The customer's files (and those made by earlier rounds).
                      const QStringList rivit = Rivit(p);
                      EXPECT_TRUE(rivit.contains(QStringLiteral("Aikuislukio")));
                      EXPECT_TRUE(rivit.contains(QStringLiteral("Lukio")));
                    });
    // The message is scripted for the failing rounds only, so Done also shows that it came when
    // expected.
    if (!c.Onnistuu) script.ExpectMessage(QStringLiteral("Tiedostoa ei luotu"), IDOK);
    ASSERT_TRUE(Klikkaa(f, -2));
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    if (!c.Onnistuu) {
      // The user gets this one text whatever the failure was, even when the server sent nothing.
      EXPECT_EQ(script.LastMessage().Text,
                QStringLiteral("Uutta tiedostoa ei voitu tehdä palvelimella.\r\nSamanniminen työjärjestys on jo "
                               "olemassa."));
    }
    EXPECT_EQ(f.VakriKoulu() != nullptr, c.Onnistuu);
    EXPECT_EQ(f.VakriListaMode(), c.Onnistuu ? 2 : 1);
    if (c.Kopioi) {
      // The routes exclude each other: a copy sends one YPIT and no UPLD, an empty file the other
      // way round.
      EXPECT_TRUE(FVakri.RequestsFor("UPLD").empty());
      const auto ypit = FVakri.RequestsFor("YPIT");
      ASSERT_EQ(ypit.size(), 1u);
      // The request goes to the school copied from, here the one picked as "Aikuislukio". The
      // source is therefore not named in the payload.
      EXPECT_EQ(ypit[0].SchoolId, VtAikuis);
      fakeserver::TFakeReader r{ypit[0].Payload};
      // Four strings and nothing more: the command, the new name, a nine-character field and the
      // description. Unlike an upload, the copy carries neither a customer number nor file
      // contents.
      EXPECT_EQ(r.Len16(), QByteArray("SAVEASNEW"));
      EXPECT_EQ(r.Len16(), QByteArray("Uusi"));
      EXPECT_EQ(r.Len16(), QByteArray("000000010"));
      EXPECT_TRUE(QString::fromLatin1(r.Len16()).startsWith(QStringLiteral("Tämän tiedoston on luonut \"")));
      EXPECT_TRUE(r.AtEnd());
    } else {
      EXPECT_EQ(FVakri.RequestsFor("UPLD").size(), 1u);
      EXPECT_TRUE(FVakri.RequestsFor("YPIT").empty());
    }
    // The next round opens its own window. From here f refers to a deleted form and must not be
    // used, and FForm is cleared so that nothing reaches the old form again.
    delete FForm;
    FForm = nullptr;
    FGone = false;
  }
}

// With equal names on screen only the position of the row tells the files apart. A lookup by the
// shown text would find the same file in both rounds, and the two source ids would be equal.
TEST_F(VakriTiedostoKomennotTest, TheCopySourceIsTheRowPickedAmongEqualNames) {
  // Two files of the customer with one shown name.
  FVakri.WithSchool(VtLukio, [](TFakeVakriSchool* s) {
    s->Files.front().Caption = QStringLiteral("Aikuislukio");
    s->Files.front().Description = QStringLiteral("Aikuislukio");
  });
  std::vector<uint32_t> lahteet;
  for (int rivi : {0, 1}) {
    SCOPED_TRACE(rivi);
    TInteractionScript script;
    TIsoPaaruutu& f = AvaaAsiakkaille(QString(), {{TtAsiakas, QStringLiteral("Lukion koulu")}});
    FVakri.ClearRequests();
    VastaaNimi(script, QStringLiteral("Uusi %1").arg(rivi), true);
    script.ExpectModal(QStringLiteral("Minkä koulun asettelut kopioidaan?"), [rivi](TCustomForm& Form) {
      auto& p = dynamic_cast<TPickOne&>(Form);
      TNumListBox* lista = p.ValLista()->ValLista();
      // The files made by an earlier round come after these two.
      EXPECT_EQ(Rivit(p).mid(0, 2), QStringList({QStringLiteral("Aikuislukio"), QStringLiteral("Aikuislukio")}));
      // The check above does not stop the handler, so the row count is tested before the click:
      // row 1 needs at least two rows to exist.
      if (lista->Count() >= 2) {
        // The row is picked by a real mouse click instead of setting the index, so the list's own
        // handling is tested. The messages are processed before the index is read, as the click
        // may still be waiting in the queue.
        realinput::Click(realinput::ListArea(lista), realinput::TextOf(lista, rivi));
        Application->ProcessMessages();
        EXPECT_EQ(lista->ItemIndex(), rivi);
        EXPECT_EQ(p.ValLista()->Rivi()->Text(), QStringLiteral("Aikuislukio"));
        realinput::Click(p.Ok->Widget(), p.Ok->Widget()->rect().center());
        Application->ProcessMessages();
      }
      // A form that still has no result is cancelled, so the dialog ends with an answer and the
      // checks report the failure.
      if (p.ModalResult() == 0) p.Hylkaa->Click();
      return p.ModalResult();
    });
    ASSERT_TRUE(Klikkaa(f, -2));
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    const auto ypit = FVakri.RequestsFor("YPIT");
    ASSERT_EQ(ypit.size(), 1u);
    lahteet.push_back(ypit[0].SchoolId);
    delete FForm;
    FForm = nullptr;
    FGone = false;
  }
  // Each row copies from its own file.
  ASSERT_EQ(lahteet.size(), 2u);
  // Which file comes first is not fixed. The ids must differ and both must belong to the two
  // seeded schools, so either order passes.
  EXPECT_NE(lahteet[0], lahteet[1]);
  EXPECT_TRUE(lahteet[0] == VtLukio || lahteet[0] == VtAikuis);
  EXPECT_TRUE(lahteet[1] == VtLukio || lahteet[1] == VtAikuis);
}

// Calls the creating function directly and expects false on each way out: no customer, no room, a
// cancelled name and a name of spaces alone. None of them may reach the upload.
TEST_F(VakriTiedostoKomennotTest, NothingIsMadeWithoutCustomerRoomOrName) {
  struct {
    const char* Nimi;
    std::vector<TVakriUser::TAsiakas> Asiakkaat;
    QByteArray LkmTila;
    bool Kysytaan;      // the name question comes
    QString Nimi2;      // the answer
    bool Ok;
  } cases[] = {
      {"no customer", {}, "ok", false, QString(), true},
      {"file limit", {{TtAsiakas, QStringLiteral("Lukion koulu")}}, "no", false, QString(), true},
      {"name cancelled", {{TtAsiakas, QStringLiteral("Lukion koulu")}}, "ok", true, QStringLiteral("X"), false},
      {"empty name", {{TtAsiakas, QStringLiteral("Lukion koulu")}}, "ok", true, QStringLiteral("  "), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TInteractionScript script;
    TIsoPaaruutu& f = AvaaAsiakkaille(QString(), c.Asiakkaat);
    FTiedostot->LkmTila = c.LkmTila;
    // The limit reported to the user comes from the server's reply: 3 here gives "3 kappaletta" in
    // the message.
    FTiedostot->MaxLkm = 3;
    FVakri.ClearRequests();
    if (c.LkmTila != "ok") script.ExpectMessage(QStringLiteral("Liikaa työjärjestyksiä palvelimella"), IDOK);
    // At the file limit no name answer is queued, which fixes the order: room is checked before
    // the user is asked for a name.
    if (c.Kysytaan) VastaaNimi(script, c.Nimi2, false, c.Ok);
    QString nimi;
    int32_t asiakas = 0;
    EXPECT_FALSE(LuoUusiLukkari(f, nimi, asiakas));
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    if (c.LkmTila != "ok") {
      EXPECT_TRUE(script.LastMessage().Text.contains(QStringLiteral("3 kappaletta")));
    }
    EXPECT_TRUE(FVakri.RequestsFor("UPLD").empty());
    // Without a customer there is nothing to ask the server about, so no query is sent. With one
    // the query goes out exactly once, even if the name is then cancelled.
    EXPECT_EQ(FVakri.RequestsFor("CLKM").size(), c.Asiakkaat.empty() ? 0u : 1u);
    delete FForm;
    FForm = nullptr;
    FGone = false;
  }
}

// Follows the questions in their order: customer, name, copy source. Customer 8 is listed twice in
// the user's data and must be offered once, so three entries give two rows.
TEST_F(VakriTiedostoKomennotTest, CustomerAndSourceAreAskedWhenThereIsAChoice) {
  TInteractionScript script;
  TIsoPaaruutu& f = AvaaAsiakkaille(QString(), {{TtAsiakas, QStringLiteral("Lukion koulu")},
                                                 {8, QStringLiteral("Aikuisten koulu")},
                                                 {8, QStringLiteral("Aikuisten koulu")}});
  FVakri.ClearRequests();
  VastaaValinta(script, QStringLiteral("Mille koululle tiedosto tehdään?"), QStringLiteral("Aikuisten koulu"),
                [](TPickOne& p) {
                  EXPECT_EQ(Rivit(p), QStringList({QStringLiteral("Lukion koulu"), QStringLiteral("Aikuisten koulu")}));
                });
  // Customer 8 has no files: the copy has no source and an empty file is made.
  VastaaNimi(script, QStringLiteral("Aikuiset"), true);
  VastaaValinta(script, QStringLiteral("Minkä koulun asettelut kopioidaan?"), QString(),
                [](TPickOne& p) { EXPECT_TRUE(Rivit(p).isEmpty()); });
  QString nimi;
  int32_t asiakas = 0;
  // Asking for a copy with no source to choose is not a failure. The command falls back to
  // uploading an empty file, as the one UPLD and the missing YPIT below show.
  EXPECT_TRUE(LuoUusiLukkari(f, nimi, asiakas));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // The name and the customer number come back through the reference arguments, here with the
  // customer picked and not the first one.
  EXPECT_EQ(nimi, QStringLiteral("Aikuiset"));
  EXPECT_EQ(asiakas, 8);
  ASSERT_EQ(FVakri.RequestsFor("CLKM").size(), 1u);
  // Room is asked for the chosen customer 8, so the query has to follow the customer question.
  EXPECT_EQ(FVakri.RequestsFor("CLKM")[0].Payload, fakeserver::Int32Le(8));
  EXPECT_EQ(FVakri.RequestsFor("UPLD").size(), 1u);
  EXPECT_TRUE(FVakri.RequestsFor("YPIT").empty());
}

// The customers a new file can be made for are those of the files the
// user may open, each once, named by the registry's school of the number
// where there is one: "Uusi Vakri-tiedosto..." reaches its name question
// and the server makes the file for the customer chosen.
TEST_F(VakriTiedostoKomennotTest, TheCustomersAreThoseOfTheUsersFiles) {
  // Replaces the number given in SetUp, so the two files now belong to customers 8 and 7.
  FVakri.WithSchool(VtAikuis, [](TFakeVakriSchool* s) { s->Files.front().CustomerNumber = 8; });
  // Only customer 7 has a registry card. It is shown as "Lukion koulu (7)", while 8 falls back to
  // its bare number.
  FServer.State<TFakeCardStore>().Put(QStringLiteral("KoulunTiedot"), TtAsiakas, {{2, "Lukion koulu"}});
  TInteractionScript script;
  // Opened without the customer helper, as the list under test is the one the program builds from
  // the files itself.
  TIsoPaaruutu& f = Avaa(QString());
  ASSERT_TRUE(VakriUser());
  QStringList asiakkaat;
  for (const TVakriUser::TAsiakas& a : VakriUser()->Asiakkaat())
    asiakkaat << QStringLiteral("%1=%2").arg(a.Numero).arg(a.Nimi);
  // In the order of the file list.
  EXPECT_EQ(asiakkaat, QStringList({QStringLiteral("8=8"), QStringLiteral("7=Lukion koulu (7)")}));
  FVakri.ClearRequests();
  VastaaValinta(script, QStringLiteral("Mille koululle tiedosto tehdään?"), QStringLiteral("Lukion koulu (7)"));
  VastaaNimi(script, QStringLiteral("Syksy 2027"), false);
  ASSERT_TRUE(Klikkaa(f, -2));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  const auto upld = FVakri.RequestsFor("UPLD");
  ASSERT_EQ(upld.size(), 1u);
  fakeserver::TFakeReader r{upld[0].Payload};
  // The row was picked by its shown text, and the number behind it is what goes to the server.
  EXPECT_EQ(r.Int(), TtAsiakas);
  EXPECT_EQ(FTiedostot->Luodut.size(), 1u);
}

// Goes from the settings window through the questions to the removal requests. Yes removes nothing
// unless the box is checked; drafts are offered only when the open file is not a draft; and the
// login ends only when the removal succeeds.
TEST_F(VakriTiedostoKomennotTest, DeletingTheOpenFileWithItsDrafts) {
  struct {
    const char* Nimi;
    bool Varmista;             // Yes with the box checked
    bool Luonnos;              // the open file is a draft itself
    bool LuonnoksetPois;       // the drafts question answered Yes
    QByteArray Vastaus;        // the reply to the removals
    QList<QByteArray> Poistot; // unique ids removed, in order
    bool Ulos;                 // the timetabling login ended
  } cases[] = {
      {"box left unchecked", false, false, false, "ok", {}, false},
      {"drafts too", true, false, true, "ok", {"D2", "D1", "UID"}, true},
      {"drafts kept", true, false, false, "ok", {"UID"}, true},
      {"a draft file itself", true, true, false, "ok", {"UID"}, true},
      {"server refuses", true, false, false, "#ERROR lukittu", {"UID"}, false},
      {"server error", true, false, false, "error", {"UID"}, false},
      {"no reply", true, false, false, "", {"UID"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TInteractionScript script;
    TIsoPaaruutu& f = Avaa();
    TVakriKoulu* koulu = f.VakriKoulu();
    ASSERT_NE(koulu, nullptr);
    // The open file gets the id of the first row in the version list below, which lets the program
    // tell the file itself from its drafts.
    koulu->SetUniqueId("UID");
    if (c.Luonnos) {
      TVakriFileVersion v = koulu->Version();
      v.Mode = vmDraft;
      koulu->SetVersion(v);
    }
    FTiedostot->PoistoVastaus = c.Vastaus;
    // The server lists the open file among its versions. Three rows therefore give "2 kpl" in the
    // question, as UID is not counted as a draft of itself.
    FTiedostot->Versiot = {
        {"UID", VtLukio, QStringLiteral("Lukio"), QStringLiteral("lukio.vkr"), QStringLiteral("A"), QString(),
         QStringLiteral("2026-01-05T10:00:00.000"), 2, QString()},
        {"D1", 4301, QStringLiteral("Lukio"), QStringLiteral("lukio-1.vkr"), QStringLiteral("B"), QString(),
         QStringLiteral("2026-02-01T10:00:00.000"), 1, QString()},
        {"D2", 4302, QStringLiteral("Lukio"), QStringLiteral("lukio-2.vkr"), QStringLiteral("C"), QString(),
         QStringLiteral("2026-03-01T10:00:00.000"), 1, QString()},
    };
    FVakri.ClearRequests();
    VastaaKysymys(script, QStringLiteral("Poistetaanko?"), true, c.Varmista,
                  QStringLiteral("Tämä toiminto poistaa koko tiedoston ja sen varmuuskopiot."));
    // The box is checked here in both cases and only the button differs: No keeps the drafts but
    // still lets the open file be removed.
    if (c.Varmista && !c.Luonnos)
      VastaaKysymys(script, QStringLiteral("Poistetaanko?"), c.LuonnoksetPois, true,
                    QStringLiteral("Poistettavasta tiedostosta löytyy luonnoksia (2 kpl)."));
    // The error box is due when a removal was confirmed and failed. The unchecked round also stays
    // logged in, but there nothing was sent and no error is shown.
    if (c.Varmista && !c.Ulos)
      script.ExpectModal(QStringLiteral("Virhe"), [](TCustomForm& Form) {
        TOptionRequForm& r = VtKysymys(Form);
        EXPECT_TRUE(r.Viesti->Text().startsWith(QStringLiteral("Lukio: ")));
        r.Ok->Click();
        return r.ModalResult();
      });
    // The fixture answers the settings window with mrYes, which starts the deletion.
    f.AvaaAsetukset();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();

    QList<QByteArray> poistot;
    for (const TFakeVakriRequest& r : FVakri.RequestsFor("YPIT")) {
      fakeserver::TFakeReader rd{r.Payload};
      const QByteArray komento = rd.Len16();
      // The version list shares its request type with the removals, so it is told apart by the
      // command string and left out of the removal order. A draft must not ask for it at all.
      if (komento == "VERSIONLIST") {
        EXPECT_FALSE(c.Luonnos);
        EXPECT_EQ(r.SchoolId, VtLukio);
        continue;
      }
      EXPECT_EQ(komento, QByteArray("REMOVEALL"));
      const QByteArray uid = rd.Len16();
      EXPECT_EQ(rd.Len16(), QByteArray());
      EXPECT_EQ(rd.Len16(), QByteArray());
      EXPECT_TRUE(rd.AtEnd());
      // Each removal is sent to the school id of its own row: UID to the open file's school, D1 to
      // 4301 and D2 to 4302.
      EXPECT_EQ(r.SchoolId, uid == "UID" ? VtLukio : uid == "D1" ? 4301u : 4302u);
      poistot << uid;
    }
    // The order counts: with drafts included it is D2, D1 and last UID, the open file itself.
    EXPECT_EQ(poistot, c.Poistot);
    EXPECT_EQ(f.VakriSession() == nullptr, c.Ulos);
    EXPECT_EQ(f.PaaruutuMode(), c.Ulos ? prSelkar_VakriLogin : prSelkarVakri);
    if (!c.Ulos) {
      // After a refusal the same object must still be open, not a reloaded copy, so the pointers
      // are compared.
      EXPECT_EQ(f.VakriKoulu(), koulu);
    }
    delete FForm;
    FForm = nullptr;
    FGone = false;
  }
}

// The preview's table of a message list: its column headings, then its
// rows, each as cells joined by tabs.
class TViestiListaEsikatselu : public TTulostusPalvelut {
 public:
  // Stands in for the preview: it copies the table's texts into Rivit and returns true, and the
  // test then expects nothing in the plain message list. Earlier contents are cleared first, so
  // the fields hold the latest table only.
  bool EsikatseleViestiLista(TTulostusTaulu& Taulu) override {
    Rivit.clear();
    Otsikko.clear();
    // Reads columns 1 to 5 of a row. A missing first cell means there is no such row and gives an
    // empty list; a gap further on becomes an empty text, so a row that exists has five cells.
    auto rivi = [](TTulostusGrid* G, int R) {
      QStringList solut;
      for (int c = 1; c <= 5; ++c) {
        TTulostusCell* solu = G ? G->FindCell(R, c, 0) : nullptr;
        if (!solu && c == 1) return solut;
        solut << (solu ? solu->Text() : QString());
      }
      return solut;
    };
    if (TTulostusGrid* h = Taulu.HeaderGrid()) {
      if (TTulostusCell* o = h->FindCell(1, 1, 0)) Otsikko = o->Text();
      Rivit << rivi(h, 3).join(QLatin1Char('\t'));  // no info row: the headings are on row 3
    }
    // The row count is not asked for: reading stops at the first row without a first cell. A
    // missing grid ends it at row 0.
    for (int r = 0;; ++r) {
      const QStringList solut = rivi(Taulu.MainGrid(), r);
      if (solut.isEmpty()) break;
      Rivit << solut.join(QLatin1Char('\t'));
    }
    return true;
  }
  QString Otsikko;
  QStringList Rivit;

 private:
  // Makes this object the preview in use while it lives. Declared last, it is set up after the two
  // result fields and ended before they are destroyed.
  TTulostusPalvelutScope FScope{*this};
};

TEST_F(VakriTiedostoKomennotTest, AResourceIsFoundInEveryFileAndAPersonByTheHashOfTheCode) {
  // A third file holds a student known only by the hash of the code.
  const QString hetu = QStringLiteral("131052-308T");
  {
    TFakeVakriKoulunKoko koko;
    koko.Oppilaita = 2;
    koko.Opettajia = 1;
    koko.Ryhmia = 1;
    TVakriFileVersion versio;
    versio.Id = QStringLiteral("4203-1");
    versio.Number = QStringLiteral("1");
    versio.Mode = vmActive;
    std::unique_ptr<TCliKantaExport> v = RakennaFakeVakriKoulu(koko, QStringLiteral("Iltalukio"), &versio);
    // The student is stored under the hash while the search below uses the plain code, so a hit
    // needs the search to hash what was typed.
    v->Koulu()->CreateResurssi(vakrityyppi::Oppilas, 9000, HetuHashId(hetu), QStringLiteral("Virtanen"),
                               QStringLiteral("Ville"), QString(), {}, {}, {});
    v->Koulu()->HandleChanges();
    TFakeVakriFile tiedosto;
    tiedosto.SrvFileName = QStringLiteral("ilta.vkr");
    tiedosto.Caption = QStringLiteral("Iltalukio");
    tiedosto.Description = QStringLiteral("Iltalukio");
    tiedosto.VersionId = versio.Id;
    tiedosto.VersionNumber = versio.Number;
    tiedosto.PublishedHoplo = true;
    FVakri.AddSchool(4203, QStringLiteral("Iltalukio"));
    FVakri.AddFile(4203, tiedosto);
    // The cards are taken after the changes have been handled, so the added student is among them.
    std::map<uint32_t, QByteArray> kortit = FakeVakriKoulunKortit(*v);
    FVakri.WithSchool(4203, [&kortit](TFakeVakriSchool* s) { s->Cards = kortit; });
  }
  // A file whose cards do not load is passed by.
  {
    TFakeVakriFile rikki;
    rikki.SrvFileName = QStringLiteral("rikki.vkr");
    rikki.Caption = QStringLiteral("Rikkinäinen");
    rikki.Description = rikki.Caption;
    FVakri.AddSchool(4204, rikki.Caption);
    FVakri.AddFile(4204, rikki);
    // The length is given explicitly: two raw bytes and the five letters make 7.
    FVakri.WithSchool(4204, [](TFakeVakriSchool* s) { s->Cards[1] = QByteArray("\xFF\x01rikki", 7); });
  }
  // The first teacher of the demo files.
  TIsoPaaruutu& f = Avaa();
  QString ope, opeNimi;
  for (int i = 0; i < f.VakriKoulu()->Opettajat()->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(f.VakriKoulu()->Opettajat(), i);
    if (!r->Tunnistus().startsWith(QStringLiteral("#1000_"))) continue;
    ope = r->Tunnistus();
    // The names on one line, without the abbreviation.
    opeNimi = r->SingleCaption();
    if (!r->Lyhenne().isEmpty()) {
      EXPECT_NE(opeNimi, r->LongCaption());
    }
  }
  // Without a teacher to look for the first case would search for an empty text, so the test stops
  // here.
  ASSERT_FALSE(ope.isEmpty());

  struct {
    QString Haku;
    QStringList Tiedostot;  // files with a row, in order; empty: nothing found
    QString Tyyppi;
    QString Nimi;  // empty: not looked at
  } cases[] = {
      {ope, {QStringLiteral("Lukio"), QStringLiteral("Aikuislukio"), QStringLiteral("Iltalukio")},
       QStringLiteral("Opettaja"), opeNimi},
      {hetu, {QStringLiteral("Iltalukio")}, QStringLiteral("Opiskelija"), QString()},
      {QStringLiteral("ei ketään"), {}, QString(), QString()},
  };
  // The results go to the preview as a table with column headings.
  TViestiListaEsikatselu esikatselu;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Haku.toStdString());
    TInteractionScript script;
    FLista->Rivit.clear();
    esikatselu.Rivit.clear();
    script.ExpectModal(QStringLiteral("Etsi resurssia"), [&c](TCustomForm& Form) {
      auto& q = dynamic_cast<TKysyNimi&>(Form);
      EXPECT_EQ(q.Kysymys(), QStringLiteral("Anna henkilötunnus tai tunnistetieto"));
      q.Rivi->SetText(c.Haku);
      q.Ok->Click();
      return q.ModalResult();
    });
    if (c.Tiedostot.isEmpty())
      script.ExpectModal(QStringLiteral("Hakua vastaavaa tietoa ei löytynyt."), [](TCustomForm& Form) {
        TOptionRequForm& r = VtKysymys(Form);
        r.Ok->Click();
        return r.ModalResult();
      });
    VakriHaeResurssi(f);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // The file list must be usable again after the search, whether or not anything was found.
    EXPECT_TRUE(f.VakriLista->Enabled());
    if (c.Tiedostot.isEmpty()) {
      EXPECT_TRUE(esikatselu.Rivit.isEmpty());
      continue;
    }
    EXPECT_TRUE(FLista->Rivit.isEmpty()) << "shown in the preview";
    EXPECT_EQ(esikatselu.Otsikko, QStringLiteral("Tulokset"));
    // One heading row and one row for each file: the teacher, found in three files, gives 4. This
    // stops the test on a mismatch, because the rows are indexed next.
    ASSERT_EQ(esikatselu.Rivit.size(), c.Tiedostot.size() + 1);
    EXPECT_EQ(esikatselu.Rivit[0], QStringLiteral("Tyyppi\tTiedosto\tNimi\tJulkinen Hoplossa\tJulkinen yli yksikkö- ja "
                                                "oppilaitosrajojen"));
    QStringList tiedostot;
    for (int i = 1; i < esikatselu.Rivit.size(); ++i) {
      const QStringList solut = esikatselu.Rivit[i].split(QLatin1Char('\t'));
      ASSERT_EQ(solut.size(), 5);
      EXPECT_EQ(solut[0], c.Tyyppi);
      if (!c.Nimi.isEmpty()) {
        EXPECT_EQ(solut[2], c.Nimi);
      }
      tiedostot << solut[1];
    }
    // Both lists are sorted, so the order of the files does not matter, but a missing or repeated
    // file still fails.
    tiedostot.sort();
    QStringList odotetut = c.Tiedostot;
    odotetut.sort();
    EXPECT_EQ(tiedostot, odotetut);
  }
}

}  // namespace
