// The version window against the fake timetabling server: the list, the
// suggested number, the buttons, and every command with its replies.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "controls/enhctrls.h"
#include "platform/Interaction.h"
#include "support/VakriTestiPalvelut.h"
#include "vakri/files/VakriVersionsForm.h"
#include "vakri/files/VakriVersiotTestSupport.h"
#include "vakri/server/VakriFileUtils.h"

namespace {

using namespace versiottest;

// Drives the version window with scripted dialogs against the fake server that VersiotFixture
// starts. Avaa opens the window on FKoulu, Valitse picks a row, and a button click runs the whole
// command, so a test queues its dialog answers first and checks script.Done() afterwards. What the
// server received is read from FTila, while the moves and overlap prints the window asks for are
// collected in FSiirrot and FTulosteet by the hooks set in SetUp.
class VakriVersionsFormTest : public VersiotFixture {
 protected:
  void SetUp() override {
    VersiotFixture::SetUp();
    // The hook must change the active school itself, not just note the call: the move test expects
    // f.Koulu() to be the new school afterwards.
    FPalvelut.OnSiirryVersioon = [this](TForm* Ikkuna, TVakriKoulu* Koulu, bool Kysy) {
      FSiirrot.push_back({Ikkuna, Koulu, Kysy});
      FTalk.SetActiveKoulu(Koulu);
    };
    FPalvelut.OnTulostaJulkaisunPaallekkaisyydet = [this](TCustomForm*, TVakriKoulu* Koulu, const QString& Otsikko,
                                                          const QString& Selite) {
      // Title and explanation are joined into one string, so a test compares both at once.
      FTulosteet.push_back({Koulu, Otsikko + QStringLiteral(" | ") + Selite});
    };
  }
  void TearDown() override {
    // The window goes first, while the session and server it talks to are still up; the base
    // TearDown then clears the globals and stops the server.
    FForm.reset();
    VersiotFixture::TearDown();
  }

  TVakriVersionhallintaForm& Avaa() {
    FForm = std::make_unique<TVakriVersionhallintaForm>(nullptr);
    // The school is set before the window is shown. By the time Avaa returns, exactly one
    // VERSIONLIST has been sent, which the delete test relies on.
    FForm->SetKoulu(FKoulu);
    FForm->Show();
    return *FForm;
  }

  // Selects the row by its shown number and then clicks the list, so the window reacts as it does
  // to a user. An unknown number fails the test but does not stop it, and the earlier selection
  // stays.
  void Valitse(const QString& Numero) {
    TNumListBox* l = FForm->LstVersions;
    for (int i = 0; i < l->Count(); ++i)
      if (l->Items()->Strings(i) == Numero) {
        l->SetItemIndex(i);
        l->Click();
        return;
      }
    ADD_FAILURE() << "no version " << Numero.toStdString();
  }

  // Reads the list box, so tests compare what is shown and in which order, not what the server
  // holds.
  QStringList Numerot() const {
    QStringList n;
    for (int i = 0; i < FForm->LstVersions->Count(); ++i) n << FForm->LstVersions->Items()->Strings(i);
    return n;
  }

