// The placement window's commands that change bars on the server: course
// tray, lock, combine, detach, split, the registry client, and moving
// placements to another period or period system.
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <utility>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "vakri/placement/VakriRuokavuorot.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "print/errorlog.h"
#include "print/VirtualFont.h"
#include "record/kanta.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/placement/VakriValitseOlioDlg.h"
#include "vakri/server/VakriCliTalkKoodaus.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"
#include "vakri/trays/VakriTarjotinTarkistukset.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/trays/VakriYhdistaRyhmat.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace sijpalkit {

// The requests of one command: each followed by the timer's update; the
// first refusal (the server's text) or failure is told once at the end. A
// failure that throws (a lost connection) ends the series.
class TSijPyynnot {
 public:
  TSijPyynnot(TCustomForm* Owner, QString Otsikko) : FOwner(Owner), FOtsikko(std::move(Otsikko)) {}
  ~TSijPyynnot() = default;
  TSijPyynnot(const TSijPyynnot&) = delete;
  TSijPyynnot& operator=(const TSijPyynnot&) = delete;

  // False when the request was refused or failed, or an earlier one broke.
  bool Aja(const std::function<bool()>& Pyynto) {
    // After a break, the later requests of the series are neither sent nor followed by an update.
    // They just return false, and the text already remembered stays the one that is told.
    if (FKatkesi) return false;
    bool ok = false;
    try {
      // The connection is checked before the result, so a request that returned true over a line
      // that has since dropped still counts as failed and ends the series. A plain refusal only
      // records the server's text, and the next request is still tried.
      ok = Pyynto();
      // A dropped connection gives an empty answer, not an exception.
      if (VakriTalk() && !VakriTalk()->Connected()) {
        FKatkesi = true;
        ok = false;
        Muista(vakrikoodaus::VastausVirhe(QByteArray()));
      } else if (!ok) {
        Muista(vakrikoodaus::VastausVirhe(VakriTalk() ? VakriTalk()->ViimeisinVastaus() : QByteArray()));
      }
    } catch (const Exception& e) {
      // An exception counts as a break, not as a refusal: the command may have been half done, and
      // the remaining requests are not tried.
      FKatkesi = true;
      Muista(e.Message());
    } catch (const std::exception& e) {
      FKatkesi = true;
      Muista(QString::fromLocal8Bit(e.what()));
    }
    // The update runs after refusals and exceptions too, not only after success. An exception from
    // it is swallowed here, so it can't alter the result of the request or stop the series.
    try {
      VakriUpdateNow();
    } catch (const std::exception&) {
      // The change feed reports its own failures.
    }
    return ok;
  }
  bool Katkesi() const { return FKatkesi; }
  // Tells the first refusal, once.
  void Kerro() {
    if (FViesti.isEmpty()) return;
    // The text is taken out and cleared before the message is shown, so a second call stays silent
    // until a new refusal is recorded.
    const QString viesti = FViesti;
    FViesti.clear();
    ShowIconMessage(viesti, FOtsikko, 32515, FOwner);
  }

 private:
  void Muista(const QString& Teksti) {
    // Only the first text is kept. A failure with no text of its own gets the text of an empty
    // server answer instead, because Kerro takes an empty FViesti to mean that nothing went wrong.
    if (FViesti.isEmpty()) FViesti = Teksti.isEmpty() ? vakrikoodaus::VastausVirhe(QByteArray()) : Teksti;
  }

  TCustomForm* FOwner;
  QString FOtsikko;
  QString FViesti;
  // Nothing sets this back to false, so each command needs a TSijPyynnot of its own.
  bool FKatkesi = false;
};

// A menu item's caption as a dialog caption.
QString SijKomennonOtsikko(TObject* Sender) {
  // A sender that is not a menu item gives an empty caption. Otherwise the accelerator marks and
  // the trailing dots go: "&Siirrä..." becomes "Siirrä".
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  QString t = m ? m->Caption() : QString();
  t.remove(QLatin1Char('&'));
  while (t.endsWith(QLatin1Char('.'))) t.chop(1);
  return t;
}

// Gives the form that is active now as the owner of a dialog, or the given form when there is no
// screen object or no active form.
TCustomForm* SijAktiivinen(TCustomForm* Oletus) {
  TCustomForm* f = Screen ? Screen->ActiveForm() : nullptr;
  return f ? f : Oletus;
}

// Bars as (caption, index) sorted by caption.
std::vector<std::pair<QString, uint32_t>> SijJarjestaPalkit(const std::vector<TPalkki*>& Palkit) {
  // Captions and indexes are copied out of the bars, so that a loop sending one request for each
  // needs no bar pointer after the first update has changed the model. The bars given must not be
  // null.
  std::vector<std::pair<QString, uint32_t>> out;
  for (TPalkki* p : Palkit) out.emplace_back(p->Caption(), OlioIdx(p));
  // A stable sort, so bars with equal captions keep the order they were collected in.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return CompareTextFi(a.first, b.first) < 0; });
  return out;
}

// A ∩ B and A − B of sorted date arrays.
TPvmArray SijLeikkaus(const TPvmArray& A, const TPvmArray& B) {
  // Both inputs must be sorted in ascending order, or std::set_intersection gives a wrong result.
  // The same holds for the difference below. Callers pass arrays through SijJarjestetty first.
  TPvmArray out;
  std::set_intersection(A.begin(), A.end(), B.begin(), B.end(), std::back_inserter(out));
  return out;
}
TPvmArray SijErotus(const TPvmArray& A, const TPvmArray& B) {
  TPvmArray out;
  // The order of the arguments matters: {3, 10, 17} minus {3, 10} leaves {17}, while the other way
  // round leaves nothing.
  std::set_difference(A.begin(), A.end(), B.begin(), B.end(), std::back_inserter(out));
  return out;
}
TPvmArray SijJarjestetty(TPvmArray A) {
  // Works on its own copy, so the caller's array stays as it was. Repeated dates are dropped
  // because TarkistaJaksoJarj compares array sizes, and a duplicate would make equal sets look
  // different.
  std::sort(A.begin(), A.end());
  A.erase(std::unique(A.begin(), A.end()), A.end());
  return A;
}

