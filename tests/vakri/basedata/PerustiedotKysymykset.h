// Answers to the questions of the base-data windows in tests: the next
// question or message titled Otsikko is answered with a button ('Y' Yes,
// 'N' No, 'C' Cancel, 'O' OK) after ticking the given check boxes; its text
// and icon can be read back.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <initializer_list>
#include <memory>

#include "client/controls/OptionReq.h"
#include "platform/Buttons.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"

namespace perustiedottest {

struct TKysymys {
  QString Teksti;
  int Ikoni = 0;
  bool Kysytty = false;
};

inline std::shared_ptr<TKysymys> Vastaa(TInteractionScript& Script, const QString& Otsikko, char Nappi,
                                        std::initializer_list<int> Rastit = {}) {
  auto k = std::make_shared<TKysymys>();
  std::vector<int> rastit(Rastit);
  Script.ExpectModal(Otsikko, [k, Nappi, rastit](TCustomForm& F) {
    auto* r = dynamic_cast<TOptionRequForm*>(&F);
    EXPECT_NE(r, nullptr);
    if (!r) return static_cast<int>(mrCancel);
    k->Kysytty = true;
    k->Teksti = r->Viesti->Text();
    k->Ikoni = r->Icon();
    for (int i : rastit)
      if (auto* c = dynamic_cast<TCheckBox*>(r->Box(i))) c->SetChecked(true);
    TButton* b = Nappi == 'Y' ? r->Yes : Nappi == 'N' ? r->No : Nappi == 'C' ? r->Cancel : r->Ok;
    EXPECT_NE(b, nullptr);
    if (b) b->Click();
    return r->ModalResult();
  });
  return k;
}

}  // namespace perustiedottest
