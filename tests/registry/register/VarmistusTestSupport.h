// The backup, invoicing and picture registers opened on the fake registry
// server, logged in as the administrator.
#pragma once

#include <QFile>

#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/StdCtrls.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeRegistryFiles.h"
#include "support/FakeRegistryVarmistus.h"
#include "support/FakeSearchLines.h"
#include "support/TestSupport.h"

namespace varmistustest {

class TVarmistusFixture : public henkedittest::TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryVarmistus(FServer); }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    fakesearch::Install(FServer, Store());
    Kirjaudu(3);
    for (const char* k : {"backup", "Laskutus", "Kuvat"}) FKentat.Recreate(FKannat.FindRekByName(QLatin1String(k)));
    FServer.ClearRequests();
  }

  // The window of controller R with every card listed.
  template <class T>
  T* Ikkuna(const QString& Kanta) {
    T* r = Avaa<T>(Kanta);
    W = r->Form();
    W->HaeRivi(QString(), 0);
    return r;
  }
  // These cards selected, the first one opened.
  void Valitse(std::initializer_list<int32_t> Kortit) {
    TNumListBox* l = W->IsantaNimiLista();
    l->ClearSelection();
    for (int32_t k : Kortit) l->SetSelected(l->FindIndex(k), true);
    l->SetItemIndex(l->FindIndex(*Kortit.begin()));
    l->OnClick(l);
  }
  TFakeVarmistus& Tila() { return FServer.State<TFakeVarmistus>(); }
  std::vector<TFakeVarmistus::TTehtava> Tehtavat() {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    return Tila().Tehtavat;
  }
  TFakeFileArea& Alue() { return FServer.State<TFakeFileArea>(); }
  static QByteArray Lue(const QString& Polku) {
    QFile f(Polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  TCustomRekRuutu* W = nullptr;
};

// The question dialog answered: the boxes of Rastit checked (others as
// they were), then Yes or OK; or cancelled.
inline void VastaaKysymys(TInteractionScript& Script, const QString& Match, std::initializer_list<int> Rastit,
                          bool Kylla = true, int* Ikoni = nullptr) {
  std::vector<int> rastit(Rastit);
  Script.ExpectModal(Match, [rastit, Kylla, Ikoni](TCustomForm& f) {
    auto& q = dynamic_cast<TOptionRequForm&>(f);
    if (Ikoni) *Ikoni = q.Icon();
    for (int i : rastit)
      if (auto* c = dynamic_cast<TCheckBox*>(q.Box(i))) c->SetChecked(true);
    if (!Kylla) {
      (q.Cancel && q.Cancel->Visible() ? q.Cancel : q.No)->Click();
      return q.ModalResult();
    }
    (q.Yes && q.Yes->Visible() ? q.Yes : q.Ok)->Click();
    return q.ModalResult();
  });
}

// The one-line question answered with Teksti (or cancelled).
inline void VastaaTeksti(TInteractionScript& Script, const QString& Match, const QString& Teksti, bool Ok = true) {
  Script.ExpectModal(Match, [Teksti, Ok](TCustomForm& f) {
    auto& q = dynamic_cast<TKysyNimi&>(f);
    q.Rivi->SetText(Teksti);
    (Ok ? q.Ok : q.Hylkaa)->Click();
    return q.ModalResult();
  });
}

}  // namespace varmistustest
