// The user-group and user-account registers: the groups' rights page under
// the card editor with the rights printout, and the checks of an account's
// password and archiving before it is saved.
#pragma once

#include <cstdint>

#include "platform/ExtCtrls.h"
#include "registry/register/RekRuutu.h"

// The rights page of a user group. The rights module puts its own page in
// place through the register services; this one holds the page's place,
// size state and enabled state and has no rights of its own to edit.
class TPasswdPohja : public TPanel {
 public:
  explicit TPasswdPohja(TComponent* AOwner = nullptr);
  ~TPasswdPohja() override;

  THenkEdit* henkedit = nullptr;
  // The page asks its window for a new layout (enlarged or shrunk).
  TNotifyEvent OnMinMax;

  virtual void Init();
  int32_t Index() const { return FIndex; }
  virtual void SetIndex(int32_t Value) { FIndex = Value; }
  virtual void EnabloiOikeudet(bool Sallittu);
  virtual bool IsChanged() const { return false; }
  virtual void GetChanges(TMuutokset* Muutokset);
  virtual void ClearMuutokset() {}
  virtual void KloonaaKortista(int32_t Vanha);
  bool Big() const { return FBig; }
  bool Small() const { return FSmall; }
  // Enlarged, shrunk or (both false) normal; the window lays out again.
  void SetKoko(bool Iso, bool Pieni);
  virtual void ResizeSpecialControls() {}

 private:
  int32_t FIndex = 0;
  bool FBig = false;
  bool FSmall = false;
};

class TGroupRekRuutu : public TRekRuutu {
 public:
  TGroupRekRuutu();
  static TGroupRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                              uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TGroupRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  void KloonaaLisatiedot(int32_t Vanha, TRekKortti* VanhaKortti) override;
  void SetIndex(int32_t Value) override;
  bool CheckSpecialMuutettu() override;
  void ClearMuutokset() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void GetChanges() override;
  void ResizeSpecialControls() override;

  // "Tulosta oikeudet": the rights of every group, after the pending
  // changes are saved.
  void TulostaOikeudetClick(TObject* Sender);

  TMenuItem* FTulOikMenu = nullptr;
  TPasswdPohja* FPasswdPohja = nullptr;
};

class TPasswdRekRuutu : public TRekRuutu {
 public:
  TPasswdRekRuutu() = default;
  static TPasswdRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                               uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TPasswdRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  // The password and its repetition, and the archiving question.
  bool CheckPakolliset() override;

  // What a new account's password field holds when the server makes the
  // password (no repetition then).
  static constexpr const char* GeneroituSalasana = "#KMCBWIC3#VKWQST";
};
