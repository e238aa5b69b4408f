// The placement window's copy and repeat commands.
#include <QStringList>
#include <algorithm>
#include <memory>
#include <optional>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "platform/ActnList.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "print/errorlog.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/placement/VakriKopioiTyojarjestysForm.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

// The fields of a problem line: ";" separates them, a field in double
// quotes may hold ";" and keeps its quotes.
QStringList KopioKentat(const QString& Rivi) {
  // The input a;"b;c";d gives three fields: a, "b;c" with its quotes, and d. Empty fields are
  // kept, so a field's number stays fixed even when an earlier one is blank.
  QStringList f;
  QString nyt;
  bool lainaus = false;
  for (const QChar c : Rivi) {
    // A quote only flips the state and then falls through to the append below, which is how it
    // stays in the field.
    if (c == QLatin1Char('"')) lainaus = !lainaus;
    if (c == QLatin1Char(';') && !lainaus) {
      f << nyt;
      nyt.clear();
    } else {
      nyt += c;
    }
  }
  // The last field has no separator after it and is added here. An empty line therefore gives one
  // empty field, not an empty list.
  f << nyt;
  return f;
}

// Kentta counts from 1, as the fields are numbered in NaytaKopioinninTulos. A missing field and
// one that is not a number both give -1, which the caller treats as "not known"; " 90 " reads as
// 90.
int KopioLuku(const QStringList& F, int Kentta) {
  if (Kentta > F.size()) return -1;
  bool ok = false;
  const int n = F[Kentta - 1].trimmed().toInt(&ok);
  return ok ? n : -1;
}

// Puts the readable text in place of each error code and leaves the rest of the reason as it was,
// so a reason may hold several codes or words of its own.
QString KopioSyy(QString Syy) {
  struct TKopioSyy {
    const char* Koodi;
    int Teksti;
    const char* Oletus;
  };
  static const TKopioSyy syyt[] = {{"error1", 6566, "Päällekkäisyys"},
                                   {"error2", 8141, "Ei tarpeeksi sijoittamatonta kestoa jäljellä"},
                                   {"error3", 8142, "Sijoitus on jo olemassa"},
                                   {"error4", 8143, "Kopioitavalle luokalle ei löytynyt vastaavaa ryhmää"},
                                   {"error5", 8144, "Viikonpäivää ei löytynyt uudelta jaksolta"},
                                   {"error6", 8853,
                                    "Varaukseen ei liitetty yhtään resurssia tai varauksen sijoitustyyppi "
                                    "on poistettu"}};
  // The codes are replaced one after another wherever they occur in the string. A new code that
  // begins with an existing one, such as error10, has to stand before error1 in the table, or its
  // beginning would be replaced first.
  for (const TKopioSyy& s : syyt)
    Syy.replace(QString::fromLatin1(s.Koodi), LocText(s.Teksti, QString::fromUtf8(s.Oletus)));
  return Syy;
}

}  // namespace

// Both menu items and the Ctrl+C action run the same handler, which tells copying from repeating
// by the Sender it gets.
void TSijForm::KytkeKopiointi() {
  auto* kopio = dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("PopUpKopio")));
  auto* toista = dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("PopupToista")));
  if (kopio) {
    kopio->OnClick = [this](TObject* S) { PopUpKopioClick(S); };
    kopio->SetEnabled(true);
  }
  if (toista) {
    toista->OnClick = [this](TObject* S) { PopUpKopioClick(S); };
    toista->SetEnabled(true);
  }
  auto* lista = new TActionList(this);
  Toista = new TAction(this);
  Toista->SetName(QStringLiteral("Toista"));
  Toista->SetActionList(lista);
  Toista->SetShortCut(::ShortCut('C', {ssCtrl}));
  Toista->OnExecute = [this](TObject* S) { PopUpKopioClick(S); };
}

