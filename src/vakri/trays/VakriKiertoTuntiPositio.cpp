/*
 * Moves groups to a position of the rotating lesson chart and places their blocks on its lessons,
 * asking the user where placements collide. Placing goes through SijoitaGridiinTarkistaen, which
 * tries the server first, checks overlaps on a refusal and then tries again.
 * VaihdaKiertoTuntiPositio and SijoitaKiertoTuntiPositioon both use it, while
 * TarkistaKiertoTuntiJaksotus only asks whether to go on. The questions share one convention: a
 * negative answer refuses, and 1 means that the do-not-show-again box was ticked, which turns the
 * matching option off.
 */
#include "vakri/trays/VakriKiertoTuntiPositio.h"

#include <QStringList>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/StringList.h"
#include "print/errorlog.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"

namespace {

const QString kKtRivinvaihto = QStringLiteral("\r\n");

TCustomForm* KtOmistaja() { return Screen ? Screen->ActiveForm() : nullptr; }

// Returns the address of the list it was given, so it can be written inline in a call; the list
// must outlive the request.
TStringList* KtAlaNayta(TStringList& Lista) {
  Lista.Add(LocText(9959, QStringLiteral("Älä näytä tätä ilmoitusta enää jatkossa")));
  return &Lista;
}

// An integer member of a JSON object, 0 when missing or not a number.
uint32_t KtIdx(const nlohmann::json& Olio, const char* Avain) {
  if (!Olio.is_object()) return 0;
  const auto it = Olio.find(Avain);
  if (it == Olio.end() || !it->is_number_integer()) return 0;
  // Read as 64 bits first, so that -1 and 4294967296 give 0 instead of wrapping into some other
  // object's id.
  const int64_t v = it->get<int64_t>();
  return v > 0 && v <= 0xFFFFFFFFLL ? static_cast<uint32_t>(v) : 0;
}

}  // namespace

// Swaps the codes in place and keeps the rest, so a message without a known code comes back
// unchanged and an empty one stays empty.
QString KiertoTuntiSyy(const QString& Viesti) {
  QString s = Viesti;
  s.replace(QStringLiteral("error4"),
            LocText(30720, QStringLiteral("Ryhmää on palkitettu, mutta ryhmä ei ole palkin ensimmäinen eli "
                                          "kiertotuntikaavion position määräävä palkki")));
  s.replace(QStringLiteral("error3"),
            LocText(30690, QStringLiteral("Ryhmää ei ole jaksotettu jaksolle tarpeeksi, jotta sen sijoittaa "
                                          "kiertotuntikaavion position tunneille")));
  s.replace(QStringLiteral("error2"),
            LocText(30691, QStringLiteral("Ryhmän tunneille on tehty oppituntikohtaisia muutoksia jaksolla")));
  s.replace(QStringLiteral("error1"),
            LocText(30692, QStringLiteral("Ryhmää on sijoitettu jaksolla eri oppitunneille kuin ryhmän "
                                          "kiertotuntikaavion position tunnit")));
  return s;
}

// This accessor and the two after it return references into VakriOptions, so assigning false to
// the call turns the question off there.
bool& NaytaPositionVaihtoVaroitus() { return VakriOptions().KysyKiertoPositio; }

bool& NaytaKestoHuomautus() { return VakriOptions().HuomautaKestoVajaa; }

bool& KysyKiertoTuntiPaallekkaisyydet() { return VakriOptions().KysyJaksotaSilti; }

// Returns true only when the server accepted the placement. The refusal shown to the user is the
// second one; the first just leads to the overlap check.
bool SijoitaGridiinTarkistaen(TPalkki* Palkki, TJakso* Jakso, int Paiva, int Alkaa, int Kesto,
                              const QByteArray& GridTunnitBuf) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!Palkki || !Jakso || !talk || !Palkki->Koulu()) return false;
  const uint32_t koulu = Palkki->Koulu()->KouluId();
  bool ok = talk->SijoitaGridiin(koulu, OlioIdx(Palkki), OlioIdx(Jakso), Paiva, Alkaa, Kesto, GridTunnitBuf, false,
                                 KayttajanTunniste());
  VakriUpdateNow();
  if (ok) return true;
  // A negative result ends the attempt with no server message. Otherwise the same request goes out
  // again, with only the flag after the lesson buffer changed to true.
  if (TarkistaSijoitusPaallekkaisyydet(Palkki, Jakso, Paiva, Alkaa, Kesto, true, nullptr, false) < 0) return false;
  ok = talk->SijoitaGridiin(koulu, OlioIdx(Palkki), OlioIdx(Jakso), Paiva, Alkaa, Kesto, GridTunnitBuf, true,
                            KayttajanTunniste());
  VakriUpdateNow();
  if (!ok) NaytaPalvelimenKielto();
  return ok;
}

