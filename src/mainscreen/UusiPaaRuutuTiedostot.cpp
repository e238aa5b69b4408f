/*
 * Creates, deletes and searches the session's files for the main screen and keeps the user's list
 * of schools up to date. The functions borrow the session's file list through TTiedostotLaina,
 * which gives it back at the end of its scope, and walk a copy of the entries made under the
 * list's lock. AsetaTiedostojenAsiakkaat stores the schools that ValitseTiedostonKoulu later
 * offers, and without a school no new file is made. Replies to file commands are checked before
 * the screen is changed, so a refused creation or deletion leaves the open file in place.
 */
#include "mainscreen/UusiPaaRuutuTiedostot.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "Utils/Digests.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StringList.h"
#include "print/errorlog.h"
#include "session/MessageListService.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/model/VakriVersionControl.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMaintenanceUtils.h"
#include "vakri/model/VakriUser.h"
#include "vakri/model/VakriVersionControl.h"

namespace {

// A file command's reply that is no failure: not empty (a lost
// connection), not "error" and without "#ERROR".
bool TiedostotOnnistui(const QByteArray& Vastaus) {
  // "error" counts only at the start of the reply, "#ERROR" anywhere in it, and both in this
  // letter case.
  return !Vastaus.isEmpty() && !Vastaus.startsWith("error") && !Vastaus.contains("#ERROR");
}

// What the user is told of a refused file command.
QString TiedostotVirheTeksti(const QByteArray& Vastaus) {
  if (Vastaus.isEmpty()) return LocText(3817, QStringLiteral("Yhteys palvelimelle katkesi"));
  QString t = RawToStr(Vastaus).trimmed();
  const int i = t.indexOf(QLatin1String("#ERROR"));
  // Skips the six characters of the marker: "x #ERROR File in use" becomes "File in use". If
  // nothing follows the marker, the whole reply is shown rather than an empty message.
  if (i >= 0) t = t.mid(i + 6).trimmed();
  return t.isEmpty() ? RawToStr(Vastaus).trimmed() : t;
}

// The entries of the session's file list, copied under its lock.
struct TTiedostotEntry {
  QString Filename;
  // The file's own caption, or its file name when it has none.
  QString Caption;
  int32_t Asiakas = 0;
  // Points to the list's own object, so it may be used only while the list is borrowed. The other
  // fields are copies and outlive the loan.
  TVakriClientTalkKoulu* Entry = nullptr;
};

// The lock is held just for the copying, so callers can open files and show dialogs without
// keeping others from the list. A null list gives an empty result. Kutsuja names the caller to the
// lock.
std::vector<TTiedostotEntry> TiedostotLista(TVakriClientKoulut* Peili, const QString& Kutsuja) {
  std::vector<TTiedostotEntry> out;
  if (!Peili) return out;
  TLockHold hold(Peili->KoulutLock(), Kutsuja);
  TSafeTList* koulut = Peili->CliTalkKoulut();
  for (int i = 0; i < koulut->Count(); ++i) {
    auto* e = static_cast<TVakriClientTalkKoulu*>(koulut->Items(i));
    out.push_back({e->Filename(), e->Caption().isEmpty() ? e->Filename() : e->Caption(), e->Asiakasnumero, e});
  }
  return out;
}

// Borrows the session's file list for one walk and gives it back.
class TTiedostotLaina {
 public:
  TTiedostotLaina(TVakriKoulutManagerClient* Talk, const QString& Kutsuja) : FTalk(Talk) {
    // May stay null, with no talk or when nothing was given. Users of Peili() must allow for that,
    // and the destructor returns only what was received.
    if (FTalk) FPeili = FTalk->Acquire(Kutsuja);
  }
  ~TTiedostotLaina() {
    if (FTalk && FPeili) FTalk->Release(FPeili);
  }
  // A copy would give the same list back twice.
  TTiedostotLaina(const TTiedostotLaina&) = delete;
  TTiedostotLaina& operator=(const TTiedostotLaina&) = delete;
  TVakriClientKoulut* Peili() const { return FPeili; }

