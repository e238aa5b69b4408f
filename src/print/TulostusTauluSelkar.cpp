/*
 * Carries one printout from the user's choice of target to the finished output. ShowForm gets the
 * target, from an installed answer or the dialog, and leaves the matching handler in OnPrint. PDF,
 * HTML and text runs go through the base class, which calls back into PdfValmis, HtmlValmis or
 * TekstiValmis to save, send or show the result, while preview, archive and printer runs are
 * handled here. A run with VainSivutus on only adds a part, and the output normally completes with
 * the run where it is off. The page driver is shared state: the preview lends its own during
 * layout, and it must be taken back before the base class could delete it.
 */
#include "print/TulostusTauluSelkar.h"

#include <QDir>
#include <QFile>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "platform/CheckLst.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusPalvelut.h"
#include "print/SrvGrid.h"
#include "print/TulostusSMTP.h"
#include "print/VirtPrinter.h"

namespace {

// One function-local string holds the folder for both the getter and the setter below, which
// writes through the returned reference. It is filled from the system's temporary path on first
// use.
QString& TulostusTauluSelkarTemp() {
  static QString t = QDir::toNativeSeparators(QDir::tempPath()) + QDir::separator();
  return t;
}

// Passing 0 as Ikoni gives a plain OK box without an icon.
void TulostusTauluSelkarTallennusVirhe(const QString& Teksti, unsigned Ikoni = MB_ICONERROR) {
  Application->MessageBox(Teksti, LocText(3967, QStringLiteral("Tallennus epäonnistui")), MB_OK | Ikoni);
}

// A printout for a viewer: when the machine has none that opens the file,
// the user learns where the file lies instead of seeing nothing happen.
void TulostusTauluSelkarKatseluun(const QString& Tiedosto) {
  if (ShellOpen(Tiedosto)) return;
  Application->MessageBox(QStringLiteral("Tulostetta ei voitu avata: koneelta ei löytynyt ohjelmaa, joka näyttäisi "
                                         "sen.\r\nTuloste on tallennettu tiedostoon\r\n%1")
                              .arg(QDir::toNativeSeparators(Tiedosto)),
                          LocText(4904, QStringLiteral("Esikatselu")), MB_OK | MB_ICONINFORMATION);
}

// The whole file or false: a write that fails only when the buffer goes
// out at the close (a full disk) fails it too, and the viewer is not
// given a cut file.
bool KirjoitaTiedosto(const QString& Nimi, const QByteArray& Tavut) {
  QFile f(Nimi);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // The flush is tried only when every byte was accepted. This result is taken before the close,
  // and error() is read after it, so a failure at either stage gives false.
  const bool kirjoitettu = f.write(Tavut) == Tavut.size() && f.flush();
  f.close();
  return kirjoitettu && f.error() == QFileDevice::NoError;
}

QString TulostusTauluSelkarEiLuotu() {
  // The line break is written as the literal text #13#10 and replaced after the lookup, so a
  // translated text gets real line breaks too.
  return LocText(11114,
                 QStringLiteral("Tiedostoa ei voitu luoda.#13#10Tarkista, ettei tiedosto ole avoinna muissa ohjelmissa."))
      .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"));
}

// Fires an event when it goes out of scope, also when a step throws.
class TTulostusJalkeen {
 public:
  // Keeps a reference to the event, not a copy: the event must outlive this object, and a handler
  // assigned during the run is the one that fires.
  TTulostusJalkeen(const TNotifyEvent& Event, TObject* Sender) : FEvent(Event), FSender(Sender) {}
  TTulostusJalkeen(const TTulostusJalkeen&) = delete;
  TTulostusJalkeen& operator=(const TTulostusJalkeen&) = delete;
  // A destructor is noexcept by default, so an exception leaving the handler would end the
  // program.
  ~TTulostusJalkeen() {
    if (FEvent) FEvent(FSender);
  }

 private:
  const TNotifyEvent& FEvent;
  TObject* FSender;
};

}  // namespace

TTulostusArkistoTallentajaRajapinta::~TTulostusArkistoTallentajaRajapinta() = default;

