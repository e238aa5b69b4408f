// The backups window against the fake timetabling server: the list and its
// time spans, taking, restoring and deleting backups, and local copies.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "controls/enhctrls.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/Interaction.h"
#include "session/CliTalk.h"
#include "vakri/files/VakriVarmaritFrm.h"
#include "vakri/files/VakriVersiotTestSupport.h"

namespace {

using namespace versiottest;

// Works the backups window through its buttons, with dialogs answered by a script and backups
// served by the fake server. The fixture serves four backups of different ages, and Avaa opens the
// window on them. Tests pick a row by its shown number with Valitse, then compare the list through
// Rivit, the selection through Valittu and the server's side through the recorded requests. The
// date and time of a row are read from the bracketed part of the file name: 050924101500 is
// 05.09.2024 10:15:00.
TFakeVakriVarmari Varmari(const QString& Tiedosto, const QString& Kommentti, int Ika = 0) {
  TFakeVakriVarmari v;
  v.Tiedosto = Tiedosto;
  v.Kommentti = Kommentti;
  v.IkaPaivia = Ika;
  // Every byte value, CR LF and NUL included, so a local copy must be exact.
  for (int i = 0; i < 512; ++i) v.Data += static_cast<char>(i % 256);
  // Makes the bytes of each backup differ, so a copy of the wrong one is noticed.
  v.Data += Tiedosto.toLatin1();
  return v;
}

class VakriVarmaritFrmTest : public VersiotFixture {
 protected:
  void SetUp() override {
    VersiotFixture::SetUp();
    // The ages decide which span shows a backup, apart from the dates in the names: a week leaves
    // out the 20-day one, a month takes in all four. Two share the same second to test the order
    // by comment, and one has no time at all.
    FTila->Varmarit = {Varmari(QStringLiteral("7_demo[050924101500_m].vrd"), QStringLiteral("Ennen jaksoa"), 20),
                       Varmari(QStringLiteral("7_demo[121226090000_a].vrd"), QStringLiteral("Automaattinen varmuuskopio"), 2),
                       Varmari(QStringLiteral("7_demo[121226090000_m].vrd"), QStringLiteral("A käsin"), 2),
                       Varmari(QStringLiteral("vanha.vrd"), QStringLiteral("Nimetön"), 1)};
  }
  void TearDown() override {
    // The window is destroyed before the base fixture takes down what it uses.
    FForm.reset();
    VersiotFixture::TearDown();
  }

  // A second call destroys the earlier window, so references from the first call must not be used
  // after it.
  TVakriVarmaritForm& Avaa() {
    FForm = std::make_unique<TVakriVarmaritForm>(nullptr);
    FForm->SetKoulu(FKoulu);
    FForm->Show();
    return *FForm;
  }

  // A row is its number, date, time and comment. A name without a time leaves two empty parts,
  // hence the three spaces in "1   Nimetön".
  QStringList Rivit() const {
    QStringList r;
    TNumListBox* l = FForm->Lista;
    for (int i = 0; i < l->Count(); ++i)
      r << QStringLiteral("%1 %2 %3 %4")
               .arg(l->GetNum(i))
               .arg(TVakriVarmaritForm::VarmariPvm(l->GetTunniste(i)->StrTunniste),
                    TVakriVarmaritForm::VarmariKlo(l->GetTunniste(i)->StrTunniste), l->Items()->Strings(i));
    return r;
  }

  QString Valittu() const {
    const int i = FForm->Lista->ItemIndex();
    return i < 0 ? QString() : FForm->Lista->GetTunniste(i)->StrTunniste;
  }

  // Takes the row number shown by Rivit, which counts from 1, not the list index. The click is
  // made as well because the buttons are brought up to date by the click handler.
  void Valitse(int Nro) {
    FForm->Lista->SetItemIndex(FForm->Lista->FindIndex(Nro));
    FForm->Lista->Click();
  }