 private:
  TVakriKoulutManagerClient* FTalk;
  TVakriClientKoulut* FPeili = nullptr;
};

// The pick-one dialog over a plain list; the chosen text or empty.
// The index in Lista of the picked row, -1 when none: listed names need not
// be unique.
int TiedostotValitse(const QString& Caption, const TStringList& Lista) {
  std::unique_ptr<TPickOne> dlg(new TPickOne(Application));
  dlg->SetCaption(Caption);
  dlg->SetCaller(PCLista);
  // The dialog is handed a pointer to the caller's list, which must live until ShowModal returns.
  dlg->SetLista(&Lista);
  CenterForm(dlg.get(), Screen->ActiveForm());
  dlg->ShowModal();
  if (dlg->ResultString().isEmpty()) return -1;
  const int rivi = dlg->PickedRow();
  // The row is checked against the list, so the caller can use it as an index into its own
  // parallel list.
  return rivi >= 0 && rivi < Lista.Count() ? rivi : -1;
}

// Type 4 and any unknown type fall under the general name for other resources.
QString TiedostotTyyppiNimi(uint8_t Tyyppi) {
  switch (Tyyppi) {
    case 1: return LocText(33, QStringLiteral("Opiskelija"));
    case 2: return LocText(8, QStringLiteral("Opettaja"));
    case 3: return LocText(127, QStringLiteral("Opetustila"));
    case 5: return LocText(41, QStringLiteral("Henkilökunta"));
    default: return LocText(40, QStringLiteral("Muut resurssit"));
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// A new file

void AsetaTiedostojenAsiakkaat() {
  // Collects the distinct school numbers of the files, fetches the names in one query and stores
  // the pairs for the user. Numbers that are zero or negative belong to no school and are left
  // out.
  TVakriUser* user = VakriUser();
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!user || !talk) return;
  std::vector<int32_t> numerot;
  {
    // The inner block returns the list before the server is asked for names, so the loan does not
    // last over the query.
    TTiedostotLaina laina(talk, QStringLiteral("TIsoPaaruutu.AsetaTiedostojenAsiakkaat"));
    for (const TTiedostotEntry& t : TiedostotLista(laina.Peili(), QStringLiteral("AsetaTiedostojenAsiakkaat")))
      if (t.Asiakas > 0 && std::find(numerot.begin(), numerot.end(), t.Asiakas) == numerot.end())
        numerot.push_back(t.Asiakas);
  }
  TPikaHakuOsumat koulut;
  if (TVuDerovuTalk* selkar = SelkarTalk(); selkar && !numerot.empty()) {
    QStringList lista;
    // One comma-separated condition covers all the schools, for example "12,15".
    for (int32_t n : numerot) lista << QString::number(n);
    try {
      selkar->HaeNumRivi(QStringLiteral("KoulunTiedot"), lista.join(QLatin1Char(',')), QStringLiteral("K2"), koulut,
                         false);
    } catch (const Exception& e) {
      // A failed query is not fatal: schools without a name are listed by their number below.
      TLog::Warning(QStringLiteral("TIsoPaaruutu.AsetaTiedostojenAsiakkaat"), e);
    }
  }
  std::vector<TVakriUser::TAsiakas> asiakkaat;
  for (int32_t n : numerot) {
    QString nimi;
    for (const TPikaHakuOsuma& o : koulut)
      if (o.Numero == n) nimi = o.Nimi.trimmed();
    // The number tells apart two schools of one name.
    asiakkaat.push_back({n, nimi.isEmpty() ? QString::number(n) : QStringLiteral("%1 (%2)").arg(nimi).arg(n)});
  }
  // Replaces the earlier list, also with an empty one when the files have no schools.
  user->SetAsiakkaat(std::move(asiakkaat));
}

// Settles which school a new file belongs to. Customer is written only when the result is true; a
// cancelled dialog or a user without schools gives false.
bool ValitseTiedostonKoulu(const QString& Caption, int32_t& Customer) {
  TVakriUser* user = VakriUser();
  if (!user) return false;
  std::vector<TVakriUser::TAsiakas> asiakkaat;
  for (const TVakriUser::TAsiakas& a : user->Asiakkaat()) {
    bool jo = false;
    // Schools are compared by number, not name, so the user sees each one once.
    for (const TVakriUser::TAsiakas& b : asiakkaat) jo = jo || b.Numero == a.Numero;
    if (!jo) asiakkaat.push_back(a);
  }
  if (asiakkaat.empty()) return false;
  // With a single school there is nothing to ask.
  if (asiakkaat.size() == 1) {
    Customer = asiakkaat.front().Numero;
    return true;
  }
  TStringList nimet;
  for (const TVakriUser::TAsiakas& a : asiakkaat) nimet.Add(a.Nimi);
  // The names are added in the order of asiakkaat, so the picked row is also the index there.
  const int valittu = TiedostotValitse(Caption, nimet);
  if (valittu < 0 || valittu >= static_cast<int>(asiakkaat.size())) return false;
  Customer = asiakkaat[valittu].Numero;
  return true;
}

// Lets the user pick a file of one school, or of any school when Customer is -1, and opens it.
// Null means that nothing was picked or that the file did not open.
TVakriKoulu* KysyK7Tiedosto(const QString& Caption, int32_t Customer) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return nullptr;
  TTiedostotLaina laina(talk, QStringLiteral("TIsoPaaruutu.KysyK7Tiedosto"));
  std::vector<TTiedostotEntry> tiedostot = TiedostotLista(laina.Peili(), QStringLiteral("KysyK7Tiedosto"));
  TStringList nimet;
  // Runs in step with nimet, since captions may repeat and the text alone would not identify the
  // file. The pointers stay valid because tiedostot is not changed after this.
  std::vector<const TTiedostotEntry*> listatut;
  for (const TTiedostotEntry& t : tiedostot)
    if (Customer == -1 || t.Asiakas == Customer) {
      nimet.Add(t.Caption);
      listatut.push_back(&t);
    }
  const int valittu = TiedostotValitse(Caption, nimet);
  if (valittu < 0 || valittu >= static_cast<int>(listatut.size())) return nullptr;
  return laina.Peili()->AvaaKoulu(listatut[valittu]->Filename, false);
}

// Creates a file on the server, either as a copy of an existing one or as a new empty school. Name
// and Customer are set only on success, so the caller can rely on them exactly when the result is
// true.
bool LuoUusiLukkari(TIsoPaaruutu& Ruutu, QString& Name, int32_t& Customer) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  int32_t asiakas = 0;
  if (!ValitseTiedostonKoulu(LocText(5715, QStringLiteral("Mille koululle tiedosto tehdään?")), asiakas))
    return false;
  int32_t maxLkm = 0;
  bool vastasi = false;
  // The limit on the number of files is checked before the name is asked, so the user does not
  // fill in a form in vain. vastasi lets the message tell a full quota from a server that did not
  // answer.
  if (!talk->CheckFileLkm(asiakas, maxLkm, vastasi)) {
    ShowTiedostoRajaEiKay(maxLkm, vastasi);
    return false;
  }

