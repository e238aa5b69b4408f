// The version dialog: the versions of the client, of the registry server
// and of the timetabling server in up to three stacked panels.
#pragma once

#include <QString>

#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Set.h"

class TPanel;
class TLabel;
class TImage;
class TButton;

enum TVersioInfo { viSelkar, viVakri };
using TVersioInfot = TSet<TVersioInfo, 8>;

// The client strip's colour: the banner colour darkened in steps of 10 %
// until it is dark.
TColor VersioInfoClientVari(const QString& BanneriVari);

class TfrmVersioInfo : public TForm {
 public:
  explicit TfrmVersioInfo(TComponent* AOwner = nullptr);
  ~TfrmVersioInfo() override;

  TPanel* ClientGroup = nullptr;
  TPanel* ClientColor = nullptr;
  TImage* ClientGradient = nullptr;
  TLabel* ClientOtsikko = nullptr;
  TLabel* ClientVersioCap = nullptr;
  TLabel* ClientVersio = nullptr;
  TLabel* ClientPvmCap = nullptr;
  TLabel* ClientPvm = nullptr;
  TLabel* ClientProtocolCap = nullptr;
  TLabel* ClientProtocol = nullptr;

  TPanel* ServerGroup = nullptr;
  TPanel* ServerColor = nullptr;
  TImage* ServerGradient = nullptr;
  TLabel* ServerOtsikko = nullptr;
  TLabel* ServerVersioCap = nullptr;
  TLabel* ServerVersio = nullptr;
  TLabel* ServerPvmCap = nullptr;
  TLabel* ServerPvm = nullptr;
  TLabel* KantaPvmCap = nullptr;
  TLabel* KantaPvm = nullptr;

  TPanel* VakriGroup = nullptr;
  TPanel* VakriColor = nullptr;
  TImage* VakriGradient = nullptr;
  TLabel* VakriServerOtsikko = nullptr;
  TLabel* VakriVersioCap = nullptr;
  TLabel* VakriServerVersio = nullptr;
  TLabel* VakriPvmCap = nullptr;
  TLabel* VakriServerPvm = nullptr;

  TButton* OK = nullptr;

  TVersioInfot Versiot() const { return FVersiot; }
  void SetVersiot(TVersioInfot Value) { FVersiot = Value; }

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void OKClick(TObject* Sender);

 private:
  void VarjaaNauha(TPanel* Nauha, TImage* Kuva, TColor Vari);
  TVersioInfot FVersiot{viSelkar, viVakri};
};

// Creates the dialog over the active form, shows it modally and frees it.
void NaytaVersiotiedot(TVersioInfot Versiot);
