// The curriculum editor and the course and curriculum picker as the common
// dialogs see them. The grade model fills the tree and the lists; until it
// does, they hold what their owner hands them.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ExtCtrls.h"

class TRekKortti;
class TMuutokset;
class TQuorNode;
class TRekKorttiBase;

// One course row of a list or tree: card number and shown text.
struct TOpsiKurssiRivi {
  int32_t Numero = 0;
  QString Teksti;
  bool Valittu = false;
  // Depth in a tree (0 at the top); a list keeps 0.
  int Taso = 0;
  // When a chosen row was chosen (1 first); 0 leaves it in row order after
  // those with one.
  int Jarjestys = 0;
};

// A list of course rows with single or multiple selection.
class TOpsiKurssiValinta {
 public:
  std::vector<TOpsiKurssiRivi> Rivit;
  bool MultiSelect() const { return FMultiSelect; }
  // Leaving multiple selection keeps only the first chosen row.
  void SetMultiSelect(bool Value);
  // Without multiple selection choosing a row drops the others.
  void SetSelected(int Index, bool Value);
  // The chosen rows in the order they were chosen.
  std::vector<int32_t> ValitutNumerot() const;
  QString ValitutTekstit() const;

 private:
  std::vector<size_t> ValitutRivit() const;
  bool FMultiSelect = false;
};

// The curriculum structure editor as the dialogs see it. The grade model
// derives the real editor (tree, picker, move buttons); this one keeps what
// its owner hands it, which is enough for the dialogs without the model.
class TOpsiEdit : public TPanel {
 public:
  explicit TOpsiEdit(TComponent* AOwner = nullptr);

  bool KurssitVisible() const { return FKurssitVisible; }
  virtual void SetKurssitVisible(bool Value) { FKurssitVisible = Value; }
  bool OpsitVisible() const { return FOpsitVisible; }
  virtual void SetOpsitVisible(bool Value) { FOpsitVisible = Value; }
  // The structure may be changed.
  bool AllowDragging() const { return FAllowDragging; }
  virtual void SetAllowDragging(bool Value) { FAllowDragging = Value; }
  // Course data may be changed (the override window and its reset).
  bool AllowKurssiChange() const { return FAllowKurssiChange; }
  void SetAllowKurssiChange(bool Value) { FAllowKurssiChange = Value; }
  // The student's study-record card when a student's own curriculum is
  // edited; the host owns it.
  TRekKortti* SuoritusKortti() const { return FSuoritusKortti; }
  void SetSuoritusKortti(TRekKortti* Value) { FSuoritusKortti = Value; }
  // The student's study-record change set; not owned.
  TMuutokset* OppSuorMuutokset() const { return FOppSuorMuutokset; }
  void SetOppSuorMuutokset(TMuutokset* Value) { FOppSuorMuutokset = Value; }
  // Called after each change of the curriculum.
  TNotifyEvent OnChange;

  virtual void HaeOpsit(const QString& SearchLine) { FOpsiHaku = SearchLine; }
  QString OpsiHaku() const { return FOpsiHaku; }
  const QString& Kurssihaku() const { return FKurssiHaku; }
  virtual void SetKurssihaku(const QString& Value) { FKurssiHaku = Value; }

  virtual QByteArray Maaritys() const { return FMaaritys; }
  // A new definition rebuilds the tree from it.
  virtual void SetMaaritys(const QByteArray& Value);
  virtual QByteArray Rakenne() const { return FRakenne; }
  void SetRakenne(const QByteArray& Value) { FRakenne = Value; }
  virtual QByteArray GetPuuMaaritys() const { return FRakenne; }
  // The definition as the tree now stands (what a host saves).
  QByteArray PuuMaaritys() const { return GetPuuMaaritys(); }
  // True when the definition may be saved.
  virtual bool CheckOpsiMaaritys();
  std::function<bool()> OnCheckMaaritys;

  // The courses of the tree in tree order.
  TOpsiKurssiValinta Puu;
  // Finds the first course after position Alku (-1: from the start) whose
  // name is the text, or, without one, contains it (case ignored) when
  // TarkkaEnsin; selects it and returns its position, -1 when none.
  virtual int EtsiKurssi(const QString& Teksti, int Alku, bool TarkkaEnsin);

