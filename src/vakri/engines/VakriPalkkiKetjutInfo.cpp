// Hint texts of a lesson chain in the hint window's markup.
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/model/VakriUser.h"

namespace {

// Line break between the lines of every text built here. The closing trimmed() in Info strips it
// from both ends again.
const QString KetjuInfoCrLf = QStringLiteral("\r\n");
// Template for most remark lines passed to AddInfoItem. The blank between the tags is the slot for
// the text.
const QString KetjuInfoMaroon = QStringLiteral("<color=clMaroon> </color>");

// The first "%s" or "%d" of a looked-up text replaced by the value.
QString KetjuInfoMuotoile(const QString& Pohja, const QString& Arvo) {
  // "%s" is looked for first and "%d" only when there is none, whichever comes earlier in the
  // text. Just that one marker is replaced: " %d opiskelijaa" with 12 gives " 12 opiskelijaa". A
  // text without a marker comes back unchanged, so the value is then not shown.
  QString s = Pohja;
  int i = s.indexOf(QStringLiteral("%s"));
  if (i < 0) i = s.indexOf(QStringLiteral("%d"));
  if (i >= 0) s.replace(i, 2, Arvo);
  return s;
}

// The missing-right remark: a signed-in user without right 13 who lacks
// right 9 or did not make the placement.
bool KetjuInfoEiOikeutta(const TPalkki* Palkki) {
  // Right 13 settles the matter at once. With right 9 alone the remark stays away only for a
  // placement that IsUserMade accepts. Without a signed-in user the answer is false. Palkki is
  // dereferenced without a null check, so callers test FSijPalkki first.
  const TVakriUser* u = VakriUser();
  return u && !u->Sallittu(13) && (!u->Sallittu(9) || !Palkki->IsUserMade(QStringLiteral("###")));
}

// Shared by SijoitusInfo and OngelmatInfo, so both show the same wording for the same state.
QString KetjuInfoEiOikeuttaText() { return LocText(2903, QStringLiteral("Sinulla ei ole oikeutta muokata sijoitusta")); }
QString KetjuInfoLukittuText() { return LocText(2904, QStringLiteral("Sijoitus on lukittu")); }

}  // namespace

// The null test must come first. A placement whose start and end are both 0 counts as having no
// time, while one from 0 to 45 passes because the sum is 45. A true result also promises a
// non-null FSijPalkki, which Info relies on in its timed parts.
bool TPalkkiKetju::IsSijoitettuAjalla() const {
  return FSijPalkki && FSijPalkki->IsSijoitus() && FKetjuAlkaa + FKetjuLoppuu > 0;
}

