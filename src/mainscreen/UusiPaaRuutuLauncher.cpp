// The main screen's registry launcher (register lists, function list,
// opening a register by name), the address warnings of the login panel,
// the message bar and the main timer.
#include <QStringList>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/kysyrivi.h"
#include "mainscreen/CliKentatRekisterit.h"
#include "mainscreen/CliTimer.h"
#include "mainscreen/HelpUtils.h"
#include "mainscreen/MessageBarQueue.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "registry/register/ArvosanaLkRekRuutu.h"
#include "registry/register/BackupRuutu.h"
#include "registry/register/KouluRekRuutu.h"
#include "registry/register/KuvaRuutu.h"
#include "registry/register/LaskutusRekRuutu.h"
#include "registry/register/OppLisaRekRuutu.h"
#include "registry/register/PasswdRekRuutu.h"
#include "registry/register/PkRekRuutu.h"
#include "registry/register/LomakeRekRuutu.h"
#include "registry/register/OpsiRekRuutu.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/rekform.h"
#include "registry/search/RekRuutuUtils.h"
#include "config/cliupdate.h"
#include "platform/Clipboard.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "record/kouluntiedot.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/selections/VakriOptimizationResultForm.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

// Nimi must be written in capitals: RekRuutuLuokka upper-cases the name it looks up and compares
// the letters exactly, so a row with a small letter would not be found.
struct TLauncherLuokka {
  const char* Nimi;
  const char* Luokka;
};

// First match wins, in this order.
constexpr TLauncherLuokka LauncherLuokat[] = {
    {"OPPHENK", "TOppRekRuutu"},
    {"OPTHENK", "TOptRekRuutu"},
    {"HENKILOKUNTA", "TSotuRekRuutu"},
    {"JOHTOKUNTA", "TSotuRekRuutu"},
    {"OPSI", "TOpsiRekRuutu"},
    {"PKHENK", "TPkRekRuutu"},
    {"KURSSIT", "TKurssiRekRuutu"},
    {"GROUPS", "TGroupRekRuutu"},
    {"PASSWD", "TPasswdRekRuutu"},
    {"BACKUP", "TBackupRuutu"},
    {"KURTYPE", "TKurTypeRekRuutu"},
    {"KOULUNTIEDOT", "TKouluRekRuutu"},
    {"HAKIJAT", "THakijaRekRuutu"},
    {"ARVOSANA", "TArvosanaRekRuutu"},
    {"LASKUTUS", "TLaskutusRekRuutu"},
    {"LK", "TLkRekRuutu"},
    {"KUVAT", "TKuvaRuutu"},
    {"LOMAKKEET", "TLomakeRekRuutu"},
    {"SUORNAYTOT", "TOppNayttoRekRuutu"},
    {"SUORTOPIT", "TOppTopRekRuutu"},
    {"SUORHYVLUVUT", "TOppHyvLukuRekRuutu"},
    {"KALENTERI", "TKalenteriRekRuutu"},
    {"QUORASDATA", "TQuorAsRekRuutu"},
    {"QUORLASKUTUS", "TLaskutusRekRuutu"},
    {"QUORSFVKRLASKUTUS", "TLaskutusRekRuutu"},
    {"QUORVKRLASKUTUS", "TLaskutusRekRuutu"},
    {"VIESTIJONO", "TViestiJonoRekRuutu"},
    {"HNEHENK", "THuoneRekRuutu"},
    {"LOG", "TVirheetRekRuutu"},
    {"OPPPAATOKSET", "THakemusPaatosRekRuutu"},
    {"OWNLOADERS", "TLoaderRekRuutu"},
    {"TUTKINNOT", "TTutkintoRekRuutu"},
    {"WPASSWD", "TWPasswdRekRuutu"},
    {"ASETUKSET", "TAsetuksetRekRuutu"},
};

// The controllers that have a class of their own, by class name; every
// other register opens with TSimpleRekRuutu.
template <class T>
void AvaaRekRuutu(const QString& RekNimi, const QString& Otsikko, const QByteArray& Avattavat, uint8_t Avaaja) {
  // The wrapper gives each controller's static Avaa the same function type, whatever Avaa itself
  // returns, so the pointers fit in one table.
  T::Avaa(RekNimi, Otsikko, Avattavat, Avaaja);
}
using TRekRuutuAvaaja = void (*)(const QString&, const QString&, const QByteArray&, uint8_t);
// Luokka is matched by text against the second column of LauncherLuokat. A spelling difference
// between the two tables compiles without complaint and opens the register with TSimpleRekRuutu.
struct TRekRuutuAvaajaRivi {
  const char* Luokka;
  TRekRuutuAvaaja Avaa;
};
// A register with a controller of its own needs a row in both tables: LauncherLuokat leads from
// the register name to the class name, and this one from the class name to the code that opens the
// window. The order of the rows here has no effect as long as each class name occurs once.
const TRekRuutuAvaajaRivi RekRuutuAvaajat[] = {
    {"TOppRekRuutu", &AvaaRekRuutu<TOppRekRuutu>},
    {"TKouluRekRuutu", &AvaaRekRuutu<TKouluRekRuutu>},
    {"TGroupRekRuutu", &AvaaRekRuutu<TGroupRekRuutu>},
    {"TPasswdRekRuutu", &AvaaRekRuutu<TPasswdRekRuutu>},
    {"TWPasswdRekRuutu", &AvaaRekRuutu<TWPasswdRekRuutu>},
    {"TViestiJonoRekRuutu", &AvaaRekRuutu<TViestiJonoRekRuutu>},
    {"TVirheetRekRuutu", &AvaaRekRuutu<TVirheetRekRuutu>},
    {"THuoneRekRuutu", &AvaaRekRuutu<THuoneRekRuutu>},
    {"TLoaderRekRuutu", &AvaaRekRuutu<TLoaderRekRuutu>},
    {"TTutkintoRekRuutu", &AvaaRekRuutu<TTutkintoRekRuutu>},
    {"TAsetuksetRekRuutu", &AvaaRekRuutu<TAsetuksetRekRuutu>},
    {"TSotuRekRuutu", &AvaaRekRuutu<TSotuRekRuutu>},
    {"TOptRekRuutu", &AvaaRekRuutu<TOptRekRuutu>},
    {"THakijaRekRuutu", &AvaaRekRuutu<THakijaRekRuutu>},
    {"TOppNayttoRekRuutu", &AvaaRekRuutu<TOppNayttoRekRuutu>},
    {"TOppTopRekRuutu", &AvaaRekRuutu<TOppTopRekRuutu>},
    {"TOppHyvLukuRekRuutu", &AvaaRekRuutu<TOppHyvLukuRekRuutu>},
    {"TLomakeRekRuutu", &AvaaRekRuutu<TLomakeRekRuutu>},
    {"TArvosanaRekRuutu", &AvaaRekRuutu<TArvosanaRekRuutu>},
    {"TLkRekRuutu", &AvaaRekRuutu<TLkRekRuutu>},
    {"THakemusPaatosRekRuutu", &AvaaRekRuutu<THakemusPaatosRekRuutu>},
    {"TOpsiRekRuutu", &AvaaRekRuutu<TOpsiRekRuutu>},
    {"TKurssiRekRuutu", &AvaaRekRuutu<TKurssiRekRuutu>},
    {"TKurTypeRekRuutu", &AvaaRekRuutu<TKurTypeRekRuutu>},
    {"TPkRekRuutu", &AvaaRekRuutu<TPkRekRuutu>},
    {"TBackupRuutu", &AvaaRekRuutu<TBackupRuutu>},
    {"TLaskutusRekRuutu", &AvaaRekRuutu<TLaskutusRekRuutu>},
    {"TKuvaRuutu", &AvaaRekRuutu<TKuvaRuutu>},
    {"TKalenteriRekRuutu", &AvaaRekRuutu<TKalenteriRekRuutu>},
    {"TQuorAsRekRuutu", &AvaaRekRuutu<TQuorAsRekRuutu>},
};