  std::unique_ptr<TVakriVarmaritForm> FForm;
};

TEST_F(VakriVarmaritFrmTest, ListsTheSpanSortedByTimeThenComment) {
  TVakriVarmaritForm& f = Avaa();
  EXPECT_EQ(f.Caption(), QStringLiteral("Varmuuskopiot"));
  EXPECT_TRUE(f.RadioViikko->Checked());
  // A name without "[" has no time and comes first; the same second goes
  // by the comment.
  EXPECT_EQ(Rivit(), (QStringList{QStringLiteral("1   Nimetön"),
                                  QStringLiteral("2 12.12.2026 09:00:00 A käsin"),
                                  QStringLiteral("3 12.12.2026 09:00:00 Automaattinen varmuuskopio")}));
  // The last row, which is the newest, is selected on opening.
  EXPECT_EQ(Valittu(), QStringLiteral("7_demo[121226090000_a].vrd"));
  const std::vector<TFakeVakriRequest> pyynnot = FServer.RequestsFor("YPIT");
  ASSERT_FALSE(pyynnot.empty());
  // Skips the first byte of the payload. Each unpacking call moves the position on, so the checks
  // must stay in the order of the fields.
  int pos = 1;
  EXPECT_EQ(UnpackText16(pyynnot.back().Payload, pos), QStringLiteral("SNAPLIST"));
  EXPECT_EQ(UnpackLen16(pyynnot.back().Payload, pos), FKoulu->UniqueId());
  // The span travels as a number of days in text: 7 for the week, 30 for the month and 0 for no
  // limit.
  EXPECT_EQ(UnpackLen16(pyynnot.back().Payload, pos), QByteArray("7"));
  EXPECT_EQ(pyynnot.back().SchoolId, FKoulu->KouluId());

  f.RadioKaikki->SetChecked(true);
  EXPECT_EQ(f.HakuPaivat(), QByteArray("0"));
  EXPECT_EQ(Rivit().size(), 4);
  EXPECT_EQ(Rivit().at(1), QStringLiteral("2 05.09.2024 10:15:00 Ennen jaksoa"));
  // The new list again selects its last row, index 3 of four.
  EXPECT_EQ(f.Lista->ItemIndex(), 3);
  f.RadioKuukausi->SetChecked(true);
  EXPECT_EQ(f.HakuPaivat(), QByteArray("30"));
  EXPECT_EQ(Rivit().size(), 4);

  // A refused list lists nothing.
  Vastaus("SNAPLIST", "#ERROR");
  // The month was chosen before this, so the choice changes and the list is fetched again.
  f.RadioKaikki->SetChecked(true);
  EXPECT_EQ(f.Lista->Count(), 0);
  EXPECT_FALSE(f.Palauta->Enabled());
}

TEST_F(VakriVarmaritFrmTest, EmptySpanDisablesTheItemButtons) {
  // Keeps only the 20-day-old backup, which the week leaves out.
  FTila->Varmarit.resize(1);
  TVakriVarmaritForm& f = Avaa();
  EXPECT_EQ(f.Lista->Count(), 0);
  // Taking a backup needs no row, so an empty list leaves it open.
  EXPECT_TRUE(f.OtaVarmari->Enabled());
  EXPECT_FALSE(f.Palauta->Enabled());
  EXPECT_FALSE(f.Poista->Enabled());
  EXPECT_FALSE(f.btnIrrota->Enabled());
  f.RadioKaikki->SetChecked(true);
  EXPECT_EQ(f.Lista->Count(), 1);
  EXPECT_TRUE(f.Palauta->Enabled());

  // Each button needs its right.
  FOikeudet = [](int32_t Oikeus) { return Oikeus == 7; };
  f.Lista->Click();
  EXPECT_TRUE(f.Poista->Enabled());
  EXPECT_FALSE(f.Palauta->Enabled());
  EXPECT_FALSE(f.btnIrrota->Enabled());
  FOikeudet = [](int32_t Oikeus) { return Oikeus == 11; };
  f.Lista->Click();
  EXPECT_FALSE(f.OtaVarmari->Enabled());
  EXPECT_FALSE(f.Poista->Enabled());
  EXPECT_TRUE(f.btnIrrota->Enabled());
}

TEST_F(VakriVarmaritFrmTest, TakingABackupTellsTheServersAnswer) {
  const struct {
    QByteArray Vastaus;
    QString Otsikko;
    QString Teksti;
    int Ikoni;
    bool Uusi;
  } tapaukset[] = {
      {"", QStringLiteral("Virhe varmuuskopioinnissa"), QStringLiteral("Varmuuskopiointi epäonnistui"), IDI_ERROR,
       false},
      {"#ERROR", QStringLiteral("Varmuuskopiointi epäonnistui"),
       QStringLiteral("Virhe varmuuskopiota tehtäessä. Varmuuskopiota ei voitu luoda."), IDI_ERROR, false},
      {"#ERROR disk full", QStringLiteral("Varmuuskopiointi epäonnistui"),
       QStringLiteral("Virhe varmuuskopiota tehtäessä. Varmuuskopiota ei voitu luoda."), IDI_ERROR, false},
      {QByteArray(), QStringLiteral("Varmuuskopiointi tehty"), QStringLiteral("Nykytilanne tallennettiin palvelimella"),
       IDI_INFORMATION, true},
  };
  TVakriVarmaritForm& f = Avaa();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Teksti.toStdString());
    // The last case removes the canned answer, so the fake really makes a backup; its empty answer
    // field is not used. The flag is what sets it apart from the first case, where the server does
    // reply, with nothing.
    if (t.Uusi)
      FTila->Vastaukset.erase("SNAPSHOT");
    else
      Vastaus("SNAPSHOT", t.Vastaus);
    TInteractionScript script;
    // The comment is asked before the request, so it is queued for the failing cases too.
    VastaaRivi(script, QStringLiteral("Varmuuskopion kommentti"), QStringLiteral("Ennen siirtoa"));
    VastaaOptio(script, t.Otsikko, t.Teksti, t.Ikoni, OkNappi);
    f.OtaVarmari->Click();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  // Only the answered backup is there, the newest and selected.
  EXPECT_EQ(Valittu(), QStringLiteral("1_demo[141226120000_m].vrd"));
  EXPECT_EQ(f.Lista->Items()->Strings(f.Lista->ItemIndex()), QStringLiteral("Ennen siirtoa"));