QString TulostusTempHakemisto() { return TulostusTauluSelkarTemp(); }
// Stored as given. LueValinta appends the file name directly, so the folder must end with a
// separator; an empty one makes mail targets ask for a file name.
void SetTulostusTempHakemisto(const QString& Hakemisto) { TulostusTauluSelkarTemp() = Hakemisto; }

TTulostusTauluSelkar::TTulostusTauluSelkar(TCustomForm* ParentForm)
    : FParentForm(ParentForm), FSMTPLahettaja(std::make_unique<TSMTPLahettaja>()) {
  SetSelkarMode(true);
  OnShowForm = [this](TObject* s) { NaytaTulostusForm(s); };
}

TTulostusTauluSelkar::~TTulostusTauluSelkar() {
  // The archive writer was made for the preview form, so it goes before the form does.
  // SuljeEsikatselu must also run before the base destructor, which deletes whatever driver is
  // still set.
  FTulArkSave.reset();
  SuljeEsikatselu();
  if (FVapautaTulostusForm && FTulostusForm && !Application->Terminated()) {
    delete FTulostusForm;
    FTulostusForm = nullptr;
  }
}

void TTulostusTauluSelkar::SetTulostusForm(TTulostusValintaForm* Value) {
  // Setting the same dialog again must not reach the delete below, which would leave the stored
  // pointer dangling.
  if (Value == FTulostusForm) return;
  if (FVapautaTulostusForm) delete FTulostusForm;
  FTulostusForm = Value;
  FVapautaTulostusForm = false;
}

// Uses the dialog already set, then the shared one, and creates its own only when both are
// missing. Only that last one is marked for deletion by this object.
void TTulostusTauluSelkar::NaytaTulostusForm(TObject*) {
  if (!FTulostusForm) FTulostusForm = ::TulostusValintaForm();
  if (!FTulostusForm) {
    FTulostusForm = new TTulostusValintaForm(nullptr);
    FVapautaTulostusForm = true;
  }
  TTulostusValintaForm* f = FTulostusForm;
  f->SetVarjostusChkVisible(Tilasto());
  f->SetStretchFilesVisible(Tilasto());
  if (FParentForm) CenterForm(f, FParentForm);
  // With no handler to fill the list, the dialog gets a single checked line with number 0, so that
  // there is something to print.
  if (!f->OnShowTulostusForm) {
    f->Clear();
    f->Lista->Items()->Add(LocText(88, QStringLiteral("Tuloste")));
    f->ListaNumerot.push_back(0);
    f->Lista->SetChecked(0, true);
  }
  f->SetParentForm(FParentForm);
  f->ShowModal();
  // The dialog may be shared and outlive the parent form, so the link is dropped once it has
  // closed.
  f->SetParentForm(nullptr);
}

// In update mode the earlier target and handler stay in force and nothing is asked.
void TTulostusTauluSelkar::ShowForm() {
  if (UpdateMode()) return;
  SetTulostusKohde(Hylkaa);
  // This path skips LueValinta, so the answer itself has to set the file name, splitting and other
  // settings besides the target.
  if (TulostusPalvelut().VastaaTulostusValintaan(*this)) {
    // An installed answer replaces the dialog (tests, callers of their own).
    ValitseKasittelija();
    return;
  }
  TTulostusTauluCanvas::ShowForm();
  LueValinta();
}