// Builds the text from top to bottom in s: heading, one block per piece, remarks, then the footer.
// The flag ajalla picks the heading, the set of remarks and whether a footer can follow. AJakso
// and AGrid are the period and grid being viewed and are only handed on to SijoitusInfo.
QString TPalkkiKetju::Info(TJakso* AJakso, TSijGrid* AGrid, bool VainOmat) {
  QString s;
  const bool ajalla = IsSijoitettuAjalla();
  // Heading.
  if (ajalla) {
    const QString ajat = QStringLiteral("%1 - %2").arg(MinutesToText(FKetjuAlkaa, QStringLiteral(":"), true),
                                                       MinutesToText(FKetjuLoppuu, QStringLiteral(":"), true));
    QString vvt = MurtoToStr(FSijPalkki->Vvt()) + LocText(2905, QStringLiteral(" vvt"));
    // With no grid hours, or an empty list of them, the placement is marked as one made by
    // minutes.
    if (!FSijPalkki->GridTunnit() || FSijPalkki->GridTunnit()->Count() == 0)
      vvt += QStringLiteral("   ") +
             FormatMarkup(QStringLiteral("</b><i> </i>"),
                          QStringLiteral("(") + LocText(2910, QStringLiteral("minuuttisijoitus")) + QStringLiteral(")"));
    vvt = FormatMarkup(QStringLiteral("<color=clGray> </color>"), vvt);
    s = FormatMarkup(QStringLiteral("<h2> </h2>"), ajat + QStringLiteral("   ") + vvt) + KetjuInfoCrLf;
  } else if (FOrigPalkki && !FOrigPalkki->JohtoNumero().isEmpty()) {
    // A chain without a timed placement gets a heading only when its original bar has a lead
    // number, in the form "number: name".
    s = FormatMarkup(QStringLiteral("<h> </h>"),
                     FOrigPalkki->JohtoNumero() + QStringLiteral(": ") +
                         FormatMarkup(QStringLiteral("<color=clGray> </color>"), FOrigPalkki->TarjotinNimi()));
  }

  // One line per piece.
  const int n = std::min(VainOmat || FIsToisenKoulunKetju ? FJarjLkm : Count(), Count());
  // The cast gives null for any other kind of target, and for no target. The flag decides below
  // which students of a group are counted.
  const bool oppilaalle = dynamic_cast<TOppilas*>(FJarjKohde) != nullptr;
  // The first FJarjLkm pieces are the chain's own. VainOmat or a chain of another school stops the
  // loop there, and n never exceeds Count(), so Pala(i) stays in range.
  for (int i = 0; i < n; ++i) {
    TPalkki* p = Pala(i);
    TRyhma* g = p->Ryhma();
    // Pieces past the own ones get a dimmed colour. A template of one blank adds no markup, so the
    // same variable serves both kinds of row.
    const QString kuvio = i < FJarjLkm ? QStringLiteral(" ") : QStringLiteral("<color=clRyhEiKohdeText> </color>");
    QString osat;
    const struct {
      int32_t Tyyppi;
      int32_t Nro;
      const char16_t* Oletus;
    } resurssit[] = {{vakrityyppi::Opettaja, 2908, u"O:"},
                     {vakrityyppi::Huone, 2907, u"H:"},
                     {vakrityyppi::Henkilokunta, 9893, u"Hk:"},
                     {vakrityyppi::MuuResurssi, 2906, u"M:"}};
    // The table order is the display order. A type without resources on this piece adds nothing,
    // so no empty brackets appear.
    for (const auto& r : resurssit) {
      const QString c = PalkinResurssitCaption(p, r.Tyyppi, QStringLiteral(", "), true, nullptr, thVakriUser);
      if (!c.isEmpty())
        osat += QStringLiteral(" (%1 %2)").arg(LocText(r.Nro, QString::fromUtf16(r.Oletus)), c);
    }
    // A group whose tag is #CLASSNAME is left out here, so the classes are not listed for it. A
    // piece without a group always takes this branch, and the test on g must stay first.
    if (!g || g->RyhmaTunnusInfo() != QStringLiteral("#CLASSNAME")) {
      QString lk = PalkinLuokatCaption(p, QStringLiteral("/"), true, nullptr, thVakriUser);
      if (!lk.isEmpty()) {
        // The caption is compared with the same looked-up text that stands for all classes, so the
        // test follows the current language. The word alone would be unclear, hence the result
        // "Luokat: KAIKKI".
        if (lk == LocText(3892, QStringLiteral("KAIKKI")))
          lk = QStringLiteral("%1 %2").arg(LocText(3732, QStringLiteral("Luokat:")), lk);
        osat += QStringLiteral(" (") + lk + QStringLiteral(")");
      }
    }
    QString opp;
    // Same rule as for the classes, with the tag #STUDENTNAME.
    if (!g || g->RyhmaTunnusInfo() != QStringLiteral("#STUDENTNAME")) {
      std::unique_ptr<TSafeTList> l;
      // Without a group the students come from the piece's own resources. With one, a chain viewed
      // for a student uses YhdysLuokkienOppilaat, and other targets use GetOppilaat.
      if (!g)
        l = p->ResurssiList(vakrityyppi::Oppilas, nullptr);
      else if (oppilaalle)
        l = p->YhdysLuokkienOppilaat();
      else
        l = p->GetOppilaat();
      // A null list counts as zero. One student is shown by name, several as a number such as " 12
      // opiskelijaa", and none adds no text.
      const int lkm = l ? l->Count() : 0;
      if (lkm == 1)
        opp = QStringLiteral(" ") + VakriOlio(l->Items(0))->LongCaption();
      else if (lkm > 1)
        opp = KetjuInfoMuotoile(LocText(2911, QStringLiteral(" %d opiskelijaa")), QString::number(lkm));
    }
    if (p->IsVaihtoehtoinenAika()) opp += QStringLiteral(" ²");
    if (g && g->Taynna(true))
      opp += QStringLiteral("  ") + FormatMarkup(QStringLiteral("<color=clMaroon><i> </i></color>"),
                                                 QStringLiteral("(") + LocText(83, QStringLiteral("Ryhmä on täynnä")) +
                                                     QStringLiteral(")"));
    osat += opp;
    // The caption is bold and the details are not, but both take their colour from kuvio.
    const QString rivi = FormatMarkup(QStringLiteral("<b>") + kuvio + QStringLiteral("</b>"), p->SingleCaption()) +
                         FormatMarkup(kuvio, osat);
    // The break goes in front of a row only when text already exists, so a chain without a heading
    // starts directly with its first piece.
    if (!s.isEmpty()) s += KetjuInfoCrLf;
    s += rivi;
    // Additional details and notes are trimmed first, so a field holding only blanks gives no row.
    // The typed text passes through RawTextMarkup before it enters the template.
    const QString lisa = p->Lisatietoja().trimmed();
    if (!lisa.isEmpty())
      s += KetjuInfoCrLf + FormatMarkup(QStringLiteral("<color=clGray><li=\"\"><i> </i></li></color>"), RawTextMarkup(lisa));
    const QString muist = p->Muistiinpanot().trimmed();
    if (!muist.isEmpty())
      s += KetjuInfoCrLf +
           FormatMarkup(QStringLiteral("<color=clOrvexBlue><li=\"\"><i> </i></li></color>"), RawTextMarkup(muist));
  }
  // Ends the last piece's line before remarks are added. With no heading and no pieces this break
  // is the whole text, and the later trim turns it into an empty string.
  s += KetjuInfoCrLf;

  if (ajalla) {
    if (!FLkTayttoAste.isEmpty())
      AddInfoItem(s, QStringLiteral("%1 %2").arg(LocText(2913, QStringLiteral("Luokasta:")), FLkTayttoAste), QString(),
                  KetjuInfoMaroon);
    // SijoitusInfo returns a finished block that may be empty, so the separating break is added
    // only when there is something to separate.
    const QString si = SijoitusInfo(AJakso, AGrid);
    if (!si.isEmpty()) s += KetjuInfoCrLf + si;
    if (SalliPaallekkaisyydet())
      AddInfoItem(s, LocText(7453, QStringLiteral("Sijoitusta ei huomioida päällekkäisyytenä")), QString(), KetjuInfoMaroon);
    if (!LasketaanLaajuuksiin())
      AddInfoItem(s, LocText(9295, QStringLiteral("Sijoitusta ei huomioida työmäärissä")), QString(), KetjuInfoMaroon);
    // Only modes 2 and 4 have a remark. TAMoodi gives 0 for a chain without own pieces, which
    // falls to the default.
    switch (TAMoodi()) {
      case 2: AddInfoItem(s, LocText(11577, QStringLiteral("Sijoitus on sitomatonta työtä")), QString(), KetjuInfoMaroon); break;
      case 4:
        AddInfoItem(s, LocText(18099, QStringLiteral("Sijoitus on sääntelemätöntä työtä")), QString(), KetjuInfoMaroon);
        break;
      default: break;
    }
    AddInfoItem(s, OpintojaksoCaption(true), LocText(28835, QStringLiteral("Opintojaksossa")), KetjuInfoMaroon);
    // For a timed placement the position is named only if FindTunti finds this very placement in
    // it. The branch for chains without a timed placement has nothing to look up and names the
    // position directly.
    if (TKiertoTuntiPositio* kp = KiertoTuntiPositio(); kp && kp->FindTunti(FSijPalkki))
      AddInfoItem(s, kp->LongCaption(), LocText(31025, QStringLiteral("Kiertotuntipositiossa")), KetjuInfoMaroon);
    // However the remarks ended, exactly one break is left before the grey lines.
    s = s.trimmed() + KetjuInfoCrLf;
    const QString harmaa = QStringLiteral("<color=clGrayText> </color>");
    AddInfoItem(s, YksikkoCaption(QStringLiteral(", ")), LocText(2599, QStringLiteral("Yksikkö")), harmaa);
    AddInfoItem(s, OpsiCaption(QStringLiteral(", ")), LocText(10183, QStringLiteral("Opsi")), harmaa);
  } else if (FOrigPalkki && !FOrigPalkki->IsOpintojaksoTarjottimessa(false)) {
    if (TKiertoTuntiPositio* kp = KiertoTuntiPositio())
      AddInfoItem(s, kp->LongCaption(), LocText(31025, QStringLiteral("Kiertotuntipositiossa")), KetjuInfoMaroon);
  }
  s = s.trimmed();
  // Chains without a timed placement and chains of another school end here, so the footer code can
  // use FSijPalkki without a test.
  if (!ajalla || FIsToisenKoulunKetju) return s;

  // Footer: who placed and who changed.
  const TVakriUser* u = VakriUser();
  // A signed-in user needs at least one of the rights 13, 9 and 20 to see the names and times.
  if (u && !u->Sallittu(13) && !u->Sallittu(9) && !u->Sallittu(20)) return s;
  QString rivit;
  const QString tekija = FSijPalkki->TekijanTimeStampCaption();
  const QString muokkaaja = FSijPalkki->MuokkaajanTimeStampCaption();
  // Each footer row starts with a break, and an empty stamp adds no row. The first break is
  // trimmed off when the rows are put in the footer template, so either row can be missing.
  if (!tekija.isEmpty())
    rivit += KetjuInfoCrLf + FormatMarkup(QStringLiteral("<i> </i>"),
                                     QStringLiteral(" %1  (%2)").arg(tekija, LocText(9296, QStringLiteral("sijoitus tehty"))));
  if (!muokkaaja.isEmpty())
    rivit += KetjuInfoCrLf + FormatMarkup(QStringLiteral("<i> </i>"),
                                     QStringLiteral(" %1  (%2)").arg(muokkaaja,
                                                                      LocText(9297, QStringLiteral("muokattu viimeksi"))));
  // Two breaks leave an empty line between the remarks and the footer.
  if (!rivit.isEmpty())
    s += KetjuInfoCrLf + KetjuInfoCrLf +
         FormatMarkup(QStringLiteral("<footer><color=clGrayText><size=7> </size></color></footer>"), rivit.trimmed());
  return s;
}