  // Cancelling the comment asks nothing of the server.
  FTila->YllapitoSanat.clear();
  TInteractionScript script;
  VastaaRivi(script, QStringLiteral("Varmuuskopion kommentti"), QString(), false);
  f.OtaVarmari->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(FTila->Sanat().empty());
}

TEST_F(VakriVarmaritFrmTest, BackupFromAnotherWindowNeverShowsTheList) {
  TForm toinen(nullptr);
  toinen.SetCaption(QStringLiteral("Sijoittelu"));
  TInteractionScript script;
  // The line has its label over it, not only the window's title.
  script.ExpectModal(QStringLiteral("Varmuuskopion kommentti"), [](TCustomForm& Form) {
    auto& q = dynamic_cast<TKysyNimi&>(Form);
    EXPECT_EQ(q.Kysymys(), QStringLiteral("Varmuuskopion kommentti"));
    EXPECT_TRUE(q.TekstiPnl->Visible());
    q.Rivi->SetText(QStringLiteral("Muistutus"));
    q.Ok->Click();
    return mrOk;
  });
  VastaaOptio(script, QStringLiteral("Varmuuskopiointi tehty"), QStringLiteral("Nykytilanne tallennettiin palvelimella"),
              IDI_INFORMATION, OkNappi);
  OtaVakriVarmuuskopio(&toinen, FKoulu);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // One backup request and no list request, so the list was not loaded behind the other window.
  EXPECT_EQ(FTila->Sanat(), std::vector<QByteArray>({"SNAPSHOT"}));
  EXPECT_EQ(FTila->Varmarit.back().Kommentti, QStringLiteral("Muistutus"));
}

TEST_F(VakriVarmaritFrmTest, RestoreClosesOnlyOnSuccess) {
  TVakriVarmaritForm& f = Avaa();
  // Row 2 is "A käsin", whose name ends in _m; the request checked at the end must carry that
  // name.
  Valitse(2);
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Palautetaanko varmuuskopio?"), IDNO);
  f.Palauta->Click();
  // The button offered first is No, so pressing Enter by accident restores nothing.
  EXPECT_EQ(script.LastMessage().DefaultButton, IDNO);
  // Only the request from opening the window; the refusal sent nothing.
  EXPECT_EQ(FTila->Sanat(), std::vector<QByteArray>({"SNAPLIST"}));

  Vastaus("RESTORE", "#ERROR locked");
  script.ExpectMessage(QStringLiteral("Palautetaanko varmuuskopio?"), IDYES);
  script.ExpectMessage(QStringLiteral("Palautus epäonnistui"), IDOK);
  f.Palauta->Click();
  // The server's answer is put straight after the colon.
  EXPECT_EQ(script.LastMessage().Text, QStringLiteral("Varmuuskopion palautus epäonnistui:#ERROR locked"));
  EXPECT_TRUE(f.Visible());

  // Removes the canned refusal, so the same button now succeeds.
  FTila->Vastaukset.clear();
  script.ExpectMessage(QStringLiteral("Palautetaanko varmuuskopio?"), IDYES);
  f.Palauta->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_FALSE(f.Visible());
  int pos = 1;
  // The restore is also the last request of this kind: the closing window does not fetch its list
  // again.
  const QByteArray p = FServer.RequestsFor("YPIT").back().Payload;
  EXPECT_EQ(UnpackText16(p, pos), QStringLiteral("RESTORE"));
  EXPECT_EQ(UnpackText16(p, pos), QStringLiteral("7_demo[121226090000_m].vrd"));
}

