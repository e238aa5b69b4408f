// The registry's own grid on a shown form at 96 dpi: row objects of the
// tests, columns that read them and helpers that press rows and headers
// through the layer's input calls.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "controls/OptionReq.h"
#include "controls/QuorScrollbar.h"
#include "controls/kysyrivi.h"
#include "platform/ComCtrls.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "registry/cardeditor/CustomGridCtrl.h"
#include "support/TestSupport.h"

namespace customgridctrl::gridtest {


// One row: a name and values of every kind the columns show.
struct TRivi : TObject {
  TRivi(QString Nimi, int Luku = 0) : FNimi(std::move(Nimi)), FLuku(Luku) {}
  QString FNimi;
  int FLuku = 0;
  double FDesimaali = 0;
  TMurtoLuku FMurto = MurtoZero();
  int FRasti = 0;
  QString FOikeus;
  QString FMuistio;
  int FValinta = 0;
  // Read by TNimiSarake::OlioEditable; the other columns below pay no heed to it.
  bool FMuokattava = true;
};

// Gives null for a null object and for one of another type, so the columns test the result and
// fall back to blank or zero.
inline TRivi* R(TObject* O) { return dynamic_cast<TRivi*>(O); }

struct TNimiSarake : TCustomSarake {
  QString TextValue(TObject* O) override { return R(O) ? R(O)->FNimi : QString(); }
  // The row's flag can only take the right away: a row with FMuokattava set still needs the base
  // class to agree.
  bool OlioEditable(TObject* O) override { return R(O) && R(O)->FMuokattava && TCustomSarake::OlioEditable(O); }
};

struct TLukuSarake : TCustomIntegerSarake {
  int IntValue(TObject* O) override { return R(O) ? R(O)->FLuku : 0; }
  // Goes through IntValue, so an object that is no TRivi shows "0" here, where the name column
  // shows nothing.
  QString TextValue(TObject* O) override { return QString::number(IntValue(O)); }
};

struct TDesimaaliSarake : TCustomDecimalSarake {
  double DecimalValue(TObject* O) override { return R(O) ? R(O)->FDesimaali : 0; }
};

struct TMurtoSarake : TCustomMurtoSarake {
  TMurtoLuku MurtoValue(TObject* O) override { return R(O) ? R(O)->FMurto : MurtoZero(); }
};

struct TRastiSarake : TCustomRastiSarake {
  int IntValue(TObject* O) override { return R(O) ? R(O)->FRasti : 0; }
};

struct TOikeusSarake : TCustomOikeusSarake {
  QString TextValue(TObject* O) override { return R(O) ? R(O)->FOikeus : QString(); }
};

struct TMuistioSarake : TCustomMemoSarake {
  QString TextValue(TObject* O) override { return R(O) ? R(O)->FMuistio : QString(); }
};

// A choice column: the chosen item's index is the value.
struct TValintaSarake : TCustomComboSarake {
  TValintaSarake() { SetEditMode(editValinta); }
  QStringList ComboItems() override { return {QStringLiteral("eka"), QStringLiteral("toka"), QStringLiteral("kolmas")}; }
  QString TextValue(TObject* O) override {
    const QStringList l = ComboItems();
    // The range check keeps a stray index from reading past the list: 1 gives "toka", while -1 or
    // 3 gives an empty text.
    return R(O) && R(O)->FValinta >= 0 && R(O)->FValinta < l.size() ? l[R(O)->FValinta] : QString();
  }
};

// QImage's 0xRRGGBB of a TColor ($00BBGGRR).
inline uint32_t Rgb(TColor C) {
  // ColorToRGB comes first because a TColor may name a system colour. Then red and blue change
  // places: $00112233 becomes 0x332211.
  const uint32_t c = static_cast<uint32_t>(ColorToRGB(C));
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Drops the alpha byte, so the result can be compared with Rgb directly.
inline uint32_t Pikseli(const QImage& Kuva, int X, int Y) { return Kuva.pixel(X, Y) & 0xFFFFFF; }

// One committed edit as the owner saw it.
struct TMuutos {
  // Points to a row that the fixture's rivit owns; the entry is of use only while that row lives.
  TObject* Olio;
  QString Data;
  QString OrigData;
};

// A test adds its columns with Lisaa and its rows with Rivit, then calls Kuva so that the grid is
// laid out before a press is aimed with RiviY. Edits the grid reports gather in muutokset.
class CustomGridFixture : public ::testing::Test {
 protected:
  CustomGridFixture() {
    form.SetBounds(0, 0, 640, 420);
    grid = new TCustomGridCtrl(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 600, 300);
    // A named font keeps text widths, on which the sizing and hint tests depend, apart from the
    // default font.
    grid->Font()->SetName(QStringLiteral("DejaVu Sans"));
    grid->OnEdit = [this](TObject*, TObject* Olio, TCustomSarake*, const QString& Data, const QString& Orig) {
      muutokset.push_back({Olio, Data, Orig});
      return true;
    };
    form.Show();
  }
  ~CustomGridFixture() override {
    // A question that was scripted but never asked fails the test here, even when the test's own
    // body did not look.
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    form.Hide();
    // Handles what Hide left in the queue while the form and grid still exist; the members are
    // destroyed after this body.
    Application->ProcessMessages();
  }

  // Rows named R0..R(n-1) with numbers n-1..0.
  void Rivit(int N) {
    for (int i = 0; i < N; ++i) {
      // Padded names sort in creation order and the numbers run the other way: Rivit(3) gives
      // R00/2, R01/1 and R02/0. The fixture owns the rows and the grid gets plain pointers, which
      // stay good when the vector grows.
      rivit.push_back(std::make_unique<TRivi>(QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')), N - 1 - i));
      grid->AddOlio(rivit.back().get());
    }
  }
  template <class T>
  T* Lisaa(const QString& Otsikko, int Leveys, int Paikka = 0) {
    // The column is handed to the grid and the fixture does not delete it. With several columns,
    // give each its own Paikka, as the default is 0 for all.
    auto* s = new T;
    s->SetCaption(Otsikko);
    s->SetWidth(Leveys);
    s->SetPaikkaNro(Paikka);
    grid->AddSarake(s);
    return s;
  }
  // Lays the grid out and paints it once.
  QImage Kuva() {
    // Tests often drop the image and call this just for the layout, after changing rows, widths or
    // the scroll position.
    TBitmap b;
    grid->PaintTo(b);
    return b.ToImage();
  }
  int RiviY(int Rivi) const {
    // The middle of the row at grid position Rivi, counted from the first row in view. With rows
    // 20 high and HissiPlus 10, row 12 lies 2 * 20 + 10 = 50 pixels below the top of the drawing
    // area.
    return grid->PiirtoRect().Top + (Rivi - grid->HissiPlus()) * grid->Rivikorkeus() + grid->Rivikorkeus() / 2;
  }
  void Paina(int Rivi, TShiftState Shift = {}, int X = 20, TMouseButton Nappi = mbLeft) {
    SendMouseDown(grid, Nappi, Shift, X, RiviY(Rivi));
    SendMouseUp(grid, Nappi, Shift, X, RiviY(Rivi));
  }
  // A click on the header at a client x.
  void OtsikkoKlikki(int X) {
    SendMouseDown(grid->Header(), mbLeft, {}, X, 5);
    SendMouseUp(grid->Header(), mbLeft, {}, X, 5);
  }
  // The question titled (or saying) Otsikko answered Yes (or OK) or No.
  void Vastaa(const QString& Otsikko, bool Kylla = true, QString* Viesti = nullptr) {
    // Must be called before the action that asks. The handler copies its captures, so the string
    // behind Viesti has to live until the question has been answered.
    script.ExpectModal(Otsikko, [=](TCustomForm& Form) {
      auto* r = dynamic_cast<TOptionRequForm*>(&Form);
      EXPECT_NE(r, nullptr);
      if (!r) return static_cast<int>(mrCancel);
      if (Viesti) *Viesti = r->Viesti->Text();
      // A form without a visible Yes button is a plain message, so Ok is pressed whatever Kylla
      // says.
      if (r->Yes && r->Yes->Visible())
        (Kylla ? r->Yes : r->No)->Click();
      else
        r->Ok->Click();
      return r->ModalResult();
    });
  }
  // Types Teksti into the one-line question and presses OK.
  void Kirjoita(const QString& Otsikko, const QString& Teksti) {
    script.ExpectModal(Otsikko, [=](TCustomForm& Form) {
      // Casting to a reference throws if another kind of form comes up.
      auto& q = dynamic_cast<TKysyNimi&>(Form);
      q.Rivi->SetText(Teksti);
      q.Ok->Click();
      return q.ModalResult();
    });
  }
  TObject* Olio(int I) const { return rivit[static_cast<size_t>(I)].get(); }
  int RiviNro(TObject* O) const {
    for (size_t i = 0; i < rivit.size(); ++i)
      if (rivit[i].get() == O) return static_cast<int>(i);
    // No row of this fixture, which is also the answer for null.
    return -1;
  }
  std::vector<int> Valitut() const {
    std::vector<int> v;
    // Gives creation numbers in the order the grid holds the selection, not sorted, so tests can
    // check that order too.
    for (int i = 0; i < grid->ValitutOliot()->Count(); ++i)
      v.push_back(RiviNro(static_cast<TObject*>(grid->ValitutOliot()->Items(i))));
    return v;
  }
  std::vector<int> Jarjestys() const {
    std::vector<int> v;
    // Creation numbers in the grid's current order: {1, 0, 2} means the second row made now stands
    // first.
    for (int i = 0; i < grid->Oliot()->Count(); ++i)
      v.push_back(RiviNro(static_cast<TObject*>(grid->Oliot()->Items(i))));
    return v;
  }

  // Declared before the form and therefore destroyed after it.
  TInteractionScript script;
  TForm form;
  TCustomGridCtrl* grid = nullptr;
  std::vector<std::unique_ptr<TRivi>> rivit;
  std::vector<TMuutos> muutokset;
};

}  // namespace customgridctrl::gridtest