// The search of the period systems that keep the chains' dates.
class TSijJarjHaku {
 public:
  explicit TSijJarjHaku(TMessageList* Virheet) : FVirheet(Virheet) {}

  // Tests one chain against one period system. R starts as the chain's dates on its weekday, and
  // each period takes its own dates away from it. The system suits when R ends up empty and each
  // period touched was covered in full on that weekday. Example: a Tuesday chain on 3, 10 and 17,
  // with one period holding Tuesdays 3 and 10 and the next 17 and 24. The first matches and leaves
  // {17}; the second shares one date of two, so 24 is reported and the system rejected.
  void TarkistaJaksoJarj(TJaksoJarj* S, const TSijForm::TSiirrettavaKetju& C) {
    const TPvmArray D = SijJarjestetty(C.Paivat);
    TPvmArray R;
    for (int32_t d : D)
      if (IsoDayOfWeek(d) == C.Paiva) R.push_back(d);
    TSafeTList* jaksot = S->Jaksot();
    // A system without periods is neither accepted nor reported.
    if (!jaksot || jaksot->Count() == 0) return;
    for (int i = 0; i < jaksot->Count(); ++i) {
      auto* P = VakriOlioAs<TJakso>(jaksot, i);
      if (!P) continue;
      const TPvmArray pp = SijJarjestetty(P->Paivat());
      // X must be taken before R is reduced on the next line, otherwise the dates shared with this
      // period would already be gone.
      const TPvmArray X = SijLeikkaus(R, pp);
      R = SijErotus(R, pp);
      const TPvmArray V =
          C.Paiva >= 1 && C.Paiva <= 7 ? SijJarjestetty(P->VkoPaivat()[static_cast<size_t>(C.Paiva - 1)]) : TPvmArray();
      // A period that shares no date with the chain is passed over. One that shares some must
      // share all its dates of that weekday, since the chain would otherwise gain days in the
      // move.
      if (!X.empty() && X.size() != V.size()) {
        LisaaPuuttuvatPaivat(nullptr, P, SijErotus(V, X));
        // The first period covered in part settles the matter, so the later periods are not
        // examined and one chain gives at most one report for a system.
        return;
      }
    }
    if (R.empty()) {
      // The same system is tested once for each chain, so it may already be listed.
      if (std::find(Sopivat.begin(), Sopivat.end(), S) == Sopivat.end()) Sopivat.push_back(S);
    } else if (R.size() < D.size()) {
      // Some of the chain's dates have no period in this system. When R is still as large as D,
      // not a single date was matched, and the system is left out of both Sopivat and Hylatyt
      // without a message.
      LisaaPuuttuvatPaivat(S, nullptr, R);
    }
  }

  // Rejects a system and explains why. With S given, L holds the chain's dates that the system
  // lacks. With S null, P must be given, and L holds the period's dates that the chain lacks.
  void LisaaPuuttuvatPaivat(TJaksoJarj* S, TJakso* P, const TPvmArray& L) {
    const QString paivat = TSijForm::PuuttuvatPaivatTeksti(L);
    QString syy;
    if (S) {
      syy = Format(LocText(2752, QStringLiteral("Seuraavia ryhmän päiviä ei löytynyt jaksojärjestelmästä: %s.")),
                   {S->Caption()});
      // The rejection is recorded before the check for repeated messages below, so it counts even
      // when the same text has been told already.
      Hylatyt.insert(S);
    } else {
      TJaksoJarj* jj = P->JaksoJarj();
      syy = Format(LocText(2751, QStringLiteral("Seuraavia jakson päiviä ei löytynyt ryhmältä: %s.")),
                   {(jj ? jj->Caption() : QString()) + QStringLiteral(" (") + P->Caption() + QStringLiteral(")")});
      if (jj) Hylatyt.insert(jj);
    }
    // The reason and the dates together form the key: two chains that fail in the same way give
    // one entry, while the same reason with other dates gives a new one.
    const QString avain = syy + QLatin1Char('\n') + paivat;
    if (FKerrotut.contains(avain)) return;
    FKerrotut.insert(avain);
    // Without a message list the search still sorts the systems, only silently.
    if (!FVirheet) return;
    // The row number is read before the two rows are added, so the highlight falls on the reason
    // and not on the dates under it.
    FVirheet->AddHighLightRow(FVirheet->ErrorCount());
    FVirheet->MkiError(PackText16(syy));
    FVirheet->MkiError(PackText16(paivat));
  }

  // A system can stand in both collections when it suits one chain and fails another. The caller
  // must take Hylatyt away from Sopivat to get the answer.
  std::vector<TJaksoJarj*> Sopivat;
  QSet<TJaksoJarj*> Hylatyt;

 private:
  TMessageList* FVirheet;
  QSet<QString> FKerrotut;
};

}  // namespace sijpalkit

namespace sp = sijpalkit;

// ---- binding

