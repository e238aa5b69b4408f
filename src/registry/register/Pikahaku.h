// The quick search of a register window: card numbers or identity codes on
// one line ("NUMR"), or the beginning of a text in a typed-ahead list of at
// most 40 cards ("HAEC"); the hits go back to the window as a card-number
// search, the card opened when there is only one.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "controls/skctrlsCombo.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "session/HakuVastaus.h"

class TButton;
class TCustomRekRuutu;
class TEdit;
class TGroupBox;
class TKanta;
class TNumListBox;
class TRadioGroup;

using THakuSelectEvent = std::function<void(TObject* Sender, const TPikaHakuOsumat& Osumat)>;

// An edit over a multi-select list of hits and an archive choice; every
// changed text fetches the hits again.
class TPikaHakuLista : public TCustomControl {
 public:
  explicit TPikaHakuLista(TComponent* AOwner);

  TEdit* Edit() const { return FEdit; }
  TNumListBox* Lista() const { return FLista; }
  TRadioGroup* ArkistoGrp() const { return FArkistoGrp; }
  const QString& LinkKanta() const { return FLinkKanta; }
  void SetLinkKanta(const QString& Value) { FLinkKanta = Value; }
  const QString& LinkMuoto() const { return FLinkMuoto; }
  // An empty value stores "K2".
  void SetLinkMuoto(const QString& Value);
  const TGetListEvent& OnGetList() const { return FGetListEvent; }
  void SetOnGetList(TGetListEvent Value) { FGetListEvent = std::move(Value); }
  THakuSelectEvent OnSelect;
  // After a fetch all hits shown; after a click the selected ones.
  const TPikaHakuOsumat& HakuLista() const { return FHakuLista; }
  // 0 not from the archive, 1 also from it, 2 only from it; the first
  // setting fills the choices.
  int32_t ArkistoMode() const;
  void SetArkistoMode(int32_t Value);
  // Fetches again for the edit's text.
  void Refresh();

 protected:
  void Resize() override;

 private:
  void Hae();
  void Asettele();
  void EditKeyDown(TVirtualKey& Key);
  void EditKeyUp();
  void ListaKeyDown(TVirtualKey& Key);
  void ListaClick();
  void ArkistoClick();

  TEdit* FEdit = nullptr;
  TNumListBox* FLista = nullptr;
  TRadioGroup* FArkistoGrp = nullptr;
  QString FLinkKanta;
  QString FLinkMuoto = QStringLiteral("K2");
  TGetListEvent FGetListEvent;
  TPikaHakuOsumat FHakuLista;
  QString FDownTeksti;
  int32_t FArkMode = 0;
};

class TPikaHakuForm : public TForm {
 public:
  explicit TPikaHakuForm(TComponent* AOwner);

  TCustomRekRuutu* rekruutu() const { return FRekRuutu; }
  void SetRekRuutu(TCustomRekRuutu* Value) { FRekRuutu = Value; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  TPikaHakuLista* PikaLista() const { return FPikaLista; }
  const QString& HakuCap() const { return FHakuCap; }

  void FormShow();
  void HaeNumClick(TObject* Sender);
  void NumeroriviKeyPress(TObject* Sender, QChar& Key);
  void HaeNimiClick(TObject* Sender);
  void AsetuksetClick(TObject* Sender);
  void SuljeClick(TObject* Sender);
  void FormKeyPress(TObject* Sender, QChar& Key);
  void HaePikaLista(const QString& Filter, const QString& Kanta, const QString& Muoto, const QString& Haku,
                    int32_t Valittu, TPikaHakuOsumat& Lista);
  void NaytaPikaHaunOsumat(TObject* Sender, const TPikaHakuOsumat& Osumat);

  TGroupBox* HakuFrame1 = nullptr;
  TEdit* Numerorivi = nullptr;
  TButton* HaeNum = nullptr;
  TGroupBox* HakuFrame2 = nullptr;
  TButton* HaeNimi = nullptr;
  TButton* Asetukset = nullptr;
  TButton* Sulje = nullptr;

 private:
  TCustomRekRuutu* FRekRuutu = nullptr;
  TKanta* FKanta = nullptr;
  TPikaHakuLista* FPikaLista = nullptr;
  QString FHakuCap;
  bool FPikaHakuArk = false;
};