  QString nimi;
  bool kopioi = false;
  {
    auto q = std::make_unique<TKysyNimi>(Application);
    CenterForm(q.get(), &Ruutu);
    q->SetQuestion(LocText(5727, QStringLiteral("Anna Vakri-tiedostolle nimi")));
    q->ShowOptionChk(LocText(10177, QStringLiteral("Kopioi asettelut, asetukset ja tuntipohja aiemmasta "
                                                   "Vakri-tiedostosta")),
                     0);
    q->ShowModal();
    // After a cancelled dialog the name stays empty and ends the creation below, just as a name of
    // mere spaces does.
    if (q->Result()) {
      nimi = q->LineText().trimmed();
      kopioi = q->OptionValue() == 1;
    }
  }
  if (nimi.isEmpty()) return false;

  TVuDerovuTalk* selkar = SelkarTalk();
  const QString kayttaja = selkar ? selkar->Username() : QString();
  const QString info =
      Format(LocText(10949, QStringLiteral("Tämän tiedoston on luonut \"%s\" %s")),
             {kayttaja, FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), Now())});

  // Stays null when no copying was asked for or no source was picked; a fresh file is then built.
  TVakriKoulu* lahde = nullptr;
  if (kopioi)
    lahde = KysyK7Tiedosto(LocText(10178, QStringLiteral("Minkä koulun asettelut kopioidaan?")), asiakas);

  bool onnistui = false;
  if (lahde) {
    // The server does the copying: the command goes to the source file's id and carries the new
    // name, so no contents pass through the client.
    const QByteArray vastaus =
        talk->Yllapito(lahde->KouluId(), vmtCreateFile, StrToRaw(nimi), QByteArray("000000010"), info);
    onnistui = TiedostotOnnistui(vastaus);
  } else {
    try {
      TCliKantaExport vienti;
      auto* koulu = new TVakriKoulu();
      // The writer owns the school from here on.
      vienti.SetNewKanta(true);
      vienti.SetKoulu(koulu);
      vienti.SetEvents();
      // The fields are filled in before ExportKanta turns the school into the bytes to be
      // uploaded.
      koulu->SetAsiakasNro(asiakas);
      koulu->SetVersion(TVakriFileVersionUtils::GenerateNewVersion());
      koulu->SetKuvaus(nimi);
      koulu->SetLisatiedot(info);
      koulu->SetLastVarmariPvm(1.0);
      koulu->AnnounceChange();
      koulu->HandleChanges();
      const QByteArray tavut = vienti.ExportKanta(koulu);
      // An upload has succeeded only when the reply is exactly "ok", a stricter test than
      // TiedostotOnnistui.
      onnistui = talk->UploadKanta(0, asiakas, nimi, tavut) == QLatin1String("ok");
    } catch (const std::exception& e) {
      // A failure in building the file is logged and then told to the user in the same way as a
      // refusal by the server.
      TLog::Error(QStringLiteral("TIsoPaaruutu.LuoUusiLukkari"), e);
      onnistui = false;
    }
  }
  if (!onnistui) {
    Application->MessageBox(LocText(5714, QStringLiteral("Uutta tiedostoa ei voitu tehdä palvelimella.")) +
                                QStringLiteral("\r\n") +
                                LocText(6625, QStringLiteral("Samanniminen työjärjestys on jo olemassa.")),
                            LocText(5713, QStringLiteral("Tiedostoa ei luotu")), MB_OK | MB_ICONWARNING);
    return false;
  }
  Name = nimi;
  Customer = asiakas;
  return true;
}