// A null Sender stays null through the cast, and so does a sender of another type. AvaaRekisteri
// uses that to tell a click in a list from a call that names the register.
TNumListBox* LauncherLista(TObject* Sender) { return dynamic_cast<TNumListBox*>(Sender); }

QString LauncherRekisterinHint(const QString& Rekisteri) {
  return Format(LocText(7290, QStringLiteral("Avaa %s-rekisterin.")), {Rekisteri});
}

// The message-queue search of the user's own staggered text messages.
QString LauncherPorrastetutHaku(int32_t Kayttaja) {
  // HaeMessagebarItems counts with this search and HandleMessagebarBtnClick deletes with it, so
  // the button removes the kind of messages that the bar has counted. For user 42 the middle
  // condition becomes K4^V1=42.
  return QStringLiteral("K1=%B0% AND K3=2 AND K4^V1=") + QString::number(Kayttaja) +
         QStringLiteral(" AND K5000<>\"\"");
}

}  // namespace

// Upper or lower case in the name makes no difference: "OppHenk" and "opphenk" both give
// TOppRekRuutu. An empty or unlisted name gives TSimpleRekRuutu, so the result is never empty.
QString RekRuutuLuokka(const QString& RekNimi) {
  const QString nimi = RekNimi.toUpper();
  for (const TLauncherLuokka& l : LauncherLuokat)
    if (nimi == QLatin1String(l.Nimi)) return QLatin1String(l.Luokka);
  return QStringLiteral("TSimpleRekRuutu");
}

bool OnIpv4Osoite(const QString& Text) {
  // Four parts of one to three ASCII digits, each at most 255. Read by hand:
  // the address field is checked as the login window is made, and a regular
  // expression would compile and load its engine for it before the window.
  const QString t = Text.trimmed();
  int osia = 0, numeroita = 0, arvo = 0;
  for (const QChar c : t) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      // The limit of three digits also keeps arvo below 1000, so the sum on the next line cannot
      // overflow however long the text is.
      if (++numeroita > 3) return false;
      arvo = arvo * 10 + (c.unicode() - u'0');
    } else if (c == QLatin1Char('.') && numeroita > 0 && osia < 3) {
      // The first three parts are checked against 255 at the dot that ends them. No dot follows
      // the fourth, so the return statement checks that one.
      if (arvo > 255) return false;
      ++osia;
      numeroita = arvo = 0;
    } else {
      return false;
    }
  }
  return osia == 3 && numeroita > 0 && arvo <= 255;
}

// ---------------------------------------------------------------------------
// Address warnings

QString PaaRuutuIpVaroitus() {
  return LocText(31322, QStringLiteral("Kirjautumisosoite vaikuttaa olevan numeerinen IP-osoite. Suosittelemme "
                                       "kirjautumista palvelimen nimellä, esimerkiksi koulu.selkar.fi"));
}

void TIsoPaaruutu::SrvIpChange(TObject* Sender) {
  // The list is emptied before the port test, so a change of port discards it just as a change of
  // address does.
  FHaetutKoulut.clear();
  if (Sender == SrvPort) return;
  auto* kentta = dynamic_cast<TEdit*>(Sender);
  if (!kentta || (kentta != SrvIp && kentta != VakriServerEdit)) return;
  TImage* ikoni = kentta == SrvIp ? FLoginWarningIcon : FLoginWarningVakriIcon;
  // In admin mode a numeric address gets no warning. The other branch undoes colour, hint and icon
  // one by one, so the field returns to normal as soon as the text stops being a numeric address.
  if (!FSettings->AdminMode && OnIpv4Osoite(kentta->Text())) {
    kentta->SetColor(static_cast<TColor>(0x00D0CCFF));
    kentta->SetHint(LocText(31318, QStringLiteral("Yhteyttä IP-osoitteella ei suositella")));
    kentta->SetShowHint(true);
    if (ikoni) ikoni->SetVisible(true);
  } else {
    kentta->SetColor(clWhite);
    kentta->SetHint(QString());
    kentta->SetShowHint(false);
    if (ikoni) ikoni->SetVisible(false);
  }
}