// Kohde is one group or a list of groups; another type gives false. Positio may be null, which
// skips the warning but still sends the request. True means the change itself went through, even
// if some lessons were left unplaced.
bool VaihdaKiertoTuntiPositio(TVakriKoulu* Koulu, TObject* Kohde, TKiertoTuntiPositio* Positio) {
  TSafeTList ryhmat;
  if (auto* g = dynamic_cast<TRyhma*>(Kohde))
    ryhmat.Add(VakriItem(g));
  else if (auto* l = dynamic_cast<TSafeTList*>(Kohde))
    ryhmat.CopyFrom(*l);
  else
    return false;
  if (!Koulu || ryhmat.Count() == 0) return false;

  if (Positio && NaytaPositionVaihtoVaroitus()) {
    TSafeTList sijoitetut;
    for (int i = 0; i < ryhmat.Count(); ++i) {
      auto* g = static_cast<TRyhma*>(VakriOlio(ryhmat.Items(i)));
      // Only groups that really change position and already have placed blocks are worth a
      // warning; a group already at Positio is passed over.
      if (g->KiertoTuntiPositio() != Positio && g->IsRyhmanPalkkejaSijoitettu()) sijoitetut.Add(VakriItem(g));
    }
    if (sijoitetut.Count() > 0) {
      const QString viesti =
          Format(LocText(30693, QStringLiteral("Seuraavia ryhmiä on jo sijoitettu työjärjestykseen. Ryhmien kaikki "
                                               "sijoitukset tullaan sijoittamaan uudestaan valitun kierotuntikaavion "
                                               "position (%s) oppitunneille.#13#10#13#10%s")),
                 {Positio->LongCaption(), ListaLyhCaption(&sijoitetut, QStringLiteral(", "), 10)}) +
          kKtRivinvaihto + kKtRivinvaihto +
          LocText(30694, QStringLiteral("Haluatko varmasti vaihtaa kiertotuntikaavion position ryhmälle?"));
      TStringList laatikot;
      const int r = OptionRequest(viesti, LocText(9271, QStringLiteral("Varmistus")), KtAlaNayta(laatikot), 0,
                                  rqYesNo | rqNoDefault, false, 32514, KtOmistaja());
      if (r == 1) NaytaPositionVaihtoVaroitus() = false;
      if (r < 0) return false;
    }
  }

  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  std::unique_ptr<nlohmann::json> vastaus;
  try {
    vastaus = talk->ChangeKiertoTuntiPositio(Koulu->KouluId(), OlioListaIdxBuf(&ryhmat), OlioIdx(Positio),
                                             KayttajanTunniste());
  } catch (const EVakriCommandException&) {
    vastaus.reset();  // not a JSON object: a refusal like any other
  }
  // The tests run in this order because get<std::string> throws on a non-string, and [] on a
  // missing key would add it to this non-const object.
  const bool ok = vastaus && vastaus->is_object() && vastaus->contains("status") && (*vastaus)["status"].is_string() &&
                  (*vastaus)["status"].get<std::string>() == "ok";
  if (!ok) {
    NaytaPalvelimenKielto();
    return false;
  }
  // Comes before the lookups below, which resolve the reply's ids in Koulu.
  VakriUpdateNow();

  const nlohmann::json& j = *vastaus;
  if (j.contains("overlaps") && j["overlaps"].is_array()) {
    for (const auto& o : j["overlaps"]) {
      auto* palkki = dynamic_cast<TPalkki*>(Koulu->FindOlio(KtIdx(o, "blockId"), vakrityyppi::Palkki));
      auto* tunti = dynamic_cast<TKiertoTuntiPositioTunti*>(
          Koulu->FindOlio(KtIdx(o, "lessonId"), vakrityyppi::KiertoTuntiPositioTunti));
      // An entry whose ids do not lead to objects of the right types is skipped, and the rest are
      // still handled.
      if (!palkki || !tunti) continue;
      // The result is ignored: a lesson the user or the server turns down does not undo the
      // position change.
      SijoitaGridiinTarkistaen(palkki, palkki->Jakso(), tunti->Paiva(), tunti->Alkaa(), tunti->Kesto(),
                               OlioIdxBuf(tunti->Tunti()));
    }
  }
  std::unique_ptr<TMessageList> lista;
  if (j.contains("problems") && j["problems"].is_array()) {
    for (const auto& o : j["problems"]) {
      auto* ryhma = dynamic_cast<TRyhma*>(Koulu->FindOlio(KtIdx(o, "groupId"), vakrityyppi::Ryhma));
      auto* jakso = dynamic_cast<TJakso*>(Koulu->FindOlio(KtIdx(o, "periodId"), vakrityyppi::Jakso));
      if (!ryhma || !jakso) continue;
      if (!lista) {
        lista = std::make_unique<TMessageList>();
        lista->FOrientation = moLandscape;
        lista->SetMainHeader(
            LocText(30687, QStringLiteral("Huomioitavaa kiertotuntikaavion position vaihdossa")));
        lista->SetMkiHeaders(PackText16(LocText(42, QStringLiteral("Ryhmä"))) +
                             PackText16(LocText(32, QStringLiteral("Jakso"))) +
                             PackText16(LocText(2474, QStringLiteral("Syy"))));
        lista->SetMainInfo(LocText(30688, QStringLiteral("Seuraavien ryhmien jaksojen sijoittelua ei voitu päivittää "
                                                         "uuden position oppitunneille.")) +
                               kKtRivinvaihto +
                               LocText(30689, QStringLiteral("Ota virhelistaus talteen ja käy sijoitukset läpi ja "
                                                             "tee tarvittavat muutokset jaksojen sijoitteluihin.")),
                           true);
      }
      QString syy;
      if (o.contains("message") && o["message"].is_string())
        syy = QString::fromStdString(o["message"].get<std::string>());
      // The three packed fields follow the order of the headers: group, period, reason.
      lista->MkiError(PackText16(ryhma->Caption()) + PackText16(jakso->Caption()) + PackText16(KiertoTuntiSyy(syy)));
    }
  }
  if (lista) lista->Nayta();
  return true;
}