void TSijForm::SidoPalkkiKomennot() {
  // Connects a menu item found by its component name and enables it. A name that is missing or
  // belongs to something other than a menu item is passed over without notice, so a renamed
  // component simply stays unconnected.
  auto sido = [this](const char* Nimi, TNotifyEvent Tapahtuma) {
    if (auto* m = dynamic_cast<TMenuItem*>(FindComponent(QString::fromLatin1(Nimi)))) {
      m->OnClick = std::move(Tapahtuma);
      m->SetEnabled(true);
    }
  };
  sido("PopupTarjottimeen", [this](TObject* S) { PopupTarjottimeenClick(S); });
  sido("PopupTarjottimesta", [this](TObject* S) { PopupTarjottimestaClick(S); });
  sido("PopUpLukittu", [this](TObject* S) { PopUpLukittuClick(S); });
  sido("PopupYhdista", [this](TObject* S) { PopupYhdistaClick(S); });
  sido("PopupErotaRyh", [this](TObject* S) { PopupErotaRyhClick(S); });
  sido("PopupErotaLk", [this](TObject* S) { PopupErotaLkClick(S); });
  sido("PopupJaaKahteen", [this](TObject* S) { PopupJaaKahteenClick(S); });
  sido("PopupAvaaSelkarsessa", [this](TObject* S) { PopupAvaaSelkarsessaClick(S); });
  // Shares the handler of the item above. The handler compares the sender with this component to
  // tell which one was clicked.
  sido("PopupAvaaArvSelkarsessa", [this](TObject* S) { PopupAvaaSelkarsessaClick(S); });
  sido("PopupSiirraToiseen", [this](TObject* S) { PopupSiirraToiseenClick(S); });
  // Shares the handler of PopupSiirraToiseen too, but here the Tag of the item tells the two
  // apart.
  sido("PopupSiirraSeuraavaan", [this](TObject* S) { PopupSiirraToiseenClick(S); });
  sido("PopUpSiirraViikoille", [this](TObject* S) { PopUpSiirraViikoilleClick(S); });
  sido("PopupRuokatunti", [this](TObject* S) { PopupRuokatuntiClick(S); });
  sido("PopupAlkamisAjat", [this](TObject* S) { PopupAlkamisAjatClick(S); });
  // A handler already set on the list is kept, both here and for the move command below.
  if (FPalkkiLista && !FPalkkiLista->OnYhdistaTarjClick)
    FPalkkiLista->OnYhdistaTarjClick = [this](TObject* S) { YhdistaTarjottimeenListasta(S); };
  if (FPalkkiLista && !FPalkkiLista->OnSiirraToiseenClick)
    FPalkkiLista->OnSiirraToiseenClick = [this](TObject* S) { PopupSiirraToiseenClick(S); };
}

// ---- lunch shifts

void TSijForm::PopupRuokatuntiClick(TObject* Sender) {
  // The sender may be the lesson itself, as PopupAlkamisAjatClick passes it, and the day is then
  // 1. From a menu, the lesson and the day are those last under the mouse in the grid.
  TSijGridTunti* tunti = dynamic_cast<TSijGridTunti*>(Sender);
  int32_t paiva = 1;
  if (!tunti && FSijoittelu) {
    tunti = FSijoittelu->MouseMoveTunti();
    paiva = FSijoittelu->MouseMovePaiva();
  }
  // Only a lesson that has an alternative lesson can be opened.
  if (!tunti || !tunti->AltTunti() || !FKoulu) return;
  TVakriRuokavuorotForm f(sp::SijAktiivinen(this));
  f.SetTag(7);
  f.SetKoulu(FKoulu);
  f.SetGrid(FGrid);
  f.SetJakso(FSijoittelu ? FSijoittelu->Jakso() : nullptr);
  f.SetPaiva(paiva);
  f.SetTunti(tunti);
  CenterForm(&f, sp::SijAktiivinen(this));
  if (FSijoittelu) FSijoittelu->Invalidate();
  f.ShowModal();
}

void TSijForm::PopupAlkamisAjatClick(TObject*) {
  if (!FGrid) return;
  std::unique_ptr<TSafeTList> tunnit = FGrid->GetVaihtoEhtoisetTunnit();
  if (!tunnit || tunnit->Count() == 0) return;
  TSijGridTunti* valittu = static_cast<TSijGridTunti*>(tunnit->Items(0));
  if (tunnit->Count() > 1) {
    TStringList rivit;
    for (int i = 0; i < tunnit->Count(); ++i) {
      auto* t = static_cast<TSijGridTunti*>(tunnit->Items(i));
      // A lesson without an alternative still adds an empty row, so that row numbers stay equal to
      // the indexes in tunnit.
      rivit.Add(t->AltTunti() ? t->LongCaption() + QStringLiteral(" / ") + t->AltTunti()->LongCaption() : QString());
    }
    const int v = OptionRadioRequest(
        LocText(9660, QStringLiteral("Valitse tunti, jonka vaihtoehtoiset ajat avataan muokattavaksi:")),
        LocText(9661, QStringLiteral("Vaihtoehtoiset alkamisajat")), &rivit, 1, rqYesNo, 32514, this);
    if (v <= 0) return;
    // The answer is a bit mask in which bit i stands for row i: an answer of 4 has its lowest set
    // bit at 2 and so picks the third row. Zero and negative answers were turned away above, as
    // zero has no set bit to find.
    const int i = std::countr_zero(static_cast<unsigned>(v));
    if (i >= tunnit->Count()) return;
    valittu = static_cast<TSijGridTunti*>(tunnit->Items(i));
  }
  // The chosen lesson goes in as the sender, which makes the handler skip the lookup under the
  // mouse.
  PopupRuokatuntiClick(valittu);
}

// ---- course tray of the period