// One bubble serves both address fields and the message bar, and its parent tells where it stands
// now. A branch that moves it hides it first, so the toggle at the end shows it in the new place.
// When it already stands there no branch runs, and the same toggle closes or reopens it: two
// clicks on the timetabling icon open and then close it.
void TIsoPaaruutu::ToggleLoginWarningInfo(TObject* Sender) {
  // The bubble under an address field, from the field's left edge to the
  // port field's right edge less 5 pixels, pointing up at the field.
  auto kentanAlle = [this](TWinControl* Paneeli, TEdit* Kentta, TEdit* Portti) {
    // Hiding comes first because the last step of the method inverts the visibility. A bubble
    // moved while still visible would disappear on the click that was meant to open it.
    FLoginWarningInfo->SetVisible(false);
    FLoginWarningInfo->SetParent(Paneeli);
    FLoginWarningInfo->SetBubbleDirection(bdTop);
    FLoginWarningInfo->SetBounds(Kentta->Left(), Kentta->Top() + Kentta->Height(),
                                 Portti->Left() + Portti->Width() - ScaleByDpi(5) - Kentta->Left(),
                                 FLoginWarningInfo->Height());
    FLoginWarningInfo->SetAutoHeight(true);
    FLoginWarningInfo->SetText(PaaRuutuIpVaroitus());
  };
  if (Sender == FLoginWarningVakriIcon && FLoginWarningInfo->Parent() != VakriLoginPanel) {
    kentanAlle(VakriLoginPanel, VakriServerEdit, VakriPortEdit);
  } else if (Sender == HandleMessagebarBtn && FLoginWarningInfo->Parent() != this) {
    FLoginWarningInfo->SetVisible(false);
    FLoginWarningInfo->SetParent(this);
    FLoginWarningInfo->SetBubbleDirection(bdNone);
    FLoginWarningInfo->SetBounds(MessagebarBackPanel->Left() + ScaleByDpi(2), FLoginWarningInfo->Top(),
                                 MessagebarBackPanel->Width() - ScaleByDpi(4), FLoginWarningInfo->Height());
    FLoginWarningInfo->SetAutoHeight(true);
    FLoginWarningInfo->SetText(FMessageBarQueue->CurrentItem().LongInfo);
    // The top is set last because the automatic height depends on the text. The bubble's lower
    // edge then meets the upper edge of the message bar.
    FLoginWarningInfo->SetTop(MessagebarBackPanel->Top() - FLoginWarningInfo->Height());
  } else if (Sender == FLoginWarningIcon &&
             (FLoginWarningInfo->Parent() != SelkarLoginPanel || FLoginWarningInfo->Text().isEmpty())) {
    // The one bubble may stand at the timetabling field or the message bar
    // with another text, and it gets its text only when first shown: the
    // registry icon brings it back under SrvIp with the address warning, or
    // its click would show that other text, or nothing, somewhere else.
    kentanAlle(SelkarLoginPanel, SrvIp, SrvPort);
  }
  FLoginWarningInfo->SetVisible(!FLoginWarningInfo->Visible());
  if (FLoginWarningInfo->Visible()) FLoginWarningInfo->BringToFront();
}

// ---------------------------------------------------------------------------
// Registry launcher

void TIsoPaaruutu::PaivitaListat() {
  // This array and otsikot run in parallel: the caption at index k names the group whose registers
  // go to list k. A new group needs an entry in both, in the same position, and a larger loop
  // limit below.
  TNumListBox* listat[] = {RekLista, ApuRekLista, YllapitoLista, MuutRekLista, AmmYleissivLista};
  for (TNumListBox* l : listat) l->Clear();
  QString otsikot[5];
  {
    // The group captions without the text-number prefix of the debug mode.
    TBaseLocale* loc = GlobalLocale();
    const bool debug = loc && loc->LocDebug();
    if (loc) loc->SetLocDebug(false);
    otsikot[0] = LocText(5740, QStringLiteral("Rekisterit"));
    otsikot[1] = LocText(5739, QStringLiteral("Apurekisterit"));
    otsikot[2] = LocText(5738, QStringLiteral("Ylläpidon rekisterit"));
    otsikot[3] = LocText(5737, QStringLiteral("Muut rekisterit"));
    otsikot[4] = LocText(6924, QStringLiteral("Koulutyyppikohtaiset"));
    // The locale object is global, so the debug mode is put back before other texts are fetched.
    // The function list below gets its prefixes as usual.
    if (loc) loc->SetLocDebug(debug);
  }
  TVuDerovuTalk* talk = FSession.get();
  TClientOikeudet* oikeudet = talk ? talk->Oikeudet() : nullptr;
  if (FSelkarRekisterit && oikeudet) {
    int32_t p = 0;
    for (TRekisteriMaaritys* r : FSelkarRekisterit->SallitutRekisterit(oikeudet)) {
      // The number counts each permitted register, also one that ends up in no list, so it is the
      // position among the permitted registers and not the row in the list box.
      ++p;
      // A group name such as "[5740] Rekisterit" becomes "Rekisterit", which can then equal a
      // caption. The change is made in the register definition itself, so a later refresh finds no
      // bracket and leaves the name alone. A name without a closing bracket is not touched.
      if (r->ParentNimi.startsWith(QLatin1Char('['))) {
        const qsizetype loppu = r->ParentNimi.indexOf(QLatin1Char(']'));
        if (loppu >= 0) r->ParentNimi = r->ParentNimi.mid(loppu + 1).trimmed();
      }
      for (int k = 0; k < 5; ++k) {
        // The comparison is exact, so a register whose group equals none of the five captions
        // appears in no list. The break below keeps a register out of a second list if two
        // captions happen to be the same.
        if (r->ParentNimi != otsikot[k]) continue;
        // The row carries a pointer to the definition, which AvaaRekisteri casts back when the row
        // is clicked. The lists must therefore be refilled or cleared before the definitions are
        // freed.
        listat[k]->AddItem(r->Nimi, p, QString(), r);
        break;
      }
    }
  }
  AmmYleissivGroupBox->SetVisible(AmmYleissivLista->Count() > 0);
  FormResize(this);

  // The function list is emptied before the rights are tested, so it stays empty when there is no
  // session or no rights.
  ToimintoLista->Clear();
  if (!oikeudet) return;
  const TServerFacts facts = ServerFacts();
  // Nro is the row's identity: ToimintoListaClick chooses the action by it and not by the
  // position, so rows can be left out or reordered freely. A new number also needs a case there,
  // or the click does nothing.
  auto lisaa = [this](int32_t Nro, const QString& Teksti) { ToimintoLista->AddItem(Teksti, Nro); };
  lisaa(2, LocText(5734, QStringLiteral("Orvexin www-sivut")));
  if (HelpExtrasEnabled()) lisaa(21, LocText(12288, QStringLiteral("Ohjevideot")));
  lisaa(22, LocText(23920, QStringLiteral("Orvex Community")));
  lisaa(7, LocText(5675, QStringLiteral("Versiotiedot")));
  if (oikeudet->YleisetOikeusSallittu(2)) lisaa(5, LocText(5733, QStringLiteral("Käyttäjäluettelo")));
  if (oikeudet->YleisetOikeusSallittu(3)) lisaa(3, LocText(5732, QStringLiteral("Vaihda salasanaa")));
  if (facts.SrvFeatureBit10) lisaa(12, LocText(12319, QStringLiteral("Monivaiheinen tunnistautuminen")));
  if (oikeudet->YleisetOikeusSallittu(4)) lisaa(4, LocText(5731, QStringLiteral("Avaa tukiyhteys")));
  if (facts.SrvFeatureBit0) lisaa(14, LocText(30674, QStringLiteral("Kirjautumisavainten hallinta")));
  if (oikeudet->YleisetOikeusSallittu(6))
    lisaa(6, LocText(5730, QStringLiteral("Lähetä viesti kaikille käyttäjille")));
  if (oikeudet->KaikkiSallittu()) {
    lisaa(8, LocText(5669, QStringLiteral("SMTP-tilaraportti")));
    lisaa(9, LocText(5668, QStringLiteral("SMS-tilaraportti")));
    lisaa(11, LocText(11644, QStringLiteral("Sähköisen allekirjoituksen tilaraportti")));
  }
  if (facts.SrvFeatureBit0 && facts.SrvTestiKanta) lisaa(13, QStringLiteral("Tee pitkäkestoinen kysely palvelimelle (ORVEX)"));
  // Links are numbered from 100 and the click handler subtracts 100 to get the index, so the third
  // link is 102. The fixed functions must keep their numbers below 100. Since the row stores an
  // index, the list has to be refilled when FWebPageLinks changes.
  for (size_t i = 0; i < FWebPageLinks.size(); ++i) lisaa(100 + static_cast<int32_t>(i), FWebPageLinks[i].Caption);
}