TEST_F(VakriVarmaritFrmTest, DeleteReloadsOrTellsTheFailure) {
  TVakriVarmaritForm& f = Avaa();
  Valitse(1);
  TInteractionScript script;
  // An empty answer counts as a failure, and with nothing to add the message ends at the colon.
  Vastaus("REMOVESNAP", "");
  script.ExpectMessage(QStringLiteral("Poistetaanko varmuuskopio?"), IDYES);
  script.ExpectMessage(QStringLiteral("Poistaminen epäonnistui"), IDOK);
  f.Poista->Click();
  EXPECT_EQ(script.LastMessage().Text, QStringLiteral("Varmuuskopion poistaminen epäonnistui:"));
  EXPECT_EQ(f.Lista->Count(), 3);

  FTila->Vastaukset.clear();
  script.ExpectMessage(QStringLiteral("Poistetaanko varmuuskopio?"), IDYES);
  // The failed try kept the list and its selection, so row 1 is still the one deleted.
  f.Poista->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.Lista->Count(), 2);
  // After the reload the last of the two remaining rows is selected.
  EXPECT_EQ(Valittu(), QStringLiteral("7_demo[121226090000_a].vrd"));
}

TEST_F(VakriVarmaritFrmTest, LocalCopyIsTheServedBytes) {
  TVakriVarmaritForm& f = Avaa();
  Valitse(2);
  TInteractionScript script;
  // Without the file's single-use password no copy is made.
  script.ExpectMessage(QStringLiteral("Salasana määrittämättä"), IDOK);
  // The missing password is told before any save dialog; none is queued.
  f.btnIrrota->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  FKoulu->SetFilePassword("salattu");
  const QString kohde = testsupport::NewTempFolder(QStringLiteral("varmarit")) + QStringLiteral("kopio.vkd");
  script.ExpectSaveFile(QString(), kohde);
  script.ExpectMessage(QStringLiteral("Tallennus onnistui"), IDOK);
  f.btnIrrota->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(script.LastFile().Filter, QStringLiteral("Vakri 7 tietokannat (*.vkd)|*.vkd"));
  EXPECT_EQ(script.LastFile().DefaultExt, QStringLiteral("vkd"));
  // The school's file password goes along with the download request.
  EXPECT_EQ(FTila->ViimeksiSalasana, QByteArray("salattu"));
  QFile tiedosto(kohde);
  // Opened without text mode, so CR LF is compared byte for byte.
  ASSERT_TRUE(tiedosto.open(QIODevice::ReadOnly));
  // Index 2 is the place in the fixture's own order; it happens to be the same backup as row 2 of
  // the sorted list.
  EXPECT_EQ(tiedosto.readAll(), FTila->Varmarit[2].Data);
  tiedosto.close();

  // A cancelled save dialog tells nothing; a refused download is an error.
  script.ExpectSaveFile(QString(), QString());
  f.btnIrrota->Click();
  // No save dialog is queued for the refused download, so the bytes are fetched before the user is
  // asked where to put them.
  Vastaus("DWLI", "#ERROR no access");
  script.ExpectMessage(QStringLiteral("Virhe tallennuksessa"), IDOK);
  f.btnIrrota->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(script.LastMessage().Icon, IDI_ERROR);
}

TEST_F(VakriVarmaritFrmTest, AdministratorAndSupportNeedNoFilePassword) {
  for (bool tuki : {false, true}) {
    SCOPED_TRACE(tuki);
    // One mode at a time, so each is shown to be enough alone. The school gets no file password
    // here.
    FTalk.Settings().AdminMode = !tuki;
    FTalk.Settings().SupportMode = tuki;
    TVakriVarmaritForm& f = Avaa();
    TInteractionScript script;
    const QString kohde = testsupport::NewTempFolder(QStringLiteral("varmarit2")) + QStringLiteral("k.vkd");
    script.ExpectSaveFile(QString(), kohde);
    script.ExpectMessage(QStringLiteral("Tallennus onnistui"), IDOK);
    f.btnIrrota->Click();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_TRUE(QFile::exists(kohde));
  }
}

TEST_F(VakriVarmaritFrmTest, RendersTheWindow) {
  TVakriVarmaritForm& f = Avaa();
  // Shows all four backups, so row 3 has neighbours on both sides in the picture.
  f.RadioKaikki->SetChecked(true);
  Valitse(3);
  const QImage kuva = TallennaKuva(f, QStringLiteral("varmuuskopiot.png"));
  EXPECT_GE(kuva.width(), 600);
}

}  // namespace
