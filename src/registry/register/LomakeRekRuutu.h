// The controller of the web service's form-definition register
// ("Lomakkeet"): the web-form editor below the card editor, kept on the
// form register of field 10; the fields a form's register and type allow;
// the warning of a second profile page; the type question of a new form;
// and the forms' own files (".lom"), read into a new card and written one
// file per selected card.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "registry/register/RekRuutu.h"
#include "registry/webforms/LomakeTiedosto.h"

class TLomakeEditori;
class TRekKortti;

class TLomakeRekRuutu : public TRekRuutu {
 public:
  TLomakeRekRuutu();
  ~TLomakeRekRuutu() override;
  static TLomakeRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                               uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TLomakeRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  void KloonaaLisatiedot(int32_t Vanha, TRekKortti* VanhaKortti) override;
  void SetIndex(int32_t Value) override;
  // A form without a type is not saved.
  bool CheckPakolliset() override;
  bool CheckSpecialMuutettu() override;
  // Saved or dropped: the editor's text is the card's again.
  void ClearMuutokset() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void GetChanges() override;
  void KloonaaKortista(int32_t Vanha, int32_t KohdeKoulu, bool FullCopy) override;
  // The type of a new form, asked.
  bool KysyEsiTieto(QByteArray& EsiTieto) override;
  void KorttiChanged(TObject* Sender, bool Changed) override;
  void ResizeSpecialControls() override;
  void TaytaEsiTieto(const QByteArray& EsiTieto) override;

  // The change event of the controls of fields 10, 50 and 160.
  void LomakeKenttaChange(TObject* Sender);
  // The editor's register from field 10; with Kysy a register in use is
  // changed only when the user agrees.
  void VaihdaTietokanta(bool Kysy);
  void TyhjennaClick(TObject* Sender);
  void TulLomakeTiedotClick(TObject* Sender);
  // "Tuo lomake...": one file into a new card, unsaved.
  void LueTiedostostaClick(TObject* Sender);
  // "Tallenna tiedostoksi...": each selected card into a file of its own.
  void TallennaTiedostoonClick(TObject* Sender);
  // The page links of a type-4 form ("1,2,3"; empty for other forms) and
  // their reverse through the card editor.
  static QString GetTabLinkit(TRekKortti* Kortti);
  void SetTabLinkit(const QString& Arvo);
  // A form name no card of the register holds: Nimi, else Nimi with
  // " (2)", " (3)", ...
  QString UniikkiLomakeNimi(const QString& Nimi);
  // What a form card's file holds.
  static TLomakeTiedostonTiedot LomakeTiedosto(TRekKortti* Kortti);
  // The search line of the profile-page check (empty when none is made).
  QString ProfiiliSivuHaku();

  TLomakeEditori* LomakeEditori() const { return FLomakeEditori; }
  bool AskProfSivu() const { return FAskProfSivu; }
  bool CheckFields() const { return FCheckFields; }

  TLomakeEditori* FLomakeEditori = nullptr;
  TMenuItem* FLomakeMenu = nullptr;
  TMenuItem* FLisaaOsioMenu = nullptr;
  TMenuItem* FTyhjennaMenu = nullptr;
  TMenuItem* FLiitaLeikekirjastaMenu = nullptr;
  TMenuItem* FLueTiedostostaMenu = nullptr;
  TMenuItem* FTallennaTiedostoonMenu = nullptr;
  TMenuItem* FTulLomakeTiedotMenu = nullptr;

 private:
  // The form register (field 10) and type (field 160) as the editor holds
  // them.
  int32_t LomakeKanta();
  int32_t LomakeTyyppi();
  // Saves pending edits with the user's leave: false stops the command.
  bool TallennaEnsin();

  bool FAskProfSivu = false;
  bool FCheckFields = false;
};
