// A web-form editor on a form of its own over the demo students' register,
// with the changes it reports to its card editor.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "record/kanta.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/webforms/LomakeEditori.h"
#include "support/DemoRekisteriIstunto.h"

namespace lomaketest {

// A dialog centred over a form, as the platform centres one over its owner.
inline void KeskellaLomaketta(const TCustomForm& Dialogi, const TCustomForm& Lomake) {
  const TRect a = Lomake.BoundsRect();
  EXPECT_EQ(Dialogi.Left(), a.Left + (a.Width() - Dialogi.Width()) / 2) << Dialogi.Caption().toStdString();
  EXPECT_EQ(Dialogi.Top(), a.Top + (a.Height() - Dialogi.Height()) / 2) << Dialogi.Caption().toStdString();
}

inline QString Crlf(QString S) { return S.replace(QStringLiteral("\n"), QStringLiteral("\r\n")); }

class TLomakeEditoriFixture : public testsupport::TDemoRekisteriIstunto {
 protected:
  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    if (HasFatalFailure()) return;
    FVanhaLeikepoyta = Clipboard()->AsText();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 1000, 720);
    Edit = new THenkEdit(Form);
    Edit->OnKenttaChange = [this](TObject*, bool Changed) { Ilmoitukset.push_back(Changed); };
    Ed = new TLomakeEditori(Form);
    Ed->SetParent(Form);
    Ed->SetBounds(0, 0, 1000, 720);
    Ed->Sethenkedit(Edit);
    Ed->SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
    ASSERT_NE(Ed->Kanta(), nullptr);
    Ilmoitukset.clear();
  }
  void TearDown() override {
    delete Form;
    Clipboard()->SetAsText(FVanhaLeikepoyta);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    TDemoRekisteriIstunto::TearDown();
  }
  // The text read and written back.
  QString Kirjoitettu(const QString& Teksti) {
    Ed->SetMaaritys(Teksti);
    return Ed->Maaritys();
  }

  TForm* Form = nullptr;
  THenkEdit* Edit = nullptr;
  TLomakeEditori* Ed = nullptr;
  std::vector<bool> Ilmoitukset;
  TInteractionScript Script;
  QString FVanhaLeikepoyta;
};

}  // namespace lomaketest