  // One call of the move hook. The pointers are borrowed. Kysy comes from the window: true when
  // the user asked to move, false when the move follows publishing.
  struct TSiirto {
    TForm* Ikkuna;
    TVakriKoulu* Koulu;
    bool Kysy;
  };
  std::vector<TSiirto> FSiirrot;
  std::vector<std::pair<TVakriKoulu*, QString>> FTulosteet;
  testsupport::TVakriTestiPalvelut FPalvelut;
  // Built from FPalvelut, so it must be declared after it: members are destroyed in reverse order
  // and the scope has to end first.
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  std::unique_ptr<TVakriVersionhallintaForm> FForm;
};

TEST_F(VakriVersionsFormTest, ListsTheVersionsWithTheirColumns) {
  TVakriVersionhallintaForm& f = Avaa();
  EXPECT_EQ(f.Caption(), QStringLiteral("Versionhallinta"));
  ASSERT_EQ(Numerot(), (QStringList{QStringLiteral("1"), QStringLiteral("v2")}));
  EXPECT_EQ(f.LstVersions->GetNum(1), 1);
  // The static_cast checks nothing, so Olio must really be a TVakriFileProps.
  auto* v2 = static_cast<TVakriFileProps*>(f.LstVersions->GetTunniste(1)->Olio);
  // The creation time 2026-11-02T08:15:30.000 is split into a date and a time column, and mode 1
  // is shown as Luonnos.
  EXPECT_EQ(TVakriVersionhallintaForm::Sarakkeet(v2),
            (QStringList{QStringLiteral("02.11.2026"), QStringLiteral("08:15:30"), QStringLiteral("v2"),
                         QStringLiteral("Luonnos"), QStringLiteral("Selite v2")}));
  auto* v1 = static_cast<TVakriFileProps*>(f.LstVersions->GetTunniste(0)->Olio);
  EXPECT_EQ(TVakriVersionhallintaForm::Sarakkeet(v1).at(3), QStringLiteral("Aktiivinen"));
  // The fixture opened demo.vkr, which carries number 1, so that row is the open one.
  EXPECT_TRUE(f.OnAvoinVersio(v1));
  EXPECT_FALSE(f.OnAvoinVersio(v2));

  // A version without a time shows no date; a failed list leaves the window empty.
  FTila->Versiot[1].CreatedAt.clear();
  f.PaivitaVersiot();
  // Row 0 is now v2: with its time cleared it comes ahead of version 1, which still has one.
  EXPECT_EQ(TVakriVersionhallintaForm::Sarakkeet(static_cast<TVakriFileProps*>(f.LstVersions->GetTunniste(0)->Olio))
                .mid(0, 2),
            (QStringList{QString(), QString()}));
  Vastaus("VERSIONLIST", "#ERROR");
  f.PaivitaVersiot();
  EXPECT_EQ(f.LstVersions->Count(), 0);
  // After an error text comes a reply marked Drop, which must leave the window just as empty.
  FServer.SetHandler("YPIT", [](const TFakeVakriRequest&, TFakeVakriServer&) {
    TFakeVakriReply r;
    r.Drop = true;
    return r;
  });
  f.PaivitaVersiot();
  EXPECT_EQ(f.LstVersions->Count(), 0);
  // The version objects behind the rows must be gone too, not only the rows.
  EXPECT_EQ(f.Versions()->Count(), 0);
}

TEST_F(VakriVersionsFormTest, SuggestsTheNextNumber) {
  // The number is one more than the highest found, and the letter comes from the last entry: k1,
  // k5, x3 gives x6. A bare 1 gets the letter v. Empty numbers are passed over, and v9 goes on to
  // v10. With no digits anywhere, or no versions, there is no suggestion.
  const struct {
    QStringList Numerot;
    QString Odotettu;
  } tapaukset[] = {
      {{QStringLiteral("1")}, QStringLiteral("v2")},
      {{QStringLiteral("k1"), QStringLiteral("k5"), QStringLiteral("x3")}, QStringLiteral("x6")},
      {{QStringLiteral("a"), QStringLiteral("b")}, QString()},
      {{QStringLiteral("v1"), QString(), QStringLiteral("v9")}, QStringLiteral("v10")},
      {{}, QString()},
  };
  TVakriVersionhallintaForm& f = Avaa();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Numerot.join(QLatin1Char(',')).toStdString());
    {
      // The lock covers only the refill. The braces release it before PaivitaVersiot sends a
      // request that the server answers from this same state.
      std::lock_guard<std::mutex> l(FTila->Lukko);
      FTila->Versiot.clear();
      for (const QString& n : t.Numerot)
        FTila->Versiot.push_back(Versio(1, QStringLiteral("demo.vkr"), QStringLiteral("V-") + n, n, 1));
    }
    f.PaivitaVersiot();
    EXPECT_EQ(f.SeuraavaVersionumero(), t.Odotettu);
  }
}

TEST_F(VakriVersionsFormTest, ButtonsFollowTheSelection) {
  {
    // Added before the window opens, so its first listing already has v3.
    std::lock_guard<std::mutex> l(FTila->Lukko);
    FTila->Versiot.push_back(Versio(3, QStringLiteral("demo.v3.vkr"), QStringLiteral("V-v3"), QStringLiteral("v3"), 2));
  }
  TVakriVersionhallintaForm& f = Avaa();
  // Without a selection only a new version can be made.
  EXPECT_TRUE(f.BtnNewVersion->Enabled());
  EXPECT_FALSE(f.BtnDeleteVersion->Enabled());
  EXPECT_FALSE(f.BtnLoginToVersion->Enabled());
  EXPECT_FALSE(f.BtnActivateVersion->Enabled());
  // Delete and publish need a draft, and moving needs a version that is not open. So v3, active
  // but not open, allows the move alone.
  const struct {
    const char* Numero;
    bool Poista, Siirry, Julkaise;
  } tapaukset[] = {
      {"1", false, false, false},  // the open, active version
      {"v2", true, true, true},    // a draft
      {"v3", false, true, false},  // another active version
  };
  // One window serves all the cases, so buttons must also go off again: v2 turns Delete on and v3
  // has to turn it off.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Numero);
    Valitse(QString::fromLatin1(t.Numero));
    EXPECT_TRUE(f.BtnNewVersion->Enabled());
    EXPECT_EQ(f.BtnDeleteVersion->Enabled(), t.Poista);
    EXPECT_EQ(f.BtnLoginToVersion->Enabled(), t.Siirry);
    EXPECT_EQ(f.BtnActivateVersion->Enabled(), t.Julkaise);
  }
}

