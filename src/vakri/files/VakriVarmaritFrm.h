// The server-side backups of a timetable file (list, take, restore, delete,
// save as a local file) and the import of a local file to the server.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TNumListBox;
class TVakriKoulu;

// One backup as the server lists it; lives only while the list is built.
class TVakriVarmari : public TObject {
 public:
  QString Tiedosto;
  QString Kommentti;
  // Year, month, day, hour, minute and second of the name, then the
  // comment; names without a time first.
  QString Lajitteluavain() const;
};

class TVakriVarmaritForm : public TForm {
 public:
  explicit TVakriVarmaritForm(TComponent* AOwner = nullptr);
  ~TVakriVarmaritForm() override;

  TGroupBox* VarmuusFrame = nullptr;
  TPanel* VarmariPanel = nullptr;
  THeaderControl* Otsikot = nullptr;
  TNumListBox* Lista = nullptr;
  TButton* OtaVarmari = nullptr;
  TButton* Palauta = nullptr;
  TButton* Poista = nullptr;
  TButton* btnIrrota = nullptr;
  TButton* Sulje = nullptr;
  TGroupBox* HaeGroup = nullptr;
  TRadioButton* RadioViikko = nullptr;
  TRadioButton* RadioKuukausi = nullptr;
  TRadioButton* RadioKaikki = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }

  void FormShow(TObject* Sender);
  // Sender a form: that form owns the questions and the list is left alone.
  void OtaVarmariClick(TObject* Sender);
  void PalautaClick(TObject* Sender);
  void PoistaClick(TObject* Sender);
  void btnIrrotaClick(TObject* Sender);
  void ListaClick(TObject* Sender);
  void ListaDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State);
  void RadioHaeClick(TObject* Sender);
  void SuljeClick(TObject* Sender);

  QByteArray HakuPaivat() const;
  int HaeVarmarit();
  // Date and time columns of a backup file name ("" without "[").
  static QString VarmariPvm(const QString& Tiedosto);
  static QString VarmariKlo(const QString& Tiedosto);

 private:
  // Reloads, selects the newest and sets the buttons.
  void Lataa();
  TVakriKoulu* FKoulu = nullptr;
};

// The take-backup action without the window, the questions over Omistaja.
void OtaVakriVarmuuskopio(TForm* Omistaja, TVakriKoulu* Koulu);

// What the server reads of a local timetable file.
struct TKouluMetaData {
  bool Valid = false;
  QByteArray UniqueId;
  int32_t AsiakasNro = 0;
  QString Kuvaus;
  QByteArray Salasana;
};

class TVakriTuonti : public TObject {
 public:
  // Runs the whole import; true only when the upload succeeded.
  bool AvaaLocal();
  TKouluMetaData LueMetatiedot(const QString& FileName);
  const QString& ServerFileName() const { return FServerFileName; }

  TCustomForm* CallerForm = nullptr;

 private:
  QString FTiedosto;
  QString FServerFileName;
};

// The backups window (or with Versiot the version manager) of the school,
// modally; its modal result, 0 without a school.
int AvaaVakriVarmuuskopiot(TVakriKoulu* Koulu, bool Versiot);
// Imports a timetable file from the disk to the server, the questions over
// Kutsuja; true with its server name.
bool TuoVakriTiedosto(TCustomForm* Kutsuja, QString& SrvFileName);