  // What the picker asks of its editor: write the tree into the curriculum,
  // show a text in the line under the tree, and a click on a tree node.
  virtual void PuuOpsiin() {}
  virtual void SetKurssiTeksti(const QString& Value) { (void)Value; }
  virtual void PuuNodeClick(TObject* Sender, TQuorNode* Node, TMouseButton Button) {
    (void)Sender;
    (void)Node;
    (void)Button;
  }

 protected:
  bool FKurssitVisible = false;
  bool FOpsitVisible = false;
  bool FAllowDragging = false;
  bool FAllowKurssiChange = false;
  TRekKortti* FSuoritusKortti = nullptr;
  TMuutokset* FOppSuorMuutokset = nullptr;
  QString FKurssiHaku;

 private:
  QString FOpsiHaku;
  QByteArray FMaaritys;
  QByteArray FRakenne;
};

// Hook of the curriculum tree: the course card of the chosen node.
using TOpsiNodeSelectEvent = std::function<void(TObject* Sender, int32_t Kurssi)>;

class TPageControl;
class TTabSheet;
class TEdit;
class TButton;
class TNumListBox;
class TNumComboBox;
class TQuorTree;
class TQuorNode;
class TPopupMenu;
class TMenuItem;
class TSafeTList;

// The course-choice dialog the panel may lie on: it decides whether a whole
// branch of the curriculum tree may be chosen and takes the branch.
class TKurssiValintaIkkuna {
 public:
  virtual ~TKurssiValintaIkkuna() = default;
  virtual bool SallitaankoAlikurssit() const = 0;
  // Takes the branch's courses (pre-order) and closes the dialog.
  virtual void ValitseAlikurssit(const std::vector<int32_t>& Kurssit) = 0;
};

// The course and curriculum picker: page "Kurssit" (a course search with its
// hits) and page "Opsit" (a curriculum and its tree). The rows of both pages
// are kept in KurssiLista and OpsiPuu; the controls show them.
class TKurssiOpsiPaneeli : public TPanel {
 public:
  explicit TKurssiOpsiPaneeli(TComponent* AOwner = nullptr);
  ~TKurssiOpsiPaneeli() override;

  QString HakuRajoitus;
  TOpsiNodeSelectEvent OnNodeSelect;
  TNotifyEvent OnListDblClick;
  // Another curriculum was chosen: the owner fills OpsiPuu.
  TNotifyEvent OnOpsiChange;

  TOpsiKurssiValinta KurssiLista;
  // The shown curriculum's courses in pre-order; Taso gives the depth.
  TOpsiKurssiValinta OpsiPuu;

  TPageControl* Sivut() const { return FSivut; }
  TEdit* Edit() const { return FEdit; }
  TButton* HaeButton() const { return FHaeButton; }
  TNumListBox* KurssiListaBox() const { return FKurssiListaBox; }
  TNumComboBox* OpsiCombo() const { return FOpsiCombo; }
  TQuorTree* SivuPuu() const { return FSivuPuu; }
  TMenuItem* ValAlikurssitMenu() const { return FValAlikurssitMenu; }

  bool KurssitVisible() const { return FKurssitVisible; }
  void SetKurssitVisible(bool Value);
  bool OpsitVisible() const { return FOpsitVisible; }
  void SetOpsitVisible(bool Value);
  const QString& KurssiAakkostus() const { return FKurssiAakk; }
  void SetKurssiAakkostus(const QString& Value) { FKurssiAakk = Value; }

  // Fills the curriculum chooser from register "Opsi" (name: field 2).
  void HaeOpsit(const QString& SearchLine);
  QString OpsiHaku() const { return FOpsiHaku; }
  // The last course search line run.
  const QString& Kurssihaku() const { return FKurssihaku; }
  // Runs the course search of register "Kurssit" and lists the hits.
  void SetKurssihaku(const QString& Value);
  // The search of the edit box (Enter or "Hae").
  void Hae();
  // The rows of the last search: card number and text.
  const std::vector<std::pair<int32_t, QString>>& HakuLista() const { return FHakuLista; }
  // The curricula of the chooser.
  const std::vector<std::pair<int32_t, QString>>& Opsit() const { return FOpsit; }

  // The courses left out of the search hits from now on (the nodes' course
  // numbers); true when the filter changed.
  bool FilterKurssit(const std::vector<int32_t>& Kurssit);
  // Lists the last hits again through the filter.
  void FilterKurssiLista();

  int ActivePageIndex() const { return FActivePageIndex; }
  void SetActivePageIndex(int Value);
  int32_t ValOpsi() const { return FValOpsi; }
  // Chooses the curriculum; its tree comes from the grade model.
  void SetValOpsi(int32_t Value);