void TIsoPaaruutu::PaivitaKaikkiListat(TObject*) {
  PaivitaListat();
  // The mode is 0 without a timetabling connection, 1 with a connection but no school chosen, and
  // 2 with both.
  NaytaVakriLista(!FVakriTalk ? 0 : !FVakriKoulu ? 1 : 2);
  FormResize(this);
}

// The name and the title can be empty here because AvaaRekisteri takes both from the clicked row.
void TIsoPaaruutu::RekListaClick(TObject* Sender) { AvaaRekisteri(Sender, QString(), QString(), QByteArray(), 1); }

// There are two ways in. If Sender is a list box, the selected row decides the register and its
// title, and Nimi and Otsikko are ignored; otherwise those two are used. Both ways then share the
// class lookup and the opening.
void TIsoPaaruutu::AvaaRekisteri(TObject* Sender, const QString& Nimi, const QString& Otsikko,
                                 const QByteArray& Avattavat, uint8_t Avaaja) {
  QString rekNimi;
  QString otsikko;
  QByteArray avattavat = Avattavat;
  TNumListBox* lista = LauncherLista(Sender);
  if (lista) {
    TNumListBoxItem* item = lista->ItemIndex() >= 0 ? lista->GetTunniste(lista->ItemIndex()) : nullptr;
    auto* r = item ? dynamic_cast<TRekisteriMaaritys*>(item->Olio) : nullptr;
    // No selected row, or a row without a register definition, ends the call quietly.
    if (!r) return;
    rekNimi = r->KantaNimi.toUpper();
    otsikko = r->Nimi;
  } else {
    QString nimi = Nimi;
    // For a name like "opphenk.tul" the last four characters are dropped and Avattavat is read as
    // a number: "123" gives a buffer for number 123, and text that is no number gives one for 0.
    if (nimi.contains(QLatin1String(".tul"))) {
      nimi.chop(4);
      bool ok = false;
      const int32_t nro = QString::fromLatin1(Avattavat).trimmed().toInt(&ok);
      avattavat = TRekRuutuUtils::GetAvattavaTulNroBuffer(ok ? nro : 0);
    }
    rekNimi = nimi.toUpper();
    otsikko = Otsikko;
  }
  const QString luokka = RekRuutuLuokka(rekNimi);
  uint8_t avaaja = Avaaja;
  // The message queue opens without a card list and with opener 1, whatever the caller passed.
  if (luokka == QLatin1String("TViestiJonoRekRuutu")) {
    avattavat.clear();
    avaaja = 1;
  }
  {
    // The object lives until the end of this block, so the wait cursor covers the opening and also
    // ends if the opening throws.
    TCursorScope hourglass;
    // When RekRuutuLuoja is set it replaces the table below completely. It receives the class name
    // as well, so it can choose the window itself.
    if (RekRuutuLuoja) {
      RekRuutuLuoja(luokka, rekNimi, otsikko, avattavat, avaaja);
    } else {
      // The window owns the controller.
      TRekRuutuAvaaja avaa = &AvaaRekRuutu<TSimpleRekRuutu>;
      // The pointer starts at TSimpleRekRuutu, so it is never null and a class without a row still
      // opens.
      for (const TRekRuutuAvaajaRivi& a : RekRuutuAvaajat)
        if (luokka == QLatin1String(a.Luokka)) avaa = a.Avaa;
      avaa(rekNimi, otsikko, avattavat, avaaja);
    }
  }
  // The lists work as launchers, so the row does not stay selected once its register has been
  // opened.
  if (lista) lista->SetItemIndex(-1);
}

void TIsoPaaruutu::ToimintoListaClick(TObject*) {
  const int i = ToimintoLista->ItemIndex();
  if (i < 0) return;
  // This is the number given by PaivitaListat, not the row index, since rights and server features
  // decide which rows exist.
  const int32_t nro = ToimintoLista->GetNum(i);
  TVuDerovuTalk* talk = FSession.get();
  switch (nro) {
    case 3:
      VaihdaSalasana(false);
      break;
    case 6:
      LahetaViestiKaikille();
      break;
    case 13: {
      // The user types seconds and the server call gets a thousandfold value: the default "5"
      // becomes 5000. Text that is no number becomes 0.
      QString sekunnit = QStringLiteral("5");
      if (talk && AskText(QStringLiteral("Tee pitkäkestoinen kysely palvelimelle"), sekunnit, this,
                          QStringLiteral("Anna kyselyaika sekunteina")))
        talk->SleepAtServer(sekunnit.trimmed().toInt() * 1000);
      break;
    }
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 11:
    case 12:
    case 14:
    case 21:
    case 22:
      ToimintoListaValikot(nro);
      break;
    default:
      // The index is checked against the current links, so a number left from a longer list, or an
      // unknown one, does nothing.
      if (nro >= 100 && static_cast<size_t>(nro - 100) < FWebPageLinks.size())
        ShellOpen(FWebPageLinks[static_cast<size_t>(nro - 100)].Url);
      break;
  }
  ToimintoLista->SetItemIndex(-1);
}

