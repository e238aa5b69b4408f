// Three printouts of the student register window that the registry server
// computes over the selected students and a period: the follow-up of
// subject completions, the summary of level completions and the student
// numbers by subject. The client asks the period and options and lays the
// server's grid out.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Object.h"

class TCustomForm;
class TRekRuutu;
class TServerGrid;
class TTulostusTauluSelkar;
struct TRekAliIkkuna;

class TOppSpecialTuloste : public TObject {
 public:
  TOppSpecialTuloste();
  ~TOppSpecialTuloste() override;

  TCustomForm* CallerForm() const { return FParentForm; }
  void SetCallerForm(TCustomForm* Value) { FParentForm = Value; }
  TServerGrid* SrvGrid() const { return FSrvGrid.get(); }
  // The printout while ExecuteTuloste runs.
  TTulostusTauluSelkar* Taulu() const { return FTaulu.get(); }
  const QString& AlkuPvm() const { return FAlkuPvm; }
  const QString& LoppuPvm() const { return FLoppuPvm; }

  // The period (packed dates in, an empty one today) and the options;
  // false when cancelled.
  virtual bool KysyAsetukset(const QByteArray& Alku, const QByteArray& Loppu, const QString& Caption);
  // The main grid keeps a margin below the header.
  virtual void AsetaMarginaalit();
  // Tulostettavat: the selected students as 32-bit little-endian numbers.
  virtual void ExecuteTuloste(const QByteArray& Tulostettavat) = 0;

 protected:
  // The run shared by the three: the period from the school information,
  // the dialog, the target, the request and the printout.
  void Tulosta(const QByteArray& Tulostettavat, const QString& Caption, uint8_t LaskentaMode);
  // The reply grid laid into the printout, adjusted and printed.
  void TulostaSrvGrid();
  // The dialog with the caption and options of frame 1 (checked per "1").
  bool KysyJaOptiot(const QByteArray& Alku, const QByteArray& Loppu, const QString& Caption,
                    const QStringList& Optiot, const QByteArray& Oletukset);

  std::unique_ptr<TTulostusTauluSelkar> FTaulu;
  std::unique_ptr<TServerGrid> FSrvGrid;
  QString FAlkuPvm;
  QString FLoppuPvm;
  QByteArray FOptStr;
  TCustomForm* FParentForm = nullptr;
};

class TAineSuorSeuranta : public TOppSpecialTuloste {
 public:
  bool KysyAsetukset(const QByteArray& Alku, const QByteArray& Loppu, const QString& Caption) override;
  void ExecuteTuloste(const QByteArray& Tulostettavat) override;
};

class TAineSuorYhtVeto : public TOppSpecialTuloste {
 public:
  bool KysyAsetukset(const QByteArray& Alku, const QByteArray& Loppu, const QString& Caption) override;
  void AsetaMarginaalit() override;
  void ExecuteTuloste(const QByteArray& Tulostettavat) override;
};

class TOppMaaratAineittain : public TOppSpecialTuloste {
 public:
  void ExecuteTuloste(const QByteArray& Tulostettavat) override;
};

// Runs the special printout a student register window hands over with its
// selected cards; false for any other class.
bool AvaaErikoisTuloste(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto);
