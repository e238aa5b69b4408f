/*
 * Carries out the commands of the grouping window: splitting, merging, clearing, locking, naming,
 * ordering and removing groups, bars and trays. A typical function checks its input, asks the
 * user, packs object indexes into a byte buffer, sends it to the server and runs an immediate
 * update. That update renews the model, so whatever a series of requests needs is collected before
 * the first one goes out, or looked up again by index. Refusals are either told at once or
 * gathered in a TPalvelimenKiellot and told at the end of the series. The result tells the caller
 * whether the work was done, refused, cancelled or still lacks input.
 */
#include "vakri/trays/VakriRyhmittelyToiminnot.h"

#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/Forms.h"
#include "platform/Format.h"
#include "platform/StringList.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliTalkKoodaus.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/trays/VakriTarjotinCreateDlg.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"
#include "vakri/trays/VakriTarjotinTarkistukset.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/views/VakriTarkistukset.h"

namespace {

// The three icon numbers are handed unchanged to the message and question dialogs. RtIlmoita uses
// the first and RtKysy the second unless the caller picks another.
constexpr int RtIkoniInfo = 32516;
constexpr int RtIkoniKysymys = 32514;
constexpr int RtIkoniVaroitus = 32515;
// Sent with PoistaOlioita as the type of the objects to delete; the two constants after it select
// the text field in RtLahetaPalkinTeksti. All three must agree with what the server expects.
constexpr int32_t RtTarjotinTyyppi = 70;
constexpr uint8_t RtKenttaTarjotinNimi = 52;
constexpr uint8_t RtKenttaJohtoNumero = 53;

TCustomForm* RtOmistaja() { return Screen ? Screen->ActiveForm() : nullptr; }

// The localized texts carry line breaks as the six literal characters #13#10. Callers convert the
// text before Format fills it in, so a caption that happens to contain the same characters is left
// as it is.
QString RtRivit(QString Teksti) { return Teksti.replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")); }

void RtIlmoita(const QString& Teksti, const QString& Otsikko, int Ikoni = RtIkoniInfo) {
  ShowOptionMessage(Teksti, Otsikko, nullptr, 0, false, Ikoni, RtOmistaja());
}

// Yes/No; true for Yes.
bool RtKysy(const QString& Teksti, const QString& Otsikko, bool EiOletus, int Ikoni = RtIkoniKysymys) {
  return OptionRequest(Teksti, Otsikko, nullptr, 0, rqYesNo | (EiOletus ? 8 : 0), false, Ikoni, RtOmistaja()) >= 0;
}

// The server's reason for the last refusal, read before anything else is
// sent.
QString RtKiellonSyy() {
  TVakriKoulutManagerClient* talk = VakriTalk();
  return talk ? vakrikoodaus::KiellonSyy(talk->ViimeisinVastaus()) : QString();
}

// A refused ordering or clearing is told with the server's reason: the
// change feed alone would leave the user thinking it was done.
void RtKerroKielto(const QString& Syy) {
  // Without a reason from the server the title doubles as the message, so the dialog is never
  // blank.
  const QString otsikko = LocText(3967, QStringLiteral("Tallennus epäonnistui"));
  RtIlmoita(Syy.isEmpty() ? otsikko : Syy, otsikko, RtIkoniVaroitus);
}

// Sends one request; a refusal is told once the immediate update has run.
TRyhToimintoTulos RtLaheta(const std::function<bool(TVakriKoulutManagerClient*)>& Pyynto) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return TRyhToimintoTulos::Hylatty;
  const bool ok = Pyynto(talk);
  // Has to come before VakriUpdateNow: the reason is read from the latest reply, which the update
  // may replace.
  const QString syy = ok ? QString() : RtKiellonSyy();
  VakriUpdateNow();
  if (ok) return TRyhToimintoTulos::Tehty;
  RtKerroKielto(syy);
  return TRyhToimintoTulos::Hylatty;
}

// One request of a series: sent and applied at once; a refusal is noted
// for the end of the series and does not stop it.
void RtLahetaSarjassa(TPalvelimenKiellot& Kiellot, const std::function<bool(TVakriKoulutManagerClient*)>& Pyynto) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  // The short circuit makes a missing connection count as a refusal. The result is recorded before
  // the update, for the same reason that RtLaheta reads its reason first.
  Kiellot.Kirjaa(talk && Pyynto(talk));
  VakriUpdateNow();
}

// One refusal is enough for Hylatty, even though the accepted requests stay in force: with three
// requests and one refused, two changes have still been made. A series with no refusals gives
// Tehty.
TRyhToimintoTulos RtSarjanTulos(TPalvelimenKiellot& Kiellot) {
  Kiellot.Kerro();
  return Kiellot.Hylattyja() ? TRyhToimintoTulos::Hylatty : TRyhToimintoTulos::Tehty;
}

QString RtRyhmienJakaminen() { return LocText(3203, QStringLiteral("Ryhmien jakaminen")); }

}  // namespace

