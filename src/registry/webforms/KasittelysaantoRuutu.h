// The check rules of a register: each rule a search-line condition and the
// message shown when a card meets it. The rule frame edits the register's
// rule list in place; the window shows it modally.
//
// This is the window's frame: the rules are listed by their message and
// can be removed, until the rule editor's own pages are built on top of it.
#pragma once

#include <QString>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "registry/cardeditor/KntEdit.h"

class TButton;
class TKanta;
class TListBox;
class TSelkarSaantoList;

class TKasittelysaantoFrame : public TPanel {
 public:
  explicit TKasittelysaantoFrame(TComponent* AOwner = nullptr);

  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  // The list edited in place (not owned).
  TSelkarSaantoList* KasittelySaannot() const { return FSaannot; }
  void SetKasittelySaannot(TSelkarSaantoList* Value);
  // Lists the rules again.
  void Paivita();
  // Removes the selected rule.
  void PoistaClick(TObject* Sender);

  TListBox* SaantoLista = nullptr;
  TButton* PoistaBtn = nullptr;

 private:
  TKanta* FKanta = nullptr;
  TSelkarSaantoList* FSaannot = nullptr;
};

class TKasittelysaantoRuutu : public TForm {
 public:
  explicit TKasittelysaantoRuutu(TComponent* AOwner = nullptr);

  TKasittelysaantoFrame* SaantoFrame = nullptr;
  TButton* SuljeBtn = nullptr;
};

// The field-layout editor's way to the window.
class TKasittelysaantoAvaaja : public TKenttaEditoriSaannot {
 public:
  void MuokkaaSaantoja(TCustomForm* Editori, TKanta* Kanta, TSelkarSaantoList* Saannot,
                       const QString& Otsikko) override;
};
