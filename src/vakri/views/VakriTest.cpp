/*
 * Builds a small form by hand and, on a button click, sends pairs of add and remove commands for
 * one student and one group. The click resolves the typed texts to objects of FKoulu, notes
 * whether the student is already a member and picks the order of each pair from that. FKoulu has
 * to be set before the click, which otherwise does nothing.
 */
#include "vakri/views/VakriTest.h"

#include "platform/Interaction.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriPiirto.h"

namespace vakritest {

// The form is both owner and parent: as owner it frees the label, as parent it shows it.
TLabel* Teksti(TTestForm* F, const QString& Otsikko, int X, int Y) {
  auto* l = new TLabel(F);
  l->SetCaption(Otsikko);
  l->SetBounds(X, Y, 80, 17);
  l->SetParent(F);
  return l;
}

TEdit* Kentta(TTestForm* F, const QString& Nimi, const QString& Arvo, int X, int Y) {
  auto* e = new TEdit(F);
  e->SetName(Nimi);
  e->SetText(Arvo);
  e->SetBounds(X, Y, 140, 21);
  e->SetParent(F);
  return e;
}

}  // namespace vakritest

TTestForm::TTestForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("TestForm"));
  SetCaption(QStringLiteral("Test"));
  SetTag(7);
  SetClientSize(320, 150);
  Label1 = vakritest::Teksti(this, QStringLiteral("Tests"), 8, 8);
  Label2 = vakritest::Teksti(this, QStringLiteral("Ryhmä"), 8, 36);
  Label3 = vakritest::Teksti(this, QStringLiteral("Oppilas"), 8, 64);
  TestRyhma = vakritest::Kentta(this, QStringLiteral("TestRyhma"), QString(), 90, 34);
  TestOpp = vakritest::Kentta(this, QStringLiteral("TestOpp"), QStringLiteral("010101-123A"), 90, 62);
  TestCount = vakritest::Kentta(this, QStringLiteral("TestCount"), QStringLiteral("100"), 90, 90);
  TestValOnOff = new TButton(this);
  TestValOnOff->SetName(QStringLiteral("TestValOnOff"));
  TestValOnOff->SetCaption(QStringLiteral("Valinta on/off"));
  TestValOnOff->SetBounds(90, 118, 140, 25);
  TestValOnOff->SetParent(this);
  TestValOnOff->OnClick = [this](TObject* Sender) { TestValOnOffClick(Sender); };
}

// The action is set before the inherited call, so that call sees caFree. Pointers to the form must
// not be used after it has closed.
void TTestForm::DoClose(TCloseAction& Action) {
  Action = caFree;
  TForm::DoClose(Action);
}

void TTestForm::TestValOnOffClick(TObject* /*Sender*/) {
  if (!FKoulu) return;
  TRyhma* ryhma = nullptr;
  // The caption must match exactly, including case. If several groups share it, the first one is
  // used.
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && !ryhma; ++i)
    if (auto* r = VakriOlioAs<TRyhma>(FKoulu->Ryhmat(), i); r->Caption() == TestRyhma->Text()) ryhma = r;
  if (!ryhma) return;
  TResurssi* opp = FKoulu->FindResurssi(TestOpp->Text(), vakrityyppi::Oppilas);
  if (!opp) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  TCursorScope kursori;
  // Read once before the loop. It holds for every round because a completed pair returns the
  // student to the starting state.
  const bool ryhmassa = ryhma->OppilasExists(opp);
  bool ok = false;
  const int n = TestCount->Text().toInt(&ok);
  // Text that is not a number gives -1, which makes the loop bound 0, so no command is sent.
  const int kertoja = ok ? n : -1;
  const uint32_t koulu = FKoulu->KouluId();
  // Each reply is read: a refused add after an accepted removal would
  // otherwise lose the student's choice.
  const auto vastaus = [](const QString& Teksti) {
    // Any reply other than this exact text is shown and ends the whole run. An empty reply is
    // shown as a question mark, so the box is not blank.
    if (Teksti == QStringLiteral("ok")) return true;
    VakriMessageBox(Teksti.isEmpty() ? QStringLiteral("?") : Teksti, QStringLiteral("Test"), MB_OK | MB_ICONERROR);
    return false;
  };
  for (int i = 0; i < kertoja + 1; ++i) {
    // A member is removed first and a non-member added first, so the second command undoes the
    // first. If the second one is refused, the student stays in the changed state.
    if (ryhmassa) {
      if (!vastaus(talk->DelRyhmaValinta(koulu, ryhma->Idx(), opp->Idx(), 0, true, 0))) return;
      if (!vastaus(talk->AddRyhmaValinta(koulu, ryhma->Idx(), opp->Idx(), 0, 0))) return;
    } else {
      if (!vastaus(talk->AddRyhmaValinta(koulu, ryhma->Idx(), opp->Idx(), 0, 0))) return;
      if (!vastaus(talk->DelRyhmaValinta(koulu, ryhma->Idx(), opp->Idx(), 0, false, 0))) return;
    }
  }
}