// Collects the blocks first and places them afterwards. True means that at least one block
// qualified, not that a lesson was placed.
bool SijoitaKiertoTuntiPositioon(TVakriKoulu* Koulu, TObject* Kohde, TJakso* Jakso) {
  std::vector<TPalkki*> palkit;
  if (auto* g = dynamic_cast<TRyhma*>(Kohde)) {
    for (int i = 0; i < g->Palkit()->Count(); ++i) palkit.push_back(VakriOlioAs<TPalkki>(g->Palkit(), i));
  } else if (auto* p = dynamic_cast<TPalkki*>(Kohde)) {
    palkit.push_back(p);
  } else {
    return false;
  }
  if (!Koulu || !Jakso) return false;
  std::vector<uint32_t> muistetut;
  bool kestoKerrottu = false;
  for (TPalkki* p : palkit) {
    TPalkki* emo = p->FirstPalkki();
    TRyhma* g = emo ? emo->Ryhma() : nullptr;
    // A missing first block makes g null, so the first test also shields the emo calls after it.
    // Blocks of another period, exam-week periods and blocks that report IsSijoitus are passed
    // over.
    if (!g || emo->Jakso() != Jakso || Jakso->IsKoeViikko() || emo->IsSijoitus()) continue;
    TKiertoTuntiPositio* positio = emo->KiertoTuntiPositio();
    if (!positio) continue;
    // Any placed hours in the period rule out automatic placing. With a position of 3, a group
    // with 2 placed gets the message, one with 3 is skipped silently and one with 0 goes on.
    const TMurtoLuku sijoitettu = g->GetSijoituksetVvt(Jakso);
    if (MurtoIsPositive(sijoitettu)) {
      if (MurtoLess(sijoitettu, positio->Vvt()))
        OptionRequest(Format(LocText(30695, QStringLiteral("Ryhmää (%s) on jo sijoiteltu jaksolle (%s), joten ryhmää "
                                                           "ei sijoitella automaattisesti kiertotuntikaavion position "
                                                           "oppitunneille.")),
                             {g->Caption(), Jakso->Caption()}),
                      LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, rqOk, false, 32515, KtOmistaja());
      continue;
    }
    // A block of 2 cannot fill a position of 3, so it is skipped; equal is enough. The note
    // appears once per call at most, however many blocks fall short.
    if (MurtoLess(emo->Vvt(), positio->Vvt())) {
      if (!kestoKerrottu && NaytaKestoHuomautus()) {
        kestoKerrottu = true;
        TStringList laatikot;
        const int r = OptionRequest(
            Format(LocText(30685, QStringLiteral("Palkissa (%s) ei ole tarpeeksi kestoa jaksolla (%s), jotta sen voisi "
                                                 "sijoittaa kiertotuntikaavion position oppitunneille.")),
                   {emo->Caption(), Jakso->Caption()}),
            LocText(5515, QStringLiteral("Huomautus")), KtAlaNayta(laatikot), 0, rqOk, false, 32515, KtOmistaja());
        if (r == 1) NaytaKestoHuomautus() = false;
      }
      continue;
    }
    // The index is kept and not the pointer, because each placement below runs an update and the
    // block is looked up afresh.
    muistetut.push_back(OlioIdx(emo));
  }
  if (muistetut.empty()) return false;
  for (uint32_t idx : muistetut) {
    TPalkki* p = Koulu->FindPalkki(idx);
    if (!p) continue;
    TKiertoTuntiPositio* positio = p->KiertoTuntiPositio();
    // The position is read again too, and a null one ends the loop before its first round. Each
    // lesson is placed on its own, so one refusal does not stop the others.
    for (int i = 0; positio && i < positio->Count(); ++i) {
      TKiertoTuntiPositioTunti* t = positio->GetTunti(i);
      SijoitaGridiinTarkistaen(p, Jakso, t->Paiva(), t->Alkaa(), t->Kesto(), OlioIdxBuf(t->Tunti()));
    }
  }
  return true;
}