// Works also for a chain without a placement, for which it returns an empty text. The early return
// for another school splits the remarks: those above it are shown for any chain, those below only
// for the own school's.
QString TPalkkiKetju::SijoitusInfo(TJakso* AJakso, TSijGrid* AGrid) {
  QString s;
  if (!FSijPalkki) return s;
  if (FIsToisenKoulunKetju && FSijPalkki->Koulu())
    AddInfoItem(s, FSijPalkki->Koulu()->Kuvaus(), LocText(7454, QStringLiteral("Koulu")), KetjuInfoMaroon);
  if (AJakso && FSijPalkki->Jakso()) {
    // Viewed in its own period, the placement needs no period line. In another period, the line
    // lists every period in which the chain has a placement, not just that of FSijPalkki.
    if (FSijPalkki->Jakso() != AJakso) {
      TSafeTList jaksot;
      // The sort order comes from the school and must be set before the first SortAdd. Without a
      // school the periods keep the order of the bars.
      if (FKoulu) jaksot.SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::SortCompareJaksonAlkupvm));
      for (int i = 0; i < FJaksoPalkit->Count(); ++i) {
        auto* p = VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i);
        // Several bars can share a period, and the IndexOf test keeps each one in the list once.
        // Bars that are not placements or have no period are passed over.
        if (!p->IsSijoitus() || !p->Jakso() || jaksot.IndexOf(VakriItem(p->Jakso())) >= 0) continue;
        if (FKoulu)
          jaksot.SortAdd(VakriItem(p->Jakso()));
        else
          jaksot.Add(VakriItem(p->Jakso()));
      }
      QString c = JaksoListaCaption(&jaksot);
      // With one period and one day the date leads, as in "dd.mm.yyyy  (period)". The size test
      // also guards the read of Paivat[0].
      if (jaksot.Count() == 1 && FSijPalkki->Paivat.size() == 1)
        c = QStringLiteral("%1  (%2)").arg(FormatDateTime(QStringLiteral("dd.mm.yyyy"), TDateTime(FSijPalkki->Paivat[0])),
                                           c);
      AddInfoItem(s, c, LocText(32, QStringLiteral("Jakso")), KetjuInfoMaroon);
    }
    if (FSijPalkki->TarjotinToisessaJaksossa())
      AddInfoItem(s,
                  LocText(8130, QStringLiteral("Tarjotinpalkki on tarjottimessa jaksolla")) + QStringLiteral(": ") +
                      KetjunTarjotinJaksoCaption(),
                  QString(), KetjuInfoMaroon);
    if (AGrid && FSijPalkki->Grid() && FSijPalkki->Grid() != AGrid)
      AddInfoItem(s, FSijPalkki->Grid()->Caption(), LocText(11712, QStringLiteral("Sijoitettu tuntipohjaan")),
                  KetjuInfoMaroon);
  }
  if (FIsToisenKoulunKetju) return s;
  if (KetjuInfoEiOikeutta(FSijPalkki)) AddInfoItem(s, KetjuInfoEiOikeuttaText(), QString(), KetjuInfoMaroon);
  const QString johto = KetjunJohtonumero(QString());
  if (!johto.isEmpty())
    AddInfoItem(s, LocText(8832, QStringLiteral("Tarjotinpalkin johtonumero")) + QStringLiteral(": ") + johto,
                QString(), KetjuInfoMaroon);
  // VirtualLink is read only after IsVirtSijoitus has answered true.
  if (FSijPalkki->IsVirtSijoitus() && FSijPalkki->VirtualLink->TarjotinEditoriMuutoksia())
    AddInfoItem(s, LocText(2902, QStringLiteral("Tarjotinpalkin ryhmissä on oppituntikohtaisia muutoksia.")),
                QString(), KetjuInfoMaroon);
  if (!FJarjestysNumero.isEmpty())
    AddInfoItem(s, LocText(8833, QStringLiteral("Sijoituksen järjestysnumero")) + QStringLiteral(": ") +
                       FJarjestysNumero,
                QString(), KetjuInfoMaroon);
  // Compares period objects, not captions. The locked remark is therefore limited to the period
  // being viewed, or to a placement without a period when AJakso is null.
  if (FSijPalkki->Jakso() == AJakso && FSijPalkki->IsSijoitus() && FSijPalkki->Lukittu())
    AddInfoItem(s, KetjuInfoLukittuText(), QString(), KetjuInfoMaroon);
  if (FSijPalkki->IsToistettu()) AddInfoItem(s, LocText(8131, QStringLiteral("Sijoitus on toistuva")), QString(), KetjuInfoMaroon);
  if (FSijPalkki->IsReunatunti()) {
    QString r;
    // The sign and size form a code: 1 is morning, 2 afternoon, -1 an edge lesson with no side
    // named, and -2 one with teaching on both sides.
    switch (ReunatuntiSuunta()) {
      case -2: r = LocText(9301, QStringLiteral("Sijoitus on reunatunti, mutta tunnin molemmin puolin on opetusta")); break;
      case -1: r = LocText(9300, QStringLiteral("Sijoitus on reunatunti")); break;
      case 1: r = LocText(9298, QStringLiteral("Sijoitus on aamun reunatunti")); break;
      case 2: r = LocText(9299, QStringLiteral("Sijoitus on iltapäivän reunatunti")); break;
      default: break;
    }
    AddInfoItem(s, r, QString(), KetjuInfoMaroon);
  }
  return s;
}

