// The formative assessments of the student card ("oppformarv"): one row per
// assessment with its date, grade book, course and assessor. Entitled users
// correct an assessment's verbal text and values in a panel below the list,
// or delete assessments; every edit is a field change in the list's own
// change set, saved with the card.
//
// A field of the card belongs to one assessment occasion (its number is
// the occasion's card in "wformatiivinen") and may hold several
// assessments (records numbered from 1). A row's key is 8 bytes: occasion
// and record.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "controls/SiirtoListBox.h"
#include "record/kentat.h"

class TButton;
class TCustomForm;
class TCustomMuutokset;
class TFormatiivinenPala;
class TGetWithParseriCache;
class THenkEdit;
class TMenuItem;
class TMuutokset;
class TPanel;
class TPopupMenu;
class TQuorLinkBox;
class TQuorMemo;
class TQuorNumEdit;
class TQuorPvmEdit;
class TRekKortti;
class TScrollBox;

// The record open in the edit panel.
struct TMuokattavaFormatiivinenPala {
  int32_t HeaderIndex = 0;    // the occasion's card
  int32_t InternalIndex = 0;  // the record, from 1
  int32_t AiheCount = 0;      // the occasion's own targets
};

class TFormArvEdit : public TSiirtoListBox {
 public:
  explicit TFormArvEdit(TComponent* AOwner);
  ~TFormArvEdit() override;

  void Init();
  int32_t Index() const { return FIndex; }
  // Loads the assessments of a student card (0 or -1: none); ends an edit
  // in progress.
  void SetIndex(int32_t Value);
  // Refills the list and selects the rows of these keys.
  void ListaToGrid(const QList<QByteArray>& SelectedItems);
  void ClearMuutokset();
  void GetChanges(TCustomMuutokset* MainMuutokset);
  bool IsChanged() const;
  void AnnounceChange();
  THenkEdit* HenkEdit() const { return FHenkEdit; }
  void SetHenkEdit(THenkEdit* Value);
  TRekKortti* FormArvKortti() const { return FKortti.get(); }
  TMuutokset* Muutokset() const { return FMuutokset.get(); }

  static QByteArray Avain(int32_t Tilaisuus, int32_t Tietue);
  // Occasion and record of a display row; -1, -1 for a row without a key.
  std::pair<int32_t, int32_t> RivinAvain(int32_t Rivi) const;
  const QList<QByteArray>& TunLista() const { return FTunLista; }
  // The loaded piece of an occasion; nullptr when none.
  TFormatiivinenPala* EtsiPala(int32_t Tilaisuus) const;
  int32_t PalaLkm() const { return static_cast<int32_t>(FArvPalaLista.size()); }
  const TMuokattavaFormatiivinenPala& MuokattavaPala() const { return FMuokattavaPala; }
  bool SalliMuokkaus() const { return FSalliMuokkaus; }
  bool SalliPoisto() const { return FSalliPoisto; }

  // ---- Editing
  TPopupMenu* Popup() const { return FPopUp; }
  TMenuItem* MuokkaaMnu() const { return FMuokkaaMnu; }
  TMenuItem* PoistaMnu() const { return FPoistaMnu; }
  TPanel* AlaPaneeli() const { return FAlaPaneeli; }
  TQuorPvmEdit* EditPvm() const { return FEditPvm; }
  TQuorLinkBox* EditOpettaja() const { return FEditOpettaja; }
  TQuorLinkBox* EditAiheet() const { return FEditAiheet; }
  TQuorNumEdit* EditArviointi() const { return FEditArviointi; }
  TQuorNumEdit* EditSkaalaAlku() const { return FEditSkaalaAlku; }
  TQuorNumEdit* EditSkaalaLoppu() const { return FEditSkaalaLoppu; }
  TQuorMemo* EditTekstiArviointi() const { return FEditTekstiArviointi; }
  TButton* BtnTallenna() const { return FBtnTallenna; }
  TButton* BtnHylkaa() const { return FBtnHylkaa; }

  void PopupAvautuu(TObject* Sender);
  void MuokkaaClick(TObject* Sender);
  void PoistaClick(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);

 private:
  void LuoPaneeli();
  void SuljePaneeli();
  void LisaaPala(std::unique_ptr<TFormatiivinenPala> P);
  void PoistaPala(TFormatiivinenPala* P);
  void RakennaAvaimet(const std::vector<int32_t>& Jarjestys);
  QString TilaisuusTeksti(const QString& Lauseke, int32_t Tilaisuus);
  QString SoluTeksti(int32_t Sarake, TFormatiivinenPala* P);
  TCustomForm* Ikkuna() const;
  void HaeLinkkiLista(TQuorLinkBox* Kentta, const QString& Filter, const QString& Kanta, const QString& Muoto,
                      const QString& Haku, TPikaHakuOsumat& Lista);

  TCustomForm* FForm = nullptr;
  TPopupMenu* FPopUp = nullptr;
  TMenuItem* FMuokkaaMnu = nullptr;
  TMenuItem* FPoistaMnu = nullptr;
  int32_t FIndex = 0;
  // Highest occasion first.
  std::vector<std::unique_ptr<TFormatiivinenPala>> FArvPalaLista;
  std::unique_ptr<TGetWithParseriCache> FCache;
  std::unique_ptr<TRekKortti> FKortti;
  THenkEdit* FHenkEdit = nullptr;
  std::unique_ptr<TMuutokset> FMuutokset;
  // Entry i is the key of display row i.
  QList<QByteArray> FTunLista;
  TMuokattavaFormatiivinenPala FMuokattavaPala;
  bool FSalliMuokkaus = false;
  bool FSalliPoisto = false;
  TPanel* FAlaPaneeli = nullptr;
  TScrollBox* FAlaScrollBox = nullptr;
  TQuorPvmEdit* FEditPvm = nullptr;
  TQuorLinkBox* FEditOpettaja = nullptr;
  TQuorLinkBox* FEditAiheet = nullptr;
  TQuorNumEdit* FEditArviointi = nullptr;
  TQuorNumEdit* FEditSkaalaAlku = nullptr;
  TQuorNumEdit* FEditSkaalaLoppu = nullptr;
  TQuorMemo* FEditTekstiArviointi = nullptr;
  TButton* FBtnTallenna = nullptr;
  TButton* FBtnHylkaa = nullptr;
};