// Collects the placements that each of the given objects has on the days of the source period,
// drops the kinds not chosen in the copy dialog and packs the rest as an index buffer. An empty
// buffer makes PopUpKopioClick skip the request for that pair of periods.
QByteArray TSijForm::KopioitavatSijoitukset(TJakso* Lahde, const TSafeTList* Oliot) {
  if (!Lahde || !FKoulu || Lahde->Paivat().empty() || !Oliot) return QByteArray();
  TSafeTList lista;
  for (int i = 0; i < Oliot->Count(); ++i) {
    TSafeTList osa;
    FKoulu->GetSijoitukset(static_cast<TObject*>(VakriOlio(Oliot->Items(i))), &osa, Lahde->Paivat(), 0, nullptr, true,
                           Lahde, true, 0, thVakriUser);
    for (int j = 0; j < osa.Count(); ++j) lista.Add(osa.Items(j));
  }
  TKopioiTyojarjestysForm* f = FKopiointiFormi;
  // Runs from the end because Delete moves the later items down; a forward loop would skip the
  // item after each deleted one.
  for (int i = lista.Count() - 1; i >= 0; --i) {
    auto* p = VakriOlioAs<TPalkki>(&lista, i);
    // A reservation, other work or teaching stays only if the dialog has its kind chosen; without
    // a dialog all three are dropped. A bar that is none of these kinds is kept.
    const bool pois = (p->IsVaraus() && !(f && f->KopioiVaraukset())) ||
                      (p->IsMuutaTyota() && !(f && f->KopioiTehtavat())) ||
                      (p->IsOpetusta() && !(f && f->KopioiOpetus()));
    if (pois) lista.Delete(i);
  }
  return OlioListaIdxBuf(&lista);
}

// Adds one server answer to the two result lists. PopUpKopioClick creates them before its first
// request and NaytaKopioinninTulos reads them after the last one.
void TSijForm::KeraaKopioinninVastaus(TJakso* Lahde, TJakso* Kohde, const QString& Vastaus) {
  if (!FKopioOnnistuneet || !FKopioOngelmat) return;
  if (Lahde && Kohde) {
    const QString rivi = Format(QStringLiteral("%s  -->  %s"), {Lahde->Caption(), Kohde->Caption()});
    // The pair of periods is listed once, and also when the answer holds remarks: it means the
    // request was answered, not that everything was placed.
    if (FKopioOnnistuneet->IndexOf(rivi) < 0) FKopioOnnistuneet->Add(rivi);
  }
  TKopioiTyojarjestysForm* f = FKopiointiFormi;
  // Overlap lines matter when overlaps are not allowed, or when the user asked to have them
  // printed. With overlaps allowed and printing off, an error1 line is dropped while an error3
  // line is still reported.
  const bool paallekkaiset = !f || f->SalliPaallekkaisyys() == EiPaallekkaisyyksia || f->IsTulostaPaallekkaisyydet();
  // The replace works on a copy, as Vastaus is const. Line ends are made alike first so that no
  // carriage return is left at the end of the last field.
  const QStringList rivit =
      QString(Vastaus).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
  for (const QString& r : rivit) {
    if (r.trimmed().isEmpty()) continue;
    // SortAdd uses the comparison set in PopUpKopioClick, so the remarks of all period pairs end
    // up in one sorted list.
    if (!r.contains(QStringLiteral("error1")) || paallekkaiset) FKopioOngelmat->SortAdd(r);
  }
}

