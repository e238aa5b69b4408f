// A card editor on a form with a registry session on the fake registry
// server and its demo data, logged in as the demo user; registers of a
// test's own can be added with their definitions and form.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "registry/cardeditor/henkedit.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeRegistryServer.h"

namespace henkedittest {

using fakeserver::TFakeAsettelu;
using fakeserver::TFakeKentta;

// A host window with a name list.
class TTestIsanta : public TForm, public THenkEditIsanta {
 public:
  explicit TTestIsanta(TComponent* AOwner = nullptr) : TForm(AOwner) {
    Lista = new TNumListBox(this);
    Lista->SetMultiSelect(true);
  }
  bool IsantaReadOnly() const override { return ReadOnlyFlag; }
  bool IsantaPieni() const override { return Pieni; }
  TNumListBox* IsantaNimiLista() const override { return Lista; }
  void ValitseKortti(int32_t KorttiNum) override {
    const int i = Lista->FindIndex(KorttiNum);
    Lista->SetItemIndex(i);
    if (i >= 0) Lista->SetSelected(i, true);
    Avatut.push_back(KorttiNum);
  }
  TNumListBox* Lista = nullptr;
  bool ReadOnlyFlag = false;
  bool Pieni = false;
  std::vector<int32_t> Avatut;
};

class THenkEditFixture : public testsupport::TDemoRekisteriIstunto {
 protected:
  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    if (HasFatalFailure()) return;
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 720, 480);
    Edit = new TRekisteriHenkEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(0, 0, 720, 480);
    FServer.ClearRequests();
  }

  void TearDown() override {
    delete Form;
    Form = nullptr;
    Application->ProcessMessages();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    TDemoRekisteriIstunto::TearDown();
  }

  // A register of the test's own with its definitions and form; the
  // layout card is that of register "<Nimi>.knt".
  TKanta* Rekisteri(const QString& Nimi, const std::vector<TFakeKentta>& Kentat, const QStringList& Sivut,
                    const std::vector<TFakeAsettelu>& Asettelut, const std::vector<TFakeAsettelu>& Summat = {},
                    int32_t IndexKentta = 1) {
    Store().Put(Nimi, 0, fakeserver::FakeNollaKortti(Kentat));
    Store().Put(Nimi + QStringLiteral(".knt"), 1, fakeserver::FakeAsetteluKortti(Sivut, Asettelut, Summat));
    TKanta* k = FKannat.FindRekByName(Nimi);
    if (!k) k = FKannat.AddKanta(Nimi, Nimi, Nimi, Nimi, IndexKentta, IndexKentta);
    if (!FKannat.FindRekByName(Nimi + QStringLiteral(".knt")))
      FKannat.AddKanta(Nimi + QStringLiteral(".knt"), QStringLiteral("hide"), QStringLiteral("hide"),
                       QStringLiteral("hide"), 1, 1);
    return k;
  }

  // Shows register Kanta's form in the editor.
  void Nayta(TKanta* Kanta) {
    Edit->SetKanta(Kanta);
    Edit->ShowFields();
  }
  void Nayta(const QString& Nimi) { Nayta(FKannat.FindRekByName(Nimi)); }

  TCaptionControl* C(int32_t Kentta) { return Edit->FindControl(Kentta); }

  // Requests since the last ClearRequests, by command ("BATCH" for a batch).
  QStringList Vaihdot() const {
    QStringList out;
    for (const TFakeRequest& r : FServer.Requests()) {
      if (r.Command.isEmpty()) continue;
      out << (r.Fields.size() > 1 ? QStringLiteral("BATCH") : QString::fromLatin1(r.Command));
    }
    return out;
  }

  TForm* Form = nullptr;
  THenkEdit* Edit = nullptr;
  TInteractionScript Script;
};

// A field definition and its place: readable and writable by group 1.
inline TFakeKentta Maar(int32_t Nro, int32_t Tyyppi, const QString& Nimi) {
  TFakeKentta k;
  k.Numero = Nro;
  k.Tyyppi = Tyyppi;
  k.Nimi = Nimi;
  return k;
}

inline TFakeAsettelu Alu(int32_t Nro, const QString& Sivu, const QString& Tyyppi, int Left, int Top,
                         int Width = 200, int Height = 0) {
  return fakeserver::FakePaikka(Nro, Sivu, Tyyppi, Left, Top, Width, Height);
}

}  // namespace henkedittest