// A null Valitut means the next piece of the chain after Palkki. A list that is given but empty
// does not fall back to that piece; it ends in the message, with nothing sent and Kesken returned.
TRyhToimintoTulos ErotaRyhmat(TVakriKoulu* Koulu, TPalkki* Palkki, const TSafeTList* Valitut, bool YhdistaErotetut) {
  if (!Koulu || !Palkki) return TRyhToimintoTulos::Kesken;
  TVakriHiljaa hiljaa;
  QByteArray buf;
  if (Valitut)
    buf = OlioListaIdxBuf(Valitut);
  else if (Palkki->KetjuNext)
    buf = OlioIdxBuf(Palkki->KetjuNext);
  if (buf.isEmpty()) {
    RtIlmoita(LocText(6913, QStringLiteral("Valitse ensin irrotettavat ryhmät.")), RtRyhmienJakaminen());
    return TRyhToimintoTulos::Kesken;
  }
  const uint32_t id = Koulu->KouluId();
  return RtLaheta([&](TVakriKoulutManagerClient* t) { return t->ErotaRyhmia(id, buf, YhdistaErotetut); });
}

// Unlike in ErotaRyhmat there is no fallback: a null list and an empty one both end in the
// message. The bar's own index goes along separately, since the buffer names only the classes.
TRyhToimintoTulos ErotaLuokat(TVakriKoulu* Koulu, TPalkki* Palkki, const TSafeTList* Luokat, bool YhdistaErotetut) {
  if (!Koulu || !Palkki) return TRyhToimintoTulos::Kesken;
  TVakriHiljaa hiljaa;
  const QByteArray buf = Luokat ? OlioListaIdxBuf(Luokat) : QByteArray();
  if (buf.isEmpty()) {
    RtIlmoita(LocText(6914, QStringLiteral("Valitse ensin irrotettavat luokat.")), RtRyhmienJakaminen());
    return TRyhToimintoTulos::Kesken;
  }
  const uint32_t id = Koulu->KouluId();
  const uint32_t palkki = Palkki->Idx();
  return RtLaheta([&](TVakriKoulutManagerClient* t) { return t->ErotaLuokkia(id, palkki, buf, YhdistaErotetut); });
}

// Sends one split request for each bar. It returns NimeaEnsin when the two new groups first need
// different names, and Kesken when no students were chosen and nothing has been sent.
TRyhToimintoTulos JaaKahteenRyhmaan(TVakriKoulu* Koulu, const std::vector<TPalkki*>& Palkit,
                                    const TSafeTList* Valitut, int Riveja, bool Nimea, const QString& Tunnus1,
                                    const QString& Tunnus2) {
  if (!Koulu || Palkit.empty()) return TRyhToimintoTulos::Kesken;
  TVakriHiljaa hiljaa;
  if (Palkit.size() > 1 &&
      !RtKysy(Format(RtRivit(LocText(6611, QStringLiteral("Toiminto jakaa useamman palkin oppilaat kahteen ryhmään (%d "
                                                       "kpl).#13#10Haluatko varmasti tallentaa?"))),
                   {static_cast<int>(Palkit.size())}),
            LocText(6612, QStringLiteral("Usean ryhmän jakaminen")), false))
    return TRyhToimintoTulos::Peruttu;
  // Without naming, both identifiers are the same word, so every later test of tun1 against tun2
  // finds them equal and demands names.
  const QString sama = QStringLiteral("SAMA");
  const QString tun1 = Nimea ? Tunnus1 : sama;
  const QString tun2 = Nimea ? Tunnus2 : sama;
  const QString nimea = LocText(3204, QStringLiteral("Nimeä ryhmät ennen jakamista."));
  // Applies when the whole list is selected, for example 24 of 24 rows; 23 of 24 passes straight
  // on. Such a split copies the group, so it needs a confirmation and then two different
  // identifiers. A Riveja of 0 turns the check off.
  if (Riveja > 0 && Valitut && Valitut->Count() == Riveja) {
    if (!RtKysy(LocText(8135, QStringLiteral("Kaikki opiskelijat on valittu. Toiminto tekee identtisen kopion jo "
                                           "olemassa olevasta ryhmästä.")) +
                  QStringLiteral("\r\n\r\n") + LocText(230, QStringLiteral("Haluatko varmasti tallentaa?")),
              RtRyhmienJakaminen(), true, RtIkoniInfo))
      return TRyhToimintoTulos::Peruttu;
    if (tun1 == tun2) {
      RtIlmoita(nimea, RtRyhmienJakaminen());
      return TRyhToimintoTulos::NimeaEnsin;
    }
  }
  // Read before the first update renews the model.
  struct TJako {
    uint32_t Palkki;
    QByteArray Oppilaat;
    bool Alaryhmat;
  };
  std::vector<TJako> jaot;
  for (TPalkki* p : Palkit) {
    TRyhma* g = p->Ryhma();
    // A bar without students whose group has named subgroups is split by those subgroups, and the
    // selected students are not used for it. Other bars all receive the same selection.
    const bool alaryhmat = p->OppCount(true, true) == 0 && g && g->NimetytRyhmat()->Count() > 0;
    jaot.push_back({p->Idx(), alaryhmat ? NimetytRyhmatBuf(g) : (Valitut ? OlioListaIdxBuf(Valitut) : QByteArray()),
                    alaryhmat});
  }
  const uint32_t id = Koulu->KouluId();
  // The panel stays open only while nothing has been sent.
  bool lahetetty = false;
  bool ohitettu = false;
  TPalvelimenKiellot kiellot;
  for (const TJako& j : jaot) {
    // The first bar with nothing to move ends the whole run. Requests already sent stay in force,
    // so their refusals are told first and the result is Tehty; only an untouched run returns
    // Kesken.
    if (j.Oppilaat.isEmpty()) {
      kiellot.Kerro();
      RtIlmoita(LocText(3202, QStringLiteral("Valitse ensin irrotettavat opiskelijat.")), RtRyhmienJakaminen());
      return lahetetty ? TRyhToimintoTulos::Tehty : TRyhToimintoTulos::Kesken;
    }
    // Only this bar is passed over, and the later ones still get their turn. If the first of two
    // bars is skipped here and the second is sent, the result comes from the second.
    if (j.Alaryhmat && tun1 == tun2) {
      RtIlmoita(nimea, RtRyhmienJakaminen());
      ohitettu = true;
      continue;
    }
    lahetetty = true;
    RtLahetaSarjassa(kiellot,
                     [&](TVakriKoulutManagerClient* t) { return t->ErotaOppilaita(id, j.Palkki, j.Oppilaat, tun1, tun2); });
  }
  if (ohitettu && !lahetetty) return TRyhToimintoTulos::NimeaEnsin;
  return RtSarjanTulos(kiellot);
}