void TSijForm::NaytaKopioinninTulos() {
  if (FKopioOnnistuneet && FKopioOnnistuneet->Count() > 0) {
    QString viesti;
    // Up to nine pairs are listed by name; from ten on only their number is told, which keeps the
    // message box short.
    if (FKopioOnnistuneet->Count() > 9) {
      viesti =
          Format(LocText(6616, QStringLiteral("Sijoitukset kopioitiin %d jaksoon.")), {FKopioOnnistuneet->Count()});
    } else {
      viesti = LocText(3134, QStringLiteral("Sijoitukset kopioitiin seuraaviin jaksoihin:")) + QStringLiteral("\n\n");
      for (int i = 0; i < FKopioOnnistuneet->Count(); ++i)
        viesti += (i > 0 ? QStringLiteral("\n") : QString()) + FKopioOnnistuneet->Strings(i);
    }
    ShowIconMessage(viesti, LocText(3133, QStringLiteral("Sijoitusten kopiointi")), 32516, this);
  }
  if (!FKopioOngelmat || FKopioOngelmat->Count() == 0) return;
  TMessageList lista;
  lista.SetOrientation(moLandscape);
  // With overlaps allowed the heading speaks of remarks, otherwise of placements that could not be
  // made.
  const bool salli = FKopiointiFormi && FKopiointiFormi->SalliPaallekkaisyys() != EiPaallekkaisyyksia;
  lista.SetMainHeader(salli ? LocText(8140, QStringLiteral("Sijoitusten kopiointi: Seuraavista löytyi huomautettavaa"))
                            : LocText(8139, QStringLiteral("Sijoitusten kopiointi: Seuraavia ei voitu sijoittaa")));
  // The five headings must keep the order of the five packed texts given to MkiError below.
  lista.SetMkiHeaders(
      PackText16(LocText(32, QStringLiteral("Jakso"))) + PackText16(LocText(3111, QStringLiteral("Päivä ja kello"))) +
      PackText16(LocText(49, QStringLiteral("Palkki"))) + PackText16(LocText(15, QStringLiteral("Luokat"))) +
      PackText16(LocText(2474, QStringLiteral("Syy"))));
  for (int i = 0; i < FKopioOngelmat->Count(); ++i) {
    const QStringList f = KopioKentat(FKopioOngelmat->Strings(i));
    // Weekday, start and duration, the times in minutes: a start of 495 and a duration of 45 end
    // at 540, so the lesson runs from 8:15 to 9:00. If one of the three is missing the time column
    // shows "-".
    const int paiva = KopioLuku(f, 2), alkaa = KopioLuku(f, 3), kesto = KopioLuku(f, 4);
    QString aika = QStringLiteral("-");
    if (paiva >= 0 && alkaa >= 0 && kesto >= 0)
      aika = Format(QStringLiteral("%s  %s - %s"),
                    {WeekdayAbbr(paiva, -1), MinutesToText(alkaa, QStringLiteral(":"), true),
                     MinutesToText(alkaa + kesto, QStringLiteral(":"), true)});
    auto kentta = [&f](int n) { return n <= f.size() ? f[n - 1] : QString(); };
    // A line with fewer than seven fields carries no reason of its own and is shown as an overlap.
    const QString syy = f.size() < 7 ? LocText(6566, QStringLiteral("Päällekkäisyys")) : KopioSyy(kentta(7));
    lista.MkiError(PackText16(kentta(1)) + PackText16(aika) +
                   PackText16(TruncateWithSuffix(kentta(5), 40, QStringLiteral("..."))) +
                   PackText16(TruncateWithSuffix(kentta(6), 20, QStringLiteral("..."))) + PackText16(syy));
  }
  if (lista.ErrorCount() > 0) lista.Nayta();
}