void TSijForm::PopupTarjottimeenClick(TObject* Sender) {
  TVakriHiljaa hiljaa;
  TJakso* jakso = FSijoittelu ? FSijoittelu->Jakso() : nullptr;
  if (!FKoulu || !jakso) return;
  std::vector<TTarjotin*> tarjottimet;
  for (int i = 0; i < FKoulu->Tarjottimet()->Count(); ++i)
    if (auto* t = VakriOlioAs<TTarjotin>(FKoulu->Tarjottimet(), i); t && t->Jakso() == jakso) tarjottimet.push_back(t);
  if (tarjottimet.empty()) return;
  TTarjotin* tarjotin = nullptr;
  // With a single tray there is nothing to choose, so the user only confirms. With several, the
  // choice of a tray also serves as the confirmation.
  if (tarjottimet.size() == 1) {
    if (OptionRadioRequest(LocText(8348, QStringLiteral("Haluatko siirtää valitut sijoitukset jakson tarjottimeen?")),
                           LocText(2509, QStringLiteral("Tallennuksen varmistus")), nullptr, 0, rqYesNo, 32514,
                           sp::SijAktiivinen(this)) < 0)
      return;
    tarjotin = tarjottimet.front();
  } else {
    TStringList nimet;
    for (TTarjotin* t : tarjottimet) nimet.Add(t->Caption());
    const int v = OptionRadioRequest(
        LocText(8349, QStringLiteral("Valitse jakson tarjotin, johon haluat valitut sijoitukset siirtää:")),
        LocText(8350, QStringLiteral("Siirretäänkö tarjottimeen?")), &nimet, 1, rqYesNo, 32514,
        sp::SijAktiivinen(this));
    if (v <= 0) return;
    // The trays were added to the names in the same order, so the number of the lowest set bit is
    // also the index of the tray.
    const int i = std::countr_zero(static_cast<unsigned>(v));
    if (i >= static_cast<int>(tarjottimet.size())) return;
    tarjotin = tarjottimet[static_cast<size_t>(i)];
  }
  std::vector<TPalkki*> palkit;
  std::unique_ptr<TSafeTList> ketjut = FSijoittelu->GetValitutSijOliot(true);
  for (int i = 0; i < ketjut->Count(); ++i) {
    TPalkki* p = static_cast<TPalkkiKetju*>(ketjut->Items(i))->SijPalkki();
    // Only teaching bars of the shown period qualify, and those that already have a VirtualLink
    // are left out. PopupTarjottimestaClick takes just the bars that have one.
    if (p && p->IsOpetusta() && p->Jakso() == jakso && !p->VirtualLink) palkit.push_back(p);
  }
  // The school and the tray are reduced to their identifiers before the first request, because
  // each request is followed by an update of the model.
  const uint32_t koulu = FKoulu->KouluId();
  const uint32_t tarjIdx = OlioIdx(tarjotin);
  sp::TSijPyynnot pyynnot(this, sp::SijKomennonOtsikko(Sender));
  // One request for each bar, in caption order, so a refusal for one bar doesn't hold back the
  // others. The index is copied into the lambda under its own name because a structured binding
  // can't be captured directly in C++17.
  for (const auto& [nimi, idx] : sp::SijJarjestaPalkit(palkit))
    pyynnot.Aja([&, idx = idx] { return VakriTalk()->AddTarjotinPalkki(koulu, tarjIdx, idx, 0, 0, 0, QString()); });
  pyynnot.Kerro();
}

void TSijForm::PopupTarjottimestaClick(TObject* Sender) {
  if (OptionRadioRequest(
          LocText(8351, QStringLiteral("Haluatko varmasti irrottaa valitut sijoitukset jakson tarjottimesta?")),
          LocText(2509, QStringLiteral("Tallennuksen varmistus")), nullptr, 0, rqYesNo | rqNoDefault, 32514,
          sp::SijAktiivinen(this)) == -1)
    return;
  TJakso* jakso = FSijoittelu ? FSijoittelu->Jakso() : nullptr;
  if (!FKoulu) return;
  TVakriHiljaa hiljaa;
  std::vector<TPalkki*> palkit;
  std::unique_ptr<TSafeTList> ketjut = FSijoittelu->GetValitutSijOliot(true);
  for (int i = 0; i < ketjut->Count(); ++i) {
    TPalkki* p = static_cast<TPalkkiKetju*>(ketjut->Items(i))->SijPalkki();
    // The reverse of the condition in PopupTarjottimeenClick: only bars with a VirtualLink can be
    // removed from the tray.
    if (p && p->IsOpetusta() && p->Jakso() == jakso && p->VirtualLink) palkit.push_back(p);
  }
  const uint32_t koulu = FKoulu->KouluId();
  sp::TSijPyynnot pyynnot(this, sp::SijKomennonOtsikko(Sender));
  for (const auto& [nimi, idx] : sp::SijJarjestaPalkit(palkit))
    pyynnot.Aja([&, idx = idx] { return VakriTalk()->RemoveTarjotinPalkki(koulu, idx, 0); });
  pyynnot.Kerro();
}

void TSijForm::YhdistaTarjottimeenListasta(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item || !FKoulu || !FPalkkiLista) return;
  // The Tag of the menu item carries the index of the tray's bar. An index that is no longer found
  // ends the command below.
  TPalkki* tarjPalkki = FKoulu->FindPalkki(static_cast<uint32_t>(item->Tag()));
  // The highlighted row comes first, and the selected row is used only when the highlighted one
  // gives no chain.
  TPalkkiKetju* ketju = TCustomPalkkiLista::RivinKetju(FPalkkiLista->KorostettuOlio());
  if (!ketju) ketju = TCustomPalkkiLista::RivinKetju(FPalkkiLista->SelectedOlio());
  if (!tarjPalkki || !ketju || !ketju->OrigPalkki()) return;
  int32_t pituus = 0;
  // Counts the bars from the start of the tray bar's chain, whichever bar of it the menu item
  // named: three linked bars give a length of 3.
  for (TPalkki* p = tarjPalkki->FirstPalkki(); p; p = p->KetjuNext) ++pituus;
  LisaaTarjotinPalkkiin(FKoulu, tarjPalkki->Tarjotin(), ketju->OrigPalkki(), tarjPalkki, nullptr, pituus, true,
                        nullptr);
  KeskeytaSijoitus();
}

// ---- lock, combine, detach, split

void TSijForm::PopUpLukittuClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  // The command can come from a sender other than the menu item. The item is then looked up by
  // name, since its check mark holds the state to be sent.
  if (!item) item = dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("PopUpLukittu")));
  if (!item || !FKoulu || !FSijoittelu) return;
  item->SetChecked(!item->Checked());
  const QByteArray buf = FSijoittelu->GetValitutOliotBuf();
  if (buf.isEmpty()) return;
  const uint32_t koulu = FKoulu->KouluId();
  // Read after the toggle, so this is the new state: 1 locks the selection and 0 unlocks it. The
  // whole selection goes in one request.
  const int32_t paalle = item->Checked() ? 1 : 0;
  TVakriHiljaa hiljaa;
  sp::TSijPyynnot pyynnot(this, sp::SijKomennonOtsikko(item));
  pyynnot.Aja([&] { return VakriTalk()->LukitseOliot(koulu, buf, paalle); });
  pyynnot.Kerro();
}