// True means go on: that is also the answer when the question is turned off, an argument is null
// or no overlap is found.
bool TarkistaKiertoTuntiJaksotus(TVakriKoulu* Koulu, TPalkki* Palkki, TJakso* Jakso) {
  if (!KysyKiertoTuntiPaallekkaisyydet() || !Koulu || !Palkki || !Jakso) return true;
  QString teksti;
  TSafeTList opintojakso;
  Koulu->GetOpintojaksoPaallekkaisyydet(Palkki, Jakso, &opintojakso);
  if (opintojakso.Count() > 0) {
    teksti = Format(LocText(30721, QStringLiteral("Seuraavia ryhmän (%s) saman opintojakson ryhmiä on jo jaksotettu "
                                                  "jaksolle (%s) samalla kiertotuntikaavion positiolla.")),
                    {Palkki->Ryhma() ? Palkki->Ryhma()->Caption() : Palkki->SingleCaption(), Jakso->Caption()}) +
             QStringLiteral(" ") +
             LocText(30722, QStringLiteral("Tämä tulee aiheuttamaan päällekkäisyyden opintojakson valitseville "
                                           "opiskelijoille, kun palkit sijoitetaan työjärjestyksen kiertotuntikaavion "
                                           "positioihin.")) +
             kKtRivinvaihto + kKtRivinvaihto + ListaCaption(&opintojakso, QStringLiteral(", "), 10);
  }
  TSafeTList kaavio;
  Koulu->GetKiertoTuntiKaavioPaallekkaisyydet(Palkki, Jakso, &kaavio);
  if (kaavio.Count() > 0) {
    if (!teksti.isEmpty()) teksti += kKtRivinvaihto + kKtRivinvaihto;
    teksti += Format(LocText(30723, QStringLiteral("Seuraavia palkin (%s) resurssien palkkeja jo jaksotettu jaksolle "
                                                   "(%s) samalla kiertotuntikaavion positiolla.")),
                     {Palkki->Caption(), Jakso->Caption()}) +
              kKtRivinvaihto;
    for (int i = 0; i < kaavio.Count(); ++i) {
      auto* b = static_cast<TPalkki*>(VakriOlio(kaavio.Items(i)));
      QString rivi = b->Caption();
      QString opt, hne, hlo, muu;
      b->EtsiMuutTuplat(Palkki, opt, hne, hlo, muu, false);
      // The struct holds references to the four strings handed to EtsiMuutTuplat, so empty kinds
      // can be skipped in one loop. With the default texts, the name AB under "O:" adds " (O: AB)"
      // to the row.
      const struct {
        const QString& Nimet;
        int Nro;
        const char* Oletus;
      } lajit[] = {{opt, 2908, "O:"}, {hne, 2907, "H:"}, {hlo, 9893, "Hk:"}, {muu, 2906, "M:"}};
      for (const auto& l : lajit)
        if (!l.Nimet.isEmpty())
          rivi += Format(QStringLiteral(" (%s %s)"), {LocText(l.Nro, QString::fromUtf8(l.Oletus)), l.Nimet});
      // With the default texts a count of 1 adds " 1 opiskelija" and a count of 3 adds " 3
      // opiskelijaa"; zero adds nothing.
      const int32_t opp = b->TuplaOppValintoja(Palkki);
      if (opp == 1)
        rivi += Format(QStringLiteral(" %d %s"), {1, LocText(120, QStringLiteral("opiskelija"))});
      else if (opp > 1)
        rivi += QStringLiteral(" ") + Format(LocText(3888, QStringLiteral("%d opiskelijaa")), {opp});
      teksti += kKtRivinvaihto + rivi;
    }
  }
  if (teksti.isEmpty()) return true;
  TStringList laatikot;
  const int r = OptionRequest(teksti + kKtRivinvaihto + kKtRivinvaihto +
                                  LocText(30724, QStringLiteral("Haluatko jaksottaa tästä huolimatta?")),
                              LocText(9271, QStringLiteral("Varmistus")), KtAlaNayta(laatikot), 0, rqYesNo, false,
                              32514, KtOmistaja());
  if (r == 1) KysyKiertoTuntiPaallekkaisyydet() = false;
  // Both 0 and 1 let the caller go on; the ticked box only affects later calls.
  return r >= 0;
}