void TSijForm::PopUpKopioClick(TObject* Sender) {
  TMenuItem* toistoItem = dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("PopupToista")));
  const bool toisto = (Sender && Sender == toistoItem) || (Sender && Sender == Toista);
  if (toisto) {
    // The shortcut arrives without the popup menu being opened, so the menu's own handler is run
    // before the enabled state of the repeat item is read. A disabled item then stops the shortcut
    // too.
    LukkariPopupPopup();
    if (!toistoItem || !toistoItem->Enabled()) return;
  }
  if (!FKoulu || !FSijoittelu) return;
  // The dialog is created once and kept for later calls, so everything that depends on the present
  // selection is set again below before it is shown.
  if (!FKopiointiFormi) FKopiointiFormi = new TKopioiTyojarjestysForm(this);
  TKopioiTyojarjestysForm* f = FKopiointiFormi;
  f->SetTag(7);
  f->SetKoulu(FKoulu);
  f->SetGrid(FGrid);
  f->SetJakso(FSijoittelu->Jakso());
  f->SetNaytettava(FSijoittelu->Naytettava());
  {
    std::unique_ptr<TSafeTList> valitut = FSijoittelu->GetValitutSijOliot(true);
    f->SetValitutPalkit(valitut.get());
  }
  f->SetSimpleMode(toisto);
  if (f->ShowModal() != mrYes) return;

  // New lists for this run only: a remark from an earlier copy must not show up in this result.
  FKopioOnnistuneet = std::make_unique<TSafeStringList>();
  FKopioOngelmat = std::make_unique<TSafeStringList>();
  TVakriKoulu* k = FKoulu;
  FKopioOngelmat->SetOnSortCompare([k](const QString& A, const QString& B) { return k->CompareString(A, B); });
  QString virhe;
  {
    // Lives to the end of this block, so it is gone before the result messages are shown.
    TVakriHiljaa hiljaa;
    try {
      std::unique_ptr<TSafeTList> oliot = f->KopioitavatOliot();
      const QString paivat = f->KopioitavatVkonPaivat();
      const TSijoittamattomatMoodi etsinta = !f->IsJaksotettu()                                ? EtsiJaksottamattomista
                                             : PiilotaMuutJJarj && PiilotaMuutJJarj->Checked() ? EtsiValitultaJaksolta
                                                                                               : EtsiKaikiltaJaksoilta;
      TVakriKoulutManagerClient* talk = VakriTalk();
      const int parit = f->KopioitavatJaksotCount();
      // The pairs are numbered from 1. Without a server connection object the loop does nothing,
      // and no result is shown.
      for (int i = 1; i <= parit && talk; ++i) {
        TJakso* s = f->SelectedFromJakso(i);
        TJakso* t = f->SelectedToJakso(i);
        if (!s || !t) continue;
        // Stays unset when no request was sent. That differs from an empty answer, which means a
        // copy without remarks.
        std::optional<QString> vastaus;
        if (f->IsKopioiToselta()) {
          std::unique_ptr<TSafeTList> lahteet = f->SelectedFromLuokat();
          // The source and target classes are sent as two lists; a pair whose counts differ is
          // skipped without a request.
          if (lahteet->Count() != oliot->Count()) continue;
          const QByteArray palkit = KopioitavatSijoitukset(s, lahteet.get());
          if (!palkit.isEmpty()) {
            vastaus = talk->KopioiTyojarjestysToiseltaLuokalta(
                FKoulu->KouluId(), OlioListaIdxBuf(lahteet.get()), OlioListaIdxBuf(oliot.get()), palkit, t->Idx(),
                f->SalliPaallekkaisyys(), etsinta, f->KaikkiLuokatLoydyttava(), f->EstaJaksotusMiinukselle(),
                KayttajanTunniste());
            if (TVakriUpdateTimer* u = VakriUpdateTimer()) u->UpdateNow();
          }
        } else {
          // Chosen bars are sent as they are: the dialog's filters by kind in
          // KopioitavatSijoitukset do not apply to them, and each target period gets the same
          // bars.
          const QByteArray palkit =
              f->KopioiVainValitut() ? FSijoittelu->GetValitutOliotBuf() : KopioitavatSijoitukset(s, oliot.get());
          if (!palkit.isEmpty()) {
            vastaus = talk->KopioiTyojarjestys(FKoulu->KouluId(), palkit, t->Idx(), f->SalliPaallekkaisyys(), etsinta,
                                               f->IsKopioiTiedot(), f->IsKopioiRuoka(), f->EstaJaksotusMiinukselle(),
                                               f->IsToistoKaavaan(), paivat, KayttajanTunniste());
            if (TVakriUpdateTimer* u = VakriUpdateTimer()) u->UpdateNow();
          }
        }
        // A lost connection answers nothing, as a copy without remarks
        // does: it must not be reported as copied.
        if (vastaus && vastaus->isEmpty() && !talk->Connected())
          throw Exception(LocText(3817, QStringLiteral("Yhteys palvelimelle katkesi")));
        if (vastaus) KeraaKopioinninVastaus(s, t, *vastaus);
      }
    } catch (const Exception& e) {
      // An exception ends the remaining pairs, but the answers gathered before it stay in the
      // lists and are still shown below.
      TLog::Warning(QStringLiteral("TSijForm.PopUpKopioClick"), e);
      virhe = e.Message();
    }
  }
  NaytaKopioinninTulos();
  FKopioOnnistuneet.reset();
  FKopioOngelmat.reset();
  // A request that failed on the way is told after what was done.
  if (!virhe.isEmpty()) ShowIconMessage(virhe, LocText(3133, QStringLiteral("Sijoitusten kopiointi")), 32513, this);
}
