// The field-content and key-code generators: the choices each register and
// field type offers, the macros composed, the number checks and the copy
// target's checks, and both dialogs as drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/LargeFonts.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLookup.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/cardeditor/GeneroiFrm.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/TestSupport.h"

namespace {

// The dialogs are run modally, with a function in the user's place: it looks at the open form,
// fills it, presses its buttons and returns the result that closes it. The registers come from the
// base class's session.
class GeneroiFrmTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  TKanta* Opp() { return FKannat.FindRekByName(QStringLiteral("OppHenk")); }

  // Shows the dialog; Vastaa plays the user and returns the modal result
  // (mrNone: the one a button set).
  int Aja(TCustomGeneroiForm& f, const std::function<int()>& Vastaa) {
    // The script must know of the dialog before ShowModal, which returns only once it has closed.
    // That is also why the function may be captured by reference.
    FScript.ExpectModal(f.ClassName(), [&](TCustomForm&) { return Vastaa(); });
    return f.ShowModal();
  }

  // The enabled choices of the dialog, as "0,2,...".
  static QString Sallitut(TCustomGeneroiForm& f) {
    // Gives the indexes of the enabled buttons; with just the middle one of three disabled the
    // text is "0,2".
    QStringList out;
    for (int i = 0; i < f.MuodostaGroup->ButtonCount(); ++i)
      if (f.MuodostaGroup->Buttons(i)->Enabled()) out << QString::number(i);
    return out.join(QLatin1Char(','));
  }

  TInteractionScript FScript;
};

