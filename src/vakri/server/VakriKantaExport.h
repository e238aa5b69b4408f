// Writes a school's objects as timetable database cards: the save handler
// that keeps a card store current after each round of edits (telling real
// changes from unchanged cards), the change records of export mode, and the
// whole store as a database stream. Where the cards live is up to a
// subclass.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/Exceptions.h"
#include "platform/Object.h"

class TCustomKanta;
class TCustomRekKortti;
class TQuorStringBuilder;
class TRekKorttiBase;
class TVakriBaseClass;
class TVakriKanta;
class TVakriKoulu;

// An object whose type code has no card layout.
SELKAR_DECLARE_EXCEPTION(TVakriSaveVirhe, Exception)

// The fields of Olio's type (common fields excluded) onto Kortti, in
// layout order; older fields of the layout are removed, fields the layout
// does not name are left as they are. An unknown type raises
// TVakriSaveVirhe.
void KirjoitaVakriOlionKentat(TRekKorttiBase& Kortti, TVakriBaseClass* Olio);

class TCustomKantaExport : public TObject {
 public:
  TCustomKantaExport();
  ~TCustomKantaExport() override;
  TCustomKantaExport(const TCustomKantaExport&) = delete;
  TCustomKantaExport& operator=(const TCustomKantaExport&) = delete;

  TQuorStringBuilder* ExportBuffer() const { return FExportBuffer.get(); }
  TVakriKanta* VakriKanta() const { return FVakriKanta; }
  void SetVakriKanta(TVakriKanta* value) { FVakriKanta = value; }
  // Owned: freed with the writer.
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* value) { FKoulu = value; }
  bool ExportMode() const { return FExportMode; }
  void SetExportMode(bool value) { FExportMode = value; }
  TCustomKanta* Kanta() const { return FKanta; }
  void SetKanta(TCustomKanta* value) { FKanta = value; }
  QString Caption() const;

  // The school's save handler; a nil object ends the save round.
  void SaveVakriOlio(TVakriKoulu* Koulu, TVakriBaseClass* Olio);
  // The school's enumerate handler in the base form.
  void NumeroiVakriOlio(TVakriKoulu* Koulu, TVakriBaseClass* Olio);
  // Cards 1..KorttiLkm as a database stream.
  QByteArray ExportKanta(TVakriKoulu* Koulu);

  virtual void TallennusValmis(TVakriKoulu* Koulu);
  virtual bool AvaaVienti(QByteArray& Tulos, TVakriKoulu* Koulu);
  virtual void SuljeVienti();
  virtual int32_t KorttiLkm() = 0;
  virtual bool LueKortti(int32_t N) = 0;
  virtual void PoistaKortti(int32_t N) = 0;
  virtual void KirjoitaKortti(int32_t N) = 0;
  virtual int32_t TallennaUusiKortti() = 0;
  virtual void ClearEvents();
  virtual void SetEvents();

 protected:
  std::unique_ptr<TQuorStringBuilder> FExportBuffer;
  TVakriKanta* FVakriKanta = nullptr;
  TVakriKoulu* FKoulu = nullptr;
  bool FExportMode = false;
  TCustomKanta* FKanta = nullptr;
  void* FMuuttavaYhteys = nullptr;
  TCustomRekKortti* FRekKortti = nullptr;
};
