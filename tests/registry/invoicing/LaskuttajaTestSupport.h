// What the invoicers' tests share: the demo registry session, the scripted
// user, the run's closing message and the invoice cards the run saved.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWindow>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

namespace laskutest {

// Text typed into the window of F as keys, wherever its focus is.
inline void Kirjoita(TCustomForm& F, const char* Teksti) {
  for (const char* c = Teksti; *c; ++c) QTest::keyClick(F.Widget()->windowHandle(), *c);
  Application->ProcessMessages();
}

// The focus of F as it stands and after each of N presses of Tab: the
// dialog's own control that holds it (a field's inner edit counts as the
// field).
inline std::vector<TWinControl*> TabKierros(TCustomForm& F, int N) {
  auto paikka = [&F]() -> TWinControl* {
    TWinControl* a = F.ActiveControl();
    while (a && a->Parent() && !dynamic_cast<TGroupBox*>(a->Parent()) && a->Parent() != &F &&
           !dynamic_cast<TCustomPanel*>(a->Parent()))
      a = a->Parent();
    return a;
  };
  std::vector<TWinControl*> out{paikka()};
  for (int i = 0; i < N; ++i) {
    QTest::keyClick(F.Widget()->windowHandle(), Qt::Key_Tab);
    Application->ProcessMessages();
    out.push_back(paikka());
  }
  return out;
}

// A card's fields by number, as the fake stores them.
using TLaskunKentat = std::map<int32_t, QByteArray>;

// One field change of a recorded save.
struct TTallennus {
  QString Kanta;
  int32_t Kortti = 0;
  int32_t Kentta = 0;
  QByteArray Tieto;
  QByteArray Vanha;
};

// The register window an invoicer bills from: its selected cards and its
// name list.
class TIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::vector<int32_t> IsantaValitut() const override { return Valitut; }
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
  std::vector<int32_t> Valitut;
};

// The question F stands centred on the window Ikkuna (a box grows to fit
// its message once placed, hence the height's slack).
inline void KeskellaIkkunaa(const TCustomForm& F, const TCustomForm& Ikkuna) {
  EXPECT_NEAR(F.Left() + F.Width() / 2, Ikkuna.Left() + Ikkuna.Width() / 2, 1);
  EXPECT_NEAR(F.Top() + F.Height() / 2, Ikkuna.Top() + Ikkuna.Height() / 2, 20);
}

// Dark pixels (text; lightness below Raja) of Kuva in the rectangle from
// X, Y of that size.
inline int TummiaPikseleita(const QImage& Kuva, int X, int Y, int Leveys, int Korkeus, int Raja = 100) {
  int n = 0;
  for (int x = std::max(0, X); x < std::min(Kuva.width(), X + Leveys); ++x)
    for (int y = std::max(0, Y); y < std::min(Kuva.height(), Y + Korkeus); ++y) n += Kuva.pixelColor(x, y).lightness() < Raja;
  return n;
}

class TLaskuttajaTesti : public testsupport::TDemoRekisteriIstunto {
 protected:
  // Answers the run's closing message, "Avaa Laskutus-rekisteri" left as
  // Avaa says; the text it showed.
  void OdotaYhteenveto(QString* Teksti = nullptr, bool Avaa = false) {
    Script.ExpectModal(QStringLiteral("Laskujen siirto"), [Teksti, Avaa](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      if (Teksti) *Teksti = d.Viesti->Text();
      if (d.BoxCount() > 0) dynamic_cast<TCheckBox*>(d.Box(0))->SetChecked(Avaa);
      d.Ok->Click();
      return d.ModalResult();
    });
  }
  // The invoice cards saved after card Ennen, in order.
  std::vector<TLaskunKentat> Laskut(int32_t Ennen = 0) {
    std::vector<TLaskunKentat> out;
    for (const auto& [n, k] : Store().Cards(QStringLiteral("Laskutus")))
      if (n > Ennen) out.push_back(k);
    return out;
  }
  int32_t SuurinLasku() {
    int32_t m = 0;
    for (const auto& c : Store().Cards(QStringLiteral("Laskutus"))) m = std::max(m, c.first);
    return m;
  }
  // The field changes of every recorded save of register Kanta.
  std::vector<TTallennus> Tallennukset(const char* Kanta) {
    std::vector<TTallennus> out;
    for (const TFakeRequest& req : FServer.RequestsFor("SAVM")) {
      fakeserver::TFakeReader r{fakeserver::ParseParams(req.Payload).RawAt(0)};
      while (!r.AtEnd() && r.Ok) {
        TTallennus t;
        const QByteArray nimi = r.Len32();
        t.Kortti = r.Int();
        t.Kentta = r.Int();
        if (nimi.isEmpty() && (t.Kortti == 1 || t.Kortti == 2)) continue;
        t.Tieto = r.Len32();
        t.Vanha = r.Len32();
        t.Kanta = fakeserver::DecodeText(nimi);
        if (t.Kanta.compare(QLatin1String(Kanta), Qt::CaseInsensitive) == 0) out.push_back(t);
      }
    }
    return out;
  }
  static QString T(const TLaskunKentat& K, int32_t Kentta) {
    const auto it = K.find(Kentta);
    return it == K.end() ? QString() : RawToStr(it->second);
  }
  static double D(const TLaskunKentat& K, int32_t Kentta) {
    QString t = T(K, Kentta);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
  }
  // The rows of a sum or text multi-row field.
  static std::vector<double> Summat(const TLaskunKentat& K, int32_t Kentta) {
    TRahaMulti m;
    const auto it = K.find(Kentta);
    if (it != K.end()) m.SetData(it->second);
    std::vector<double> out;
    for (int32_t r = 1; r <= m.Count(); ++r) out.push_back(m.GetRivi(r));
    return out;
  }
  static QStringList Tekstit(const TLaskunKentat& K, int32_t Kentta) {
    TTextMulti m;
    const auto it = K.find(Kentta);
    if (it != K.end()) m.SetData(it->second);
    QStringList out;
    for (int32_t r = 1; r <= m.Count(); ++r) out << m.GetRivi(r);
    return out;
  }

  TInteractionScript Script;
};

}  // namespace laskutest
