// The identifier entry dialog: gives one timetable resource a new
// identifier, made from a Finnish personal identity code (a salted digest;
// the code itself is never kept), from a registry card number (rooms) or
// taken as typed. It sends nothing: its opener does.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TButton;
class TGroupBox;
class TQuorEdit;
class TRadioButton;
class TResurssi;

class TSyottoApuForm : public TForm {
 public:
  explicit TSyottoApuForm(TComponent* AOwner = nullptr);
  ~TSyottoApuForm() override;

  TButton* btnOK = nullptr;
  TButton* btnPeruuta = nullptr;
  TGroupBox* IdGroup = nullptr;
  TRadioButton* IdMuu = nullptr;
  TRadioButton* IdSotu = nullptr;

  const QString& Tunniste() const { return FTunniste; }
  void SetTunniste(const QString& Value) { FTunniste = Value; }
  TResurssi* Resurssi() const { return FResurssi; }
  // Copies the resource's identifier and sets the entry mode by its type.
  void SetResurssi(TResurssi* Value);
  // 0 other resource, 1 person, 2 room.
  int32_t ResurssiTyyppi() const { return FResurssiTyyppi; }
  // The card number (> 0) when the identifier was made from one, else 0.
  int32_t SelkarKorttiNro() const { return FSelkarKorttiNro; }
  TQuorEdit* TunnisteEdit() const { return FTunnisteEdit; }

  void FormShow(TObject* Sender);
  void btnOKClick(TObject* Sender);
  void btnPeruutaClick(TObject* Sender);
  // The automatic choice when the field is left.
  void TunnisteExit(TObject* Sender);
  void TunnisteKeyPress(TObject* Sender, QChar& Key);
  // Checks IdSotu (true) or IdMuu (false).
  void Valitse(bool Sotu);

 private:
  // Accepted input leaves nothing typed behind in the field.
  void UnohdaSyote();

  TQuorEdit* FTunnisteEdit = nullptr;
  QString FTunniste;
  TVakriViite<TResurssi> FResurssi;
  int32_t FResurssiTyyppi = 0;
  int32_t FSelkarKorttiNro = 0;
  bool FNaytetaan = false;
};
