// The support connection: the customer's user lets the maker's telephone
// support into the registry for a while with a self-made identifier and
// password. The data-processing agreement is accepted first, every time.
#pragma once

#include <QString>

#include "platform/Forms.h"

class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TMemo;
class TClientTalkBase;

class TTukiYhteysDPAForm : public TForm {
 public:
  explicit TTukiYhteysDPAForm(TComponent* AOwner = nullptr);
  ~TTukiYhteysDPAForm() override;

  TMemo* memoDPA = nullptr;
  TCheckBox* chbOlenLukenut = nullptr;
  TButton* btnHyvaksyn = nullptr;
  TButton* btnHylkaan = nullptr;

  void FormShow(TObject* Sender);
  void chbOlenLukenutClick(TObject* Sender);
  void btnHyvaksynClick(TObject* Sender);
  void btnHylkaanClick(TObject* Sender);
};

class TTukiYhteysForm : public TForm {
 public:
  explicit TTukiYhteysForm(TComponent* AOwner = nullptr);
  ~TTukiYhteysForm() override;

  TLabel* TunnisteLabel = nullptr;
  TEdit* TukiTunniste = nullptr;
  TLabel* SalasanaLabel = nullptr;
  TEdit* TukiSalasana = nullptr;
  TButton* Connect = nullptr;
  TMemo* OhjeMemo = nullptr;
  TMemo* DirectOhjeMemo = nullptr;

  // The open connection's identifier from the server; empty when none.
  const QString& YhteysId() const { return FYhteysId; }

  void FormShow(TObject* Sender);
  void ConnectClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  // The server closed the connection: the window goes at once.
  void Disconnect();

 private:
  void AvaaTukiyhteys();
  bool KatkaiseTukiyhteys();

  QString FYhteysId;
};

// The one support connection window; nullptr when none is open.
TTukiYhteysForm* TukiYhteysForm();
// The function-list command: the window directly for administrators,
// otherwise the agreement first (modally).
void NaytaTukiyhteys(TCustomForm* Kutsuja);
// For the client timer when the server reports the support connection
// closed.
void TukiyhteysSuljettu();
