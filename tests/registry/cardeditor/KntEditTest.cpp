// The field-layout editor window: its title, start page, catalogue filters,
// find, retired fields and the questions when it closes.
#include <gtest/gtest.h>

#include "registry/cardeditor/HenkEditTestSupport.h"
#include "registry/cardeditor/KntEdit.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

class KntEditTest : public THenkEditFixture {
 protected:
  void TearDown() override {
    delete Editori;
    Editori = nullptr;
    THenkEditFixture::TearDown();
  }
  TKenttaEditori* Editori = nullptr;
};

TEST_F(KntEditTest, OpensOnTheRegisterWithItsCardEditorInLayoutMode) {
  TKanta* k = Rekisteri(QStringLiteral("knttesti"), {Maar(1, 0, QStringLiteral("Sukunimi"))}, {QStringLiteral("Tiedot")},
                        {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("edit"), 8, 8)});
  Editori = new TRekisteriKenttaEditori(nullptr);
  Editori->SetKanta(k);
  Editori->Show();
  ASSERT_NE(Editori->henkedit(), nullptr);
  EXPECT_TRUE(Editori->henkedit()->EditMode());
  EXPECT_EQ(Editori->henkedit()->KenttaEditori(), Editori);
}

}  // namespace
