// The base-data list panels: an entity grid of one kind of object whose
// in-place cell edits the panel stores on the timetabling server as change
// records. Only the list and its cell saving are here so far.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Controls.h"

class TRyhSarake;
class TResTiedotCtrl;
class TCustomRyhCtrl;
class TVakriBaseClass;
class TVakriKoulu;

class TCustomPerusTietoEdit : public TCustomControl {
 public:
  explicit TCustomPerusTietoEdit(TComponent* AOwner = nullptr);
  ~TCustomPerusTietoEdit() override;

  // Makes the grid; the subclasses bind its OnEdit to TallennaSolu.
  virtual TResTiedotCtrl* LuoListaCtrl() { return nullptr; }
  // One committed cell edit (Data new, OrigData the text the cell
  // showed); true lets a mass edit go on. The base saves nothing.
  virtual bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                            const QString& OrigData);

  // A record of one field of Olio; false when it could not be sent.
  static bool LahetaMuutos(int Kentta, TVakriBaseClass* Olio, const QByteArray& Tieto);
  static bool LahetaMuutosTeksti(int Kentta, TVakriBaseClass* Olio, const QString& Teksti);

  TResTiedotCtrl* ListaCtrl() const { return FListaCtrl; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);

 protected:
  // Called by the subclass constructors (virtual calls do not reach them
  // from the base's constructor).
  void Alusta();

 private:
  TResTiedotCtrl* FListaCtrl = nullptr;
  TVakriKoulu* FKoulu = nullptr;
};

// The group list: saves the project, validity, responsible-teacher and
// billing columns of a group.
class TRyhmaPerusTietoEdit : public TCustomPerusTietoEdit {
 public:
  explicit TRyhmaPerusTietoEdit(TComponent* AOwner = nullptr);
  TResTiedotCtrl* LuoListaCtrl() override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;
};
