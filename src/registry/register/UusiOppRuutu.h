// The new-card dialog for an identity code that cards of the register
// already carry: lists them and lets the user copy one of them into the new
// card, add the own school to an existing card, make a new card anyway, or
// cancel. Hae searches and shows the dialog only when there are hits.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Forms.h"
#include "record/kentat.h"

class TButton;
class TGetWithParseriCache;
class TKanta;
class TSiirtoListBox;

class TTeeUusiForm : public TForm {
 public:
  explicit TTeeUusiForm(TComponent* Owner = nullptr);
  ~TTeeUusiForm() override;

  // -1 cancelled, 0 a new card, above 0 the chosen existing card.
  int32_t Index() const { return FIndex; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  bool KopioiSuoritukset() const { return FKopioiSuoritukset; }
  void SetKopioiSuoritukset(bool Value) { FKopioiSuoritukset = Value; }
  bool LisaaVainKoulu() const { return FLisaaVainKoulu; }
  const TIntegerArray& UserKoulut() const { return FUserKoulut; }
  void SetUserKoulut(const TIntegerArray& Value) { FUserKoulut = Value; }
  // The chosen card's school data (its index field) when only the school
  // is added.
  const QByteArray& OppKoulut() const { return FOppKoulut; }

  // Searches the register for cards of the identity code and, with hits,
  // shows the dialog over Caller (nil: centred on the screen).
  void Hae(const QString& EsiTieto, TCustomForm* Caller);

  TSiirtoListBox* Lista = nullptr;
  TButton* Hylkaa = nullptr;
  TButton* Kopioi = nullptr;
  TButton* Uusi = nullptr;
  TButton* LisaaKoulu = nullptr;

  void ListaClick(TObject* Sender);
  void KopioiClick(TObject* Sender);
  void LisaaKouluClick(TObject* Sender);
  void UusiClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  // The newest hit (highest card number).
  int32_t Uusin() const { return FUusin; }

 protected:
  virtual void AlustaSarakkeet();
  virtual QString NaytettavaLauseke() const;

 private:
  // The selected hit's card; 0 none.
  int32_t ValittuKortti() const;
  // Index := the selected card, confirmed when it is not the newest;
  // false (Index -1, the newest selected) when the user says No.
  bool Vahvista();
  QByteArray Koulut(int32_t Kortti);

  int32_t FIndex = -1;
  TKanta* FKanta = nullptr;
  bool FKopioiSuoritukset = false;
  bool FLisaaVainKoulu = false;
  TIntegerArray FUserKoulut;
  QByteArray FOppKoulut;
  TPikaHakuOsumat FOsumat;
  std::vector<QByteArray> FKoulut;
  std::vector<bool> FKoulutHaettu;
  int32_t FUusin = 0;
  std::unique_ptr<TGetWithParseriCache> FCache;
};