void TIsoPaaruutu::LahetaViestiKaikille() {
  QString viesti;
  // The session is tested after the dialog has closed. Cancelling the dialog or having no session
  // sends nothing.
  if (!AskText(LocText(5729, QStringLiteral("Lähetettävä viesti")), viesti, this) || !FSession) return;
  FSession->LahetaViesti(viesti, QString());
}

// ---------------------------------------------------------------------------
// Message bar

void TIsoPaaruutu::ToimintoListaDrawItem(TWinControl*, int Index, const TRect& Rect, TOwnerDrawState State) {
  TCanvas* c = ToimintoLista->Canvas();
  // The help video row is found by its function number 21, which holds wherever the row stands in
  // the list. A selected row keeps its selection colours.
  const bool korosta =
      !State.Contains(odSelected) && ToimintoLista->GetNum(Index) == 21 && FHighLighHelpVideos;
  if (korosta) c->Brush()->SetColor(clYellow);
  c->FillRect(Rect);
  c->Pen()->SetColor(clBlack);
  const int vasen = 2;
  const QString teksti =
      EllipsisText(c, ToimintoLista->Items()->Strings(Index), std::max(0, Rect.Right - Rect.Left - vasen), true, 1);
  c->TextOut(Rect.Left + vasen, Rect.Top, teksti);
  if (korosta) {
    const TColor b = c->Brush()->Color();
    // Each of the three colour bytes is reduced to 80 per cent to get a darker border in the same
    // hue: 255 becomes 204 and 0 stays 0.
    const auto osa = [b](int Siirto) { return static_cast<int>(((b >> Siirto) & 0xFF) * 80 / 100); };
    // Rectangle fills its inside with the current brush, so a solid brush would paint over the
    // text just drawn. The solid style is put back afterwards because the next rows are drawn on
    // the same canvas.
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(static_cast<TColor>(osa(0) | (osa(8) << 8) | (osa(16) << 16)));
    c->Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    c->Brush()->SetStyle(bsSolid);
  }
}

void TIsoPaaruutu::MessageBarDrawPanel(TStatusBar*, TStatusPanel* Panel, const TRect& Rect) {
  if (Panel->Index() != 1) return;
  TCanvas* c = MessageBar->Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(Rect);
  // The pointer leads to the member that holds the picture, so a bitmap made below stays there and
  // later paints reuse it.
  std::unique_ptr<TBitmap>* kuva = nullptr;
  int ikoni = 0;
  switch (FMessageBarQueue->CurrentItem().Severity) {
    case mbsMaintenance:
      kuva = &FMaintenanceBmp;
      ikoni = IDI_QUESTION;
      break;
    case mbsError:
      kuva = &FErrorBmp;
      ikoni = IDI_HAND;
      break;
    case mbsInfo:
      kuva = &FCautionBmp;
      ikoni = IDI_EXCLAMATION;
      break;
    // With no message the panel has already been painted white, which also wipes away an earlier
    // icon.
    case mbsNone:
      return;
  }
  if (!*kuva) {
    *kuva = std::make_unique<TBitmap>(16, 16);
    TCanvas* k = (*kuva)->Canvas();
    k->Brush()->SetColor(clWhite);
    k->FillRect(TRect{0, 0, 16, 16});
    DrawSystemIcon(*k, 0, 0, ikoni, 16);
  }
  c->Draw(Rect.Left, Rect.Top + ScaleByDpi(6), kuva->get());
}

// The severities are matched here as in MessageBarDrawPanel, but the result is a name instead of a
// picture. A new severity needs a case in both. No message gives an empty name.
QString TIsoPaaruutu::MessageBarIconName() const {
  switch (FMessageBarQueue->CurrentItem().Severity) {
    case mbsMaintenance:
      return QStringLiteral("maintenance");
    case mbsError:
      return QStringLiteral("error");
    case mbsInfo:
      return QStringLiteral("caution");
    case mbsNone:
      break;
  }
  return QString();
}