// The dialog's choice into the printout's settings.
void TTulostusTauluSelkar::LueValinta() {
  // The target must be set before CreateTulostaja, which reads it to decide whether a PDF driver
  // is needed and clears the pages of an existing driver. RawData and Hylkaa leave before that,
  // with OnPrint empty.
  if (!FTulostusForm) return;
  TTulostusValintaForm* f = FTulostusForm;
  const TTulostusKohde kohde = f->TulostusKohde();
  SetTulostusKohde(kohde);
  OnPrint = nullptr;
  if (kohde == RawData || kohde == Hylkaa) return;
  const bool viesti = kohde == SMTPPdf || kohde == SuomiFiPdf;
  CreateTulostaja();
  SetTiedosto(QString());
  // Mail targets are always split, since each part is sent on its own. The clipboard is never
  // split: it holds one text, so of three parts written separately only the third would remain.
  SetSplitFiles((f->SplitFiles->Checked() && kohde != Leikekirja) || viesti);
  // The checkbox can stay checked while hidden or disabled, so its state counts only when the user
  // could see and use it.
  SetStretchFiles(f->StretchFiles->Checked() && f->StretchFiles->Enabled() && f->StretchFiles->Visible() &&
                  (kohde == PdfTiedosto || kohde == PdfSelain));
  SetErotinMerkki(f->ErotinMerkki());
  SetLainausMerkki(f->LeikeLainausmerkki->Checked());
  Font()->SetName(f->TulostusFont()->Name());
  Font()->SetSize(f->TulostusFont()->Size());
  SetKopioLkm(f->KopioLkm());
  SetThumbs(f->ThumbScale(), f->ThumbXCount(), f->ThumbYCount());
  ValitseKasittelija();

  QString paate, suodin;
  switch (kohde) {
    case TxtTiedosto:
    case Leikekirja:
    case TxtSelain:
      paate = QStringLiteral("txt");
      suodin = LocText(3964, QStringLiteral("Tekstitiedostot (*.txt)|*.TXT"));
      break;
    case HtmlTiedosto:
    case HtmlKansio:
    case HtmlSelain:
      paate = QStringLiteral("html");
      suodin = LocText(3965, QStringLiteral("Html-tiedostot (*.html)|*.HTML"));
      break;
    case PdfTiedosto:
    case PdfSelain:
    case SMTPPdf:
    case SuomiFiPdf:
      paate = QStringLiteral("pdf");
      suodin = LocText(3966, QStringLiteral("Pdf-tiedostot (*.pdf)|*.PDF"));
      break;
    default:
      break;
  }
  if (viesti && !ValmisteleLahetys(kohde)) return;
  // Viewer targets use a fixed name in the temporary folder. When split, the parts become
  // Printout.pdf, Printout1.pdf and so on through IncTiedostoNimi.
  if (kohde == PdfSelain || kohde == HtmlSelain || kohde == TxtSelain)
    SetTiedosto(TulostusTempHakemisto() + QStringLiteral("Printout.") + paate);
  if (kohde == PdfTiedosto || kohde == HtmlTiedosto || kohde == TxtTiedosto ||
      (viesti && TulostusTempHakemisto().isEmpty())) {
    TFileRequest r;
    r.Save = true;
    r.Title = TulosteNimi();
    r.Filter = suodin;
    r.DefaultExt = paate;
    r.OverwritePrompt = true;
    // Cancelling the file dialog discards the whole printout: the handler chosen above is removed
    // again.
    if (!Interaction().File(r) || r.FileName.isEmpty()) {
      SetTulostusKohde(Hylkaa);
      OnPrint = nullptr;
      return;
    }
    SetTiedosto(r.FileName);
  }
  // Forces the extension of the target. Only a dot after the last separator counts: C:\v1.2\lista
  // has its last dot inside the folder name, so nothing is cut and it becomes C:\v1.2\lista.txt,
  // while raportti.PDF becomes raportti.pdf.
  if (!Tiedosto().isEmpty()) {
    QString t = Tiedosto();
    const qsizetype viiva = std::max(t.lastIndexOf(QLatin1Char('/')), t.lastIndexOf(QLatin1Char('\\')));
    const qsizetype piste = t.lastIndexOf(QLatin1Char('.'));
    if (piste > viiva) t.truncate(piste);
    SetTiedosto(t + QStringLiteral(".") + paate);
  }
}

// Maps the target to its handler. OnPrint is emptied first, so a target without a case below
// prints nothing. The archive shares the preview's handler because its writer works on the preview
// form.
void TTulostusTauluSelkar::ValitseKasittelija() {
  OnPrint = nullptr;
  switch (TulostusKohde()) {
    case TxtTiedosto:
    case TxtSelain:
    case Leikekirja:
      OnPrint = [this](TObject* s) { TulostaText(s); };
      break;
    case HtmlTiedosto:
    case HtmlKansio:
    case HtmlSelain:
      OnPrint = [this](TObject* s) { TulostaHtml(s); };
      break;
    case PdfTiedosto:
    case PdfSelain:
    case SMTPPdf:
    case SuomiFiPdf:
      OnPrint = [this](TObject* s) { TulostaPdf(s); };
      break;
    case Esikatselu:
    case TulArkisto:
      OnPrint = [this](TObject* s) { TulostaEsikatseluun(s); };
      break;
    case Kirjoitin:
      OnPrint = [this](TObject* s) { TulostaPrintterille(s); };
      break;
    default:
      break;
  }
}