void VakriUusiLukkari(TIsoPaaruutu& Ruutu) {
  QString nimi;
  int32_t asiakas = 0;
  if (!LuoUusiLukkari(Ruutu, nimi, asiakas)) return;
  // The list must be fetched again before the search, because the new file is not in the old one.
  Ruutu.HaeVakriTiedostot();
  QString tiedosto;
  {
    // A null talk is allowed here: the loan is then empty and so is the list.
    TTiedostotLaina laina(VakriTalk(), QStringLiteral("TIsoPaaruutu.VakriUusiLukkari"));
    for (const TTiedostotEntry& t : TiedostotLista(laina.Peili(), QStringLiteral("VakriUusiLukkari")))
      if (t.Entry->Caption() == nimi && t.Asiakas == asiakas) {
        tiedosto = t.Filename;
        break;
      }
  }
  // A file that is not found in the list or on the screen is not opened; the file list is shown
  // instead.
  const int i = tiedosto.isEmpty() ? -1 : Ruutu.VakriLista->FindStrTunniste(tiedosto);
  if (i < 0) {
    Ruutu.NaytaVakriLista(1);
    return;
  }
  Ruutu.VakriLista->SetItemIndex(i);
  Ruutu.VakriListaClick(Ruutu.VakriLista);
}

// ---------------------------------------------------------------------------
// Deleting the open file

