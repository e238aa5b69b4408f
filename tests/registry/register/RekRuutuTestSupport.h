// A register controller opened on the fake registry server's demo data,
// closed again at the end of the test.
#pragma once

#include "registry/cardeditor/HenkEditTestSupport.h"
#include "controls/enhctrls.h"
#include "platform/Menus.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "support/FakeRegistrySave.h"

#include <vector>

namespace henkedittest {

// The modules above the register windows, as these tests see them: each
// window a command asks of them is written down and taken as opened and
// closed without changes.
class TAliIkkunaKirjaaja : public TRekRuutuPalvelut {
 public:
  bool AvaaAliIkkuna(TRekRuutu&, TRekAliIkkuna& Pyynto) override {
    FPyynnot.push_back(Pyynto);
    return true;
  }
  const std::vector<TRekAliIkkuna>& Pyynnot() const { return FPyynnot; }

 private:
  std::vector<TRekAliIkkuna> FPyynnot;
};

class TRekRuutuFixture : public THenkEditFixture {
 protected:
  void SetUp() override {
    THenkEditFixture::SetUp();
    FSave = &TFakeSaveStore::Install(FServer);
  }
  void TearDown() override {
    if (FOhjain && FOhjain->Form()) {
      FOhjain->Form()->SetForceClose(true);
      delete FOhjain->Form();
    }
    FOhjain = nullptr;
    Application->ProcessMessages();
    THenkEditFixture::TearDown();
  }

  template <class T = TSimpleRekRuutu>
  T* Avaa(const QString& Kanta, const QByteArray& Avattavat = {}, uint8_t Avaaja = 1) {
    T* r = TRekRuutu::Avaa<T>(Kanta, QStringLiteral("Otsikko"), Avattavat, Avaaja);
    FOhjain = r;
    return r;
  }
  TCustomRekRuutu* Ikkuna() const { return dynamic_cast<TCustomRekRuutu*>(FOhjain->Form()); }
  // The windows asked of the modules above, in order.
  const std::vector<TRekAliIkkuna>& AliIkkunat() const { return FKirjaaja.Pyynnot(); }
  // A click on the name list with these rows selected, the first of them
  // the current row: the window takes the selection and opens that card.
  void Napsauta(std::initializer_list<int> Rivit) {
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->SetItemIndex(*Rivit.begin());
    for (int i = 0; i < l->Count(); ++i) l->SetSelected(i, false);
    for (int r : Rivit) l->SetSelected(r, true);
    Ikkuna()->NimiListaClick(l);
  }
  // Closes the open controller's window at once.
  void Sulje() {
    if (FOhjain && FOhjain->Form()) {
      FOhjain->Form()->SetForceClose(true);
      delete FOhjain->Form();
    }
    FOhjain = nullptr;
    Application->ProcessMessages();
  }

  // The captions of a menu's items ("-" for separators).
  static QStringList Otsikot(const TMenuItem* Menu) {
    QStringList l;
    for (int i = 0; Menu && i < Menu->Count(); ++i) l << Menu->Items(i)->Caption();
    return l;
  }
  // The item of that caption (or of that caption once its hot-key mark
  // is left out) under Menu, at any depth; nil when none.
  static TMenuItem* Item(TMenuItem* Menu, const QString& Otsikko) {
    for (int i = 0; Menu && i < Menu->Count(); ++i) {
      TMenuItem* m = Menu->Items(i);
      if (m->Caption() == Otsikko || StripHotkey(m->Caption()) == Otsikko) return m;
      if (TMenuItem* alla = Item(m, Otsikko)) return alla;
    }
    return nullptr;
  }
  // The top-level item of the open window's menu bar of that caption.
  TMenuItem* Paavalikko(const QString& Otsikko) const {
    TMenuItem* juuri = FOhjain->Form()->MainMenu1->Items();
    for (int i = 0; i < juuri->Count(); ++i)
      if (juuri->Items(i)->Caption() == Otsikko) return juuri->Items(i);
    return nullptr;
  }
  // The demo user's group gets these rights per register.
  void Oikeuksin(const QList<QPair<QByteArray, QByteArray>>& Osiot) {
    Store().Put(QStringLiteral("Passwd"), 40, {{7, "Testi"}, {10, QByteArray(1, 7)}});
    Store().Put(QStringLiteral("groups"), 7, {{2, "testi"}, {1000, FakeDemoRights(Osiot)}});
    Kirjaudu(40);
  }
  // Feature bits of the session facts for the next opening.
  void Ominaisuudet(bool Bit0, bool Bit1, bool Bit3, bool Bit7) {
    UpdateServerFacts([=](TServerFacts& f) {
      f.SrvFeatureBit0 = Bit0;
      f.SrvFeatureBit1 = Bit1;
      f.SrvFeatureBit3 = Bit3;
      f.SrvFeatureBit7 = Bit7;
    });
  }


  TFakeSaveStore* FSave = nullptr;
  TRekRuutu* FOhjain = nullptr;
  // Installed first, so that a test's own services go over it.
  TAliIkkunaKirjaaja FKirjaaja;
  TRekRuutuPalvelutScope FKirjaajaScope{FKirjaaja};
};

}  // namespace henkedittest
