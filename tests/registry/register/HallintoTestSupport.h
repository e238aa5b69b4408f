// The question dialog of the administration registers' tests: answered
// with Yes/OK or No, what it showed kept for the test.
#pragma once

#include <QString>

#include "controls/OptionReq.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"

namespace hallintotest {

struct TKysymys {
  QString Otsikko;
  QString Teksti;
  int Ikoni = 0;
  bool KyllaEi = false;
};

inline void Vastaa(TInteractionScript& Script, const QString& Match, bool Kylla, TKysymys* Nahty = nullptr) {
  Script.ExpectModal(Match, [=](TCustomForm& f) {
    auto& q = dynamic_cast<TOptionRequForm&>(f);
    if (Nahty) {
      Nahty->Otsikko = q.Caption();
      Nahty->Teksti = q.Viesti->Text();
      Nahty->Teksti.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      Nahty->Ikoni = q.Icon();
      Nahty->KyllaEi = q.Yes && q.Yes->Visible();
    }
    TButton* b = Kylla ? (q.Yes && q.Yes->Visible() ? q.Yes : q.Ok) : q.No;
    b->Click();
    return q.ModalResult();
  });
}

}  // namespace hallintotest
