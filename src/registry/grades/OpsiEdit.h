// The curriculum structure editor: the curriculum's course tree on the left
// two thirds, the course and curriculum picker on the right, four move
// buttons and a text line under the tree. Every change of the tree is
// written into the edited curriculum at once and announced with OnChange.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/OpsiEdit.h"

class TBitBtn;
class TBitmap;
class TMenuItem;
class TOpsi;
class TPopupMenu;
class TQuorNode;
class TQuorNodes;
class TQuorTree;
class TRekKorttiBase;
class TStaticText;

namespace opsiedit {

class TKurssiOpsiPaneeli;

// A course search over course nodes (data above 0) in the order given:
// with ExactNimi an equal caption first (answers 0), else the first caption
// holding the text after course Lahtien (answers its course); case is
// ignored. Nayta shows the node found. At the end the user may start again
// from the top; -1 when nothing was found.
int EtsiKurssiSolmuista(const std::vector<TQuorNode*>& Nodet, TQuorNodes* Items, const QString& Kurssi,
                        int Lahtien, bool ExactNimi, const std::function<void(TQuorNode*)>& Nayta);

class TOpsiEdit : public ::TOpsiEdit {
 public:
  explicit TOpsiEdit(TComponent* AOwner = nullptr);
  ~TOpsiEdit() override;

  TQuorTree* QuorTree() const { return FQuorTree; }
  TKurssiOpsiPaneeli* Tabi() const { return FTabi; }
  TBitBtn* MoveUpBtn() const { return FMoveUpBtn; }
  TBitBtn* MoveDownBtn() const { return FMoveDownBtn; }
  TBitBtn* MoveToUncleBtn() const { return FMoveToUncleBtn; }
  TBitBtn* MoveToNephewBtn() const { return FMoveToNephewBtn; }
  TStaticText* KurssiStatic() const { return FKurssiStatic; }
  TPopupMenu* PuuMenu() const { return FPuuMenu; }
  TMenuItem* MuidenEmoMenu() const { return FMuidenEmoMenu; }
  TMenuItem* KurMenu1() const { return FKurMenu1; }
  TMenuItem* KurMenu2() const { return FKurMenu2; }
  TMenuItem* AvaaKurssitRekMenu() const { return FAvaaKurssitRekMenu; }
  TMenuItem* AvaaMenu() const { return FAvaaMenu; }
  TMenuItem* SuljeMenu() const { return FSuljeMenu; }
  TMenuItem* MuutaJarjMenu() const { return FMuutaJarjMenu; }
  // The edited curriculum; nullptr before the first definition.
  TOpsi* Opsi() const { return FOpsi.get(); }

  void SetKurssitVisible(bool Value) override;
  void SetOpsitVisible(bool Value) override;
  void SetAllowDragging(bool Value) override;
  void HaeOpsit(const QString& SearchLine) override;
  void SetKurssihaku(const QString& Value) override;

  // The curriculum's definition as it now stands.
  QByteArray Maaritys() const override;
  void SetMaaritys(const QByteArray& Value) override;
  QByteArray Rakenne() const override;
  QByteArray GetPuuMaaritys() const override;
  bool CheckOpsiMaaritys() override;
  // By caption in tree order: the exact caption first when ExactNimi (the
  // answer is then 0), else a caption containing the text after the node of
  // course Lahtien; the course number of a hit, -1 for none.
  int EtsiKurssi(const QString& Kurssi, int Lahtien, bool ExactNimi) override;

  void PuuOpsiin() override;
  void SetKurssiTeksti(const QString& Value) override;
  void PuuNodeClick(TObject* Sender, TQuorNode* Node, TMouseButton Button) override;

  // The course whose subtree collects completions outside the curriculum.
  int32_t MuidenEmo() const;
  void SetMuidenEmo(int32_t Value);

  virtual void LuoPopupMenu();
  virtual void VapautaOpsi();
  // The chosen node becomes the other-completions parent, or stops being it.
  virtual void VaihdaMuidenEmo(TObject* Sender);
  // The course-override window for the chosen course.
  virtual void MuutaKurssinTietoja(TObject* Sender);
  virtual void KurssiOverrideSuljettu(TObject* Sender, bool Ok);
  virtual void ClearMuutokset() {}

  // The tree's drag and drop handlers, the Delete key and the buttons.
  void PuuDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void PuuDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void PuuKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void MoveBtnClick(TObject* Sender);
  // The buttons' states for chosen node S.
  void PaivitaSiirtoNapit(TQuorNode* S);
  void MenuPopup(TObject* Sender);
  // "Avaa alemmat tasot" (Avaa) or "Sulje alemmat tasot".
  void AvaaSuljeTasot(bool Avaa);
  // "Poista kurssiin tehdyt muutokset".
  void PalautaKurssinMuutokset();
  // "Muuta luettelojärjestys".
  void MuutaJarjestys();

  // Bring a copied course's curriculum-specific changes along, and ask.
  bool FOpsKohtMuutoksetTuodaan = true;
  bool FOpsKohtMuutoksistaVarmistus = true;

 protected:
  void Resize() override;
  // Places the tree, the picker, the buttons and the text line.
  void Asettele();
  TQuorNode* Valittu() const;
  void AvaaKurssitRekisteri(int32_t Kurssi);
  // Brings the curriculum-specific changes of the copied nodes along.
  void TuoOpsiKohtaiset(const std::vector<TQuorNode*>& Kopioidut);
  bool KysyTuodaanko();

  TQuorTree* FQuorTree = nullptr;
  TKurssiOpsiPaneeli* FTabi = nullptr;
  TBitBtn* FMoveUpBtn = nullptr;
  TBitBtn* FMoveDownBtn = nullptr;
  TBitBtn* FMoveToUncleBtn = nullptr;
  TBitBtn* FMoveToNephewBtn = nullptr;
  std::unique_ptr<TBitmap> FUpBmp;
  std::unique_ptr<TBitmap> FDownBmp;
  std::unique_ptr<TBitmap> FRightBmp;
  std::unique_ptr<TBitmap> FLeftBmp;
  TStaticText* FKurssiStatic = nullptr;
  TPopupMenu* FPuuMenu = nullptr;
  TMenuItem* FMuidenEmoMenu = nullptr;
  TMenuItem* FKurMenu1 = nullptr;
  TMenuItem* FKurMenu2 = nullptr;
  TMenuItem* FAvaaKurssitRekMenu = nullptr;
  TMenuItem* FAvaaMenu = nullptr;
  TMenuItem* FSuljeMenu = nullptr;
  TMenuItem* FMuutaJarjMenu = nullptr;
  uint32_t FOldCrc = 0;
  std::unique_ptr<TOpsi> FOpsi;
};

}  // namespace opsiedit