void TSijForm::PopupYhdistaClick(TObject*) {
  if (!FSijoittelu || !FKoulu) return;
  std::unique_ptr<TSafeTList> ketjut = FSijoittelu->GetValitutSijOliot(true);
  // Combining is defined for exactly two chains; any other selection does nothing. The first bar
  // passed on is the one that comes first in the selection.
  if (ketjut->Count() != 2) return;
  TPalkki* p1 = static_cast<TPalkkiKetju*>(ketjut->Items(0))->SijPalkki();
  TPalkki* p2 = static_cast<TPalkkiKetju*>(ketjut->Items(1))->SijPalkki();
  if (!p1 || !p2) return;
  YhdistaPalkit(p1, p2);
}

void TSijForm::PopupErotaRyhClick(TObject* Sender) {
  TPalkkiKetju* k = FSijoittelu ? FSijoittelu->SelectedOlio() : nullptr;
  if (!k || !k->SijPalkki() || !FKoulu) return;
  // The user picks the groups to detach, and the answer is already in the form the server request
  // takes. An empty answer ends the command before anything is sent.
  const QByteArray vastaus = KysyIrrotettavatRyhmat(k->SijPalkki());
  if (vastaus.isEmpty()) return;
  const uint32_t koulu = FKoulu->KouluId();
  TVakriHiljaa hiljaa;
  sp::TSijPyynnot pyynnot(this, sp::SijKomennonOtsikko(Sender));
  pyynnot.Aja([&] { return VakriTalk()->ErotaRyhmia(koulu, vastaus, true); });
  pyynnot.Kerro();
}

void TSijForm::PopupErotaLkClick(TObject* Sender) {
  TPalkkiKetju* k = FSijoittelu ? FSijoittelu->SelectedOlio() : nullptr;
  if (!k || !k->SijPalkki() || !FKoulu) return;
  // The bar's index is taken before the dialog opens. Unlike the detaching of groups, this request
  // names the bar separately from the answer.
  const uint32_t palkki = OlioIdx(k->SijPalkki());
  const QByteArray vastaus = KysyIrrotettavatLuokat(k->SijPalkki());
  if (vastaus.isEmpty()) return;
  const uint32_t koulu = FKoulu->KouluId();
  TVakriHiljaa hiljaa;
  sp::TSijPyynnot pyynnot(this, sp::SijKomennonOtsikko(Sender));
  pyynnot.Aja([&] { return VakriTalk()->ErotaLuokkia(koulu, palkki, vastaus, true); });
  pyynnot.Kerro();
}

void TSijForm::PopupJaaKahteenClick(TObject*) {
  if (!FSijoittelu || !FKoulu) return;
  const QByteArray buf = FSijoittelu->GetValitutOliotBuf();
  if (buf.isEmpty()) return;
  // The list returned by FindOliot belongs to the caller, so the unique_ptr frees it once the
  // split has been handled.
  std::unique_ptr<TSafeTList> oliot(FKoulu->FindOliot(buf, 0));
  if (oliot) ::JaaKahteen(FKoulu, oliot.get());
}

// ---- registry client

QString TSijForm::ValittujenKorttiNrot(bool ArvKirja) const {
  if (!FSijoittelu) return QString();
  TSafeTList palkit;
  std::unique_ptr<TSafeTList> ketjut = FSijoittelu->GetValitutSijOliot(true);
  for (int i = 0; i < ketjut->Count(); ++i) {
    // A chain may have no list of pieces, which the loop condition allows for. The pieces of all
    // selected chains end up in one list, so the result is a single string of numbers.
    TSafeTList* palat = static_cast<TPalkkiKetju*>(ketjut->Items(i))->PalkkiPalat();
    for (int j = 0; palat && j < palat->Count(); ++j) palkit.Add(palat->Items(j));
  }
  return SelkarKorttiNroStr(&palkit, ArvKirja);
}

void TSijForm::PopupAvaaSelkarsessaClick(TObject* Sender) {
  // The action (Ctrl+E) opens the course as its popup item does.
  const bool arv = Sender == FindComponent(QStringLiteral("PopupAvaaArvSelkarsessa"));
  TClientKannat* kannat = ClientKannat();
  // The source of the numbers and the table opened must agree, so the same flag picks the table
  // here and the kind of numbers below.
  TKanta* kanta = kannat ? kannat->FindRekByName(arv ? QStringLiteral("PkHenk") : QStringLiteral("Kurssit")) : nullptr;
  if (!kanta || !FSijoittelu) return;
  const QString nrot = ValittujenKorttiNrot(arv);
  if (!nrot.isEmpty()) ::AvaaSelkarsessa(kanta, nrot);
}

// ---- moving to another period

void TSijForm::LuokitteleSiirrettavat(const std::vector<TPalkkiKetju*>& Ketjut, TJakso* Kohde, bool Listalta,
                                      bool SalliTuplat, QByteArray& Sijoittamattomat, QByteArray& Sijoitetut) {
  // Sorts the bars into two buffers for the two requests of PopupSiirraToiseenClick. A bar from
  // the list goes straight to the unplaced ones, without an overlap check. A bar that lands in
  // neither buffer is not moved.
  for (TPalkkiKetju* k : Ketjut) {
    TPalkki* p = Listalta ? k->OrigPalkki() : k->SijPalkki();
    if (!p) continue;
    if (Listalta) {
      Sijoittamattomat += OlioIdxBuf(p);
      continue;
    }
    // The bar is tried in the target period at its present day, start and length. A negative
    // result leaves it out, 1 sends it to the unplaced bars, and other values let it keep its
    // place.
    const int32_t v = TarkistaSijoitusPaallekkaisyydet(p, Kohde, p->Paiva(), p->SijoitusAlkaa(),
                                                       p->SijoitusMinuutteja(), SalliTuplat, nullptr, true);
    if (v < 0) continue;
    (v == 1 ? Sijoittamattomat : Sijoitetut) += OlioIdxBuf(p);
  }
}