void PoistaVakriTiedosto(TIsoPaaruutu& Ruutu) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  TVakriKoulu* koulu = Ruutu.VakriKoulu();
  if (!talk || !koulu) return;
  {
    TStringList valinta;
    valinta.Add(LocText(5687, QStringLiteral("Poista tiedosto ja sen varmuuskopiot")));
    // Anything but the answer 1 leaves the file untouched.
    if (AskYesNo(LocText(5686, QStringLiteral("Tämä toiminto poistaa koko tiedoston ja sen varmuuskopiot.")),
                 LocText(141, QStringLiteral("Poistetaanko?")), &valinta, 0, false, Screen->ActiveForm()) != 1)
      return;
  }
  std::unique_ptr<TVakriFilePropsList> versiot;
  // Other versions are asked for only when the open file is the active one. Deleting an open draft
  // removes that draft alone.
  if (koulu->Version().Mode == vmActive) versiot = talk->GetVersions(koulu->KouluId());
  bool luonnoksetPois = false;
  // The list includes the open file itself, so drafts exist only from two entries up: three
  // versions are announced as two drafts.
  if (versiot && versiot->size() > 1) {
    TStringList valinta;
    valinta.Add(LocText(30988, QStringLiteral("Poista tiedoston luonnokset")));
    // The answer concerns the drafts alone; the file itself is deleted whichever way it goes.
    luonnoksetPois =
        AskYesNo(Format(LocText(30989, QStringLiteral("Poistettavasta tiedostosta löytyy luonnoksia (%d kpl).")),
                        {static_cast<int>(versiot->size()) - 1}),
                 LocText(141, QStringLiteral("Poistetaanko?")), &valinta, 1, false, Screen->ActiveForm()) >= 0;
  }

  QStringList virheet;
  bool tiedostoPoistettu = false;
  {
    TCursorScope hourglass;
    if (luonnoksetPois) {
      for (auto it = versiot->rbegin(); it != versiot->rend(); ++it) {
        const TVakriFileProps& v = **it;
        // The open file is passed over here and deleted after its drafts, with a command of its
        // own.
        if (v.UniqueId() == koulu->UniqueId()) continue;
        const QByteArray vastaus = talk->Yllapito(v.KouluId(), vmtRemoveFile, v.UniqueId(), QByteArray(), QString());
        if (!TiedostotOnnistui(vastaus)) {
          TLog::Warning(QStringLiteral("TIsoPaaruutu.PoistaVakriTiedosto"), RawToStr(vastaus));
          // One refused draft does not stop the rest; the refusals are gathered and shown
          // together.
          virheet << v.Caption() + QStringLiteral(": ") + TiedostotVirheTeksti(vastaus);
        }
      }
    }
    const QByteArray vastaus =
        talk->Yllapito(koulu->KouluId(), vmtRemoveFile, koulu->UniqueId(), QByteArray(), QString());
    tiedostoPoistettu = TiedostotOnnistui(vastaus);
    if (!tiedostoPoistettu) {
      TLog::Warning(QStringLiteral("TIsoPaaruutu.PoistaVakriTiedosto"), RawToStr(vastaus));
      // Put first, so that the failure of the file itself is read before those of its drafts.
      virheet.prepend(koulu->Kuvaus() + QStringLiteral(": ") + TiedostotVirheTeksti(vastaus));
    }
  }
  // A file the server kept stays open; the user hears what was refused.
  if (!virheet.isEmpty())
    ShowOptionMessage(virheet.join(QStringLiteral("\r\n")), LocText(6955, QStringLiteral("Virhe")), nullptr, 0,
                      false, 32515, Screen->ActiveForm());
  // Drafts may already be gone at this point although the file itself remains.
  if (!tiedostoPoistettu) return;
  Ruutu.SuljeVakri();
  Ruutu.VakriLista->Clear();
  Ruutu.NaytaVakriLista(0);
}

// ---------------------------------------------------------------------------
// Finding a resource in every file

