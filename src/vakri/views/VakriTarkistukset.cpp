/*
 * Shows error messages and asks the questions that come before a change to groups or lessons,
 * turning each answer into true for going on or false for stopping. The functions for a single
 * group wrap it with Lista and pass it to the version that takes a list, so the rules live in one
 * place. Yes/no questions go through Kysy, where a result of zero or more counts as consent. Two
 * settings outlast a call: the flag behind KysyPaallekkaisyydet(), which can switch the overlap
 * check off, and VainIdenttisetMassana(), which holds the mass-edit choice.
 */
#include "vakri/views/VakriTarkistukset.h"

#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "vakri/server/VakriLog.h"

void NaytaVirheKoodilla(const QString& Teksti, const QString& Otsikko, int32_t VirheKoodi, TCustomForm* Omistaja) {
  QString viesti = Teksti;
  // Zero and negative codes add nothing to the message, but they still reach the log below.
  if (VirheKoodi > 0)
    viesti += QStringLiteral("\r\n\r\n") + LocText(9817, QStringLiteral("Virhekoodi %d")).replace(
                                               QStringLiteral("%d"), QString::number(VirheKoodi));
  {
    // The block ends before the log call, so the default cursor is set just for the message.
    TCursorScope normaali(crDefault);
    ShowOptionMessage(viesti, Otsikko, nullptr, 0, false, 32513, Omistaja);
  }
  // The cast gives the null a pointer type, as the entry belongs to no particular school.
  TVakriLog::Warning(QStringLiteral("ErrorRequester"), QStringLiteral("Error code: %1").arg(VirheKoodi),
                     static_cast<const TVakriKoulu*>(nullptr));
}

void NaytaPaivitysVirhe(int32_t VirheKoodi, TCustomForm* Omistaja) {
  NaytaVirheKoodilla(LocText(8128, QStringLiteral("Työjärjestysten päivityksessä tapahtui odottamaton virhe.")) +
                         QStringLiteral("\r\n\r\n") +
                         LocText(8129, QStringLiteral("Ole hyvä ja ota yhteys ylläpitäjään.")),
                     LocText(8127, QStringLiteral("Odottamaton virhe")), VirheKoodi, Omistaja);
}

#include <QStringList>

#include "Utils/SafeStringList.h"
#include "platform/StringList.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace vakritarkistukset {

// The active form becomes the parent of the dialog. Screen itself may be null, and then the dialog
// is opened without a parent.
int Kysy(const QString& Viesti, const QString& Otsikko, int ReqMode, int Icon, TStrings* Laatikot = nullptr) {
  return OptionRequest(Viesti, Otsikko, Laatikot, 0, ReqMode, false, Icon, Screen ? Screen->ActiveForm() : nullptr);
}

// A null group gives an empty list. The list versions find nothing to ask about in it and return
// true, so the single-group wrappers need no null check of their own.
std::vector<TRyhma*> Lista(TRyhma* Ryhma) {
  std::vector<TRyhma*> l;
  if (Ryhma) l.push_back(Ryhma);
  return l;
}

}  // namespace vakritarkistukset


bool KysyPaallekkaisyydet(const QStringList& Tekstit) {
  QString viesti = LocText(9658, QStringLiteral("Ryhmävalinta aiheuttaa päällekkäisyyksiä sijoittelussa")) +
                   QStringLiteral(":\r\n");
  for (int i = 0; i < Tekstit.size(); ++i) {
    // With 13 texts, indexes 0 to 9 are listed and the round at 10 adds the closing line with 13 -
    // 10 = 3. With exactly 10 texts the loop ends first and no such line appears.
    if (i == 10) {
      viesti += QStringLiteral("\r\n") + LocText(27195, QStringLiteral("... ja %d muuta"))
                                             .replace(QStringLiteral("%d"), QString::number(Tekstit.size() - 10));
      break;
    }
    if (i > 0) viesti += QStringLiteral("\r\n");
    viesti += Tekstit[i];
  }
  TStringList laatikot;
  laatikot.Add(LocText(8217, QStringLiteral("Älä näytä tätä kysymystä enää jatkossa")));
  const int r = vakritarkistukset::Kysy(viesti, LocText(9657, QStringLiteral("Sallitaanko sijoitusten päällekkäisyydet?")), rqYesNo, 32514,
                     &laatikot);
  // The overload without arguments returns a reference to the stored flag. A positive result
  // clears it, so later checks are skipped; zero or a negative result leaves the question on. The
  // return value is separate: zero and positive results both let the caller go on.
  KysyPaallekkaisyydet() = r <= 0;
  return r >= 0;
}

