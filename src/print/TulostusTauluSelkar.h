// The registry printout: the printout object of the whole client. It asks
// the output through the print dialog and sends the laid-out pages where
// the user chose: the preview, the printer, a PDF, HTML or text file, the
// clipboard, a file opened in its viewer, the print archive, or each
// card's part as a PDF mail.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "Utils/utils.h"
#include "print/TulostusTauluCanvas.h"
#include "record/kentat.h"

class TCustomForm;
class TTulostusTauluSelkar;
class TTulostusValintaForm;
class TEsikatseluForm;
class TTulostaja;
class TSMTPLahettaja;

// The print-archive writer of a preview, made by the archive module
// through the print services. It adds its save commands to the preview;
// Tallenna saves all pages at once under Nimi. Without one the archive
// target shows the preview.
class TTulostusArkistoTallentajaRajapinta {
 public:
  virtual ~TTulostusArkistoTallentajaRajapinta();
  virtual void Tallenna(const QString& Nimi) = 0;
};

// The temporary folder with a trailing separator; empty when unknown.
// Tests point it elsewhere.
QString TulostusTempHakemisto();
void SetTulostusTempHakemisto(const QString& Hakemisto);

class TTulostusTauluSelkar : public TTulostusTauluCanvas {
 public:
  explicit TTulostusTauluSelkar(TCustomForm* ParentForm = nullptr);
  ~TTulostusTauluSelkar() override;

  TCustomForm* ParentForm() const { return FParentForm; }
  void SetParentForm(TCustomForm* Value) { FParentForm = Value; }
  TEsikatseluForm* EsikatseluForm() const { return FEsikatseluForm; }
  TTulostusValintaForm* TulostusForm() const { return FTulostusForm; }
  // A dialog this printout made itself goes when another replaces it; the
  // new one is the caller's to free unless SetVapautaTulostusForm says.
  void SetTulostusForm(TTulostusValintaForm* Value);
  bool VapautaTulostusForm() const { return FVapautaTulostusForm; }
  void SetVapautaTulostusForm(bool Value) { FVapautaTulostusForm = Value; }
  void ShowPrinterMenu() { FShowPrinterMenu = true; }
  TSMTPLahettaja* SMTPLahettaja() const { return FSMTPLahettaja.get(); }
  TTulostusArkistoTallentajaRajapinta* TulArkistoSave() const { return FTulArkSave.get(); }
  const QString& TulArkistoSaveName() const { return FTulArkSaveName; }
  void SetTulArkistoSaveName(const QString& Value) { FTulArkSaveName = Value; }
  bool TulostaTyhjaSivu() const { return FTulostaTyhjaSivu; }
  void SetTulostaTyhjaSivu(bool Value) { FTulostaTyhjaSivu = Value; }
  const QString& TyhjaSivuInfo() const { return FTyhjaSivuInfo; }
  void SetTyhjaSivuInfo(const QString& Value) { FTyhjaSivuInfo = Value; }
  QString& SuomiFiQueueId() { return FSuomiFiQueueId; }

  // Around the preview's showing; the after event also when it fails.
  TNotifyEvent OnBeforeTulostaEsikatseluun;
  TNotifyEvent OnAfterTulostaEsikatseluun;
  TNotifyEvent OnBeforeTulostaPrintterille;
  TNotifyEvent OnAfterTulostaPrintterille;
  TNotifyEvent OnAutoUpdate;
  TNotifyEvent OnUpdate;

  // The dialog; afterwards the output handler of the chosen target is the
  // printout's OnPrint.
  void ShowForm() override;
  void CloseForm() override;
  void ParseSrvGrid(TServerGrid* SrvGrid, int HeaderRivi, bool OnlyInit) override;
  // The preview's pages point into the grids: a new run lays them out anew.
  void UnohdaSivut() override;
  void LaskeSivut() override;

  // The dialog's thumbnail choice, handed to the page driver.
  void SetThumbs(bool Scale, int XCount, int YCount) {
    FThumbScale = Scale;
    FThumbXCount = XCount;
    FThumbYCount = YCount;
  }

  void TulostaEsikatseluun(TObject* Sender);
  void TulostaPrintterille(TObject* Sender);
  // The e-mail steps (TulostusSMTP.cpp): the recipient tab of the dialog,
  // preparing a send (false when no valid recipient was chosen), sending
  // one card's part.
  void SetSMTPLahetysKentat(TTulostusKohde Kohde, const TPikaHakuOsumat& SMTPVastaanottajat);
  // The cards whose recipients a send fetches when the dialog's lines are
  // not the cards printed (a pre-searched printout shows one line); none
  // given: the dialog's checked lines.
  void SetVastaanottajaKortit(std::optional<TIntegerArray> Kortit) { FVastaanottajaKortit = std::move(Kortit); }
  bool ValmisteleLahetys(TTulostusKohde Kohde);
  void HaeVastaanottajat(TTulostusKohde Kohde);
  void LahetaViestit(TTulostusKohde Kohde);
  void SMTPValListaClick(TObject* Sender);
  // A link field of the register leads to a register with an e-mail field.
  bool LinkinSahkopostiKentta();

  void PdfTulostettu() override;
  void TekstiTulostettu() override;
  void HtmlTulostettu() override;
  // What the three finish: the PDF is saved, opened or mailed; the text
  // goes to the clipboard or its file; the HTML page to its file.
  void PdfValmis();
  void TekstiValmis();
  void HtmlValmis();

  // The default OnShowForm: the shared dialog (or one of its own) shown
  // modally.
  void NaytaTulostusForm(TObject* Sender);
  // The Yes/No question before printing Sivut pages (sheets times copies).
  static bool VahvistaTulostus(TTulostaja* Tulostaja, int Sivut);

 private:
  void ValitseKasittelija();
  void LueValinta();
  void AsetaThumbit(TTulostaja* Tulostaja) const;
  void SuljeEsikatselu();
  void LuoArkistoTallentaja();

  TEsikatseluForm* FEsikatseluForm = nullptr;
  TTulostusValintaForm* FTulostusForm = nullptr;
  bool FVapautaTulostusForm = false;
  TCustomForm* FParentForm = nullptr;
  bool FShowPrinterMenu = false;
  std::unique_ptr<TSMTPLahettaja> FSMTPLahettaja;
  std::unique_ptr<TTulostusArkistoTallentajaRajapinta> FTulArkSave;
  QString FTulArkSaveName;
  bool FTulostaTyhjaSivu = true;
  QString FTyhjaSivuInfo;
  QString FSuomiFiQueueId;
  std::optional<TIntegerArray> FVastaanottajaKortit;
  bool FThumbScale = false;
  int FThumbXCount = 1;
  int FThumbYCount = 1;
};