// Collects the reasons that can stand in the way of handling the placement in the current view.
// Another school's chain and a chain without a placement give an empty text.
QString TPalkkiKetju::OngelmatInfo(TJakso* AJakso, TSijGrid* AGrid) {
  QString s;
  if (FIsToisenKoulunKetju || !FSijPalkki) return s;
  if (AJakso && FSijPalkki->Jakso() && FSijPalkki->Jakso() != AJakso) {
    const TJaksoJarj* jj = FSijPalkki->Jakso()->JaksoJarj();
    AddInfoItem(s,
                KetjuInfoMuotoile(LocText(9579, QStringLiteral("Toisen jaksojärjestelmän sijoitus (%s)")),
                             jj ? jj->Caption() : QString()),
                QString(), KetjuInfoMaroon);
  }
  if (AGrid) {
    TSijGrid* oma = FSijPalkki->Grid();
    // A placement of another grid gets only the grid remark, and its times are not compared.
    // Otherwise both ends must lie within the viewed grid: with hours 480 to 960, a placement from
    // 470 to 530 is reported because 470 < 480, while one from 480 to 960 is not.
    if (oma && oma != AGrid) {
      AddInfoItem(s, KetjuInfoMuotoile(LocText(11713, QStringLiteral("Toisen tuntipohjan sijoitus (%s)")), oma->Caption()),
                  QString(), KetjuInfoMaroon);
    } else if (FSijPalkki->IsSijoitus() && (FSijPalkki->SijoitusAlkaa() < AGrid->TunnitAlkaa() ||
                                             FSijPalkki->SijoitusLoppuu() > AGrid->TunnitLoppuu())) {
      AddInfoItem(s,
                  LocText(11715, QStringLiteral("Sijoitus on osittain tuntipohjan ulkopuolella")) + KetjuInfoCrLf +
                      LocText(11716, QStringLiteral("Valitse ensin tuntipohja, jossa sijoitus näkyy kokonaan")),
                  QString(), KetjuInfoMaroon);
    }
  }
  if (KetjuInfoEiOikeutta(FSijPalkki)) AddInfoItem(s, KetjuInfoEiOikeuttaText(), QString(), KetjuInfoMaroon);
  // Same condition as in SijoitusInfo, so the two texts agree on when a placement is locked.
  if (FSijPalkki->Jakso() == AJakso && FSijPalkki->IsSijoitus() && FSijPalkki->Lukittu())
    AddInfoItem(s, KetjuInfoLukittuText(), QString(), KetjuInfoMaroon);
  return s;
}