void TSijForm::PopupSiirraToiseenClick(TObject* Sender) {
  TJakso* lahto = FSijoittelu ? FSijoittelu->Jakso() : nullptr;
  if (!lahto || !FKoulu) return;
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  // The Tag tells both the source and the target: 1 moves the grid's selection to a chosen period,
  // 2 moves it to the next one, and 11 and 12 do the same for a row of the bar list. A sender that
  // is no menu item counts as 1.
  const int tag = item ? static_cast<int>(item->Tag()) : 1;
  const bool seuraava = tag == 2 || tag == 12;
  const bool listalta = tag == 11 || tag == 12;
  TJaksoJarj* jarj = lahto->JaksoJarj();

  // The bars and their buffer.
  TPalkkiKetju* listanKetju = nullptr;
  QByteArray buf;
  if (listalta) {
    listanKetju = FPalkkiLista ? TCustomPalkkiLista::RivinKetju(FPalkkiLista->KomennonRivi()) : nullptr;
    if (!listanKetju || !listanKetju->OrigPalkki()) return;
    TPalkki* orig = listanKetju->OrigPalkki();
    buf = OlioIdxBuf(orig);
    // A row of the list can belong to another period than the one shown. The next period and the
    // choice of target are then reckoned from the bar's own period.
    if (orig->Jakso() && orig->Jakso() != lahto) {
      lahto = orig->Jakso();
      jarj = lahto->JaksoJarj();
    }
    // On this tab the bars have no source period. The period system found above is kept, so the
    // chooser still gets one.
    if (SijTabi && SijTabi->TabIndex() == 2) lahto = nullptr;
  } else {
    buf = FSijoittelu->GetValitutOliotBuf();
  }

  // The target.
  TJakso* kohde = nullptr;
  if (seuraava) {
    kohde = lahto ? lahto->NextJakso(false) : nullptr;
  } else {
    kohde = VakriPalvelut().ValitseSiirtoJakso(this, FValitseJaksoFormi, FKoulu, FSijoittelu->Naytettava(), buf,
                                               FSijoittelu->Grid(), lahto, jarj, listalta);
  }
  // Also ends the command when both are null, as when the next period is asked for a bar without a
  // period.
  if (kohde == lahto) return;
  // A null target means moving to no period at all, which is possible only from the list.
  if (!kohde && !listalta) return;

  // The chains and their sorting.
  std::vector<TPalkkiKetju*> ketjut;
  // Declared outside the branch so that the list stays alive for as long as the chain pointers
  // taken from it are in use.
  std::unique_ptr<TSafeTList> valitut;
  if (listalta) {
    ketjut.push_back(listanKetju);
  } else {
    valitut = FSijoittelu->GetValitutSijOliot(true);
    for (int i = 0; i < valitut->Count(); ++i) ketjut.push_back(static_cast<TPalkkiKetju*>(valitut->Items(i)));
  }
  if (ketjut.empty()) return;
  const bool salliTuplat = MenuPaallKysy && MenuPaallKysy->Checked();
  QByteArray sijoittamattomat;
  QByteArray sijoitetut;
  LuokitteleSiirrettavat(ketjut, kohde, listalta, salliTuplat, sijoittamattomat, sijoitetut);
  if (sijoittamattomat.isEmpty() && sijoitetut.isEmpty()) return;

  const uint32_t koulu = FKoulu->KouluId();
  const uint32_t kohdeIdx = kohde ? OlioIdx(kohde) : 0;
  const QString tekija = KayttajanTunniste();
  // Lists the placements that the server left unmoved because of overlaps. Only the request for
  // placed bars fills it.
  QString R;
  sp::TSijPyynnot pyynnot(this, LocText(3127, QStringLiteral("Sijoituksen siirto jaksolta toiselle")));
  {
    // Held for the requests only; the inner block ends before the messages are shown.
    TVakriHiljaa hiljaa;
    if (!sijoittamattomat.isEmpty())
      pyynnot.Aja([&] {
        // The answer is not used here. Both lambdas return true, so only an exception or a dropped
        // connection counts as a failure, while overlaps are told in the report.
        VakriTalk()->SiirraToiseenJaksoon(koulu, sijoittamattomat, kohdeIdx, false, true, true, tekija);
        return true;
      });
    if (!sijoitetut.isEmpty())
      pyynnot.Aja([&] {
        R = VakriTalk()->SiirraToiseenJaksoon(koulu, sijoitetut, kohdeIdx, salliTuplat, false, false, tekija);
        return true;
      });
  }
  pyynnot.Kerro();
  // After a failure the notice is the report: no word of success.
  if (pyynnot.Katkesi() && R.trimmed().isEmpty()) return;

  // The report.
  TStringList valinta;
  valinta.Add(LocText(3121, QStringLiteral("Siirry tälle jaksolle")));
  const QString otsikko = LocText(3127, QStringLiteral("Sijoituksen siirto jaksolta toiselle"));
  int vastaus = 0;
  if (!R.trimmed().isEmpty()) {
    // Empty rows at the end are dropped before counting. More than ten rows are replaced by their
    // number to keep the message short: 12 rows are shown as "12 sijoitusta".
    QStringList rivit = R.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    while (!rivit.isEmpty() && rivit.back().isEmpty()) rivit.removeLast();
    if (rivit.size() > 10) R = Format(LocText(3120, QStringLiteral("%d sijoitusta")), {static_cast<int>(rivit.size())});
    vastaus = ShowOptionMessage(
        Format(LocText(3126, QStringLiteral("Seuraavia sijoituksia ei siirretty uudelle jaksolle päällekkäisyyksien "
                                            "takia:\r\n\r\n%s")),
               {R}),
        otsikko, &valinta, FSiirryJaksoonDefault ? 1 : 0, false, 32515, this);
  } else {
    const QString nimi = kohde ? kohde->Caption() : LocText(203, QStringLiteral("Jaksottamattomat"));
    vastaus = ShowOptionMessage(
        Format(LocText(3128, QStringLiteral("Sijoitusten siirto jaksolle (%s) onnistui.")), {nimi}), otsikko,
        &valinta, FSiirryJaksoonDefault ? 1 : 0, false, 32516, this);
    // The choice is remembered as the next default only after a move without leftovers; a report
    // of overlaps leaves the old default in place.
    FSiirryJaksoonDefault = vastaus > 0 && (vastaus & 1) != 0;
  }
  // Bit 0 of the answer is the check box for going to the target period. A broken connection also
  // ends the command here, as the period can't be relied on to have been updated.
  if (vastaus <= 0 || (vastaus & 1) == 0 || pyynnot.Katkesi()) return;

  // Going along to the target.
  TJakso* uusi = kohde;
  if (listalta && SijTabi) {
    // Without a target the view goes to the tab of bars without a period, and the period shown
    // after that is taken as the new one, so no change of period follows. With a target, that same
    // tab is left for the first one.
    if (!kohde) {
      SijTabi->SetTabIndex(2);
      SijTabiChange(SijTabi);
      uusi = FSijoittelu->Jakso();
    } else if (SijTabi->TabIndex() == 2) {
      SijTabi->SetTabIndex(0);
      SijTabiChange(SijTabi);
    }
  }
  // The period is changed before the selection is set, so the moved bars are selected in the view
  // they now belong to.
  if (uusi && uusi != FSijoittelu->Jakso()) VaihdaJakso(uusi);
  if (listalta) {
    if (FPalkkiLista) {
      FPalkkiLista->SetValitutOliotBuffer(sijoittamattomat);
      FPalkkiLista->UpdateScrollByValitutOliot();
      FPalkkiLista->Invalidate();
    }
    PalkkiListaClick(FPalkkiLista);
  } else {
    // Only the bars that kept their place are selected, as the others have none in the new
    // period's grid.
    FSijoittelu->SetValitutOliot(sijoitetut, false);
    FSijoittelu->PaivitaRuutu();
  }
}

