/*
 * Judges a password change against account state kept in the server and answers with a numeric
 * result. The install step seeds the password and registers a handler, which fetches the same
 * state object on each request and holds its mutex from the first check to the update.
 */
#include "support/FakeRegistrySalasana.h"

#include "support/FakeCodec.h"

using namespace fakeserver;

namespace fakesalasana {

// Counts the kinds of characters present: "abcdefg1" has two and is too easy, "Abcdefg1" has three
// and passes.
bool Helppo(const QString& s) {
  if (s.size() < 8) return true;
  bool iso = false, pieni = false, numero = false, muu = false;
  for (QChar c : s) {
    if (c.isUpper()) iso = true;
    else if (c.isLower()) pieni = true;
    else if (c.isDigit()) numero = true;
    else muu = true;
  }
  return int(iso) + int(pieni) + int(numero) + int(muu) < 3;
}

TFakeReply Vastaus(int32_t tulos, const QByteArray& info = {}) {
  TFakeParams p;
  p.Info = info;
  p.Int(tulos);
  return TFakeReply::Of(p.Build());
}

}  // namespace fakesalasana

TFakeSalasanaState& InstallFakeSalasanaVaihto(TFakeRegistryServer& server, const QString& Salasana) {
  TFakeSalasanaState& state = server.State<TFakeSalasanaState>();
  {
    std::lock_guard<std::mutex> hold(state.Mutex);
    state.Salasana = Salasana;
  }
  server.SetHandler("PREF", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeParams a;
    if (!TFakeParams::Parse(r.Payload, a) || a.TextAt(0) != QStringLiteral("password")) {
      TFakeParams p;
      p.Code = 400;
      return TFakeReply::Of(p.Build());
    }
    TFakeSalasanaState& st = s.State<TFakeSalasanaState>();
    std::lock_guard<std::mutex> hold(st.Mutex);
    const QString vanha = a.TextAt(1);
    const QString uusi = a.TextAt(2);
    // The order of the checks picks the code: a wrong old password answers 3 even when the new one
    // is too easy.
    if (!st.Sallittu) return fakesalasana::Vastaus(2, Utf8OrLatin1(st.EstoTeksti));
    if (vanha != st.Salasana) return fakesalasana::Vastaus(3);
    if (uusi == vanha) return fakesalasana::Vastaus(4);
    if (fakesalasana::Helppo(uusi)) return fakesalasana::Vastaus(5);
    st.Salasana = uusi;
    ++st.Vaihdot;
    return fakesalasana::Vastaus(1, "Salasana vaihdettu");
  });
  return state;
}