  // The chosen rows of the active page.
  const TOpsiKurssiValinta& Valinta() const { return FActivePageIndex == 1 ? OpsiPuu : KurssiLista; }
  // The one chosen course; -1 when none or several.
  int32_t ValKurssi() const;
  void SetValKurssi(int32_t Value);
  QString ValKurssiStr() const { return Valinta().ValitutTekstit(); }
  int ValKurssiLkm() const { return static_cast<int>(Valinta().ValitutNumerot().size()); }

  // The editor served and its tree: hits already in that tree are not
  // listed, and the picker's tree may be dragged from exactly when an
  // editor is set. Neither is owned.
  TOpsiEdit* OpsiEdit() const { return FOpsiEdit; }
  void SetOpsiEdit(TOpsiEdit* Value);
  TQuorTree* QuorTree() const { return FQuorTree; }
  void SetQuorTree(TQuorTree* Value) { FQuorTree = Value; }
  bool AllowDragging() const { return FAllowDragging; }
  void SetAllowDragging(bool Value);
  // A course tree (not the picker's own) drops its chosen node here: the
  // node and its branch leave the tree and become list rows. Course 1 only
  // beeps.
  void KurssiListaDragDrop(TObject* Sender, TObject* Source);
  // The curriculum page's override card of a course (the editor brings it
  // along with a copied node); nullptr when none.
  virtual TRekKorttiBase* LahdeOverrideKortti(int32_t Kurssi) const {
    (void)Kurssi;
    return nullptr;
  }

  // A double click on a course list row.
  void ListDblClick(int Index);
  // Shows the rows of the lists and the tree in their controls.
  void PaivitaNakyma();
  // The list box's selected lines into KurssiLista.
  void OtaListanValinnat();
  // Whether "Valitse kurssi ja sen alikurssit" is offered for tree row Index.
  bool AlikurssitTarjolla(int Index) const;
  // The command: the row's course and its whole branch to the dialog.
  void ValitseAlikurssit(int Index);

 protected:
  void Resize() override;
  // A curriculum was chosen (number above 0): its tree goes into SivuPuu
  // and OpsiPuu. Here the owner fills OpsiPuu through OnOpsiChange.
  virtual void LataaOpsi(int32_t Opsi);
  // OpsiPuu again from what SivuPuu shows, in pre-order.
  void RivitPuusta();

 private:
  void Asettele();
  // SivuPuu's nodes in pre-order, parallel to OpsiPuu's rows.
  std::vector<TQuorNode*> PuunSolmut() const;
  int PuunRivi(TQuorNode* Node) const;
  bool PuuNayttaaRivit() const;
  void KurssiTeksti(const QString& Value);
  void SalliRaahaus(TObject* Source, bool& Accept) const;
  void PaivitaSivut();
  void LuePuunValinta();
  TPageControl* FSivut = nullptr;
  TTabSheet* FKurssiSivu = nullptr;
  TTabSheet* FOpsiSivu = nullptr;
  TEdit* FEdit = nullptr;
  TButton* FHaeButton = nullptr;
  TNumListBox* FKurssiListaBox = nullptr;
  TNumComboBox* FOpsiCombo = nullptr;
  TQuorTree* FSivuPuu = nullptr;
  TPopupMenu* FPuuMenu = nullptr;
  TMenuItem* FAvaaMenu = nullptr;
  TMenuItem* FSuljeMenu = nullptr;
  TMenuItem* FValAlikurssitMenu = nullptr;
  bool FKurssitVisible = false;
  bool FOpsitVisible = false;
  QString FKurssiAakk;
  QString FOpsiHaku;
  QString FKurssihaku;
  std::vector<std::pair<int32_t, QString>> FHakuLista;
  std::vector<std::pair<int32_t, QString>> FOpsit;
  std::vector<int32_t> FFilterKurssit;
  int FActivePageIndex = 0;
  int32_t FValOpsi = -1;
  TOpsiEdit* FOpsiEdit = nullptr;
  TQuorTree* FQuorTree = nullptr;
  bool FAllowDragging = false;
};

// The editor and the picker the dialogs place: the grade model's through the
// installed services, the plain ones above without.
TOpsiEdit* UusiOpsiEdit(TComponent* AOwner);
TKurssiOpsiPaneeli* UusiKurssiOpsiPaneeli(TComponent* AOwner);
