// The progress-barrier rule page at the bottom of the course register's
// window: the rules of the shown course card, edited beside the card
// editor. The page collects its edits into its own change set, which the
// course controller joins to the card's at save time; the page never saves.
//
// Two lists of rules: when a student's progress is barred (fields 1000..1007
// by basis) and when the course's grade is calculated (fields 2000..2008 by
// basis, their override flags in 2100..2108, the all-or-one choice in 2200).
// A rule is stored as 8 bytes: the count and the course type.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ExtCtrls.h"
#include "record/kentat.h"

class TBitBtn;
class TBitmap;
class TCheckBox;
class TCustomMuutokset;
class TGroupBox;
class TLabel;
class TListBox;
class TMuutokset;
class TNumComboBox;
class THenkEdit;
class TKanta;
class TQuorLinkBox;
class TQuorTextMurto;
class TRadioButton;
class TRekKortti;
class TTabControl;
class TButton;

// One rule of either list.
struct TEtenEditMaaritys {
  int32_t kpl = 0;
  // -1 every course type, -2 the types taken into account, else a card of
  // register "KURTYPE".
  int32_t tyyppi = -1;
  // -1 while a new rule has no basis yet.
  int32_t peruste = -1;
  bool kumoaa = false;
};

class TEtenEdit : public TPanel {
 public:
  explicit TEtenEdit(TComponent* Owner);
  ~TEtenEdit() override;

  // The register whose cards the rules belong to.
  void SetKanta(TKanta* Value);
  TKanta* Kanta() const { return FKanta; }
  THenkEdit* henkedit() const { return FHenkEdit; }
  void Sethenkedit(THenkEdit* Value) { FHenkEdit = Value; }
  // Enlarging or shrinking the page (the window lays itself out again); the
  // size button exists only when this is set before Init.
  TNotifyEvent OnMinMax;
  // Builds the tabs and the page's controls.
  void Init();
  // The course card shown (0 none, -1 a new card): reads its rules.
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Enlarged to its full height, or shrunk to its tab row.
  bool Big() const { return FIso; }
  void SetBig(bool Value);

  bool IsChanged() const;
  // Adds the page's changes to the card's change set.
  void GetChanges(TCustomMuutokset* Muutokset);
  // The rules as they stand become the baseline.
  void ClearMuutokset();
  // A copy of a card takes the rules of the card loaded in the card editor.
  void KloonaaKortti(TRekKortti* Kortti);
  // Places the page's parts after the page was resized.
  void ResizeSpecialControls();
  // The page's own changes.
  TMuutokset* Muutokset() const { return FMuutokset.get(); }

  // The list text of a rule; Tab -1 is the current tab.
  QString SaantoTeksti(int32_t Kpl, int32_t Tyyppi, int32_t Peruste, int Tab);

  // Handlers of the controls (public so that tests drive them as a user).
  void OnTabChange(TObject* Sender);
  void OnSelect(TObject* Sender);
  void OnEdit(TObject* Sender);
  void OnLisaaClick(TObject* Sender);
  void OnPoistaClick(TObject* Sender);
  void OnMinMaxClick(TObject* Sender);

  TTabControl* Tabs() const { return FTabs; }
  int TabIndex() const;
  void SetTabIndex(int Value);
  TLabel* EtenEditTitle() const { return FEtenEditTitle; }
  TListBox* EtenEsteListBox() const { return FEtenEsteListBox; }
  TListBox* ArvosanaListBox() const { return FArvosanaListBox; }
  TNumComboBox* PerusteKentta() const { return FPerusteKentta; }
  TQuorTextMurto* KplKentta() const { return FKplKentta; }
  TQuorLinkBox* TyyppiKentta() const { return FTyyppiKentta; }
  TRadioButton* KaikkiRButton() const { return FKaikkiRButton; }
  TRadioButton* HuomRButton() const { return FHuomRButton; }
  TRadioButton* ValRButton() const { return FValRButton; }
  TRadioButton* YksiTotRButton() const { return FYksiTotRButton; }
  TRadioButton* KaikkiTotRButton() const { return FKaikkiTotRButton; }
  TCheckBox* KumoaCheck() const { return FKumoaCheck; }
  TButton* LisaaButton() const { return FLisaaButton; }
  TButton* PoistaButton() const { return FPoistaButton; }
  TBitBtn* MinMaxBtn() const { return FMinMaxBtn; }
  const std::vector<std::unique_ptr<TEtenEditMaaritys>>& EtenEsteLista() const { return FEtenEsteLista; }
  const std::vector<std::unique_ptr<TEtenEditMaaritys>>& ArvosanaLista() const { return FArvosanaLista; }
  TEtenEditMaaritys* Selected() const { return FSelected; }

 private:
  using TSaannot = std::vector<std::unique_ptr<TEtenEditMaaritys>>;
  void LuoKontrollit();
  void LueSaannot(bool Kloonaa);
  void KirjaaSaannot(bool Commit);
  void KirjaaJaIlmoita();
  void PaivitaOtsikot();
  void PaivitaTilat();
  void VapautaSaannot();
  TListBox* AktiivinenListBox() const;
  TSaannot* AktiivinenLista();
  void HaeTyyppiLista(const QString& Filter, const QString& Kanta, const QString& Muoto, const QString& Haku,
                      int32_t Valittu, TPikaHakuOsumat& Lista);
  void LinkBoxKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);

  TKanta* FKanta = nullptr;
  THenkEdit* FHenkEdit = nullptr;
  int32_t FIndex = 0;
  bool FReadOnly = false;
  bool FIso = true;
  // Set while the page fills its controls: their events are not edits.
  bool FTaytetaan = false;
  std::unique_ptr<TMuutokset> FMuutokset;
  TSaannot FEtenEsteLista;
  TSaannot FArvosanaLista;
  TSaannot* FActiveList = nullptr;
  QList<QByteArray> FEtenEsteVanhat;
  QList<QByteArray> FArvosanaVanhat;
  QList<QByteArray> FKumoaVanhat;
  QByteArray FTotEhto;
  QByteArray FTotEhtoVanha;
  TEtenEditMaaritys* FSelected = nullptr;
  QString FEsteCap, FLaskCap, FEtenCap, FArvCap;
  // The size button's two glyphs.
  std::unique_ptr<TBitmap> FBig, FSmall;

  TTabControl* FTabs = nullptr;
  TLabel* FEtenEditTitle = nullptr;
  TListBox* FEtenEsteListBox = nullptr;
  TListBox* FArvosanaListBox = nullptr;
  TLabel* FPerusteCaption = nullptr;
  TNumComboBox* FPerusteKentta = nullptr;
  TButton* FLisaaButton = nullptr;
  TButton* FPoistaButton = nullptr;
  TRadioButton* FYksiTotRButton = nullptr;
  TRadioButton* FKaikkiTotRButton = nullptr;
  TQuorTextMurto* FKplKentta = nullptr;
  TGroupBox* FTyypitGroup = nullptr;
  TRadioButton* FKaikkiRButton = nullptr;
  TRadioButton* FHuomRButton = nullptr;
  TRadioButton* FValRButton = nullptr;
  TQuorLinkBox* FTyyppiKentta = nullptr;
  TCheckBox* FKumoaCheck = nullptr;
  TBitBtn* FMinMaxBtn = nullptr;
};