// The sources are asked one after another, and each adds its item at once. If one throws, the rest
// are skipped, and UpdateMessagebar catches the exception and shows what was added before it.
void TIsoPaaruutu::HaeMessagebarItems() {
  TVuDerovuTalk* talk = FSession.get();
  TClientOikeudet* oikeudet = talk ? talk->Oikeudet() : nullptr;
  if (!talk || !oikeudet) return;
  const QString nayta = LocText(18, QStringLiteral("Näytä"));
  // The flag is set by UpdaterDone. It is read here and not cleared, so the restart message
  // returns on each refill for as long as the flag is true.
  if (FVersionUpdateAvailable->load())
    FMessageBarQueue->Add(mbVersionUpdate, mbsMaintenance,
                          LocText(29229, QStringLiteral("Viimeistele clientin versiopäivitys käynnistämällä uudelleen")),
                          LocText(29230, QStringLiteral("Käynnistä uudelleen")), QString(), QString(), -1);
  // The request is sent from minor version 84 upwards; with an older server this source is passed
  // over.
  if (ServerFacts().SrvCommMinor > 83) {
    TMessagebarItemsRequest req;
    talk->Request(&req);
    if (const nlohmann::ordered_json* lista = req.Response(); lista && lista->is_array()) {
      for (const auto& o : *lista) {
        if (!o.is_object()) continue;
        // A missing field, or one that is not a string, gives an empty text. Reading it directly
        // as a string would throw and end the whole collection.
        auto teksti = [&o](const char* Avain) {
          const auto it = o.find(Avain);
          return it != o.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
        };
        FMessageBarQueue->Add(mbGenericWarning, mbsInfo, teksti("text"), LocText(100, QStringLiteral("Lisätietoja")),
                              QString(), teksti("info"), -1);
      }
    }
  }
  if (oikeudet->KaikkiSallittu() && FKannat->FindRekByName(QStringLiteral("Log"))) {
    TPikaHakuOsumat osumat;
    talk->HaeHaku(QStringLiteral("Log"),
                  QStringLiteral("K1=%B0% AND (K11=\"Critical\" OR K11=\"*out of memory*\" OR K11=\"*disk space*\" OR "
                                 "K11=\"Backup\") AND V2_K3<7"),
                  QStringLiteral("K3&K4&K2"), osumat);
    // One item stands for all the hits: it shows the name of the last one and carries its card
    // number as the button tag, which the click handler uses to open that card.
    if (!osumat.empty())
      FMessageBarQueue->Add(mbCriticalErrors, mbsError, osumat.back().Nimi, nayta, LauncherRekisterinHint("Log"),
                            QString(), osumat.back().Numero);
  }
  // Both a missing report and an empty one mean that there is nothing to show; otherwise the
  // number of entries is the error count.
  if (const std::unique_ptr<nlohmann::ordered_json> varda = talk->GetVardaErrorReport(); varda && !varda->empty())
    FMessageBarQueue->Add(mbVardaErrors, mbsError,
                          Format(LocText(12550, QStringLiteral("%d virhettä Varda-tiedonsiirrossa")),
                                 {static_cast<int>(varda->size())}),
                          nayta, QString(), QString(), -1);
  // The buttons of these two items open student cards, so neither is offered, or even fetched,
  // without the right to open that register.
  if (oikeudet->KannanAvausSallittu(QStringLiteral("opphenk"))) {
    const QString vihje = LauncherRekisterinHint("OppHenk");
    if (const TIntegerArray koski = talk->GetKoskiAutoTransferErrors(); !koski.empty())
      FMessageBarQueue->Add(mbKoskiErrors, mbsError,
                            Format(LocText(12410, QStringLiteral("%d epäonnistunutta lähetystä KOSKI-siirrossa")),
                                   {static_cast<int>(koski.size())}),
                            nayta, vihje, QString(), -1);
    if (const TIntegerArray ehoks = talk->GetEHoksAutoTransferErrors(); !ehoks.empty())
      FMessageBarQueue->Add(mbEHoksErrors, mbsError,
                            Format(LocText(27322, QStringLiteral("%d epäonnistunutta lähetystä eHOKS-siirrossa")),
                                   {static_cast<int>(ehoks.size())}),
                            nayta, vihje, QString(), -1);
  }
  if (FKannat->FindRekByName(QStringLiteral("viestijono"))) {
    TPikaHakuOsumat osumat;
    talk->HaeHaku(QStringLiteral("viestijono"), LauncherPorrastetutHaku(oikeudet->LoggedUser()),
                  QStringLiteral("#V1"), osumat);
    if (!osumat.empty())
      FMessageBarQueue->Add(
          mbDeleteSMS, mbsInfo,
          Format(LocText(9500, QStringLiteral("Viestijonossa lähtemättömiä porrastettuja tekstiviestejä %d kpl")),
                 {static_cast<int>(osumat.size())}),
          LocText(2, QStringLiteral("Peruuta")),
          LocText(9501, QStringLiteral("Poista viestijonosta lähtemättömät porrastetut tekstiviestit")), QString(),
          -1);
    const bool sp = oikeudet->OikeusLahettaaSahkopostia();
    const bool sms = oikeudet->OikeusLahettaaSMS();
    if (oikeudet->KannanAvausSallittu(QStringLiteral("viestijono")) && (sp || sms)) {
      TPikaHakuOsumat jono;
      // A user with full rights sees the whole waiting queue, others just the messages tied to
      // their own user number.
      const QString haku = oikeudet->KaikkiSallittu()
                               ? QStringLiteral("K1=%B0%")
                               : QStringLiteral("K1=%B0% AND K4^V1=") + QString::number(oikeudet->LoggedUser());
      talk->HaeHaku(QStringLiteral("viestijono"), haku, QStringLiteral("#K3"), jono);
      int e = 0, s = 0;
      for (const TPikaHakuOsuma& o : jono) {
        // Nimi is "1" for an e-mail and "2" for a text message. A kind the user may not send is
        // left out: with three e-mails and two text messages, a user with both rights sees 5, 3
        // and 2, and one with the text message right alone sees 2.
        if (sp && o.Nimi == QLatin1String("1")) ++e;
        if (sms && o.Nimi == QLatin1String("2")) ++s;
      }
      if (e + s > 0) {
        QString teksti;
        if (sp && sms)
          teksti = Format(LocText(6965, QStringLiteral("Lähtemättömiä viestejä %d, joista %d sähköposteja ja %d "
                                                       "tekstiviestejä.")),
                          {e + s, e, s});
        else if (sp)
          teksti = Format(LocText(6956, QStringLiteral("Lähtemättömiä sähköpostiviestejä %d kpl.")), {e});
        else
          teksti = Format(LocText(6975, QStringLiteral("Lähtemättömiä tekstiviestejä %d kpl.")), {s});
        FMessageBarQueue->Add(mbUnsentSMTP, mbsInfo, teksti, nayta, LauncherRekisterinHint("viestijono"), QString(),
                              -1);
      }
    }
  }
}

// Sender decides what happens. The two browse buttons move within the present queue without asking
// the server, while any other sender, null included, empties the queue and collects it again.
void TIsoPaaruutu::UpdateMessagebar(TObject* Sender) {
  if (!FKannat || !FSession) return;
  const TMessageBarItemType vanha = FShownMessageBarType;
  if (Sender == MessageBarNext) {
    FMessageBarQueue->NextItem();
  } else if (Sender == MessageBarPrev) {
    FMessageBarQueue->PrevItem();
  } else {
    FMessageBarQueue->Clear();
    try {
      HaeMessagebarItems();
    } catch (const Exception& e) {
      // The items found so far stay.
      TLog::Warning(QStringLiteral("TIsoPaaruutu.UpdateMessagebar"), e);
    }
  }
  NaytaMessageBar();
  const TMessageBarItemType uusi = FMessageBarQueue->CurrentItem().ItemType;
  FShownMessageBarType = uusi;
  if (uusi != vanha) {
    // The form is laid out again just when the bar appears or disappears, not when one message
    // replaces another.
    if (vanha == mbNone || uusi == mbNone) FormResize(this);
    // The items of one type are added with one severity, so the icon can change only with the
    // type, and a repaint is asked for then.
    if (uusi != mbNone) MessageBar->Invalidate();
  }
}

