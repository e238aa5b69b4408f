// A printout bound to its outputs: fits it to the paper, cuts it into pages
// on the page driver's device and writes it as PDF, HTML or text, collected
// into one file or split into numbered files part by part.
#pragma once

#include <QString>
#include <functional>

#include "platform/Object.h"
#include "print/TulostusPrint.h"
#include "print/TulostusTaulu.h"

class TKanta;

class TTulostusTauluCanvas : public TTulostusTaulu {
 public:
  TTulostusTauluCanvas();
  ~TTulostusTauluCanvas() override;

  void CreateTulostaja() override;

  // Lays the printout out on pages of the driver.
  virtual void LaskeSivut();
  // Hooks for the owner: the PDF pages of a file are drawn, the text
  // buffer holds a whole text output, or a whole HTML page.
  virtual void PdfTulostettu() {}
  virtual void TekstiTulostettu() {}
  virtual void HtmlTulostettu() {}

  // Output handlers, fit for OnPrint.
  void TulostaPdf(TObject* sender);
  void TulostaHtml(TObject* sender);
  void TulostaText(TObject* sender);
  // raportti.pdf -> raportti1.pdf -> raportti2.pdf; lista -> lista1.
  void IncTiedostoNimi();
  void SkaalaaTuloste();

  // Owned from its creation until TulostaPdf frees it after the last part.
  TTulostaja* Tulostaja() const { return FTulostaja; }
  void SetTulostaja(TTulostaja* value) { FTulostaja = value; }
  const QString& Tiedosto() const { return FTiedosto; }
  void SetTiedosto(const QString& value) { FTiedosto = value; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* value) { FKanta = value; }
  bool Tilasto() const { return FTilasto; }
  void SetTilasto(bool value) { FTilasto = value; }
  const TTulostajaClass& TulostajaClass() const { return FTulostajaClass; }

 protected:
  // Subclasses choose another driver here.
  TTulostajaClass FTulostajaClass;

 private:
  void TulostaOsa(TObject* sender, const std::function<void()>& Kokoa, const std::function<void()>& Kirjoita);
  void FreeTulostaja();

  TTulostaja* FTulostaja = nullptr;
  QString FTiedosto;
  TKanta* FKanta = nullptr;
  bool FTilasto = false;
};
