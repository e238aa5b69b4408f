// A plain text field control for the tests of the field control base: one
// edit box per row, the value the row's text in the program's encoding.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "controls/skctrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/muutokset.h"

namespace fieldtest {

class TTextField : public TCaptionControl {
 public:
  explicit TTextField(TComponent* AOwner = nullptr) : TCaptionControl(AOwner) { CreateRows(); }
  void CreateRowControl(int N) override {
    TCaptionControl::CreateRowControl(N);
    auto* e = new TEdit(this);
    e->SetHeight(EditRowHeight());
    SetupRowControl(e, N);
    e->OnChange = [this](TObject* s) { ControlChange(s); };
  }
  TEdit* Row(int i) const { return static_cast<TEdit*>(RowControl(i)); }
  void ShowRowData(int R, const QByteArray& Data) override { Row(R)->SetText(RawToStr(Data)); }
  QByteArray GetLineData(int Index) override { return StrToRaw(GetLineText(Index)); }
  QString GetLineText(int Index) override {
    QString t = Row(Index)->Text();
    if (TextTrimRight) {
      while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    }
    return t;
  }
  std::vector<std::pair<TControl*, bool>> Highlights;
  void HighlightRow(TControl* RowControl, bool Highlight) override { Highlights.emplace_back(RowControl, Highlight); }
};

// A change set that keeps the save request it would send.
class TCapturingMuutokset : public TCustomMuutokset {
 public:
  int32_t LahetaMuutokset(const QByteArray& Data) override {
    Sent = Data;
    return 1;
  }
  void SetKantaNimi(TCustomKanta* K, const QString& Nimi) {
    FKanta = K;
    FKantaNimi = Nimi.toUpper();
  }
  // The save request's bytes.
  QByteArray Saved() {
    Save(false);
    return Sent;
  }
  QByteArray Sent;
};

// One record of a save request, built independently of the change set.
inline QByteArray SaveRecord(const QByteArray& Kanta, int32_t Kortti, int32_t Kentta, const QByteArray& Uusi,
                             const QByteArray& Vanha) {
  return PackLen32(Kanta) + IntToRaw(Kortti) + IntToRaw(Kentta) + PackLen32(Uusi) + PackLen32(Vanha);
}

// A multi-value: row count, then each row with a 2-byte length.
inline QByteArray Multi(const std::vector<QByteArray>& Rows) {
  QByteArray r = SmallIntToRaw(static_cast<int32_t>(Rows.size()));
  for (const QByteArray& row : Rows) r += PackLen16(row);
  return r;
}

// A form with field controls on one card of "oppilas", a second edit box to
// move the focus to, and a script that answers the dialogs.
class TFieldFormTest : public ::testing::Test {
 protected:
  explicit TFieldFormTest(int32_t Kortti = 7, int FormHeight = 500) : Kanta("oppilas", 0, 0) {
    form.SetBounds(10, 10, 600, FormHeight);
    M.SetKantaNimi(&Kanta, Kanta.Nimi());
    M.SetKortti(Kortti);
    other = new TEdit(&form);
    other->SetParent(&form);
    other->SetBounds(400, 10, 100, 21);
  }
  ~TFieldFormTest() override {
    if (form.Visible()) form.Hide();
    Application->ProcessMessages();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  template <class T>
  T* Field(int kentta, bool multiple = false, const QString& caption = QStringLiteral("Kenttä")) {
    auto* f = new T(&form);
    f->SetParent(&form);
    f->SetBounds(10, 10, 250, f->Height());
    f->SetKentta(kentta);
    f->SetCaption(caption);
    f->SetMultiple(multiple);
    f->SetMuutokset(&M);
    return f;
  }
  void Enter(TEdit* e) {
    if (!form.Visible()) form.Show();
    if (!e->Focused()) {
      e->SetFocus();
      Application->ProcessMessages();
    }
  }
  // Types the text key by key at the end of the row, as the user does.
  void Type(TEdit* e, const QString& text) {
    Enter(e);
    e->SetSelStart(static_cast<int>(e->Text().size()));
    for (QChar c : text) SendChar(e, c);
  }
  // Focus into the row and out of it again.
  void Leave(TEdit* e) {
    Enter(e);
    other->SetFocus();
    Application->ProcessMessages();
  }
  // The user replaces the row's text and leaves it.
  void EnterText(TEdit* e, const QString& text) {
    Enter(e);
    e->SetText(text);
    Leave(e);
  }
  QByteArray Saved() { return M.Saved(); }

  TKanta Kanta;
  TCapturingMuutokset M;
  TForm form;
  TEdit* other = nullptr;
  TInteractionScript script;
};

}  // namespace fieldtest