// Text, tag and hint are reset first, so an empty queue leaves no old card number on the button.
// The rest is filled in for a queue that has items, and the panel is hidden for one that has none.
void TIsoPaaruutu::NaytaMessageBar() {
  MessageBar->Panels()->Items(2)->SetText(QString());
  HandleMessagebarBtn->SetTag(0);
  HandleMessagebarBtn->SetHint(QString());
  const int32_t lkm = FMessageBarQueue->Count();
  if (lkm > 0) {
    const bool useita = lkm > 1;
    // The first panel makes room for the browse buttons, which are shown when there is more than
    // one message.
    MessageBar->Panels()->Items(0)->SetWidth(ScaleByDpi(useita ? 50 : 4));
    MessageBarPrev->SetVisible(useita);
    MessageBarNext->SetVisible(useita);
    MessageBarLkm->SetVisible(useita);
    // The position counts from zero, so the first of three messages reads "1/3".
    MessageBarLkm->SetCaption(Format(QStringLiteral("%d/%d"), {FMessageBarQueue->CurrentPos() + 1, lkm}));
    const TMessageBarItem item = FMessageBarQueue->CurrentItem();
    MessageBar->Panels()->Items(2)->SetText(item.Text);
    HandleMessagebarBtn->SetCaption(item.BtnCaption);
    HandleMessagebarBtn->SetHint(item.BtnHint);
    HandleMessagebarBtn->SetShowHint(!item.BtnHint.isEmpty());
    // The tag holds the card number for the critical errors item and -1 for the others.
    HandleMessagebarBtn->SetTag(item.BtnTag);
    // The button grows with its caption but not below 62. Without scaling, a caption of 70 pixels
    // gives 86 and one of 40 gives 62.
    HandleMessagebarBtn->SetWidth(
        std::max(ScaleByDpi(62), MessageBar->Canvas()->TextWidth(item.BtnCaption) + 2 * ScaleByDpi(8)));
    // The counter stands just left of the action button: beside the browse
    // buttons it covered the icon.
    MessageBarLkm->SetLeft(HandleMessagebarBtn->Left() - MessageBarLkm->Width() - ScaleByDpi(6));
  }
  MessagebarBackPanel->SetVisible(lkm > 0);
}

void TIsoPaaruutu::PaivitaMessageBarQueue() {
  // The type is read before the refresh, because the refresh empties the queue and the current
  // message would be lost.
  const TMessageBarItemType laji = FMessageBarQueue->CurrentItem().ItemType;
  UpdateMessagebar(nullptr);
  if (laji == mbNone || !FMessageBarQueue->Find(laji)) return;
  // The queue is stepped forward until a message of the earlier type is current, so a refresh does
  // not throw the user back to another message. The count limits the steps to one round.
  for (int i = 0; i < FMessageBarQueue->Count() && FMessageBarQueue->CurrentItem().ItemType != laji; ++i)
    UpdateMessagebar(MessageBarNext);
}

void TIsoPaaruutu::HandleMessagebarBtnClick(TObject* Sender) {
  // A copy is taken because some actions below refill the queue while the item is still in use.
  const TMessageBarItem item = FMessageBarQueue->CurrentItem();
  switch (item.ItemType) {
    case mbVersionUpdate:
      TSelkarClientUpdater::RestartClient(true);
      Close();
      break;
    case mbGenericWarning:
      // ToggleLoginWarningInfo recognises the message bar by the button itself, so a call without
      // a sender has to name the button.
      ToggleLoginWarningInfo(Sender ? Sender : HandleMessagebarBtn);
      break;
    case mbCriticalErrors:
      // The tag is passed on as text, for example "815", and the log register opens with that
      // card.
      AvaaRekisteri(nullptr, QStringLiteral("log"), QString(), QByteArray::number(HandleMessagebarBtn->Tag()), 1);
      break;
    case mbDeleteSMS: {
      TVuDerovuTalk* talk = FSession.get();
      if (!talk || !talk->Oikeudet()) break;
      TPikaHakuOsumat osumat;
      // The search is made again at the click, so the deletion covers the messages waiting now and
      // not those counted when the bar was filled. If none are left, nothing is deleted and the
      // box reports 0.
      talk->HaeHaku(QStringLiteral("viestijono"), LauncherPorrastetutHaku(talk->Oikeudet()->LoggedUser()),
                    QStringLiteral("#V1"), osumat);
      TIntegerArray kortit;
      for (const TPikaHakuOsuma& o : osumat) kortit.push_back(o.Numero);
      if (!kortit.empty()) talk->PoistaKortit(QStringLiteral("viestijono"), false, kortit, 0, QString());
      Application->MessageBox(
          Format(LocText(9502, QStringLiteral("Viestejä poistettu %d kpl")), {static_cast<int>(kortit.size())}),
          LocText(4174, QStringLiteral("Poistetut kortit")), MB_OK);
      // The refill removes the item that has just been handled, or shows it with a new count if
      // messages remain.
      UpdateMessagebar(nullptr);
      break;
    }
    case mbKoskiErrors:
    case mbEHoksErrors:
      AvaaEpaonnistuneetSiirrot(item.ItemType == mbKoskiErrors);
      break;
    case mbUnsentSMTP:
      AvaaRekisteri(nullptr, QStringLiteral("viestijono"), QString(), QByteArray(), 1);
      break;
    case mbVardaErrors:
      TulostaVardaVirheraportti();
      break;
    default:
      break;
  }
}

void TIsoPaaruutu::AvaaEpaonnistuneetSiirrot(bool Koski) {
  TVuDerovuTalk* talk = FSession.get();
  if (!talk) return;
  // The failed cards are fetched again, since the count on the bar may be old. If the list has
  // become empty, no window opens.
  const TIntegerArray kortit = Koski ? talk->GetKoskiAutoTransferErrors() : talk->GetEHoksAutoTransferErrors();
  if (kortit.empty()) return;
  const QString otsikko = Koski ? LocText(31581, QStringLiteral("KOSKI-siirron epäonnistuneet lähetykset"))
                                : LocText(31582, QStringLiteral("eHOKS-siirron epäonnistuneet lähetykset"));
  // Archived students too: the window shows exactly the cards that failed.
  const QByteArray haku =
      TRekRuutuUtils::GetAvattavatHakuBuffer(KorttinumerotHakuriviksi(kortit), otsikko, QString(), amHaeMyosArkistosta);
  TKanta* kanta = FKannat ? FKannat->FindRekByName(QStringLiteral("opphenk")) : nullptr;
  AvaaRekisteri(nullptr, QStringLiteral("opphenk"), kanta ? kanta->RekisteriNimi() : QString(), haku,
                Koski ? 7 : 8);
}

