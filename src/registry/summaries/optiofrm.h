// The small modal dialog of the teachers' counts and printouts, the special
// student printouts and the register windows' period printouts: a start and
// an end date, a "Tulosta erittely" box and yes/no options in two frames.
// The caller configures it before ShowModal (the controls are made and laid
// out when it is shown) and reads the results after OK.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Forms.h"

class TBitBtn;
class TCheckBox;
class TGroupBox;
class TPanel;
class TQuorPvmEdit;
class TSafeStringList;

using TOptArray = std::vector<TCheckBox*>;

class TOptionForm : public TForm {
 public:
  explicit TOptionForm(TComponent* AOwner = nullptr);
  ~TOptionForm() override;

  TPanel* btnPanel = nullptr;
  TBitBtn* btnOK = nullptr;
  TBitBtn* btnCancel = nullptr;
  TGroupBox* OptioGrp = nullptr;
  TGroupBox* OptioGrp2 = nullptr;

  // Bit 0 the start date, bit 1 the end date, bit 2 "Tulosta erittely".
  uint8_t ShowMode() const { return FShowMode; }
  void SetShowMode(uint8_t Value) { FShowMode = Value; }
  // Packed dates; an empty value stores today.
  void SetAlkuPvmBin(const QByteArray& Value);
  void SetLoppuPvmBin(const QByteArray& Value);
  // A box in frame 2 when GroupNr is 2, else in frame 1.
  void AddOptio(const QString& Cap, bool Value, int GroupNr);

  // The fields' dates as "dd.mm.yyyy" (the initial ones before the first
  // showing); empty for an empty field.
  QString AlkuPvm() const;
  QString LoppuPvm() const;
  bool TulostaErittely() const;
  // "1"/"0" per box of the frame in the order added, with a 16-bit length
  // prefix when AsMkiStr.
  QByteArray GetCheckValues(bool AsMkiStr, int OptGrpNr) const;

  TSafeStringList* OptLista() const { return FOptLista.get(); }
  const TOptArray& Optiot(int GroupNr) const { return GroupNr == 2 ? FOptioArray2 : FOptioArray; }
  // The date fields and the box exist from the first showing on.
  TQuorPvmEdit* AlkuPvmEdit() const { return FAlkuPvm; }
  TQuorPvmEdit* LoppuPvmEdit() const { return FLoppuPvm; }
  TCheckBox* TulostaErittelyChk() const { return FTulostaErittely; }

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormShow(TObject* Sender);
  // Keeps the period in order when the user leaves a date field.
  void PvmMuuttui(TObject* Sender);

 private:
  void LuoKontrollit();
  void JarjestaKontrollit();
  int JarjestaOptiot(int Top);

  TQuorPvmEdit* FAlkuPvm = nullptr;
  TQuorPvmEdit* FLoppuPvm = nullptr;
  TCheckBox* FTulostaErittely = nullptr;
  uint8_t FShowMode = 0;
  QByteArray FAlkuPvmStr;
  QByteArray FLoppuPvmStr;
  TOptArray FOptioArray;
  TOptArray FOptioArray2;
  std::unique_ptr<TSafeStringList> FOptLista;
};

// The period dialog as the register windows ask it: the caption, the date
// frame's caption, the show mode and the dates as "dd.mm.yyyy" in and out
// (an empty one starts as today); false when cancelled.
bool KysyJaksoOptioFormilla(const QString& Otsikko, const QString& KehysOtsikko, uint8_t ShowMode, QString& Alku,
                            QString& Loppu, TCustomForm* Omistaja);
