/*
 * Joins two bars in steps that can each stop the join: shared groups, differing periods or
 * teaching forms, the user's confirmation, and the question about overlaps. YhdistaRyhmat runs the
 * steps in that order and sends the join only after the last one, together with the overlap
 * treatment chosen there. The two checks can also be called on their own, where Single narrows the
 * comparison. They talk to the user themselves, so a caller need not explain their refusals.
 * Nothing in the model is changed here; the result of the join arrives through the update that
 * follows the server call.
 */
#include "vakri/trays/VakriYhdistaRyhmat.h"

#include <QStringList>

#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/StringList.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"

namespace {

const QString kYhdRivinvaihto = QStringLiteral("\r\n");

TCustomForm* YhdOmistaja() { return Screen ? Screen->ActiveForm() : nullptr; }

QString YhdEstetty() { return LocText(6191, QStringLiteral("Toiminto estetty")); }

// The differences of two counterpart bars, as the texts that name them.
QStringList YhdErot(TPalkki* B, TPalkki* C) {
  // The texts come in the order of the tests, and an empty list means that no compared field
  // differs.
  QStringList erot;
  if (B->Tunnus() != C->Tunnus()) erot << LocText(3807, QStringLiteral("Tunnin tunnus"));
  if (B->Lisatietoja() != C->Lisatietoja()) erot << LocText(100, QStringLiteral("Lisätietoja"));
  if (B->Muistiinpanot() != C->Muistiinpanot()) erot << LocText(8854, QStringLiteral("Muistiinpanot/kommentit"));
  if (B->PalkinKurssiTyyppi() != C->PalkinKurssiTyyppi()) erot << LocText(93, QStringLiteral("Kurssityyppi"));
  if (B->PalkinSijoitusTyyppi() != C->PalkinSijoitusTyyppi()) erot << LocText(138, QStringLiteral("Sijoitustyyppi"));
  if (B->PalkinResurssienTiedotBuffer() != C->PalkinResurssienTiedotBuffer())
    erot << LocText(10475, QStringLiteral("Tunnin opettajakohtaiset tiedot"));
  // The call with 0 is compared first, and the four kinds are gone through only when it differs.
  // Each kind that differs adds its own text.
  if (B->PalkinMuutResurssitBuffer(true, 0) != C->PalkinMuutResurssitBuffer(true, 0)) {
    const struct {
      uint8_t Tyyppi;
      int Nro;
      const char* Oletus;
    } lajit[] = {{vakrityyppi::Opettaja, 6, "Opettajat"},
                 {vakrityyppi::Huone, 19, "Opetustilat"},
                 {vakrityyppi::Henkilokunta, 41, "Henkilökunta"},
                 {vakrityyppi::MuuResurssi, 40, "Muut resurssit"}};
    for (const auto& l : lajit)
      if (B->PalkinMuutResurssitBuffer(true, l.Tyyppi) != C->PalkinMuutResurssitBuffer(true, l.Tyyppi))
        erot << LocText(l.Nro, QString::fromUtf8(l.Oletus));
  }
  return erot;
}

}  // namespace

