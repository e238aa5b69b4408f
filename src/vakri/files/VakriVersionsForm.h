// The versions of the open timetable file: create a draft, delete one, move
// every timetabling window to another version and publish a draft.
#pragma once

#include <QString>
#include <functional>

#include "Utils/SafeStringList.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TNumListBox;
class TVakriKoulu;
class TVakriFileProps;

// Moving to a version and the overlaps printout after a publication go
// through the timetabling windows' services (SiirryVersioon,
// TulostaJulkaisunPaallekkaisyydet).

class TVakriVersionhallintaForm : public TForm {
 public:
  explicit TVakriVersionhallintaForm(TComponent* AOwner = nullptr);
  ~TVakriVersionhallintaForm() override;

  TGroupBox* FrmVersions = nullptr;
  TPanel* PnlVersions = nullptr;
  THeaderControl* LstHeader = nullptr;
  TNumListBox* LstVersions = nullptr;
  TButton* BtnNewVersion = nullptr;
  TButton* BtnActivateVersion = nullptr;
  TButton* BtnLoginToVersion = nullptr;
  TButton* BtnDeleteVersion = nullptr;
  TButton* BtnClose = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  const TSafeTList* Versions() const { return &FVersions; }

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormShow(TObject* Sender);
  void LstVersionsClick(TObject* Sender);
  void LstVersionsDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State);
  void BtnNewVersionClick(TObject* Sender);
  void BtnDeleteVersionClick(TObject* Sender);
  void BtnLoginToVersionClick(TObject* Sender);
  void BtnActivateVersionClick(TObject* Sender);
  void BtnCloseClick(TObject* Sender);

  TVakriFileProps* ValittuVersio() const;
  bool OnAvoinVersio(const TVakriFileProps* Versio) const;
  bool IsPublicForOtherSchools(const TVakriFileProps* Versio) const;
  QString SeuraavaVersionumero() const;
  bool VersionumeroOlemassa(const QString& Numero) const;
  void TyhjennaVersiot();
  void HaeVersiot();
  void PaivitaPainikkeet();
  void PaivitaVersiot();
  // The texts of the item's five columns.
  static QStringList Sarakkeet(const TVakriFileProps* Versio);

 private:
  TSafeTList FVersions;
  TVakriKoulu* FKoulu = nullptr;
};

// The overlap report's explanation names the version in parentheses:
// "(" + number + ")", empty for an empty number.
QString VakriVersioSulkeissa(const QString& Numero);