// ---- moving to another period system

QString TSijForm::PuuttuvatPaivatTeksti(const TPvmArray& Paivat) {
  QString s;
  for (size_t i = 0; i < Paivat.size(); ++i) {
    s += FormatDateTime(QStringLiteral("dd.mm.yyyy"), Paivat[i]);
    // The last date gets no separator, so exactly 14 dates end without a comma. With 15, a comma
    // and a line break follow the 14th. An empty array gives just the line break at the end.
    if (i + 1 == Paivat.size()) break;
    s += (i + 1) % 14 == 0 ? QStringLiteral(",\r\n") : QStringLiteral(", ");
  }
  return s + QStringLiteral("\r\n");
}

std::vector<TJaksoJarj*> TSijForm::SopivatJaksoJarjestelmat(TVakriKoulu* Koulu,
                                                            const std::vector<TSiirrettavaKetju>& Ketjut,
                                                            TJakso* GridJakso, TMessageList* Virheet) {
  sp::TSijJarjHaku haku(Virheet);
  if (!Koulu) return {};
  TJaksoJarj* gridJarj = GridJakso ? GridJakso->JaksoJarj() : nullptr;
  for (const TSiirrettavaKetju& c : Ketjut) {
    // A chain of the shown period is tried against every system except the period's own. A chain
    // from another period is tried only against the shown period's system, so the move can bring
    // it there.
    if (c.Jakso == GridJakso) {
      TSafeTList* jjt = Koulu->JaksoJarjestelmat();
      for (int i = 0; i < jjt->Count(); ++i)
        if (auto* s = VakriOlioAs<TJaksoJarj>(jjt, i); s && s != gridJarj) haku.TarkistaJaksoJarj(s, c);
    } else if (gridJarj) {
      haku.TarkistaJaksoJarj(gridJarj, c);
    }
  }
  // A system is offered when it suits at least one chain and no chain has rejected it.
  std::vector<TJaksoJarj*> tulos;
  for (TJaksoJarj* s : haku.Sopivat)
    if (!haku.Hylatyt.contains(s)) tulos.push_back(s);
  std::stable_sort(tulos.begin(), tulos.end(),
                   [Koulu](TJaksoJarj* a, TJaksoJarj* b) { return Koulu->CompareCaption(VakriItem(a), VakriItem(b)) < 0; });
  return tulos;
}

