// Scripted answers of the question dialog for the tests of the checked
// operations: the message and caption are handed back, a box or radio
// option is chosen, and Yes, No or OK is pressed.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "controls/OptionReq.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"

struct TTarjotinKysymys {
  QString Viesti;
  QString Otsikko;
  int Laatikoita = 0;
  bool KyllaEi = false;  // Yes and No (or Yes and "Peruuta") were shown
};

enum class TTarjotinNappi { Kylla, Ei, Ok };

// Valinta: index of the box or radio option to tick, -1 none.
inline void TarjotinVastaa(TInteractionScript& Script, const QString& Otsikko, TTarjotinNappi Nappi,
                           int Valinta = -1, TTarjotinKysymys* Kysymys = nullptr) {
  Script.ExpectModal(Otsikko, [=](TCustomForm& Form) {
    auto* r = dynamic_cast<TOptionRequForm*>(&Form);
    EXPECT_NE(r, nullptr);
    if (!r) return 2;
    if (Kysymys) {
      Kysymys->Viesti = r->Viesti->Text();
      Kysymys->Otsikko = r->Caption();
      Kysymys->Laatikoita = r->BoxCount();
      Kysymys->KyllaEi = r->Yes && r->Yes->Visible();
    }
    for (int i = 0; i < r->BoxCount(); ++i) {
      if (auto* c = dynamic_cast<TCheckBox*>(r->Box(i))) c->SetChecked(i == Valinta);
      if (auto* b = dynamic_cast<TRadioButton*>(r->Box(i)); b && i == Valinta) b->SetChecked(true);
    }
    switch (Nappi) {
      case TTarjotinNappi::Kylla: r->Yes->Click(); break;
      case TTarjotinNappi::Ei: r->No->Click(); break;
      case TTarjotinNappi::Ok: r->Ok->Click(); break;
    }
    return r->ModalResult();
  });
}

#include <QDir>

// Where the renders of these tests go: SELKAR_RENDER_DIR, else the temporary folder.
inline QString TarjotinKuvaPolku(const QString& Nimi) {
  return testsupport::RenderPath(Nimi);
}