void TTulostusTauluSelkar::CloseForm() {
  if (FEsikatseluForm) FEsikatseluForm->Close();
}

// Creates the header, main and footer grids that are missing, or all three anew when OnlyInit is
// set, before the base class parses into them. The header comes first because the other two copy
// its column count, first column width and margin.
void TTulostusTauluSelkar::ParseSrvGrid(TServerGrid* SrvGrid, int HeaderRivi, bool OnlyInit) {
  // Measures are hundredths of a millimetre; without a printer the page is A4, 210 by 297 mm.
  const int leveys = GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000;
  const int korkeus = GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700;
  if (OnlyInit || !HeaderGrid()) {
    TTulostusGrid* g = CreateGrid({tgAll});
    SetHeaderGrid(g);
    g->SetLeft(0);
    g->SetTop(0);
    g->SetWidth(leveys);
    g->SetAutoHeight(true);
    g->SetVertMargin(50);
    g->SetRowCount(4);
    // Two columns are added to those of the server grid: 5 give 7, and a null grid gives 2.
    g->SetColCount((SrvGrid ? SrvGrid->ColCount() : 0) + 2);
    g->SetColWidth(0, 250);
    g->SetHorizMargin(100);
    g->SetLastColToGridWidth(true);
  }
  if (OnlyInit || !MainGrid()) {
    TTulostusGrid* g = CreateGrid({tgAll});
    SetMainGrid(g);
    g->SetLeft(0);
    g->SetTop(0);
    g->SetSpecialRules({RelativeFromHeader, RelativeFromFooter, LiftFooter});
    g->SetMarginFromHeader(0);
    g->SetMarginFromFooter(500);
    g->SetWidth(leveys);
    g->SetHeight(korkeus);
    g->SetColCount(HeaderGrid()->ColCount());
    g->SetColWidth(0, HeaderGrid()->GetColWidth(0));
    g->SetHorizMargin(HeaderGrid()->HorizMargin());
  }
  if (OnlyInit || !FooterGrid()) {
    TTulostusGrid* g = CreateGrid({tgLastPage});
    SetFooterGrid(g);
    g->SetLeft(0);
    g->SetTop(0);
    g->SetWidth(leveys);
    g->SetAutoHeight(true);
    g->SetRowCount(4);
    g->SetColCount(HeaderGrid()->ColCount());
    g->SetColWidth(0, HeaderGrid()->GetColWidth(0));
    g->SetHorizMargin(HeaderGrid()->HorizMargin());
  }
  TTulostusTauluCanvas::ParseSrvGrid(SrvGrid, HeaderRivi, OnlyInit);
}

// The thumbnail settings are applied after each layout, so they are in place when the callers ask
// the driver for ThumbSivuLkm. During a preview run Tulostaja() is the preview's driver, and the
// settings go there.
void TTulostusTauluSelkar::LaskeSivut() {
  TTulostusTauluCanvas::LaskeSivut();
  if (FEsikatseluForm) {
    FEsikatseluForm->SetTulosteNimi(TulosteNimi());
    FEsikatseluForm->SetTulosteRyhma(TulosteRyhma());
  }
  if (Tulostaja()) AsetaThumbit(Tulostaja());
}

// The dialog's present values win over those stored by SetThumbs, which serve when there is no
// dialog. Counts below 1 are raised to 1.
void TTulostusTauluSelkar::AsetaThumbit(TTulostaja* Tulostaja) const {
  bool scale = FThumbScale;
  int x = FThumbXCount, y = FThumbYCount;
  if (FTulostusForm) {
    scale = FTulostusForm->ThumbScale();
    x = FTulostusForm->ThumbXCount();
    y = FTulostusForm->ThumbYCount();
  }
  Tulostaja->SetThumbScale(scale);
  Tulostaja->SetThumbXCount(std::max(1, x));
  Tulostaja->SetThumbYCount(std::max(1, y));
}