// Splits each bar into as many groups as it has identifiers in Jako. The user confirms once for
// several bars and once for the number of groups, and both questions come before any request.
TRyhToimintoTulos JaaUseaanRyhmaan(TVakriKoulu* Koulu, const std::vector<TPalkki*>& Palkit,
                                   const TRyhmaJakoRyhCtrl* Jako, bool Nimea) {
  if (!Koulu || Palkit.empty() || !Jako) return TRyhToimintoTulos::Kesken;
  const QString otsikko = LocText(6612, QStringLiteral("Usean ryhmän jakaminen"));
  if (Palkit.size() > 1 &&
      !RtKysy(Format(RtRivit(LocText(7654, QStringLiteral("Toiminto jakaa useamman ryhmän opiskelijat samanlaisiin "
                                                       "ryhmiin (%d kpl).#13#10Haluatko varmasti jatkaa?"))),
                   {static_cast<int>(Palkit.size())}),
            otsikko, false))
    return TRyhToimintoTulos::Peruttu;
  const int tunnuksia = Jako->GetRyhmatunnuksetLkm();
  // A split needs at least two identifiers. The count here covers the whole panel, while the loop
  // below tests each bar's own list again and leaves out bars with fewer than two.
  if (tunnuksia < 2) {
    RtIlmoita(LocText(7656, QStringLiteral("Nimeä ensin irrotettavien opiskelijoiden ryhmät.")), RtRyhmienJakaminen());
    return TRyhToimintoTulos::Kesken;
  }
  if (!RtKysy(Format(LocText(7655, QStringLiteral("Toiminto muodostaa %d uutta ryhmää. Haluatko jatkaa?")), {tunnuksia}),
            otsikko, false))
    return TRyhToimintoTulos::Peruttu;
  TVakriHiljaa hiljaa;
  // Each bar's identifiers and their students, read before the model renews.
  struct TOsa {
    uint32_t Palkki;
    QString Tunnus;
    QByteArray Oppilaat;
  };
  std::vector<TOsa> osat;
  for (TPalkki* p : Palkit) {
    std::unique_ptr<TSafeStringList> l(Jako->GetRyhmatunnuksetLista(p));
    if (!l || l->Count() < 2) continue;
    // Puts the first identifier last: four identifiers are sent in the order 1, 2, 3, 0. The
    // requests run one after another on the same bar, so this order decides which part is
    // separated at which step.
    std::vector<int> jarjestys;
    for (int i = 1; i < l->Count(); ++i) jarjestys.push_back(i);
    jarjestys.push_back(0);
    for (int i : jarjestys) {
      const QString t = l->Strings(i);
      osat.push_back({p->Idx(), t, Jako->GetRyhmanOppilasBuffer(t, p)});
    }
  }
  const uint32_t id = Koulu->KouluId();
  TPalvelimenKiellot kiellot;
  for (const TOsa& o : osat) {
    // An identifier that no student carries would separate nothing, so no request is made for it.
    if (o.Oppilaat.isEmpty()) continue;
    const QString tunnus = Nimea ? o.Tunnus : QStringLiteral("SAMA");
    RtLahetaSarjassa(kiellot, [&](TVakriKoulutManagerClient* t) {
      return t->ErotaOppilaita(id, o.Palkki, o.Oppilaat, QStringLiteral("SAMA"), tunnus);
    });
  }
  return RtSarjanTulos(kiellot);
}

