// The demo school on the fake timetabling server and a registry session on
// the fake registry server (its wider search and course transfer), with
// field definitions in memory, for the tests of the registry queries.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>

#include "controls/HakuriviTestiKannat.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryKurssiSiirto.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"
#include "support/FakeVakriTuonti.h"
#include "platform/StdCtrls.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace zuzoderuzidtesti {

// A search the server received: register, line, template, limit.
struct THaku {
  QString Kanta, Rivi, Tuloste;
  int32_t MaxLkm = 0;
};

class ZuzoderuzidSiirtoTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    const int portti = FReg.StartTcp();
    FStore = &TFakeCardStore::Install(FReg);
    FReg.SetReply("EVNT", "ok");
    fakesearch::Install(FReg, *FStore);
    InstallFakeRegistryKurssiSiirto(FReg);
    savetest::UseRegisters(FKannat, {"Passwd", "groups", "OppHenk", "OptHenk", "HneHenk", "Kalusto", "Henkilokunta",
                                     "Lk", "Kurssit", "KurType", "projekti", "sijtype"});
    FEdKannat = ClientKannat();
    FEdKentat = SelkarKentat();
    FEdSelkar = SelkarTalk();
    SetClientKannat(&FKannat);
    SetSelkarKentat(&FKentat);
    FSelkar = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    ASSERT_EQ(FSelkar->Connect(QStringLiteral("127.0.0.1"), portti, pTCP), csOk);
    SetSelkarTalk(FSelkar.get());
    FForm = std::make_unique<TZuzoderuzidForm>();
    FForm->SetKoulu(FKoulu);
    FReg.ClearRequests();
  }
  void TearDown() override {
    FForm.reset();
    SetSelkarTalk(FEdSelkar);
    FSelkar.reset();
    SetSelkarKentat(FEdKentat);
    SetClientKannat(FEdKannat);
    FReg.Stop();
    VakriNakymaPalvelinTest::TearDown();
  }

  // Field definitions of a register (in memory, as the catalogue reads them).
  void Maarittele(const char* Kanta, std::initializer_list<int32_t> Kentat) {
    TKanta* k = FKannat.FindRekByName(QString::fromLatin1(Kanta));
    ASSERT_NE(k, nullptr) << Kanta;
    TRekKorttiBase maar;
    for (int32_t n : Kentat) maar.Add(n, hakurivitesti::MaarBytes({n, 0, "Kenttä"}));
    k->KorttiNolla()->Add(1, maar.Data());
  }
  TKanta* Kanta(const char* Nimi) { return FKannat.FindRekByName(QString::fromLatin1(Nimi)); }

  // A control the window may not have made yet, checked or not.
  template <class T>
  T* Ruksi(T*& Kontrolli, bool Paalla) {
    if (!Kontrolli) Kontrolli = new T(FForm.get());
    Kontrolli->SetChecked(Paalla);
    return Kontrolli;
  }

  std::vector<THaku> Haut() const {
    std::vector<THaku> out;
    for (const TFakeRequest& r : FReg.RequestsFor("HAE ")) {
      const fakeserver::TFakeParams p = fakeserver::ParseParams(r.Payload);
      out.push_back({fakeserver::DecodeText(p.RawAt(0)), fakeserver::DecodeText(p.RawAt(1)),
                     fakeserver::DecodeText(p.RawAt(2)), p.IntAt(3)});
    }
    return out;
  }
  QStringList Virta() const {
    QStringList l;
    for (int i = 0; i < FForm->CsvBuf()->Count(); ++i) l << FForm->CsvBuf()->Strings(i);
    return l;
  }
  // A repeating link field of one card: its rows.
  static QByteArray Linkit(std::initializer_list<int32_t> Nrot) {
    QByteArray m = fakeserver::Int16Le(static_cast<int>(Nrot.size()));
    for (int32_t n : Nrot) m += fakeserver::Int16Le(1) + QByteArray(1, static_cast<char>(n));
    return m;
  }
  static QByteArray Linkki(int32_t Nro) { return QByteArray(1, static_cast<char>(Nro)); }

  TFakeRegistryServer FReg;
  TFakeCardStore* FStore = nullptr;
  TClientKannat FKannat;
  TSelkarKentat FKentat;
  std::unique_ptr<TVuDerovuTalk> FSelkar;
  std::unique_ptr<TZuzoderuzidForm> FForm;
  TClientKannat* FEdKannat = nullptr;
  TSelkarKentat* FEdKentat = nullptr;
  TVuDerovuTalk* FEdSelkar = nullptr;
};

}  // namespace zuzoderuzidtesti