TEST_F(GeneroiFrmTest, FieldTypeAndRegisterDecideTheChoices) {
  // Registers made on the spot with just a name, to stand beside the session's student register.
  // They are declared before the forms that use them and so outlive them.
  TKanta paatokset(QStringLiteral("opppaatokset"), 0, 0);
  TKanta kurssit(QStringLiteral("Kurssit"), 0, 0);
  struct Tapaus {
    const char* Nimi;
    TKanta* Kanta;
    const char* Tyyppi;
    // The choice already made when the dialog opens, -1 for none.
    int Valittu;
    const char* Sallitut;
  };
  // The two cases that open with a choice made have the lowest allowed one: 0 for the password, 2
  // for the number. Text fields leave the choice open. Choice 7 shows up with the decisions alone,
  // and the courses lack 1 and 2, which the students have.
  const Tapaus tapaukset[] = {
      {"password field", Opp(), "pass", 0, "0"},
      {"number field, decisions", &paatokset, "num", 2, "2,6,7"},
      {"text field, students", Opp(), "txt", -1, "0,1,2,3,4,5,6"},
      {"text field, courses", &kurssit, "txt", -1, "0,3,4,5,6"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TGeneroiDataForm f(Application);
    // Register and field type are both set before the dialog opens, as the choices checked inside
    // depend on them.
    f.SetKanta(t.Kanta);
    f.SetKentanTyyppi(QString::fromLatin1(t.Tyyppi));
    Aja(f, [&] {
      EXPECT_EQ(f.MuodostaGroup->ItemIndex(), t.Valittu);
      EXPECT_EQ(Sallitut(f), QString::fromLatin1(t.Sallitut));
      // The button that composes the macro is enabled only when a choice has been made.
      EXPECT_EQ(f.btnMuodosta->Enabled(), t.Valittu >= 0);
      // Rows of 22 pixels and a margin; the dialog follows the group.
      EXPECT_EQ(f.MuodostaGroup->Height(), f.MuodostaGroup->Items()->Count() * 22 + 11);
      // Seven rows, for instance, make the group 7 * 22 + 11 = 165 high and the client area 8 +
      // 165 + 4 + 61 + 4 + 25 + 4 = 271.
      EXPECT_EQ(f.ClientHeight(), 8 + f.MuodostaGroup->Height() + 4 + 61 + 4 + 25 + 4);
      return mrCancel;
    });
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
}

TEST_F(GeneroiFrmTest, TheMacrosOfTheKinds) {
  TKanta paatokset(QStringLiteral("opppaatokset"), 0, 0);
  struct Tapaus {
    const char* Nimi;
    TKanta* Kanta;
    int Valinta;
    // Fills the fields of the chosen kind; null where the kind is tested with its fields left
    // alone.
    std::function<void(TGeneroiDataForm&)> Tayta;
    const char* Odotettu;
  };
  // Both helpers return a function that runs later, inside the dialog, so the arguments are
  // captured by value.
  auto muoto = [](int i) { return [i](TGeneroiDataForm& f) { f.TunnusMuotoGroup->SetItemIndex(i); }; };
  auto paatos = [](bool a, bool b) {
    return [a, b](TGeneroiDataForm& f) {
      f.PaattajaChk->Box(0)->SetChecked(a);
      f.PaatosKoodiChk->Box(0)->SetChecked(b);
    };
  };
  // The digit behind a macro is not simply the index of the format: 0 gives USERNAME2, 1 gives the
  // bare USERNAME, just like no format at all, and 2 gives USERNAME3. The numberings join their
  // parts with "@^@": prefix A, number 0001 and an empty suffix become "A@^@0001@^@", which is why
  // a separator stands at the end.
  const Tapaus tapaukset[] = {
      {"random", Opp(), 0, nullptr, "#RANDOM"},
      {"user name, no format", Opp(), 1, nullptr, "#USERNAME"},
      {"user name, first format", Opp(), 1, muoto(0), "#USERNAME2"},
      {"user name, second format", Opp(), 1, muoto(1), "#USERNAME"},
      {"user name, student number", Opp(), 1, muoto(2), "#USERNAME3"},
      {"running numbering",
       Opp(), 2,
       [](TGeneroiDataForm& f) {
         f.EtuliiteEdit->SetText(QStringLiteral("A"));
         f.NumerointiEdit->SetText(QStringLiteral("0001"));
       },
       "#INCDATAA@^@0001@^@"},
      {"contract number", Opp(), 3, nullptr, "#ASCNUMBER"},
      {"enciphered identity code", Opp(), 4, nullptr, "#CRYPTSOTU"},
      {"e-mail",
       Opp(), 5,
       [](TGeneroiDataForm& f) {
         f.TunnusMuotoGroup->SetItemIndex(0);
         f.JalkiliiteEdit->SetText(QStringLiteral("@koulu.fi"));
       },
       "#EMAIL2@koulu.fi"},
      {"random numbering",
       Opp(), 6,
       [](TGeneroiDataForm& f) {
         f.MerkkimaaraEdit->SetText(QStringLiteral("6"));
         f.JalkiliiteEdit->SetText(QStringLiteral("x"));
       },
       "#RNDNUM@^@6@^@x"},
      {"decision number, both boxes", &paatokset, 7, paatos(true, true), "#DECNUMBER3"},
      {"decision number, decider", &paatokset, 7, paatos(true, false), "#DECNUMBER1"},
      {"decision number, no box", &paatokset, 7, paatos(false, false), "#DECNUMBER"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TGeneroiDataForm f(Application);
    f.SetKanta(t.Kanta);
    f.SetKentanTyyppi(QStringLiteral("txt"));
    const int tulos = Aja(f, [&] {
      // The kind is chosen first and its fields are filled after that, in the order a user would
      // do it.
      f.MuodostaGroup->SetItemIndex(t.Valinta);
      EXPECT_TRUE(f.btnMuodosta->Enabled());
      if (t.Tayta) t.Tayta(f);
      f.btnMuodosta->Click();
      // mrNone leaves the result to the button, so the mrOk checked below comes from btnMuodosta
      // itself.
      return mrNone;
    });
    EXPECT_EQ(tulos, mrOk);
    EXPECT_EQ(f.DataStr(), QString::fromLatin1(t.Odotettu));
  }
}

// The same prefix "A" is tried on a text field, which takes it, and on a number field, which
// refuses it.
TEST_F(GeneroiFrmTest, NumberChecksKeepTheDialogOpen) {
  for (const char* tyyppi : {"txt", "num"}) {
    SCOPED_TRACE(tyyppi);
    const bool num = QLatin1String(tyyppi) == QLatin1String("num");
    TGeneroiDataForm f(Application);
    f.SetKanta(Opp());
    f.SetKentanTyyppi(QString::fromLatin1(tyyppi));
    Aja(f, [&] {
      // Scripted inside the open dialog and before the click, because the message box comes up
      // during Click.
      if (num) FScript.ExpectMessage(QStringLiteral("Etuliite: A"), IDOK);
      f.MuodostaGroup->SetItemIndex(2);
      f.EtuliiteEdit->SetText(QStringLiteral("A"));
      f.NumerointiEdit->SetText(QStringLiteral("0001"));
      f.btnMuodosta->Click();
      // A refusal leaves the modal result at mrNone, which is what keeps the dialog open.
      EXPECT_EQ(f.ModalResult(), num ? mrNone : mrOk);
      // After a refusal the dialog would wait for ever, so it is cancelled from here; after
      // success mrNone lets the button's mrOk stand.
      return f.ModalResult() == mrNone ? int(mrCancel) : int(mrNone);
    });
    if (num) {
      // The expectation matched on the part that names the field and its value; the message opens
      // with this general sentence.
      EXPECT_TRUE(FScript.LastMessage().Text.startsWith(QStringLiteral("Numeroarvo virheellinen.")));
      EXPECT_EQ(FScript.LastMessage().Caption, QStringLiteral("Tarkista tiedot"));
      EXPECT_EQ(FScript.LastMessage().Icon, IDI_ERROR);
    } else {
      EXPECT_EQ(f.DataStr(), QStringLiteral("#INCDATAA@^@0001@^@"));
    }
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
  // Letters in the numbering are refused on any field.
  TGeneroiDataForm f(Application);
  f.SetKanta(Opp());
  f.SetKentanTyyppi(QStringLiteral("txt"));
  Aja(f, [&] {
    // A text field takes letters in the prefix, as seen above, but not in the number to be counted
    // up.
    FScript.ExpectMessage(QStringLiteral("Numerointi: 00a1"), IDOK);
    f.MuodostaGroup->SetItemIndex(2);
    f.NumerointiEdit->SetText(QStringLiteral("00a1"));
    f.btnMuodosta->Click();
    EXPECT_EQ(f.ModalResult(), mrNone);
    return mrCancel;
  });
  // The refused click composed nothing.
  EXPECT_TRUE(f.DataStr().isEmpty());
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

TEST_F(GeneroiFrmTest, EmailSuffixIsOfferedAndRequired) {
  TGeneroiDataForm f(Application);
  f.SetKanta(Opp());
  // The suffix is handed over before the dialog opens and shows up in the field once the e-mail
  // kind is chosen.
  f.SetMailSuffix(QStringLiteral("@vanha.fi"));
  Aja(f, [&] {
    f.MuodostaGroup->SetItemIndex(5);
    EXPECT_EQ(f.JalkiliiteEdit->Text(), QStringLiteral("@vanha.fi"));
    EXPECT_TRUE(f.TunnusMuotoGroup->Visible());
    f.JalkiliiteEdit->SetText(QString());
    f.btnMuodosta->Click();
    // No message was scripted for this click, so the modal result is the only sign of the refusal.
    EXPECT_EQ(f.ModalResult(), mrNone) << "an empty suffix keeps the dialog open, without a message";
    f.JalkiliiteEdit->SetText(QStringLiteral("@uusi.fi"));
    f.btnMuodosta->Click();
    return mrNone;
  });
  // With no format chosen the macro has no digit, in contrast to "#EMAIL2" in the table of macros,
  // where the first format was set.
  EXPECT_EQ(f.DataStr(), QStringLiteral("#EMAIL@uusi.fi"));
  // The suffix the user typed replaces the one handed over, so the caller can read it back.
  EXPECT_EQ(f.MailSuffix(), QStringLiteral("@uusi.fi"));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

TEST_F(GeneroiFrmTest, CopyTargetByFieldType) {
  struct Tapaus {
    const char* Rivi;
    const char* Tyyppi;
    bool Hyvaksytty;
  };
  // Field 7 is a date, 11 a number, 4 text, 99 does not exist.
  const Tapaus tapaukset[] = {{"K7", "txt", false}, {"K11", "txt", false}, {"K11", "num", true},
                              {"K4", "txt", true},  {"K99", "txt", false}, {"", "txt", true}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.Rivi) + " " + t.Tyyppi);
    TGeneroiDataForm f(Application);
    f.SetKanta(Opp());
    f.SetKentanTyyppi(QString::fromLatin1(t.Tyyppi));
    // A script of its own for each case, so that LastMessage and Done speak of this case alone.
    TInteractionScript script;
    if (!t.Hyvaksytty) script.ExpectMessage(QStringLiteral("Kentän tyyppi ei vastaa"), IDOK);
    // An earlier target, there to show what a refusal does to it.
    f.KopioKenttaan->ChangeDataText(QStringLiteral("K2"));
    EXPECT_EQ(f.AsetaKopioKohde(QString::fromLatin1(t.Rivi)), t.Hyvaksytty);
    // A refused "K99" leaves K2 in place, while the accepted empty text replaces it.
    EXPECT_EQ(f.KopioKohde(), t.Hyvaksytty ? QString::fromLatin1(t.Rivi) : QStringLiteral("K2"));
    if (!t.Hyvaksytty) {
      EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Virheellinen arvo"));
    }
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  // The chosen target is put in front of the macro and shown as a caption.
  TGeneroiDataForm f(Application);
  f.SetKanta(Opp());
  f.SetKentanTyyppi(QStringLiteral("txt"));
  Aja(f, [&] {
    f.MuodostaGroup->SetItemIndex(0);
    EXPECT_TRUE(f.AsetaKopioKohde(QStringLiteral("K4")));
    // The control shows the field's name, though the target itself stays the code K4, as the macro
    // below shows.
    EXPECT_EQ(f.KopioKenttaan->GetLineText(0), QStringLiteral("Kutsumanimi"));
    f.btnMuodosta->Click();
    return mrNone;
  });
  // The copy part comes first and the macro of the chosen kind follows with nothing in between.
  EXPECT_EQ(f.DataStr(), QStringLiteral("#COPYTOK4#RANDOM"));
}

TEST_F(GeneroiFrmTest, KeyCodeKinds) {
  struct Tapaus {
    const char* Tyyppi;
    int Valinta;
    const char* Odotettu;
  };
  // With an empty type the plain code is already chosen, so the -1 in that case is not used. The
  // "multi" type opens both kinds, and each is tried.
  const Tapaus tapaukset[] = {{"", -1, "#HOPLOKEYCODE"}, {"multi", 1, "#HOPLOKEYCODEINFO"}, {"multi", 0, "#HOPLOKEYCODE"}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.Tyyppi) + " " + std::to_string(t.Valinta));
    TGeneroiAvainkoodiForm f(Application);
    f.SetKanta(Opp());
    f.SetKentanTyyppi(QString::fromLatin1(t.Tyyppi));
    const bool multi = QLatin1String(t.Tyyppi) == QLatin1String("multi");
    const int tulos = Aja(f, [&] {
      EXPECT_FALSE(f.TunnusMuotoGroup->Visible());
      EXPECT_EQ(f.MuodostaGroup->Buttons(1)->Enabled(), multi);
      if (multi) {
        EXPECT_EQ(f.MuodostaGroup->ItemIndex(), -1);
        // With two kinds to choose from, none is chosen beforehand and the button waits for the
        // user.
        EXPECT_FALSE(f.btnMuodosta->Enabled()) << "no choice, no Ok";
        EXPECT_EQ(f.OhjeStc->Caption(), QStringLiteral("Valitse luotavan avainkoodin tyyppi"));
        f.MuodostaGroup->SetItemIndex(t.Valinta);
      } else {
        EXPECT_EQ(f.MuodostaGroup->ItemIndex(), 0) << "a single-row field offers the plain code only";
      }
      // Once a kind is chosen the help text tells what will be made; before that it asked for the
      // choice.
      EXPECT_TRUE(f.OhjeStc->Caption().startsWith(QStringLiteral("Luo avainkoodin")));
      f.btnMuodosta->Click();
      return mrNone;
    });
    EXPECT_EQ(tulos, mrOk);
    EXPECT_EQ(f.DataStr(), QString::fromLatin1(t.Odotettu));
  }
  TGeneroiAvainkoodiForm f(Application);
  f.SetKentanTyyppi(QStringLiteral("multi"));
  // The handler returns mrNone, so the mrCancel comes from the cancel button.
  EXPECT_EQ(Aja(f, [&] {
              f.MuodostaGroup->SetItemIndex(1);
              f.btnPeruuta->Click();
              return mrNone;
            }),
            mrCancel);
  // Choosing a kind does not compose anything by itself; after a cancel the text is still empty.
  EXPECT_TRUE(f.DataStr().isEmpty());
}

TEST_F(GeneroiFrmTest, TheDialogsAsDrawn) {
  // The positions below are plain pixels at 96 dpi and would not hold at another scale.
  ASSERT_EQ(ScreenPixels(), 96);
  TGeneroiDataForm f(Application);
  f.Font()->SetName(QStringLiteral("DejaVu Sans"));
  f.SetKanta(Opp());
  f.SetKentanTyyppi(QStringLiteral("txt"));
  // Shown without ShowModal, so that the test goes on and can measure the open form.
  f.Show();
  f.MuodostaGroup->SetItemIndex(2);
  // Lets the pending layout and paint messages run before anything is measured or grabbed.
  Application->ProcessMessages();
  EXPECT_EQ(f.ClientWidth(), 306);
  EXPECT_EQ(f.EtuliiteEdit->Left(), 160);
  // The four input rows stand 36 pixels apart: 6, 42, 78 and 114.
  EXPECT_EQ(f.EtuliiteEdit->Top(), 6);
  EXPECT_EQ(f.NumerointiEdit->Top(), 42);
  EXPECT_EQ(f.JalkiliiteEdit->Top(), 78);
  EXPECT_EQ(f.KopioKenttaan->Top(), 114);
  // Running numbering uses the prefix and the number; the character count belongs to the random
  // numbering and stays hidden.
  EXPECT_TRUE(f.EtuliiteEdit->Visible() && f.NumerointiEdit->Visible() && !f.MerkkimaaraEdit->Visible());
  // The help text stands under the group, the buttons under it.
  EXPECT_EQ(f.OhjeStc->Top(), f.MuodostaGroup->Top() + f.MuodostaGroup->Height() + 4);
  EXPECT_EQ(f.btnMuodosta->Top(), f.OhjeStc->Top() + f.OhjeStc->Height() + 4);
  // The button is 25 high with a margin of 4 under it, so the form ends right there and cuts
  // nothing off.
  EXPECT_EQ(f.btnMuodosta->Top() + 25 + 4, f.ClientHeight());
  QImage kuva = f.Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("generoidata.png"))));
  // The help text's info background.
  const QColor tausta = kuva.pixelColor(f.OhjeStc->Left() + f.OhjeStc->Width() - 4, f.OhjeStc->Top() + f.OhjeStc->Height() - 4);
  EXPECT_GT(tausta.red(), 200);
  EXPECT_GT(tausta.green(), 200);
  // Together the three limits ask for a light, yellowish shade without fixing the exact colour.
  // Pure white would fail here, with a blue of 255.
  EXPECT_LT(tausta.blue(), 240);
  f.Hide();

  TGeneroiAvainkoodiForm a(Application);
  a.Font()->SetName(QStringLiteral("DejaVu Sans"));
  a.SetKentanTyyppi(QStringLiteral("multi"));
  a.Show();
  Application->ProcessMessages();
  // The same form width of 306 less 8 pixels on either side gives 290.
  EXPECT_EQ(a.MuodostaGroup->Width(), 306 - 2 * 8);
  // Two kinds give two rows, 2 * 22 + 11 = 55, by the same rule as in the larger dialog.
  EXPECT_EQ(a.MuodostaGroup->Height(), 2 * 22 + 11);
  QImage k2 = a.Widget()->grab().toImage();
  ASSERT_TRUE(k2.save(testsupport::RenderPath(QStringLiteral("generoiavainkoodi.png"))));
  a.Hide();
}

}  // namespace