// Replaces a group's students by clearing the old choices and adding the new ones. A caller that
// passes Kiellot collects the refusals and tells them itself; otherwise they are told here. A null
// or empty Uudet clears the group.
TRyhToimintoTulos MuutaRyhmanValinnat(TVakriKoulu* Koulu, TRyhma* Ryhma, const TSafeTList* Uudet,
                                      bool SiirraKurssiin, TPalvelimenKiellot* Kiellot) {
  TPalvelimenKiellot omat;
  TPalvelimenKiellot& kiellot = Kiellot ? *Kiellot : omat;
  if (!Koulu || !Ryhma) return TRyhToimintoTulos::Peruttu;
  std::vector<TVakriBaseClass*> uudet;
  for (int i = 0; Uudet && i < Uudet->Count(); ++i) uudet.push_back(VakriOlio(Uudet->Items(i)));
  std::vector<TVakriBaseClass*> vanhat;
  for (int i = 0; i < Ryhma->OppResurssit()->Count(); ++i) vanhat.push_back(VakriOlio(Ryhma->OppResurssit()->Items(i)));
  // Takes the vector by value, so the sorting touches a copy and the buffers built later keep the
  // given order.
  auto jarjestetty = [](std::vector<TVakriBaseClass*> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  // Compares the sets without regard to order: A, B against B, A is no change and sends nothing. A
  // repeated entry does count, so A, A, B differs from A, B.
  if (jarjestetty(uudet) == jarjestetty(vanhat)) return TRyhToimintoTulos::Peruttu;
  // The checks run in this order and stop at the first one that fails, so the later ones are then
  // not made. All of them come before the clearing, when backing out still costs nothing.
  if (!VahvistaLuokittaisenRyhmanMuutos(Ryhma) || !TarkistaRyhmanMaksimikoko(Ryhma, static_cast<int32_t>(uudet.size())) ||
      !TarkistaRyhmaValinnat(Ryhma, uudet))
    return TRyhToimintoTulos::Peruttu;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return TRyhToimintoTulos::Hylatty;
  TVakriHiljaa hiljaa;
  const uint32_t id = Koulu->KouluId();
  const uint32_t ryhma = Ryhma->Idx();
  // Packed before the clearing request, because these are the choices to put back if the adding is
  // refused.
  QByteArray vanhaBuf;
  for (TVakriBaseClass* o : vanhat) vanhaBuf += OlioIdxBuf(o);
  QByteArray uusiBuf;
  for (TVakriBaseClass* o : uudet) uusiBuf += OlioIdxBuf(o);
  if (!kiellot.Kirjaa(talk->ClearRyhmanValinnat(id, OlioIdxBuf(Ryhma), SiirraKurssiin))) {
    VakriUpdateNow();
    if (!Kiellot) kiellot.Kerro();
    return TRyhToimintoTulos::Hylatty;
  }
  // With no new students the clearing alone is the whole change. Otherwise, with A, B replaced by
  // B, C, the group is cleared and B, C added; if that is refused, A, B are sent again. No update
  // runs in between, so the model is not renewed while the group is empty.
  if (!uusiBuf.isEmpty() && !kiellot.Kirjaa(talk->AddRyhmaValintoja(id, ryhma, uusiBuf, 0))) {
    // The cleared choices go back before the user is told.
    if (!vanhaBuf.isEmpty()) talk->AddRyhmaValintoja(id, ryhma, vanhaBuf, 0);
    VakriUpdateNow();
    if (!Kiellot) kiellot.Kerro();
    return TRyhToimintoTulos::Hylatty;
  }
  VakriUpdateNow();
  return TRyhToimintoTulos::Tehty;
}

// Applies the lists chosen in Valinta to every chain, list j going to the group of piece j. The
// result is Hylatty if any group was refused, Tehty if at least one changed, and otherwise
// Peruttu.
TRyhToimintoTulos MuutaValinnat(TVakriKoulu* Koulu, const std::vector<TPalkkiKetju*>& Ketjut, TCustomRyhCtrl* Valinta,
                                bool SiirraKurssiin) {
  if (!Koulu || !Valinta || Ketjut.empty()) return TRyhToimintoTulos::Peruttu;
  TVakriHiljaa hiljaa;
  if (Ketjut.size() > 1 &&
      !RtKysy(Format(RtRivit(LocText(7462, QStringLiteral("Toiminto muuttaa opiskelijoiden valintoja useamman ryhmän "
                                                       "osalta (%d kpl).#13#10Haluatko varmasti tallentaa?"))),
                   {static_cast<int>(Ketjut.size())}),
            LocText(7463, QStringLiteral("Usean ryhmän valintojen muuttaminen")), false))
    return TRyhToimintoTulos::Peruttu;
  // Groups and their new students by index: every update renews the model.
  struct TMuutos {
    uint32_t Ryhma;
    std::vector<uint32_t> Oppilaat;
  };
  std::vector<TMuutos> muutokset;
  TRawStringList* listat = Valinta->ValintaListat();
  const int listoja = listat ? listat->Count() : 0;
  for (TPalkkiKetju* k : Ketjut) {
    // Lists and pieces are paired by position, so the counts must match: with three lists a chain
    // of two pieces is passed over. The number in the question above includes such chains.
    if (!k || k->PalkkiPalat()->Count() != listoja) continue;
    for (int j = 0; j < listoja; ++j) {
      TRyhma* g = k->Pala(j)->Ryhma();
      if (!g) continue;
      TMuutos m{g->Idx(), {}};
      // The caller owns the returned list, hence the unique_ptr. If there is no list, the new set
      // stays empty, which asks for the group to be cleared.
      std::unique_ptr<TSafeTList> l(Valinta->ValintaOlioLista(j));
      for (int i = 0; l && i < l->Count(); ++i)
        if (TVakriBaseClass* o = VakriOlio(l->Items(i))) m.Oppilaat.push_back(o->Idx());
      muutokset.push_back(std::move(m));
    }
  }
  TRyhToimintoTulos tulos = TRyhToimintoTulos::Peruttu;
  TPalvelimenKiellot kiellot;
  for (const TMuutos& m : muutokset) {
    // Looked up again for each group, since the update after the previous one may have replaced or
    // removed the object. A vanished group is skipped, and vanished students are left out of the
    // new list below.
    auto* g = dynamic_cast<TRyhma*>(Koulu->FindOlio(m.Ryhma, 0));
    if (!g) continue;
    TSafeTList uudet;
    for (uint32_t o : m.Oppilaat)
      if (TVakriBaseClass* opp = Koulu->FindOlio(o, 0)) uudet.Add(VakriItem(opp));
    if (MuutaRyhmanValinnat(Koulu, g, &uudet, SiirraKurssiin, &kiellot) == TRyhToimintoTulos::Tehty)
      tulos = TRyhToimintoTulos::Tehty;
  }
  kiellot.Kerro();
  return kiellot.Hylattyja() ? TRyhToimintoTulos::Hylatty : tulos;
}

// Breaks whole chains into separate groups. Bars that are null, in a tray or a single piece are
// counted and left alone: of five bars with two in a tray, the question mentions three to break up
// and two that cannot be.
TRyhToimintoTulos PuraPalkit(TVakriKoulu* Koulu, const std::vector<TPalkki*>& Palkit) {
  if (!Koulu) return TRyhToimintoTulos::Kesken;
  std::vector<QByteArray> ketjut;
  int ohitetut = 0;
  for (TPalkki* p : Palkit) {
    if (!p || p->IsTarjottimessa() || p->KetjuPituus() < 2) {
      ++ohitetut;
      continue;
    }
    QByteArray b;
    // Starts from the first piece whichever piece was selected, so the buffer holds the entire
    // chain. All buffers are ready before the first request, as its update would invalidate the
    // pointers.
    for (TPalkki* q = p->FirstPalkki(); q; q = q->KetjuNext) b += OlioIdxBuf(q);
    ketjut.push_back(b);
  }
  if (ketjut.empty()) {
    RtIlmoita(LocText(9303, QStringLiteral("Jaksolta ei löytynyt yhtään palkkia, jonka olisi voinut purkaa.")),
            LocText(6191, QStringLiteral("Toiminto estetty")));
    return TRyhToimintoTulos::Peruttu;
  }
  QString teksti =
      Format(RtRivit(LocText(9304, QStringLiteral("Toiminnolla saa purettua jakson palkit, jotka eivät ole "
                                                "kurssitarjottimessa tai sijoitettu työjärjestykseen.#13#10Haluatko "
                                                "varmasti purkaa valitut palkit? (%d kpl)"))),
             {static_cast<int>(ketjut.size())});
  if (ohitetut > 0)
    teksti += QStringLiteral("\r\n\r\n") +
              Format(LocText(9305, QStringLiteral("Kaikkia valittuja palkkeja ei voida purkaa. (%d kpl)")), {ohitetut});
  if (!RtKysy(teksti, LocText(9306, QStringLiteral("Varmista palkin purkaminen")), true))
    return TRyhToimintoTulos::Peruttu;
  TVakriHiljaa hiljaa;
  const uint32_t id = Koulu->KouluId();
  TPalvelimenKiellot kiellot;
  for (const QByteArray& b : ketjut)
    RtLahetaSarjassa(kiellot, [&](TVakriKoulutManagerClient* t) { return t->ErotaRyhmia(id, b, false); });
  return RtSarjanTulos(kiellot);
}

TRyhToimintoTulos LukitseTarjotinPalkit(TVakriKoulu* Koulu, const std::vector<TPalkki*>& Palkit) {
  if (!Koulu || Palkit.empty() || !Palkit.front()) return TRyhToimintoTulos::Peruttu;
  // The first bar decides the direction for all of them. If it is unlocked, every bar is locked,
  // including those already locked; the bars are not toggled one by one.
  const bool lukitse = !Palkit.front()->Lukittu();
  if (Palkit.size() > 1 && !RtKysy(LocText(6927, QStringLiteral("Muutetaanko palkin kaikkien ryhmien lukitus?")),
                                 LocText(3651, QStringLiteral("Muutoksien tallennus")), false))
    return TRyhToimintoTulos::Peruttu;
  QByteArray buf;
  for (TPalkki* p : Palkit)
    if (p) buf += OlioIdxBuf(p);
  const uint32_t id = Koulu->KouluId();
  return RtLaheta([&](TVakriKoulutManagerClient* t) { return t->LukitseOliot(id, buf, lukitse ? 1 : 0); });
}

namespace {

TRyhToimintoTulos RtLahetaPalkinTeksti(TVakriKoulu* Koulu, TPalkki* Palkki, uint8_t Kentta, const QString& Teksti) {
  TVakriMuutos m;
  m.SetMuutosIdx(Palkki->Idx());
  m.AddMuutosText(Kentta, Teksti);
  const QByteArray buf = m.MuutosBuf();
  // An empty buffer means there is no change to save, so no request is made.
  if (buf.isEmpty()) return TRyhToimintoTulos::Peruttu;
  const uint32_t id = Koulu->KouluId();
  return RtLaheta([&](TVakriKoulutManagerClient* t) { return t->SaveMuutokset(id, buf); });
}

}  // namespace

TRyhToimintoTulos NimeaTarjotinPalkki(TVakriKoulu* Koulu, TPalkki* Palkki) {
  if (!Koulu || !Palkki) return TRyhToimintoTulos::Peruttu;
  QString nimi = Palkki->TarjotinNimi();
  // AskText edits nimi in place and returns false on cancel. An unchanged name sends nothing, but
  // an empty one is accepted here, unlike an empty number in MuutaJohtoNumero.
  if (!AskText(LocText(3247, QStringLiteral("Anna tarjotinpalkin nimi")), nimi, RtOmistaja()) ||
      nimi == Palkki->TarjotinNimi())
    return TRyhToimintoTulos::Peruttu;
  return RtLahetaPalkinTeksti(Koulu, Palkki, RtKenttaTarjotinNimi, nimi);
}

TRyhToimintoTulos MuutaJohtoNumero(TVakriKoulu* Koulu, TPalkki* Palkki) {
  if (!Koulu || !Palkki) return TRyhToimintoTulos::Peruttu;
  QString nro = Palkki->JohtoNumero();
  if (!AskText(LocText(3222, QStringLiteral("Anna tarjotinpalkin numero")), nro, RtOmistaja())) return TRyhToimintoTulos::Peruttu;
  nro = nro.trimmed();
  if (nro.isEmpty() || nro == Palkki->JohtoNumero()) return TRyhToimintoTulos::Peruttu;
  // A number has to be unique only within a tray, so a bar outside any tray skips the search.
  if (TTarjotin* t = Palkki->Tarjotin()) {
    const TMurtoLuku vvt = Palkki->TarjotinVvt(false);
    std::unique_ptr<TSafeTList> palkit = Koulu->GetTarjotinPalkit(t, MurtoEmpty());
    for (int i = 0; i < palkit->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(palkit.get(), i);
      // A clash needs both the same number and an equal TarjotinVvt; bars with different values
      // may share a number. The numbers are compared as text, so 7 and 07 are different.
      if (p && p != Palkki && p->JohtoNumero() == nro && MurtoEquals(p->TarjotinVvt(false), vvt)) {
        RtIlmoita(LocText(3223, QStringLiteral("Palkin numeroa ei voida muuttaa, koska numero on jo toisella "
                                             "tarjotinpalkilla.")),
                LocText(128, QStringLiteral("Virhe tiedoissa")));
        return TRyhToimintoTulos::Kesken;
      }
    }
  }
  return RtLahetaPalkinTeksti(Koulu, Palkki, RtKenttaJohtoNumero, nro);
}

TRyhToimintoTulos VaihdaTarjotinPalkit(TVakriKoulu* Koulu, TPalkki* Palkki1, TPalkki* Palkki2) {
  if (!Koulu || !Palkki1 || !Palkki2) return TRyhToimintoTulos::Peruttu;
  const uint32_t id = Koulu->KouluId();
  const uint32_t a = Palkki1->Idx();
  const uint32_t b = Palkki2->Idx();
  return RtLaheta([&](TVakriKoulutManagerClient* t) { return t->MuutaTarjotinPalkkiJarj(id, a, b); });
}

TRyhToimintoTulos JarjestaTarjotinPalkit(TVakriKoulu* Koulu, const std::vector<TPalkki*>& Palkit, int Param) {
  if (!Koulu || Palkit.empty()) return TRyhToimintoTulos::Peruttu;
  // A Param of 0 stands for the school's own group name format; any other value is used as given.
  const int32_t aakkostus = Param != 0 ? Param : Koulu->GetRyhmaNimiFormat();
  QByteArray buf;
  for (TPalkki* p : Palkit)
    if (p) buf += OlioIdxBuf(p);
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return TRyhToimintoTulos::Hylatty;
  // Updates only after success. On a refusal the reason can therefore be read directly from the
  // latest reply, with no update coming in between.
  if (talk->JarjestaPalkki(Koulu->KouluId(), buf, aakkostus)) {
    VakriUpdateNow();
    return TRyhToimintoTulos::Tehty;
  }
  RtKerroKielto(RtKiellonSyy());
  return TRyhToimintoTulos::Hylatty;
}

// Creates a tray from the dialog's values and returns its object in the renewed model. Null comes
// back after a refusal, and also when no tray in the updated list matches.
TTarjotin* LuoTarjotin(TVakriKoulu* Koulu, const TTarjotinCreateDlg& Dlg, TJakso* Jakso) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!Koulu || !talk) return nullptr;
  const QString nimi = Dlg.Nimi();
  const QString kuvaus = Dlg.Kuvaus();
  const QString vastaus = talk->AddTarjotin(Koulu->KouluId(), nimi, kuvaus, Dlg.Haku(), OlioIdx(Jakso));
  // The reply is text: ok for success, anything else is the server's message, shown to the user
  // after its line breaks have been converted.
  if (vastaus != QStringLiteral("ok")) {
    RtIlmoita(RtRivit(vastaus), LocText(3200, QStringLiteral("Virhe tarjotinta luodessa")), RtIkoniVaroitus);
    return nullptr;
  }
  VakriUpdateNow();
  // The reply does not carry the new tray's index, so the tray is found by name, description and
  // period together. The first match is returned.
  for (int i = 0; i < Koulu->Tarjottimet()->Count(); ++i) {
    auto* t = VakriOlioAs<TTarjotin>(Koulu->Tarjottimet(), i);
    if (t && t->Nimi() == nimi && t->Kuvaus() == kuvaus && t->Jakso() == Jakso) return t;
  }
  return nullptr;
}