// For each group, finds which of Kohteet are not yet members, collects the group's placements and
// has the schools check those times for the newcomers. Texts from all groups gather in one list,
// so the user gets one question at most.
bool TarkistaRyhmienValinnat(const std::vector<TRyhma*>& Ryhmat, const std::vector<TVakriBaseClass*>& Kohteet) {
  if (!KysyPaallekkaisyydet()) return true;
  TSafeStringList tekstit;
  for (TRyhma* ryhma : Ryhmat) {
    if (!ryhma) continue;
    TSafeTList uudet;
    for (TVakriBaseClass* k : Kohteet) {
      bool on = false;
      // Membership is decided by object identity, and the loop stops at the first hit. Present
      // members are left out because their presence in the group adds no new overlap.
      for (int i = 0; i < ryhma->OppCount(false) && !on; ++i) on = ryhma->GetOppilas(i) == k;
      if (!on && k) uudet.Add(k);
    }
    // With no newcomers there is nothing to check, which also spares the search for other schools.
    if (uudet.Count() == 0) continue;
    TToistenKoulujenResurssit muut;
    // Without a server connection muut stays empty and just the placements' own schools are
    // checked.
    if (TVakriKoulutManagerClient* talk = VakriTalk()) talk->FindResurssienKoulut(&uudet, muut, TPvmArray());
    TVakriKoulu* koulu = ryhma->Koulu();
    std::vector<std::pair<TPalkki*, TPalkki*>> sijoitukset;  // placement, skipped one
    for (int i = 0; i < ryhma->Palkit()->Count(); ++i) {
      TPalkki* h = VakriOlioAs<TPalkki>(ryhma->Palkit(), i)->FirstPalkki();
      if (!h) continue;
      // A block that is itself a placement is taken as it is; otherwise its list of placements is
      // searched for virtual ones. Both halves of the pair are the same block, since a placement
      // must not be reported as overlapping itself.
      if (h->IsSijoitus()) {
        sijoitukset.emplace_back(h, h);
      } else if (const TSafeTList* sij = h->TarjSijoitukset()) {
        for (int j = 0; j < sij->Count(); ++j) {
          TPalkki* s = VakriOlioAs<TPalkki>(sij, j);
          if (s->IsVirtSijoitus()) sijoitukset.emplace_back(s, s);
        }
      }
    }
    if (koulu)
      std::stable_sort(sijoitukset.begin(), sijoitukset.end(), [koulu](const auto& a, const auto& b) {
        // The order of the placements decides the order of the texts, and so which ten are listed.
        // The stable sort keeps equal placements in the order they were collected.
        return koulu->ComparePalkkiJaksoPaivaAlkaa(a.first, b.first) < 0;
      });
    for (const auto& [sij, ohita] : sijoitukset) {
      TVakriKoulu* k = sij->Koulu();
      if (!k) continue;
      k->CheckPaallekkaisyys(&uudet, sij->Paivat, sij->Paiva(), sij->SijoitusAlkaa(), sij->Minuutteja(),
                             EiPaallekkaisyyksia, ohita, &tekstit, false);
      // The same time span is checked in the other schools, each with its own counterparts of the
      // newcomers and not with the objects in uudet.
      for (const auto& m : muut)
        if (m && m->Koulu && m->Resurssit)
          m->Koulu->CheckPaallekkaisyys(m->Resurssit.get(), sij->Paivat, sij->Paiva(), sij->SijoitusAlkaa(),
                                        sij->Minuutteja(), EiPaallekkaisyyksia, ohita, &tekstit, false);
    }
  }
  if (tekstit.Count() == 0) return true;
  QStringList lista;
  for (int i = 0; i < tekstit.Count(); ++i) lista << tekstit.Strings(i);
  return KysyPaallekkaisyydet(lista);
}

bool TarkistaRyhmaValinnat(TRyhma* Ryhma, const std::vector<TVakriBaseClass*>& Kohteet) {
  return TarkistaRyhmienValinnat(vakritarkistukset::Lista(Ryhma), Kohteet);
}

// A maximum of 0 means no limit, and -1 as NykyinenLkm means that the present members are counted
// here. With a maximum of 20 and 22 members now, 21 selections pass without a question because the
// group shrinks, while 23 selections ask.
bool TarkistaRyhmanMaksimikoko(TRyhma* Ryhma, int32_t ValintaLkm, int32_t NykyinenLkm) {
  if (!Ryhma || Ryhma->MaxOppLkm() == 0) return true;
  const int32_t nyt = NykyinenLkm == -1 ? Ryhma->OppCount(false) : NykyinenLkm;
  if (!(ValintaLkm > nyt && ValintaLkm > Ryhma->MaxOppLkm())) return true;
  const QString viesti =
      Format(LocText(2441, QStringLiteral("Ryhmässä (%s) on %d valintaa, vaikka ryhmän maksimikoko on "
                                          "%d.#13#10Tallennetaanko valinnat?")),
             {Ryhma->Caption(), ValintaLkm, Ryhma->MaxOppLkm()});
  return vakritarkistukset::Kysy(viesti, LocText(82, QStringLiteral("Valintojen tallennus")), rqYesNo | rqNoDefault, 32514) >= 0;
}

