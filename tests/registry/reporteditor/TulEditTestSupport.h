// The report editor on the demo registry: a students' editor shown
// offscreen, with helpers that draw grids, choose cells and answer the
// pick-one dialogs as a user would.
#pragma once

#include <QStringList>
#include <functional>

#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/LargeFonts.h"
#include "platform/Buttons.h"
#include "platform/Controls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/reporteditor/TulEdit.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "registry/reporteditor/TulEditPaneeli.h"
#include "registry/reporteditor/tulfile.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryVarmistus.h"
#include "support/GlobalPrinterScope.h"

namespace tuledittest {

class TTulEditFixture : public henkedittest::TRekRuutuFixture {
 protected:
  // The picture register with its pictures.
  void AsennaPalvelimelle() override { InstallFakeRegistryVarmistus(FServer); }
  void SetUp() override {
    henkedittest::TRekRuutuFixture::SetUp();
    if (HasFatalFailure()) return;
    // A user whose printouts are those of settings 1, as the demo's are.
    Store().Put(QStringLiteral("Passwd"), 40, {{7, "Testi"}, {10, QByteArray(1, 7)}, {104, QByteArray(1, 1)}});
    Store().Put(QStringLiteral("groups"), 7,
                {{2, "testi"},
                 {1000, FakeDemoRights({{"opphenk", EditorinOikeudet()}, {"opsi", EditorinOikeudet()}})}});
    Kirjaudu(40);
  }
  // Reading, editing, printing (5), the report editor (10), saving (11)
  // and deleting (12) printouts.
  static QByteArray EditorinOikeudet() { return QByteArray("\x01\x02\x03\x05\x0a\x0b\x0c", 7); }
  void TearDown() override {
    delete FEditori;
    FEditori = nullptr;
    henkedittest::TRekRuutuFixture::TearDown();
  }

  TKanta* Kanta(const char* Nimi = "OppHenk") { return FKannat.FindRekByName(QString::fromLatin1(Nimi)); }

  // The editor of a register, shown: a new printout is started.
  TTulEditRuutu* Editori(const char* Rekisteri = "OppHenk") {
    if (!FEditori) {
      FEditori = new TTulEditRuutu(nullptr);
      FEditori->SetKanta(Kanta(Rekisteri));
      FEditori->Show();
    }
    return FEditori;
  }
  tulfile::TTulosteFile* Doc() { return FEditori->TulFile(); }

  // A grid drawn by dragging on the page with a button down.
  TTulEditGrid* Piirra(TSpeedButton* Nappi, int X1, int Y1, int X2, int Y2) {
    Nappi->SetDown(true);
    const size_t ennen = Doc()->Grids().size();
    SendMouseDown(FEditori->Pohja, mbLeft, {ssLeft}, X1, Y1);
    SendMouseMove(FEditori->Pohja, {ssLeft}, X2, Y2);
    SendMouseUp(FEditori->Pohja, mbLeft, {}, X2, Y2);
    return Doc()->Grids().size() > ennen ? Doc()->Grids().back() : nullptr;
  }

  // A cell chosen as a click chooses it.
  TTulEditCell* Valitse(TTulEditGrid* Grid, int Rivi, int Sarake) {
    TTulEditCell* c = Grid->EditCell(Rivi, Sarake);
    Grid->SetSelectedCell(c);
    FEditori->SoluValittu(c);
    return c;
  }

  // The pick-one dialog: the callback chooses (a name typed or rows
  // selected) and Ok closes it; an empty callback cancels.
  void VastaaValinta(const QString& Otsikko, std::function<void(TPickOne&)> Valinta) {
    Script.ExpectModal(Otsikko, [Valinta](TCustomForm& Form) {
      auto& p = dynamic_cast<TPickOne&>(Form);
      if (!Valinta) {
        p.Hylkaa->Click();
      } else {
        Valinta(p);
        p.Ok->Click();
      }
      return p.ModalResult();
    });
  }
  void VastaaNimi(const QString& Otsikko, const QString& Nimi) {
    VastaaValinta(Otsikko, [Nimi](TPickOne& p) { p.ValLista()->Rivi()->SetText(Nimi); });
  }
  // Rows of the dialog's list chosen by their texts; with Napsauta the
  // last of them is also clicked, which puts its text on the line.
  void VastaaRivit(const QString& Otsikko, const QStringList& Nimet, bool Napsauta = false) {
    VastaaValinta(Otsikko, [Nimet, Napsauta](TPickOne& p) {
      TNumListBox* l = p.ValLista()->ValLista();
      std::vector<int32_t> numerot;
      int viimeinen = -1;
      for (int i = 0; i < l->Count(); ++i)
        if (Nimet.contains(l->Items()->Strings(i))) {
          numerot.push_back(l->GetNum(i));
          viimeinen = i;
        }
      if (Napsauta && viimeinen >= 0) {
        l->SetItemIndex(viimeinen);
        l->OnClick(l);
      }
      for (int32_t n : numerot) l->SelectItem(n);
      if (numerot.size() != static_cast<size_t>(Nimet.size())) {
        QStringList rivit;
        for (int i = 0; i < l->Count(); ++i) rivit << l->Items()->Strings(i);
        ADD_FAILURE() << "rows: " << rivit.join(QLatin1Char('|')).toStdString();
      }
    });
  }

  // The question dialog of that caption answered with Yes (true), No, or
  // its OK button; its text goes to Teksti when given.
  void VastaaKysymys(const QString& Otsikko, bool Kylla, QString* Teksti = nullptr) {
    Script.ExpectModal(Otsikko, [Kylla, Teksti](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      if (Teksti) *Teksti = d.Viesti->Lines()->Text();
      if (d.Yes->Visible())
        (Kylla ? d.Yes : d.No)->Click();
      else
        d.Ok->Click();
      return d.ModalResult();
    });
  }

  // The cards written to the students' report store.
  std::vector<std::map<int32_t, QByteArray>> Kirjoitukset() const {
    std::vector<std::map<int32_t, QByteArray>> out;
    for (const TFakeRequest& r : FServer.RequestsFor("SAVK")) {
      fakeserver::TFakeReader lukija{r.Payload};
      if (fakeserver::DecodeText(lukija.Len32()) != QLatin1String("OppHenk.tul")) continue;
      lukija.Int();
      std::map<int32_t, QByteArray> m;
      for (const auto& [n, tieto] : fakeserver::ParseCardFields(lukija.Len32())) m[n] = tieto;
      out.push_back(m);
    }
    return out;
  }

  TScreenPixelsScope FDpi{96};
  testsupport::TGlobalPrinterScope FTulostin;
  TTulEditRuutu* FEditori = nullptr;
};

}  // namespace tuledittest