TRyhToimintoTulos MuutaTarjotin(TVakriKoulu* Koulu, const TTarjotinCreateDlg& Dlg, TTarjotin* Tarjotin) {
  if (!Koulu || !Tarjotin) return TRyhToimintoTulos::Peruttu;
  const uint32_t id = Koulu->KouluId();
  const uint32_t tarjotin = Tarjotin->Idx();
  // The dialog is read inside the request, which RtLaheta calls before the update. The arguments
  // are matched by position, so their order must follow the parameters of ChangeTarjotin.
  return RtLaheta([&](TVakriKoulutManagerClient* t) {
    return t->ChangeTarjotin(id, tarjotin, Dlg.Nimi(), Dlg.Kuvaus(), Dlg.Haku(), Dlg.HakuVainLuku(), Dlg.Alkaa(),
                             Dlg.Loppuu(), Dlg.AlkaaMuut(), Dlg.LoppuuMuut(), Dlg.OpintojaksoTarjotin(),
                             Dlg.ShowTarjotin(), Dlg.ShowTarjotinAina(), Dlg.ShowOpe(), Dlg.ShowOppLkm(),
                             Dlg.ShowTarjotinMuut(), Dlg.AllowSameCourse(), Dlg.MaxVal(), Dlg.MaxTupla(),
                             Dlg.MaxValMuut(), Dlg.MaxValVvt(), Dlg.MaxValVvtMuut(), Dlg.TunnusMuut());
  });
}