// The number is asked three times: v2 is taken and gives a warning, "///" leaves nothing usable
// and is simply asked again, and v3 is accepted.
TEST_F(VakriVersionsFormTest, NewVersionAsksAgainForATakenNumber) {
  TVakriVersionhallintaForm& f = Avaa();
  TInteractionScript script;
  QString ehdotus, toinen;
  VastaaRivi(script, QStringLiteral("Anna versionumero"), QStringLiteral("v2"), true, &ehdotus);
  VastaaOptio(script, QStringLiteral("Luo uusi versio"),
              QStringLiteral("Samalla versionumerolla v2 löytyy jo versio. Anna toinen versionumero."), IDI_WARNING,
              OkNappi);
  // A number the file names cannot carry counts as none.
  VastaaRivi(script, QStringLiteral("Anna versionumero"), QStringLiteral("///"), true, &toinen);
  VastaaRivi(script, QStringLiteral("Anna versionumero"), QStringLiteral("v3"));
  VastaaRivi(script, QStringLiteral("Anna version selite"), QStringLiteral("Kevät"));
  VastaaOptio(script, QStringLiteral("Luo uusi versio"), QStringLiteral("Versio v3 luotiin onnistuneesti!"),
              IDI_INFORMATION, OkNappi);
  // The dialogs run inside this click, so every answer has to be queued before it.
  f.BtnNewVersion->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // The first box offers v3, one above v2. The box after the warning opens empty and does not
  // repeat the suggestion.
  EXPECT_EQ(ehdotus, QStringLiteral("v3"));
  EXPECT_EQ(toinen, QString());
  ASSERT_EQ(Numerot(), (QStringList{QStringLiteral("1"), QStringLiteral("v2"), QStringLiteral("v3")}));
  EXPECT_EQ(FTila->Versiot.back().Info, QStringLiteral("Kevät"));

  // Cancelling the explanation sends nothing.
  FTila->YllapitoSanat.clear();
  VastaaRivi(script, QStringLiteral("Anna versionumero"), QStringLiteral("v4"));
  VastaaRivi(script, QStringLiteral("Anna version selite"), QString(), false);
  f.BtnNewVersion->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // No command at all was recorded, so cancelling skips the list reload as well as the creation.
  EXPECT_TRUE(FTila->Sanat().empty());
}

