#include "print/TulostusTauluSelkar.h"

#include <QFile>
#include <QStringConverter>

#include "Utils/Locale.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"

namespace {

TTulostusValintaDialogi& TulostusTauluSelkarDialogi() {
  static TTulostusValintaDialogi d;
  return d;
}

void TulostusTauluSelkarTallennusVirhe(const QString& Teksti) {
  Application->MessageBox(Teksti, LocText(3967, QStringLiteral("Tallennus epäonnistui")), MB_OK | MB_ICONERROR);
}

}  // namespace

TTulostusValintaDialogi SetTulostusValintaDialogi(TTulostusValintaDialogi Dialogi) {
  TTulostusValintaDialogi vanha = std::move(TulostusTauluSelkarDialogi());
  TulostusTauluSelkarDialogi() = std::move(Dialogi);
  return vanha;
}

TTulostusTauluSelkar::TTulostusTauluSelkar(TCustomForm* ParentForm) : FParentForm(ParentForm) {
  SetSelkarMode(true);
}

TTulostusTauluSelkar::~TTulostusTauluSelkar() = default;

void TTulostusTauluSelkar::ShowForm() {
  SetTulostusKohde(Hylkaa);
  if (OnShowForm) {
    TTulostusTauluCanvas::ShowForm();
  } else if (TulostusTauluSelkarDialogi()) {
    TulostusTauluSelkarDialogi()(*this);
  } else {
    TFileRequest r;
    r.Save = true;
    r.Title = TulosteNimi();
    r.Filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    r.DefaultExt = QStringLiteral("pdf");
    r.FileName = TulosteNimi() + QStringLiteral(".pdf");
    r.OverwritePrompt = true;
    if (Interaction().File(r) && !r.FileName.isEmpty()) {
      SetTiedosto(r.FileName);
      SetTulostusKohde(PdfTiedosto);
    }
  }
  ValitseKasittelija();
}

void TTulostusTauluSelkar::ValitseKasittelija() {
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
      OnPrint = [this](TObject*) { Esikatsele(); };
      break;
    case Kirjoitin:
      OnPrint = [this](TObject*) { TulostaKirjoittimelle(); };
      break;
    default:
      break;
  }
}

void TTulostusTauluSelkar::PdfTulostettu() {
  if (!Tulostaja() || Tiedosto().isEmpty()) return;
  QString nimi = Tiedosto();
  try {
    Tulostaja()->SaveToFile(nimi, TulostusKohde() == PdfSelain);
    AllowShellOpenFile(nimi);
    if (TulostusKohde() == PdfSelain) (void)ShellOpen(nimi);
  } catch (const std::exception&) {
    TulostusTauluSelkarTallennusVirhe(LocText(3968, QStringLiteral("Pdf-tulosteen tallennus epäonnistui.")));
  }
  Tulostaja()->Clear();
}

void TTulostusTauluSelkar::TekstiTulostettu() {
  const QString teksti = TekstiTulostusBuffer()->ToStringList().join(QStringLiteral("\r\n"));
  if (TulostusKohde() == Leikekirja) {
    TClipboard().SetAsText(teksti);
    return;
  }
  if (Tiedosto().isEmpty()) return;
  QFile f(Tiedosto());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(teksti.toUtf8()) < 0) {
    TulostusTauluSelkarTallennusVirhe(LocText(
        11114, QStringLiteral("Tiedostoa ei voitu luoda.#13#10Tarkista, ettei tiedosto ole avoinna muissa ohjelmissa.")));
    return;
  }
  f.close();
  AllowShellOpenFile(Tiedosto());
  if (TulostusKohde() == TxtSelain) (void)ShellOpen(Tiedosto());
}

void TTulostusTauluSelkar::HtmlTulostettu() {
  if (Tiedosto().isEmpty()) return;
  QFile f(Tiedosto());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    TulostusTauluSelkarTallennusVirhe(LocText(
        11114, QStringLiteral("Tiedostoa ei voitu luoda.#13#10Tarkista, ettei tiedosto ole avoinna muissa ohjelmissa.")));
    return;
  }
  for (const QString& rivi : TekstiTulostusBuffer()->ToStringList()) f.write((rivi + QStringLiteral("\n")).toUtf8());
  f.close();
  AllowShellOpenFile(Tiedosto());
  if (TulostusKohde() == HtmlSelain) (void)ShellOpen(Tiedosto());
}

void TTulostusTauluSelkar::AsetaThumbit(TTulostaja* Tulostaja) const {
  Tulostaja->SetThumbScale(FThumbScale);
  Tulostaja->SetThumbXCount(std::max(1, FThumbXCount));
  Tulostaja->SetThumbYCount(std::max(1, FThumbYCount));
}

void TTulostusTauluSelkar::Esikatsele() {
  TEsikatseluForm f(nullptr);
  TCustomForm* p = FParentForm;
  if (p && (p->PopupMode() == pmExplicit || p->Modal() || p->FormStyle() == fsStayOnTop)) {
    f.SetPopupParent(p);
    f.SetPopupMode(pmExplicit);
  }
  AsetaThumbit(f.Tulostaja());
  SivutaEsikatseluun(*this, f);
  f.Tulostaja()->SetCopies(KopioLkm());
  f.ShowModal();
}

void TTulostusTauluSelkar::TulostaKirjoittimelle() {
  TTulostaja tyo;
  TTulostaja* ennen = Tulostaja();
  SetTulostaja(&tyo);
  try {
    LaskeSivut();
  } catch (...) {
    SetTulostaja(ennen);
    throw;
  }
  SetTulostaja(ennen);
  AsetaThumbit(&tyo);
  tyo.PrintToPrinter(1, tyo.ThumbSivuLkm());
}