// Returns 2 when nothing was removed because an argument was missing or the user said No;
// otherwise the value comes from PoistaTarjotinPalkista. Kysy is both input and output: a caller
// removing several bars passes the same variable each time, so that a ticked box silences the
// later questions.
int PoistaTarjotinPalkki(TVakriKoulu* Koulu, TPalkki* Palkki, int PoistoTyyppi, bool& Kysy) {
  if (!Koulu || !Palkki) return 2;
  TPalkki* eka = Palkki->FirstPalkki();
  // The question comes up for removal types 1 and 2 or when the chain has a single piece, and only
  // if the chain's first piece has placements. Another type on a chain of three pieces goes ahead
  // without asking.
  if (Kysy && (PoistoTyyppi == 1 || PoistoTyyppi == 2 || Palkki->KetjuPituus() == 1) && eka &&
      eka->TarjSijoituksetCount() > 0) {
    TStringList laatikko;
    laatikko.Add(LocText(6608, QStringLiteral("Älä huomauta poistettavan palkin sijoituksista jatkossa")));
    const int r = OptionRequest(
        RtRivit(LocText(6609, QStringLiteral("Olet poistamassa tarjotinpalkkia, jota on sijoitettu työjärjestykseen."
                                             "#13#10Palkin poisto tarjottimesta poistaa myös kaikki palkin sijoitukset."
                                             "#13#10Haluatko varmasti poistaa palkin tarjottimesta?"))),
        LocText(6610, QStringLiteral("Varmista tarjotinpalkin poisto tarjottimesta")), &laatikko, 0, rqYesNo | 8, false,
        RtIkoniVaroitus, RtOmistaja());
    // Bit 0 of the answer is the tick box: 1 turns the question off, 0 keeps it on. The test for
    // zero or more is needed because No is -1, which also has bit 0 set and would otherwise
    // silence the question.
    Kysy = !(r >= 0 && (r & 1) != 0);
    if (r < 0) return 2;
  }
  return PoistaTarjotinPalkista(Koulu, Palkki, PoistoTyyppi, nullptr);
}