bool TTulostusTauluSelkar::VahvistaTulostus(TTulostaja*, int Sivut) {
  // The driver asks with its sheets already times its copies.
  const int n = Sivut;
  const QString teksti = LocText(3972, QStringLiteral("Haluatko tulostaa kirjoittimelle %d sivua?"));
  const QString otsikko = LocText(3973, QStringLiteral("Tulostetaanko %d sivua?"));
  // Both texts get the number in place of %d, so 24 sheets are asked about as "24 sivua". Any
  // answer but Yes means no.
  return Application->MessageBox(QString(teksti).replace(QStringLiteral("%d"), QString::number(n)),
                                 QString(otsikko).replace(QStringLiteral("%d"), QString::number(n)),
                                 MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TTulostusTauluSelkar::SuljeEsikatselu() {
  TEsikatseluForm* f = FEsikatseluForm;
  if (!f) return;
  // Cleared before the close, because OnClose may lead back here; a nested call then finds no form
  // and returns.
  FEsikatseluForm = nullptr;
  // The driver belongs to the form, so the printout must let go of it or the base class would
  // delete it as its own.
  if (Tulostaja() == f->Tulostaja()) SetTulostaja(nullptr);
  if (f->Visible()) f->Close();
  // The form lives on until its deferred release, and may be closed once
  // more meanwhile (the main screen closing its windows): not through us.
  f->OnClose = nullptr;
  f->Release();
}

// An old writer is always dropped first. None is made without a preview or when the dialog asks
// for more than one thumbnail row.
void TTulostusTauluSelkar::LuoArkistoTallentaja() {
  FTulArkSave.reset();
  if (!FEsikatseluForm) return;
  if (FTulostusForm && FTulostusForm->ThumbYCount() > 1) return;
  FTulArkSave = TulostusPalvelut().LuoArkistoTallentaja(*this, *FEsikatseluForm);
}

void TTulostusTauluSelkar::UnohdaSivut() {
  if (FEsikatseluForm) FEsikatseluForm->Tulostaja()->Clear();
}

void TTulostusTauluSelkar::TulostaEsikatseluun(TObject*) {
  if (OnBeforeTulostaEsikatseluun) OnBeforeTulostaEsikatseluun(this);
  // From here on the after event fires on every way out, including the early returns and
  // exceptions below.
  TTulostusJalkeen jalkeen(OnAfterTulostaEsikatseluun, this);
  if (!FEsikatseluForm) {
    FEsikatseluForm = new TEsikatseluForm(nullptr);
    FEsikatseluForm->SetTag(Tag());
    // This handler looks up the printout's OnClose when it fires, while the events below are
    // handed over once, when the form is made, and should be set before the first preview.
    FEsikatseluForm->OnClose = [this](TObject* s) {
      if (OnClose) OnClose(s);
    };
    FEsikatseluForm->OnBeforeTulostaPrintterille = OnBeforeTulostaPrintterille;
    FEsikatseluForm->OnAfterTulostaPrintterille = OnAfterTulostaPrintterille;
    FEsikatseluForm->OnAutoUpdate = OnAutoUpdate;
    FEsikatseluForm->OnUpdate = OnUpdate;
    FEsikatseluForm->Tulostaja()->OnPrintConfirm = [](TTulostaja* t, int n) { return VahvistaTulostus(t, n); };
  }
  TEsikatseluForm* f = FEsikatseluForm;
  if (!UpdateMode()) {
    if (FShowPrinterMenu) f->ShowPrinterMenu();
    TCustomForm* p = FParentForm;
    // A modal or stay-on-top parent would otherwise cover the preview or block it.
    if (p && (p->PopupMode() == pmExplicit || p->Modal() || p->FormStyle() == fsStayOnTop)) {
      f->SetPopupParent(p);
      f->SetPopupMode(pmExplicit);
    }
  }
  // The preview's driver lays the pages out, measuring on the device it
  // draws on (a text measured elsewhere may not fit its cell there); the
  // printout's own driver and device (a PDF one, say) stay as they were.
  TTulostaja* oma = Tulostaja();
  TVirtualPrinter* omaLaite = VPrinter();
  SetTulostaja(f->Tulostaja());
  SetVPrinter(f->Tulostaja()->GetVPrinter());
  // The swap has to be undone on failure too: left in place, the base class would later delete a
  // driver that the form owns.
  try {
    LaskeSivut();
  } catch (...) {
    SetTulostaja(oma);
    SetVPrinter(omaLaite);
    throw;
  }
  SetTulostaja(oma);
  SetVPrinter(omaLaite);
  f->Tulostaja()->SetCopies(KopioLkm());
  // More parts follow, so the pages wait on the preview's driver until the run that shows them.
  if (VainSivutus()) return;
  if (UpdateMode()) {
    f->UpdateTuloste();
    return;
  }
  // The count covers the pages of all parts gathered on the preview's driver, not just the last
  // one.
  if (!FTulostaTyhjaSivu && f->Tulostaja()->Pages()->Count() == 0) {
    QString teksti = FTyhjaSivuInfo.isEmpty()
                         ? LocText(9948, QStringLiteral("Yhtään sivua ei tulostettu, koska kaikki sivut olivat tyhjiä."))
                         : FTyhjaSivuInfo;
    if (f->Visible()) teksti += QStringLiteral(" ") + LocText(11171, QStringLiteral("Tuloste suljetaan."));
    Application->MessageBox(teksti, LocText(7058, QStringLiteral("Huomautus")), MB_OK | MB_ICONINFORMATION);
    if (!Application->Terminated()) {
      if (UpdateEnabled() && f->Visible()) f->Close();
      SuljeEsikatselu();
    }
    return;
  }
  f->SetCurrentPage(1);
  if (TunnistusIdx() > 0)
    LuoArkistoTallentaja();
  else
    FTulArkSave.reset();
  // Saves without showing the form. When no writer was made, the run falls through to the ordinary
  // preview.
  if (TulostusKohde() == TulArkisto && FTulArkSave) {
    FTulArkSave->Tallenna(FTulArkSaveName);
    SuljeEsikatselu();
    return;
  }
  f->SetUpdateEnabled(UpdateEnabled());
  // An updatable preview is shown modeless and kept for later update runs. Otherwise it is modal,
  // and released as soon as the user closes it.
  if (UpdateEnabled()) {
    f->Show();
  } else {
    f->SetPopupMode(pmAuto);
    f->ShowModal();
    SuljeEsikatselu();
  }
}

void TTulostusTauluSelkar::TulostaPrintterille(TObject* Sender) {
  if (UpdateMode()) return;
  if (OnBeforeTulostaPrintterille) OnBeforeTulostaPrintterille(this);
  TTulostusJalkeen jalkeen(OnAfterTulostaPrintterille, this);
  // The driver is created at the first part and kept between parts, so that all pages end up in
  // one print job.
  if (!Tulostaja()) {
    SetTulostaja(new TTulostaja());
    // The device the preview's print jobs go to (tests record there).
    TVirtualPrinter* laite = SetEsikatseluTulostin(nullptr);
    // The setter returns the device it replaces, so setting null and then the old value back reads
    // it without changing it.
    SetEsikatseluTulostin(laite);
    if (laite) Tulostaja()->SetVPrinter(laite);
  }
  // Pages of earlier parts times copies must exceed 15 for the question: 8 pages in 2 copies make
  // 16 and are asked about, 15 are not. Copies below 1 count as 1.
  TTulostaja* t = Tulostaja();
  // Counted before this part's layout: a one-part printout is printed
  // without asking, a printout of many parts is asked at its last part.
  if (t->Pages()->Count() * std::max(1, t->Copies()) > 15)
    t->OnPrintConfirm = [](TTulostaja* d, int n) { return VahvistaTulostus(d, n); };
  LaskeSivut();
  if (VainSivutus()) return;
  try {
    t->PrintToPrinter(1, t->ThumbSivuLkm());
  } catch (...) {
    // The pointer is cleared before the delete so that the base destructor cannot free the driver
    // again. On failure the exception goes on to the caller and OnClose is not fired here.
    SetTulostaja(nullptr);
    delete t;
    throw;
  }
  SetTulostaja(nullptr);
  delete t;
  if (OnClose) OnClose(Sender);
}

void TTulostusTauluSelkar::PdfTulostettu() { PdfValmis(); }

// Runs while the driver still holds the drawn pages, since TulostaPdf frees it only afterwards.
// Mail targets are sent instead of saved here.
void TTulostusTauluSelkar::PdfValmis() {
  if (TulostusKohde() == SMTPPdf || TulostusKohde() == SuomiFiPdf) {
    LahetaViestit(TulostusKohde());
    return;
  }
  if (!Tulostaja() || Tiedosto().isEmpty()) return;
  QString nimi = Tiedosto();
  try {
    Tulostaja()->SaveToFile(nimi, TulostusKohde() == PdfSelain);
    SetTiedosto(nimi);
    AllowShellOpenFile(nimi);
    // Each split PDF is opened as it is saved, whereas text and HTML open only the last part.
    if (TulostusKohde() == PdfSelain) TulostusTauluSelkarKatseluun(nimi);
  } catch (const std::exception&) {
    // The failure is reported and not passed on, so TulostaPdf still goes on to its remaining
    // steps, such as numbering the next file and closing.
    TulostusTauluSelkarTallennusVirhe(LocText(3968, QStringLiteral("Pdf-tulosteen tallennus epäonnistui.")), 0);
  }
  Tulostaja()->Clear();
}

void TTulostusTauluSelkar::TekstiTulostettu() { TekstiValmis(); }

// Must run before TulostaOsa clears the buffer. Lines are joined with CRLF and none follows the
// last one; unsplit parts already have a form feed between them.
void TTulostusTauluSelkar::TekstiValmis() {
  const QString teksti = TekstiTulostusBuffer()->ToStringList().join(QStringLiteral("\r\n"));
  // Tested before the file name, because the clipboard needs none.
  if (TulostusKohde() == Leikekirja) {
    TClipboard().SetAsText(teksti);
    return;
  }
  if (Tiedosto().isEmpty()) return;
  // The ANSI code page when every character survives it, else UTF-8 with
  // a byte-order mark.
  const QByteArray tavut =
      IsAnsiSafe(teksti) ? StrToAnsiStrict(teksti) : QByteArray("\xEF\xBB\xBF") + teksti.toUtf8();
  if (!KirjoitaTiedosto(Tiedosto(), tavut)) {
    TulostusTauluSelkarTallennusVirhe(TulostusTauluSelkarEiLuotu(), 0);
    return;
  }
  AllowShellOpenFile(Tiedosto());
  // Split into three parts, the files are Printout.txt, Printout1.txt and Printout2.txt, and only
  // the last one is opened.
  if (TulostusKohde() == TxtSelain && !VainSivutus()) TulostusTauluSelkarKatseluun(Tiedosto());
}

void TTulostusTauluSelkar::HtmlTulostettu() { HtmlValmis(); }

void TTulostusTauluSelkar::HtmlValmis() {
  if (Tiedosto().isEmpty()) return;
  // HTML is always UTF-8 with a byte-order mark, with no ANSI choice as in TekstiValmis, and every
  // line, the last included, ends with CRLF.
  QByteArray tavut("\xEF\xBB\xBF");
  for (const QString& rivi : TekstiTulostusBuffer()->ToStringList()) tavut += (rivi + QStringLiteral("\r\n")).toUtf8();
  // A failed write is reported and ends this part only; no exception reaches TulostaOsa, so the
  // printout goes on and closes normally.
  if (!KirjoitaTiedosto(Tiedosto(), tavut)) {
    TulostusTauluSelkarTallennusVirhe(TulostusTauluSelkarEiLuotu(), 0);
    return;
  }
  AllowShellOpenFile(Tiedosto());
  if (TulostusKohde() == HtmlSelain && !VainSivutus()) TulostusTauluSelkarKatseluun(Tiedosto());
}
