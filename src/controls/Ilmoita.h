// A notification panel laid over a window's client area: a coloured title
// strip, a white body with an optional system icon and the message, and a
// close button that can count down. The user may drag it inside the window.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Forms.h"

class TButton;
class TImage;
class TKanta;
class TLabel;
class TPanel;
class TRawStringList;
class TTimer;

class TTIlmoFrame : public TFrame {
 public:
  explicit TTIlmoFrame(TComponent* AOwner = nullptr);
  ~TTIlmoFrame() override;

  TLabel* IlmoOtsikko = nullptr;
  TPanel* IlmoTausta = nullptr;
  TLabel* IlmoViesti = nullptr;
  TPanel* IlmoIconPanel = nullptr;
  TImage* IlmoIcon = nullptr;
  TPanel* IlmoToiminnot = nullptr;
  TButton* IlmoSulje = nullptr;
  TTimer* Timer = nullptr;

  void SetViesti(const QString& Value);
  void SetOtsikko(const QString& Value);
  void SetInfo(const QString& Value);
  // Seconds until the frame closes itself; 0 = stays.
  void SetViive(int32_t Seconds);
  int32_t Icon() const { return FIcon; }
  // A system icon's resource number (32513..32516), 0 for none.
  void SetIcon(int32_t Value);
  void SetSaantoViestit(const TRawStringList& Value);
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }

  // Colour, height, countdown start and placement; shows it at once.
  void Init();
  // One tick of the countdown (the timer's event).
  void UpdateTimer(TObject* Sender = nullptr);
  // Places the frame at the wanted position: a frame the user dragged
  // stays there, pulled inside the parent; others are centred.
  void Sijoita(int ALeft, int ATop);
  void IlmoSuljeClick(TObject* Sender);

  bool Dragged() const { return FDragged; }
  int32_t Viive() const { return FViive; }
  int32_t Sekunnit() const { return FSekunnit; }

 protected:
  void Resize() override;

 private:
  void IlmoAsettele();
  void IlmoMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void IlmoMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void IlmoMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // The frame goes once the event that asked for it has returned.
  void IlmoFreeLater();

  TPoint FMouseDownPos;
  bool FDragEnabled = false;
  bool FDragged = false;
  TKanta* FKanta = nullptr;
  int32_t FViive = 0;
  int32_t FSekunnit = 0;
  int32_t FIcon = 0;
  bool FIconLoaded = false;
  std::shared_ptr<bool> FAlive;
};

// Frame names: one of each kind per form.
void ShowIlmo(TCustomForm* Form, const QString& Viesti, const QString& Otsikko, int32_t Sekunnit = 0,
              int32_t Icon = 0);
void ShowTimeoutIlmo(TCustomForm* Form);
void ShowSaantoIlmo(TCustomForm* Form, TKanta* Kanta, const TRawStringList& Viestit, const QString& Otsikko);
// Empty name: all three kinds.
void RemoveIlmo(TCustomForm* Form, const QString& Nimi = QString());
void RepositionIlmo(TCustomForm* Form, const QString& Nimi = QString());
// The form's frame of that name, or nullptr.
TTIlmoFrame* FindIlmo(TCustomForm* Form, const QString& Nimi);