// Empty and "#ERROR" replies are failures with the error message, and the
// list is reloaded after each.
TEST_F(VakriVersionsFormTest, FailedRepliesAreToldAsFailures) {
  const struct {
    QByteArray Sana;
    QByteArray Vastaus;
  } tapaukset[] = {{"CREATEVERSION", ""}, {"CREATEVERSION", "#ERROR"}, {"REMOVEVERSION", ""},
                   {"REMOVEVERSION", "#ERROR no"}, {"ACTIVATEVERSION", ""}, {"ACTIVATEVERSION", "#ERROR"}};
  // The window stays open over all the cases, so each one also shows that it still works after the
  // failure before it.
  TVakriVersionhallintaForm& f = Avaa();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE((t.Sana + " " + t.Vastaus).toStdString());
    // The canned reply stands in for the fake's own handling, so v7 is never created and can be
    // used again in the next case.
    Vastaus(t.Sana, t.Vastaus);
    TInteractionScript script;
    if (t.Sana == "CREATEVERSION") {
      VastaaRivi(script, QStringLiteral("Anna versionumero"), QStringLiteral("v7"));
      // An empty explanation confirmed with OK does not cancel: the command is still sent.
      VastaaRivi(script, QStringLiteral("Anna version selite"), QString());
      VastaaOptio(script, QStringLiteral("Luo uusi versio"), QStringLiteral("Version v7 luonti ei onnistunut!"),
                  IDI_ERROR, OkNappi);
      f.BtnNewVersion->Click();
    } else if (t.Sana == "REMOVEVERSION") {
      Valitse(QStringLiteral("v2"));
      VastaaOptio(script, QStringLiteral("Poista versio"), QStringLiteral("Haluatko varmasti poistaa version v2?"),
                  IDI_QUESTION, KyllaNappi);
      VastaaOptio(script, QStringLiteral("Poista versio"), QStringLiteral("Version v2 poisto ei onnistunut!"),
                  IDI_ERROR, OkNappi);
      f.BtnDeleteVersion->Click();
    } else {
      Valitse(QStringLiteral("v2"));
      VastaaOptio(script, QStringLiteral("Julkaise versio"),
                  QStringLiteral("Haluatko julkaista version v2 aktiiviseksi?"), IDI_QUESTION, KyllaNappi);
      VastaaOptio(script, QStringLiteral("Julkaise versio"), QStringLiteral("Version v2 julkaisu ei onnistunut!"),
                  IDI_ERROR, OkNappi);
      f.BtnActivateVersion->Click();
    }
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // The reload drops the selection, which is why the delete and publish cases pick v2 anew.
    EXPECT_EQ(f.LstVersions->ItemIndex(), -1);
    EXPECT_EQ(FTila->Sanat().back(), QByteArray("VERSIONLIST"));
    // Without this a canned reply would outlive its case and answer later commands of the same
    // name.
    FTila->Vastaukset.clear();
  }
  // A failed publish must not lead to a move.
  EXPECT_TRUE(FSiirrot.empty());
}

TEST_F(VakriVersionsFormTest, DeletesADraftAfterConfirmation) {
  TVakriVersionhallintaForm& f = Avaa();
  TInteractionScript script;
  Valitse(QStringLiteral("v2"));
  VastaaOptio(script, QStringLiteral("Poista versio"), QStringLiteral("Haluatko varmasti poistaa version v2?"),
              IDI_QUESTION, EiNappi);
  f.BtnDeleteVersion->Click();
  // The one command is the listing from opening the window, so answering No sends nothing. The
  // selection survives too, as Delete is clicked again without a new Valitse.
  EXPECT_EQ(FTila->Sanat(), std::vector<QByteArray>({"VERSIONLIST"}));

  VastaaOptio(script, QStringLiteral("Poista versio"), QStringLiteral("Haluatko varmasti poistaa version v2?"),
              IDI_QUESTION, KyllaNappi);
  VastaaOptio(script, QStringLiteral("Poista versio"), QStringLiteral("Versio v2 poistettiin onnistuneesti!"),
              IDI_INFORMATION, OkNappi);
  f.BtnDeleteVersion->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(Numerot(), QStringList{QStringLiteral("1")});
}

// A move opens the chosen version's own file and hands that school to the hook, with Kysy set
// because the user asked for it.
TEST_F(VakriVersionsFormTest, MovesToAnotherVersionThroughTheSwitch) {
  TVakriVersionhallintaForm& f = Avaa();
  Valitse(QStringLiteral("v2"));
  f.BtnLoginToVersion->Click();
  ASSERT_EQ(FSiirrot.size(), 1u);
  EXPECT_EQ(FSiirrot[0].Ikkuna, &f);
  EXPECT_TRUE(FSiirrot[0].Kysy);
  ASSERT_NE(FSiirrot[0].Koulu, nullptr);
  EXPECT_EQ(FSiirrot[0].Koulu->SrvFileName(), QStringLiteral("demo.v2.vkr"));
  EXPECT_EQ(FSiirrot[0].Koulu->Version().Number, QStringLiteral("v2"));
  // The window follows the switch: v2 is open now, 1 is not.
  EXPECT_EQ(f.Koulu(), FSiirrot[0].Koulu);
  EXPECT_FALSE(f.BtnLoginToVersion->Enabled());

  // A version no permitted file carries cannot be opened.
  {
    std::lock_guard<std::mutex> l(FTila->Lukko);
    // The server has schools 1 and 2 only, so school 9 with muu.vkr can be listed but not opened.
    FTila->Versiot.push_back(Versio(9, QStringLiteral("muu.vkr"), QStringLiteral("V-x"), QStringLiteral("x1"), 1));
  }
  f.PaivitaVersiot();
  Valitse(QStringLiteral("x1"));
  TInteractionScript script;
  VastaaOptio(script, QStringLiteral("Siirry versioon"), QStringLiteral("Version x1 avaaminen ei onnistunut!"),
              IDI_ERROR, OkNappi);
  f.BtnLoginToVersion->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // Still one: the failed opening never reached the hook.
  EXPECT_EQ(FSiirrot.size(), 1u);
}