TJaksoJarj* TSijForm::ValitseKohdeJaksoJarj(TVakriKoulu* Koulu, TSafeTList* Ketjut, TJakso* Jakso) {
  if (!Koulu || !Ketjut) return nullptr;
  TMessageList virheet;
  virheet.SetOrientation(moLandscape);
  virheet.HighLightFont()->SetSize(9);
  std::vector<TSiirrettavaKetju> siirrettavat;
  for (int i = 0; i < Ketjut->Count(); ++i) {
    auto* k = static_cast<TPalkkiKetju*>(Ketjut->Items(i));
    // Chains without a placed bar take no part in the search.
    if (!k || !k->SijPalkki()) continue;
    siirrettavat.push_back({k->SijPalkki()->Jakso(), k->SijoitusPaiva(), k->SijoitusPaivat(false)});
  }
  // The search also fills the message list with the reasons for rejection, which the dialog shows
  // beside the candidates.
  const std::vector<TJaksoJarj*> sopivat = SopivatJaksoJarjestelmat(Koulu, siirrettavat, Jakso, &virheet);
  TSafeTList ehdokkaat;
  for (TJaksoJarj* s : sopivat) ehdokkaat.Add(VakriItem(s));

  // The dialog is given plain pointers to the candidates and the message list. Being declared
  // after them, it is destroyed first, so the pointers stay valid throughout its life.
  std::unique_ptr<TValitseOlioDialog> d = std::make_unique<TValitseOlioDialog>(nullptr);
  d->SetCaption(LocText(2748, QStringLiteral("Palkin siirtäminen")));
  d->FKoulu = Koulu;
  d->FOliot = &ehdokkaat;
  // A single candidate is preselected; with several the user has to choose.
  d->FDefaultOlio = sopivat.size() == 1 ? sopivat.front() : nullptr;
  QString nimi = LocText(3130, QStringLiteral("Useita"));
  if (Ketjut->Count() == 1) {
    // A chain without bars keeps the general name.
    auto* k = static_cast<TPalkkiKetju*>(Ketjut->Items(0));
    if (TPalkki* p = k ? k->SijPalkki() : nullptr) {
      // The bitmap is never shown. It only offers a canvas on which the caption is measured in the
      // dialog's font and cut to 300 pixels, scaled to the screen.
      TBitmap mitta;
      mitta.Canvas()->Font()->Assign(*d->Font());
      nimi = EllipsisText(mitta.Canvas(), p->Caption(), ScaleByDpi(300), true, 0);
    }
  }
  virheet.SetMainHeader(
      Format(LocText(2750, QStringLiteral("Jaksojärjestelmät, joihin ryhmän (%s) siirto ei ole mahdollista")), {nimi}));
  d->FVirheLista = &virheet;
  d->FComboCap = LocText(2749, QStringLiteral("Jaksojärjestelmät, joihin siirto mahdollista"));
  d->FOhjeIcon = 32516;
  d->FOhjeCap = LocText(9491, QStringLiteral("Sijoitus voidaan siirtää vain sellaiseen jaksojärjestelmään, jossa "
                                             "siirrettävän sijoituksen päivämäärät eivät muutu. Valitse alla olevasta "
                                             "listasta jaksojärjestelmä, johon valitut sijoitukset siirretään."));
  if (d->ShowModal() != mrOk) return nullptr;
  // Accepting the dialog with nothing selected also gives null, which the caller treats as a
  // cancellation.
  return dynamic_cast<TJaksoJarj*>(d->SelectedOlio());
}

void TSijForm::PopUpSiirraViikoilleClick(TObject*) {
  if (!FSijoittelu || !FKoulu) return;
  std::unique_ptr<TSafeTList> ketjut = FSijoittelu->GetValitutSijOliot(true);
  if (ketjut->Count() == 0) return;
  auto* eka = static_cast<TPalkkiKetju*>(ketjut->Items(0));
  // Used only for the name in the question. With several chains it is the system of the first one.
  TJaksoJarj* lahtoJarj = eka->SijPalkki() && eka->SijPalkki()->Jakso() ? eka->SijPalkki()->Jakso()->JaksoJarj() : nullptr;
  // Carried out of the block below, so that the selection is cleared only after hiljaa has gone
  // out of scope.
  bool tyhjenna = false;
  {
    TVakriHiljaa hiljaa;
    TJaksoJarj* kohde = ValitseKohdeJaksoJarj(FKoulu, ketjut.get(), FSijoittelu->Jakso());
    if (!kohde) {
      FSijoittelu->PaivitaRuutu();
      return;
    }
    QString nimi = LocText(3130, QStringLiteral("Useita"));
    if (ketjut->Count() == 1 && eka->SijPalkki()) {
      TBitmap mitta;
      mitta.Canvas()->Font()->Assign(*Font());
      nimi = EllipsisText(mitta.Canvas(), eka->SijPalkki()->Caption(), ScaleByDpi(300), true, 0);
    }
    TStringList valinta;
    // The check box is offered only when the school doesn't count exact work days. Otherwise the
    // question has no options.
    const bool tarjoa = !FKoulu->LaskeExactTyomaaraPaivat();
    if (tarjoa)
      valinta.Add(LocText(8352, QStringLiteral("Siirrä ryhmä jaksottamattomiin, jos sijoitus osuu arkipyhälle tai "
                                               "jakso vaihtuu kesken viikon")));
    const int v = AskYesNo(
        Format(LocText(3136, QStringLiteral("Siirretäänkö sijoitus (%s) toiseen jaksojärjestelmään?\r\n\r\n%s  -->  %s")),
               {nimi, lahtoJarj ? lahtoJarj->Caption() : QString(), kohde->Caption()}),
        LocText(3135, QStringLiteral("Siirrä toiseen jaksojärjestelmään")), tarjoa ? &valinta : nullptr,
        tarjoa && FErotusJaksottamattomiin ? 1 : 0, false, this);
    if (v < 0) {
      FSijoittelu->PaivitaRuutu();
      return;
    }
    // Bit 0 is the check box: 1 means yes with the box ticked and 0 a plain yes. When the box was
    // not offered, the setting becomes false.
    FErotusJaksottamattomiin = tarjoa && (v & 1) != 0;
    // Every chain's period bars, taken before the first change arrives.
    std::vector<QByteArray> bufit;
    for (int i = 0; i < ketjut->Count(); ++i) {
      std::unique_ptr<TSafeTList> jp = static_cast<TPalkkiKetju*>(ketjut->Items(i))->JaksoPalkit();
      QByteArray b;
      // A chain without period bars leaves an empty buffer, for which no request is sent below.
      for (int j = 0; jp && j < jp->Count(); ++j) b += OlioIdxBuf(VakriOlio(jp->Items(j)));
      bufit.push_back(b);
    }
    const uint32_t koulu = FKoulu->KouluId();
    const uint32_t jarjIdx = OlioIdx(kohde);
    const bool nollaa = FErotusJaksottamattomiin;
    const QString tekija = KayttajanTunniste();
    sp::TSijPyynnot pyynnot(this, LocText(3135, QStringLiteral("Siirrä toiseen jaksojärjestelmään")));
    // One request for each chain, so the server can refuse one and still move the others.
    for (const QByteArray& b : bufit)
      if (!b.isEmpty()) pyynnot.Aja([&] { return VakriTalk()->JaksotaViikoille(koulu, b, jarjIdx, nollaa, tekija); });
    tyhjenna = !bufit.empty() && !bufit.back().isEmpty();
    TallennaMenuAsetukset();
    pyynnot.Kerro();
  }
  if (tyhjenna) FSijoittelu->TyhjaaValinnat(true);
  FSijoittelu->PaivitaRuutu();
}