void VakriHaeResurssi(TIsoPaaruutu& Ruutu) {
  // Opens each listed file in turn and collects the ones where the resource is found. A file gives
  // at most one row.
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  QString haku;
  if (!AskText(LocText(9946, QStringLiteral("Etsi resurssia")), haku, &Ruutu,
               LocText(9947, QStringLiteral("Anna henkilötunnus tai tunnistetieto"))))
    return;
  haku = haku.trimmed();
  // Persons' identity codes are kept as their hashes in the files.
  if (CheckHetu(haku, true, false)) haku = HetuHashId(haku);
  if (haku.isEmpty()) return;

  // The rows as the message list's fields.
  std::vector<QByteArray> rivit;
  {
    // The loan lasts for the whole walk, because the files are opened through the borrowed list.
    TTiedostotLaina laina(talk, QStringLiteral("TIsoPaaruutu.VakriHaeResurssi"));
    const std::vector<TTiedostotEntry> tiedostot = TiedostotLista(laina.Peili(), QStringLiteral("VakriHaeResurssi"));
    // Disabled so that the user cannot pick another file from the list during the walk.
    Ruutu.VakriLista->SetEnabled(false);
    VuzirShowForm();
    // Undoes the disabling and hides the progress window at the end of the block, also when an
    // exception ends the walk. This happens before any result is shown.
    struct TPalauta {
      TIsoPaaruutu& R;
      ~TPalauta() {
        R.VakriLista->SetEnabled(true);
        VuzirHideForm();
      }
    } palauta{Ruutu};
    for (size_t i = 0; i < tiedostot.size(); ++i) {
      TVakriKoulu* koulu = nullptr;
      try {
        koulu = laina.Peili() ? laina.Peili()->AvaaKoulu(tiedostot[i].Filename, false) : nullptr;
      } catch (const std::exception& e) {
        // A file that fails to open is logged and skipped, so the search still covers the others.
        TLog::Warning(QStringLiteral("TIsoPaaruutu.VakriHaeResurssi"), e);
      }
      if (koulu) {
        if (TResurssi* r = koulu->FindResurssi(haku, 0)) {
          // Five fields in the order of the headings set with SetMkiHeaders below. An empty text
          // is packed as well, or the later values would slide under the wrong heading.
          rivit.push_back(PackText16(TiedostotTyyppiNimi(r->Tyyppi())) + PackText16(tiedostot[i].Caption) +
                          PackText16(r->SingleCaption()) +
                          PackText16(koulu->JulkinenHoplo() ? QStringLiteral("X") : QString()) +
                          PackText16(koulu->JulkinenKaikkiKoulut() ? QStringLiteral("X") : QString()));
        }
      }
      // With eight files the third one (i = 2) shows 25 and the last (i = 7) 87.5 rounded to 88.
      // The loop does not run for an empty list, so the divisor is not zero.
      VuzirSetProsentti(static_cast<int32_t>(std::lround(static_cast<double>(i) / tiedostot.size() * 100.0)));
    }
  }
  if (rivit.empty()) {
    const QString t = LocText(3270, QStringLiteral("Hakua vastaavaa tietoa ei löytynyt."));
    ShowOptionMessage(t, t, nullptr, 0, false, 32516, &Ruutu);
    return;
  }
  // Column headings of their own, so that the preview sets each value under
  // its heading.
  TMessageList lista;
  lista.SetOrientation(moLandscape);
  lista.SetMainHeader(LocText(2298, QStringLiteral("Tulokset")));
  lista.SetMkiHeaders(PackText16(LocText(51, QStringLiteral("Tyyppi"))) +
                      PackText16(LocText(2602, QStringLiteral("Tiedosto"))) + PackText16(LocText(7, QStringLiteral("Nimi"))) +
                      PackText16(LocText(3882, QStringLiteral("Julkinen Hoplossa"))) +
                      PackText16(LocText(3881, QStringLiteral("Julkinen yli yksikkö- ja oppilaitosrajojen"))));
  for (const QByteArray& r : rivit) lista.MkiError(r);
  lista.Nayta();
}