// The file demo.v2.vkr is shared with others, so the success message carries one box, ticked from
// the start. Leaving it ticked brings both the move and the print.
TEST_F(VakriVersionsFormTest, PublishingAnotherPublicVersionMovesThereAndPrintsTheOverlaps) {
  TVakriVersionhallintaForm& f = Avaa();
  Valitse(QStringLiteral("v2"));
  TInteractionScript script;
  VastaaOptio(script, QStringLiteral("Julkaise versio"), QStringLiteral("Haluatko julkaista version v2 aktiiviseksi?"),
              IDI_QUESTION, KyllaNappi);
  VastaaOptio(script, QStringLiteral("Julkaise versio"), QStringLiteral("Versio v2 julkaistiin aktiiviseksi!"),
              IDI_INFORMATION, OkNappi, 1, true);
  f.BtnActivateVersion->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_EQ(FSiirrot.size(), 1u);
  EXPECT_FALSE(FSiirrot[0].Kysy);
  ASSERT_EQ(FTulosteet.size(), 1u);
  // The overlaps are printed for the school just moved to, not for the one left behind.
  EXPECT_EQ(FTulosteet[0].first, FSiirrot[0].Koulu);
  EXPECT_EQ(FTulosteet[0].second,
            QStringLiteral("Versio julkaistu | Tulosteeseen on listattu julkaistun version (v2) sijoitusten "
                           "päällekkäisyydet muiden julkisten tiedostojen kanssa."));
  // The list is reloaded with the new states.
  ASSERT_EQ(f.Versions()->Count(), 2);
  EXPECT_EQ(static_cast<TVakriFileProps*>(f.Versions()->Items(1))->Version().Mode, vmActive);
}

TEST_F(VakriVersionsFormTest, PublishingFollowUpDependsOnTheBoxAndTheFile) {
  // The open draft of a file public to nobody: no box, nothing more.
  {
    std::lock_guard<std::mutex> l(FTila->Lukko);
    // Makes the open version a draft in the server's list, so that it can be published at all; its
    // file is not shared, hence no box.
    FTila->Versiot[0].Mode = 1;
  }
  TVakriVersionhallintaForm& f = Avaa();
  TInteractionScript script;
  Valitse(QStringLiteral("1"));
  VastaaOptio(script, QStringLiteral("Julkaise versio"), QStringLiteral("Haluatko julkaista version 1 aktiiviseksi?"),
              IDI_QUESTION, KyllaNappi);
  VastaaOptio(script, QStringLiteral("Julkaise versio"), QStringLiteral("Versio 1 julkaistiin aktiiviseksi!"),
              IDI_INFORMATION, OkNappi, 0);
  f.BtnActivateVersion->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // Another version with the box unticked: no move.
  Valitse(QStringLiteral("v2"));
  VastaaOptio(script, QStringLiteral("Julkaise versio"), QStringLiteral("Haluatko julkaista version v2 aktiiviseksi?"),
              IDI_QUESTION, KyllaNappi);
  VastaaOptio(script, QStringLiteral("Julkaise versio"), QStringLiteral("Versio v2 julkaistiin aktiiviseksi!"),
              IDI_INFORMATION, OkNappi, 1, false);
  f.BtnActivateVersion->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // Checked after both publishes, so neither the missing box nor the unticked one led to a move or
  // a print.
  EXPECT_TRUE(FSiirrot.empty());
  EXPECT_TRUE(FTulosteet.empty());
}

TEST_F(VakriVersionsFormTest, RendersTheWindow) {
  {
    std::lock_guard<std::mutex> l(FTila->Lukko);
    FTila->Versiot.push_back(Versio(3, QStringLiteral("demo.v3.vkr"), QStringLiteral("V-v3"), QStringLiteral("v3"), 1,
                                    QStringLiteral("2026-12-01T14:02:09.000")));
  }
  TVakriVersionhallintaForm& f = Avaa();
  Valitse(QStringLiteral("v2"));
  const QImage kuva = TallennaKuva(f, QStringLiteral("versionhallinta.png"));
  // Only the width is checked; the saved picture is there to be looked at.
  EXPECT_GE(kuva.width(), 600);
}

}  // namespace
