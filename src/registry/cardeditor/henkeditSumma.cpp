// Summary (info) fields and help texts of the card editor: the values the
// server computes for the card, fetched in the load's batch or in one batch
// after a save, and the help bubble beside a field.
#include <algorithm>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/memoform.h"
#include "controls/skctrls.h"
#include "controls/skctrlsSumma.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "platform/SystemMetrics.h"
#include "record/kanta.h"
#include "registry/cardeditor/henkedit.h"
#include "session/CliTalk.h"
#include "session/RiviParseri.h"
#include "session/SkCliTalk.h"

// ---------------------------------------------------------------------------
// Summary values

QString THenkEdit::RivitaKoodi(const QString& HakuKoodi) {
  // The fields joined with "&" become one text with blanks between them.
  QString tulos = QStringLiteral("\"\"+");
  TRiviParseri p;
  p.SetHakurivi(HakuKoodi);
  // HaePala hands out one piece per call and an empty one at the end. K5&K6 comes out as ""+K5+"
  // "+K6, and pieces other than "&" are copied as they are.
  for (QString pala = p.HaePala(); !pala.isEmpty(); pala = p.HaePala())
    tulos += pala == QLatin1String("&") ? QStringLiteral("+\" \"+") : pala;
  return tulos;
}

// Returns an empty text on every path. The value arrives later, when the queued request is
// answered and LinkkiTekstiSaatu runs, so the request carries the sender as its tag object.
QString THenkEdit::SummaArvo(TObject* Sender, const QString& HakuRivi) {
  // Summary values change only through a batch: a load or UpdateSummat.
  if (FIndex == 0 || !FReqQueue) return {};
  auto* summa = dynamic_cast<TQuorSumma*>(Sender);
  const bool rivita = summa && summa->Rivita;
  QString koodi = HakuRivi;
  if (rivita && koodi.contains(QLatin1Char('&'))) koodi = RivitaKoodi(koodi);
  auto req = std::make_unique<TGetWithParseriRequest>(KantaNimi(), koodi, FIndex);
  req->SetRivitaMonirivinen(rivita);
  req->SetTagObject(Sender);
  req->OnHandleResponse = [this](TObject* r) { LinkkiTekstiSaatu(r); };
  // The queue takes over the request here, so its settings and handler must be in place before
  // this line.
  FReqQueue->Add(std::move(req));
  return {};
}

bool THenkEdit::UpdateSumma(TCaptionControl* FControl, TWinControl*) {
  if (FControl->Kentta() > 999999)
    if (auto* s = dynamic_cast<TQuorSumma*>(FControl)) s->UpdateSumma(FStrParam);
  return true;
}

// SummaArvo accepts requests only while FReqQueue exists, so the queue is made before the controls
// are walked and dropped on both ways out.
void THenkEdit::UpdateSummat(const QString& HakuRiviOsa) {
  FReqQueue = std::make_unique<TSelkarRequestQueue>();
  try {
    FStrParam = HakuRiviOsa;
    THenkEditRunner runner(this);
    runner.OnControl = [this](TCaptionControl* c, TWinControl* s) { return UpdateSumma(c, s); };
    runner.Run();
    // An empty queue costs no server call. Without a session the collected requests are simply
    // dropped with the queue.
    if (FReqQueue->Count() > 0)
      if (TVuDerovuTalk* talk = SelkarTalk()) talk->RequestQueue(FReqQueue.get());
  } catch (...) {
    FReqQueue.reset();
    throw;
  }
  FReqQueue.reset();
}

bool THenkEdit::UpdateOhje(TCaptionControl* FControl, TWinControl*) {
  if (auto* o = dynamic_cast<TQuorOhjeSumma*>(FControl)) o->UpdateSumma(QString());
  return true;
}

void THenkEdit::UpdateOhjeet() {
  THenkEditRunner runner(this);
  runner.OnControl = [this](TCaptionControl* c, TWinControl* s) { return UpdateOhje(c, s); };
  runner.Run();
}

// Steps to the next field of an info field search under way. The null sender tells
// HaeSummaKentastaClick to continue from the remembered field instead of starting over.
bool THenkEdit::SummaKenttaSearch() {
  if (FLastSearchSummaKentta.isEmpty()) return false;
  HaeSummaKentastaClick(nullptr);
  return true;
}