TRyhToimintoTulos PoistaTarjotin(TVakriKoulu* Koulu, TTarjotin* Tarjotin) {
  if (!Koulu || !Tarjotin) return TRyhToimintoTulos::Peruttu;
  if (!RtKysy(Format(LocText(3244, QStringLiteral("Haluatko poistaa valitun tarjottimen: %s?")), {Tarjotin->Caption()}),
            LocText(141, QStringLiteral("Poistetaanko?")), false))
    return TRyhToimintoTulos::Peruttu;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return TRyhToimintoTulos::Hylatty;
  // The previous cursor is kept so that it can be put back on both ways out, after a normal return
  // and before an exception is passed on.
  const TCursor vanha = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  bool ok = false;
  try {
    ok = talk->PoistaOlioita(Koulu->KouluId(), RtTarjotinTyyppi, OlioIdxBuf(Tarjotin), QString());
    if (ok) VakriUpdateNow();
  } catch (...) {
    Screen->SetCursor(vanha);
    throw;
  }
  Screen->SetCursor(vanha);
  if (ok) return TRyhToimintoTulos::Tehty;
  // The message is a fixed text and does not use the server's reason. No update has run at this
  // point, since nothing was deleted.
  RtIlmoita(LocText(3243, QStringLiteral("Tarjotinta ei voitu poistaa. Tarkista, että kaikki tarjotinpalkit on poistettu.")),
          LocText(3232, QStringLiteral("Tarjottimen poisto")), RtIkoniVaroitus);
  return TRyhToimintoTulos::Hylatty;
}

// Clears the choices of the groups whose indexes are in Buffer. An empty buffer or a missing
// connection returns false without a message, while a refusal is told with its reason.
bool TyhjennaValinnat(TVakriKoulu* Koulu, const QByteArray& Buffer) {
  if (!Koulu || Buffer.isEmpty()) return false;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  bool ok = false;
  try {
    ok = talk->ClearRyhmanValinnat(Koulu->KouluId(), Buffer, true);
  } catch (...) {
    // The update runs even when the request throws, since the server may already have carried it
    // out before the failure.
    VakriUpdateNow();
    throw;
  }
  const QString syy = ok ? QString() : RtKiellonSyy();
  VakriUpdateNow();
  if (!ok) RtKerroKielto(syy);
  return ok;
}

