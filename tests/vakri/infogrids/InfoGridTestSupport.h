// The demo school on the fake timetabling server with a student grid on a
// shown form, helpers that answer the question dialogs and the bytes the
// grids' requests carry, written apart from the client's encoders.
#pragma once

#include <gtest/gtest.h>

#include <QtEndian>
#include <memory>

#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace infogridtest {

inline QByteArray U32(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}
inline QByteArray I16(int V) {
  QByteArray b(2, '\0');
  qToLittleEndian<int16_t>(static_cast<int16_t>(V), b.data());
  return b;
}
inline QByteArray L32(const QByteArray& D) { return U32(static_cast<uint32_t>(D.size())) + D; }
inline QByteArray L16(const QByteArray& D) { return I16(static_cast<int>(D.size())) + D; }

class InfoGridTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 900, 500);
    grid = new TOppTiedotCtrl(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 880, 460);
    grid->SetKoulu(FKoulu);
    grid->SetPerusTyyppi(1);
    grid->CreateSarakkeet(QString());
    grid->SetNakyvaLista(FKoulu->Oppilaat());
    form->Show();
  }
  void TearDown() override {
    form.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // Answers the next question dialog titled Otsikko with Yes or No (OK
  // for a message); its text goes to Viesti.
  void Vastaa(const QString& Otsikko, bool Kylla = true, QString* Viesti = nullptr, bool Rasti = false) {
    FScript.ExpectModal(Otsikko, [=](TCustomForm& Form) {
      auto* r = dynamic_cast<TOptionRequForm*>(&Form);
      EXPECT_NE(r, nullptr);
      if (!r) return static_cast<int>(mrCancel);
      if (Viesti) *Viesti = r->Viesti->Text();
      if (r->BoxCount() > 0) dynamic_cast<TCheckBox*>(r->Box(0))->SetChecked(Rasti);
      if (r->Yes && r->Yes->Visible())
        (Kylla ? r->Yes : r->No)->Click();
      else
        r->Ok->Click();
      return r->ModalResult();
    });
  }
  // Types Teksti into the one-line question titled Otsikko.
  void Kirjoita(const QString& Otsikko, const QString& Teksti) {
    FScript.ExpectModal(Otsikko, [Teksti](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(Teksti);
      SendKey(q.Rivi, VK_RETURN);
      return q.ModalResult();
    });
  }
  TOppilas* Oppilas(int I) const { return static_cast<TOppilas*>(FKoulu->Oppilaat()->Items(I)); }
  void Valitse(std::initializer_list<TObject*> Oliot) {
    TSafeTList l;
    for (TObject* o : Oliot) l.Add(o);
    grid->SetValitutOliot(&l);
  }
  std::vector<QByteArray> Pyynnot(const char* Komento) {
    std::vector<QByteArray> v;
    for (const TFakeVakriRequest& r : FServer.RequestsFor(Komento)) v.push_back(r.Payload);
    return v;
  }

  std::unique_ptr<TForm> form;
  TOppTiedotCtrl* grid = nullptr;
};

}  // namespace infogridtest