// False means that this check has no objection, which covers null bars, identical bars when Single
// is off, bars already in the same chain, and bars without common groups. Past these tests the
// answer is always a refusal with a message.
bool TarkistaSamatRyhmat(TPalkki* Palkki, TPalkki* Yhdistettava, bool Single) {
  if (!Palkki || !Yhdistettava) return false;
  if (!Single && Palkki->IdenttinenPalkki(Yhdistettava)) return false;
  if (Palkki->FirstPalkki() == Yhdistettava->FirstPalkki()) return false;
  if (Palkki->SamojaRyhmia(Yhdistettava, Single) <= 0) return false;

  QString viesti;
  // Chains of unequal length are not compared bar by bar and go straight to the general message
  // below.
  if (Palkki->KetjuPituus() == Yhdistettava->KetjuPituus()) {
    for (TPalkki* b = Palkki->FirstPalkki(); b; b = b->KetjuNext) {
      // The counterpart is looked up by group, as the same groups may stand in a different order
      // in the two chains. A bar without a group is matched by its position. One with no
      // counterpart is left out.
      TPalkki* c = b->Ryhma() ? Yhdistettava->EtsittavaPalkki(b->Ryhma(), 0)
                              : Yhdistettava->PosPalkki(b->KetjuPositio());
      if (!c) continue;
      const QStringList erot = YhdErot(b, c);
      if (erot.isEmpty()) continue;
      // The introduction is written once, ahead of the first bar that differs; later bars add just
      // their caption and their lines.
      if (viesti.isEmpty())
        viesti = LocText(10522, QStringLiteral("Yhdistettävissä palkeissa on samoja ryhmiä. Yhtenäistä ensin samojen "
                                               "ryhmien tiedot ja yhdistä palkit vasta sitten.")) +
                 QStringLiteral(" ") +
                 LocText(10523, QStringLiteral("Alla on listattu tiedot, jotka eroavat yhdistettävien ryhmien välillä."));
      viesti += kYhdRivinvaihto + kYhdRivinvaihto + (c->Ryhma() ? c->Ryhma()->Caption() : c->SingleCaption());
      for (const QString& e : erot) viesti += kYhdRivinvaihto + QStringLiteral("  -  ") + e;
    }
  }
  // Shared groups are refused even when no difference was found. The user then gets the text that
  // names no details.
  if (viesti.isEmpty())
    viesti = LocText(2536, QStringLiteral("Yhdistettävissä palkeissa on samoja ryhmiä. Yhtenäistä ensin samojen "
                                          "ryhmien resurssit (opettaja, opetustila, lisätiedot ym.) ja yhdistä "
                                          "palkit vasta sitten."));
  OptionRequest(viesti, YhdEstetty(), nullptr, 0, rqOk, false, 32515, YhdOmistaja());
  return true;
}

TSalliTuplat TarkistaYhdistamisenTuplat(TPalkki* Palkki, TPalkki* Yhdistettava, bool Kysy, bool TarjoaValinnat,
                                        bool Single) {
  if (!Palkki || !Yhdistettava) return Peruuta;
  // Identical bars need no counting and no question, even when Kysy is set.
  if (Palkki->IdenttinenPalkki(Yhdistettava)) return SalliKaikkiTuplat;
  int32_t tuplia = 0, vapaana = 0, sopivia = 0;
  Palkki->LaskeTuplatVapaatSopivat(Yhdistettava, tuplia, vapaana, sopivia, Single);
  QString oppOsa;
  // This part is used only in the refusal text; the question with choices gives the three counts
  // itself.
  if (tuplia > 0) oppOsa = Format(LocText(2547, QStringLiteral("Opiskelijat: %d%s")), {tuplia, kYhdRivinvaihto});
  QString opt, hne, hlo, muu;
  Palkki->EtsiMuutTuplat(Yhdistettava, opt, hne, hlo, muu, Single);
  QString resOsa;
  if (!opt.isEmpty()) resOsa += Format(LocText(2546, QStringLiteral("Opettajat: %s%s")), {opt, kYhdRivinvaihto});
  if (!hne.isEmpty()) resOsa += Format(LocText(2545, QStringLiteral("Opetustilat: %s%s")), {hne, kYhdRivinvaihto});
  if (!hlo.isEmpty()) resOsa += Format(LocText(9992, QStringLiteral("Henkilökunta: %s")), {hlo}) + kYhdRivinvaihto;
  if (!muu.isEmpty()) resOsa += Format(LocText(2544, QStringLiteral("Muut: %s")), {muu});

  const QString otsikko = LocText(2542, QStringLiteral("Sallitaanko päällekkäisyydet?"));
  int vastaus = 0;
  // Student overlaps come first, and their question carries the resource overlaps along in resOsa.
  // Resources get a question of their own only when no student overlaps.
  if (Kysy && tuplia > 0) {
    const QString liittyva = Single ? Yhdistettava->SingleCaption() : Yhdistettava->Caption();
    QString malli = LocText(2543, QStringLiteral("Sallitaanko päällekkäisyydet yhdistettäessä%s%s ja %s:%s%sVapaita: "
                                                 "%d%sSopivia: %d%sPäällekkäisyyksiä: %d%s%s%"));
    // The text ends in a lone "%", which the formatter drops.
    if (malli.endsWith(QLatin1Char('%')) && !malli.endsWith(QStringLiteral("%%"))) malli.chop(1);
    const QString viesti =
        Format(malli, {kYhdRivinvaihto, Palkki->Caption(), liittyva, kYhdRivinvaihto, kYhdRivinvaihto, vapaana,
                       kYhdRivinvaihto, sopivia, kYhdRivinvaihto, tuplia, kYhdRivinvaihto, resOsa})
            .trimmed();
    // Joining just the students without overlaps is offered only if there are some. With 5
    // overlapping and 0 suitable the user gets a plain yes or no.
    if (TarjoaValinnat && sopivia > 0) {
      TStringList valinnat;
      valinnat.Add(LocText(8508, QStringLiteral("Salli kaikki päällekkäisyydet")));
      valinnat.Add(LocText(8509, QStringLiteral("Yhdistä vain opiskelijat, joille ei tule päällekkäisyyksiä")));
      vastaus = OptionRadioRequest(viesti, otsikko, &valinnat, 1, rqYesCancel | rqNoDefault, 32514, YhdOmistaja());
    } else {
      vastaus = OptionRadioRequest(viesti, otsikko, nullptr, 0, rqYesNo | rqNoDefault, 32514, YhdOmistaja());
    }
  } else if (Kysy && !resOsa.isEmpty()) {
    const QString viesti =
        Format(LocText(2541, QStringLiteral("Sallitaanko resurssien päällekkäisyydet yhdistettäessä:%s%s%s")),
               {kYhdRivinvaihto, kYhdRivinvaihto, resOsa});
    vastaus = OptionRequest(viesti.trimmed(), otsikko, nullptr, 0, rqYesNo | rqNoDefault, false, 32514, YhdOmistaja());
  } else {
    // If Kysy is set here, both kinds of overlap are absent, since either one would have led to a
    // question above. With Kysy off, the overlaps are reported and the join refused without a
    // choice.
    if (Kysy || (tuplia == 0 && resOsa.isEmpty())) return SalliKaikkiTuplat;
    const QString viesti =
        Format(LocText(2540, QStringLiteral("Yhdistäminen ei onnistunut seuraavien päällekkäisyyksien takia:%s%s%s%s")),
               {kYhdRivinvaihto, kYhdRivinvaihto, oppOsa, resOsa})
            .trimmed();
    OptionRequest(viesti, LocText(2539, QStringLiteral("Päällekkäisyyksiä")), nullptr, 0, rqOk, false, 32515,
                  YhdOmistaja());
    return Peruuta;
  }
  // A plain yes gives 0 and the first choice 1, and both allow all overlaps. The second choice
  // gives 2, and a negative answer cancels.
  if (vastaus == 0 || vastaus == 1) return SalliKaikkiTuplat;
  if (vastaus == 2) return SalliMuutTuplat;
  return Peruuta;
}