// Sorts the bars so that equal keys are neighbours and cuts them into runs, each run becoming one
// buffer to merge. Captions A, A, B, C, C give two buffers, for the A pair and the C pair. The
// vector is taken by value because it is reordered; its pointers must not be null.
std::vector<QByteArray> YhdistettavatRyhmat(std::vector<TPalkki*> Palkit, bool Nimella) {
  // A checksum of 0 is taken as not yet calculated. It has to be filled in before the sorting,
  // which compares checksums.
  for (TPalkki* p : Palkit)
    if (!Nimella && p->Crc() == 0) p->LaskeCrc();
  std::stable_sort(Palkit.begin(), Palkit.end(), [Nimella](TPalkki* a, TPalkki* b) {
    if (Nimella) {
      const QString ca = a->Caption();
      const QString cb = b->Caption();
      if (ca != cb) return ca < cb;
    } else if (a->Crc() != b->Crc()) {
      return a->Crc() < b->Crc();
    }
    // Ties are settled by index, so the runs come out the same whatever order the candidates
    // arrived in.
    return a->Idx() < b->Idx();
  });
  std::vector<QByteArray> ajot;
  QByteArray ajo;
  int lkm = 0;
  auto sulje = [&]() {
    // A run of one has nothing to merge with and is dropped.
    if (lkm >= 2) ajot.push_back(ajo);
    ajo.clear();
    lkm = 0;
  };
  for (size_t i = 0; i < Palkit.size(); ++i) {
    if (i > 0) {
      TPalkki* ed = Palkit[i - 1];
      TPalkki* p = Palkit[i];
      const bool sama = Nimella ? ed->Caption() == p->Caption() : ed->Crc() == p->Crc();
      // An equal key alone is not enough: the neighbours must also be identical or have no other
      // resources in common by TuplaMuitaResursseja. Each bar is compared only with the one before
      // it, so of three with the same caption, a conflict between the last two leaves the first
      // two as a pair.
      if (!sama || !(ed->IdenttinenPalkki(p) || ed->TuplaMuitaResursseja(p) == 0)) sulje();
    }
    ajo += OlioIdxBuf(Palkit[i]);
    ++lkm;
  }
  // Closes the last run, which no following bar has ended.
  sulje();
  return ajot;
}

// Returns the number of merge requests sent, whatever the server answered to them. It is 0 when
// the user declines or there is no connection.
int YhdistaSamannimiset(TVakriKoulu* Koulu, const std::function<std::vector<TPalkki*>()>& Ehdokkaat) {
  if (!Koulu || !Ehdokkaat) return 0;
  if (OptionRequest(RtRivit(LocText(3198, QStringLiteral("Toiminto yhdistää haetuista ryhmistä samannimiset yhdeksi "
                                                        "palkiksi.#13#10Haluatko yhdistää samannimiset?"))),
                    LocText(3197, QStringLiteral("Ryhmien yhdistäminen")), nullptr, 0, rqYesNo | 8, false,
                    RtIkoniKysymys, RtOmistaja()) == -1)
    return 0;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return 0;
  const TCursor vanha = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  int lahetetyt = 0;
  try {
    // Merges first by checksum and then by caption. Ehdokkaat is called again for the second
    // round, because the updates of the first have renewed the model and merged some of the bars.
    for (bool nimella : {false, true}) {
      const std::vector<QByteArray> ajot = YhdistettavatRyhmat(Ehdokkaat(), nimella);
      TVakriHiljaa hiljaa;
      for (const QByteArray& ajo : ajot) {
        talk->YhdistaPalkkeja(Koulu->KouluId(), ajo, 0);
        ++lahetetyt;
        VakriUpdateNow();
      }
    }
  } catch (...) {
    Screen->SetCursor(vanha);
    throw;
  }
  Screen->SetCursor(vanha);
  return lahetetyt;
}

TRyhToimintoTulos JarjestaTarjotin(TVakriKoulu* Koulu, TTarjotin* Tarjotin, int Tag) {
  if (!Koulu || !Tarjotin) return TRyhToimintoTulos::Peruttu;
  std::unique_ptr<TSafeTList> palkit = Tarjotin->GetTarjotinPalkit();
  if (!palkit || palkit->Count() == 0) return TRyhToimintoTulos::Peruttu;
  // Tags up to 100 ask about reordering the groups within the bars, larger ones about putting the
  // bars themselves in alphabetical order. The choice affects only the wording here; the tag
  // itself goes on with the request.
  const bool ryhmat = Tag <= 100;
  const QString teksti =
      ryhmat ? LocText(8136, QStringLiteral("Tarjotin: %s#13#10#13#10Haluatko järjestää valitun tarjottimen ryhmän "
                                            "palkit uudelleen?"))
             : LocText(9308, QStringLiteral("Tarjotin: %s#13#10#13#10Haluatko järjestää valitun tarjottimen palkit "
                                            "aakkosjärjestykseen?"));
  const QString otsikko = ryhmat ? LocText(7475, QStringLiteral("Järjestetäänkö ryhmät uudelleen?"))
                                 : LocText(9307, QStringLiteral("Järjestetäänkö palkit uudelleen?"));
  if (!RtKysy(Format(RtRivit(teksti), {Tarjotin->Caption()}), otsikko, false)) return TRyhToimintoTulos::Peruttu;
  std::vector<TPalkki*> l;
  // An entry that is not a bar may become null here; JarjestaTarjotinPalkit leaves such entries
  // out of the buffer.
  for (int i = 0; i < palkit->Count(); ++i) l.push_back(VakriOlioAs<TPalkki>(palkit.get(), i));
  // The cast keeps the low eight bits, so tags from 0 to 255 pass unchanged. A tag of 0 then
  // selects the school's own name format in JarjestaTarjotinPalkit.
  return JarjestaTarjotinPalkit(Koulu, l, static_cast<uint8_t>(Tag));
}