// Groups without named classes are passed over. The rest get a line each in one shared question,
// so a single answer covers the whole list.
bool VahvistaLuokittaistenRyhmienMuutos(const std::vector<TRyhma*>& Ryhmat) {
  QStringList rivit;
  for (TRyhma* r : Ryhmat)
    if (r && r->NimettyRyhmaCount() > 0)
      rivit << Format(LocText(29187, QStringLiteral("Ryhmä (%s) on merkitty opetettavaksi %s -luokalle.")),
                      {r->Caption(), r->NimettyRyhmaCaption()});
  if (rivit.isEmpty()) return true;
  const QString viesti = rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") +
                         LocText(29188, QStringLiteral("Jos tallennat muutoksen, ryhmä ei ole enää luokittainen.")) +
                         QStringLiteral("\r\n") + LocText(28838, QStringLiteral("Tallennetaanko valinnat?"));
  return vakritarkistukset::Kysy(viesti, LocText(2439, QStringLiteral("Vahvista valintojen tallennus")), rqYesNo | rqNoDefault, 32514) >= 0;
}

bool VahvistaLuokittaisenRyhmanMuutos(TRyhma* Ryhma) { return VahvistaLuokittaistenRyhmienMuutos(vakritarkistukset::Lista(Ryhma)); }

// A null object passes. For a locked one the dialog is just a notice: its result is ignored and
// the answer is false.
bool TarkistaRyhmaLukittu(TVakriBaseClass* Olio) {
  if (!Olio || !Olio->Lukittu()) return true;
  vakritarkistukset::Kysy(LocText(3697, QStringLiteral("Valintaa ei voitu tallentaa, koska ryhmä on lukittu.")),
       LocText(82, QStringLiteral("Valintojen tallennus")), rqOk, 32515);
  return false;
}

namespace vakritarkistukset {
// The text is built on the first call and kept, so returning a reference to it is valid.
const QString& TuntikohtainenViesti2538() {
  static const QString s = QStringLiteral(
      "Ryhmän opettaja tai opetustila poikkeaa jonkin oppitunnin osalta.#13#10Jos teet ryhmään muutoksia, "
      "tuntikohtaiset muutokset poistuvat.#13#10Haluatko muuttaa ryhmän tietoja?");
  return s;
}
}  // namespace vakritarkistukset

bool VarmistaTuntikohtaisetMuutokset(TPalkki* Palkki, TPalkki* TarjotinPalkki) {
  if (!TarjotinPalkki || !TarjotinPalkki->TarjotinSijoitusMuutoksia()) return true;
  // No question is needed when Palkki is the first block of TarjotinPalkki, even if that has
  // changes in its placements.
  if (Palkki == TarjotinPalkki->FirstPalkki()) return true;
  return vakritarkistukset::Kysy(LocText(2538, vakritarkistukset::TuntikohtainenViesti2538()), LocText(2537, QStringLiteral("Palkkien muutos")),
              rqYesNo, 32514) >= 0;
}

bool VarmistaRyhmienTuntikohtaisetMuutokset(const std::vector<TRyhma*>& Ryhmat) {
  for (TRyhma* r : Ryhmat) {
    if (!r) continue;
    for (int i = 0; i < r->Palkit()->Count(); ++i) {
      TPalkki* p = VakriOlioAs<TPalkki>(r->Palkit(), i);
      // The first block with changes settles the outcome: its group is named in the title and the
      // answer is returned for the whole list. Later groups are not examined.
      if (!p->TarjotinSijoitusMuutoksia()) continue;
      const QString viesti = (
          LocText(3302, QStringLiteral("Ryhmän opettaja- tai huonetietoa on muokattu jonkin oppitunnin osalta.#13#10Jos "
                                       "teet ryhmään muutoksia, tuntikohtaiset muutokset poistuvat.#13#10Haluatko "
                                       "muuttaa ryhmän tietoja?")));
      return vakritarkistukset::Kysy(viesti, LocText(3301, QStringLiteral("Palkkien muutos")) + QStringLiteral(": ") + r->Caption(),
                  rqYesNo, 32514) >= 0;
    }
  }
  return true;
}

bool VarmistaRyhmanTuntikohtaisetMuutokset(TRyhma* Ryhma) { return VarmistaRyhmienTuntikohtaisetMuutokset(vakritarkistukset::Lista(Ryhma)); }

// Kysy is both input and output: it is cleared on return, so a caller that keeps the same variable
// is asked once. The return value is true whatever was chosen; the choice itself goes to
// VainIdenttisetMassana().
bool KysyMassamuokkausTapa(bool& Kysy) {
  if (Kysy) {
    TStringList valinnat;
    valinnat.Add(LocText(10191, QStringLiteral("Salli vain identtisten tuntien muokkaus massana (oletus)")));
    valinnat.Add(LocText(10187, QStringLiteral("Salli muokkaus vaikka tuntien tiedoissa on eroja")));
    const int r = OptionRadioRequest(
        LocText(9564, QStringLiteral("Valituttujen tuntien tiedoissa on eroja. Ominaisuudet-editorin ollessa auki "
                                     "muokattavaksi voidaan oletuksena valita vain keskenään identtisiä tunteja.")),
        LocText(7058, QStringLiteral("Huomautus")), &valinnat, 1, rqOk, 32516, Screen ? Screen->ActiveForm() : nullptr);
    // Results below 2 keep mass editing to identical lessons, so a zero or negative result also
    // falls on the stricter side.
    VainIdenttisetMassana() = r < 2;
  }
  Kysy = false;
  return true;
}