int YhdistaRyhmat(TVakriKoulu* Koulu, TPalkki* Palkki1, TPalkki* Palkki2, bool Kysy, bool Varmista) {
  if (!Koulu || !Palkki1 || !Palkki2) return 7;
  // The first test has shown its own message when it refuses, while bars of different periods are
  // turned down silently.
  if (TarkistaSamatRyhmat(Palkki1, Palkki2, false) || Palkki1->Jakso() != Palkki2->Jakso()) return 7;
  // The teaching form matters only when neither bar has a period.
  if (!Palkki1->Jakso() && !Palkki2->Jakso() && Palkki1->IsLahiopetus() != Palkki2->IsLahiopetus()) {
    OptionRequest(LocText(2550, QStringLiteral("Lähiopetus- ja vuosiviikkotunteina opetettavia ryhmiä ei voi "
                                               "yhdistää toisiinsa.")),
                  YhdEstetty(), nullptr, 0, rqOk, false, 32515, YhdOmistaja());
    return 7;
  }
  if (Varmista &&
      OptionRequest(Format(LocText(2549, QStringLiteral("Haluatko yhdistää ryhmät %s ja %s?")),
                           {Palkki1->Caption(), Palkki2->Caption()}),
                    LocText(2548, QStringLiteral("Yhdistetäänkö?")), nullptr, 0, rqYesNo, false, 32514,
                    YhdOmistaja()) < 0)
    return 7;
  // Asked last, so the user isn't troubled with overlaps for a join that has already been refused
  // or declined.
  const TSalliTuplat tuplat = TarkistaYhdistamisenTuplat(Palkki1, Palkki2, Kysy, true, false);
  if (tuplat == Peruuta) return 7;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return 7;
  // The second bar's index goes before the first's, the reverse of this method's own parameter
  // order.
  const bool ok = talk->YhdistaPalkki(Koulu->KouluId(), OlioIdx(Palkki2), OlioIdx(Palkki1), tuplat);
  // Updates are taken in before the answer is looked at, so the local model is current after a
  // refusal too.
  VakriUpdateNow();
  if (!ok) {
    NaytaPalvelimenKielto();
    return 7;
  }
  return 6;
}
