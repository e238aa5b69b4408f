#include "print/TulostusDialogit.h"

#include <QDir>

#include "controls/FormUtil.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"

namespace {

// The shared dialog, made on first use and kept with the application, so
// that the choices of one printout stay for the next; freeing it clears
// the shared one.
TTulostusValintaForm* Lomake() {
  if (TTulostusValintaForm* f = TulostusValintaForm()) return f;
  auto* f = new TTulostusValintaForm(Application);
  SetTulostusValintaForm(f);
  return f;
}

// The file of a file target: asked for a file, a temporary file for a
// viewer; empty when the user cancelled.
QString Tiedosto(TTulostusKohde Kohde, const QString& Nimi) {
  QString paate = QStringLiteral("pdf"), suodin = QStringLiteral("PDF (*.pdf)|*.pdf");
  if (Kohde == HtmlTiedosto || Kohde == HtmlSelain) {
    paate = QStringLiteral("html");
    suodin = QStringLiteral("HTML (*.html)|*.html");
  } else if (Kohde == TxtTiedosto || Kohde == TxtSelain) {
    paate = QStringLiteral("txt");
    suodin = QStringLiteral("Teksti (*.txt)|*.txt");
  }
  if (Kohde == PdfSelain || Kohde == HtmlSelain || Kohde == TxtSelain)
    return QDir::temp().filePath(QStringLiteral("Printout.") + paate);
  TFileRequest r;
  r.Save = true;
  r.Title = Nimi;
  r.Filter = suodin;
  r.DefaultExt = paate;
  r.FileName = Nimi + QStringLiteral(".") + paate;
  r.OverwritePrompt = true;
  if (!Interaction().File(r)) return QString();
  return r.FileName;
}

}  // namespace

void KysyTulostusValinta(TTulostusTauluSelkar& T) {
  TTulostusValintaForm* f = Lomake();
  f->SetTulosteNimi(T.TulosteNimi());
  f->SetStretchFilesVisible(true);
  if (!f->OnShowTulostusForm) {
    // The printout is the one item to print.
    f->Clear();
    f->ClearTabs();
    f->AddNewTab(T.TulosteNimi(), -1);
    f->TulostettavatTab->SetTabIndex(0);
    f->Lista->Items()->Add(T.TulosteNimi());
    f->Lista->SetChecked(0, true);
    f->ListaNumerot.push_back(0);
  }
  f->SetParentForm(T.ParentForm());
  if (T.ParentForm()) CenterForm(f, T.ParentForm());
  f->ShowModal();
  f->SetParentForm(nullptr);
  TTulostusKohde kohde = f->TulostusKohde();
  switch (kohde) {
    case PdfTiedosto:
    case HtmlTiedosto:
    case TxtTiedosto:
    case PdfSelain:
    case HtmlSelain:
    case TxtSelain: {
      const QString tiedosto = Tiedosto(kohde, T.TulosteNimi());
      if (tiedosto.isEmpty()) kohde = Hylkaa;
      T.SetTiedosto(tiedosto);
      break;
    }
    default:
      break;
  }
  T.SetTulostusKohde(kohde);
  if (kohde == Hylkaa) return;
  T.SetKopioLkm(f->KopioLkm());
  T.SetSplitFiles(f->SplitFiles->Checked());
  T.SetStretchFiles(f->StretchFiles->Checked() && f->StretchFiles->Enabled());
  T.SetErotinMerkki(f->ErotinMerkki());
  T.SetLainausMerkki(f->LeikeLainausmerkki->Checked());
  T.Font()->Assign(*f->TulostusFont());
  T.SetThumbs(f->ThumbScale(), f->ThumbXCount(), f->ThumbYCount());
}
