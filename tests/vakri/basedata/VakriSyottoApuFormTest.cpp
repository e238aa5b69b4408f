/*
 * Checks the dialog that turns typed text into a resource's identifier: a digest from a personal
 * identity code, a card-based identifier for a room, or free text after a confirmation. Each test
 * opens the dialog for a student, a room or another resource, chooses the kind, fills the field
 * and calls the button handlers directly. The outcome is read from ModalResult, Tunniste and
 * SelkarKorttiNro. Expected message boxes are queued in the script before the click.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>

#include "Utils/Digests.h"
#include "controls/skctrlsEdit.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"
#include "vakri/basedata/VakriSyottoApuForm.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace syottoapuformtest {

// Holds one resource of each sort that the dialog treats differently. They belong to the school;
// only the dialog is owned here.
class SyottoApuTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    oppilas = dynamic_cast<TResurssi*>(VakriOlio(FKoulu->Oppilaat()->Items(0)));
    // The room is looked up by its short name because the expected identifier H123#A101 contains
    // it.
    for (int i = 0; i < FKoulu->Resurssit()->Count(); ++i)
      if (auto* r = dynamic_cast<TResurssi*>(VakriOlio(FKoulu->Resurssit()->Items(i))); r && r->Lyhenne() == "A101")
        huone = r;
    muu = dynamic_cast<TResurssi*>(VakriOlio(FKoulu->MuutResurssit()->Items(0)));
    // A failed cast or a room that is not found leaves a null pointer, which would otherwise
    // surface later inside the dialog.
    ASSERT_TRUE(oppilas && huone && muu);
  }
  void TearDown() override {
    // The dialog must be gone before the school that its resource belongs to.
    dlg.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // Replaces the previous dialog, so a reference from an earlier call is dead after the next one.
  // The resource is set before FormShow, which prepares the fields; the handler is called
  // directly, and a test that needs a visible window calls Show itself.
  TSyottoApuForm& Avaa(TResurssi* R) {
    dlg = std::make_unique<TSyottoApuForm>(nullptr);
    dlg->SetResurssi(R);
    dlg->FormShow(nullptr);
    return *dlg;
  }
  std::unique_ptr<TSyottoApuForm> dlg;
  TResurssi* oppilas = nullptr;
  TResurssi* huone = nullptr;
  TResurssi* muu = nullptr;
};

TEST_F(SyottoApuTest, TheInputBecomesAnIdentifierOrAnError) {
  const QString hetu = QStringLiteral("131052-308T");
  struct {
    const char* Nimi;
    int Resurssi;  // 0 student, 1 room
    bool Sotu;
    QString Teksti;
    const char* Virhe;  // text of the error box, or nullptr
    QString Tunniste;   // after an accepted input
    int Kortti;
  } tapaukset[] = {
      {"an identity code", 0, true, hetu, nullptr, HetuHashId(hetu), 0},
      {"part of an identity code", 0, true, QStringLiteral("131052"), "Syötetty tieto ei ole suomalainen henkilötunnus.", {}, 0},
      {"a digest already", 0, true, QStringLiteral("0123456789abcdef0123456789abcdef"), nullptr,
       QStringLiteral("0123456789abcdef0123456789abcdef"), 0},
      {"a digest in capitals, kept in small letters", 0, true, QStringLiteral("0123456789ABCDEF0123456789ABCDEF"),
       nullptr, QStringLiteral("0123456789abcdef0123456789abcdef"), 0},
      {"card number 123", 1, true, QStringLiteral("123"), nullptr, QStringLiteral("H123#A101"), 123},
      {"card number 0", 1, true, QStringLiteral("0"), "Syötetty tieto ei ole numeroarvo.", {}, 0},
      {"card number -5", 1, true, QStringLiteral("-5"), "Syötetty tieto ei ole numeroarvo.", {}, 0},
      {"letters as card number", 1, true, QStringLiteral("abc"), "Syötetty tieto ei ole numeroarvo.", {}, 0},
  };
  // Every row uses the derived kind. For the room, 123 gives H123#A101 with card number 123, while
  // 0, -5 and letters are refused, so a card number has to be positive. For the student, 32 hex
  // digits pass as a finished digest and are only lowered in case.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSyottoApuForm& d = Avaa(t.Resurssi == 0 ? oppilas : huone);
    d.Valitse(t.Sotu);
    d.TunnisteEdit()->SetText(t.Teksti);
    // Queued only for the rows that must fail.
    if (t.Virhe) FScript.ExpectMessage(QStringLiteral("Virheellinen tunniste"), IDOK);
    d.btnOKClick(d.btnOK);
    ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    if (t.Virhe) {
      EXPECT_EQ(FScript.LastMessage().Text,
                QString::fromUtf8(t.Virhe) + QStringLiteral("Tarkista tieto ja/tai tunnisteen tyyppi"));
      // A refused input must leave no result that a caller could pick up by mistake.
      EXPECT_EQ(d.ModalResult(), mrNone);
      EXPECT_TRUE(d.Tunniste().isEmpty());
      EXPECT_EQ(d.SelkarKorttiNro(), 0);
      EXPECT_EQ(d.TunnisteEdit()->Text(), t.Teksti) << "the typed text stays for correcting";
    } else {
      EXPECT_EQ(d.ModalResult(), mrOk);
      EXPECT_EQ(d.Tunniste(), t.Tunniste);
      EXPECT_EQ(d.SelkarKorttiNro(), t.Kortti);
    }
  }
}

TEST_F(SyottoApuTest, TheTypedIdentityCodeIsNotKept) {
  const QString hetu = QStringLiteral("131052-308T");
  TSyottoApuForm& d = Avaa(oppilas);
  // The kind is not chosen here, so this also relies on a student's dialog starting on the
  // identity code.
  d.TunnisteEdit()->SetText(hetu);
  d.btnOKClick(d.btnOK);
  ASSERT_EQ(d.ModalResult(), mrOk);
  // The result is the 32-character digest, and the birth date part of the code must not show
  // through in it.
  EXPECT_EQ(d.Tunniste().size(), 32);
  EXPECT_FALSE(d.Tunniste().contains(QStringLiteral("131052")));
  EXPECT_TRUE(d.TunnisteEdit()->Text().isEmpty());
  // Both ways of reading the field are checked, since the code could linger in one after the other
  // is cleared.
  EXPECT_TRUE(d.TunnisteEdit()->GetDataText().isEmpty());
  // Cancel forgets it as well.
  TSyottoApuForm& d2 = Avaa(oppilas);
  d2.TunnisteEdit()->SetText(hetu);
  d2.btnPeruutaClick(d2.btnPeruuta);
  EXPECT_EQ(d2.ModalResult(), mrCancel);
  EXPECT_TRUE(d2.TunnisteEdit()->Text().isEmpty());
}

TEST_F(SyottoApuTest, AnotherIdentifierIsAskedAbout) {
  // Unchanged: accepted at once.
  TSyottoApuForm& d = Avaa(huone);
  d.Valitse(false);
  // The field still holds the room's current identifier, so no question is queued.
  d.btnOKClick(d.btnOK);
  EXPECT_EQ(d.ModalResult(), mrOk);
  EXPECT_EQ(d.Tunniste(), huone->Tunnistus());
  for (int vastaus : {IDYES, IDNO}) {
    SCOPED_TRACE(vastaus);
    TSyottoApuForm& e = Avaa(oppilas);
    e.Valitse(false);
    // The leading space is deliberate input: it must come back in the identifier, which shows that
    // free text is not trimmed.
    e.TunnisteEdit()->SetText(QStringLiteral(" oma tunniste"));
    FScript.ExpectMessage(QStringLiteral("Haluatko varmasti tallentaa?"), vastaus);
    e.btnOKClick(e.btnOK);
    ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_TRUE(FScript.LastMessage().Text.startsWith(
        QStringLiteral("Olet tallentamassa henkilölle vaihtoehtoista tunnistetta.")));
    // No returns to the open dialog with an empty result, so the free text counts only after Yes.
    EXPECT_EQ(e.ModalResult(), vastaus == IDYES ? mrOk : mrNone);
    EXPECT_EQ(e.Tunniste(), vastaus == IDYES ? QStringLiteral(" oma tunniste") : QString());
  }
  // An empty field only keeps the dialog open.
  TSyottoApuForm& f = Avaa(huone);
  f.TunnisteEdit()->SetText(QString());
  f.btnOKClick(f.btnOK);
  EXPECT_EQ(f.ModalResult(), mrNone);
}

TEST_F(SyottoApuTest, LeavingTheFieldChoosesTheKind) {
  struct {
    const char* Nimi;
    int Resurssi;  // 0 student, 1 room, 2 other resource
    QString Teksti;
    bool Sotu;
  } tapaukset[] = {
      {"student, identity code", 0, QStringLiteral("131052-308T"), true},
      {"student, a name", 0, QStringLiteral("Oma"), false},
      {"room, a number", 1, QStringLiteral("12"), true},
      {"room, letters", 1, QStringLiteral("AB"), false},
      {"room, zero", 1, QStringLiteral("0"), false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSyottoApuForm& d = Avaa(t.Resurssi == 0 ? oppilas : t.Resurssi == 1 ? huone : muu);
    d.Show();
    // Each row starts on the derived kind. The rows expecting false thus prove that leaving the
    // field switched the choice, and the others that it was left alone.
    d.Valitse(true);
    // Typed, then left with Tab.
    syote::Kirjoita(d.TunnisteEdit()->RowControl(0), t.Teksti);
    syote::Nappain(&d, Qt::Key_Tab);
    // If the focus had not moved, the check below would say nothing about leaving the field.
    EXPECT_NE(d.ActiveControl(), d.TunnisteEdit()->RowControl(0));
    EXPECT_EQ(d.IdSotu->Checked(), t.Sotu);
  }
  // Modes and texts by the resource.
  EXPECT_EQ(Avaa(huone).ResurssiTyyppi(), 2);
  // Reads through dlg, which the Avaa call above has just replaced.
  EXPECT_EQ(dlg->IdSotu->Caption(), QStringLiteral("Muodosta Selkarin korttinumerosta"));
  EXPECT_EQ(dlg->IdGroup->Caption(), QStringLiteral("Tunniste"));
  EXPECT_EQ(Avaa(oppilas).ResurssiTyyppi(), 1);
  EXPECT_EQ(dlg->IdSotu->Caption(), QStringLiteral("Muodosta henkilötunnuksesta"));
  EXPECT_TRUE(dlg->TunnisteEdit()->HintText.contains(QStringLiteral("<h2>Muodosta henkilötunnuksesta:</h2>")));
  // Another resource whose identifier is no digest starts on "other".
  EXPECT_EQ(Avaa(muu).ResurssiTyyppi(), 0);
  EXPECT_TRUE(dlg->IdMuu->Checked());
}

TEST_F(SyottoApuTest, RenderOfTheDialog) {
  TSyottoApuForm& d = Avaa(huone);
  EXPECT_TRUE(d.IdSotu->Checked());
  EXPECT_EQ(d.Caption(), QStringLiteral("Muuta tunniste"));
  EXPECT_EQ(d.btnOK->Caption(), QStringLiteral("Tallenna"));
  EXPECT_EQ(d.Height(), 195);
  EXPECT_EQ(d.TunnisteEdit()->Top(), 68);
  EXPECT_EQ(d.TunnisteEdit()->Left(), 8);
  // Eight pixels are left free on both sides, hence 16 less than the group box.
  EXPECT_EQ(d.TunnisteEdit()->Width(), d.IdGroup->Width() - 16);
  EXPECT_LT(d.btnOK->Left(), d.btnPeruuta->Left());
  d.Show();
  TBitmap bm;
  d.PaintTo(bm);
  const QImage kuva = bm.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("tunnistedialogi.png")));
  // The entry field's box is white below its caption.
  const TPoint p = d.TunnisteEdit()->ClientToScreen(TPoint{0, 0});
  const TPoint f = d.ClientToScreen(TPoint{0, 0});
  // The difference of the two screen positions gives the field's place within the form's picture.
  // The sampled point lies 20 pixels in from the field's right edge and 6 up from its bottom, and
  // the mask drops the alpha byte so that plain white compares equal.
  EXPECT_EQ(kuva.pixelColor(p.X - f.X + d.TunnisteEdit()->Width() - 20, p.Y - f.Y + d.TunnisteEdit()->Height() - 6).rgb() & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace syottoapuformtest