// This just records the result. The restart message appears when UpdateMessagebar next refills the
// queue.
void TIsoPaaruutu::UpdaterDone(bool Success) { *FVersionUpdateAvailable = Success; }

// ---------------------------------------------------------------------------
// Main timer

void TIsoPaaruutu::PaaruutuTimerTimer(TObject*) {
  // The counter returns to 1 just before the largest 32-bit value, so it cannot overflow and the
  // remainders used below stay valid.
  FTimerTickCounter = FTimerTickCounter >= 2147483646 ? 1 : FTimerTickCounter + 1;
  TVuDerovuTalk* talk = FSession.get();
  const bool yhteys = talk && talk->IsConnected();
  // If the connection is down on the tick that is due, the refresh is not made up for later; it
  // waits for the next multiple of 18000.
  if (FTimerTickCounter % 18000 == 0 && yhteys) UpdateMessagebar(nullptr);
  if (FKoulunTiedot && yhteys && FKoulunTiedot->ChangeCount() != FKoulunTiedotChangeCount) {
    AlustaVakriUser();
    // The new count is stored after the user data has been set up, so the same change is not
    // handled again on the next tick.
    FKoulunTiedotChangeCount = FKoulunTiedot->ChangeCount();
    // The school information may name another timetabling server.
    if (!FVakriTalk) NaytaVakriLista(0);
  }
  if (FVakriListaUudelleen) {
    // The flag is lowered before the list is rebuilt, so a request raised during the rebuild is
    // kept for the next tick.
    FVakriListaUudelleen = false;
    if (FVakriTalk && FVakriListaMode == 1) NaytaVakriLista(1);
  }
  // Without a timetabling connection the flag is left as it is. FVakriTalk is tested again below,
  // after the broken connection has been handled.
  if (FVakriEiAktiivinen && FVakriTalk) {
    FVakriEiAktiivinen = false;
    VakriYhteysKatkesi(FVakriUpdateTimer.get());
  }
  if (FVakriTalk) {
    const TVakriHotMessageItem viesti = FVakriTalk->GetHotMessage();
    switch (viesti.HotType) {
      case hmtLogout:
        // In silent mode the message stays unhandled, and the return also ends the tick before the
        // file name and the window limit are looked at.
        if (FVakriUpdateTimer && FVakriUpdateTimer->SilentMode()) return;
        // Modal timetabling dialogs end first; a later tick handles the message.
        if (!PeruutaVakriDialogit()) VakriYhteysKatkesi(PaaruutuTimer);
        break;
      case hmtMaintenance:
        if (FVakriTalk->HaeSallitutKoulut(false, true)) {
          FVakriTalk->HotMessageHandled(viesti);
          // A paused timer means a drag, a report or the grouping engine holds
          // model objects right now; importing here could free them under it.
          // The changes wait for the first tick after it resumes.
          if (FVakriUpdateTimer && FVakriUpdateTimer->Enabled()) FVakriUpdateTimer->UpdateNow();
        } else if (!PeruutaVakriDialogit()) {
          // The message is marked as handled while the connection object is still in use; the
          // logout comes last. If a dialog had to be cancelled, this branch is not reached and a
          // later tick tries again.
          FVakriTalk->HotMessageHandled(viesti);
          NaytaVakriPaivitysVirhe(1);
          VakriKirjauduUlos(true);
        }
        break;
      case hmtOptimization: {
        // Marking the message first means that one that cannot be read is dropped after a single
        // attempt instead of failing on each tick.
        FVakriTalk->HotMessageHandled(viesti);
        TLog::Info(QStringLiteral("TIsoPaaruutu.PaaruutuTimerTimer"), QStringLiteral("Optimization finished"));
        // A cut message from the server is logged; it must not leave the tick.
        TOptimizationResponse vastaus;
        try {
          vastaus = TOptimizationUtils::RawToResponse(viesti.Data);
        } catch (const std::exception& e) {
          TLog::Warning(QStringLiteral("TIsoPaaruutu.PaaruutuTimerTimer"), e);
          break;
        }
        HandleOptimizationResponse(vastaus);
        break;
      }
      case hmtNone:
        break;
    }
  }
  if (FTimerTickCounter % 10 == 0) PaivitaTiedostonNimi();
  // The window count is normally checked on every tenth tick, but on each tick while the state is
  // yellow or red, so that both a further rise and a return to green are noticed soon.
  if (FTimerTickCounter % 10 == 0 || FUserObjectLimitState != tlGreen) GetUserObjectLimitReached();
}

void TIsoPaaruutu::ReadUserObjectLimit() {
  // No per-process quota of window objects is known on this platform: the
  // check stays off.
  FUserObjectLimit = 0;
}

bool TIsoPaaruutu::GetUserObjectLimitReached() {
  // A limit of 0 turns the check off: the answer is false and the state is left as it was.
  if (FUserObjectLimit <= 0) return false;
  // The counter function is optional, and without one the count is taken as 0.
  const int32_t n = UserObjectCount ? UserObjectCount() : 0;
  // With a limit of 10000 the state is red from 9000, yellow from 8000 to 8999 and green below
  // that.
  if (n >= 0.9 * FUserObjectLimit) {
    if (FUserObjectLimitState != tlRed) {
      // The state changes before the message box opens. Timer ticks can go on while the box is up,
      // and they would otherwise open another. The warning comes again only after the count has
      // dropped below the red limit and risen back.
      FUserObjectLimitState = tlRed;
      if (FSession) {
        // A failure to log on the server is caught here, so the user still gets the warning.
        try {
          FSession->LogServerDebug(Format(QStringLiteral("Handle limit reached %d/%d"), {n, FUserObjectLimit}),
                                   llWarning);
        } catch (const Exception& e) {
          TLog::Warning(QStringLiteral("TIsoPaaruutu.GetUserObjectLimitReached"), e);
        }
      }
      Application->MessageBox(LocText(31293, QStringLiteral("Näytettävien kenttien maksimimäärä ylitetty. Sulje "
                                                            "avoimia rekisteri-ikkunoita.")),
                              LocText(31292, QStringLiteral("Liikaa avoimia rekisteri-ikkunoita")),
                              MB_OK | MB_ICONWARNING);
    }
  } else {
    FUserObjectLimitState = n >= 0.8 * FUserObjectLimit ? tlYellow : tlGreen;
  }
  return FUserObjectLimitState == tlRed;
}