// Setting true has no effect: a search starts from the menu entry, and here it can only be ended.
void THenkEdit::SetSummaKenttaSearch(bool Value) {
  if (!Value) FLastSearchSummaKentta.clear();
}

// ---------------------------------------------------------------------------
// The help bubble

void THenkEdit::NaytaOhje(TObject* Sender) {
  auto* c = dynamic_cast<TCaptionControl*>(Sender);
  if (!c) return;
  if (FEditMode) {
    FPopCtrl = c;
    MuokkaaOhjeteksti();
    return;
  }
  if (!FKenttaOhje) {
    FKenttaOhje = new TSpeechBubbleControl(this);
    FKenttaOhje->SetIcon(IDI_INFORMATION);
    FKenttaOhje->OnClick = [this](TObject*) { PiilotaOhje(); };
  }
  // A second call for the same field closes the bubble. This relies on PiilotaOhje clearing the
  // parent control.
  if (FKenttaOhje->ParentControl() == c) {
    PiilotaOhje();
    return;
  }
  const int palkki = GetSystemMetrics(SM_CYHSCROLL);
  TScrollBox* sb = ActiveScrollBox();
  const int ah = (sb ? sb->Height() : ClientHeight()) - palkki;
  const int aw = (sb ? sb->Width() : ClientWidth()) - palkki;
  TSpeechBubbleControl* b = FKenttaOhje;
  b->SetParentControl(c);
  b->SetText(c->OhjeTeksti());
  // Width and height follow from the text and the width limit, so this must run for a direction
  // before the bubble's size is read for it.
  auto sovita = [b](TBubbleDirection Suunta, int Vasen, int Leveys) {
    b->SetLeft(std::max(0, Vasen));
    b->Constraints().SetMaxWidth(std::max(1, Leveys));
    b->SetBubbleDirection(Suunta);
    b->SetAutoWidth(true);
    b->SetAutoHeight(true);
  };
  const int vasen = std::max(0, c->Left());
  const int oikea = c->Left() + c->Width();
  const int ala = c->Top() + c->Height();
  // Places are tried in order: above, below, left, right, then centred. With the field at top 30
  // and height 20 and a bubble 50 high, 30 - 50 is negative, so it goes below at 50 if 100 fits in
  // ah.
  sovita(bdBottom, vasen, aw - vasen);
  if (c->Top() - b->Height() > 0) {
    b->SetTop(c->Top() - b->Height());
  } else {
    sovita(bdTop, vasen, aw - vasen);
    if (ala + b->Height() <= ah) {
      b->SetTop(ala);
    } else {
      // On the left the bubble may be at most as wide as the space before the field.
      sovita(bdRight, vasen, vasen);
      if (c->Left() - b->Width() > 0) {
        b->SetLeft(c->Left() - b->Width());
        b->SetTop(c->Top());
      } else {
        sovita(bdLeft, oikea, aw - std::max(0, oikea));
        if (b->Left() + b->Width() < aw) {
          b->SetTop(c->Top());
        } else {
          sovita(bdNone, 0, aw);
          b->SetLeft((aw - b->Width()) / 2);
          b->SetTop((ah - b->Height()) / 2);
        }
      }
    }
  }
  b->SetVisible(true);
  b->BringToFront();
}

void THenkEdit::PiilotaOhje() {
  if (!FKenttaOhje) return;
  FKenttaOhje->SetVisible(false);
  FKenttaOhje->SetParentControl(nullptr);
}

void THenkEdit::MuokkaaOhjeteksti() {
  if (!FPopCtrl) return;
  // Kept in a local, so the text goes to the field the dialog was opened for even if FPopCtrl
  // changes meanwhile.
  TCaptionControl* c = FPopCtrl;
  auto* omistaja = dynamic_cast<TCustomForm*>(Owner());
  auto f = std::make_unique<TMemoFrm>(omistaja);
  CenterForm(f.get(), omistaja);
  f->SetCaption(c->Caption());
  f->SetTeksti(c->OhjeTeksti());
  const int tulos = f->ShowModal();
  // Nothing is written while the program is closing, and the dialog is
  // left to its owner then.
  if (Application->Terminated()) {
    (void)f.release();
    return;
  }
  if (tulos == mrOk) c->SetOhjeTeksti(f->Teksti());
}
